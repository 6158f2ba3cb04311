/*
 * Shared base for the account-screen tests. SetUp checks that the test database and the cloud
 * double's server are up, gives every new session fake fax and device managers, and saves the
 * shell before replacing its hooks. TearDown answers every open alert, cancels a pending login,
 * logs out the current user, and puts the factory and shell back. The helpers store accounts as
 * the app would, and read single User-table columns back for checks.
 */
#pragma once

#include "Account/MVAccountShell.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Database/ZTDAO.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Service/User/ZTSessionManagerFactory.h"
#include "Service/User/ZTUserLogin.h"
#include "support/Cloud/ZTCloudServiceDouble.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/ZTTestWait.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// The real core on a fresh database, the cloud-service double, fake session
// managers and a shell that records what the account screens ask of it.
class ZTAccountScreensFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Failing here stops the test before any screen is built against a missing database or
        // server.
        ASSERT_TRUE(m_db.isReady());
        ASSERT_TRUE(m_cloud.server().isListening()) << m_cloud.server().errorString().toStdString();
        // Every session built during a test gets a new fake fax manager and a new fake device
        // manager, whatever the user.
        ZTSessionManagerFactory::setMaker([](const ZTUserModelPtr &) {
            return ZTSessionManagers{std::make_shared<ZTFakeFaxManager>(), std::make_shared<ZTFakeDeviceManager>()};
        });
        MVAccountShell &shell = MVAccountShell::shared();
        // The whole shell is copied so TearDown can restore it. The hooks below count home-window
        // requests and terminations instead of acting on them.
        m_savedShell = shell;
        shell.showHomeWindow = [this] { ++homeWindows; };
        shell.setMainWindowController = [](ZTWindowController *) {};
        shell.terminate = [this] { ++terminations; };
        shell.makeHelpPage = {};
        shell.makeUserInfoPage = {};
        shell.makeChangePasswordPage = {};
        // Clears any automatic answer a previous test set, so alerts stay open until a test calls
        // answerTop.
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
    }

    void TearDown() override
    {
        // Answers yes to each alert until answerTop reports none left, so a question left by one
        // test cannot block the next.
        while (ZTAlertCenter::shared().answerTop(true)) {
        }
        ZTUserLogin::cancel();
        if (const ZTUserModelPtr user = m_db.dao().user())
            user->logout();
        // The session maker is cleared and the shell restored before drain runs the deletions that
        // closing screens queued.
        ZTSessionManagerFactory::setMaker({});
        MVAccountShell::shared() = m_savedShell;
        drain();
    }

    // Runs three rounds of events and then deferred deletes, because handling one round can post
    // more events or deleteLater calls.
    static void drain()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A local account as the creation page stores it; remembered when asked.
    ZTUserModelPtr localAccount(const QString &name, const QString &password, bool remember = false,
                                bool autoLogin = false)
    {
        auto user = std::make_shared<ZTUserModel>();
        user->setName(name);
        user->setDisplayPassword(password);
        user->setIsUseDisplayPwd(true);
        EXPECT_TRUE(user->localReigster()) << qPrintable(name);
        // The remember and auto-login flags are written to the registered row by updating just
        // those two columns.
        user->setIsRememberPassword(remember);
        user->setIsAutoLogin(autoLogin);
        EXPECT_TRUE(user->updateWithColumns({QStringLiteral("isRememberPassword"), QStringLiteral("isAutoLogin")}));
        user->updateDisplayPassword();
        user->createProfilePhoto();
        return user;
    }

    // A cloud account row as an earlier login left it (password remembered).
    ZTUserModelPtr storedCloudAccount(const QString &number, const QString &name, const QString &password)
    {
        auto user = ZTUserModel::newUser();
        user->setType(ZTUserModel::TypeCloud);
        user->setName(name);
        user->setPhoneNumber(number);
        // The password is stored encrypted. The account is also appended to the DAO's in-memory
        // list, so list-based screens see it.
        user->setPassword(ZTString::aes128Encrypt(password));
        user->setIsRememberPassword(true);
        EXPECT_TRUE(user->insert());
        m_db.dao().userList().append(user);
        user->updateDisplayPassword();
        user->createProfilePhoto();
        return user;
    }

    // Returns the first listed account whose name matches exactly, or null.
    ZTUserModelPtr listed(const QString &name)
    {
        for (const ZTUserModelPtr &user : m_db.dao().userList()) {
            if (user->name() == name)
                return user;
        }
        return nullptr;
    }

    // One column of a stored account's row as the database holds it.
    QString storedText(qint64 DBID, const QString &column)
    {
        // Matches the row by DBID and reads the one column. When the query fails or finds nothing,
        // it returns the text <no row>, which rowExists compares against.
        ZTDBConditionList conditions;
        ZTArray::addCondition(conditions, QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, DBID);
        auto rows = m_db.dao().selectColumns({column}, QStringLiteral("User"), conditions);
        return rows && rows->next() ? rows->stringForColumn(column) : QStringLiteral("<no row>");
    }
    bool rowExists(qint64 DBID) { return storedText(DBID, QStringLiteral("DBID")) != QLatin1String("<no row>"); }

    // Focus comes first, so the key clicks land in this field.
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    static QString text(const char *key) { return ZTLocalizedString(QString::fromLatin1(key)); }
    static QString topAlert() { return ZTAlertCenter::shared().topText(); }

    // Pairs each table name with its init function; loadUserList is passed separately from the
    // table list.
    ZTTestDAO m_db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                    {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
                    {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
                    {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable},
                    {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                    {QStringLiteral("Device"), &ZTDeviceModel::initTable},
                    {QStringLiteral("DeviceManager"), &ZTDeviceManager::initTable}},
                   {&ZTUserModel::loadUserList}};
    ZTCloudServiceDouble m_cloud;
    MVAccountShell m_savedShell;
    // Incremented by the shell hooks that SetUp installs.
    int homeWindows = 0;
    int terminations = 0;
};
