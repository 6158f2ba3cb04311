/*
 * Static helpers over a plain list of page pointers. A fax cover page, when there is one, is the
 * first entry; canDrag and move keep it there. renderAll applies the binary type and contrast on a
 * worker and posts its counts to the main queue. showInViewer gives the viewer every size up front
 * and loads a page's image only when it is asked for.
 */
#include "Compose/ZTComposePages.h"

#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "Imaging/Page/ZTFaxPage.h"

#include <algorithm>

bool ZTComposePages::hasFaxCover(const QList<ZTFaxPagePtr> &pages)
{
    // A null first entry counts as no cover.
    return !pages.isEmpty() && pages.first() && pages.first()->isFaxCover();
}

void ZTComposePages::insert(QList<ZTFaxPagePtr> &pages, const QList<ZTFaxPagePtr> &added, qsizetype index)
{
    // Example: with 5 pages, index 9 becomes 5 (append) and -2 becomes 0; the added pages keep
    // their order because `at` moves on after each one.
    qsizetype at = std::clamp<qsizetype>(index, 0, pages.size());
    for (const ZTFaxPagePtr &page : added)
        if (page)
            pages.insert(at++, page);
}

bool ZTComposePages::canDrag(const QList<ZTFaxPagePtr> &pages, qsizetype from)
{
    // Indices outside the list stand for the add tile after the last page.
    if (from < 0 || from >= pages.size())
        return false; // the add tile
    return !(hasFaxCover(pages) && from == 0);
}

bool ZTComposePages::move(QList<ZTFaxPagePtr> &pages, qsizetype from, qsizetype to)
{
    const qsizetype count = pages.size();
    // `to` equal to the page count is allowed and means the end.
    if (!canDrag(pages, from) || to < 0 || to > count || from == to)
        return false;
    if (hasFaxCover(pages) && to == 0)
        return false; // nothing goes before the cover page
    // Examples with A B C D: move(0, 4) takes A, leaving B C D, and inserts at 3, giving B C D A;
    // move(3, 1) takes D and inserts at 1, giving A D B C.
    const ZTFaxPagePtr page = pages.takeAt(from);
    // The place of the page dropped on, or the end.
    pages.insert(to >= count ? pages.size() : to, page);
    return true;
}

void ZTComposePages::renderAll(const QList<ZTFaxPagePtr> &pages, ZTBinaryType type, double contrast,
                               std::function<bool()> stop, std::function<void(qsizetype)> progress,
                               std::function<void(qsizetype)> finished)
{
    ZTOperationQueue::executeBlock([pages, type, contrast, stop = std::move(stop), progress = std::move(progress),
                                    finished = std::move(finished)] {
        qsizetype rendered = 0;
        // `rendered` counts the finished pages; after a break it is the number done before the
        // stop.
        for (; rendered < pages.size(); ++rendered) {
            // Asked on the worker before each page.
            if (stop())
                break;
            pages[rendered]->setBinaryType(type);
            pages[rendered]->resetContrastValue(contrast, type);
            pages[rendered]->syncThreadBinary();
            // The count is captured by value, so each progress call sees its own number.
            ZTMainQueue::async([progress, done = rendered + 1] { progress(done); });
        }
        // Also runs after an early stop: a stop after 2 of 5 pages gives finished(2).
        ZTMainQueue::async([finished, rendered] { finished(rendered); });
    });
}

void ZTComposePages::showInViewer(ZTImageViewer *viewer, const QList<ZTFaxPagePtr> &pages,
                                  const std::shared_ptr<std::atomic<bool>> &alive)
{
    // All sizes are known before any page loads, so the viewer can lay out every page.
    QList<QSizeF> sizes;
    for (const ZTFaxPagePtr &page : pages)
        sizes.append(QSizeF(page->size()));
    // A page is rendered again on the main thread at any time: its data is
    // taken there, and only the copy is decoded on the viewer's queue.
    viewer->setDynamicLoad(
        sizes,
        [alive, pages](int index) {
            // Once `alive` is cleared, or for an index out of range, an empty QVariant is
            // returned, which decodes to a null image.
            if (!alive->load() || index < 0 || index >= pages.size())
                return QVariant();
            return QVariant(pages[index]->imageData());
        },
        [](int, const QVariant &data) { return QImage::fromData(data.toByteArray(), "PNG"); });
}
