/*
 * Runs the manager's download queue of received fax files and its send queue of outbox faxes, plus
 * status polling. Each queue holds its faxes with one hold each and runs at most one session at a
 * time through m_sessions. Each session is tagged with a generation counter, so only callbacks of
 * the latest session reach downloadEnded or sendEnded. Those methods release the fax and start the
 * next item from the event loop. clearQueues cancels both sessions and gives back every queued
 * hold. loadNeedSendFaxs refills the send queue from stored outbox rows that were not sent.
 */
#include "Service/Manager/ZTFaxManager.h"

#include "Database/ZTDAO.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Model/User/ZTUserModel.h"

#include <QDateTime>
#include <QPointer>

namespace {

const QString kQueuedFaxTable = QStringLiteral("Fax");

} // namespace

// ---- download queue --------------------------------------------------------

bool ZTFaxManager::downloadFileWithFax(const ZTFaxModelPtr &fax)
{
    if (m_isClose || !fax)
        return false;
    // While received faxes are exported automatically, no download is queued.
    if (m_sessions.exportsReceivedFaxes && m_sessions.exportsReceivedFaxes())
        return false;
    // A fax already downloaded or downloading, or one that has failed kMaxDownloadAttempts times,
    // is refused.
    if (fax->fileStatus() == ZTFaxModel::FileStatusDownloaded ||
        fax->fileStatus() == ZTFaxModel::FileStatusDownloading || fax->failedCount() >= kMaxDownloadAttempts)
        return false;
    // A repeated request only moves to the front: the fax keeps its one hold.
    if (m_downloadFileQueue.removeOne(fax) == false)
        holdFax(fax);
    // The latest request goes first, so the queue runs newest request first.
    m_downloadFileQueue.prepend(fax);
    if (!m_fileDownloading)
        excuteDownloadFile();
    return true;
}

bool ZTFaxManager::redownloadFileWithFax(const ZTFaxModelPtr &fax)
{
    if (!fax || fax->fileStatus() == ZTFaxModel::FileStatusDownloading ||
        fax->fileStatus() == ZTFaxModel::FileStatusDownloaded)
        return false;
    // Example: with a limit of N, a count of N-1 or more is reset to 0 so the check in
    // downloadFileWithFax passes again. A lower count stays as it is.
    if (fax->failedCount() >= kMaxDownloadAttempts - 1)
        fax->setFailedCount(0);
    return downloadFileWithFax(fax);
}

void ZTFaxManager::excuteDownloadFile()
{
    if (m_isClose || m_fileDownloading || m_downloadFileQueue.isEmpty())
        return;
    // Export was switched on while faxes waited, so the whole queue is emptied instead of started.
    if (m_sessions.exportsReceivedFaxes && m_sessions.exportsReceivedFaxes()) {
        leaveQueuedDownloadsToExport();
        return;
    }
    // The fax stays at the head of the queue until downloadEnded removes it.
    const ZTFaxModelPtr fax = m_downloadFileQueue.first();
    m_fileDownloading = true;
    m_downloadingFax = fax;
    fax->setFileStatus(ZTFaxModel::FileStatusDownloading);
    ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(fax));

    // Only the callbacks of the session started last count.
    const quint64 generation = ++m_downloadGeneration;
    QPointer<ZTFaxManager> self(this);
    auto current = [self, generation]() -> ZTFaxManager * {
        return self && !self->m_isClose && self->m_downloadGeneration == generation ? self.data() : nullptr;
    };
    auto success = [current, fax]() {
        if (ZTFaxManager *manager = current())
            manager->downloadEnded(fax, false);
    };
    // The failure is logged even when the callback is stale and changes nothing.
    auto failure = [current, fax](quint64 status, const QString &) {
        ZTLog(QStringLiteral("Download of fax %1 failed with status %2").arg(fax->DBID()).arg(status));
        if (ZTFaxManager *manager = current())
            manager->downloadEnded(fax, true);
    };
    // With no session function, the failure runs downloadEnded synchronously. This counts one
    // failed attempt and queues the next download.
    if (!m_sessions.downloadFile) {
        failure(ZTSessionStatus::CommandFailed, ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
        return;
    }
    ZTFaxManagerSessions::Cancel cancel = m_sessions.downloadFile(fax, success, failure);
    // A session that ended inside the request has nothing to cancel.
    if (current() && m_fileDownloading)
        m_cancelDownloadSession = std::move(cancel);
}

void ZTFaxManager::downloadEnded(const ZTFaxModelPtr &fax, bool failed)
{
    // Raising the generation makes a second, late callback of the same session return without
    // effect.
    ++m_downloadGeneration;
    m_cancelDownloadSession = nullptr;
    m_fileDownloading = false;
    m_downloadingFax.reset();
    if (failed) {
        // Every failure counts, so a fax that always fails is not fetched
        // again and again; a session that could not start leaves the fax
        // downloading unless we say otherwise.
        fax->setFailedCount(fax->failedCount() + 1);
        if (fax->fileStatus() == ZTFaxModel::FileStatusDownloading)
            fax->setFileStatus(ZTFaxModel::FileStatusDownloadFailed);
        // Rows and a waiting forward learn that no file is coming.
        ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(fax));
    }
    // The hold is given back only if the fax was still queued. A fax the queue already lost keeps
    // its other holds.
    if (m_downloadFileQueue.removeOne(fax))
        releaseFax(fax);
    // The end may come inside the session request: the next one starts from
    // the event loop, never by recursion.
    QMetaObject::invokeMethod(this, &ZTFaxManager::excuteDownloadFile, Qt::QueuedConnection);
}

void ZTFaxManager::leaveQueuedDownloadsToExport()
{
    // Automatic export was switched on while these waited: none of them is
    // fetched any more. They leave the queue as not downloaded (no failed
    // attempt), and their rows and a waiting forward hear that no file comes.
    const QList<ZTFaxModelPtr> queued = std::exchange(m_downloadFileQueue, {});
    for (const ZTFaxModelPtr &fax : queued) {
        if (fax->fileStatus() == ZTFaxModel::FileStatusDownloading)
            fax->setFileStatus(ZTFaxModel::FileStatusNone);
        ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(fax));
        releaseFax(fax);
    }
}

void ZTFaxManager::cancelDownloadSession()
{
    // The generation rises before cancel runs, so any callback cancel triggers is ignored.
    ++m_downloadGeneration;
    m_fileDownloading = false;
    m_downloadingFax.reset();
    if (ZTFaxManagerSessions::Cancel cancel = std::exchange(m_cancelDownloadSession, nullptr))
        cancel();
}

void ZTFaxManager::stepDownloadQueue()
{
    // A new session starts only while none runs and faxes wait.
    if (!m_fileDownloading && !m_downloadFileQueue.isEmpty())
        excuteDownloadFile();
}

void ZTFaxManager::offerToDownloadQueue(const ZTFaxModelPtr &fax)
{
    // The result is ignored. A refused fax simply stays out of the queue.
    downloadFileWithFax(fax);
}

// ---- send queue ------------------------------------------------------------

bool ZTFaxManager::addSendFaxTask(const ZTFaxModelPtr &fax)
{
    // A fax without a row could not keep the server's task ID; one the
    // server has already (a task ID) or that is finished or stopped is not
    // uploaded twice.
    if (m_isClose || !fax || fax->DBID() <= 0 || !fax->needSend() || m_faxSendingQueue.contains(fax) ||
        m_faxSendingMap.contains(fax->DBID()))
        return false;
    fax->setInTheSendingQueue(true);
    holdFax(fax);
    // The map is keyed by DBID, so a second model object for the same row is also refused.
    m_faxSendingMap.insert(fax->DBID(), fax);
    m_faxSendingQueue.append(fax);
    // A fax made by the compose screen becomes the session's object for its row.
    m_faxMap.insert(fax->DBID(), fax);
    if (!m_faxSending)
        excuteSendFaxTask();
    return true;
}

bool ZTFaxManager::removeSendFaxTask(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return false;
    fax->setInTheSendingQueue(false);
    // The in-queue flag is cleared for any fax, but the hold and map entry go only when the fax
    // was queued. Any non-null fax returns true.
    if (m_faxSendingQueue.removeOne(fax)) {
        releaseFax(fax);
        m_faxSendingMap.remove(fax->DBID());
    }
    return true;
}

void ZTFaxManager::cancelSendingFax(const ZTFaxModelPtr &fax)
{
    removeSendFaxTask(fax);
    // Only the running upload of this same fax is cancelled, and the next upload starts at once.
    if (fax && m_faxSending && m_sendingFax == fax) {
        cancelSendSession();
        excuteSendFaxTask();
    }
}

void ZTFaxManager::excuteSendFaxTask()
{
    if (m_isClose || m_faxSending || m_faxSendingQueue.isEmpty())
        return;
    // The fax stays at the head of the queue until sendEnded removes it.
    const ZTFaxModelPtr fax = m_faxSendingQueue.first();
    m_faxSending = true;
    m_sendingFax = fax;
    // The upload start time in seconds is stored as the fax's dateTime. A failed store is only
    // logged. The outbox is ordered by DBID, so row order does not change.
    fax->setDateTime(quint64(QDateTime::currentSecsSinceEpoch()));
    if (!fax->updateWithColumns({QStringLiteral("dateTime")}))
        ZTLog(QStringLiteral("Upload time of fax %1 not stored").arg(fax->DBID()));
    ZTObject::postNotificationName(kZTOutboxFaxReloadNotificaion, QVariant::fromValue(fax));

    const quint64 generation = ++m_sendGeneration;
    QPointer<ZTFaxManager> self(this);
    auto current = [self, generation]() -> ZTFaxManager * {
        return self && !self->m_isClose && self->m_sendGeneration == generation ? self.data() : nullptr;
    };
    auto success = [current, fax]() {
        if (ZTFaxManager *manager = current())
            manager->sendEnded(fax);
    };
    // Failure ends the upload like success: the fax leaves the queue and is not retried here.
    auto failure = [current, fax](quint64 status, const QString &) {
        ZTLog(QStringLiteral("Upload of fax %1 failed with status %2").arg(fax->DBID()).arg(status));
        if (ZTFaxManager *manager = current())
            manager->sendEnded(fax);
    };
    // With no session function, the failure runs sendEnded synchronously and queues the next
    // upload.
    if (!m_sessions.sendFax) {
        failure(ZTSessionStatus::CommandFailed, ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
        return;
    }
    ZTFaxManagerSessions::Cancel cancel = m_sessions.sendFax(fax, success, failure);
    // A session that ended inside the request leaves no handle to keep.
    if (current() && m_faxSending)
        m_cancelSendSession = std::move(cancel);
}

void ZTFaxManager::sendEnded(const ZTFaxModelPtr &fax)
{
    ++m_sendGeneration;
    m_cancelSendSession = nullptr;
    m_faxSending = false;
    m_sendingFax.reset();
    // The fax's hold and map entry go with the queue entry.
    removeSendFaxTask(fax);
    QMetaObject::invokeMethod(this, &ZTFaxManager::excuteSendFaxTask, Qt::QueuedConnection);
}

void ZTFaxManager::cancelSendSession()
{
    ++m_sendGeneration;
    m_faxSending = false;
    m_sendingFax.reset();
    // The handle is taken before cancel runs, so a callback inside it sees no stored handle.
    if (ZTFaxManagerSessions::Cancel cancel = std::exchange(m_cancelSendSession, nullptr))
        cancel();
}

void ZTFaxManager::stepSendQueue()
{
    if (!m_faxSending && !m_faxSendingQueue.isEmpty())
        excuteSendFaxTask();
}

void ZTFaxManager::offerToSendQueue(const ZTFaxModelPtr &fax)
{
    addSendFaxTask(fax);
}

void ZTFaxManager::loadNeedSendFaxs()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    // Without a user, nothing is loaded.
    if (!user)
        return;
    ZTDBConditionList where;
    ZTArray::addCondition(where, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, user->DBID());
    ZTArray::addCondition(where, QStringLiteral("type"), ZTDBCondition::MatchingEqual, ZTFaxModel::TypeOutbox);
    ZTArray::addCondition(where, QStringLiteral("isDeleted"), ZTDBCondition::MatchingEqual, 0);
    ZTDBConditionList unsent;
    // Only rows with status StatusNone or StatusNotSubmitted are read.
    ZTArray::addCondition(unsent, QStringLiteral("status"), ZTDBCondition::MatchingEqual, ZTFaxModel::StatusNone);
    ZTArray::addCondition(unsent, QStringLiteral("status"), ZTDBCondition::MatchingEqual, ZTFaxModel::StatusNotSubmitted,
                          ZTDBCondition::OptionOr);
    ZTArray::addSubConditions(where, unsent, ZTDBCondition::OptionAnd);
    std::unique_ptr<ZTSQLiteResultSet> rows = ZTDAO::DAO().selectAllFromTable(kQueuedFaxTable, where);
    if (!rows)
        return;
    QList<ZTFaxModelPtr> faxes;
    while (rows->next()) {
        if (ZTFaxModelPtr fax = ZTFaxModel::objectWithResultSet(*rows))
            faxes << fax;
    }
    // All rows are read and the result set closed before the first addSendFaxTask, which can start
    // an upload.
    rows->close();
    for (const ZTFaxModelPtr &fax : std::as_const(faxes)) {
        // addSendFaxTask refuses rows already queued, so a repeated load adds nothing twice.
        if (fax->needSend())
            addSendFaxTask(fax);
    }
}

void ZTFaxManager::clearQueues()
{
    // Both sessions are cancelled first, so none of their callbacks acts on the queues being
    // emptied.
    cancelDownloadSession();
    cancelSendSession();
    for (const ZTFaxModelPtr &fax : std::as_const(m_downloadFileQueue))
        releaseFax(fax);
    m_downloadFileQueue.clear();
    for (const ZTFaxModelPtr &fax : std::as_const(m_faxSendingQueue)) {
        fax->setInTheSendingQueue(false);
        releaseFax(fax);
    }
    m_faxSendingQueue.clear();
    m_faxSendingMap.clear();
}

// ---- status polling --------------------------------------------------------

void ZTFaxManager::synchronizeFaxStatus()
{
    // The visible inbox list is emptied on every call, so those faxes are polled once each time
    // they are marked visible again. The outbox sending list is polled on every call.
    if (m_isClose || (m_outboxFaxSendingList.isEmpty() && m_inboxFaxVisibleList.isEmpty()))
        return;
    const QList<ZTFaxModelPtr> faxes = m_outboxFaxSendingList + std::exchange(m_inboxFaxVisibleList, {});
    // Without a session function the visible list is still emptied.
    if (m_sessions.synchronizeFaxStatus)
        m_sessions.synchronizeFaxStatus(faxes);
}
