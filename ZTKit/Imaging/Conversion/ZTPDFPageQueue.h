#pragma once

#include "Imaging/Page/ZTFaxPage.h"

#include <QString>
#include <functional>
#include <memory>

class QPdfDocument;

// Makes the fax pages of one PDF on several threads of the global pool while
// handing them out in document order. The calling thread works on pages too,
// so the conversion moves on even when the pool is busy with other work. At
// most maxPagesInFlight() pages (each a full-colour rendering while it is
// made) are in the works at once.
class ZTPDFPageQueue
{
public:
    // QtPdf renders one page at a time however many documents are open, and
    // the rest of a page's work takes about twice its rendering: three pages
    // in the works keep the renderer busy. More only slow it down (its frees
    // interrupt every core the process runs on) and cost about 40 MB each.
    static constexpr int kMaxPagesInFlight = 3;
    static int maxPagesInFlight();

    // Makes one page from a document opened on the thread that calls it.
    using MakePage = std::function<ZTFaxPagePtr(QPdfDocument &document, int pageIndex)>;
    // Called on the calling thread for every page, in order, null when the
    // page gave none; answers false to stop before the next page.
    using PageDone = std::function<bool(int pageIndex, const ZTFaxPagePtr &page)>;

    // `document` is the caller's, already loaded; helpers open their own
    // from the path and password. Pages already being made when the caller
    // stops are finished and dropped.
    static void run(QPdfDocument &document, const QString &path, const QString &password, MakePage makePage,
                    const PageDone &pageDone);
};
