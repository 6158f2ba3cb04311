/*
 * Shared gtest fixture for the contacts screen tests. It opens a test database with the User,
 * Contacts, Phone and Classified tables, registers an owner user and signs it in. It then offers
 * helpers that build numbers, store contacts and groups, list numbers and count table rows. SetUp
 * must finish before any helper touches the store. TearDown ends the account first and then
 * restores the language.
 */
#pragma once

#include "Expand/Language/ZTHelper.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

// The contacts screens against the real address book: a signed-in account on
// a database in the test's private data folder, English names.
class ZTContactsScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test before any model call if the database could not be prepared.
        ASSERT_TRUE(m_db.isReady());
        ZTHelper::setUserLanguage(1);
        auto user = ZTUserModel::newUser();
        user->setName(QStringLiteral("owner"));
        ASSERT_TRUE(user->localReigster());
        // m_account stays empty until here, and its reset in TearDown destroys the signed-in
        // account before the language is restored.
        m_account.emplace(m_db, user, ZTLoggedInAccount::NoManagers);
    }
    void TearDown() override
    {
        m_account.reset();
        ZTHelper::setUserLanguage(0);
    }

    static ZTContactsPhoneModelPtr phone(const QString &number, const QString &tag = QString())
    {
        auto made = std::make_shared<ZTContactsPhoneModel>();
        made->setNumber(number);
        // A null tag means a plain number, while an empty but non-null tag still counts as custom.
        made->setIsCustomTag(!tag.isNull());
        made->setTagName(tag);
        return made;
    }

    // A stored single contact: "name" or "company|name", with its numbers
    // ("number" or "number@label").
    static ZTContactsModelPtr store(const QString &name, const QStringList &numbers = {}, const QString &remarks = {})
    {
        auto contact = std::make_shared<ZTContactsModel>();
        // Only exactly one '|' splits company from name, so "a|b|c" is kept whole as the first
        // name.
        const QStringList parts = name.split(QLatin1Char('|'));
        if (parts.size() == 2) {
            contact->setCompanyName(parts.at(0));
            contact->setFirstName(parts.at(1));
        } else {
            contact->setFirstName(name);
        }
        contact->setRemarks(remarks);
        for (const QString &number : numbers) {
            // "111@Office" stores number 111 tagged Office, and "111" stores it with no tag; any
            // text after a second '@' is dropped.
            const QStringList numberParts = number.split(QLatin1Char('@'));
            contact->phoneList().append(
                phone(numberParts.at(0), numberParts.size() > 1 ? numberParts.at(1) : QString()));
        }
        // EXPECT is used instead of ASSERT because gtest's ASSERT cannot be used in a function
        // that returns a value; the failure message names the contact.
        EXPECT_TRUE(contact->insert()) << name.toStdString();
        return contact;
    }

    static ZTContactsModelPtr storeGroup(const QString &name, const QList<ZTContactsPhoneModelPtr> &members)
    {
        auto group = std::make_shared<ZTContactsModel>();
        group->setType(ZTContactsModel::TypeGroup);
        group->setGroupName(name);
        group->setPhoneList(members);
        EXPECT_TRUE(group->insert());
        return group;
    }

    static QStringList numbers(const QList<ZTContactsPhoneModelPtr> &phones)
    {
        QStringList list;
        for (const ZTContactsPhoneModelPtr &entry : phones)
            list.append(entry->number());
        return list;
    }

    // Counts the table's rows with an empty condition list.
    quint64 rows(const QString &table) { return m_db.dao().countWithTable(table, {}); }

    // Pairs each table name with the function that creates it, covering all four tables the
    // contacts models use.
    ZTTestDAO m_db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                    {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
                    {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
                    {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}}};
    std::optional<ZTLoggedInAccount> m_account;
};
