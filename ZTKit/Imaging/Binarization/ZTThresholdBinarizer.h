#pragma once

#include "Imaging/ZTGrayBuffer.h"

// The global threshold of text pages.
class ZTThresholdBinarizer
{
public:
    // Otsu's level with valley emphasis, 0 .. 255; 0 when the picture has no
    // two classes to split (one flat value), so nothing turns black.
    static int thresholdWithGrayImagePtr(const ZTGrayBuffer &gray);
    // Pixels below `threshold` (its low 8 bits) black, the rest white.
    static ZTGrayBuffer binarizationGrayImagePtr(const ZTGrayBuffer &gray, int threshold);
};
