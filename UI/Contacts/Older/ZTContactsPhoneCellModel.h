#pragma once

#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <memory>

// The tick of one number listed under an expanded contact row of the older
// contacts list.
class ZTContactsPhoneCellModel
{
public:
    ZTContactsPhoneModelPtr phone;
    bool isSelected = false;
    bool isMultiselect = false;
};

using ZTContactsPhoneCellModelPtr = std::shared_ptr<ZTContactsPhoneCellModel>;
