/*
 * Checks the session registry, which holds device sessions by server ID and class until they
 * close. One fixture installs an in-memory registry and restores the previous one afterwards. The
 * other installs none and checks that sessions made then are closed at once, never connect and are
 * released. QPointer is used throughout so a released session shows up as null.
 */
#include "Network/Session/ZTDeviceLoginSession.h"
#include "Network/Session/ZTDeviceKeepSession.h"
#include "Network/Session/ZTMemorySessionDevice.h"
#include "Network/Session/ZTMemorySessionRegistry.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "support/FaxServer/ZTFaxTestServer.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTest>

namespace {

class ZTSessionRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = ZTSessionRegistry::installed();
        ZTSessionRegistry::setCurrent(&registry);
    }
    void TearDown() override { ZTSessionRegistry::setCurrent(previous); }

    ZTMemorySessionRegistry registry;
    ZTSessionRegistry *previous = nullptr;
};

// Nobody logged in: nothing is installed, and the registry holds nothing. A
// session made then (a keep-alive started by a record after logout, say) is
// closed at once: it never connects and is released.
class ZTNoAccountSessionRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shortens protocol timing for this fixture, and TearDown sets it back to 1.0 so later
        // tests run at normal speed.
        ZTAppSettings::setValue(QStringLiteral("ProtocolTimeScale"), 0.05);
        previous = ZTSessionRegistry::installed();
        ZTSessionRegistry::setCurrent(nullptr);
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        server.addAccount({QStringLiteral("admin"), digest});
        // The endpoint takes the server ID from the test server's greeting and its base port from
        // where the server listens, so a login that did run would reach it.
        endpoint.deviceID = server.greetingValue(QStringLiteral("SERVER_ID"));
        endpoint.localIPv4Address = QStringLiteral("127.0.0.1");
        endpoint.account = QStringLiteral("admin");
        endpoint.passwordDigest = digest;
        endpoint.localPortBase = server.servicePortBase();
    }
    void TearDown() override
    {
        ZTSessionRegistry::setCurrent(previous);
        ZTAppSettings::setValue(QStringLiteral("ProtocolTimeScale"), 1.0);
    }

    ZTSessionRegistry *previous = nullptr;
    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    ZTFaxTestServer server;
    ZTDeviceEndpoint endpoint;
};

TEST_F(ZTNoAccountSessionRegistryTest, HoldsNothingAndKeepsNoServerAlive)
{
    // Even with nothing installed, current() returns a registry, and that one holds no sessions.
    ZTSessionRegistry *registry = ZTSessionRegistry::current();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(ZTSessionRegistry::installed(), nullptr);

    QPointer<ZTDeviceLoginSession> made = ZTDeviceSession::sessionWithDeviceID<ZTDeviceLoginSession>(endpoint.deviceID);
    ASSERT_FALSE(made.isNull());
    // A session created with no installed registry is already closing when it is returned.
    EXPECT_TRUE(made->isClosing());
    EXPECT_EQ(registry->sessionOfClass<ZTDeviceLoginSession>(endpoint.deviceID), nullptr);
    EXPECT_TRUE(registry->sessionsWithDeviceID(endpoint.deviceID).isEmpty());
    int outcomes = 0;
    made->setFailureBlock([&](int, const QString &) { ++outcomes; });
    // The login on a closing session is expected to neither connect nor report a failure, which
    // the checks at the end confirm.
    made->loginDevice(endpoint, ZTDeviceLoginSession::kCommandPort);

    QPointer<ZTDeviceKeepSession> kept = ZTDeviceKeepSession::keepDevice(ZTMemorySessionDevice::make(endpoint));
    EXPECT_EQ(registry->sessionOfClass<ZTDeviceKeepSession>(endpoint.deviceID), nullptr);

    EXPECT_TRUE(QTest::qWaitFor([&] { return made.isNull() && kept.isNull(); }, 5000));
    // An extra wait after the sessions are released gives any late connection attempt time to
    // reach the server before the count is read.
    QTest::qWait(100);
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_EQ(outcomes, 0);
}

TEST_F(ZTSessionRegistryTest, HoldsSessionsByServerAndClassUntilTheyClose)
{
    QPointer<ZTDeviceLoginSession> login = ZTDeviceSession::sessionWithDeviceID<ZTDeviceLoginSession>("00A1B2C3");
    QPointer<ZTDeviceSession> plain = ZTDeviceSession::sessionWithDeviceID("00A1B2C3");
    QPointer<ZTDeviceSession> loose = ZTDeviceSession::sessionWithDeviceID(QString());
    // The session with an empty device ID is registered and counted too.
    EXPECT_EQ(registry.count(), 3);

    EXPECT_EQ(registry.sessionOfClass<ZTDeviceLoginSession>("00A1B2C3"), login);
    // A lookup by the base class also matches the login session, which is returned here rather
    // than the plain one.
    EXPECT_EQ(registry.sessionOfClass<ZTDeviceSession>("00A1B2C3"), login); // a subclass counts
    EXPECT_EQ(registry.sessionOfClass<ZTDeviceLoginSession>("FFFF0000"), nullptr);
    EXPECT_EQ(registry.sessionOfClass<ZTDeviceSession>(QString()), loose);

    login->close();
    // Closing removes the login from the registry at once, though the object itself is deleted
    // only later, as the wait below shows.
    EXPECT_EQ(registry.sessionsWithDeviceID("00A1B2C3"), QList<ZTDeviceSession *>{plain.data()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.isNull(); }, 5000));

    // Removing an open session closes it first.
    registry.removeSession(loose);
    EXPECT_TRUE(loose->isClosing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return loose.isNull(); }, 5000));

    // Removes every remaining session for that server, leaving the registry empty and the plain
    // session released.
    registry.removeSessionWithDeviceID("00A1B2C3");
    EXPECT_EQ(registry.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return plain.isNull(); }, 5000));
}

} // namespace
