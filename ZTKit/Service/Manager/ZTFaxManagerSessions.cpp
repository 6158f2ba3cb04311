/*
 * Builds the program's real fax-session table. Each starter forwards to a network session's static
 * start call and converts the failure callback's int status to quint64. It then wraps the returned
 * session pointer in a cancel function. The status poll returns nothing to cancel, and the export
 * setting is read again on every call.
 */
#include "Service/Manager/ZTFaxManagerSessions.h"

#include "Network/Fax/ZTDeleteFaxListSession.h"
#include "Network/Fax/ZTDownloadFileSession.h"
#include "Network/Fax/ZTSendFaxSession.h"
#include "Network/Fax/ZTSyncFaxSession.h"
#include "Network/Fax/ZTSyncStatusSession.h"

#include <QPointer>

namespace {

// What cancels a session the registry holds; nothing once it has ended.
template<class Session>
ZTFaxManagerSessions::Cancel cancelling(Session *session)
{
    // A null session gives an empty std::function, so callers must test the Cancel before calling
    // it.
    if (!session)
        return {};
    // QPointer clears itself when the session object is destroyed, so calling this after the
    // session has gone does nothing instead of reaching a deleted object.
    return [guard = QPointer<Session>(session)]() {
        if (guard)
            guard->cancel();
    };
}

// The status is converted with quint64(status) and the message passes through unchanged.
ZTDeviceSession::FailureBlock withStatus(ZTFaxManagerSessions::Failure failure)
{
    return [failure = std::move(failure)](int status, const QString &message) { failure(quint64(status), message); };
}

} // namespace

ZTFaxManagerSessions ZTFaxManagerSessions::defaults()
{
    ZTFaxManagerSessions sessions;
    sessions.synchronizeDevice = [](const ZTDeviceModelPtr &device, Connected connected, SyncProgress progress,
                                    Success success, Failure failure) -> Cancel {
        return cancelling(ZTSyncFaxSession::synchronizeDevice(
            device, std::move(connected), std::move(progress), std::move(success),
            withStatus(std::move(failure))));
    };
    sessions.downloadFile = [](const ZTFaxModelPtr &fax, Success success, Failure failure) -> Cancel {
        return cancelling(
            ZTDownloadFileSession::downloadFileWithFax(fax, std::move(success), withStatus(std::move(failure))));
    };
    sessions.sendFax = [](const ZTFaxModelPtr &fax, Success success, Failure failure) -> Cancel {
        return cancelling(ZTSendFaxSession::sendFax(fax, std::move(success), withStatus(std::move(failure))));
    };
    // This session start hands back nothing, so this entry has no Cancel to return.
    sessions.synchronizeFaxStatus = [](const QList<ZTFaxModelPtr> &faxes) { ZTSyncStatusSession::synchronizeFaxs(faxes); };
    sessions.deleteFaxes = [](const QList<qint64> &taskIDs, const QString &deviceID, DeleteProgress progress) -> Cancel {
        return cancelling(ZTDeleteFaxListSession::deleteFaxes(taskIDs, false, deviceID, std::move(progress)));
    };
    // The setting is read on each call, so a change made later is seen by the next caller.
    sessions.exportsReceivedFaxes = [] { return ZTReceivedFaxExport::current().exportReceivedFax; };
    return sessions;
}
