#include "Service/Manager/ZTFaxManagerSessions.h"

#include "Network/Session/ZTSessionStatus.h"

ZTFaxManagerSessions ZTFaxManagerSessions::defaults()
{
    ZTFaxManagerSessions sessions;
    sessions.synchronizeDevice = [](const ZTDeviceModelPtr &, Connected, SyncProgress, Success,
                                    Failure failure) -> Cancel {
        failure(ZTSessionStatus::CommandFailed, ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
        return {};
    };
    return sessions;
}
