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

void KKHUDPanelView::paintEvent(QPaintEvent *)
{
    if (!m_fill.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
}
