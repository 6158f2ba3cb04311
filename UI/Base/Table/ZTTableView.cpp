/*
 * Adapts a table driven by data source and delegate callbacks onto the KKRowListView engine, which
 * only knows a flat list of rows. m_map turns sections into flat rows: each section can have a
 * header row and a footer row, and index paths use row −1 for a header and −2 for a footer. The
 * engine asks this class for row counts, heights and widgets. Each flat row is a ZTTableRowView
 * holding the cell returned by viewForRow(), and the cell is handed back to the reuse queue when
 * the row widget is recycled. Every edit updates m_map first and then tells the list which flat
 * rows changed, so the two stay in step.
 */
#include "Base/Table/ZTTableView.h"

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableRowView.h"
#include "Base/ZTLabel.h"
#include "List/KKRowListView.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

using Kind = KKSectionRowMap::Kind;

ZTTableView::ZTTableView(QWidget *parent)
    : ZTTableView(0, parent)
{
}

ZTTableView::ZTTableView(int style, QWidget *parent)
    : ZTScrollView(new KKRowListView, parent)
    , m_list(static_cast<KKRowListView *>(scrollArea()))
    , m_style(style)
{
    // The engine starts calling back into this object from here on.
    setUpList();
}

ZTTableView::~ZTTableView()
{
    // The engine must not call back into a half-destroyed adapter.
    m_list->setAdapter(nullptr);
}

void ZTTableView::setUpList()
{
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAllowsMultipleSelection(false);
    m_list->setAdapter(this);
}

// --- data source and delegate ---------------------------------------------------------------

void ZTTableView::setDelegate(QObject *context, ZTTableViewDelegate delegate)
{
    // A copy is kept for direct calls; the base class holds the other copy together with its
    // context.
    m_tableDelegate = delegate;
    ZTScrollView::setDelegate(context, std::move(delegate));
    setupResponds();
    reloadData();
}

void ZTTableView::setDataSource(QObject *context, ZTTableViewDataSource dataSource)
{
    m_dataSource = std::move(dataSource);
    m_dataSourceContext = context;
    // Only a non-null context is guarded. With no context, the data source stays in use until it
    // is replaced.
    m_dataSourceGuarded = context != nullptr;
    setupResponds();
    reloadData();
}

const ZTTableViewDelegate *ZTTableView::tableDelegate() const
{
    // The scroll view guards the context the delegate was given with.
    return ZTScrollView::delegate() ? &m_tableDelegate : nullptr;
}

const ZTTableViewDataSource *ZTTableView::dataSource() const
{
    // Once a guarded context reads as null, the data source is treated as absent.
    return m_dataSourceGuarded && !m_dataSourceContext ? nullptr : &m_dataSource;
}

void ZTTableView::setupResponds()
{
    const auto *source = dataSource();
    const auto *d = tableDelegate();
    // These flags cache which optional callbacks exist, and rowListRowHeight() reads them. They
    // are recomputed whenever the delegate or data source changes.
    m_respondsNumberOfRowsInSection = source && source->numberOfRowsInSection;
    m_respondsHeightForRowAtIndexPath = d && d->heightForRowAtIndexPath;
    m_respondsHeightForHeaderInSection = d && d->heightForHeaderInSection;
    m_respondsHeightForFooterInSection = d && d->heightForFooterInSection;
}

bool ZTTableView::hasHeaderView() const
{
    const auto *d = tableDelegate();
    const auto *source = dataSource();
    // Header rows exist in every section or in none: having either a view callback or a title
    // callback is enough.
    return (d && d->viewForHeaderInSection) || (source && source->titleForHeaderInSection);
}

bool ZTTableView::hasFooterView() const
{
    const auto *d = tableDelegate();
    const auto *source = dataSource();
    return (d && d->viewForFooterInSection) || (source && source->titleForFooterInSection);
}

void ZTTableView::setStyle(int style)
{
    m_style = style;
    // Group rows float only in style 0, and only when header rows exist.
    m_list->setFloatsGroupRows(m_style == 0 && hasHeaderView());
}

// --- rows -------------------------------------------------------------------------------------------

void ZTTableView::rebuildMap()
{
    std::vector<KKSectionRowMap::Section> sections;
    const auto *source = dataSource();
    // Without a row count callback the map is empty and the list shows no rows.
    if (source && source->numberOfRowsInSection) {
        const int count = source->numberOfSectionsInTableView ? source->numberOfSectionsInTableView(this) : 1;
        const bool header = hasHeaderView();
        const bool footer = hasFooterView();
        for (int section = 0; section < count; ++section) {
            // Negative counts become 0. A section then takes its rows plus one header row and one
            // footer row when those exist; for example, 3 rows with both makes 5 flat rows.
            const int rows = std::max(source->numberOfRowsInSection(this, section), 0);
            sections.push_back({rows, header, footer});
        }
    }
    m_map.reset(std::move(sections));
}

void ZTTableView::reloadData()
{
    // The map must be rebuilt first, because the list's reload asks rowListRowCount() and the
    // height callbacks, which read it.
    rebuildMap();
    m_list->setFloatsGroupRows(m_style == 0 && hasHeaderView());
    m_list->reloadData();
    setUpRefreshFooterFrame();
}

void ZTTableView::beginUpdates()
{
    m_list->beginUpdates();
}

void ZTTableView::endUpdates()
{
    m_list->endUpdates();
    setUpRefreshFooterFrame();
}

double ZTTableView::documentHeight() const
{
    return static_cast<double>(m_list->contentHeight());
}

std::optional<KKIndexPath> ZTTableView::getIndexPathWithRow(int row) const
{
    const KKSectionRowMap::Position p = m_map.position(row);
    switch (p.kind) {
    case Kind::Header:
        return KKIndexPathForRow(-1, p.section);
    case Kind::Footer:
        return KKIndexPathForRow(-2, p.section);
    case Kind::Item:
        return KKIndexPathForRow(p.row, p.section);
    case Kind::None:
        break;
    }
    return std::nullopt;
}

int ZTTableView::getRowIndexWithIndexPath(const KKIndexPath &path) const
{
    const int section = static_cast<int>(path.section);
    // Header and footer rows are looked up directly; a negative result means there is no such row,
    // and callers check for that.
    if (path.row == -1)
        return m_map.headerRow(section);
    if (path.row == -2)
        return m_map.footerRow(section);
    return m_map.flatRow(path);
}

bool ZTTableView::isHeaderWithRow(int row) const
{
    return m_map.position(row).kind == Kind::Header;
}

bool ZTTableView::isFooterWithRow(int row) const
{
    return m_map.position(row).kind == Kind::Footer;
}

// --- cells ----------------------------------------------------------------------------------------------

void ZTTableView::registerClass(const QString &identifier, std::function<QWidget *()> factory)
{
    registerCellFactory(identifier, std::move(factory));
}

void ZTTableView::registerNib(const QString &identifier, std::function<QWidget *()> factory)
{
    if (factory)
        m_nibMap.insert(identifier, std::move(factory));
    else
        m_nibMap.remove(identifier);
}

ZTTableViewCell *ZTTableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    // An empty identifier means the default cell. The reuse queue is tried first, then a
    // registered nib factory. A new nib view is tagged with its identifier so it returns to the
    // same queue when recycled.
    const QString id = identifier.isEmpty() ? kDefaultIdentifier : identifier;
    QWidget *view = dequeueReusedCell(m_list, id);
    if (!view) {
        if (const auto nib = m_nibMap.constFind(id); nib != m_nibMap.constEnd()) {
            view = (*nib)();
            if (view)
                KKRowListView::setReuseIdentifier(view, id);
        }
    }
    if (view) {
        auto *cell = qobject_cast<ZTTableViewCell *>(view);
        if (!cell)
            view->deleteLater(); // only cells are handed out
        return cell;
    }
    // Only when neither the queue nor a nib gives a view is a new cell built.
    return makeCell(id);
}

ZTTableViewCell *ZTTableView::makeCell(const QString &id)
{
    ZTTableViewCell *cell = nullptr;
    if (id == kDefaultIdentifier) {
        // The built-in identifiers map to cell styles 0, 1 and 2. Header and footer identifiers
        // use style 0 with their own font, separator and background changes.
        cell = ZTTableViewCell::cellWithStyle(0, id);
    } else if (id == kValue1Identifier) {
        cell = ZTTableViewCell::cellWithStyle(1, id);
    } else if (id == kSubtitleIdentifier) {
        cell = ZTTableViewCell::cellWithStyle(2, id);
    } else if (id == kHeaderIdentifier) {
        cell = ZTTableViewCell::cellWithStyle(0, id);
        QFont font = cell->textLabel()->font();
        font.setPixelSize(15);
        font.setBold(true);
        cell->textLabel()->setFont(font);
        cell->setSeparatorStyle(0);
        cell->setUpAppearance();
    } else if (id == kFooterIdentifier) {
        cell = ZTTableViewCell::cellWithStyle(0, id);
        cell->setSeparatorStyle(0);
        cell->setBackgroundColor(Qt::transparent);
    } else if (hasCellFactory(id)) {
        // Identifiers registered with registerClass() are built through the base class. An unknown
        // identifier returns null.
        QWidget *view = dequeueCell(m_list, id);
        cell = qobject_cast<ZTTableViewCell *>(view);
        if (!cell) {
            delete view;
            return nullptr;
        }
        cell->setIdentifier(id);
    }
    return cell;
}

QWidget *ZTTableView::viewForRow(int row)
{
    const KKSectionRowMap::Position p = m_map.position(row);
    const auto *d = tableDelegate();
    const auto *source = dataSource();
    QWidget *view = nullptr;
    if (p.kind == Kind::Header || p.kind == Kind::Footer) {
        const bool header = p.kind == Kind::Header;
        // A delegate view takes precedence over a title. A title row reuses the built-in header or
        // footer cell.
        const auto &viewFor = d ? (header ? d->viewForHeaderInSection : d->viewForFooterInSection) : nullptr;
        const auto &titleFor =
            source ? (header ? source->titleForHeaderInSection : source->titleForFooterInSection) : nullptr;
        if (viewFor) {
            // The delegate's own view: back to the table when it leaves, never queued.
            view = viewFor(this, p.section);
            markKeptView(view);
        } else if (titleFor) {
            if (ZTTableViewCell *cell = dequeueReusableCellWithIdentifier(header ? kHeaderIdentifier : kFooterIdentifier)) {
                cell->textLabel()->setText(titleFor(this, p.section));
                view = cell;
            }
        }
        // Header and footer rows never show the multi-select mark.
        if (auto *cell = qobject_cast<ZTTableViewCell *>(view); cell && cell->isSelecting())
            cell->setSelecting(false);
        return view;
    }
    // An item row with no cell callback gets a null cell.
    if (p.kind == Kind::Item && source && source->cellForRowAtIndexPath)
        view = source->cellForRowAtIndexPath(this, KKIndexPathForRow(p.row, p.section));
    // Each item cell is brought into line with the table's current multi-select state whenever it
    // is handed out.
    if (auto *cell = qobject_cast<ZTTableViewCell *>(view); cell && cell->isSelecting() != m_selecting)
        cell->setSelecting(m_selecting);
    return view;
}

QWidget *ZTTableView::cellForRowAtIndexPath(const KKIndexPath &path)
{
    const int row = getRowIndexWithIndexPath(path);
    // Paths that map to no row, or to a row past the end, return null.
    if (row < 0 || row >= m_list->numberOfRows())
        return nullptr;
    auto *rowView = qobject_cast<ZTTableRowView *>(m_list->widgetForRow(row, true));
    return rowView ? rowView->cell() : nullptr;
}

QList<QWidget *> ZTTableView::visibleCells() const
{
    QList<QWidget *> cells;
    const auto [first, last] = m_list->visibleRange();
    // A negative first row means nothing is visible.
    if (first < 0)
        return cells;
    // Only rows the engine currently has built are checked, and those outside the visible range
    // are skipped.
    for (const auto &[row, widget] : m_list->liveRows()) {
        if (row < first || row > last)
            continue;
        if (auto *rowView = qobject_cast<ZTTableRowView *>(widget); rowView && rowView->cell())
            cells << rowView->cell();
    }
    return cells;
}

std::vector<KKIndexPath> ZTTableView::indexPathsForVisibleRows() const
{
    std::vector<KKIndexPath> paths;
    const auto [first, last] = m_list->visibleRange();
    if (first < 0)
        return paths;
    for (int row = first; row <= last; ++row) {
        if (const auto path = getIndexPathWithRow(row))
            paths.push_back(*path);
    }
    return paths;
}

// --- multi-select ----------------------------------------------------------------------------------------

void ZTTableView::setSelecting(bool selecting)
{
    m_selecting = selecting;
    for (const auto &[row, widget] : m_list->liveRows()) {
        auto *rowView = qobject_cast<ZTTableRowView *>(widget);
        auto *cell = rowView ? qobject_cast<ZTTableViewCell *>(rowView->cell()) : nullptr;
        if (!cell)
            continue;
        // Only item rows get the mark turned on; any cell that has it is cleared when selecting
        // ends. Rows built later pick up the state in viewForRow().
        if (selecting && !cell->isSelecting() && m_map.isItem(row))
            cell->setSelecting(true);
        else if (!selecting && cell->isSelecting())
            cell->setSelecting(false);
    }
}

// --- edits -------------------------------------------------------------------------------------------------

void ZTTableView::insertRowAtIndexPath(const KKIndexPath &path, int)
{
    // The map is updated first and returns the new flat row, so the list inserts at the same place
    // the map now counts.
    const int row = m_map.insertRows(static_cast<int>(path.section), static_cast<int>(path.row), 1);
    if (row < 0)
        return; // a section or row outside the list: nothing is counted or shown
    m_list->insertRows(row, 1);
    adjustVerticalScroller();
    setUpRefreshFooterFrame();
}

void ZTTableView::deleteRowAtIndexPath(const KKIndexPath &path, int)
{
    const int row = m_map.removeRows(static_cast<int>(path.section), static_cast<int>(path.row), 1);
    if (row < 0)
        return;
    m_list->removeRows(row, 1);
    setUpRefreshFooterFrame();
}

void ZTTableView::zt_insertRowAtIndexPath(const std::optional<KKIndexPath> &path, int animation)
{
    // A missing path does nothing. Otherwise the single edit is wrapped in its own update pass.
    if (!path)
        return;
    beginUpdates();
    insertRowAtIndexPath(*path, animation);
    endUpdates();
}

void ZTTableView::zt_deleteRowAtIndexPath(const std::optional<KKIndexPath> &path, int animation)
{
    if (!path)
        return;
    beginUpdates();
    deleteRowAtIndexPath(*path, animation);
    endUpdates();
}

void ZTTableView::moveRowAtIndexPath(const KKIndexPath &from, const KKIndexPath &to)
{
    const int a = getRowIndexWithIndexPath(from);
    const int b = getRowIndexWithIndexPath(to);
    // The move is made only when both paths map to rows in the flat list.
    if (a >= 0 && b >= 0)
        m_list->moveRow(a, b);
}

void ZTTableView::reloadRowAtIndexPath(const std::optional<KKIndexPath> &path, int)
{
    if (!path)
        return;
    const int row = getRowIndexWithIndexPath(*path);
    if (row < 0)
        return;
    // The row's widget is built again and its height is asked for again.
    m_list->reloadRows({row});
    m_list->noteHeightOfRowsChanged({row});
    setUpRefreshFooterFrame();
}

void ZTTableView::reloadRowHeightAtIndexPath(const std::optional<KKIndexPath> &path)
{
    if (!path)
        return;
    if (const int row = getRowIndexWithIndexPath(*path); row >= 0)
        m_list->noteHeightOfRowsChanged({row});
    setUpRefreshFooterFrame();
}

void ZTTableView::reloadHeaderHeightAtSection(int section)
{
    if (const int row = m_map.headerRow(section); row >= 0)
        m_list->noteHeightOfRowsChanged({row});
}

void ZTTableView::reloadFooterHeightAtSection(int section)
{
    if (const int row = m_map.footerRow(section); row >= 0)
        m_list->noteHeightOfRowsChanged({row});
}

void ZTTableView::insertSection(int section, int)
{
    // Without header rows the section could not be placed on its own:
    // everything is read again rather than leaving the rows out of step.
    const auto *source = dataSource();
    // Without header rows, or without a row count callback, the whole table is reloaded instead.
    if (!hasHeaderView() || !source || !source->numberOfRowsInSection) {
        reloadData();
        return;
    }
    // A section equal to the count appends a new section at the end.
    if (section < 0 || section > m_map.sectionCount())
        return;
    const int rows = std::max(source->numberOfRowsInSection(this, section), 0);
    m_map.insertSection(section, {rows, true, hasFooterView()});
    beginUpdates();
    // Header rows are known to exist here, so the new section takes one header row plus its rows
    // plus an optional footer. For example, 3 rows with a footer inserts 5 flat rows.
    m_list->insertRows(m_map.sectionStart(section), 1 + rows + (hasFooterView() ? 1 : 0));
    endUpdates();
}

void ZTTableView::deleteSection(int section, int)
{
    if (!hasHeaderView()) {
        reloadData();
        return;
    }
    if (section < 0 || section >= m_map.sectionCount())
        return;
    const int start = m_map.sectionStart(section);
    // The section's range runs from its start to the next section's start, or to the end of the
    // list for the last section. It is read before removeSection() changes the map.
    const int end = section + 1 < m_map.sectionCount() ? m_map.sectionStart(section + 1) : m_map.flatCount();
    m_map.removeSection(section);
    beginUpdates();
    m_list->removeRows(start, end - start);
    endUpdates();
}

void ZTTableView::reloadSection(int section)
{
    if (!hasHeaderView()) {
        reloadData();
        return;
    }
    if (section < 0 || section >= m_map.sectionCount())
        return;
    const int start = m_map.sectionStart(section);
    const int end = section + 1 < m_map.sectionCount() ? m_map.sectionStart(section + 1) : m_map.flatCount();
    // Every flat row of the section, header and footer included, is rebuilt and measured again.
    // The section's row count is not asked again.
    KKIndexSet rows;
    for (int row = start; row < end; ++row)
        rows.insert(row);
    beginUpdates();
    m_list->reloadRows(rows);
    m_list->noteHeightOfRowsChanged(rows);
    endUpdates();
}

// --- scrolling and look --------------------------------------------------------------------------------------

void ZTTableView::scrollToRowAtIndexPath(const std::optional<KKIndexPath> &path, bool animated)
{
    if (!path)
        return;
    const int row = getRowIndexWithIndexPath(*path);
    const QRect rect = row >= 0 ? m_list->rectOfRow(row) : QRect();
    // A path that maps to no row, or a row with an empty rectangle, does not scroll.
    if (rect.isNull())
        return;
    double y = rect.top();
    // The header row of the section stays in view above it.
    if (hasHeaderView() && m_respondsHeightForHeaderInSection)
        y -= m_tableDelegate.heightForHeaderInSection(this, static_cast<int>(path->section));
    // The target is capped so the view never scrolls past the end. For example, a row top of 900
    // with a 40 header gives 860; with a document 1000 high and 400 visible, the scroll position
    // becomes 600.
    y = std::min(y, documentHeight() - visibleHeight());
    scrollPoint({0, y}, animated);
    adjustVerticalScroller();
}

void ZTTableView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    for (QWidget *widget : {static_cast<QWidget *>(this), m_list->viewport()}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::Base, color);
        widget->setPalette(palette);
        // The background is filled only when the colour is valid and not fully transparent;
        // otherwise the view behind shows through.
        widget->setAutoFillBackground(color.isValid() && color.alpha() > 0);
    }
}

// --- the engine's questions -------------------------------------------------------------------------------------

int ZTTableView::rowListRowCount(KKRowListView *)
{
    return m_map.flatCount();
}

int ZTTableView::rowListRowHeight(KKRowListView *, int row)
{
    const KKSectionRowMap::Position p = m_map.position(row);
    double height = 0;
    if (p.kind == Kind::Header && m_respondsHeightForHeaderInSection)
        height = m_tableDelegate.heightForHeaderInSection(this, p.section);
    else if (p.kind == Kind::Footer && m_respondsHeightForFooterInSection)
        height = m_tableDelegate.heightForFooterInSection(this, p.section);
    else if (p.kind == Kind::Item && m_respondsHeightForRowAtIndexPath)
        height = m_tableDelegate.heightForRowAtIndexPath(this, KKIndexPathForRow(p.row, p.section));
    // A height of 0, including when no callback exists, falls back to the default height. The
    // result is rounded and never negative; for example, 43.6 becomes 44.
    if (height == 0)
        height = kDefaultRowHeight;
    return std::max(0, static_cast<int>(std::lround(height)));
}

bool ZTTableView::rowListIsGroupRow(KKRowListView *, int row)
{
    // In every style except 1, each header row is a group row.
    return m_style != 1 && isHeaderWithRow(row);
}

QWidget *ZTTableView::rowListWidgetForRow(KKRowListView *list, int row)
{
    // Row views are reused by one shared identifier; only the cell inside each one changes.
    auto *rowView = dequeueRowView<ZTTableRowView>(list, kRowViewIdentifier, [] { return new ZTTableRowView; });
    rowView->setCell(viewForRow(row));
    return rowView;
}

void ZTTableView::rowListWillRecycleWidget(KKRowListView *list, int, QWidget *widget)
{
    // The cell is taken out of the row view before it is recycled, so the row view no longer
    // refers to a cell that may be handed to another row.
    if (auto *rowView = qobject_cast<ZTTableRowView *>(widget))
        recycleCell(list, rowView->takeCell(), this);
}

bool ZTTableView::rowListShouldHandleMousePress(KKRowListView *, int row, QMouseEvent *event)
{
    // Only left button presses on real rows reach the delegate.
    if (row < 0 || event->button() != Qt::LeftButton)
        return false;
    const auto *d = tableDelegate();
    if (!d)
        return false;
    const ZTTableViewDelegate delegate = *d; // a callback may replace the delegate
    const KKSectionRowMap::Position p = m_map.position(row);
    if (p.kind == Kind::Header && delegate.didSelectHeaderAtSection)
        delegate.didSelectHeaderAtSection(this, p.section);
    else if (p.kind == Kind::Footer && delegate.didSelectFooterAtSection)
        delegate.didSelectFooterAtSection(this, p.section);
    else if (p.kind == Kind::Item && delegate.didSelectRowAtIndexPath)
        delegate.didSelectRowAtIndexPath(this, KKIndexPathForRow(p.row, p.section));
    // The table never keeps a selection; showing a chosen row is the screen's.
    return false;
}

KKIndexSet ZTTableView::rowListSelectionForProposal(KKRowListView *, const KKIndexSet &)
{
    return {};
}
