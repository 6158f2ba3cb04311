/*
 * Exercises ZTTableView, which flattens sections of rows, plus optional header and footer rows,
 * into the single row list of a KKRowListView. TableFixture builds a table whose data source and
 * delegate are lambdas reading the fixture's own fields. A test can therefore change sections or
 * rowHeight and then call an edit or a reload to bring the table in step. Flat rows map to index
 * paths in which row -1 is a section's header and -2 its footer. The tests cover that mapping,
 * counts, fallback heights, click routing, cell dequeue and reuse, selecting mode, edits,
 * scrolling, delegate lifetime and separator drawing.
 */
#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableRowView.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "List/KKRowListView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// A table over a list of section sizes the test changes at will.
struct TableFixture
{
    // Row counts per section, read live through the data source. headers, footers and titles
    // choose which optional members make sets.
    std::vector<int> sections{3};
    bool headers = false;
    bool footers = false;
    bool titles = false;
    double rowHeight = 30;
    std::unique_ptr<ZTTableView> table;
    // What the delegate reported, in order: clicked row paths, header sections and footer
    // sections.
    std::vector<KKIndexPath> clicked;
    std::vector<int> clickedHeaders, clickedFooters;
    // The owner passed with the data source and delegate; DelegateGoneWithItsContext shows the
    // delegate is dropped when its owner goes.
    QObject context;

    void make(int width = 300, int height = 200)
    {
        // Each call replaces any earlier table, so field changes made before make shape the new
        // one.
        table.reset(KKMake<ZTTableView>(0));
        table->resize(width, height);
        ZTTableViewDataSource source;
        // The lambdas capture this and read sections on each call. sections.at throws if the table
        // asks for a section the vector lacks.
        source.numberOfSectionsInTableView = [this](ZTTableView *) { return int(sections.size()); };
        source.numberOfRowsInSection = [this](ZTTableView *, int s) { return sections.at(size_t(s)); };
        // Every row cell comes from the default identifier and shows "section.row", so tests can
        // tell which row a cell shows.
        source.cellForRowAtIndexPath = [](ZTTableView *t, const KKIndexPath &path) -> QWidget * {
            ZTTableViewCell *cell = t->dequeueReusableCellWithIdentifier();
            cell->textLabel()->setText(QStringLiteral("%1.%2").arg(path.section).arg(path.row));
            return cell;
        };
        if (titles)
            source.titleForHeaderInSection = [](ZTTableView *, int s) { return QStringLiteral("Section %1").arg(s); };
        ZTTableViewDelegate delegate;
        delegate.heightForRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &) { return rowHeight; };
        delegate.didSelectRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &p) { clicked.push_back(p); };
        delegate.didSelectHeaderAtSection = [this](ZTTableView *, int s) { clickedHeaders.push_back(s); };
        delegate.didSelectFooterAtSection = [this](ZTTableView *, int s) { clickedFooters.push_back(s); };
        // The header and footer members are set only when asked for, so tests also see the table
        // without them.
        if (headers)
            delegate.viewForHeaderInSection = [](ZTTableView *t, int) -> QWidget * {
                return t->dequeueReusableCellWithIdentifier(ZTTableView::kHeaderIdentifier);
            };
        if (footers)
            delegate.viewForFooterInSection = [](ZTTableView *t, int) -> QWidget * {
                return t->dequeueReusableCellWithIdentifier(ZTTableView::kFooterIdentifier);
            };
        table->setDataSource(&context, std::move(source));
        table->setDelegate(&context, std::move(delegate));
        table->show();
        QApplication::processEvents();
    }

    // The list view behind the table, which holds the flat rows.
    KKRowListView *list() const { return table->documnetTableView(); }
};

KKIndexPath path(qint64 section, qint64 row)
{
    // Takes the section first, while KKIndexPathForRow takes the row first.
    return KKIndexPathForRow(row, section);
}

TEST(ZTTableViewTest, FlatRowsOfSectionsWithHeadersAndFootersRoundTrip)
{
    TableFixture f;
    f.sections = {2, 0, 1};
    f.headers = true;
    f.footers = true;
    f.make();
    // Worked numbers: section 0 gives a header, two rows and a footer (4). Empty section 1 still
    // gets its header and footer (2). Section 2 gives a header, one row and a footer (3). That
    // makes 9 flat rows.
    const std::vector<KKIndexPath> expected{path(0, -1), path(0, 0), path(0, 1), path(0, -2), path(1, -1),
                                            path(1, -2), path(2, -1), path(2, 0),  path(2, -2)};
    ASSERT_EQ(f.list()->numberOfRows(), 9);
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        const auto p = f.table->getIndexPathWithRow(row);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(*p, expected[size_t(row)]);
        EXPECT_EQ(f.table->getRowIndexWithIndexPath(*p), row);
        EXPECT_EQ(f.table->isHeaderWithRow(row), p->row == -1);
        EXPECT_EQ(f.table->isFooterWithRow(row), p->row == -2);
    }
    // Rows outside 0 to 8 map to no path.
    EXPECT_FALSE(f.table->getIndexPathWithRow(9).has_value());
    EXPECT_FALSE(f.table->getIndexPathWithRow(-1).has_value());
}

TEST(ZTTableViewTest, FootersOnlyGiveAnEmptySectionOneFooterRow)
{
    TableFixture f;
    f.sections = {0, 1};
    f.footers = true;
    f.make();
    // With footers only, empty section 0 gets one footer row and no header: 1 + (1 + 1) = 3.
    ASSERT_EQ(f.list()->numberOfRows(), 3);
    EXPECT_EQ(*f.table->getIndexPathWithRow(0), path(0, -2));
    EXPECT_EQ(*f.table->getIndexPathWithRow(1), path(1, 0));
    EXPECT_EQ(*f.table->getIndexPathWithRow(2), path(1, -2));
    EXPECT_FALSE(f.table->hasHeaderView());
    EXPECT_TRUE(f.table->hasFooterView());
}

TEST(ZTTableViewTest, CountsFromTheDataSource)
{
    struct Case
    {
        const char *name;
        std::vector<int> sections;
        int rows; // flat rows with header and footer rows on
    };
    // A negative row count counts as zero rows, so only the header and footer remain. {1, 2} gives
    // (1 + 2) + (2 + 2) = 7.
    const Case cases[] = {
        {"no sections", {}, 0},
        {"negative count: header and footer only", {-4}, 2},
        {"two sections", {1, 2}, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture f;
        f.sections = c.sections;
        f.headers = f.footers = true;
        f.make();
        EXPECT_EQ(f.list()->numberOfRows(), c.rows);
    }
    // Zero or fewer sections show nothing, header rows included.
    TableFixture none;
    none.headers = true;
    none.make();
    // Copies the installed data source and changes only its section count.
    ZTTableViewDataSource source = *none.table->dataSource();
    source.numberOfSectionsInTableView = [](ZTTableView *) { return -1; };
    none.table->setDataSource(nullptr, source);
    EXPECT_EQ(none.list()->numberOfRows(), 0);
    // Without a row count there are no rows at all.
    none.table->setDataSource(nullptr, {});
    EXPECT_EQ(none.list()->numberOfRows(), 0);
}

TEST(ZTTableViewTest, MissingOrZeroHeightsGiveTwentyFivePoints)
{
    TableFixture f;
    f.sections = {2};
    f.headers = true;
    f.rowHeight = 0;
    f.make();
    // 25 is the fallback when the delegate has no header height member or returns 0 for a row.
    EXPECT_EQ(f.list()->rectOfRow(0).height(), 25); // header: no height member
    EXPECT_EQ(f.list()->rectOfRow(1).height(), 25); // delegate answers 0
    f.rowHeight = 44;
    // A changed rowHeight takes effect only after reloadData; documentHeight is then one header
    // plus two rows.
    f.table->reloadData();
    EXPECT_EQ(f.list()->rectOfRow(1).height(), 44);
    EXPECT_EQ(f.table->documentHeight(), 25 + 44 + 44);
}

TEST(ZTTableViewTest, ClicksTellTheDelegateAndSelectNothing)
{
    TableFixture f;
    f.sections = {2, 1};
    f.headers = true;
    f.footers = true;
    f.rowHeight = 30;
    f.make(300, 400);
    // Rows: 0 header(0) 25, 1 (0,0) 30, 2 (0,1) 30, 3 footer(0) 25, 4 header(1) ...
    auto clickRow = [&](int row) {
        const QRect r = f.list()->rectOfRow(row);
        // Each click goes to the list's viewport at the row's vertical centre.
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, QPoint(100, r.center().y()));
    };
    // A row click, a header click and a footer click each reach their own delegate member once,
    // and none leaves a row selected.
    clickRow(2);
    clickRow(0);
    clickRow(3);
    ASSERT_EQ(f.clicked.size(), 1u);
    EXPECT_EQ(f.clicked[0], path(0, 1));
    EXPECT_EQ(f.clickedHeaders, std::vector<int>{0});
    EXPECT_EQ(f.clickedFooters, std::vector<int>{0});
    EXPECT_TRUE(f.list()->selectedRows().empty());

    // A press on the cell itself reaches the table through the cell.
    QWidget *cell = f.table->cellForRowAtIndexPath(path(1, 0));
    ASSERT_TRUE(cell);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(50, 10));
    ASSERT_EQ(f.clicked.size(), 2u);
    EXPECT_EQ(f.clicked[1], path(1, 0));
    EXPECT_TRUE(f.list()->selectedRows().empty());
}

TEST(ZTTableViewTest, DequeueByIdentifier)
{
    TableFixture f;
    f.make();
    ZTTableView *t = f.table.get();
    // An unregistered identifier gives nullptr rather than a cell.
    EXPECT_EQ(t->dequeueReusableCellWithIdentifier(QStringLiteral("unregistered")), nullptr);

    std::unique_ptr<ZTTableViewCell> plain(t->dequeueReusableCellWithIdentifier());
    ASSERT_TRUE(plain);
    // The default, value1 and subtitle identifiers give styles 0, 1 and 2. The header identifier
    // gives separator style 0 and a bold label.
    EXPECT_EQ(plain->style(), 0u);
    EXPECT_EQ(plain->identifier(), ZTTableView::kDefaultIdentifier);

    std::unique_ptr<ZTTableViewCell> value1(t->dequeueReusableCellWithIdentifier(ZTTableView::kValue1Identifier));
    EXPECT_EQ(value1->style(), 1u);
    std::unique_ptr<ZTTableViewCell> subtitle(t->dequeueReusableCellWithIdentifier(ZTTableView::kSubtitleIdentifier));
    EXPECT_EQ(subtitle->style(), 2u);
    std::unique_ptr<ZTTableViewCell> header(t->dequeueReusableCellWithIdentifier(ZTTableView::kHeaderIdentifier));
    EXPECT_EQ(header->separatorStyle(), 0);
    EXPECT_TRUE(header->textLabel()->font().bold());

    t->registerNib(QStringLiteral("plainWidget"), [] { return new QWidget; });
    // A factory that returns a plain QWidget yields nullptr from dequeue.
    EXPECT_EQ(t->dequeueReusableCellWithIdentifier(QStringLiteral("plainWidget")), nullptr);

    // registerClass gives the new cell the registered name as its identifier; registering nullptr
    // under that name removes it.
    t->registerClass<ZTTableViewCell>(QStringLiteral("mine"));
    std::unique_ptr<ZTTableViewCell> mine(t->dequeueReusableCellWithIdentifier(QStringLiteral("mine")));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->identifier(), QStringLiteral("mine"));
    t->registerClass(QStringLiteral("mine"), nullptr);
    EXPECT_EQ(t->dequeueReusableCellWithIdentifier(QStringLiteral("mine")), nullptr);
}

TEST(ZTTableViewTest, CellsAreRecycledUnderTheirIdentifier)
{
    TableFixture f;
    f.sections = {200};
    f.make(300, 200);
    const int before = f.list()->liveWidgetCount() + f.list()->pooledWidgetCount();
    // 200 rows of 30 make 6000 of content, and an offset of 3000 puts row 3000 / 30 = 100 at the
    // top, shown as "0.100".
    f.table->setContentOffset({0, 3000});
    QApplication::processEvents();
    const int after = f.list()->liveWidgetCount() + f.list()->pooledWidgetCount();
    // Scrolling by 100 rows adds at most 4 widgets, so cells that leave the view are reused for
    // the rows coming in.
    EXPECT_LE(after, before + 4);
    const QList<QWidget *> cells = f.table->visibleCells();
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(static_cast<ZTTableViewCell *>(cells.first())->textLabel()->text(), QStringLiteral("0.100"));
    EXPECT_EQ(f.table->indexPathsForVisibleRows().front(), path(0, 100));
}

TEST(ZTTableViewTest, TitlesMakeBoldHeaderCells)
{
    TableFixture f;
    f.sections = {1, 1};
    f.titles = true;
    f.make();
    // A title alone, with no header view member, still makes header rows: a kHeaderIdentifier cell
    // showing the title.
    EXPECT_TRUE(f.table->hasHeaderView());
    auto *header = qobject_cast<ZTTableViewCell *>(f.table->cellForRowAtIndexPath(path(1, -1)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->textLabel()->text(), QStringLiteral("Section 1"));
    EXPECT_EQ(header->identifier(), ZTTableView::kHeaderIdentifier);
}

TEST(ZTTableViewTest, MultiSelectMarksOrdinaryCellsOnly)
{
    TableFixture f;
    f.sections = {2, 30};
    f.headers = true;
    f.make(300, 200);
    // Selecting mode marks ordinary cells and never header cells.
    f.table->setSelecting(true);
    auto cellAt = [&](const KKIndexPath &p) { return qobject_cast<ZTTableViewCell *>(f.table->cellForRowAtIndexPath(p)); };
    EXPECT_TRUE(cellAt(path(0, 0))->isSelecting());
    EXPECT_FALSE(cellAt(path(0, -1))->isSelecting());
    // Rows brought on screen later come in the mode too.
    f.table->setContentOffset({0, 600});
    QApplication::processEvents();
    for (QWidget *view : f.table->visibleCells()) {
        auto *cell = qobject_cast<ZTTableViewCell *>(view);
        EXPECT_EQ(cell->isSelecting(), cell->identifier() != ZTTableView::kHeaderIdentifier);
    }
    // Turning the mode off clears it on every visible cell.
    f.table->setSelecting(false);
    for (QWidget *view : f.table->visibleCells())
        EXPECT_FALSE(qobject_cast<ZTTableViewCell *>(view)->isSelecting());
}

TEST(ZTTableViewTest, RowEditsKeepTheCountsInStep)
{
    TableFixture f;
    f.sections = {2, 2};
    f.headers = true;
    f.make();
    // The data source count is updated first, and the edit then brings the flat list in step. (1 +
    // 2) + (1 + 2) = 6 rows grow to 7, and rowMap holds 3 rows for section 0.
    f.sections[0] = 3;
    f.table->zt_insertRowAtIndexPath(path(0, 2));
    EXPECT_EQ(f.list()->numberOfRows(), 7);
    EXPECT_EQ(f.table->rowMap().rowCount(0), 3);
    f.sections[1] = 1;
    // Section 1 drops from 2 rows to 1, so 7 becomes 6.
    f.table->zt_deleteRowAtIndexPath(path(1, 0));
    EXPECT_EQ(f.list()->numberOfRows(), 6);
    // Outside the list nothing changes.
    f.table->zt_insertRowAtIndexPath(path(5, 0));
    f.table->zt_deleteRowAtIndexPath(std::nullopt);
    EXPECT_EQ(f.list()->numberOfRows(), 6);
}

TEST(ZTTableViewTest, SectionEditsWithHeaderRows)
{
    TableFixture f;
    f.sections = {1, 1};
    f.headers = true;
    f.make();
    f.sections = {1, 4, 1};
    // With header rows, the new section adds its header and four rows: 2 + 5 + 2 = 9. Flat row 2
    // is now the header of section 1.
    f.table->insertSection(1);
    EXPECT_EQ(f.list()->numberOfRows(), 2 + 5 + 2);
    EXPECT_EQ(*f.table->getIndexPathWithRow(2), path(1, -1));
    f.sections = {1, 1};
    // Removing it again leaves 4 rows, with flat row 3 being section 1's first row.
    f.table->deleteSection(1);
    EXPECT_EQ(f.list()->numberOfRows(), 4);
    EXPECT_EQ(*f.table->getIndexPathWithRow(3), path(1, 0));
}

TEST(ZTTableViewTest, SectionEditsWithoutHeaderRowsReload)
{
    TableFixture f;
    f.sections = {2};
    f.make();
    // Without header rows the counts follow the data source: 2 + 3 = 5, then 3, then 6 after
    // reloadSection.
    f.sections = {2, 3};
    f.table->insertSection(1);
    EXPECT_EQ(f.list()->numberOfRows(), 5);
    f.sections = {3};
    f.table->deleteSection(1);
    EXPECT_EQ(f.list()->numberOfRows(), 3);
    f.sections = {6};
    f.table->reloadSection(0);
    EXPECT_EQ(f.list()->numberOfRows(), 6);
}

TEST(ZTTableViewTest, ScrollingARowToTheTop)
{
    TableFixture f;
    f.sections = {100};
    f.rowHeight = 30;
    f.make(300, 200);
    // Row 10, at 30 per row, starts at 300, which becomes the top offset.
    f.table->scrollToRowAtIndexPath(path(0, 10), false);
    EXPECT_EQ(f.table->contentOffset().y(), 300);
    // Near the end the last row stops at the bottom edge.
    f.table->scrollToRowAtIndexPath(path(0, 98), false);
    // 100 rows give 3000 of content in a 200-high view, so the offset stops at 3000 - 200 = 2800.
    EXPECT_EQ(f.table->contentOffset().y(), 3000 - 200);
    // A missing path leaves the offset unchanged.
    f.table->scrollToRowAtIndexPath(std::nullopt, false);
    EXPECT_EQ(f.table->contentOffset().y(), 3000 - 200);

    TableFixture shortList;
    shortList.sections = {2};
    shortList.make(300, 200);
    // Two 30-high rows fit in the 200-high view; here the expected offset is 1.
    shortList.table->scrollToRowAtIndexPath(path(0, 1), false);
    EXPECT_EQ(shortList.table->contentOffset().y(), 1);
}

TEST(ZTTableViewTest, DelegateGoneWithItsContext)
{
    TableFixture f;
    f.make();
    auto context = std::make_unique<QObject>();
    ZTTableViewDelegate delegate;
    delegate.didSelectRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) {};
    f.table->setDelegate(context.get(), delegate);
    EXPECT_NE(f.table->tableDelegate(), nullptr);
    // Destroying the context clears the delegate, and the click that follows runs with no delegate
    // set.
    context.reset();
    EXPECT_EQ(f.table->tableDelegate(), nullptr);
    QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
}

} // namespace
namespace {

TEST(ZTTableViewTest, CellSeparatorsDrawInsideTheList)
{
    TableFixture f;
    f.sections = {3};
    f.make();
    auto *cell = qobject_cast<ZTTableViewCell *>(f.table->cellForRowAtIndexPath(path(0, 0)));
    cell->setSeparatorColor(Qt::black);
    const QImage image = f.table->grab().toImage();
    // Row 0 is 30 high. Its separator is drawn in the set black on its last pixel row, y 29, and
    // the pixel row above, y 28, shows the white background.
    EXPECT_EQ(image.pixel(100, 29), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(100, 28), QColor(Qt::white).rgb());
}

} // namespace
