/*
 * Wraps a QImage whose device pixel ratio is forced to 1, so every size is in pixels. It adds
 * drawing on clear premultiplied ARGB canvases, resizing, tinting, lookup of named images,
 * pixel-to-point conversion using the largest screen ratio, and JPEG and PNG encoding. The
 * canvas-making methods share clearCanvas, and both encoders share encoded. Each gives a null
 * image or empty data when allocation or writing fails.
 */
#include "Imaging/ZTImage.h"

#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTGeometry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace {

// A clear canvas of the pixel size; null when it is empty or cannot be allocated.
QImage clearCanvas(const QSize &size)
{
    if (size.isEmpty())
        return {};
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    if (!canvas.isNull())
        canvas.fill(Qt::transparent);
    return canvas;
}

// quality -1 leaves the writer's default.
QByteArray encoded(const QImage &image, const char *format, int quality)
{
    // A null image and a failed write both give empty data, so callers only need to test isEmpty.
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return data;
}

// The screen list belongs to the GUI thread; workers use what it last saw.
std::atomic<double> s_lastBackingScale{1.0};

} // namespace

ZTImage::ZTImage(QImage image)
    : m_image(std::move(image))
{
    // Resetting the ratio makes size and drawing work in pixels: a 200 x 200 image loaded at ratio
    // 2 draws over 200 units, not 100.
    if (!m_image.isNull() && m_image.devicePixelRatio() != 1.0)
        m_image.setDevicePixelRatio(1.0);
}

ZTImage ZTImage::imageWithData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    return ZTImage(QImage::fromData(data));
}

ZTImage ZTImage::imageWithSize(const QSize &size, const DrawingHandler &handler)
{
    // A null handler gives a null image, with no canvas allocated.
    if (!handler)
        return {};
    QImage canvas = clearCanvas(size);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    handler(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The handler may already have ended the painter. If not, ending it here finishes the drawing
    // before the canvas is moved out, while the painter still points at it.
    if (painter.isActive())
        painter.end();
    return ZTImage(std::move(canvas));
}

ZTImage ZTImage::imageNamed(const QString &name)
{
    if (name.isEmpty())
        return {};
    // A prefixed, resource or absolute path names its file already.
    if (name.contains(u':') || QDir::isAbsolutePath(name))
        return ZTImage(QImage(name));
    const QString base = QStringLiteral("images:") + name;
    // The first existing file wins: "logo" tries images:logo, then images:logo.png, then
    // images:logo.svg, and gives null when none exists.
    for (const QString &candidate : {base, base + QStringLiteral(".png"), base + QStringLiteral(".svg")}) {
        if (QFile::exists(candidate))
            return ZTImage(QImage(candidate));
    }
    return {};
}

ZTImage ZTImage::imageNamed(const QString &name, const QColor &tintColor)
{
    return imageNamed(name).maskColor(tintColor);
}

bool ZTImage::hasAlphaChannel() const
{
    // Format_Alpha8 reports an alpha channel, but here it does not count as having one.
    return m_image.hasAlphaChannel() && m_image.format() != QImage::Format_Alpha8;
}

// --- Redrawing

ZTImage ZTImage::convertToSize(const QSize &size) const
{
    // Same size returns this image unchanged. Otherwise it is stretched to exactly that size,
    // ignoring the aspect ratio.
    if (isNull() || size == m_image.size())
        return *this;
    if (size.isEmpty())
        return {};
    return ZTImage(m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

ZTImage ZTImage::convertToSize(const QSize &size, const QRectF &contentRect, const QColor &ground) const
{
    if (isNull())
        return {};
    // A content rect at the origin covering the whole real size returns the image as it is, with
    // no redraw.
    if (contentRect.topLeft() == QPointF(0, 0) && contentRect.size() == realSize())
        return *this;
    return canvasWithSize(size, contentRect, ground);
}

ZTImage ZTImage::canvasWithSize(const QSize &size, const QRectF &contentRect, const QColor &ground) const
{
    if (isNull())
        return {};
    QImage canvas = clearCanvas(size);
    if (canvas.isNull())
        return {};
    // An invalid ground colour leaves the canvas transparent around and under the drawn image.
    if (ground.isValid())
        canvas.fill(ground);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(contentRect, m_image);
    painter.end();
    return ZTImage(std::move(canvas));
}

ZTImage ZTImage::imageResize(const ZTImage &image, const QSize &newSize)
{
    // Stretches the image over the whole new canvas on a transparent ground.
    return image.canvasWithSize(newSize, QRectF(QPointF(0, 0), QSizeF(newSize)), QColor());
}

// --- Tinting

ZTImage ZTImage::maskColor(const QColor &color) const
{
    if (!color.isValid() || isNull())
        return *this;
    QImage tinted = clearCanvas(m_image.size());
    if (tinted.isNull())
        return {};
    QPainter painter(&tinted);
    painter.drawImage(QPointF(0, 0), m_image);
    // Keeps the colour only where the image has coverage, at its alpha.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), color);
    painter.end();
    return ZTImage(std::move(tinted));
}

// --- Measures

double ZTImage::backingScaleFactor()
{
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Off the GUI thread, or without a GUI application, this returns the value the GUI thread last
    // stored, which is 1.0 before any GUI call.
    if (!app || QThread::currentThread() != app->thread())
        return s_lastBackingScale.load(std::memory_order_relaxed);
    double scale = 0;
    // Takes the largest finite ratio among all screens: screens at 1.0 and 2.0 give 2.0. With no
    // usable screen the scale falls back to 1.
    for (const QScreen *screen : QGuiApplication::screens()) {
        const double ratio = screen->devicePixelRatio();
        if (std::isfinite(ratio) && ratio > scale)
            scale = ratio;
    }
    if (scale <= 0)
        scale = 1;
    s_lastBackingScale.store(scale, std::memory_order_relaxed);
    return scale;
}

double ZTImage::px2pt(double value)
{
    // Divides by the backing scale: 200 pixels at scale 2 gives 100 points.
    return ZTSafeDivideOr(value, backingScaleFactor(), value);
}

QSizeF ZTImage::convertPixelSizeToPointSize(const QSizeF &size)
{
    const double scale = backingScaleFactor();
    return QSizeF(ZTSafeDivideOr(size.width(), scale, size.width()), ZTSafeDivideOr(size.height(), scale, size.height()));
}

QRectF ZTImage::convertPixelRectToPointRect(const QRectF &rect)
{
    return QRectF(QPointF(px2pt(rect.x()), px2pt(rect.y())), convertPixelSizeToPointSize(rect.size()));
}

QSizeF ZTImage::getContentSize(const QSizeF &size, double maxWidth, double maxHeight)
{
    double width = size.width();
    double height = size.height();
    // Any zero dimension or zero limit gives 0 x 0.
    if (width == 0 || height == 0 || maxWidth == 0 || maxHeight == 0)
        return QSizeF(0, 0);
    // Width is fitted first, then height. For 2000 x 1000 within 500 x 200, the width step gives
    // 500 x 250 and the height step gives 400 x 200. Sizes already within the limits are never
    // enlarged.
    if (width > maxWidth) {
        height = height * (maxWidth / width);
        width = maxWidth;
    }
    if (height > maxHeight) {
        width = width * (maxHeight / height);
        height = maxHeight;
    }
    return QSizeF(width, height);
}

double ZTImage::radiansToDegrees(double radians)
{
    return ZTRadiansToDegrees(radians);
}

double ZTImage::degreesToRadians(double degrees)
{
    // 90 degrees gives pi / 2.
    return degrees / 180 * std::numbers::pi;
}

// --- Data

QByteArray ZTImage::JPEGRepresentationWithCompressionFactor(double factor) const
{
    // The factor is clamped to 0..1 and rounded to a writer quality of 0..100, so 0.85 becomes 85.
    return encoded(m_image, "jpeg", int(std::lround(std::clamp(factor, 0.0, 1.0) * 100)));
}

QByteArray ZTImageJPEGRepresentation(const ZTImage &image, double factor)
{
    return image.JPEGRepresentationWithCompressionFactor(factor);
}

QByteArray ZTImageJPEGData(const ZTImage &image, double factor)
{
    return image.JPEGRepresentationWithCompressionFactor(factor);
}

QByteArray ZTImagePNGRepresentation(const ZTImage &image)
{
    // PNG is written with the writer's default quality (-1).
    return encoded(image.image(), "png", -1);
}

QByteArray ZTImagePNGData(const ZTImage &image)
{
    return ZTImagePNGRepresentation(image);
}
