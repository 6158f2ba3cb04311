#pragma once

#include "List/KKIndexSet.h"
#include "List/KKRowHeights.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class KKRowListAdapter;

// The one list engine under every view-based list of the kit: a scroll area
// whose rows are real widgets, made only for the rows on screen and recycled
// through reuse queues by identifier. Row heights come from the adapter and
// are kept as prefix sums, so finding the row at a y is O(log n) and a list of
// 100,000 rows costs no more widgets than a list of 20. It carries the row
// selection (proposed by clicks and keys, filtered by the adapter), floating
// group rows, and drag moves inside the list (a private MIME type; drops
// from other lists or programs are refused). See KKRowListAdapter for what it
// asks of the list built on it.
class KKRowListView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ScrollPosition { Visible, Top, Middle, Bottom };

    explicit KKRowListView(QWidget *parent = nullptr);
    ~KKRowListView() override;

    // Not owned; the adapter owns or outlives the list. Setting it reloads.
    void setAdapter(KKRowListAdapter *adapter);
    KKRowListAdapter *adapter() const { return m_adapter; }

    // --- rows ---------------------------------------------------------------
    void reloadData();
    // Widgets of these rows are asked for again (heights stay).
    void reloadRows(const KKIndexSet &rows);
    // The adapter's count must already include / exclude the rows.
    void insertRows(int row, int count);
    void removeRows(int row, int count);
    // One row to `to`, its place once moved; selection and widgets follow.
    void moveRow(int from, int to);
    void noteHeightOfRowsChanged(const KKIndexSet &rows);
    void hideRows(const KKIndexSet &rows);
    void unhideRows(const KKIndexSet &rows);
    const KKIndexSet &hiddenRows() const { return m_hidden; }
    // Layout waits while updates are open (nested pairs count).
    void beginUpdates();
    void endUpdates();
    bool hasOpenUpdates() const { return m_updateDepth > 0; }
    int numberOfRows() const { return m_count; }

    // --- geometry (content y runs from the top of the first row) -----------
    QRect rectOfRow(int row) const; // content coordinates; null outside
    int rowAtContentY(qint64 y) const;
    int rowAt(const QPoint &viewportPoint) const; // -1 on empty space
    // First and last row intersecting the viewport (-1, -1 when none).
    std::pair<int, int> visibleRange() const;
    qint64 contentHeight() const { return m_heights.totalHeight(); }
    int contentOffset() const;
    void setContentOffset(int y);
    void scrollToRow(int row, ScrollPosition position = ScrollPosition::Visible);
    // The gap a drop at this viewport point proposes: row r means "before r"
    // (r == numberOfRows() is below the last row).
    int dropRowAt(const QPoint &viewportPoint) const;

    // --- widgets ------------------------------------------------------------
    static void setReuseIdentifier(QWidget *widget, const QString &identifier);
    static QString reuseIdentifier(const QWidget *widget);
    // A recycled widget of that identifier, or null.
    QWidget *dequeueReusableWidget(const QString &identifier);
    // Hands a widget (a row's or a part of one) to its reuse queue; one
    // without an identifier is deleted.
    void enqueueReusableWidget(QWidget *widget);
    // The live widget of a row; with `make`, one is asked of the adapter when
    // the row has none (it goes back to the queue at the next layout pass
    // when the row is off screen).
    QWidget *widgetForRow(int row, bool make = false);
    int rowForWidget(const QWidget *widget) const; // -1 when not a live row widget
    // Live row widgets by row, ascending.
    const std::map<int, QWidget *> &liveRows() const { return m_live; }
    // Widgets the list holds: live rows plus the reuse queues.
    int liveWidgetCount() const;
    int pooledWidgetCount() const;
    // Most widgets kept per identifier once a layout pass is over.
    void setPoolLimit(int limit);
    int poolLimit() const { return m_poolLimit; }

    // --- group rows ----------------------------------------------------------
    // Floating group rows: the last group row above the top stays pinned at
    // the top until the next one pushes it away.
    void setFloatsGroupRows(bool floats);
    bool floatsGroupRows() const { return m_floatsGroupRows; }
    bool isGroupRow(int row) const;
    int floatingGroupRow() const { return m_floatingRow; }

    // --- selection ------------------------------------------------------------
    void setAllowsMultipleSelection(bool allows) { m_allowsMultiple = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultiple; }
    const KKIndexSet &selectedRows() const { return m_selected; }
    bool isRowSelected(int row) const { return m_selected.count(row) > 0; }
    int selectedRow() const { return m_selected.empty() ? -1 : *m_selected.begin(); }
    int numberOfSelectedRows() const { return static_cast<int>(m_selected.size()); }
    // Programmatic changes pass no filter; each real change is reported.
    void selectRows(const KKIndexSet &rows, bool extend = false);
    void deselectRow(int row);
    void selectAll();
    void deselectAll();
    // The row of the last press or double click (-1 on empty space).
    int clickedRow() const { return m_clickedRow; }
    // Focus in an active window: selections draw in the accent colour.
    bool isEmphasized() const;
    // True while a key, not a click, proposes the selection: an arrow onto a
    // header is a step, not a click on it.
    bool isProposingByKey() const { return m_proposingByKey; }

    // --- drag moves -------------------------------------------------------------
    static QString dragMimeType();
    const KKIndexSet &draggingRows() const { return m_dragRows; }
    // Whether a drop with this payload from this source may enter the list:
    // only this list's own drags.
    bool acceptsDrag(const class QMimeData *data, const QObject *source) const;
    // The drop path without a drag session (what dropEvent runs).
    bool validateDrop(const KKIndexSet &rows, int row) const;
    bool performDrop(const KKIndexSet &rows, int row);

signals:
    void selectionDidChange();
    void contentOffsetChanged(int y);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The menu key (which the platform turns into a keyboard context menu)
    // and Shift+F10 open the current row's menu, where the row has one.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // Places the rows on screen: recycles those that left, asks for those
    // that came, positions all. Runs after every change of rows, size or
    // offset (deferred while updates are open or the list is hidden).
    void layoutRows();

    // A press moved far enough on draggable rows: runs the drag session
    // (the list's own MIME type, the rows' picture) and remembers the rows.
    virtual void startDrag(const KKIndexSet &rows);

private:
    void updateScrollBar();
    int heightFromAdapter(int row);
    void recycle(int row, QWidget *widget);
    QWidget *makeWidget(int row);
    void trimPool();
    void refreshRowStates();
    void setSelection(KKIndexSet rows);
    // False when the adapter's answer destroyed the list.
    bool proposeSelection(const KKIndexSet &proposal);
    void remapRows(const std::function<int(int)> &map);
    void rebuildGroupRows();
    int groupRowAtOrBefore(int row) const;
    int groupRowAfter(int row) const;
    void showDropIndicator(int row);
    void hideDropIndicator();

    KKRowListAdapter *m_adapter = nullptr;
    int m_count = 0;
    KKRowHeights m_heights;
    KKIndexSet m_hidden;
    std::map<int, QWidget *> m_live;
    QHash<QString, std::vector<QWidget *>> m_pool;
    int m_poolLimit = 4;
    int m_updateDepth = 0;
    bool m_layingOut = false;
    bool m_layoutAgain = false;

    bool m_floatsGroupRows = false;
    std::vector<int> m_groupRows; // ascending, only while floating
    int m_floatingRow = -1;

    bool m_allowsMultiple = false;
    KKIndexSet m_selected;
    int m_anchorRow = -1;
    int m_clickedRow = -1;
    int m_pressRow = -1;
    QPoint m_pressPosition;
    bool m_selectOnRelease = false;
    bool m_proposingByKey = false;
    bool m_routingMenu = false;
    bool m_routedMenuUnhandled = false;

    KKIndexSet m_dragRows;
    QWidget *m_dropIndicator = nullptr;
};
