/*
 * Writes lists of pictures to PDF through ZTPDFDocumentWriter in three ways: directly, as pool
 * work that cannot be cancelled, or as a cancellable operation that posts a percent after each
 * page. All three share writePictures.
 */
#include "Imaging/PDF/ZTPDFCreator.h"

#include "Imaging/PDF/ZTPDFDocumentWriter.h"

namespace {

// Writes every picture; stops early, writing nothing, when `cancelled` says so.
bool writePictures(const QList<QImage> &pictures, const QString &filePath,
                   const std::function<bool()> &cancelled, const std::function<void(int done)> &pageDone)
{
    ZTPDFDocumentWriter writer(filePath);
    // begin fails for an empty media box, so a list of only null pictures gives false.
    if (!writer.begin(ZTPDFCreator::mediaBoxSize(pictures)))
        return false;
    for (int i = 0; i < pictures.size(); ++i) {
        // Returning without finish leaves the writer's destructor to discard, so a cancelled
        // export never replaces the destination.
        if (cancelled && cancelled())
            return false;
        writer.addPage(pictures.at(i), pictures.at(i).size());
        if (pageDone)
            pageDone(i + 1);
    }
    return writer.finish();
}

} // namespace

QSize ZTPDFCreator::mediaBoxSize(const QList<QImage> &pictures)
{
    QSize size(0, 0);
    for (const QImage &picture : pictures)
        size = size.expandedTo(picture.size());
    return size;
}

bool ZTPDFCreator::createPDFWithImages(const QList<QImage> &pictures, const QString &filePath)
{
    if (pictures.isEmpty() || filePath.isEmpty())
        return false;
    return writePictures(pictures, filePath, {}, {});
}

void ZTPDFCreator::createPDFWithImages(const QList<QImage> &pictures, const QString &filePath, ZTResultCallback result)
{
    // No operation is returned, so nothing can cancel this work, and its result, when given, is
    // always delivered.
    ZTImagingOperation::start([pictures, filePath, result](ZTImagingOperation &operation) {
        const bool success = createPDFWithImages(pictures, filePath);
        if (result)
            operation.postToMain([result, success] { result(success); });
    });
}

ZTImagingOperationPtr ZTPDFCreator::createPDF(const QList<QImage> &pictures, const QString &filePath,
                                              ZTProgressCallback progress, ZTResultCallback result)
{
    if (pictures.isEmpty() || filePath.isEmpty()) {
        if (result)
            result(false);
        return nullptr;
    }
    return ZTImagingOperation::start([pictures, filePath, progress, result](ZTImagingOperation &operation) {
        // Percent is pages done over pages given: with 4 pictures, page 1 posts 25 and page 4
        // posts 100.
        const double count = pictures.size();
        // The lambdas capture by reference; writePictures calls them only while this work is still
        // running.
        const bool success = writePictures(
            pictures, filePath, [&operation] { return operation.isCancelled(); },
            [&](int done) {
                if (progress)
                    operation.postToMain([progress, percent = done / count * 100.0] { progress(percent); });
            });
        if (result)
            operation.postToMain([result, success] { result(success); });
    });
}
