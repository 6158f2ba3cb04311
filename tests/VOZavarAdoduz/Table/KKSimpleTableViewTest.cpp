/*
 * Exercises KKSimpleTableView through SimpleTableFixture. The tests cover cell creation and reuse
 * while scrolling, dequeueing by identifier, and the footer as an extra engine row kept out of row
 * reports. They also cover row heights, loading deferred until the first show, row edits, a
 * delegate whose context dies, footer replacement and floating group rows. Each test builds its
 * own fixture and shows it before checking geometry, since nothing loads until the table is first
 * shown.
 */
#include "KKSimpleTableTestSupport.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QScrollBar>

using Strings = std::vector<std::string>;

TEST(KKSimpleTableViewTest, TenThousandRowsMakeOnlyVisibleCellsAndReuseThemWhileScrolling)
{
    CountingCell::instances = 0;
    SimpleTableFixture f(10000);
    f.show();
    // 220 / 20 = 11 rows exactly fill the fixture's default 220 px height.
    const int visible = 11; // 220 px of 20 px rows
    EXPECT_EQ(CountingCell::instances, visible);
    auto *bar = f.table->tableView()->verticalScrollBar();
    for (int step = 0; step < 100; ++step) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // The bound allows the visible rows, one more for a row cut by the scroll position, and
        // the reuse pool's limit; a table that kept a cell for every row passed would fail here.
        ASSERT_LE(CountingCell::instances, visible + 1 + f.table->tableView()->poolLimit());
    }
    bar->setValue(bar->maximum());
    // At the maximum offset the last row, 9999, must be among the visible rows.
    EXPECT_EQ(f.table->visibleRows()->count(9999), 1u);
    EXPECT_LE(CountingCell::instances, visible + 1 + f.table->tableView()->poolLimit());
    EXPECT_EQ(static_cast<CountingCell *>(f.table->cellAtRow(9999))->row, 9999);
}

TEST(KKSimpleTableViewTest, DequeueAnswersRegisteredClassesOnly)
{
    SimpleTableFixture f(0);
    QWidget *cell = f.table->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    ASSERT_NE(dynamic_cast<CountingCell *>(cell), nullptr);
    EXPECT_EQ(static_cast<KKSimpleTableViewCell *>(cell)->reuseIdentifier(), QStringLiteral("cell"));
    EXPECT_EQ(f.table->dequeueReusableCellWithIdentifier(QStringLiteral("unknown")), nullptr);
    // An empty identifier answers nothing, like an unknown one.
    EXPECT_EQ(f.table->dequeueReusableCellWithIdentifier(QString()), nullptr);
    // The dequeued cell was never handed to the table, so the test deletes it itself.
    delete cell;
}

TEST(KKSimpleTableViewTest, FooterIsOneExtraRowLeftOutOfRowReports)
{
    SimpleTableFixture f(3);
    auto *footer = new QLabel(QStringLiteral("footer"));
    footer->resize(300, 44);
    f.table->setFooterView(footer);
    f.show();
    // The engine counts the footer as row 3, while the simple table reports only the 3 data rows.
    EXPECT_EQ(f.table->tableView()->numberOfRows(), 4);
    EXPECT_EQ(f.table->numberOfRows(), 3);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(f.table->isFooterViewRow(row), row == 3) << row;
    EXPECT_EQ(f.table->footerViewHeight(), 44);
    EXPECT_EQ(f.table->rectOfRow(3).height(), 44);
    EXPECT_EQ(f.table->rectOfRow(0).height(), 20);
    // Rows 0–2 cover y 0–59 at 20 px each and the 44 px footer starts at 60, so y 70 gives no row
    // and y 25 falls in row 1.
    EXPECT_FALSE(f.table->rowAtPoint(QPoint(10, 70)).has_value()); // on the footer
    EXPECT_EQ(f.table->rowAtPoint(QPoint(10, 25)), KKIndexSet{1});
    EXPECT_EQ(f.table->visibleRows(), (KKIndexSet{0, 1, 2}));
    EXPECT_EQ(f.table->visibleCells().size(), 3);
    EXPECT_EQ(f.table->rowForCell(footer), std::nullopt);
    auto *inside = new QWidget(f.table->cellAtRow(2));
    // A widget inside row 2's cell still answers row 2, while a widget outside the table answers
    // nothing.
    EXPECT_EQ(f.table->rowForCell(inside), KKIndexSet{2});
    QWidget stranger;
    EXPECT_EQ(f.table->rowForCell(&stranger), std::nullopt);

    f.click(3); // the footer can be neither selected
    EXPECT_EQ(f.table->selectedRows(), std::nullopt);
    f.table->setDragSortStyle(1); // nor dragged, nor dropped below
    // With 3 rows plus the footer, a drop at 4 would land below the footer and is refused; 3, just
    // above it, is accepted.
    EXPECT_FALSE(f.table->validateDrop({1}, 4));
    EXPECT_TRUE(f.table->validateDrop({0}, 3));
}

TEST(KKSimpleTableViewTest, ZeroHeightFooterFrameGivesATwentyPixelRow)
{
    SimpleTableFixture f(2);
    auto *footer = new QLabel;
    footer->resize(300, 0);
    f.table->setFooterView(footer);
    f.show();
    // A footer whose frame is zero high falls back to a 20 px row until setFooterViewHeight gives
    // it an explicit height.
    EXPECT_EQ(f.table->rectOfRow(2).height(), 20);
    f.table->setFooterViewHeight(60);
    EXPECT_EQ(f.table->rectOfRow(2).height(), 60);
}

TEST(KKSimpleTableViewTest, HeightsFollowRowHeightAndTheDelegate)
{
    SimpleTableFixture f(3);
    f.table->setRowHeight(32);
    f.show();
    EXPECT_EQ(f.table->rectOfRow(1), QRect(0, 32, f.table->tableView()->viewport()->width(), 32));
    KKSimpleTableViewDelegate delegate;
    delegate.heightOfRow = [](KKSimpleTableView *, int row) { return 10.0 + row; };
    f.recordDelegate(delegate);
    // heightOfRow takes over from setRowHeight: rows 0 and 1 are 10 and 11 px, so row 2 starts at
    // 21.
    EXPECT_EQ(f.table->rectOfRow(2).top(), 21);
}

TEST(KKSimpleTableViewTest, ReloadWaitsUntilTheTableIsFirstShown)
{
    SimpleTableFixture f(5);
    f.table->reloadData();
    // reloadData before the first show asks the data source nothing and leaves the count at 0.
    EXPECT_EQ(f.countQueries, 0);
    EXPECT_EQ(f.table->numberOfRows(), 0);
    f.show();
    EXPECT_EQ(f.countQueries, 1);
    // All 5 rows fit in 220 px, so the first load asks once for each cell.
    EXPECT_EQ(f.cellQueries, 5);
    EXPECT_EQ(f.table->numberOfRows(), 5);
    f.window->hide();
    f.show();
    EXPECT_EQ(f.countQueries, 1); // shown again: no second load
}

TEST(KKSimpleTableViewTest, RowsInAnAreaWithoutCellsAreNil)
{
    SimpleTableFixture f(100);
    f.show();
    // The rect near y 1500 lies far below the rows on screen, where no cells exist, so the answer
    // is empty; y 30–49 touches rows 1 and 2.
    EXPECT_FALSE(f.table->rowsInRect(QRect(0, 1500, 300, 40)).has_value());
    EXPECT_EQ(f.table->rowsInRect(QRect(0, 30, 300, 20)), (KKIndexSet{1, 2}));
}

TEST(KKSimpleTableViewTest, InsertRemoveAndReloadReachTheEngine)
{
    SimpleTableFixture f(4);
    f.show();
    // The source's count changes before each edit so it matches the table afterwards: 4 + 2 = 6,
    // then 6 − 3 = 3.
    f.rows = 6;
    f.table->insertRowsAtIndexes({1, 2});
    EXPECT_EQ(f.table->numberOfRows(), 6);
    f.rows = 3;
    f.table->removeRowsAtIndexes({0, 4, 5});
    EXPECT_EQ(f.table->numberOfRows(), 3);
    const int before = f.cellQueries;
    f.table->reloadDataForRow(1);
    // Reloading one row asks for exactly one new cell.
    EXPECT_EQ(f.cellQueries, before + 1);
    f.table->hideRowsAtIndexes({0});
    EXPECT_EQ(f.table->hiddenRowIndexes(), KKIndexSet{0});
    // With row 0 hidden, row 1 moves up to the top.
    EXPECT_EQ(f.table->rectOfRow(1).top(), 0);
}

TEST(KKSimpleTableViewTest, ADestroyedDelegateContextIsNeverCalled)
{
    SimpleTableFixture f(5);
    f.show();
    int calls = 0;
    auto context = std::make_unique<QObject>();
    KKSimpleTableViewDelegate delegate;
    delegate.didSelectRow = [&calls](KKSimpleTableView *, int) { ++calls; };
    f.table->setDelegate(context.get(), delegate);
    f.click(1);
    EXPECT_EQ(calls, 1);
    // Destroying the context clears the delegate, so the next click reaches no callback.
    context.reset();
    EXPECT_EQ(f.table->delegate(), nullptr);
    f.click(2);
    EXPECT_EQ(calls, 1);
}

TEST(KKSimpleTableViewTest, AReplacedFooterIsKeptNotRecycled)
{
    SimpleTableFixture f(2);
    QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    first->resize(300, 30);
    f.table->setFooterView(first);
    f.show();
    auto *second = new QLabel(QStringLiteral("second"));
    second->resize(300, 30);
    f.table->setFooterView(second);
    // Delivers pending deferred deletions, so a replaced footer queued for deletion would already
    // be gone by the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->parentWidget(), f.table);
    EXPECT_EQ(f.table->cellAtRow(2), second);
    f.table->setFooterView(nullptr);
    // Clearing the footer brings the engine's count back to the 2 data rows.
    EXPECT_EQ(f.table->numberOfRows(), 2);
    EXPECT_EQ(f.table->tableView()->numberOfRows(), 2);
}

TEST(KKSimpleTableViewTest, GroupRowsFloatOnceTheDelegateNamesThem)
{
    SimpleTableFixture f(60);
    EXPECT_FALSE(f.table->tableView()->floatsGroupRows());
    KKSimpleTableViewDelegate delegate;
    delegate.isGroupRow = [](KKSimpleTableView *, int row) { return row % 20 == 0; };
    f.recordDelegate(delegate);
    // Naming group rows through isGroupRow switches floating on before the table is even shown.
    EXPECT_TRUE(f.table->tableView()->floatsGroupRows());
    f.show();
    // Offset 500 is the top of row 25; the nearest group row above it is 20, which floats at the
    // viewport's top, y 0.
    f.table->tableView()->setContentOffset(25 * 20);
    EXPECT_EQ(f.table->tableView()->floatingGroupRow(), 20);
    EXPECT_EQ(f.table->rowViewForRow(20)->geometry().top(), 0);
}
