/*
 * Pauses or retries a fax the server is sending. pauseSendFax and retrySendFax both go through
 * sessionWithCommand, which checks the fax, raises its retain count and starts the session.
 * commandText builds the XML request from m_command and the fax's task ID, and didReceiveReply
 * reads the answer according to the command. releaseFax is called from close and from the
 * destructor, and m_holdsFax makes sure the retain count is given back only once.
 */
#include "Network/Fax/ZTSendFaxCommandSession.h"

#include "Expand/Text/ZTString.h"
#include "Expand/Text/ZTXMLMap.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Fax/ZTFaxSessionSupport.h"

ZTSendFaxCommandSession::ZTSendFaxCommandSession(QObject *parent)
    : ZTFaxCommandSession(parent)
{
}

ZTSendFaxCommandSession::~ZTSendFaxCommandSession()
{
    // Also covers a session destroyed without close(). After a close, m_holdsFax is already false
    // here.
    releaseFax();
}

void ZTSendFaxCommandSession::pauseSendFax(const ZTFaxModelPtr &fax, SuccessBlock success, FailureBlock failure)
{
    sessionWithCommand(Pause, fax, std::move(success), std::move(failure));
}

void ZTSendFaxCommandSession::retrySendFax(const ZTFaxModelPtr &fax, SuccessBlock success, FailureBlock failure)
{
    sessionWithCommand(Retry, fax, std::move(success), std::move(failure));
}

ZTSendFaxCommandSession *ZTSendFaxCommandSession::sessionWithCommand(quint64 command, const ZTFaxModelPtr &fax,
                                                                     SuccessBlock success, FailureBlock failure)
{
    // A null fax is looked up with an empty ID. Without a device, nothing is held and no session
    // is made.
    const ZTDeviceModelPtr device = ZTFaxSession::deviceFromProductID(fax ? fax->deviceHexID() : QString(), failure);
    if (!device)
        return nullptr;
    // Without a task ID the server has nothing to act on. This check comes before the hold is
    // taken, so nothing needs releasing.
    if (fax->taskID() == 0) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    // The hold is taken only on the path that creates a session, and m_holdsFax records it so that
    // releaseFax gives it back.
    fax->setFaxRetainCount(fax->faxRetainCount() + 1);
    auto *session = sessionForDevice<ZTSendFaxCommandSession>(device, kSendFaxCommandTag);
    session->m_command = command;
    session->m_fax = fax;
    session->m_holdsFax = true;
    session->start(std::move(success), std::move(failure));
    return session;
}

QString ZTSendFaxCommandSession::commandText(quint64 command, qint64 taskID)
{
    ZTXMLMap map;
    const bool retry = command == Retry;
    // Retry sends SEND_FAX_RETRY. Any other command value sends SEND_FAX_PAUSE.
    map.setString(retry ? QStringLiteral("SEND_FAX_RETRY") : QStringLiteral("SEND_FAX_PAUSE"), QStringLiteral("ACTION"));
    map.setIntegerValue(taskID, QStringLiteral("TASKID"));
    if (retry)
        map.setIntegerValue(kRetryCount, QStringLiteral("RETRY_CNT"));
    return map.string();
}

void ZTSendFaxCommandSession::close()
{
    ZTFaxCommandSession::close();
    // The hold is given back after the base close, whichever way the session ended.
    releaseFax();
}

QString ZTSendFaxCommandSession::commandText() const
{
    // Without a fax the command carries task ID 0.
    return commandText(m_command, m_fax ? m_fax->taskID() : 0);
}

void ZTSendFaxCommandSession::didReceiveReply(const QString &reply)
{
    // Every command other than Retry is read as a pause reply.
    if (m_command == Retry)
        readedRetrySendFaxResultString(reply);
    else
        readedPauseSendFaxResultString(reply);
}

void ZTSendFaxCommandSession::readedPauseSendFaxResultString(const QString &reply)
{
    // Three outcomes. PAUSE_OK, or no error for a fax that is not waiting, counts as success. Any
    // ERROR text fails with that text. A waiting fax with neither feedback nor error fails with
    // CommandFailed.
    const QString feedback = ZTString::valueForKey(reply, QStringLiteral("FEEDBACK"));
    const QString error = ZTString::valueForKey(reply, QStringLiteral("ERROR"));
    // Some servers answer a pause of a fax no longer waiting without any
    // feedback; only a waiting fax must be confirmed.
    if (feedback == QLatin1String("PAUSE_OK") || (error.isEmpty() && m_fax->status() != ZTFaxModel::StatusWaiting))
        finishWithSuccess();
    else if (!error.isEmpty())
        finishWithError(error);
    else
        finishWithFailure(ZTSessionStatus::CommandFailed);
}

void ZTSendFaxCommandSession::readedRetrySendFaxResultString(const QString &reply)
{
    // Anything other than RETRY_OK fails with CommandFailed, and any ERROR text in the reply is
    // not passed on.
    if (ZTString::valueForKey(reply, QStringLiteral("FEEDBACK")) != QLatin1String("RETRY_OK")) {
        finishWithFailure(ZTSessionStatus::CommandFailed);
        return;
    }
    const ZTFaxModelPtr fax = m_fax;
    // The waiting status is saved, then the remove and insert notifications are posted in that
    // order, so the outbox lists take the fax out and put it back as waiting.
    fax->setStatus(ZTFaxModel::StatusWaiting);
    fax->updateWithColumns({QStringLiteral("status")});
    ZTFaxSession::postWithFax(kZTOutboxFaxRemoveNotification, fax);
    ZTFaxSession::postWithFax(kZTOutboxFaxInsertNotificaion, fax);
    finishWithSuccess();
}

void ZTSendFaxCommandSession::releaseFax()
{
    // The exchange clears the flag as it reads it, so only the first call lowers the count.
    if (!std::exchange(m_holdsFax, false))
        return;
    m_fax->setFaxRetainCount(m_fax->faxRetainCount() - 1);
}
