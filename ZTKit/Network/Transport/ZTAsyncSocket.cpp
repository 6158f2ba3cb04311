/*
 * Wraps a QTcpSocket in queues of tagged reads and writes whose outcomes reach the delegate from
 * the event loop. Public calls queue work and call scheduleService, whose queued pass first
 * completes confirmed writes and then feeds available bytes to waiting reads. m_active marks a
 * live attempt: clearing it before abort turns the socket signals that follow into no-ops, and
 * m_attempt lets queued callbacks detect a newer attempt. A write completes once the bytesWritten
 * total reaches its end offset in the outgoing stream.
 */
#include "Network/Transport/ZTAsyncSocket.h"

#include "Network/Transport/ZTProtocolTimeout.h"

#include <QPointer>
#include <QTcpSocket>

ZTAsyncSocket::ZTAsyncSocket(ZTAsyncSocketDelegate *delegate, QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_delegate(delegate)
{
    // Bounds Qt's unread buffer, so each readAll in serveReads returns at most kReadBufferSize
    // bytes.
    m_socket->setReadBufferSize(kReadBufferSize);
    for (QTimer *timer : {&m_connectTimer, &m_readTimer, &m_writeTimer})
        timer->setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        endConnection(ZTSocketError{QAbstractSocket::SocketTimeoutError, QStringLiteral("Connect operation timed out")});
    });
    connect(&m_readTimer, &QTimer::timeout, this, [this] {
        endConnection(ZTSocketError{QAbstractSocket::SocketTimeoutError, QStringLiteral("Read operation timed out")});
    });
    connect(&m_writeTimer, &QTimer::timeout, this, [this] {
        endConnection(ZTSocketError{QAbstractSocket::SocketTimeoutError, QStringLiteral("Write operation timed out")});
    });
    connect(m_socket, &QTcpSocket::connected, this, &ZTAsyncSocket::handleConnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ZTAsyncSocket::handleError);
    connect(m_socket, &QTcpSocket::disconnected, this, &ZTAsyncSocket::handleDisconnected);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &ZTAsyncSocket::handleBytesWritten);
    connect(m_socket, &QTcpSocket::readyRead, this, &ZTAsyncSocket::serveReads);
}

ZTAsyncSocket::~ZTAsyncSocket()
{
    m_delegate = nullptr;
    // Detached first, so signals raised by abort never reach an object being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

bool ZTAsyncSocket::connectToHost(const QString &host, quint16 port, double timeoutSeconds, ZTSocketError *error)
{
    auto refuse = [error](QAbstractSocket::SocketError code, const QString &message) {
        if (error)
            *error = ZTSocketError{code, message};
        return false;
    };
    if (host.trimmed().isEmpty())
        return refuse(QAbstractSocket::HostNotFoundError, QStringLiteral("Invalid host parameter (empty)"));
    if (m_active || m_socket->state() != QAbstractSocket::UnconnectedState)
        return refuse(QAbstractSocket::OperationError, QStringLiteral("Attempting to connect while connected or connecting"));

    m_bytesQueued = 0;
    m_bytesWritten = 0;
    // A new attempt number voids callbacks queued for the previous one.
    ++m_attempt;
    m_active = true;
    m_socket->connectToHost(host, port);
    const auto timeout = ZTProtocolTimeout::scaled(timeoutSeconds);
    // If a failure raised during connectToHost already ended the attempt, m_active is false and no
    // timer starts.
    if (timeout.count() > 0 && m_active)
        m_connectTimer.start(timeout);
    return true;
}

void ZTAsyncSocket::readData(double timeoutSeconds, long tag)
{
    m_reads.push_back({timeoutSeconds, tag});
    // Even with bytes already buffered, delivery waits for the event loop and never happens inside
    // readData.
    scheduleService();
}

bool ZTAsyncSocket::deliverReadData(const QByteArray &data)
{
    if (m_reads.empty())
        return false;
    const PendingRead read = m_reads.front();
    m_reads.pop_front();
    m_readTimer.stop();
    QPointer<ZTAsyncSocket> alive(this);
    if (m_delegate)
        m_delegate->asyncSocketDidRead(this, data, read.tag);
    // The delegate may have destroyed the socket; only a live one arms the next read's timer.
    if (alive)
        armReadTimer();
    return true;
}

void ZTAsyncSocket::writeData(const QByteArray &data, double timeoutSeconds, long tag)
{
    m_writes.push_back({data, timeoutSeconds, tag, -1});
    // When connected the bytes go out now, though completion is still reported later; otherwise
    // end stays -1 until handleConnected pushes the write.
    if (isConnected())
        pushWrite(m_writes.back());
    scheduleService();
}

void ZTAsyncSocket::disconnectFromHost()
{
    // Cleared before abort so the signals abort raises are ignored.
    m_active = false;
    reset();
    m_socket->abort();
}

bool ZTAsyncSocket::isConnected() const
{
    return m_active && m_socket->state() == QAbstractSocket::ConnectedState;
}

QString ZTAsyncSocket::connectedHost() const
{
    return isConnected() ? m_socket->peerAddress().toString() : QString();
}

quint16 ZTAsyncSocket::connectedPort() const
{
    return isConnected() ? m_socket->peerPort() : 0;
}

void ZTAsyncSocket::handleConnected()
{
    if (!m_active)
        return;
    m_connectTimer.stop();
    // Commands and replies are small messages answered one by one: waiting to
    // coalesce them (Nagle against delayed acknowledgements) costs tens of
    // milliseconds a round trip.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Writes queued while connecting are pushed now, in queue order, which fixes their end
    // offsets.
    for (PendingWrite &write : m_writes) {
        if (write.end < 0)
            pushWrite(write);
    }
    const QString host = m_socket->peerAddress().toString();
    const quint16 port = m_socket->peerPort();
    QPointer<ZTAsyncSocket> alive(this);
    if (m_delegate)
        m_delegate->asyncSocketDidConnect(this, host, port);
    if (alive)
        scheduleService();
}

void ZTAsyncSocket::handleError()
{
    if (!m_active)
        return;
    if (m_pushing) {
        deferUntilPushed(&ZTAsyncSocket::handleError);
        return;
    }
    const QAbstractSocket::SocketError code = m_socket->error();
    // A peer close is reported as the remaining bytes to waiting reads, then the read-stream
    // close, then the disconnection with RemoteHostClosedError; each step stops if the one before
    // ended the connection.
    if (code == QAbstractSocket::RemoteHostClosedError) {
        // Hand over what arrived before the close, then report the close.
        serveReads();
        if (!m_active)
            return;
        QPointer<ZTAsyncSocket> alive(this);
        if (m_delegate)
            m_delegate->asyncSocketDidCloseReadStream(this);
        if (!alive || !m_active)
            return;
    }
    endConnection(ZTSocketError{code, m_socket->errorString()});
}

void ZTAsyncSocket::handleDisconnected()
{
    if (!m_active)
        return;
    if (m_pushing) {
        deferUntilPushed(&ZTAsyncSocket::handleDisconnected);
        return;
    }
    // Whichever of errorOccurred and disconnected comes first ends the attempt; the other then
    // finds m_active false and returns.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        handleError();
    else
        endConnection(std::nullopt);
}

void ZTAsyncSocket::handleBytesWritten(qint64 count)
{
    m_bytesWritten += count;
    // Counted now; the scheduled service reports the completion.
    if (m_pushing)
        return;
    serveWrites();
}

void ZTAsyncSocket::deferUntilPushed(void (ZTAsyncSocket::*handler)())
{
    // A failure found while writing is reported from the event loop, as a
    // write's other outcomes are: the delegate never hears of it inside its
    // own writeData call.
    QMetaObject::invokeMethod(this, [this, handler, attempt = m_attempt] {
        if (attempt == m_attempt)
            (this->*handler)();
    }, Qt::QueuedConnection);
}

void ZTAsyncSocket::scheduleService()
{
    // Calls made before the event loop runs share one pass.
    if (m_serviceScheduled)
        return;
    m_serviceScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        m_serviceScheduled = false;
        serveWrites();
        serveReads();
    }, Qt::QueuedConnection);
}

void ZTAsyncSocket::serveReads()
{
    QPointer<ZTAsyncSocket> alive(this);
    // One waiting read takes everything available: with two reads waiting and 10 bytes buffered,
    // the first gets all 10 and the second waits for more.
    while (alive && isConnected() && !m_reads.empty() && m_socket->bytesAvailable() > 0) {
        const PendingRead read = m_reads.front();
        m_reads.pop_front();
        m_readTimer.stop();
        const QByteArray data = m_socket->readAll();
        if (m_delegate)
            m_delegate->asyncSocketDidRead(this, data, read.tag);
    }
    if (alive)
        armReadTimer();
}

void ZTAsyncSocket::serveWrites()
{
    QPointer<ZTAsyncSocket> alive(this);
    // Writes of 100 and 50 bytes end at 100 and 150; with 120 bytes confirmed the first completes
    // and the second waits. A write not yet pushed (end -1) stops the loop.
    while (alive && m_active && !m_writes.empty() && m_writes.front().end >= 0
           && m_bytesWritten >= m_writes.front().end) {
        const long tag = m_writes.front().tag;
        m_writes.pop_front();
        m_writeTimer.stop();
        if (m_delegate)
            m_delegate->asyncSocketDidWrite(this, tag);
    }
    if (alive)
        armWriteTimer();
}

void ZTAsyncSocket::pushWrite(PendingWrite &write)
{
    m_bytesQueued += write.data.size();
    // An empty write ends where the one before it ends, so it completes together with it.
    write.end = m_bytesQueued;
    m_pushing = true;
    const bool queued = write.data.isEmpty() || m_socket->write(write.data) == write.data.size();
    // Hand the bytes to the system now rather than on the next pass of the
    // event loop: a command is answered sooner and the loop wakes once less.
    if (queued && !write.data.isEmpty())
        m_socket->flush();
    m_pushing = false;
    // A short or failed write ends the connection from the event loop, and only if that attempt is
    // still running.
    if (!queued) {
        const ZTSocketError error{m_socket->error(), m_socket->errorString()};
        QMetaObject::invokeMethod(this, [this, error, attempt = m_attempt] {
            if (attempt == m_attempt)
                endConnection(error);
        }, Qt::QueuedConnection);
        return;
    }
    // The socket holds the bytes now; only the end offset is still needed.
    write.data.clear();
}

void ZTAsyncSocket::armReadTimer()
{
    armTimer(m_readTimer, m_reads.empty() ? std::nullopt : std::optional(m_reads.front().timeout));
}

void ZTAsyncSocket::armWriteTimer()
{
    armTimer(m_writeTimer, m_writes.empty() ? std::nullopt : std::optional(m_writes.front().timeout));
}

void ZTAsyncSocket::armTimer(QTimer &timer, std::optional<double> timeoutSeconds)
{
    // A running timer keeps measuring the wait it was started for.
    if (!isConnected() || !timeoutSeconds || timer.isActive())
        return;
    const auto timeout = ZTProtocolTimeout::scaled(*timeoutSeconds);
    if (timeout.count() > 0)
        timer.start(timeout);
}

void ZTAsyncSocket::endConnection(const std::optional<ZTSocketError> &error)
{
    // At most once per attempt; queued operations are dropped without callbacks before the
    // delegate hears of the end.
    if (!m_active)
        return;
    m_active = false;
    reset();
    m_socket->abort();
    if (m_delegate)
        m_delegate->asyncSocketDidDisconnect(this, error);
}

void ZTAsyncSocket::reset()
{
    m_connectTimer.stop();
    m_readTimer.stop();
    m_writeTimer.stop();
    m_reads.clear();
    m_writes.clear();
    m_bytesQueued = 0;
    m_bytesWritten = 0;
}
