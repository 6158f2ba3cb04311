#pragma once

// ZTFaxTestVoiceSource: the sound a fax server streams to a voice monitor,
// sent as datagrams from a chosen loopback address.

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

class ZTFaxTestVoiceSource
{
public:
    bool bind(const QHostAddress &address) { return m_socket.bind(address, 0); }
    bool send(const QByteArray &datagram, quint16 port)
    {
        return m_socket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), port) == datagram.size();
    }

private:
    QUdpSocket m_socket;
};
