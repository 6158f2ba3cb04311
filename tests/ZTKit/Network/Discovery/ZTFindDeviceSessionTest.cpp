#include "Network/Discovery/ZTFindDeviceSession.h"

#include "Expand/Text/ZTString.h"
#include "Foundation/ZTAppSettings.h"
#include "support/FaxServer/ZTFaxTestDiscoveryResponder.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QUdpSocket>

namespace {

// `Found` holds the arguments of one `foundDeviceWithProductID` report.
struct Found
{
    QString productID;
    QString name;
    int type;
    QString ipv4;
    QString ipv6;
};

// `RecordingDelegate` appends each report and status to its lists in the order they arrive, so
// tests can compare whole sequences.
class RecordingDelegate : public ZTFindDeviceSessionDelegate
{
public:
    void foundDeviceWithProductID(const QString &productID, const QString &name, int type, const QString &ipv4,
                                  const QString &ipv6) override
    {
        found.append({productID, name, type, ipv4, ipv6});
    }
    void setFindDeviceStatus(int status) override { statuses.append(status); }

    QList<Found> found;
    QList<int> statuses;
};

class ZTFindDeviceSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(responder.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
        ZTAppSettings::setValue(QStringLiteral("DiscoveryBroadcastAddress"), QStringLiteral("127.0.0.1"));
        // Port 0 lets the system pick a free port. The request port, by contrast, must be the
        // responder's own port.
        ZTAppSettings::setValue(QStringLiteral("DiscoverySourcePort"), 0);
        ZTAppSettings::setValue(QStringLiteral("DiscoveryRequestPort"), responder.port());
        ZTAppSettings::setValue(QStringLiteral("DiscoveryReplyPort"), 0);
    }

    void TearDown() override
    {
        // Setting each key to an empty `QVariant` removes the overrides made in `SetUp`.
        for (const char *key : {"DiscoveryBroadcastAddress", "DiscoverySourcePort", "DiscoveryRequestPort", "DiscoveryReplyPort"})
            ZTAppSettings::setValue(QString::fromLatin1(key), QVariant());
    }

    // Starts listening and lets the responder answer with the reply.
    void listenFor(const QByteArray &reply)
    {
        // `start()` has to bind the reply socket first; only then is `listeningPort()` nonzero,
        // and that is the port the responder answers on.
        session.start();
        ASSERT_NE(session.listeningPort(), 0);
        responder.setReply(session.listeningPort(), reply);
    }

    ZTFaxTestDiscoveryResponder responder;
    RecordingDelegate delegate;
    ZTFindDeviceSession session{&delegate};
};

TEST_F(ZTFindDeviceSessionTest, BroadcastsTheGreetingAndReportsTheReply)
{
    // The name is the text between "NAME:" and the double blank before "ID:", and the product ID
    // runs up to the closing parenthesis.
    listenFor(QByteArray("My Merova (NAME: Front Desk  ID: 00A1B2C3)"));
    session.findAllDevice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.found.isEmpty(); }, 5000));
    ASSERT_EQ(responder.requests().size(), 1);
    // Asking for all devices sends the greeting with "ID:ANY", and exactly one datagram is sent.
    EXPECT_EQ(responder.requests().first(), QByteArray("Merova/Zantro where are you?(ID:ANY)"));
    const Found &found = delegate.found.first();
    EXPECT_EQ(found.productID, QStringLiteral("00A1B2C3"));
    EXPECT_EQ(found.name, QStringLiteral("Front Desk"));
    EXPECT_EQ(found.type, 0);
    EXPECT_EQ(found.ipv4, QStringLiteral("127.0.0.1"));
    // An IPv4 sender fills only `ipv4`; `ipv6` stays a null `QString`, not an empty one.
    EXPECT_TRUE(found.ipv6.isNull());
}

TEST_F(ZTFindDeviceSessionTest, AskingForOneServerSendsItsIdInUpperCase)
{
    // A lower-case ID is sent upper-cased, e.g. "ab12cd34" becomes "AB12CD34".
    session.findDeviceWithProductID(QStringLiteral("ab12cd34"));
    // An empty product ID sends nothing, which is why the expected list has exactly one request.
    session.findDeviceWithProductID(QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !responder.requests().isEmpty(); }, 5000));
    // The extra wait lets a second datagram arrive, if one were sent, before the list is compared.
    QTest::qWait(50);
    EXPECT_EQ(responder.requests(), QList<QByteArray>({QByteArray("Merova/Zantro where are you?(ID:AB12CD34)")}));
}

TEST_F(ZTFindDeviceSessionTest, AGB18030ReplyKeepsTheChineseNameWithItsBlanks)
{
    const QString reply = QStringLiteral("Zantro Device (NAME: 前台 传真机  ID: 0012AB34)");
    // `gbkEndianData` encodes the reply in GB18030. The single blank inside the name is kept,
    // while the double blank before "ID:" still ends the name.
    listenFor(ZTString::gbkEndianData(reply));
    session.findAllDevice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.found.isEmpty(); }, 5000));
    EXPECT_EQ(delegate.found.first().name, QStringLiteral("前台 传真机"));
    // This prefix is the only one that gives type 1; the first prefix and unknown prefixes give 0.
    EXPECT_EQ(delegate.found.first().type, 1);
    EXPECT_EQ(delegate.found.first().productID, QStringLiteral("0012AB34"));
}

TEST_F(ZTFindDeviceSessionTest, ParsesTheReplyGrammar)
{
    // In these cases, a name made only of blanks falls back to the reply's prefix text. Nested
    // parentheses stay inside the name. A bare "ID: 0042)" takes the first prefix's text as name
    // and type 0. A reply is rejected when its ID is empty, when ')' comes before "ID:", or when
    // there is no "ID:" at all.
    const struct
    {
        const char *text;
        bool found;
        const char *productID;
        const char *name;
        int type;
    } cases[] = {
        {"My Merova (NAME: Front Desk  ID: 00A1B2C3)", true, "00A1B2C3", "Front Desk", 0},
        {"Zantro Device (NAME: Back Office  ID: 0012AB34)", true, "0012AB34", "Back Office", 1},
        {"Zantro Device (NAME:     ID: 0012AB34)", true, "0012AB34", "Zantro Device", 1},
        {"My Merova (NAME: Lab (2nd floor)  ID: 00FF)", true, "00FF", "Lab (2nd floor)", 0},
        {"Other Box (NAME: X  ID: 01)", true, "01", "X", 0},
        {"ID: 0042)", true, "0042", "My Merova", 0},
        {"Zantro Device (NAME: Y  ID:)", false, "", "", 0},
        {"Zantro Device ) ID: 0042", false, "", "", 0},
        {"My Merova (NAME: Front Desk)", false, "", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto reply = ZTFindDeviceSession::getDeviceNameWithString(QString::fromUtf8(c.text));
        ASSERT_EQ(reply.has_value(), c.found);
        if (!reply)
            continue;
        EXPECT_EQ(reply->productID, QString::fromUtf8(c.productID));
        EXPECT_EQ(reply->name, QString::fromUtf8(c.name));
        EXPECT_EQ(reply->type, c.type);
    }
}

TEST_F(ZTFindDeviceSessionTest, TheSenderFamilyChoosesTheAddressFieldAndOffLinkRepliesAreDropped)
{
    const QByteArray reply("My Merova (NAME: A  ID: 01)");
    // `expectReplies()` opens the reply window without broadcasting, so replies can be fed in
    // directly.
    session.expectReplies();
    // A link-local IPv6 sender is accepted, reported in `ipv6` and upper-cased, e.g. "fe80::1"
    // becomes "FE80::1".
    session.udpSokcetDidReceiveData(reply, QStringLiteral("fe80::1"));
    session.udpSokcetDidReceiveData(reply, QStringLiteral("127.0.0.1"));
    // A routable address that is not on the local link is dropped, and so is the undecodable
    // datagram on the next line.
    session.udpSokcetDidReceiveData(reply, QStringLiteral("203.0.113.77"));
    session.udpSokcetDidReceiveData(QByteArray("\xff\xfe\x00", 3), QStringLiteral("127.0.0.1"));
    ASSERT_EQ(delegate.found.size(), 2);
    EXPECT_EQ(delegate.found.at(0).ipv6, QStringLiteral("FE80::1"));
    EXPECT_TRUE(delegate.found.at(0).ipv4.isNull());
    EXPECT_EQ(delegate.found.at(1).ipv4, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(delegate.found.at(1).ipv6.isNull());
    // Status 3 is reported once for each of the four datagrams read, including the two that were
    // dropped.
    EXPECT_EQ(delegate.statuses, QList<int>({3, 3, 3, 3}));
}

// Anyone on the network can send replies at any time: only those in the
// seconds after the session's own broadcast are taken.
TEST_F(ZTFindDeviceSessionTest, RepliesNobodyAskedForAreDropped)
{
    session.start();
    ASSERT_NE(session.listeningPort(), 0);
    QUdpSocket stranger;
    const auto burst = [&](int count, int first) {
        for (int i = 0; i < count; ++i) {
            // Each ID is eight zero-padded hex digits, e.g. 0x1000 gives "00001000", so every
            // reply in the burst is well formed.
            const QByteArray reply = QStringLiteral("My Merova (NAME: Rogue  ID: %1)").arg(first + i, 8, 16, QLatin1Char('0')).toUtf8();
            stranger.writeDatagram(reply, QHostAddress(QStringLiteral("127.0.0.1")), session.listeningPort());
        }
    };

    const qsizetype heard = delegate.statuses.size();
    // The burst arrives before any broadcast, so all 100 replies must be ignored even though each
    // one is read.
    burst(100, 0x1000);
    // Every datagram read marks the listener alive: wait until the burst is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.statuses.size() >= heard + 100; }, 5000));
    EXPECT_TRUE(delegate.found.isEmpty());

    responder.setReply(session.listeningPort(), QByteArray("My Merova (NAME: Front Desk  ID: 00A1B2C3)"));
    // Until `findAllDevice()` broadcasts, the session is not expecting replies.
    ASSERT_FALSE(session.isExpectingReplies());
    session.findAllDevice();
    ASSERT_TRUE(session.isExpectingReplies());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.found.isEmpty(); }, 5000));
    QTest::qWait(50);
    // Only the solicited reply is reported; none of the burst replies is taken up once the window
    // opens.
    ASSERT_EQ(delegate.found.size(), 1);
    EXPECT_EQ(delegate.found.first().productID, QStringLiteral("00A1B2C3"));
}

TEST_F(ZTFindDeviceSessionTest, TheListenerStatusFollowsStartAndStop)
{
    // Stopping a session that never started reports no status.
    session.stop();
    EXPECT_TRUE(delegate.statuses.isEmpty());
    session.start();
    session.stop();
    // Starting reports 3 and stopping reports 0.
    EXPECT_EQ(delegate.statuses, QList<int>({3, 0}));

    QUdpSocket holder;
    // `holder` occupies the configured reply port, so the next `start()` cannot bind it. It
    // reports 4 and the session is left not listening.
    ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
    ZTAppSettings::setValue(QStringLiteral("DiscoveryReplyPort"), holder.localPort());
    delegate.statuses.clear();
    session.start();
    EXPECT_EQ(delegate.statuses, QList<int>({4}));
    EXPECT_FALSE(session.isListening());
}

} // namespace
