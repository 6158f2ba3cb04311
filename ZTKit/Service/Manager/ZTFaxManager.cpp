/*
 * Runs the fax manager's life cycle and its inbox synchronisation. A one-second timer calls
 * timeout(), which starts an automatic pass when none is running and the last pass ended long
 * enough ago, then steps the download queue, the send queue and status polling. synchronize()
 * clears each server's synchronised flag, and excuteSynchronize() syncs the first unsynchronised
 * server through the injected session function. Each session's end marks its server done and
 * queues the next step, until finishSynchronize() records the result. A generation counter and
 * QPointer turn callbacks from a cancelled, superseded or destroyed session into no-ops; close()
 * cancels the running session and clears the lists and queues.
 */
#include "Service/Manager/ZTFaxManager.h"

#include "Database/ZTDAO.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTTimer.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QDateTime>
#include <QPointer>
#include <algorithm>

namespace {

// Wall-clock seconds with a millisecond fraction (1500 ms gives 1.5), stored as the last sync
// time; the sync interval itself is measured on m_clock instead.
double nowSince1970()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

} // namespace

ZTFaxManager::ZTFaxManager(ZTFaxManagerSessions sessions, Clock clock, QObject *parent)
    : QObject(parent), m_sessions(std::move(sessions)), m_clock(std::move(clock))
{
}

ZTFaxManager::~ZTFaxManager()
{
    // Stops the timer and cancels sessions; calling close() again later does nothing because of
    // m_isClose.
    close();
}

ZTFaxManager *ZTFaxManager::manager()
{
    auto *manager = dynamic_cast<ZTFaxManager *>(ZTDAO::DAO().faxManager().get());
    // The dynamic_cast gives null when ZTDAO holds no manager or another implementation; a closed
    // manager is also reported as null so callers don't act on an ended session.
    return manager && !manager->isClose() ? manager : nullptr;
}

ZTDeviceManagerInterface *ZTFaxManager::deviceManager()
{
    return ZTDAO::DAO().deviceManager().get();
}

void ZTFaxManager::start()
{
    if (m_isClose)
        return;
    // Starting again replaces the old timer, so two heartbeats never run at once.
    if (m_timer)
        m_timer->close();
    // The timer holds the manager only weakly: dropping the manager without
    // closing it must not leave a heartbeat behind.
    QPointer<ZTFaxManager> self(this);
    m_timer = ZTTimer::scheduledTimerWithTimeInterval(
        1.0,
        [self](ZTTimer &) {
            if (self)
                self->timeout();
        },
        true, true, this);
    loadNeedSendFaxs();
}

void ZTFaxManager::close()
{
    if (m_isClose)
        return;
    // Set first so that callbacks fired during the teardown below already see a closed manager.
    m_isClose = true;
    if (m_timer) {
        m_timer->close();
        m_timer.reset();
    }
    m_inboxFaxList.clear();
    m_outboxFaxSendingList.clear();
    m_outboxFaxFinishedList.clear();
    m_favoriteFaxList.clear();
    m_deletedFaxList.clear();
    // Without page ends, the next pages are read from the top again.
    m_inboxPageEnd.reset();
    m_deletedPageEnd.reset();
    // Nothing may be stored under this account once the session has ended.
    cancelSynchronizeSession();
    clearQueues();
    cancelDeleteInboxFaxes();
    m_inboxFaxVisibleList.clear();
    m_isSynchronizing = false;
    m_syncingDevice.reset();
}

void ZTFaxManager::timeout()
{
    if (m_isClose)
        return;
    // A pass that has never run starts at once; otherwise only strictly after the interval, e.g. a
    // pass ended at t starts again at t+31 s but not at t+30 s.
    if (!m_isSynchronizing && (!m_lastSyncEnded || m_clock() - *m_lastSyncEnded > kSyncInterval))
        synchronize(SynchronizeAutomatically);
    stepDownloadQueue();
    stepSendQueue();
    synchronizeFaxStatus();
}

void ZTFaxManager::synchronize(int type)
{
    if (m_isClose)
        return;
    // A running pass only gives way when it is automatic and a non-automatic request arrives;
    // every other request during a pass is ignored.
    if (m_isSynchronizing && !(m_syncType == SynchronizeAutomatically && type != SynchronizeAutomatically))
        return;

    if (ZTDeviceManagerInterface *devices = deviceManager()) {
        const QList<ZTDeviceModelPtr> list = devices->devicesList();
        for (const ZTDeviceModelPtr &device : list) {
            // Clearing every flag makes excuteSynchronize begin again with the first server in the
            // list.
            device->setIsSynchronized(false);
            device->setEstimatedSyncFaxCount(0);
            device->setLastSyncedFaxCount(0);
        }
    }
    m_syncType = type;
    ZTObject::postNotificationName(kZTFaxManagerWillSyncInboxFaxsNotification, QVariant::fromValue(this));
    if (m_isSynchronizing)
        return; // the running pass starts over from the first server under the new type

    m_allSyncFailed = false;
    m_isSynchronizing = true;
    m_syncProgress = 0;
    excuteSynchronize();
}

void ZTFaxManager::excuteSynchronize()
{
    if (m_isClose || !m_isSynchronizing)
        return;
    QList<ZTDeviceModelPtr> list;
    if (ZTDeviceManagerInterface *devices = deviceManager())
        list = devices->devicesList();
    const qint64 count = list.size();
    // Each server's share of the overall progress, e.g. 0.25 for four servers; max() keeps it at 1
    // for an empty list instead of dividing by zero.
    const double share = 1.0 / std::max(1.0, double(count));
    const auto next = std::find_if(list.cbegin(), list.cend(),
                                   [](const ZTDeviceModelPtr &device) { return !device->isSynchronized(); });
    // Reached both when every server is done and when there are no servers.
    if (next == list.cend()) {
        finishSynchronize();
        return;
    }
    const ZTDeviceModelPtr device = *next;
    const qint64 done = std::count_if(list.cbegin(), list.cend(),
                                      [](const ZTDeviceModelPtr &d) { return d->isSynchronized(); });
    const double base = double(done) * share;

    m_syncingDevice = device;
    ZTObject::postNotificationName(kZTFaxManagerDeviceWillSyncInboxFaxsNotification, device->notificationObject());

    // Only the callbacks of the session started last count; the manager may be
    // gone when they arrive.
    const quint64 generation = ++m_syncSessionGeneration;
    QPointer<ZTFaxManager> self(this);
    auto current = [self, generation]() -> ZTFaxManager * {
        return self && !self->m_isClose && self->m_syncSessionGeneration == generation ? self.data() : nullptr;
    };
    auto connected = [current]() {
        if (ZTFaxManager *manager = current())
            ZTObject::postNotificationName(kZTFaxManagerBeginSyncInboxFaxsNotification, QVariant::fromValue(manager));
    };
    auto progress = [current, device, share, base](qint64 estimated, qint64 remaining, const ZTFaxModelPtr &fax) {
        ZTFaxManager *manager = current();
        if (!manager)
            return;
        manager->m_remaining = remaining;
        manager->m_lastSyncFax = remaining == 0 ? fax : nullptr;
        const qint64 synced = device->lastSyncedFaxCount() + 1;
        device->setRemainingSyncFaxCount(remaining);
        device->setEstimatedSyncFaxCount(estimated);
        device->setLastSyncedFaxCount(synced);
        // E.g. estimated 10, synced 3, share 0.25, base 0.5 (two of four done): 0.3 × 0.25 + 0.5 =
        // 0.575.
        manager->m_syncProgress = double(synced) / std::max(1.0, double(estimated)) * share + base;
        ZTObject::postNotificationName(kZTFaxManagerLiveSyncInboxFaxsNotification, QVariant::fromValue(manager));
    };
    auto ended = [current, device](std::optional<quint64> failureStatus) {
        ZTFaxManager *manager = current();
        if (!manager)
            return;
        manager->m_cancelSyncSession = nullptr;
        manager->m_remaining = 0;
        // A failed server counts as done too, so one failing server cannot stall the pass; its
        // failure count grows, while a success resets it to 0.
        device->setIsSynchronized(true);
        if (failureStatus) {
            device->setSyncFailureCause(*failureStatus);
            device->setSyncFailureCount(device->syncFailureCount() + 1);
        } else {
            device->setSyncFailureCount(0);
            device->setLastSyncTime(nowSince1970());
        }
        ZTObject::postNotificationName(kZTFaxManagerLiveSyncInboxFaxsNotification, QVariant::fromValue(manager));
        ZTObject::postNotificationName(kZTFaxManagerDeviceDidSyncInboxFaxsNotification, device->notificationObject());
        manager->scheduleNextSynchronizeStep();
    };
    auto success = [ended]() { ended(std::nullopt); };
    auto failure = [ended, device](quint64 status, const QString &message) {
        Q_UNUSED(message);
        ZTLog(QStringLiteral("Inbox synchronisation of %1 failed with status %2").arg(device->hexID()).arg(status));
        ended(status);
    };

    // A missing session function goes through the normal failure path, so the pass still moves on
    // and finishes.
    if (!m_sessions.synchronizeDevice) {
        failure(ZTSessionStatus::CommandFailed, ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
        return;
    }
    ZTFaxManagerSessions::Cancel cancel = m_sessions.synchronizeDevice(device, connected, progress, success, failure);
    // A session that ended before the call returned has nothing to cancel.
    if (current() && m_syncingDevice == device && !device->isSynchronized())
        m_cancelSyncSession = std::move(cancel);
}

void ZTFaxManager::scheduleNextSynchronizeStep()
{
    // A failure can arrive inside the request itself: move on from the event
    // loop rather than by recursion.
    QMetaObject::invokeMethod(this, &ZTFaxManager::excuteSynchronize, Qt::QueuedConnection);
}

void ZTFaxManager::finishSynchronize()
{
    QList<ZTDeviceModelPtr> list;
    if (ZTDeviceManagerInterface *devices = deviceManager())
        list = devices->devicesList();
    m_lastSyncTime = nowSince1970();
    m_lastSyncEnded = m_clock();
    m_remaining = 0;
    m_isSynchronizing = false;
    m_syncingDevice.reset();
    m_syncProgress = 1.0;
    const qint64 failed = std::count_if(list.cbegin(), list.cend(),
                                        [](const ZTDeviceModelPtr &device) { return device->syncFailureCount() >= 1; });
    // Counts servers with at least one failure; note that an empty list also gives true (0 == 0).
    m_allSyncFailed = failed == list.size();
    ZTObject::postNotificationName(kZTFaxManagerSyncInboxFaxsCompletedNotification, QVariant::fromValue(this));
}

void ZTFaxManager::cancelSynchronizeSession()
{
    // Bumped before cancel() so that callbacks fired by the cancellation itself are ignored.
    ++m_syncSessionGeneration;
    // exchange clears the member before the call, so a re-entrant cancel finds nothing to cancel.
    if (ZTFaxManagerSessions::Cancel cancel = std::exchange(m_cancelSyncSession, nullptr))
        cancel();
}
