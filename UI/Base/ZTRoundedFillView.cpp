/*
 * Fills the whole view with one antialiased rounded shape in the fill colour, with no outline.
 */
#include "Base/ZTRoundedFillView.h"

#include <QPainter>

ZTRoundedFillView::ZTRoundedFillView(double cornerRadius, QWidget *parent)
    : ZTView(parent)
    , m_cornerRadius(cornerRadius)
{
}

void ZTRoundedFillView::setFillColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

void ZTRoundedFillView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fillColor);
    // The radius is in pixels and stays the same however the view is resized.
    painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
}
