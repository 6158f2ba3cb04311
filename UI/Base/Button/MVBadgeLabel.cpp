/*
 * Draws a count as a pill; the number, its cap and the text shown are kept by a ZTBadgeCount this
 * widget owns. setNumber hands the value over, has the layout re-read the size, lets the count
 * decide visibility and repaints. It starts hidden and fixed in size, so sizeHint alone sizes it.
 */
#include "Base/Button/MVBadgeLabel.h"

#include "Base/Button/ZTBadgeCount.h"

#include <QPainter>

MVBadgeLabel::MVBadgeLabel(QWidget *parent)
    : QWidget(parent)
    , m_count(new ZTBadgeCount(this))
{
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

qint64 MVBadgeLabel::number() const
{
    return m_count->number();
}

void MVBadgeLabel::setNumber(qint64 number)
{
    m_count->setNumber(number);
    updateGeometry();
    m_count->showIfCounting();
    update();
}

qint64 MVBadgeLabel::maximumNumber() const
{
    return m_count->maxNumber();
}

void MVBadgeLabel::setMaximumNumber(qint64 max)
{
    m_count->setMaxNumber(max);
}

QString MVBadgeLabel::text() const
{
    return m_count->text();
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
    // Width is the text plus 10 but never under the height: a 13-pixel font gives 19 high, and a
    // text 8 wide gives 18, raised to 19.
    const int h = metrics.height() + 6;
    return {std::max(h, metrics.horizontalAdvance(text()) + 10), h};
}

void MVBadgeLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ZTBadgeCount::paintPill(painter, QRectF(rect()), m_background, m_textColor, text());
}
