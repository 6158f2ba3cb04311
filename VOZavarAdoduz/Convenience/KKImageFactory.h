#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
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

// JPEG at quality 50 and PNG; empty for a null image.
QByteArray jpegRepresentation(const QImage &image);
QByteArray pngRepresentation(const QImage &image);

} // namespace KKImageFactory
