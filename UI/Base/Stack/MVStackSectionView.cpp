/*
 * Draws one rounded section in two layers: the section paints its own background as a rounded
 * rectangle, and a child border layer covering the same rectangle paints the page colour into the
 * corners and strokes the outline. Both layers read the same radius, border and colour fields from
 * the section. Each setter repaints only the layer that uses the value it changes. Rows are added
 * as children after the border layer, so raiseBorder() has to run after them to keep the corners
 * and outline on top.
 */
#include "Base/Stack/MVStackSectionView.h"

#include "Base/Stack/MVStackSectionBorderView.h"

#include <QPainter>
#include <QPainterPath>

MVStackSectionView::MVStackSectionView(QWidget *parent)
    : QWidget(parent)
    , m_borderView(new MVStackSectionBorderView(this))
{
}

void MVStackSectionView::setCornerRadius(double radius)
{
    // A negative radius becomes 0. Both layers are repainted because the background and the corner
    // fill both depend on the radius.
    m_cornerRadius = qMax(0.0, radius);
    update();
    m_borderView->update();
}

void MVStackSectionView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void MVStackSectionView::setBorder(double width, const QColor &color)
{
    // A negative width becomes 0, which turns the stroke off in the border layer's paint.
    m_borderWidth = qMax(0.0, width);
    m_borderColor = color;
    m_borderView->update();
}

void MVStackSectionView::setOutsideColor(const QColor &color)
{
    m_outside = color;
    m_borderView->update();
}

void MVStackSectionView::raiseBorder()
{
    m_borderView->raise();
}

void MVStackSectionView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
}

void MVStackSectionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The border layer is kept exactly the section's size so its corner fill and outline line up
    // with the painted background.
    m_borderView->setGeometry(rect());
}

MVStackSectionBorderView::MVStackSectionBorderView(MVStackSectionView *section)
    : QWidget(section)
    , m_section(section)
{
    // Clicks pass through to the rows underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MVStackSectionBorderView::paintEvent(QPaintEvent *)
{
    const double radius = m_section->cornerRadius();
    const double border = m_section->borderWidth();
    // A square, unstroked section has neither corners nor outline to draw.
    if (radius <= 0 && border <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    // The corner fill is the full rectangle minus the rounded one, so only the four corner slivers
    // are painted. It is skipped when the outside colour is fully transparent.
    if (radius > 0 && m_section->outsideColor().alpha() > 0) {
        QPainterPath outside;
        outside.addRect(bounds);
        QPainterPath inside;
        inside.addRoundedRect(bounds, radius, radius);
        painter.fillPath(outside.subtracted(inside), m_section->outsideColor());
    }
    if (border > 0) {
        QPen pen(m_section->borderColor(), border);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double half = border / 2;
        // The pen is centred on its path, so the path is inset by half the width to keep the whole
        // stroke inside the widget. The radius shrinks by the same amount: radius 8 and border 1
        // give a 0.5 inset and radius 7.5, clamped at 0.
        const QRectF line = bounds.adjusted(half, half, -half, -half);
        const double r = qMax(0.0, radius - half);
        painter.drawRoundedRect(line, r, r);
    }
}
