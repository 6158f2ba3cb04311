#pragma once

#include "Imaging/PDF/ZTPDFCallbacks.h"
#include "Imaging/ZTImagingOperation.h"
#include "Imaging/ZTTIFFHandle.h"

#include <QByteArray>
#include <QString>
#include <variant>

// Exports a fax's TIFF to a file the user chose, as PDF or as fax TIFF, on the
// thread pool. Progress (percent) and the result reach the main thread; a
// cancelled export stops before its next page and reports nothing more.
// Every export that is not cancelled ends in exactly one result call: at once
// on the calling thread when it cannot start (no operation is returned then),
// else from the operation.
class ZTFaxExporter
{
public:
    // The TIFF's TIFF data or its file path.
    using Source = std::variant<QByteArray, QString>;

    // One PDF page per page that decodes, one point per pixel, the media box
    // the largest page width by the largest page height. An existing file is
    // replaced, but only by a complete PDF. Result false when no page decodes.
    static ZTImagingOperationPtr exportPDF(const QString &destinationPath, ZTTIFFHandle handle,
                                           ZTProgressCallback progress, ZTResultCallback result);
    static ZTImagingOperationPtr exportPDF(const QString &destinationPath, const QByteArray &tiffData,
                                           ZTProgressCallback progress, ZTResultCallback result);
    static ZTImagingOperationPtr exportPDF(const QString &destinationPath, const QString &tiffPath,
                                           ZTProgressCallback progress, ZTResultCallback result);

    // A fax already at 204 x 196 dpi is copied byte for byte; any other is
    // decoded (low resolutions stretched) and encoded again at 204 x 196 dpi.
    // An existing file is never replaced: the export takes the first free
    // "name (n).ext" instead. The file is written beside its name and takes
    // it only when complete.
    static ZTImagingOperationPtr exportTIFF(const QString &destinationPath, ZTTIFFHandle handle, const Source &source,
                                            ZTProgressCallback progress, ZTResultCallback result);
    static ZTImagingOperationPtr exportTIFF(const QString &destinationPath, const QByteArray &tiffData,
                                            ZTProgressCallback progress, ZTResultCallback result);
    static ZTImagingOperationPtr exportTIFF(const QString &destinationPath, const QString &tiffPath,
                                            ZTProgressCallback progress, ZTResultCallback result);
};
