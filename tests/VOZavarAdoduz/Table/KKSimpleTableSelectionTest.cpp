/*
 * Tests the simple table's selection through real mouse clicks and programmatic calls, delegate
 * filters on proposed selections, drop validation and the moves a drop reports, and default
 * checkmark images that follow the appearance style. Each test builds its own SimpleTableFixture
 * with a row count and reads the delegate's reports through takeEvents. In the expected lists, a
 * "select N" line appears for each row in the new set, followed by one "set ..." line for the
 * whole set.
 */
#include "KKSimpleTableTestSupport.h"
#include "Appearance/KKAppearanceManager.h"
#include "Image/KKImageView.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

namespace {

// An empty list stands for no selection, which selectedRows reports as nullopt rather than as an
// empty set.
std::optional<KKIndexSet> rows(std::initializer_list<int> list)
{
    if (list.size() == 0)
        return std::nullopt;
    return KKIndexSet(list);
}

} // namespace

TEST(KKSimpleTableSelectionTest, ClickTables)
{
    // One click with its modifiers, the selection expected after it, and the events sent since the
    // previous step.
    struct Step
    {
        int row;
        Qt::KeyboardModifiers modifiers;
        std::optional<KKIndexSet> selected;
        Strings events;
    };
    struct Case
    {
        const char *name;
        int style;
        bool multiple;
        bool allowsEmpty;
        std::vector<Step> steps;
    };
    // Adding a row reports every row of the new set again, so clicking row 4 with row 1 selected
    // reports both. Style 0 toggles; style 1 replaces the selection and never clears it on a
    // repeat click.
    const Case cases[] = {
        {"toggle, empty refused: the selected row stays, nothing is sent", 0, false, false,
         {{2, {}, rows({2}), {"select 2", "set 2"}}, {2, {}, rows({2}), {}}, {4, {}, rows({4}), {"select 4", "set 4"}}}},
        {"toggle, empty allowed: a click deselects", 0, false, true,
         {{2, {}, rows({2}), {"select 2", "set 2"}}, {2, {}, rows({}), {"deselect 2"}}}},
        {"checkmarks with multiple: clicks add and toggle", 2, true, false,
         {{1, {}, rows({1}), {"select 1", "set 1"}},
          {4, {}, rows({1, 4}), {"select 1", "select 4", "set 1 4"}},
          {1, {}, rows({4}), {"deselect 1"}}}},
        {"style 3 clicks like style 2", 3, true, false,
         {{2, {}, rows({2}), {"select 2", "set 2"}}, {5, {}, rows({2, 5}), {"select 2", "select 5", "set 2 5"}}}},
        {"platform clicks: the selected row stays, a click replaces", 1, true, false,
         {{2, {}, rows({2}), {"select 2", "set 2"}}, {2, {}, rows({2}), {}}, {4, {}, rows({4}), {"select 4", "set 4"}}}},
        {"shift passes through to range selection", 0, true, false,
         {{1, {}, rows({1}), {"select 1", "set 1"}},
          {3, Qt::ShiftModifier, rows({1, 2, 3}), {"select 1", "select 2", "select 3", "set 1 2 3"}}}},
        {"shift on a selected row does not toggle it", 0, true, true,
         {{1, {}, rows({1}), {"select 1", "set 1"}}, {1, Qt::ShiftModifier, rows({1}), {}}}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh eight-row table, with every selection setting made before the
        // table is shown.
        SimpleTableFixture f(8);
        f.table->setSelectionStyle(c.style);
        f.table->setAllowsMultipleSelection(c.multiple);
        f.table->setAllowsEmptySelection(c.allowsEmpty);
        f.show();
        int index = 0;
        for (const Step &step : c.steps) {
            f.click(step.row, step.modifiers);
            EXPECT_EQ(f.table->selectedRows(), step.selected) << c.name << ", step " << index;
            EXPECT_EQ(f.takeEvents(), step.events) << c.name << ", step " << index;
            ++index;
        }
    }
}

TEST(KKSimpleTableSelectionTest, DelegateFiltersProposals)
{
    SimpleTableFixture f(8);
    f.table->setAllowsMultipleSelection(true);
    f.table->setAllowsEmptySelection(true);
    KKSimpleTableViewDelegate delegate;
    delegate.canSelectRow = [](KKSimpleTableView *, int row) { return row != 3; };
    delegate.willSelectRow = [](KKSimpleTableView *, int) { return false; }; // not asked: canSelectRow wins
    delegate.willDeselectRow = [](KKSimpleTableView *, int row) { return row != 5; };
    f.recordDelegate(delegate);
    f.table->setSelectionStyle(2);
    f.show();
    // Row 3 cannot be selected: the click changes nothing, no checkmark is visible, and its cell
    // keeps x 0 as in the "not selectable" layout case.
    f.click(3);
    EXPECT_EQ(f.table->selectedRows(), std::nullopt);
    EXPECT_EQ(f.table->rowViewForRow(3)->existingCheckmarkImageView() == nullptr
                  || f.table->rowViewForRow(3)->existingCheckmarkImageView()->isHidden(),
              true);
    EXPECT_EQ(f.table->cellAtRow(3)->geometry().left(), 0);
    f.click(5);
    // The second click proposes deselecting row 5, and willDeselectRow refuses it.
    f.click(5); // the delegate keeps it
    EXPECT_EQ(f.table->selectedRows(), rows({5}));
    f.takeEvents();

    KKSimpleTableViewDelegate whole;
    whole.willSelectRowsAtIndexesSet = [](KKSimpleTableView *, const KKIndexSet &) { return KKIndexSet{6, 7}; };
    // This replaces the whole delegate, so the earlier row filters no longer apply; the set-level
    // filter turns the click on row 0 into rows 6 and 7.
    f.recordDelegate(whole);
    f.click(0);
    EXPECT_EQ(f.table->selectedRows(), rows({6, 7}));
    EXPECT_EQ(f.takeEvents(), (Strings{"select 6", "select 7", "set 6 7"}));
}

TEST(KKSimpleTableSelectionTest, TurningSelectionOffClearsAndRefuses)
{
    SimpleTableFixture f(5);
    f.show();
    f.table->selectRow(2);
    f.table->setAllowsSelection(false);
    EXPECT_EQ(f.table->selectedRows(), std::nullopt);
    f.click(1);
    EXPECT_EQ(f.table->selectedRows(), std::nullopt);
}

TEST(KKSimpleTableSelectionTest, ProgrammaticSelectionAndDoubleClick)
{
    SimpleTableFixture f(30);
    // -2 matches no row and not -1, so any report of a double click changes it.
    int doubleClicked = -2;
    KKSimpleTableViewDelegate delegate;
    delegate.didDoubleClickRow = [&](KKSimpleTableView *, int row) { doubleClicked = row; };
    f.recordDelegate(delegate);
    f.table->setAllowsMultipleSelection(true);
    f.show();
    f.table->selectRows({});
    EXPECT_EQ(f.table->selectedRows(), std::nullopt);
    f.table->selectRows({2, 5});
    EXPECT_EQ(f.takeEvents(), (Strings{"select 2", "select 5", "set 2 5"}));
    EXPECT_EQ(f.table->numberOfSelectedRows(), 2);
    // With several rows selected, selectedRow gives the lowest one.
    EXPECT_EQ(f.table->selectedRow(), 2);
    f.table->selectRow(25, false, KKRowListView::ScrollPosition::Bottom);
    // The expected offset places row 25's bottom, 26 rows of 20 px = 520, at the bottom of a 220
    // px viewport: 520 - 220 = 300.
    EXPECT_EQ(f.table->tableView()->contentOffset(), 26 * 20 - 220);
    QTest::mouseDClick(f.table->tableView()->viewport(), Qt::LeftButton, {}, f.pointOf(22));
    EXPECT_EQ(doubleClicked, 22);
}

TEST(KKSimpleTableSelectionTest, DragSortingDeselectsAndShowsHandles)
{
    SimpleTableFixture f(4);
    f.show();
    f.table->selectRow(1);
    // Turning on drag sorting clears the selection.
    f.table->setDragSortStyle(2);
    EXPECT_EQ(f.table->selectedRows(), std::nullopt);
    auto *rowView = f.table->rowViewForRow(0);
    ASSERT_NE(rowView->existingSortImageView(), nullptr);
    // The handle is centred in a 20 px row: (20 - 10) / 2 = 5, with x 266 as in the layout test.
    EXPECT_EQ(rowView->existingSortImageView()->geometry(), QRect(266, 5, 14, 10));
    f.table->setDragSortStyle(1);
    EXPECT_EQ(rowView->existingSortImageView(), nullptr);
}

TEST(KKSimpleTableDropTest, DropValidation)
{
    SimpleTableFixture f(10);
    f.show();
    struct Case
    {
        KKIndexSet rows;
        int row;
        bool accepted;
    };
    // The cases fit a rule that refuses any target from the set's first row through one past its
    // last: {2} at 2 or 3, {1, 2} at 3, {4, 5} at 4, and {1, 3} at 2 are refused, while targets
    // outside that span are accepted.
    const Case cases[] = {
        {{2}, 2, false}, {{2}, 3, false}, {{2}, 0, true},  {{2}, 5, true},     {{1, 2}, 5, true},
        {{3, 4}, 0, true}, {{1, 3}, 2, false}, {{1, 2}, 3, false}, {{1, 2}, 0, true}, {{4, 5}, 4, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(f.table->validateDrop(c.rows, c.row), c.accepted) << *c.rows.begin() << " -> " << c.row;
}

TEST(KKSimpleTableDropTest, MovesLandWhereTheyShould)
{
    struct Case
    {
        KKIndexSet rows;
        int row;
        std::vector<std::pair<int, int>> moves;
        std::vector<int> order; // data rows by their first place, after the drop
    };
    // Each move is reported against the rows as they stand after the earlier moves: {2} to 5
    // becomes (2, 4) because row 2 leaves the rows above the target, and {1, 2} to 5 moves row 1
    // twice, since the old row 2 has become row 1.
    const Case cases[] = {
        {{2}, 0, {{2, 0}}, {2, 0, 1, 3, 4, 5}},
        {{2}, 5, {{2, 4}}, {0, 1, 3, 4, 2, 5}},
        {{1, 2}, 5, {{1, 4}, {1, 4}}, {0, 3, 4, 1, 2, 5}},
        {{3, 4}, 0, {{3, 0}, {4, 1}}, {3, 4, 0, 1, 2, 5}},
    };
    for (const Case &c : cases) {
        SimpleTableFixture f(6);
        std::vector<std::pair<int, int>> moves;
        KKSimpleTableViewDelegate delegate;
        delegate.moveRowToRow = [&](KKSimpleTableView *, int from, int to) { moves.emplace_back(from, to); };
        f.recordDelegate(delegate);
        // Drag sort style 1 shows no handles but still lets drops through.
        f.table->setDragSortStyle(1);
        f.show();
        ASSERT_TRUE(f.table->validateDrop(c.rows, c.row));
        EXPECT_TRUE(f.table->acceptDrop(c.rows, c.row));
        EXPECT_EQ(moves, c.moves) << *c.rows.begin() << " -> " << c.row;
        std::vector<int> order;
        for (int row = 0; row < 6; ++row)
            order.push_back(static_cast<CountingCell *>(f.table->cellAtRow(row))->row);
        EXPECT_EQ(order, c.order) << *c.rows.begin() << " -> " << c.row;
    }
}

TEST(KKSimpleTableDropTest, OneCallForTheSetWhenOnlyThatIsImplemented)
{
    SimpleTableFixture f(6);
    std::vector<std::pair<KKIndexSet, int>> calls;
    KKSimpleTableViewDelegate delegate;
    delegate.moveRowsAtIndexesSetToRow = [&](KKSimpleTableView *, const KKIndexSet &set, int to) {
        calls.emplace_back(set, to);
    };
    // canMoveRow refuses only row 0, so the set {1, 2} goes through unchanged in one set-level
    // call.
    delegate.canMoveRow = [](KKSimpleTableView *, int row) { return row != 0; };
    f.recordDelegate(delegate);
    f.table->setDragSortStyle(1);
    f.show();
    f.table->acceptDrop({1, 2}, 5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::pair<KKIndexSet, int>{{1, 2}, 5}));
}

TEST(KKSimpleTableSelectionTest, DefaultCheckmarksFollowTheSystemColours)
{
    for (int style : {2, 3}) {
        SimpleTableFixture f(3);
        f.table->setSelectionStyle(style);
        f.show();
        f.table->selectRow(0);
        const QImage before = f.table->selectedImage();
        auto *manager = KKAppearanceManager::shared();
        // The appearance manager is shared by every test, so each switch to Dark is undone to
        // Light before the next case.
        manager->setForcedStyle(KKAppearanceManager::Dark); // another accent colour
        const QImage after = f.table->selectedImage();
        EXPECT_NE(before, after) << style;
        // The checkmark view already shows the new default image, without any further call from
        // the test.
        EXPECT_EQ(f.table->rowViewForRow(0)->existingCheckmarkImageView()->image(), after) << style;
        manager->setForcedStyle(KKAppearanceManager::Light);
    }
    // An image set by the owner stays.
    SimpleTableFixture f(3);
    f.table->setSelectionStyle(2);
    QImage own(16, 16, QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::red);
    f.table->setSelectedImage(own);
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    // An image set by the owner is kept when the style changes.
    EXPECT_EQ(f.table->selectedImage(), own);
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
}
