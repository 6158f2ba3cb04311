/*
 * Builds seal images from a binary buffer. Each pixel that is exactly 0 and lies inside the kept
 * area becomes kInk; every other pixel becomes kGround. createSealImage and maskImageFromImage
 * differ only in how they binarise the picture's gray before handing it to
 * sealImageWithGrayImagePtr.
 */
#include "Imaging/Binarization/ZTSealExtractor.h"

#include "Imaging/Binarization/ZTBinarization.h"
#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/Binarization/ZTSauvolaBinarizer.h"
#include "Imaging/Binarization/ZTThresholdBinarizer.h"

namespace {

constexpr int kCutEdge = 40;
constexpr QRgb kInk = 0xff000000;
constexpr QRgb kGround = 0x00000000;

} // namespace

ZTImage ZTSealExtractor::sealImageWithGrayImagePtr(const ZTGrayBuffer &binary, bool cutEdge)
{
    if (binary.isNull())
        return {};
    const int w = binary.width;
    const int h = binary.height;
    QImage seal(w, h, QImage::Format_ARGB32_Premultiplied);
    if (seal.isNull())
        return {};
    int firstX = 0, lastX = w - 1, firstY = 0, lastY = h - 1;
    // The bounds are inclusive. With w = 200, ink can appear only in columns 40 through 160. A
    // picture narrower than 80 pixels has firstX above lastX and comes out fully transparent.
    if (cutEdge) {
        firstX = kCutEdge;
        firstY = kCutEdge;
        lastX = w - kCutEdge;
        lastY = h - kCutEdge;
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *src = binary.row(y);
        QRgb *dst = reinterpret_cast<QRgb *>(seal.scanLine(y));
        const bool rowInside = y >= firstY && y <= lastY;
        for (int x = 0; x < w; ++x)
            dst[x] = (rowInside && src[x] == 0 && x >= firstX && x <= lastX) ? kInk : kGround;
    }
    return ZTImage(std::move(seal));
}

ZTImage ZTSealExtractor::createSealImage(const QImage &image, bool useSauvolaBinarization, bool cutEdge)
{
    const ZTGrayBuffer gray = ZTGrayConverter::grayWithImage(image);
    if (gray.isNull())
        return {};
    // The non-Sauvola branch applies the histogram level from thresholdWithGrayImagePtr to the
    // whole picture.
    const ZTGrayBuffer binary = useSauvolaBinarization
        ? ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, 0.3, 10)
        : ZTThresholdBinarizer::binarizationGrayImagePtr(gray, ZTThresholdBinarizer::thresholdWithGrayImagePtr(gray));
    return sealImageWithGrayImagePtr(binary, cutEdge);
}

ZTImage ZTSealExtractor::maskImageFromImage(const QImage &image, ZTBinaryType type)
{
    const ZTGrayBuffer gray = ZTGrayConverter::grayWithImage(image);
    if (gray.isNull())
        return {};
    // The contrast comes from the same gray buffer that is then binarised.
    const double contrast = ZTBinarization::defaultContrastValueWithGrayImagePtr(gray, type);
    return sealImageWithGrayImagePtr(ZTBinarization::binaryWithGrayImagePtr(gray, type, contrast), false);
}
