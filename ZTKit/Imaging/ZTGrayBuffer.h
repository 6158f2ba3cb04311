#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

// A page or picture as the imaging code hands it around: width x height bytes,
// rows top to bottom, 0 black to 255 white, no row padding.
struct ZTGrayBuffer
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    ZTGrayBuffer() = default;
    ZTGrayBuffer(int w, int h, std::uint8_t fill = 255);

    bool isNull() const { return width <= 0 || height <= 0 || pixels.empty(); }
    std::uint8_t *row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
    const std::uint8_t *row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }

    // An 8-bit grayscale QImage sharing nothing with the buffer.
    QImage toImage() const;
    // The 1-bit image of a black-and-white buffer (values below 128 black),
    // laid out as Qt's threshold conversion lays it out: white index 0, black
    // index 1.
    QImage toMonoImage() const;
    // A white 1-bit image in that layout (padding bits clear); null when it
    // cannot be made.
    static QImage whiteMonoImage(int width, int height);
    // Whether an image is 1-bit in that layout.
    static bool isMonoLayout(const QImage &image);
    // A read-only 8-bit grayscale QImage over the buffer's own pixels; it keeps
    // the buffer alive and copies only when written to.
    static QImage sharedImage(const std::shared_ptr<const ZTGrayBuffer> &buffer);
    // Copies an image that is already Format_Grayscale8; any other format gives
    // a null buffer (gray conversion proper is the binariser's job).
    static ZTGrayBuffer fromGrayscaleImage(const QImage &image);
};
