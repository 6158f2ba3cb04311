/*
 * Tests ZTGrayConverter, which turns raw bitmaps and QImages into a ZTGrayBuffer and a
 * ZTOverlayMask. The bytes per pixel come from the byte length divided by the pixel count, so the
 * cases cover one to four byte samples, half-float RGBA and padded rows. Gray is a 0.3/0.59/0.11
 * weighting composited over white, with the uncovered share of paper, 255 − alpha, added on. In
 * these cases the mask is 2 for mostly transparent pixels and otherwise 1 for gray 128 and above,
 * 0 for darker.
 */
#include "Imaging/Binarization/ZTGrayConverter.h"

#include <gtest/gtest.h>
#include <QFloat16>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct RawCase
{
    const char *name;
    int width;
    // These bytes are one row; the test doubles them into two rows.
    std::vector<std::uint8_t> bytes; // one row
    std::vector<std::uint8_t> gray;
    std::vector<std::uint8_t> mask;
};

// Packs one pixel as four qfloat16 samples, 8 bytes, in host byte order.
std::vector<std::uint8_t> halfPixel(float a, float b, float c, float alpha)
{
    std::vector<std::uint8_t> bytes(8);
    const qfloat16 samples[4] = {qfloat16(a), qfloat16(b), qfloat16(c), qfloat16(alpha)};
    std::memcpy(bytes.data(), samples, sizeof samples);
    return bytes;
}

std::vector<RawCase> rawCases()
{
    // Worked values: 0.3×255 truncates to 76 and 0.11×255 to 28; half-alpha premultiplied black
    // gives 255 − 128 = 127, and alpha 126 already counts as transparent in the mask.
    std::vector<RawCase> cases = {
        {"gray bytes", 3, {0, 127, 128}, {0, 127, 128}, {0, 0, 1}},
        {"gray with a second byte", 2, {200, 9, 30, 9}, {200, 30}, {1, 0}},
        // The weights follow memory order: 0.3 on the first sample.
        {"three samples", 2, {255, 0, 0, 0, 0, 255}, {76, 28}, {1, 0}},
        {"white stays white", 1, {255, 255, 255}, {255}, {1}},
        {"opaque four samples", 2, {255, 255, 255, 255, 0, 0, 0, 255}, {255, 0}, {1, 0}},
        // Premultiplied black at half alpha composites to mid gray over white.
        {"alpha over white", 3, {0, 0, 0, 128, 0, 0, 0, 127, 0, 0, 0, 126}, {127, 128, 129}, {0, 1, 2}},
        {"transparent is paper", 1, {0, 0, 0, 0}, {255}, {2}},
        // Rows padded to 16 bytes: 5 bytes per pixel by division, read as 4.
        {"padded rows", 3, {10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 0, 0, 0, 0}, {10, 20, 30}, {0, 0, 0}},
    };
    // At 8 bytes a pixel, a row is 24 bytes; black at 0.49 alpha gives 255 − 0.49×255, truncated
    // to 130, and is marked transparent.
    RawCase half {"half floats", 3, {}, {255, 0, 130}, {1, 0, 2}};
    for (const auto &pixel : {halfPixel(1, 1, 1, 1), halfPixel(0, 0, 0, 1), halfPixel(0, 0, 0, 0.49f)})
        half.bytes.insert(half.bytes.end(), pixel.begin(), pixel.end());
    cases.push_back(half);
    return cases;
}

TEST(ZTGrayConverterTest, RawBitmapsByBytesPerPixel)
{
    for (const RawCase &c : rawCases()) {
        SCOPED_TRACE(c.name);
        // Two identical rows, so the row stride is exercised too.
        std::vector<std::uint8_t> bytes = c.bytes;
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        // The whole length is passed, and the converter derives the row stride and the bytes per
        // pixel from it and the given size.
        const ZTGrayBuffer gray = ZTGrayConverter::grayWithImagePtr(bytes.data(), c.width, 2, qsizetype(bytes.size()));
        ASSERT_FALSE(gray.isNull());
        EXPECT_EQ(std::vector<std::uint8_t>(gray.row(1), gray.row(1) + c.width), c.gray);
        const ZTOverlayMask mask = ZTGrayConverter::maskWithImagePtr(bytes.data(), c.width, 2, qsizetype(bytes.size()));
        ASSERT_FALSE(mask.isNull());
        // Only the second row's entries are compared, skipping the first width values.
        EXPECT_EQ(std::vector<std::uint8_t>(mask.values.begin() + c.width, mask.values.end()), c.mask);
    }
}

TEST(ZTGrayConverterTest, SizesThatDoNotDescribeTheBytesGiveNothing)
{
    const std::vector<std::uint8_t> bytes(12, 0);
    // Zero width, zero height, more pixels than bytes (13 in 12) and a null pointer each give a
    // null buffer.
    EXPECT_TRUE(ZTGrayConverter::grayWithImagePtr(bytes.data(), 0, 3, 12).isNull());
    EXPECT_TRUE(ZTGrayConverter::grayWithImagePtr(bytes.data(), 4, 0, 12).isNull());
    EXPECT_TRUE(ZTGrayConverter::grayWithImagePtr(bytes.data(), 13, 1, 12).isNull());
    EXPECT_TRUE(ZTGrayConverter::grayWithImagePtr(nullptr, 4, 3, 12).isNull());
    // A 5 by 3 mask needs at least 15 bytes but gets 12.
    EXPECT_TRUE(ZTGrayConverter::maskWithImagePtr(bytes.data(), 5, 3, 12).isNull());
}

TEST(ZTGrayConverterTest, ImagesAreWeightedAsRedGreenBlueOverWhite)
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 255, 255));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    image.setPixel(3, 0, qRgba(0, 0, 0, 255));
    const ZTGrayBuffer gray = ZTGrayConverter::grayWithImage(image);
    ASSERT_EQ(gray.width, 4);
    // For a QImage, the weights follow the colour channels, so pure red gives 76 and pure blue 28,
    // while the fully transparent pixel becomes paper white.
    EXPECT_EQ(std::vector<std::uint8_t>(gray.pixels.begin(), gray.pixels.end()), (std::vector<std::uint8_t>{76, 28, 255, 0}));

    const ZTOverlayMask mask = ZTGrayConverter::maskWithImage(image);
    EXPECT_EQ(mask.values, (std::vector<std::uint8_t>{0, 0, 2, 0}));

    QImage gray8(2, 1, QImage::Format_Grayscale8);
    gray8.scanLine(0)[0] = 40;
    gray8.scanLine(0)[1] = 240;
    // Grayscale8 values pass through unchanged.
    EXPECT_EQ(ZTGrayConverter::grayWithImage(gray8).pixels, (std::vector<std::uint8_t>{40, 240}));
    EXPECT_EQ(ZTGrayConverter::maskWithImage(gray8).values, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_TRUE(ZTGrayConverter::grayWithImage(QImage()).isNull());
}

} // namespace

namespace {

// A rendered page is mostly clear or opaque white; the pixels the document
// painted sit among them at every offset, so runs of white end and start
// inside every group of pixels read together.
TEST(ZTGrayConverterTest, MostlyWhiteBitmapsWeighEveryPixel)
{
    QRandomGenerator random(41);
    QImage image(203, 5, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Even rows are clear and odd rows opaque white; about one pixel in seven becomes a
            // random premultiplied colour, so white runs break at every offset.
            QRgb pixel = y % 2 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0);
            if (random.bounded(7) == 0) {
                const int alpha = int(random.bounded(256));
                pixel = qPremultiply(qRgba(int(random.bounded(256)), int(random.bounded(256)),
                                           int(random.bounded(256)), alpha));
            }
            line[x] = pixel;
        }
    }
    const ZTGrayBuffer gray = ZTGrayConverter::grayWithImageBitmap(image);
    ASSERT_EQ(gray.width, image.width());
    ASSERT_EQ(gray.height, image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
            // The bitmap's first byte, blue, takes the first weight.
            const int weighted = (30 * qBlue(p) + 59 * qGreen(p) + 11 * qRed(p)) / 100;
            // The premultiplied weighted colour plus 255 − alpha, capped at 255: a clear pixel and
            // an opaque white one both give 255.
            const int expected = std::min(255, weighted + 255 - qAlpha(p));
            ASSERT_EQ(gray.row(y)[x], expected) << x << "," << y;
        }
    }
}

} // namespace
