#pragma once

#include "Imaging/Binarization/ZTOverlayMask.h"
#include "Imaging/ZTGrayBuffer.h"
#include "Imaging/ZTTIFFImage.h"

#include <QImage>
#include <cstdint>

// Turns bitmaps into gray buffers and overlay masks. Colour is weighted
// 0.3 / 0.59 / 0.11 and composited over white, so transparent parts read as
// paper.
class ZTGrayConverter
{
public:
    // `bytes` is a bitmap's pixel data as the bitmap holds it, row padding
    // included, `length` bytes long. Bytes per pixel follow from the length:
    // 1 or 2 gray, 3 colour, 4 colour and alpha, 8 four half-float samples with
    // alpha last (premultiplied, native byte order). The weights apply to the
    // first three samples in memory order. Null when the sizes do not fit.
    static ZTGrayBuffer grayWithImagePtr(const std::uint8_t *bytes, int width, int height, qsizetype length);
    // Per pixel: Transparent when alpha is below 127, else Light when the
    // composite is 128 or more, else Dark. Bitmaps without alpha are never
    // transparent.
    static ZTOverlayMask maskWithImagePtr(const std::uint8_t *bytes, int width, int height, qsizetype length);

    // grayWithImagePtr of the image's bitmap as ZTTIFFImage::getImageData lays
    // it out (B, G, R, A, premultiplied), read in place without that copy.
    static ZTGrayBuffer grayWithImageBitmap(const QImage &image);

    // The same for any QImage, colour weighted as red, green, blue.
    static ZTGrayBuffer grayWithImage(const QImage &image);
    static ZTOverlayMask maskWithImage(const QImage &image);
    // The picture as an 8-bit gray page image; null for a null picture.
    static ZTTIFFImage grayImage(const QImage &image);
};
