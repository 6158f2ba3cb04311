/*
 * Gives each session one ZTAsyncSocket, with the session as both the socket's parent and its
 * delegate. Socket events are forwarded to the virtual hooks only when they come from the socket
 * currently held. Host and port are recorded before connecting, so host(), port() and
 * isLocalConnection reflect the last attempt even when it fails.
 */
#include "Network/Session/ZTNetworkSession.h"

#include "Network/Transport/ZTNetworkAddress.h"

ZTNetworkSession::ZTNetworkSession(QObject *parent)
    : QObject(parent)
{
    // The socket is created right away, so socket() is available from construction on.
    newSocket();
}

ZTNetworkSession::~ZTNetworkSession()
{
    // The socket is a child and dies after this object's hooks are gone.
    if (m_socket)
        m_socket->setDelegate(nullptr);
}

void ZTNetworkSession::newSocket()
{
    if (m_socket) {
        m_socket->setDelegate(nullptr);
        m_socket->disconnectFromHost();
        // A hook may be running inside this very socket's event.
        m_socket->deleteLater();
    }
    // With this object as parent, Qt destroys the socket along with the session.
    m_socket = new ZTAsyncSocket(this, this);
}

void ZTNetworkSession::connectToHost(const QString &host, quint16 port, double timeoutSeconds)
{
    m_host = host;
    m_port = port;
    if (!m_socket)
        return;
    ZTSocketError error;
    // A connect that cannot start takes the same hook as a later disconnect, so subclasses handle
    // both paths in one place.
    if (!m_socket->connectToHost(host, port, timeoutSeconds, &error))
        socketDidDisconnectWithError(error);
}

void ZTNetworkSession::readDataWithTag(long tag)
{
    // Uses the default read time-out of 20 seconds.
    readDataWithTimeout(kReadTimeout, tag);
}

void ZTNetworkSession::readDataWithTimeout(double timeoutSeconds, long tag)
{
    if (m_socket)
        m_socket->readData(timeoutSeconds, tag);
}

void ZTNetworkSession::writeData(const QByteArray &data, long tag)
{
    // Uses the default write time-out of 10 seconds.
    writeData(data, kWriteTimeout, tag);
}

void ZTNetworkSession::writeData(const QByteArray &data, double timeoutSeconds, long tag)
{
    if (m_socket)
        m_socket->writeData(data, timeoutSeconds, tag);
}

bool ZTNetworkSession::isLocalConnection() const
{
    return ZTNetworkAddress::isLocalHost(m_host);
}

void ZTNetworkSession::asyncSocketDidConnect(ZTAsyncSocket *socket, const QString &host, quint16 port)
{
    // The identity check drops any event still arriving from a socket that newSocket replaced.
    if (socket == m_socket)
        socketDidConnectToHost(host, port);
}

void ZTNetworkSession::asyncSocketDidRead(ZTAsyncSocket *socket, const QByteArray &data, long tag)
{
    if (socket == m_socket)
        socketDidReadData(data, tag);
}

void ZTNetworkSession::asyncSocketDidWrite(ZTAsyncSocket *socket, long tag)
{
    if (socket == m_socket)
        socketDidWriteDataWithTag(tag);
}

void ZTNetworkSession::asyncSocketDidCloseReadStream(ZTAsyncSocket *socket)
{
    if (socket == m_socket)
        socketDidCloseReadStream();
}

void ZTNetworkSession::asyncSocketDidDisconnect(ZTAsyncSocket *socket, const std::optional<ZTSocketError> &error)
{
    if (socket == m_socket)
        socketDidDisconnectWithError(error);
}
