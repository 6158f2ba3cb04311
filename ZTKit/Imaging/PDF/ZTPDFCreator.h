#pragma once

#include "Imaging/PDF/ZTPDFCallbacks.h"
#include "Imaging/ZTImagingOperation.h"

#include <QImage>
#include <QList>
#include <QString>

// PDFs of page pictures (the viewer's save and print): one page per picture in
// order, one point per pixel, the media box the largest width by the largest
// height (see ZTPDFDocumentWriter).
class ZTPDFCreator
{
public:
    // False for no pictures, no path, or when the file cannot be written.
    static bool createPDFWithImages(const QList<QImage> &pictures, const QString &filePath);
    // The same on the thread pool; result on the main thread.
    static void createPDFWithImages(const QList<QImage> &pictures, const QString &filePath, ZTResultCallback result);
    // With progress after every page and a handle to cancel; without pictures
    // or path, result(false) comes at once on the calling thread and no
    // operation is returned.
    static ZTImagingOperationPtr createPDF(const QList<QImage> &pictures, const QString &filePath,
                                           ZTProgressCallback progress, ZTResultCallback result);

    // The largest width and, separately, the largest height.
    static QSize mediaBoxSize(const QList<QImage> &pictures);
};
