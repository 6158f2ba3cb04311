/*
 * Deletes a batch of inbox faxes on their servers, one server after another, and can drop one
 * server's faxes from everything the manager keeps. deleteInboxFaxes groups the faxes by device
 * hex ID and task ID into the InboxDeletion held in m_deletion, then calls
 * deleteNextDeviceFaxList. That method hands one server's task IDs to m_sessions.deleteFaxes. Its
 * finishing callback sorts the reported IDs into successful and failed faxes and queues the next
 * server on the event loop. An empty server list ends the run with the completed callback.
 * m_deletionGeneration rises at every start and clear, so callbacks of a cancelled or ended run
 * find no session.
 */
#include "Service/Manager/ZTFaxManager.h"

#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QPointer>

bool ZTFaxManager::deleteInboxFaxes(const QList<ZTFaxModelPtr> &faxes, DeleteProgress progress,
                                    DeleteCompleted completed)
{
    // Only one deletion runs at a time. A refused call returns false and never calls progress or
    // completed.
    if (m_isClose || m_deletion)
        return false;
    auto deletion = std::make_unique<InboxDeletion>();
    for (const ZTFaxModelPtr &fax : faxes) {
        if (!fax)
            continue;
        // Every non-null entry is counted, duplicates too, so the progress total is the size of
        // this list.
        deletion->faxes << fax;
        const QString deviceID = fax->deviceHexID();
        // Servers are visited in the order their first fax appears. Example: A(X, task 5), B(Y,
        // 7), C(X, 5) gives deviceList [X, Y] and task IDs X:[5], Y:[7], with C replacing A under
        // task 5.
        if (!deletion->taskIDsByDevice.contains(deviceID))
            deletion->deviceList << deviceID;
        QHash<qint64, ZTFaxModelPtr> &byTask = deletion->faxesByDevice[deviceID];
        if (!byTask.contains(fax->taskID()))
            deletion->taskIDsByDevice[deviceID] << fax->taskID();
        byTask.insert(fax->taskID(), fax);
    }
    deletion->progress = std::move(progress);
    deletion->completed = std::move(completed);
    // The session is in place before the first step, which runs synchronously here. An empty input
    // therefore calls completed with two empty lists before this returns true.
    m_deletion = std::move(deletion);
    ++m_deletionGeneration;
    deleteNextDeviceFaxList();
    return true;
}

void ZTFaxManager::deleteNextDeviceFaxList()
{
    if (!m_deletion)
        return;
    if (m_deletion->deviceList.isEmpty()) {
        // The results are copied out because clearing destroys the session that owns them.
        // Clearing first also lets completed start a new deletion.
        const DeleteCompleted completed = m_deletion->completed;
        const QList<ZTFaxModelPtr> successful = m_deletion->successful;
        const QList<ZTFaxModelPtr> failed = m_deletion->failed;
        clearDeleteInboxFaxesSession();
        if (completed)
            completed(successful, failed);
        return;
    }
    const QString deviceID = m_deletion->deviceList.takeFirst();
    const QList<qint64> taskIDs = m_deletion->taskIDsByDevice.value(deviceID);
    // The generation is captured here, so a callback counts only while this same session is still
    // alive.
    const quint64 generation = m_deletionGeneration;
    QPointer<ZTFaxManager> self(this);
    auto current = [self, generation]() -> ZTFaxManager * {
        return self && self->m_deletion && self->m_deletionGeneration == generation ? self.data() : nullptr;
    };
    // Whether this server's session already finished (inside the request too).
    auto finishedHere = std::make_shared<bool>(false);
    // The server reports single deletions through deletedTaskID, and its lists of deleted and
    // failed task IDs. finished marks the last report.
    auto callback = [current, deviceID, finishedHere](bool finished, std::optional<qint64> deletedTaskID,
                                                      const QList<qint64> &deleted, const QList<qint64> &failed) {
        ZTFaxManager *manager = current();
        if (!manager || *finishedHere)
            return;
        InboxDeletion &deletion = *manager->m_deletion;
        const QHash<qint64, ZTFaxModelPtr> byTask = deletion.faxesByDevice.value(deviceID);
        if (deletedTaskID) {
            // The fax's state is updated as soon as the server confirms it, before the run ends.
            if (const ZTFaxModelPtr fax = byTask.value(*deletedTaskID))
                ZTFaxStateChanges::deleteWithPermanently(fax, false);
        }
        // Progress is the earlier servers' successes plus this server's deleted IDs so far.
        // Example: 3 done earlier, 2 reported now, 10 faxes gives progress(5, 10).
        if (deletion.progress)
            deletion.progress(deletion.successful.size() + deleted.size(), deletion.faxes.size());
        // The progress callback may have cancelled the deletion.
        if (!finished || !current())
            return;
        *finishedHere = true;
        // The server's session is over, so cancelling no longer reaches it.
        deletion.cancelSession = nullptr;
        // Task IDs the server reports that were not asked for on this device find no fax and are
        // ignored.
        for (qint64 taskID : deleted) {
            if (const ZTFaxModelPtr fax = byTask.value(taskID))
                deletion.successful << fax;
        }
        for (qint64 taskID : failed) {
            if (const ZTFaxModelPtr fax = byTask.value(taskID))
                deletion.failed << fax;
        }
        // A server that could not start calls back inside the request: move
        // on from the event loop, never by recursion.
        QMetaObject::invokeMethod(manager, &ZTFaxManager::deleteNextDeviceFaxList, Qt::QueuedConnection);
    };
    if (!m_sessions.deleteFaxes) {
        // With no session function, every task ID of this server counts as failed and the run
        // moves on.
        callback(true, std::nullopt, {}, taskIDs);
        return;
    }
    ZTFaxManagerSessions::Cancel cancel = m_sessions.deleteFaxes(taskIDs, deviceID, callback);
    // The cancel handle is kept only while this server's session still runs. It is dropped if the
    // session finished inside the request or the deletion was cleared.
    if (current() && !*finishedHere)
        m_deletion->cancelSession = std::move(cancel);
}

void ZTFaxManager::cancelDeleteInboxFaxes()
{
    if (!m_deletion)
        return;
    // The handle is taken out before clearing destroys the session. Cancelling after the clear
    // means any callback it triggers finds no current session. completed is not called.
    ZTFaxManagerSessions::Cancel cancel = std::move(m_deletion->cancelSession);
    clearDeleteInboxFaxesSession();
    if (cancel)
        cancel();
}

void ZTFaxManager::clearDeleteInboxFaxesSession()
{
    // Raising the generation first makes every pending callback of the old session return at once.
    ++m_deletionGeneration;
    m_deletion.reset();
}

void ZTFaxManager::removeFaxsFormDatabaseWithDeviceID(const QString &deviceID)
{
    if (deviceID.isEmpty())
        return;
    // Device hex IDs are compared without regard to case.
    auto ofDevice = [&deviceID](const ZTFaxModelPtr &fax) {
        return fax && fax->deviceHexID().compare(deviceID, Qt::CaseInsensitive) == 0;
    };

    // Its uploads: out of the queue, the running one stopped.
    const QList<ZTFaxModelPtr> sending = m_faxSendingMap.values();
    for (const ZTFaxModelPtr &fax : sending) {
        // The map's values are copied first because removeSendFaxTask edits the map during this
        // loop.
        if (ofDevice(fax))
            removeSendFaxTask(fax);
    }
    if (m_faxSending && ofDevice(m_sendingFax))
        cancelSendSession();

    // Its downloads likewise; the timer starts the next one.
    const bool downloading = m_fileDownloading && ofDevice(m_downloadingFax);
    for (const ZTFaxModelPtr &fax : std::as_const(m_downloadFileQueue)) {
        // Each queued fax gives back its queue hold before removeIf drops the entries.
        if (ofDevice(fax))
            releaseFax(fax);
    }
    m_downloadFileQueue.removeIf(ofDevice);
    if (downloading)
        cancelDownloadSession();

    // Out of the lists (the holds stay: the rows go next).
    for (QList<ZTFaxModelPtr> *list : {&m_inboxFaxList, &m_outboxFaxSendingList, &m_outboxFaxFinishedList,
                                       &m_favoriteFaxList, &m_deletedFaxList})
        list->removeIf(ofDevice);
    m_inboxFaxVisibleList.removeIf(ofDevice);
    // The device ID is handed to ZTFaxModel after the manager's own references are gone.
    ZTFaxModel::cleanupFaxWithDeviceID(deviceID);
    reloadAllFaxs();
    // Cancelling an upload above can leave the send queue idle, so it is restarted here.
    if (!m_faxSending)
        excuteSendFaxTask();
}
