/*
 * Tests KKTableRowMap, which flattens sections, their optional header and footer rows and the
 * table header and footer views into one list of engine rows, and maps both ways between engine
 * rows and index paths. By the expected values, row -1 marks a section header, -2 a section
 * footer, -3 the table header view and -4 the table footer view. Further tests cover drop
 * validation over gaps between rows, moves that keep row models and report engine moves, and edits
 * that return the engine rows they touch.
 */
#include "SectionTable/KKTableRowMap.h"

#include <gtest/gtest.h>

namespace {

using Map = KKTableRowMap;

// KKIndexPathForRow takes the row first, so this swaps the arguments and lets the tests read
// section, row.
KKIndexPath rowPath(qint64 section, qint64 row)
{
    return KKIndexPathForRow(row, section);
}

// Table header view, section 0 (title header, 2 rows), section 1 (1 row and
// a footer), table footer view: seven rows.
Map sevenRows()
{
    Map map;
    map.setHasTableHeaderView(true);
    map.setHasTableFooterView(true);
    // makeSection takes (header, number of data rows, footer), as sevenRows' comment and the
    // checks below bear out.
    map.sections().push_back(Map::makeSection(true, 2, false));
    map.sections().push_back(Map::makeSection(false, 1, true));
    return map;
}

TEST(KKTableRowMap, SevenRowExampleRoundTrips)
{
    const Map map = sevenRows();
    ASSERT_EQ(map.rowCount(), 7);
    // Order: table header view, section 0 header, its two rows, section 1's row, its footer, then
    // the table footer view.
    const std::vector<KKIndexPath> expected = {rowPath(0, -3), rowPath(0, -1), rowPath(0, 0), rowPath(0, 1),
                                               rowPath(1, 0),  rowPath(1, -2), rowPath(0, -4)};
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(map.indexPathForRow(row), expected[size_t(row)]);
        EXPECT_EQ(map.rowForIndexPath(expected[size_t(row)]), row);
    }
    // rowForSection gives a section's first engine row, which is its header if it has one. Section
    // 1 has no header, so its answer is its data row 4.
    EXPECT_EQ(map.rowForSection(0), 1);
    EXPECT_EQ(map.rowForSection(1), 4);
    EXPECT_EQ(map.rowForIndexPath(rowPath(1, -2)), 5);
    EXPECT_EQ(map.rowForTableFooterView(), 6);
    EXPECT_EQ(map.numberOfRowsInSection(0), 2);
    EXPECT_EQ(map.numberOfRowsInSection(1), 1);
    EXPECT_TRUE(map.isTableHeaderViewForRow(0));
    EXPECT_TRUE(map.isTableFooterViewForRow(6));
    EXPECT_TRUE(map.isHeaderForRow(1));
    EXPECT_TRUE(map.isFooterForRow(5));
    // Rows outside 0..6 are neither header nor footer.
    EXPECT_FALSE(map.isFooterForRow(7));
    EXPECT_FALSE(map.isHeaderForRow(-1));
}

TEST(KKTableRowMap, OutsideRowsAndSections)
{
    Map map = sevenRows();
    // Rows outside the map give a null index path, while unknown sections give kNotFound.
    EXPECT_TRUE(Map::isNull(map.indexPathForRow(-1)));
    EXPECT_TRUE(Map::isNull(map.indexPathForRow(7)));
    EXPECT_EQ(map.rowForIndexPath(rowPath(2, 0)), Map::kNotFound);
    EXPECT_EQ(map.rowForIndexPath(rowPath(-1, 0)), Map::kNotFound);
    // The table views have no row model; section headers and footers do.
    EXPECT_EQ(map.rowModelForRow(0), nullptr); // table header view
    EXPECT_EQ(map.rowModelForRow(6), nullptr); // table footer view
    EXPECT_EQ(map.rowModelForRow(-2), nullptr);
    ASSERT_NE(map.rowModelForRow(1), nullptr);
    EXPECT_TRUE(map.rowModelForRow(1)->isHeader);
    EXPECT_EQ(map.rowModelForIndexPath(rowPath(0, -1)), map.rowModelForRow(1));
    EXPECT_EQ(map.rowModelForIndexPath(rowPath(1, -2)), map.rowModelForRow(5));
    EXPECT_EQ(map.rowModelForIndexPath(rowPath(0, 1)), map.rowModelForRow(3));
    // The table header view's index path has no model either, even though the path itself maps to
    // a row.
    EXPECT_EQ(map.rowModelForIndexPath(rowPath(0, -3)), nullptr);
}

TEST(KKTableRowMap, WithoutTableViewsRowsStartAtZero)
{
    Map map;
    map.sections().push_back(Map::makeSection(true, 0, true));
    map.sections().push_back(Map::makeSection(false, 3, false));
    // An empty section still contributes its header and footer rows: 2 + 3 = 5.
    EXPECT_EQ(map.rowCount(), 5);
    EXPECT_EQ(map.indexPathForRow(0), rowPath(0, -1));
    EXPECT_EQ(map.indexPathForRow(1), rowPath(0, -2));
    EXPECT_EQ(map.indexPathForRow(2), rowPath(1, 0));
    EXPECT_EQ(map.rowForSection(1), 2);
    // Without a footer view, rowForTableFooterView equals rowCount, the place one would go.
    EXPECT_EQ(map.rowForTableFooterView(), 5);
    // numberOfRowsInSection counts only data rows.
    EXPECT_EQ(map.numberOfRowsInSection(0), 0);
}

// Index paths before the move, destinations counted before the rows left.
struct DropCase
{
    const char *name;
    std::vector<int> dragging;
    int row;
    bool accepted;
};

TEST(KKTableRowMap, DropRulesInOneSection)
{
    Map map;
    map.sections().push_back(Map::makeSection(false, 4, false)); // A B C D
    // A single row dropped onto its own gap or the gap just below it would not move, so both are
    // refused. A block is refused at any gap from its first row to just below its last. Gaps
    // outside 0..4 are refused.
    const DropCase cases[] = {
        {"B above D", {1}, 3, true},      {"D above A", {3}, 0, true},      {"B onto itself", {1}, 1, false},
        {"B just below", {1}, 2, false},  {"B to the end", {1}, 4, true},   {"block at 1", {1, 2}, 1, false},
        {"block at 2", {1, 2}, 2, false}, {"block at 3", {1, 2}, 3, false}, {"block at 0", {1, 2}, 0, true},
        {"block at 4", {1, 2}, 4, true},  {"past the end", {1}, 5, false},  {"negative", {1}, -1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map.validateDrop(KKIndexSet(c.dragging.begin(), c.dragging.end()), c.row), c.accepted);
    }
}

TEST(KKTableRowMap, DropRulesAroundHeadersAndFooters)
{
    // 0 header(0) 1 row(0,0) 2 row(0,1) 3 footer(0) 4 header(1) 5 footer(1) 6 table footer view
    Map map;
    map.setHasTableFooterView(true);
    map.sections().push_back(Map::makeSection(true, 2, true));
    map.sections().push_back(Map::makeSection(true, 0, true));
    const KKIndexSet dragging{1};
    EXPECT_FALSE(map.validateDrop(dragging, 0)); // above the first header
    EXPECT_TRUE(map.validateDrop(dragging, 3));  // above the footer, the end of section 0
    EXPECT_FALSE(map.validateDrop(dragging, 4)); // between a footer and the next header
    EXPECT_TRUE(map.validateDrop(dragging, 5));  // the empty section's gap
    EXPECT_FALSE(map.validateDrop(dragging, 6)); // between a footer and the table footer view
    EXPECT_FALSE(map.validateDrop(dragging, 7)); // below the table footer view
    // dropDestination gives the index path a dropped row would take. Gap 5 is the first place in
    // empty section 1, and gap 3 is the end of section 0.
    EXPECT_EQ(map.dropDestination(5), rowPath(1, 0));
    EXPECT_EQ(map.dropDestination(3), rowPath(0, 2));

    Map withTableHeader;
    withTableHeader.setHasTableHeaderView(true);
    withTableHeader.sections().push_back(Map::makeSection(false, 2, false));
    // Gap 0 lies above the table header view, so it is refused.
    EXPECT_FALSE(withTableHeader.validateDrop({2}, 0));
    EXPECT_TRUE(withTableHeader.validateDrop({2}, 1));
}

TEST(KKTableRowMap, MovesKeepModelsAndAnswerTheEngineMoves)
{
    Map map;
    map.sections().push_back(Map::makeSection(false, 4, false));
    for (int i = 0; i < 4; ++i)
        map.sections()[0][size_t(i)].height = 10 + i; // A=10 B=11 C=12 D=13
    // Gap 3 counts before B leaves, so the engine move is (1, 2) in post-removal numbering.
    const auto moves = map.moveRows({1}, 3);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(1, 2));
    std::vector<double> heights;
    for (const auto &m : map.sections()[0])
        heights.push_back(m.height);
    EXPECT_EQ(heights, (std::vector<double>{10, 12, 11, 13})); // A C B D

    const auto up = map.moveRows({3}, 0); // D above A
    // Moving up needs no adjustment: gap 0 stays 0.
    EXPECT_EQ(up[0], std::make_pair(3, 0));
    EXPECT_EQ(map.sections()[0][0].height, 13);

    Map blocks;
    blocks.sections().push_back(Map::makeSection(false, 5, false));
    const auto down = blocks.moveRows({0, 1}, 4);
    // Each dragged row is moved in turn: A goes from 0 to 3, then B, now at 0, goes to 3 as well.
    // This leaves C D A B E, so the block keeps its order.
    EXPECT_EQ(down, (std::vector<std::pair<int, int>>{{0, 3}, {0, 3}}));
}

TEST(KKTableRowMap, MoveIntoAnEmptySectionLandsBelowItsHeader)
{
    Map map;
    map.sections().push_back(Map::makeSection(true, 2, true));
    map.sections().push_back(Map::makeSection(true, 0, true));
    // Gap 5 lies between section 1's header and its footer.
    map.moveRows({1}, 5);
    EXPECT_EQ(map.numberOfRowsInSection(0), 1);
    EXPECT_EQ(map.numberOfRowsInSection(1), 1);
    EXPECT_TRUE(map.sections()[1][0].isHeader);
    EXPECT_FALSE(map.sections()[1][1].isHeader);
    EXPECT_TRUE(map.sections()[1][2].isFooter);
}

TEST(KKTableRowMap, EditsAnswerTheEngineRows)
{
    Map map;
    map.setHasTableHeaderView(true);
    map.sections().push_back(Map::makeSection(true, 1, false));
    map.sections().push_back(Map::makeSection(false, 2, false));
    map.sections().push_back(Map::makeSection(false, 3, true));
    // Rows below a header land right under it.
    EXPECT_EQ(map.insertRow(rowPath(0, 0)), 2);
    EXPECT_EQ(map.insertRow(rowPath(0, 1)), 3);
    EXPECT_EQ(map.numberOfRowsInSection(0), 3);
    // A row past the end of the section is refused with -1.
    EXPECT_EQ(map.insertRow(rowPath(0, 9)), -1);
    // A new section 0 goes below the table header view.
    EXPECT_EQ(map.insertSection(0, Map::makeSection(false, 2, false)), std::make_pair(1, 2));
    // Deleting sections 0 and 1: each at the place it has when removed.
    const auto removed = map.deleteSections({0, 1});
    // The higher section is removed first, so the old section 0 at rows 3..6 gives (3, 4) and the
    // new one still sits at (1, 2).
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{3, 4}, {1, 2}}));
    EXPECT_EQ(map.numberOfSections(), 2);
    // What was section 1 has no header, so its first data row follows the table header view
    // directly.
    EXPECT_EQ(map.rowForSection(0), 1);
    const KKIndexSet rows = map.deleteRows({rowPath(0, 1), rowPath(0, 0)});
    // Deleting both rows returns their engine rows, 1 and 2, as a set whatever order the paths
    // were given in.
    EXPECT_EQ(rows, (KKIndexSet{1, 2}));
    EXPECT_EQ(map.numberOfRowsInSection(0), 0);
    EXPECT_EQ(map.numberOfSections(), 2); // an emptied section still counts
}

} // namespace
