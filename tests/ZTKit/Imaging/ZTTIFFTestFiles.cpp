/*
 * Makes inputs and expected outputs for the TIFF codec tests. It draws seeded black-and-white
 * pages, thresholds and stretches images, and finds the first differing pixel. It also writes a
 * little-endian classic TIFF byte by byte from a field list and image data. QuietTIFFMessages
 * swaps libtiff's global error and warning handlers for null and puts the old ones back in its
 * destructor, so it must live around the calls whose messages should be hidden.
 */
#include "ZTTIFFTestFiles.h"

#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <random>

namespace ZTTIFFTest {

QImage binaryPage(int width, int height, std::uint32_t seed)
{
    QImage page(width, height, QImage::Format_Grayscale8);
    page.fill(255);
    // A fixed seed gives the same page for the same seed and size.
    std::mt19937 random(seed);
    QPainter painter(&page);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int i = 0; i < 60; ++i) {
        const int x = int(random() % unsigned(width));
        const int y = int(random() % unsigned(height));
        // The max(1, ...) keeps the modulus at least 1 on tiny pages. Block width is up to width /
        // 6 and height up to height / 20.
        const int w = 1 + int(random() % unsigned(std::max(1, width / 6)));
        const int h = 1 + int(random() % unsigned(std::max(1, height / 20)));
        painter.drawRect(x, y, w, h);
    }
    // The painter must end before scanlines are written directly.
    painter.end();
    // Single-pixel dots and lines: the codec must keep them exactly.
    for (int y = 0; y < height; y += 7)
        page.scanLine(y)[(y * 13) % width] = 0;
    // The middle row becomes white at multiples of 3 and black elsewhere: 255, 0, 0, 255, 0, 0,
    // and so on.
    for (int x = 0; x < width; ++x)
        page.scanLine(height / 2)[x] = (x % 3) ? 0 : 255;
    return page;
}

QImage thresholded(const QImage &image)
{
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        uchar *line = gray.scanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            line[x] = line[x] < 127 ? 0 : 255;
    }
    return gray;
}

QImage repeatedRows(const QImage &image, int times)
{
    QImage out(image.width(), image.height() * times, image.format());
    for (int y = 0; y < out.height(); ++y)
        std::memcpy(out.scanLine(y), image.constScanLine(y / times), size_t(image.bytesPerLine()));
    return out;
}

qint64 firstDifference(const QImage &a, const QImage &b)
{
    // A mismatch returns 0, which looks the same as a difference at the first pixel.
    if (a.size() != b.size() || a.format() != QImage::Format_Grayscale8 || b.format() != QImage::Format_Grayscale8)
        return 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *la = a.constScanLine(y);
        const uchar *lb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            if (la[x] != lb[x])
                return qint64(y) * a.width() + x;
    }
    return -1;
}

namespace {

void appendLE16(QByteArray &out, std::uint16_t v)
{
    // Converting before appending makes the bytes little-endian on any host.
    const std::uint16_t le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void appendLE32(QByteArray &out, std::uint32_t v)
{
    const std::uint32_t le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

} // namespace

QByteArray buildTIFF(const std::vector<Field> &given, const QByteArray &imageData)
{
    std::vector<Field> fields = given;
    std::vector<std::uint32_t> byteCounts;
    // If StripByteCounts appears more than once, the last one wins.
    for (const Field &field : given)
        if (field.tag == TIFFTAG_STRIPBYTECOUNTS)
            byteCounts = field.values;
    // A zero placeholder offset for each byte count, at least one. The entry count here decides
    // how many offsets are written later.
    fields.push_back({TIFFTAG_STRIPOFFSETS, TIFF_LONG, std::vector<std::uint32_t>(std::max<size_t>(1, byteCounts.size()), 0)});
    // TIFF directory entries must be in ascending tag order.
    std::sort(fields.begin(), fields.end(), [](const Field &a, const Field &b) { return a.tag < b.tag; });

    const std::uint32_t ifdOffset = 8;
    // The directory holds a 2-byte entry count, 12 bytes per entry and a 4-byte next-directory
    // offset; for example, 10 fields take 126 bytes.
    const std::uint32_t ifdSize = 2 + 12 * std::uint32_t(fields.size()) + 4;
    QByteArray extra;
    std::vector<QByteArray> payloads;
    for (const Field &field : fields) {
        QByteArray payload;
        for (std::uint32_t v : field.values) {
            // SHORT values take 2 bytes, and all others (LONG and RATIONAL) take 4.
            if (field.type == TIFF_SHORT)
                appendLE16(payload, std::uint16_t(v));
            else
                appendLE32(payload, v);
        }
        payloads.push_back(payload);
        // Values longer than 4 bytes do not fit in the entry, so they go to an area after the
        // directory, in tag order.
        if (payload.size() > 4)
            extra.append(payload);
    }
    // Image data starts after the 8-byte header, the directory and that extra area.
    const std::uint32_t dataOffset = ifdOffset + ifdSize + std::uint32_t(extra.size());

    // "II" marks little-endian, followed by the 42 magic number and the offset of the first
    // directory.
    QByteArray out("II*\0", 4);
    appendLE32(out, ifdOffset);
    appendLE16(out, std::uint16_t(fields.size()));
    std::uint32_t extraOffset = ifdOffset + ifdSize;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field &field = fields[i];
        QByteArray payload = payloads[i];
        if (field.tag == TIFFTAG_STRIPOFFSETS) {
            // Strips follow one another from the start of the image data.
            payload.clear();
            // Byte counts 100 and 50 with the data at 200 give offsets 200 and 300. A strip
            // without a count adds 0.
            std::uint32_t offset = dataOffset;
            for (size_t strip = 0; strip < field.values.size(); ++strip) {
                appendLE32(payload, offset);
                offset += strip < byteCounts.size() ? byteCounts[strip] : 0;
            }
            if (payload.size() > 4) {
                // The real offsets overwrite the zero placeholders of the same size at this
                // entry's slot, so later offsets stay valid.
                extra.replace(qsizetype(extraOffset - ifdOffset - ifdSize), payload.size(), payload);
            }
        }
        // RATIONAL counts pairs, so four values give a count of 2.
        const std::uint32_t count = field.type == TIFF_RATIONAL ? std::uint32_t(field.values.size() / 2)
                                                                : std::uint32_t(field.values.size());
        appendLE16(out, field.tag);
        appendLE16(out, field.type);
        appendLE32(out, count);
        if (payload.size() <= 4) {
            // Short values are left-justified and zero-padded in the 4-byte value field.
            out.append(payload.leftJustified(4, '\0'));
        } else {
            appendLE32(out, extraOffset);
            // This advances in the same order payloads were appended to the extra area, so each
            // pointer matches its data.
            extraOffset += std::uint32_t(payload.size());
        }
    }
    // A next-directory offset of 0 ends the chain after one directory.
    appendLE32(out, 0);
    out.append(extra);
    out.append(imageData);
    return out;
}

// Each setter returns the previous handler, which is kept for the destructor.
QuietTIFFMessages::QuietTIFFMessages()
    : m_error(TIFFSetErrorHandler(nullptr))
    , m_warning(TIFFSetWarningHandler(nullptr))
{
}

QuietTIFFMessages::~QuietTIFFMessages()
{
    TIFFSetErrorHandler(m_error);
    TIFFSetWarningHandler(m_warning);
}

} // namespace ZTTIFFTest
