/*
 * Tests the pure layout functions for cells and row views. Each case builds an Input, calls layout
 * or separators, and compares the returned frames with numbers worked out by hand. Label measuring
 * is replaced by fixedLabel lambdas, so every size is deterministic. The cell helper fixes the
 * style, the cell size and the spacing that the expected numbers assume.
 */
#include "SectionTable/KKTableRowViewLayout.h"
#include "SectionTable/KKTableViewCellLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace KKTableViewCellLayout;

// The returned function reports a label of w by h, but never wider than the width it is offered.
// For example, fixedLabel(200, 20)(135) gives 135 by 20, which lets a test see when layout narrows
// a label.
std::function<QSizeF(double)> fixedLabel(double w, double h)
{
    return [w, h](double width) { return QSizeF(std::min(w, width), h); };
}

// One case of the table-driven test. The detail origin is checked only when input.hasDetail is
// set, and the text origin only when input.hasText is set.
struct TableLayoutCellCase
{
    const char *name;
    Input input;
    double textX, textY, detailX, detailY, separatorLeft, rowHeight;
};

// Style 2 gets an interitem spacing of 5 and every other style 10; the expected numbers below
// depend on that split.
Input cell(int style, double w, double h)
{
    Input in;
    in.style = style;
    in.cell = QSizeF(w, h);
    in.interitemSpacing = style == 2 ? 5 : 10;
    return in;
}

TEST(KKTableViewCellLayout, PlacesTextDetailImageAndSeparator)
{
    std::vector<TableLayoutCellCase> cases;
    {
        Input in = cell(0, 300, 44);
        in.hasImage = true;
        in.imageSize = {20, 20};
        in.hasText = true;
        in.textSizeThatFits = fixedLabel(60, 18);
        // 45 is the 15 margin plus the 20 image plus the 10 spacing, and 13 centres the 18-high
        // text in 44: (44 - 18) / 2. The separator starts where the text starts.
        cases.push_back({"style 0 with image", in, 45, 13, 0, 0, 45, 44});
        in.automaticHeight = true;
        // With automatic height the row shrinks to 40, which is 18 plus 11 above and 11 below, and
        // the text stays centred.
        cases.push_back({"style 0 measured", in, 45, 11, 0, 0, 45, 40});
    }
    {
        Input in = cell(1, 300, 44);
        in.hasText = in.hasDetail = true;
        in.textSizeThatFits = fixedLabel(200, 20);
        in.detailSizeThatFits = fixedLabel(120, 20);
        // 320 > 270: both sized for 135, the detail right-aligned.
        cases.push_back({"style 1 too wide", in, 15, 12, 300 - 120 - 15, 12, 15, 44});
    }
    {
        Input in = cell(2, 300, 44);
        in.hasText = in.hasDetail = true;
        in.textSizeThatFits = fixedLabel(50, 20);
        in.detailSizeThatFits = fixedLabel(50, 20);
        // The text column is 79.5 wide (30% of 300 - 15 - 15 - 5), so the detail starts at 15 +
        // 79.5 + 5 = 99.5.
        cases.push_back({"style 2 columns", in, 15, 12, 99.5, 12, 15, 44});
    }
    {
        Input in = cell(3, 300, 44);
        in.hasText = in.hasDetail = true;
        in.textSizeThatFits = fixedLabel(80, 20);
        in.detailSizeThatFits = fixedLabel(80, 17);
        // The expected origins centre a 42-high block (20 + 5 + 17) in 44: (44 - 42) / 2 = 1 for
        // the text, and 1 + 20 + 5 = 26 for the detail.
        cases.push_back({"style 3 block fits", in, 15, 1, 15, 26, 15, 44});
        in.textSizeThatFits = fixedLabel(80, 30);
        in.detailSizeThatFits = fixedLabel(80, 20);
        // Here the block is 30 + 20 = 50, taller than the 44 cell. The expected origins centre it
        // with no gap: (44 - 50) / 2 = -3, and -3 + 30 = 27 for the detail.
        cases.push_back({"style 3 block too tall", in, 15, -3, 15, 27, 15, 44});
        in.automaticHeight = true;
        // Measured, the row becomes 10 + 30 + 5 + 20 + 10 = 75, so the text sits at 10 and the
        // detail at 45.
        cases.push_back({"style 3 measured", in, 15, 10, 15, 45, 15, 75});
    }
    {
        Input in = cell(1, 300, 44);
        in.hasText = false; // an empty text counts as none
        in.hasDetail = true;
        in.detailSizeThatFits = fixedLabel(60, 20);
        // With no text the detail stays right-aligned: 300 - 60 - 15 = 225.
        cases.push_back({"style 1 detail only", in, 0, 0, 300 - 60 - 15, 12, 15, 44});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = layout(c.input);
        if (c.input.hasText) {
            EXPECT_DOUBLE_EQ(r.text.x(), c.textX);
            EXPECT_DOUBLE_EQ(r.text.y(), c.textY);
        } else {
            // A missing text must leave a null frame, not an empty frame at some origin.
            EXPECT_TRUE(r.text.isNull());
        }
        if (c.input.hasDetail) {
            EXPECT_DOUBLE_EQ(r.detail.x(), c.detailX);
            EXPECT_DOUBLE_EQ(r.detail.y(), c.detailY);
        }
        EXPECT_DOUBLE_EQ(r.separatorLeft, c.separatorLeft);
        EXPECT_DOUBLE_EQ(r.rowHeight, c.rowHeight);
    }
}

TEST(KKTableViewCellLayout, StyleOneHalvesTheWidthWhenBothDoNotFit)
{
    Input in = cell(1, 300, 44);
    in.hasText = in.hasDetail = true;
    in.textSizeThatFits = fixedLabel(200, 20);
    in.detailSizeThatFits = fixedLabel(120, 20);
    const Result r = layout(in);
    // The 270 left between the margins is halved, giving the text 135. The detail measures only
    // 120 at that width and keeps its right edge at 300 - 15.
    EXPECT_DOUBLE_EQ(r.text.width(), 135);
    EXPECT_DOUBLE_EQ(r.detail.width(), 120);
    EXPECT_DOUBLE_EQ(r.detail.right(), 285);
}

TEST(KKTableViewCellLayout, StyleTwoHasNoImageAndAColumnOfThirtyPercent)
{
    Input in = cell(2, 300, 44);
    in.hasImage = true;
    in.imageSize = {20, 20};
    in.hasText = true;
    in.textSizeThatFits = fixedLabel(500, 20);
    const Result r = layout(in);
    EXPECT_TRUE(r.image.isNull());
    // 79.5 is 30% of 265, the width left after two 15 margins and the style-2 spacing of 5. The
    // image is dropped even though hasImage is set.
    EXPECT_DOUBLE_EQ(r.text.width(), 79.5);
}

TEST(KKTableViewCellLayout, AnAccessoryWithoutImageStillReservesTheSpacing)
{
    Input in = cell(0, 300, 44);
    in.hasAccessory = true;
    in.accessorySize = {0, 0};
    in.hasText = true;
    in.textSizeThatFits = fixedLabel(1000, 20);
    // A zero-sized accessory still costs the 10 spacing: 300 - 15 - 15 - 10 = 260.
    EXPECT_DOUBLE_EQ(layout(in).text.width(), 300 - 15 - 15 - 10);
    in.accessorySize = {16, 16};
    const Result r = layout(in);
    EXPECT_DOUBLE_EQ(r.accessory.x(), 300 - 16 - 15);
    // The accessory is centred vertically, (44 - 16) / 2 = 14, and its right edge is 15 from the
    // cell edge.
    EXPECT_DOUBLE_EQ(r.accessory.y(), 14);
    EXPECT_DOUBLE_EQ(r.text.width(), 300 - 15 - 15 - 10 - 16);
}

TEST(KKTableRowViewLayout, CheckmarkAndSortHandleFrames)
{
    KKTableRowViewLayout::Input in;
    in.row = {300, 44};
    in.selectionStyle = 2;
    in.checkmarkSize = {20, 20};
    auto f = KKTableRowViewLayout::layout(in);
    EXPECT_TRUE(f.showCheckmark);
    // The checkmark is centred in the row, (44 - 20) / 2 = 12, and the cell moves right to 60 and
    // narrows to 240.
    EXPECT_EQ(f.checkmark, QRectF(20, 12, 20, 20));
    EXPECT_EQ(f.cell, QRectF(60, 0, 240, 44));
    // A negative rowCode is what marks a header row here.
    in.rowCode = -1; // headers never get a checkmark
    f = KKTableRowViewLayout::layout(in);
    EXPECT_FALSE(f.showCheckmark);
    EXPECT_EQ(f.cell, QRectF(0, 0, 300, 44));

    in = {};
    in.row = {300, 44};
    in.sortStyle = 2;
    in.sortImageSize = {16, 16};
    f = KKTableRowViewLayout::layout(in);
    EXPECT_TRUE(f.showSortHandle);
    EXPECT_DOUBLE_EQ(f.cell.width(), 244);
    // 244 + 20 = 264 and 264 + 16 = 280, leaving 20 between the cell and the handle and 20 after
    // the handle.
    EXPECT_DOUBLE_EQ(f.sortHandle.x(), 264);
}

TEST(KKTableRowViewLayout, Separators)
{
    using KKTableRowViewLayout::SeparatorInput;
    SeparatorInput in;
    in.row = {300, 50};
    in.rowsInSection = 3;
    in.left = 60;
    in.right = 20;
    // Each case gives the exact list of separator rectangles expected for one rowCode and
    // selection state.
    struct Case
    {
        const char *name;
        qint64 rowCode;
        bool grouped, selected, nextSelected;
        std::vector<QRectF> lines;
    } cases[] = {
        {"plain middle row", 1, false, false, false, {QRectF(60, 49, 220, 1)}},
        {"plain last row", 2, false, false, false, {}},
        {"selected", 1, false, true, false, {}},
        {"next selected", 1, false, false, true, {}},
        {"header", -1, false, false, false, {}},
        {"grouped first row", 0, true, false, false, {QRectF(0, 0, 280, 1), QRectF(60, 49, 220, 1)}},
        {"grouped last row", 2, true, false, false, {QRectF(0, 49, 280, 1)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        in.rowCode = c.rowCode;
        in.grouped = c.grouped;
        in.selected = c.selected;
        in.nextRowSelected = c.nextSelected;
        EXPECT_EQ(KKTableRowViewLayout::separators(in), c.lines);
    }
    in.rowCode = 1;
    in.separatorStyle = 0;
    // Separator style 0 turns every line off, even for a middle row that would otherwise get one.
    EXPECT_TRUE(KKTableRowViewLayout::separators(in).empty());
}

} // namespace
