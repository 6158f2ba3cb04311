/*
 * Paints the HUD panel as one rounded rectangle in its fill colour, with an optional one-pixel
 * border, and each setter repaints it.
 */
#include "HUD/KKHUDPanelView.h"

#include <QPainter>
#include <QPainterPath>

KKHUDPanelView::KKHUDPanelView(QWidget *parent)
    : QWidget(parent)
{
}

void KKHUDPanelView::setFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

void KKHUDPanelView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void KKHUDPanelView::setBorderColor(const QColor &color)
{
    m_border = color;
    update();
}

void KKHUDPanelView::paintEvent(QPaintEvent *)
{
    // An invalid fill colour, which is the default, draws nothing at all, border included.
    if (!m_fill.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_border.isValid() ? QPen(m_border, 1) : QPen(Qt::NoPen));
    painter.setBrush(m_fill);
    // A half-pixel inset keeps the one-pixel pen fully inside the widget, so the border is not
    // clipped at its edges.
    const double inset = m_border.isValid() ? 0.5 : 0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius, m_cornerRadius);
}
