/*
 * Shows a sectioned table by serving as the adapter of a row-list engine (KKPrivateTableView).
 * Sections are flattened into one list of rows in m_map: each section may give a header row, its
 * data rows and a footer row, and the table header and footer views each take a row of their own.
 * The owner's data source and delegate answer counts, heights, cells and titles, and receive
 * selection, click, double-click and move reports. Nothing is built before the first show, which
 * runs reloadData. After that, every incremental update changes m_map and sends the same row
 * changes to the engine, so that both hold the same row count. Row views (KKTableRowView) wrap the
 * cells and are reused, and selection proposals are filtered here so that header and footer rows
 * never become selected.
 */
#include "SectionTable/KKTableView.h"

#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKSystemColors.h"
#include "SectionTable/KKPrivateTableView.h"
#include "SectionTable/KKTableRowView.h"
#include "SectionTable/KKTableViewCell.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Views the owner handed in (table header and footer views, delegate
// section views): they go back to the table when their row leaves the
// screen, never to a reuse queue (which would delete them).
void markExternal(QWidget *view)
{
    KKRowListCellAdapter::markKeptView(view);
}

} // namespace

// Style 0 is the plain table, whose header rows float; style 1 is the grouped table.
KKTableView::KKTableView(int style, QWidget *parent)
    : KKTemplateView(parent)
    , KKRowListTableAdapter(true)
    , m_style(style)
{
    m_separatorColor = QColor::fromRgbF(0.5, 0.5, 0.5, 0.5);
    m_tableView = new KKPrivateTableView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
    // Whether group rows float is fixed here, by the style.
    m_tableView->setFloatsGroupRows(style == 0);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setAdapter(this);
}

KKTableView::~KKTableView()
{
    // The engine must not call back into a half-destroyed adapter.
    m_tableView->setAdapter(nullptr);
}

void KKTableView::initSubviews()
{
    applyBackground();
}

void KKTableView::initCallbacks()
{
    // Only the checkmark look (selection style 2) reacts to an appearance change here; in any
    // other style the change is ignored.
    KKAppearanceManager::shared()->addObserver(this, [this](bool) {
        if (m_selectionStyle != 2)
            return;
        forgetDrawnCheckmarks();
    });
}

void KKTableView::updateAppearance()
{
    applyBackground();
    redrawRowViews(false);
}

void KKTableView::showEvent(QShowEvent *event)
{
    KKTemplateView::showEvent(event);
    // The first show starts the first load. Until then reloadData returns early, so a data source
    // or delegate set before showing builds nothing.
    if (!m_viewAppeared) {
        m_viewAppeared = true;
        reloadData();
    }
}


// --- owner -------------------------------------------------------------------------------------------

void KKTableView::setDataSource(QObject *context, KKTableViewDataSource dataSource)
{
    m_dataSourceContext = context;
    m_dataSource = std::move(dataSource);
    reloadData();
}

void KKTableView::setDelegate(QObject *context, KKTableViewDelegate delegate)
{
    m_delegateContext = context;
    // Each height callback left out marks that kind of row as automatic height (see
    // isAutomaticRowHeight). Such rows then take their heights from cell reports or from the fixed
    // heights.
    m_autoRows = !delegate.heightForRowAtIndexPath;
    m_autoHeaders = !delegate.heightForHeaderInSection;
    m_autoFooters = !delegate.heightForFooterInSection;
    m_delegate = std::move(delegate);
    reloadData();
}

const KKTableViewDataSource *KKTableView::dataSource() const
{
    // The callbacks count only while their context object is still set. Without it, the table
    // behaves as if it had no data source.
    return m_dataSource && m_dataSourceContext ? &*m_dataSource : nullptr;
}

const KKTableViewDelegate *KKTableView::delegate() const
{
    return m_delegate && m_delegateContext ? &*m_delegate : nullptr;
}

void KKTableView::registerClass(const QString &identifier, std::function<QWidget *()> factory)
{
    registerCellFactory(identifier, std::move(factory));
}

QWidget *KKTableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    // Queued cells are reused first. Header and footer title cells are created fresh when none is
    // queued; every other identifier goes to its registered factory.
    if (QWidget *cell = dequeueReusedCell(m_tableView, identifier))
        return cell;
    if (identifier == kHeaderIdentifier || identifier == kFooterIdentifier) {
        auto *cell = new KKTableViewCell(m_style == 0 ? 4 : 5, identifier);
        cell->build();
        // Grouped tables give their header and footer titles smaller text and padding around it.
        if (m_style == 1) {
            // Grouped titles read as captions of their sections, not as rows.
            QFont font = cell->textLabel()->font();
            font.setPixelSize(13);
            cell->textLabel()->setFont(font);
            cell->setPadding(QMarginsF(15, 8, 15, 6));
        }
        return cell;
    }
    return dequeueCell(m_tableView, identifier);
}

// --- model -------------------------------------------------------------------------------------------

bool KKTableView::hasHeaderInSection(int section) const
{
    // A header row needs a title or view callback. Then a height callback decides (height > 0).
    // Without one, a title that has a value decides, so an empty string still makes a header while
    // nullopt does not. Otherwise a non-null view decides.
    const auto *source = dataSource();
    const auto *d = delegate();
    const bool title = source && source->titleForHeaderInSection;
    const bool view = d && d->viewForHeaderInSection;
    if (!title && !view)
        return false;
    // When a height callback exists, the title and view callbacks are not asked at all.
    if (d && d->heightForHeaderInSection)
        return d->heightForHeaderInSection(const_cast<KKTableView *>(this), section) > 0;
    if (title)
        return source->titleForHeaderInSection(const_cast<KKTableView *>(this), section).has_value();
    return d->viewForHeaderInSection(const_cast<KKTableView *>(this), section) != nullptr;
}

bool KKTableView::hasFooterInSection(int section) const
{
    // The footer rules match the header rules in hasHeaderInSection.
    const auto *source = dataSource();
    const auto *d = delegate();
    const bool title = source && source->titleForFooterInSection;
    const bool view = d && d->viewForFooterInSection;
    if (!title && !view)
        return false;
    if (d && d->heightForFooterInSection)
        return d->heightForFooterInSection(const_cast<KKTableView *>(this), section) > 0;
    if (title)
        return source->titleForFooterInSection(const_cast<KKTableView *>(this), section).has_value();
    return d->viewForFooterInSection(const_cast<KKTableView *>(this), section) != nullptr;
}

KKTableRowMap::Section KKTableView::buildSection(int section) const
{
    const auto *source = dataSource();
    // A negative count becomes 0. A section without data rows can still have a header and a footer
    // row.
    const int rows = source && source->numberOfRowsInSection
                         ? std::max(source->numberOfRowsInSection(const_cast<KKTableView *>(this), section), 0)
                         : 0;
    return KKTableRowMap::makeSection(hasHeaderInSection(section), rows, hasFooterInSection(section));
}

void KKTableView::rebuildModel()
{
    // The model counts as loaded even without a data source. From then on, header and footer view
    // changes reach the engine as row inserts, removals and reloads.
    m_dataLoaded = true;
    m_map.setHasTableHeaderView(m_tableHeaderView != nullptr);
    m_map.setHasTableFooterView(m_tableFooterView != nullptr);
    m_map.sections().clear();
    const auto *source = dataSource();
    if (!source || !source->numberOfRowsInSection)
        return;
    // Without a section count callback, there is a single section.
    const int sections = source->numberOfSections ? source->numberOfSections(this) : 1;
    for (int s = 0; s < sections; ++s)
        m_map.sections().push_back(buildSection(s));
}

void KKTableView::reloadData()
{
    if (!m_viewAppeared)
        return;
    rebuildModel();
    m_tableView->reloadData();
}

// --- the engine's questions ------------------------------------------------------------------------

int KKTableView::rowListRowCount(KKRowListView *)
{
    // The model is rebuilt only by reloadData; updates keep it in step.
    return m_map.rowCount();
}

int KKTableView::rowListRowHeight(KKRowListView *, int row)
{
    return heightOfRow(row);
}

int KKTableView::heightOfRow(int row)
{
    // Negative heights become 0 and fractions round to the nearest whole number: 43.6 gives 44 and
    // -5 gives 0.
    const auto whole = [](double h) { return static_cast<int>(std::lround(std::max(h, 0.0))); };
    // Table header and footer rows take the view's current height. This is why setTableHeaderView
    // notes the height before reloading the row.
    if (m_map.isTableHeaderViewForRow(row))
        return m_tableHeaderView ? m_tableHeaderView->height() : 0;
    if (m_map.isTableFooterViewForRow(row))
        return m_tableFooterView ? m_tableFooterView->height() : 0;
    const KKIndexPath path = m_map.indexPathForRow(row);
    const auto *d = delegate();
    const bool header = KKTableRowMap::isHeaderIndexPath(path);
    const bool footer = KKTableRowMap::isFooterIndexPath(path);
    // The delegate's height callbacks come before any stored or fixed height.
    if (d) {
        if (header && d->heightForHeaderInSection)
            return whole(d->heightForHeaderInSection(this, int(path.section)));
        if (footer && d->heightForFooterInSection)
            return whole(d->heightForFooterInSection(this, int(path.section)));
        if (!header && !footer && d->heightForRowAtIndexPath)
            return whole(d->heightForRowAtIndexPath(this, path));
    }
    const double fixed = header ? m_sectionHeaderHeight : footer ? m_sectionFooterHeight : m_rowHeight;
    const KKTableViewRowModel *model = m_map.rowModelForRow(row);
    // When the map has no model for the row, a positive estimated height for that kind of row is
    // used; otherwise the fixed height is used.
    if (!model) {
        const double estimated = header ? m_estimatedHeaderHeight : footer ? m_estimatedFooterHeight : m_estimatedRowHeight;
        return whole(estimated > 0 ? estimated : fixed);
    }
    // A positive height stored in the model, as recorded by noteHeightOfRowWithCellChanged, wins.
    // With a model height of 0 and m_rowHeight of 44, the row is 44 high.
    return whole(model->height > 0 ? model->height : fixed);
}

bool KKTableView::rowListIsGroupRow(KKRowListView *, int row)
{
    // Only header rows of a plain table float; footers never do.
    return m_style == 0 && m_map.isHeaderForRow(row);
}

QWidget *KKTableView::viewForRow(int row)
{
    if (m_map.isTableHeaderViewForRow(row))
        return m_tableHeaderView;
    if (m_map.isTableFooterViewForRow(row))
        return m_tableFooterView;
    const KKIndexPath path = m_map.indexPathForRow(row);
    const auto *d = delegate();
    const auto *source = dataSource();
    const bool header = KKTableRowMap::isHeaderIndexPath(path);
    const bool footer = KKTableRowMap::isFooterIndexPath(path);
    if (header || footer) {
        const int section = int(path.section);
        // A delegate view comes before a title cell. It is marked as external, so it goes back to
        // the table and never into the reuse queue.
        const auto &viewFor = header ? (d ? d->viewForHeaderInSection : nullptr) : (d ? d->viewForFooterInSection : nullptr);
        if (viewFor) {
            QWidget *view = viewFor(this, section);
            markExternal(view);
            return view;
        }
        const auto &titleFor = header ? (source ? source->titleForHeaderInSection : nullptr)
                                      : (source ? source->titleForFooterInSection : nullptr);
        // A header or footer row with no view and no title callback shows no cell.
        if (!titleFor)
            return nullptr;
        auto *cell = qobject_cast<KKTableViewCell *>(
            dequeueReusableCellWithIdentifier(header ? kHeaderIdentifier : kFooterIdentifier));
        if (cell)
            cell->textLabel()->setText(titleFor(this, section).value_or(QString()));
        return cell;
    }
    if (KKTableRowMap::isRowIndexPath(path) && source && source->cellForRowAtIndexPath)
        return source->cellForRowAtIndexPath(this, path);
    return nullptr;
}

QWidget *KKTableView::rowListWidgetForRow(KKRowListView *list, int row)
{
    // Every row view shares one reuse identifier. New row views are created on demand and hold the
    // table.
    auto *rowView = dequeueRowView<KKTableRowView>(list, kRowViewIdentifier, [this] { return new KKTableRowView(this); });
    const KKIndexPath path = m_map.indexPathForRow(row);
    rowView->setRowIndex(row);
    rowView->setRowIndexPath(path);
    rowView->setFloatingRowStyle(m_style == 0 && (KKTableRowMap::isHeaderIndexPath(path) || KKTableRowMap::isFooterIndexPath(path)));
    rowView->setCell(viewForRow(row));
    return rowView;
}

void KKTableView::rowListWillRecycleWidget(KKRowListView *list, int, QWidget *widget)
{
    recycleRowViewCell<KKTableRowView>(list, widget, this);
}

void KKTableView::rowListUpdateRowState(KKRowListView *list, int row, QWidget *widget)
{
    auto *rowView = qobject_cast<KKTableRowView *>(widget);
    if (!rowView)
        return;
    const KKIndexPath path = m_map.indexPathForRow(row);
    // A reused row view may still carry an old row or path after an insert or a move. It is laid
    // out again only when one of them changed, because its checkmark and sort handle depend on
    // whether the row is a data row. The selection state is refreshed every time.
    if (rowView->rowIndex() != row || !(rowView->rowIndexPath() == path)) {
        rowView->setRowIndex(row);
        rowView->setRowIndexPath(path);
        rowView->layoutRowViewSubviews();
    }
    showSelection(list, row, rowView);
}

// --- selection ---------------------------------------------------------------------------------------

bool KKTableView::rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event)
{
    // When the engine's own handling declines the press, the press becomes a deselection, and
    // false is returned.
    if (engineHandlesPress(list, row, event))
        return true;
    const KKIndexPath path = m_map.indexPathForRow(row);
    if (const auto *d = delegate(); d && d->willDeselectRowAtIndexPath) {
        const auto answer = d->willDeselectRowAtIndexPath(this, path);
        // The delegate can redirect the deselection to another path. It can also answer nullopt:
        // nothing is then deselected and no deselect report follows.
        m_deselectedIndexPath = answer;
        if (answer) {
            const qint64 target = m_map.rowForIndexPath(*answer);
            // A redirected path that the map cannot place deselects nothing, but it is still
            // reported later.
            if (target != KKTableRowMap::kNotFound)
                list->deselectRow(int(target));
        }
        return false;
    }
    // The path is remembered so that the next selection change reports didDeselect and not
    // didSelect.
    m_deselectedIndexPath = path;
    list->deselectRow(row);
    return false;
}

KKIndexSet KKTableView::rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal)
{
    const auto *d = delegate();
    // A report may close what holds the table.
    const QPointer<KKTableView> guard(this);
    const QPointer<KKRowListView> listGuard(list);
    // Only a single-row proposal can be a click on a header or footer.
    if (proposal.size() == 1) {
        const KKIndexPath path = m_map.indexPathForRow(*proposal.begin());
        // An arrow key onto a header or footer steps over it; only a click reports.
        if (!list->isProposingByKey()) {
            if (KKTableRowMap::isHeaderIndexPath(path) && d && d->didClickHeaderAtSection)
                d->didClickHeaderAtSection(this, int(path.section));
            else if (KKTableRowMap::isFooterIndexPath(path) && d && d->didClickFooterAtSection)
                d->didClickFooterAtSection(this, int(path.section));
            // If a click report destroyed the table or the list, nothing is selected.
            if (!guard || !listGuard)
                return {};
        }
        // A proposal made of one header, footer or table view row leaves the current selection as
        // it is.
        if (path.row < 0)
            return list->selectedRows();
    }
    if (!m_allowsSelection)
        return {};
    KKIndexSet candidates;
    // Header and footer rows are dropped from multi-row proposals.
    for (int row : proposal) {
        if (!m_map.isHeaderForRow(row) && !m_map.isFooterForRow(row))
            candidates.insert(row);
    }
    addCurrentSelection(list, candidates);
    d = delegate(); // a click report may have replaced it
    if (d && d->willSelectRowsAtIndexPaths) {
        // The plural callback comes before the singular one. Paths it returns that the map cannot
        // place are dropped by rowsOfPaths.
        const auto answer = d->willSelectRowsAtIndexPaths(this, pathsOfRows(candidates));
        return guard ? rowsOfPaths(answer) : KKIndexSet{};
    }
    if (d && d->willSelectRowAtIndexPath) {
        if (candidates.empty())
            return {};
        // Only the first candidate in the set's order is offered. The result is at most one row,
        // or none when the answer is nullopt.
        const auto answer = d->willSelectRowAtIndexPath(this, m_map.indexPathForRow(*candidates.begin()));
        return guard && answer ? rowsOfPaths({*answer}) : KKIndexSet{};
    }
    return candidates;
}

void KKTableView::rowListSelectionDidChange(KKRowListView *)
{
    const auto *d = delegate();
    if (m_deselectedIndexPath) {
        // std::exchange clears the remembered path, so the next change reports a selection again.
        const KKIndexPath path = *std::exchange(m_deselectedIndexPath, std::nullopt);
        if (d && d->didDeselectRowAtIndexPath)
            d->didDeselectRowAtIndexPath(this, path);
        return;
    }
    if (!d)
        return;
    const KKTableViewDelegate copy = *d; // a report may replace the delegate
    if (copy.didSelectRowAtIndexPath)
        copy.didSelectRowAtIndexPath(this, indexPathForSelectedRow());
    if (copy.didSelectRowsAtIndexPaths)
        copy.didSelectRowsAtIndexPaths(this, indexPathsForSelectedRows());
}

void KKTableView::rowListDoubleClicked(KKRowListView *, int row)
{
    const auto *d = delegate();
    // Double clicks outside any row are ignored.
    if (!d || row < 0)
        return;
    const KKIndexPath path = m_map.indexPathForRow(row);
    if (KKTableRowMap::isHeaderIndexPath(path)) {
        if (d->didDoubleClickHeaderAtSection)
            d->didDoubleClickHeaderAtSection(this, int(path.section));
    } else if (KKTableRowMap::isFooterIndexPath(path)) {
        if (d->didDoubleClickFooterAtSection)
            d->didDoubleClickFooterAtSection(this, int(path.section));
    } else if (KKTableRowMap::isRowIndexPath(path) && d->didDoubleClickRowAtIndexPath) {
        d->didDoubleClickRowAtIndexPath(this, path);
    }
}

std::vector<KKIndexPath> KKTableView::pathsOfRows(const KKIndexSet &rows) const
{
    std::vector<KKIndexPath> paths;
    for (int row : rows)
        paths.push_back(m_map.indexPathForRow(row));
    return paths;
}

KKIndexSet KKTableView::rowsOfPaths(const std::vector<KKIndexPath> &paths) const
{
    KKIndexSet rows;
    for (const KKIndexPath &path : paths) {
        const qint64 row = m_map.rowForIndexPath(path);
        // Paths that the map cannot place, or that fall beyond the row count, give no row. For
        // example, a path in a deleted section yields nothing.
        if (row >= 0 && row < m_map.rowCount())
            rows.insert(int(row));
    }
    return rows;
}










std::optional<KKIndexPath> KKTableView::indexPathForSelectedRow() const
{
    if (m_tableView->numberOfSelectedRows() == 0)
        return std::nullopt;
    return m_map.indexPathForRow(m_tableView->selectedRow());
}

std::vector<KKIndexPath> KKTableView::indexPathsForSelectedRows() const
{
    return pathsOfRows(m_tableView->selectedRows());
}

void KKTableView::selectRowAtIndexPath(const KKIndexPath &path)
{
    m_tableView->selectRows(rowsOfPaths({path}));
}

void KKTableView::selectRowsAtIndexPaths(const std::vector<KKIndexPath> &paths)
{
    m_tableView->selectRows(rowsOfPaths(paths));
}

void KKTableView::selectAll()
{
    KKIndexSet rows;
    // Only data rows are selected. Headers, footers and the table header and footer view rows are
    // skipped.
    for (int row = 0; row < m_map.rowCount(); ++row) {
        if (KKTableRowMap::isRowIndexPath(m_map.indexPathForRow(row)))
            rows.insert(row);
    }
    m_tableView->selectRows(rows);
}

void KKTableView::deselectRowAtIndexPath(const KKIndexPath &path)
{
    const qint64 row = m_map.rowForIndexPath(path);
    // Paths outside the table are ignored.
    if (row >= 0 && row < m_map.rowCount())
        m_tableView->deselectRow(int(row));
}

void KKTableView::deselectAll()
{
    m_tableView->deselectAll();
}

void KKTableView::scrollToRowAtIndexPath(const KKIndexPath &path, KKRowListView::ScrollPosition position)
{
    const qint64 row = m_map.rowForIndexPath(path);
    if (row >= 0 && row < m_map.rowCount())
        m_tableView->scrollToRow(int(row), position);
}

void KKTableView::setRowSelectedFromCell(int row, bool selected)
{
    if (row < 0 || row >= m_map.rowCount())
        return;
    // A deselection goes straight to the engine.
    if (!selected) {
        m_tableView->deselectRow(row);
        return;
    }
    // A selection goes through the same filtering as a click, so header rows, m_allowsSelection
    // and the delegate's will-select answers all apply. The engine also gets the table's
    // multiple-selection setting.
    const KKIndexSet rows = rowListSelectionForProposal(m_tableView, {row});
    m_tableView->selectRows(rows, m_tableView->allowsMultipleSelection());
}

// --- heights ---------------------------------------------------------------------------------------

void KKTableView::noteHeightOfRowWithIndexPathChanged(const KKIndexPath &path)
{
    const qint64 row = m_map.rowForIndexPath(path);
    if (row >= 0 && row < m_map.rowCount())
        m_tableView->noteHeightOfRowsChanged({int(row)});
}

void KKTableView::noteHeightOfTableHeaderViewChanged()
{
    // When present, the table header view always takes row 0.
    if (m_map.hasTableHeaderView())
        m_tableView->noteHeightOfRowsChanged({0});
}

void KKTableView::noteHeightOfTableFooterViewChanged()
{
    if (m_map.hasTableFooterView())
        m_tableView->noteHeightOfRowsChanged({int(m_map.rowForTableFooterView())});
}

void KKTableView::noteHeightOfRowWithCellChanged(QWidget *cell, double height)
{
    // Cells sit inside row views, so the row is found through the cell's parent.
    const int row = cell && cell->parentWidget() ? m_tableView->rowForWidget(cell->parentWidget()) : -1;
    if (row < 0)
        return;
    KKTableViewRowModel *model = m_map.rowModelForRow(row);
    // Cells that are not in a row, rows without a model and repeated reports of the same height
    // change nothing.
    if (!model || model->height == height)
        return;
    model->height = height;
    // Resized after the layout pass that measured it, without animation.
    QPointer<QWidget> guard(cell);
    // The cell may move to another row or be destroyed before the timer fires, so its row is
    // looked up again at that point.
    QTimer::singleShot(0, this, [this, guard] {
        if (!guard)
            return;
        const int current = guard->parentWidget() ? m_tableView->rowForWidget(guard->parentWidget()) : -1;
        if (current >= 0)
            m_tableView->noteHeightOfRowsChanged({current});
    });
}

bool KKTableView::isAutomaticRowHeight(const QWidget *cell) const
{
    // A cell outside the table gets the data-row setting.
    const auto path = indexPathForCell(cell);
    if (path && KKTableRowMap::isHeaderIndexPath(*path))
        return m_autoHeaders;
    if (path && KKTableRowMap::isFooterIndexPath(*path))
        return m_autoFooters;
    return m_autoRows;
}

// --- queries ---------------------------------------------------------------------------------------

QWidget *KKTableView::cellForRowAtIndexPath(const KKIndexPath &path)
{
    auto *rowView = rowViewForRowAtIndexPath(path);
    return rowView ? rowView->tableCellView() : nullptr;
}

KKTableRowView *KKTableView::rowViewForRowAtIndexPath(const KKIndexPath &path)
{
    const qint64 row = m_map.rowForIndexPath(path);
    if (row < 0 || row >= m_map.rowCount())
        return nullptr;
    // Rows whose widget is not a KKTableRowView give nullptr.
    return qobject_cast<KKTableRowView *>(m_tableView->widgetForRow(int(row), true));
}

std::optional<KKIndexPath> KKTableView::indexPathForRowAtPoint(const QPoint &viewportPoint) const
{
    const int row = m_tableView->rowAt(viewportPoint);
    if (row < 0)
        return std::nullopt;
    return m_map.indexPathForRow(row);
}

std::optional<KKIndexPath> KKTableView::indexPathForCell(const QWidget *cell) const
{
    if (!cell || !cell->parentWidget())
        return std::nullopt;
    const int row = m_tableView->rowForWidget(cell->parentWidget());
    if (row < 0)
        return std::nullopt;
    return m_map.indexPathForRow(row);
}

std::vector<KKIndexPath> KKTableView::indexPathsForVisibleRows() const
{
    std::vector<KKIndexPath> paths;
    const auto [first, last] = m_tableView->visibleRange();
    // A negative first row means that no row is visible.
    if (first < 0)
        return paths;
    for (const auto &[row, widget] : m_tableView->liveRows()) {
        auto *rowView = qobject_cast<KKTableRowView *>(widget);
        // Only live rows inside the visible range that actually hold a cell count. For example, a
        // header row without a title is skipped. The order follows liveRows.
        if (row >= first && row <= last && rowView && rowView->tableCellView())
            paths.push_back(m_map.indexPathForRow(row));
    }
    return paths;
}

QList<QWidget *> KKTableView::visibleCells() const
{
    QList<QWidget *> cells;
    const auto [first, last] = m_tableView->visibleRange();
    if (first < 0)
        return cells;
    for (const auto &[row, widget] : m_tableView->liveRows()) {
        auto *rowView = qobject_cast<KKTableRowView *>(widget);
        if (row >= first && row <= last && rowView && rowView->tableCellView())
            cells.push_back(rowView->tableCellView());
    }
    return cells;
}

QRect KKTableView::rectForRowAtIndexPath(const KKIndexPath &path) const
{
    const qint64 row = m_map.rowForIndexPath(path);
    if (row < 0 || row >= m_map.rowCount())
        return {};
    return m_tableView->rectOfRow(int(row));
}

QRect KKTableView::rectForHeaderInSection(int section) const
{
    // The rectangle is that of the section's first row, which is the header row only when the
    // section has one.
    if (section < 0 || section >= m_map.numberOfSections())
        return {};
    return m_tableView->rectOfRow(int(m_map.rowForSection(section)));
}

QRect KKTableView::rectForFooterInSection(int section) const
{
    // Sections without a footer row give an empty rectangle.
    if (!m_map.hasFooterModel(section))
        return {};
    return m_tableView->rectOfRow(int(m_map.rowForIndexPath(KKIndexPathForRow(KKTableRowMap::kFooterRow, section))));
}

// --- look -------------------------------------------------------------------------------------------

void KKTableView::separatorInsetChanged()
{
    // Once a custom separator inset is set, the flag stays on.
    m_usesCustomSeparatorInset = true;
    redrawRowViews(false);
}

KKRowListView *KKTableView::rowList() const
{
    return m_tableView;
}

void KKTableView::redrawRowViews(bool)
{
    // Both redrawRowViews and relayoutRowViews ignore their argument and pass a fixed value.
    redrawRowViewsOf<KKTableRowView>(false);
}

void KKTableView::refreshCheckmarks()
{
    refreshCheckmarksOf<KKTableRowView>();
}

void KKTableView::relayoutRowViews(bool)
{
    relayoutRowViewsOf<KKTableRowView>(true);
}









void KKTableView::setSelectionBackgroundColors(const std::vector<QColor> &colors)
{
    // The gradient has exactly two stops; more colours are not drawn.
    m_selectionColors = colors;
    if (m_selectionColors.size() > 2)
        m_selectionColors.resize(2);
    redrawRowViews(false);
}



void KKTableView::interiorBackgroundStyleChanged()
{
    // The cells of selected rows pick their text colours again.
    enumerateAvailableRowViews([](KKTableRowView *rowView, int) { rowView->backgroundStyleChanged(); });
}

void KKTableView::setMenu(QMenu *menu)
{
    m_menu = menu;
}

QMenu *KKTableView::menu() const
{
    return m_menu;
}

bool KKTableView::popUpMenu(const QPoint &globalPosition)
{
    // Without a menu, the context menu event goes on to the base class.
    if (!m_menu)
        return false;
    m_menu->popup(globalPosition);
    return true;
}

void KKTableView::contextMenuEvent(QContextMenuEvent *event)
{
    if (popUpMenu(event->globalPos()))
        event->accept();
    else
        KKTemplateView::contextMenuEvent(event);
}

void KKTableView::enumerateAvailableRowViews(const std::function<void(KKTableRowView *, int row)> &block) const
{
    forEachRowView<KKTableRowView>(block);
}

// --- header and footer views ------------------------------------------------------------------------

void KKTableView::setTableHeaderView(QWidget *view)
{
    QWidget *old = m_tableHeaderView;
    // Passing null when there is no view does nothing. Setting the same view again reloads its
    // row.
    if (!view && !old)
        return;
    m_tableHeaderView = view;
    markExternal(view);
    // A view without a parent is adopted by the table and hidden until its row shows it.
    if (view && !view->parentWidget())
        view->setParent(this), view->hide();
    // Before the first load, the view is only stored; rebuildModel picks it up.
    if (!m_dataLoaded)
        return;
    if (view && old) {
        // The height first: placing the view in its row resizes it to the row.
        m_tableView->noteHeightOfRowsChanged({0});
        m_tableView->reloadRows({0});
        return;
    }
    // The map changes inside the same update as the engine, so the engine's next row count matches
    // the inserted or removed row.
    m_tableView->beginUpdates();
    m_map.setHasTableHeaderView(view != nullptr);
    if (view)
        m_tableView->insertRows(0, 1);
    else
        m_tableView->removeRows(0, 1);
    m_tableView->endUpdates();
}

void KKTableView::setTableFooterView(QWidget *view)
{
    QWidget *old = m_tableFooterView;
    if (!view && !old)
        return;
    m_tableFooterView = view;
    markExternal(view);
    if (view && !view->parentWidget())
        view->setParent(this), view->hide();
    if (!m_dataLoaded)
        return;
    if (view && old) {
        // The footer view's row comes after all sections, so the map supplies its index.
        const int row = int(m_map.rowForTableFooterView());
        m_tableView->noteHeightOfRowsChanged({row});
        m_tableView->reloadRows({row});
        return;
    }
    m_tableView->beginUpdates();
    // The map is told first, so rowForTableFooterView gives the position for the insert or
    // removal.
    m_map.setHasTableFooterView(view != nullptr);
    const int row = int(m_map.rowForTableFooterView());
    if (view)
        m_tableView->insertRows(row, 1);
    else
        m_tableView->removeRows(row, 1);
    m_tableView->endUpdates();
}

// --- incremental updates ----------------------------------------------------------------------------



void KKTableView::insertSections(const std::vector<int> &sections)
{
    // Sections are inserted in ascending order, so each index refers to the sections already in
    // place. An index equal to the section count appends; other out-of-range indices are skipped.
    // Duplicates are kept, so {1, 1} inserts two sections at 1.
    std::vector<int> sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    for (int s : sorted) {
        if (s < 0 || s > m_map.numberOfSections())
            continue;
        // A section with no header, no rows and no footer needs no engine change.
        const auto [row, count] = m_map.insertSection(s, buildSection(s));
        if (count > 0)
            m_tableView->insertRows(row, count);
    }
}

void KKTableView::deleteSections(const std::vector<int> &sections)
{
    std::vector<int> sorted = sections;
    // Sections are deleted highest first and without duplicates, so removing one never shifts a
    // section still to go. For example, {0, 2, 2} deletes 2 and then 0.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // One section at a time, highest first: the engine checks the count after each step.
    for (int s : sorted) {
        for (const auto &[row, count] : m_map.deleteSections({s})) {
            if (count > 0)
                m_tableView->removeRows(row, count);
        }
    }
}

void KKTableView::reloadSections(const std::vector<int> &sections)
{
    KKIndexSet rows;
    // The rows of each section are reloaded, header and footer included, in one engine reload. The
    // section models are not rebuilt, so a changed row count is not picked up here.
    for (int s : sections) {
        if (s < 0 || s >= m_map.numberOfSections())
            continue;
        const int start = int(m_map.rowForSection(s));
        const int count = int(m_map.sections()[size_t(s)].size());
        for (int r = start; r < start + count; ++r)
            rows.insert(r);
    }
    if (!rows.empty())
        m_tableView->reloadRows(rows);
}

void KKTableView::moveSection(int from, int to)
{
    const int n = m_map.numberOfSections();
    // The destination index counts after the removal. With 3 sections, moving 0 to 2 puts it last.
    // The rows keep their models, and the data source is not asked again.
    if (from == to || from < 0 || to < 0 || from >= n || to >= n)
        return;
    const int start = int(m_map.rowForSection(from));
    auto section = m_map.sections()[size_t(from)];
    const int count = int(section.size());
    m_map.sections().erase(m_map.sections().begin() + from);
    if (count > 0)
        m_tableView->removeRows(start, count);
    const auto [row, inserted] = m_map.insertSection(to, std::move(section));
    if (inserted > 0)
        m_tableView->insertRows(row, inserted);
}

void KKTableView::insertRowsAtIndexPaths(const std::vector<KKIndexPath> &paths)
{
    for (const KKIndexPath &path : paths) {
        // Paths are inserted in the given order, each against the state left by the previous ones.
        // Paths the map refuses (negative row) are skipped.
        const int row = m_map.insertRow(path);
        if (row >= 0)
            m_tableView->insertRows(row, 1);
    }
}

void KKTableView::deleteRowsAtIndexPaths(const std::vector<KKIndexPath> &paths)
{
    // Lowest rows last, so the rows still to go keep their places.
    std::vector<std::pair<int, KKIndexPath>> rows;
    for (const KKIndexPath &path : paths) {
        // Only data-row paths inside the table count. Two paths on the same row are deleted once.
        if (KKTableRowMap::isRowIndexPath(path) && path.section < m_map.numberOfSections()
            && path.row < m_map.numberOfRowsInSection(int(path.section)))
            rows.emplace_back(int(m_map.rowForIndexPath(path)), path);
    }
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    rows.erase(std::unique(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
               rows.end());
    for (const auto &[row, path] : rows) {
        // The map and the engine lose one row at a time, in step with each other.
        m_map.deleteRows({path});
        m_tableView->removeRows(row, 1);
    }
}

void KKTableView::reloadRowsAtIndexPaths(const std::vector<KKIndexPath> &paths)
{
    // Paths the map cannot place are dropped.
    const KKIndexSet rows = rowsOfPaths(paths);
    if (!rows.empty())
        m_tableView->reloadRows(rows);
}

void KKTableView::moveRowAtIndexPath(const KKIndexPath &from, const KKIndexPath &to)
{
    if (from == to || !KKTableRowMap::isRowIndexPath(from) || !KKTableRowMap::isRowIndexPath(to))
        return;
    // The limit on to.row is checked after the removal. For example, in a 3-row section, moving
    // (0,0) to (0,3) is refused, because only 2 rows remain.
    if (from.section >= m_map.numberOfSections() || to.section >= m_map.numberOfSections()
        || from.row >= m_map.numberOfRowsInSection(int(from.section)))
        return;
    // The source row is read before the map changes.
    const int source = int(m_map.rowForIndexPath(from));
    auto &fromSection = m_map.sections()[size_t(from.section)];
    // The model is copied, so the erase below leaves the copy intact.
    const auto model = fromSection[size_t(m_map.positionInSection(from))];
    fromSection.erase(fromSection.begin() + m_map.positionInSection(from));
    if (to.row > m_map.numberOfRowsInSection(int(to.section))) {
        // Refused: put it back where it was.
        fromSection.insert(fromSection.begin() + m_map.positionInSection(from), model);
        return;
    }
    auto &toSection = m_map.sections()[size_t(to.section)];
    toSection.insert(toSection.begin() + m_map.positionInSection(to), model);
    // The engine lands the row where the model now holds it.
    m_tableView->moveRow(source, int(m_map.rowForIndexPath(to)));
}

// --- reordering -------------------------------------------------------------------------------------

void KKTableView::setSortStyle(int style)
{
    m_sortStyle = style;
    // Turning sorting on clears the selection, except in selection style 1.
    if (style != 0 && m_selectionStyle != 1)
        deselectAll();
    relayoutRowViews(true);
}

QImage KKTableView::sortingImage()
{
    if (!m_sortingImage.isNull())
        return m_sortingImage;
    // The image is drawn once and cached: 32 by 32 pixels at device pixel ratio 2, which gives 16
    // by 16 points with three horizontal lines.
    QImage image(QSize(16, 16) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(KKSystemColors::secondaryLabelColor(), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (double y : {4.5, 8.0, 11.5})
        p.drawLine(QPointF(2.5, y), QPointF(13.5, y));
    p.end();
    m_sortingImage = image;
    return m_sortingImage;
}

bool KKTableView::rowListCanDragRow(KKRowListView *, int row)
{
    // Only data rows can be dragged, and only while sorting is on.
    return m_sortStyle != 0 && KKTableRowMap::isRowIndexPath(m_map.indexPathForRow(row));
}

bool KKTableView::rowListValidateDrop(KKRowListView *, const KKIndexSet &rows, int row)
{
    return validateDrop(rows, row);
}

bool KKTableView::rowListAcceptDrop(KKRowListView *, const KKIndexSet &rows, int row)
{
    return acceptDrop(rows, row);
}

bool KKTableView::validateDrop(const KKIndexSet &rows, int row) const
{
    return m_sortStyle != 0 && m_map.validateDrop(rows, row);
}

bool KKTableView::acceptDrop(const KKIndexSet &rows, int row)
{
    if (!validateDrop(rows, row))
        return false;
    std::vector<KKIndexPath> from;
    // Only data rows are reported to the delegate as sources. A drag made only of non-data rows is
    // refused, even though moveRows receives the whole set.
    for (int r : rows) {
        const KKIndexPath path = m_map.indexPathForRow(r);
        if (KKTableRowMap::isRowIndexPath(path))
            from.push_back(path);
    }
    if (from.empty())
        return false;
    // The destination is read before moveRows changes the map.
    const KKIndexPath destination = m_map.dropDestination(row);
    const auto moves = m_map.moveRows(rows, row);
    m_tableView->beginUpdates();
    for (const auto &[source, target] : moves)
        m_tableView->moveRow(source, target);
    m_tableView->endUpdates();
    // Moves shift the rows between source and target, so every live row view takes its row and
    // path again and is laid out and redrawn.
    enumerateAvailableRowViews([this](KKTableRowView *rowView, int r) {
        rowView->setRowIndex(r);
        rowView->setRowIndexPath(m_map.indexPathForRow(r));
        rowView->layoutRowViewSubviews();
        rowView->update();
    });
    if (const auto *d = delegate()) {
        const KKTableViewDelegate copy = *d;
        if (copy.moveRowAtIndexPathToIndexPath)
            copy.moveRowAtIndexPathToIndexPath(this, from.front(), destination);
        if (copy.moveRowsAtIndexPathsToIndexPath)
            copy.moveRowsAtIndexPathsToIndexPath(this, from, destination);
    }
    return true;
}
