/*
 * Classifies address text by IPv4 class ranges and private blocks, built on a strict dotted-quad
 * parser. isLocalHost chooses the IPv6 or IPv4 test by the presence of ':' and negates it; IPv6
 * text is judged by its IPv4 part only when it carries the mapped prefix.
 */
#include "Network/Transport/ZTNetworkAddress.h"

#include <QStringList>

namespace {

constexpr quint32 ipv4(quint32 a, quint32 b, quint32 c, quint32 d)
{
    // Example: ipv4(192, 168, 0, 0) is 0xC0A80000.
    return a << 24 | b << 16 | c << 8 | d;
}

bool inNetwork(quint32 address, quint32 network, int prefixLength)
{
    // Prefix 12 keeps the top 12 bits, mask 0xFFF00000; the zero case avoids a shift by 32, which
    // C++ leaves undefined.
    const quint32 mask = prefixLength == 0 ? 0 : ~quint32(0) << (32 - prefixLength);
    return (address & mask) == network;
}

} // namespace

namespace ZTNetworkAddress {

bool parseIPv4(const QString &text, quint32 *value)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 result = 0;
    for (const QString &part : parts) {
        // At most three digits each, so no overflow, and text such as "010" is read as 10.
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        const uint octet = part.toUInt();
        if (octet > 255)
            return false;
        result = result << 8 | octet;
    }
    if (value)
        *value = result;
    return true;
}

bool isPublicNetworkIPv4Address(const QString &address)
{
    // Unparsable text leaves 0xFFFFFFFF, which lies outside every range below and answers false.
    quint32 a = 0xFFFFFFFF;
    parseIPv4(address, &a);
    if (a >= ipv4(1, 0, 0, 1) && a <= ipv4(126, 255, 255, 254))
        return !inNetwork(a, ipv4(10, 0, 0, 0), 8);
    if (a >= ipv4(128, 0, 0, 1) && a <= ipv4(191, 255, 255, 254))
        return !inNetwork(a, ipv4(172, 16, 0, 0), 12) && !inNetwork(a, ipv4(169, 254, 0, 0), 16);
    if (a >= ipv4(192, 0, 0, 1) && a <= ipv4(223, 255, 255, 254))
        return !inNetwork(a, ipv4(192, 168, 0, 0), 16);
    return false;
}

bool isPublicNetworkIPv6Address(const QString &address)
{
    // Addresses reported by discovery are upper-cased, those from Qt are not:
    // both spellings of the mapped prefix name the same address.
    const QLatin1String mappedPrefix("::FFFF:");
    const qsizetype at = address.indexOf(mappedPrefix, 0, Qt::CaseInsensitive);
    if (at < 0)
        return true;
    QString rest = address;
    // Only the first occurrence is removed; what remains must be a dotted quad to be judged as
    // IPv4.
    rest.remove(at, mappedPrefix.size());
    if (!parseIPv4(rest, nullptr))
        return true;
    return isPublicNetworkIPv4Address(rest);
}

bool isLocalHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    if (host.contains(QLatin1Char(':')))
        return !isPublicNetworkIPv6Address(host);
    return !isPublicNetworkIPv4Address(host);
}

} // namespace ZTNetworkAddress
