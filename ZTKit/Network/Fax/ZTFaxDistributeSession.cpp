/*
 * Runs DISTRIBUTE_FAX for one received fax. distributeFax checks the server, the task ID and the
 * joined user list, prepares a session under kDistributeFaxTag and starts its login. The base
 * class sends commandText() and hands the reply to didReceiveReply, which judges it by FEEDBACK
 * alone.
 */
#include "Network/Fax/ZTFaxDistributeSession.h"

#include "Expand/Text/ZTXMLMap.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Fax/ZTFaxSessionSupport.h"

ZTFaxDistributeSession::ZTFaxDistributeSession(QObject *parent)
    : ZTFaxCommandSession(parent)
{
}

ZTFaxDistributeSession *ZTFaxDistributeSession::distributeFax(qint64 taskID, const QStringList &users,
                                                              const QString &deviceID, SuccessBlock success,
                                                              FailureBlock failure)
{
    const ZTDeviceModelPtr device = ZTFaxSession::deviceFromProductID(deviceID, failure);
    if (!device)
        return nullptr;
    const QString receivers = receiverList(users);
    // An empty user list joins to an empty string and is refused here, and so is a list holding
    // one empty name.
    if (taskID == 0 || receivers.isEmpty()) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    auto *session = sessionForDevice<ZTFaxDistributeSession>(device, kDistributeFaxTag);
    session->m_taskID = taskID;
    session->m_receiverList = receivers;
    session->start(std::move(success), std::move(failure));
    return session;
}

QString ZTFaxDistributeSession::receiverList(const QStringList &users)
{
    // Example: {"ann", "bo"} gives "ann,bo"; each name is joined exactly as given.
    return users.join(QLatin1Char(','));
}

QString ZTFaxDistributeSession::commandText(qint64 taskID, const QString &receiverList)
{
    ZTXMLMap map;
    map.setString(QStringLiteral("DISTRIBUTE_FAX"), QStringLiteral("ACTION"));
    map.setIntegerValue(taskID, QStringLiteral("TASKID"));
    // The joined list goes through ZTXMLMap like every other value of the command.
    map.setString(receiverList, QStringLiteral("RECV_LIST"));
    return map.string();
}

QString ZTFaxDistributeSession::commandText() const
{
    return commandText(m_taskID, m_receiverList);
}

void ZTFaxDistributeSession::didReceiveReply(const QString &reply)
{
    // Any FEEDBACK other than OK, a missing one included, gives a CommandFailed failure.
    finishWithFeedback(reply);
}
