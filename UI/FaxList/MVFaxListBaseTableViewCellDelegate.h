#pragma once

#include "Model/Fax/ZTFaxModel.h"

class MVFaxListBaseTableViewCell;
class QMenu;

// What a fax row asks and tells the list that owns it. Every operation has a
// default, so a list answers only what it needs.
class MVFaxListBaseTableViewCellDelegate
{
public:
    virtual ~MVFaxListBaseTableViewCellDelegate() = default;

    // Whether the list is in multi-select mode.
    virtual bool isMultipleSelectingFaxCell(MVFaxListBaseTableViewCell *cell)
    {
        Q_UNUSED(cell);
        return false;
    }
    // The row's "multiple selection" menu item: enter the mode with this fax selected.
    virtual void faxCellShouldMultipleSelection(MVFaxListBaseTableViewCell *cell, const ZTFaxModelPtr &fax)
    {
        Q_UNUSED(cell);
        Q_UNUSED(fax);
    }
    virtual void faxCellMenuWillOpen(MVFaxListBaseTableViewCell *cell, QMenu *menu, const ZTFaxModelPtr &fax)
    {
        Q_UNUSED(cell);
        Q_UNUSED(menu);
        Q_UNUSED(fax);
    }
    virtual void faxCellMenuDidClose(MVFaxListBaseTableViewCell *cell, QMenu *menu, const ZTFaxModelPtr &fax)
    {
        Q_UNUSED(cell);
        Q_UNUSED(menu);
        Q_UNUSED(fax);
    }
};
