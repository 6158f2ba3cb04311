#include "Model/Device/ZTSessionStatus.h"
#include "Network/Admin/ZTNetworkSettingSession.h"

#include "ZTAdminSessionFixture.h"

#include <QTimer>

namespace {

// Records what the change callback received, plus the session's confirmed address and family read
// during that call. The default -1 and Unknown values show a callback that never ran.
struct ChangeOutcome
{
    int calls = 0;
    QString newIP;
    bool verify = false;
    qint64 verifyWait = -1;
    QString confirmedAddress;
    QAbstractSocket::NetworkLayerProtocol confirmedFamily = QAbstractSocket::UnknownNetworkLayerProtocol;
};

// The server's command port answers at 127.0.0.1; a change moves it to a
// second server (same ID and account) on the same port at another address.
class ZTNetworkSettingSessionTest : public ZTAdminSessionTest
{
protected:
    // The command port the device uses. The moved server reuses it, so a change alters only the
    // address.
    quint16 commandPort() const { return device->endpointValue.localPortForType(ZTDeviceLoginSession::kCommandPort); }

    // Gives the second server the first one's SERVER_ID and the admin account with the fixture's
    // digest, so a login there looks like the same device. Returns false when the address cannot
    // be bound.
    bool startMovedServer(const QString &address)
    {
        moved.setGreetingValue(QStringLiteral("SERVER_ID"), server.greetingValue(QStringLiteral("SERVER_ID")));
        moved.addAccount({QStringLiteral("admin"), digest});
        return moved.listen(QHostAddress(address), commandPort());
    }

    // The callback needs the session to read confirmedAddress, but the pointer exists only after
    // setSetting returns. A shared holder is therefore captured first and filled afterwards. The
    // QPointer turns null once the session is destroyed.
    ZTNetworkSettingSession *change(const QString &ip, bool dhcp = false)
    {
        ZTNetworkSettingModel setting;
        setting.setIP(ip);
        setting.setDHCPENABLE(dhcp);
        setting.setVerifyTheChange(true);
        auto self = std::make_shared<QPointer<ZTNetworkSettingSession>>();
        *self = track(ZTNetworkSettingSession::setSetting(
            setting, device,
            [this, self](const QString &newIP, bool verify, qint64 wait) {
                ++moveOutcome.calls;
                moveOutcome.newIP = newIP;
                moveOutcome.verify = verify;
                moveOutcome.verifyWait = wait;
                moveOutcome.confirmedAddress = (*self)->confirmedAddress();
                moveOutcome.confirmedFamily = (*self)->confirmedFamily();
            },
            outcome.failure()));
        return *self;
    }

    ZTFaxTestServer moved;
    ChangeOutcome moveOutcome;
};

TEST_F(ZTNetworkSettingSessionTest, StaticChangeLogsInAtTheNewAddressAndSavesIt)
{
    ASSERT_TRUE(startMovedServer(QStringLiteral("127.0.0.2")));
    change(QStringLiteral("127.0.0.2"));
    ASSERT_TRUE(waitForClose());

    EXPECT_EQ(moveOutcome.calls, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(moveOutcome.newIP, QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(moveOutcome.verify);
    // With the server's default reply, the callback reports a wait of 3000.
    EXPECT_EQ(moveOutcome.verifyWait, 3000);
    EXPECT_EQ(moveOutcome.confirmedAddress, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(moveOutcome.confirmedFamily, QAbstractSocket::IPv4Protocol);
    ASSERT_EQ(device->savedAddresses.size(), 1);
    EXPECT_EQ(device->savedAddresses[0].first, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(device->endpointValue.localIPv4Address, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(device->reconnects, 1);
    // The new address only confirms: it gets a login and no command.
    EXPECT_EQ(moved.requests().size(), 1);
    EXPECT_EQ(moved.requests().value(0).step, ZTFaxTestServer::kLoginStep);
    const auto sent = server.requests(QStringLiteral("NETWORK_SETTING"));
    ASSERT_EQ(sent.size(), 1);
    // The setting sets only IP, yet the command carries IP2, as 0.0.0.0.
    EXPECT_EQ(sent[0].value(QStringLiteral("IP2")), QStringLiteral("0.0.0.0"));
}

TEST_F(ZTNetworkSettingSessionTest, ChangeToAnIPv6AddressSavesTheIPv6Address)
{
    if (!startMovedServer(QStringLiteral("::1")))
        GTEST_SKIP() << "no IPv6 loopback here";
    admin.newIP = QStringLiteral("::1");
    device->endpointValue.localIPv6Address = QStringLiteral("fe80::1");
    change(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(waitForClose());

    EXPECT_EQ(moveOutcome.calls, 1);
    ASSERT_EQ(device->savedAddresses.size(), 1);
    EXPECT_EQ(device->savedAddresses[0].second, QAbstractSocket::IPv6Protocol);
    EXPECT_EQ(moveOutcome.confirmedAddress, QStringLiteral("::1"));
    EXPECT_EQ(moveOutcome.confirmedFamily, QAbstractSocket::IPv6Protocol);
    // Only the IPv6 field of the endpoint changes; the IPv4 one keeps its address.
    EXPECT_EQ(device->endpointValue.localIPv6Address, QStringLiteral("::1"));
    EXPECT_EQ(device->endpointValue.localIPv4Address, QStringLiteral("127.0.0.1"));
}

TEST_F(ZTNetworkSettingSessionTest, DHCPChangeSucceedsAtOnceWithoutConfirming)
{
    ASSERT_TRUE(startMovedServer(QStringLiteral("127.0.0.2")));
    // The moved server is listening, yet under DHCP it must see no connection and no address is
    // saved.
    admin.newIP = QStringLiteral("127.0.0.2");
    change(QStringLiteral("127.0.0.2"), true);
    ASSERT_TRUE(waitForClose());

    EXPECT_EQ(moveOutcome.calls, 1);
    EXPECT_EQ(moveOutcome.newIP, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(moved.connectionCount(), 0);
    EXPECT_TRUE(device->savedAddresses.isEmpty());
    EXPECT_EQ(server.requests(QStringLiteral("NETWORK_SETTING")).value(0).value(QStringLiteral("DHCPENABLE")),
              QStringLiteral("enable"));
}

TEST_F(ZTNetworkSettingSessionTest, OnlyTheExactTextFALSETurnsVerificationOff)
{
    struct Case
    {
        const char *verifyTag;
        bool verify;
        qint64 wait;
    };
    // Only the exact text FALSE turns verification off, and VERIFY_WAIT then gives the wait of
    // 1500. Lowercase false, or no tag at all, leaves verification on with a wait of 0.
    const Case cases[] = {
        {"<VERIFY>FALSE</VERIFY><VERIFY_WAIT>1500</VERIFY_WAIT>", false, 1500},
        {"<VERIFY>false</VERIFY>", true, 0},
        {"", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verifyTag);
        moveOutcome = {};
        const QString tail = QLatin1String(c.verifyTag);
        server.setHandler(QStringLiteral("NETWORK_SETTING"), [tail](ZTFaxTestServerConnection &conn,
                                                                     const ZTFaxTestServerRequest &) {
            conn.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><NEW_IP>127.0.0.5</NEW_IP>") + tail);
        });
        // DHCP is set so no confirming login is attempted in any case; only the callback's values
        // are compared.
        change(QStringLiteral("127.0.0.5"), true);
        ASSERT_TRUE(waitForClose());
        EXPECT_EQ(moveOutcome.calls, 1);
        EXPECT_EQ(moveOutcome.verify, c.verify);
        EXPECT_EQ(moveOutcome.verifyWait, c.wait);
    }
}

TEST_F(ZTNetworkSettingSessionTest, ConfirmationRetriesUntilTheNewAddressAnswers)
{
    admin.verifyWait = QStringLiteral("20000"); // 500 ms at the test scale; retries every 25 ms
    // The moved server appears only after 120 ms. The first logins find nothing, and success shows
    // the session kept retrying.
    QTimer::singleShot(120, [&] { EXPECT_TRUE(startMovedServer(QStringLiteral("127.0.0.2"))); });
    change(QStringLiteral("127.0.0.2"));
    ASSERT_TRUE(waitForClose());

    EXPECT_EQ(moveOutcome.calls, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(device->savedAddresses.size(), 1);
}

TEST_F(ZTNetworkSettingSessionTest, ConfirmationFailsOnceWith18WhenTheDeadlineHasPassed)
{
    struct Case
    {
        const char *name;
        const char *newIP;
    };
    // One case has no server at the new address. In the other, the reported new address is a host
    // name, not an address.
    const Case cases[] = {
        {"nothing at the new address", "127.0.0.2"},
        {"new address is no address", "fax.example.org"},
    };
    admin.verifyWait = QStringLiteral("999"); // whole seconds: a deadline of now
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        outcome = {};
        admin.newIP = QLatin1String(c.newIP);
        change(QStringLiteral("127.0.0.2"));
        ASSERT_TRUE(waitForClose());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
        // A failed confirmation saves nothing, asks for no reconnect and never calls the change
        // callback.
        EXPECT_EQ(moveOutcome.calls, 0);
        EXPECT_TRUE(device->savedAddresses.isEmpty());
        EXPECT_EQ(device->reconnects, 0);
    }
}

TEST_F(ZTNetworkSettingSessionTest, ReadsTheNetworkConfiguration)
{
    // DHCPENABLE "enable" must read back as true.
    admin.network = {{QStringLiteral("DHCPENABLE"), QStringLiteral("enable")},
                     {QStringLiteral("IP"), QStringLiteral("192.168.1.20")},
                     {QStringLiteral("MAC"), QStringLiteral("00:11:22:33:44:55")}};
    std::optional<ZTNetworkSettingModel> read;
    track(ZTNetworkSettingSession::getSettingFromDevice(
        device, [&](const ZTNetworkSettingModel &s) { read = s; }, outcome.failure()));
    ASSERT_TRUE(waitForClose());
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->DHCPENABLE());
    EXPECT_EQ(read->IP(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(read->MAC(), QStringLiteral("00:11:22:33:44:55"));
}

} // namespace
