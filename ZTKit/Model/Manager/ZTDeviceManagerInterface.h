#pragma once

#include "Model/Manager/ZTDeviceMap.h"

#include <QList>
#include <QString>
#include <memory>

// What the records ask of the session's device manager. The device manager
// implements it; ZTDAO holds the session's one (null while no session runs).
class ZTDeviceManagerInterface
{
public:
    virtual ~ZTDeviceManagerInterface() = default;

    // Loads the account's servers, starts their keep-alive and discovery.
    virtual void start() = 0;
    // Stops everything the manager runs and closes its sessions; harmless twice.
    virtual void close() = 0;
    // Deletes the manager's own row, the account's server rows and those
    // servers' faxes; answers whether the server rows were deleted.
    virtual bool remove() = 0;

    // The device records of the session, one instance per server. The device
    // record keeps these in step as it is loaded, added, enabled, tombstoned
    // or removed.
    // Every record known in this session: active, tombstoned, only found or only tested.
    virtual ZTDeviceMap &allDevicesMap() = 0;
    // The active (added, not tombstoned) servers of the account.
    virtual ZTDeviceMap &devicesMap() = 0;
    // The tombstoned servers.
    virtual ZTDeviceMap &deletedDevicesMap() = 0;
    // The active servers in display order.
    virtual QList<ZTDeviceModelPtr> &devicesList() = 0;

    // The stored flag that every server is selected in the device filter.
    virtual bool isSelectedAll() const = 0;
    virtual void setIsSelectedAll(bool isSelectedAll) = 0;
    // Selects every server (saved), sets and saves isSelectedAll and posts
    // the selection notifications.
    virtual void selectAllDevice() = 0;
    // Makes that server the only selected one (saved), clears isSelectedAll
    // and posts the selection notifications.
    virtual void selectDevice(const ZTDeviceModelPtr &device) = 0;

    // Closes and unregisters every session of that server.
    virtual void removeSessionWithDeviceID(const QString &deviceID) = 0;
};

using ZTDeviceManagerInterfacePtr = std::shared_ptr<ZTDeviceManagerInterface>;
