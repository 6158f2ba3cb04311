/*
 * Sends one MODIFY_FAX command. modifyFaxWithTaskID looks up the server, makes a session tagged
 * for it, stores the task ID, status and remark, and starts it. commandText builds the XML from
 * those fields, and the reply goes to finishWithFeedback.
 */
#include "Network/Fax/ZTModifyStatusSession.h"

#include "Expand/Text/ZTXMLMap.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Fax/ZTFaxSessionSupport.h"

ZTModifyStatusSession::ZTModifyStatusSession(QObject *parent)
    : ZTFaxCommandSession(parent)
{
}

ZTModifyStatusSession *ZTModifyStatusSession::modifyFaxWithTaskID(qint64 taskID, const QString &deviceID, int status,
                                                                  const QString &remark, SuccessBlock success,
                                                                  FailureBlock failure)
{
    // A missing server has already reported failure through the failure block, so nothing is
    // started.
    const ZTDeviceModelPtr device = ZTFaxSession::deviceFromProductID(deviceID, failure);
    if (!device)
        return nullptr;
    auto *session = sessionForDevice<ZTModifyStatusSession>(device, kModifyFaxTag);
    session->m_faxTaskID = taskID;
    session->m_faxStatus = status;
    session->m_faxRemark = remark;
    // The fields are filled in before start; commandText() reads them.
    session->start(std::move(success), std::move(failure));
    return session;
}

QString ZTModifyStatusSession::statusText(int faxStatus)
{
    switch (faxStatus) {
    // Only codes 11 to 15 have names; any other code is sent as "nc".
    case 11:
        return QStringLiteral("unread");
    case 12:
        return QStringLiteral("read");
    case 13:
        return QStringLiteral("replyed");
    case 14:
        return QStringLiteral("forwarded");
    case 15:
        return QStringLiteral("printed");
    default:
        return QStringLiteral("nc");
    }
}

QString ZTModifyStatusSession::commandText(qint64 taskID, int faxStatus, const QString &remark)
{
    ZTXMLMap map;
    // Example: task 42, status 12 and a null remark give ACTION MODIFY_FAX, TASKID 42, STATUS read
    // and an empty REMARK.
    map.setString(QStringLiteral("MODIFY_FAX"), QStringLiteral("ACTION"));
    map.setIntegerValue(taskID, QStringLiteral("TASKID"));
    map.setString(statusText(faxStatus), QStringLiteral("STATUS"));
    map.setString(remark.isNull() ? QStringLiteral("") : remark, QStringLiteral("REMARK"));
    return map.string();
}

QString ZTModifyStatusSession::commandText() const
{
    return commandText(m_faxTaskID, m_faxStatus, m_faxRemark);
}

void ZTModifyStatusSession::didReceiveReply(const QString &reply)
{
    finishWithFeedback(reply);
}
