/*
 * Deletes or removes a list of faxes on one device, one command per fax ID in list order.
 * ZTDeleteFaxSession builds each command and reads each status. After every reply the callback
 * gets whether the list is finished, the ID just deleted (if it was), and the running lists of
 * successes and failures. The next command is then sent, or the session closes. A disconnect ends
 * the run: every ID not yet answered counts as failed, and the callback runs one last time.
 */
#include "Network/Fax/ZTDeleteFaxListSession.h"

#include "Model/Device/ZTDeviceModel.h"
#include "Network/Fax/ZTFaxSessionSupport.h"
#include "Network/Fax/ZTDeleteFaxSession.h"

ZTDeleteFaxListSession::ZTDeleteFaxListSession(QObject *parent)
    : ZTFaxCommandSession(parent)
{
}

ZTDeleteFaxListSession *ZTDeleteFaxListSession::deleteFaxes(const QList<qint64> &faxIdList, bool isRemove,
                                                            const QString &deviceID, Callback callback)
{
    // An empty list skips the device lookup. An empty list or an unknown device answers at once,
    // with finished set, no successes, and every ID in the failed list; nullptr is returned.
    const ZTDeviceModelPtr device = faxIdList.isEmpty() ? nullptr : ZTFaxSession::deviceFromProductID(deviceID);
    if (!device) {
        if (callback)
            callback(true, std::nullopt, {}, faxIdList);
        return nullptr;
    }
    auto *session = sessionForDevice<ZTDeleteFaxListSession>(device, kDeleteFaxTag);
    session->m_faxIdList = faxIdList;
    session->m_isRemove = isRemove;
    session->m_callback = std::move(callback);
    // Sends the command for index 0; each later command is sent from didReceiveReply.
    session->start(nullptr, nullptr);
    return session;
}

QString ZTDeleteFaxListSession::commandText() const
{
    // value() gives 0 when the index is past the end.
    return ZTDeleteFaxSession::commandText(m_faxIdList.value(m_currentIndex), m_isRemove);
}

void ZTDeleteFaxListSession::didReceiveReply(const QString &reply)
{
    // Once every ID has been answered, further replies are ignored.
    if (m_currentIndex >= m_faxIdList.size())
        return;
    const qint64 taskID = m_faxIdList.at(m_currentIndex);
    // Only status 0 counts as deleted; any other status puts the ID in the failed list.
    const bool deleted = ZTDeleteFaxSession::statusFromReply(reply, m_isRemove) == 0;
    (deleted ? m_successfulList : m_failedList).append(taskID);
    ++m_currentIndex;
    const bool finished = m_currentIndex == m_faxIdList.size();
    // The callback may close this session; keep what it needs.
    const Callback callback = finished ? std::exchange(m_callback, nullptr) : m_callback;
    QPointer<ZTDeleteFaxListSession> self(this);
    if (callback)
        callback(finished, deleted ? std::optional<qint64>(taskID) : std::nullopt, m_successfulList, m_failedList);
    // If the callback deleted or began closing the session, nothing more is sent.
    if (!self || self->isClosing())
        return;
    if (finished)
        close();
    else
        sendCommand();
}

void ZTDeleteFaxListSession::deviceDidDisconnectWithReason(int status)
{
    // std::exchange keeps this to one report. For IDs [1, 2, 3] with only 1 answered as deleted,
    // the final call gets successes [1] and failures [2, 3].
    if (const Callback callback = std::exchange(m_callback, nullptr)) {
        for (const qint64 taskID : std::as_const(m_faxIdList)) {
            if (!m_successfulList.contains(taskID) && !m_failedList.contains(taskID))
                m_failedList.append(taskID);
        }
        callback(true, std::nullopt, m_successfulList, m_failedList);
    }
    // The base disconnect handling runs whether or not a callback was still pending.
    ZTFaxCommandSession::deviceDidDisconnectWithReason(status);
}
