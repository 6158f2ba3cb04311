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
{
    // The inner table exists from the start, as if read once on creation.
    m_tableView = new KKPrivateSimpleTableView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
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
        reloadData();
    }
    applyBackground();
}

// --- data source and delegate --------------------------------------------------

void KKSimpleTableView::setDataSource(QObject *context, KKSimpleTableViewDataSource dataSource)
{
    m_dataSource = std::move(dataSource);
    m_dataSourceContext = context;
    m_dataSourceGuarded = context != nullptr;
    reloadData();
}

void KKSimpleTableView::setDelegate(QObject *context, KKSimpleTableViewDelegate delegate)
{
    m_delegate = std::move(delegate);
    m_delegateContext = context;
    m_delegateGuarded = context != nullptr;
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
    markKeptView(footer);
    if (footer) {
        if (!footer->parentWidget())
            footer->setParent(this);
        footer->hide();
    }
    if (m_footerViewHeight <= 0)
        m_footerViewHeight = footer ? footer->height() : 0;
    reloadData();
}

void KKSimpleTableView::setFooterViewHeight(double height)
{
    m_footerViewHeight = height;
    if (m_footerView)
        m_tableView->noteHeightOfRowsChanged({m_tableView->numberOfRows() - 1});
}

void KKSimpleTableView::applyBackground()
{
    QWidget *viewport = m_tableView->viewport();
    QPalette palette = viewport->palette();
    QColor background = KKSystemColors::controlBackgroundColor();
    if (m_sourceListStyle)
        background = QApplication::palette().color(QPalette::Window);
    if (m_solidBackgroundColor.isValid())
        background = m_solidBackgroundColor;
    viewport->setAutoFillBackground(!m_translucent);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    viewport->setBackgroundRole(QPalette::Base);
    viewport->setPalette(palette);
}

void KKSimpleTableView::setSourceListStyle(bool sourceList)
{
    m_sourceListStyle = sourceList;
    applyBackground();
}

void KKSimpleTableView::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    if (translucent)
        m_sourceListStyle = false;
    applyBackground();
}

void KKSimpleTableView::setSolidBackgroundColor(const QColor &color)
{
    m_solidBackgroundColor = color;
    applyBackground();
}

void KKSimpleTableView::setCellBackgroundColor(const QColor &color)
{
    m_cellBackgroundColor = color;
    redrawTableRowViews(true);
}

void KKSimpleTableView::setSeparatorStyle(int style)
{
    m_separatorStyle = style;
    redrawTableRowViews(false);
}

void KKSimpleTableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    redrawTableRowViews(false);
}

QColor KKSimpleTableView::separatorColor() const
{
    return m_separatorColor.value_or(KKSystemColors::separatorColor());
}

void KKSimpleTableView::setSeparatorInset(const QMarginsF &inset)
{
    m_separatorInset = inset;
    redrawTableRowViews(false);
}

void KKSimpleTableView::setSeparatorLineWidth(double width)
{
    m_separatorLineWidth = width;
    redrawTableRowViews(false);
}

void KKSimpleTableView::setCheckmarkMargin(const QMarginsF &margin)
{
    m_checkmarkMargin = margin;
    relayoutRowViews(false);
}

void KKSimpleTableView::setCheckmarkSize(const QSizeF &size)
{
    m_checkmarkSize = size;
    relayoutRowViews(false);
}

void KKSimpleTableView::setSelectedImage(const QImage &image)
{
    m_selectedImage = image;
    updateTableRowViewsSelectionImageIfNeeded();
}

void KKSimpleTableView::setUnselectedImage(const QImage &image)
{
    m_unselectedImage = image;
    updateTableRowViewsSelectionImageIfNeeded();
}

QImage KKSimpleTableView::selectedImage()
{
    if (!m_selectedImage.isNull())
        return m_selectedImage;
    if (m_preferredSelectedImage.isNull())
        m_preferredSelectedImage = selectedImageWithFillColor(
            Qt::white, KKSystemColors::systemSelectedContentBackgroundColor(), QSizeF(20, 20));
    return m_preferredSelectedImage;
}

QImage KKSimpleTableView::unselectedImage()
{
    if (!m_unselectedImage.isNull())
        return m_unselectedImage;
    if (m_preferredUnselectedImage.isNull())
        m_preferredUnselectedImage = unselectedImageWithBorderColor(QColor(128, 128, 128), 1, QSizeF(20, 20));
    return m_preferredUnselectedImage;
}

void KKSimpleTableView::setSelectionBackgroundColor(const QColor &color)
{
    m_selectionBackgroundColor = color;
    redrawTableRowViews(true);
}

void KKSimpleTableView::setSelectionBackgroundImage(const QImage &image)
{
    m_selectionBackgroundImage = image;
    redrawTableRowViews(true);
}

void KKSimpleTableView::setAlwaysEmphasizedSelectionBackground(bool always)
{
    m_alwaysEmphasized = always;
    redrawTableRowViews(true);
}

void KKSimpleTableView::setInteriorBackgroundStyle(int style)
{
    const bool changed = style != m_interiorBackgroundStyle;
    m_interiorBackgroundStyle = style;
    if (changed)
        redrawTableRowViews(true);
}

QImage KKSimpleTableView::sortImage()
{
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

QImage KKSimpleTableView::selectedImageWithFillColor(const QColor &fill, const QColor &background, const QSizeF &size)
{
    const QSize pixels = size.toSize();
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawEllipse(QRectF(QPointF(0, 0), size));
    // The tick fills the middle half of the disc.
    const double w = size.width(), h = size.height();
    const QRectF tick(0.25 * w, 0.25 * h, 0.5 * w, 0.5 * h);
    QPainterPath path;
    path.moveTo(tick.left() + tick.width() * 0.05, tick.top() + tick.height() * 0.55);
    path.lineTo(tick.left() + tick.width() * 0.38, tick.top() + tick.height() * 0.88);
    path.lineTo(tick.right() - tick.width() * 0.02, tick.top() + tick.height() * 0.15);
    QPen pen(fill, std::max(1.5, w / 10));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    return image;
}

QImage KKSimpleTableView::unselectedImageWithBorderColor(const QColor &border, double lineWidth, const QSizeF &size)
{
    const QSize pixels = size.toSize();
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(lineWidth / 2, lineWidth / 2, size.width() - lineWidth, size.height() - lineWidth));
    return image;
}

void KKSimpleTableView::systemColorsDidChange()
{
    // The drawn defaults carry the accent colour: made again for the new
    // colours wherever checkmarks show (left or right).
    if (m_selectionStyle != 2 && m_selectionStyle != 3)
        return;
    const bool defaults = m_selectedImage.isNull() || m_unselectedImage.isNull();
    if (m_selectedImage.isNull())
        m_preferredSelectedImage = QImage();
    if (m_unselectedImage.isNull())
        m_preferredUnselectedImage = QImage();
    if (defaults)
        updateTableRowViewsSelectionImageIfNeeded();
}

// --- selection -------------------------------------------------------------------------

void KKSimpleTableView::setSelectionStyle(int style)
{
    m_selectionStyle = style;
    if (style != 2) {
        updateTableRowViewsSelectionImageIfNeeded();
        return;
    }
    if (m_allowsSelection)
        relayoutRowViews(true);
}

void KKSimpleTableView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows && m_tableView->numberOfSelectedRows() > 0)
        m_tableView->deselectAll();
    relayoutRowViews(true);
}

void KKSimpleTableView::setAllowsMultipleSelection(bool allows)
{
    m_tableView->setAllowsMultipleSelection(allows);
}

bool KKSimpleTableView::allowsMultipleSelection() const
{
    return m_tableView->allowsMultipleSelection();
}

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

int KKSimpleTableView::numberOfSelectedRows() const
{
    return m_tableView->numberOfSelectedRows();
}

int KKSimpleTableView::selectedRow() const
{
    return m_tableView->selectedRow();
}

std::optional<KKIndexSet> KKSimpleTableView::selectedRows() const
{
    if (m_tableView->selectedRows().empty())
        return std::nullopt;
    return m_tableView->selectedRows();
}

// --- reordering --------------------------------------------------------------------------

void KKSimpleTableView::setDragSortStyle(int style)
{
    m_dragSortStyle = style;
    updateTableColumnWidth();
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
    if (isFooterViewRow(row - 1))
        return false; // below the footer
    if (rows.size() == 1) {
        const int index = *rows.begin();
        return row != index && row != index + 1;
    }
    return *rows.begin() > row || *rows.rbegin() + 1 < row;
}

std::vector<std::pair<int, int>> KKSimpleTableView::moveSteps(const KKIndexSet &rows, int row)
{
    std::vector<std::pair<int, int>> steps;
    if (rows.empty())
        return steps;
    const bool down = *rows.begin() < row;
    int o = 0, t = down ? -1 : 0;
    for (int i : rows) {
        if (down) {
            steps.emplace_back(i - o, row + t);
        } else {
            steps.emplace_back(i, row + t);
            ++t;
        }
        ++o;
    }
    return steps;
}

bool KKSimpleTableView::acceptDrop(const KKIndexSet &rows, int row)
{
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

void KKSimpleTableView::beginUpdates()
{
    m_hasUncommittedUpdates = true;
    m_tableView->beginUpdates();
}

void KKSimpleTableView::endUpdates()
{
    m_hasUncommittedUpdates = false;
    m_tableView->endUpdates();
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
    return m_tableView->numberOfRows() - (m_footerView ? 1 : 0);
}

bool KKSimpleTableView::isFooterViewRow(int row) const
{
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
    KKScrollArithmetic::scrollToRect(m_tableView, rect.isNull() ? QRectF() : QRectF(rect), where, animated);
}

void KKSimpleTableView::registerClass(const QString &identifier, std::function<QWidget *()> factory)
{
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
    if (!block)
        return;
    const auto live = m_tableView->liveRows();
    for (const auto &[row, widget] : live) {
        if (auto *rowView = qobject_cast<KKSimpleTableRowView *>(widget))
            block(rowView, row);
    }
}

void KKSimpleTableView::redrawTableRowViews(bool onlySelected)
{
    enumerateAvailableRowViewsUsingBlock([onlySelected](KKSimpleTableRowView *rowView, int) {
        if (!onlySelected || rowView->isSelected())
            rowView->update();
    });
}

void KKSimpleTableView::layoutTableRowViewSubviews()
{
    enumerateAvailableRowViewsUsingBlock([](KKSimpleTableRowView *rowView, int) { rowView->layoutRowViewSubviews(); });
}

void KKSimpleTableView::updateTableRowViewsSelectionImageIfNeeded()
{
    enumerateAvailableRowViewsUsingBlock([](KKSimpleTableRowView *rowView, int) { rowView->updateSelectionImageIfNeeded(); });
}

void KKSimpleTableView::relayoutRowViews(bool refreshCheckmarks)
{
    enumerateAvailableRowViewsUsingBlock([refreshCheckmarks](KKSimpleTableRowView *rowView, int) {
        if (refreshCheckmarks)
            rowView->updateSelectionImageIfNeeded();
        rowView->layoutRowViewSubviews();
        rowView->update();
    });
}

// --- the engine's questions ---------------------------------------------------------------------

int KKSimpleTableView::rowListRowCount(KKRowListView *)
{
    const auto *source = dataSource();
    int rows = source && source->numberOfRowsInTableView ? std::max(source->numberOfRowsInTableView(this), 0) : 0;
    return rows + (m_footerView ? 1 : 0);
}

int KKSimpleTableView::rowListRowHeight(KKRowListView *, int row)
{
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
    if (auto *rowView = qobject_cast<KKSimpleTableRowView *>(widget))
        recycleCell(list, rowView->takeCell(), this);
}

void KKSimpleTableView::rowListUpdateRowState(KKRowListView *list, int row, QWidget *widget)
{
    auto *rowView = qobject_cast<KKSimpleTableRowView *>(widget);
    if (!rowView)
        return;
    if (rowView->rowIndex() != row) {
        rowView->setRowIndex(row);
        rowView->layoutRowViewSubviews();
    }
    rowView->setNextRowSelected(list->isRowSelected(row + 1));
    rowView->setSelected(list->isRowSelected(row));
    rowView->update();
}

bool KKSimpleTableView::rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event)
{
    if (m_selectionStyle == 1)
        return true;
    if (event->modifiers() & Qt::ShiftModifier)
        return true;
    if (row < 0 || !list->isRowSelected(row))
        return true;
    if (!m_allowsEmptySelection && list->numberOfSelectedRows() == 1)
        return true;
    if (const auto *d = delegate(); d && d->willDeselectRow && !d->willDeselectRow(this, row))
        return false;
    m_deselectedRow = row;
    list->deselectRow(row);
    return false;
}

KKIndexSet KKSimpleTableView::rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal)
{
    if (!m_allowsSelection)
        return {};
    KKIndexSet proposed = proposal;
    if (m_footerView)
        proposed.erase(list->numberOfRows() - 1);
    const auto *d = delegate();
    if (d && d->willSelectRowsAtIndexesSet)
        return d->willSelectRowsAtIndexesSet(this, proposed);
    KKIndexSet rows;
    for (int row : proposed) {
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
    if (m_selectionStyle != 1 && list->allowsMultipleSelection()) {
        const KKIndexSet &now = list->selectedRows();
        rows.insert(now.begin(), now.end());
    }
    return rows;
}

void KKSimpleTableView::rowListSelectionDidChange(KKRowListView *list)
{
    const QPointer<KKSimpleTableView> guard(this);
    const auto *d = delegate();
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
