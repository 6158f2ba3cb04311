/*
 * Tests the fax manager's inbox synchronisation with no real servers. FakeSyncSessions records
 * each device request the manager makes, so a test can answer it by calling its connected,
 * progress, success or failure callbacks. SyncNotifications records every sync notification as a
 * short name. The fixture gives the manager a clock that reads m_now, so tests move time by
 * changing that member. The manager visits the fake device manager's devices one after another,
 * and the next server starts from the event loop, which settle() runs. The tests check
 * notification order, progress arithmetic, failure counters, how user and automatic runs take
 * priority, the automatic interval and close.
 */
#include "Service/Manager/ZTFaxManager.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using namespace std::chrono_literals;

namespace {

// One inbox synchronisation the manager started, answered by the test.
struct FakeSyncSession
{
    ZTDeviceModelPtr device;
    ZTFaxManagerSessions::Connected connected;
    ZTFaxManagerSessions::SyncProgress progress;
    ZTFaxManagerSessions::Success success;
    ZTFaxManagerSessions::Failure failure;
    // Only the Cancel function returned to the manager sets this;
    // CloseCancelsTheRunningSynchronisation checks it.
    bool cancelled = false;
};

// The synchronisation sessions of a manager under test: each start is
// recorded; servers listed in `failAtOnce` fail inside the request.
class FakeSyncSessions
{
public:
    ZTFaxManagerSessions sessions()
    {
        ZTFaxManagerSessions sessions;
        // Every request is recorded in started before it is answered, so a server that fails at
        // once still counts as one started session.
        sessions.synchronizeDevice = [this](const ZTDeviceModelPtr &device, ZTFaxManagerSessions::Connected connected,
                                            ZTFaxManagerSessions::SyncProgress progress,
                                            ZTFaxManagerSessions::Success success,
                                            ZTFaxManagerSessions::Failure failure) -> ZTFaxManagerSessions::Cancel {
            auto session = std::make_shared<FakeSyncSession>(
                FakeSyncSession{device, std::move(connected), std::move(progress), std::move(success), std::move(failure)});
            started << session;
            // A listed server fails inside the manager's own call, with cause 7, and gets an empty
            // Cancel because nothing is left running.
            if (failAtOnce.contains(device->hexID())) {
                session->failure(7, QStringLiteral("unreachable"));
                return {};
            }
            // Cancel only marks the session. Tests still call the session's callbacks afterwards,
            // to show that late answers are ignored.
            return [session]() { session->cancelled = true; };
        };
        return sessions;
    }

    // Null when nothing has started yet, so tests that keep the pointer check it before using it.
    std::shared_ptr<FakeSyncSession> last() const { return started.isEmpty() ? nullptr : started.last(); }

    QList<std::shared_ptr<FakeSyncSession>> started;
    QStringList failAtOnce;
};

// The synchronisation notifications in the order posted, with the device
// named for the two device notifications.
class SyncNotifications
{
public:
    SyncNotifications()
    {
        const QList<QPair<QString, QString>> names = {
            {kZTFaxManagerWillSyncInboxFaxsNotification, QStringLiteral("will")},
            {kZTFaxManagerDeviceWillSyncInboxFaxsNotification, QStringLiteral("deviceWill")},
            {kZTFaxManagerBeginSyncInboxFaxsNotification, QStringLiteral("begin")},
            {kZTFaxManagerLiveSyncInboxFaxsNotification, QStringLiteral("live")},
            {kZTFaxManagerDeviceDidSyncInboxFaxsNotification, QStringLiteral("deviceDid")},
            {kZTFaxManagerSyncInboxFaxsCompletedNotification, QStringLiteral("completed")},
        };
        for (const auto &[name, shortName] : names) {
            // shortName is copied into the lambda by an init-capture because the binding refers
            // into the local names list, which is gone once the constructor returns.
            ZTObject::observeNotification(this, name, [this, shortName = shortName](const ZTNotification &n) {
                const ZTDeviceModelPtr device = n.object.value<ZTDeviceModelPtr>();
                // A notification whose object is a device gets its hex ID appended, e.g.
                // deviceWill:A1. In the expected lists, will, begin, live and completed appear
                // with no device.
                events << (device ? shortName + ":" + device->hexID() : shortName);
            });
        }
    }
    // Stops observing before destruction so that no notification reaches a destroyed recorder.
    ~SyncNotifications() { ZTObject::cancelObserveNotifications(this); }

    // Returns the events and clears them, so each check sees only what was posted since the
    // previous take.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
};

class ZTFaxManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The device manager is attached before the fax manager is built, so the manager finds its
        // devices through the DAO from the start.
        ASSERT_TRUE(m_db.isReady());
        m_db.dao().setDeviceManager(m_devices);
        // The clock lambda reads m_now on every call, so adding to m_now moves the manager's time
        // without waiting.
        m_manager = std::make_shared<ZTFaxManager>(m_sessions.sessions(), [this]() { return m_now; });
        m_db.dao().setFaxManager(m_manager);
    }

    void TearDown() override
    {
        // The manager is closed before the DAO lets go of it, which cancels any session still
        // running.
        m_manager->close();
        m_db.dao().setFaxManager(nullptr);
        m_db.dao().setDeviceManager(nullptr);
    }

    ZTDeviceModelPtr addDevice(const QString &id)
    {
        auto device = std::make_shared<ZTDeviceModel>();
        device->setHexID(id);
        // The device goes into all three fake collections. The tests show that servers are synced
        // in the order of list: A1, then B2, then C3.
        m_devices->devices.insert(id, device);
        m_devices->allDevices.insert(id, device);
        m_devices->list << device;
        return device;
    }

    // Runs the queued step that follows a server's end.
    static void settle() { QCoreApplication::processEvents(); }

    ZTTestDAO m_db;
    std::shared_ptr<ZTFakeDeviceManager> m_devices = std::make_shared<ZTFakeDeviceManager>();
    FakeSyncSessions m_sessions;
    std::chrono::steady_clock::time_point m_now = std::chrono::steady_clock::time_point(1000h);
    std::shared_ptr<ZTFaxManager> m_manager;
    SyncNotifications m_notes;
};

// With no devices, a run posts only will and completed and ends at once. Progress is 1,
// allSyncFailed is true because no server succeeded, and lastSyncTime is still set.
TEST_F(ZTFaxManagerTest, NoServersGiveWillSyncThenCompleted)
{
    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);

    EXPECT_EQ(m_notes.take(), (QStringList{"will", "completed"}));
    EXPECT_FALSE(m_manager->isSynchronizing());
    EXPECT_DOUBLE_EQ(m_manager->syncProgress(), 1.0);
    EXPECT_TRUE(m_manager->allSyncFailed());
    EXPECT_GT(m_manager->lastSyncTime(), 0.0);
    EXPECT_TRUE(m_sessions.started.isEmpty());
}

TEST_F(ZTFaxManagerTest, ProgressRunsFromEachServersShareOfTheRun)
{
    const ZTDeviceModelPtr a = addDevice("A1"), b = addDevice("B2"), c = addDevice("C3");
    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);
    ASSERT_EQ(m_sessions.started.size(), 1);
    EXPECT_EQ(m_manager->syncingDevice(), a);

    m_sessions.last()->connected();
    m_sessions.last()->progress(0, 0, nullptr); // an estimate of 0 counts as 1
    // Each of the three servers is worth 1/3. An estimate of 0 with 0 remaining counts as 1 of 1
    // done, so A1 alone gives 1/3.
    EXPECT_DOUBLE_EQ(m_manager->syncProgress(), 1.0 / 3);
    m_sessions.last()->success();
    settle();

    ASSERT_EQ(m_sessions.started.size(), 2);
    EXPECT_EQ(m_sessions.last()->device, b);
    m_sessions.last()->connected();
    // Estimate 10 with 9 remaining means 1 fax done: 1/3 + (1/10)(1/3) ≈ 0.367. remaining()
    // reports the 9.
    m_sessions.last()->progress(10, 9, nullptr);
    EXPECT_DOUBLE_EQ(m_manager->syncProgress(), 1.0 / 3 + 1.0 / 10 * 1.0 / 3);
    EXPECT_EQ(m_manager->remaining(), 9);
    m_sessions.last()->progress(10, 8, nullptr);
    EXPECT_DOUBLE_EQ(m_manager->syncProgress(), 1.0 / 3 + 2.0 / 10 * 1.0 / 3);
    // B2's counters come from the last progress: estimated 10, remaining 8, so 10 − 8 = 2 synced.
    EXPECT_EQ(b->lastSyncedFaxCount(), 2);
    EXPECT_EQ(b->remainingSyncFaxCount(), 8);
    EXPECT_EQ(b->estimatedSyncFaxCount(), 10);
    m_sessions.last()->failure(7, QStringLiteral("unreachable"));
    // A failure sets the remaining count back to 0.
    EXPECT_EQ(m_manager->remaining(), 0);
    settle();

    ASSERT_EQ(m_sessions.started.size(), 3);
    EXPECT_EQ(m_sessions.last()->device, c);
    m_sessions.last()->progress(2, 1, nullptr);
    // C3 starts at 2/3 and gets half its share: estimate 2 with 1 remaining.
    EXPECT_DOUBLE_EQ(m_manager->syncProgress(), 2.0 / 3 + 1.0 / 2 * 1.0 / 3);
    m_sessions.last()->success();
    settle();

    // begin follows only connected(), so C3, which never connected, has none. Each progress and
    // each success or failure adds a live: A1 has 1 + 1, B2 has 2 + 1 and C3 has 1 + 1.
    EXPECT_EQ(m_notes.take(), (QStringList{"will",
                                           "deviceWill:A1", "begin", "live", "live", "deviceDid:A1",
                                           "deviceWill:B2", "begin", "live", "live", "live", "deviceDid:B2",
                                           "deviceWill:C3", "live", "live", "deviceDid:C3",
                                           "completed"}));
    EXPECT_FALSE(m_manager->isSynchronizing());
    EXPECT_DOUBLE_EQ(m_manager->syncProgress(), 1.0);
    EXPECT_FALSE(m_manager->allSyncFailed());
    EXPECT_EQ(m_manager->syncingDevice(), nullptr);
    // The failure is recorded on B2 with its cause 7. lastSyncTime is set only for a server that
    // succeeded, so A1 has it and B2 stays at 0.
    EXPECT_EQ(b->syncFailureCount(), 1);
    EXPECT_EQ(b->syncFailureCause(), 7u);
    EXPECT_EQ(a->syncFailureCount(), 0);
    EXPECT_GT(a->lastSyncTime(), 0.0);
    EXPECT_EQ(b->lastSyncTime(), 0.0);
}

TEST_F(ZTFaxManagerTest, FailuresInsideTheRequestMoveOnAndCountPerRun)
{
    const ZTDeviceModelPtr a = addDevice("A1"), b = addDevice("B2");
    m_sessions.failAtOnce = QStringList{"A1", "B2"};

    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);
    // The next server is started from the event loop, never from inside the failing request.
    EXPECT_EQ(m_sessions.started.size(), 1);
    // Waiting runs the event loop, which starts B2; B2 fails at once as well, so the run ends with
    // both servers failed.
    EXPECT_TRUE(ZTWaitUntil([this]() { return !m_manager->isSynchronizing(); }, 2000));
    EXPECT_EQ(m_sessions.started.size(), 2);
    EXPECT_TRUE(m_manager->allSyncFailed());

    // Another run: the counters go on; one success clears them.
    m_sessions.failAtOnce = QStringList{"A1"};
    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);
    // A1 fails at once again. settle starts B2, which stays open until the test answers it.
    settle();
    ASSERT_EQ(m_sessions.last()->device, b);
    m_sessions.last()->success();
    settle();
    EXPECT_FALSE(m_manager->isSynchronizing());
    // Failure counters carry over between runs: A1 is now at 2. B2's success resets its counter to
    // 0.
    EXPECT_EQ(a->syncFailureCount(), 2);
    EXPECT_EQ(b->syncFailureCount(), 0);
    EXPECT_FALSE(m_manager->allSyncFailed());
}

TEST_F(ZTFaxManagerTest, LastSyncFaxIsOnlyTheFaxThatEmptiedTheServer)
{
    addDevice("A1");
    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);
    const ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    m_sessions.last()->progress(2, 0, fax);
    // lastSyncFax is set only by the progress that reports 0 remaining. The next progress, with 1
    // remaining, clears it to null.
    EXPECT_EQ(m_manager->lastSyncFax(), fax);
    m_sessions.last()->progress(3, 1, fax);
    EXPECT_EQ(m_manager->lastSyncFax(), nullptr);
}

TEST_F(ZTFaxManagerTest, UserRequestTakesOverAnAutomaticRun)
{
    const ZTDeviceModelPtr a = addDevice("A1"), b = addDevice("B2");
    // timeout() runs the first step at once, starting an automatic run at A1.
    m_manager->timeout();
    ASSERT_TRUE(m_manager->isSynchronizing());
    EXPECT_EQ(m_manager->syncType(), ZTFaxManager::SynchronizeAutomatically);
    m_sessions.last()->success();
    settle();
    ASSERT_EQ(m_sessions.last()->device, b);
    m_notes.take();

    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);
    // The takeover posts only will. It switches the run type and leaves B2's session in place
    // rather than opening a second one.
    EXPECT_EQ(m_notes.take(), QStringList{"will"});
    EXPECT_EQ(m_manager->syncType(), ZTFaxManager::SynchronizeByUser);
    EXPECT_EQ(m_sessions.started.size(), 2); // no second session for the server in progress
    // A1 was synced by the automatic run but is no longer marked synchronized, so the user's pass
    // visits it again.
    EXPECT_FALSE(a->isSynchronized());

    // A user's run is not taken over, by anyone.
    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);
    m_manager->synchronize(ZTFaxManager::SynchronizeAutomatically);
    m_manager->synchronize(ZTFaxManager::SynchronizeAfterAccountChange);
    EXPECT_TRUE(m_notes.take().isEmpty());

    // The pass starts over from the first server.
    m_sessions.last()->success();
    settle();
    // When B2 ends, the pass goes back to A1. B2 is already done for this run, so no fourth
    // session follows.
    ASSERT_EQ(m_sessions.started.size(), 3);
    EXPECT_EQ(m_sessions.last()->device, a);
    m_sessions.last()->success();
    settle();
    EXPECT_FALSE(m_manager->isSynchronizing());
    EXPECT_EQ(m_sessions.started.size(), 3);
}

TEST_F(ZTFaxManagerTest, AnAutomaticRequestDuringAnAutomaticRunIsDropped)
{
    addDevice("A1");
    m_manager->synchronize(ZTFaxManager::SynchronizeAutomatically);
    m_notes.take();
    m_manager->synchronize(ZTFaxManager::SynchronizeAutomatically);
    // The second automatic request posts nothing and starts no session.
    EXPECT_TRUE(m_notes.take().isEmpty());
    EXPECT_EQ(m_sessions.started.size(), 1);
}

TEST_F(ZTFaxManagerTest, NextAutomaticRunComes30SecondsAfterThePreviousEnded)
{
    addDevice("A1");
    m_manager->timeout(); // the first step runs at once
    ASSERT_EQ(m_sessions.started.size(), 1);
    // The run ends at 1000 h + 20 s. The next automatic run is due only when more than 30 s have
    // passed since that end.
    m_now += 20s; // the run takes 20 s
    m_sessions.last()->success();
    settle();
    ASSERT_FALSE(m_manager->isSynchronizing());

    m_now += 30s;
    m_manager->timeout();
    EXPECT_EQ(m_sessions.started.size(), 1) << "30 s after the end is not yet more than 30 s";
    m_now += 1ms;
    m_manager->timeout();
    EXPECT_EQ(m_sessions.started.size(), 2);
    EXPECT_EQ(m_manager->syncType(), ZTFaxManager::SynchronizeAutomatically);
}

TEST_F(ZTFaxManagerTest, TheTimerStartsARunAfterStart)
{
    addDevice("A1");
    m_manager->start();
    // start() arms a real timer, so the test runs the event loop for up to 3 s until the first
    // session appears.
    EXPECT_TRUE(ZTWaitUntil([this]() { return !m_sessions.started.isEmpty(); }, 3000));
}

TEST_F(ZTFaxManagerTest, CloseCancelsTheRunningSynchronisation)
{
    addDevice("A1");
    m_manager->start();
    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);
    const auto session = m_sessions.last();
    ASSERT_TRUE(session);
    // The static manager() returns this instance while it is open and null once it is closed.
    EXPECT_EQ(ZTFaxManager::manager(), m_manager.get());

    m_manager->close();
    EXPECT_TRUE(session->cancelled);
    EXPECT_TRUE(m_manager->isClose());
    EXPECT_EQ(ZTFaxManager::manager(), nullptr);
    m_notes.take();

    // A late answer changes nothing and the closed manager starts nothing.
    session->progress(1, 0, nullptr);
    session->success();
    settle();
    m_manager->timeout();
    m_manager->synchronize(ZTFaxManager::SynchronizeByUser);
    EXPECT_TRUE(m_notes.take().isEmpty());
    EXPECT_EQ(m_sessions.started.size(), 1);
}

} // namespace
