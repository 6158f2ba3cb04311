/*
 * Loads SVG artwork from the resources at twice the requested side in pixels. The same artwork can
 * also be drawn in one colour or in faded grey.
 */
#include "Device/Older/ZTOlderDeviceImages.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

namespace ZTOlderDeviceImages {

QPixmap pixmap(const QString &name, int side)
{
    QPixmap image = QIcon(QStringLiteral(":/images/%1.svg").arg(name)).pixmap(QSize(side, side), 2.0);
    return image;
}

QPixmap tinted(const QString &name, const QColor &tint, int side)
{
    QPixmap image = pixmap(name, side);
    if (!tint.isValid() || image.isNull())
        return image;
    QPainter painter(&image);
    // SourceIn keeps each pixel's alpha and paints the tint over it, so the outline stays and only
    // the colour changes.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
    return image;
}

QPixmap dimmed(const QString &name, int side)
{
    const QPixmap image = pixmap(name, side);
    if (image.isNull())
        return image;
    QImage grey = image.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(line[x]);
            // The alpha is cut to 45 percent: an opaque 255 becomes 255*45/100 = 114.
            line[x] = qRgba(level, level, level, qAlpha(line[x]) * 45 / 100);
        }
    }
    QPixmap result = QPixmap::fromImage(grey);
    // The converted image keeps the original ratio, so it draws at the same logical size.
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

} // namespace ZTOlderDeviceImages
