/*
 * Checks how clicks, keys and calls change an outline's selection, and what the recording delegate
 * reports for each. Every test builds an OutlineFixture from rows per section, shows it, and
 * drives it through clicks on flat rows or on index paths. It then compares the takeEvents() and
 * selection() text. KKIndexPathForRow takes the row first and the section second, while the text
 * prints the section first, so KKIndexPathForRow(1, 0) reads "(0,1)". Each takeEvents() call
 * returns everything recorded since the last one, so tests drain it between steps.
 */
#include "KKSimpleOutlineTestSupport.h"

#include <QLabel>

using Events = std::vector<std::string>;

TEST(KKSimpleOutlineSelectionTest, HeaderAndFooterClicksAreReportedAndSelectNothing)
{
    // With sections {2, 1} shown expanded, the flat rows are H0, (0,0), (0,1), H1 and (1,0), and
    // the footer set below becomes row 5.
    OutlineFixture f({2, 1});
    auto *footer = new QLabel(QStringLiteral("footer"));
    footer->resize(300, 30);
    f.outline->setFooterView(footer);
    f.show();
    f.clickRow(3); // header 1
    EXPECT_EQ(f.takeEvents(), Events{"header 1"});
    EXPECT_EQ(f.selection(), "none");

    // Selecting a row first lets the later header and footer clicks show that they leave an
    // existing selection alone.
    f.click(KKIndexPathForRow(1, 0));
    // Drops the select reports so only the header and footer clicks are compared.
    f.takeEvents();
    f.clickRow(0); // header 0: the selection stays
    f.clickRow(5); // the footer
    EXPECT_EQ(f.takeEvents(), (Events{"header 0", "footer"}));
    EXPECT_EQ(f.selection(), "(0,1)");
}

TEST(KKSimpleOutlineSelectionTest, AClickOnTheSelectedRowTogglesItOff)
{
    OutlineFixture f({2, 1});
    f.show();
    f.click(KKIndexPathForRow(1, 0));
    // A single click reports the row and then the whole set, in that order.
    EXPECT_EQ(f.takeEvents(), (Events{"select (0,1)", "selectSet (0,1)"}));
    f.click(KKIndexPathForRow(1, 0));
    EXPECT_EQ(f.takeEvents(), (Events{"deselect (0,1)", "deselectSet (0,1)"}));
    EXPECT_EQ(f.selection(), "none");

    // Empty selection refused: the same click keeps the row and says nothing.
    f.outline->setAllowsEmptySelection(false);
    // KKIndexPathForRow(0, 1) is section 1, row 0.
    f.click(KKIndexPathForRow(0, 1));
    f.takeEvents();
    f.click(KKIndexPathForRow(0, 1));
    EXPECT_TRUE(f.takeEvents().empty());
    EXPECT_EQ(f.selection(), "(1,0)");

    // Style 1 is the plain click: the selected row stays selected.
    f.outline->setAllowsEmptySelection(true);
    f.outline->setSelectionStyle(1);
    f.click(KKIndexPathForRow(0, 1));
    EXPECT_EQ(f.selection(), "(1,0)");
}

TEST(KKSimpleOutlineSelectionTest, WillDeselectCanKeepTheRow)
{
    OutlineFixture f({2});
    KKSimpleOutlineViewDelegate delegate;
    std::vector<KKIndexPath> asked;
    // Returning false refuses the deselection; the lambda records each path it is asked about, so
    // the test can check it was asked exactly once.
    delegate.willDeselectRowAtIndexPath = [&asked](KKSimpleOutlineView *, const KKIndexPath &p) {
        asked.push_back(p);
        return false;
    };
    // record() keeps this callback and adds the recording ones next to it.
    f.record(delegate);
    f.show();
    f.click(KKIndexPathForRow(1, 0));
    f.takeEvents();
    f.click(KKIndexPathForRow(1, 0));
    EXPECT_EQ(asked, KKIndexPathList{KKIndexPathForRow(1, 0)});
    // A refused deselection reports neither the row nor the set.
    EXPECT_TRUE(f.takeEvents().empty());
    EXPECT_EQ(f.selection(), "(0,1)");
}

TEST(KKSimpleOutlineSelectionTest, MultipleSelectionAddsClicksAndReportsInRowOrder)
{
    OutlineFixture f({2, 1, 1});
    // Style 2 makes each click add its row to the selection or take it away.
    f.outline->setSelectionStyle(2);
    f.outline->setAllowsMultipleSelection(true);
    f.show();
    f.click(KKIndexPathForRow(1, 0));
    f.click(KKIndexPathForRow(0, 1));
    // The set is listed in row order, not click order.
    EXPECT_EQ(f.selection(), "(0,1) (1,0)");
    f.takeEvents();
    f.click(KKIndexPathForRow(1, 0));
    EXPECT_EQ(f.takeEvents(), (Events{"deselect (0,1)", "deselectSet (0,1)"}));
    EXPECT_EQ(f.selection(), "(1,0)");

    // The paths are given section 2 first; (2,0) is new and (0,1), not selected since the last
    // click, is new too.
    f.outline->selectRowsAtIndexPaths({KKIndexPathForRow(0, 2), KKIndexPathForRow(1, 0)});
    // Only the rows this call selects are reported, each alone and then together in row order;
    // (1,0), already selected, is not reported again.
    EXPECT_EQ(f.takeEvents(), (Events{"select (0,1)", "select (2,0)", "selectSet (0,1) (2,0)"}));
}

TEST(KKSimpleOutlineSelectionTest, PerRowFilterThenTheSetLevelDelegate)
{
    OutlineFixture f({2, 2});
    f.outline->setAllowsMultipleSelection(true);
    KKSimpleOutlineViewDelegate delegate;
    std::vector<KKIndexPath> askedRow;
    std::vector<std::string> askedSet;
    // The per-row filter refuses section 1, row 0 and records every path it is asked about.
    delegate.shouldSelectRowAtIndexPath = [&askedRow](KKSimpleOutlineView *, const KKIndexPath &p) {
        askedRow.push_back(p);
        return !(p == KKIndexPathForRow(0, 1));
    };
    f.record(delegate);
    f.show();
    // Clicks section 1, row 0, the refused row.
    f.click(KKIndexPathForRow(0, 1));
    EXPECT_EQ(askedRow, KKIndexPathList{KKIndexPathForRow(0, 1)});
    EXPECT_EQ(f.selection(), "none");

    // The set-level method sees only what passed the per-row test and has
    // the last word.
    delegate.willSelectRowsAtIndexPaths = [&askedSet](KKSimpleOutlineView *, const KKIndexPathList &paths) {
        askedSet.push_back(pathsText(paths));
        return KKIndexPathList{KKIndexPathForRow(1, 1)};
    };
    f.record(delegate);
    // selectAll proposes every row, and the per-row filter removes (1,0) before the set-level
    // method sees the list.
    f.outline->selectAll();
    EXPECT_EQ(askedSet, std::vector<std::string>{"(0,0) (0,1) (1,1)"});
    EXPECT_EQ(f.selection(), "(1,1)");

    // Answering nothing leaves nothing selected by that proposal.
    delegate.willSelectRowsAtIndexPaths = [](KKSimpleOutlineView *, const KKIndexPathList &) {
        return KKIndexPathList{};
    };
    f.record(delegate);
    // The click's proposal comes back empty, and the test expects the earlier (1,1) to be gone as
    // well.
    f.click(KKIndexPathForRow(0, 0));
    EXPECT_EQ(f.selection(), "none");
}

TEST(KKSimpleOutlineSelectionTest, PathsThatAreNotShownSelectAndDeselectNothing)
{
    OutlineFixture f({2, 2});
    f.show();
    // Section 1's rows now have no flat row, so paths into it count as not shown.
    f.outline->collapseSection(1);
    f.outline->selectRowAtIndexPath(KKIndexPathForRow(0, 1));
    EXPECT_EQ(f.selection(), "none");
    f.outline->selectRowAtIndexPath(KKIndexPathForRow(1, 0));
    // Section 1, row 0 is hidden and section 0, row 7 does not exist; neither deselection touches
    // (0,1).
    f.outline->deselectRowAtIndexPath(KKIndexPathForRow(0, 1));
    f.outline->deselectRowAtIndexPath(KKIndexPathForRow(7, 0));
    EXPECT_EQ(f.selection(), "(0,1)");
    // The single-path query answers the selected path itself, section 0, row 1.
    EXPECT_EQ(f.outline->indexPathForSelectedRow(), KKIndexPathForRow(1, 0));
    f.outline->deselectRowAtIndexPath(KKIndexPathForRow(1, 0));
    // Once nothing is selected, both queries test false.
    EXPECT_FALSE(f.outline->indexPathForSelectedRow());
    EXPECT_FALSE(f.outline->indexPathsForSelectedRows());
}

TEST(KKSimpleOutlineSelectionTest, DeselectAllWithEmptySelectionRefusedKeepsOneRow)
{
    OutlineFixture f({3});
    f.outline->setAllowsMultipleSelection(true);
    f.show();
    f.outline->selectRowsAtIndexPaths({KKIndexPathForRow(0, 0), KKIndexPathForRow(2, 0)});
    f.outline->setAllowsEmptySelection(false);
    // With two rows selected and an empty selection refused, deselectAll keeps the later one in
    // row order, (0,2).
    f.outline->deselectAll();
    EXPECT_EQ(f.outline->numberOfSelectedRows(), 1);
    EXPECT_EQ(f.selection(), "(0,2)");
    // Asking to select an empty list leaves the kept row in place while an empty selection is
    // refused.
    f.outline->selectRowsAtIndexPaths({});
    EXPECT_EQ(f.selection(), "(0,2)");

    f.outline->setAllowsEmptySelection(true);
    f.outline->deselectAll();
    EXPECT_EQ(f.selection(), "none");
}

TEST(KKSimpleOutlineSelectionTest, TurningSelectionOffClearsItAndDropsCheckmarks)
{
    OutlineFixture f({2});
    // In style 2 a selected row carries a checkmark image view, which the asserts below rely on.
    f.outline->setSelectionStyle(2);
    f.show();
    f.outline->selectRowAtIndexPath(KKIndexPathForRow(0, 0));
    auto *row = f.outline->rowViewForRowAtIndexPath(KKIndexPathForRow(0, 0));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->existingCheckmarkImageView(), nullptr);
    // Turning selection off clears the selection, removes the checkmark view and gives the cell
    // the whole row again.
    f.outline->setAllowsSelection(false);
    EXPECT_EQ(f.selection(), "none");
    EXPECT_EQ(row->existingCheckmarkImageView(), nullptr);
    EXPECT_EQ(row->cell()->geometry(), QRect(QPoint(0, 0), row->size()));
    // The click selects nothing while selection is off.
    f.click(KKIndexPathForRow(1, 0));
    EXPECT_EQ(f.selection(), "none");
}

TEST(KKSimpleOutlineSelectionTest, CellsHearTheirRowsSelection)
{
    OutlineFixture f({2});
    f.show();
    f.outline->selectRowAtIndexPath(KKIndexPathForRow(1, 0));
    auto *selected = static_cast<PathCell *>(f.outline->cellForRowAtIndexPath(KKIndexPathForRow(1, 0)));
    auto *other = static_cast<PathCell *>(f.outline->cellForRowAtIndexPath(KKIndexPathForRow(0, 0)));
    EXPECT_TRUE(selected->isSelected());
    EXPECT_FALSE(other->isSelected());
    // Setting a cell selected goes through the outline, which replaces (1,0) with that cell's row.
    other->setSelected(true);
    EXPECT_EQ(f.selection(), "(0,0)");
}

TEST(KKSimpleOutlineSelectionTest, ArrowKeysStepOverHeadersWithoutReportingThem)
{
    // Sections {1, 0, 2} give H0, (0,0), H1, H2, (2,0), (2,1); section 1 has no rows, so two
    // headers stand together.
    OutlineFixture f({1, 0, 2});
    f.outline->setAllowsMultipleSelection(true);
    f.show();
    // The keys go to the private list view, which needs focus to receive them.
    f.outline->outlineView()->setFocus();
    // With nothing selected, Down selects the first row that is not a header.
    QTest::keyClick(f.outline->outlineView(), Qt::Key_Down);
    EXPECT_EQ(f.selection(), "(0,0)");
    QTest::keyClick(f.outline->outlineView(), Qt::Key_Down); // over two headers
    EXPECT_EQ(f.selection(), "(2,0)");
    QTest::keyClick(f.outline->outlineView(), Qt::Key_Down);
    EXPECT_EQ(f.selection(), "(2,1)"); // a key moves a multiple selection
    QTest::keyClick(f.outline->outlineView(), Qt::Key_Up);
    QTest::keyClick(f.outline->outlineView(), Qt::Key_Up);
    EXPECT_EQ(f.selection(), "(0,0)");
    // rfind with position 0 only matches at the start, so this flags any event that begins with
    // "header".
    for (const std::string &event : f.takeEvents())
        EXPECT_EQ(event.rfind("header", 0), std::string::npos) << event;
}
