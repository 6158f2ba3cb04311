#pragma once

#include "Imaging/ZTGrayBuffer.h"

// Sauvola's local threshold: each pixel is compared with the mean and spread of
// the square window of radius `blockSize` around it (clipped at the borders).
// Flat areas stay white, so pages with coloured or shaded ground come out clean.
class ZTSauvolaBinarizer
{
public:
    static ZTGrayBuffer sauvolaBinarizationGrayImagePtr(const ZTGrayBuffer &gray, double k, int blockSize);
    // k 0.3, radius 30.
    static ZTGrayBuffer sauvolaBinarizationGrayImagePtr(const ZTGrayBuffer &gray);

    // Whether a picture has so little pure white that the stronger parameter set
    // suits it; samples about a thousand pixels.
    static bool useSauvolaWithGrayImagePtr(const ZTGrayBuffer &gray);
};
