#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"
#include "Imaging/ZTGrayBuffer.h"
#include "Imaging/ZTPackedGray.h"
#include "Imaging/ZTTIFFImage.h"

#include <functional>

// Binarisation by binary type, tuned by the contrast (darkness) value c of the
// page editor's slider:
//   text priority: threshold trunc(c x 255), limited to 1 .. 254;
//   photo priority: Floyd-Steinberg with saturation trunc((c - 0.5) x 200);
//   ink saving: Sauvola with k 0.1 and radius trunc(c x 30), at least 4.
// A type outside these three yields a null buffer or image.
class ZTBinarization
{
public:
    static ZTGrayBuffer binaryWithGrayImagePtr(const ZTGrayBuffer &gray, ZTBinaryType type, double contrastValue);
    // The binary buffer as a 1-bit image (ZTGrayBuffer::toMonoImage's
    // layout); text pages go there without the gray binary copy.
    static QImage monoWithGrayImagePtr(const ZTGrayBuffer &gray, ZTBinaryType type, double contrastValue);
    // Text priority straight from a packed picture, the same image as for the
    // unpacked one; null for the other types, which need every pixel.
    static QImage monoWithPackedGray(const ZTPackedGray &gray, ZTBinaryType type, double contrastValue);
    // The binary buffer as a page image (8-bit gray).
    static ZTTIFFImage binaryImageWithGrayImagePtr(const ZTGrayBuffer &gray, ZTBinaryType type, double contrastValue);
    // Sauvola with the given k and radius, as a page image.
    static ZTTIFFImage binaryImageWithGrayImagePtr(const ZTGrayBuffer &gray, double k, int blockSize);

    // The value a page of this type starts with: the user's locked darkness when
    // it was locked for this type; otherwise Otsu's level / 255 for text, 0.1
    // for ink saving and 0.5 for anything else.
    static double defaultContrastValueWithGrayImagePtr(const ZTGrayBuffer &gray, ZTBinaryType type);
    static double defaultContrastValueWithPackedGray(const ZTPackedGray &gray, ZTBinaryType type);

private:
    // `textLevel` gives Otsu's level of the picture when text needs it.
    static double defaultContrastValue(ZTBinaryType type, const std::function<int()> &textLevel);
};
