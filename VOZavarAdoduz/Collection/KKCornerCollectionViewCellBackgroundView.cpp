/*
 * Paints through a callback that the owner installs with drawRectBlock. It passes the callback
 * itself, a painter, true and the dirty rect, and paints nothing while no callback is set.
 */
#include "Collection/KKCornerCollectionViewCellBackgroundView.h"

#include <QPaintEvent>
#include <QPainter>

KKCornerCollectionViewCellBackgroundView::KKCornerCollectionViewCellBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    // Clicks belong to the cell and its parts.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KKCornerCollectionViewCellBackgroundView::drawRectBlock(DrawBlock block)
{
    m_block = std::move(block);
    // Repaints at once so the new callback draws without waiting for another change.
    update();
}

void KKCornerCollectionViewCellBackgroundView::paintEvent(QPaintEvent *event)
{
    if (!m_block)
        return;
    QPainter painter(this);
    m_block(this, painter, true, event->rect());
}
