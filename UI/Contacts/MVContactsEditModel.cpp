/*
 * Converts between a stored contact and the editor's working copy. modelWithContacts copies the
 * contact's fields and numbers into rows, and addBlankRowIfNeeded keeps one row free for a new
 * number. allTags gathers the custom labels to offer, and phonesToStore turns the rows back into
 * number records marked as changed, added or removed for the save.
 */
#include "Contacts/MVContactsEditModel.h"

#include <QSet>

std::shared_ptr<MVContactsEditModel> MVContactsEditModel::modelWithContacts(const ZTContactsModelPtr &contacts)
{
    auto model = std::make_shared<MVContactsEditModel>();
    if (contacts) {
        // Only a custom picture is copied; otherwise profilePhoto stays null.
        if (contacts->hasCustomProfilePhoto())
            model->profilePhoto = contacts->profilePhoto().image();
        model->company = contacts->companyName();
        model->name = contacts->firstName();
        model->remarks = contacts->remarks();
        for (const ZTContactsPhoneModelPtr &phone : contacts->phoneList()) {
            if (!phone)
                continue;
            auto row = std::make_shared<MVContactsEditNumberModel>();
            row->DBID = phone->DBID();
            row->number = phone->number();
            row->isCustomTag = phone->isCustomTag();
            row->tagName = phone->tagName();
            model->numberList.append(row);
        }
    }
    // A null contact gives a model holding only this blank row.
    model->numberList.append(std::make_shared<MVContactsEditNumberModel>());
    return model;
}

bool MVContactsEditModel::addBlankRowIfNeeded()
{
    for (const MVContactsEditNumberModelPtr &row : std::as_const(numberList)) {
        // Any empty row counts, not only the last, so no second blank row is added while one
        // exists anywhere.
        if (row->number.isEmpty())
            return false;
    }
    numberList.append(std::make_shared<MVContactsEditNumberModel>());
    return true;
}

QStringList MVContactsEditModel::allTags(const MVContactsEditNumberModelPtr &row) const
{
    QStringList tags = ZTContactsPhoneModel::getAllTags();
    // The stored labels come in no fixed order: offer them alphabetically.
    tags.sort(Qt::CaseInsensitive);
    // removeDuplicates compares exactly, so labels that differ only in case, such as Home and
    // home, both remain.
    tags.removeDuplicates();
    const auto add = [&tags](const MVContactsEditNumberModelPtr &entry) {
        if (entry && entry->isCustomTag && !entry->tagName.isEmpty() && !tags.contains(entry->tagName))
            tags.append(entry->tagName);
    };
    for (const MVContactsEditNumberModelPtr &entry : numberList)
        add(entry);
    // The given row is checked last, so its label is offered even when the row is not in
    // numberList.
    add(row);
    return tags;
}

QList<ZTContactsPhoneModelPtr> MVContactsEditModel::phonesToStore(const ZTContactsModel &contacts) const
{
    QList<ZTContactsPhoneModelPtr> phones;
    QSet<qint64> kept;
    for (const MVContactsEditNumberModelPtr &row : numberList) {
        // A stored row produces one record for each stored number with the same DBID; if none
        // matches, it produces nothing.
        if (row->DBID != 0) {
            for (const ZTContactsPhoneModelPtr &stored : contacts.phoneList()) {
                if (!stored || stored->DBID() != row->DBID)
                    continue;
                // A copy: the stored record changes only when the save succeeds.
                ZTContactsPhoneModelPtr phone = stored->copy();
                phone->setNumber(row->number);
                phone->setIsCustomTag(row->isCustomTag);
                phone->setTagName(row->isCustomTag ? row->tagName : QString());
                phone->setStatus(row->number.isEmpty() ? ZTContactsPhoneModel::StatusRemoved
                                                       : ZTContactsPhoneModel::StatusChanged);
                phones.append(phone);
                kept.insert(row->DBID);
            }
        } else if (!row->number.isEmpty()) {
            auto phone = std::make_shared<ZTContactsPhoneModel>();
            phone->setNumber(row->number);
            phone->setIsCustomTag(row->isCustomTag);
            phone->setTagName(row->isCustomTag ? row->tagName : QString());
            phone->setStatus(ZTContactsPhoneModel::StatusAdded);
            phones.append(phone);
        }
    }
    // Stored numbers whose rows were deleted in the editor are sent as removed. For example,
    // stored 5 and 7, with row 5 edited, one new number and the blank row, give 5 changed, the new
    // one added and 7 removed.
    for (const ZTContactsPhoneModelPtr &stored : contacts.phoneList()) {
        if (!stored || stored->DBID() == 0 || kept.contains(stored->DBID()))
            continue;
        ZTContactsPhoneModelPtr phone = stored->copy();
        phone->setStatus(ZTContactsPhoneModel::StatusRemoved);
        phones.append(phone);
    }
    return phones;
}
