/*
 * Presents a data source's sections as one flat list inside an inner row-list engine, for which
 * this outline is the adapter. An item tree maps each flat row to a section header, a row of an
 * expanded section or the footer, and every change to the tree is handed to the engine by apply()
 * as inserted or removed flat rows. The data source and delegate are only asked for counts, cells,
 * heights and permission while the engine calls back. Clicks pass through
 * rowListShouldHandleMousePress and rowListSelectionForProposal before rowListSelectionDidChange
 * reports them. reloadData() or the first show must run before rows appear, because the tree
 * starts empty.
 */
#include "Outline/KKSimpleOutlineView.h"

#include "Appearance/KKSystemColors.h"
#include "Outline/KKPrivateOutlineView.h"
#include "Outline/KKSimpleOutlineRowLayout.h"
#include "Outline/KKSimpleOutlineRowView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>
#include <map>

KKSimpleOutlineView::KKSimpleOutlineView(int style, QWidget *parent)
    : KKTemplateView(parent)
    , KKRowListTableAdapter(true)
    , m_style(style)
{
    // The inner list exists from the start, made with the style's group rows.
    m_outlineView = new KKPrivateOutlineView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_outlineView);
    // Headers float as group rows only in style 0, which matches rowListIsGroupRow; this is set
    // before the adapter so the engine's first questions already meet the right setting.
    m_outlineView->setFloatsGroupRows(style == 0);
    m_outlineView->setAdapter(this);
}

KKSimpleOutlineView::~KKSimpleOutlineView()
{
    // The engine must not call back into a half-destroyed adapter.
    m_outlineView->setAdapter(nullptr);
}

void KKSimpleOutlineView::initSubviews()
{
    // With the horizontal bar off, row views span the viewport width, which visibleCells and
    // indexPathsForVisibleRows use as the visible rect.
    m_outlineView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_outlineView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_outlineView->setFrameShape(QFrame::NoFrame);
    applyBackground();
}

void KKSimpleOutlineView::updateAppearance()
{
    // Order matters: the background first, then drawn checkmarks are dropped for selection style
    // 2, then every row view repaints (false means not only the selected ones) with the new
    // colours.
    applyBackground();
    systemColorsDidChange();
    redrawTableRowViews(false);
}

void KKSimpleOutlineView::showEvent(QShowEvent *event)
{
    KKTemplateView::showEvent(event);
    // Loaded when first shown; later shows keep what the user opened or closed.
    if (!m_viewAppeared) {
        m_viewAppeared = true;
        reloadData();
        if (m_automaticExpandedSection)
            expandAllSection();
    }
    // Runs on every show, not only the first, so the background follows any change made while
    // hidden.
    applyBackground();
}

// --- data source and delegate ---------------------------------------------------------

void KKSimpleOutlineView::setDataSource(QObject *context, KKSimpleOutlineViewDataSource dataSource)
{
    // Without a context nothing is guarded and dataSource() always answers the stored struct; with
    // one, the QPointer turns null when the context dies and dataSource() answers null from then
    // on.
    m_dataSource = std::move(dataSource);
    m_dataSourceContext = context;
    m_dataSourceGuarded = context != nullptr;
}

void KKSimpleOutlineView::setDelegate(QObject *context, KKSimpleOutlineViewDelegate delegate)
{
    m_delegate = std::move(delegate);
    m_delegateContext = context;
    m_delegateGuarded = context != nullptr;
}

const KKSimpleOutlineViewDataSource *KKSimpleOutlineView::dataSource() const
{
    // Example: a context given and since destroyed gives guarded true and a null context, so null;
    // a null context given gives guarded false, so the struct is answered.
    return m_dataSourceGuarded && !m_dataSourceContext ? nullptr : &m_dataSource;
}

const KKSimpleOutlineViewDelegate *KKSimpleOutlineView::delegate() const
{
    return m_delegateGuarded && !m_delegateContext ? nullptr : &m_delegate;
}

int KKSimpleOutlineView::sectionCountFromDataSource()
{
    const auto *source = dataSource();
    if (!source)
        return 0;
    // A negative count from the data source is clamped, so -3 gives 0 sections.
    if (source->numberOfSections)
        return std::max(source->numberOfSections(this), 0);
    // Without a section count: one section when section 0 has rows.
    if (source->numberOfRowsInSection)
        return source->numberOfRowsInSection(this, 0) > 0 ? 1 : 0;
    return 0;
}

int KKSimpleOutlineView::rowCountFromDataSource(int section)
{
    const auto *source = dataSource();
    // A data source without a row count leaves the tree's current count, so re-expanding a section
    // that had 4 rows gives 4 again.
    if (!source || !source->numberOfRowsInSection)
        return m_tree.rowCount(section); // the rows stay as they were
    return std::max(source->numberOfRowsInSection(this, section), 0);
}

// --- look ------------------------------------------------------------------------------------

void KKSimpleOutlineView::setStyle(int style)
{
    m_style = style;
    m_outlineView->setFloatsGroupRows(style == 0);
}

void KKSimpleOutlineView::setFooterView(QWidget *footer)
{
    // A previous footer now parented elsewhere is hidden and reparented to this outline, so it
    // stays owned by something when it is replaced or cleared.
    if (m_footerView && m_footerView != footer && m_footerView->parentWidget() != this) {
        m_footerView->hide();
        m_footerView->setParent(this);
    }
    m_footerView = footer;
    markKeptView(footer);
    if (footer) {
        if (!footer->parentWidget())
            footer->setParent(this);
        // Parked hidden on the outline; it is seen only as the cell that rowListWidgetForRow gives
        // the footer row.
        footer->hide();
    }
    // The widget's height is taken only while no height is set: a 44-pixel footer with a height of
    // 0 gives 44, and later footers keep that 44.
    if (m_footerViewHeight <= 0)
        m_footerViewHeight = footer ? footer->height() : 0;
    // Only the footer row comes or goes; the sections keep their state.
    const bool had = m_tree.hasFooter();
    // The footer is always the last flat row; with 5 flat rows and a footer it is row 4, and
    // without one a new footer goes in at row 5.
    const int row = m_tree.flatCount() - (had ? 1 : 0);
    if (had && !footer) {
        m_tree.setFooter(false);
        m_outlineView->removeRows(row, 1);
    } else if (!had && footer) {
        m_tree.setFooter(true);
        m_outlineView->insertRows(row, 1);
    } else if (footer) {
        // Same presence as before: the row is rebuilt with the new widget and its height asked
        // again.
        m_outlineView->reloadRows({row});
        m_outlineView->noteHeightOfRowsChanged({row});
    }
}

void KKSimpleOutlineView::setFooterViewHeight(double height)
{
    m_footerViewHeight = height;
    // Nothing to note when there is no footer row yet; setFooterView asks the height when it
    // inserts the row.
    if (m_footerView && m_tree.hasFooter())
        m_outlineView->noteHeightOfRowsChanged({m_tree.footerRow()});
}

void KKSimpleOutlineView::setRowHeight(double height)
{
    m_rowHeight = height;
    KKIndexSet all;
    // Every flat row is noted, since headers and rows without delegate heights also fall back to
    // m_rowHeight.
    for (int row = 0; row < m_outlineView->numberOfRows(); ++row)
        all.insert(all.end(), row);
    m_outlineView->noteHeightOfRowsChanged(all);
}
























void KKSimpleOutlineView::systemColorsDidChange()
{
    // The drawn defaults carry the accent colour.
    if (m_selectionStyle != 2)
        return;
    // Only selection style 2 draws checkmarks that carry the accent colour, so the other styles
    // keep theirs.
    forgetDrawnCheckmarks();
}

// --- sections and rows ---------------------------------------------------------------------------

void KKSimpleOutlineView::apply(const KKSimpleOutlineItemTree::Change &change, bool inserted)
{
    // An empty change means the tree did nothing, so the engine is told nothing.
    if (change.count <= 0)
        return;
    if (inserted)
        m_outlineView->insertRows(change.row, change.count);
    else
        m_outlineView->removeRows(change.row, change.count);
}

void KKSimpleOutlineView::reloadData()
{
    // The tree comes back with every section collapsed and the footer row only while a footer view
    // exists; the engine then asks all its questions again.
    m_tree.reset(sectionCountFromDataSource(), m_footerView != nullptr);
    m_outlineView->reloadData();
}



QWidget *KKSimpleOutlineView::cellForRowAtIndexPath(const KKIndexPath &path)
{
    auto *rowView = rowViewForRowAtIndexPath(path);
    return rowView ? rowView->cell() : nullptr;
}

KKSimpleOutlineRowView *KKSimpleOutlineView::rowViewForRowAtIndexPath(const KKIndexPath &path)
{
    const int row = rowForIndexPath(path);
    if (row < 0)
        return nullptr;
    // The cast gives null when the engine's widget for the row is not a row view of this outline.
    return qobject_cast<KKSimpleOutlineRowView *>(m_outlineView->widgetForRow(row, true));
}

void KKSimpleOutlineView::expandSection(int section)
{
    // Out-of-range or already expanded sections are ignored, so a second expand does not ask the
    // data source again or insert the rows twice.
    if (section < 0 || section >= m_tree.sectionCount() || m_tree.isExpanded(section))
        return;
    // Expanding asks the data source for the section's rows again.
    apply(m_tree.expand(section, rowCountFromDataSource(section)), true);
    // Positions of row views below the change have shifted, so all of them repaint.
    redrawTableRowViews(false);
}

void KKSimpleOutlineView::collapseSection(int section)
{
    apply(m_tree.collapse(section), false);
    redrawTableRowViews(false);
}

void KKSimpleOutlineView::expandAllSection()
{
    // The engine gets the whole pass as one batch, although each expandSection still repaints the
    // row views.
    beginUpdates();
    for (int section = 0; section < m_tree.sectionCount(); ++section)
        expandSection(section);
    endUpdates();
}

void KKSimpleOutlineView::collapseAllSection()
{
    beginUpdates();
    for (int section = 0; section < m_tree.sectionCount(); ++section)
        collapseSection(section);
    endUpdates();
}

void KKSimpleOutlineView::insertSections(const KKIndexSet &sections)
{
    // Ascending: each index is where the section stands once the earlier ones are in.
    for (int section : sections) {
        // A section may be inserted at the count itself, which appends it; larger or negative
        // indexes are skipped.
        if (section >= 0 && section <= m_tree.sectionCount())
            apply(m_tree.insertSection(section), true);
    }
}

namespace {

// Paths grouped by section, rows ascending (a row named twice counts once).
std::map<int, KKIndexSet> rowsBySection(const KKIndexPathList &paths)
{
    // A std::map keeps sections in ascending order, so callers walk them top to bottom.
    std::map<int, KKIndexSet> grouped;
    for (const KKIndexPath &path : paths)
        grouped[static_cast<int>(path.section)].insert(static_cast<int>(path.row));
    return grouped;
}

} // namespace

void KKSimpleOutlineView::insertRowsAtIndexPaths(const KKIndexPathList &paths)
{
    for (const auto &[section, rows] : rowsBySection(paths)) {
        if (section < 0 || section >= m_tree.sectionCount())
            continue;
        for (int row : rows) {
            // The bound uses the count after the earlier insertions: rows 1 and 3 into a 3-row
            // section insert at 1 (now 4 rows), then at 3.
            if (row >= 0 && row <= m_tree.rowCount(section))
                apply(m_tree.insertRow(section, row), true);
        }
        // With automatic expansion, a section that gets rows is opened, and expandSection asks the
        // data source for its count again.
        if (m_automaticExpandedSection && !m_tree.isExpanded(section))
            expandSection(section);
    }
    redrawTableRowViews(false);
}

void KKSimpleOutlineView::deleteSections(const KKIndexSet &sections)
{
    // Descending, so the indexes still name the sections meant.
    for (auto it = sections.rbegin(); it != sections.rend(); ++it)
        apply(m_tree.removeSection(*it), false);
}

void KKSimpleOutlineView::deleteRowsAtIndexPaths(const KKIndexPathList &paths)
{
    for (const auto &[section, rows] : rowsBySection(paths)) {
        if (section < 0 || section >= m_tree.sectionCount())
            continue;
        // Descending, so removing rows 1 and 3 removes 3 first and row 1 still names the same row.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            apply(m_tree.removeRow(section, *it), false);
    }
    redrawTableRowViews(false);
}

void KKSimpleOutlineView::reloadSections(const KKIndexSet &sections, bool reloadRows)
{
    for (int section : sections) {
        if (section < 0 || section >= m_tree.sectionCount())
            continue;
        const int header = m_tree.headerRow(section);
        // The header is always rebuilt and its height asked again, even when the section is
        // collapsed.
        m_outlineView->reloadRows({header});
        m_outlineView->noteHeightOfRowsChanged({header});
        // A collapsed section is left alone; its rows are asked for when it is next expanded.
        if (reloadRows && m_tree.isExpanded(section)) {
            // New rows from the data source: the old ones go, the new come.
            apply(m_tree.collapse(section), false);
            apply(m_tree.expand(section, rowCountFromDataSource(section)), true);
        }
    }
}

void KKSimpleOutlineView::reloadRowsAtIndexPaths(const KKIndexPathList &paths)
{
    KKIndexSet rows;
    for (const KKIndexPath &path : paths) {
        // Paths of collapsed sections or out of range give -1 and are dropped; a path named twice
        // goes into the set once.
        if (const int row = m_tree.flatRow(path); row >= 0)
            rows.insert(row);
    }
    if (!rows.empty())
        m_outlineView->reloadRows(rows);
}

void KKSimpleOutlineView::noteHeightOfRowsWithIndexPathsChanged(const KKIndexPathList &paths)
{
    const KKIndexSet rows = indexesWithIndexPaths(paths);
    if (!rows.empty())
        m_outlineView->noteHeightOfRowsChanged(rows);
}

void KKSimpleOutlineView::registerClass(const QString &identifier, std::function<QWidget *()> factory)
{
    // An empty identifier or an empty factory is ignored, so nothing is registered.
    if (!identifier.isEmpty() && factory)
        registerCellFactory(identifier, std::move(factory));
}

QWidget *KKSimpleOutlineView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    if (identifier != kEmptyViewIdentifier)
        return dequeueCell(m_outlineView, identifier);
    // The empty-view identifier has no factory; a recycled placeholder is used first, else a plain
    // widget tagged with the identifier so it can be recycled too.
    if (QWidget *cell = dequeueReusedCell(m_outlineView, identifier))
        return cell;
    auto *cell = new QWidget;
    KKRowListView::setReuseIdentifier(cell, identifier);
    return cell;
}

QList<QWidget *> KKSimpleOutlineView::visibleCells() const
{
    QList<QWidget *> cells;
    // The visible area in content coordinates: from the scroll offset down one viewport height.
    const QRect visible(0, m_outlineView->contentOffset(), m_outlineView->viewport()->width(),
                        m_outlineView->viewport()->height());
    for (const auto &[row, widget] : m_outlineView->liveRows()) {
        const auto *rowView = qobject_cast<const KKSimpleOutlineRowView *>(widget);
        // Only rows the engine has live and that hold a cell are counted, and headers and the
        // footer are excluded by kind.
        if (rowView && rowView->cell() && m_tree.position(row).kind == KKSimpleOutlineItemTree::Kind::Row
            && m_outlineView->rectOfRow(row).intersects(visible))
            cells << rowView->cell();
    }
    return cells;
}

KKIndexPathList KKSimpleOutlineView::indexPathsForRowsInRect(const QRect &contentRect) const
{
    KKIndexPathList paths;
    for (const auto &[row, widget] : m_outlineView->liveRows()) {
        const auto *rowView = qobject_cast<const KKSimpleOutlineRowView *>(widget);
        if (!rowView || !rowView->cell() || !m_outlineView->rectOfRow(row).intersects(contentRect))
            continue;
        // indexPathForRow drops headers and the footer, so only data rows give paths.
        if (const auto path = indexPathForRow(row))
            paths.push_back(*path);
    }
    return paths;
}

KKIndexPathList KKSimpleOutlineView::indexPathsForVisibleRows() const
{
    return indexPathsForRowsInRect(QRect(0, m_outlineView->contentOffset(), m_outlineView->viewport()->width(),
                                         m_outlineView->viewport()->height()));
}

// --- index conversion ---------------------------------------------------------------------------

std::optional<KKIndexPath> KKSimpleOutlineView::indexPathForRow(int row) const
{
    const auto position = m_tree.position(row);
    if (position.kind != KKSimpleOutlineItemTree::Kind::Row)
        return std::nullopt;
    // KKIndexPathForRow takes the row first and the section second.
    return KKIndexPathForRow(position.row, position.section);
}

int KKSimpleOutlineView::rowForIndexPath(const KKIndexPath &path) const
{
    return m_tree.flatRow(path);
}

KKIndexPathList KKSimpleOutlineView::indexPathsWithIndexes(const KKIndexSet &rows) const
{
    KKIndexPathList paths;
    for (int row : rows) {
        if (const auto path = indexPathForRow(row))
            paths.push_back(*path);
    }
    return paths;
}

KKIndexSet KKSimpleOutlineView::indexesWithIndexPaths(const KKIndexPathList &paths) const
{
    KKIndexSet rows;
    for (const KKIndexPath &path : paths) {
        if (const int row = m_tree.flatRow(path); row >= 0)
            rows.insert(row);
    }
    return rows;
}

// --- selection ----------------------------------------------------------------------------------





void KKSimpleOutlineView::selectRowsAtIndexPaths(const KKIndexPathList &paths)
{
    const KKIndexSet rows = indexesWithIndexPaths(paths);
    // With empty selection allowed, paths that name no shown row clear the selection instead.
    if (rows.empty() && !m_allowsEmptySelection)
        return; // an empty selection is refused
    m_outlineView->selectRows(rows, false);
}

void KKSimpleOutlineView::selectRowAtIndexPath(const KKIndexPath &path, KKRowListView::ScrollPosition position)
{
    selectRowAtIndexPath(path);
    // Visible means no scrolling here; other positions scroll the row to that place after it is
    // selected.
    if (position != KKRowListView::ScrollPosition::Visible)
        scrollToRowAtIndexPath(path, position);
}

void KKSimpleOutlineView::scrollToRowAtIndexPath(const KKIndexPath &path, KKRowListView::ScrollPosition position)
{
    const int row = rowForIndexPath(path);
    if (row < 0) {
        m_outlineView->setContentOffset(0); // a path with no row scrolls to the zero rect
        return;
    }
    m_outlineView->scrollToRow(row, position);
}

void KKSimpleOutlineView::deselectRowAtIndexPath(const KKIndexPath &path)
{
    const int row = rowForIndexPath(path);
    if (row < 0 || !m_outlineView->isRowSelected(row))
        return;
    // Example: with one selected row and empty selection refused, the deselect does nothing.
    if (!m_allowsEmptySelection && m_outlineView->numberOfSelectedRows() == 1)
        return; // the last selected row stays
    m_outlineView->deselectRow(row);
}

void KKSimpleOutlineView::deselectAll()
{
    if (m_allowsEmptySelection) {
        m_outlineView->deselectAll();
        return;
    }
    // A copy, because each deselect changes the engine's selection; with empty selection refused
    // the last row stays selected.
    const KKIndexSet selected = m_outlineView->selectedRows();
    for (int row : selected) {
        if (const auto path = indexPathForRow(row))
            deselectRowAtIndexPath(*path);
    }
}

void KKSimpleOutlineView::selectAll()
{
    if (!m_outlineView->allowsMultipleSelection())
        return;
    KKIndexSet all;
    for (int row = 0; row < m_outlineView->numberOfRows(); ++row)
        all.insert(all.end(), row);
    // The full range goes through the same filter as a click, so headers, the footer and rows the
    // delegate refuses are dropped.
    m_outlineView->selectRows(rowListSelectionForProposal(m_outlineView, all), false);
}


std::optional<KKIndexPathList> KKSimpleOutlineView::indexPathsForSelectedRows() const
{
    KKIndexPathList paths = indexPathsWithIndexes(m_outlineView->selectedRows());
    if (paths.empty())
        return std::nullopt;
    return paths;
}

std::optional<KKIndexPath> KKSimpleOutlineView::indexPathForSelectedRow() const
{
    const auto paths = indexPathsForSelectedRows();
    if (!paths)
        return std::nullopt;
    // The front path belongs to the lowest selected flat row, since the indexes come in ascending
    // order.
    return paths->front();
}

bool KKSimpleOutlineView::isRowSelected(int row) const
{
    return m_outlineView->isRowSelected(row);
}

bool KKSimpleOutlineView::showsOutlineCellForSection(int section) const
{
    const auto *d = delegate();
    // Without a delegate or its callback, no section shows the disclosure triangle, and
    // disclosureHit never answers true.
    return d && d->shouldShowOutlineCellForSection && d->shouldShowOutlineCellForSection(
        const_cast<KKSimpleOutlineView *>(this), section);
}

// --- row views ----------------------------------------------------------------------------------


void KKSimpleOutlineView::redrawTableRowViews(bool onlySelected)
{
    redrawRowViewsOf<KKSimpleOutlineRowView>(onlySelected);
}

void KKSimpleOutlineView::updateTableRowViewsSelectionImageIfNeeded()
{
    refreshCheckmarksOf<KKSimpleOutlineRowView>();
}

void KKSimpleOutlineView::layoutTableRowViewSubviews()
{
    forEachRowView<KKSimpleOutlineRowView>([](KKSimpleOutlineRowView *rowView, int) { rowView->layoutRowViewSubviews(); });
}


// --- the engine's questions ---------------------------------------------------------------------

int KKSimpleOutlineView::rowListRowCount(KKRowListView *)
{
    // The flat count holds each header, the rows of expanded sections and the footer row when
    // there is one.
    return m_tree.flatCount();
}

int KKSimpleOutlineView::rowListRowHeight(KKRowListView *, int row)
{
    double height = m_rowHeight;
    const auto position = m_tree.position(row);
    const auto *d = delegate();
    switch (position.kind) {
    case KKSimpleOutlineItemTree::Kind::Footer:
        height = m_footerViewHeight;
        break;
    case KKSimpleOutlineItemTree::Kind::Header:
        if (d && d->heightForHeaderInSection)
            height = d->heightForHeaderInSection(this, position.section);
        break;
    case KKSimpleOutlineItemTree::Kind::Row:
        if (d && d->heightForRowAtIndexPath)
            height = d->heightForRowAtIndexPath(this, KKIndexPathForRow(position.row, position.section));
        break;
    case KKSimpleOutlineItemTree::Kind::None:
        break;
    }
    // Zero or negative heights fall back to 20, so the default row height of -1 gives 20;
    // otherwise rounding gives 20 for 20.4 and 21 for 20.5.
    return static_cast<int>(std::lround(height > 0 ? height : 20));
}

bool KKSimpleOutlineView::rowListIsGroupRow(KKRowListView *, int row)
{
    // In style 1 no row is a group row, so headers scroll with the rows.
    return m_style == 0 && m_tree.position(row).kind == KKSimpleOutlineItemTree::Kind::Header;
}

QWidget *KKSimpleOutlineView::rowListWidgetForRow(KKRowListView *list, int row)
{
    auto *rowView =
        dequeueRowView<KKSimpleOutlineRowView>(list, kRowViewIdentifier, [this] { return new KKSimpleOutlineRowView(this); });
    QWidget *cell = nullptr;
    const auto position = m_tree.position(row);
    switch (position.kind) {
    case KKSimpleOutlineItemTree::Kind::Footer:
        cell = m_footerView;
        break;
    case KKSimpleOutlineItemTree::Kind::Header:
        if (const auto *d = delegate(); d && d->viewForHeaderInSection)
            cell = d->viewForHeaderInSection(this, position.section);
        else
            cell = dequeueReusableCellWithIdentifier(kEmptyViewIdentifier);
        break;
    case KKSimpleOutlineItemTree::Kind::Row:
        if (const auto *source = dataSource(); source && source->cellForRowAtIndexPath)
            cell = source->cellForRowAtIndexPath(this, KKIndexPathForRow(position.row, position.section));
        break;
    case KKSimpleOutlineItemTree::Kind::None:
        break;
    }
    rowView->setRowIndex(row);
    rowView->setCell(cell);
    return rowView;
}

void KKSimpleOutlineView::rowListWillRecycleWidget(KKRowListView *list, int, QWidget *widget)
{
    recycleRowViewCell<KKSimpleOutlineRowView>(list, widget, this);
}

void KKSimpleOutlineView::rowListUpdateRowState(KKRowListView *list, int row, QWidget *widget)
{
    updateRowViewState<KKSimpleOutlineRowView>(list, row, widget);
}

bool KKSimpleOutlineView::disclosureHit(int row, const QPoint &viewportPoint) const
{
    const auto position = m_tree.position(row);
    // Only headers whose section shows the disclosure can be hit; data rows and the footer never
    // toggle.
    if (position.kind != KKSimpleOutlineItemTree::Kind::Header || !showsOutlineCellForSection(position.section))
        return false;
    const auto it = m_outlineView->liveRows().find(row);
    if (it == m_outlineView->liveRows().end())
        return false;
    const auto *rowView = qobject_cast<const KKSimpleOutlineRowView *>(it->second);
    // The engine reports the point in viewport coordinates; it is mapped into the row view, where
    // its disclosure rect lives.
    return rowView && rowView->disclosureRect().contains(rowView->mapFrom(m_outlineView->viewport(), viewportPoint));
}

bool KKSimpleOutlineView::rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event)
{
    if (row >= 0 && disclosureHit(row, event->position().toPoint())) {
        const int section = m_tree.position(row).section;
        // The press toggles the section and ends there; the selection code below is not reached
        // for it.
        if (m_tree.isExpanded(section))
            collapseSection(section);
        else
            expandSection(section);
        return false;
    }
    if (engineHandlesPress(list, row, event))
        return true;
    if (const auto *d = delegate(); d && d->willDeselectRowAtIndexPath) {
        const auto path = indexPathForRow(row);
        // A delegate that answers false keeps the row selected, and nothing is recorded for
        // rowListSelectionDidChange.
        if (path && !d->willDeselectRowAtIndexPath(this, *path))
            return false;
    }
    // Recorded so the next selection change is reported as this row's deselection, not as a
    // selection.
    m_deselectedIndexSet = KKIndexSet{row};
    list->deselectRow(row);
    return false;
}

KKIndexSet KKSimpleOutlineView::rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal)
{
    if (!m_allowsSelection)
        return {};
    // Delegate callbacks may destroy the outline; the guard is checked before any member is
    // touched again.
    const QPointer<KKSimpleOutlineView> guard(this);
    const KKSimpleOutlineViewDelegate *d = delegate();
    const bool byKey = m_outlineView->isHandlingKey();
    // Only a single-row click reports a header or footer click; key moves and multi-row proposals
    // do not.
    if (proposal.size() == 1 && d && !byKey) {
        const auto position = m_tree.position(*proposal.begin());
        if (position.kind == KKSimpleOutlineItemTree::Kind::Header && d->didClickHeaderAtSection)
            d->didClickHeaderAtSection(this, position.section);
        else if (position.kind == KKSimpleOutlineItemTree::Kind::Footer && d->didClickFooterView)
            d->didClickFooterView(this);
        if (!guard)
            return {};
        // Read again, because a callback may have set a new delegate or let its context die.
        d = delegate();
    }
    KKIndexSet rows;
    for (int row : proposal) {
        const auto path = indexPathForRow(row);
        if (!path)
            continue; // headers and the footer are never selected
        if (d && d->shouldSelectRowAtIndexPath && !d->shouldSelectRowAtIndexPath(this, *path))
            continue;
        rows.insert(row);
    }
    if (d && d->willSelectRowsAtIndexPaths)
        return indexesWithIndexPaths(d->willSelectRowsAtIndexPaths(this, indexPathsWithIndexes(rows)));
    // Example: a click proposing only header row 3 reports the header click, the loop drops row 3,
    // and the current selection is kept.
    if (rows.empty() && !proposal.empty())
        return list->selectedRows(); // a click on what may not be selected changes nothing
    if (rows.empty() && !m_allowsEmptySelection)
        return list->selectedRows();
    // A click adds to a multiple selection; a key moves it (Shift extends it
    // in the proposal already).
    if (!byKey)
        addCurrentSelection(list, rows);
    return rows;
}

void KKSimpleOutlineView::rowListSelectionDidChange(KKRowListView *list)
{
    const QPointer<KKSimpleOutlineView> guard(this);
    const auto *d = delegate();
    if (m_deselectedIndexSet) {
        // std::exchange clears the record before any callback, so it is consumed even when a
        // callback destroys the outline or the delegate is missing.
        const KKIndexSet rows = *std::exchange(m_deselectedIndexSet, std::nullopt);
        // The row has left the selection; its path is still where it was.
        KKIndexPathList paths = indexPathsWithIndexes(rows);
        if (!d)
            return;
        const KKSimpleOutlineViewDelegate copy = *d; // a callback may replace the delegate
        if (copy.didDeselectRowAtIndexPath) {
            for (const KKIndexPath &path : paths) {
                copy.didDeselectRowAtIndexPath(this, path);
                if (!guard)
                    return;
            }
        }
        if (copy.didDeselectRowsAtIndexPaths)
            copy.didDeselectRowsAtIndexPaths(this, paths);
        return;
    }
    // Every selected row is reported, not only the ones the last change added.
    const KKIndexPathList paths = indexPathsWithIndexes(list->selectedRows());
    if (paths.empty() || !d)
        return;
    // A copy, so a callback that replaces the delegate still lets the remaining callbacks of this
    // round run.
    const KKSimpleOutlineViewDelegate copy = *d;
    if (copy.didSelectRowAtIndexPath) {
        for (const KKIndexPath &path : paths) {
            copy.didSelectRowAtIndexPath(this, path);
            if (!guard)
                return;
        }
    }
    if (copy.didSelectRowsAtIndexPaths)
        copy.didSelectRowsAtIndexPaths(this, paths);
}

KKRowListView *KKSimpleOutlineView::rowList() const
{
    return m_outlineView;
}

void KKSimpleOutlineView::relayoutRowViews(bool refreshCheckmarks)
{
    relayoutRowViewsOf<KKSimpleOutlineRowView>(refreshCheckmarks);
}

void KKSimpleOutlineView::enumerateAvailableRowViewsUsingBlock(
    const std::function<void(KKSimpleOutlineRowView *, int row)> &block) const
{
    // An empty block is ignored, so no row view is visited.
    if (block)
        forEachRowView<KKSimpleOutlineRowView>(block);
}
