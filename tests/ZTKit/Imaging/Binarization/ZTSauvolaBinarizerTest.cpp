/*
 * Tests ZTSauvolaBinarizer against bruteForce, which evaluates the Sauvola rule directly for each
 * pixel over a square window of radius r, clipped to the picture. Cases include windows wider than
 * the picture and a very wide window. Further tests check that flat areas stay white, that dark
 * ink on a shaded ground turns black while the ground stays white, that a radius of 0 or less
 * leaves everything white, and when useSauvolaWithGrayImagePtr chooses the method.
 */
#include "Imaging/Binarization/ZTSauvolaBinarizer.h"
#include "ZTGrayTestImages.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

// Straight from the definition: the window's mean and sample deviation
// summed pixel by pixel, to check the integral-image bookkeeping against.
ZTGrayBuffer bruteForce(const ZTGrayBuffer &gray, double k, int r)
{
    ZTGrayBuffer out(gray.width, gray.height);
    for (int y = 0; y < gray.height; ++y) {
        for (int x = 0; x < gray.width; ++x) {
            double sum = 0, squares = 0;
            int n = 0;
            // The window is clipped at the borders, so edge pixels average over fewer neighbours.
            for (int wy = std::max(0, y - r); wy <= std::min(gray.height - 1, y + r); ++wy) {
                for (int wx = std::max(0, x - r); wx <= std::min(gray.width - 1, x + r); ++wx) {
                    const double v = gray.row(wy)[wx];
                    sum += v;
                    squares += v * v;
                    ++n;
                }
            }
            const double mean = sum / n;
            // Sample variance from the running sums, (Σv² − (Σv)²/n)/(n−1), floored at 0 so
            // rounding cannot make it negative.
            const double s = std::sqrt(std::max(0.0, (squares - sum * sum / n) / (n - 1)));
            const double t = mean * (1 + k * (s / 128 - 1));
            // A pixel turns black only if it is darker than the threshold and its window holds
            // more than one pixel.
            out.row(y)[x] = (n > 1 && t > gray.row(y)[x]) ? 0 : 255;
        }
    }
    return out;
}

TEST(ZTSauvolaBinarizerTest, MatchesTheWindowDefinitionUpToTheBorders)
{
    struct Case
    {
        int width, height, radius;
        double k;
    };
    const Case cases[] = {
        {37, 23, 4, 0.1},
        {37, 23, 1, 0.3},
        {37, 23, 30, 0.3}, // window wider than the picture
        {300, 12, 140, 0.2}, // windows too large for 32-bit sums of squares
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radius);
        // Seeding with the radius gives each case its own fixed picture.
        const ZTGrayBuffer gray = ZTGrayTestImages::noise(c.width, c.height, unsigned(c.radius));
        const ZTGrayBuffer binary = ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, c.k, c.radius);
        EXPECT_EQ(binary.pixels, bruteForce(gray, c.k, c.radius).pixels);
        // At least one black pixel is required, so an all-white result cannot match by accident.
        EXPECT_GT(ZTGrayTestImages::blackCount(binary), 0);
    }
}

TEST(ZTSauvolaBinarizerTest, FlatAreasStayWhite)
{
    for (int value : {0, 1, 128, 254, 255}) {
        for (double k : {0.1, 0.3}) {
            SCOPED_TRACE(value);
            const ZTGrayBuffer binary = ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(ZTGrayBuffer(50, 40, std::uint8_t(value)), k, 10);
            // With zero deviation the threshold is mean×(1−k), never above the pixel's own value,
            // so nothing turns black; at 0 the threshold is 0, and 0 is not below it.
            EXPECT_EQ(ZTGrayTestImages::blackCount(binary), 0);
        }
    }
}

TEST(ZTSauvolaBinarizerTest, InkOnShadedGroundTurnsBlackAndTheGroundWhite)
{
    ZTGrayBuffer gray(60, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            gray.row(y)[x] = std::uint8_t(120 + x); // a shade across the page
    for (int y = 28; y < 32; ++y)
        for (int x = 10; x < 50; ++x)
            gray.row(y)[x] = 40;
    // This call uses the default k and radius.
    const ZTGrayBuffer binary = ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray);
    EXPECT_EQ(binary.row(30)[30], 0);
    EXPECT_EQ(binary.row(5)[5], 255);
    EXPECT_EQ(binary.row(55)[55], 255);
}

TEST(ZTSauvolaBinarizerTest, AOnePixelWindowLeavesEverythingWhite)
{
    const ZTGrayBuffer gray = ZTGrayTestImages::noise(9, 9, 3);
    // Radius 0 gives one-pixel windows, and a negative radius leaves everything white as well.
    EXPECT_EQ(ZTGrayTestImages::blackCount(ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, 0.3, 0)), 0);
    EXPECT_EQ(ZTGrayTestImages::blackCount(ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, 0.3, -5)), 0);
}

TEST(ZTSauvolaBinarizerTest, StrongerParametersForPicturesWithLittlePureWhite)
{
    ZTGrayBuffer photo(100, 100, 200);
    // A uniform 200 picture has no pure white, so Sauvola is chosen; an all-255 picture is not
    // given it.
    EXPECT_TRUE(ZTSauvolaBinarizer::useSauvolaWithGrayImagePtr(photo));
    ZTGrayBuffer document(100, 100, 255);
    EXPECT_FALSE(ZTSauvolaBinarizer::useSauvolaWithGrayImagePtr(document));
    // 10000 pixels: every 10th is sampled and one white sample is too many.
    photo.pixels[500] = 255;
    // Index 500 is a multiple of 10, so it is among the samples.
    EXPECT_FALSE(ZTSauvolaBinarizer::useSauvolaWithGrayImagePtr(photo));
}

} // namespace
