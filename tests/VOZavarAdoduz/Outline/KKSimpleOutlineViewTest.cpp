/*
 * Tests the outline engine: the item tree that flattens sections into header, row and footer
 * positions, and the KKSimpleOutlineView built on it. shownRows turns the list view's rows back
 * into text through positionOfRow, so each test can state the whole shown layout as one string and
 * then call expectEngineMatchesModel. Update tests change the fixture's model before calling the
 * outline's insert, delete or reload method, because the data source answers from that model.
 * Later tests cover heights, floating headers, cell dequeueing, the disclosure triangle, and a
 * delegate that destroys the outline in the middle of a key press.
 */
#include "KKSimpleOutlineTestSupport.h"

#include <QLabel>
#include <QPointer>

using SimpleOutlineViewKind = KKSimpleOutlineItemTree::Kind;

namespace {

// The rows the engine shows, as text: H0, (0,1), F.
std::string shownRows(const KKSimpleOutlineView &o)
{
    std::string text;
    for (int row = 0; row < o.outlineView()->numberOfRows(); ++row) {
        const auto p = o.positionOfRow(row);
        // Any kind other than header, footer or row prints as "?", which no expectation contains.
        std::string item = p.kind == SimpleOutlineViewKind::Header ? "H" + std::to_string(p.section)
            : p.kind == SimpleOutlineViewKind::Footer              ? std::string("F")
            : p.kind == SimpleOutlineViewKind::Row                 ? pathText(KKIndexPathForRow(p.row, p.section))
                                                                   : std::string("?");
        text += (text.empty() ? "" : " ") + item;
    }
    return text;
}

QWidget *footer(int height)
{
    auto *label = new QLabel(QStringLiteral("2 faxes"));
    // The height given here becomes the footer's frame height; the heights test shows that 0 falls
    // back to 20 and 44 is kept.
    label->resize(300, height);
    return label;
}

} // namespace

TEST(KKSimpleOutlineItemTreeTest, FlatRowsSkipCollapsedSectionsAndMapBack)
{
    KKSimpleOutlineItemTree tree;
    tree.reset(3, true);
    // After these calls section 0 has two rows and section 2 has one; section 1 is never given
    // rows.
    tree.expand(0, 2);
    tree.expand(2, 1);
    // H0 (0,0) (0,1) H1 H2 (2,0) F
    EXPECT_EQ(tree.flatCount(), 7);
    // Each case maps a flat row to the kind, section and row that position() should answer, with
    // -1 marking a field that does not apply.
    struct Case
    {
        int flat;
        SimpleOutlineViewKind kind;
        int section, row;
    };
    // The last two cases show that the count itself (7) and -1 answer None.
    const Case cases[] = {
        {0, SimpleOutlineViewKind::Header, 0, -1},  {1, SimpleOutlineViewKind::Row, 0, 0},
        {2, SimpleOutlineViewKind::Row, 0, 1},      {3, SimpleOutlineViewKind::Header, 1, -1},
        {4, SimpleOutlineViewKind::Header, 2, -1},  {5, SimpleOutlineViewKind::Row, 2, 0},
        {6, SimpleOutlineViewKind::Footer, -1, -1}, {7, SimpleOutlineViewKind::None, -1, -1},
        {-1, SimpleOutlineViewKind::None, -1, -1},
    };
    for (const Case &c : cases) {
        const auto p = tree.position(c.flat);
        EXPECT_EQ(p.kind, c.kind) << c.flat;
        EXPECT_EQ(p.section, c.section) << c.flat;
        EXPECT_EQ(p.row, c.row) << c.flat;
        // Only rows map back, since headers and the footer have no index path.
        if (c.kind == SimpleOutlineViewKind::Row)
            EXPECT_EQ(tree.flatRow(KKIndexPathForRow(c.row, c.section)), c.flat);
    }
    EXPECT_EQ(tree.flatRow(KKIndexPathForRow(0, 1)), -1); // collapsed, never asked
    // Section 0, row 2 is past section 0's two rows.
    EXPECT_EQ(tree.flatRow(KKIndexPathForRow(2, 0)), -1);
    // Section 3 does not exist.
    EXPECT_EQ(tree.flatRow(KKIndexPathForRow(0, 3)), -1);

    // A collapsed section keeps its rows (they have no flat row) and edits
    // of it change nothing shown.
    tree.collapse(0);
    EXPECT_EQ(tree.rowCount(0), 2);
    EXPECT_EQ(tree.flatRow(KKIndexPathForRow(0, 0)), -1);
    // Inserting at row 2 of the collapsed section changes its count but no flat row, so the change
    // reports zero rows.
    const auto change = tree.insertRow(0, 2);
    EXPECT_EQ(change.count, 0);
    EXPECT_EQ(tree.rowCount(0), 3);
    // H0 H1 H2 (2,0) F.
    EXPECT_EQ(tree.flatCount(), 5);
}

TEST(KKSimpleOutlineViewTest, SectionsShowAsHeadersThenRowsThenTheFooter)
{
    OutlineFixture f({3, 0});
    f.outline->setFooterView(footer(0));
    f.show();
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) (0,1) (0,2) H1 F");
    EXPECT_EQ(f.outline->numberOfSections(), 2);
    // Sections out of range, above or below, answer zero rows.
    EXPECT_EQ(f.outline->numberOfRowsInSection(2), 0);
    EXPECT_EQ(f.outline->numberOfRowsInSection(-1), 0);
    expectEngineMatchesModel(f);

    // Conversions leave out headers and the footer.
    EXPECT_EQ(f.outline->indexPathsWithIndexes({0, 1, 3, 4, 5}),
              (KKIndexPathList{KKIndexPathForRow(0, 0), KKIndexPathForRow(2, 0)}));
    // (0,1) is flat row 2; section 1 has no row 0 and section 0 has no row 5, so both are skipped.
    EXPECT_EQ(f.outline->indexesWithIndexPaths({KKIndexPathForRow(1, 0), KKIndexPathForRow(0, 1),
                                                KKIndexPathForRow(5, 0)}),
              (KKIndexSet{2}));

    // A collapsed section's rows have no row.
    f.outline->collapseSection(0);
    EXPECT_EQ(shownRows(*f.outline), "H0 H1 F");
    EXPECT_EQ(f.outline->rowForIndexPath(KKIndexPathForRow(0, 0)), -1);
    EXPECT_FALSE(f.outline->isSectionExpanded(0));
    expectEngineMatchesModel(f);
    f.outline->expandAllSection();
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) (0,1) (0,2) H1 F");
}

TEST(KKSimpleOutlineViewTest, WithoutASectionCountSectionZeroDecides)
{
    // Without numberOfSections, section 0's row count decides: 4 rows give one section, and 0 rows
    // give none.
    for (const auto &[rows, sections] : {std::pair{4, 1}, std::pair{0, 0}}) {
        OutlineFixture f({rows});
        KKSimpleOutlineViewDataSource source;
        source.numberOfRowsInSection = [rows = rows](KKSimpleOutlineView *, int) { return rows; };
        source.cellForRowAtIndexPath = [](KKSimpleOutlineView *, const KKIndexPath &) { return nullptr; };
        // Replaces the fixture's data source and leaves out the section count.
        f.outline->setDataSource(nullptr, source);
        f.show();
        // reloadData brings sections back collapsed, so they are expanded before the rows are
        // counted.
        f.outline->reloadData();
        f.outline->expandAllSection();
        EXPECT_EQ(f.outline->numberOfSections(), sections) << rows;
        // One section shows its header plus its 4 rows, 5 in all; no section shows nothing, not
        // even a header.
        EXPECT_EQ(f.outline->outlineView()->numberOfRows(), sections ? 1 + rows : 0) << rows;
    }
}

TEST(KKSimpleOutlineViewTest, HeightsDefaultToTwentyAndTheFooterToItsFrame)
{
    OutlineFixture f({2});
    f.outline->setFooterView(footer(0));
    f.show();
    KKPrivateOutlineView *list = f.outline->outlineView();
    // With no height callbacks, every header and row is 20 high, and so is the footer whose frame
    // is 0 high.
    for (int row = 0; row < list->numberOfRows(); ++row)
        EXPECT_EQ(list->rectOfRow(row).height(), 20) << row;

    OutlineFixture g({2});
    g.outline->setFooterView(footer(44));
    KKSimpleOutlineViewDelegate delegate;
    delegate.heightForHeaderInSection = [](KKSimpleOutlineView *, int) { return 30.0; };
    // Row r is 40 + r high, so rows 0 and 1 are 40 and 41.
    delegate.heightForRowAtIndexPath = [](KKSimpleOutlineView *, const KKIndexPath &p) { return 40.0 + p.row; };
    g.record(delegate);
    g.show();
    list = g.outline->outlineView();
    EXPECT_EQ(list->rectOfRow(0).height(), 30);
    EXPECT_EQ(list->rectOfRow(1).height(), 40);
    EXPECT_EQ(list->rectOfRow(2).height(), 41);
    // Flat row 3 is the footer, kept at its 44-pixel frame.
    EXPECT_EQ(list->rectOfRow(3).height(), 44);
}

TEST(KKSimpleOutlineViewTest, StyleZeroFloatsTheHeaders)
{
    for (int style : {0, 1}) {
        // Two sections of 30 rows are far taller than the 200-pixel view, so a 100-pixel scroll
        // moves section 0's header off the top.
        OutlineFixture f({30, 30}, style, {300, 200});
        f.show();
        KKPrivateOutlineView *list = f.outline->outlineView();
        EXPECT_EQ(list->floatsGroupRows(), style == 0);
        list->setContentOffset(100);
        QCoreApplication::processEvents();
        // Section 0's header stays pinned at the top only in style 0.
        EXPECT_EQ(list->floatingGroupRow(), style == 0 ? 0 : -1) << style;
        // Headers are group rows only in style 0.
        EXPECT_EQ(list->isGroupRow(0), style == 0);
    }
}

TEST(KKSimpleOutlineViewTest, InsertingRowsIntoACollapsedSectionExpandsIt)
{
    OutlineFixture f({2, 0});
    f.show();
    f.outline->collapseSection(1);
    // The model is raised first because the outline asks the data source for the new counts.
    f.model[1] = 2;
    // Inserting into a collapsed section expands it while automatic expanding is on, as it is by
    // default here.
    f.outline->insertRowsAtIndexPaths({KKIndexPathForRow(0, 1), KKIndexPathForRow(1, 1)});
    EXPECT_TRUE(f.outline->isSectionExpanded(1));
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) (0,1) H1 (1,0) (1,1)");
    expectEngineMatchesModel(f);

    // Not automatically: the rows wait in the collapsed section.
    f.outline->setAutomaticExpandedSection(false);
    f.outline->collapseSection(0);
    f.model[0] = 3;
    // Inserts section 0, row 2.
    f.outline->insertRowAtIndexPath(KKIndexPathForRow(2, 0));
    EXPECT_FALSE(f.outline->isSectionExpanded(0));
    expectEngineMatchesModel(f);
    f.outline->expandSection(0);
    expectEngineMatchesModel(f);

    // A new section alone stays collapsed.
    f.model.insert(f.model.begin() + 1, 4);
    // The old section 1 becomes section 2 and keeps its expanded state.
    f.outline->insertSection(1);
    EXPECT_FALSE(f.outline->isSectionExpanded(1));
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) (0,1) (0,2) H1 H2 (2,0) (2,1)");
    expectEngineMatchesModel(f);
    f.outline->expandSection(1);
    expectEngineMatchesModel(f);
}

TEST(KKSimpleOutlineViewTest, DeletingRowsAndSectionsInOneCall)
{
    OutlineFixture f({3, 2, 1});
    f.outline->setFooterView(footer(30));
    f.show();
    // Selects section 0, row 1.
    f.outline->selectRowAtIndexPath(KKIndexPathForRow(1, 0));
    f.model[0] = 1;
    // The paths come in descending order and both are still removed.
    f.outline->deleteRowsAtIndexPaths({KKIndexPathForRow(2, 0), KKIndexPathForRow(0, 0)});
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) H1 (1,0) (1,1) H2 (2,0) F");
    EXPECT_EQ(f.selection(), "(0,0)"); // the selected row moved up with its neighbours gone
    expectEngineMatchesModel(f);

    // Erasing the higher index first keeps the lower one valid.
    f.model.erase(f.model.begin() + 2);
    f.model.erase(f.model.begin());
    // Only old section 1 stays, now section 0 with its two rows.
    f.outline->deleteSections({0, 2});
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) (0,1) F");
    expectEngineMatchesModel(f);

    // Paths and sections that do not exist are skipped.
    f.outline->deleteRowsAtIndexPaths({KKIndexPathForRow(9, 0), KKIndexPathForRow(0, 7)});
    f.outline->deleteSections({5});
    expectEngineMatchesModel(f);
}

TEST(KKSimpleOutlineViewTest, ReloadingASectionRebuildsItsHeaderOrAlsoItsRows)
{
    OutlineFixture f({2, 2});
    f.show();
    // The counts are taken after showing, so later differences come only from the reloads.
    const int headers = f.headerQueries, cells = f.cellQueries, counts = f.rowCountQueries;
    // Reloading one section asks for its header again, but not for its row count or any cell.
    f.outline->reloadSection(1);
    EXPECT_EQ(f.headerQueries, headers + 1);
    EXPECT_EQ(f.cellQueries, cells);
    EXPECT_EQ(f.rowCountQueries, counts);
    expectEngineMatchesModel(f);

    f.model[1] = 3;
    // With rows, the section also asks for its count once and for a cell for each of its three
    // rows.
    f.outline->reloadSections({1}, true);
    EXPECT_EQ(f.headerQueries, headers + 2);
    EXPECT_EQ(f.rowCountQueries, counts + 1);
    EXPECT_EQ(f.cellQueries, cells + 3);
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) (0,1) H1 (1,0) (1,1) (1,2)");
    expectEngineMatchesModel(f);

    // One row: only its cell is asked again; a row past the end is skipped.
    f.outline->reloadRowsAtIndexPaths({KKIndexPathForRow(1, 0), KKIndexPathForRow(5, 0)});
    EXPECT_EQ(f.cellQueries, cells + 4);
    expectEngineMatchesModel(f);
}

TEST(KKSimpleOutlineViewTest, ReloadDataBringsSectionsBackCollapsed)
{
    OutlineFixture f({2, 1});
    f.show();
    // Three sections of one row each replace the two sections.
    f.model = {1, 1, 1};
    f.outline->reloadData();
    // Every section comes back collapsed, including those expanded before.
    EXPECT_EQ(shownRows(*f.outline), "H0 H1 H2");
    expectEngineMatchesModel(f);
    f.outline->expandSection(2);
    EXPECT_EQ(shownRows(*f.outline), "H0 H1 H2 (2,0)");
    expectEngineMatchesModel(f);
}

TEST(KKSimpleOutlineViewTest, FooterComesAndGoesWithoutTouchingTheSections)
{
    OutlineFixture f({2, 1});
    f.show();
    // The collapsed section stays collapsed while the footer is added and removed.
    f.outline->collapseSection(1);
    f.outline->setFooterView(footer(30));
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) (0,1) H1 F");
    expectEngineMatchesModel(f);
    f.outline->setFooterViewHeight(50);
    // Flat row 4 is the footer, after H0, (0,0), (0,1) and H1.
    EXPECT_EQ(f.outline->outlineView()->rectOfRow(4).height(), 50);
    f.outline->setFooterView(nullptr);
    EXPECT_EQ(shownRows(*f.outline), "H0 (0,0) (0,1) H1");
    expectEngineMatchesModel(f);
}

TEST(KKSimpleOutlineViewTest, CellsComeFromRegisteredClassesAndVisibleQueriesMakeNone)
{
    OutlineFixture f({3, 2});
    f.outline->setFooterView(footer(30));
    f.show();
    // An empty or unregistered identifier gives no cell.
    EXPECT_EQ(f.outline->dequeueReusableCellWithIdentifier(QString()), nullptr);
    EXPECT_EQ(f.outline->dequeueReusableCellWithIdentifier(QStringLiteral("unknown")), nullptr);
    // The test takes ownership of the returned widget and frees it when the scope ends.
    std::unique_ptr<QWidget> empty(
        f.outline->dequeueReusableCellWithIdentifier(KKSimpleOutlineView::kEmptyViewIdentifier));
    EXPECT_NE(empty, nullptr);

    const auto cells = f.outline->visibleCells();
    ASSERT_EQ(cells.size(), 5); // rows only: no header, no footer
    // In row order the visible cells are (0,0), (0,1), (0,2), (1,0) and (1,1), so the fourth is
    // section 1, row 0.
    EXPECT_EQ(static_cast<PathCell *>(cells[3])->path, KKIndexPathForRow(0, 1));
    EXPECT_EQ(f.outline->indexPathsForVisibleRows().size(), 5u);
    auto *cell = static_cast<PathCell *>(f.outline->cellForRowAtIndexPath(KKIndexPathForRow(1, 1)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->path, KKIndexPathForRow(1, 1));
    // Section 1 has only rows 0 and 1.
    EXPECT_EQ(f.outline->cellForRowAtIndexPath(KKIndexPathForRow(2, 1)), nullptr);
    // A rect far below the eight shown rows finds no rows.
    EXPECT_TRUE(f.outline->indexPathsForRowsInRect(QRect(0, 5000, 300, 10)).empty());
}

TEST(KKSimpleOutlineViewTest, TheDisclosureTriangleTogglesItsSection)
{
    OutlineFixture f({2, 2});
    KKSimpleOutlineViewDelegate delegate;
    // Only section 1's header gets a triangle.
    delegate.shouldShowOutlineCellForSection = [](KKSimpleOutlineView *, int section) { return section == 1; };
    f.record(delegate);
    f.show();
    // Flat row 3 is H1, after H0, (0,0) and (0,1).
    auto *header = qobject_cast<KKSimpleOutlineRowView *>(f.outline->outlineView()->widgetForRow(3));
    ASSERT_NE(header, nullptr);
    ASSERT_FALSE(header->disclosureRect().isEmpty());
    // The triangle's centre is in header coordinates and is mapped to the viewport, where the
    // click is sent.
    const QPoint triangle = header->mapTo(f.outline->outlineView()->viewport(),
                                          header->disclosureRect().center().toPoint());
    QTest::mouseClick(f.outline->outlineView()->viewport(), Qt::LeftButton, {}, triangle);
    EXPECT_FALSE(f.outline->isSectionExpanded(1));
    EXPECT_TRUE(f.takeEvents().empty()); // a toggle, not a header click
    QTest::mouseClick(f.outline->outlineView()->viewport(), Qt::LeftButton, {}, triangle);
    EXPECT_TRUE(f.outline->isSectionExpanded(1));
    expectEngineMatchesModel(f);
    // Section 0 shows no triangle.
    auto *first = qobject_cast<KKSimpleOutlineRowView *>(f.outline->outlineView()->widgetForRow(0));
    EXPECT_TRUE(first->disclosureRect().isEmpty());
}

TEST(KKSimpleOutlineViewTest, ASelectionReportThatClosesTheOutlineEndsTheKeyQuietly)
{
    // Down onto a row, and Down onto a header the keys step over: either
    // way the report closes the window holding the outline.
    for (const int from : {0, 2}) {
        OutlineFixture f({3, 2});
        f.show();
        f.outline->expandAllSection();
        // Starting at row 0, Down moves to (0,1); starting at row 2, the last of section 0, Down
        // steps over H1 onto (1,0).
        f.click(KKIndexPathForRow(from, 0));
        QPointer<KKSimpleOutlineView> outline = f.outline;
        KKSimpleOutlineViewDelegate d;
        // The new delegate has only this callback; the QPointer check below expects that
        // destroying the window takes the outline with it.
        d.didSelectRowAtIndexPath = [&f](KKSimpleOutlineView *, const KKIndexPath &) { f.window.reset(); };
        f.outline->setDelegate(f.window.get(), d);
        f.outline->outlineView()->setFocus();
        // The press is sent alone, because a release would go to the outline the press has just
        // destroyed.
        QTest::keyPress(f.outline->outlineView(), Qt::Key_Down);
        // The outline is gone once the press returns.
        EXPECT_TRUE(outline.isNull()) << from;
    }
}
