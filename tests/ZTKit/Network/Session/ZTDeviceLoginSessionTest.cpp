/*
 * Runs ZTDeviceLoginSession through its chain of ways to reach a server against a local
 * ZTFaxTestServer, an address-lookup double and a fake LAN finder. The tests expect the ways in
 * this order: stored local address, address lookup, stored remote address, then LAN search.
 * StrategyProbe writes each failed way's status, and the way of the last login, into a StrategyLog
 * owned by the fixture. start() takes a probe from the session registry and logs it in on the
 * command port, and waitForOutcome() spins the event loop until a block fires. Endpoint edits go
 * through endpoint() and then apply(), and SetUp pins the helper's network status, which TearDown
 * restores.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Session/ZTDeviceLoginSession.h"
#include "Network/Session/ZTMemorySessionDevice.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/Session/ZTFakeLANDeviceFinder.h"
#include "support/ZTTestTimeScale.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTest>

namespace {

// What a probe saw; outlives the probe, which a failure releases.
struct StrategyLog
{
    // One entry per failed way, in the order the session gave them up; the tests compare the whole
    // list.
    QList<int> reasons;            // every way that failed
    // Stays -1 while no login has succeeded, so a test can tell "never logged in" from any way's
    // value.
    int successfulLoginType = -1;  // the way of the last login
};

// Watches the fallback chain without changing it; the log pointer must be set before loginDevice,
// because both hooks write through it.
class StrategyProbe : public ZTDeviceLoginSession
{
public:
    StrategyLog *log = nullptr;

protected:
    // Called for each way that fails; the status is logged first, and the base class is then
    // called so the session moves on to the next way or ends.
    void socketDidDisconnectWithReason(int status) override
    {
        log->reasons.append(status);
        ZTDeviceLoginSession::socketDidDisconnectWithReason(status);
    }

    // Replaces the base success hook with a record of the way used plus the success block; the
    // tests that check the device record show it already updated by the time this runs.
    void loginDeviceSuccessWithStatus(int status) override
    {
        log->successfulLoginType = loginType();
        performSuccessBlock();
    }
};

// The account carries extension "805" and permission 3, which the login copies into the device
// record, as ALoginRefreshesTheRecordAndAnnouncesWhatChanged checks.
class ZTDeviceLoginSessionTest : public ::testing::Test
{
protected:
    ZTTestTimeScale timeScale{0.1}; // restored after the test

    void SetUp() override
    {
        // Saved so TearDown can put the process-wide helper back; each test here starts from
        // status 2, and the LAN test later also tries 0.
        previousNetworkStatus = ZTHelper::helper().networkStatus();
        ZTHelper::helper().networkStatusDidChange(2);
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        // Extension "805" and permission 3, checked in
        // ALoginRefreshesTheRecordAndAnnouncesWhatChanged.
        server.addAccount({QStringLiteral("admin"), digest, QStringLiteral("805"), 3});
        ZTDeviceEndpoint endpoint;
        endpoint.deviceID = server.greetingValue(QStringLiteral("SERVER_ID"));
        // Nothing listens on 127.0.0.3: the local address is refused at once.
        endpoint.localIPv4Address = QStringLiteral("127.0.0.3");
        endpoint.account = QStringLiteral("admin");
        endpoint.passwordDigest = digest;
        endpoint.localPortBase = server.servicePortBase();
        device = ZTMemorySessionDevice::make(endpoint);
    }

    void TearDown() override
    {
        // Closing releases the session; waiting for the QPointer to clear keeps a session from one
        // test running into the next.
        if (session)
            session->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
        ZTHelper::helper().networkStatusDidChange(previousNetworkStatus);
    }

    void start()
    {
        // The registry hands out one session per device ID, which is why loops wait for the last
        // session to be released before they call start() again.
        auto *probe = ZTDeviceSession::sessionWithDeviceID<StrategyProbe>(device->endpoint().deviceID);
        // Reset before the probe gets the pointer, so hooks from the last run can't show up in
        // this run's log.
        log = {};
        probe->log = &log;
        probe->setSuccessBlock([this] { ++successes; });
        probe->setFailureBlock([this](int status, const QString &) { failureStatus = status; });
        session = probe;
        // Given the device itself rather than a copy of its endpoint, so the test can read name,
        // status and host from the device afterwards.
        probe->loginDevice(device, ZTDeviceLoginSession::kCommandPort);
    }

    // True once either block has fired; a failure status is never below zero, so -1 means no
    // failure yet.
    bool waitForOutcome() { return QTest::qWaitFor([&] { return successes > 0 || failureStatus >= 0; }, 5000); }

    // Returns a copy kept in the fixture; edits only reach the device when apply() runs, and a
    // second call to endpoint() throws away edits not yet applied.
    ZTDeviceEndpoint &endpoint()
    {
        m_endpoint = device->endpoint();
        return m_endpoint;
    }
    void apply() { device->setEndpoint(m_endpoint); }

    // The lookup reply format the session accepts: host, colon, the server's port base.
    QString baseAddress() const { return QStringLiteral("127.0.0.1:%1").arg(server.servicePortBase()); }

    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    qint64 previousNetworkStatus = -1;
    ZTFaxTestServer server;
    ZTAddressLookupDouble lookup;
    std::shared_ptr<ZTMemorySessionDevice> device;
    QPointer<StrategyProbe> session;
    StrategyLog log;
    int successes = 0;
    int failureStatus = -1;

private:
    ZTDeviceEndpoint m_endpoint;
};

TEST_F(ZTDeviceLoginSessionTest, FallsBackFromADeadLocalAddressToTheLookedUpAddressOnTheMappedCommandPort)
{
    // The lookup names the real server, so the fallback from the refused local address ends there.
    lookup.setReply(baseAddress().toUtf8());
    start();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(successes, 1);
    // Only the refused local address failed; the lookup way worked at its first try.
    EXPECT_EQ(log.reasons, QList<int>{ZTSessionStatus::ConnectionFailed});
    EXPECT_EQ(log.successfulLoginType, ZTDeviceLoginSession::AddressLookup);
    EXPECT_EQ(lookup.requestedIDs(), QStringList{QStringLiteral("00A1B2C3")});
    // One connection: the refused local attempt never reached the server, and the lookup way
    // connected once.
    ASSERT_EQ(server.connections().size(), 1);
    EXPECT_EQ(server.connections().first()->portType(), ZTDeviceLoginSession::kCommandPort);
    EXPECT_TRUE(server.connections().first()->isLoggedIn());
}

TEST_F(ZTDeviceLoginSessionTest, AnUnusableLookupReplyFailsThatWayWithStatus13AndMovesOn)
{
    // An empty host, port 0 and an empty body: each is unusable, so the lookup way fails and the
    // stored remote address is tried next.
    for (const QByteArray reply : {QByteArray(":13001"), QByteArray("10.1.2.3:0"), QByteArray()}) {
        SCOPED_TRACE(reply.toStdString());
        lookup.setReply(reply);
        ZTDeviceEndpoint &changed = endpoint();
        changed.remoteIPv4Address = QStringLiteral("127.0.0.1");
        changed.remotePort = server.servicePortBase();
        apply();
        successes = 0;
        start();
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(successes, 1);
        // Local refused, lookup unusable, then success by the remote address, so exactly two
        // failures.
        EXPECT_EQ(log.reasons,
                  (QList<int>{ZTSessionStatus::ConnectionFailed, ZTSessionStatus::AddressLookupFailed}));
        EXPECT_EQ(log.successfulLoginType, ZTDeviceLoginSession::RemoteAddress);
        // Released before the next reply is tried, so the registry gives the next start() a new
        // probe.
        session->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    }
}

TEST_F(ZTDeviceLoginSessionTest, AFailedLookupRequestMovesOnWithStatus13)
{
    lookup.setReply(ZTHttpsTestResponse::serverError());
    start();
    ASSERT_TRUE(waitForOutcome());
    // No stored remote address, no search answer: the last way's status is reported.
    EXPECT_EQ(failureStatus, ZTSessionStatus::ConnectionFailed);
    // Three failed ways: local refused, lookup failed, then the last way with nothing to answer.
    EXPECT_EQ(log.reasons, (QList<int>{ZTSessionStatus::ConnectionFailed, ZTSessionStatus::AddressLookupFailed,
                                            ZTSessionStatus::ConnectionFailed}));
}

TEST_F(ZTDeviceLoginSessionTest, TheAddressFoundOnTheLanIsReachedOnTheServicePortItself)
{
    ZTFakeLANDeviceFinder finder;
    finder.answer(QStringLiteral("00A1B2C3"), QStringLiteral("127.0.0.1"));
    // The stored remote address is dead and carries a remote base port that
    // must not leak into the local connection.
    ZTDeviceEndpoint &changed = endpoint();
    changed.remoteIPv4Address = QStringLiteral("127.0.0.3");
    // A port base that differs from the server's, so a connection on it would miss the server.
    changed.remotePort = 40001;
    apply();
    start();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(log.successfulLoginType, ZTDeviceLoginSession::LANSearch);
    EXPECT_EQ(finder.searches, QStringList{QStringLiteral("00A1B2C3")});
    ASSERT_EQ(server.connections().size(), 1);
    // The command port on the address the search found shows that the local port base was used,
    // not 40001.
    EXPECT_EQ(server.connections().first()->portType(), ZTDeviceLoginSession::kCommandPort);
}

TEST_F(ZTDeviceLoginSessionTest, ALanSearchWithoutAnswerOrWithoutANetworkEndsTheLogin)
{
    ZTFakeLANDeviceFinder finder;
    // With status 0 the search is skipped, yet the login still ends with ConnectionFailed after
    // the same three failed ways.
    for (const qint64 networkStatus : {qint64(2), qint64(0)}) {
        SCOPED_TRACE(networkStatus);
        ZTHelper::helper().networkStatusDidChange(networkStatus);
        finder.searches.clear();
        failureStatus = -1;
        start();
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(failureStatus, ZTSessionStatus::ConnectionFailed);
        EXPECT_EQ(log.reasons.size(), 3);
        EXPECT_EQ(finder.searches.size(), networkStatus == 2 ? 1 : 0);
        // Waited for here, not only in TearDown, because the next pass's start() needs the
        // registry free of this session.
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    }
}

TEST_F(ZTDeviceLoginSessionTest, ARefusedLoginEndsAtOnceWithoutTryingFurtherWays)
{
    ZTDeviceEndpoint &changed = endpoint();
    changed.localIPv4Address = QStringLiteral("127.0.0.1");
    changed.passwordDigest = ZTString::ztMD5(QStringLiteral("wrong"));
    apply();
    start();
    ASSERT_TRUE(waitForOutcome());
    // A refusal from the server ends the chain: no way is logged as failed and the lookup service
    // is never asked.
    EXPECT_EQ(failureStatus, ZTSessionStatus::WrongPassword);
    EXPECT_TRUE(log.reasons.isEmpty());
    EXPECT_EQ(lookup.server().requestCount(), 0);
}

TEST_F(ZTDeviceLoginSessionTest, ALoginRefreshesTheRecordAndAnnouncesWhatChanged)
{
    ZTDeviceEndpoint &changed = endpoint();
    changed.localIPv4Address = QStringLiteral("127.0.0.1");
    apply();
    QList<QString> posted;
    // Only its address matters: it serves as the observer key and for cancelling both observations
    // at the end.
    const int observer = 0;
    for (const QString &name : {kZTDeviceStatusChangedNotification, kZTDeviceUpdatedNotification}) {
        ZTObject::observeNotification(&observer, name, [&posted, this](const ZTNotification &notification) {
            EXPECT_EQ(notification.object, device->notificationObject());
            posted.append(notification.name);
        });
    }
    start();
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(successes, 1);
    EXPECT_EQ(device->name(), QStringLiteral("Front Desk"));
    EXPECT_EQ(device->status(), quint64(ZTSessionStatus::ConnectedLocally));
    EXPECT_EQ(device->connectedHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(device->extension(), QStringLiteral("805"));
    EXPECT_EQ(device->permission(), 3u);
    // One update, the status change, then a second update, in the order the login posts them.
    EXPECT_EQ(posted, (QList<QString>{kZTDeviceUpdatedNotification, kZTDeviceStatusChangedNotification,
                                      kZTDeviceUpdatedNotification}));

    // A second login with nothing new announces nothing.
    session->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    posted.clear();
    successes = 0;
    start();
    ASSERT_TRUE(waitForOutcome());
    // Same name, status, host, extension and permission as before, so nothing is posted.
    EXPECT_TRUE(posted.isEmpty());
    ZTObject::cancelObserveNotifications(&observer);
}

TEST_F(ZTDeviceLoginSessionTest, AnotherServersGreetingLeavesTheRecordsNameAlone)
{
    ZTDeviceEndpoint &changed = endpoint();
    changed.localIPv4Address = QStringLiteral("127.0.0.1");
    changed.deviceID = QStringLiteral("FFFF0000");
    apply();
    start();
    ASSERT_TRUE(waitForOutcome());
    // The greeting's ID doesn't match the stored one, so the login stops before anything from the
    // greeting reaches the record.
    EXPECT_EQ(failureStatus, ZTSessionStatus::WrongServer);
    EXPECT_TRUE(device->name().isEmpty());
}

// A command's connection is lost (a server restart, a NAT time-out) while a
// stranger answers LAN searches in the server's name and takes any login:
// the session logs in again by the stored ways, the one that just worked
// first, and the stranger never hears from it.
TEST_F(ZTDeviceLoginSessionTest, AConnectionLostDuringTheCommandLogsInAgainByTheStoredWaysFirst)
{
    ZTFaxTestServer stranger;
    // Same port base as the real server, so a connection aimed at the wrong host would reach the
    // stranger.
    ASSERT_TRUE(stranger.listenOnServicePortBase(QHostAddress(QStringLiteral("127.0.0.4")), server.servicePortBase()));
    stranger.setGreetingValue(QStringLiteral("SERVER_ID"), device->endpoint().deviceID);
    stranger.setLoginAnswer(QStringLiteral("<LOGIN_STATE>OK</LOGIN_STATE>"));
    ZTFakeLANDeviceFinder finder;
    finder.answer(device->endpoint().deviceID, QStringLiteral("127.0.0.4"));
    const struct
    {
        const char *label;
        QString localAddress;
        QString remoteAddress;
        QByteArray lookupReply;
        int loginType;
    } cases[] = {
        {"its local address", QStringLiteral("127.0.0.1"), QString(), QByteArray(), ZTDeviceLoginSession::LocalAddress},
        {"the address lookup", QString(), QString(), baseAddress().toUtf8(), ZTDeviceLoginSession::AddressLookup},
        {"its remote address", QString(), QStringLiteral("127.0.0.1"), QByteArray(), ZTDeviceLoginSession::RemoteAddress},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ZTDeviceEndpoint &changed = endpoint();
        changed.localIPv4Address = c.localAddress;
        changed.remoteIPv4Address = c.remoteAddress;
        changed.remotePort = server.servicePortBase();
        apply();
        lookup.setReply(c.lookupReply);
        log = {};
        // Counts logins seen by the success block; a reference capture is enough because the loop
        // waits until the session is released.
        int logins = 0;
        // Counts run on across the passes, so each pass measures from its own starting point.
        const int connectionsBefore = server.connectionCount();
        auto *probe = ZTDeviceSession::sessionWithDeviceID<StrategyProbe>(device->endpoint().deviceID);
        session = probe;
        probe->log = &log;
        probe->setSuccessBlock([&] {
            // Stays connected after the first login: the server drops it.
            if (++logins == 1)
                server.connections().last()->close();
        });
        probe->loginDevice(device, ZTDeviceLoginSession::kCommandPort);
        ASSERT_TRUE(QTest::qWaitFor([&] { return logins == 1; }, 5000));
        // performSuccessBlock clears the block; the second login is seen by its connection.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.connectionCount() == connectionsBefore + 2; }, 5000));
        // One login per connection, so the second login's request shows up as connectionsBefore +
        // 2.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests(ZTFaxTestServer::kLoginStep).size() == connectionsBefore + 2; }, 5000));
        EXPECT_EQ(log.successfulLoginType, c.loginType);
        EXPECT_EQ(stranger.connectionCount(), 0);
        // No search: the login after the drop is served by the stored way, and the stranger is
        // never asked.
        EXPECT_TRUE(finder.searches.isEmpty());
        session->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    }
}

// A server that takes the login and drops the connection every time: the
// session ends after logging in once more, never going on to the other ways.
TEST_F(ZTDeviceLoginSessionTest, AConnectionLostASecondTimeEndsTheSession)
{
    ZTDeviceEndpoint &changed = endpoint();
    changed.localIPv4Address = QStringLiteral("127.0.0.1");
    apply();
    lookup.setReply(baseAddress().toUtf8());
    ZTFakeLANDeviceFinder finder;
    finder.answer(device->endpoint().deviceID, QStringLiteral("127.0.0.1"));
    start();
    qsizetype dropped = 0;
    // Each time a new login shows up, the newest connection is dropped; the wait ends only when
    // the session has released itself.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const qsizetype logins = server.requests(ZTFaxTestServer::kLoginStep).size();
        if (logins > dropped && !server.connections().isEmpty()) {
            dropped = logins;
            server.connections().last()->close();
        }
        return session.isNull();
    }, 5000));
    // The first login and one login after the drop; the second drop ends the session.
    EXPECT_EQ(server.requests(ZTFaxTestServer::kLoginStep).size(), 2);
    EXPECT_EQ(log.reasons.size(), 2);
    EXPECT_EQ(lookup.server().requestCount(), 0);
    // Losing the connection twice doesn't send the session on to the lookup or the LAN search.
    EXPECT_TRUE(finder.searches.isEmpty());
}

} // namespace
