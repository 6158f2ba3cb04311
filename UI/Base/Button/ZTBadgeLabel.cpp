#include "Base/Button/ZTBadgeLabel.h"

#include "Base/Button/ZTBadgeText.h"
#include "Base/ZTColorFunctions.h"

#include <QEvent>
#include <QPainter>

ZTBadgeLabel::ZTBadgeLabel(QWidget *parent)
    : ZTLabel(parent)
{
    hide();
    setTextColor(Qt::white);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    setAlignment(Qt::AlignCenter);
    // Not the label's stretchable width: a badge is as wide as its text needs.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZTBadgeLabel::setNumber(qint64 number)
{
    m_number = number;
    if (number <= 0) {
        ZTSetBadgeShown(this, false);
        return;
    }
    setBackgroundColor(ZTColorWithHex(0xFB403E));
    setText(ZTBadgeText(number, m_maxNumber));
    updateGeometry();
    ZTSetBadgeShown(this, true);
}

bool ZTBadgeLabel::event(QEvent *event)
{
    const bool handled = ZTLabel::event(event);
    if (event->type() == QEvent::ParentChange)
        ZTSetBadgeShown(this, m_number > 0);
    return handled;
}

void ZTBadgeLabel::setHasBorder(bool has)
{
    m_hasBorder = has;
    update();
}

QSizeF ZTBadgeLabel::badgeSize(QSizeF text)
{
    const double h = text.height() + 4;
    return {std::max(h, text.width() + 0.6 * h), h};
}

QSize ZTBadgeLabel::getSize() const
{
    const QFontMetricsF metrics(font());
    const QSizeF s = badgeSize(QSizeF(metrics.horizontalAdvance(text()), metrics.height()));
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void ZTBadgeLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    const double r = bounds.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor().isValid() && backgroundColor().alpha() > 0 ? backgroundColor()
                                                                                 : QColor(Qt::red));
    painter.drawRoundedRect(bounds, r, r);
    painter.setPen(textColor());
    painter.setFont(font());
    painter.drawText(bounds, Qt::AlignCenter, text());
    if (m_hasBorder) {
        painter.setPen(QPen(Qt::white, 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
}
