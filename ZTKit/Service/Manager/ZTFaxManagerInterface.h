#pragma once

#include <memory>

// What the records ask of the session's fax manager. The fax manager
// implements it; ZTDAO holds the session's one (null while no session runs).
class ZTFaxManagerInterface
{
public:
    virtual ~ZTFaxManagerInterface() = default;

    // Starts the manager's timer: synchronisation, downloads and sending.
    virtual void start() = 0;
    // Stops the timer and every running session; the manager is not used again.
    virtual void close() = 0;
};

using ZTFaxManagerInterfacePtr = std::shared_ptr<ZTFaxManagerInterface>;
