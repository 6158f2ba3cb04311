#pragma once

#include "Imaging/Page/ZTFaxPage.h"

#include <QList>

class MVEditFaxPageViewController;

// What the page editor tells the compose screen that pushed it. Every
// operation has a default, so a delegate answers only what it needs.
class MVEditFaxPageViewControllerDelegate
{
public:
    virtual ~MVEditFaxPageViewControllerDelegate() = default;

    // "Done": the editor's copy was applied to `page` (the page the caller
    // handed in) and the page was rendered again.
    virtual void editFaxPageViewControllerDidChangeFaxPage(MVEditFaxPageViewController *controller,
                                                           const ZTFaxPagePtr &page)
    {
        Q_UNUSED(controller);
        Q_UNUSED(page);
    }

    // The user confirmed that the darkness and binarisation of `editingPage`
    // (the editor's working copy) shall go to every page of the fax.
    virtual void editFaxPageViewControllerApplyAdjustToAllPages(MVEditFaxPageViewController *controller,
                                                                const ZTFaxPagePtr &editingPage)
    {
        Q_UNUSED(controller);
        Q_UNUSED(editingPage);
    }

    // The fax's pages; asked before offering to apply a darkness setting to
    // all of them (only the count matters: fewer than two offers nothing).
    virtual QList<ZTFaxPagePtr> allFaxPagesWithViewController(MVEditFaxPageViewController *controller)
    {
        Q_UNUSED(controller);
        return {};
    }
};
