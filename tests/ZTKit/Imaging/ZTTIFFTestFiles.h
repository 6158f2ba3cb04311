#pragma once

// Pages, hand-built TIFF files and command-line tools for the codec tests.
#include "support/ZTTestTools.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <tiffio.h>
#include <vector>

namespace ZTTIFFTest {

// A black-and-white Grayscale8 page of blocks and lines, different per seed.
QImage binaryPage(int width, int height, std::uint32_t seed);
// The image as it must come back from a fax round trip: gray below 127 black.
QImage thresholded(const QImage &image);
// Row i of the result is row i / times of the image.
QImage repeatedRows(const QImage &image, int times);
// Index of the first differing pixel of two Grayscale8 images, or -1 when equal
// (sizes differing count as index 0).
qint64 firstDifference(const QImage &a, const QImage &b);

// One field of a hand-built TIFF directory: SHORT, LONG or RATIONAL values.
struct Field
{
    std::uint16_t tag;
    std::uint16_t type;
    std::vector<std::uint32_t> values;   // RATIONAL: numerator, denominator pairs
};
// A little-endian classic TIFF with one directory placed before the image
// data, so cutting the file cuts pixels, not tags. StripOffsets is made here:
// the strips follow one another from the start of the data, sized by the
// StripByteCounts field (whatever it claims).
QByteArray buildTIFF(const std::vector<Field> &fields, const QByteArray &imageData);

// Silences libtiff's stderr messages for the life of the object.
class QuietTIFFMessages
{
public:
    QuietTIFFMessages();
    ~QuietTIFFMessages();

private:
    TIFFErrorHandler m_error;
    TIFFErrorHandler m_warning;
};

using ZTTestTools::readFile;
using ZTTestTools::runTool;
using ZTTestTools::toolPath;
using ZTTestTools::ToolResult;
using ZTTestTools::writeFile;

} // namespace ZTTIFFTest
