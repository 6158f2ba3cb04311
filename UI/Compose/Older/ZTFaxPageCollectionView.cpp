/*
 * Lays out the older compose window's items on a fixed grid and hands drag-reordering to
 * ZTFaxPageGridArea. The grid area owns the document view. Its callbacks come back here to lay out
 * again when the viewport is resized, to turn a drop point into an index, and to pass a finished
 * move to `acceptDrop`. All geometry comes from one ZTFaxPageGrid built from the class constants,
 * so itemFrames, indexAtPoint and layoutItems agree on where each item stands.
 */
#include "Compose/Older/ZTFaxPageCollectionView.h"

#include "Compose/ZTFaxPageGrid.h"
#include "Compose/ZTFaxPageGridArea.h"

#include "Compose/Older/ZTFaxPageItem.h"

namespace {

ZTFaxPageGrid olderCollectionGrid()
{
    using View = ZTFaxPageCollectionView;
    // Cells of 100×140 with 20 px gaps; kInset is passed for both inset arguments.
    return ZTFaxPageGrid{QSize(View::kItemWidth, View::kItemHeight), View::kSpacing, View::kInset, View::kInset};
}

} // namespace

ZTFaxPageCollectionView::ZTFaxPageCollectionView(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("pageView"));
    m_gridArea = new ZTFaxPageGridArea(this, QStringLiteral("pageDocumentView"), kPasteboardType);
    m_documentView = m_gridArea->documentView();
    m_gridArea->viewportResized = [this] { layoutItems(); };
    m_gridArea->dropIndexAtPoint = [this](const QPoint &point) { return indexAtPoint(point); };
    // Nothing happens when acceptDrop is unset, and its answer is not used here.
    m_gridArea->reorder = [this](qsizetype from, qsizetype to) {
        if (acceptDrop)
            acceptDrop(from, to);
    };
}

QList<QRect> ZTFaxPageCollectionView::itemFrames(qsizetype count, int width)
{
    return olderCollectionGrid().frames(count, width);
}

qsizetype ZTFaxPageCollectionView::indexAtPoint(const QPoint &point) const
{
    // The items are the pages and then the add tile.
    return olderCollectionGrid().dropIndexAtPoint(m_items.size() - 1, viewport()->width(), point);
}

void ZTFaxPageCollectionView::setItems(const QList<QWidget *> &items)
{
    for (QWidget *old : std::as_const(m_items)) {
        // Items that appear in the new list survive; they are only reparented, shown and placed
        // again.
        if (items.contains(old))
            continue;
        // An item may be inside its own event (a menu choice): let it finish.
        old->hide();
        old->deleteLater();
    }
    m_items = items;
    for (QWidget *item : items) {
        item->setParent(m_documentView);
        item->show();
    }
    layoutItems();
}

void ZTFaxPageCollectionView::layoutItems()
{
    const int width = viewport()->width();
    const QList<QRect> frames = itemFrames(m_items.size(), width);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(frames[i]);
    // Example: a last frame with bottom 309 needs 309 + 1 + 10 = 320 px; the document is never
    // shorter than the viewport.
    const int content = frames.isEmpty() ? 0 : frames.last().bottom() + 1 + kInset;
    m_documentView->resize(width, std::max(content, viewport()->height()));
}

void ZTFaxPageCollectionView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutItems();
}

bool ZTFaxPageCollectionView::beginDrag(ZTFaxPageItem *item)
{
    const qsizetype from = m_items.indexOf(item);
    // The drag is refused for an item not in this collection or when no canDragItemAtIndex answer
    // is set.
    if (from < 0 || !canDragItemAtIndex || !canDragItemAtIndex(from))
        return false;
    m_gridArea->startDrag(item, from);
    return true;
}
