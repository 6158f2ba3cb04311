/*
 * Builds interface address records from Qt's interface list and derives IPv4 broadcast addresses
 * from them. addressList flattens the IPv4 and IPv6 entries of every interface;
 * addressWithInterfaceName searches a fresh list, so each call queries the system again and
 * answers the first entry of that interface.
 */
#include "Network/Transport/ZTSocketAddress.h"

#include "Network/Transport/ZTNetworkAddress.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <sys/socket.h>

QString ZTSocketAddress::broadcastAddress() const
{
    quint32 address = 0;
    quint32 mask = 0;
    // An IPv6 entry or one without a netmask fails the parse and gets the limited broadcast
    // address.
    if (!ZTNetworkAddress::parseIPv4(sin_addr, &address) || !ZTNetworkAddress::parseIPv4(ifa_netmask, &mask))
        return QStringLiteral("255.255.255.255");
    const quint32 broadcast = (address & mask) | ~mask;
    return QStringLiteral("%1.%2.%3.%4")
        .arg(broadcast >> 24)
        .arg((broadcast >> 16) & 0xFF)
        .arg((broadcast >> 8) & 0xFF)
        .arg(broadcast & 0xFF);
}

QList<ZTSocketAddress> ZTSocketAddress::addressList()
{
    QList<ZTSocketAddress> list;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            QHostAddress ip = entry.ip();
            const auto protocol = ip.protocol();
            if (protocol != QAbstractSocket::IPv4Protocol && protocol != QAbstractSocket::IPv6Protocol)
                continue;
            // The scope is dropped so IPv6 text carries no "%interface" suffix.
            ip.setScopeId(QString());
            ZTSocketAddress address;
            address.sa_family = protocol == QAbstractSocket::IPv4Protocol ? AF_INET : AF_INET6;
            address.sin_addr = ip.toString();
            address.ifa_name = interface.name();
            if (!entry.netmask().isNull())
                address.ifa_netmask = entry.netmask().toString();
            list.append(address);
        }
    }
    return list;
}

std::optional<ZTSocketAddress> ZTSocketAddress::addressWithInterfaceName(const QString &name)
{
    const QList<ZTSocketAddress> list = addressList();
    for (const ZTSocketAddress &address : list) {
        if (address.ifa_name == name)
            return address;
    }
    return std::nullopt;
}
