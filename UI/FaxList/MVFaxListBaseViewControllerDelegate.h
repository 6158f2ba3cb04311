#pragma once

#include "Model/Fax/ZTFaxModel.h"

class MVFaxListBaseViewController;

// What a fax list tells the page that holds it. Every operation has a default.
class MVFaxListBaseViewControllerDelegate
{
public:
    virtual ~MVFaxListBaseViewControllerDelegate() = default;

    virtual void faxListBaseViewControllerShowMultipleSelectingToolbar(MVFaxListBaseViewController *list)
    {
        Q_UNUSED(list);
    }
    virtual void faxListBaseViewControllerHideMultipleSelectingToolbar(MVFaxListBaseViewController *list)
    {
        Q_UNUSED(list);
    }
    // A fax was chosen for viewing.
    virtual void faxListBaseViewControllerDidSelectFax(MVFaxListBaseViewController *list, const ZTFaxModelPtr &fax)
    {
        Q_UNUSED(list);
        Q_UNUSED(fax);
    }
    // The viewed fax was deselected (null: no particular fax).
    virtual void faxListBaseViewControllerDidDeselectFax(MVFaxListBaseViewController *list, const ZTFaxModelPtr &fax)
    {
        Q_UNUSED(list);
        Q_UNUSED(fax);
    }
};
