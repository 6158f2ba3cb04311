/*
 * A vertical-only scroll view that arranges the document view's direct children in a grid from
 * ZTAutoLayoutGrid. Adding or removing tiles and changing the interval or sizes all go through
 * setNeedsLayout, which merges calls into one deferred layoutTiles. Resizes of the view or its
 * viewport lay out at once.
 */
#include "Base/Scroll/ZTAutoLayoutView.h"

#include "Base/Scroll/ZTAutoLayoutGrid.h"
#include "Base/Scroll/ZTClipView.h"
#include "Base/ZTFlippedView.h"

#include <QEvent>
#include <QPointer>
#include <cmath>
#include <QTimer>

ZTAutoLayoutView::ZTAutoLayoutView(QWidget *parent)
    : ZTScrollView(parent)
{
    // There is no horizontal scroller, since the tiles always fit the width.
    clipView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clipView()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDocumentView(KKMake<ZTFlippedView>());
}

void ZTAutoLayoutView::addSubviewToDocumentView(QWidget *tile)
{
    if (!tile)
        return;
    // Tiles are reparented into the document view, where layoutTiles finds them as direct
    // children.
    tile->setParent(documentView());
    tile->show();
    setNeedsLayout();
}

void ZTAutoLayoutView::removeSubviewFromDocumentView(QWidget *tile)
{
    if (tile && tile->parentWidget() == documentView()) {
        tile->hide();
        // A removed tile is left with no parent.
        tile->setParent(nullptr);
    }
    setNeedsLayout();
}

void ZTAutoLayoutView::setInterval(double interval)
{
    m_interval = interval;
    setNeedsLayout();
}

void ZTAutoLayoutView::setMinSize(const QSizeF &size)
{
    m_minSize = size;
    setNeedsLayout();
}

void ZTAutoLayoutView::setMaxSize(const QSizeF &size)
{
    m_maxSize = size;
    setNeedsLayout();
}

void ZTAutoLayoutView::setNeedsLayout()
{
    // Repeated calls before the queued layout runs cost nothing, so ten adds cause one layout.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    // With this view as the context object, Qt drops the queued call if the view is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { layoutTiles(); });
}

void ZTAutoLayoutView::resizeEvent(QResizeEvent *event)
{
    ZTScrollView::resizeEvent(event);
    layoutTiles();
}

bool ZTAutoLayoutView::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = ZTScrollView::eventFilter(watched, event);
    // A viewport resize, such as the vertical scroller appearing, changes the visible width, so
    // the tiles are laid out again.
    if (event->type() == QEvent::Resize && watched == clipView()->viewport())
        layoutTiles();
    return handled;
}

void ZTAutoLayoutView::layoutTiles()
{
    // The flag is cleared first, so a setNeedsLayout made during this layout queues another pass.
    m_layoutPending = false;
    QWidget *document = documentView();
    // The visible width: a scroller that takes room leaves the tiles clear.
    const double w = visibleWidth() > 0 ? visibleWidth() : width();
    const double h = height();
    if (!document || w == 0 || h == 0 || m_minSize.width() == 0 || m_minSize.height() == 0)
        return;
    // Tiles are placed in child order.
    const QList<QWidget *> tiles = document->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (tiles.isEmpty()) {
        // With no tiles, the document just fills the visible area.
        document->setGeometry(0, 0, static_cast<int>(w), static_cast<int>(h));
        return;
    }
    const ZTAutoLayoutGrid grid =
        ZTAutoLayoutGrid::layout(w, h, m_interval, m_minSize, m_maxSize, static_cast<int>(tiles.size()));
    // When not even one column fits, the tiles keep their old frames.
    if (grid.columns == 0)
        return;
    for (int i = 0; i < tiles.size(); ++i)
        tiles[i]->setGeometry(grid.frames[i].toRect());
    // The document keeps its current y, and its height is rounded up so the last row's bottom
    // interval is not cut off.
    document->setGeometry(0, document->y(), static_cast<int>(w), static_cast<int>(std::ceil(grid.documentHeight)));
}
