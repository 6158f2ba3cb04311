/*
 * Tests the global Otsu level computed from a gray buffer and the fixed-threshold binarizer that
 * turns pixels below a level black and the rest white. A local helper builds one-row buffers of
 * two gray values. Table-driven cases cover ties, skewed classes, flat and empty input, and
 * thresholds above 255.
 */
#include "Imaging/Binarization/ZTThresholdBinarizer.h"
#include "ZTGrayTestImages.h"

#include <gtest/gtest.h>

namespace {

// Fills a 1-pixel-high buffer with the light value, then overwrites the first darkCount pixels
// with the dark one; e.g. split(50, 100, 200, 100) gives 100 pixels of 50 followed by 100 of 200.
ZTGrayBuffer split(std::uint8_t dark, int darkCount, std::uint8_t light, int lightCount)
{
    ZTGrayBuffer gray(darkCount + lightCount, 1, light);
    std::fill_n(gray.pixels.begin(), darkCount, dark);
    return gray;
}

TEST(ZTThresholdBinarizerTest, OtsuLevelSplitsTwoClasses)
{
    struct Case
    {
        const char *name;
        ZTGrayBuffer gray;
        int level;
    };
    // For ink on paper, levels 1 to 255 all separate 0 from 255, so the lowest, 1, is expected; a
    // single gray value or no pixels leaves nothing to split and gives 0.
    const Case cases[] = {
        // Every level between the classes scores alike; the lowest wins.
        {"even halves", split(50, 100, 200, 100), 51},
        {"ink on paper", split(0, 10, 255, 990), 1},
        {"all white", ZTGrayBuffer(20, 20, 255), 0},
        {"one flat gray", ZTGrayBuffer(20, 20, 90), 0},
        {"empty", ZTGrayBuffer(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZTThresholdBinarizer::thresholdWithGrayImagePtr(c.gray), c.level);
    }
}

TEST(ZTThresholdBinarizerTest, OtsuLevelSeparatesTheClassesOfANoisyScan)
{
    ZTGrayBuffer gray = ZTGrayTestImages::noise(200, 100, 7);
    // Every fifth pixel is forced into 20..59 and the rest into 190..239, so any level from 60 to
    // 190 separates them exactly and 200 × 100 / 5 = 4000 pixels turn black.
    for (std::size_t i = 0; i < gray.pixels.size(); ++i)
        gray.pixels[i] = std::uint8_t(i % 5 == 0 ? 20 + gray.pixels[i] % 40 : 190 + gray.pixels[i] % 50);
    const int level = ZTThresholdBinarizer::thresholdWithGrayImagePtr(gray);
    EXPECT_GT(level, 59);
    EXPECT_LE(level, 190);
    EXPECT_EQ(ZTGrayTestImages::blackCount(ZTThresholdBinarizer::binarizationGrayImagePtr(gray, level)), 200 * 100 / 5);
}

TEST(ZTThresholdBinarizerTest, PixelsBelowTheThresholdTurnBlack)
{
    const ZTGrayBuffer gray = ZTGrayTestImages::fromRows({{0, 1, 99, 100, 254, 255}});
    struct Case
    {
        int threshold;
        std::vector<std::uint8_t> expected;
    };
    // 356 keeps its low byte, 100, and so matches the threshold-100 row; threshold 0 makes nothing
    // black, and 255 makes all but the 255 pixel black.
    const Case cases[] = {
        {0, {255, 255, 255, 255, 255, 255}},
        {1, {0, 255, 255, 255, 255, 255}},
        {100, {0, 0, 0, 255, 255, 255}},
        {255, {0, 0, 0, 0, 0, 255}},
        {256 + 100, {0, 0, 0, 255, 255, 255}}, // only the low 8 bits count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.threshold);
        EXPECT_EQ(ZTThresholdBinarizer::binarizationGrayImagePtr(gray, c.threshold).pixels, c.expected);
    }
}

} // namespace
