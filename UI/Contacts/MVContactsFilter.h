#pragma once

#include "Model/Contacts/ZTContactsModel.h"

#include <QList>
#include <QString>

// The contact search of the picker and of the compose screen's search list:
// a case-insensitive substring test against the company, the first name and
// the remarks, then each number's text and custom label. The last name and
// the built-in fax label are not searched; an empty keyword matches nothing.
class MVContactsFilter
{
public:
    static bool contactFieldsMatch(const ZTContactsModel &contact, const QString &keyword);
    static bool phoneMatches(const ZTContactsPhoneModel &phone, const QString &keyword);
    // The fields first, then any of the contact's numbers.
    static bool contactMatches(const ZTContactsModel &contact, const QString &keyword);
    // For each contact in order (groups too): all its numbers when its fields
    // match, else its matching numbers. No limit and no removal of
    // duplicates: a number reached through a group is listed again.
    static QList<ZTContactsPhoneModelPtr> matchingPhones(const QList<ZTContactsModelPtr> &contacts,
                                                         const QString &keyword);
};
