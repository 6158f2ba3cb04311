#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Documents the conversion tests are made of, written on the fly.
namespace ZTConversionTestFiles {

// A PDF of `pages` pages of the size in points, each with a black square of
// 100 points in its top-left corner.
inline bool writePDF(const QString &path, int pages, const QSizeF &points)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    const bool landscape = points.width() > points.height();
    writer.setPageSize(QPageSize(landscape ? points.transposed() : points, QPageSize::Point));
    writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRectF(0, 0, 100, 100), Qt::black);
    }
    return painter.end();
}

// A white picture with a black bar across its middle.
inline QImage barPicture(int width = 400, int height = 300)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(QRect(0, height / 3, width, height / 3), Qt::black);
    return image;
}

} // namespace ZTConversionTestFiles
