#pragma once

#include "Base/Scroll/ZTScrollView.h"
#include "Base/Table/ZTTableViewDataSource.h"
#include "Base/Table/ZTTableViewDelegate.h"
#include "List/KKRowListCellAdapter.h"
#include "List/KKSectionRowMap.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

class KKRowListView;
class ZTTableRowView;
class ZTTableViewCell;

// The sectioned list of the older screens. Screens speak index paths
// [section, row] to it, with a data source and a delegate of its own: sections
// with optional header rows (row -1) and footer rows (row -2), cells reused by
// identifier with three built-in styles, row heights from the delegate, a
// multi-select mode the cells show, row and section edits, scrolling a row
// to the top. A click tells the delegate and selects nothing.
//
// Underneath it is the kit's row-list engine (documnetTableView) with flat
// row numbers; the table maps index paths onto them (KKSectionRowMap) and is
// the engine's adapter. Being a ZTScrollView, it also sends the scroll
// events and hosts the pull-to-refresh controls.
class ZTTableView : public ZTScrollView, private KKRowListCellAdapter
{
    Q_OBJECT
public:
    static inline const QString kDefaultIdentifier = QStringLiteral("kZTTableViewCellStyleDefaultIdentifier");
    static inline const QString kValue1Identifier = QStringLiteral("kZTTableViewCellStyleValue1Identifier");
    static inline const QString kSubtitleIdentifier = QStringLiteral("kZTTableViewCellStyleSubtitleIdentifier");
    static inline const QString kHeaderIdentifier = QStringLiteral("kZTTableViewCellStyleHeaderIdentifier");
    static inline const QString kFooterIdentifier = QStringLiteral("kZTTableViewCellStyleFooterIdentifier");
    static inline const QString kRowViewIdentifier = QStringLiteral("kDEFAULT_TABLE_ROW_VIEW_ID");
    // Rows a height of 0 (or no height) gives.
    static constexpr double kDefaultRowHeight = 25.0;

    explicit ZTTableView(QWidget *parent = nullptr);
    explicit ZTTableView(int style, QWidget *parent = nullptr);
    ~ZTTableView() override;

    KKRowListView *documnetTableView() const { return m_list; }

    // Kept while `context` lives (null context: the caller guarantees they
    // outlive the table). Each refreshes the cached answers and reloads.
    void setDelegate(QObject *context, ZTTableViewDelegate delegate);
    void setDataSource(QObject *context, ZTTableViewDataSource dataSource);
    const ZTTableViewDelegate *tableDelegate() const;
    const ZTTableViewDataSource *dataSource() const;

    // 0 plain (header rows float at the top), 1 grouped.
    int style() const { return m_style; }
    void setStyle(int style);

    bool isSelecting() const { return m_selecting; }
    void setSelecting(bool selecting);

    void reloadData();
    void beginUpdates();
    void endUpdates();

    // --- cells ----------------------------------------------------------------------
    // A reused cell for the identifier, else a new one: the built-in styles
    // by their identifiers, else a registered nib or class. Null (no
    // identifier: the default style) when nothing is registered for it.
    ZTTableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier = QString());
    // A null factory removes the entry.
    void registerClass(const QString &identifier, std::function<QWidget *()> factory);
    template <class Cell>
    void registerClass(const QString &identifier)
    {
        registerClass(identifier, [] { return KKMake<Cell>(); });
    }
    // Views made by a layout resource; only ZTTableViewCells are handed out.
    void registerNib(const QString &identifier, std::function<QWidget *()> factory);

    QWidget *cellForRowAtIndexPath(const KKIndexPath &path);
    QList<QWidget *> visibleCells() const;
    std::vector<KKIndexPath> indexPathsForVisibleRows() const;

    // --- edits (the animation argument is accepted and not used) -----------------------
    void insertRowAtIndexPath(const KKIndexPath &path, int animation = 0);
    void deleteRowAtIndexPath(const KKIndexPath &path, int animation = 0);
    void zt_insertRowAtIndexPath(const std::optional<KKIndexPath> &path, int animation = 0);
    void zt_deleteRowAtIndexPath(const std::optional<KKIndexPath> &path, int animation = 0);
    void moveRowAtIndexPath(const KKIndexPath &from, const KKIndexPath &to);
    void reloadRowAtIndexPath(const std::optional<KKIndexPath> &path, int animation = 0);
    void reloadRowHeightAtIndexPath(const std::optional<KKIndexPath> &path);
    void noteHeightOfRowsWithIndexPathChanged(const std::optional<KKIndexPath> &path)
    {
        reloadRowHeightAtIndexPath(path);
    }
    void reloadHeaderHeightAtSection(int section);
    void reloadFooterHeightAtSection(int section);
    // Without header rows these reload the whole table.
    void insertSection(int section, int animation = 0);
    void deleteSection(int section, int animation = 0);
    void reloadSection(int section);

    void scrollToRowAtIndexPath(const std::optional<KKIndexPath> &path, bool animated);
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }

    // --- flat rows ----------------------------------------------------------------------
    std::optional<KKIndexPath> getIndexPathWithRow(int row) const;
    int getRowIndexWithIndexPath(const KKIndexPath &path) const; // -1 outside
    bool isHeaderWithRow(int row) const;
    bool isFooterWithRow(int row) const;
    bool hasHeaderView() const;
    bool hasFooterView() const;
    const KKSectionRowMap &rowMap() const { return m_map; }
    void setupResponds();

    double documentHeight() const override;

private:
    void setUpList();
    void rebuildMap();
    QWidget *viewForRow(int row);
    ZTTableViewCell *makeCell(const QString &identifier);

    // The engine's questions.
    int rowListRowCount(KKRowListView *list) override;
    int rowListRowHeight(KKRowListView *list, int row) override;
    bool rowListIsGroupRow(KKRowListView *list, int row) override;
    QWidget *rowListWidgetForRow(KKRowListView *list, int row) override;
    void rowListWillRecycleWidget(KKRowListView *list, int row, QWidget *widget) override;
    bool rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event) override;
    KKIndexSet rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal) override;

    KKRowListView *m_list = nullptr;
    KKSectionRowMap m_map;
    ZTTableViewDelegate m_tableDelegate;
    ZTTableViewDataSource m_dataSource;
    QPointer<QObject> m_dataSourceContext;
    bool m_dataSourceGuarded = false;
    QHash<QString, std::function<QWidget *()>> m_nibMap;
    int m_style = 0;
    bool m_selecting = false;
    QColor m_backgroundColor;

    bool m_respondsNumberOfRowsInSection = false;
    bool m_respondsHeightForRowAtIndexPath = false;
    bool m_respondsHeightForHeaderInSection = false;
    bool m_respondsHeightForFooterInSection = false;
};
