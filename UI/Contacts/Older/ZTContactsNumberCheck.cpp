/*
 * Checks numbers for repeats, both against the loaded address book's stored number records and
 * within a list of rows. A null entry or an empty number never counts as a repeat.
 */
#include "Contacts/Older/ZTContactsNumberCheck.h"

#include "Database/ZTDAO.h"

#include <QSet>
#include <utility>

namespace ZTContactsNumberCheck {

bool existsInAddressBook(const ZTContactsPhoneModelPtr &phone)
{
    if (!phone || phone->number().isEmpty())
        return false;
    // std::as_const makes phoneMap be called on a const object, so the map is only read here.
    const auto &stored = std::as_const(ZTDAO::DAO()).phoneMap();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const ZTContactsPhoneModelPtr &record = it.value();
        // A record is skipped when it is the same object or, for a saved number (DBID above 0),
        // has the same DBID, so a number never clashes with its own stored record.
        if (!record || record == phone || (phone->DBID() > 0 && record->DBID() == phone->DBID()))
            continue;
        if (record->number() == phone->number())
            return true;
    }
    return false;
}

bool repeatsInRows(const ZTContactsPhoneModelPtr &phone, const QList<ZTContactsPhoneModelPtr> &rows)
{
    if (!phone || phone->number().isEmpty())
        return false;
    for (const ZTContactsPhoneModelPtr &row : rows) {
        if (row && row != phone && row->number() == phone->number())
            return true;
    }
    return false;
}

bool anyExistsInAddressBook(const QList<ZTContactsPhoneModelPtr> &rows)
{
    for (const ZTContactsPhoneModelPtr &row : rows) {
        if (existsInAddressBook(row))
            return true;
    }
    return false;
}

bool anyRepeats(const QList<ZTContactsPhoneModelPtr> &rows)
{
    // Holds each nonempty number seen so far. For rows "123", "456", "123", the loop returns true
    // at the third row.
    QSet<QString> seen;
    for (const ZTContactsPhoneModelPtr &row : rows) {
        if (!row || row->number().isEmpty())
            continue;
        if (seen.contains(row->number()))
            return true;
        seen.insert(row->number());
    }
    return false;
}

} // namespace ZTContactsNumberCheck
