/*
 * Runs the DELETE_FAX command for one task. deleteFaxWithTaskID checks the server and the task ID,
 * makes a session tagged kDeleteFaxTag and starts its login. The base class then sends
 * commandText() and passes the reply text to didReceiveReply, which reports once through
 * finishWithSuccess or finishWithFailure; both close the session. The static commandText and
 * statusFromReply hold no session state.
 */
#include "Network/Fax/ZTDeleteFaxSession.h"

#include "Expand/Text/ZTString.h"
#include "Expand/Text/ZTTextValue.h"
#include "Expand/Text/ZTXMLMap.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Fax/ZTFaxSessionSupport.h"

ZTDeleteFaxSession::ZTDeleteFaxSession(QObject *parent)
    : ZTFaxCommandSession(parent)
{
}

ZTDeleteFaxSession *ZTDeleteFaxSession::deleteFaxWithTaskID(qint64 taskID, const QString &deviceID, bool remove,
                                                            SuccessBlock success, FailureBlock failure)
{
    const ZTDeviceModelPtr device = ZTFaxSession::deviceFromProductID(deviceID, failure);
    // The lookup was handed the failure callback, so a missing server returns here without a
    // second report.
    if (!device)
        return nullptr;
    if (taskID == 0) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    auto *session = sessionForDevice<ZTDeleteFaxSession>(device, kDeleteFaxTag);
    session->m_taskID = taskID;
    session->m_remove = remove;
    session->start(std::move(success), std::move(failure));
    return session;
}

QString ZTDeleteFaxSession::commandText(qint64 taskID, bool remove)
{
    ZTXMLMap map;
    map.setString(QStringLiteral("DELETE_FAX"), QStringLiteral("ACTION"));
    map.setIntegerValue(taskID, QStringLiteral("TASKID"));
    // DELETE is always true; only REMOVE chooses between the recycle bin and removing the task for
    // good.
    map.setString(ZTStringFromBool(true), QStringLiteral("DELETE"));
    map.setString(ZTStringFromBool(remove), QStringLiteral("REMOVE"));
    return map.string();
}

int ZTDeleteFaxSession::statusFromReply(const QString &reply, bool remove)
{
    const QString feedback = ZTString::valueForKey(reply, QStringLiteral("FEEDBACK"));
    if (feedback == QLatin1String("NOT FOUND"))
        return 0;
    if (feedback != QLatin1String("OK"))
        return ZTSessionStatus::CommandFailed;
    const bool deleted = ZTBoolFromString(ZTString::valueForKey(reply, QStringLiteral("DELETE")));
    const bool removed = ZTBoolFromString(ZTString::valueForKey(reply, QStringLiteral("REMOVE")));
    // Example: FEEDBACK OK with DELETE true and REMOVE false gives 0 when remove is false, but
    // FaxNotRemoved when remove is true. DELETE false gives FaxNotRemoved either way.
    return deleted && (!remove || removed) ? 0 : int(ZTSessionStatus::FaxNotRemoved);
}

QString ZTDeleteFaxSession::commandText() const
{
    return commandText(m_taskID, m_remove);
}

void ZTDeleteFaxSession::didReceiveReply(const QString &reply)
{
    // The reply is judged against the same flag the command was built from, so the check matches
    // what was asked for.
    const int status = statusFromReply(reply, m_remove);
    if (status == 0)
        finishWithSuccess();
    else
        finishWithFailure(status);
}
