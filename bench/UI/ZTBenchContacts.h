#pragma once

// An address book of `count` contacts stored in one transaction, each with
// one number and a company shared by ten; `nameOf` gives the i-th first name.

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <functional>
#include <memory>

inline bool ZTBenchStoreContacts(int count, const std::function<QString(int)> &nameOf)
{
    ZTSQLiteDatabase &database = ZTDAO::DAO().database();
    if (!database.beginTransaction())
        return false;
    for (int i = 0; i < count; ++i) {
        auto contact = std::make_shared<ZTContactsModel>();
        contact->setFirstName(nameOf(i));
        contact->setCompanyName(QStringLiteral("Company %1").arg(i / 10));
        auto phone = std::make_shared<ZTContactsPhoneModel>();
        phone->setNumber(QStringLiteral("0755%1").arg(i, 6, 10, QLatin1Char('0')));
        contact->phoneList().append(phone);
        if (!contact->insert()) {
            database.rollback();
            return false;
        }
    }
    return database.commit();
}
