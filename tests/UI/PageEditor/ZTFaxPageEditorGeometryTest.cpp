/*
 * Checks the page editor's pure geometry helpers, with no widgets involved. It covers the document
 * and page rectangles around a 20-unit margin, fit and step magnification clamped to a range,
 * pointer angle and distance, drag offsets scaled back by the magnification, and zoomed frames and
 * font sizes with their limits and refusals. Most cases sit in small tables looped under
 * SCOPED_TRACE, so a failing row is reported by its input value.
 */
#include "PageEditor/ZTFaxPageEditorGeometry.h"

#include <QtMath>
#include <gtest/gtest.h>
#include <limits>

using namespace ZTFaxPageEditorGeometry;

TEST(ZTFaxPageEditorGeometryTest, DocumentHoldsThePageWithItsMargin)
{
    // The margin is added on both sides: 1728 + 2 × 20 = 1768 and 2200 + 40 = 2240. The page sits
    // inside it at (20, 20) at its own size.
    EXPECT_EQ(documentRect(QSizeF(1728, 2200)), QRectF(0, 0, 1768, 2240));
    EXPECT_EQ(pageRect(QSizeF(1728, 2200)), QRectF(20, 20, 1728, 2200));
}

TEST(ZTFaxPageEditorGeometryTest, FittingAndSteppingStayInRange)
{
    const struct
    {
        // Columns: available view length, document length and the expected fit between 0.25 and
        // 2.0, with 0.7 as the fallback. 884 / 1768 = 0.5 fits exactly. 300 / 1768 ≈ 0.17 is
        // raised to 0.25, and 8000 / 1768 ≈ 4.5 is cut to 2.0. A zero view or a zero document
        // gives the 0.7 fallback.
        double view, document, expected;
    } fits[] = {
        {884, 1768, 0.5}, {300, 1768, 0.25}, {8000, 1768, 2.0}, {0, 1768, 0.7}, {884, 0, 0.7},
    };
    for (const auto &c : fits) {
        SCOPED_TRACE(c.view);
        EXPECT_DOUBLE_EQ(fitMagnification(c.view, c.document, 0.25, 2.0, 0.7), c.expected);
    }
    const struct
    {
        double current;
        bool in;
        double expected;
    } steps[] = {
        {1.9, true, 2.0}, {2.0, true, 2.0}, {1.0, true, 1.25}, {0.3, false, 0.25}, {0.25, false, 0.25}, {1.0, false, 0.75},
    };
    // Steps of 0.25 are clamped to [0.25, 2.0]. 1.9 + 0.25 = 2.15 gives 2.0, 1.0 goes to 1.25 in
    // or 0.75 out, and 0.3 − 0.25 = 0.05 is raised back to 0.25.
    for (const auto &c : steps) {
        SCOPED_TRACE(c.current);
        EXPECT_DOUBLE_EQ(steppedMagnification(c.current, 0.25, 0.25, 2.0, c.in), c.expected);
    }
}

TEST(ZTFaxPageEditorGeometryTest, AngleRunsClockwiseFromAboveTheCentre)
{
    // Angles are in radians, measured clockwise from straight up in y-down widget coordinates. A
    // pointer on the centre itself gives 0.
    const QPointF c(100, 100);
    const struct
    {
        QPointF pointer;
        double expected;
    } cases[] = {
        {{100, 50}, 0},              // above
        {{150, 100}, M_PI / 2},      // right
        {{100, 150}, M_PI},          // below
        {{50, 100}, 3 * M_PI / 2},   // left
        {{150, 50}, M_PI / 4},       // upper right
        {{100, 100}, 0},             // on the centre
    };
    for (const auto &e : cases) {
        SCOPED_TRACE(e.expected);
        EXPECT_NEAR(angleBetweenPoints(c, e.pointer), e.expected, 1e-12);
    }
    // The 3-4-5 triangle gives an exact distance of 5.
    EXPECT_DOUBLE_EQ(distanceBetweenPoints(QPointF(0, 0), QPointF(3, 4)), 5);
}

TEST(ZTFaxPageEditorGeometryTest, MovesAreScaledBackByTheMagnification)
{
    // A viewport move is divided by the magnification: 10 / 2 = 5 and 10 / 0.5 = 20. A zero
    // magnification leaves the move unchanged instead of dividing by zero.
    EXPECT_EQ(draggedOffset(QPointF(10, -6), 2), QPointF(5, -3));
    EXPECT_EQ(draggedOffset(QPointF(10, 4), 0.5), QPointF(20, 8));
    EXPECT_EQ(draggedOffset(QPointF(10, 4), 0), QPointF(10, 4));
}

TEST(ZTFaxPageEditorGeometryTest, ZoomedFramesKeepTheCentreAndAMinimumSide)
{
    // The 200 × 100 frame is centred at (200, 150). Ratio 2 gives 400 × 200 at (0, 50), and 0.6
    // gives 120 × 60 at (140, 120). Non-finite ratios give no frame.
    const QRectF begin(100, 100, 200, 100);
    const struct
    {
        double ratio;
        std::optional<QRectF> expected;
    } cases[] = {
        {2.0, QRectF(0, 50, 400, 200)},
        {1.0, begin},
        {0.6, QRectF(140, 120, 120, 60)},
        {0.5, std::nullopt}, // height 50 is not above the limit
        {0.2, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        const auto frame = zoomedFrame(begin, c.ratio);
        ASSERT_EQ(frame.has_value(), c.expected.has_value());
        if (frame)
            EXPECT_EQ(*frame, *c.expected);
    }
    // The width is rounded up, the height is not.
    const auto odd = zoomedFrame(QRectF(0, 0, 101, 101), 1.005);
    ASSERT_TRUE(odd);
    // 101 × 1.005 = 101.505, so the width is rounded up to 102 while the height keeps the exact
    // product.
    EXPECT_DOUBLE_EQ(odd->width(), 102);
    EXPECT_DOUBLE_EQ(odd->height(), 101 * 1.005);
}

TEST(ZTFaxPageEditorGeometryTest, ZoomedFontSizesStayBetweenTenAnd250)
{
    // Columns: starting size, ratio, last applied size and the expected new size, if any. 64 × 1.5
    // = 96 and 64 × 1.01 = 64.64, which gives 65. A result equal to the last size gives nothing.
    // 20 × 0.5 = 10 is accepted at the lower bound, and 50 × 5 = 250 at the upper one.
    const struct
    {
        double begin, ratio, last;
        std::optional<double> expected;
    } cases[] = {
        {64, 1.5, 64, 96},   {64, 1.01, 64, 65}, {64, 1.0, 64, std::nullopt}, // unchanged: skipped
        {64, 0.1, 64, std::nullopt},                                            // 7 < 10
        {20, 0.5, 20, 10},   {64, 4.0, 64, std::nullopt},                       // 256 > 250
        {50, 5.0, 64, 250},  {64, std::numeric_limits<double>::quiet_NaN(), 64, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(zoomedFontSize(c.begin, c.ratio, c.last), c.expected);
    }
}

TEST(ZTFaxPageEditorGeometryTest, CentringMovesOnlyTheOrigin)
{
    // A 40 × 20 frame centred at (100, 100) gets its origin at (100 − 20, 100 − 10) = (80, 90) and
    // keeps its size.
    EXPECT_EQ(frameCenteredAt(QRectF(0, 0, 40, 20), QPointF(100, 100)), QRectF(80, 90, 40, 20));
}
