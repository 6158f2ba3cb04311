#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

// The program's image: a QImage whose point size equals its pixel size
// (device pixel ratio 1), so page geometry in pixels can be used as is.
//
// Every canvas made here is sized in pixels. The pixel-to-point conversions are
// for laying an image out on screen only; a size passed to a drawing operation
// is never divided by the backing scale first.
//
// All operations keep no state and may run on worker threads.
class ZTImage
{
public:
    using DrawingHandler = std::function<void(QPainter &painter, const QRectF &rect)>;

    ZTImage() = default;
    // The image with point size = pixel size; a null image stays null.
    explicit ZTImage(QImage image);

    // Decodes image file data (PNG, JPEG, ...); a null image when it cannot.
    static ZTImage imageWithData(const QByteArray &data);
    // A transparent canvas of the pixel size, origin top left, painted by the
    // handler with the whole canvas as the rect. Null without a handler, for an
    // empty size or when the canvas cannot be allocated.
    static ZTImage imageWithSize(const QSize &size, const DrawingHandler &handler);
    // An image the application ships. A name without a folder is looked up on
    // the "images" search path (QDir::addSearchPath), as given, then with
    // ".png" and ".svg"; a resource or file path is loaded as it is.
    // Null when nothing is found.
    static ZTImage imageNamed(const QString &name);
    // imageNamed, tinted with maskColor.
    static ZTImage imageNamed(const QString &name, const QColor &tintColor);

    // The pixels; null for an image without any.
    const QImage &image() const { return m_image; }
    bool isNull() const { return m_image.isNull(); }
    // Pixel size.
    QSizeF realSize() const { return QSizeF(m_image.size()); }
    // Size in screen points.
    QSizeF drawSize() const { return convertPixelSizeToPointSize(realSize()); }
    // True for pixels with alpha (premultiplied or straight); false for opaque
    // formats and for a bare alpha mask.
    bool hasAlphaChannel() const;

    // --- Redrawing

    // The image itself when it already has that pixel size, else redrawn to it.
    ZTImage convertToSize(const QSize &size) const;
    // A canvas of the size, filled with the ground colour when it is valid (else
    // clear), with the image drawn into the rect. The image itself when the rect
    // sits at the origin with the image's own size.
    ZTImage convertToSize(const QSize &size, const QRectF &contentRect, const QColor &ground) const;
    ZTImage copyWithSize(const QSize &size) const { return convertToSize(size); }
    // Always a new canvas of the size, as above, whatever the rect.
    ZTImage canvasWithSize(const QSize &size, const QRectF &contentRect, const QColor &ground) const;
    // Always a new clear canvas of the size with the image stretched over it.
    static ZTImage imageResize(const ZTImage &image, const QSize &newSize);

    // --- Tinting

    // The image's shape filled with the colour: each pixel takes the colour
    // with the pixel's alpha (an opaque image becomes a plain rectangle).
    // The image itself for an invalid colour.
    ZTImage maskColor(const QColor &color) const;

    // --- Measures

    // The highest device pixel ratio among the screens, 1 without a screen.
    // Read live on the GUI thread; other threads get the last value read there.
    static double backingScaleFactor();
    static double px2pt(double value);
    static double convertPixelValueToPointValue(double value) { return px2pt(value); }
    static QSizeF convertPixelSizeToPointSize(const QSizeF &size);
    static QRectF convertPixelRectToPointRect(const QRectF &rect);
    // The size scaled down, aspect kept, to fit the box; never enlarged.
    // (0, 0) when any of the four measures is 0.
    static QSizeF getContentSize(const QSizeF &size, double maxWidth, double maxHeight);
    static double radiansToDegrees(double radians);
    static double degreesToRadians(double degrees);

    // --- Data

    // JPEG data; the factor runs from 0 (smallest) to 1 (best). Null for a null image.
    QByteArray JPEGRepresentationWithCompressionFactor(double factor) const;

private:
    QImage m_image;
};

// JPEGRepresentationWithCompressionFactor of the image.
QByteArray ZTImageJPEGRepresentation(const ZTImage &image, double factor);
QByteArray ZTImageJPEGData(const ZTImage &image, double factor);
// PNG data, alpha kept. Null for a null image.
QByteArray ZTImagePNGRepresentation(const ZTImage &image);
QByteArray ZTImagePNGData(const ZTImage &image);
