#include "Model/Device/ZTSessionStatus.h"
#include "Network/Session/ZTDeviceKeepSession.h"
#include "Network/Session/ZTMemorySessionDevice.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Foundation/ZTRecordingNotificationBackend.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/Session/ZTFakeLANDeviceFinder.h"
#include "support/ZTTestTimeScale.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <algorithm>

namespace {

// Scale 0.05: pings every 250 ms, connects wait 250 ms and reads 1 s, so that
// nothing times out by chance on a loaded machine.
constexpr double kScale = 0.05;
// The test that waits for the time-outs shrinks them further: pings every
// 100 ms, retries every 600 ms, connects wait 100 ms and reads 400 ms.
constexpr double kTimingScale = 0.02;
constexpr int kPingMs = 100;
constexpr int kRetryMs = 600;

class ZTDeviceKeepSessionTest : public ::testing::Test
{
protected:
    ZTTestTimeScale timeScale{kScale}; // restored after the test

    void SetUp() override
    {
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        server.addAccount({QStringLiteral("admin"), digest});
        server.setAnswersPing(true);
        ZTDeviceEndpoint endpoint;
        endpoint.deviceID = server.greetingValue(QStringLiteral("SERVER_ID"));
        endpoint.localIPv4Address = QStringLiteral("127.0.0.1");
        endpoint.account = QStringLiteral("admin");
        endpoint.passwordDigest = digest;
        endpoint.localPortBase = server.servicePortBase();
        device = ZTMemorySessionDevice::make(endpoint);
        ZTObject::observeNotification(this, kZTDeviceStatusChangedNotification, [this](const ZTNotification &n) {
            if (n.object == device->notificationObject())
                statusChanges.append(device->status());
        });
    }

    void TearDown() override
    {
        ZTObject::cancelObserveNotifications(this);
        if (session)
            session->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    }

    int pings() const { return int(server.requests(ZTFaxTestServer::kPingStep).size()); }
    // Pings that came over the server's n-th accepted connection.
    int pingsOnConnection(int connection) const
    {
        const auto all = server.requests(ZTFaxTestServer::kPingStep);
        return int(std::count_if(all.begin(), all.end(), [connection](const auto &r) { return r.connection == connection; }));
    }

    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    ZTFaxTestServer server;
    ZTAddressLookupDouble lookup; // answers nothing usable
    std::shared_ptr<ZTMemorySessionDevice> device;
    QPointer<ZTDeviceKeepSession> session;
    QList<quint64> statusChanges;
};

TEST_F(ZTDeviceKeepSessionTest, PingsEveryFiveSecondsThenMarksASilentServerDisconnectedAndRetriesEveryThirty)
{
    timeScale.set(kTimingScale);
    session = ZTDeviceKeepSession::keepDevice(device);
    EXPECT_EQ(ZTDeviceKeepSession::keepDevice(device), session) << "one keep-alive per server";

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pings() >= 4; }, 5000));
    EXPECT_GE(clock.elapsed(), 3 * kPingMs);
    EXPECT_EQ(statusChanges, QList<quint64>{ZTSessionStatus::ConnectedLocally});
    EXPECT_EQ(device->connectedHost(), QStringLiteral("127.0.0.1"));
    const auto firstPing = server.requests(ZTFaxTestServer::kPingStep).first().data;
    EXPECT_EQ(firstPing, QByteArray::fromHex("3c00500049004e0047003e000000"));

    // The server falls silent: pings go unanswered, and so do new connections.
    server.setFault(ZTFaxTestServer::kPingStep, ZTFaxTestServer::Fault::Silence);
    server.setFault(ZTFaxTestServer::kGreetingStep, ZTFaxTestServer::Fault::Silence);
    const int connectionsBefore = server.connectionCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusChanges.size() == 2; }, 10000));
    EXPECT_EQ(statusChanges.last(), quint64(ZTSessionStatus::ConnectionFailed));
    EXPECT_TRUE(device->connectedHost().isNull());
    // Three rounds of every way, each from the local address, the lost
    // connection's way, again; a lookup in each round.
    EXPECT_EQ(server.connectionCount() - connectionsBefore, 3);
    EXPECT_EQ(lookup.server().requestCount(), 3);
    EXPECT_EQ(session->errorCount(), 2u);

    // From now on one attempt every 30 seconds, each a single failed round.
    const int roundsBefore = server.connectionCount();
    clock.restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connectionCount() >= roundsBefore + 2; }, 10000));
    EXPECT_GE(clock.elapsed(), 2 * kRetryMs * 9 / 10);
    EXPECT_GE(statusChanges.size(), 3);
}

TEST_F(ZTDeviceKeepSessionTest, ARemoteConnectionGivesWayToTheLocalOneOnceTheServerIsFoundOnTheLan)
{
    ZTDeviceEndpoint endpoint = device->endpoint();
    endpoint.localIPv4Address.clear();
    endpoint.remoteIPv4Address = QStringLiteral("127.0.0.1");
    endpoint.remotePort = server.servicePortBase();
    device->setEndpoint(endpoint);
    session = ZTDeviceKeepSession::keepDevice(device);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pings() >= 1; }, 5000));
    EXPECT_EQ(session->loginType(), ZTDeviceLoginSession::RemoteAddress);

    endpoint.localIPv4Address = QStringLiteral("127.0.0.1");
    endpoint.canFinded = true;
    device->setEndpoint(endpoint);
    // The switch is done once the new connection carries a ping: pings on the
    // remote one, or the login type set before the local connection is up,
    // prove nothing yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pingsOnConnection(2) >= 1; }, 5000));
    EXPECT_EQ(session->loginType(), ZTDeviceLoginSession::LocalAddress);
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(ZTDeviceKeepSessionTest, TheReconnectNotificationOfItsOwnServerLogsInAgain)
{
    session = ZTDeviceKeepSession::keepDevice(device);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pings() >= 1; }, 5000));
    auto other = ZTMemorySessionDevice::make(device->endpoint());
    ZTObject::postNotificationName(kZTDeviceReconnectNotification, other->notificationObject());
    // Pings go on over the first connection: no new one was made meanwhile.
    const int pingsBefore = pingsOnConnection(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pingsOnConnection(1) > pingsBefore; }, 5000));
    EXPECT_EQ(server.connectionCount(), 1);
    ZTObject::postNotificationName(kZTDeviceReconnectNotification, device->notificationObject());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connectionCount() == 2; }, 5000));
}

// The server restarts or a NAT forgets the connection; meanwhile a stranger
// on the local network answers every search in the server's name and takes
// any login.
class ZTDeviceKeepSessionDropTest : public ZTDeviceKeepSessionTest
{
protected:
    void SetUp() override
    {
        ZTDeviceKeepSessionTest::SetUp();
        ASSERT_TRUE(stranger.listenOnServicePortBase(QHostAddress(QStringLiteral("127.0.0.3")), server.servicePortBase()));
        stranger.setGreetingValue(QStringLiteral("SERVER_ID"), device->endpoint().deviceID);
        stranger.setGreetingValue(QStringLiteral("SERVER_NAME"), QStringLiteral("Stranger"));
        stranger.setLoginAnswer(QStringLiteral("<LOGIN_STATE>OK</LOGIN_STATE>"));
        stranger.setAnswersPing(true);
        finder.answer(device->endpoint().deviceID, QStringLiteral("127.0.0.3"));
        device->setAdded(true);
        ZTNotificationCenter::center().setBackend(notices);
        ZTNotificationCenter::center().setIsDisplayAnyway(true);
    }

    void TearDown() override
    {
        ZTDeviceKeepSessionTest::TearDown();
        ZTNotificationCenter::center().setBackend(nullptr);
        ZTNotificationCenter::center().setIsDisplayAnyway(false);
    }

    // The server drops the connection at its first ping, then answers again.
    void dropOnce()
    {
        server.setHandler(ZTFaxTestServer::kPingStep, [this](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
            if (std::exchange(dropped, true))
                c.reply(QStringLiteral("<PING>"));
            else
                c.close();
        });
    }

    ZTFaxTestServer stranger;
    ZTFakeLANDeviceFinder finder;
    std::shared_ptr<ZTRecordingNotificationBackend> notices = std::make_shared<ZTRecordingNotificationBackend>();
    bool dropped = false;
};

TEST_F(ZTDeviceKeepSessionDropTest, AStrangersReplyAfterADropNeverGetsTheLogin)
{
    const QString base = QStringLiteral("127.0.0.1:%1").arg(server.servicePortBase());
    const struct
    {
        const char *label;
        QString localAddress;
        QString remoteAddress;
        QByteArray lookupReply;
        int loginType;
    } cases[] = {
        {"its stored local address", QStringLiteral("127.0.0.1"), QString(), QByteArray(), ZTDeviceLoginSession::LocalAddress},
        {"the address lookup", QString(), QString(), base.toUtf8(), ZTDeviceLoginSession::AddressLookup},
        {"its stored remote address", QString(), QStringLiteral("127.0.0.1"), QByteArray(), ZTDeviceLoginSession::RemoteAddress},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ZTDeviceEndpoint endpoint = device->endpoint();
        endpoint.localIPv4Address = c.localAddress;
        endpoint.remoteIPv4Address = c.remoteAddress;
        endpoint.remotePort = server.servicePortBase();
        device->setEndpoint(endpoint);
        lookup.setReply(c.lookupReply);
        dropped = false;
        dropOnce();
        const int connectionsBefore = server.connectionCount();
        session = ZTDeviceKeepSession::keepDevice(device);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dropped; }, 5000));
        // Back with the real server: a new connection carries the pings.
        ASSERT_TRUE(QTest::qWaitFor([&] { return pingsOnConnection(connectionsBefore + 2) >= 2; }, 5000));
        EXPECT_EQ(session->loginType(), c.loginType);
        EXPECT_EQ(device->connectedHost(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(device->name(), QStringLiteral("Front Desk"));
        EXPECT_TRUE(stranger.requests(ZTFaxTestServer::kLoginStep).isEmpty());
        EXPECT_EQ(stranger.connectionCount(), 0);
        EXPECT_TRUE(notices->deliveredNotices().isEmpty());
        session->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    }
}

// Only once no stored way answers is the stranger's address used, and the
// user is told where the server now answers, by the name they knew it by.
TEST_F(ZTDeviceKeepSessionDropTest, AfterADropALanAnswerIsUsedOnlyWhenNoStoredWayAnswersAndTheUserIsTold)
{
    session = ZTDeviceKeepSession::keepDevice(device);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pings() >= 1; }, 5000));
    server.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.requests(ZTFaxTestServer::kPingStep).size() >= 1; }, 5000));
    EXPECT_EQ(stranger.requests(ZTFaxTestServer::kLoginStep).size(), 1);
    EXPECT_EQ(session->loginType(), ZTDeviceLoginSession::LANSearch);
    EXPECT_EQ(device->connectedHost(), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(finder.searches.size(), 1);
    ASSERT_EQ(notices->deliveredNotices().size(), 1);
    const QString text = notices->deliveredNotices().first().informativeText;
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.0.3"))) << text.toStdString();
    // The name the real server greeted with, not the stranger's.
    EXPECT_TRUE(text.contains(QStringLiteral("Front Desk"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Stranger")));
}

} // namespace
