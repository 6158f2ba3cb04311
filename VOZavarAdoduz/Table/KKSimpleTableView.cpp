/*
 * Widget that wraps a row-list engine and serves as its adapter, turning the engine's questions
 * about counts, heights, row widgets, presses, selection and drops into calls on a data source and
 * a delegate made of callbacks. An optional footer view is appended as one extra engine row after
 * the data rows, so engine row counts are one higher than numberOfRows and many paths exclude that
 * last row. Loading waits for the first show: reloadData, insertions and removals do nothing
 * before then. Row views are recycled KKSimpleTableRowView widgets, and look changes reach them
 * through the helper loops near the end.
 */
#include "Table/KKSimpleTableView.h"

#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKSystemColors.h"
#include "Convenience/KKScrollArithmetic.h"
#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableRowView.h"
#include "Table/KKSimpleTableViewCell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

KKSimpleTableView::KKSimpleTableView(QWidget *parent)
    : KKTemplateView(parent)
    , KKRowListTableAdapter(false)
{
    // The inner table exists from the start, as if read once on creation.
    m_tableView = new KKPrivateSimpleTableView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
    // As the adapter, this object answers every question the engine asks about rows.
    m_tableView->setAdapter(this);
}

KKSimpleTableView::~KKSimpleTableView()
{
    // The engine must not call back into a half-destroyed adapter.
    m_tableView->setAdapter(nullptr);
}

void KKSimpleTableView::initSubviews()
{
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Applies the background once the subviews are set up.
    applyBackground();
}

void KKSimpleTableView::initCallbacks()
{
    // Runs on every change of the system's colours, not only of light and dark.
    KKAppearanceManager::shared()->addObserver(this, [this](bool) { systemColorsDidChange(); });
}

void KKSimpleTableView::updateAppearance()
{
    applyBackground();
    redrawTableRowViews(false);
}

void KKSimpleTableView::showEvent(QShowEvent *event)
{
    KKTemplateView::showEvent(event);
    if (!m_viewAppeared) {
        m_viewAppeared = true;
        // The first showing loads all rows; reloadData calls before it returned early.
        reloadData();
    }
    applyBackground();
}

// --- data source and delegate --------------------------------------------------

void KKSimpleTableView::setDataSource(QObject *context, KKSimpleTableViewDataSource dataSource)
{
    m_dataSource = std::move(dataSource);
    m_dataSourceContext = context;
    // With a non-null context the data source is guarded, and dataSource() returns null once the
    // stored context reads null. A null context is never guarded.
    m_dataSourceGuarded = context != nullptr;
    reloadData();
}

void KKSimpleTableView::setDelegate(QObject *context, KKSimpleTableViewDelegate delegate)
{
    m_delegate = std::move(delegate);
    m_delegateContext = context;
    m_delegateGuarded = context != nullptr;
    // Floating group rows are on exactly when the delegate has an isGroupRow callback.
    m_tableView->setFloatsGroupRows(static_cast<bool>(m_delegate.isGroupRow));
    reloadData();
}

const KKSimpleTableViewDataSource *KKSimpleTableView::dataSource() const
{
    return m_dataSourceGuarded && !m_dataSourceContext ? nullptr : &m_dataSource;
}

const KKSimpleTableViewDelegate *KKSimpleTableView::delegate() const
{
    return m_delegateGuarded && !m_delegateContext ? nullptr : &m_delegate;
}

// --- footer and look -----------------------------------------------------------------

void KKSimpleTableView::setFooterView(QWidget *footer)
{
    if (m_footerView && m_footerView != footer) {
        // The old footer goes back to the table, never into a reuse queue.
        enumerateAvailableRowViewsUsingBlock([this](KKSimpleTableRowView *rowView, int) {
            if (rowView->cell() == m_footerView)
                rowView->takeCell();
        });
        m_footerView->hide();
        m_footerView->setParent(this);
    }
    m_footerView = footer;
    // Marks the new footer as a kept view.
    markKeptView(footer);
    if (footer) {
        if (!footer->parentWidget())
            footer->setParent(this);
        footer->hide();
    }
    // A height already set is kept; otherwise the new footer's current widget height is used, or 0
    // without a footer.
    if (m_footerViewHeight <= 0)
        m_footerViewHeight = footer ? footer->height() : 0;
    reloadData();
}

void KKSimpleTableView::setFooterViewHeight(double height)
{
    m_footerViewHeight = height;
    // Only the last engine row, which holds the footer, is remeasured.
    if (m_footerView)
        m_tableView->noteHeightOfRowsChanged({m_tableView->numberOfRows() - 1});
}





















QImage KKSimpleTableView::sortImage()
{
    // Drawn once as a 14x10 image of three rounded bars 2 high, 4 apart, then cached.
    if (m_sortImage.isNull()) {
        // Three short bars: the list handle.
        QImage image(14, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x8E, 0x8E, 0x93));
        for (int y : {0, 4, 8})
            painter.drawRoundedRect(QRectF(0, y, 14, 2), 1, 1);
        m_sortImage = image;
    }
    return m_sortImage;
}



void KKSimpleTableView::systemColorsDidChange()
{
    // The drawn defaults carry the accent colour: made again for the new
    // colours wherever checkmarks show (left or right).
    if (m_selectionStyle != 2 && m_selectionStyle != 3)
        return;
    // Drawn checkmarks are forgotten here so they are made again with the new colours.
    forgetDrawnCheckmarks();
}

// --- selection -------------------------------------------------------------------------





void KKSimpleTableView::selectRow(int row)
{
    selectRows({row});
}

void KKSimpleTableView::selectRows(const KKIndexSet &rows)
{
    if (rows.empty())
        return;
    m_tableView->selectRows(rows, false);
}

void KKSimpleTableView::selectRow(int row, bool animated, KKRowListView::ScrollPosition position)
{
    selectRow(row);
    // The Visible position selects without scrolling.
    if (position != KKRowListView::ScrollPosition::Visible)
        scrollToRow(row, position, animated);
}

void KKSimpleTableView::deselectRow(int row)
{
    m_tableView->deselectRow(row);
}

void KKSimpleTableView::selectAll()
{
    m_tableView->selectAll();
}

void KKSimpleTableView::deselectAll()
{
    m_tableView->deselectAll();
}


int KKSimpleTableView::selectedRow() const
{
    return m_tableView->selectedRow();
}

std::optional<KKIndexSet> KKSimpleTableView::selectedRows() const
{
    // An empty selection is reported as nullopt rather than as an empty set.
    if (m_tableView->selectedRows().empty())
        return std::nullopt;
    return m_tableView->selectedRows();
}

// --- reordering --------------------------------------------------------------------------

void KKSimpleTableView::setDragSortStyle(int style)
{
    m_dragSortStyle = style;
    updateTableColumnWidth();
    // Turning drag sorting on clears the selection unless the selection style is 1.
    if (style != 0 && m_selectionStyle != 1)
        deselectAll();
    layoutTableRowViewSubviews();
}

const KKIndexSet &KKSimpleTableView::draggingRowIndexes() const
{
    return m_tableView->draggingRows();
}

bool KKSimpleTableView::validateDrop(const KKIndexSet &rows, int row) const
{
    if (rows.empty())
        return false;
    // A drop at row n lands before row n, so a footer at n - 1 means the drop would go below it.
    if (isFooterViewRow(row - 1))
        return false; // below the footer
    if (rows.size() == 1) {
        const int index = *rows.begin();
        // A single row dropped at its own index or just after it would not move; for row 3, drops
        // at 3 and 4 are refused.
        return row != index && row != index + 1;
    }
    // Several rows: a drop is valid only outside the span from the first row to one past the last.
    // Rows 2 to 4 accept drops at 0, 1 or 6 and higher.
    return *rows.begin() > row || *rows.rbegin() + 1 < row;
}


bool KKSimpleTableView::acceptDrop(const KKIndexSet &rows, int row)
{
    // The delegate sees the moves before the table applies them; the single-move callback wins
    // over the set form.
    const auto steps = moveSteps(rows, row);
    if (const auto *d = delegate()) {
        if (d->moveRowToRow) {
            for (const auto &[from, to] : steps)
                d->moveRowToRow(this, from, to);
        } else if (d->moveRowsAtIndexesSetToRow) {
            d->moveRowsAtIndexesSetToRow(this, rows, row);
        }
    }
    beginUpdates();
    for (const auto &[from, to] : steps)
        moveRowAtIndex(from, to);
    endUpdates();
    // Every row view is repainted, not only the selected ones, since separators depend on
    // neighbouring rows.
    redrawTableRowViews(false);
    return true;
}

// --- rows ------------------------------------------------------------------------------------

void KKSimpleTableView::reloadData()
{
    if (!m_viewAppeared)
        return;
    m_tableView->reloadData();
}



void KKSimpleTableView::reloadDataForRowIndexes(const KKIndexSet &rows)
{
    m_tableView->reloadRows(rows);
}

void KKSimpleTableView::insertRowsAtIndexes(const KKIndexSet &rows)
{
    if (!m_viewAppeared)
        return; // the first showing loads every row
    // Ascending: each index is where the row stands once the earlier ones are in.
    for (int row : rows)
        m_tableView->insertRows(row, 1);
}

void KKSimpleTableView::removeRowsAtIndexes(const KKIndexSet &rows)
{
    if (!m_viewAppeared)
        return;
    // Descending, so the indexes still name the rows meant.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_tableView->removeRows(*it, 1);
}

void KKSimpleTableView::moveRowAtIndex(int from, int to)
{
    m_tableView->moveRow(from, to);
}

void KKSimpleTableView::hideRowsAtIndexes(const KKIndexSet &rows)
{
    m_tableView->hideRows(rows);
}

void KKSimpleTableView::unhideRowsAtIndexes(const KKIndexSet &rows)
{
    m_tableView->unhideRows(rows);
}

KKIndexSet KKSimpleTableView::hiddenRowIndexes() const
{
    return m_tableView->hiddenRows();
}

void KKSimpleTableView::noteHeightOfRowsWithIndexesChanged(const KKIndexSet &rows)
{
    m_tableView->noteHeightOfRowsChanged(rows);
}

int KKSimpleTableView::numberOfRows() const
{
    // Data rows only: the footer's engine row is subtracted.
    return m_tableView->numberOfRows() - (m_footerView ? 1 : 0);
}

bool KKSimpleTableView::isFooterViewRow(int row) const
{
    // The footer is always the last engine row when one is set.
    return m_footerView && row >= 0 && row == m_tableView->numberOfRows() - 1;
}

QWidget *KKSimpleTableView::cellAtRow(int row)
{
    auto *rowView = rowViewForRow(row);
    return rowView ? rowView->cell() : nullptr;
}

KKSimpleTableRowView *KKSimpleTableView::rowViewForRow(int row)
{
    return qobject_cast<KKSimpleTableRowView *>(m_tableView->widgetForRow(row, true));
}

std::optional<KKIndexSet> KKSimpleTableView::rowAtPoint(const QPoint &tablePoint) const
{
    const int row = m_tableView->rowAt(tablePoint);
    if (row < 0 || isFooterViewRow(row))
        return std::nullopt;
    return KKIndexSet{row};
}

std::optional<KKIndexSet> KKSimpleTableView::rowForCell(const QWidget *cell) const
{
    // The cell or any view inside it: the row view above it names the row.
    const QWidget *view = cell;
    // Climbs from the given widget until its parent is a row view, then finds that row view's row
    // in the engine.
    while (view && !qobject_cast<const KKSimpleTableRowView *>(view->parentWidget()))
        view = view->parentWidget();
    if (!view)
        return std::nullopt;
    const int row = m_tableView->rowForWidget(view->parentWidget());
    if (row < 0 || isFooterViewRow(row))
        return std::nullopt;
    return KKIndexSet{row};
}

std::optional<KKIndexSet> KKSimpleTableView::rowsInRect(const QRect &rect) const
{
    KKIndexSet rows;
    // Only rows with a live widget are considered; rows without a cell and the footer are skipped.
    for (const auto &[row, widget] : m_tableView->liveRows()) {
        const auto *rowView = qobject_cast<const KKSimpleTableRowView *>(widget);
        if (!rowView || !rowView->cell() || rowView->cell() == m_footerView)
            continue;
        if (m_tableView->rectOfRow(row).intersects(rect))
            rows.insert(row);
    }
    if (rows.empty())
        return std::nullopt;
    return rows;
}

std::optional<KKIndexSet> KKSimpleTableView::visibleRows() const
{
    // The visible band in content coordinates: the scroll offset as its top and the viewport size
    // as its extent.
    const QRect visible(0, m_tableView->contentOffset(), m_tableView->viewport()->width(),
                        m_tableView->viewport()->height());
    return rowsInRect(visible);
}

QList<QWidget *> KKSimpleTableView::visibleCells() const
{
    QList<QWidget *> cells;
    const auto rows = visibleRows();
    if (!rows)
        return cells;
    for (int row : *rows) {
        // The rows come from live widgets, so each lookup names a live row.
        const auto it = m_tableView->liveRows().find(row);
        if (const auto *rowView = qobject_cast<const KKSimpleTableRowView *>(it->second))
            cells << rowView->cell();
    }
    return cells;
}

QRect KKSimpleTableView::rectOfRow(int row) const
{
    return m_tableView->rectOfRow(row);
}

void KKSimpleTableView::scrollToRow(int row, KKRowListView::ScrollPosition position, bool animated)
{
    // Top for anything but middle and bottom, like the scroll helpers.
    const unsigned where = position == KKRowListView::ScrollPosition::Middle   ? KKScrollArithmetic::Middle
                           : position == KKRowListView::ScrollPosition::Bottom ? KKScrollArithmetic::Bottom
                                                                                : KKScrollArithmetic::Top;
    const QRect rect = m_tableView->rectOfRow(row);
    // A null row rect is passed on as an empty rect.
    KKScrollArithmetic::scrollToRect(m_tableView, rect.isNull() ? QRectF() : QRectF(rect), where, animated);
}

void KKSimpleTableView::registerClass(const QString &identifier, std::function<QWidget *()> factory)
{
    // Empty identifiers and empty factories are ignored.
    if (!identifier.isEmpty() && factory)
        registerCellFactory(identifier, std::move(factory));
}

QWidget *KKSimpleTableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    return dequeueCell(m_tableView, identifier);
}

void KKSimpleTableView::enumerateAvailableRowViewsUsingBlock(
    const std::function<void(KKSimpleTableRowView *, int row)> &block) const
{
    if (block)
        forEachRowView<KKSimpleTableRowView>(block);
}

void KKSimpleTableView::redrawTableRowViews(bool onlySelected)
{
    redrawRowViewsOf<KKSimpleTableRowView>(onlySelected);
}

void KKSimpleTableView::layoutTableRowViewSubviews()
{
    forEachRowView<KKSimpleTableRowView>([](KKSimpleTableRowView *rowView, int) { rowView->layoutRowViewSubviews(); });
}

void KKSimpleTableView::updateTableRowViewsSelectionImageIfNeeded()
{
    refreshCheckmarksOf<KKSimpleTableRowView>();
}

void KKSimpleTableView::relayoutRowViews(bool refreshCheckmarks)
{
    relayoutRowViewsOf<KKSimpleTableRowView>(refreshCheckmarks);
}

// --- the engine's questions ---------------------------------------------------------------------

int KKSimpleTableView::rowListRowCount(KKRowListView *)
{
    const auto *source = dataSource();
    // Negative counts from the data source count as 0; a footer adds one row.
    int rows = source && source->numberOfRowsInTableView ? std::max(source->numberOfRowsInTableView(this), 0) : 0;
    return rows + (m_footerView ? 1 : 0);
}

int KKSimpleTableView::rowListRowHeight(KKRowListView *, int row)
{
    // The footer row uses its set height or 20. Other rows use the table's row height or 20,
    // unless the delegate overrides it; the result is rounded, so 27.6 becomes 28.
    if (isFooterViewRow(row) || (m_footerView && row == numberOfRows()))
        return static_cast<int>(std::lround(m_footerViewHeight > 0 ? m_footerViewHeight : 20));
    double height = m_rowHeight > 0 ? m_rowHeight : 20;
    if (const auto *d = delegate(); d && d->heightOfRow)
        height = d->heightOfRow(this, row);
    return static_cast<int>(std::lround(height));
}

bool KKSimpleTableView::rowListIsGroupRow(KKRowListView *, int row)
{
    if (m_footerView && row == numberOfRows())
        return false;
    const auto *d = delegate();
    return d && d->isGroupRow && d->isGroupRow(this, row);
}

QWidget *KKSimpleTableView::rowListWidgetForRow(KKRowListView *list, int row)
{
    auto *rowView =
        dequeueRowView<KKSimpleTableRowView>(list, kRowViewIdentifier, [this] { return new KKSimpleTableRowView(this); });
    QWidget *cell = nullptr;
    // The last engine row gets the footer. Other rows ask the data source, and no answer leaves
    // the row empty.
    if (m_footerView && row == list->numberOfRows() - 1) {
        cell = m_footerView;
    } else if (const auto *source = dataSource(); source && source->cellForRow) {
        cell = source->cellForRow(this, row);
    }
    rowView->setRowIndex(row);
    rowView->setCell(cell);
    return rowView;
}

void KKSimpleTableView::rowListWillRecycleWidget(KKRowListView *list, int, QWidget *widget)
{
    recycleRowViewCell<KKSimpleTableRowView>(list, widget, this);
}

void KKSimpleTableView::rowListUpdateRowState(KKRowListView *list, int row, QWidget *widget)
{
    updateRowViewState<KKSimpleTableRowView>(list, row, widget);
}

bool KKSimpleTableView::rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event)
{
    // Presses the shared engine logic handles go no further. Otherwise the press deselects the row
    // unless the delegate refuses, and the row is recorded so the next selection change is
    // reported as a deselection.
    if (engineHandlesPress(list, row, event))
        return true;
    if (const auto *d = delegate(); d && d->willDeselectRow && !d->willDeselectRow(this, row))
        return false;
    m_deselectedRow = row;
    list->deselectRow(row);
    return false;
}

KKIndexSet KKSimpleTableView::rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal)
{
    // With selection turned off, every proposal is refused.
    if (!m_allowsSelection)
        return {};
    KKIndexSet proposed = proposal;
    // The footer row is never selectable.
    if (m_footerView)
        proposed.erase(list->numberOfRows() - 1);
    const auto *d = delegate();
    // The set form answers on its own, with no per-row checks and no merge with the current
    // selection.
    if (d && d->willSelectRowsAtIndexesSet)
        return d->willSelectRowsAtIndexesSet(this, proposed);
    KKIndexSet rows;
    for (int row : proposed) {
        // Per row, canSelectRow wins over willSelectRow; with neither, every row is accepted.
        if (d && d->canSelectRow) {
            if (d->canSelectRow(this, row))
                rows.insert(row);
        } else if (d && d->willSelectRow) {
            if (d->willSelectRow(this, row))
                rows.insert(row);
        } else {
            rows.insert(row);
        }
    }
    // The current selection is added to the accepted rows before they are returned.
    addCurrentSelection(list, rows);
    return rows;
}

void KKSimpleTableView::rowListSelectionDidChange(KKRowListView *list)
{
    // The guard ends the loop if a callback destroys the table.
    const QPointer<KKSimpleTableView> guard(this);
    const auto *d = delegate();
    // A pending deselection from a press is reported alone and consumed, so the next change is
    // reported as a selection.
    if (m_deselectedRow) {
        const int row = *std::exchange(m_deselectedRow, std::nullopt);
        if (d && d->didDeselectRow)
            d->didDeselectRow(this, row);
        return;
    }
    const KKIndexSet selected = list->selectedRows();
    if (selected.empty() || !d)
        return;
    const KKSimpleTableViewDelegate copy = *d; // a callback may replace the delegate
    if (copy.didSelectRow) {
        for (int row : selected) {
            copy.didSelectRow(this, row);
            if (!guard)
                return;
        }
    }
    if (copy.didSelectRowsAtIndexesSet)
        copy.didSelectRowsAtIndexesSet(this, selected);
}

void KKSimpleTableView::rowListDoubleClicked(KKRowListView *, int row)
{
    if (const auto *d = delegate(); d && d->didDoubleClickRow)
        d->didDoubleClickRow(this, row);
}

bool KKSimpleTableView::rowListCanDragRow(KKRowListView *, int row)
{
    // Rows cannot be dragged with drag sorting off, nor can the footer; the delegate can refuse
    // any other row.
    if (m_dragSortStyle == 0 || isFooterViewRow(row))
        return false;
    const auto *d = delegate();
    return !(d && d->canMoveRow && !d->canMoveRow(this, row));
}

bool KKSimpleTableView::rowListValidateDrop(KKRowListView *, const KKIndexSet &rows, int row)
{
    return validateDrop(rows, row);
}

bool KKSimpleTableView::rowListAcceptDrop(KKRowListView *, const KKIndexSet &rows, int row)
{
    return acceptDrop(rows, row);
}

KKRowListView *KKSimpleTableView::rowList() const
{
    return m_tableView;
}
