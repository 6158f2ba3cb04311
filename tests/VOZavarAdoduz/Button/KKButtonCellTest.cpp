/*
 * Table-driven checks of the button cell's layout arithmetic: where the image and title rectangles
 * go inside given bounds, and how large the whole cell is. Each parameter row sets position,
 * padding, spacing and line-break mode on a fresh cell, then compares both rectangles exactly.
 * Title sizes are given as measured; truncating modes widen the title by 5 (40 becomes 45), while
 * clipping keeps it at 40.
 */
#include "Button/KKButtonCell.h"

#include <gtest/gtest.h>

namespace {

// One layout scenario; the name appears in failure messages and, sanitised, in the generated test
// name.
struct CellCase
{
    const char *name;
    KKImagePosition position;
    QMarginsF padding; // left, top, right, bottom
    double spacing;
    KKLineBreakMode lineBreak;
    QSizeF title; // as measured, before the allowance
    QSizeF image;
    QSizeF bounds;
    QRectF expectedImage;
    QRectF expectedTitle;
};

class KKButtonCellLayoutTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(KKButtonCellLayoutTest, PlacesImageAndTitle)
{
    const CellCase &c = GetParam();
    KKButtonCell cell;
    cell.setImagePosition(c.position);
    cell.setPadding(c.padding);
    cell.setSpacingBetweenImageAndTitle(c.spacing);
    cell.setLineBreakMode(c.lineBreak);
    const QRectF bounds(QPointF(0, 0), c.bounds);
    EXPECT_EQ(cell.imageRectForBounds(bounds, c.title, c.image), c.expectedImage) << c.name;
    EXPECT_EQ(cell.titleRectForBounds(bounds, c.title, c.image), c.expectedTitle) << c.name;
}

const QMarginsF kSides(8, 0, 8, 0);
const QMarginsF kAll4(4, 4, 4, 4);
constexpr auto kTail = KKLineBreakMode::TruncatingTail;

INSTANTIATE_TEST_SUITE_P(
    Positions, KKButtonCellLayoutTest,
    ::testing::Values(
        CellCase{"image left", KKImagePosition::ImageLeft, kSides, 7, kTail, {40, 17}, {16, 16}, {100, 30},
                 {8, 7, 16, 16}, {31, 6.5, 45, 17}},
        CellCase{"image right", KKImagePosition::ImageRight, kSides, 7, kTail, {40, 17}, {16, 16}, {100, 30},
                 {76, 7, 16, 16}, {24, 6.5, 45, 17}},
        CellCase{"clipped title has no allowance", KKImagePosition::ImageLeft, kSides, 7, KKLineBreakMode::Clipping,
                 {40, 17}, {16, 16}, {100, 30}, {8, 7, 16, 16}, {31, 6.5, 40, 17}},
        CellCase{"clipped, image right", KKImagePosition::ImageRight, kSides, 7, KKLineBreakMode::Clipping,
                 {40, 17}, {16, 16}, {100, 30}, {76, 7, 16, 16}, {29, 6.5, 40, 17}},
        CellCase{"image above", KKImagePosition::ImageAbove, kAll4, 2, kTail, {30, 14}, {20, 20}, {60, 60},
                 {20, 12, 20, 20}, {12.5, 34, 35, 14}},
        CellCase{"image below", KKImagePosition::ImageBelow, kAll4, 2, kTail, {30, 14}, {20, 20}, {60, 60},
                 {20, 28, 20, 20}, {12.5, 12, 35, 14}},
        // The plain positions ignore padding and spacing: centred as AppKit would.
        CellCase{"no image", KKImagePosition::NoImage, kSides, 7, kTail, {40, 17}, {16, 16}, {100, 30}, {},
                 {27.5, 6.5, 45, 17}},
        CellCase{"image only", KKImagePosition::ImageOnly, kSides, 7, kTail, {40, 17}, {16, 16}, {100, 30},
                 {42, 7, 16, 16}, {}},
        CellCase{"overlapping", KKImagePosition::ImageOverlaps, kSides, 7, kTail, {40, 17}, {16, 16}, {100, 30},
                 {42, 7, 16, 16}, {27.5, 6.5, 45, 17}},
        CellCase{"leading", KKImagePosition::ImageLeading, kSides, 7, kTail, {40, 17}, {16, 16}, {100, 30},
                 {18, 7, 16, 16}, {37, 6.5, 45, 17}}),
    [](const ::testing::TestParamInfo<CellCase> &info) {
        // Test names may only hold letters, digits and underscores, so every other character
        // becomes '_'. The cast to unsigned char keeps isalnum defined for any byte.
        std::string name = info.param.name;
        for (char &ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Padding (8 + 8 sides, 3 + 5 vertical) and spacing count only for the four positions that place
// image and title side by side or stacked. Image left: 16 + 45 + 16 + 7 = 84 wide, 17 + 8 = 25
// high.
TEST(KKButtonCellTest, CellSizeAddsPaddingAndSpacingOnlyForOwnPositions)
{
    KKButtonCell cell;
    cell.setPadding(QMarginsF(8, 3, 8, 5));
    cell.setSpacingBetweenImageAndTitle(7);
    const QSizeF title(40, 17), image(16, 16);
    const QRectF bounds(0, 0, 100, 30);

    cell.setImagePosition(KKImagePosition::ImageLeft);
    EXPECT_EQ(cell.cellSizeForBounds(bounds, title, image), QSizeF(16 + 45 + 16 + 7, 17 + 8));
    cell.setImagePosition(KKImagePosition::ImageRight);
    EXPECT_EQ(cell.cellSizeForBounds(bounds, title, image), QSizeF(16 + 45 + 16 + 7, 17 + 8));
    cell.setImagePosition(KKImagePosition::ImageAbove);
    EXPECT_EQ(cell.cellSizeForBounds(bounds, title, image), QSizeF(45 + 16, 17 + 16 + 8 + 7));
    cell.setImagePosition(KKImagePosition::ImageBelow);
    EXPECT_EQ(cell.cellSizeForBounds(bounds, title, image), QSizeF(45 + 16, 17 + 16 + 8 + 7));

    // The plain positions fit within the 45x17 title alone, so neither padding nor spacing is
    // added.
    for (KKImagePosition plain : {KKImagePosition::NoImage, KKImagePosition::ImageOnly, KKImagePosition::ImageOverlaps}) {
        cell.setImagePosition(plain);
        const QSizeF size = cell.cellSizeForBounds(bounds, title, image);
        EXPECT_LE(size.width(), 45) << int(plain);
        EXPECT_LE(size.height(), 17) << int(plain);
    }
}

// The returned rectangle is relative to the bounds' size only: bounds at (50, 40) still give an
// image at (8, 7).
TEST(KKButtonCellTest, BoundsOriginIsNotAdded)
{
    KKButtonCell cell;
    cell.setPadding(QMarginsF(8, 0, 8, 0));
    cell.setSpacingBetweenImageAndTitle(7);
    const QRectF shifted(50, 40, 100, 30);
    EXPECT_EQ(cell.imageRectForBounds(shifted, {40, 17}, {16, 16}), QRectF(8, 7, 16, 16));
}

} // namespace
