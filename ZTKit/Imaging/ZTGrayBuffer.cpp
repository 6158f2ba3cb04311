/*
 * Converts between the byte-per-pixel gray buffer and Qt images. It copies to and from 8-bit
 * grayscale, wraps a shared buffer without copying, and packs black-and-white buffers into 1-bit
 * images. Those 1-bit images use white at index 0 and black at index 1, the layout whiteMonoImage
 * builds and isMonoLayout checks.
 */
#include "Imaging/ZTGrayBuffer.h"

#include "Imaging/ZTGrayWords.h"

#include <cstring>

ZTGrayBuffer::ZTGrayBuffer(int w, int h, std::uint8_t fill)
{
    // A non-positive size leaves the buffer null (zero size, no pixels) instead of allocating.
    if (w <= 0 || h <= 0)
        return;
    width = w;
    height = h;
    pixels.assign(std::size_t(w) * std::size_t(h), fill);
}

QImage ZTGrayBuffer::toImage() const
{
    if (isNull())
        return {};
    QImage image(width, height, QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    // Rows are copied one at a time because QImage pads each scan line to four bytes while the
    // buffer has no padding; a width of 1730 gives 1732-byte lines.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), row(y), std::size_t(width));
    return image;
}

ZTGrayBuffer ZTGrayBuffer::fromGrayscaleImage(const QImage &image)
{
    if (image.isNull() || image.format() != QImage::Format_Grayscale8)
        return {};
    ZTGrayBuffer buffer(image.width(), image.height());
    for (int y = 0; y < buffer.height; ++y)
        std::memcpy(buffer.row(y), image.constScanLine(y), std::size_t(buffer.width));
    return buffer;
}

QImage ZTGrayBuffer::sharedImage(const std::shared_ptr<const ZTGrayBuffer> &buffer)
{
    if (!buffer || buffer->isNull())
        return {};
    // The heap copy of the shared pointer keeps the buffer alive as long as any image uses its
    // pixels. Qt calls the lambda once that data is released, and the lambda deletes the copy.
    auto *keeper = new std::shared_ptr<const ZTGrayBuffer>(buffer);
    return QImage(
        buffer->pixels.data(), buffer->width, buffer->height, buffer->width, QImage::Format_Grayscale8,
        [](void *info) { delete static_cast<std::shared_ptr<const ZTGrayBuffer> *>(info); }, keeper);
}

QImage ZTGrayBuffer::whiteMonoImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage mono(width, height, QImage::Format_Mono);
    if (mono.isNull())
        return {};
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Index 0 is white in this table, so filling with 0 whitens every pixel, padding bits
    // included.
    mono.fill(0);
    return mono;
}

bool ZTGrayBuffer::isMonoLayout(const QImage &image)
{
    return image.format() == QImage::Format_Mono
        && image.colorTable() == QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)};
}

QImage ZTGrayBuffer::toMonoImage() const
{
    if (isNull())
        return {};
    QImage mono = whiteMonoImage(width, height);
    // Each row is packed so that a gray value below 128 becomes a set (black) bit.
    for (int y = 0; y < mono.height(); ++y)
        ZTGrayWords::monoRow(row(y), width, mono.scanLine(y));
    return mono;
}
