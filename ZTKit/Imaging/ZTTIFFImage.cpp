/*
 * Reads TIFF pages into gray images and writes pictures as G3 fax TIFFs. Reading selects a
 * directory, checks its tags against the page limits in PageLayout before allocating, decodes
 * 1-bit top-down pages row by row (salvaging a strip the file cuts short) and any other page
 * through libtiff's RGBA reader, then repeats the rows of standard-resolution fax pages. Writing
 * packs each picture into 1-bit rows, codes it alone as a one-strip page in a scratch TIFF, and
 * copies that strip raw into the output in picture order. Thumbnails, page sizes, asynchronous
 * decoding and fax page geometry are built on these.
 */
#include "Imaging/ZTTIFFImage.h"

#include "Expand/Language/ZTHelper.h"
#include "Imaging/ZTGrayScaler.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QtConcurrent>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace {

// A thumbnail is never taller than ten times its width: a hostile page a
// pixel wide and thousands high would otherwise ask for one millions of rows
// high. Real pages (1728 x 2200, stretched 98 dpi ones too) stay far below.
constexpr int kMaxThumbnailHeight = 10 * ZTTIFFImage::kThumbnailWidth;

// int() truncates: a height of 123.9 gives 123, and any height past ten thumbnail widths gives
// kMaxThumbnailHeight.
int thumbnailHeight(double height)
{
    return int(std::min(height, double(kMaxThumbnailHeight)));
}

using Limits = ZTTIFFImage;

// What the tags of the current directory say about its page, checked against
// the limits before anything is allocated for it.
struct PageLayout
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;   // as stored
    // 1 normally, 2 for a standard-resolution fax page.
    int stretch = 1;            // rows are repeated this often
    // Per inch once readPageLayout has converted centimetre units; 0 when the tag is absent.
    float xResolution = 0;
    float yResolution = 0;

    // In 64 bits, so a large stored height times the stretch cannot overflow before it is compared
    // with the limits.
    std::int64_t stretchedHeight() const { return std::int64_t(height) * stretch; }
};

// Within 5% of the wanted value: for a wanted 100, anything from 95 to 105 matches. NaN and
// infinities never match.
bool isAbout(float value, double wanted)
{
    return std::isfinite(value) && std::abs(double(value) - wanted) <= wanted * 0.05;
}

bool isStandardFaxResolution(float x, float y)
{
    // The vertical test is against half the fine fax resolution, so only a page with half the
    // lines per inch of a fine page counts as standard.
    return isAbout(x, Limits::kFaxXResolution) && isAbout(y, Limits::kFaxYResolution / 2);
}

std::optional<PageLayout> readPageLayout(TIFF *tif)
{
    PageLayout layout;
    // A page without both dimensions, or with either of them 0, is refused before anything is
    // allocated.
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &layout.width)
        || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &layout.height)
        || layout.width == 0 || layout.height == 0)
        return std::nullopt;
    // A missing resolution tag leaves 0, which never matches a fax resolution.
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &layout.xResolution);
    TIFFGetField(tif, TIFFTAG_YRESOLUTION, &layout.yResolution);
    std::uint16_t unit = RESUNIT_INCH;
    // The unit defaults to inch when absent, and any unit but centimetre is taken as inch;
    // centimetre values are multiplied by 2.54, so 80 per centimetre becomes 203.2 per inch.
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_CENTIMETER) {
        layout.xResolution *= 2.54f;
        layout.yResolution *= 2.54f;
    }

    // Standard-resolution fax lines are repeated to come out at fine
    // resolution. Only a real fax page (about 204 dpi across, 98 lines per
    // inch: 8 x 3.85 per millimetre) has them; a picture with square pixels
    // at a low resolution is shown as it is.
    if (isStandardFaxResolution(layout.xResolution, layout.yResolution)) {
        // Tested in double before stretching, so a huge stored height cannot wrap when it is
        // doubled.
        if (2.0 * double(layout.height) > double(Limits::kMaxPageHeight))
            return std::nullopt;
        layout.stretch = 2;
    }
    // Width, stretched height and their product are each checked, the product in 64 bits, since a
    // width and a height that each pass can still exceed kMaxPagePixels together.
    if (layout.width > Limits::kMaxPageWidth || layout.stretchedHeight() > Limits::kMaxPageHeight
        || std::int64_t(layout.width) * layout.stretchedHeight() > Limits::kMaxPagePixels)
        return std::nullopt;
    return layout;
}

// Pages of a readable handle; 0 for anything else and for files with more
// pages than we accept.
int readablePageCount(const ZTTIFFHandle &handle)
{
    // A writable handle counts 0 pages, which every reader here takes as nothing to read.
    if (!handle || handle.isWritable())
        return 0;
    const tdir_t count = TIFFNumberOfDirectories(handle.tiff());
    // A file claiming more than kMaxPageCount directories is refused as a whole, not cut down to
    // the limit.
    return count > tdir_t(Limits::kMaxPageCount) ? 0 : int(count);
}

bool selectPage(const ZTTIFFHandle &handle, qint64 page)
{
    // The index is checked against 0 and kMaxPageCount before the tdir_t cast, so a negative or
    // oversized index never reaches libtiff.
    return handle && !handle.isWritable() && page >= 0 && page < Limits::kMaxPageCount
        && TIFFSetDirectory(handle.tiff(), tdir_t(page));
}

int pagesToRead(int count, int maxCount)
{
    // A maxCount below 1 means no limit: pagesToRead(7, 0) is 7 and pagesToRead(7, 3) is 3.
    return maxCount < 1 ? count : std::min(count, maxCount);
}

// Eight gray bytes per packed byte of a 1-bit row whose set bits are black.
using BitExpansion = std::array<std::array<std::uint8_t, 8>, 256>;

const BitExpansion &setBitsBlack()
{
    // Built once as a function-local static. Entry [value][bit] is 0 (black) when that bit,
    // counted from the most significant, is set, else 255: 0x81 expands to 0, 255, 255, 255, 255,
    // 255, 255, 0.
    static const BitExpansion table = [] {
        BitExpansion t{};
        for (int value = 0; value < 256; ++value)
            for (int bit = 0; bit < 8; ++bit)
                t[size_t(value)][size_t(bit)] = (value & (0x80 >> bit)) ? 0 : 255;
        return t;
    }();
    return table;
}

// NotBilevel hands the page to the RGBA reader; Damaged means some rows stayed white.
enum class PageDecoding { NotBilevel, Complete, Damaged };

// The coded bytes of a strip that the file cuts short, as far as they go;
// empty when the strip is whole (or not there at all).
QByteArray cutShortStrip(TIFF *tif, std::uint32_t strip)
{
    // Goes through the handle's own size, seek and read procedures, so it works alike for file
    // handles and memory handles.
    const thandle_t client = TIFFClientdata(tif);
    const toff_t size = TIFFGetSizeProc(tif)(client);
    int error = 0;
    const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tif, strip, &error);
    const std::uint64_t count = error ? 0 : TIFFGetStrileByteCountWithErr(tif, strip, &error);
    // A strip counts as cut short only when it starts inside the file and its byte count runs past
    // the end. An error reading the offset or count, or a strip starting past the end, gives
    // empty.
    if (error || offset >= size || count <= size - offset)
        return {};
    // The copy is capped at the same size libtiff may allocate at once.
    const std::uint64_t available = std::min<std::uint64_t>(size - offset, ZTTIFFHandle::kMaxSingleAllocation);
    QByteArray bytes(qsizetype(available), Qt::Uninitialized);
    // libtiff seeks before each read of its own, so reading here does not
    // disturb it.
    if (TIFFGetSeekProc(tif)(client, offset, SEEK_SET) != offset
        || TIFFGetReadProc(tif)(client, bytes.data(), tmsize_t(bytes.size())) != tmsize_t(bytes.size()))
        return {};
    return bytes;
}

// The part of a strip that is there, as a one-strip TIFF of the strip's rows
// with the page's coding, so the decoder can go as far as the bytes go.
ZTTIFFHandle salvageableStrip(TIFF *tif, const QByteArray &bytes, std::uint32_t width, std::uint32_t rows)
{
    // A fresh TIFF in memory, so libtiff's decoder reads the salvaged bytes as if they were a
    // whole strip.
    ZTTIFFHandle part = ZTTIFFHandle::createData();
    TIFF *out = part.tiff();
    if (!out)
        return {};
    // Defaults stand in for tags the page lacks; photometric and fill order are carried over so
    // the bits keep their meaning.
    std::uint16_t compression = COMPRESSION_NONE, photometric = PHOTOMETRIC_MINISWHITE, fillOrder = FILLORDER_MSB2LSB;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_FILLORDER, &fillOrder);
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, rows);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, rows);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // A compression this libtiff cannot set leaves nothing to salvage.
    if (!TIFFSetField(out, TIFFTAG_COMPRESSION, compression))
        return {};
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(out, TIFFTAG_FILLORDER, fillOrder);
    std::uint32_t options = 0;
    // G3 and G4 options change how a strip has to be decoded, so they are copied when the page has
    // them.
    if (compression == COMPRESSION_CCITTFAX3 && TIFFGetField(tif, TIFFTAG_GROUP3OPTIONS, &options))
        TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, options);
    if (compression == COMPRESSION_CCITTFAX4 && TIFFGetField(tif, TIFFTAG_GROUP4OPTIONS, &options))
        TIFFSetField(out, TIFFTAG_GROUP4OPTIONS, options);
    // The bytes are written raw, as the page holds them, and the strip byte count records their
    // length.
    if (TIFFWriteRawStrip(out, 0, const_cast<char *>(bytes.constData()), tmsize_t(bytes.size())) < 0
        || !TIFFWriteDirectory(out))
        return {};
    // Closing writes the file out; only then can the buffer be reopened for reading.
    part.close();
    return ZTTIFFHandle::openData(part.data());
}

// Bilevel top-down pages (every fax) are read row by row, straight into gray,
// without a 32-bit raster. Rows the decoder cannot deliver stay white; after a
// broken row decoding goes on with the next strip, and a strip the file cuts
// short gives the rows its bytes still hold. Either makes the page damaged.
PageDecoding decodeBilevelPage(TIFF *tif, ZTGrayBuffer &gray)
{
    // Absent tags take libtiff's defaults, but a page without a photometric tag goes to the RGBA
    // reader.
    std::uint16_t bitsPerSample = 1, samplesPerPixel = 1, orientation = ORIENTATION_TOPLEFT, photometric = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
        return PageDecoding::NotBilevel;
    // Only one 1-bit sample per pixel, in strips, top-left, white-is-zero or black-is-zero;
    // anything else goes to the RGBA reader.
    if (bitsPerSample != 1 || samplesPerPixel != 1 || TIFFIsTiled(tif) || orientation != ORIENTATION_TOPLEFT
        || (photometric != PHOTOMETRIC_MINISWHITE && photometric != PHOTOMETRIC_MINISBLACK))
        return PageDecoding::NotBilevel;

    // A row needs width / 8 bytes rounded up: 1728 pixels need 216 bytes, 1730 need 217. A libtiff
    // scanline shorter than that cannot hold a row.
    const std::size_t packedWidth = (std::size_t(gray.width) + 7) / 8;
    const tmsize_t scanlineSize = TIFFScanlineSize(tif);
    if (scanlineSize <= 0 || std::size_t(scanlineSize) < packedWidth)
        return PageDecoding::Damaged;
    std::vector<std::uint8_t> scanline(static_cast<std::size_t>(scanlineSize));
    const BitExpansion &table = setBitsBlack();
    // With black-is-zero every byte is inverted first, so the table, which takes set bits as
    // black, serves both photometrics.
    const std::uint8_t flip = photometric == PHOTOMETRIC_MINISWHITE ? 0x00 : 0xFF;
    // Whole bytes fill eight gray pixels each and the last partial byte only tailBits of them:
    // width 1730 gives 216 whole bytes and 2 tail bits, so no gray row is written past its width.
    const std::size_t wholeBytes = std::size_t(gray.width) / 8;
    const int tailBits = gray.width % 8;

    // A rowsPerStrip of 0, or above the page height, makes the whole page one strip, so the strip
    // arithmetic below never divides by 0.
    std::uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    const std::int64_t stripRows = rowsPerStrip ? std::min<std::int64_t>(rowsPerStrip, gray.height) : gray.height;

    // Writes gray row y from the scanline currently held.
    const auto putRow = [&](std::int64_t y) {
        std::uint8_t *out = gray.row(int(y));
        for (std::size_t i = 0; i < wholeBytes; ++i, out += 8)
            std::memcpy(out, table[scanline[i] ^ flip].data(), 8);
        if (tailBits)
            std::memcpy(out, table[scanline[wholeBytes] ^ flip].data(), size_t(tailBits));
    };
    // The rows of a cut-short strip that its remaining bytes still give;
    // false when the strip is not cut short.
    const auto salvage = [&](std::int64_t firstRow) {
        // The strip index follows from its first row: with 64 rows per strip, row 128 starts strip
        // 2. The last strip may hold fewer than stripRows rows.
        const std::uint32_t strip = std::uint32_t(firstRow / stripRows);
        std::int64_t rows = std::min(stripRows, gray.height - firstRow);
        QByteArray bytes = cutShortStrip(tif, strip);
        if (bytes.isEmpty())
            return false;
        std::uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
        if (compression == COMPRESSION_NONE) {
            // Whole rows only: libtiff distrusts an uncompressed strip shorter
            // than its rows and would not read it at all.
            rows = std::min<std::int64_t>(rows, bytes.size() / scanlineSize);
            bytes.truncate(qsizetype(rows * scanlineSize));
        }
        // Returning true still counts as the one salvage attempt, so no later strip is copied out
        // again.
        if (bytes.isEmpty() || rows <= 0)
            return true;
        ZTTIFFHandle part = salvageableStrip(tif, bytes, std::uint32_t(gray.width), std::uint32_t(rows));
        // A part whose scanline size differs would not fit the scanline buffer, so it is not read.
        if (!part || TIFFScanlineSize(part.tiff()) != scanlineSize)
            return true;
        // Rows are read until the bytes give out; the rest stay white.
        for (std::int64_t row = 0; row < rows; ++row) {
            if (TIFFReadScanline(part.tiff(), scanline.data(), std::uint32_t(row), 0) < 0)
                break;
            putRow(firstRow + row);
        }
        return true;
    };

    bool damaged = false;
    // A file cut short cuts one strip; strips a hostile file lays over its
    // end are not each copied out again.
    bool salvaged = false;
    // Rows are read in order, as TIFFReadScanline needs for compressed strips.
    for (std::int64_t y = 0; y < gray.height;) {
        // A failed row marks the page damaged and decoding jumps to the next strip's first row,
        // where the decoder can start again: with 64 rows per strip a failure at row 70 continues
        // at row 128.
        if (TIFFReadScanline(tif, scanline.data(), std::uint32_t(y), 0) < 0) {
            damaged = true;
            // Salvage is tried only when a strip fails at its first row, and only once per page.
            if (y % stripRows == 0 && !salvaged)
                salvaged = salvage(y);
            y = (y / stripRows + 1) * stripRows;
            continue;
        }
        putRow(y++);
    }
    return damaged ? PageDecoding::Damaged : PageDecoding::Complete;
}

// Any other page goes through libtiff's RGBA reader. The raster starts white
// and reading stops at the first broken strip (libtiff would otherwise repeat
// stale pixels), so pixels libtiff cannot deliver come out white. Colour is
// turned into luminance over a white ground. False when part of the page
// could not be read.
bool decodeRGBAPage(TIFF *tif, ZTGrayBuffer &gray)
{
    // Width times height has already passed kMaxPagePixels in readPageLayout.
    const std::size_t count = std::size_t(gray.width) * std::size_t(gray.height);
    // A failed allocation gives false instead of throwing.
    std::unique_ptr<std::uint32_t[]> raster(new (std::nothrow) std::uint32_t[count]);
    if (!raster)
        return false;
    // Every channel at 255 is opaque white, so pixels libtiff leaves alone come out white.
    std::fill_n(raster.get(), count, 0xFFFFFFFFu);
    const bool complete = TIFFReadRGBAImageOriented(tif, std::uint32_t(gray.width), std::uint32_t(gray.height),
                                                    raster.get(), ORIENTATION_TOPLEFT, 1) != 0;
    const std::uint32_t *pixel = raster.get();
    std::uint8_t *out = gray.pixels.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixel[i];
        // Integer weights of 30, 59 and 11 percent: pure red (255, 0, 0) gives 76.
        const int luminance = (30 * int(TIFFGetR(p)) + 59 * int(TIFFGetG(p)) + 11 * int(TIFFGetB(p))) / 100;
        // Adding 255 minus alpha lays the pixel over white, capped at 255: luminance 76 at alpha
        // 200 gives 131, and a fully transparent pixel gives 255.
        out[i] = std::uint8_t(std::min(255, luminance + 255 - int(TIFFGetA(p))));
    }
    return complete;
}

// Each source row is copied times rows in a row: with times 2, source row 3 becomes rows 6 and 7.
// readPageLayout has checked the stretched height against the limits.
ZTGrayBuffer repeatRows(const ZTGrayBuffer &source, int times)
{
    ZTGrayBuffer stretched(source.width, source.height * times);
    for (int y = 0; y < source.height; ++y)
        for (int copy = 0; copy < times; ++copy)
            std::memcpy(stretched.row(y * times + copy), source.row(y), std::size_t(source.width));
    return stretched;
}

// --- Writing

bool isEncodable(const QImage &image)
{
    // Pictures beyond the page limits are not written; packedPage marks them skipped.
    return !image.isNull() && image.width() <= Limits::kMaxPageWidth && image.height() <= Limits::kMaxPageHeight;
}

// A colour comes out black below the black threshold of its gray.
bool isBlackColor(QRgb color)
{
    // The same integer luminance as the reader, compared with kBlackThreshold.
    return (30 * qRed(color) + 59 * qGreen(color) + 11 * qBlue(color)) / 100 < Limits::kBlackThreshold;
}

// The pixels in a form whose rows can be read directly: 1-bit with both
// colours, 8-bit gray, or 32-bit QRgb words.
QImage encodablePixels(const QImage &image)
{
    // Mono images keep their form only with a two-entry colour table, since packRow reads both
    // colours; Grayscale16 drops to 8 bits and any other format becomes ARGB32, read as QRgb
    // words.
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        if (image.colorCount() >= 2)
            return image;
        return image.convertToFormat(QImage::Format_ARGB32);
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    case QImage::Format_Grayscale16:
        return image.convertToFormat(QImage::Format_Grayscale8);
    default:
        return image.convertToFormat(QImage::Format_ARGB32);
    }
}

std::uint8_t reversedBits(std::uint8_t byte)
{
    // Swaps nibbles, then bit pairs, then neighbouring bits: 0x01 becomes 0x80 and 0x0E becomes
    // 0x70.
    byte = std::uint8_t((byte & 0xF0) >> 4 | (byte & 0x0F) << 4);
    byte = std::uint8_t((byte & 0xCC) >> 2 | (byte & 0x33) << 2);
    return std::uint8_t((byte & 0xAA) >> 1 | (byte & 0x55) << 1);
}

// Packs one row, most significant bit first, 1 = black.
void packRow(const QImage &pixels, int y, std::vector<std::uint8_t> &row)
{
    // Cleared first because only black bits are set below.
    std::fill(row.begin(), row.end(), std::uint8_t(0));
    const int width = pixels.width();
    if (pixels.format() == QImage::Format_Mono || pixels.format() == QImage::Format_MonoLSB) {
        // Whole bytes at a time: a rendered page is 1-bit already.
        const std::uint8_t ones = isBlackColor(pixels.color(1)) ? 0xFF : 0x00;
        // ones and zeros say whether a 1 bit or a 0 bit of the image is black; the output keeps a
        // 1 bit where ones is 0xFF and turns a 0 bit into 1 where zeros is 0xFF. With colour 0
        // black and colour 1 white every bit is inverted.
        const std::uint8_t zeros = isBlackColor(pixels.color(0)) ? 0xFF : 0x00;
        const bool lsbFirst = pixels.format() == QImage::Format_MonoLSB;
        const uchar *bits = pixels.constScanLine(y);
        for (std::size_t i = 0; i < row.size(); ++i) {
            // MonoLSB keeps the leftmost pixel in the lowest bit; reversing puts it first, as the
            // encoder reads it.
            const std::uint8_t byte = lsbFirst ? reversedBits(bits[i]) : bits[i];
            row[i] = std::uint8_t((byte & ones) | (~byte & zeros));
        }
        // Bits past the width are cleared to white: width 1730 leaves 6 spare bits, so the last
        // byte is masked with 0xC0.
        if (const int spare = (8 - width % 8) % 8)
            row.back() &= std::uint8_t(0xFF << spare);
        return;
    }
    if (pixels.format() == QImage::Format_Grayscale8) {
        const uchar *gray = pixels.constScanLine(y);
        // A gray value below kBlackThreshold sets a black bit: x 10 sets bit 0x20 of byte 1.
        for (int x = 0; x < width; ++x)
            if (gray[x] < Limits::kBlackThreshold)
                row[std::size_t(x >> 3)] |= std::uint8_t(0x80 >> (x & 7));
        return;
    }
    // Every other format is 32-bit QRgb words after encodablePixels.
    const QRgb *rgb = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
    for (int x = 0; x < width; ++x)
        if (isBlackColor(rgb[x]))
            row[std::size_t(x >> 3)] |= std::uint8_t(0x80 >> (x & 7));
}

// A picture as the encoder takes it: rows of 1-bit pixels, most significant
// bit first, 1 = black.
struct PackedPage
{
    // Not a picture the encoder takes (null, too large): left out of a file.
    bool skipped = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rows;

    // A zero size marks a picture whose conversion failed; it is not skipped, so writing it fails.
    bool isNull() const { return width == 0 || height == 0; }
    // Rounded up: width 1728 gives 216 bytes, 1730 gives 217.
    std::size_t bytesPerRow() const { return (width + 7) / 8; }
};

PackedPage packedPage(const QImage &image)
{
    if (!isEncodable(image))
        return {.skipped = true};
    const QImage pixels = encodablePixels(image);
    // A failed conversion gives a null page that is not skipped, which later makes encodeFaxTIFF
    // give up the whole file; only pictures beyond the limits are left out.
    if (pixels.isNull())
        return {};
    PackedPage page;
    page.width = std::uint32_t(pixels.width());
    page.height = std::uint32_t(pixels.height());
    // All rows sit in one buffer, row y starting at y times bytesPerRow.
    page.rows.resize(page.bytesPerRow() * page.height);
    std::vector<std::uint8_t> row(page.bytesPerRow());
    for (std::uint32_t y = 0; y < page.height; ++y) {
        packRow(pixels, int(y), row);
        std::copy(row.begin(), row.end(), page.rows.begin() + std::ptrdiff_t(y * page.bytesPerRow()));
    }
    return page;
}

// The tags of a fax page, the next directory of a handle open for writing.
void setFaxPageFields(TIFF *tif, std::uint32_t width, std::uint32_t height, int directoryIndex, int totalPage)
{
    // A handle open for writing always takes the next directory; libtiff must
    // not be asked to seek among directories it is still writing.
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    // Every page is written G3 coded with white as 0.
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    // The whole page is one strip, which codedPage and writeCodedPage depend on.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, Limits::kFaxXResolution);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, Limits::kFaxYResolution);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // Page numbers are clamped to the tag's 16-bit range; directory 0 is written as page 1.
    TIFFSetField(tif, TIFFTAG_PAGENUMBER, std::clamp(directoryIndex + 1, 0, 0xFFFF), std::clamp(totalPage, 0, 0xFFFF));
}

bool writePackedPage(const PackedPage &page, ZTTIFFHandle &handle, int directoryIndex, int totalPage)
{
    TIFF *tif = handle.tiff();
    // A read handle or a null page is refused before any tag is set.
    if (!tif || !handle.isWritable() || page.isNull())
        return false;
    setFaxPageFields(tif, page.width, page.height, directoryIndex, totalPage);

    // libtiff may change the row it is given; each row is handed over as a copy.
    std::vector<std::uint8_t> row(page.bytesPerRow());
    // Rows go in order from 0, as libtiff's scanline writer needs.
    for (std::uint32_t y = 0; y < page.height; ++y) {
        const auto first = page.rows.begin() + std::ptrdiff_t(y * page.bytesPerRow());
        std::copy(first, first + std::ptrdiff_t(row.size()), row.begin());
        if (TIFFWriteScanline(tif, row.data(), y, 0) < 0)
            return false;
    }
    // Writing the directory ends the page, so the next call starts a new one.
    return TIFFWriteDirectory(tif) != 0;
}

// A page coded in G3 on its own: the page is one strip, and a strip is coded
// from its first row alone, so its bytes are those the page has in any file.
struct CodedPage
{
    bool skipped = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Empty when the page could not be coded.
    QByteArray strip;
};

// Writes the page alone into a scratch memory TIFF, reopens it and reads its single strip back
// raw, so the coding can run on a pool thread apart from the output file.
CodedPage codedPage(const PackedPage &page)
{
    CodedPage coded;
    coded.skipped = page.skipped;
    coded.width = page.width;
    coded.height = page.height;
    // A skipped page passes on with no strip and is left out by the writer.
    if (page.skipped)
        return coded;
    ZTTIFFHandle scratch = ZTTIFFHandle::createData();
    // Directory 0 of 1 only labels the scratch file; writeCodedPage sets the real page number
    // again.
    if (!scratch || !writePackedPage(page, scratch, 0, 1))
        return coded;
    scratch.close();
    const ZTTIFFHandle read = ZTTIFFHandle::openData(scratch.data());
    TIFF *tif = read.tiff();
    // Anything but exactly one strip would not match the one-strip directory writeCodedPage
    // writes.
    if (!tif || TIFFNumberOfStrips(tif) != 1)
        return coded;
    std::uint64_t *counts = nullptr;
    // A byte count of 0, or above the allocation cap, leaves the strip empty and the page
    // unwritable.
    if (!TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts) || !counts || counts[0] == 0
        || counts[0] > std::uint64_t(ZTTIFFHandle::kMaxSingleAllocation))
        return coded;
    QByteArray strip(qsizetype(counts[0]), Qt::Uninitialized);
    // A short read leaves the strip empty.
    if (TIFFReadRawStrip(tif, 0, strip.data(), tmsize_t(strip.size())) != tmsize_t(strip.size()))
        return coded;
    coded.strip = std::move(strip);
    return coded;
}

bool writeCodedPage(const CodedPage &page, ZTTIFFHandle &handle, int directoryIndex, int totalPage)
{
    TIFF *tif = handle.tiff();
    // An empty strip, from a page that could not be coded, fails the write.
    if (!tif || !handle.isWritable() || page.strip.isEmpty())
        return false;
    setFaxPageFields(tif, page.width, page.height, directoryIndex, totalPage);
    // The strip is written as it was coded; libtiff codes nothing again.
    return TIFFWriteRawStrip(tif, 0, const_cast<char *>(page.strip.constData()), tmsize_t(page.strip.size()))
        == tmsize_t(page.strip.size())
        && TIFFWriteDirectory(tif) != 0;
}

// One fax TIFF in memory of count pictures. Pictures are loaded, packed and
// coded a few at a time on the thread pool (decoding a page's PNG and coding
// it are most of the work), then written in order on the calling thread.
QByteArray encodeFaxTIFF(qsizetype count, const std::function<QImage(qsizetype)> &load)
{
    ZTTIFFHandle handle = ZTTIFFHandle::createData();
    if (!handle)
        return {};
    // One picture per ideal thread at a time: with 8 threads and 20 pictures the batches are 0 to
    // 7, 8 to 15 and 16 to 19. load runs on pool threads, so it must cope with being called for
    // several indexes at once.
    const qsizetype window = std::max(1, QThread::idealThreadCount());
    int written = 0;
    for (qsizetype first = 0; first < count; first += window) {
        QList<qsizetype> indexes;
        for (qsizetype i = first; i < std::min(count, first + window); ++i)
            indexes.append(i);
        const auto code = [&load](qsizetype i) { return codedPage(packedPage(load(i))); };
        // A single page is coded here: waking the pool would cost more.
        const QList<CodedPage> pages =
            indexes.size() == 1 ? QList<CodedPage>{code(indexes.first())} : QtConcurrent::blockingMapped(indexes, code);
        // blockingMapped keeps results in the order of indexes, so pages reach the file in picture
        // order.
        for (const CodedPage &page : pages) {
            // A skipped picture takes no directory; written counts only pages in the file, so
            // directory indexes stay consecutive.
            if (page.skipped)
                continue;
            // One page that cannot be written loses the whole file.
            if (!writeCodedPage(page, handle, written, int(count)))
                return {};
            ++written;
        }
    }
    // Closing completes the memory file before its bytes are taken; with no page written the
    // result is empty.
    handle.close();
    return written > 0 ? handle.data() : QByteArray();
}

bool writeFileReplacing(const QString &path, const QByteArray &data)
{
    if (data.isEmpty() || path.isEmpty())
        return false;
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

void runThenReport(std::function<bool()> work, std::function<void(bool)> result)
{
    // The result runs on the main thread, and not at all if the operation is cancelled first; the
    // operation is not returned, so these calls cannot be cancelled by their caller.
    ZTImagingOperation::start([work = std::move(work), result = std::move(result)](ZTImagingOperation &operation) {
        const bool success = work();
        if (result)
            operation.postToMain([result, success] { result(success); });
    });
}

// Shrinks a size, aspect kept, to the width limit and then the height limit.
QSizeF shrunkToFit(double width, double height, double maxWidth, double maxHeight)
{
    // Width is fitted first, then height: 3000 x 2000 into 1728 x 1000 becomes 1728 x 1152, then
    // 1500 x 1000. A size already inside the box is returned unchanged.
    if (width > maxWidth) {
        height = height * ZTSafeDivide(maxWidth, width);
        width = maxWidth;
    }
    if (height > maxHeight) {
        width = width * ZTSafeDivide(maxHeight, height);
        height = maxHeight;
    }
    return QSizeF(width, height);
}

} // namespace

ZTTIFFImage::ZTTIFFImage(QImage image)
    : ZTImage(std::move(image))
{
}

// --- Opening

ZTTIFFHandle ZTTIFFImage::TIFFReadHandleWithData(const QByteArray &data)
{
    return ZTTIFFHandle::openData(data);
}

ZTTIFFHandle ZTTIFFImage::TIFFHandleWithFilePath(const QString &path, bool read, bool write)
{
    Q_UNUSED(read);
    // Only an existing regular file is passed on to libtiff.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return ZTTIFFHandle::openFile(path, write);
}

ZTTIFFHandle ZTTIFFImage::TIFFReadHandleWithFilePath(const QString &path)
{
    ZTTIFFHandle handle = TIFFHandleWithFilePath(path, true, false);
    // A file libtiff opens but with no acceptable page count, none or more than kMaxPageCount,
    // gives a null handle.
    if (readablePageCount(handle) == 0)
        return {};
    return handle;
}

// --- Reading

ZTTIFFImage ZTTIFFImage::imageWithTIFFHandle(ZTTIFFHandle &handle, qint64 page)
{
    // Selecting the page moves the handle's current directory, so later calls on the same handle
    // start from there.
    if (!selectPage(handle, page))
        return {};
    const std::optional<PageLayout> layout = readPageLayout(handle.tiff());
    if (!layout)
        return {};

    // The buffer has the stored height; rows are repeated only after decoding.
    ZTGrayBuffer gray(int(layout->width), int(layout->height));
    if (gray.isNull())
        return {};
    // The row-by-row bilevel decoder is tried first; only a page it turns down goes through the
    // RGBA reader.
    PageDecoding decoding = decodeBilevelPage(handle.tiff(), gray);
    if (decoding == PageDecoding::NotBilevel)
        decoding = decodeRGBAPage(handle.tiff(), gray) ? PageDecoding::Complete : PageDecoding::Damaged;
    // A standard-resolution fax page doubles in height, 1728 x 1100 stored becomes 1728 x 2200.
    if (layout->stretch > 1)
        gray = repeatRows(gray, layout->stretch);

    ZTTIFFImage image = imageWithGrayImagePtr(std::move(gray));
    if (image.isNull())
        return {};
    // Index, resolutions and damage come from this page; the resolutions stay as the tags give
    // them, also for a stretched page.
    image.setIndex(page);
    image.setXResolution(layout->xResolution);
    image.setYResolution(layout->yResolution);
    image.setDamaged(decoding == PageDecoding::Damaged);
    return image;
}

QList<ZTTIFFImage> ZTTIFFImage::imagesWithTIFFHandle(ZTTIFFHandle handle, int maxCount)
{
    // Pages that fail to decode are left out, so positions in the list need not equal page
    // numbers; each image's index holds its page.
    const int count = pagesToRead(readablePageCount(handle), maxCount);
    QList<ZTTIFFImage> pages;
    for (int page = 0; page < count; ++page) {
        ZTTIFFImage image = imageWithTIFFHandle(handle, page);
        if (!image.isNull())
            pages.append(std::move(image));
    }
    return pages;
}

QList<ZTTIFFImage> ZTTIFFImage::imagesWithData(const QByteArray &data, int maxCount)
{
    return imagesWithTIFFHandle(TIFFReadHandleWithData(data), maxCount);
}

QList<ZTTIFFImage> ZTTIFFImage::imagesWithContentsOfFile(const QString &path, int maxCount)
{
    return imagesWithTIFFHandle(TIFFHandleWithFilePath(path, true, false), maxCount);
}

QList<ZTTIFFImage> ZTTIFFImage::decodeImagesWithTIFFPath(const QString &path)
{
    // maxCount 0 reads every page.
    return imagesWithContentsOfFile(path, 0);
}

ZTTIFFImage ZTTIFFImage::imageFromTIFFData(const QByteArray &data, qint64 pageIndex)
{
    ZTTIFFHandle handle = TIFFReadHandleWithData(data);
    return imageWithTIFFHandle(handle, pageIndex);
}

ZTTIFFImage ZTTIFFImage::imageFromTIFF(const QString &path, qint64 pageIndex)
{
    ZTTIFFHandle handle = TIFFHandleWithFilePath(path, true, false);
    return imageWithTIFFHandle(handle, pageIndex);
}

int ZTTIFFImage::pageCountWithTIFFData(const QByteArray &data)
{
    // The temporary handle closes when the call returns.
    return readablePageCount(TIFFReadHandleWithData(data));
}

int ZTTIFFImage::pageCountWithTIFF(const QString &path)
{
    return readablePageCount(TIFFHandleWithFilePath(path, true, false));
}

QList<QSizeF> ZTTIFFImage::pageSizesWithTIFFHandle(ZTTIFFHandle &handle)
{
    const int count = readablePageCount(handle);
    QList<QSizeF> sizes;
    sizes.reserve(count);
    for (int page = 0; page < count; ++page) {
        // A page that cannot be selected or fails the limits keeps its place with size 0 x 0, so
        // positions match page numbers; heights are given stretched.
        std::optional<PageLayout> layout;
        if (selectPage(handle, page))
            layout = readPageLayout(handle.tiff());
        sizes.append(layout ? QSizeF(layout->width, double(layout->stretchedHeight())) : QSizeF(0, 0));
    }
    return sizes;
}

QList<QSizeF> ZTTIFFImage::pageSizesWithTIFFData(const QByteArray &data)
{
    ZTTIFFHandle handle = TIFFReadHandleWithData(data);
    return pageSizesWithTIFFHandle(handle);
}

QList<QSizeF> ZTTIFFImage::pageSizesWithTIFF(const QString &path)
{
    ZTTIFFHandle handle = TIFFHandleWithFilePath(path, true, false);
    return pageSizesWithTIFFHandle(handle);
}

QSizeF ZTTIFFImage::mediaBoxSizeWithTIFFHandle(ZTTIFFHandle &handle)
{
    // The widest width and the tallest height, taken separately: pages of 1728 x 2200 and 2000 x
    // 1000 give 2000 x 2200, and no pages give 0 x 0.
    QSizeF box(0, 0);
    for (const QSizeF &size : pageSizesWithTIFFHandle(handle))
        box = box.expandedTo(size);
    return box;
}

bool ZTTIFFImage::isFaxResoulutionWithTIFFHandle(ZTTIFFHandle &handle)
{
    const int count = readablePageCount(handle);
    for (int page = 0; page < count; ++page) {
        float x = 0, y = 0;
        // An exact match with the fine fax resolution is needed, not the 5% tolerance of
        // readPageLayout, and every page needs both tags. With no readable pages the loop never
        // runs and the answer is true.
        if (!selectPage(handle, page) || !TIFFGetField(handle.tiff(), TIFFTAG_XRESOLUTION, &x)
            || !TIFFGetField(handle.tiff(), TIFFTAG_YRESOLUTION, &y)
            || x != float(kFaxXResolution) || y != float(kFaxYResolution))
            return false;
    }
    return true;
}

// --- Asynchronous decoding

ZTImagingOperationPtr ZTTIFFImage::decodeTIFFHandle(ZTTIFFHandle handle, const QVariant &userInfo,
                                                    DecodeProgress progress, DecodeResult result)
{
    // A null or writable handle reports an empty list at once, on the calling thread, and no
    // operation is returned.
    if (!handle || handle.isWritable()) {
        if (result)
            result(userInfo, {});
        return nullptr;
    }
    // The move-only handle goes into a shared_ptr so the copyable work function can hold it.
    auto shared = std::make_shared<ZTTIFFHandle>(std::move(handle));
    auto work = [shared, userInfo, progress = std::move(progress),
                 result = std::move(result)](ZTImagingOperation &operation) {
        const int count = readablePageCount(*shared);
        QList<ZTTIFFImage> pages;
        for (int page = 0; page < count; ++page) {
            // Cancellation is checked before and after each page; a cancelled run closes the
            // handle and reports nothing more.
            if (operation.isCancelled())
                return shared->close();
            ZTTIFFImage image = imageWithTIFFHandle(*shared, page);
            if (!image.isNull())
                pages.append(std::move(image));
            if (operation.isCancelled())
                return shared->close();
            if (progress) {
                const int done = page + 1;
                // Reports pages done, page count and percent: page 3 of 4 reports 3, 4 and 75.
                operation.postToMain([progress, done, count] { progress(done, count, done * 100.0 / count); });
            }
        }
        shared->close();
        // The handle is closed on the worker before the result is queued.
        if (result)
            operation.postToMain([result, userInfo, pages] { result(userInfo, pages); });
    };
    return ZTImagingOperation::start(std::move(work));
}

ZTImagingOperationPtr ZTTIFFImage::decodeTIFFData(const QByteArray &data, DecodeProgress progress, DecodeResult result)
{
    // The data itself travels as userInfo; decodeTIFF passes the path instead.
    return decodeTIFFHandle(TIFFReadHandleWithData(data), QVariant(data), std::move(progress), std::move(result));
}

ZTImagingOperationPtr ZTTIFFImage::decodeTIFF(const QString &path, DecodeProgress progress, DecodeResult result)
{
    // TIFFReadHandleWithFilePath already refuses files without an acceptable page count.
    return decodeTIFFHandle(TIFFReadHandleWithFilePath(path), QVariant(path), std::move(progress), std::move(result));
}

void ZTTIFFImage::decodeImagesWithTIFFPath(const QString &path,
                                           std::function<void(const QString &, const QList<ZTTIFFImage> &)> result)
{
    // Decodes every page on the pool; the operation is not returned, so this call cannot be
    // cancelled.
    ZTImagingOperation::start([path, result = std::move(result)](ZTImagingOperation &operation) {
        const QList<ZTTIFFImage> pages = decodeImagesWithTIFFPath(path);
        if (result)
            operation.postToMain([result, path, pages] { result(path, pages); });
    });
}

// --- Gray images

ZTTIFFImage ZTTIFFImage::imageWithGrayImagePtr(const ZTGrayBuffer &buffer)
{
    // This overload converts with toImage and leaves the caller's buffer as it is.
    ZTTIFFImage image(buffer.toImage());
    if (image.isNull())
        return {};
    image.setWidth(buffer.width);
    image.setHeight(buffer.height);
    return image;
}

ZTTIFFImage ZTTIFFImage::imageWithGrayImagePtr(ZTGrayBuffer &&buffer)
{
    // Width and height are read before the buffer is moved from.
    const int width = buffer.width;
    const int height = buffer.height;
    ZTTIFFImage image(ZTGrayBuffer::sharedImage(std::make_shared<const ZTGrayBuffer>(std::move(buffer))));
    if (image.isNull())
        return {};
    image.setWidth(width);
    image.setHeight(height);
    return image;
}

bool ZTTIFFImage::getImageData(const QImage &image, std::vector<std::uint8_t> &data, int &width, int &height)
{
    if (image.isNull())
        return false;
    // Converted to 32-bit first, premultiplied when there is alpha, then written as blue, green,
    // red, alpha per pixel with no row padding: 4 x width x height bytes.
    const QImage bitmap = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                       : QImage::Format_RGB32);
    if (bitmap.isNull())
        return false;
    width = bitmap.width();
    height = bitmap.height();
    data.resize(std::size_t(width) * std::size_t(height) * 4);
    std::uint8_t *out = data.data();
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(bitmap.constScanLine(y));
        for (int x = 0; x < width; ++x, out += 4) {
            out[0] = std::uint8_t(qBlue(line[x]));
            out[1] = std::uint8_t(qGreen(line[x]));
            out[2] = std::uint8_t(qRed(line[x]));
            out[3] = std::uint8_t(qAlpha(line[x]));
        }
    }
    return true;
}

// --- Thumbnails

QSize ZTTIFFImage::thumbnailSize(const QSize &image, int width)
{
    // Height follows the aspect and is truncated: a 1728 x 2200 page at width 100 gives 127.3,
    // truncated to 127, then capped.
    const double height = std::trunc(width * (double(image.height()) / image.width()));
    return QSize(width, thumbnailHeight(height));
}

QImage ZTTIFFImage::thumbnailWithBlackAndWhitePage(const QImage &page, int width)
{
    if (page.isNull() || width <= 0)
        return {};
    // Always handed back as RGB32, like thumbnailWithImage.
    const ZTGrayBuffer shrunk = ZTGrayScaler::shrinkBlackAndWhite(page, thumbnailSize(page.size(), width));
    return shrunk.isNull() ? QImage() : shrunk.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ZTTIFFImage::thumbnailWithImage(const QImage &image, int width)
{
    if (image.isNull() || width <= 0)
        return {};
    const QSize size = thumbnailSize(image.size(), width);
    // A gray page shrinks on its own bytes: Qt's smooth scaling would first
    // copy the whole page into 32-bit pixels.
    const ZTGrayBuffer shrunk = ZTGrayScaler::shrink(image, size);
    // When ZTGrayScaler::shrink gives a null buffer, the image is redrawn through ZTImage instead.
    if (!shrunk.isNull())
        return shrunk.toImage().convertToFormat(QImage::Format_RGB32);
    return ZTImage(image).copyWithSize(size).image();
}

QList<QImage> ZTTIFFImage::createThumbnailsWithImages(const QList<ZTTIFFImage> &pages)
{
    QList<QImage> thumbnails;
    for (const ZTTIFFImage &page : pages) {
        // Widths are truncated and a page below 1 pixel wide is left out, so the list can be
        // shorter than the pages.
        const double width = std::trunc(page.width());
        if (width <= 0)
            continue;
        // The same proportion as thumbnailSize, worked out from the page's recorded size.
        const double height = std::trunc(std::trunc(page.height()) / width * kThumbnailWidth);
        const ZTImage thumbnail = page.copyWithSize(QSize(kThumbnailWidth, thumbnailHeight(height)));
        if (!thumbnail.isNull())
            thumbnails.append(thumbnail.image());
    }
    return thumbnails;
}

QList<QImage> ZTTIFFImage::createThumbnailsWithTIFFPath(const QString &path)
{
    return createThumbnailsWithImages(decodeImagesWithTIFFPath(path));
}

QList<QImage> ZTTIFFImage::thumbnailsFromTIFF(const QString &path, int maxCount)
{
    ZTTIFFHandle handle = TIFFHandleWithFilePath(path, true, false);
    const int count = pagesToRead(readablePageCount(handle), maxCount);
    QList<QImage> thumbnails;
    for (int page = 0; page < count; ++page) {
        // A page that fails to decode gives a null image and so a null thumbnail, which is left
        // out.
        const QImage thumbnail = thumbnailWithImage(imageWithTIFFHandle(handle, page).image());
        if (!thumbnail.isNull())
            thumbnails.append(thumbnail);
    }
    return thumbnails;
}

QByteArray ZTTIFFImage::thumbnailsDataFromTIFFData(const QByteArray &data, int maxCount, QList<QByteArray> *list)
{
    ZTTIFFHandle handle = TIFFReadHandleWithData(data);
    if (!handle)
        return {};
    const int count = pagesToRead(readablePageCount(handle), maxCount);
    QByteArray records("", 0);
    for (int page = 0; page < count; ++page) {
        const QImage thumbnail = thumbnailWithImage(imageWithTIFFHandle(handle, page).image());
        const QByteArray jpeg = ZTImage(thumbnail).JPEGRepresentationWithCompressionFactor(kThumbnailJPEGQuality);
        if (jpeg.isEmpty())
            continue;
        // Each record is a 32-bit little-endian length followed by that many JPEG bytes, the form
        // getThumbnailsDatasWithFile reads back; a page whose JPEG comes out empty leaves no
        // record.
        const quint32 length = qToLittleEndian(quint32(jpeg.size()));
        records.append(reinterpret_cast<const char *>(&length), sizeof length);
        records.append(jpeg);
        // list, when given, gets the same JPEGs without their length prefixes.
        if (list)
            list->append(jpeg);
    }
    return records;
}

QList<QByteArray> ZTTIFFImage::getThumbnailsDatasWithFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray records = file.readAll();
    QList<QByteArray> jpegs;
    qsizetype offset = 0;
    // Reads records while four length bytes remain; a record longer than the bytes left ends the
    // reading, so a truncated file still gives every whole record before it. Ten bytes holding
    // length 4, four JPEG bytes and two stray bytes give one JPEG.
    while (records.size() - offset >= 4) {
        const quint64 length = qFromLittleEndian<quint32>(records.constData() + offset);
        if (length > quint64(records.size() - offset - 4))
            break;
        jpegs.append(records.mid(offset + 4, qsizetype(length)));
        offset += 4 + qsizetype(length);
    }
    return jpegs;
}

// --- Writing

bool ZTTIFFImage::writeImage(const QImage &image, ZTTIFFHandle &handle, int directoryIndex, int totalPage)
{
    // Codes through libtiff's own writer on this handle, unlike the batch writers that code each
    // page alone first; a skipped or failed picture gives false.
    return writePackedPage(packedPage(image), handle, directoryIndex, totalPage);
}

QByteArray ZTTIFFImage::TIFFRepresentationWithImageDatas(const QList<QByteArray> &datas)
{
    // Each data is decoded on a pool thread; data that does not decode gives a null picture, which
    // is skipped.
    return encodeFaxTIFF(datas.size(), [&](qsizetype i) { return ZTImage::imageWithData(datas.at(i)).image(); });
}

QByteArray ZTTIFFImage::TIFFRepresentationWithImages(const QList<QImage> &images)
{
    return encodeFaxTIFF(images.size(), [&](qsizetype i) { return images.at(i); });
}

bool ZTTIFFImage::createTIFFWithImageDatas(const QList<QByteArray> &datas, const QString &path)
{
    // When no page could be written the TIFF is empty, nothing is written and the result is false.
    return writeFileReplacing(path, TIFFRepresentationWithImageDatas(datas));
}

bool ZTTIFFImage::createTIFFWithImages(const QList<QImage> &images, const QString &path)
{
    return writeFileReplacing(path, TIFFRepresentationWithImages(images));
}

void ZTTIFFImage::createTIFFWithImageDatas(const QList<QByteArray> &datas, const QString &path,
                                           std::function<void(bool)> result)
{
    // The lists and path are captured by value, so the caller's copies may go away before the work
    // runs.
    runThenReport([datas, path] { return createTIFFWithImageDatas(datas, path); }, std::move(result));
}

void ZTTIFFImage::createTIFFWithImages(const QList<QImage> &images, const QString &path,
                                       std::function<void(bool)> result)
{
    runThenReport([images, path] { return createTIFFWithImages(images, path); }, std::move(result));
}

// --- Fax page geometry

void ZTTIFFImage::getFaxContentRect(QRect *rect, QSize *faxSize, double imageWidth, double imageHeight,
                                    bool fill, double top, double left, double bottom, double right)
{
    // Margins are floored to whole pixels first.
    top = std::floor(top);
    left = std::floor(left);
    bottom = std::floor(bottom);
    right = std::floor(right);
    double w = imageWidth;
    double h = imageHeight;
    // With fill the picture is scaled to the full page width, up or down with its aspect kept: a
    // picture half the page wide doubles in both sides.
    if (fill && w != kFaxPageWidth) {
        h = h * ZTSafeDivide(kFaxPageWidth, w);
        w = kFaxPageWidth;
    }
    // Then it only shrinks, to fit between the margins.
    const QSizeF content = shrunkToFit(w, h, kFaxPageWidth - left - right, kFaxPageHeight - top - bottom);
    if (faxSize)
        *faxSize = QSize(kFaxPageWidth, kFaxPageHeight);
    if (rect) {
        const double contentWidth = std::floor(content.width());
        const double contentHeight = std::floor(content.height());
        // Content is floored and centred, but never nearer the top or left edge than those
        // margins; the right and bottom margins only limit its size.
        const double x = std::max(left, std::floor((kFaxPageWidth - contentWidth) / 2));
        const double y = std::max(top, std::floor((kFaxPageHeight - contentHeight) / 2));
        *rect = QRect(int(x), int(y), int(contentWidth), int(contentHeight));
    }
}

void ZTTIFFImage::getFaxContentRect(QRect *rect, QSize *faxSize, double imageWidth, double imageHeight,
                                    bool fill, bool hasEdgeInset)
{
    // The same inset on all four sides.
    const double inset = hasEdgeInset ? kEdgeInset : 0;
    getFaxContentRect(rect, faxSize, imageWidth, imageHeight, fill, inset, inset, inset, inset);
}

void ZTTIFFImage::getFaxContentRect(QRect *rect, QSize *faxSize, double imageWidth, double imageHeight,
                                    bool hasEdgeInset)
{
    // This overload always fills to the page width.
    getFaxContentRect(rect, faxSize, imageWidth, imageHeight, true, hasEdgeInset);
}

void ZTTIFFImage::getFaxContentRect(QRect *rect, QSize *faxSize, const QImage &image, bool hasEdgeInset)
{
    getFaxContentRect(rect, faxSize, image.width(), image.height(), hasEdgeInset);
}

QImage ZTTIFFImage::createFaxSizeImage(const QImage &image, bool hasEdgeInset)
{
    if (image.isNull())
        return {};
    // Unlike getFaxContentRect there is no fill: the picture only shrinks, to the page or to the
    // page less two insets.
    const double maxWidth = hasEdgeInset ? kFaxPageWidth - 2 * kEdgeInset : kFaxPageWidth;
    const double maxHeight = hasEdgeInset ? kFaxPageHeight - 2 * kEdgeInset : kFaxPageHeight;
    const QSizeF size = shrunkToFit(image.width(), image.height(), maxWidth, maxHeight);
    // With an inset the picture is centred; without one it sits at the top left.
    const QPointF origin = hasEdgeInset
        ? QPointF((kFaxPageWidth - size.width()) / 2, (kFaxPageHeight - size.height()) / 2)
        : QPointF(0, 0);
    const QSize page(kFaxPageWidth, kFaxPageHeight);
    const ZTImage picture(image);
    // A picture of exactly page size at the origin comes back as it is.
    if (image.size() == page && origin.isNull())
        return picture.image();
    // Always a whole page, also for a small picture at the top left corner.
    return picture.canvasWithSize(page, QRectF(origin, size), Qt::white).image();
}
