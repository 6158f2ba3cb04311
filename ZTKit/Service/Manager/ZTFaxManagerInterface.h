#pragma once

#include <QString>
#include <memory>

// What the records ask of the session's fax manager. The fax manager
// implements it; ZTDAO holds the session's one (null while no session runs).
class ZTFaxManagerInterface
{
public:
    // Kinds of an inbox synchronisation.
    enum SynchronizeType : int {
        SynchronizeByUser = 0,
        SynchronizeAutomatically = 1,
        SynchronizeAfterAccountChange = 2,
    };

    virtual ~ZTFaxManagerInterface() = default;

    // Starts the manager's timer: synchronisation, downloads and sending.
    virtual void start() = 0;
    // Stops the timer and every running session; the manager is not used again.
    virtual void close() = 0;

    // Starts an inbox synchronisation of every server, one after the other.
    virtual void synchronize(int type) = 0;
    // Forgets a server's faxes: queued and running work, lists, rows and files.
    virtual void removeFaxsFormDatabaseWithDeviceID(const QString &deviceID) = 0;
};

using ZTFaxManagerInterfacePtr = std::shared_ptr<ZTFaxManagerInterface>;
