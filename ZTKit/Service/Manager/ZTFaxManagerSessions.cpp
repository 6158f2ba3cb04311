#include "Service/Manager/ZTFaxManagerSessions.h"

#include "Network/Fax/ZTSyncFaxSession.h"

#include <QPointer>

namespace {

// What cancels a session the registry holds; nothing once it has ended.
template<class Session>
ZTFaxManagerSessions::Cancel cancelling(Session *session)
{
    if (!session)
        return {};
    return [guard = QPointer<Session>(session)]() {
        if (guard)
            guard->cancel();
    };
}

} // namespace

ZTFaxManagerSessions ZTFaxManagerSessions::defaults()
{
    ZTFaxManagerSessions sessions;
    sessions.synchronizeDevice = [](const ZTDeviceModelPtr &device, Connected connected, SyncProgress progress,
                                    Success success, Failure failure) -> Cancel {
        return cancelling(ZTSyncFaxSession::synchronizeDevice(
            device, std::move(connected), std::move(progress), std::move(success),
            [failure = std::move(failure)](int status, const QString &message) { failure(quint64(status), message); }));
    };
    return sessions;
}
