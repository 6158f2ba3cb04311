/*
 * Draws a pill-shaped track with a tinted fill whose width comes from the static fillRect. Each
 * setter stores its value and schedules a repaint.
 */
#include "Base/MVProgressBar.h"

#include "Base/ZTColorFunctions.h"

#include <QPainter>
#include <algorithm>

MVProgressBar::MVProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_tintColor(ZTColor::hexColor(ZTColor::kAccent))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MVProgressBar::setMaxValue(double value)
{
    m_maxValue = value;
    update();
}

void MVProgressBar::setDoubleValue(double value)
{
    m_doubleValue = value;
    update();
}

void MVProgressBar::setTintColor(const QColor &color)
{
    m_tintColor = color;
    update();
}

QRectF MVProgressBar::fillRect(QSizeF size, double value, double maxValue)
{
    // A maximum of 0 or below is treated as 1.
    const double max = maxValue > 0 ? maxValue : 1.0;
    double fraction = value / max;
    // The test is written this way so that NaN also becomes 0, along with negative values.
    if (!(fraction > 0))
        fraction = 0; // negative or NaN
    // For example, value 3 with max 2 gives 1.5, which is capped to a full bar.
    fraction = std::min(fraction, 1.0);
    return QRectF(0, 0, size.width() * fraction, size.height());
}

void MVProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Half the height as the radius gives round ends.
    const double radius = height() / 2.0;
    painter.setBrush(ZTColor::white(0.5, 0.2));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const QRectF fill = fillRect();
    if (fill.width() > 0) {
        painter.setBrush(m_tintColor);
        // The x radius is capped at half the fill's width, so a fill 3 wide in a 4-high bar uses
        // 1.5 and stays a valid rounded shape.
        painter.drawRoundedRect(fill, std::min(radius, fill.width() / 2), radius);
    }
}
