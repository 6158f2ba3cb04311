/*
 * Drives KKRowListView with a vector-backed TestAdapter and CountedRow widgets. The tests cover
 * virtual layout, widget reuse, row edits, floating group rows, selection by click and key, drag
 * and drop, reuse queues, deferred building and keyboard context menus. Row widgets are built only
 * for visible rows and recycled by reuse identifier, and CountedRow's counters show how many exist
 * and how many were ever made. Most tests use 20 px rows in a 200 by 300 list, so 15 rows fill a
 * screen.
 */
#include "List/KKRowListAdapter.h"
#include "List/KKRowListView.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace {

// A row widget that counts how many exist.
class CountedRow : public QLabel
{
public:
    // instances falls on destruction while made never does; the fixture resets only made, so
    // instances still counts widgets that exist.
    static inline int instances = 0;
    static inline int made = 0;
    CountedRow() { ++instances, ++made; }
    ~CountedRow() override { --instances; }
    int row = -1;
};

// An adapter over a plain vector of heights; group rows and drops by table.
class TestAdapter : public KKRowListAdapter
{
public:
    std::vector<int> heights;
    KKIndexSet groups;
    // When set, filter narrows every proposed selection before it is applied.
    std::function<KKIndexSet(const KKIndexSet &)> filter;
    // Returned from rowListShouldHandleMousePress; false makes the list leave the selection alone
    // on a press.
    bool handlePress = true;
    int selectionChanges = 0;
    std::vector<std::pair<KKIndexSet, int>> drops;
    // Stays -2 until a double click reports a row.
    int doubleClicked = -2;

    int rowListRowCount(KKRowListView *) override { return static_cast<int>(heights.size()); }
    int rowListRowHeight(KKRowListView *, int row) override { return heights[static_cast<size_t>(row)]; }
    bool rowListIsGroupRow(KKRowListView *, int row) override { return groups.count(row) > 0; }
    QWidget *rowListWidgetForRow(KKRowListView *list, int row) override
    {
        // Reuses a queued widget tagged "row" when there is one, or else builds and tags a new
        // one, then rebinds it to this row.
        auto *widget = static_cast<CountedRow *>(list->dequeueReusableWidget(QStringLiteral("row")));
        if (!widget) {
            widget = new CountedRow;
            KKRowListView::setReuseIdentifier(widget, QStringLiteral("row"));
        }
        widget->row = row;
        widget->setText(QString::number(row));
        return widget;
    }
    bool rowListShouldHandleMousePress(KKRowListView *, int, QMouseEvent *) override { return handlePress; }
    KKIndexSet rowListSelectionForProposal(KKRowListView *, const KKIndexSet &proposal) override
    {
        return filter ? filter(proposal) : proposal;
    }
    void rowListSelectionDidChange(KKRowListView *) override { ++selectionChanges; }
    void rowListDoubleClicked(KKRowListView *, int row) override { doubleClicked = row; }
    bool rowListCanDragRow(KKRowListView *, int) override { return true; }
    bool rowListValidateDrop(KKRowListView *, const KKIndexSet &rows, int row) override
    {
        // A drop onto one of the dragged rows is refused.
        return !rows.count(row);
    }
    bool rowListAcceptDrop(KKRowListView *, const KKIndexSet &rows, int row) override
    {
        drops.push_back({rows, row});
        return true;
    }
};

class KKRowListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CountedRow::made = 0;
        list = std::make_unique<KKRowListView>();
        list->resize(200, 300);
    }

    void show(int rows, int height = 20)
    {
        // Fills the adapter with rows of one height, attaches it and lets the list build its
        // visible rows.
        adapter.heights.assign(static_cast<size_t>(rows), height);
        list->setAdapter(&adapter);
        list->show();
        QCoreApplication::processEvents();
    }

    CountedRow *rowWidget(int row) { return static_cast<CountedRow *>(list->widgetForRow(row)); }

    QPoint centreOf(int row)
    {
        const QRect rect = list->rectOfRow(row);
        // rectOfRow is in content coordinates; subtracting the offset gives the point in the
        // viewport.
        return QPoint(rect.center().x(), rect.center().y() - list->contentOffset());
    }

    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, centreOf(row));
    }

    TestAdapter adapter;
    std::unique_ptr<KKRowListView> list;
};

} // namespace

TEST_F(KKRowListViewTest, TenThousandRowsMakeOnlyTheVisibleRowsAndReuseThemWhileScrolling)
{
    show(10000);
    const auto [first, last] = list->visibleRange();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 14); // 300 px of 20 px rows
    // Only the 15 visible rows have widgets.
    EXPECT_EQ(static_cast<int>(list->liveRows().size()), 15);
    EXPECT_EQ(CountedRow::instances, 15);

    for (int step = 0; step < 60; ++step) {
        // Over sixty page steps, live widgets stay within one screen plus the pool limit.
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCoreApplication::processEvents();
        ASSERT_LE(list->liveWidgetCount(), 16 + list->poolLimit());
    }
    // A screen at a time: every new row came from the queue, none was made.
    EXPECT_LE(CountedRow::made, 16 + list->poolLimit());
    // 60 pages of 15 rows leave row 900 at the top, placed at viewport y 0.
    EXPECT_EQ(list->visibleRange().first, 900);
    EXPECT_EQ(rowWidget(900)->row, 900);
    EXPECT_EQ(rowWidget(900)->geometry().top(), 0);

    // Offset 199800 is past the maximum of 200000 - 300 = 199700, so the last screen, rows
    // 9985..9999, shows.
    list->setContentOffset(20 * 9990);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->visibleRange(), std::make_pair(9985, 9999));
    EXPECT_LE(CountedRow::instances, 16 + list->poolLimit());
}

TEST_F(KKRowListViewTest, HeightsFromTheAdapterPlaceRows)
{
    adapter.heights = {20, 44, 10, 30};
    list->setAdapter(&adapter);
    list->show();
    // Row 1 starts below row 0's 20 px, is 44 high and spans the viewport width.
    EXPECT_EQ(list->rectOfRow(1), QRect(0, 20, list->viewport()->width(), 44));
    EXPECT_EQ(rowWidget(2)->geometry().top(), 64);
    EXPECT_EQ(list->rowAt(QPoint(5, 63)), 1);
    EXPECT_EQ(list->rowAt(QPoint(5, 64)), 2);
    // y 250 is below the end of the last row at 104, so no row.
    EXPECT_EQ(list->rowAt(QPoint(5, 250)), -1);
    adapter.heights[0] = 50;
    list->noteHeightOfRowsChanged({0});
    // After row 0 grows to 50, row 2 starts at 50 + 44 = 94.
    EXPECT_EQ(rowWidget(2)->geometry().top(), 94);
    list->hideRows({1});
    // Hiding row 1 removes both its widget and its space, so row 2 starts at 50.
    EXPECT_EQ(list->widgetForRow(1), nullptr);
    EXPECT_EQ(rowWidget(2)->geometry().top(), 50);
    list->unhideRows({1});
    EXPECT_EQ(rowWidget(2)->geometry().top(), 94);
}

TEST_F(KKRowListViewTest, InsertRemoveAndMoveKeepWidgetsAndSelectionInStep)
{
    show(10);
    list->setAllowsMultipleSelection(true);
    list->selectRows({2, 5});
    QWidget *five = list->widgetForRow(5);

    adapter.heights.insert(adapter.heights.begin(), 2, 20);
    // Two rows inserted at the top shift the selection {2, 5} to {4, 7}, and row 5's widget moves
    // with it to row 7 at 7 * 20 = 140.
    list->insertRows(0, 2);
    EXPECT_EQ(list->numberOfRows(), 12);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{4, 7}));
    EXPECT_EQ(list->widgetForRow(7), five);
    EXPECT_EQ(five->geometry().top(), 140);

    const int changes = adapter.selectionChanges;
    adapter.heights.erase(adapter.heights.begin() + 3, adapter.heights.begin() + 5);
    // Removing rows 3 and 4 drops selected row 4 and moves 7 to 5, with one selection change
    // reported.
    list->removeRows(3, 2);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{5}));
    EXPECT_EQ(adapter.selectionChanges, changes + 1); // a selected row went away
    EXPECT_EQ(list->widgetForRow(5), five);

    // Moving row 5 to 0 carries its selection and widget to the top.
    list->moveRow(5, 0);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{0}));
    EXPECT_EQ(list->widgetForRow(0), five);
    EXPECT_EQ(five->geometry().top(), 0);
}

TEST_F(KKRowListViewTest, AnAdapterOutOfStepReloadsEverything)
{
    show(5);
    adapter.heights.assign(9, 20);
    // The list follows the adapter's count of 9, not the 6 the insert implies, and reloads all
    // nine rows.
    list->insertRows(0, 1); // says one, the adapter has four more
    EXPECT_EQ(list->numberOfRows(), 9);
    EXPECT_EQ(list->liveRows().size(), 9u);
}

TEST_F(KKRowListViewTest, GroupRowsFloatUntilTheNextPushesThemAway)
{
    adapter.groups = {0, 40};
    list->setFloatsGroupRows(true);
    show(100);
    EXPECT_EQ(list->floatingGroupRow(), -1); // row 0 stands in its own place
    list->setContentOffset(20 * 10);
    // At offset 200, group row 0 has scrolled off but is pinned at the top, where hits land on it.
    EXPECT_EQ(list->floatingGroupRow(), 0);
    EXPECT_EQ(rowWidget(0)->geometry().top(), 0);
    EXPECT_EQ(list->rowAt(QPoint(5, 5)), 0);
    // Row 40 starts 10 px below the top: the pinned row is pushed up by 10.
    list->setContentOffset(20 * 40 - 10);
    EXPECT_EQ(list->floatingGroupRow(), 0);
    EXPECT_EQ(rowWidget(0)->geometry().top(), -10);
    // At offset 900 row 40 has taken over, and row 0, off screen and no longer pinned, has no
    // widget.
    list->setContentOffset(20 * 45);
    EXPECT_EQ(list->floatingGroupRow(), 40);
    EXPECT_EQ(list->widgetForRow(0), nullptr);
}

TEST_F(KKRowListViewTest, ClicksProposeSelectionsThroughTheAdapter)
{
    show(20);
    click(3);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{3}));
    EXPECT_EQ(list->clickedRow(), 3);
    click(3, Qt::ControlModifier); // single selection: a toggle still selects only one
    list->setAllowsMultipleSelection(true);
    // The Shift click spans from row 3 to row 6.
    click(6, Qt::ShiftModifier);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{3, 4, 5, 6}));
    // Ctrl toggles row 4 out of the multiple selection.
    click(4, Qt::ControlModifier);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{3, 5, 6}));

    adapter.filter = [](const KKIndexSet &proposal) {
        KKIndexSet even;
        for (int row : proposal) {
            if (row % 2 == 0)
                even.insert(row);
        }
        return even;
    };
    // The filter keeps only even rows, so clicking 9 proposes {9} and leaves nothing selected.
    click(9);
    EXPECT_EQ(list->selectedRows(), KKIndexSet{});
    click(8);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{8}));

    adapter.handlePress = false;
    const int changes = adapter.selectionChanges;
    // With presses refused by the adapter, a click neither selects nor reports a change.
    click(10);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{8}));
    EXPECT_EQ(adapter.selectionChanges, changes);

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centreOf(12));
    EXPECT_EQ(adapter.doubleClicked, 12);
}

TEST_F(KKRowListViewTest, KeysMoveTheSelection)
{
    show(50);
    list->setFocus();
    list->selectRows({0});
    // Twenty Down presses from row 0 reach row 20, beyond the 15-row screen, so the list must
    // scroll to it.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(list.get(), Qt::Key_Down);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{20}));
    EXPECT_NE(rowWidget(20), nullptr); // scrolled into view
    QTest::keyClick(list.get(), Qt::Key_Up);
    EXPECT_EQ(list->selectedRows(), (KKIndexSet{19}));
}

TEST_F(KKRowListViewTest, DropsComeOnlyFromThisListsOwnDrags)
{
    show(10);
    QMimeData ours;
    ours.setData(KKRowListView::dragMimeType(), QByteArray());
    QMimeData text;
    text.setText(QStringLiteral("rows"));
    KKRowListView other;

    // No drag of ours running: nothing is accepted, whatever the payload.
    EXPECT_FALSE(list->acceptsDrag(&ours, list->viewport()));
    EXPECT_FALSE(list->acceptsDrag(&ours, nullptr)); // another program
    EXPECT_FALSE(list->acceptsDrag(&ours, other.viewport()));
    EXPECT_FALSE(list->acceptsDrag(&text, list->viewport()));

    // Enter and drop events sent directly, with no drag started by this list, are refused and
    // reach no adapter drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &ours, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &ours, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &drop);
    EXPECT_TRUE(adapter.drops.empty());
}

TEST_F(KKRowListViewTest, DropRowsAndTheAdaptersVerdict)
{
    show(10);
    struct Case { int y; int row; };
    // The top half of a 20 px row targets that row and the bottom half the next: y 9 gives 0 and y
    // 10 gives 1. y 195, in row 9's lower half, and anything below the rows give 10, the end.
    for (const Case c : {Case{0, 0}, {9, 0}, {10, 1}, {29, 1}, {195, 10}, {280, 10}})
        EXPECT_EQ(list->dropRowAt(QPoint(5, c.y)), c.row) << c.y;
    // Dropping row 3 on itself fails the adapter's check, and 11 lies past the 10-row end; 7 is
    // accepted and recorded.
    EXPECT_FALSE(list->performDrop({3}, 3));
    EXPECT_FALSE(list->performDrop({3}, 11));
    EXPECT_TRUE(list->performDrop({3}, 7));
    ASSERT_EQ(adapter.drops.size(), 1u);
    EXPECT_EQ(adapter.drops[0].second, 7);
}

TEST_F(KKRowListViewTest, ReuseQueuesAnswerByIdentifier)
{
    show(3);
    auto *spare = new QLabel;
    KKRowListView::setReuseIdentifier(spare, QStringLiteral("spare"));
    list->enqueueReusableWidget(spare);
    // A queued widget comes back only for its own identifier and only once; once dequeued, the
    // test deletes it itself.
    EXPECT_EQ(list->dequeueReusableWidget(QStringLiteral("other")), nullptr);
    EXPECT_EQ(list->dequeueReusableWidget(QString()), nullptr);
    EXPECT_EQ(list->dequeueReusableWidget(QStringLiteral("spare")), spare);
    EXPECT_EQ(list->dequeueReusableWidget(QStringLiteral("spare")), nullptr);
    delete spare;
}

TEST_F(KKRowListViewTest, NothingIsMadeWhileHiddenOrInsideUpdates)
{
    adapter.heights.assign(100, 20);
    list->setAdapter(&adapter);
    // Attaching to a hidden list builds nothing; showing it builds the 15 visible rows.
    EXPECT_EQ(CountedRow::made, 0);
    list->show();
    EXPECT_EQ(CountedRow::made, 15);
    list->beginUpdates();
    list->setContentOffset(2000);
    EXPECT_EQ(list->visibleRange().first, 85); // clamped to the last screen
    // Inside an update block the offset moves to 85, which is 100 rows less a 15-row screen, but
    // no widgets are built until endUpdates.
    EXPECT_EQ(list->widgetForRow(85), nullptr);
    list->endUpdates();
    EXPECT_NE(list->widgetForRow(85), nullptr);
    EXPECT_NE(list->widgetForRow(99), nullptr);
}

namespace {

// Records the drags a press and move would start, without a drag session.
class DragRecordingList : public KKRowListView
{
public:
    std::vector<KKIndexSet> drags;

protected:
    // Records the rows instead of starting a real drag.
    void startDrag(const KKIndexSet &rows) override { drags.push_back(rows); }
};

class MovableAdapter : public TestAdapter
{
public:
    KKIndexSet fixed;
    // Rows in fixed refuse to be dragged.
    bool rowListCanDragRow(KKRowListView *, int row) override { return !fixed.count(row); }
};

} // namespace

TEST(KKRowListViewDragTest, APressAndMoveDragsThePressedRowOrTheSelection)
{
    MovableAdapter adapter;
    adapter.heights.assign(10, 20);
    adapter.fixed = {4};
    DragRecordingList list;
    list.resize(200, 300);
    list.setAllowsMultipleSelection(true);
    list.setAdapter(&adapter);
    list.show();
    QCoreApplication::processEvents();
    const auto drag = [&](int row) {
        // Press at the row's middle, then a small move and a longer one before release.
        const QPoint from(50, row * 20 + 10);
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(list.viewport(), from + QPoint(0, 4));
        QTest::mouseMove(list.viewport(), from + QPoint(0, 30));
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, from + QPoint(0, 30));
    };
    drag(2);
    ASSERT_EQ(list.drags.size(), 1u);
    EXPECT_EQ(list.drags[0], KKIndexSet{2});

    list.selectRows({1, 3, 4});
    drag(3); // a selected row takes the selection along, less the fixed row
    ASSERT_EQ(list.drags.size(), 2u);
    // Dragging a selected row takes the selection {1, 3, 4} less fixed row 4.
    EXPECT_EQ(list.drags[1], (KKIndexSet{1, 3}));
    EXPECT_EQ(list.selectedRows(), (KKIndexSet{1, 3, 4})); // a drag does not narrow it

    list.selectRows({4});
    drag(4); // nothing of it may move
    // With only fixed row 4 selected nothing can move, so no drag is recorded.
    EXPECT_EQ(list.drags.size(), 2u);
}

namespace {

// A row with a menu of its own, as the fax rows have: it records where the
// menu was asked for.
class RowWithMenu : public QLabel
{
public:
    int row = -1;
    // Set by the adapter to its list of opened rows, which contextMenuEvent appends to.
    std::vector<int> *opened = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        opened->push_back(row);
        event->accept();
    }
};

class MenuAdapter : public TestAdapter
{
public:
    std::vector<int> opened;
    QWidget *rowListWidgetForRow(KKRowListView *list, int row) override
    {
        auto *widget = static_cast<RowWithMenu *>(list->dequeueReusableWidget(QStringLiteral("menu")));
        if (!widget) {
            widget = new RowWithMenu;
            KKRowListView::setReuseIdentifier(widget, QStringLiteral("menu"));
        }
        widget->row = row;
        widget->opened = &opened;
        return widget;
    }
};

} // namespace

TEST(KKRowListMenuKeyTest, TheMenuKeyAndShiftF10OpenTheCurrentRowsMenuWhereverThePointerIs)
{
    MenuAdapter adapter;
    adapter.heights.assign(100, 20);
    KKRowListView list;
    list.resize(200, 300);
    list.setAdapter(&adapter);
    list.show();
    QCoreApplication::processEvents();
    list.setFocus();
    list.selectRows({40});

    // What the platform sends for the menu key: a keyboard context menu at the pointer.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), list.mapToGlobal(QPoint(1, 1)));
    // The keyboard menu opens the menu of the selected row 40, not the row under the pointer at
    // (1, 1), and scrolls row 40 into view.
    QCoreApplication::sendEvent(&list, &menuKey);
    EXPECT_TRUE(menuKey.isAccepted());
    ASSERT_EQ(adapter.opened, (std::vector<int>{40}));
    EXPECT_NE(list.widgetForRow(40), nullptr); // scrolled to the row

    QTest::keyClick(&list, Qt::Key_Down);
    // Down moves the selection to 41, and Shift+F10 opens that row's menu.
    QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(adapter.opened, (std::vector<int>{40, 41}));

    // Plain F10 is not the menu; nothing selected, nothing opens.
    QTest::keyClick(&list, Qt::Key_F10);
    // With nothing selected, a keyboard menu event opens no row menu.
    list.selectRows({});
    QContextMenuEvent none(QContextMenuEvent::Keyboard, QPoint(1, 1), list.mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(&list, &none);
    EXPECT_EQ(adapter.opened, (std::vector<int>{40, 41}));
}

namespace {

// The list's owner, counting the menus that reach it.
class MenuOwner : public QWidget
{
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        ++menus;
        event->accept();
    }
};

} // namespace

TEST(KKRowListMenuKeyTest, ARowWithoutAMenuLeavesTheMenuToTheListsOwnerOnce)
{
    TestAdapter adapter;
    adapter.heights.assign(10, 20);
    MenuOwner owner;
    owner.resize(200, 300);
    auto *list = new KKRowListView(&owner);
    list->resize(200, 300);
    list->setAdapter(&adapter);
    owner.show();
    QCoreApplication::processEvents();
    list->setFocus();
    list->selectRows({3});
    // These row widgets have no menu handler, so the request goes on to the owner, and exactly one
    // reaches it.
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(owner.menus, 1);
}
