#pragma once

// Fax pages for the viewer tests: N pages, each with a black bar whose
// height tells the page apart, as G3 TIFF data.

#include "Imaging/ZTTIFFImage.h"

#include <QImage>
#include <QPainter>

inline QImage viewerTestPage(int index, QSize size = {1728, 800})
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(100, 100, 400, 8 * (index + 1), Qt::black);
    return page;
}

inline QByteArray viewerTestTIFF(int pages, QSize size = {1728, 800})
{
    QList<QImage> images;
    for (int i = 0; i < pages; ++i)
        images.append(viewerTestPage(i, size));
    return ZTTIFFImage::TIFFRepresentationWithImages(images);
}
