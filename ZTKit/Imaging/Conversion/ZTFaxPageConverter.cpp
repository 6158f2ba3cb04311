/*
 * Turns files and TIFF data into fax pages. The file's extension picks the route. PDF, TIFF and
 * picture routes all end in faxPageWithContent, which sizes the page, binarizes it and packs its
 * gray pictures; text pages are built directly. The asynchronous entry points run convertOnWorker,
 * or a TIFF loop, inside ZTImagingOperation::start and post the result to the main thread unless
 * the operation was cancelled. PDF pages are made in-process through ZTPDFPageQueue, or in
 * ZTPDFRenderHelpers processes when helpers and their program are available. TIFF pages go through
 * ZTPageQueue with one TIFF handle per thread, and fileProgress scales each file's progress into
 * its slot among `total` files.
 */
#include "Imaging/Conversion/ZTFaxPageConverter.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/Conversion/ZTPDFPageQueue.h"
#include "Imaging/Conversion/ZTPDFPageRendering.h"
#include "Imaging/Conversion/ZTPDFRenderHelpers.h"
#include "Imaging/Conversion/ZTPageQueue.h"
#include "Imaging/Conversion/ZTPictureReader.h"
#include "Imaging/Conversion/ZTTextPaginator.h"
#include "Imaging/ZTTIFFImage.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {

// Files read whole (pictures, texts) larger than this are not converted.
constexpr qint64 kMaxReadBytes = 256LL * 1024 * 1024;

// Decoding a TIFF page is plain work on one core: as many pages as there are
// cores, up to a few, each a full gray picture while it is made.
constexpr int kMaxTIFFPagesInFlight = 4;

// With 8 cores this gives 4; with 2 cores, 2.
int maxTIFFPagesInFlight()
{
    return std::clamp(QThread::idealThreadCount(), 1, kMaxTIFFPagesInFlight);
}

// One decoded TIFF page on a fax page, scaled to the page width; a page made
// from a damaged one says so.
ZTFaxPagePtr faxPageWithTIFFPage(ZTTIFFHandle &handle, int index)
{
    // An image that cannot be decoded at this index gives no page.
    const ZTTIFFImage image = ZTTIFFImage::imageWithTIFFHandle(handle, index);
    if (image.isNull())
        return nullptr;
    // Text priority, filled to the page width, no edge inset: the same settings as
    // faxPageWithResource(image). The damaged mark is copied from the decoded image.
    const ZTFaxPagePtr page = ZTFaxPageConverter::faxPageWithResource(image, ZTBinaryType::TextPriority, true, false);
    if (page)
        page->setDamaged(image.isDamaged());
    return page;
}

// A null operation counts as never cancelled, so synchronous callers without one always run to the
// last page.
bool isCancelled(const ZTImagingOperation *operation)
{
    return operation && operation->isCancelled();
}

// With an operation the value is posted to the main thread; without one, progress is called on the
// current thread.
void report(ZTImagingOperation *operation, const ZTFaxPageConverter::Progress &progress, double value)
{
    if (!progress)
        return;
    if (operation)
        operation->postToMain([progress, value] { progress(value); });
    else
        progress(value);
}

// An empty array stands for both an unopenable file and one over 256 MB. The size is checked
// before readAll, so an oversized file is never read into memory.
QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxReadBytes)
        return QByteArray();
    return file.readAll();
}

// The share of the progress a file has done after `done` of its `count` pages.
double fileProgress(qint64 total, qint64 current, qint64 done, qint64 count)
{
    // Example: total 4, current 1, after 2 of 4 pages gives 1/4 + 2/4/4 = 0.375. After the last
    // page it reaches (current + 1) / total = 0.5.
    return double(current) / double(total) + double(done) / double(count) / double(total);
}

} // namespace

ZTFaxPageConverter::FileKind ZTFaxPageConverter::fileKindWithPath(const QString &path)
{
    // suffix() is the text after the last dot, lowercased here, so "Scan.PDF" counts as a PDF and
    // "a.tar.gz" as "gz", which is unsupported.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("pdf"))
        return FileKind::PDF;
    static const QStringList pictures = {QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                         QStringLiteral("gif"), QStringLiteral("bmp"),  QStringLiteral("webp"),
                                         QStringLiteral("heic")};
    if (pictures.contains(extension))
        return FileKind::Picture;
    if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
        return FileKind::TIFF;
    if (extension == QLatin1String("txt"))
        return FileKind::Text;
    return FileKind::Unsupported;
}

// --- Asynchronous conversions

ZTImagingOperationPtr ZTFaxPageConverter::convertFile(const QString &path, Progress progress, Result result)
{
    return convertFile(path, 1, 0, QStringLiteral(""), std::move(progress), std::move(result));
}

ZTImagingOperationPtr ZTFaxPageConverter::convertFile(const QString &path, qint64 total, qint64 current,
                                                      const QString &password, Progress progress, Result result)
{
    // The result is given synchronously on the calling thread and no operation is started, so a
    // caller holding the return value sees null.
    if (!ZTFileExists(path)) {
        if (result)
            result(std::nullopt);
        return nullptr;
    }
    // These clamps keep progress within 0 .. 1: total 0 becomes 1, current 5 of total 3 becomes 2,
    // and a negative current becomes 0.
    if (total <= 0)
        total = 1;
    if (current >= total)
        current = total - 1;
    if (current < 0)
        current = 0;
    // Everything is captured by value, so the worker owns its own copies of the path, password and
    // callbacks.
    return ZTImagingOperation::start([=](ZTImagingOperation &operation) {
        const ZTFaxPageList pages = convertOnWorker(path, total, current, password, progress, operation);
        // A cancelled conversion posts nothing, so result is never called for it.
        if (operation.isCancelled())
            return;
        operation.postToMain([result, pages] {
            if (result)
                result(pages);
        });
    });
}

ZTFaxPageList ZTFaxPageConverter::convertOnWorker(const QString &path, qint64 total, qint64 current,
                                                  const QString &password, const Progress &progress,
                                                  ZTImagingOperation &operation)
{
    // TIFF and text return nullopt when unreadable; the calls below turn that into an empty list.
    // The Result's nullopt is therefore kept for a missing file only.
    switch (fileKindWithPath(path)) {
    case FileKind::PDF:
        return faxPagesFromPDF(path, password, total, current, progress, &operation);
    case FileKind::TIFF:
        return faxPageFromTIFF(path, total, current, progress, &operation).value_or(ZTFaxPageList());
    case FileKind::Text:
        return faxPageFromTxt(path, total, current, progress, &operation).value_or(ZTFaxPageList());
    case FileKind::Picture: {
        ZTFaxPageList pages;
        // A picture is read whole and decoded into a single page. It gets an edge inset here,
        // unlike the one-argument overloads.
        if (const ZTFaxPagePtr page = faxPageWithResource(readWholeFile(path), ZTBinaryType::TextPriority, true, true))
            pages.append(page);
        report(&operation, progress, double(current) / double(total));
        return pages;
    }
    case FileKind::Unsupported:
        break;
    }
    return {};
}

// The page count is read once from the data. A count of 0 posts an empty list, while cancelling
// between pages posts nothing at all.
ZTImagingOperationPtr ZTFaxPageConverter::convertTIFF(const QByteArray &data, Progress progress, PagesResult result)
{
    return ZTImagingOperation::start([=](ZTImagingOperation &operation) {
        ZTFaxPageList pages;
        const int count = ZTTIFFImage::pageCountWithTIFFData(data);
        for (int index = 0; index < count; ++index) {
            if (operation.isCancelled())
                return;
            // A new read handle is opened from the same data for each page and dropped after it.
            ZTTIFFHandle handle = ZTTIFFImage::TIFFReadHandleWithData(data);
            if (const ZTFaxPagePtr page = faxPageWithTIFFPage(handle, index))
                pages.append(page);
            report(&operation, progress, double(index + 1) / double(count));
        }
        if (operation.isCancelled())
            return;
        operation.postToMain([result, pages] {
            if (result)
                result(pages);
        });
    });
}

// --- PDF

ZTFaxPageList ZTFaxPageConverter::faxPagesFromPDF(const QString &path, const QString &password, qint64 total,
                                                  qint64 current, const Progress &progress,
                                                  ZTImagingOperation *operation)
{
    ZTFaxPageList pages;
    QPdfDocument document;
    // An unencrypted document ignores the password.
    document.setPassword(password.isNull() ? QStringLiteral("") : password);
    // A document that fails to load, including one the password does not open, gives an empty
    // list.
    if (document.load(path) != QPdfDocument::Error::None)
        return pages;
    const int count = document.pageCount();
    if (isCancelled(operation))
        return pages;
    // Helpers are used only when helperCount asks for some and the helper program is found.
    // Otherwise pages are rendered in this process.
    if (const int helpers = ZTPDFRenderHelpers::helperCount(count); helpers > 0) {
        if (const QString program = ZTPDFRenderHelpers::program(); !program.isEmpty())
            return faxPagesFromPDFWithHelpers(document, program, path, helpers, total, current, progress, operation);
    }
    // document.password() is passed so the queue's extra threads open their own copies with the
    // same password. Pages arrive in order; a null page is skipped but still counts toward
    // progress.
    ZTPDFPageQueue::run(document, path, document.password(), &ZTFaxPageConverter::faxPageWithPDFPage,
                        [&](int index, const ZTFaxPagePtr &page) {
                            if (page)
                                pages.append(page);
                            report(operation, progress, fileProgress(total, current, index + 1, count));
                            return !isCancelled(operation);
                        });
    // The document is closed only after every page is done, since the calling thread renders from
    // it.
    document.close();
    return pages;
}

ZTFaxPageList ZTFaxPageConverter::faxPagesFromPDFWithHelpers(QPdfDocument &document, const QString &program,
                                                             const QString &path, int helpers, qint64 total,
                                                             qint64 current, const Progress &progress,
                                                             ZTImagingOperation *operation)
{
    // Each page's expected size comes from its box alone; a page without size gets a default
    // Canvas size. The helpers and their readers receive these sizes.
    const int count = document.pageCount();
    QList<QSize> sizes;
    sizes.reserve(count);
    for (int index = 0; index < count; ++index)
        sizes.append(ZTPDFPageRendering::canvas(document, index).value_or(ZTPDFPageRendering::Canvas()).size);
    // The stop predicate lets the helpers notice a cancelled operation on their own.
    auto renderers = std::make_shared<ZTPDFRenderHelpers>(program, path, document.password(), sizes, helpers,
                                                          [operation] { return isCancelled(operation); });
    // The document is closed before the helpers start; from here on, only they read the file.
    document.close();
    renderers->start();
    // Page threads still at work when the caller stops hold the helpers.
    const ZTPageQueue::MakePage make = [renderers](int index) -> ZTFaxPagePtr {
        // waitForPage blocks until this page arrives from a helper. Nullopt or a null picture
        // gives no page.
        const std::optional<std::shared_ptr<const ZTPackedGray>> packed = renderers->waitForPage(index);
        if (!packed || !*packed)
            return nullptr;
        // The page keeps the helper's packed gray copy as it came.
        const ZTFaxContentPtr element = ZTFaxContent::contentWithPackedGray(*packed, false, false);
        // A packed picture that yields no content fails the whole render. The pageDone callback
        // below then sees failed() and stops.
        if (!element) {
            renderers->fail(QStringLiteral("page %1 came back damaged").arg(index + 1));
            return nullptr;
        }
        return faxPageWithContent(element, ZTBinaryType::TextPriority);
    };
    ZTFaxPageList pages;
    // The pages are made here while the helpers render: as many at once as
    // the cores the helpers leave.
    const int makers = std::max(2, QThread::idealThreadCount() - helpers);
    // The pages are made from the helpers' packed pictures: small working
    // pictures, which fit in what an earlier document freed.
    ZTPageQueue::run(
        count, makers, make, [make] { return make; },
        [&](int index, const ZTFaxPagePtr &page) {
            if (renderers->failed())
                return false;
            if (page)
                pages.append(page);
            report(operation, progress, fileProgress(total, current, index + 1, count));
            return !isCancelled(operation);
        },
        ZTPageQueue::EarlierMemory::Reuse);
    // When cancelled, the helpers are stopped and the pages made so far are returned.
    if (isCancelled(operation)) {
        renderers->stop();
        return pages;
    }
    // A helper failure empties the answer even when some pages were made.
    if (!renderers->finish()) {
        // Never a document with pages missing: the caller hears that it gave none.
        ZTLog(QStringLiteral("PDF pages could not be rendered: %1").arg(renderers->error()));
        renderers->stop();
        return {};
    }
    return pages;
}

ZTFaxPagePtr ZTFaxPageConverter::faxPageWithPDFPage(QPdfDocument &document, int pageIndex)
{
    // Null for a page without size, or when rendering gives nothing.
    ZTGrayBuffer gray = ZTPDFPageRendering::grayPage(document, pageIndex);
    if (gray.isNull())
        return nullptr;
    // No fill and no inset, since the canvas is already sized to the page's content rectangle.
    return faxPageWithGray(std::move(gray), ZTBinaryType::TextPriority, false, false);
}

// --- TIFF

std::optional<ZTFaxPageList> ZTFaxPageConverter::faxPageFromTIFF(const QString &path, qint64 total, qint64 current,
                                                                 const Progress &progress,
                                                                 ZTImagingOperation *operation)
{
    // The handle is shared so the first maker lambda, copied by ZTPageQueue, keeps it alive. The
    // page count is read separately from the path.
    auto handle = std::make_shared<ZTTIFFHandle>(ZTTIFFImage::TIFFReadHandleWithFilePath(path));
    const int count = ZTTIFFImage::pageCountWithTIFF(path);
    if (!*handle || count <= 0)
        return std::nullopt;
    // Pages are decoded and made a few at a time: a long fax decoded whole
    // first would hold every page as a full gray picture at once.
    ZTFaxPageList pages;
    bool anyPicture = false;
    ZTPageQueue::run(
        count, maxTIFFPagesInFlight(), [handle](int index) { return faxPageWithTIFFPage(*handle, index); },
        [path]() -> ZTPageQueue::MakePage {
            auto own = std::make_shared<ZTTIFFHandle>(ZTTIFFImage::TIFFReadHandleWithFilePath(path));
            if (!*own)
                return {};
            return [own](int index) { return faxPageWithTIFFPage(*own, index); };
        },
        [&](int index, const ZTFaxPagePtr &page) {
            if (page) {
                pages.append(page);
                anyPicture = true;
            }
            report(operation, progress, fileProgress(total, current, index + 1, count));
            return !isCancelled(operation);
        });
    // Nothing decodable and not cancelled gives nullopt; a cancellation before the first page
    // gives an empty list instead.
    if (!anyPicture && !isCancelled(operation))
        return std::nullopt;
    return pages;
}

// --- Plain text

std::optional<ZTFaxPageList> ZTFaxPageConverter::faxPageFromTxt(const QString &path, qint64 total, qint64 current,
                                                                const Progress &progress,
                                                                ZTImagingOperation *operation)
{
    // An unreadable or oversized file decodes to empty text, which gives nullopt.
    const QString text = ZTTextPaginator::decodeText(readWholeFile(path));
    if (text.isEmpty())
        return std::nullopt;
    const QStringList texts = ZTTextPaginator::pageTexts(text);
    ZTFaxPageList pages;
    // The frame never shrinks from one page to the next.
    double height = ZTTextPaginator::kTextHeight;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        if (isCancelled(operation))
            break;
        // Example: if page 1 needs 500 and page 2 needs 400, both above kTextHeight, page 2 keeps
        // a height of 500.
        height = std::max(height, ZTTextPaginator::naturalHeight(texts[k]));
        auto element = std::make_shared<ZTFaxContent>();
        element->setContentType(ZTFaxContent::Text);
        element->setFrame(QRectF(ZTTextPaginator::kTextLeft, ZTTextPaginator::kTextTop, ZTTextPaginator::kTextWidth,
                                 height));
        element->setText(ZTTextPaginator::fragmentWithText(texts[k]));
        const ZTFaxPagePtr page = ZTFaxPage::create();
        // Text pages do not go through faxPageWithContent, so they ignore a locked darkness type
        // and have no gray pictures to pack.
        page->setBinaryType(ZTBinaryType::TextPriority);
        page->setSize(QSize(ZTTIFFImage::kFaxPageWidth, ZTTIFFImage::kFaxPageHeight));
        page->addContent(element);
        page->syncThreadBinary();
        pages.append(page);
        // A cancellation stops before the next page; the pages made so far are returned.
        report(operation, progress, fileProgress(total, current, k + 1, texts.size()));
    }
    return pages;
}

// --- Picture pages

ZTFaxPagePtr ZTFaxPageConverter::faxPageWithResource(const QByteArray &data, ZTBinaryType type, bool fill,
                                                     bool hasEdgeInset)
{
    return faxPageWithResource(ZTPictureReader::imageWithData(data), type, fill, hasEdgeInset);
}

ZTFaxPagePtr ZTFaxPageConverter::faxPageWithResource(const ZTImage &image, ZTBinaryType type, bool fill,
                                                     bool hasEdgeInset)
{
    return faxPageWithContent(ZTFaxContent::contentWithResource(image, fill, hasEdgeInset), type);
}

ZTFaxPagePtr ZTFaxPageConverter::faxPageWithGray(ZTGrayBuffer gray, ZTBinaryType type, bool fill, bool hasEdgeInset)
{
    return faxPageWithContent(
        ZTFaxContent::contentWithGray(std::make_shared<const ZTGrayBuffer>(std::move(gray)), fill, hasEdgeInset),
        type);
}

ZTFaxPagePtr ZTFaxPageConverter::faxPageWithContent(const ZTFaxContentPtr &element, ZTBinaryType type)
{
    // A null element gives a null page, so the callers above pass decoding failures straight
    // through.
    if (!element)
        return nullptr;
    const ZTFaxPagePtr page = ZTFaxPage::create();
    // A darkness type the user locked overrides the requested one.
    page->setBinaryType(ZTDarknessLock::lockedType().value_or(type));
    page->setSize(QSize(ZTTIFFImage::kFaxPageWidth, ZTTIFFImage::kFaxPageHeight));
    page->addContent(element);
    // The page is binarized before its gray pictures are packed below.
    page->syncThreadBinary();
    // The page waits in memory until it is sent, with those of the rest of
    // its document: its gray copy is only needed again when it is edited.
    element->packGrayPictures();
    return page;
}

ZTFaxPagePtr ZTFaxPageConverter::faxPageWithResource(const QByteArray &data)
{
    // Text priority, fill, no edge inset.
    return faxPageWithResource(data, ZTBinaryType::TextPriority, true, false);
}

ZTFaxPagePtr ZTFaxPageConverter::faxPageWithResource(const ZTImage &image)
{
    return faxPageWithResource(image, ZTBinaryType::TextPriority, true, false);
}
