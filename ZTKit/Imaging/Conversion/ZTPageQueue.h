#pragma once

#include "Imaging/Page/ZTFaxPage.h"

#include <functional>

// Makes the fax pages of one document on several threads of the global pool
// while handing them out in document order. The calling thread works on pages
// too, so the conversion moves on even when the pool is busy with other work.
// At most maxPagesInFlight pages are in the works at once, so a long document
// never holds more than that many decoded or rendered pictures.
class ZTPageQueue
{
public:
    // Makes one page from the document as its thread opened it.
    using MakePage = std::function<ZTFaxPagePtr(int pageIndex)>;
    // Opens the document again for a helper thread (documents are not shared
    // between threads); an empty function when it cannot be opened.
    using OpenHelper = std::function<MakePage()>;
    // Called on the calling thread for every page, in order, null when the
    // page gave none; answers false to stop before the next page.
    using PageDone = std::function<bool(int pageIndex, const ZTFaxPagePtr &page)>;

    // What happens to memory freed before a document of several pages
    // starts (an earlier document's pages): handed back to the system, or
    // kept for this document's pages when their working pictures are small
    // enough to fit in it; its working memory goes back when it ends.
    enum class EarlierMemory { HandBack, Reuse };

    // Pages already being made when the caller stops are finished and dropped.
    static void run(int pageCount, int maxPagesInFlight, MakePage makePage, OpenHelper openHelper,
                    const PageDone &pageDone, EarlierMemory earlier = EarlierMemory::HandBack);
};
