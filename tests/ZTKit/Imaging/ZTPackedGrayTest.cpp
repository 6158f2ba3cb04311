/*
 * Checks that ZTPackedGray::pack keeps a gray buffer's width, height and every pixel through
 * unpack, and that a mostly white page packs small. It also checks that an empty buffer packs to
 * nothing, and that the threshold level and mono bits taken from the packed form match what
 * ZTThresholdBinarizer gives for the plain pixels. Packed data read back as a taller picture than
 * it holds yields neither bits nor a level.
 */
#include "Imaging/ZTPackedGray.h"

#include "Imaging/Binarization/ZTThresholdBinarizer.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

namespace {

// A white fax page with a few dark lines, as a typed page is mostly white.
ZTGrayBuffer linedPage()
{
    ZTGrayBuffer page(1728, 2200);
    // Rows 300, 340, ..., 1780 (38 rows) each get 1400 dark pixels, x 100 to 1499, so 53,200 of
    // the 3,801,600 pixels are dark.
    for (int y = 300; y < 1800; y += 40)
        std::fill(page.row(y) + 100, page.row(y) + 1500, std::uint8_t(30));
    return page;
}

} // namespace

TEST(ZTPackedGrayTest, UnpacksToTheSameBytes)
{
    ZTGrayBuffer noise(333, 77);
    QRandomGenerator random(11);
    for (std::uint8_t &pixel : noise.pixels)
        pixel = std::uint8_t(random.bounded(256));
    // Dark pixels between white runs of every length up to twice a span's
    // break, ending in a short white run.
    ZTGrayBuffer runs(600, 1);
    std::size_t x = 0;
    for (std::size_t length = 1; x + length + 1 < runs.pixels.size(); ++length) {
        runs.pixels[x] = std::uint8_t(length);
        // The white gap after the pixel for length L is L % 33 wide. Lengths 1 to 32 leave gaps of
        // 1 to 32 and length 33 leaves none, so pixels 560 and 561 touch. The loop ends at length
        // 36 with x = 566.
        x += 1 + length % 33;
    }
    std::fill(runs.pixels.end() - 5, runs.pixels.end(), std::uint8_t(255));

    const struct
    {
        const char *name;
        ZTGrayBuffer buffer;
    } cases[] = {
        {"noise", noise},
        {"white page with lines", linedPage()},
        {"one pixel", ZTGrayBuffer(1, 1, 42)},
        {"all white", ZTGrayBuffer(64, 3)},
        {"white runs of every length", runs},
        {"no white at all", ZTGrayBuffer(17, 9, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto packed = ZTPackedGray::pack(c.buffer);
        ASSERT_TRUE(packed);
        const ZTGrayBuffer unpacked = packed->unpack();
        EXPECT_EQ(unpacked.width, c.buffer.width);
        EXPECT_EQ(unpacked.height, c.buffer.height);
        EXPECT_EQ(unpacked.pixels, c.buffer.pixels);
    }
}

TEST(ZTPackedGrayTest, AMostlyWhitePageKeepsLittle)
{
    const ZTGrayBuffer page = linedPage();
    const auto packed = ZTPackedGray::pack(page);
    ASSERT_TRUE(packed);
    // For this page the bound is 3,801,600 / 50 = 76,032 bytes.
    EXPECT_LT(packed->packedSize(), qsizetype(page.pixels.size() / 50));
}

TEST(ZTPackedGrayTest, NothingToPack)
{
    EXPECT_FALSE(ZTPackedGray::pack(ZTGrayBuffer()));
}

// Text pages are binarised from the packed form: the same level and bits as
// from the unpacked pixels.
TEST(ZTPackedGrayTest, TextLevelAndBitsComeFromThePackedFormAsFromThePixels)
{
    ZTGrayBuffer noise(37, 11);
    QRandomGenerator random(5);
    for (std::uint8_t &pixel : noise.pixels)
        pixel = random.bounded(3) == 0 ? 255 : std::uint8_t(random.bounded(256));
    const struct
    {
        const char *name;
        ZTGrayBuffer buffer;
    } cases[] = {{"a lined page", linedPage()}, {"noise with white runs across rows", noise}, {"white", ZTGrayBuffer(9, 4)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto packed = ZTPackedGray::pack(c.buffer);
        ASSERT_TRUE(packed && packed->coversPicture());
        EXPECT_EQ(ZTThresholdBinarizer::thresholdWithPackedGray(*packed),
                  ZTThresholdBinarizer::thresholdWithGrayImagePtr(c.buffer));
        for (const int threshold : {0, 1, 31, 128, 254, 255})
            EXPECT_EQ(packed->monoBelow(threshold),
                      ZTThresholdBinarizer::monoBinarizationGrayImagePtr(c.buffer, threshold))
                << "at " << threshold;
    }
    // Spans short of the picture give nothing.
    const auto cut = ZTPackedGray::fromData(1728, 2201, ZTPackedGray::pack(linedPage())->data());
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->coversPicture());
    EXPECT_TRUE(cut->monoBelow(128).isNull());
    EXPECT_EQ(ZTThresholdBinarizer::thresholdWithPackedGray(*cut), 0);
}
