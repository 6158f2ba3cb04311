/*
 * Checks two sides of the base network session: how it classes a host as local or public, and how
 * its connect and disconnect hooks fire when a connection is replaced. A parameterised suite
 * covers host strings, including IPv4-mapped IPv6, unreadable text and no host at all. HookSession
 * counts the hooks so the socket tests can check when they fire.
 */
#include "Network/Session/ZTNetworkSession.h"
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>
#include <QTcpServer>
#include <QTest>
#include <cctype>

namespace {

struct LocalCase
{
    const char *host; // nullptr: no host set
    bool isLocal;
};

// Lets gtest print each case as its host plus the expected verdict when a case fails.
void PrintTo(const LocalCase &c, std::ostream *os)
{
    *os << (c.host ? c.host : "no host") << (c.isLocal ? " (local)" : " (public)");
}

class ZTNetworkSessionLocalTest : public ::testing::TestWithParam<LocalCase>
{
};

TEST_P(ZTNetworkSessionLocalTest, JudgesTheHost)
{
    ZTNetworkSession session;
    if (GetParam().host)
        session.setHost(QString::fromLatin1(GetParam().host));
    EXPECT_EQ(session.isLocalConnection(), GetParam().isLocal) << (GetParam().host ? GetParam().host : "(none)");
}

// Private IPv4 ranges, loopback, link-local, the unspecified and multicast addresses, IPv4-mapped
// forms of private addresses, and text that is not an address all count as local. The neighbours
// just outside each range, such as 172.15.x, 172.32.x, 192.169.x and 126.x, count as public, as do
// a public mapped address, IPv6 link-local and a session with no host.
INSTANTIATE_TEST_SUITE_P(Hosts, ZTNetworkSessionLocalTest,
                         ::testing::Values(LocalCase{"192.168.1.10", true}, LocalCase{"10.0.0.5", true},
                                           LocalCase{"172.20.1.1", true}, LocalCase{"169.254.3.4", true},
                                           LocalCase{"127.0.0.1", true}, LocalCase{"::FFFF:192.168.1.2", true},
                                           LocalCase{"::ffff:10.1.1.1", true}, LocalCase{"0.0.0.0", true},
                                           LocalCase{"224.0.0.1", true}, LocalCase{"not an address", true},
                                           LocalCase{"8.8.8.8", false}, LocalCase{"126.200.1.1", false},
                                           LocalCase{"172.32.0.1", false}, LocalCase{"172.15.255.254", false},
                                           LocalCase{"192.169.0.1", false}, LocalCase{"::FFFF:8.8.8.8", false},
                                           LocalCase{"fe80::1", false}, LocalCase{nullptr, false}),
                         ZTTestCaseName([](const LocalCase &c) { return c.host ? c.host : "NoHost"; }));

// Hooks recorded by a bare session.
class HookSession : public ZTNetworkSession
{
public:
    int connects = 0;
    int disconnects = 0;
    std::optional<ZTSocketError> lastError;

protected:
    void socketDidConnectToHost(const QString &, quint16) override { ++connects; }
    void socketDidDisconnectWithError(const std::optional<ZTSocketError> &error) override
    {
        ++disconnects;
        lastError = error;
    }
};

TEST(ZTNetworkSessionTest, ConnectingWhileConnectedReportsADisconnectionAtOnce)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    HookSession session;
    session.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort(), 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.connects == 1; }, 5000));

    // A second connect while connected is refused: the disconnect hook fires with OperationError
    // before connectToHost returns, which is why no wait comes before the check.
    session.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort(), 5);
    EXPECT_EQ(session.disconnects, 1);
    ASSERT_TRUE(session.lastError.has_value());
    EXPECT_EQ(session.lastError->code, QAbstractSocket::OperationError);
}

TEST(ZTNetworkSessionTest, ANewSocketSilencesTheOldConnection)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    HookSession session;
    session.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort(), 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.connects == 1 && server.hasPendingConnections(); }, 5000));
    QTcpSocket *peer = server.nextPendingConnection();
    // A read is left pending on the old socket, so a session still listening to it would report
    // the peer's close.
    session.readDataWithTag(1);

    // The new socket takes the old one's place, and its own state, not connected, is what socket()
    // returns afterwards.
    session.newSocket();
    peer->disconnectFromHost();
    QTest::qWait(20);
    // The peer's close reaches the discarded socket only, so no disconnect hook fires.
    EXPECT_EQ(session.disconnects, 0);
    EXPECT_FALSE(session.socket()->isConnected());
}

} // namespace
