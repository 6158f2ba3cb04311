/*
 * Widget tests that drive a real KKTableView through SectionTableFixture. The fixture's sections
 * supply the data, and it provides show, click, pointOf, recordDelegate, takeEvents and
 * expectEngineMatchesModel. The tests check that the row map and the engine table from tableView()
 * stay in step through loading, delegate changes, edits, moves and drops. They also check that
 * selection, painting, focus and keys follow the configured rules. The tests change f.sections
 * before telling the table about an edit, because rows that come on screen ask for their data.
 */
#include "KKTableViewTestSupport.h"

#include "Image/KKImageView.h"
#include "List/KKRowListView.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// Swaps the arguments so the tests read section, row.
KKIndexPath TableViewP(qint64 section, qint64 row)
{
    return KKIndexPathForRow(row, section);
}

// Only the titled sections 0 and 2 get header rows by default, as the row numbers in the first
// test show; sections 1 and 2 have footers.
std::vector<TestSection> threeSections()
{
    return {
        {QStringLiteral("Inbox"), {"a0", "a1"}, std::nullopt},
        {std::nullopt, {"b0", "b1", "b2"}, QStringLiteral("3 faxes")},
        {QStringLiteral("Sent"), {"c0"}, QStringLiteral("1 fax")},
    };
}

TEST(KKTableView, LoadsOnceShownAndMapsTheSevenRowExample)
{
    // The same layout as the row-map seven-row example, with a 40-high table header view and a
    // 30-high footer view as rows 0 and 6.
    SectionTableFixture f({{QStringLiteral("Title"), {"r0", "r1"}, std::nullopt}, {std::nullopt, {"s0"}, QStringLiteral("end")}});
    auto *header = new QWidget;
    header->resize(300, 40);
    auto *footer = new QWidget;
    footer->resize(300, 30);
    f.table->setTableHeaderView(header);
    f.table->setTableFooterView(footer);
    f.table->reloadData();
    // Reloading before the window is shown loads no rows.
    EXPECT_EQ(f.table->tableView()->numberOfRows(), 0); // not shown yet: nothing loads
    f.show();
    const auto &map = f.table->rowMap();
    ASSERT_EQ(map.rowCount(), 7);
    EXPECT_EQ(map.indexPathForRow(1), TableViewP(0, -1));
    EXPECT_EQ(map.indexPathForRow(5), TableViewP(1, -2));
    EXPECT_EQ(f.table->rowForIndexPath(TableViewP(1, -2)), 5);
    EXPECT_EQ(map.rowForSection(1), 4);
    EXPECT_EQ(map.rowForTableFooterView(), 6);
    EXPECT_EQ(f.table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(f.table->tableView()->rectOfRow(0).height(), 40);
    EXPECT_EQ(f.table->tableView()->rectOfRow(6).height(), 30);
    f.expectEngineMatchesModel();
    EXPECT_EQ(f.table->indexPathForCell(f.table->cellForRowAtIndexPath(TableViewP(0, 1))),
              std::optional(TableViewP(0, 1)));
    // A widget not in the table has no index path, and asking about its row height falls back to
    // the table-wide setting.
    QWidget stranger;
    EXPECT_EQ(f.table->indexPathForCell(&stranger), std::nullopt);
    EXPECT_EQ(f.table->isAutomaticRowHeight(&stranger), f.table->usesAutomaticRowHeights());
}

TEST(KKTableView, DoubleClicksAreReportedByKind)
{
    SectionTableFixture f(threeSections());
    std::vector<std::string> events;
    KKTableViewDelegate d;
    d.didDoubleClickRowAtIndexPath = [&](KKTableView *, const KKIndexPath &p) { events.push_back("row " + SectionTableFixture::str(p)); };
    d.didDoubleClickHeaderAtSection = [&](KKTableView *, int s) { events.push_back("header " + std::to_string(s)); };
    d.didDoubleClickFooterAtSection = [&](KKTableView *, int s) { events.push_back("footer " + std::to_string(s)); };
    f.table->setDelegate(f.window.get(), d);
    f.show();
    // One double click each on a data row, a header and a footer; each kind goes to its own
    // delegate member.
    for (const KKIndexPath &p : {TableViewP(1, 2), TableViewP(0, -1), TableViewP(1, -2)})
        QTest::mouseDClick(f.table->tableView()->viewport(), Qt::LeftButton, {}, f.pointOf(p));
    EXPECT_EQ(events, (std::vector<std::string>{"row (1,2)", "header 0", "footer 1"}));
}

TEST(KKTableView, AHeaderHeightOfZeroRemovesTheHeaderRow)
{
    SectionTableFixture f(threeSections());
    f.show();
    EXPECT_TRUE(f.table->rowMap().hasHeaderModel(0));
    KKTableViewDelegate d;
    // A height of 0 for section 0 removes its header row. Section 0's first row then becomes
    // engine row 0, and section 1 (which gets a 30 header) starts at row 2.
    d.heightForHeaderInSection = [](KKTableView *, int s) { return s == 0 ? 0.0 : 30.0; };
    f.table->setDelegate(f.window.get(), d);
    EXPECT_FALSE(f.table->rowMap().hasHeaderModel(0));
    EXPECT_TRUE(f.table->rowMap().hasHeaderModel(1)); // the height alone decides, title or not
    EXPECT_EQ(f.table->rowForIndexPath(TableViewP(0, 0)), 0);
    EXPECT_EQ(f.table->rowMap().rowForSection(1), 2);
}

TEST(KKTableView, ZeroSectionsLeaveOnlyTheTableViews)
{
    SectionTableFixture f(threeSections());
    f.show();
    auto *header = new QWidget;
    header->resize(300, 20);
    f.table->setTableHeaderView(header);
    // With no sections only the table header view's row is left.
    f.sections.clear();
    f.table->reloadData();
    EXPECT_EQ(f.table->numberOfSections(), 0);
    EXPECT_EQ(f.table->tableView()->numberOfRows(), 1);
}

TEST(KKTableView, HeightRules)
{
    SectionTableFixture f(threeSections());
    f.table->setRowHeight(30);
    f.table->setSectionHeaderHeight(22);
    f.table->setSectionFooterHeight(18);
    KKTableViewDelegate d;
    // The delegate sizes data rows only; the fixed 30 row height is not used for them.
    d.heightForRowAtIndexPath = [](KKTableView *, const KKIndexPath &p) { return p.section == 1 ? 50.0 : 40.0; };
    f.table->setDelegate(f.window.get(), d);
    f.show();
    EXPECT_FALSE(f.table->usesAutomaticRowHeights());
    EXPECT_TRUE(f.table->usesAutomaticHeaderHeights());
    // The delegate sizes data rows; headers and footers without a measured
    // height use the fixed heights.
    EXPECT_EQ(f.table->heightOfRow(int(f.table->rowForIndexPath(TableViewP(0, 0)))), 40);
    EXPECT_EQ(f.table->heightOfRow(int(f.table->rowForIndexPath(TableViewP(1, 2)))), 50);
    // Footers are measured by their cells (the delegate does not size them)...
    const int footer = int(f.table->rowForIndexPath(TableViewP(1, -2)));
    // Measured heights arrive through queued work, so events are processed before reading them.
    QCoreApplication::processEvents();
    // The engine row gets the footer model's measured height, rounded.
    EXPECT_EQ(f.table->heightOfRow(footer), std::lround(const_cast<KKTableRowMap &>(f.table->rowMap()).rowModelForRow(footer)->height));
    // ...and without a measured height use the fixed one.
    f.table->setUsesAutomaticFooterHeights(false);
    f.table->reloadData();
    EXPECT_EQ(f.table->heightOfRow(footer), 18);
}

TEST(KKTableView, MeasuredHeightsReachTheRowModels)
{
    SectionTableFixture f({{std::nullopt, {"short", "a much longer text that wraps over more than one line in this width"}, std::nullopt}});
    f.table->setDelegate(f.window.get(), {}); // no height members: cells measure
    f.show();
    QCoreApplication::processEvents();
    auto &map = const_cast<KKTableRowMap &>(f.table->rowMap());
    const double one = map.rowModelForIndexPath(TableViewP(0, 0))->height;
    const double two = map.rowModelForIndexPath(TableViewP(0, 1))->height;
    EXPECT_GT(one, 20); // 16-px text plus the 10 + 10 padding
    EXPECT_GT(two, one);
    // The section has no header, so engine row 1 is the second data row, at its rounded measured
    // height.
    EXPECT_EQ(f.table->tableView()->rectOfRow(1).height(), std::lround(two));
    f.expectEngineMatchesModel();
}

// --- selection ----------------------------------------------------------------------------------

TEST(KKTableView, TogglingClicksAndReports)
{
    SectionTableFixture f(threeSections());
    // The recording delegate collects events as strings, and takeEvents returns them so each check
    // sees only the latest click.
    f.recordDelegate({});
    f.show();
    f.click(TableViewP(0, 1));
    EXPECT_EQ(f.takeEvents(), (std::vector<std::string>{"select (0,1)"}));
    f.click(TableViewP(0, 1));
    EXPECT_EQ(f.takeEvents(), (std::vector<std::string>{"deselect (0,1)"}));
    EXPECT_EQ(f.table->numberOfSelectedRows(), 0);
    // A header click selects nothing and is reported.
    f.click(TableViewP(1, 0));
    f.takeEvents();
    f.click(TableViewP(0, -1));
    EXPECT_EQ(f.takeEvents(), (std::vector<std::string>{"header 0"}));
    EXPECT_EQ(f.table->indexPathForSelectedRow(), std::optional(TableViewP(1, 0)));
    // Without empty selection the only selected row stays.
    f.table->setAllowsEmptySelection(false);
    // Clicking the only selected row would normally deselect it.
    f.click(TableViewP(1, 0));
    EXPECT_EQ(f.table->indexPathForSelectedRow(), std::optional(TableViewP(1, 0)));
}

TEST(KKTableView, MultipleSelectionAddsClickedRows)
{
    SectionTableFixture f(threeSections());
    f.recordDelegate({});
    f.table->setAllowsMultipleSelection(true);
    f.show();
    f.click(TableViewP(1, 0));
    f.click(TableViewP(2, 0));
    // With multiple selection a click adds a row, and clicking a selected row removes it.
    EXPECT_EQ(f.table->indexPathsForSelectedRows(), (std::vector<KKIndexPath>{TableViewP(1, 0), TableViewP(2, 0)}));
    f.click(TableViewP(1, 0));
    EXPECT_EQ(f.table->indexPathsForSelectedRows(), (std::vector<KKIndexPath>{TableViewP(2, 0)}));
}

TEST(KKTableView, TheOneRowFilterIsAskedAboutTheLowestCandidate)
{
    SectionTableFixture f(threeSections());
    std::vector<KKIndexPath> asked;
    KKTableViewDelegate d;
    d.willSelectRowAtIndexPath = [&](KKTableView *, const KKIndexPath &p) -> std::optional<KKIndexPath> {
        asked.push_back(p);
        return p;
    };
    f.recordDelegate(d);
    f.table->setAllowsMultipleSelection(true);
    f.show();
    f.table->selectRowsAtIndexPaths({TableViewP(0, 1), TableViewP(1, 1)});
    // With (0, 1) and (1, 1) selected, the click on (2, 0) asks the filter only once, about the
    // lowest path (0, 1), and the result keeps just that row.
    f.click(TableViewP(2, 0));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], TableViewP(0, 1));
    EXPECT_EQ(f.table->indexPathsForSelectedRows(), (std::vector<KKIndexPath>{TableViewP(0, 1)}));
}

TEST(KKTableView, SelectAllSkipsHeadersFootersAndTableViews)
{
    SectionTableFixture f(threeSections());
    f.table->setAllowsMultipleSelection(true);
    f.show();
    auto *header = new QWidget;
    header->resize(300, 20);
    f.table->setTableHeaderView(header);
    f.table->selectAll();
    // Six data rows over the three sections; the table header view and section headers and footers
    // are skipped.
    EXPECT_EQ(f.table->numberOfSelectedRows(), 6);
    for (const KKIndexPath &p : f.table->indexPathsForSelectedRows())
        EXPECT_GE(p.row, 0);
    f.table->setAllowsSelection(false);
    // Turning selection off also clears the current selection.
    EXPECT_EQ(f.table->numberOfSelectedRows(), 0);
}

// The account list of the login screen: one section of 50-px rows, source
// list look, a separator inset of 60 and 20, a delegate refusing every
// selection that still hears every click.
TEST(KKTableView, AccountListConfigurationNeverSelectsButHearsEveryClick)
{
    SectionTableFixture f({{std::nullopt, {"admin", "reception", "accounts"}, std::nullopt}});
    f.table->setSourceListStyle(true);
    f.table->setSeparatorInset(QMarginsF(60, 0, 20, 0));
    std::vector<KKIndexPath> clicks;
    int reports = 0;
    KKTableViewDelegate d;
    d.heightForRowAtIndexPath = [](KKTableView *, const KKIndexPath &) { return 50.0; };
    d.willSelectRowAtIndexPath = [&](KKTableView *, const KKIndexPath &p) -> std::optional<KKIndexPath> {
        clicks.push_back(p);
        // Returning no path refuses the selection, so didSelectRowAtIndexPath is never called.
        return std::nullopt;
    };
    d.didSelectRowAtIndexPath = [&](KKTableView *, const std::optional<KKIndexPath> &) { ++reports; };
    f.table->setDelegate(f.window.get(), d);
    f.show();
    // Three 50-px rows without a header put row 2 at y 100.
    EXPECT_EQ(f.table->tableView()->rectOfRow(2), QRect(0, 100, f.table->tableView()->viewport()->width(), 50));
    // Eight clicks, repeats included: each reaches willSelectRowAtIndexPath even though none
    // selects.
    for (int round = 0; round < 2; ++round)
        for (int row : {0, 2, 1, 1})
            f.click(TableViewP(0, row));
    EXPECT_EQ(clicks.size(), 8u);
    EXPECT_EQ(clicks.back(), TableViewP(0, 1));
    EXPECT_EQ(f.table->numberOfSelectedRows(), 0);
    EXPECT_EQ(reports, 0);
}

TEST(KKTableView, CheckmarkLookShowsImagesOnDataRowsOnly)
{
    SectionTableFixture f(threeSections());
    f.show();
    f.table->selectRowAtIndexPath(TableViewP(0, 0));
    // Selection style 2 shows checkmarks on the six data rows only, and their cells move to x 60,
    // as in the row layout test.
    f.table->setSelectionStyle(2);
    QCoreApplication::processEvents();
    int checkmarks = 0;
    f.table->enumerateAvailableRowViews([&](KKTableRowView *rowView, int) {
        const bool data = rowView->rowIndexPath().row >= 0;
        const bool shown = rowView->checkmarkImageView() && rowView->checkmarkImageView()->isVisible();
        EXPECT_EQ(shown, data) << rowView->rowIndex();
        if (shown) {
            ++checkmarks;
            EXPECT_EQ(rowView->tableCellView()->x(), 60);
        }
    });
    EXPECT_EQ(checkmarks, 6);
}

// --- drawing --------------------------------------------------------------------------------------

TEST(KKTableView, SelectionBackgroundsAndSeparatorsArePainted)
{
    SectionTableFixture f({{std::nullopt, {"one", "two", "three"}, std::nullopt}});
    KKTableViewDelegate d;
    d.heightForRowAtIndexPath = [](KKTableView *, const KKIndexPath &) { return 40.0; };
    f.table->setDelegate(f.window.get(), d);
    f.table->setSeparatorInset(QMarginsF(60, 0, 20, 0));
    f.table->setSeparatorColor(QColor(255, 0, 0));
    f.table->setAlwaysEmphasizedSelectionBackground(true);
    f.show();
    auto *first = f.table->rowViewForRowAtIndexPath(TableViewP(0, 0));
    ASSERT_NE(first, nullptr);
    QImage image = first->grab().toImage();
    // The separator fills the last pixel row, y 39 of the 40-high row, from the 60 inset to 300 -
    // 20; points at x 30 and 290 lie outside it.
    EXPECT_EQ(image.pixelColor(100, 39), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(30, 39), QColor(255, 0, 0)); // inset start
    EXPECT_NE(image.pixelColor(290, 39), QColor(255, 0, 0)); // inset end

    f.table->setSelectionBackgroundColors({QColor(0, 0, 255), QColor(0, 255, 0)});
    f.table->selectRowAtIndexPath(TableViewP(0, 1));
    QCoreApplication::processEvents();
    auto *second = f.table->rowViewForRowAtIndexPath(TableViewP(0, 1));
    image = second->grab().toImage();
    // With two colours, the first shows at the left edge and the second at the right.
    EXPECT_GT(image.pixelColor(2, 20).blue(), 200);
    EXPECT_GT(image.pixelColor(image.width() - 3, 20).green(), 200);
    // The row above a selected row loses its bottom line.
    image = first->grab().toImage();
    // Selecting the second row removes the first row's bottom line.
    EXPECT_NE(image.pixelColor(100, 39), QColor(255, 0, 0));

    f.table->setSelectionBackgroundColors({});
    f.table->setSelectionBackgroundColor(QColor(200, 100, 0));
    image = second->grab().toImage();
    // Clearing the colour list falls back to the single selection colour.
    EXPECT_EQ(image.pixelColor(150, 20), QColor(200, 100, 0));
}

// --- updates ---------------------------------------------------------------------------------------

TEST(KKTableView, DeletingTwoOfThreeSectionsLeavesTheThird)
{
    SectionTableFixture f(threeSections());
    f.show();
    // The data drops its first two sections before the table is told.
    f.sections.erase(f.sections.begin(), f.sections.begin() + 2);
    f.table->beginUpdates();
    f.table->deleteSections({0, 1});
    f.table->endUpdates();
    QCoreApplication::processEvents();
    f.expectEngineMatchesModel();
    // Only Sent is left: header, c0 and footer.
    EXPECT_EQ(f.table->tableView()->numberOfRows(), 3);
}

TEST(KKTableView, InsertingRowsBelowAHeader)
{
    SectionTableFixture f(threeSections());
    f.show();
    auto &rows = f.sections[0].rows;
    rows.insert(rows.begin(), {"new0", "new1"});
    f.table->insertRowsAtIndexPaths({TableViewP(0, 0), TableViewP(0, 1)});
    QCoreApplication::processEvents();
    f.expectEngineMatchesModel();
    // Section 0's header is row 0, so the first inserted row is row 1.
    EXPECT_EQ(f.table->rowForIndexPath(TableViewP(0, 0)), 1);
}

TEST(KKTableView, InsertingASectionBelowTheTableHeaderView)
{
    SectionTableFixture f(threeSections());
    auto *header = new QWidget;
    header->resize(300, 30);
    f.table->setTableHeaderView(header);
    f.show();
    f.sections.insert(f.sections.begin(), TestSection{QStringLiteral("Drafts"), {"d0"}, std::nullopt});
    f.table->insertSections({0});
    QCoreApplication::processEvents();
    f.expectEngineMatchesModel();
    // The table header view stays at row 0, and the new section's header takes row 1.
    EXPECT_EQ(f.table->indexPathForRow(1), TableViewP(0, -1));
}

TEST(KKTableView, ReplacingAndRemovingTheTableHeaderView)
{
    SectionTableFixture f(threeSections());
    auto *header = new QWidget;
    header->resize(300, 30);
    f.table->setTableHeaderView(header);
    f.show();
    const int before = f.table->tableView()->numberOfRows();
    auto *other = new QWidget;
    other->resize(300, 44);
    f.table->setTableHeaderView(other);
    QCoreApplication::processEvents();
    // Replacing the header view keeps the row count and takes the new 44 height.
    EXPECT_EQ(f.table->tableView()->numberOfRows(), before);
    EXPECT_EQ(f.table->tableView()->rectOfRow(0).height(), 44);
    EXPECT_NE(f.table->tableView()->widgetForRow(0), nullptr);
    f.expectEngineMatchesModel();
    f.table->setTableHeaderView(nullptr);
    QCoreApplication::processEvents();
    // Removing the header view removes its row.
    EXPECT_EQ(f.table->tableView()->numberOfRows(), before - 1);
    f.expectEngineMatchesModel();
    f.table->setTableFooterView(header); // the first view was kept, not deleted
    QCoreApplication::processEvents();
    // The footer view becomes the last engine row, coded -4.
    EXPECT_EQ(f.table->indexPathForRow(f.table->tableView()->numberOfRows() - 1), TableViewP(0, -4));
    f.expectEngineMatchesModel();
}

TEST(KKTableView, DeletingReloadingAndMovingRows)
{
    SectionTableFixture f(threeSections());
    f.show();
    f.sections[1].rows.erase(f.sections[1].rows.begin(), f.sections[1].rows.begin() + 2);
    // The data already lost b0 and b1; the paths are given highest first.
    f.table->deleteRowsAtIndexPaths({TableViewP(1, 1), TableViewP(1, 0)});
    f.expectEngineMatchesModel();
    f.sections[0].rows[1] = "changed";
    f.table->reloadRowsAtIndexPaths({TableViewP(0, 1)});
    QCoreApplication::processEvents();
    f.expectEngineMatchesModel();
    // a0 changed | b2 | c0  ->  a0 to the end of the last section
    f.sections[2].rows.push_back("a0");
    f.sections[0].rows.erase(f.sections[0].rows.begin());
    f.table->moveRowAtIndexPath(TableViewP(0, 0), TableViewP(2, 1));
    QCoreApplication::processEvents();
    f.expectEngineMatchesModel();
    // The data changes first: rows that come on screen ask for it.
    std::rotate(f.sections.begin(), f.sections.begin() + 1, f.sections.end());
    f.table->moveSection(0, 2);
    QCoreApplication::processEvents();
    f.expectEngineMatchesModel();
    std::swap(f.sections[0], f.sections[1]);
    f.table->moveSection(1, 0);
    QCoreApplication::processEvents();
    f.expectEngineMatchesModel();
}

// --- reordering ------------------------------------------------------------------------------------

TEST(KKTableView, DragReorderMovesModelRowsAndTellsTheDelegate)
{
    SectionTableFixture f({{std::nullopt, {"A", "B", "C", "D"}, std::nullopt}});
    std::vector<std::string> moves;
    KKTableViewDelegate d;
    d.moveRowAtIndexPathToIndexPath = [&](KKTableView *, const KKIndexPath &from, const KKIndexPath &to) {
        moves.push_back(SectionTableFixture::str(from) + "->" + SectionTableFixture::str(to));
    };
    d.moveRowsAtIndexPathsToIndexPath = [&](KKTableView *, const std::vector<KKIndexPath> &from, const KKIndexPath &) {
        moves.push_back("all " + std::to_string(from.size()));
    };
    f.table->setDelegate(f.window.get(), d);
    f.show();
    EXPECT_FALSE(f.table->validateDrop({1}, 3)); // sort style 0: no reordering
    f.table->setSortStyle(1);
    // As in the row-map rules, a drop onto its own gap or the gap just below is refused.
    EXPECT_FALSE(f.table->validateDrop({1}, 1));
    EXPECT_FALSE(f.table->validateDrop({1}, 2));
    // A drop reports the single move and then the batch, with one path.
    ASSERT_TRUE(f.table->acceptDrop({1}, 3));
    EXPECT_EQ(moves, (std::vector<std::string>{"(0,1)->(0,3)", "all 1"}));
    // The application moves its items the same way.
    f.sections[0].rows = {"A", "C", "B", "D"};
    QCoreApplication::processEvents();
    f.expectEngineMatchesModel();
    EXPECT_FALSE(f.table->acceptDrop({1}, 2)); // next to itself: refused, nothing moves
    f.expectEngineMatchesModel();
}

TEST(KKTableView, SortStyleTwoShowsHandlesAndClearsTheSelection)
{
    SectionTableFixture f(threeSections());
    f.show();
    f.table->selectRowAtIndexPath(TableViewP(0, 0));
    // Sort style 2 clears the selection and shows handles on data rows only.
    f.table->setSortStyle(2);
    EXPECT_EQ(f.table->numberOfSelectedRows(), 0);
    QCoreApplication::processEvents();
    f.table->enumerateAvailableRowViews([](KKTableRowView *rowView, int) {
        const bool handle = rowView->sortingImageView() && rowView->sortingImageView()->isVisible();
        EXPECT_EQ(handle, rowView->rowIndexPath().row >= 0);
    });
}

} // namespace

TEST(KKTableView, ArrowKeysStepOntoHeadersAndFootersWithoutReportingAClick)
{
    SectionTableFixture f(threeSections());
    bool footerReported = false;
    KKTableViewDelegate d;
    d.didClickFooterAtSection = [&](KKTableView *, int) { footerReported = true; };
    f.recordDelegate(d);
    f.show();
    // Key clicks go to the focused widget, so the engine table takes focus first.
    f.table->tableView()->setFocus();
    f.click(TableViewP(0, 0));
    f.takeEvents();
    // Up from the first row lands on section 0's header; Down from the last
    // row of section 1 on its footer.
    QTest::keyClick(f.table->tableView(), Qt::Key_Up);
    f.click(TableViewP(1, 2));
    f.takeEvents();
    QTest::keyClick(f.table->tableView(), Qt::Key_Down);
    // Keyboard steps onto a header or footer must not be reported as clicks.
    for (const std::string &event : f.takeEvents())
        EXPECT_EQ(event.rfind("header", 0), std::string::npos) << event;
    EXPECT_FALSE(footerReported);
    // A click on a header is still reported.
    f.click(TableViewP(0, -1));
    EXPECT_EQ(f.takeEvents(), (std::vector<std::string>{"header 0"}));
}

TEST(KKTableView, AReportThatClosesTheTableEndsTheClickQuietly)
{
    // Each report closes the window that holds the table, inside the press.
    const struct
    {
        const char *name;
        KKIndexPath pressed;
    } cases[] = {{"header", TableViewP(0, -1)}, {"footer", TableViewP(1, -2)}, {"row", TableViewP(1, 1)}};
    for (const auto &c : cases) {
        SectionTableFixture f(threeSections());
        // The window owns the table, so resetting it deletes the table; the QPointer turns null
        // then.
        QPointer<KKTableView> table = f.table;
        KKTableViewDelegate d;
        auto close = [&f] { f.window.reset(); };
        d.didClickHeaderAtSection = [close](KKTableView *, int) { close(); };
        d.didClickFooterAtSection = [close](KKTableView *, int) { close(); };
        d.willSelectRowsAtIndexPaths = [close](KKTableView *, const std::vector<KKIndexPath> &paths) {
            close();
            return paths;
        };
        f.table->setDelegate(f.window.get(), d);
        f.show();
        QWidget *viewport = f.table->tableView()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, f.pointOf(c.pressed));
        // The press must return without touching the deleted table.
        EXPECT_TRUE(table.isNull()) << c.name;
    }
}

TEST(KKTableView, ASelectedRowsTextFollowsTheListsFocusNotOnlySelectionChanges)
{
    SectionTableFixture f({{std::nullopt, {"one", "two"}, std::nullopt}});
    // A second focusable widget lets focus leave the list.
    auto *elsewhere = new QLineEdit(f.window.get());
    elsewhere->setGeometry(0, 360, 100, 24);
    f.table->setGeometry(0, 0, 300, 350);
    f.show();
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    elsewhere->setFocus();
    // Selected while the list has no focus: ordinary text on a grey fill.
    f.table->selectRowAtIndexPath(TableViewP(0, 1));
    QCoreApplication::processEvents();
    auto *cell = qobject_cast<KKTableViewCell *>(f.table->cellForRowAtIndexPath(TableViewP(0, 1)));
    ASSERT_NE(cell, nullptr);
    auto ink = [&] { return cell->textLabel()->palette().color(QPalette::WindowText); };
    // The selected row's text keeps its normal colour while the list is unfocused.
    EXPECT_NE(ink(), QColor(Qt::white));
    // The list takes focus: the fill turns to the accent, the text white.
    f.table->tableView()->setFocus();
    QCoreApplication::processEvents();
    // Focus alone, with no change of selection, turns the text white.
    EXPECT_EQ(ink(), QColor(Qt::white));
    // And back when focus leaves.
    elsewhere->setFocus();
    QCoreApplication::processEvents();
    // The text returns to its normal colour when focus moves to the line edit.
    EXPECT_NE(ink(), QColor(Qt::white));
}
