#pragma once

#include <QList>
#include <QString>
#include <optional>

// One address of one of the machine's network interfaces. Field names follow
// the interface-address record they describe.
struct ZTSocketAddress
{
    quint8 sa_family = 0;  // AF_INET or AF_INET6
    quint16 sin_port = 0;  // port field of the interface address, network byte order
    QString sin_addr;      // address text, without an IPv6 scope
    QString ifa_name;      // interface name, e.g. "eth0"
    QString ifa_netmask;   // net mask text; empty when the interface reports none

    // The directed broadcast address of an IPv4 entry (every host bit set);
    // "255.255.255.255" for any other entry.
    QString broadcastAddress() const;

    // Every IPv4 and IPv6 address of every interface, in the system's order.
    static QList<ZTSocketAddress> addressList();
    static std::optional<ZTSocketAddress> addressWithInterfaceName(const QString &name);
};
