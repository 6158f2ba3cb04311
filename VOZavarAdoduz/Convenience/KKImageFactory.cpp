/*
 * Makes images in memory: blank canvases for a drawing callback, scaled copies, gradient or solid
 * rounded fills with optional borders, and QR codes. It also marks an image as resizable through
 * its text metadata and encodes images as JPEG or PNG bytes. The drawing functions paint on a
 * transparent premultiplied ARGB canvas and use KKBezierPath's uniform rounded rectangle for every
 * shape. Invalid colours are dropped or skipped, and sizes with no area give a null image.
 */
#include "Convenience/KKImageFactory.h"

#include "Convenience/KKBezierPath.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <qrencode.h>

namespace KKImageFactory {

namespace {

double screenScale()
{
    double scale = 1;
    for (const QScreen *screen : QGuiApplication::screens())
        scale = std::max(scale, screen->devicePixelRatio());
    return std::min(scale, 1.0);
}

QImage canvas(const QSizeF &size)
{
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // Transparent, so anything left unpainted stays see-through.
    image.fill(Qt::transparent);
    return image;
}

QList<QColor> validColors(const QList<QColor> &colors)
{
    QList<QColor> valid;
    for (const QColor &color : colors) {
        if (color.isValid())
            valid << color;
    }
    return valid;
}

void fillStops(QLinearGradient &gradient, const QList<QColor> &colors)
{
    if (colors.size() == 1) {
        // One colour at both ends gives a solid fill through the same gradient path.
        gradient.setColorAt(0, colors.first());
        gradient.setColorAt(1, colors.first());
        return;
    }
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(double(i) / double(colors.size() - 1), colors[i]);
}

} // namespace

QImage imageWithSize(const QSizeF &size, bool retina, const DrawingHandler &handler)
{
    const double scale = retina ? screenScale() : 1.0;
    const int pw = static_cast<int>(size.width() * scale), ph = static_cast<int>(size.height() * scale);
    // Negative sizes clamp to 0, and the resulting null image returns before the handler is
    // called.
    QImage image(std::max(pw, 0), std::max(ph, 0), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    if (handler) {
        QPainter painter(&image);
        // The handler gets the pixel size of the canvas, not the logical size passed in.
        handler(painter, scale, QRectF(0, 0, pw, ph));
    }
    return image;
}

QImage imageWithImage(const QImage &image, const QSizeF &size)
{
    if (image.isNull())
        return {};
    const QSizeF target = size / screenScale();
    return image.scaled(target.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage imageWithGradientColors(const QList<QColor> &colors, const QSizeF &size, double cornerRadius, int direction)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    const QList<QColor> valid = validColors(colors);
    if (valid.isEmpty())
        return {};
    QImage image = canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), size);
    // Direction 1 runs top to bottom; any other value runs left to right.
    QLinearGradient gradient = direction == 1 ? QLinearGradient(0, 0, 0, size.height())
                                              : QLinearGradient(0, 0, size.width(), 0);
    fillStops(gradient, valid);
    painter.fillPath(KKBezierPath::roundedRect(rect, cornerRadius), gradient);
    return image;
}

QImage imageWithBorderGradientColors(const QList<QColor> &colors, const QColor &background, const QSizeF &size,
                                     double borderWidth, double cornerRadius)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    const QList<QColor> valid = validColors(colors);
    if (valid.isEmpty())
        return {};
    QImage image = canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), size);
    // An invalid background leaves only the gradient stroke.
    if (background.isValid())
        painter.fillPath(KKBezierPath::roundedRect(rect, cornerRadius), background);
    QLinearGradient gradient(0, 0, size.width(), 0);
    fillStops(gradient, valid);
    const double b = borderWidth;
    painter.setPen(QPen(QBrush(gradient), b));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half the width keeps the stroke inside.
    // Example: 100x40 with width 4 strokes the rect (2, 2, 96, 36).
    painter.drawPath(KKBezierPath::roundedRect(QRectF(b / 2, b / 2, size.width() - b, size.height() - b), cornerRadius));
    return image;
}

QImage imageWithBackgroundColor(const QColor &background, const QColor &border, const QSizeF &size,
                                double borderWidth, double cornerRadius)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    QImage image = canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), size);
    if (background.isValid())
        painter.fillPath(KKBezierPath::roundedRect(rect, cornerRadius), background);
    if (border.isValid() && borderWidth > 0) {
        // Like a layer's border: drawn inside the bounds.
        const double b = borderWidth;
        painter.setPen(QPen(border, b));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(KKBezierPath::roundedRect(rect.adjusted(b / 2, b / 2, -b / 2, -b / 2),
                                                   std::max(cornerRadius - b / 2, 0.0)));
    }
    return image;
}

QImage QRCodeWithString(const QString &text, double size)
{
    const QByteArray data = text.toUtf8();
    // The size test also refuses NaN, since every comparison with NaN is false.
    if (data.isEmpty() || !(size > 0))
        return {};
    // 8-bit data, so any text (not only what a text mode could carry) goes in as it is.
    QRcode *code = QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code)
        return {};
    // The standard quiet zone of 4 modules on every side belongs to the code.
    constexpr int kQuietZone = 4;
    const int modules = code->width;
    const int extent = modules + 2 * kQuietZone;
    QImage bitmap(extent, extent, QImage::Format_Grayscale8);
    // The image starts white, so the quiet zone and light modules need no further writes.
    bitmap.fill(255);
    for (int y = 0; y < modules; ++y) {
        uchar *line = bitmap.scanLine(y + kQuietZone);
        for (int x = 0; x < modules; ++x) {
            // Bit 0 of each module byte: dark.
            if (code->data[y * modules + x] & 1)
                line[x + kQuietZone] = 0;
        }
    }
    // The module data is copied into the bitmap before the code is freed.
    QRcode_free(code);
    // Scaled by size / extent: the extent times that scale is the size itself, truncated.
    const int side = int(std::floor(size));
    if (side <= 0)
        return {};
    // Without interpolation, so the modules stay sharp.
    return bitmap.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

namespace {

const QString kResizableKey = QStringLiteral("KKResizable");

} // namespace

void setResizable(QImage &image, bool resizable)
{
    if (image.isNull())
        return;
    // The marker travels with the image as text metadata; false stores an empty value, which
    // isResizable reads as not resizable.
    image.setText(kResizableKey, resizable ? QStringLiteral("1") : QString());
}

bool isResizable(const QImage &image)
{
    return !image.isNull() && image.text(kResizableKey) == QLatin1String("1");
}

QByteArray jpegRepresentation(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The conversion to RGB32 drops alpha before encoding, and the quality is fixed at 50.
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 50);
    return data;
}

QByteArray pngRepresentation(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps the alpha channel; the buffer writes straight into the returned byte array.
    image.save(&buffer, "PNG");
    return data;
}

} // namespace KKImageFactory
