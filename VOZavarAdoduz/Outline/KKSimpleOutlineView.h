#pragma once

#include "Base/KKTemplateView.h"
#include "List/KKRowListTableAdapter.h"
#include "List/KKRowListView.h"
#include "Outline/KKSimpleOutlineItemTree.h"
#include "Outline/KKSimpleOutlineViewDataSource.h"
#include "Outline/KKSimpleOutlineViewDelegate.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QPointer>
#include <functional>
#include <optional>

class KKPrivateOutlineView;
class KKSimpleOutlineRowView;

// The kit's sectioned list: each section a header row followed, while it is
// expanded, by its rows; an optional footer view as the last row. Rows are
// addressed by index paths (section, row); header and footer rows have none.
// Style 0 floats the headers as group rows, style 1 scrolls them with the
// rows. It is the adapter of its inner list (the row-list engine) and adds
// the toggle selection with optional checkmarks, separators per section and
// the selection fill drawn by its row views.
class KKSimpleOutlineView : public KKTemplateView, public KKRowListTableAdapter
{
    Q_OBJECT
public:
    explicit KKSimpleOutlineView(int style = 0, QWidget *parent = nullptr);
    ~KKSimpleOutlineView() override;

    // --- data source and delegate (kept while `context` lives; null context:
    // the caller guarantees they outlive the outline). Setting stores only. --
    void setDataSource(QObject *context, KKSimpleOutlineViewDataSource dataSource);
    void setDelegate(QObject *context, KKSimpleOutlineViewDelegate delegate);
    const KKSimpleOutlineViewDataSource *dataSource() const;
    const KKSimpleOutlineViewDelegate *delegate() const;

    KKPrivateOutlineView *outlineView() const { return m_outlineView; }
    const KKSimpleOutlineItemTree &itemTree() const { return m_tree; }

    static inline const QString kRowViewIdentifier = QStringLiteral("KKSimpleOutlineRowViewIdentifier");
    static inline const QString kEmptyViewIdentifier = QStringLiteral("KKSimpleOutlineEmptyViewIdentifier");

    // --- look ------------------------------------------------------------------------
    void setStyle(int style);
    int style() const { return m_style; }
    void setFooterView(QWidget *footer);
    QWidget *footerView() const { return m_footerView; }
    void setFooterViewHeight(double height);
    double footerViewHeight() const { return m_footerViewHeight; }
    void setRowHeight(double height);
    double rowHeight() const { return m_rowHeight; }
    bool sourceListStyle() const { return m_sourceListStyle; }
    bool translucent() const { return m_translucent; }
    void setHeaderBackgroundColor(const QColor &color) { setAndRedraw(m_headerBackgroundColor, color); }
    QColor headerBackgroundColor() const { return m_headerBackgroundColor; }
    void setCellBackgroundColor(const QColor &color) { setAndRedraw(m_cellBackgroundColor, color); }
    QColor cellBackgroundColor() const { return m_cellBackgroundColor; }
    void setAutomaticExpandedSection(bool automatic) { m_automaticExpandedSection = automatic; }
    bool automaticExpandedSection() const { return m_automaticExpandedSection; }
    void setHeaderTopSeparatorColor(const QColor &color) { setAndRedraw(m_headerTopSeparatorColor, color); }
    QColor headerTopSeparatorColor() const { return m_headerTopSeparatorColor; }
    void setHeaderBottomSeparatorColor(const QColor &color) { setAndRedraw(m_headerBottomSeparatorColor, color); }
    QColor headerBottomSeparatorColor() const { return m_headerBottomSeparatorColor; }
    void setHeaderTopSeparatorInset(const QMarginsF &inset) { setAndRedraw(m_headerTopSeparatorInset, inset); }
    QMarginsF headerTopSeparatorInset() const { return m_headerTopSeparatorInset; }
    void setHeaderBottomSeparatorInset(const QMarginsF &inset) { setAndRedraw(m_headerBottomSeparatorInset, inset); }
    QMarginsF headerBottomSeparatorInset() const { return m_headerBottomSeparatorInset; }
    void setSelectionBackgroundInset(const QMarginsF &inset) { m_selectionBackgroundInset = inset; }
    QMarginsF selectionBackgroundInset() const { return m_selectionBackgroundInset; }
    void setSelectionBackgroundCornerRadius(double radius) { m_selectionBackgroundCornerRadius = radius; }
    double selectionBackgroundCornerRadius() const { return m_selectionBackgroundCornerRadius; }

    // --- sections and rows ---------------------------------------------------------------
    // Rebuilds the sections from the data source at once; they come back
    // collapsed (expandAllSection, or the first show with
    // automaticExpandedSection, opens them).
    void reloadData();
    int numberOfSections() const { return m_tree.sectionCount(); }
    int numberOfRowsInSection(int section) const { return m_tree.rowCount(section); }
    QWidget *cellForRowAtIndexPath(const KKIndexPath &path);
    KKSimpleOutlineRowView *rowViewForRowAtIndexPath(const KKIndexPath &path);
    bool isSectionExpanded(int section) const { return m_tree.isExpanded(section); }
    void expandSection(int section);
    void collapseSection(int section);
    void expandAllSection();
    void collapseAllSection();
    // Sections must exist (insertions: up to the count); others are skipped.
    void insertSection(int section) { insertSections({section}); }
    void insertSections(const KKIndexSet &sections);
    void insertRowAtIndexPath(const KKIndexPath &path) { insertRowsAtIndexPaths({path}); }
    void insertRowsAtIndexPaths(const KKIndexPathList &paths);
    void deleteSection(int section) { deleteSections({section}); }
    void deleteSections(const KKIndexSet &sections);
    void deleteRowAtIndexPath(const KKIndexPath &path) { deleteRowsAtIndexPaths({path}); }
    void deleteRowsAtIndexPaths(const KKIndexPathList &paths);
    void reloadSection(int section) { reloadSections({section}, false); }
    void reloadSections(const KKIndexSet &sections, bool reloadRows);
    void reloadRowAtIndexPath(const KKIndexPath &path) { reloadRowsAtIndexPaths({path}); }
    void reloadRowsAtIndexPaths(const KKIndexPathList &paths);
    void noteHeightOfRowsWithIndexPathsChanged(const KKIndexPathList &paths);

    // Cells by identifier: a factory per identifier; dequeue answers a reused
    // cell, else a new one from the factory (its identifier set), else null
    // (the empty-view identifier always gives a plain widget).
    void registerClass(const QString &identifier, std::function<QWidget *()> factory);
    template <class Cell>
    void registerClass(const QString &identifier)
    {
        registerClass(identifier, [] {
            auto *cell = new Cell;
            if constexpr (std::is_base_of_v<KKTemplateView, Cell>)
                cell->build();
            return cell;
        });
    }
    QWidget *dequeueReusableCellWithIdentifier(const QString &identifier);

    // Existing cells and paths only; nothing is made. Empty when none.
    QList<QWidget *> visibleCells() const;
    KKIndexPathList indexPathsForRowsInRect(const QRect &contentRect) const;
    KKIndexPathList indexPathsForVisibleRows() const;

    // --- index conversion -------------------------------------------------------------------
    std::optional<KKIndexPath> indexPathForRow(int row) const; // none for headers and the footer
    int rowForIndexPath(const KKIndexPath &path) const;        // -1 when not shown
    KKIndexPathList indexPathsWithIndexes(const KKIndexSet &rows) const;
    KKIndexSet indexesWithIndexPaths(const KKIndexPathList &paths) const;

    // --- selection ------------------------------------------------------------------------
    void selectRowsAtIndexPaths(const KKIndexPathList &paths);
    void selectRowAtIndexPath(const KKIndexPath &path) { selectRowsAtIndexPaths({path}); }
    void selectRowAtIndexPath(const KKIndexPath &path, KKRowListView::ScrollPosition position);
    void scrollToRowAtIndexPath(const KKIndexPath &path, KKRowListView::ScrollPosition position);
    void deselectRowAtIndexPath(const KKIndexPath &path);
    void deselectAll();
    void selectAll();
    std::optional<KKIndexPathList> indexPathsForSelectedRows() const; // nullopt when none
    std::optional<KKIndexPath> indexPathForSelectedRow() const;

    // --- row views -----------------------------------------------------------------------------
    void enumerateAvailableRowViewsUsingBlock(const std::function<void(KKSimpleOutlineRowView *, int row)> &block) const;
    void redrawTableRowViews(bool onlySelected);
    void updateTableRowViewsSelectionImageIfNeeded();
    void layoutTableRowViewSubviews();
    void systemColorsDidChange();
    // What a row view needs of the tree.
    KKSimpleOutlineItemTree::Position positionOfRow(int row) const { return m_tree.position(row); }
    bool showsOutlineCellForSection(int section) const;
    bool isRowSelected(int row) const;

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void showEvent(QShowEvent *event) override;

private:
    // The engine's questions: rows and their views, then clicks and selection.
    int rowListRowCount(KKRowListView *list) override;
    bool rowListIsGroupRow(KKRowListView *list, int row) override;
    int rowListRowHeight(KKRowListView *list, int row) override;
    QWidget *rowListWidgetForRow(KKRowListView *list, int row) override;
    void rowListUpdateRowState(KKRowListView *list, int row, QWidget *widget) override;
    void rowListWillRecycleWidget(KKRowListView *list, int row, QWidget *widget) override;
    KKIndexSet rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal) override;
    bool rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event) override;
    void rowListSelectionDidChange(KKRowListView *list) override;

    KKRowListView *rowList() const override;
    void redrawRowViews(bool onlySelected) override { redrawTableRowViews(onlySelected); }
    void relayoutRowViews(bool refreshCheckmarks) override;
    void refreshCheckmarks() override { updateTableRowViewsSelectionImageIfNeeded(); }

    int sectionCountFromDataSource();
    int rowCountFromDataSource(int section);
    // Tells the engine about a change of the tree.
    void apply(const KKSimpleOutlineItemTree::Change &change, bool inserted);
    bool disclosureHit(int row, const QPoint &viewportPoint) const;

    KKPrivateOutlineView *m_outlineView = nullptr;
    KKSimpleOutlineItemTree m_tree;
    KKSimpleOutlineViewDataSource m_dataSource;
    KKSimpleOutlineViewDelegate m_delegate;
    QPointer<QObject> m_dataSourceContext;
    QPointer<QObject> m_delegateContext;
    bool m_dataSourceGuarded = false;
    bool m_delegateGuarded = false;
    bool m_viewAppeared = false;
    std::optional<KKIndexSet> m_deselectedIndexSet;

    int m_style = 0;
    QPointer<QWidget> m_footerView;
    double m_footerViewHeight = 0;
    double m_rowHeight = -1;
    QColor m_headerBackgroundColor;
    QColor m_cellBackgroundColor;
    bool m_automaticExpandedSection = true;
    QColor m_headerTopSeparatorColor, m_headerBottomSeparatorColor;
    QMarginsF m_headerTopSeparatorInset, m_headerBottomSeparatorInset;
    QMarginsF m_selectionBackgroundInset;
    double m_selectionBackgroundCornerRadius = 0;
};
