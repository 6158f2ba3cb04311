/*
 * Paints a rounded, grey-bordered fill behind the ordinary MVButton content; the fill is the
 * owner's colour when valid, else an appearance default.
 */
#include "Base/Button/MVCancelButton.h"

#include "Appearance/KKAppearanceManager.h"

#include <QPainter>

MVCancelButton::MVCancelButton(QWidget *parent)
    : MVButton(parent)
{
    setImagePosition(ImageOverlaps);
    // Called again because the base constructor's call could only run MVButton's version.
    updateAppearance();
}

void MVCancelButton::setImageBackgroundColor(const QColor &color)
{
    m_imageBackgroundColor = color;
    update();
}

void MVCancelButton::setAutoresizesCornerRadius(bool autoresizes)
{
    m_autoresizesCornerRadius = autoresizes;
    update();
}

double MVCancelButton::cornerRadius() const
{
    return m_autoresizesCornerRadius ? std::min(width(), height()) / 2.0 : 18.0;
}

QColor MVCancelButton::fillColor() const
{
    return m_imageBackgroundColor.isValid() ? m_imageBackgroundColor : m_defaultFill;
}

void MVCancelButton::updateAppearance()
{
    MVButton::updateAppearance();
    m_defaultFill = KKIsLightAppearance() ? QColor(0xF7, 0xF7, 0xF7) : QColor(0x11, 0x11, 0x11);
}

void MVCancelButton::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = std::min(cornerRadius(), std::min(width(), height()) / 2.0);
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.setBrush(fillColor());
        // Inset by half a pixel so the 1-pixel pen falls inside the widget, with the radius shrunk
        // by the same half.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
    }
    // The painter above is closed by its scope first, so the base can open its own on the same
    // widget.
    MVButton::paintEvent(event);
}
