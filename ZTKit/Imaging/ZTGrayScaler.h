#pragma once

#include "Imaging/ZTGrayBuffer.h"

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>

// Shrinks gray pictures by area averaging: each new pixel is the mean of the
// source area it covers, partly covered pixels weighed by their share. Works
// on the gray bytes themselves, so a page's thumbnail needs no colour copy.
class ZTGrayScaler
{
public:
    // Null when `to` is empty or larger than the source in either direction.
    static ZTGrayBuffer shrink(const ZTGrayBuffer &gray, const QSize &to);
    // The same for a Format_Grayscale8 image; null for any other format.
    static ZTGrayBuffer shrink(const QImage &gray, const QSize &to);
    // The same for a black-and-white page (Format_Mono, white index 0, black
    // index 1), exactly as for its gray form (0 black, 255 white); null for
    // any other image.
    static ZTGrayBuffer shrinkBlackAndWhite(const QImage &mono, const QSize &to);

private:
    static ZTGrayBuffer shrink(const uchar *bits, qsizetype bytesPerLine, const QSize &from, const QSize &to);
    // addRow(y, weight, sums) adds source row y, times the weight, to the
    // sums of the source's columns, which start at `start` for each new row
    // (the weights of a new row's source rows add up to the source height).
    using AddRow = std::function<void(int y, std::uint32_t weight, std::uint32_t *sums)>;
    static ZTGrayBuffer shrinkRows(const QSize &from, const QSize &to, std::uint32_t start, const AddRow &addRow);
};
