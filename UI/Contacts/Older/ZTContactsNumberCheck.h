#pragma once

#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <QList>

// The older contact editor's rule against repeated fax numbers: a number may
// stand only once in the whole address book. Empty numbers take no part.
namespace ZTContactsNumberCheck {

// The number equals that of a stored number record other than its own
// (the loaded address book, ZTDAO's `phoneMap`).
bool existsInAddressBook(const ZTContactsPhoneModelPtr &phone);
// The number equals that of another of the rows (by identity).
bool repeatsInRows(const ZTContactsPhoneModelPtr &phone, const QList<ZTContactsPhoneModelPtr> &rows);
// Some row's number is stored for another record.
bool anyExistsInAddressBook(const QList<ZTContactsPhoneModelPtr> &rows);
// Two rows carry the same number.
bool anyRepeats(const QList<ZTContactsPhoneModelPtr> &rows);

} // namespace ZTContactsNumberCheck
