#pragma once

#include "Imaging/Page/ZTFaxPage.h"

#include <QList>

class ZTFaxPageViewCtrl;

// What the older page editor tells the compose window that pushed it. Every
// operation has a default that does nothing, so a delegate answers only what
// it needs; an unanswered message is simply not heard.
class ZTFaxPageViewCtrlDelegate
{
public:
    virtual ~ZTFaxPageViewCtrlDelegate() = default;

    // "Done": the editor's copy was applied to `page` (the page handed in with
    // setOriginalFaxPage) and the page was rendered again.
    virtual void faxPageViewCtrlFaxPageChanged(ZTFaxPageViewCtrl *controller, const ZTFaxPagePtr &page)
    {
        Q_UNUSED(controller);
        Q_UNUSED(page);
    }

    // The user confirmed that the locked darkness and binarisation of
    // `editingPage` (the editor's working copy) shall go to every page.
    virtual void faxPageViewCtrlSyncFaxPageAdjust(ZTFaxPageViewCtrl *controller, const ZTFaxPagePtr &editingPage)
    {
        Q_UNUSED(controller);
        Q_UNUSED(editingPage);
    }

    // The fax's pages, asked before offering to apply the darkness to all of
    // them; only the count matters (fewer than two offers nothing).
    virtual QList<ZTFaxPagePtr> allFaxPagesWithFaxPageViewCtrl(ZTFaxPageViewCtrl *controller)
    {
        Q_UNUSED(controller);
        return {};
    }
};
