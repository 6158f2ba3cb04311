#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

// Images drawn in code: a canvas for a drawing callback, resized copies,
// gradients and bordered swatches. Null images answer the zero-size cases.
namespace KKImageFactory {

// Scale s (the screen's factor, at most 1, when `retina`), then a canvas of
// w*s x h*s pixels (truncated) handed to the callback with s and its rect.
// Always answers an image, possibly empty.
using DrawingHandler = std::function<void(QPainter &painter, double scale, const QRectF &rect)>;
QImage imageWithSize(const QSizeF &size, bool retina, const DrawingHandler &handler);

// The image redrawn at `size` (smooth); null for a null image.
QImage imageWithImage(const QImage &image, const QSizeF &size);

// Direction 1 runs top to bottom, anything else left to right. Null for a
// zero side or no valid colour.
QImage imageWithGradientColors(const QList<QColor> &colors, const QSizeF &size, double cornerRadius,
                               int direction = 0);
// Only the border line shows the (horizontal) gradient, over an optional background.
QImage imageWithBorderGradientColors(const QList<QColor> &colors, const QColor &background, const QSizeF &size,
                                     double borderWidth, double cornerRadius);
QImage imageWithBackgroundColor(const QColor &background, const QColor &border, const QSizeF &size,
                                double borderWidth, double cornerRadius);

// A grey QR code of `text` (UTF-8, error correction M, a 4-module quiet
// zone) scaled without interpolation to the largest whole size that fits in
// size x size. Null for an empty text or a text too long for a QR code.
QImage QRCodeWithString(const QString &text, double size);

// A resizable image keeps its edges (half its width and height from each
// side) and stretches only its middle where a background draws it
// (KKButtonBackground). The mark travels with the image's copies.
void setResizable(QImage &image, bool resizable);
bool isResizable(const QImage &image);

// JPEG at quality 50 and PNG; empty for a null image.
QByteArray jpegRepresentation(const QImage &image);
QByteArray pngRepresentation(const QImage &image);

} // namespace KKImageFactory
