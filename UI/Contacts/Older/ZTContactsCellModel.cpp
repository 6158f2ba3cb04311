/*
 * Answers the selection questions of a contact row in the older list: whether it expands, how its
 * number entries are rebuilt, and whether everything in it is ticked. Numbers match by object or
 * by positive row id, so a tick survives a reload that brings new number objects with the same
 * ids.
 */
#include "Contacts/Older/ZTContactsCellModel.h"

namespace {

bool sameNumber(const ZTContactsPhoneModelPtr &a, const ZTContactsPhoneModelPtr &b)
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    // Ids of 0 or less never match, so unsaved numbers match only when they are the same object.
    return a->DBID() > 0 && a->DBID() == b->DBID();
}

} // namespace

bool ZTContactsCellModel::hasMore() const
{
    return contacts && contacts->phoneList().size() >= 2;
}

void ZTContactsCellModel::initPhoneCellInfoList()
{
    if (!isMultiselect || !contacts)
        return;
    QList<ZTContactsPhoneCellModelPtr> list;
    for (const ZTContactsPhoneModelPtr &phone : contacts->phoneList()) {
        auto entry = std::make_shared<ZTContactsPhoneCellModel>();
        entry->phone = phone;
        entry->isMultiselect = isMultiselect;
        // The old entries are searched once per number, and a match carries its tick over to the
        // new entry.
        for (const ZTContactsPhoneCellModelPtr &old : phoneCellInfoList) {
            if (old && sameNumber(old->phone, phone)) {
                entry->isSelected = old->isSelected;
                break;
            }
        }
        list << entry;
    }
    // The list is replaced whole, so a number no longer on the contact loses its entry and its
    // tick.
    phoneCellInfoList = list;
}

bool ZTContactsCellModel::isFullySelected() const
{
    // With fewer than two numbers, the row's own tick decides, and any unticked leftover entry
    // still counts against it; an empty entry list passes.
    if (!hasMore()) {
        if (!isSelected)
            return false;
        for (const ZTContactsPhoneCellModelPtr &entry : phoneCellInfoList) {
            if (entry && !entry->isSelected)
                return false;
        }
        return true;
    }
    // Each of the contact's numbers is checked, not each entry, so an entry for a vanished number
    // does not matter. With numbers A and B and only A ticked, the result is false.
    for (const ZTContactsPhoneModelPtr &phone : contacts->phoneList()) {
        bool ticked = false;
        for (const ZTContactsPhoneCellModelPtr &entry : phoneCellInfoList) {
            if (entry && entry->isSelected && sameNumber(entry->phone, phone)) {
                ticked = true;
                break;
            }
        }
        if (!ticked)
            return false;
    }
    return true;
}
