/*
 * Holds a badge's number and cap, derives its text through ZTBadgeText, and shows or hides the
 * badge through ZTSetBadgeShown. As the badge's child it is deleted with the badge, and it watches
 * the badge for a new parent.
 */
#include "Base/Button/ZTBadgeCount.h"

#include "Base/Button/ZTBadgeText.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

ZTBadgeCount::ZTBadgeCount(QWidget *badge)
    : QObject(badge)
    , m_badge(badge)
{
    badge->installEventFilter(this);
}

QString ZTBadgeCount::text() const
{
    return ZTBadgeText(m_number, m_maxNumber);
}

void ZTBadgeCount::showIfCounting()
{
    ZTSetBadgeShown(m_badge, m_number > 0);
}

bool ZTBadgeCount::eventFilter(QObject *watched, QEvent *event)
{
    // A badge numbered before it had a view shows once it has one.
    if (watched == m_badge && event->type() == QEvent::ParentChange)
        showIfCounting();
    return false;
}

void ZTBadgeCount::paintPill(QPainter &painter, const QRectF &bounds, const QColor &background,
                             const QColor &textColor, const QString &text)
{
    // A radius of half the height gives round ends: a 20 px pill has 10 px ends.
    const double r = bounds.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(bounds, r, r);
    painter.setPen(textColor);
    painter.drawText(bounds, Qt::AlignCenter, text);
}
