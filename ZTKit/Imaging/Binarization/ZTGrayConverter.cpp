/*
 * Turns pixels into gray or into three-state mask values with one formula: an integer 0.3 / 0.59 /
 * 0.11 weighting of three samples, then overWhite, which adds back the missing alpha so
 * premultiplied colour reads as if drawn on white. Raw byte buffers go through rawLayout, which
 * derives the stride and bytes per pixel from the length, and then forEachRawPixel. QImages are
 * first brought to a 32-bit RGB format and walked one QRgb word at a time. Masks apply maskValue
 * to the same composite.
 */
#include "Imaging/Binarization/ZTGrayConverter.h"

#include <QFloat16>
#include <algorithm>
#include <cstring>

namespace {

// Exact form of trunc(0.3 a + 0.59 b + 0.11 c); in doubles the sum lands just
// below a whole number for some inputs and loses a level.
inline int weighted(int a, int b, int c)
{
    // For example, white (255, 255, 255) gives 25500 / 100 = 255, and (100, 50, 200) gives 8150 /
    // 100 = 81.
    return (30 * a + 59 * b + 11 * c) / 100;
}

inline std::uint8_t overWhite(int gray, int alpha)
{
    // For premultiplied colour, compositing over white adds 255 - alpha. Fully transparent black
    // (0, alpha 0) becomes 255, and black at alpha 128 becomes 127. The min keeps the result
    // within a byte.
    return std::uint8_t(std::min(255, gray + 255 - alpha));
}

inline std::uint8_t maskValue(int composite, int alpha)
{
    // Alpha 126 is transparent; from 127 on, the composite decides between Light and Dark.
    if (alpha < 127)
        return ZTOverlayMask::Transparent;
    return composite >= 128 ? ZTOverlayMask::Light : ZTOverlayMask::Dark;
}

// A half-float sample (0.0 .. 1.0) scaled to 0 .. 255.
inline int unitFromHalf(const std::uint8_t *sample)
{
    qfloat16 half;
    std::memcpy(&half, sample, sizeof half);
    const float value = float(half);
    // The negated test also sends NaN and negative samples to 0.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    // Rounds to the nearest level: 0.5 gives 127.5 + 0.5, that is 128.
    return int(value * 255.0f + 0.5f);
}

struct RawLayout
{
    qsizetype stride = 0;
    qsizetype bytesPerPixel = 0; // 0: the sizes do not describe a bitmap
};

RawLayout rawLayout(int width, int height, qsizetype length)
{
    if (width <= 0 || height <= 0 || length <= 0)
        return {};
    RawLayout layout;
    // Integer division: width 100, height 10 and length 4000 give stride 400 and 4 bytes per
    // pixel. Length 8000 gives 8, the half-float layout.
    layout.stride = length / height;
    const qsizetype bpp = layout.stride / width;
    if (bpp <= 0)
        return {};
    // Rows padded a little beyond 4-byte pixels still hold 4-byte pixels.
    layout.bytesPerPixel = (bpp >= 5 && bpp <= 7) ? 4 : bpp;
    return layout;
}

// Walks every pixel of a raw bitmap, handing the output byte its sample bytes.
template <typename PixelFn>
void forEachRawPixel(const std::uint8_t *bytes, int width, int height, const RawLayout &layout,
                     std::uint8_t *out, PixelFn pixel)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *src = bytes + qsizetype(y) * layout.stride;
        std::uint8_t *dst = out + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x, src += layout.bytesPerPixel)
            dst[x] = pixel(src);
    }
}

// QImage's 32-bit formats hold a QRgb word per pixel; read it as such so the
// channel order is right on either byte order.
template <typename PixelFn>
void forEachRgbPixel(const QImage &image, std::uint8_t *out, PixelFn pixel)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        std::uint8_t *dst = out + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            dst[x] = pixel(src[x]);
    }
}

// The same walk for a page where the document painted little: clear and
// opaque white pixels both come out white, four at a time.
template <typename PixelFn>
void forEachRgbPixelMostlyWhite(const QImage &image, std::uint8_t *out, PixelFn pixel)
{
    constexpr std::uint64_t kClear = 0;
    constexpr std::uint64_t kOpaqueWhite = ~std::uint64_t(0);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        std::uint8_t *dst = out + std::size_t(y) * std::size_t(width);
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            std::uint64_t first;
            std::uint64_t second;
            std::memcpy(&first, src + x, sizeof first);
            std::memcpy(&second, src + x + 2, sizeof second);
            // Each 64-bit load covers two pixels. An OR of zero means all four are clear, and an
            // AND of all ones means all four are opaque white; either way, the four outputs are
            // 255 without weighting.
            if ((first | second) == kClear || (first & second) == kOpaqueWhite) {
                std::memset(dst + x, 255, 4);
                continue;
            }
            for (int k = 0; k < 4; ++k)
                dst[x + k] = pixel(src[x + k]);
        }
        // Pixels left over after the last full group of four, fewer than four, take the normal
        // path.
        for (; x < width; ++x)
            dst[x] = pixel(src[x]);
    }
}

QImage premultipliedRgb(const QImage &image)
{
    // RGB32 carries alpha 255, so overWhite adds nothing to it. Every other format is converted to
    // premultiplied ARGB32.
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

ZTGrayBuffer ZTGrayConverter::grayWithImagePtr(const std::uint8_t *bytes, int width, int height, qsizetype length)
{
    const RawLayout layout = rawLayout(width, height, length);
    if (!bytes || layout.bytesPerPixel == 0)
        return {};
    ZTGrayBuffer gray(width, height);
    std::uint8_t *out = gray.pixels.data();
    // One or two bytes per pixel: the first byte is the gray level.
    if (layout.bytesPerPixel < 3) {
        forEachRawPixel(bytes, width, height, layout, out, [](const std::uint8_t *p) { return p[0]; });
    } else if (layout.bytesPerPixel == 3) {
        forEachRawPixel(bytes, width, height, layout, out, [](const std::uint8_t *p) {
            return std::uint8_t(std::min(255, weighted(p[0], p[1], p[2])));
        });
    } else if (layout.bytesPerPixel == 8) {
        forEachRawPixel(bytes, width, height, layout, out, [](const std::uint8_t *p) {
            const int gray = weighted(unitFromHalf(p), unitFromHalf(p + 2), unitFromHalf(p + 4));
            return overWhite(gray, unitFromHalf(p + 6));
        });
    } else {
        forEachRawPixel(bytes, width, height, layout, out, [](const std::uint8_t *p) {
            return overWhite(weighted(p[0], p[1], p[2]), p[3]);
        });
    }
    return gray;
}

ZTOverlayMask ZTGrayConverter::maskWithImagePtr(const std::uint8_t *bytes, int width, int height, qsizetype length)
{
    const RawLayout layout = rawLayout(width, height, length);
    if (!bytes || layout.bytesPerPixel == 0)
        return {};
    ZTOverlayMask mask;
    mask.width = width;
    mask.height = height;
    mask.values.resize(std::size_t(width) * std::size_t(height));
    std::uint8_t *out = mask.values.data();
    // From one to three bytes per pixel, only the first byte decides, at 128, and no pixel is
    // transparent.
    if (layout.bytesPerPixel < 4) {
        forEachRawPixel(bytes, width, height, layout, out, [](const std::uint8_t *p) {
            return p[0] >= 128 ? ZTOverlayMask::Light : ZTOverlayMask::Dark;
        });
    } else if (layout.bytesPerPixel == 8) {
        forEachRawPixel(bytes, width, height, layout, out, [](const std::uint8_t *p) {
            const int alpha = unitFromHalf(p + 6);
            const int gray = weighted(unitFromHalf(p), unitFromHalf(p + 2), unitFromHalf(p + 4));
            return maskValue(overWhite(gray, alpha), alpha);
        });
    } else {
        forEachRawPixel(bytes, width, height, layout, out, [](const std::uint8_t *p) {
            return maskValue(overWhite(weighted(p[0], p[1], p[2]), p[3]), p[3]);
        });
    }
    return mask;
}

ZTGrayBuffer ZTGrayConverter::grayWithImageBitmap(const QImage &image)
{
    if (image.isNull())
        return {};
    // Gray pixels weigh to themselves and are opaque.
    if (image.format() == QImage::Format_Grayscale8)
        return ZTGrayBuffer::fromGrayscaleImage(image);
    // Without alpha, the image is converted to RGB32, so alpha reads 255 and the composite is the
    // plain weighted gray.
    const QImage bitmap = image.hasAlphaChannel() ? premultipliedRgb(image)
                                                  : image.convertToFormat(QImage::Format_RGB32);
    if (bitmap.isNull())
        return {};
    ZTGrayBuffer gray(bitmap.width(), bitmap.height());
    // The bitmap's first byte is blue: it takes the 0.3 weight.
    forEachRgbPixelMostlyWhite(bitmap, gray.pixels.data(), [](QRgb p) {
        return overWhite(weighted(qBlue(p), qGreen(p), qRed(p)), qAlpha(p));
    });
    return gray;
}

ZTGrayBuffer ZTGrayConverter::grayWithImage(const QImage &image)
{
    if (image.isNull())
        return {};
    if (image.format() == QImage::Format_Grayscale8)
        return ZTGrayBuffer::fromGrayscaleImage(image);
    // Unlike grayWithImageBitmap, every format goes through premultipliedRgb here, so an opaque
    // format is converted to premultiplied ARGB32 with alpha 255.
    const QImage rgb = premultipliedRgb(image);
    if (rgb.isNull())
        return {};
    ZTGrayBuffer gray(rgb.width(), rgb.height());
    forEachRgbPixel(rgb, gray.pixels.data(), [](QRgb p) {
        return overWhite(weighted(qRed(p), qGreen(p), qBlue(p)), qAlpha(p));
    });
    return gray;
}

ZTTIFFImage ZTGrayConverter::grayImage(const QImage &image)
{
    return ZTTIFFImage::imageWithGrayImagePtr(grayWithImage(image));
}

ZTOverlayMask ZTGrayConverter::maskWithImage(const QImage &image)
{
    if (image.isNull())
        return {};
    ZTOverlayMask mask;
    mask.width = image.width();
    mask.height = image.height();
    mask.values.resize(std::size_t(mask.width) * std::size_t(mask.height));
    // A Grayscale8 image has no alpha, so its mask is only Light or Dark, split at 128.
    if (image.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < mask.height; ++y) {
            const std::uint8_t *src = image.constScanLine(y);
            std::uint8_t *dst = mask.values.data() + std::size_t(y) * std::size_t(mask.width);
            for (int x = 0; x < mask.width; ++x)
                dst[x] = src[x] >= 128 ? ZTOverlayMask::Light : ZTOverlayMask::Dark;
        }
        return mask;
    }
    const QImage rgb = premultipliedRgb(image);
    if (rgb.isNull())
        return {};
    forEachRgbPixel(rgb, mask.values.data(), [](QRgb p) {
        return maskValue(overWhite(weighted(qRed(p), qGreen(p), qBlue(p)), qAlpha(p)), qAlpha(p));
    });
    return mask;
}
