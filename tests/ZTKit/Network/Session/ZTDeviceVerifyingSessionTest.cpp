/*
 * Checks how the verifying session turns a user's entry into a checked device record: the static
 * address parser is tested on its own, and the fixture tests run full verifications against a
 * local test fax server. Each fixture test installs an in-memory directory as the current one,
 * calls verify with an address or a server ID, then spins the event loop until one of the two
 * callbacks has fired. A server ID with no address goes through the address lookup double first,
 * and a server already added in the directory is refused before any connection.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Session/ZTDeviceVerifyingSession.h"
#include "Network/Session/ZTMemorySessionDeviceDirectory.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/ZTTestTimeScale.h"

#include <gtest/gtest.h>
#include <QTest>

namespace {

// Each row pairs an input text with the host and base port expected back, where port 0 means none
// was given. A trailing colon with no digits leaves the whole text as the host, and a non-numeric
// port keeps the split host with port 0. A port past 16 bits keeps only its low part: 70001 −
// 65536 = 4465.
TEST(ZTDeviceVerifyingSessionAddressTest, SplitsAddressTextsIntoHostAndBasePort)
{
    struct Case
    {
        const char *text;
        const char *host;
        quint16 port;
    };
    const Case cases[] = {
        {"192.168.1.30", "192.168.1.30", 0},
        {"203.0.113.7:5001", "203.0.113.7", 5001},
        {"[2001:db8::7]:6001", "2001:db8::7", 6001},
        {"[2001:db8::7]:", "[2001:db8::7]:", 0},
        {"203.0.113.7:", "203.0.113.7:", 0},
        {"203.0.113.7:70001", "203.0.113.7", 4465},
        {"fax.example:http", "fax.example", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = ZTDeviceVerifyingSession::hostAndPortFromAddress(QString::fromLatin1(c.text));
        EXPECT_EQ(result.host, QString::fromLatin1(c.host));
        EXPECT_EQ(result.port, c.port);
    }
}

class ZTDeviceVerifyingSessionTest : public ::testing::Test
{
protected:
    ZTTestTimeScale timeScale{0.1}; // restored after the test

    // The directory becomes current before any verification, so a verified device is recorded in
    // it and an added server can be found there.
    void SetUp() override
    {
        ZTSessionDeviceDirectory::setCurrent(&directory);
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        server.addAccount({QStringLiteral("admin"), digest});
    }

    void TearDown() override
    {
        // The directory is a fixture member destroyed after the test, so it is unregistered here
        // rather than left current.
        ZTSessionDeviceDirectory::setCurrent(nullptr);
    }

    // The success callback keeps the device and the failure callback keeps the status, so
    // waitForOutcome can tell which one ended the attempt.
    void verify(const QString &info, const QString &password)
    {
        ZTDeviceVerifyingSession::verifyingDeviceWithInfo(
            info, QStringLiteral("admin"), password, [this](const ZTSessionDevicePtr &device) { verified = device; },
            [this](int status, const QString &) { failureStatus = status; });
    }

    // failureStatus starts at -1, so any status from the session, including 0, counts as an
    // outcome.
    bool waitForOutcome() { return QTest::qWaitFor([&] { return verified || failureStatus >= 0; }, 5000); }

    // Stored as the admin account's digest on the server, and passed as the password wherever a
    // login should succeed.
    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    ZTMemorySessionDeviceDirectory directory;
    ZTFaxTestServer server;
    ZTAddressLookupDouble lookup;
    ZTSessionDevicePtr verified;
    int failureStatus = -1;
};

TEST_F(ZTDeviceVerifyingSessionTest, AnAddressWithABasePortReachesTheCommandPortAndMakesARecord)
{
    verify(QStringLiteral("127.0.0.1:%1").arg(server.servicePortBase()), digest);
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(verified);
    const ZTDeviceEndpoint endpoint = verified->endpoint();
    EXPECT_EQ(endpoint.deviceID, QStringLiteral("00A1B2C3"));
    EXPECT_EQ(endpoint.remoteIPv4Address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(endpoint.remotePort, server.servicePortBase());
    // The directory is queried in lower case while the endpoint holds upper case, so the lookup
    // has to ignore case to find the new record.
    EXPECT_EQ(directory.deviceWithID(QStringLiteral("00a1b2c3")), verified);
    EXPECT_EQ(server.connections().first()->portType(), ZTDeviceLoginSession::kCommandPort);
}

TEST_F(ZTDeviceVerifyingSessionTest, AWrongPasswordIsReportedAndAnAddedServerIsRefused)
{
    verify(QStringLiteral("127.0.0.1:%1").arg(server.servicePortBase()), ZTString::ztMD5(QStringLiteral("nope")));
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(failureStatus, ZTSessionStatus::WrongPassword);

    ZTDeviceEndpoint added;
    added.deviceID = QStringLiteral("00A1B2C3");
    added.remoteIPv4Address = QStringLiteral("127.0.0.5");
    auto device = ZTMemorySessionDevice::make(added);
    device->setAdded(true);
    directory.addDevice(device);
    // Cleared so that the next check sees only the status from the second verification.
    failureStatus = -1;
    verify(QStringLiteral("127.0.0.5"), digest);
    // Checked with no wait, so the refusal must be reported inside the verify call, before any
    // network work.
    EXPECT_EQ(failureStatus, ZTSessionStatus::ServerAlreadyAdded);
}

TEST_F(ZTDeviceVerifyingSessionTest, AnUnknownServerIdStartsWithTheLookup)
{
    lookup.setReply(QStringLiteral("127.0.0.1:%1").arg(server.servicePortBase()).toUtf8());
    verify(QStringLiteral("00a1b2c3"), digest);
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(verified);
    // The lookup is asked for the upper-case form of the lower-case ID that was entered, and the
    // single server connection shows its reply was used directly.
    EXPECT_EQ(lookup.requestedIDs(), QStringList{QStringLiteral("00A1B2C3")});
    EXPECT_EQ(server.connectionCount(), 1);
}

} // namespace
