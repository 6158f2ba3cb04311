/*
 * Wraps a QUdpSocket that the factory binds and configures, and forwards received datagrams to the
 * delegate. On each readyRead, receiveDatagrams drains every pending datagram, drops those that
 * arrive while receiving is off, with no delegate, or invalid, and passes the sender as address
 * text.
 */
#include "Network/Transport/ZTUdpSocket.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>
#include <QVariant>

ZTUdpSocket::ZTUdpSocket(ZTUdpSocketDelegate *delegate, QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
    , m_delegate(delegate)
{
    connect(m_socket, &QUdpSocket::readyRead, this, &ZTUdpSocket::receiveDatagrams);
}

ZTUdpSocket::~ZTUdpSocket()
{
    m_delegate = nullptr;
    // Detached so the QUdpSocket, destroyed as a child after this body runs, raises nothing into
    // this object.
    m_socket->disconnect(this);
}

ZTUdpSocket *ZTUdpSocket::udpSocketWithDelegate(ZTUdpSocketDelegate *delegate, quint16 port, bool receiveEnabled, quint8 ttl,
                                                QObject *parent, const QHostAddress &address)
{
    auto *socket = new ZTUdpSocket(delegate, parent);
    socket->m_isBroadcastSocket = true;
    // Qt enables broadcasting on every UDP socket it opens; a socket where that
    // fails is never bound, so a failed bind covers both.
    if (!socket->m_socket->bind(address, port, QAbstractSocket::DontShareAddress)) {
        // Deleting also destroys the child QUdpSocket, so no socket stays open.
        delete socket;
        return nullptr;
    }
    socket->m_receiveEnabled = receiveEnabled;
    // Zero leaves the system's default time-to-live.
    if (ttl != 0)
        socket->m_socket->setSocketOption(QAbstractSocket::MulticastTtlOption, QVariant(int(ttl)));
    return socket;
}

quint16 ZTUdpSocket::localPort() const
{
    return m_socket->localPort();
}

bool ZTUdpSocket::sendData(const QByteArray &data, const QHostAddress &host, quint16 port)
{
    return m_socket->writeDatagram(data, host, port) == data.size();
}

void ZTUdpSocket::close()
{
    m_receiveEnabled = false;
    m_socket->close();
}

void ZTUdpSocket::receiveDatagrams()
{
    QPointer<ZTUdpSocket> alive(this);
    // alive guards against a delegate that deletes the socket during its callback.
    while (alive && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!m_receiveEnabled || !m_delegate || !datagram.isValid())
            continue;
        QHostAddress sender = datagram.senderAddress();
        bool isMapped = false;
        const quint32 ipv4 = sender.toIPv4Address(&isMapped);
        if (isMapped && sender.protocol() == QAbstractSocket::IPv6Protocol)
            sender = QHostAddress(ipv4);
        m_delegate->udpSocketDidReceiveData(this, datagram.data(), sender.toString(), quint16(datagram.senderPort()));
    }
}
