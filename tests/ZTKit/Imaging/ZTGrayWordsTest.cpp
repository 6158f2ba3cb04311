/*
 * Checks each routine in ZTGrayWords against a plain per-pixel loop written in the test. The
 * routines cover histogram counting, thresholding, packing a gray row into one bit per pixel and
 * back, packing with a threshold in one pass, and copying a run of mono bits into a row at any bit
 * offset. All tests except the last run over the same fixed pictures, whose lengths fall on,
 * before and after byte boundaries, including an empty one. Output buffers are prefilled with a
 * marker or reach one byte past the row, so a stray write or an unwritten byte fails the
 * comparison.
 */
#include "Imaging/ZTGrayWords.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <vector>

namespace {

using Pixels = std::vector<std::uint8_t>;

// Pictures the word loops must not tell from the plain loops: noise, a page
// that is mostly white with dark and near-white pixels at every offset in
// and across words, and the plain colours, in lengths around a word.
struct Picture
{
    const char *name;
    Pixels pixels;
};

// The generator is seeded, so the noise and the sparse page are the same on every run. The noise
// is 1003 pixels long, so its tail is not a whole word.
std::vector<Picture> pictures()
{
    QRandomGenerator random(29);
    Pixels noise(1003);
    for (std::uint8_t &pixel : noise)
        pixel = std::uint8_t(random.bounded(256));
    Pixels sparse(1554 * 3, 255);
    // Marks fall 1 to 40 pixels apart, and each is either a random level or 254, one below white,
    // so the word holding it is not all white.
    for (std::size_t i = 0; i < sparse.size(); i += 1 + random.bounded(40))
        sparse[i] = std::uint8_t(random.bounded(2) ? random.bounded(256) : 254);
    return {
        {"noise", noise},
        {"mostly white", sparse},
        {"white", Pixels(64, 255)},
        {"black", Pixels(64, 0)},
        {"levels at the threshold", Pixels{0, 1, 126, 127, 128, 129, 253, 254, 255, 127, 128}},
        {"one pixel", Pixels{100}},
        {"seven pixels", Pixels{255, 255, 255, 255, 255, 255, 3}},
        {"nine pixels", Pixels{255, 255, 255, 255, 255, 255, 255, 255, 0}},
        {"empty", Pixels{}},
    };
}

TEST(ZTGrayWordsTest, HistogramCountsEveryLevel)
{
    for (const Picture &picture : pictures()) {
        SCOPED_TRACE(picture.name);
        ZTGrayWords::Histogram expected {};
        for (std::uint8_t value : picture.pixels)
            ++expected[value];
        // Counts are added to what the histogram held.
        ZTGrayWords::Histogram counted {};
        // Seeding bin 7 with 5 shows that addToHistogram adds to existing counts rather than
        // clearing the array first.
        counted[7] = 5;
        expected[7] += 5;
        ZTGrayWords::addToHistogram(picture.pixels.data(), picture.pixels.size(), counted);
        EXPECT_EQ(counted, expected);
    }
}

TEST(ZTGrayWordsTest, ThresholdMatchesThePlainComparison)
{
    for (const Picture &picture : pictures()) {
        // Because the rule is value < threshold gives 0, a threshold of 0 turns every pixel white
        // and 256 turns every pixel black, while 127 and 128 split the levels at the threshold
        // picture.
        for (const int threshold : {0, 1, 127, 128, 254, 255, 256}) {
            SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(threshold));
            Pixels expected(picture.pixels.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] = picture.pixels[i] < threshold ? 0 : 255;
            // The fill value 9 is a level the output never holds, so any byte the routine skips
            // stays visible.
            Pixels out(picture.pixels.size(), 9);
            ZTGrayWords::threshold(picture.pixels.data(), picture.pixels.size(), threshold, out.data());
            EXPECT_EQ(out, expected);
            // In place, as a page is fused.
            Pixels inPlace = picture.pixels;
            // Source and destination alias here, and the result must match the separate-buffer
            // case.
            ZTGrayWords::threshold(inPlace.data(), inPlace.size(), threshold, inPlace.data());
            EXPECT_EQ(inPlace, expected);
        }
    }
}

TEST(ZTGrayWordsTest, MonoRowsGoBothWaysBitForBit)
{
    for (const Picture &picture : pictures()) {
        SCOPED_TRACE(picture.name);
        const int width = int(picture.pixels.size());
        // One bit per pixel, rounded up to whole bytes: 7 pixels take 1 byte, 9 take 2 and an
        // empty row takes 0.
        const std::size_t bytes = std::size_t(width + 7) / 8;
        Pixels expected(bytes, 0);
        for (int x = 0; x < width; ++x)
            if (picture.pixels[std::size_t(x)] < 128)
                expected[std::size_t(x >> 3)] |= std::uint8_t(0x80 >> (x & 7));
        // The row is laid over a line holding a marker byte after it.
        Pixels bits(bytes + 1, 0);
        bits[bytes] = 0x5a;
        ZTGrayWords::monoRow(picture.pixels.data(), width, bits.data());
        EXPECT_EQ(Pixels(bits.begin(), bits.begin() + std::ptrdiff_t(bytes)), expected);
        // The marker proves that monoRow writes no byte past the packed row.
        EXPECT_EQ(bits[bytes], 0x5a);

        Pixels back(std::size_t(width) + 1, 7);
        // Expanding turns each set bit into 0 and each clear bit into 255. The extra byte,
        // prefilled with 7, must remain untouched.
        ZTGrayWords::grayRowFromMono(expected.data(), width, back.data());
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(back[std::size_t(x)], picture.pixels[std::size_t(x)] < 128 ? 0 : 255) << "at " << x;
        EXPECT_EQ(back[std::size_t(width)], 7);
    }
}

TEST(ZTGrayWordsTest, MonoRowBelowIsTheThresholdedRowInBits)
{
    for (const Picture &picture : pictures()) {
        for (const int threshold : {0, 1, 127, 128, 200, 254, 255, 256}) {
            SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(threshold));
            const int width = int(picture.pixels.size());
            const std::size_t bytes = std::size_t(width + 7) / 8;
            Pixels thresholded(picture.pixels.size());
            // The expected row is built with the two routines checked above, so monoRowBelow must
            // equal threshold followed by monoRow.
            ZTGrayWords::threshold(picture.pixels.data(), picture.pixels.size(), threshold, thresholded.data());
            Pixels expected(bytes, 0);
            ZTGrayWords::monoRow(thresholded.data(), width, expected.data());
            // The row is prefilled with 0xff, so to match the expected row the padding bits of the
            // last byte must be written as zero, not left set.
            Pixels bits(bytes + 1, 0xff);
            ZTGrayWords::monoRowBelow(picture.pixels.data(), width, threshold, bits.data());
            EXPECT_EQ(Pixels(bits.begin(), bits.begin() + std::ptrdiff_t(bytes)), expected);
            EXPECT_EQ(bits[bytes], 0xff);
        }
    }
}

// Pixel by pixel, what copyMonoBits must do.
Pixels copiedBitByBit(Pixels row, const Pixels &from, int width, int x)
{
    // Walks the source bits one at a time, setting or clearing the matching bit at x + k in the
    // row. The row is taken by value, so the caller's copy is unchanged.
    for (int k = 0; k < width; ++k) {
        const bool set = from[std::size_t(k >> 3)] & (0x80 >> (k & 7));
        const int at = x + k;
        const auto bit = std::uint8_t(0x80 >> (at & 7));
        row[std::size_t(at >> 3)] = set ? (row[std::size_t(at >> 3)] | bit) : (row[std::size_t(at >> 3)] & ~bit);
    }
    return row;
}

TEST(ZTGrayWordsTest, CopiedMonoBitsReplaceTheirRangeAndNothingElse)
{
    QRandomGenerator random(31);
    // Source bits past the width are set: they must not reach the row.
    Pixels from(6);
    for (std::uint8_t &byte : from)
        byte = std::uint8_t(random.bounded(256));
    // A width of 40 ends exactly at the fifth byte, so the all-ones sixth byte lies wholly past
    // the range.
    from.back() = 0xff;
    // A background of 0x00 shows stray set bits and 0xff shows stray cleared bits, while 0xa5
    // mixes both inside each byte.
    for (const std::uint8_t background : {std::uint8_t(0x00), std::uint8_t(0xff), std::uint8_t(0xa5)}) {
        for (const int width : {1, 5, 8, 9, 16, 23, 40}) {
            // Values of x from 0 to 17 put the run at every bit offset within a byte and across
            // byte boundaries. The furthest end, 17 + 40 = 57 bits, stays inside the 80-bit row.
            for (int x = 0; x <= 17; ++x) {
                SCOPED_TRACE("width " + std::to_string(width) + " at " + std::to_string(x) + " over "
                             + std::to_string(background));
                const Pixels row(10, background);
                Pixels copied = row;
                ZTGrayWords::copyMonoBits(from.data(), width, copied.data(), x);
                EXPECT_EQ(copied, copiedBitByBit(row, from, width, x));
            }
        }
    }
}

} // namespace
