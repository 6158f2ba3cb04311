#pragma once

#include <QByteArray>
#include <QString>

class ZTUdpSocket;

// Receiver of the datagrams of a ZTUdpSocket (main thread, from the event loop).
class ZTUdpSocketDelegate
{
public:
    // `host` is the sender's address text; an IPv4-mapped sender is given as IPv4.
    virtual void udpSocketDidReceiveData(ZTUdpSocket *socket, const QByteArray &data, const QString &host, quint16 port) {}

protected:
    ~ZTUdpSocketDelegate() = default;
};
