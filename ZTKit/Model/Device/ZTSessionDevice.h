#pragma once

#include "Model/Device/ZTDeviceEndpoint.h"
#include "Model/Device/ZTDeviceNotifications.h"

#include <QString>
#include <QVariant>
#include <memory>

// The server record as the login sessions see it: where to reach the server
// and with which account, and what a login learns about it. The device record
// implements it; ZTMemorySessionDevice serves sessions started from a bare
// endpoint. Main thread only.
class ZTSessionDevice
{
public:
    virtual ~ZTSessionDevice() = default;

    // Addresses, remote base port, stored account and digest, and whether the
    // server answered a LAN search, as they are now.
    virtual ZTDeviceEndpoint endpoint() const = 0;
    // Stored and not removed by the user.
    virtual bool isAdded() const = 0;
    virtual void setRemotePort(quint16 port) = 0;

    // Connection state, in memory only: a ZTSessionStatus and the host
    // connected to (null when disconnected).
    virtual quint64 status() const = 0;
    virtual void setStatus(quint64 status, const QString &connectedHost) = 0;

    // Offers the name the server greets with; stores it and answers true when it changed.
    virtual bool updateName(const QString &name) = 0;
    // Offers the account's extension and permission from a login answer;
    // stores what changed and answers true when either did.
    virtual bool updateAccountDetails(const QString &extension, quint64 permission) = 0;

    // The object the notifications about this server carry (the record itself).
    virtual QVariant notificationObject() const = 0;
};

using ZTSessionDevicePtr = std::shared_ptr<ZTSessionDevice>;
