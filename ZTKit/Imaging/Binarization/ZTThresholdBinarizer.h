#pragma once

#include "Imaging/ZTGrayBuffer.h"
#include "Imaging/ZTGrayWords.h"
#include "Imaging/ZTPackedGray.h"

// The global threshold of text pages.
class ZTThresholdBinarizer
{
public:
    // Otsu's level with valley emphasis, 0 .. 255; 0 when the picture has no
    // two classes to split (one flat value), so nothing turns black.
    static int thresholdWithGrayImagePtr(const ZTGrayBuffer &gray);
    // The same level for a packed picture, without unpacking it; 0 when its
    // spans are unsound.
    static int thresholdWithPackedGray(const ZTPackedGray &gray);
    // Pixels below `threshold` (its low 8 bits) black, the rest white.
    static ZTGrayBuffer binarizationGrayImagePtr(const ZTGrayBuffer &gray, int threshold);
    // The same straight as a 1-bit image (white index 0, black index 1, as
    // ZTGrayBuffer::toMonoImage lays it out): a page's black-and-white
    // picture without a gray copy of it on the way.
    static QImage monoBinarizationGrayImagePtr(const ZTGrayBuffer &gray, int threshold);

private:
    static int thresholdWithHistogram(const ZTGrayWords::Histogram &histogram, std::uint64_t total);
};
