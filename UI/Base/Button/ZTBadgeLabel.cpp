/*
 * A ZTLabel that shows a ZTBadgeCount's text on a painted pill. setNumber stores the number in the
 * count and refreshes colour and text only for positive numbers, leaving showing or hiding to the
 * count. getSize measures the text into the pill size that also serves as sizeHint.
 */
#include "Base/Button/ZTBadgeLabel.h"

#include "Base/Button/ZTBadgeCount.h"
#include "Base/ZTColorFunctions.h"

#include <QPainter>

ZTBadgeLabel::ZTBadgeLabel(QWidget *parent)
    : ZTLabel(parent)
    , m_count(new ZTBadgeCount(this))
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

qint64 ZTBadgeLabel::number() const
{
    return m_count->number();
}

void ZTBadgeLabel::setNumber(qint64 number)
{
    m_count->setNumber(number);
    if (number > 0) {
        setBackgroundColor(ZTColorWithHex(0xFB403E));
        setText(m_count->text());
        updateGeometry();
    }
    m_count->showIfCounting();
}

qint64 ZTBadgeLabel::maxNumber() const
{
    return m_count->maxNumber();
}

void ZTBadgeLabel::setMaxNumber(qint64 max)
{
    m_count->setMaxNumber(max);
}

void ZTBadgeLabel::setHasBorder(bool has)
{
    m_hasBorder = has;
    update();
}

QSizeF ZTBadgeLabel::badgeSize(QSizeF text)
{
    const double h = text.height() + 4;
    // Example: text 7 x 16 gives height 20 and width max(20, 7 + 12) = 20, a circle; text 20 x 16
    // gives 32 x 20.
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
    painter.setFont(font());
    // An invalid or fully transparent background falls back to red.
    ZTBadgeCount::paintPill(painter, bounds,
                            backgroundColor().isValid() && backgroundColor().alpha() > 0 ? backgroundColor()
                                                                                         : QColor(Qt::red),
                            textColor(), text());
    if (m_hasBorder) {
        const double r = bounds.height() / 2;
        painter.setPen(QPen(Qt::white, 0.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by 0.5, so the white line lies inside the bounds and is not cut at the edge.
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
}
