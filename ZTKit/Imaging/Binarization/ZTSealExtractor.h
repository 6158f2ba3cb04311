#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"
#include "Imaging/ZTGrayBuffer.h"
#include "Imaging/ZTImage.h"

#include <QImage>

// Stamps and signatures lifted off a picture: black ink on a transparent
// ground (ARGB32 premultiplied, every pixel either opaque black or fully
// transparent), ready to be placed on a page.
class ZTSealExtractor
{
public:
    // Ink where the binary buffer is 0. With `cutEdge`, a 40-pixel border is
    // left blank, dropping the scanner's edge shadows.
    static ZTImage sealImageWithGrayImagePtr(const ZTGrayBuffer &binary, bool cutEdge);
    // Sauvola (k 0.3, radius 10) or Otsu's global level, then the seal image.
    static ZTImage createSealImage(const QImage &image, bool useSauvolaBinarization = true, bool cutEdge = true);
    // Binarised by the given type with its default (or locked) darkness, no
    // border cut. Null for a null picture or an unknown type.
    static ZTImage maskImageFromImage(const QImage &image, ZTBinaryType type);
};
