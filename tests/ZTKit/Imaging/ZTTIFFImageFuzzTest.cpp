// Damaged and hostile TIFF files: refused or decoded, never a crash.
#include "Imaging/ZTTIFFImage.h"

#include "ZTTIFFTestFiles.h"

#include <gtest/gtest.h>
#include <random>

using namespace ZTTIFFTest;

namespace {

constexpr std::uint32_t kInch = RESUNIT_INCH;

// Tag list for an uncompressed 8-bit min-is-black page at 204 dpi across. The strip byte counts
// and the vertical resolution come from the caller and need not agree with width and height, so a
// file can declare huge dimensions while holding few bytes.
std::vector<Field> grayFields(std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip,
                              const std::vector<std::uint32_t> &stripBytes, std::vector<std::uint32_t> yResolution)
{
    return {
        {TIFFTAG_IMAGEWIDTH, TIFF_LONG, {width}},
        {TIFFTAG_IMAGELENGTH, TIFF_LONG, {height}},
        {TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, {8}},
        {TIFFTAG_COMPRESSION, TIFF_SHORT, {COMPRESSION_NONE}},
        {TIFFTAG_PHOTOMETRIC, TIFF_SHORT, {PHOTOMETRIC_MINISBLACK}},
        {TIFFTAG_ROWSPERSTRIP, TIFF_LONG, {rowsPerStrip}},
        {TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, stripBytes},
        {TIFFTAG_XRESOLUTION, TIFF_RATIONAL, {204, 1}},
        {TIFFTAG_YRESOLUTION, TIFF_RATIONAL, std::move(yResolution)},
        {TIFFTAG_RESOLUTIONUNIT, TIFF_SHORT, {kInch}},
    };
}

QByteArray blackGrayFile(std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip)
{
    std::vector<std::uint32_t> strips;
    // One byte count per strip, the last strip holding only the remaining rows: width 48, height
    // 30 and 7 rows a strip give four counts of 336 and one of 96.
    for (std::uint32_t row = 0; row < height; row += rowsPerStrip)
        strips.push_back(width * std::min(rowsPerStrip, height - row));
    return buildTIFF(grayFields(width, height, rowsPerStrip, strips, {196, 1}),
                     QByteArray(qsizetype(width) * height, '\0'));
}

// An all-black G3 page cut into strips of the given height.
QByteArray blackFax(std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip)
{
    ZTTIFFHandle handle = ZTTIFFHandle::createData();
    TIFF *tif = handle.tiff();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
    // Under min-is-white a set bit is black, so rows of 0xFF are all black; (width + 7) / 8 gives
    // 8 bytes for a 64-pixel row.
    std::vector<std::uint8_t> row((width + 7) / 8, 0xFF);
    for (std::uint32_t y = 0; y < height; ++y)
        if (TIFFWriteScanline(tif, row.data(), y, 0) < 0)
            return {};
    if (!TIFFWriteDirectory(tif))
        return {};
    handle.close();
    return handle.data();
}

// Zeroes the coded bytes of a strip from a fraction of its length on.
QByteArray wipeStrip(QByteArray file, std::uint32_t strip, double from)
{
    ZTTIFFHandle handle = ZTTIFFHandle::openData(file);
    toff_t *offsets = nullptr;
    toff_t *counts = nullptr;
    // An unreadable file, a missing offsets or counts tag, or a strip index past the last strip
    // gives an empty array.
    if (!handle || !TIFFGetField(handle.tiff(), TIFFTAG_STRIPOFFSETS, &offsets)
        || !TIFFGetField(handle.tiff(), TIFFTAG_STRIPBYTECOUNTS, &counts) || strip >= TIFFNumberOfStrips(handle.tiff()))
        return {};
    // The wipe starts at the given fraction of the strip's byte count: for a 100-byte strip and
    // from 0.5, only the last 50 bytes are zeroed.
    const qsizetype start = qsizetype(offsets[strip]) + qsizetype(double(counts[strip]) * from);
    const qsizetype end = qsizetype(offsets[strip] + counts[strip]);
    // The zeros have the same length as what they replace, so no offset in the file moves.
    file.replace(start, end - start, QByteArray(end - start, '\0'));
    return file;
}

class ZTTIFFImageFuzzTest : public ::testing::Test
{
protected:
    // Held for each test's whole run, so whatever QuietTIFFMessages sets up spans every decode in
    // the test.
    QuietTIFFMessages m_quiet;
};

TEST_F(ZTTIFFImageFuzzTest, HostileDimensionsAreRefusedBeforeAllocation)
{
    const struct
    {
        const char *name;
        std::uint32_t width, height;
        std::vector<std::uint32_t> yResolution;
    } cases[] = {
        {"width 2^32 - 1", 0xFFFFFFFFu, 10, {196, 1}},
        {"height 2^32 - 1", 10, 0xFFFFFFFFu, {196, 1}},
        {"width one past the cap", 10001, 10, {196, 1}},
        {"height one past the cap", 10, 30001, {196, 1}},
        {"too many pixels", 10000, 30000, {196, 1}},
        {"stretch past the height cap", 100, 20000, {98, 1}},
    };
    // The caps implied are 10000 wide and 30000 high. 10000 x 30000 keeps each side at its cap and
    // is refused for its pixel count, and 100 x 20000 at 98 dpi would double to 40000 rows.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each file declares its dimensions in one strip but carries only 64 bytes of pixels. Its
        // directory still reads, so the page is counted, while decoding, page sizing and
        // thumbnails all refuse it.
        const QByteArray file = buildTIFF(grayFields(c.width, c.height, c.height, {64}, c.yResolution),
                                          QByteArray(64, '\0'));
        ASSERT_EQ(ZTTIFFImage::pageCountWithTIFFData(file), 1);
        EXPECT_TRUE(ZTTIFFImage::imagesWithData(file).isEmpty());
        EXPECT_EQ(ZTTIFFImage::pageSizesWithTIFFData(file), QList<QSizeF>{QSizeF(0, 0)});
        EXPECT_TRUE(ZTTIFFImage::thumbnailsDataFromTIFFData(file, 0, nullptr).isEmpty());
    }

    // The same kind of file within the limits decodes, stretched.
    const QByteArray fine = buildTIFF(grayFields(8, 10, 10, {80}, {98, 1}), QByteArray(80, '\0'));
    const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithData(fine);
    ASSERT_EQ(pages.size(), 1);
    // 10 rows at 98 dpi come out as 20.
    EXPECT_EQ(pages.first().image().size(), QSize(8, 20));
    // An absurd resolution is no fax resolution: nothing to stretch.
    const QByteArray absurd = buildTIFF(grayFields(8, 10, 10, {80}, {1, 1000000}), QByteArray(80, '\0'));
    EXPECT_EQ(ZTTIFFImage::imageFromTIFFData(absurd, 0).image().size(), QSize(8, 10));
}

TEST_F(ZTTIFFImageFuzzTest, ThumbnailsOfNeedleThinPagesStayShort)
{
    // A page one pixel wide and 30000 high is within the page limits, but its
    // 200-wide thumbnail would be six million rows high (found by fuzzing:
    // minutes of scaling for a small file). Thumbnails stop at ten times
    // their width.
    constexpr int kMaxThumbnailHeight = 10 * ZTTIFFImage::kThumbnailWidth;
    const struct
    {
        const char *name;
        std::uint32_t width, height;
        QSize thumbnail;
    } cases[] = {
        {"needle", 1, 30000, QSize(200, kMaxThumbnailHeight)},
        {"ten times taller than wide", 20, 200, QSize(200, kMaxThumbnailHeight)},
        {"short and wide", 400, 100, QSize(200, 50)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> jpegs;
        // The cap is checked on both routes: JPEG thumbnails made from TIFF data, and
        // thumbnailWithImage on a QImage of the same size. That QImage's pixels are never set,
        // which does not matter since only sizes are compared.
        ZTTIFFImage::thumbnailsDataFromTIFFData(blackGrayFile(c.width, c.height, c.height), 0, &jpegs);
        ASSERT_EQ(jpegs.size(), 1);
        EXPECT_EQ(QImage::fromData(jpegs.first(), "JPEG").size(), c.thumbnail);
        const QImage page(int(c.width), int(c.height), QImage::Format_Grayscale8);
        EXPECT_EQ(ZTTIFFImage::thumbnailWithImage(page).size(), c.thumbnail);
    }
}

TEST_F(ZTTIFFImageFuzzTest, PixelsLibtiffCannotDeliverComeOutWhite)
{
    // All-black fax pages: one strip wiped from its middle on, and one of
    // four strips wiped whole.
    const QByteArray single = wipeStrip(blackFax(64, 40, 40), 0, 0.5);
    // Four strips of 10 rows. Wiping strip 1 from its start whites out rows 10 to 19, and decoding
    // picks up again at strip 2, so row 20 is black.
    const QByteArray striped = wipeStrip(blackFax(64, 40, 10), 1, 0.0);
    // An all-black gray page of four strips, cut after the second.
    const QByteArray gray = blackGrayFile(64, 40, 10);
    // 64 * 15 is fifteen 64-byte rows dropped from the end of the file; the case below checks rows
    // 0 and 19 black and row 39 white.
    const QByteArray cutGray = gray.left(gray.size() - 64 * 15);

    const struct
    {
        const char *name;
        QByteArray file;
        std::vector<std::pair<int, int>> rowValues;
    } cases[] = {
        {"fax strip wiped halfway", single, {{0, 0}, {39, 255}}},
        {"middle fax strip wiped", striped, {{0, 0}, {10, 255}, {19, 255}, {20, 0}, {39, 0}}},
        {"gray strips past the end", cutGray, {{0, 0}, {19, 0}, {39, 255}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.isEmpty());
        const ZTTIFFImage decoded = ZTTIFFImage::imageFromTIFFData(c.file, 0);
        // Each damaged file still decodes to the full 64 x 40 page, flagged damaged, with rows
        // checked at both end columns, 0 and 63.
        EXPECT_TRUE(decoded.isDamaged());
        const QImage page = decoded.image();
        ASSERT_EQ(page.size(), QSize(64, 40));
        for (const auto &[row, value] : c.rowValues) {
            EXPECT_EQ(page.constScanLine(row)[0], value) << "row " << row;
            EXPECT_EQ(page.constScanLine(row)[63], value) << "row " << row;
        }
    }
}

TEST_F(ZTTIFFImageFuzzTest, TruncatedAndMutatedFilesNeverCrash)
{
    const QByteArray fax = ZTTIFFImage::TIFFRepresentationWithImages({binaryPage(200, 120, 1), binaryPage(90, 300, 2)});
    // Two seeds: a two-page fax from the writer, and a gray page whose five strips end in a
    // two-row strip.
    const QByteArray seeds[] = {fax, blackGrayFile(48, 30, 7)};

    int decoded = 0;
    // Decoded pages must stay within the page caps; the other readers are run on each damaged file
    // only to be exercised, their answers unchecked.
    const auto exercise = [&](const QByteArray &file) {
        const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithData(file);
        for (const ZTTIFFImage &page : pages) {
            EXPECT_LE(page.image().width(), ZTTIFFImage::kMaxPageWidth);
            EXPECT_LE(page.image().height(), ZTTIFFImage::kMaxPageHeight);
        }
        decoded += int(pages.size());
        ZTTIFFImage::pageSizesWithTIFFData(file);
        ZTTIFFHandle handle = ZTTIFFImage::TIFFReadHandleWithData(file);
        ZTTIFFImage::isFaxResoulutionWithTIFFHandle(handle);
        ZTTIFFImage::mediaBoxSizeWithTIFFHandle(handle);
    };

    for (const QByteArray &seed : seeds) {
        // Every prefix in 5-byte steps, from the empty array up, so files are cut off in headers,
        // directories and pixel data.
        for (qsizetype size = 0; size < seed.size(); size += 5)
            exercise(seed.left(size));

        // A fixed seed makes the 300 mutated files per seed the same on every run.
        std::mt19937 random(20240611);
        for (int round = 0; round < 300; ++round) {
            QByteArray mutated = seed;
            // 1 to 6 bytes are overwritten, each at a random position with a random value;
            // positions may repeat.
            const int changes = 1 + int(random() % 6);
            for (int i = 0; i < changes; ++i)
                mutated[qsizetype(random() % std::uint32_t(mutated.size()))] = char(random() & 0xFF);
            exercise(mutated);
        }
    }
    // Most mutations hit pixel data, so the decoder itself was exercised.
    EXPECT_GT(decoded, 100);
}

// A page of the given coding whose one strip the file cuts at `keep` of its
// bytes: the directory comes first, so only pixels are lost.
QByteArray cutShortPage(const QImage &page, std::uint32_t compression, double keep)
{
    ZTTIFFHandle handle = ZTTIFFHandle::createData();
    TIFF *tif = handle.tiff();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, page.width());
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, page.height());
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, page.height());
    if (compression == COMPRESSION_CCITTFAX3)
        TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
    // Each row is packed most significant bit first, with a bit set where the page pixel is below
    // 128, which min-is-white reads as black.
    std::vector<std::uint8_t> row((page.width() + 7) / 8);
    for (int y = 0; y < page.height(); ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < page.width(); ++x)
            if (page.constScanLine(y)[x] < 128)
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        if (TIFFWriteScanline(tif, row.data(), std::uint32_t(y), 0) < 0)
            return {};
    }
    if (!TIFFWriteDirectory(tif))
        return {};
    handle.close();

    // The written file is reopened only to get its one coded strip, which is then placed in a file
    // of buildTIFF's own layout.
    ZTTIFFHandle written = ZTTIFFHandle::openData(handle.data());
    QByteArray strip(qsizetype(TIFFRawStripSize(written.tiff(), 0)), '\0');
    if (strip.isEmpty() || TIFFReadRawStrip(written.tiff(), 0, strip.data(), strip.size()) != strip.size())
        return {};
    // The byte count tag states the whole strip, so a cut file declares more bytes than it holds.
    std::vector<Field> fields{
        {TIFFTAG_IMAGEWIDTH, TIFF_LONG, {std::uint32_t(page.width())}},
        {TIFFTAG_IMAGELENGTH, TIFF_LONG, {std::uint32_t(page.height())}},
        {TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, {1}},
        {TIFFTAG_COMPRESSION, TIFF_SHORT, {compression}},
        {TIFFTAG_PHOTOMETRIC, TIFF_SHORT, {PHOTOMETRIC_MINISWHITE}},
        {TIFFTAG_ROWSPERSTRIP, TIFF_LONG, {std::uint32_t(page.height())}},
        {TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, {std::uint32_t(strip.size())}},
    };
    if (compression == COMPRESSION_CCITTFAX3)
        fields.push_back({TIFFTAG_GROUP3OPTIONS, TIFF_LONG, {GROUP3OPT_2DENCODING}});
    const QByteArray file = buildTIFF(fields, strip);
    // The cut takes bytes from the end, where the strip lies. With a 1000-byte strip and keep 0.5
    // the last 500 bytes go, and keep 1.0 leaves the file whole.
    return file.left(file.size() - strip.size() + qsizetype(double(strip.size()) * keep));
}

TEST_F(ZTTIFFImageFuzzTest, PageCutShortKeepsTheRowsItHoldsAndSaysItIsDamaged)
{
    const QImage page = binaryPage(200, 120, 7);
    const struct
    {
        const char *name;
        std::uint32_t compression;
    } codings[] = {
        {"G3 2-D", COMPRESSION_CCITTFAX3},
        {"G4", COMPRESSION_CCITTFAX4},
        {"uncompressed", COMPRESSION_NONE},
    };
    for (const auto &c : codings) {
        SCOPED_TRACE(c.name);
        const QByteArray whole = cutShortPage(page, c.compression, 1.0);
        const ZTTIFFImage intact = ZTTIFFImage::imageFromTIFFData(whole, 0);
        EXPECT_FALSE(intact.isDamaged());
        EXPECT_EQ(firstDifference(intact.image(), page), -1);

        const ZTTIFFImage cut = ZTTIFFImage::imageFromTIFFData(cutShortPage(page, c.compression, 0.5), 0);
        ASSERT_EQ(cut.image().size(), page.size());
        EXPECT_TRUE(cut.isDamaged());
        // The rows the first half of the bytes hold are there; the rest is white.
        const QImage top = page.copy(0, 0, page.width(), 30);
        EXPECT_EQ(firstDifference(cut.image().copy(0, 0, page.width(), 30), top), -1);
        const QImage bottom = cut.image().copy(0, 110, page.width(), 10);
        QImage white(bottom.size(), QImage::Format_Grayscale8);
        white.fill(255);
        EXPECT_EQ(firstDifference(bottom, white), -1);
    }
}

} // namespace
