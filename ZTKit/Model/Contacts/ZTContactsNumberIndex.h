#pragma once

#include <QList>
#include <QString>
#include <memory>

class ZTContactsPhoneModel;
using ZTContactsPhoneModelPtr = std::shared_ptr<ZTContactsPhoneModel>;

// The loaded numbers (ZTDAO's `phoneMap`) found by their ending, for the
// sender name of every fax row: a scan of the whole address book per row
// took 26 ms with 100,000 contacts.
//
// The numbers are kept sorted by their text read backwards, so those ending
// with a text are one run, found by binary search whatever its length. The
// index is rebuilt at the first lookup after ZTDAO::phoneRevision moved
// (any change of the loaded numbers or of a number's text), and dropped
// whenever the address book is loaded again (a sign-in, a sign-out): it
// holds every number, which would otherwise outlive their account's session.
// Main thread only.
class ZTContactsNumberIndex
{
public:
    // The loaded numbers whose text ends with `ending` (a plain,
    // case-sensitive comparison of the whole text, no wildcard), in the
    // order of `phoneMap`; none for "".
    static QList<ZTContactsPhoneModelPtr> phonesEndingWith(const QString &ending);
    // Lets go of every number held; the next lookup builds the index again.
    static void clear();
    // How many numbers the index holds now: 0 until a lookup builds it.
    static qsizetype size();
};
