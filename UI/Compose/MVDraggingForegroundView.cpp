/*
 * A widget that ignores the mouse and strokes its owning MVDraggingView's border. The owner sets
 * the border's style, width, margin, corner radius, colour and dash. The paint event draws into
 * the widget's own rectangle; style 0 or a width of zero or less draws nothing.
 */
#include "Compose/MVDraggingForegroundView.h"

#include "Base/ZTColorFunctions.h"
#include "Compose/MVDraggingView.h"

#include <QPainter>
#include <QPainterPath>

MVDraggingForegroundView::MVDraggingForegroundView(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through to the widgets underneath, so the border never blocks clicks or
    // drops.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MVDraggingForegroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBorderIfNeeded(painter, QRectF(rect()));
}

void MVDraggingForegroundView::drawBorderIfNeeded(QPainter &painter, const QRectF &rect)
{
    // The QPointer reads as null once the owning view is destroyed, and then nothing is drawn.
    if (!m_parent || m_parent->borderStyle == 0 || m_parent->borderWidth <= 0)
        return;
    const QMarginsF m = m_parent->borderMargin;
    // Inset by the margins: for example, 100x50 with 4 on every side gives (4, 4, 92, 42).
    const QRectF border(m.left(), m.top(), rect.width() - m.left() - m.right(), rect.height() - m.top() - m.bottom());
    QPainterPath path;
    path.addRoundedRect(border, m_parent->borderCornerRadius, m_parent->borderCornerRadius);
    // An invalid colour falls back to a light or dark grey that follows the appearance.
    QPen pen(m_parent->borderColor.isValid() ? m_parent->borderColor : ZTColor::hexColorWithLight(0xE0E0E0, 0x3A3A3A));
    pen.setWidthF(m_parent->borderWidth);
    if (m_parent->borderStyle == 2 && m_parent->borderWidth > 0) {
        // Qt measures dashes in pen widths.
        const double w = m_parent->borderWidth;
        // For example, a 6x3 dash at width 2 becomes the pattern {3, 1.5}; the 0.01 floor keeps
        // every entry above zero.
        pen.setDashPattern({std::max(0.01, m_parent->borderLineDash.width() / w),
                            std::max(0.01, m_parent->borderLineDash.height() / w)});
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.drawPath(path);
}
