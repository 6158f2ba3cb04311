/*
 * Polls fax servers for the status items of outbox and inbox faxes and writes each answer into the
 * fax records. The list-only entry filters the faxes and groups them by server. The per-server
 * entry reuses that server's registered session or makes one that logs in. startPoll arms the list
 * and callbacks, and the poll runs at once or after login. Replies arrive through didReceiveItems,
 * didFindNoItems and didRefuse. A not-found reply to a list switches to asking fax by fax, tracked
 * in m_singlePolls and m_anyNotFound. finishPoll clears that state and the list before calling
 * back.
 */
#include "Network/Fax/ZTSyncStatusSession.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/PDF/ZTFaxExporter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Fax/ZTFaxSessionSupport.h"
#include "Network/Session/ZTSessionRegistry.h"

#include <QDateTime>
#include <QMap>

namespace {

// One replacement exporter shared by every session, held in a function-local static. It is empty
// by default, which makes exportFax fall back to the account settings.
ZTSyncStatusSession::ExportBlock &sentFaxExporter()
{
    static ZTSyncStatusSession::ExportBlock exporter;
    return exporter;
}

// Wall-clock seconds with a millisecond fraction. lastSyncStatusTime is stored and compared in
// this unit.
double now()
{
    return QDateTime::currentMSecsSinceEpoch() / 1000.0;
}

} // namespace

void ZTSyncStatusSession::setSentFaxExporter(ExportBlock exporter)
{
    // An empty function restores the default, because exportFax uses this one only when it is
    // callable.
    sentFaxExporter() = std::move(exporter);
}

void ZTSyncStatusSession::synchronizeFaxs(const FaxList &faxes)
{
    const double time = now();
    QMap<QString, FaxList> groups;
    for (const ZTFaxModelPtr &fax : faxes) {
        if (!fax)
            continue;
        // Outbox faxes drop out once they no longer need status. A fax that is neither outbox nor
        // inbox passes both checks.
        if (fax->type() == ZTFaxModel::TypeOutbox && !fax->needSyncStatus())
            continue;
        // The time is read once, so every fax is judged against the same instant. A fax last
        // polled at 100.0 is skipped at 103.2, since 3.2 < 5. It is polled at 105.0.
        if (fax->type() == ZTFaxModel::TypeInbox && time - fax->lastSyncStatusTime() < kInboxPollInterval)
            continue;
        groups[fax->deviceHexID()].append(fax);
    }
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        // An unknown or disconnected server is passed over silently, since this entry has no
        // callbacks.
        const ZTDeviceModelPtr device = ZTFaxSession::deviceFromProductID(group.key());
        if (device && device->isConnected())
            synchronizeFaxs(group.value(), device, nullptr, nullptr);
    }
}

ZTSyncStatusSession *ZTSyncStatusSession::synchronizeFaxs(const FaxList &faxes, const ZTDeviceModelPtr &device,
                                                          SuccessBlock success, FailureBlock failure)
{
    // Checked before the registry, so an empty request never disturbs a running poll.
    if (!device || faxes.isEmpty()) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    // A registered session that is closing, or whose socket dropped, is not reused; a new one is
    // made instead.
    auto *running = ZTSessionRegistry::current()->sessionOfClass<ZTSyncStatusSession>(device->hexID());
    if (running && !running->isClosing() && !running->socket()->isDisconnected()) {
        // The busy session keeps its own list and callbacks; only this caller is told.
        if (running->m_isSynchronizing) {
            performFailureBlock(failure, ZTSessionStatus::StatusPollBusy);
            return running;
        }
        // An idle session takes the new list and callbacks in place of those of its last poll.
        running->startPoll(faxes, std::move(success), std::move(failure));
        // A connection that is logging in again starts the poll after its login.
        if (running->m_isLoggedIn)
            running->synchronousStatus();
        return running;
    }
    // The poll waits for loginDeviceSuccessWithStatus.
    auto *session = sessionWithDeviceID<ZTSyncStatusSession>(device->hexID());
    session->startPoll(faxes, std::move(success), std::move(failure));
    session->loginDevice(device, kCommandPort);
    return session;
}

void ZTSyncStatusSession::startPoll(const FaxList &faxes, SuccessBlock success, FailureBlock failure)
{
    // Faxes of the previous poll are released and the one-by-one state is cleared, so an old
    // search cannot run on the new list.
    releaseFaxes();
    m_isSynchronizing = true;
    setFaxList(faxes);
    m_singlePolls.reset();
    m_anyNotFound = false;
    setSuccessBlock(std::move(success));
    setFailureBlock(std::move(failure));
}

void ZTSyncStatusSession::loginDeviceSuccessWithStatus(int)
{
    // Lets a later synchronizeFaxs on this session poll at once instead of waiting.
    m_isLoggedIn = true;
    // After a new login the last poll is asked again.
    m_isSynchronizing = true;
    synchronousStatus();
}

void ZTSyncStatusSession::socketDidDisconnectWithReason(int status)
{
    // A reused session then waits for its next login before polling.
    m_isLoggedIn = false;
    ZTFaxStatusPollSession::socketDidDisconnectWithReason(status);
}

void ZTSyncStatusSession::deviceDidDisconnectWithReason(int status)
{
    // With the device gone, the list is dropped and the session counts as idle, so the next
    // request is accepted.
    releaseFaxes();
    m_isSynchronizing = false;
    ZTFaxStatusPollSession::deviceDidDisconnectWithReason(status);
}

void ZTSyncStatusSession::synchronousStatus()
{
    m_singlePolls.reset();
    m_anyNotFound = false;
    pollFaxes(faxList());
}

void ZTSyncStatusSession::didReceiveItems(const QList<QByteArray> &items)
{
    for (const QByteArray &item : items)
        parseItemData(item);
    if (m_singlePolls) {
        // In one-by-one mode, the answer belongs to the front fax, which was found.
        m_singlePolls->removeFirst();
        pollNextSingleFax();
    } else {
        finishPoll(true);
    }
}

void ZTSyncStatusSession::didFindNoItems()
{
    if (m_singlePolls) {
        // The fax just asked for alone is unknown to the server.
        m_anyNotFound = true;
        faxItemNotFound({m_singlePolls->takeFirst()});
        pollNextSingleFax();
    } else if (faxList().size() > 1) {
        // One unknown task fails a whole list: find out which.
        m_singlePolls = faxList();
        // For faxes A, B and C where only B is unknown, A and C are updated and B is marked
        // failed. The poll then ends with CommandFailed.
        pollNextSingleFax();
    } else {
        // A single fax is marked at once, and the poll fails.
        faxItemNotFound(faxList());
        finishPoll(false, ZTSessionStatus::CommandFailed);
    }
}

void ZTSyncStatusSession::didRefuse()
{
    finishPoll(false, ZTSessionStatus::CommandFailed);
}

void ZTSyncStatusSession::pollNextSingleFax()
{
    // When the list runs out, the poll succeeds only if every fax was found.
    if (m_singlePolls->isEmpty()) {
        const bool anyNotFound = m_anyNotFound;
        finishPoll(!anyNotFound, ZTSessionStatus::CommandFailed);
        return;
    }
    pollFaxes({m_singlePolls->first()});
}

void ZTSyncStatusSession::parseItemData(const QByteArray &item)
{
    const double time = now();
    for (const ZTFaxModelPtr &fax : faxesForItem(item)) {
        // Stamped even when nothing changes, so the inbox interval counts from this answer.
        fax->setLastSyncStatusTime(time);
        const qint32 oldStatus = fax->status();
        if (fax->updateWithData(item))
            ZTFaxSession::postWithFax(kZTFaxStatusChangedNotificaion, fax);
        // The rest applies only to outbox faxes whose status moved in this answer. A repeated
        // "sent" answer therefore does not export the fax again.
        if (fax->type() != ZTFaxModel::TypeOutbox || fax->status() == oldStatus)
            continue;
        // Remove then insert lets outbox lists re-place the fax under its new status.
        ZTFaxSession::postWithFax(kZTOutboxFaxRemoveNotification, fax);
        ZTFaxSession::postWithFax(kZTOutboxFaxInsertNotificaion, fax);
        if (fax->status() == ZTFaxModel::StatusSent || fax->status() == ZTFaxModel::StatusFailed)
            ZTFaxSession::postWithFax(kZTFaxSendResultChangedNotificaion, fax);
        // Exported once, when the server reports it sent.
        if (fax->status() == ZTFaxModel::StatusSent)
            exportFax(fax);
    }
}

void ZTSyncStatusSession::faxItemNotFound(const FaxList &faxes)
{
    for (const ZTFaxModelPtr &fax : faxes) {
        // Inbox faxes keep their status; only outbox faxes become failed.
        if (fax->type() != ZTFaxModel::TypeOutbox)
            continue;
        fax->setStatus(ZTFaxModel::StatusFailed);
        // Only the status column is written back to the stored record.
        fax->updateWithColumns({QStringLiteral("status")});
        ZTFaxSession::postWithFax(kZTOutboxFaxRemoveNotification, fax);
        ZTFaxSession::postWithFax(kZTOutboxFaxInsertNotificaion, fax);
    }
}

void ZTSyncStatusSession::exportFax(const ZTFaxModelPtr &fax)
{
    // A replacement exporter fully takes the place of the account settings.
    if (const ExportBlock &exporter = sentFaxExporter()) {
        exporter(fax);
        return;
    }
    const ZTAutomaticExportConfigurePtr config = ZTAutomaticExportConfigure::sharedConfigured();
    if (!config || !config->exportSentFax())
        return;
    const QString path = config->exportPathForFax(*fax);
    if (path.isNull())
        return;
    // A fax whose file data loads empty is not exported.
    if (ZTFaxSession::loadFileData(*fax).isEmpty())
        return;
    // Any type other than PDF goes out as TIFF, with no completion callbacks.
    if (config->fileTypeForSent() == ZTAutomaticExportConfigure::FileTypePDF)
        ZTFaxExporter::exportPDF(path, fax->dataBuffer(), nullptr, nullptr);
    else
        ZTFaxExporter::exportTIFF(path, fax->dataBuffer(), nullptr, nullptr);
}

void ZTSyncStatusSession::finishPoll(bool succeeded, int status)
{
    // The connection stays open for the next poll of this server.
    m_singlePolls.reset();
    releaseFaxes();
    // Cleared before the callbacks run, so a callback can start the next poll here without being
    // refused as busy.
    m_isSynchronizing = false;
    if (succeeded)
        performSuccessBlock();
    else
        performFailureBlock(status);
}
