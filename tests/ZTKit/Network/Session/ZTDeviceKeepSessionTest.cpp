#include "Model/Device/ZTSessionStatus.h"
#include "Network/Session/ZTDeviceKeepSession.h"
#include "Network/Session/ZTMemorySessionDevice.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/FaxServer/ZTFaxTestServer.h"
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
    // Three rounds of every way: the lost connection, then two new local
    // ones; a lookup in each round.
    EXPECT_EQ(server.connectionCount() - connectionsBefore, 2);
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

} // namespace
