#include "Imaging/Binarization/ZTFloydSteinbergBinarizer.h"
#include "ZTGrayTestImages.h"

#include <gtest/gtest.h>

namespace {

using ZTGrayTestImages::fromRows;

TEST(ZTFloydSteinbergBinarizerTest, SpreadsErrorOnlyFromInnerPixelsAboveTheLastRow)
{
    struct Case
    {
        const char *name;
        ZTGrayBuffer gray;
        int saturation, m;
        ZTGrayBuffer expected;
    };
    const Case cases[] = {
        // Only the middle pixel of the first row passes its error on; had the
        // first column done so, the top right pixel would turn black, had the
        // last row done so, the bottom right one would turn white.
        {"inner pixel only", fromRows({{100, 100, 100}, {100, 100, 100}}), 0, 20, fromRows({{0, 0, 255}, {0, 0, 0}})},
        {"m 0 means 20", fromRows({{100, 100, 100}, {100, 100, 100}}), 0, 0, fromRows({{0, 0, 255}, {0, 0, 0}})},
        {"whole error with m 10", fromRows({{100, 100, 100}, {100, 100, 100}}), 0, 10, fromRows({{0, 0, 255}, {255, 255, 0}})},
        // The last column keeps its error: the pixel below stays white.
        {"last column", fromRows({{0, 0, 200}, {0, 0, 130}}), 0, 20, fromRows({{0, 0, 255}, {0, 0, 255}})},
        {"saturation darkens up to 199", fromRows({{199, 200}}), 100, 20, fromRows({{0, 255}})},
        {"negative saturation lightens from 56", fromRows({{55, 56}}), -100, 20, fromRows({{0, 255}})},
        {"saturation beyond the range", fromRows({{250, 127}}), -1000, 20, fromRows({{255, 255}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZTFloydSteinbergBinarizer::floydSteinbergBinarization(c.gray, c.saturation, c.m).pixels, c.expected.pixels);
    }
}

TEST(ZTFloydSteinbergBinarizerTest, MidGrayBecomesAnEvenPattern)
{
    const ZTGrayBuffer binary = ZTFloydSteinbergBinarizer::floydSteinbergBinarization(ZTGrayBuffer(200, 200, 128));
    const int black = ZTGrayTestImages::blackCount(binary);
    EXPECT_GT(black, 200 * 200 / 4);
    EXPECT_LT(black, 200 * 200 * 3 / 4);
}

} // namespace
