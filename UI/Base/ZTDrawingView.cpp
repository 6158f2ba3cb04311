/*
 * After the template view paints, the delegate's callback draws with the rect as bounds, unless
 * the owner is gone or no callback is set.
 */
#include "Base/ZTDrawingView.h"

#include <QPainter>

void ZTDrawingView::setDelegate(const ZTDrawingViewDelegate &delegate)
{
    m_delegate = delegate;
    update();
}

void ZTDrawingView::paintEvent(QPaintEvent *event)
{
    KKTemplateView::paintEvent(event);
    if (!m_delegate.owner || !m_delegate.drawingViewDrawRect)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_delegate.drawingViewDrawRect(painter, QRectF(rect()));
}
