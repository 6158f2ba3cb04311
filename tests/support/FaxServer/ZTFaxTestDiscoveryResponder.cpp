/*
 * Binds a UDP socket to any free port on the given address. Each datagram read by receive is
 * appended to requests(). Once setReply has given a nonzero port, each datagram is also answered
 * with the reply bytes, sent to its sender's address on that port rather than on the sender's own
 * port.
 */
#include "support/FaxServer/ZTFaxTestDiscoveryResponder.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

ZTFaxTestDiscoveryResponder::ZTFaxTestDiscoveryResponder(QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &ZTFaxTestDiscoveryResponder::receive);
}

bool ZTFaxTestDiscoveryResponder::listen(const QHostAddress &address)
{
    return m_socket->bind(address, 0);
}

quint16 ZTFaxTestDiscoveryResponder::port() const
{
    return m_socket->localPort();
}

void ZTFaxTestDiscoveryResponder::receive()
{
    // One readyRead can cover several queued datagrams, so the loop drains them all.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        m_requests.append(datagram.data());
        if (m_replyPort != 0)
            m_socket->writeDatagram(m_reply, datagram.senderAddress(), m_replyPort);
    }
}
