/*
 * Exercises ZTUdpSocket on loopback. A socket made with port 0 gets a system-chosen port, and a
 * second socket asking for that same port comes back null. A datagram sent from one socket to
 * another reaches the listener's delegate with the sender's address.
 */
#include "Network/Transport/ZTUdpSocket.h"

#include <gtest/gtest.h>
#include <QTest>
#include <memory>

namespace {

struct Datagram
{
    QByteArray data;
    QString host;
};

// Records each datagram so the test can poll the list while Qt's event loop delivers them.
class Receiver : public ZTUdpSocketDelegate
{
public:
    void udpSocketDidReceiveData(ZTUdpSocket *, const QByteArray &data, const QString &host, quint16) override
    {
        received.append({data, host});
    }
    QList<Datagram> received;
};

const QHostAddress kLoopback(QHostAddress::LocalHost);

TEST(ZTUdpSocketTest, RefusesAPortAnotherSocketHolds)
{
    Receiver receiver;
    std::unique_ptr<ZTUdpSocket> first(ZTUdpSocket::udpSocketWithDelegate(&receiver, 0, true, 0, nullptr, kLoopback));
    ASSERT_TRUE(first);
    ASSERT_NE(first->localPort(), 0);
    std::unique_ptr<ZTUdpSocket> second(
        ZTUdpSocket::udpSocketWithDelegate(&receiver, first->localPort(), true, 0, nullptr, kLoopback));
    // The port clash shows only as a null result from the factory.
    EXPECT_FALSE(second);
}

TEST(ZTUdpSocketTest, DeliversDatagramsWithTheSenderAddress)
{
    Receiver receiver;
    std::unique_ptr<ZTUdpSocket> listener(ZTUdpSocket::udpSocketWithDelegate(&receiver, 0, true, 0, nullptr, kLoopback));
    std::unique_ptr<ZTUdpSocket> sender(ZTUdpSocket::udpSocketWithDelegate(nullptr, 0, false, 255, nullptr, kLoopback));
    ASSERT_TRUE(listener && sender);
    EXPECT_TRUE(listener->isBroadcastSocket());

    ASSERT_TRUE(sender->sendData("hello", kLoopback, listener->localPort()));
    // Delivery is asynchronous: qWaitFor runs the event loop for up to 5 s until the datagram
    // arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.received.size() == 1; }, 5000));
    EXPECT_EQ(receiver.received.first().data, QByteArray("hello"));
    EXPECT_EQ(receiver.received.first().host, QStringLiteral("127.0.0.1"));
}

} // namespace
