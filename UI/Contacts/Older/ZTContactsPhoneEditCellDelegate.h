#pragma once

#include "Model/Contacts/ZTContactsPhoneModel.h"

class ZTContactsPhoneEditCell;

// What a number row of the older contact editor asks of the editor.
class ZTContactsPhoneEditCellDelegate
{
public:
    virtual ~ZTContactsPhoneEditCellDelegate() = default;
    virtual void phoneEditCellRemovePhone(ZTContactsPhoneEditCell *cell, const ZTContactsPhoneModelPtr &phone)
    {
        (void)cell;
        (void)phone;
    }
    virtual void phoneEditCellSendFaxWithPhone(ZTContactsPhoneEditCell *cell, const ZTContactsPhoneModelPtr &phone)
    {
        (void)cell;
        (void)phone;
    }
};
