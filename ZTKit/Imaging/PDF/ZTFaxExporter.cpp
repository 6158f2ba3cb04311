/*
 * Exports a fax TIFF as a PDF or a TIFF on a background ZTImagingOperation. The overloads that
 * take bytes or a path open a TIFF handle and pass it to the handle-taking version. Failures that
 * can be found before the work starts report false at once and return no operation. Otherwise
 * progress and the result are posted to the main thread, and a cancelled operation posts no
 * result. A fax-resolution TIFF is copied byte for byte. Any other TIFF has its pages re-encoded
 * in memory and written through ZTExportDestination::writeNewFile.
 */
#include "Imaging/PDF/ZTFaxExporter.h"

#include "Imaging/PDF/ZTExportDestination.h"
#include "Imaging/PDF/ZTPDFDocumentWriter.h"
#include "Imaging/ZTTIFFImage.h"

#include <QFile>
#include <QSaveFile>

namespace {

// This runs on the caller's thread, before any operation exists.
void answerAtOnce(const ZTResultCallback &result)
{
    if (result)
        result(false);
}

void postProgress(ZTImagingOperation &operation, const ZTProgressCallback &progress, double percent)
{
    // The callback and percentage are captured by value, because the posted call runs later on the
    // main thread.
    if (progress)
        operation.postToMain([progress, percent] { progress(percent); });
}

void postResult(ZTImagingOperation &operation, const ZTResultCallback &result, bool success)
{
    if (result)
        operation.postToMain([result, success] { result(success); });
}

// Whether a file can be written at the path, tried with a temporary sibling
// so an existing file there stays as it is.
bool canCreate(const QString &path)
{
    // QSaveFile writes to a temporary file, and cancelWriting discards it, so a file already at
    // the path is left as it is.
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.cancelWriting();
    return true;
}

// Writes the bytes into a new file, complete before it takes its name.
bool writeNewFile(const QString &path, const QByteArray &bytes)
{
    return !ZTExportDestination::writeNewFile(path, [&bytes](QIODevice &out) {
                // The write succeeds only when every byte was written.
                return out.write(bytes) == bytes.size();
            }).isEmpty();
}

// The source copied byte for byte to a new file.
bool copySource(const ZTFaxExporter::Source &source, const QString &destination)
{
    // Bytes in memory are written directly. Otherwise the source is a file path.
    if (const auto *data = std::get_if<QByteArray>(&source))
        return writeNewFile(destination, *data);
    QFile in(std::get<QString>(source));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    return !ZTExportDestination::writeNewFile(destination, [&in](QIODevice &out) {
                QByteArray chunk;
                // The file is copied in 1 MiB chunks. For example, a 2.5 MiB file takes reads of
                // 1, 1 and 0.5 MiB, and an empty fourth read ends the loop.
                while (!(chunk = in.read(1 << 20)).isEmpty()) {
                    if (out.write(chunk) != chunk.size())
                        return false;
                }
                // An empty read can mean the end of the file or a failure, and the error state
                // tells which.
                return in.error() == QFileDevice::NoError;
            }).isEmpty();
}

int pageCount(ZTTIFFHandle &handle)
{
    return int(ZTTIFFImage::pageSizesWithTIFFHandle(handle).size());
}

QSize wholePixels(double width, double height)
{
    // Fractions are truncated, so 1700.9 becomes 1700.
    return QSize(int(width), int(height));
}

} // namespace

ZTImagingOperationPtr ZTFaxExporter::exportPDF(const QString &destinationPath, ZTTIFFHandle handle,
                                               ZTProgressCallback progress, ZTResultCallback result)
{
    if (handle.isNull()) {
        answerAtOnce(result);
        return nullptr;
    }
    // An unwritable destination is reported before any thread work starts. The handle is closed
    // here because it has not yet been handed to the operation.
    if (!canCreate(destinationPath)) {
        handle.close();
        answerAtOnce(result);
        return nullptr;
    }
    // From here on, the operation's lambda owns the handle.
    auto tiff = std::make_shared<ZTTIFFHandle>(std::move(handle));
    return ZTImagingOperation::start([tiff, destinationPath, progress, result](ZTImagingOperation &operation) {
        const int count = pageCount(*tiff);
        const QSizeF mediaBox = ZTTIFFImage::mediaBoxSizeWithTIFFHandle(*tiff);
        ZTPDFDocumentWriter writer(destinationPath);
        // If begin fails, the loop is skipped and the result is false.
        const bool begun = writer.begin(wholePixels(mediaBox.width(), mediaBox.height()));
        for (int p = 0; begun && p < count; ++p) {
            if (operation.isCancelled()) {
                tiff->close();
                return; // the writer leaves the destination as it was
            }
            const ZTTIFFImage page = ZTTIFFImage::imageWithTIFFHandle(*tiff, p);
            // An unreadable page is left out and posts no progress.
            if (page.isNull())
                continue;
            writer.addPage(page.image(), wholePixels(page.width(), page.height()));
            // Progress uses (p+1)/count, so four pages post 25, 50, 75 and 100.
            postProgress(operation, progress, (p + 1) * 100.0 / count);
        }
        tiff->close();
        // Stopped while the last page was made: nothing takes the name.
        if (operation.isCancelled())
            return;
        // With zero pages, the result depends only on begin and finish.
        postResult(operation, result, begun && writer.finish());
    });
}

ZTImagingOperationPtr ZTFaxExporter::exportPDF(const QString &destinationPath, const QByteArray &tiffData,
                                               ZTProgressCallback progress, ZTResultCallback result)
{
    return exportPDF(destinationPath, ZTTIFFImage::TIFFReadHandleWithData(tiffData), std::move(progress),
                     std::move(result));
}

ZTImagingOperationPtr ZTFaxExporter::exportPDF(const QString &destinationPath, const QString &tiffPath,
                                               ZTProgressCallback progress, ZTResultCallback result)
{
    return exportPDF(destinationPath, ZTTIFFImage::TIFFReadHandleWithFilePath(tiffPath), std::move(progress),
                     std::move(result));
}

ZTImagingOperationPtr ZTFaxExporter::exportTIFF(const QString &destinationPath, ZTTIFFHandle handle,
                                                const Source &source, ZTProgressCallback progress,
                                                ZTResultCallback result)
{
    // A null handle counts as zero pages, which fails at once below.
    const int count = handle.isNull() ? 0 : pageCount(handle);
    // The free name is chosen now. For example, if "fax.tiff" is taken, the target becomes "fax
    // (1).tiff".
    const QString target = count > 0 ? ZTExportDestination::uniqueFilePath(destinationPath) : QString();
    if (target.isEmpty()) {
        handle.close();
        answerAtOnce(result);
        return nullptr;
    }

    // A fax-resolution TIFF is copied unchanged. The handle is no longer needed, so it is closed
    // before the operation starts.
    if (ZTTIFFImage::isFaxResoulutionWithTIFFHandle(handle)) {
        handle.close();
        return ZTImagingOperation::start([source, target, result](ZTImagingOperation &operation) {
            if (operation.isCancelled())
                return;
            // copySource goes through writeNewFile, so a file that appears at the target meanwhile
            // is not replaced.
            postResult(operation, result, copySource(source, target));
        });
    }

    // Known at once when nothing can be written there; the file itself is
    // written beside its name and renamed when complete, never over a file
    // that appears there meanwhile.
    if (!canCreate(target)) {
        handle.close();
        answerAtOnce(result);
        return nullptr;
    }
    auto tiff = std::make_shared<ZTTIFFHandle>(std::move(handle));
    return ZTImagingOperation::start([tiff, target, count, progress, result](ZTImagingOperation &operation) {
        // Pages are encoded into an in-memory TIFF. If creating it fails, the loop does nothing
        // and written stays 0.
        ZTTIFFHandle encoded = ZTTIFFHandle::createData();
        int written = 0;
        for (int p = 1; p <= count && !encoded.isNull(); ++p) {
            if (operation.isCancelled()) {
                tiff->close();
                return;
            }
            const ZTTIFFImage page = ZTTIFFImage::imageWithTIFFHandle(*tiff, p - 1);
            // writeImage receives the number of pages encoded so far and the total. Progress is
            // posted only for pages that succeed, so three pages with the second failing post
            // about 33.3 and then 100.
            if (!page.isNull() && ZTTIFFImage::writeImage(page.image(), encoded, written, count)) {
                ++written;
                postProgress(operation, progress, p * 100.0 / count);
            }
        }
        tiff->close();
        encoded.close();
        if (operation.isCancelled())
            return;
        // If no page was encoded, the result is false and no file is written.
        postResult(operation, result, written > 0 && writeNewFile(target, encoded.data()));
    });
}

ZTImagingOperationPtr ZTFaxExporter::exportTIFF(const QString &destinationPath, const QByteArray &tiffData,
                                                ZTProgressCallback progress, ZTResultCallback result)
{
    // Keeping the original bytes as the Source lets a fax-resolution TIFF be copied without
    // re-encoding.
    return exportTIFF(destinationPath, ZTTIFFImage::TIFFReadHandleWithData(tiffData), Source(tiffData),
                      std::move(progress), std::move(result));
}

ZTImagingOperationPtr ZTFaxExporter::exportTIFF(const QString &destinationPath, const QString &tiffPath,
                                                ZTProgressCallback progress, ZTResultCallback result)
{
    return exportTIFF(destinationPath, ZTTIFFImage::TIFFReadHandleWithFilePath(tiffPath), Source(tiffPath),
                      std::move(progress), std::move(result));
}
