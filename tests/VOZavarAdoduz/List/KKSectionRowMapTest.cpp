/*
 * These tests check that KKSectionRowMap translates between flat list rows and section/row index
 * paths. Headers and footers take flat rows of their own, while an index path can only name an
 * item. They also check that inserting or removing rows and sections moves every later section's
 * flat rows. The last test covers the index path helpers.
 */
#include "List/KKSectionRowMap.h"

#include <gtest/gtest.h>

using Kind = KKSectionRowMap::Kind;

namespace {

// Section 0: header + 2 rows; section 1: empty, header only; section 2: 3 rows + footer.
KKSectionRowMap sample()
{
    // Each brace gives a section's row count, then whether it has a header, then whether it has a
    // footer. The flat rows therefore run header 0, rows 1 and 2, header 3, rows 4 to 6, and
    // footer 7.
    return KKSectionRowMap({{2, true, false}, {0, true, false}, {3, false, true}});
}

} // namespace

TEST(KKSectionRowMapTest, FlatRowsRoundTrip)
{
    const KKSectionRowMap map = sample();
    ASSERT_EQ(map.flatCount(), 8);
    struct Case { int flat; Kind kind; int section; int row; };
    // Flat rows 8 and -1 fall outside the eight rows and give Kind::None with section and row -1.
    // Headers and footers carry row -1.
    const Case cases[] = {
        {0, Kind::Header, 0, -1}, {1, Kind::Item, 0, 0}, {2, Kind::Item, 0, 1}, {3, Kind::Header, 1, -1},
        {4, Kind::Item, 2, 0},    {5, Kind::Item, 2, 1}, {6, Kind::Item, 2, 2}, {7, Kind::Footer, 2, -1},
        {8, Kind::None, -1, -1},  {-1, Kind::None, -1, -1},
    };
    for (const Case &c : cases) {
        const auto p = map.position(c.flat);
        EXPECT_EQ(p.kind, c.kind) << c.flat;
        EXPECT_EQ(p.section, c.section) << c.flat;
        EXPECT_EQ(p.row, c.row) << c.flat;
        // Only items map back, because a header or footer has no row of its own in an index path.
        if (c.kind == Kind::Item)
            EXPECT_EQ(map.flatRow(KKIndexPathForRow(c.row, c.section)), c.flat);
    }
    EXPECT_EQ(map.headerRow(1), 3);
    EXPECT_EQ(map.footerRow(2), 7);
    EXPECT_EQ(map.footerRow(0), -1);
}

TEST(KKSectionRowMapTest, PathsOutsideTheListHaveNoRow)
{
    const KKSectionRowMap map = sample();
    // Row 2 of section 0 is one past its two rows, section 1 has no rows, and section 3 does not
    // exist. Negative rows and sections give no row either.
    for (const KKIndexPath path : {KKIndexPathForRow(2, 0), KKIndexPathForRow(0, 1), KKIndexPathForRow(0, 3),
                                   KKIndexPathForRow(-1, 0), KKIndexPathForRow(0, -1)})
        EXPECT_EQ(map.flatRow(path), -1) << path.section << "," << path.row;
}

TEST(KKSectionRowMapTest, EmptySectionsWithoutHeadersShareAStart)
{
    // Sections with neither rows nor a header take no flat rows, so flat row 0 is section 2's
    // first row.
    const KKSectionRowMap map({{0, false, false}, {0, false, false}, {1, false, false}});
    EXPECT_EQ(map.flatCount(), 1);
    const auto p = map.position(0);
    EXPECT_EQ(p.section, 2);
    EXPECT_EQ(p.row, 0);
}

TEST(KKSectionRowMapTest, InsertAndRemoveShiftLaterSections)
{
    KKSectionRowMap map = sample();
    // Section 0 grows to five rows at flat 1 to 5, which pushes section 1's header to 6 and
    // section 2's first row to 7.
    EXPECT_EQ(map.insertRows(0, 2, 3), 3); // appended to section 0 after its header and 2 rows
    EXPECT_EQ(map.flatRow(KKIndexPathForRow(0, 2)), 7);
    // Rows 1 and 2 of section 2 go. The return is the flat row where the removal began, 7 + 1 = 8,
    // and the footer moves up to 8.
    EXPECT_EQ(map.removeRows(2, 1, 2), 8);
    EXPECT_EQ(map.rowCount(2), 1);
    EXPECT_EQ(map.footerRow(2), 8);
    // Row 9 lies past section 0's five rows, and five rows are more than section 2's one, so both
    // calls return -1.
    EXPECT_EQ(map.insertRows(0, 9, 1), -1);
    EXPECT_EQ(map.removeRows(2, 0, 5), -1);
    // The new headerless section takes flat row 0. The former section 0, now section 1, has its
    // header at 1 and its first row at 2.
    map.insertSection(0, {1, false, false});
    EXPECT_EQ(map.flatRow(KKIndexPathForRow(0, 1)), 2);
    map.removeSection(0);
    EXPECT_EQ(map.flatRow(KKIndexPathForRow(0, 0)), 1);
}

TEST(KKSectionRowMapTest, IndexPathHelpers)
{
    const KKIndexPath path = KKIndexPathForRow(5, 2);
    EXPECT_EQ(path.section, 2);
    EXPECT_EQ(path.row, 5);
    EXPECT_EQ(KKIndexPathItem(path), 5);
    EXPECT_EQ(KKIndexPathForItem(5, 2), path);
    // Paths order by section before row, so row 9 of section 0 comes before row 0 of section 1.
    EXPECT_TRUE(KKIndexPathLess(KKIndexPathForRow(9, 0), KKIndexPathForRow(0, 1)));
}
