/*
 * Shared fixture for login and session tests: a fresh database with the account, contact, fax and
 * device tables, the cloud-service double, and a session-manager maker that hands out logging
 * fakes. The fakes append "<owner> device start/close" and "<owner> fax start/close" to one events
 * list, so tests can check order across managers and notifications. Helpers store rows as
 * registration or an earlier cloud login left them, fill login forms, run a login to its callback,
 * and read raw column text with sqlite3. TearDown cancels any pending login, logs out the current
 * user, clears the maker and resets the request time-out setting.
 */
#pragma once

#include "Database/ZTDAO.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Model/User/ZTUserModel.h"
#include "Service/User/ZTSessionManagerFactory.h"
#include "Service/User/ZTUserLogin.h"
#include "support/Cloud/ZTCloudServiceDouble.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <optional>

// Fakes that write what happens to them into one shared event list.
struct ZTLoggingDeviceManager : ZTFakeDeviceManager
{
    ZTLoggingDeviceManager(QStringList &events, QString owner) : events(events), owner(std::move(owner)) {}
    // The comma operator runs the base start first, then records the event, so counters and the
    // log stay in step.
    void start() override { ZTFakeDeviceManager::start(), events << owner + " device start"; }
    void close() override { ZTFakeDeviceManager::close(), events << owner + " device close"; }
    // Bound to the fixture's events list.
    QStringList &events;
    QString owner;
};

struct ZTLoggingFaxManager : ZTFakeFaxManager
{
    ZTLoggingFaxManager(QStringList &events, QString owner) : events(events), owner(std::move(owner)) {}
    void start() override { ZTFakeFaxManager::start(), events << owner + " fax start"; }
    void close() override { ZTFakeFaxManager::close(), events << owner + " fax close"; }
    QStringList &events;
    QString owner;
};

// A fresh account database, the cloud-service double and fake session
// managers (named after the account whose session made them).
class ZTUserSessionFixture : public ::testing::Test
{
protected:
    struct Outcome
    {
        quint64 code = 0;
        ZTUserModelPtr user;
    };

    // A failed ASSERT here ends the test before the maker is installed.
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isReady());
        ASSERT_TRUE(m_cloud.server().isListening()) << m_cloud.server().errorString().toStdString();
        // Called once for each session that starts; every pair made is kept, so faxManagers.size()
        // counts sessions.
        ZTSessionManagerFactory::setMaker([this](const ZTUserModelPtr &user) {
            // The owner is the account's name when the session is made, which is what the expected
            // event strings use.
            const QString owner = user->name();
            auto fax = std::make_shared<ZTLoggingFaxManager>(events, owner);
            auto device = std::make_shared<ZTLoggingDeviceManager>(events, owner);
            faxManagers << fax;
            deviceManagers << device;
            return ZTSessionManagers{fax, device};
        });
    }

    void TearDown() override
    {
        // Cancelling first keeps a stalled login from starting a session after the logout below.
        ZTUserLogin::cancel();
        if (const ZTUserModelPtr user = m_db.dao().user())
            user->logout();
        // An empty maker leaves the factory's default to make the managers.
        ZTSessionManagerFactory::setMaker({});
        ZTAppSettings::setValue(QStringLiteral("CloudRequestTimeout"), 0);
    }

    // A local account as the registration form stores it.
    ZTUserModelPtr localAccount(const QString &name, const QString &password)
    {
        auto user = ZTUserModel::newUser();
        user->setName(name);
        user->setDisplayPassword(password);
        // EXPECT rather than ASSERT, so the user is returned even when registration fails.
        EXPECT_TRUE(user->localReigster()) << qPrintable(name);
        return user;
    }

    // A cloud account row as an earlier login left it (password remembered).
    ZTUserModelPtr storedCloudAccount(const QString &number, const QString &name, const QString &password)
    {
        auto user = ZTUserModel::newUser();
        user->setType(ZTUserModel::TypeCloud);
        user->setName(name);
        user->setPhoneNumber(number);
        // The password is stored as cipher text and remembered, like a row an earlier cloud login
        // left behind.
        user->setPassword(ZTString::aes128Encrypt(password));
        user->setIsRememberPassword(true);
        EXPECT_TRUE(user->insert());
        // The row is also appended to the DAO's in-memory user list next to the loaded rows.
        m_db.dao().userList().append(user);
        // Puts the placeholder into the form, as the remembered row would show it.
        user->updateDisplayPassword();
        return user;
    }

    // A login form filled in by typing.
    static ZTUserModelPtr typed(const QString &name, const QString &password, bool remember = true)
    {
        auto model = ZTUserModel::newUser();
        model->setName(name);
        model->setDisplayPassword(password);
        model->setIsRememberPassword(remember);
        return model;
    }

    // Starts the login and pumps until the callback fires or 15 s pass. On time-out the test fails
    // and nullopt is returned.
    std::optional<Outcome> login(const ZTUserModelPtr &model)
    {
        std::optional<Outcome> outcome;
        model->login([&outcome](quint64 code, const ZTUserModelPtr &user) { outcome = Outcome{code, user}; });
        EXPECT_TRUE(ZTWaitUntil([&] { return outcome.has_value(); }, 15000));
        return outcome;
    }

    // The stored text of a column, read with the sqlite3 command-line tool.
    QString storedText(qint64 DBID, const QString &column)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {m_db.databasePath(), QStringLiteral("SELECT quote(%1) FROM User WHERE DBID = %2;")
                                               .arg(column)
                                               .arg(DBID)});
        if (!sqlite.waitForFinished(10000))
            return QStringLiteral("<sqlite3 failed>");
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

    // Each table is created by its init function, and the user list is loaded through
    // loadUserList.
    ZTTestDAO m_db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                    {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
                    {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
                    {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable},
                    {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                    {QStringLiteral("Device"), &ZTDeviceModel::initTable},
                    {QStringLiteral("DeviceManager"), &ZTDeviceManager::initTable}},
                   {&ZTUserModel::loadUserList}};
    ZTCloudServiceDouble m_cloud;
    QStringList events;
    QList<std::shared_ptr<ZTLoggingFaxManager>> faxManagers;
    QList<std::shared_ptr<ZTLoggingDeviceManager>> deviceManagers;
};
