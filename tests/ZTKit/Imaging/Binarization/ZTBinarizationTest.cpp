/*
 * Tests how ZTBinarization maps a binary type and a contrast to a concrete binarizer. TextPriority
 * thresholds at contrast×255, truncated and clamped to 1..254. InkSaving runs Sauvola with k 0.1
 * and a radius that grows with the contrast but is never below 4. PhotoPriority runs
 * Floyd-Steinberg with the contrast mapped to a saturation from -100 to 100. The last test checks
 * each type's default contrast and how a ZTDarknessLock overrides it. The fixture unlocks before
 * and after every test, because the lock's flag lives in ZTUserDefaults and would otherwise carry
 * over between tests.
 */
#include "Imaging/Binarization/ZTBinarization.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/Binarization/ZTFloydSteinbergBinarizer.h"
#include "Imaging/Binarization/ZTSauvolaBinarizer.h"
#include "Imaging/Binarization/ZTThresholdBinarizer.h"
#include "ZTGrayTestImages.h"

#include "Foundation/ZTUserDefaults.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

class ZTBinarizationTest : public ::testing::Test
{
protected:
    void SetUp() override { ZTDarknessLock::unlock(); }
    void TearDown() override { ZTDarknessLock::unlock(); }
};

TEST_F(ZTBinarizationTest, TextThresholdFollowsTheContrastWithinOneTo254)
{
    const ZTGrayBuffer gray = ZTGrayTestImages::fromRows({{0, 1, 126, 127, 253, 254, 255}});
    struct Case
    {
        double contrast;
        std::vector<std::uint8_t> expected;
    };
    // Pixels below the threshold turn 0: at 0.5 the threshold is 127, so 0, 1 and 126 go black and
    // 127 stays white; at 1.0 it is 254, so 253 goes black; zero, negative and NaN contrasts all
    // fall to 1.
    const Case cases[] = {
        {0.0, {0, 255, 255, 255, 255, 255, 255}}, // threshold 1
        {-3.0, {0, 255, 255, 255, 255, 255, 255}},
        {std::numeric_limits<double>::quiet_NaN(), {0, 255, 255, 255, 255, 255, 255}},
        {0.5, {0, 0, 0, 255, 255, 255, 255}}, // trunc(127.5)
        {1.0, {0, 0, 0, 0, 0, 255, 255}}, // threshold 254
        {7.0, {0, 0, 0, 0, 0, 255, 255}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contrast);
        EXPECT_EQ(ZTBinarization::binaryWithGrayImagePtr(gray, ZTBinaryType::TextPriority, c.contrast).pixels, c.expected);
    }
}

TEST_F(ZTBinarizationTest, TheTextDefaultReproducesOtsusLevel)
{
    for (int level = 0; level < 256; ++level) {
        ZTGrayBuffer gray(4, 1);
        // Pixel 1 sits one step under the level, so it lands just below the threshold whenever the
        // level is above 1.
        gray.pixels = {0, std::uint8_t(std::max(0, level - 1)), std::uint8_t(level), 255};
        const double c = level / 255.0;
        const ZTGrayBuffer binary = ZTBinarization::binaryWithGrayImagePtr(gray, ZTBinaryType::TextPriority, c);
        // A contrast of level/255 gives back the level itself as the threshold, clamped to 1..254.
        const int expected = std::clamp(level, 1, 254);
        SCOPED_TRACE(level);
        EXPECT_EQ(binary.pixels[2], level < expected ? 0 : 255);
        EXPECT_EQ(binary.pixels[1], gray.pixels[1] < expected ? 0 : 255);
    }
    const ZTGrayBuffer scan = ZTGrayTestImages::noise(64, 64, 11);
    // The text default contrast is the level computed by ZTThresholdBinarizer, divided by 255.
    EXPECT_DOUBLE_EQ(ZTBinarization::defaultContrastValueWithGrayImagePtr(scan, ZTBinaryType::TextPriority),
                     ZTThresholdBinarizer::thresholdWithGrayImagePtr(scan) / 255.0);
}

TEST_F(ZTBinarizationTest, InkSavingRadiusIsAtLeastFour)
{
    const ZTGrayBuffer gray = ZTGrayTestImages::noise(80, 80, 5);
    // The radii must matter on this picture for the comparison to mean anything.
    ASSERT_NE(ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, 0.1, 4).pixels,
              ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, 0.1, 5).pixels);
    struct Case
    {
        double contrast;
        int radius;
    };
    // The radius is about 30 times the contrast, truncated: 0.17 gives 5, 0.5 gives 15 and 1.0
    // gives 30, while 0.16 and below stay at 4.
    const Case cases[] = {{0.0, 4}, {0.1, 4}, {0.16, 4}, {0.17, 5}, {0.5, 15}, {1.0, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contrast);
        EXPECT_EQ(ZTBinarization::binaryWithGrayImagePtr(gray, ZTBinaryType::InkSaving, c.contrast).pixels,
                  ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, 0.1, c.radius).pixels);
    }
}

TEST_F(ZTBinarizationTest, PhotoContrastIsTheSaturation)
{
    const ZTGrayBuffer gray = ZTGrayTestImages::noise(40, 40, 9);
    struct Case
    {
        double contrast;
        int saturation;
    };
    // The saturation is 200×contrast − 100, and the spread parameter stays at 20.
    const Case cases[] = {{0.0, -100}, {0.5, 0}, {0.75, 50}, {1.0, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contrast);
        EXPECT_EQ(ZTBinarization::binaryWithGrayImagePtr(gray, ZTBinaryType::PhotoPriority, c.contrast).pixels,
                  ZTFloydSteinbergBinarizer::floydSteinbergBinarization(gray, c.saturation, 20).pixels);
    }
    // Darker with a higher contrast.
    EXPECT_GT(ZTGrayTestImages::blackCount(ZTBinarization::binaryWithGrayImagePtr(gray, ZTBinaryType::PhotoPriority, 1.0)),
              ZTGrayTestImages::blackCount(ZTBinarization::binaryWithGrayImagePtr(gray, ZTBinaryType::PhotoPriority, 0.0)));
}

TEST_F(ZTBinarizationTest, UnknownTypesYieldNothing)
{
    const ZTGrayBuffer gray(8, 8, 100);
    for (int type : {-1, 3, 42}) {
        SCOPED_TRACE(type);
        // Any value outside the three known types gives a null buffer and a null ZTTIFFImage.
        EXPECT_TRUE(ZTBinarization::binaryWithGrayImagePtr(gray, ZTBinaryType(type), 0.5).isNull());
        EXPECT_TRUE(ZTBinarization::binaryImageWithGrayImagePtr(gray, ZTBinaryType(type), 0.5).isNull());
    }
    // A known type wraps the result as a Grayscale8 ZTTIFFImage of the input size.
    const ZTTIFFImage image = ZTBinarization::binaryImageWithGrayImagePtr(gray, ZTBinaryType::TextPriority, 0.5);
    EXPECT_EQ(image.image().format(), QImage::Format_Grayscale8);
    EXPECT_EQ(image.image().size(), QSize(8, 8));
    EXPECT_EQ(image.width(), 8);
}

TEST_F(ZTBinarizationTest, ALockAppliesOnlyToItsOwnType)
{
    const ZTGrayBuffer gray = ZTGrayTestImages::noise(32, 32, 1);
    const double textDefault = ZTThresholdBinarizer::thresholdWithGrayImagePtr(gray) / 255.0;
    struct Expected
    {
        ZTBinaryType type;
        double unlocked;
    };
    // These are the unlocked defaults: the text level divided by 255 for TextPriority, 0.5 for
    // PhotoPriority and 0.1 for InkSaving.
    const Expected types[] = {
        {ZTBinaryType::TextPriority, textDefault},
        {ZTBinaryType::PhotoPriority, 0.5},
        {ZTBinaryType::InkSaving, 0.1},
    };
    for (const Expected &locked : types) {
        // Each lock replaces the one before, so only the locked type reports 0.87 and the other
        // two fall back to their defaults.
        ZTDarknessLock::lock(locked.type, 0.87);
        for (const Expected &other : types) {
            SCOPED_TRACE(testing::Message() << int(locked.type) << " locked, asking " << int(other.type));
            const double expected = other.type == locked.type ? 0.87 : other.unlocked;
            EXPECT_DOUBLE_EQ(ZTBinarization::defaultContrastValueWithGrayImagePtr(gray, other.type), expected);
        }
    }

    // The type and value stay stored, but without the flag nothing is locked.
    ZTUserDefaults::setValue(kZTIsLockAdjust, false);
    // The last round left InkSaving locked at 0.87; clearing kZTIsLockAdjust alone makes it report
    // its default again.
    EXPECT_DOUBLE_EQ(ZTBinarization::defaultContrastValueWithGrayImagePtr(gray, ZTBinaryType::InkSaving), 0.1);
    ZTDarknessLock::lock(ZTBinaryType::InkSaving, 0.3);
    ZTDarknessLock::unlock();
    EXPECT_FALSE(ZTDarknessLock::isLocked());
    EXPECT_DOUBLE_EQ(ZTBinarization::defaultContrastValueWithGrayImagePtr(gray, ZTBinaryType::InkSaving), 0.1);
}

} // namespace
