/*
 * Checks the tagged asynchronous socket against a local TCP server. Recorder turns each delegate
 * call into text so a test can compare the full sequence of events. connectPeer connects the
 * socket and accepts the server side, and tests then drive the peer to cover reads, writes,
 * timeouts, peer closes, refused and reset connections, and the bound on unrequested data.
 * Timeouts are scaled to a hundredth, so 500 gives five seconds.
 */
#include "Network/Transport/ZTAsyncSocket.h"

#include "Foundation/ZTAppSettings.h"
#include "support/ZTTestTimeScale.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <sys/socket.h>

namespace {

// Records every event as text, in order.
class Recorder : public ZTAsyncSocketDelegate
{
public:
    void asyncSocketDidConnect(ZTAsyncSocket *, const QString &, quint16) override { events << QStringLiteral("connect"); }
    void asyncSocketDidRead(ZTAsyncSocket *, const QByteArray &data, long tag) override
    {
        events << QStringLiteral("read %1 %2").arg(tag).arg(QString::fromLatin1(data));
    }
    void asyncSocketDidWrite(ZTAsyncSocket *, long tag) override { events << QStringLiteral("write %1").arg(tag); }
    void asyncSocketDidCloseReadStream(ZTAsyncSocket *) override { events << QStringLiteral("closed"); }
    void asyncSocketDidDisconnect(ZTAsyncSocket *, const std::optional<ZTSocketError> &error) override
    {
        events << QStringLiteral("disconnect");
        // Keeps the last error, with no value meaning the disconnect carried no error.
        this->error = error;
        ended = true;
    }

    QStringList events;
    std::optional<ZTSocketError> error;
    bool ended = false;
};

class ZTAsyncSocketTest : public ::testing::Test
{
protected:
    ZTTestTimeScale timeScale{0.01}; // restored after the test

    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    }

    // Connects the socket and answers the server side of the connection.
    QTcpSocket *connectPeer()
    {
        EXPECT_TRUE(socket.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort(), 500));
        // Waits for both sides: the pending server connection and the socket's own connect event,
        // so tests start with "connect" already recorded.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections() && recorder.events.contains("connect"); }, 5000));
        return server.nextPendingConnection();
    }

    QTcpServer server;
    Recorder recorder;
    ZTAsyncSocket socket{&recorder};
};

TEST_F(ZTAsyncSocketTest, ServesTaggedWritesAndReadsInOrder)
{
    QTcpSocket *peer = connectPeer();
    ASSERT_TRUE(peer);
    socket.writeData("ping", 500, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() >= 4; }, 5000));
    EXPECT_EQ(peer->readAll(), QByteArray("ping"));

    // Bytes that arrive before the read is queued wait for it.
    peer->write("pong");
    peer->flush();
    // Waiting for the write event first keeps the expected order, and the short wait after it lets
    // "pong" arrive before the read is queued.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.isConnected() && recorder.events.contains("write 1"); }, 5000));
    QTest::qWait(20);
    socket.readData(500, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.events.contains("read 2 pong"); }, 5000));
    // Each tag comes back with its own operation, and events arrive in the order the operations
    // finished.
    EXPECT_EQ(recorder.events, (QStringList{"connect", "write 1", "read 2 pong"}));
}

TEST_F(ZTAsyncSocketTest, ReadTimeOutEndsTheConnection)
{
    ASSERT_TRUE(connectPeer());
    socket.readData(1, 7); // 10 ms at the test scale
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended; }, 5000));
    ASSERT_TRUE(recorder.error.has_value());
    // A read that times out reports SocketTimeoutError and drops the connection, with no read
    // event.
    EXPECT_EQ(recorder.error->code, QAbstractSocket::SocketTimeoutError);
    EXPECT_FALSE(socket.isConnected());
}

TEST_F(ZTAsyncSocketTest, PeerCloseDeliversPendingBytesThenReportsTheClose)
{
    QTcpSocket *peer = connectPeer();
    ASSERT_TRUE(peer);
    socket.readData(500, 3);
    peer->write("bye");
    peer->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended; }, 5000));
    // Bytes already received are delivered to the pending read before the close of the read stream
    // and the disconnect are reported.
    EXPECT_EQ(recorder.events, (QStringList{"connect", "read 3 bye", "closed", "disconnect"}));
    ASSERT_TRUE(recorder.error.has_value());
    EXPECT_EQ(recorder.error->code, QAbstractSocket::RemoteHostClosedError);
}

TEST_F(ZTAsyncSocketTest, RefusesAnAttemptThatCannotStart)
{
    ZTSocketError error;
    // An empty host is refused at once with HostNotFoundError written to the error out-parameter,
    // and no delegate call is made.
    EXPECT_FALSE(socket.connectToHost(QString(), 3007, 5, &error));
    EXPECT_EQ(error.code, QAbstractSocket::HostNotFoundError);

    ASSERT_TRUE(connectPeer());
    EXPECT_FALSE(socket.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort(), 5, &error));
    EXPECT_EQ(error.code, QAbstractSocket::OperationError);
    // A second connect while connected returns false with OperationError and leaves the first
    // connection open.
    EXPECT_TRUE(socket.isConnected());
}

TEST_F(ZTAsyncSocketTest, ReportsARefusedPort)
{
    const quint16 closedPort = server.serverPort();
    // Closing the server frees the port so the connection will be refused.
    server.close();
    // Starting the attempt still succeeds, and the refusal only arrives later from the event loop.
    ASSERT_TRUE(socket.connectToHost(QStringLiteral("127.0.0.1"), closedPort, 500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended; }, 5000));
    ASSERT_TRUE(recorder.error.has_value());
    EXPECT_EQ(recorder.error->code, QAbstractSocket::ConnectionRefusedError);
    // A refused attempt reports a disconnect with no connect before it.
    EXPECT_EQ(recorder.events, QStringList{"disconnect"});
}

TEST_F(ZTAsyncSocketTest, DisconnectingIsSilent)
{
    ASSERT_TRUE(connectPeer());
    socket.readData(500, 1);
    socket.disconnectFromHost();
    QTest::qWait(20);
    // A disconnect the owner asks for produces no delegate calls, not even for the read left
    // pending.
    EXPECT_EQ(recorder.events, QStringList{"connect"});
    EXPECT_TRUE(socket.isDisconnected());
}

TEST_F(ZTAsyncSocketTest, AWriteToAResetConnectionFailsFromTheEventLoop)
{
    QTcpSocket *peer = connectPeer();
    ASSERT_TRUE(peer);
    // The peer resets the connection; the socket has not heard of it yet.
    const linger reset{1, 0};
    ASSERT_EQ(::setsockopt(int(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
    peer->abort();
    // Sleeping blocks the thread without running the event loop, so the socket has not processed
    // the reset yet.
    QThread::msleep(20);

    // Writes go to the system at once; what that finds is reported later,
    // never inside the delegate's own writeData call.
    socket.writeData("after the reset", 500, 4);
    // Nothing is reported during the call, so a delegate that writes from inside a callback is not
    // re-entered.
    EXPECT_EQ(recorder.events, QStringList{"connect"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended; }, 5000));
    EXPECT_TRUE(recorder.error.has_value());
    // The failed write never reports success, only the disconnect with an error.
    EXPECT_FALSE(recorder.events.contains(QStringLiteral("write 4")));
}

// A peer that sends while no read waits cannot fill the memory: the
// connection holds a bounded amount and the sender waits; reads then take the
// stream a bounded piece at a time, all of it, in order.
TEST_F(ZTAsyncSocketTest, HoldsABoundedAmountOfWhatArrivesUnasked)
{
    struct Sizes : ZTAsyncSocketDelegate
    {
        // Each read asks for the next piece with the same tag until the whole flood has arrived,
        // so data is taken only as fast as reads are queued.
        void asyncSocketDidRead(ZTAsyncSocket *source, const QByteArray &data, long tag) override
        {
            largest = std::max(largest, data.size());
            received += data;
            if (received.size() < expected)
                source->readData(500, tag);
        }
        void asyncSocketDidDisconnect(ZTAsyncSocket *, const std::optional<ZTSocketError> &) override { ended = true; }
        QByteArray received;
        qsizetype expected = 0;
        qsizetype largest = 0;
        bool ended = false;
    } sizes;

    QTcpSocket *peer = connectPeer();
    ASSERT_TRUE(peer);
    // The delegate is swapped after connectPeer, which needs the recorder to see the connect
    // event.
    socket.setDelegate(&sizes);
    QByteArray flood(16 * 1024 * 1024, '\0');
    // A repeating pattern means a dropped, duplicated or reordered piece fails the final
    // comparison.
    for (qsizetype i = 0; i < flood.size(); ++i)
        flood[i] = char(i % 251);
    sizes.expected = flood.size();
    peer->write(flood);
    // Time for an unbounded connection to take it all in (a bounded one never does).
    QTest::qWaitFor([&] { return peer->bytesToWrite() == 0; }, 1000);

    socket.readData(500, 1);
    // The longer limit allows for taking 16 MiB one bounded piece at a time, and stopping on a
    // disconnect keeps a failure from spending the whole limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sizes.received.size() >= flood.size() || sizes.ended; }, 30000));
    EXPECT_FALSE(sizes.ended);
    // No delivered piece is larger than the socket's read buffer size.
    EXPECT_LE(sizes.largest, ZTAsyncSocket::kReadBufferSize);
    EXPECT_TRUE(sizes.received == flood);
}

} // namespace
