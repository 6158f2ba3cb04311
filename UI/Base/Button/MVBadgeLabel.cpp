#include "Base/Button/MVBadgeLabel.h"

#include "Base/Button/ZTBadgeText.h"

#include <QEvent>
#include <QPainter>

MVBadgeLabel::MVBadgeLabel(QWidget *parent)
    : QWidget(parent)
{
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

void MVBadgeLabel::setNumber(qint64 number)
{
    m_number = number;
    m_text = ZTBadgeText(number, m_maximumNumber);
    updateGeometry();
    ZTSetBadgeShown(this, number > 0);
    update();
}

bool MVBadgeLabel::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        ZTSetBadgeShown(this, m_number > 0);
    return handled;
}

void MVBadgeLabel::setBadgeColors(const QColor &background, const QColor &text)
{
    m_background = background;
    m_textColor = text;
    update();
}

QSize MVBadgeLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int h = metrics.height() + 6;
    return {std::max(h, metrics.horizontalAdvance(m_text) + 10), h};
}

void MVBadgeLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()), r, r);
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
