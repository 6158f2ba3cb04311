#pragma once

#include <QString>

// Whether a server address lies on a private network. A session reached
// through a private address counts as connected locally.
namespace ZTNetworkAddress {

// Public unicast IPv4 ranges outside 10/8, 172.16/12, 169.254/16 and
// 192.168/16. Loopback, 0/8, class D and E and unparsable text are not public.
bool isPublicNetworkIPv4Address(const QString &address);
// IPv4-mapped text ("::FFFF:a.b.c.d") is judged by its IPv4 part; every other
// IPv6 text counts as public.
bool isPublicNetworkIPv6Address(const QString &address);
// A non-empty host that is not public (IPv6 test when it contains ':').
bool isLocalHost(const QString &host);

// The 32-bit value of strict dotted-quad text, or nothing.
bool parseIPv4(const QString &text, quint32 *value);

} // namespace ZTNetworkAddress
