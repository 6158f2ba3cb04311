#pragma once

#include "Base/KKTemplateView.h"
#include "List/KKRowListTableAdapter.h"
#include "List/KKRowListView.h"
#include "SectionTable/KKTableRowMap.h"
#include "SectionTable/KKTableViewDataSource.h"
#include "SectionTable/KKTableViewDelegate.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class KKPrivateTableView;
class QMenu;
class KKTableRowView;
class KKTableViewCell;

// The kit's sectioned table: sections of rows addressed by index paths, with
// optional section headers and footers, a view above all sections and one
// below them, on the one row-list engine (KKRowListView). It keeps one row
// model per engine row (KKTableRowMap) and answers the engine's flat-row
// questions by asking its data source and delegate in index paths; they
// never see flat rows. Style 0 is plain (headers float), 1 grouped.
class KKTableView : public KKTemplateView, public KKRowListTableAdapter
{
    Q_OBJECT
public:
    static inline const QString kRowViewIdentifier = QStringLiteral("KKTableRowViewIdentifier");
    static inline const QString kHeaderIdentifier = QStringLiteral("KKTableViewHeaderIdentifier");
    static inline const QString kFooterIdentifier = QStringLiteral("KKTableViewFooterIdentifier");
    static inline const QString kPasteboardType = QStringLiteral("KKTableViewPasteboardType");

    explicit KKTableView(int style = 0, QWidget *parent = nullptr);
    explicit KKTableView(QWidget *parent) : KKTableView(0, parent) {}
    ~KKTableView() override;

    KKPrivateTableView *tableView() const { return m_tableView; }
    int style() const { return m_style; }

    // The context owns the callbacks' captures; the table forgets them when it goes.
    void setDataSource(QObject *context, KKTableViewDataSource dataSource);
    void setDelegate(QObject *context, KKTableViewDelegate delegate);
    const KKTableViewDataSource *dataSource() const;
    const KKTableViewDelegate *delegate() const;

    void registerClass(const QString &identifier, std::function<QWidget *()> factory);
    template <class Cell>
    void registerClass(const QString &identifier)
    {
        registerClass(identifier, [] { return KKMake<Cell>(); });
    }
    QWidget *dequeueReusableCellWithIdentifier(const QString &identifier);

    // --- data ------------------------------------------------------------------------
    void reloadData();
    int numberOfSections() const { return m_map.numberOfSections(); }
    int numberOfRowsInSection(int section) const { return m_map.numberOfRowsInSection(section); }
    const KKTableRowMap &rowMap() const { return m_map; }
    bool hasHeaderInSection(int section) const;
    bool hasFooterInSection(int section) const;

    void setTableHeaderView(QWidget *view);
    void setTableFooterView(QWidget *view);
    QWidget *tableHeaderView() const { return m_tableHeaderView; }
    QWidget *tableFooterView() const { return m_tableFooterView; }

    // --- incremental updates (the model and the engine change in step) ------------------
    void insertSections(const std::vector<int> &sections);
    void deleteSections(const std::vector<int> &sections);
    void reloadSections(const std::vector<int> &sections);
    void moveSection(int from, int to);
    void insertRowsAtIndexPaths(const std::vector<KKIndexPath> &paths);
    void deleteRowsAtIndexPaths(const std::vector<KKIndexPath> &paths);
    void reloadRowsAtIndexPaths(const std::vector<KKIndexPath> &paths);
    void moveRowAtIndexPath(const KKIndexPath &from, const KKIndexPath &to);

    // --- heights -------------------------------------------------------------------------
    void setRowHeight(double h) { m_rowHeight = h; }
    double rowHeight() const { return m_rowHeight; }
    void setSectionHeaderHeight(double h) { m_sectionHeaderHeight = h; }
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionFooterHeight(double h) { m_sectionFooterHeight = h; }
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setEstimatedRowHeight(double h) { m_estimatedRowHeight = h; }
    void setEstimatedSectionHeaderHeight(double h) { m_estimatedHeaderHeight = h; }
    void setEstimatedSectionFooterHeight(double h) { m_estimatedFooterHeight = h; }
    bool usesAutomaticRowHeights() const { return m_autoRows; }
    void setUsesAutomaticRowHeights(bool uses) { m_autoRows = uses; }
    bool usesAutomaticHeaderHeights() const { return m_autoHeaders; }
    void setUsesAutomaticHeaderHeights(bool uses) { m_autoHeaders = uses; }
    bool usesAutomaticFooterHeights() const { return m_autoFooters; }
    void setUsesAutomaticFooterHeights(bool uses) { m_autoFooters = uses; }
    // The engine height of a flat row by the height rules.
    int heightOfRow(int row);
    void noteHeightOfRowWithIndexPathChanged(const KKIndexPath &path);
    void noteHeightOfTableHeaderViewChanged();
    void noteHeightOfTableFooterViewChanged();
    void noteHeightOfRowWithCellChanged(QWidget *cell, double height);
    bool isAutomaticRowHeight(const QWidget *cell) const;

    // --- queries ---------------------------------------------------------------------------
    QWidget *cellForRowAtIndexPath(const KKIndexPath &path);
    KKTableRowView *rowViewForRowAtIndexPath(const KKIndexPath &path);
    std::optional<KKIndexPath> indexPathForRowAtPoint(const QPoint &viewportPoint) const;
    std::optional<KKIndexPath> indexPathForCell(const QWidget *cell) const;
    std::vector<KKIndexPath> indexPathsForVisibleRows() const;
    QList<QWidget *> visibleCells() const;
    QRect rectForRowAtIndexPath(const KKIndexPath &path) const; // content coordinates
    QRect rectForHeaderInSection(int section) const;
    QRect rectForFooterInSection(int section) const;
    KKIndexPath indexPathForRow(int row) const { return m_map.indexPathForRow(row); }
    qint64 rowForIndexPath(const KKIndexPath &path) const { return m_map.rowForIndexPath(path); }

    // --- look -------------------------------------------------------------------------------
    bool usesCustomSeparatorInset() const { return m_usesCustomSeparatorInset; }
    void setUsesCustomSeparatorInset(bool uses) { m_usesCustomSeparatorInset = uses; }
    bool isSourceListStyle() const { return m_sourceListStyle; }
    bool isTranslucent() const { return m_translucent; }
    // Two colours: a gradient from the left to the right edge.
    void setSelectionBackgroundColors(const std::vector<QColor> &colors);
    const std::vector<QColor> &selectionBackgroundColors() const { return m_selectionColors; }

    // --- context menu ------------------------------------------------------------------------
    // The table's own menu (not owned), shown by a context click outside any
    // cell with a menu of its own, or on every row when cells' menus are off.
    void setMenu(QMenu *menu);
    QMenu *menu() const;
    // YES (the default): a context click on a cell that has its own menu shows that one.
    void setUseCellMenuIfExists(bool use) { m_useCellMenuIfExists = use; }
    bool isUseCellMenuIfExists() const { return m_useCellMenuIfExists; }
    // Pops the table's own menu up at a global position; false without one.
    bool popUpMenu(const QPoint &globalPosition);

    // --- selection ---------------------------------------------------------------------------
    // 0 toggling clicks, 1 the engine's plain clicks, 2 toggling with checkmarks.
    std::optional<KKIndexPath> indexPathForSelectedRow() const;
    std::vector<KKIndexPath> indexPathsForSelectedRows() const;
    void selectRowAtIndexPath(const KKIndexPath &path);
    void selectRowsAtIndexPaths(const std::vector<KKIndexPath> &paths);
    void selectAll();
    void deselectRowAtIndexPath(const KKIndexPath &path);
    void deselectAll();
    void scrollToRowAtIndexPath(const KKIndexPath &path, KKRowListView::ScrollPosition position);
    // A cell's own setSelected (the filters apply as for clicks).
    void setRowSelectedFromCell(int row, bool selected);

    // --- reordering ---------------------------------------------------------------------------
    // 0 none, 1 drag rows, 2 as 1 with a sort handle on every data row.
    void setSortStyle(int style);
    int sortStyle() const { return m_sortStyle; }
    void setSortingImage(const QImage &image) { m_sortingImage = image; }
    QImage sortingImage();
    // The drop path without a drag session (what a drop runs).
    bool validateDrop(const KKIndexSet &rows, int row) const;
    bool acceptDrop(const KKIndexSet &rows, int row);

    void enumerateAvailableRowViews(const std::function<void(KKTableRowView *, int row)> &block) const;

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The engine's questions: drags, then clicks and selection, then rows.
    bool rowListCanDragRow(KKRowListView *list, int row) override;
    bool rowListValidateDrop(KKRowListView *list, const KKIndexSet &rows, int row) override;
    bool rowListAcceptDrop(KKRowListView *list, const KKIndexSet &rows, int row) override;
    void rowListDoubleClicked(KKRowListView *list, int row) override;
    bool rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event) override;
    KKIndexSet rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal) override;
    void rowListSelectionDidChange(KKRowListView *list) override;
    int rowListRowCount(KKRowListView *list) override;
    bool rowListIsGroupRow(KKRowListView *list, int row) override;
    int rowListRowHeight(KKRowListView *list, int row) override;
    QWidget *rowListWidgetForRow(KKRowListView *list, int row) override;
    void rowListUpdateRowState(KKRowListView *list, int row, QWidget *widget) override;
    void rowListWillRecycleWidget(KKRowListView *list, int row, QWidget *widget) override;

    KKRowListView *rowList() const override;
    void redrawRowViews(bool onlySelected) override;
    void relayoutRowViews(bool refreshCheckmarks) override;
    void refreshCheckmarks() override;
    void selectionStyleChanged() override { relayoutRowViews(true); }
    void interiorBackgroundStyleChanged() override;
    void separatorInsetChanged() override;

    KKTableRowMap::Section buildSection(int section) const;
    void rebuildModel();
    QWidget *viewForRow(int row);
    std::vector<KKIndexPath> pathsOfRows(const KKIndexSet &rows) const;
    KKIndexSet rowsOfPaths(const std::vector<KKIndexPath> &paths) const;

    KKPrivateTableView *m_tableView = nullptr;
    int m_style = 0;
    KKTableRowMap m_map;
    QPointer<QObject> m_dataSourceContext;
    QPointer<QObject> m_delegateContext;
    std::optional<KKTableViewDataSource> m_dataSource;
    std::optional<KKTableViewDelegate> m_delegate;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    bool m_viewAppeared = false;
    bool m_dataLoaded = false;

    double m_rowHeight = 25, m_sectionHeaderHeight = 25, m_sectionFooterHeight = 25;
    double m_estimatedRowHeight = 25, m_estimatedHeaderHeight = 25, m_estimatedFooterHeight = 25;
    bool m_autoRows = false, m_autoHeaders = false, m_autoFooters = false;

    bool m_usesCustomSeparatorInset = false;
    std::vector<QColor> m_selectionColors;
    QPointer<QMenu> m_menu;
    bool m_useCellMenuIfExists = true;

    std::optional<KKIndexPath> m_deselectedIndexPath;

    int m_sortStyle = 0;
    QImage m_sortingImage;
    KKIndexSet m_draggingRows;
};
