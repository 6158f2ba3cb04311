/*
 * Tests ZTDeviceVoiceSession against the fixture's fake server. monitoringWithDevice() binds a UDP
 * port from the VoiceMonitorFirstPort to VoiceMonitorLastPort range in ZTAppSettings and logs in
 * on the voice-monitor port, naming that port. It passes datagrams to the delegate only when they
 * come from the server's address. It reports one stop when closed or when the server falls silent.
 * Tests that narrow the range hold ports of their own, and teardown closes the session and clears
 * both settings.
 */
#include "Network/Voice/ZTDeviceVoiceSession.h"

#include "support/FaxServer/ZTFaxTestSessionFixture.h"
#include "support/FaxServer/ZTFaxTestVoiceSource.h"

#include <QPointer>
#include <QUdpSocket>
#include <memory>

namespace {

// Counts start and stop callbacks and keeps every payload in arrival order.
class DeviceVoiceSessionRecordingDelegate : public ZTDeviceVoiceSessionDelegate
{
public:
    void deviceVoiceSessionDidStart(ZTDeviceVoiceSession *) override { ++starts; }
    void deviceVoiceSession(ZTDeviceVoiceSession *, const QByteArray &data) override { received.append(data); }
    void deviceVoiceSessionDidStop(ZTDeviceVoiceSession *) override { ++stops; }

    int starts = 0;
    int stops = 0;
    QList<QByteArray> received;
};

class ZTDeviceVoiceSessionTest : public ZTFaxTestSessionFixture
{
protected:
    // Pings every second and reads wait 2 s: the double never answers a ping,
    // so a shorter scale could end a session before a slow test is done with it.
    void SetUp() override { SetUpServer(0.1); }

    void TearDown() override
    {
        if (session)
            session->close();
        // The QPointer turns null once the session object is deleted; waiting for that means the
        // session is gone before the fixture's server is torn down.
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
        ZTAppSettings::setValue(QStringLiteral("VoiceMonitorFirstPort"), QVariant());
        ZTAppSettings::setValue(QStringLiteral("VoiceMonitorLastPort"), QVariant());
        ZTFaxTestSessionFixture::TearDown();
    }

    // Takes two neighbouring free ports and makes them the start of the voice range.
    void takeTheFirstTwoPortsOfTheRange(int rangeLength)
    {
        // Binds a system-chosen port, then the one above it; if that one is busy, or the range
        // would run past 65535, it retries with a new pair, up to 50 times. Example: with length
        // 20 and first port 40000 the range is 40000 to 40019, and the session must take 40002 or
        // above.
        for (int attempt = 0; attempt < 50; ++attempt) {
            held.clear();
            auto first = std::make_unique<QUdpSocket>();
            auto second = std::make_unique<QUdpSocket>();
            if (!first->bind(QHostAddress(QHostAddress::AnyIPv4), 0))
                continue;
            firstPort = first->localPort();
            if (firstPort > 65535 - rangeLength || !second->bind(QHostAddress(QHostAddress::AnyIPv4), firstPort + 1))
                continue;
            // Kept in held so both ports stay taken for the whole test.
            held.push_back(std::move(first));
            held.push_back(std::move(second));
            ZTAppSettings::setValue(QStringLiteral("VoiceMonitorFirstPort"), firstPort);
            ZTAppSettings::setValue(QStringLiteral("VoiceMonitorLastPort"), firstPort + rangeLength - 1);
            return;
        }
        FAIL() << "no two neighbouring free ports";
    }

    bool waitForStart() { return QTest::qWaitFor([&] { return delegate.starts > 0; }, 5000); }

    DeviceVoiceSessionRecordingDelegate delegate;
    QPointer<ZTDeviceVoiceSession> session;
    std::vector<std::unique_ptr<QUdpSocket>> held;
    quint16 firstPort = 0;
};

TEST_F(ZTDeviceVoiceSessionTest, BindsTheFirstFreePortAndNamesItInTheLogin)
{
    takeTheFirstTwoPortsOfTheRange(20);
    session = ZTDeviceVoiceSession::monitoringWithDevice(endpoint, &delegate);
    ASSERT_TRUE(session);
    EXPECT_GE(session->voicePort(), firstPort + 2);
    ASSERT_TRUE(waitForStart());
    const auto logins = server.requests(ZTFaxTestServer::kLoginStep);
    ASSERT_EQ(logins.size(), 1);
    // The login request must end with the bound port given in UDP_PORT.
    EXPECT_TRUE(logins.first().text.endsWith(QStringLiteral("</PASSWORD><UDP_PORT>%1</UDP_PORT>").arg(session->voicePort())));
    EXPECT_EQ(server.connections().first()->portType(), ZTDeviceLoginSession::kVoiceMonitorPort);
}

TEST_F(ZTDeviceVoiceSessionTest, NoFreePortOrNoDeviceGivesNothing)
{
    // A range of two ports, both held, leaves no port to bind.
    takeTheFirstTwoPortsOfTheRange(2);
    EXPECT_EQ(ZTDeviceVoiceSession::monitoringWithDevice(endpoint, &delegate), nullptr);
    // With the range setting cleared, the empty endpoint alone must make the call fail.
    ZTAppSettings::setValue(QStringLiteral("VoiceMonitorLastPort"), QVariant());
    EXPECT_EQ(ZTDeviceVoiceSession::monitoringWithDevice(ZTDeviceEndpoint{}, &delegate), nullptr);
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 0);
    // A session that was never made reports no stop.
    EXPECT_EQ(delegate.stops, 0);
}

TEST_F(ZTDeviceVoiceSessionTest, PassesOnDatagramsFromTheServerOnly)
{
    session = ZTDeviceVoiceSession::monitoringWithDevice(endpoint, &delegate);
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitForStart());
    ZTFaxTestVoiceSource stranger;
    ZTFaxTestVoiceSource fromServer;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2"))));
    ASSERT_TRUE(fromServer.bind(QHostAddress(QStringLiteral("127.0.0.1"))));
    const QByteArray pcm = QByteArray::fromHex("0100ff7f0080feff");
    ASSERT_TRUE(stranger.send(QByteArray("forged"), session->voicePort()));
    ASSERT_TRUE(fromServer.send(pcm, session->voicePort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.received.isEmpty(); }, 5000));
    // A short wait lets a late forged datagram show up before the list is checked.
    QTest::qWait(50);
    EXPECT_EQ(delegate.received, QList<QByteArray>({pcm}));
}

TEST_F(ZTDeviceVoiceSessionTest, ClosingTwiceStopsOnce)
{
    session = ZTDeviceVoiceSession::monitoringWithDevice(endpoint, &delegate);
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitForStart());
    const quint16 port = session->voicePort();
    session->close();
    session->close();
    // The second close makes no further stop call.
    EXPECT_EQ(delegate.stops, 1);
    // The port is free again.
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress(QHostAddress::AnyIPv4), port));
}

TEST_F(ZTDeviceVoiceSessionTest, PingsAndStopsWhenTheServerFallsSilent)
{
    timeScale.set(0.02); // pings every 200 ms, reads wait 400 ms
    session = ZTDeviceVoiceSession::monitoringWithDevice(endpoint, &delegate);
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitForStart());
    // The double never answers a ping: the read time-out ends the session.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.stops > 0; }, 5000));
    EXPECT_EQ(delegate.stops, 1);
    int pings = 0;
    // A ping is the encoded <PING> text with a trailing NUL character.
    for (const ZTFaxTestServerRequest &request : server.requests())
        pings += request.data == ZTFaxTestServer::encode(QStringLiteral("<PING>") + QChar(0)) ? 1 : 0;
    EXPECT_GE(pings, 1);
}

} // namespace
