/*
 * Declares a one-column table widget that is the adapter of its own inner row-list engine. The
 * engine asks it, through the private rowList… overrides, for row counts, heights, widgets,
 * selection decisions and drop answers. It answers from a data source and a delegate, which are
 * plain bundles of std::function. The look setters store values that the row views read. The
 * checkmark setters also re-lay out the row views at once, while most other look setters only
 * store the value.
 */
#pragma once

#include "Base/KKTemplateView.h"
#include "List/KKRowListTableAdapter.h"
#include "List/KKRowListView.h"
#include "Table/KKSimpleTableViewDataSource.h"
#include "Table/KKSimpleTableViewDelegate.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QPointer>
#include <functional>
#include <optional>

class KKPrivateSimpleTableView;
class KKSimpleTableRowView;

// The kit's one-column list: rows 0 .. n-1 from the data source, an optional
// footer view as one extra last row, cells reused by registered identifiers,
// a toggle selection with optional checkmarks, separators and selection
// backgrounds drawn by its row views, and drag reordering. It owns the inner
// table (the row-list engine) and is its adapter; its own data source and
// delegate are kept weakly through a context object.
class KKSimpleTableView : public KKTemplateView, public KKRowListTableAdapter
{
    Q_OBJECT
public:
    explicit KKSimpleTableView(QWidget *parent = nullptr);
    ~KKSimpleTableView() override;

    // Inline statics, so every translation unit shares one string object and no out-of-line
    // definition is needed.
    static inline const QString kRowViewIdentifier = QStringLiteral("KKSimpleTableRowViewIdentifier");
    static inline const QString kPasteboardType = QStringLiteral("KKSimpleTableViewPasteboardType");

    // --- data source and delegate (kept while `context` lives; null context:
    // the caller guarantees they outlive the table) --------------------------
    void setDataSource(QObject *context, KKSimpleTableViewDataSource dataSource);
    void setDelegate(QObject *context, KKSimpleTableViewDelegate delegate);
    const KKSimpleTableViewDataSource *dataSource() const;
    const KKSimpleTableViewDelegate *delegate() const;

    KKPrivateSimpleTableView *tableView() const { return m_tableView; }

    // --- footer and heights --------------------------------------------------
    void setFooterView(QWidget *footer);
    QWidget *footerView() const { return m_footerView; }
    void setFooterViewHeight(double height);
    double footerViewHeight() const { return m_footerViewHeight; }
    // Only stores the value and lays nothing out, so rows already shown keep their height until
    // heights are asked for again. A delegate's heightOfRow, when set, takes the place of this
    // value.
    void setRowHeight(double height) { m_rowHeight = height; }
    double rowHeight() const { return m_rowHeight; }

    // --- look --------------------------------------------------------------------
    bool sourceListStyle() const { return m_sourceListStyle; }
    bool translucent() const { return m_translucent; }
    void setCellBackgroundColor(const QColor &color) { setAndRedraw(m_cellBackgroundColor, color, true); }
    QColor cellBackgroundColor() const { return m_cellBackgroundColor; }
    void setDrawSeparatorIgnoreSelected(bool ignore) { m_drawSeparatorIgnoreSelected = ignore; }
    bool drawSeparatorIgnoreSelected() const { return m_drawSeparatorIgnoreSelected; }
    void setCheckmarkMargin(const QMarginsF &margin)
    {
        // Re-lays out the row views at once so visible rows follow the new margin; passing false
        // leaves the checkmark images as they are.
        m_checkmarkMargin = margin;
        relayoutRowViews(false);
    }
    QMarginsF checkmarkMargin() const { return m_checkmarkMargin; }
    void setCheckmarkSize(const QSizeF &size)
    {
        m_checkmarkSize = size;
        relayoutRowViews(false);
    }
    QSizeF checkmarkSize() const { return m_checkmarkSize; }
    // Inset and corner radius are only stored, so visible selection backgrounds keep their old
    // shape until the row views are redrawn, for example through redrawTableRowViews.
    void setSelectionBackgroundInset(const QMarginsF &inset) { m_selectionBackgroundInset = inset; }
    QMarginsF selectionBackgroundInset() const { return m_selectionBackgroundInset; }
    void setSelectionBackgroundCornerRadius(double radius) { m_selectionBackgroundCornerRadius = radius; }
    double selectionBackgroundCornerRadius() const { return m_selectionBackgroundCornerRadius; }
    void setSortImage(const QImage &image) { m_sortImage = image; }
    QImage sortImage();

    // --- selection ---------------------------------------------------------------
    void selectRow(int row);
    void selectRows(const KKIndexSet &rows);
    void selectRow(int row, bool animated, KKRowListView::ScrollPosition position);
    void deselectRow(int row);
    void selectAll();
    void deselectAll();
    int selectedRow() const;
    std::optional<KKIndexSet> selectedRows() const; // nullopt when none


    // --- reordering -------------------------------------------------------------
    void setDragSortStyle(int style);
    int dragSortStyle() const { return m_dragSortStyle; }
    const KKIndexSet &draggingRowIndexes() const;
    // What a drop before inner row `row` of the dragged rows does (the drag
    // checks and performs through these).
    bool validateDrop(const KKIndexSet &rows, int row) const;
    bool acceptDrop(const KKIndexSet &rows, int row);

    // --- rows ---------------------------------------------------------------------
    void reloadData();
    // The single-row forms only wrap the row in a one-element set, so all of the work happens in
    // the set versions.
    void reloadDataForRow(int row) { reloadDataForRowIndexes({row}); }
    void reloadDataForRowIndexes(const KKIndexSet &rows);
    void insertRow(int row) { insertRowsAtIndexes({row}); }
    void insertRowsAtIndexes(const KKIndexSet &rows);
    void removeRow(int row) { removeRowsAtIndexes({row}); }
    void removeRowsAtIndexes(const KKIndexSet &rows);
    void moveRowAtIndex(int from, int to);
    void hideRowsAtIndexes(const KKIndexSet &rows);
    void unhideRowsAtIndexes(const KKIndexSet &rows);
    KKIndexSet hiddenRowIndexes() const;
    void noteHeightOfRowChanged(int row) { noteHeightOfRowsWithIndexesChanged({row}); }
    void noteHeightOfRowsWithIndexesChanged(const KKIndexSet &rows);
    int numberOfRows() const;
    bool isFooterViewRow(int row) const;

    QWidget *cellAtRow(int row);
    KKSimpleTableRowView *rowViewForRow(int row);
    std::optional<KKIndexSet> rowAtPoint(const QPoint &tablePoint) const; // inner-table coordinates
    std::optional<KKIndexSet> rowForCell(const QWidget *cell) const;
    std::optional<KKIndexSet> rowsInRect(const QRect &rect) const;        // content coordinates
    std::optional<KKIndexSet> visibleRows() const;
    QList<QWidget *> visibleCells() const;
    QRect rectOfRow(int row) const;
    void scrollToRow(int row, KKRowListView::ScrollPosition position, bool animated = false);

    // Cells by identifier: a factory per identifier; dequeue answers a reused
    // cell, else a new one from the factory (its identifier set), else null.
    void registerClass(const QString &identifier, std::function<QWidget *()> factory);
    // Registers a factory that default-constructs Cell and, for KKTemplateView subclasses, calls
    // build() first, so dequeued cells arrive with their subviews already built.
    template <class Cell>
    void registerClass(const QString &identifier)
    {
        registerClass(identifier, [] { return makeCell<Cell>(); });
    }
    QWidget *dequeueReusableCellWithIdentifier(const QString &identifier);

    void enumerateAvailableRowViewsUsingBlock(const std::function<void(KKSimpleTableRowView *, int row)> &block) const;
    void redrawTableRowViews(bool onlySelected);
    void layoutTableRowViewSubviews();
    void updateTableRowViewsSelectionImageIfNeeded();
    void systemColorsDidChange();

    bool isViewAppeared() const { return m_viewAppeared; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void showEvent(QShowEvent *event) override;

private:
    template <class Cell>
    static QWidget *makeCell()
    {
        auto *cell = new Cell;
        // if constexpr drops the build() call at compile time for cells not derived from
        // KKTemplateView, so plain QWidget subclasses compile here too.
        if constexpr (std::is_base_of_v<KKTemplateView, Cell>)
            cell->build();
        return cell;
    }

    // The engine's questions.
    int rowListRowCount(KKRowListView *list) override;
    int rowListRowHeight(KKRowListView *list, int row) override;
    bool rowListIsGroupRow(KKRowListView *list, int row) override;
    QWidget *rowListWidgetForRow(KKRowListView *list, int row) override;
    void rowListWillRecycleWidget(KKRowListView *list, int row, QWidget *widget) override;
    void rowListUpdateRowState(KKRowListView *list, int row, QWidget *widget) override;
    bool rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event) override;
    KKIndexSet rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal) override;
    void rowListSelectionDidChange(KKRowListView *list) override;
    void rowListDoubleClicked(KKRowListView *list, int row) override;
    bool rowListCanDragRow(KKRowListView *list, int row) override;
    bool rowListValidateDrop(KKRowListView *list, const KKIndexSet &rows, int row) override;
    bool rowListAcceptDrop(KKRowListView *list, const KKIndexSet &rows, int row) override;

    KKRowListView *rowList() const override;
    // These hooks are requested through the adapter base; redraw and checkmark refresh forward to
    // this class's public row-view walkers, and relayoutRowViews is defined out of line.
    void redrawRowViews(bool onlySelected) override { redrawTableRowViews(onlySelected); }
    void relayoutRowViews(bool refreshCheckmarks) override;
    void refreshCheckmarks() override { updateTableRowViewsSelectionImageIfNeeded(); }

    void updateTableColumnWidth() {}

    KKPrivateSimpleTableView *m_tableView = nullptr;
    KKSimpleTableViewDataSource m_dataSource;
    KKSimpleTableViewDelegate m_delegate;
    // A QPointer turns null when its context object is destroyed. The matching guarded flag
    // records that a context was given at all, which tells a destroyed context apart from never
    // having had one.
    QPointer<QObject> m_dataSourceContext;
    QPointer<QObject> m_delegateContext;
    bool m_dataSourceGuarded = false;
    bool m_delegateGuarded = false;
    bool m_viewAppeared = false;
    std::optional<int> m_deselectedRow;

    // Held as a QPointer, so footerView() answers null once the footer widget is destroyed
    // elsewhere instead of dangling.
    QPointer<QWidget> m_footerView;
    double m_footerViewHeight = 0;
    // Starts at -1, before any call to setRowHeight.
    double m_rowHeight = -1;
    QColor m_cellBackgroundColor;
    bool m_drawSeparatorIgnoreSelected = false;
    // Defaults are 20 on the left and right and none on the top and bottom; the checkmark size
    // starts at 0 by 0.
    QMarginsF m_checkmarkMargin{20, 0, 20, 0};
    QSizeF m_checkmarkSize{0, 0};
    QMarginsF m_selectionBackgroundInset;
    double m_selectionBackgroundCornerRadius = 0;
    QImage m_sortImage;
    int m_dragSortStyle = 0;
};
