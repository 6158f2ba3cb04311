/*
 * Ignores each mouse press, release, double click, move and wheel event, so Qt passes it to the
 * parent widget. The picture then acts as part of its parent.
 */
#include "Base/ZTTransferResponseImageView.h"

#include <QMouseEvent>
#include <QWheelEvent>

void ZTTransferResponseImageView::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
}

void ZTTransferResponseImageView::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
}

void ZTTransferResponseImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->ignore();
}

void ZTTransferResponseImageView::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}

void ZTTransferResponseImageView::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
