/*
 * Tests the simple table's rows at two levels: the pure KKSimpleTableRowLayout functions, which
 * turn plain inputs into checkmark, sort handle and cell frames, separator lines and a selection
 * image rect, and the pixels a shown SimpleTableFixture actually draws. The drawing tests grab the
 * viewport and compare sampled pixels within a small tolerance. Their fixture uses 44 px rows, red
 * separators and a white background, so each probed y follows from a row index. The last tests
 * check that selection passes both ways between a row view and its cell.
 */
#include "KKSimpleTableTestSupport.h"
#include "Appearance/KKSystemColors.h"
#include "Image/KKImageView.h"
#include "Table/KKSimpleTableRowLayout.h"

#include <gtest/gtest.h>

namespace TableRow = KKSimpleTableRowLayout;

namespace {

// Makes a one-colour image, 16 x 16 unless told otherwise, used as a plain checkmark image whose
// colour is easy to find in a grab.
QImage solid(QColor color, QSize size = {16, 16})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// True when red, green and blue each differ from the target by less than 8; alpha is ignored, so
// (250, 3, 3) counts as red.
bool rowIsColor(QRgb pixel, QColor color)
{
    const QColor got(pixel);
    return std::abs(got.red() - color.red()) < 8 && std::abs(got.green() - color.green()) < 8
           && std::abs(got.blue() - color.blue()) < 8;
}

} // namespace

TEST(KKSimpleTableRowLayoutTest, CheckmarkHandleAndCellFrames)
{
    // A null expected rect means the element must be hidden; otherwise its frame must match
    // exactly.
    struct Case
    {
        const char *name;
        TableRow::Input input;
        QRectF checkmark, sort, cell;
    };
    // Every input is a 300 x 44 row, and each case below is a copy of one base input with a single
    // field changed.
    TableRow::Input left;
    left.row = {300, 44};
    left.selectionStyle = 2;
    left.checkmarkImageSize = {16, 16};
    TableRow::Input right = left;
    right.selectionStyle = 3;
    TableRow::Input halfSize = left;
    halfSize.checkmarkSize = {16, 0};
    halfSize.checkmarkImageSize = {20, 20};
    TableRow::Input unselectable = left;
    unselectable.selectable = false;
    TableRow::Input handle;
    handle.row = {300, 44};
    handle.dragSortStyle = 2;
    handle.sortImageSize = {14, 10};
    TableRow::Input noHandle = handle;
    noHandle.dragSortStyle = 1;
    TableRow::Input footer = left;
    footer.footer = true;
    // The expected frames put a 16 x 16 checkmark 20 px from the near edge and centred vertically,
    // (44 - 16) / 2 = 14. Style 3 puts it at 300 - 20 - 16 = 264, and in both styles the cell
    // loses 56 px of width. A checkmark size with a zero side falls back to the 20 x 20 image
    // size. The 14 x 10 handle sits at 300 - 20 - 14 = 266, y 17.
    const Case cases[] = {
        {"style 2", left, {20, 14, 16, 16}, {}, {56, 0, 244, 44}},
        {"style 3", right, {264, 14, 16, 16}, {}, {0, 0, 244, 44}},
        {"size with a zero side", halfSize, {20, 12, 20, 20}, {}, {60, 0, 240, 44}},
        {"not selectable", unselectable, {}, {}, {0, 0, 300, 44}},
        {"sort handle", handle, {}, {266, 17, 14, 10}, {0, 0, 246, 44}},
        {"drag sort 1", noHandle, {}, {}, {0, 0, 300, 44}},
        {"footer", footer, {}, {}, {0, 0, 300, 44}},
    };
    for (const Case &c : cases) {
        const TableRow::Frames frames = TableRow::layout(c.input);
        // A frame is compared only when the element is shown, since a hidden one's frame is not
        // part of the contract.
        EXPECT_EQ(frames.showCheckmark, !c.checkmark.isNull()) << c.name;
        if (frames.showCheckmark)
            EXPECT_EQ(frames.checkmark, c.checkmark) << c.name;
        EXPECT_EQ(frames.showSortHandle, !c.sort.isNull()) << c.name;
        if (frames.showSortHandle)
            EXPECT_EQ(frames.sortHandle, c.sort) << c.name;
        EXPECT_EQ(frames.cell, c.cell) << c.name;
    }
}

TEST(KKSimpleTableRowLayoutTest, SeparatorRules)
{
    TableRow::SeparatorInput base;
    base.row = {300, 44};
    base.numberOfRows = 3;
    // The defaults of SeparatorInput give one line, which the first checks pin down.
    const auto linesOf = [](TableRow::SeparatorInput input) { return TableRow::separators(input); };

    // Style 1: an inset line 1 px wide centred 0.5 px above the bottom.
    auto lines = linesOf(base);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, QLineF(0, 43.5, 300, 43.5));
    EXPECT_EQ(lines[0].width, 1);

    struct Case
    {
        const char *name;
        std::function<void(TableRow::SeparatorInput &)> change;
        size_t count;
    };
    // Each case starts from the 300 x 44, three-row base. Style 2 drops the last row's line, and
    // style 3 gives the first row two lines and the last row one.
    const Case cases[] = {
        {"style 0", [](auto &i) { i.style = 0; }, 0},
        {"no colour", [](auto &i) { i.hasColor = false; }, 0},
        {"selected", [](auto &i) { i.selected = true; }, 0},
        {"selected, ignoring selection", [](auto &i) { i.selected = true, i.drawIgnoringSelection = true; }, 1},
        {"next selected", [](auto &i) { i.nextRowSelected = true; }, 0},
        {"footer", [](auto &i) { i.footer = true; }, 0},
        {"style 2, last row", [](auto &i) { i.style = 2, i.rowIndex = 2; }, 0},
        {"style 2, row 1", [](auto &i) { i.style = 2, i.rowIndex = 1; }, 1},
        {"style 3, row 0", [](auto &i) { i.style = 3; }, 2},
        {"style 3, last", [](auto &i) { i.style = 3, i.rowIndex = 2; }, 1},
    };
    for (const Case &c : cases) {
        TableRow::SeparatorInput input = base;
        c.change(input);
        EXPECT_EQ(linesOf(input).size(), c.count) << c.name;
    }

    // With the cell inset left at its default the line starts at the table's 16 px inset.
    TableRow::SeparatorInput inset = base;
    inset.tableInset = QMarginsF(16, 0, 0, 0);
    inset.hasCellInset = true;
    EXPECT_EQ(linesOf(inset)[0].line.x1(), 16); // the cell's -1, -1 falls back
    // A left of 0 and a right of -1 are not both negative, so the cell inset is used as given: x1
    // = 0 and x2 = 300 - (-1) = 301.
    inset.cellInset = QMarginsF(0, -1, -1, -1);
    EXPECT_EQ(linesOf(inset)[0].line.x1(), 0); // only both negative fall back
    EXPECT_EQ(linesOf(inset)[0].line.x2(), 301);

    // The last row in style 3 spans the full width whatever the table inset is.
    TableRow::SeparatorInput lastOfStyle3 = base;
    lastOfStyle3.style = 3;
    lastOfStyle3.rowIndex = 2;
    lastOfStyle3.tableInset = QMarginsF(16, 0, 16, 0);
    EXPECT_EQ(linesOf(lastOfStyle3)[0].line, QLineF(0, 43.5, 300, 43.5));
}

TEST(KKSimpleTableRowLayoutTest, SelectionImageCoversTheRow)
{
    // The expected rects match aspect-fill centring. 100 x 50 scales by max(300/100, 44/50) = 3 to
    // 300 x 150, so y = (44 - 150) / 2 = -53. 200 x 100 scales by max(0.5, 1) = 1, so x = (100 -
    // 200) / 2 = -50. An image with no height gives a null rect.
    EXPECT_EQ(TableRow::selectionImageRect({300, 44}, {100, 50}), QRectF(0, -53, 300, 150));
    EXPECT_EQ(TableRow::selectionImageRect({100, 100}, {200, 100}), QRectF(-50, 0, 200, 100));
    EXPECT_TRUE(TableRow::selectionImageRect({300, 44}, {100, 0}).isNull());
}

class KKSimpleTableRowViewDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.table->setRowHeight(44);
        f.table->setSeparatorColor(Qt::red);
        f.table->setSolidBackgroundColor(Qt::white);
        f.show();
    }

    // Grabs the viewport, so pixel coordinates are viewport coordinates, with row r starting at y
    // 44 * r before any scrolling.
    QImage picture() { return f.table->tableView()->viewport()->grab().toImage(); }

    // Four rows, so rows 0 to 3 cover y 0 to 175.
    SimpleTableFixture f{4};
};

TEST_F(KKSimpleTableRowViewDrawingTest, SeparatorsSitHalfAPixelAboveTheBottomAndNotAroundSelection)
{
    QImage image = picture();
    // Row 0's separator is 1 px wide and centred on 43.5, so it fills only pixel row 43.
    EXPECT_TRUE(rowIsColor(image.pixel(150, 43), Qt::red));
    EXPECT_TRUE(rowIsColor(image.pixel(150, 42), Qt::white));
    EXPECT_TRUE(rowIsColor(image.pixel(150, 44), Qt::white));
    f.table->setSeparatorInset(QMarginsF(16, 0, 0, 0));
    image = picture();
    // With a 16 px left inset, x 10 lies before the line and x 20 on it.
    EXPECT_TRUE(rowIsColor(image.pixel(10, 43), Qt::white));
    EXPECT_TRUE(rowIsColor(image.pixel(20, 43), Qt::red));

    // Selecting row 1 removes the lines at y 43, the bottom of row 0, and y 87, the bottom of row
    // 1, while row 2's line at y 131 stays.
    f.table->selectRow(1);
    image = picture();
    EXPECT_FALSE(rowIsColor(image.pixel(150, 43), Qt::red)); // above the selected row
    EXPECT_FALSE(rowIsColor(image.pixel(150, 87), Qt::red)); // under it
    EXPECT_TRUE(rowIsColor(image.pixel(150, 131), Qt::red));
    f.table->setDrawSeparatorIgnoreSelected(true);
    f.table->redrawTableRowViews(false);
    image = picture();
    EXPECT_TRUE(rowIsColor(image.pixel(150, 87), Qt::red));
}

TEST_F(KKSimpleTableRowViewDrawingTest, CheckmarksSitLeftOrRightByStyle)
{
    f.table->setSelectedImage(solid(Qt::green));
    f.table->setUnselectedImage(solid(Qt::blue));
    f.table->setSelectionStyle(2);
    f.table->selectRow(1);
    QImage image = picture();
    // The 16 x 16 checkmark frame from the layout test is (20, 14), so (28, 22) is its centre. Row
    // 1, one row lower at y 66, is selected and shows the green image, while row 0 shows the blue
    // one.
    EXPECT_TRUE(rowIsColor(image.pixel(28, 22), Qt::blue));
    EXPECT_TRUE(rowIsColor(image.pixel(28, 44 + 22), Qt::green));
    EXPECT_TRUE(rowIsColor(image.pixel(19, 22), Qt::white));
    auto *rowView = f.table->rowViewForRow(0);
    EXPECT_EQ(rowView->cell()->geometry(), QRect(56, 0, 244, 44));

    f.table->setSelectionStyle(3);
    // Frames are laid out again after the style change, before the new positions are checked.
    f.table->layoutTableRowViewSubviews();
    image = picture();
    // In style 3 the checkmark spans x 264 to 280, so x 272 is its centre and the left spot at x
    // 28 is now plain background.
    EXPECT_TRUE(rowIsColor(image.pixel(272, 22), Qt::blue));
    EXPECT_TRUE(rowIsColor(image.pixel(272, 66), Qt::green));
    EXPECT_TRUE(rowIsColor(image.pixel(28, 22), Qt::white));
    EXPECT_EQ(rowView->cell()->geometry(), QRect(0, 0, 244, 44));

    // Turning selection off clears the selection and removes the checkmark views, and the cell
    // gets its full 300 px width back.
    f.table->setAllowsSelection(false); // checkmarks go with selection
    EXPECT_EQ(rowView->existingCheckmarkImageView(), nullptr);
    EXPECT_EQ(f.table->selectedRows(), std::nullopt);
    EXPECT_EQ(rowView->cell()->geometry(), QRect(0, 0, 300, 44));
}

TEST_F(KKSimpleTableRowViewDrawingTest, DefaultCheckmarksAreDrawnDiscsAndRings)
{
    f.table->setSelectionStyle(2);
    // Only row 0 is selected, so row 1 shows the unselected ring whose centre is probed below.
    f.table->selectRow(0);
    const QImage image = picture();
    // The default selected image: 20 x 20 at (20, 12); its disc in the accent colour.
    EXPECT_TRUE(rowIsColor(image.pixel(23, 22), KKSystemColors::systemAccentColor()));
    EXPECT_TRUE(rowIsColor(image.pixel(30, 22 + 44), Qt::white)); // ring: inside is clear
}

TEST_F(KKSimpleTableRowViewDrawingTest, SelectionImageCoversTheSelectedRow)
{
    QImage art(100, 50, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::blue);
    // The upper 25 rows of the image are green and the lower 25 blue.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 100; ++x)
            art.setPixel(x, y, qRgb(0, 255, 0));
    f.table->setSelectionBackgroundImage(art);
    // Emphasis is forced so the image is drawn without depending on focus, and separators are
    // turned off so no red line lands on the probed pixels.
    f.table->setAlwaysEmphasizedSelectionBackground(true);
    f.table->setSeparatorStyle(0);
    f.table->selectRow(0);
    const QImage image = picture();
    // Drawn in (0, -53, 300, 150): the row's top shows the image's upper half.
    EXPECT_TRUE(rowIsColor(image.pixel(0, 0), Qt::green));
    EXPECT_TRUE(rowIsColor(image.pixel(299, 20), Qt::green));
    // With a scale of 3 and y -53, viewport y 20 maps to image row (20 + 53) / 3 = 24.3, the last
    // green row, and y 24 maps to 25.7, already blue. y 50 is in unselected row 1.
    EXPECT_TRUE(rowIsColor(image.pixel(150, 24), Qt::blue));
    EXPECT_TRUE(rowIsColor(image.pixel(299, 43), Qt::blue));
    EXPECT_TRUE(rowIsColor(image.pixel(150, 50), Qt::white));
}

TEST_F(KKSimpleTableRowViewDrawingTest, SelectionColourNeedsEmphasis)
{
    f.table->setSelectionBackgroundColor(Qt::magenta);
    f.table->setSeparatorStyle(0);
    f.table->selectRow(0);
    f.table->tableView()->clearFocus(); // emphasis: focus in an active window
    ASSERT_FALSE(f.table->rowViewForRow(0)->isEmphasized());
    QImage image = picture();
    // Without emphasis the row is filled, but not with the configured colour.
    EXPECT_FALSE(rowIsColor(image.pixel(150, 20), Qt::magenta)); // not emphasized: the system fill
    EXPECT_FALSE(rowIsColor(image.pixel(150, 20), Qt::white));
    f.table->setAlwaysEmphasizedSelectionBackground(true);
    // The 10 px side and 4 px top and bottom insets keep x 5 and y 2 outside the coloured area.
    f.table->setSelectionBackgroundInset(QMarginsF(10, 4, 10, 4));
    f.table->redrawTableRowViews(true);
    image = picture();
    EXPECT_TRUE(rowIsColor(image.pixel(150, 20), Qt::magenta));
    EXPECT_TRUE(rowIsColor(image.pixel(5, 20), Qt::white));
    EXPECT_TRUE(rowIsColor(image.pixel(150, 2), Qt::white));
}

TEST_F(KKSimpleTableRowViewDrawingTest, BackgroundsPerRowFromTheDelegate)
{
    KKSimpleTableViewDelegate delegate;
    // An invalid QColor for every row but 1 lets those rows fall back to the table's cell
    // background colour, so row 0 is cyan and row 1 at y 64 is yellow.
    delegate.backgroundColorForRow = [](KKSimpleTableView *, int row) { return row == 1 ? QColor(Qt::yellow) : QColor(); };
    f.recordDelegate(delegate);
    f.table->setCellBackgroundColor(Qt::cyan);
    f.table->redrawTableRowViews(false);
    const QImage image = picture();
    EXPECT_TRUE(rowIsColor(image.pixel(150, 20), Qt::cyan));
    EXPECT_TRUE(rowIsColor(image.pixel(150, 64), Qt::yellow));
}

TEST(KKSimpleTableViewCellTest, SelectionReachesTheCell)
{
    SimpleTableFixture f(3);
    f.show();
    auto *cell = static_cast<CountingCell *>(f.table->cellAtRow(1));
    // The counter is reset after showing, so only the changes made below are counted.
    cell->selectionChanges = 0;
    f.table->selectRow(1);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->selectionChanges, 1);
    // Selecting row 2 takes the selection away from row 1, a second change for its cell.
    f.table->selectRow(2);
    EXPECT_EQ(cell->selectionChanges, 2);

    // The cell selects its own row.
    cell->setSelected(true);
    EXPECT_EQ(f.table->selectedRows(), KKIndexSet{1});
    cell->setSelected(false);
    EXPECT_EQ(f.table->selectedRows(), std::nullopt);

    // A cell with no row view ignores setSelected and stays unselected.
    CountingCell loose;
    loose.setSelected(true);
    EXPECT_FALSE(loose.isSelected());
    EXPECT_EQ(loose.tableRowView(), nullptr);
}

TEST(KKSimpleTableViewCellTest, ACellMovedIntoASelectedRowHearsOnce)
{
    SimpleTableFixture f(3);
    f.show();
    f.table->selectRow(0);
    auto *rowView = f.table->rowViewForRow(0);
    auto *cell = new CountingCell;
    // The cell reports itself as not selected, yet setCell must tell it about the row's selection
    // exactly once.
    cell->answerSelectedNo = true;
    rowView->takeCell();
    rowView->setCell(cell);
    EXPECT_EQ(cell->selectionChanges, 1);
    // A new cell's separator inset is all -1, the value the separator layout treats as "use the
    // table's inset".
    EXPECT_EQ(cell->separatorInset(), QMarginsF(-1, -1, -1, -1));
}
