/*
 * Builds a seeded address book for a picture: the struct's members create a test database with
 * user, contact, phone and classified tables, then a logged-in account on it. add stores one
 * contact from short strings, and named finds a stored contact by its display name.
 */
#pragma once

// An address book of the tour's own: a database with a logged-in account and
// contacts added the short way, a contact's names as "Company|First name"
// and each number as "number" or "number@tag".

#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

struct ZTShotAddressBook
{
    static ZTContactsModelPtr add(const QString &names, const QStringList &numbers, const QString &remarks = {},
                           bool starred = false)
    {
        auto contact = std::make_shared<ZTContactsModel>();
        // "Acme|Jo" gives company Acme and first name Jo; without a '|' the first name is empty,
        // since value(1) returns an empty string.
        const QStringList parts = names.split(QLatin1Char('|'));
        contact->setCompanyName(parts.value(0));
        contact->setFirstName(parts.value(1));
        contact->setRemarks(remarks);
        contact->setIsStarred(starred);
        for (const QString &entry : numbers) {
            // "555@Office" gives number 555, a custom tag and tag name Office; "555" gives no
            // custom tag and an empty tag name. Anything after a second '@' is ignored.
            const QStringList numberParts = entry.split(QLatin1Char('@'));
            auto phone = std::make_shared<ZTContactsPhoneModel>();
            phone->setNumber(numberParts.at(0));
            phone->setIsCustomTag(numberParts.size() > 1);
            phone->setTagName(numberParts.value(1));
            contact->phoneList().append(phone);
        }
        // The contact is inserted only after all its numbers are in its phone list.
        contact->insert();
        return contact;
    }

    static ZTContactsModelPtr named(const QString &displayName)
    {
        for (const ZTContactsModelPtr &contact : ZTContactsModel::contactsList()) {
            if (contact->displayName() == displayName)
                return contact;
        }
        // Returns nullptr when no contact has that display name; among duplicates, the first in
        // contactsList wins.
        return nullptr;
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                  {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
                  {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
                  {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}}};
    // Declared after db, so the account is constructed after the database and destroyed before it.
    ZTLoggedInAccount account{db, 7, ZTLoggedInAccount::NoManagers};
};
