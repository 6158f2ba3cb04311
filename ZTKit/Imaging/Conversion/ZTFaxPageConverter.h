#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Imaging/ZTImage.h"
#include "Imaging/ZTImagingOperation.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QPdfDocument;

using ZTFaxPageList = QList<ZTFaxPagePtr>;

// Documents turned into rendered 1728 x 2200 fax pages: PDF files (encrypted
// ones with their password; landscape pages turned a quarter clockwise),
// pictures (PNG, JPEG, GIF, BMP, WebP, HEIC), TIFF files and data, and plain
// text laid out in pages.
//
// The asynchronous conversions run on the thread pool, one page at a time,
// and report progress and their result on the main thread. Cancelling the
// operation stops the work before the next page; a cancelled conversion
// delivers no result, and reports still queued are dropped.
//
// The synchronous converters run on the calling thread (meant for a worker).
// With an operation they post their progress through it to the main thread
// and stop when it is cancelled; without one they call progress directly.
class ZTFaxPageConverter
{
public:
    using Progress = std::function<void(double progress)>;
    // Null for a file that does not exist; otherwise the pages, maybe none.
    using Result = std::function<void(const std::optional<ZTFaxPageList> &pages)>;
    using PagesResult = std::function<void(const ZTFaxPageList &pages)>;

    enum class FileKind { Unsupported, PDF, Picture, TIFF, Text };
    // By the file's extension, ignoring case.
    static FileKind fileKindWithPath(const QString &path);

    // convertFile with total 1, current 0 and no password.
    static ZTImagingOperationPtr convertFile(const QString &path, Progress progress, Result result);
    // Converts the file as the `current` of `total` files: progress runs from
    // current / total to (current + 1) / total. A total of 0 counts as 1 and a
    // current not below total as total - 1. `password` opens an encrypted PDF.
    // When no file exists at the path, result(nullopt) is called at once on
    // the calling thread and null is returned. A file that cannot be read, or
    // of a kind not converted, gives an empty list.
    static ZTImagingOperationPtr convertFile(const QString &path, qint64 total, qint64 current,
                                             const QString &password, Progress progress, Result result);
    // Every page of the TIFF data, decoded one directory at a time; progress
    // (index + 1) / count after each. Pages made from damaged TIFF pages are
    // marked damaged.
    static ZTImagingOperationPtr convertTIFF(const QByteArray &data, Progress progress, PagesResult result);

    // --- Synchronous converters

    // Empty when the document cannot be opened or the password does not open
    // it. After a cancellation, the pages made so far. A document of more
    // than a few pages is rendered in helper processes (ZTPDFRenderHelpers)
    // when the helper program is there; a helper that fails fails the whole
    // document: the answer is then empty too.
    static ZTFaxPageList faxPagesFromPDF(const QString &path, const QString &password, qint64 total,
                                         qint64 current, const Progress &progress, ZTImagingOperation *operation);
    // The page (0-based) rendered to the page width (or to the page height
    // when it is taller in proportion), centred; landscape pages turned a
    // quarter clockwise. Null for a page without size.
    static ZTFaxPagePtr faxPageWithPDFPage(QPdfDocument &document, int pageIndex);
    // Null when the file holds no readable page. Pages are decoded and made
    // a few at a time on the pool, in page order; a page made from a damaged
    // TIFF page is marked damaged (ZTFaxPage::isDamaged).
    static std::optional<ZTFaxPageList> faxPageFromTIFF(const QString &path, qint64 total, qint64 current,
                                                        const Progress &progress, ZTImagingOperation *operation);
    // Null when the file cannot be read or decoded, or holds no text.
    static std::optional<ZTFaxPageList> faxPageFromTxt(const QString &path, qint64 total, qint64 current,
                                                       const Progress &progress, ZTImagingOperation *operation);

    // --- Picture pages

    // One rendered page holding the picture; null for data that is no picture.
    // The page takes the locked binary type when the user locked one.
    static ZTFaxPagePtr faxPageWithResource(const QByteArray &data, ZTBinaryType type, bool fill,
                                            bool hasEdgeInset);
    static ZTFaxPagePtr faxPageWithResource(const ZTImage &image, ZTBinaryType type, bool fill, bool hasEdgeInset);
    // The same for a picture already in gray; null for a null buffer.
    static ZTFaxPagePtr faxPageWithGray(ZTGrayBuffer gray, ZTBinaryType type, bool fill, bool hasEdgeInset);
    // Text priority, scaled to the page width, no inset.
    static ZTFaxPagePtr faxPageWithResource(const QByteArray &data);
    static ZTFaxPagePtr faxPageWithResource(const ZTImage &image);

private:
    static ZTFaxPagePtr faxPageWithContent(const ZTFaxContentPtr &element, ZTBinaryType type);
    static ZTFaxPageList faxPagesFromPDFWithHelpers(QPdfDocument &document, const QString &program,
                                                    const QString &path, int helpers, qint64 total, qint64 current,
                                                    const Progress &progress, ZTImagingOperation *operation);
    static ZTFaxPageList convertOnWorker(const QString &path, qint64 total, qint64 current, const QString &password,
                                         const Progress &progress, ZTImagingOperation &operation);
};
