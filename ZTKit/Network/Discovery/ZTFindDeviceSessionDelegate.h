#pragma once

#include <QString>

// What LAN discovery reports to its owner (the device manager): every server
// that answered, and the state of the listener.
class ZTFindDeviceSessionDelegate
{
public:
    // Listener states: 0 stopped, 3 listening (and after every reply), 4 the reply port could not be opened.
    enum FindDeviceStatus : int { Stopped = 0, Listening = 3, ListenFailed = 4 };

    // `productID` exactly as the server wrote it; `type` 0 or 1; only the
    // address field of the sender's family is set, the other is null.
    virtual void foundDeviceWithProductID(const QString &productID, const QString &name, int type,
                                          const QString &localIPv4Address, const QString &localIPv6Address) = 0;
    virtual void setFindDeviceStatus(int status) = 0;

protected:
    ~ZTFindDeviceSessionDelegate() = default;
};
