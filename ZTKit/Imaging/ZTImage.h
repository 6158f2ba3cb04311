#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>

// The program's image: a QImage whose point size equals its pixel size
// (device pixel ratio 1), so page geometry in pixels can be used as is.
class ZTImage
{
public:
    ZTImage() = default;
    explicit ZTImage(QImage image);

    // Decodes image file data (PNG, JPEG, ...); a null image when it cannot.
    static ZTImage imageWithData(const QByteArray &data);

    const QImage &image() const { return m_image; }
    bool isNull() const { return m_image.isNull(); }
    // Pixel size.
    QSizeF realSize() const { return QSizeF(m_image.size()); }

    // The image itself when it already has that pixel size, else redrawn to it.
    ZTImage convertToSize(const QSize &size) const;
    // A canvas of the size, filled with the ground colour when it is valid (else
    // clear), with the image drawn into the rect. The image itself when the rect
    // sits at the origin with the image's own size.
    ZTImage convertToSize(const QSize &size, const QRectF &contentRect, const QColor &ground) const;
    ZTImage copyWithSize(const QSize &size) const { return convertToSize(size); }
    // Always a new canvas of the size, as above, whatever the rect.
    ZTImage canvasWithSize(const QSize &size, const QRectF &contentRect, const QColor &ground) const;

    // JPEG data; the factor runs from 0 (smallest) to 1 (best). Null for a null image.
    QByteArray JPEGRepresentationWithCompressionFactor(double factor) const;

private:
    QImage m_image;
};
