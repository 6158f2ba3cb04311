#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"

#include <QList>
#include <atomic>
#include <functional>
#include <memory>

class ZTFaxPage;
class ZTImageViewer;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

// The pages of a fax being composed, for both compose screens: the cover
// page's place at the front, insertion, reordering, the background pass
// that gives every page one page's rendering, and the preview's lazy page
// loading. The screens keep their views, their progress and their texts.
class ZTComposePages
{
public:
    static bool hasFaxCover(const QList<ZTFaxPagePtr> &pages);
    // Inserts the pages (null ones skipped) at `index`, kept in range.
    static void insert(QList<ZTFaxPagePtr> &pages, const QList<ZTFaxPagePtr> &added, qsizetype index);
    // Whether page `from` may be dragged: a page, never the cover page.
    static bool canDrag(const QList<ZTFaxPagePtr> &pages, qsizetype from);
    // Moves page `from` to the place of page `to` (the page count: last).
    // False, and nothing moves, onto itself, out of range or before the cover.
    static bool move(QList<ZTFaxPagePtr> &pages, qsizetype from, qsizetype to);

    // Gives every page the binary type and contrast on a worker, one page
    // after the other until `stop()` (asked on the worker) says so.
    // `progress(rendered)` follows each page and `finished(rendered)` the
    // pass, both on the main thread; the callers guard their own state.
    static void renderAll(const QList<ZTFaxPagePtr> &pages, ZTBinaryType type, double contrast,
                          std::function<bool()> stop, std::function<void(qsizetype rendered)> progress,
                          std::function<void(qsizetype rendered)> finished);

    // Shows the pages in a preview, each decoded only when the viewer asks
    // for it; nothing once `alive` is cleared.
    static void showInViewer(ZTImageViewer *viewer, const QList<ZTFaxPagePtr> &pages,
                             const std::shared_ptr<std::atomic<bool>> &alive);
};
