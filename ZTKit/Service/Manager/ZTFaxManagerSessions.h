#pragma once

#include <QString>
#include <functional>
#include <memory>

class ZTDeviceModel;
using ZTDeviceModelPtr = std::shared_ptr<ZTDeviceModel>;
class ZTFaxModel;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;

// The device sessions the fax manager starts, as plain functions so that
// tests drive the manager with doubles. Each starter answers what cancels the
// session it started (empty when the session ended before the call returned);
// a cancelled session calls none of its callbacks.
struct ZTFaxManagerSessions
{
    using Cancel = std::function<void()>;
    using Connected = std::function<void()>;
    // After each new inbox fax was stored: the server's estimated count of
    // new faxes, how many remain, and the fax.
    using SyncProgress = std::function<void(qint64 estimated, qint64 remaining, const ZTFaxModelPtr &fax)>;
    using Success = std::function<void()>;
    using Failure = std::function<void(quint64 status, const QString &message)>;

    // Fetches the new received faxes of one server.
    std::function<Cancel(const ZTDeviceModelPtr &device, Connected connected, SyncProgress progress,
                         Success success, Failure failure)>
        synchronizeDevice;

    // The sessions of the program.
    static ZTFaxManagerSessions defaults();
};
