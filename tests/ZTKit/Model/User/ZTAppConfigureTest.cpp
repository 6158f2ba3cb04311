/*
 * Checks the application configuration object: loading it from a file or from raw JSON, saving it
 * back as a JSON number, and how sharedConfigured hands out one object per signed-in account
 * object. The shared case runs against a test database whose current user is switched between
 * nobody, two accounts and a fresh copy of one of them.
 */
#include "Model/User/ZTAppConfigure.h"

#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

TEST(ZTAppConfigureTest, TheSettingRoundTripsThroughItsFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Application.config"));

    const ZTAppConfigurePtr fresh = ZTAppConfigure::configureWithFilePath(path);
    EXPECT_FALSE(fresh->autoAddCountryCode());
    fresh->setAutoAddCountryCode(true);
    ASSERT_TRUE(fresh->save());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    // The flag is stored as the number 1, not as a JSON boolean.
    EXPECT_TRUE(stored.value(QStringLiteral("autoAddCountryCode")).isDouble());
    EXPECT_EQ(stored.value(QStringLiteral("autoAddCountryCode")).toInt(), 1);

    EXPECT_TRUE(ZTAppConfigure::configureWithFilePath(path)->autoAddCountryCode());
}

// Only a JSON number or boolean is read. A string "1", a missing key, empty input, an array or
// broken JSON all give the default, off.
TEST(ZTAppConfigureTest, ReadsNumbersAndBooleansAndDefaultsOtherwise)
{
    struct Case
    {
        const char *json;
        bool on;
    };
    const Case cases[] = {
        {R"({"autoAddCountryCode":1})", true},
        {R"({"autoAddCountryCode":0})", false},
        {R"({"autoAddCountryCode":true})", true},
        {R"({"autoAddCountryCode":"1"})", false},
        {R"({})", false},
        {"", false},
        {"[1]", false},
        {"{not json", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTAppConfigure::configureWithJSONData(c.json)->autoAddCountryCode(), c.on) << c.json;
}

// Without a file path there is nowhere to write, so save fails.
TEST(ZTAppConfigureTest, AnObjectOfNoFileSavesNothing)
{
    ZTAppConfigure configure;
    configure.setAutoAddCountryCode(true);
    EXPECT_FALSE(configure.save());
}

TEST(ZTAppConfigureTest, EachLoginReadsItsAccountsSettingsOnce)
{
    ZTTestDAO db;
    ASSERT_TRUE(db.isReady());
    auto account = [](qint64 DBID) {
        auto user = std::make_shared<ZTUserModel>();
        user->setDBID(DBID);
        return user;
    };
    const ZTUserModelPtr alice = account(9201);
    const ZTUserModelPtr bob = account(9202);

    // With no signed-in user, each call makes a new object and saving it fails, so changes made to
    // it are lost.
    db.dao().setUser(nullptr);
    const ZTAppConfigurePtr nobody = ZTAppConfigure::sharedConfigured();
    EXPECT_NE(nobody, ZTAppConfigure::sharedConfigured());
    nobody->setAutoAddCountryCode(true);
    EXPECT_FALSE(nobody->save());

    // For a signed-in user, every call returns the same object, and saving writes to the account's
    // Application.config path.
    db.dao().setUser(alice);
    const ZTAppConfigurePtr settings = ZTAppConfigure::sharedConfigured();
    EXPECT_FALSE(settings->autoAddCountryCode());
    EXPECT_EQ(settings, ZTAppConfigure::sharedConfigured());
    settings->setAutoAddCountryCode(true);
    ASSERT_TRUE(settings->save());
    EXPECT_TRUE(QFile::exists(alice->getApplicationConfigureFilePath()));

    // Another account gets its own settings, not the first account's.
    db.dao().setUser(bob);
    EXPECT_FALSE(ZTAppConfigure::sharedConfigured()->autoAddCountryCode());

    // The next session of the same account: a new account object.
    db.dao().setUser(alice->copy());
    // A copy of the same account is a different object, so a new configuration object is made, yet
    // it reads the value saved in the account's file.
    const ZTAppConfigurePtr next = ZTAppConfigure::sharedConfigured();
    EXPECT_NE(next, settings);
    EXPECT_TRUE(next->autoAddCountryCode());

    // The user is cleared and the account folder removed so that later tests start without the
    // saved file.
    db.dao().setUser(nullptr);
    QDir(alice->getUserDirectory()).removeRecursively();
}
