/*
 * Holds a paint handler that runs after the base view paints, with an antialiased painter and the
 * widget rect as floating bounds.
 */
#include "Base/ZTDrawView.h"

#include <QPainter>

ZTDrawView::ZTDrawView(QWidget *parent)
    : ZTView(parent)
{
}

void ZTDrawView::drawHandle(Handle handle)
{
    m_handle = std::move(handle);
    update();
}

void ZTDrawView::paintEvent(QPaintEvent *event)
{
    ZTView::paintEvent(event);
    if (!m_handle)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_handle(painter, QRectF(rect()));
}
