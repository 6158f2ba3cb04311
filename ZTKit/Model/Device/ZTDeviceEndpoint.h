#pragma once

#include <QString>

// What a session needs to know of a server to reach it and log in: taken from
// the server's device record by whoever starts the session.
struct ZTDeviceEndpoint
{
    static constexpr quint16 kServiceBasePort = 3001;

    QString deviceID;           // the server's ID in hexadecimal
    QString localIPv4Address;
    QString localIPv6Address;
    QString remoteIPv4Address;
    QString remoteIPv6Address;
    quint16 remotePort = 0;     // the server's remote base port; 0 when unknown
    QString account;            // server-account user name
    QString passwordDigest;     // the stored digest of the account's password, never the password
    bool canFinded = false;     // the server answered a search on the local network
    quint16 localPortBase = 0;  // 0: the deployment's base (ZTAppSettings::localServicePortBase)

    // The port of a service (3002, 3003, 3006, 3007) on the server's local address.
    quint16 localPortForType(quint16 portType) const;

    // A service's port behind a remote base port: port - 3001 + port type
    // (modulo 65536), or the port type itself for base port 0.
    static quint16 converPort(quint16 port, quint16 portType);
    // The remote base port behind a service's port: port - port type + 3001
    // (modulo 65536), or the port type itself for port 0.
    static quint16 converPortFromPortType(quint16 port, quint16 portType);
};
