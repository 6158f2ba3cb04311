#pragma once

#include "Imaging/ZTGrayBuffer.h"

// Error diffusion for photos. `saturation` (-100 .. 100) first darkens (> 0) or
// lightens (< 0) the mid and light tones; the error then travels right and down
// with the weights 7, 3, 5 and 1 over `m` (0 means 20), so with m = 20 a fifth
// of it is dropped and light areas stay clean. Pixels of the first and last
// column and of the last row are thresholded without passing their error on.
class ZTFloydSteinbergBinarizer
{
public:
    static ZTGrayBuffer floydSteinbergBinarization(const ZTGrayBuffer &gray, int saturation, int m);
    // saturation 0, m 20.
    static ZTGrayBuffer floydSteinbergBinarization(const ZTGrayBuffer &gray);
};
