/*
 * Tests the admin sessions against the fake device, whose settings sit in the fixture's `admin`
 * record (`admin.smtp`, `admin.clock`). Each case starts a session through its static factory,
 * hands it to `track`, waits for the connection to close, and then checks the `outcome` callback
 * counts and what the server received or now holds. The cases cover four things: how the SMTP
 * password is sent and read back, how the clock is read and set, how a login failure is reported,
 * and the rule that no operation starts without a success callback.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Admin/ZTDeviceDatetimeSession.h"
#include "Network/Admin/ZTDeviceInfoSession.h"
#include "Network/Admin/ZTDeviceUpdateInfoSession.h"
#include "Network/Admin/ZTDeviceUserSession.h"
#include "Network/Admin/ZTFaxSettingSession.h"
#include "Network/Admin/ZTNetworkSettingSession.h"
#include "Network/Admin/ZTSMTPSettingSession.h"

#include "ZTAdminSessionFixture.h"

namespace {

using ZTSMTPSettingSessionTest = ZTAdminSessionTest;
using ZTDeviceDatetimeSessionTest = ZTAdminSessionTest;
using ZTAdminOperationsTest = ZTAdminSessionTest;

TEST_F(ZTSMTPSettingSessionTest, AnUntypedPasswordLeavesTheServersPasswordAlone)
{
    // The seeded value plays a password already saved on the device. The loop first sends an empty
    // password and then a typed one, so both paths run against the same stored value.
    admin.smtp[QStringLiteral("SMTP_PWD")] = QStringLiteral("server-kept");
    for (const QString typed : {QString(), QStringLiteral("n<ew")}) {
        SCOPED_TRACE(typed.toStdString());
        ZTSMTPSettingModel setting;
        setting.setSMTP_ADDR(QStringLiteral("smtp.example.org"));
        setting.setSMTP_USER(QStringLiteral("faxes"));
        setting.setEMAIL_ADDR_FROM(QStringLiteral("fax@example.org"));
        setting.setSMTP_PWD(typed);
        track(ZTSMTPSettingSession::setSetting(setting, device, outcome.success(), outcome.failure()));
        ASSERT_TRUE(waitForClose());
        // `last()` picks the command sent in this pass, since the first pass's command may also be
        // listed.
        const QString sent = commandTexts(QStringLiteral("SET_PUB_SMTP_SETTING")).last();
        // The `<SMTP_PWD>` tag is left out of the command entirely when nothing was typed, not
        // sent empty. That is why the server keeps "server-kept" in the first pass.
        EXPECT_EQ(sent.contains(QLatin1String("<SMTP_PWD>")), !typed.isEmpty());
        EXPECT_EQ(admin.smtp.value(QStringLiteral("SMTP_PWD")), typed.isEmpty() ? QStringLiteral("server-kept") : typed);
    }
    // Both passes must reach the success callback.
    EXPECT_EQ(outcome.successes, 2);

    std::optional<ZTSMTPSettingModel> read;
    track(ZTSMTPSettingSession::getSettingFromDevice(device, [&](const ZTSMTPSettingModel &s) { read = s; }, outcome.failure()));
    ASSERT_TRUE(waitForClose());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->SMTP_ADDR(), QStringLiteral("smtp.example.org"));
    EXPECT_EQ(read->SMTP_USER(), QStringLiteral("faxes"));
    EXPECT_EQ(read->EMAIL_ADDR_FROM(), QStringLiteral("fax@example.org"));
    // The server now holds "n<ew", yet the read-back model carries no password, so reading never
    // hands the stored password to the caller.
    EXPECT_TRUE(read->SMTP_PWD().isEmpty());
}

TEST_F(ZTDeviceDatetimeSessionTest, ReadsClockSynchronisationInAnyCase)
{
    // Only a case-insensitive "true" counts as synchronised. "TRUE" and "true" read as true, while
    // "FALSE" and "1" read as false.
    for (const char *sync : {"TRUE", "true", "FALSE", "1"}) {
        SCOPED_TRACE(sync);
        // Replacing `admin.clock` on each pass means the read sees only these three keys.
        admin.clock = {{QStringLiteral("YEAR"), QStringLiteral("2026")},
                       {QStringLiteral("FSK_SYNC"), QLatin1String(sync)},
                       {QStringLiteral("FSK_TIME_ZONE"), QStringLiteral("-480")}};
        std::optional<ZTDeviceDatetimeModel> read;
        track(ZTDeviceDatetimeSession::getDatetimeFromDevice(
            device, [&](const ZTDeviceDatetimeModel &d) { read = d; }, outcome.failure()));
        ASSERT_TRUE(waitForClose());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->FSK_SYNC(), QByteArray(sync).toLower() == "true");
        EXPECT_EQ(read->YEAR(), QStringLiteral("2026"));
        // The time-zone text is passed through unchanged as a string, sign included.
        EXPECT_EQ(read->FSK_TIME_ZONE(), QStringLiteral("-480"));
    }
}

TEST_F(ZTDeviceDatetimeSessionTest, SetsTheClockAndReportsARefusalAs18)
{
    ZTDeviceDatetimeModel datetime;
    datetime.setYEAR(QStringLiteral("2027"));
    datetime.setFSK_SYNC(true);
    datetime.setFSK_TIME_ZONE(QStringLiteral("-60"));
    track(ZTDeviceDatetimeSession::setDatetime(datetime, device, outcome.success(), outcome.failure()));
    ASSERT_TRUE(waitForClose());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(admin.clock.value(QStringLiteral("YEAR")), QStringLiteral("2027"));
    // On the wire the sync flag is written as upper-case "TRUE", whichever spelling the reader
    // accepts.
    EXPECT_EQ(admin.clock.value(QStringLiteral("FSK_SYNC")), QStringLiteral("TRUE"));

    // This handler overrides the server's normal reply so that `SET_TIME_SETTING` is answered with
    // `<FEEDBACK>ERROR</FEEDBACK>`.
    server.setHandler(QStringLiteral("SET_TIME_SETTING"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
        c.reply(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK>"));
    });
    track(ZTDeviceDatetimeSession::setDatetime(datetime, device, outcome.success(), outcome.failure()));
    ASSERT_TRUE(waitForClose());
    // The success count stays at 1 from the first call: a refused command goes only to the failure
    // callback, with `CommandFailed`.
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
}

// Connection and login outcome.failures reach the caller with their own status.
TEST_F(ZTAdminOperationsTest, LoginFailuresReachTheFailureCallback)
{
    // A digest of a different password makes the login fail while the connection itself succeeds.
    device->endpointValue.passwordDigest = ZTString::ztMD5(QStringLiteral("wrong"));
    track(ZTSMTPSettingSession::getSettingFromDevice(device, [](const ZTSMTPSettingModel &) {}, outcome.failure()));
    ASSERT_TRUE(waitForClose());
    EXPECT_EQ(outcome.failures, 1);
    // The failure carries `WrongPassword`, not a generic command failure.
    EXPECT_EQ(outcome.status, ZTSessionStatus::WrongPassword);
}

TEST_F(ZTAdminOperationsTest, EveryOperationWithoutASuccessCallbackStartsNothing)
{
    // All fifteen factories are given a null success callback. Each must return `nullptr`, open no
    // connection and leave the failure callback uncalled. The fax queue query handles the same
    // case differently: it reports `CommandFailed`.
    const std::function<ZTDeviceSession *()> operations[] = {
        [&] { return ZTDeviceInfoSession::getInformationFromDevice(device, nullptr, outcome.failure()); },
        [&] { return ZTFaxSettingSession::getFaxSettingFromDevice(device, QStringLiteral("1"), nullptr, outcome.failure()); },
        [&] { return ZTFaxSettingSession::setFaxSetting({}, device, nullptr, outcome.failure()); },
        [&] { return ZTDeviceUserSession::getUserNamesFromDevice(device, nullptr, outcome.failure()); },
        [&] { return ZTDeviceUserSession::getUserListFromDevice(device, nullptr, outcome.failure()); },
        [&] { return ZTDeviceUserSession::getUserInfoWithName(QStringLiteral("a"), device, nullptr, outcome.failure()); },
        [&] { return ZTDeviceUserSession::addUser({}, device, nullptr, outcome.failure()); },
        [&] { return ZTDeviceUserSession::deleteUser({}, device, nullptr, outcome.failure()); },
        [&] { return ZTDeviceUserSession::updateUser({}, device, nullptr, outcome.failure()); },
        [&] { return ZTSMTPSettingSession::getSettingFromDevice(device, nullptr, outcome.failure()); },
        [&] { return ZTSMTPSettingSession::setSetting({}, device, nullptr, outcome.failure()); },
        [&] { return ZTNetworkSettingSession::getSettingFromDevice(device, nullptr, outcome.failure()); },
        [&] { return ZTNetworkSettingSession::setSetting({}, device, nullptr, outcome.failure()); },
        [&] { return ZTDeviceDatetimeSession::getDatetimeFromDevice(device, nullptr, outcome.failure()); },
        [&] { return ZTDeviceDatetimeSession::setDatetime({}, device, nullptr, outcome.failure()); },
    };
    for (const auto &operation : operations)
        EXPECT_EQ(operation(), nullptr);
    // The short wait gives any stray connection attempt time to reach the server before the count
    // is checked.
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_EQ(outcome.failures, 0);
}

} // namespace
