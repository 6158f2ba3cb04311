#include "Network/Admin/ZTDeviceDatetimeSession.h"
#include "Network/Admin/ZTDeviceInfoSession.h"
#include "Network/Admin/ZTDeviceUserSession.h"
#include "Network/Admin/ZTNetworkSettingSession.h"
#include "Network/Admin/ZTSMTPSettingSession.h"

#include "ZTAdminSessionFixture.h"

#include <functional>

namespace {

using ZTAdminReplyChunkingTest = ZTAdminSessionTest;

// One session kind, by the action its command carries.
struct SessionCase
{
    const char *action;
    std::function<ZTDeviceSession *()> start;
};

// TCP may hand a reply over in any number of reads: every administration
// session waits for the reply's closing zero unit, whatever the cut (3 bytes
// splits characters too) and however slowly the pieces come, within the read
// time-out of each read.
TEST_F(ZTAdminReplyChunkingTest, EverySessionPutsTogetherARepliesCutIntoPieces)
{
    admin.users.append({QStringLiteral("clerk"), {{QStringLiteral("EXT_NUM"), QStringLiteral("802")}}});
    const auto succeeded = [this](const auto &...) { ++outcome.successes; };
    const SessionCase cases[] = {
        {"GET_SVR_INFO", [&] { return ZTDeviceInfoSession::getInformationFromDevice(device, succeeded, outcome.failure()); }},
        {"GET_USER_INFO",
         [&] { return ZTDeviceUserSession::getUserInfoWithName(QStringLiteral("admin"), device, succeeded, outcome.failure()); }},
        {"ADD_USER",
         [&] {
             ZTDeviceUserModel user = ZTDeviceUserModel::userWithName(QStringLiteral("new"));
             user.setPassword(QStringLiteral("pw"));
             return ZTDeviceUserSession::addUser(user, device, succeeded, outcome.failure());
         }},
        {"DELETE_USER",
         [&] {
             return ZTDeviceUserSession::deleteUser(ZTDeviceUserModel::userWithName(QStringLiteral("clerk")), device,
                                                    succeeded, outcome.failure());
         }},
        {"GET_PUB_SMTP_SETTING", [&] { return ZTSMTPSettingSession::getSettingFromDevice(device, succeeded, outcome.failure()); }},
        {"SET_PUB_SMTP_SETTING",
         [&] { return ZTSMTPSettingSession::setSetting(ZTSMTPSettingModel(), device, succeeded, outcome.failure()); }},
        {"GET_NETWORK_SETTING", [&] { return ZTNetworkSettingSession::getSettingFromDevice(device, succeeded, outcome.failure()); }},
        {"GET_TIME_SETTING", [&] { return ZTDeviceDatetimeSession::getDatetimeFromDevice(device, succeeded, outcome.failure()); }},
        {"SET_TIME_SETTING",
         [&] { return ZTDeviceDatetimeSession::setDatetime(ZTDeviceDatetimeModel(), device, succeeded, outcome.failure()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        outcome = {};
        server.setReplyChunking(QLatin1String(c.action), 3, 2);
        track(c.start());
        ASSERT_TRUE(waitForClose());
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0) << outcome.status << " " << outcome.message.toStdString();
        EXPECT_EQ(server.requests(QLatin1String(c.action)).size(), 1);
    }
}

// A reply that never ends its text is not kept growing: past any real
// reply's length the command fails (status 18) and the connection is closed,
// long before the server gives up streaming.
TEST_F(ZTAdminReplyChunkingTest, AReplyThatNeverEndsFailsTheCommandAndClosesTheConnection)
{
    const auto succeeded = [this](const auto &...) { ++outcome.successes; };
    const SessionCase cases[] = {
        {"GET_PUB_SMTP_SETTING", [&] { return ZTSMTPSettingSession::getSettingFromDevice(device, succeeded, outcome.failure()); }},
        {"GET_USER_INFO",
         [&] { return ZTDeviceUserSession::getUserInfoWithName(QStringLiteral("admin"), device, succeeded, outcome.failure()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        outcome = {};
        server.setFault(QLatin1String(c.action), ZTFaxTestServer::Fault::EndlessReply);
        track(c.start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.done(); }, 30000));
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, 18);
        ASSERT_TRUE(waitForClose());
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.connections().isEmpty(); }, 5000));
    }
}

} // namespace
