#pragma once

#include <memory>

// What the records ask of the session's device manager. The device manager
// implements it; ZTDAO holds the session's one (null while no session runs).
class ZTDeviceManagerInterface
{
public:
    virtual ~ZTDeviceManagerInterface() = default;

    // Starts discovery and the keep-alive of the account's servers.
    virtual void start() = 0;
    // Stops everything the manager runs and closes its sessions.
    virtual void close() = 0;
    // Deletes the manager's own row, the account's server rows and those
    // servers' faxes; answers whether the server rows were deleted.
    virtual bool remove() = 0;
};

using ZTDeviceManagerInterfacePtr = std::shared_ptr<ZTDeviceManagerInterface>;
