/*
 * A scrolling list of widget rows that creates widgets only for rows on screen, asking an adapter
 * for the row count, heights, widgets and decisions, and pooling off-screen widgets by reuse
 * identifier for later requests. Row heights live in m_heights, which gives each row's content
 * offset and the total height; the scroll bar range comes from that total, and layoutRows places
 * live widgets relative to the scroll value. Inserts, removals and moves push one row mapping
 * through live widgets, hidden rows, the anchor and the selection, then relayout and refresh row
 * states. Selection changes pass through the adapter's proposal hook before the adapter and the
 * selectionDidChange signal are told, with QPointer guards wherever an adapter callback might
 * destroy the list. Drag moves accept only drags this list started, whose rows are held in
 * m_dragRows, and the adapter performs the drop.
 */
#include "List/KKRowListView.h"

#include "List/KKRowListAdapter.h"
#include "List/KKScrollBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVariant>
#include <algorithm>

namespace {

// Dynamic property name under which a widget's reuse identifier is stored, so any QWidget can
// carry one without subclassing.
const char *const kReuseIdentifierProperty = "kkReuseIdentifier";

// Whether the widget is one this list recycles (so it may be handed out again).
bool isPooled(const QHash<QString, std::vector<QWidget *>> &pool, QWidget *widget)
{
    // Only the queue for the widget's current identifier is searched, by a linear scan;
    // enqueueReusableWidget relies on this to avoid queueing the same widget twice.
    const auto it = pool.constFind(KKRowListView::reuseIdentifier(widget));
    return it != pool.constEnd() && std::find(it->begin(), it->end(), widget) != it->end();
}

} // namespace

KKRowListView::KKRowListView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // The horizontal bar stays off because every row is laid out at the viewport's full width.
    setVerticalScrollBar(new KKScrollBar(Qt::Vertical, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Step for arrow clicks on the bar; the page step follows the viewport height in
    // updateScrollBar.
    verticalScrollBar()->setSingleStep(20);
}

KKRowListView::~KKRowListView()
{
    // Children go with the viewport; nothing to hand back to the adapter.
    m_adapter = nullptr;
}

void KKRowListView::setAdapter(KKRowListAdapter *adapter)
{
    // The adapter is not owned. reloadData runs after the pointer is replaced, so widgets made for
    // the previous adapter are recycled through the new adapter's rowListWillRecycleWidget hook.
    m_adapter = adapter;
    reloadData();
}

// --- rows -------------------------------------------------------------------

int KKRowListView::heightFromAdapter(int row)
{
    // Hidden rows are zero without asking the adapter, and negative adapter heights clamp to zero;
    // layoutRows never gives a zero-height row a widget.
    if (m_hidden.count(row))
        return 0;
    return m_adapter ? std::max(m_adapter->rowListRowHeight(this, row), 0) : 0;
}

void KKRowListView::reloadData()
{
    // std::exchange empties m_live before any widget is recycled, so adapter callbacks made during
    // recycling see no live rows.
    for (auto &[row, widget] : std::exchange(m_live, {}))
        recycle(row, widget);
    m_count = m_adapter ? std::max(m_adapter->rowListRowCount(this), 0) : 0;
    // Hidden marks past the new count are dropped; marks below it stay, even though the rows
    // beneath them may now be different data.
    std::erase_if(m_hidden, [this](int row) { return row >= m_count; });
    // m_hidden is pruned before this reset because heightFromAdapter consults it for every row.
    m_heights.reset(m_count, [this](int row) { return heightFromAdapter(row); });
    rebuildGroupRows();
    // The selection is trimmed into a copy and applied only when rows were lost, so a reload that
    // keeps the selection sends no notification; for example {2, 9} with a new count of 5 becomes
    // {2} and is reported.
    KKIndexSet kept = m_selected;
    std::erase_if(kept, [this](int row) { return row >= m_count; });
    updateScrollBar();
    layoutRows();
    if (kept != m_selected)
        setSelection(std::move(kept));
}

void KKRowListView::reloadRows(const KKIndexSet &rows)
{
    // Only rows that currently have widgets are affected: each is recycled, and layoutRows asks
    // the adapter for a fresh widget if the row is still visible. Heights are not re-read here.
    for (int row : rows) {
        const auto it = m_live.find(row);
        if (it == m_live.end())
            continue;
        QWidget *old = it->second;
        m_live.erase(it);
        recycle(row, old);
    }
    layoutRows();
}

void KKRowListView::remapRows(const std::function<int(int)> &map)
{
    // A fresh map is built because renumbering keys in place could collide with entries not yet
    // visited. A negative mapped row means the row is gone, so its widget is recycled under its
    // old number.
    std::map<int, QWidget *> live;
    for (auto &[row, widget] : m_live) {
        const int to = map(row);
        if (to >= 0)
            live.emplace(to, widget);
        else
            recycle(row, widget);
    }
    m_live = std::move(live);
    KKIndexSet hidden;
    for (int row : m_hidden) {
        if (const int to = map(row); to >= 0)
            hidden.insert(to);
    }
    m_hidden = std::move(hidden);
    // The anchor may become -1 here when its row was removed; selection and heights are remapped
    // by each caller.
    if (m_anchorRow >= 0)
        m_anchorRow = map(m_anchorRow);
}

void KKRowListView::insertRows(int row, int count)
{
    // row may equal m_count, which appends.
    if (count <= 0 || row < 0 || row > m_count)
        return;
    // The adapter must already report the enlarged count; otherwise the incremental update is
    // abandoned for a full reload.
    if (m_adapter && m_adapter->rowListRowCount(this) != m_count + count) {
        // The adapter and the list disagree: start again from the adapter.
        reloadData();
        return;
    }
    // Rows at or after the insertion point move down by count; inserting 2 at row 3 maps 3 to 5
    // and leaves 2 at 2.
    const auto shift = [row, count](int r) { return r >= row ? r + count : r; };
    remapRows(shift);
    m_count += count;
    // Heights are read after remapRows has shifted m_hidden, so old hidden marks cannot fall on
    // the new rows.
    std::vector<int> heights(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        heights[static_cast<size_t>(i)] = heightFromAdapter(row + i);
    m_heights.insert(row, heights);
    rebuildGroupRows();
    // Selected rows are only renumbered, never lost, so no selection notification is sent;
    // refreshRowStates below updates the widgets.
    KKIndexSet selected;
    for (int r : m_selected)
        selected.insert(shift(r));
    m_selected = std::move(selected);
    updateScrollBar();
    layoutRows();
    refreshRowStates();
}

void KKRowListView::removeRows(int row, int count)
{
    if (count <= 0 || row < 0 || row >= m_count)
        return;
    // The span is clipped to the end of the list; removing 10 rows from row 8 of 12 removes 4.
    count = std::min(count, m_count - row);
    // As in insertRows, the adapter must already report the reduced count or the list reloads
    // fully.
    if (m_adapter && m_adapter->rowListRowCount(this) != m_count - count) {
        reloadData();
        return;
    }
    // Rows before the span stay, rows inside it map to -1, rows after move up by count; with row 3
    // and count 2, row 2 stays 2, row 4 maps to -1 and row 6 to 4.
    const auto shift = [row, count](int r) { return r < row ? r : (r < row + count ? -1 : r - count); };
    remapRows(shift);
    m_count -= count;
    m_heights.remove(row, count);
    rebuildGroupRows();
    KKIndexSet selected;
    for (int r : m_selected) {
        if (const int to = shift(r); to >= 0)
            selected.insert(to);
    }
    // The change is reported only when a selected row was removed; renumbering alone stays silent.
    const bool selectionLost = selected.size() != m_selected.size();
    m_selected = std::move(selected);
    updateScrollBar();
    layoutRows();
    refreshRowStates();
    if (selectionLost) {
        if (m_adapter)
            m_adapter->rowListSelectionDidChange(this);
        emit selectionDidChange();
    }
}

void KKRowListView::moveRow(int from, int to)
{
    // Both indices name existing rows and to is the row's final position. The total height is
    // unchanged, so the scroll bar is not updated.
    if (from < 0 || from >= m_count || to < 0 || to >= m_count || from == to)
        return;
    // Moving row 1 to 4 maps 1 to 4 and rows 2 through 4 to 1 through 3; moving 4 to 1 maps 4 to 1
    // and rows 1 through 3 to 2 through 4.
    const auto map = [from, to](int r) {
        if (r == from)
            return to;
        if (from < to && r > from && r <= to)
            return r - 1;
        if (from > to && r >= to && r < from)
            return r + 1;
        return r;
    };
    remapRows(map);
    m_heights.move(from, to);
    rebuildGroupRows();
    KKIndexSet selected;
    for (int r : m_selected)
        selected.insert(map(r));
    m_selected = std::move(selected);
    layoutRows();
    refreshRowStates();
}

void KKRowListView::noteHeightOfRowsChanged(const KKIndexSet &rows)
{
    // Rows out of range are ignored, and hidden rows stay at zero because heightFromAdapter
    // returns zero for them.
    for (int row : rows) {
        if (row >= 0 && row < m_count)
            m_heights.setHeight(row, heightFromAdapter(row));
    }
    updateScrollBar();
    layoutRows();
}

void KKRowListView::hideRows(const KKIndexSet &rows)
{
    for (int row : rows) {
        if (row >= 0 && row < m_count) {
            m_hidden.insert(row);
            // A zero height makes layoutRows recycle the row's widget and shifts every later row
            // up.
            m_heights.setHeight(row, 0);
        }
    }
    updateScrollBar();
    layoutRows();
}

void KKRowListView::unhideRows(const KKIndexSet &rows)
{
    for (int row : rows) {
        // erase returns how many marks it removed, so only rows that really were hidden are
        // measured again.
        if (m_hidden.erase(row))
            m_heights.setHeight(row, heightFromAdapter(row));
    }
    updateScrollBar();
    layoutRows();
}

void KKRowListView::beginUpdates()
{
    // Nested batches are counted; layoutRows does nothing while the depth is above zero.
    ++m_updateDepth;
}

void KKRowListView::endUpdates()
{
    // An endUpdates without a matching begin is ignored; only the outermost end updates the scroll
    // bar and lays out.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        updateScrollBar();
        layoutRows();
    }
}

// --- geometry ---------------------------------------------------------------

QRect KKRowListView::rectOfRow(int row) const
{
    // The rectangle is in content coordinates, not viewport ones; a hidden row yields a
    // zero-height rectangle at its offset.
    if (row < 0 || row >= m_count)
        return {};
    return QRect(0, static_cast<int>(m_heights.offset(row)), viewport()->width(), m_heights.height(row));
}

int KKRowListView::rowAtContentY(qint64 y) const
{
    if (y < 0 || y >= m_heights.totalHeight())
        return -1;
    return m_heights.rowAt(y);
}

int KKRowListView::rowAt(const QPoint &viewportPoint) const
{
    if (viewportPoint.x() < 0 || viewportPoint.x() >= viewport()->width())
        return -1;
    // The floating group row covers what lies beneath it.
    if (m_floatingRow >= 0) {
        // The floating widget's geometry is in viewport coordinates, so it is compared with the
        // point directly.
        if (const auto it = m_live.find(m_floatingRow); it != m_live.end() && it->second->isVisible()
            && it->second->geometry().contains(viewportPoint))
            return m_floatingRow;
    }
    // Viewport y becomes content y by adding the scroll value.
    return rowAtContentY(static_cast<qint64>(contentOffset()) + viewportPoint.y());
}

std::pair<int, int> KKRowListView::visibleRange() const
{
    const int height = viewport()->height();
    // Returns an inclusive pair of rows, or {-1, -1} when nothing can be shown.
    if (m_count == 0 || height <= 0 || m_heights.totalHeight() == 0)
        return {-1, -1};
    const qint64 top = contentOffset();
    const int first = m_heights.rowAt(top);
    // The last row is the one holding the viewport's bottom pixel line; with top 100 and height 50
    // the content y asked is 149.
    const int last = m_heights.rowAt(top + height - 1);
    if (first < 0 || top >= m_heights.totalHeight())
        return {-1, -1};
    return {first, last};
}

int KKRowListView::contentOffset() const
{
    return verticalScrollBar()->value();
}

void KKRowListView::setContentOffset(int y)
{
    // The range is refreshed first so setValue clamps against the current total height; a changed
    // value reaches scrollContentsBy.
    updateScrollBar();
    verticalScrollBar()->setValue(y);
}

// Visible scrolls only as far as needed: with a 200-pixel viewport at offset 0 and a row spanning
// 300 to 339, rect.bottom() + 1 is 340, which exceeds 200, so the offset becomes 140.
void KKRowListView::scrollToRow(int row, ScrollPosition position)
{
    const QRect rect = rectOfRow(row);
    if (rect.isNull() && row != 0)
        return;
    const int height = viewport()->height();
    int y = contentOffset();
    switch (position) {
    case ScrollPosition::Top:
        y = rect.top();
        break;
    case ScrollPosition::Middle:
        y = rect.top() - (height - rect.height()) / 2;
        break;
    case ScrollPosition::Bottom:
        y = rect.bottom() + 1 - height;
        break;
    case ScrollPosition::Visible:
        if (rect.top() < y)
            y = rect.top();
        else if (rect.bottom() + 1 > y + height)
            y = rect.bottom() + 1 - height;
        break;
    }
    setContentOffset(y);
}

int KKRowListView::dropRowAt(const QPoint &viewportPoint) const
{
    // Returns an insertion index from 0 to m_count: above the content gives 0 and below it gives
    // m_count.
    const qint64 y = static_cast<qint64>(contentOffset()) + viewportPoint.y();
    if (m_count == 0 || y < 0)
        return 0;
    if (y >= m_heights.totalHeight())
        return m_count;
    const int row = m_heights.rowAt(y);
    const qint64 top = m_heights.offset(row);
    // The upper half of a row drops before it and the lower half after it; for a row at 100 with
    // height 40, y 119 gives the row and y 120 the row after.
    return y - top < m_heights.height(row) / 2 ? row : row + 1;
}

void KKRowListView::updateScrollBar()
{
    const int height = viewport()->height();
    const qint64 total = m_heights.totalHeight();
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(std::max(height, 1));
    // The maximum is the total height minus the viewport height, clamped to 0 through INT_MAX; a
    // total of 1000 with a 300-pixel viewport gives 0 to 700.
    bar->setRange(0, static_cast<int>(std::max<qint64>(0, std::min<qint64>(total - height, INT_MAX))));
}

// --- widgets ----------------------------------------------------------------

void KKRowListView::setReuseIdentifier(QWidget *widget, const QString &identifier)
{
    // Null widgets are ignored; an empty identifier makes enqueueReusableWidget delete the widget
    // instead of pooling it.
    if (widget)
        widget->setProperty(kReuseIdentifierProperty, identifier);
}

QString KKRowListView::reuseIdentifier(const QWidget *widget)
{
    return widget ? widget->property(kReuseIdentifierProperty).toString() : QString();
}

QWidget *KKRowListView::dequeueReusableWidget(const QString &identifier)
{
    // Pools never hold widgets with empty identifiers, so an empty request always misses.
    if (identifier.isEmpty())
        return nullptr;
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->empty())
        return nullptr;
    // The most recently queued widget is handed out. It is still hidden and parented to the
    // viewport; layoutRows shows it once placed.
    QWidget *widget = it->back();
    it->pop_back();
    return widget;
}

void KKRowListView::enqueueReusableWidget(QWidget *widget)
{
    if (!widget || isPooled(m_pool, widget))
        return;
    widget->hide();
    const QString identifier = reuseIdentifier(widget);
    if (identifier.isEmpty()) {
        // Nothing can ask for it again. Later, since the widget may be the
        // one whose event is running.
        widget->setParent(nullptr);
        widget->deleteLater();
        return;
    }
    // Pooled widgets are kept as viewport children so the list owns them while they wait.
    if (widget->parentWidget() != viewport())
        widget->setParent(viewport());
    m_pool[identifier].push_back(widget);
}

void KKRowListView::trimPool()
{
    for (auto it = m_pool.begin(); it != m_pool.end(); ++it) {
        // The oldest widgets at each queue's front go first until the queue fits m_poolLimit; this
        // runs after each full layout and whenever the limit changes.
        while (static_cast<int>(it->size()) > m_poolLimit) {
            QWidget *widget = it->front();
            it->erase(it->begin());
            widget->setParent(nullptr);
            widget->deleteLater();
        }
    }
}

void KKRowListView::setPoolLimit(int limit)
{
    // Negative limits become zero, which empties every queue on the next trim.
    m_poolLimit = std::max(limit, 0);
    trimPool();
}

int KKRowListView::pooledWidgetCount() const
{
    int count = 0;
    for (const auto &queue : m_pool)
        count += static_cast<int>(queue.size());
    return count;
}

int KKRowListView::liveWidgetCount() const
{
    // Counts every widget the list holds, on screen or pooled.
    return static_cast<int>(m_live.size()) + pooledWidgetCount();
}

void KKRowListView::recycle(int row, QWidget *widget)
{
    if (!widget)
        return;
    // The adapter sees the row and widget before the widget is hidden and queued or deleted.
    if (m_adapter)
        m_adapter->rowListWillRecycleWidget(this, row, widget);
    enqueueReusableWidget(widget);
}

QWidget *KKRowListView::makeWidget(int row)
{
    if (!m_adapter)
        return nullptr;
    // The adapter may return a dequeued widget or a new one. Geometry is not set here; layoutRows
    // or widgetForRow places it.
    QWidget *widget = m_adapter->rowListWidgetForRow(this, row);
    if (!widget)
        return nullptr;
    if (widget->parentWidget() != viewport())
        widget->setParent(viewport());
    // The widget is registered before rowListUpdateRowState so the adapter can already find it
    // through widgetForRow or rowForWidget.
    m_live[row] = widget;
    m_adapter->rowListUpdateRowState(this, row, widget);
    return widget;
}

QWidget *KKRowListView::widgetForRow(int row, bool make)
{
    if (const auto it = m_live.find(row); it != m_live.end())
        return it->second;
    if (!make || row < 0 || row >= m_count)
        return nullptr;
    // A widget made for an off-screen row gets its geometry here, and the next layoutRows recycles
    // it if the row is still out of view.
    QWidget *widget = makeWidget(row);
    if (widget) {
        const QRect rect = rectOfRow(row);
        widget->setGeometry(0, rect.top() - contentOffset(), viewport()->width(), rect.height());
    }
    return widget;
}

int KKRowListView::rowForWidget(const QWidget *widget) const
{
    // A linear scan over live rows; a pooled or unknown widget gives -1.
    for (const auto &[row, live] : m_live) {
        if (live == widget)
            return row;
    }
    return -1;
}

void KKRowListView::layoutRows()
{
    // Skipped while batched or not visible; endUpdates and showEvent lay out again afterwards.
    if (m_updateDepth > 0 || !isVisible())
        return;
    if (m_layingOut) {
        // An adapter callback changed the rows: one more pass afterwards.
        m_layoutAgain = true;
        return;
    }
    m_layingOut = true;
    // Adapter callbacks in makeWidget and recycle may destroy the list, so the guard is checked
    // before members are touched again.
    const QPointer<KKRowListView> guard(this);
    do {
        m_layoutAgain = false;
        const auto [first, last] = visibleRange();
        const int top = contentOffset();
        int floating = -1;
        // The nearest group row at or above the first visible row floats only once its top has
        // scrolled above the viewport; with that group at offset 0 it floats at top 50 but not at
        // top 0.
        if (m_floatsGroupRows && first >= 0) {
            const int group = groupRowAtOrBefore(first);
            if (group >= 0 && m_heights.offset(group) < top)
                floating = group;
        }
        m_floatingRow = floating;

        for (auto it = m_live.begin(); it != m_live.end();) {
            const int row = it->first;
            // Kept are visible rows with a height and the floating row, even when that row lies
            // above the visible range.
            const bool keep = (first >= 0 && row >= first && row <= last && m_heights.height(row) > 0) || row == floating;
            if (keep) {
                ++it;
                continue;
            }
            QWidget *widget = it->second;
            it = m_live.erase(it);
            recycle(row, widget);
        }
        if (first >= 0) {
            // Creation stops once a callback asked for another pass, since the range computed
            // above may be stale.
            for (int row = first; row <= last && !m_layoutAgain; ++row) {
                if (m_heights.height(row) > 0 && !m_live.count(row))
                    makeWidget(row);
            }
        }
        if (floating >= 0 && !m_live.count(floating) && !m_layoutAgain)
            makeWidget(floating);
        if (!guard)
            return;
        if (m_layoutAgain)
            continue;

        const int width = viewport()->width();
        for (auto &[row, widget] : m_live) {
            const int y = static_cast<int>(m_heights.offset(row)) - top;
            if (row == floating)
                continue;
            widget->setGeometry(0, y, width, m_heights.height(row));
            if (widget->isHidden())
                widget->show();
        }
        // The floating row is pinned at the top and pushed up by the next group row: with height
        // 30, the next group at 520 and the top at 500, y is min(0, 520 - 500 - 30), that is -10.
        if (floating >= 0) {
            QWidget *widget = m_live[floating];
            int y = 0;
            const int next = groupRowAfter(floating);
            if (next >= 0)
                y = std::min<qint64>(0, m_heights.offset(next) - top - m_heights.height(floating));
            widget->setGeometry(0, y, width, m_heights.height(floating));
            widget->show();
            // Raised so it paints over the row scrolled beneath it.
            widget->raise();
        }
        // The drop indicator is kept above the rows while a drag shows it.
        if (m_dropIndicator && m_dropIndicator->isVisible())
            m_dropIndicator->raise();
    } while (m_layoutAgain);
    trimPool();
    m_layingOut = false;
}

// --- group rows ---------------------------------------------------------------

void KKRowListView::setFloatsGroupRows(bool floats)
{
    if (m_floatsGroupRows == floats)
        return;
    m_floatsGroupRows = floats;
    // m_groupRows is filled only while floating is on, so the cache is rebuilt on every change of
    // this flag.
    rebuildGroupRows();
    layoutRows();
}

void KKRowListView::rebuildGroupRows()
{
    m_groupRows.clear();
    if (!m_floatsGroupRows || !m_adapter)
        return;
    for (int row = 0; row < m_count; ++row) {
        if (m_adapter->rowListIsGroupRow(this, row))
            m_groupRows.push_back(row);
    }
}

bool KKRowListView::isGroupRow(int row) const
{
    // With floating on, the cached sorted rows are searched; otherwise the adapter is asked on
    // each call.
    if (m_floatsGroupRows)
        return std::binary_search(m_groupRows.begin(), m_groupRows.end(), row);
    return m_adapter && row >= 0 && row < m_count && m_adapter->rowListIsGroupRow(const_cast<KKRowListView *>(this), row);
}

int KKRowListView::groupRowAtOrBefore(int row) const
{
    // upper_bound finds the first group row greater than row, so the one before it is at or before
    // row; with groups {0, 10, 25}, row 12 gives 10 and groupRowAfter(10) gives 25.
    const auto it = std::upper_bound(m_groupRows.begin(), m_groupRows.end(), row);
    return it == m_groupRows.begin() ? -1 : *std::prev(it);
}

int KKRowListView::groupRowAfter(int row) const
{
    const auto it = std::upper_bound(m_groupRows.begin(), m_groupRows.end(), row);
    return it == m_groupRows.end() ? -1 : *it;
}

// --- selection ----------------------------------------------------------------

void KKRowListView::refreshRowStates()
{
    // Row appearance depends on the selection and on isEmphasized, so this runs after selection,
    // focus, activation and structural changes.
    if (!m_adapter)
        return;
    const auto live = m_live; // a refresh may not change rows, but be safe
    for (const auto &[row, widget] : live)
        m_adapter->rowListUpdateRowState(this, row, widget);
}

void KKRowListView::setSelection(KKIndexSet rows)
{
    // Out-of-range rows are dropped, and an unchanged selection sends nothing.
    std::erase_if(rows, [this](int row) { return row < 0 || row >= m_count; });
    if (rows == m_selected)
        return;
    m_selected = std::move(rows);
    // Widgets are refreshed before the adapter hears of the change, and the signal is emitted only
    // if the list survived that call.
    refreshRowStates();
    const QPointer<KKRowListView> guard(this);
    if (m_adapter)
        m_adapter->rowListSelectionDidChange(this);
    if (guard)
        emit selectionDidChange();
}

bool KKRowListView::proposeSelection(const KKIndexSet &proposal)
{
    // The adapter's reports may close what holds the list.
    const QPointer<KKRowListView> guard(this);
    // The adapter may rewrite the proposal before it is applied.
    KKIndexSet rows = m_adapter ? m_adapter->rowListSelectionForProposal(this, proposal) : proposal;
    if (!guard)
        return false;
    // A single-selection list keeps only the lowest row, so {3, 7} becomes {3}.
    if (!m_allowsMultiple && rows.size() > 1)
        rows = {*rows.begin()};
    setSelection(std::move(rows));
    // False means the list was destroyed during the proposal; callers must then stop using it.
    return !guard.isNull();
}

void KKRowListView::selectRows(const KKIndexSet &rows, bool extend)
{
    // Unlike the mouse and keys, this bypasses the adapter's proposal hook; the anchor becomes the
    // highest row given.
    KKIndexSet selection = extend ? m_selected : KKIndexSet{};
    selection.insert(rows.begin(), rows.end());
    if (!rows.empty())
        m_anchorRow = *rows.rbegin();
    setSelection(std::move(selection));
}

void KKRowListView::deselectRow(int row)
{
    KKIndexSet selection = m_selected;
    if (selection.erase(row))
        setSelection(std::move(selection));
}

void KKRowListView::selectAll()
{
    if (!m_allowsMultiple)
        return;
    KKIndexSet all;
    // Inserting at end() with ascending rows makes each insertion a cheap append.
    for (int row = 0; row < m_count; ++row)
        all.insert(all.end(), row);
    setSelection(std::move(all));
}

void KKRowListView::deselectAll()
{
    setSelection({});
}

bool KKRowListView::isEmphasized() const
{
    return hasFocus() && isActiveWindow();
}

void KKRowListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position);
    // The clicked row is recorded even for empty space, where it is -1, and even when the adapter
    // then declines the press.
    m_clickedRow = row;
    m_pressRow = row;
    m_pressPosition = position;
    m_selectOnRelease = false;
    event->accept();
    const QPointer<KKRowListView> guard(this);
    // When the adapter declines, the selection stays as it is, but m_pressRow is already set, so a
    // drag can still start.
    if (m_adapter && !m_adapter->rowListShouldHandleMousePress(this, row, event))
        return;
    if (!guard)
        return;

    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool toggle = modifiers & Qt::ControlModifier;
    const bool range = modifiers & Qt::ShiftModifier;
    // A press on empty space proposes an empty selection.
    if (row < 0) {
        proposeSelection({});
        return;
    }
    // Shift selects from the anchor to the clicked row inclusive, added to the existing selection
    // when Control is also held; the anchor stays put, so anchor 2 and a click on 5 give {2, 3, 4,
    // 5}.
    if (m_allowsMultiple && range && m_anchorRow >= 0 && m_anchorRow < m_count) {
        KKIndexSet proposal = toggle ? m_selected : KKIndexSet{};
        for (int r = std::min(m_anchorRow, row); r <= std::max(m_anchorRow, row); ++r)
            proposal.insert(r);
        proposeSelection(proposal);
        return;
    }
    m_anchorRow = row;
    if (m_allowsMultiple && toggle) {
        KKIndexSet proposal = m_selected;
        if (!proposal.erase(row))
            proposal.insert(row);
        proposeSelection(proposal);
        return;
    }
    if (isRowSelected(row) && m_selected.size() > 1) {
        // The press may start a drag of the whole selection; a plain click
        // narrows it on release.
        m_selectOnRelease = true;
        return;
    }
    proposeSelection({row});
}

void KKRowListView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_pressRow < 0 || !m_adapter) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // A drag begins only after the pointer travels the platform drag distance from the press.
    if ((event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    KKIndexSet rows;
    // Pressing a selected row drags the draggable part of the whole selection; pressing another
    // row drags only that row.
    if (isRowSelected(m_pressRow)) {
        for (int row : m_selected) {
            if (m_adapter->rowListCanDragRow(this, row))
                rows.insert(row);
        }
    } else if (m_adapter->rowListCanDragRow(this, m_pressRow)) {
        rows.insert(m_pressRow);
    }
    // Cleared so one press starts at most one drag and the release does not narrow the selection.
    m_pressRow = -1;
    m_selectOnRelease = false;
    if (!rows.empty())
        startDrag(rows);
}

void KKRowListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_selectOnRelease && m_pressRow >= 0)
        proposeSelection({m_pressRow});
    m_selectOnRelease = false;
    m_pressRow = -1;
    event->setAccepted(event->button() == Qt::LeftButton);
}

void KKRowListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The adapter is told even when the double click hits empty space, where the row is -1.
    m_clickedRow = rowAt(event->position().toPoint());
    if (m_adapter)
        m_adapter->rowListDoubleClicked(this, m_clickedRow);
}

void KKRowListView::keyPressEvent(QKeyEvent *event)
{
    int target = -1;
    // Arrow keys move from the anchor when there is one, otherwise from selectedRow().
    const int current = m_anchorRow >= 0 ? m_anchorRow : selectedRow();
    switch (event->key()) {
    case Qt::Key_Up:
        // With no current row, Up starts at the last row; zero-height rows are skipped, and
        // running past the top ends in -1, which is ignored.
        target = current < 0 ? m_count - 1 : current - 1;
        while (target >= 0 && m_heights.height(target) == 0)
            --target;
        break;
    case Qt::Key_Down:
        target = current < 0 ? 0 : current + 1;
        while (target < m_count && m_heights.height(target) == 0)
            ++target;
        break;
    case Qt::Key_Home:
        setContentOffset(0);
        return;
    case Qt::Key_End:
        setContentOffset(verticalScrollBar()->maximum());
        return;
    case Qt::Key_PageUp:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_F10:
        // Shift+F10 sends a keyboard context menu event at the viewport's centre, which
        // contextMenuEvent routes to the current row.
        if (event->modifiers() & Qt::ShiftModifier) {
            const QPoint centre = viewport()->rect().center();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, viewport()->mapToGlobal(centre),
                                   event->modifiers());
            QCoreApplication::sendEvent(this, &menu);
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    case Qt::Key_A:
        if (event->modifiers() & Qt::ControlModifier && m_allowsMultiple) {
            KKIndexSet all;
            for (int row = 0; row < m_count; ++row)
                all.insert(all.end(), row);
            const QPointer<KKRowListView> guard(this);
            // m_proposingByKey is set while the proposal runs and cleared afterwards only when the
            // list survived.
            m_proposingByKey = true;
            if (proposeSelection(all) && guard)
                m_proposingByKey = false;
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (target < 0 || target >= m_count)
        return;
    KKIndexSet proposal{target};
    // Shift adds the target to the current selection rather than building a range from the anchor.
    if (m_allowsMultiple && (event->modifiers() & Qt::ShiftModifier))
        proposal.insert(m_selected.begin(), m_selected.end());
    m_anchorRow = target;
    m_proposingByKey = true;
    if (!proposeSelection(proposal))
        return;
    m_proposingByKey = false;
    // Scrolling happens only after the proposal returned with the list still alive.
    scrollToRow(target);
}

void KKRowListView::contextMenuEvent(QContextMenuEvent *event)
{
    // The row the keys last moved to, while it is selected; else the first selected.
    const int row = m_selected.count(m_anchorRow) ? m_anchorRow : selectedRow();
    if (m_routingMenu) {
        // The row's menu came back up unhandled: it stops here, and the
        // original event goes on to the list's owners once.
        m_routedMenuUnhandled = true;
        event->accept();
        return;
    }
    if (event->reason() != QContextMenuEvent::Keyboard || row < 0 || row >= m_count) {
        QAbstractScrollArea::contextMenuEvent(event);
        return;
    }
    // From the keyboard the menu belongs to the current row, wherever the
    // pointer is: the row's own handler gets the event, at the row.
    scrollToRow(row);
    QWidget *rowWidget = widgetForRow(row, true);
    if (!rowWidget) {
        QAbstractScrollArea::contextMenuEvent(event);
        return;
    }
    // The point lies 24 pixels in from the row's left edge, or half its width if narrower, and
    // halfway down; childAt picks the deepest child there.
    const QPoint inRow(std::min(24, rowWidget->width() / 2), rowWidget->height() / 2);
    QWidget *target = rowWidget->childAt(inRow);
    if (!target)
        target = rowWidget;
    const QPoint at = target->mapFrom(rowWidget, inRow);
    QContextMenuEvent rowMenu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), event->modifiers());
    m_routedMenuUnhandled = false;
    {
        // The rollback restores m_routingMenu once sendEvent returns, so only an event that
        // propagates back up from the row during this call is caught by the branch above.
        const QScopedValueRollback routing(m_routingMenu, true);
        QCoreApplication::sendEvent(target, &rowMenu);
    }
    // Accepted only when the row accepted its event and it never bubbled back to the list.
    event->setAccepted(rowMenu.isAccepted() && !m_routedMenuUnhandled);
}

void KKRowListView::scrollContentsBy(int, int)
{
    // The offsets passed in are ignored: layoutRows places every widget again from the scroll
    // value instead of shifting viewport pixels.
    layoutRows();
    emit contentOffsetChanged(contentOffset());
}

void KKRowListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The page step and range depend on the viewport height.
    updateScrollBar();
    layoutRows();
}

void KKRowListView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    updateScrollBar();
    layoutRows();
}

void KKRowListView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    refreshRowStates();
}

void KKRowListView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    refreshRowStates();
}

void KKRowListView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        refreshRowStates();
}

// --- drag moves -------------------------------------------------------------------

QString KKRowListView::dragMimeType()
{
    // The format only marks the drag; its payload is empty and the dragged rows stay in
    // m_dragRows.
    return QStringLiteral("application/x-merova-row-move");
}

bool KKRowListView::acceptsDrag(const QMimeData *data, const QObject *source) const
{
    // Only this list's own drags: another list's or another program's rows
    // have no meaning here, whatever their payload.
    return data && data->hasFormat(dragMimeType()) && source
           && (source == this || source == viewport()) && !m_dragRows.empty();
}

bool KKRowListView::validateDrop(const KKIndexSet &rows, int row) const
{
    // row is an insertion index, so m_count, meaning after the last row, is allowed.
    if (!m_adapter || rows.empty() || row < 0 || row > m_count)
        return false;
    return m_adapter->rowListValidateDrop(const_cast<KKRowListView *>(this), rows, row);
}

bool KKRowListView::performDrop(const KKIndexSet &rows, int row)
{
    if (!validateDrop(rows, row))
        return false;
    return m_adapter->rowListAcceptDrop(this, rows, row);
}

void KKRowListView::startDrag(const KKIndexSet &rows)
{
    m_dragRows = rows;
    auto *data = new QMimeData;
    data->setData(dragMimeType(), QByteArray());
    // The drag is parented to the viewport, which acceptsDrag counts as this list's own source.
    auto *drag = new QDrag(viewport());
    drag->setMimeData(data);
    // The picture under the pointer: the dragged rows on screen, stacked.
    std::vector<QPixmap> pictures;
    int height = 0, width = 0;
    QPoint origin;
    for (int row : rows) {
        QWidget *widget = widgetForRow(row);
        // At most 12 rows are pictured, and rows without a live widget, such as those scrolled
        // away, are left out.
        if (!widget || pictures.size() >= 12)
            continue;
        if (pictures.empty())
            origin = widget->geometry().topLeft();
        pictures.push_back(widget->grab());
        height += widget->height();
        width = std::max(width, widget->width());
    }
    if (!pictures.empty() && width > 0 && height > 0) {
        // The pixmap is sized in device pixels, while y below advances in logical pixels.
        QPixmap picture(QSize(width, height) * devicePixelRatioF());
        picture.setDevicePixelRatio(devicePixelRatioF());
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setOpacity(0.85);
        int y = 0;
        for (const QPixmap &row : pictures) {
            painter.drawPixmap(0, y, row);
            y += static_cast<int>(row.height() / row.devicePixelRatio());
        }
        painter.end();
        drag->setPixmap(picture);
        drag->setHotSpot(m_pressPosition - origin);
    }
    // The drop's reports may close what holds the list while the drag runs.
    const QPointer<KKRowListView> guard(this);
    // exec runs a nested event loop until the drop or cancel, so the list may be gone when it
    // returns.
    drag->exec(Qt::MoveAction);
    if (guard)
        hideDropIndicator();
}

void KKRowListView::showDropIndicator(int row)
{
    if (!m_dropIndicator) {
        m_dropIndicator = new QWidget(viewport());
        m_dropIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_dropIndicator->setAutoFillBackground(true);
        m_dropIndicator->setBackgroundRole(QPalette::Highlight);
    }
    const int y = static_cast<int>(m_heights.offset(row)) - contentOffset();
    // A 2-pixel line inset 4 pixels from each side, centred on the top of the insertion row and
    // kept from going above the viewport.
    m_dropIndicator->setGeometry(4, std::max(y - 1, 0), viewport()->width() - 8, 2);
    m_dropIndicator->show();
    m_dropIndicator->raise();
}

void KKRowListView::hideDropIndicator()
{
    if (m_dropIndicator)
        m_dropIndicator->hide();
}

void KKRowListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KKRowListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptsDrag(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    const QPoint position = event->position().toPoint();
    // Near an edge the list scrolls, so a drop can reach any row.
    const int edge = 24;
    if (position.y() < edge)
        setContentOffset(contentOffset() - 12);
    else if (position.y() > viewport()->height() - edge)
        setContentOffset(contentOffset() + 12);
    // The drop row is found after any scrolling, so it matches the current geometry.
    const int row = dropRowAt(position);
    if (validateDrop(m_dragRows, row)) {
        showDropIndicator(row);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        hideDropIndicator();
        event->ignore();
    }
}

void KKRowListView::dragLeaveEvent(QDragLeaveEvent *event)
{
    hideDropIndicator();
    QAbstractScrollArea::dragLeaveEvent(event);
}

void KKRowListView::dropEvent(QDropEvent *event)
{
    // The indicator goes away whatever the outcome of the drop.
    hideDropIndicator();
    if (!acceptsDrag(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    const int row = dropRowAt(event->position().toPoint());
    if (performDrop(m_dragRows, row)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}
