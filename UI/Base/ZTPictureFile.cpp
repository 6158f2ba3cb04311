/*
 * Turns a picture file into a square thumbnail. squarePicture reads the file, decodes it, crops
 * the centred square and scales it. loadSquarePicture runs the same work through ZTOperationQueue,
 * then posts the result back with ZTMainQueue::async.
 */
#include "Base/ZTPictureFile.h"

#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "Imaging/Conversion/ZTPictureReader.h"

#include <QFile>
#include <QPointer>

QImage ZTPictureFile::squarePicture(const QString &path, qint64 maxBytes, int side)
{
    QFile file(path);
    // The size check comes before any read, so an oversized file is never loaded into memory.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return {};
    const QImage image = ZTPictureReader::imageWithData(file.read(maxBytes + 1)).image();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    const int edge = std::min(image.width(), image.height());
    // A 400×300 picture gives an edge of 300 and a crop starting at x 50, y 0.
    const QImage square = image.copy((image.width() - edge) / 2, (image.height() - edge) / 2, edge, edge);
    return square.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ZTPictureFile::loadSquarePicture(const QString &path, qint64 maxBytes, int side, QObject *receiver,
                                      std::function<void(const QImage &picture)> done)
{
    QPointer<QObject> guard(receiver);
    ZTOperationQueue::executeBlock([path, maxBytes, side, guard, done = std::move(done)] {
        const QImage picture = squarePicture(path, maxBytes, side);
        ZTMainQueue::async([guard, done, picture] {
            // The guard becomes null if the receiver was destroyed in the meantime; the picture is
            // then dropped and done is never called.
            if (guard && done)
                done(picture);
        });
    });
}

QString ZTPictureFile::fileTypes()
{
    return QStringLiteral("png/jpg/jpeg/gif/bmp/tif/tiff/webp/heic");
}
