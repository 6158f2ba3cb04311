#pragma once

#include "Network/Transport/ZTUdpSocketDelegate.h"

#include <QHostAddress>
#include <QObject>

class QUdpSocket;

// A bound UDP socket able to broadcast (discovery and voice datagrams).
// The port is bound exclusively: a port another socket holds is refused.
class ZTUdpSocket : public QObject
{
    Q_OBJECT

public:
    // A socket bound to `port` (0 picks a free one) on `address`, delivering
    // datagrams to `delegate` while receiving is enabled; a non-zero `ttl`
    // becomes the IPv4 multicast time-to-live. Nothing (and no socket left
    // open) when the port cannot be bound.
    static ZTUdpSocket *udpSocketWithDelegate(ZTUdpSocketDelegate *delegate, quint16 port, bool receiveEnabled, quint8 ttl,
                                              QObject *parent = nullptr,
                                              const QHostAddress &address = QHostAddress(QHostAddress::AnyIPv4));

    ~ZTUdpSocket() override;

    bool receiveEnabled() const { return m_receiveEnabled; }
    // Datagrams arriving while receiving is paused are dropped.
    void setReceiveEnabled(bool enabled) { m_receiveEnabled = enabled; }
    bool isBroadcastSocket() const { return m_isBroadcastSocket; }
    quint16 localPort() const;

    // Sends one datagram; false when the system refused it.
    bool sendData(const QByteArray &data, const QHostAddress &host, quint16 port);
    // Stops receiving and releases the port.
    void close();

    void setDelegate(ZTUdpSocketDelegate *delegate) { m_delegate = delegate; }

private:
    explicit ZTUdpSocket(ZTUdpSocketDelegate *delegate, QObject *parent);
    void receiveDatagrams();

    QUdpSocket *m_socket = nullptr;
    ZTUdpSocketDelegate *m_delegate = nullptr;
    bool m_receiveEnabled = false;
    bool m_isBroadcastSocket = false;
};
