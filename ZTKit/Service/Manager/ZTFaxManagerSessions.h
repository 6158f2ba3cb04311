#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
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

    // Fetches the page file of one received fax.
    std::function<Cancel(const ZTFaxModelPtr &fax, Success success, Failure failure)> downloadFile;
    // Uploads one outbox fax to its server.
    std::function<Cancel(const ZTFaxModelPtr &fax, Success success, Failure failure)> sendFax;
    // Polls the state of these faxes on their servers; no callback.
    std::function<void(const QList<ZTFaxModelPtr> &faxes)> synchronizeFaxStatus;

    // After each task of a server's deletion: whether the list is done, the
    // task just deleted (none when it failed), and the tasks deleted and
    // failed so far.
    using DeleteProgress = std::function<void(bool finished, std::optional<qint64> deletedTaskID,
                                              const QList<qint64> &deleted, const QList<qint64> &failed)>;
    // Deletes received faxes (by task ID) on one server.
    std::function<Cancel(const QList<qint64> &taskIDs, const QString &deviceID, DeleteProgress progress)>
        deleteFaxes;

    // Whether received faxes are exported automatically (the inbox
    // synchronisation then fetches their files and the download queue rests).
    std::function<bool()> exportsReceivedFaxes;

    // The sessions of the program.
    static ZTFaxManagerSessions defaults();
};
