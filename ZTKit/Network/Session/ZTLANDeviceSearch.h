#pragma once

#include "Network/Session/ZTLANDeviceFinder.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>

class ZTFindDeviceSession;

// The LAN search of the logins on top of discovery: asks through the owner's
// discovery session, and hears the answers the owner passes on from its
// discovery delegate (deviceFound). The device manager owns one and makes it
// current.
class ZTLANDeviceSearch : public ZTLANDeviceFinder
{
public:
    using Send = std::function<void(const QString &deviceID)>;

    // Without a discovery session nothing is sent (answers still arrive).
    explicit ZTLANDeviceSearch(ZTFindDeviceSession *findSession = nullptr);
    // The searches leave through `send` (the device manager's one-shot search).
    explicit ZTLANDeviceSearch(Send send);

    void findLANDevice(const QString &deviceID, QObject *receiver, Found found) override;
    void cancelFind(QObject *receiver) override;

    // A discovery reply: every search for that ID hears the local address
    // (IPv4 preferred).
    void deviceFound(const QString &productID, const QString &localIPv4Address, const QString &localIPv6Address);

private:
    struct Search
    {
        QString deviceID;
        QPointer<QObject> receiver;
        Found found;
    };

    Send m_send;
    QList<Search> m_searches;
};
