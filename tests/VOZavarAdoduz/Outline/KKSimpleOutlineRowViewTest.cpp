/*
 * Tests the outline row layout in two layers. The pure functions L::layout and L::separators are
 * checked by table from plain inputs. Rows drawn by an OutlineFixture are checked by sampling
 * pixels of grabbed images. Helpers compare colours with a tolerance and turn separator lists into
 * short text, so expectations stay compact.
 */
#include "KKSimpleOutlineTestSupport.h"

#include "Appearance/KKSystemColors.h"
#include "Image/KKImageView.h"
#include "Outline/KKSimpleOutlineRowLayout.h"

namespace L = KKSimpleOutlineRowLayout;

namespace {

// Each RGB channel must differ by strictly less than the tolerance; alpha is ignored, and the
// margin absorbs blending at line edges.
bool isColor(QRgb pixel, QColor color, int tolerance = 8)
{
    const QColor got(pixel);
    return std::abs(got.red() - color.red()) < tolerance && std::abs(got.green() - color.green()) < tolerance
           && std::abs(got.blue() - color.blue()) < tolerance;
}

// Text of the lines a row draws: "b:0-300" (bottom, x from-to), "t:..".
std::string linesText(const std::vector<L::Line> &lines, double height = 44)
{
    // A line counts as bottom when its y lies below half the row height, 22 for the default 44.
    // Coordinates are truncated to int, and items are joined by spaces, so no lines gives "".
    std::string text;
    for (const auto &[line, color] : lines) {
        const bool bottom = line.line.y1() > height / 2;
        std::string item = std::string(bottom ? "b" : "t") + ":" + std::to_string(int(line.line.x1())) + "-"
                           + std::to_string(int(line.line.x2()));
        if (color == L::LineColor::HeaderTop)
            item += "/top";
        if (color == L::LineColor::HeaderBottom)
            item += "/bottom";
        text += (text.empty() ? "" : " ") + item;
    }
    return text;
}

} // namespace

TEST(KKSimpleOutlineRowLayoutTest, CheckmarkDisclosureAndCellFrames)
{
    struct Case
    {
        const char *name;
        L::Input input;
        QRectF checkmark, disclosure, cell;
    };
    // Every other case copies this data row and changes one thing.
    L::Input row;
    row.row = {300, 44};
    row.checkmarks = true;
    row.checkmarkImageSize = {20, 20};
    L::Input header = row;
    header.kind = L::Kind::Header;
    L::Input footer = row;
    footer.kind = L::Kind::Footer;
    L::Input plain = row;
    plain.checkmarks = false;
    L::Input triangle = header;
    triangle.disclosure = true;
    // The 20 px checkmark sits at x 20, centred at (44 - 20) / 2 = 12, and the cell starts at 60
    // with 300 - 60 = 240 left. A header triangle takes the right 28 px, so the cell ends at 272.
    const Case cases[] = {
        {"checkmark row", row, {20, 12, 20, 20}, {}, {60, 0, 240, 44}},
        {"header", header, {}, {}, {0, 0, 300, 44}},
        {"footer", footer, {}, {}, {0, 0, 300, 44}},
        {"no checkmarks", plain, {}, {}, {0, 0, 300, 44}},
        {"header with triangle", triangle, {}, {272, 0, 28, 44}, {0, 0, 272, 44}},
    };
    for (const Case &c : cases) {
        const L::Frames frames = L::layout(c.input);
        EXPECT_EQ(frames.showCheckmark, !c.checkmark.isNull()) << c.name;
        if (frames.showCheckmark)
            EXPECT_EQ(frames.checkmark, c.checkmark) << c.name;
        EXPECT_EQ(frames.disclosure, c.disclosure) << c.name;
        EXPECT_EQ(frames.cell, c.cell) << c.name;
    }
}

TEST(KKSimpleOutlineRowLayoutTest, SeparatorRulesPerSection)
{
    // A cell inset of -1 on every side means none, so the outline inset applies: from 16 to 300 -
    // 4 = 296.
    L::SeparatorInput base;
    base.row = {300, 44};
    base.cellInset = {-1, -1, -1, -1};
    base.outlineInset = {16, 0, 4, 0};
    auto with = [&base](auto change) {
        L::SeparatorInput input = base;
        change(input);
        return input;
    };
    struct Case
    {
        const char *name;
        L::SeparatorInput input;
        std::string lines;
    };
    // Style 2 drops the line under a section's last row. Style 3 adds a full-width line on top of
    // the first row and makes the last row's line full width. Headers draw only where a header
    // colour is set, each with its own inset, for example 20 to 300 - 10 = 290. A selected row, a
    // row above a selected one, a footer, no colour and style 0 draw nothing. In the cell-inset
    // case the left 8 is used and the right -1 is taken as it stands, giving 300 + 1 = 301.
    const Case cases[] = {
        {"style 1 row", base, "b:16-296"},
        {"style 1 last row", with([](auto &i) { i.lastRowOfSection = true; }), "b:16-296"},
        {"style 2 last row", with([](auto &i) { i.style = 2; i.lastRowOfSection = true; }), ""},
        {"style 2 middle row", with([](auto &i) { i.style = 2; }), "b:16-296"},
        {"style 3 first row", with([](auto &i) { i.style = 3; i.firstRowOfSection = true; }), "t:0-300 b:16-296"},
        {"style 3 last row", with([](auto &i) { i.style = 3; i.lastRowOfSection = true; }), "b:0-300"},
        {"style 3 header", with([](auto &i) { i.style = 3; i.kind = L::Kind::Header; i.hasHeaderTopColor = true; }), ""},
        {"header, both colours", with([](auto &i) {
             i.kind = L::Kind::Header;
             i.hasHeaderTopColor = i.hasHeaderBottomColor = true;
             i.headerTopInset = {0, 0, 0, 0};
             i.headerBottomInset = {20, 0, 10, 0};
         }), "t:0-300/top b:20-290/bottom"},
        {"header, bottom colour only", with([](auto &i) {
             i.kind = L::Kind::Header;
             i.hasHeaderBottomColor = true;
         }), "b:0-300/bottom"},
        {"header, no colours", with([](auto &i) { i.kind = L::Kind::Header; }), ""},
        {"selected", with([](auto &i) { i.selected = true; }), ""},
        {"above a selected row", with([](auto &i) { i.nextRowSelected = true; }), ""},
        {"footer", with([](auto &i) { i.kind = L::Kind::Footer; }), ""},
        {"no colour", with([](auto &i) { i.hasColor = false; }), ""},
        {"style 0", with([](auto &i) { i.style = 0; }), ""},
        {"cell inset wins", with([](auto &i) { i.cellInset = {8, 0, -1, 0}; }), "b:8-301"},
        {"other widget: zero inset", with([](auto &i) { i.cellInset = {}; }), "b:0-300"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(linesText(L::separators(c.input)), c.lines) << c.name;

    // Width 0.5: a 1 px stroke centred half a pixel above the bottom edge.
    const auto lines = L::separators(base);
    ASSERT_EQ(lines.size(), 1u);
    // 44 - 0.5 puts the stroke's centre half a pixel above the bottom edge.
    EXPECT_DOUBLE_EQ(lines[0].line.line.y1(), 43.5);
    EXPECT_DOUBLE_EQ(lines[0].line.width, 1.0);
}

TEST(KKSimpleOutlineRowViewTest, GroupedStyleFramesEachSection)
{
    OutlineFixture f({3, 3}, 1, {300, 300});
    f.outline->setRowHeight(30);
    f.outline->setSeparatorStyle(3);
    f.outline->setSeparatorColor(QColor(255, 0, 0));
    // With the 40 px inset, x 10 lies left of a row's inset line and x 50 lies on it, so the
    // probes tell inset lines from full-width ones.
    f.outline->setSeparatorInset(QMarginsF(40, 0, 0, 0));
    f.outline->setSolidBackgroundColor(Qt::white);
    f.show();
    const QImage image = f.outline->outlineView()->viewport()->grab().toImage();
    // Rows: H0 0..30, (0,0) 30..60, (0,1) 60..90, (0,2) 90..120, H1 120..150, (1,0) 150..180 ...
    struct Probe
    {
        int x, y;
        bool red;
    };
    const Probe probes[] = {
        {10, 29, false},  // header 0 draws nothing
        {10, 30, true},   // full-width top of the section's first row
        {10, 59, false},  {50, 59, true}, // inset line under (0,0)
        {10, 89, false},  {50, 89, true}, // and under (0,1)
        {10, 119, true},  // full-width under the section's last row
        {10, 149, false}, // header 1 draws nothing
        {10, 150, true},  // the next section starts again
        {10, 45, false},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(isColor(image.pixel(p.x, p.y), Qt::red), p.red) << p.x << "," << p.y;
}

TEST(KKSimpleOutlineRowViewTest, HeaderLinesUseTheirOwnColoursAndInsets)
{
    OutlineFixture f({1, 1}, 1, {300, 200});
    f.outline->setRowHeight(30);
    f.outline->setSolidBackgroundColor(Qt::white);
    f.outline->setSeparatorColor(QColor(0, 0, 255));
    f.outline->setHeaderTopSeparatorColor(QColor(255, 0, 0));
    f.outline->setHeaderBottomSeparatorColor(QColor(0, 160, 0));
    f.outline->setHeaderBottomSeparatorInset(QMarginsF(20, 0, 0, 0));
    f.outline->setHeaderBackgroundColor(QColor(240, 240, 200));
    f.outline->setCellBackgroundColor(QColor(200, 240, 240));
    f.show();
    const QImage image = f.outline->outlineView()->viewport()->grab().toImage();
    // Header 0 spans 0 to 30, the data row 30 to 60 and header 1 from 60. The bottom line's 20 px
    // inset leaves x 10 showing the header background.
    EXPECT_TRUE(isColor(image.pixel(100, 0), Qt::red));              // header 0 top
    EXPECT_TRUE(isColor(image.pixel(100, 29), QColor(0, 160, 0)));   // header 0 bottom
    EXPECT_TRUE(isColor(image.pixel(10, 29), QColor(240, 240, 200))); // left of its inset: header background
    EXPECT_TRUE(isColor(image.pixel(100, 59), QColor(0, 0, 255)));   // the row's own line
    EXPECT_TRUE(isColor(image.pixel(100, 45), QColor(200, 240, 240))); // cell background
    EXPECT_TRUE(isColor(image.pixel(100, 60), Qt::red));             // header 1 top
}

TEST(KKSimpleOutlineRowViewTest, DefaultSelectionFillTakesInsetAndRadius)
{
    OutlineFixture f({2}, 1, {300, 200});
    f.outline->setRowHeight(44);
    f.outline->setSolidBackgroundColor(Qt::white);
    f.outline->setSeparatorStyle(0);
    // The fill covers x 10 to 290 and y 2 to 42. The probes sit just inside and just outside each
    // edge, and the two corner probes fall inside the 5 px rounding.
    f.outline->setSelectionBackgroundInset(QMarginsF(10, 2, 10, 2));
    f.outline->setSelectionBackgroundCornerRadius(5);
    f.outline->setAlwaysEmphasizedSelectionBackground(true); // the accent colour: clear of the white
    f.show();
    f.outline->selectRowAtIndexPath(KKIndexPathForRow(0, 0));
    auto *row = f.outline->rowViewForRowAtIndexPath(KKIndexPathForRow(0, 0));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->size(), QSize(300, 44));
    const QColor fill = row->defaultBackgroundColor();
    const QImage image = row->grab().toImage();
    struct Probe
    {
        int x, y;
        bool filled;
    };
    const Probe probes[] = {
        {150, 22, true}, {11, 22, true}, {288, 22, true}, {150, 2, true}, {150, 41, true},
        {9, 22, false},  {291, 22, false}, {150, 1, false}, {150, 42, false},
        {10, 2, false},  // the rounded corner
        {289, 41, false},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(isColor(image.pixel(p.x, p.y), fill, 24), p.filled) << p.x << "," << p.y;

    EXPECT_EQ(fill, KKSystemColors::systemSelectedContentBackgroundColor());

    // A custom colour shows only on an emphasized row; otherwise the
    // unemphasized system colour fills the same inset rect.
    f.outline->setSelectionBackgroundColor(QColor(255, 0, 255));
    EXPECT_TRUE(isColor(row->grab().toImage().pixel(150, 22), QColor(255, 0, 255)));
    f.outline->setAlwaysEmphasizedSelectionBackground(false);
    f.outline->outlineView()->clearFocus();
    ASSERT_FALSE(row->isEmphasized());
    const QImage plain = row->grab().toImage();
    EXPECT_TRUE(isColor(plain.pixel(150, 22), KKSystemColors::systemUnemphasizedSelectedContentBackgroundColor()));
    EXPECT_TRUE(isColor(plain.pixel(5, 22), Qt::white));
}

TEST(KKSimpleOutlineRowViewTest, CheckmarksOnlyOnDataRows)
{
    OutlineFixture f({2});
    f.outline->setRowHeight(44);
    auto *footer = new QLabel(QStringLiteral("footer"));
    footer->resize(300, 44);
    f.outline->setFooterView(footer);
    f.outline->setSelectionStyle(2);
    f.show();
    auto *list = f.outline->outlineView();
    // With one section of two rows, list row 0 is the header, 1 the first data row and 3 the
    // footer.
    auto *data = qobject_cast<KKSimpleOutlineRowView *>(list->widgetForRow(1));
    auto *header = qobject_cast<KKSimpleOutlineRowView *>(list->widgetForRow(0));
    auto *foot = qobject_cast<KKSimpleOutlineRowView *>(list->widgetForRow(3));
    ASSERT_TRUE(data && header && foot);
    ASSERT_NE(data->existingCheckmarkImageView(), nullptr);
    // The same frames as the checkmark row in the layout table, so the view follows L::layout.
    EXPECT_EQ(data->existingCheckmarkImageView()->geometry(), QRect(20, 12, 20, 20));
    EXPECT_EQ(data->cell()->geometry(), QRect(60, 0, 240, 44));
    EXPECT_TRUE(header->existingCheckmarkImageView() == nullptr || header->existingCheckmarkImageView()->isHidden());
    EXPECT_EQ(header->cell()->geometry(), QRect(0, 0, 300, 44));
    EXPECT_TRUE(foot->isFooterView());
    EXPECT_EQ(foot->cell()->geometry(), QRect(0, 0, 300, 44));

    // The checkmark follows the selection.
    const QImage before = data->existingCheckmarkImageView()->image();
    // Selecting the row swaps its checkmark to the selected image, which differs from the image
    // before.
    f.outline->selectRowAtIndexPath(KKIndexPathForRow(0, 0));
    EXPECT_EQ(data->existingCheckmarkImageView()->image(), f.outline->selectedImage());
    EXPECT_NE(before, f.outline->selectedImage());
}
