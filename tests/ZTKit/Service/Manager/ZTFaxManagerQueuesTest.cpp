/*
 * Drives a fax manager through its download, send, status-poll, inbox-deletion and server-removal
 * paths, with every network session replaced by FakeSessions. Each request the manager makes is
 * recorded with its callbacks, and the test then answers it by calling success, failure or a
 * deletion answer by hand. Steps the manager defers to the event loop only run when a test calls
 * settle or waits with ZTWaitUntil, so the tests can check state both before and after them. The
 * fixture gives every test account 7 with three selected servers, a database with a "Fax" table,
 * and a manager registered with the DAO.
 */
#include "Service/Manager/ZTFaxManager.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QSet>

namespace {

// Hex IDs of the three servers; the tests use them only as distinct keys for rows, queues and
// deletions.
const QString kFaxManagerQueuesA = QStringLiteral("AA01");
const QString kFaxManagerQueuesB = QStringLiteral("BB02");
const QString kC = QStringLiteral("CC03");

// One download or upload the manager started, answered by the test.
struct FakeTransfer
{
    ZTFaxModelPtr fax;
    // Kept so the test can finish the transfer later, or so the fake can fail it inside the
    // request.
    ZTFaxManagerSessions::Success success;
    ZTFaxManagerSessions::Failure failure;
    // Set only through the Cancel closure the fake returns to the manager.
    bool cancelled = false;
};

// One server's part of an inbox deletion.
struct FakeDeletion
{
    QList<qint64> taskIDs;
    QString deviceID;
    ZTFaxManagerSessions::DeleteProgress progress;
    bool cancelled = false;
    QList<qint64> deleted;
    QList<qint64> failed;

    // The server's answer to the next task.
    void answer(bool ok)
    {
        // Answers go out in taskIDs order, one per call: with {11, 12}, the first call answers 11
        // and the second answers 12 and reports finished. Calling it more times than there are
        // task IDs runs past the list.
        const qint64 taskID = taskIDs.at(deleted.size() + failed.size());
        (ok ? deleted : failed) << taskID;
        const bool finished = deleted.size() + failed.size() == taskIDs.size();
        // The task ID is passed only on success, and the deleted and failed lists passed are
        // cumulative for this server.
        progress(finished, ok ? std::optional<qint64>(taskID) : std::nullopt, deleted, failed);
    }
};

// The manager's sessions as doubles. Faxes (by DBID) and servers listed in
// `failAtOnce` fail inside the request, as a session that cannot start does.
class FakeSessions
{
public:
    // The returned functions capture `this`, so the fakes must outlive the manager; the fixture
    // declares m_fakes before m_manager, so the manager is destroyed first.
    ZTFaxManagerSessions sessions()
    {
        ZTFaxManagerSessions sessions;
        // Downloads and uploads share one starter and differ only in the list that records them.
        sessions.downloadFile = starter(downloads);
        sessions.sendFax = starter(uploads);
        // Polls are only recorded and never answered.
        sessions.synchronizeFaxStatus = [this](const QList<ZTFaxModelPtr> &faxes) { polls << faxes; };
        sessions.deleteFaxes = [this](const QList<qint64> &taskIDs, const QString &deviceID,
                                      ZTFaxManagerSessions::DeleteProgress progress) -> ZTFaxManagerSessions::Cancel {
            auto deletion = std::make_shared<FakeDeletion>(FakeDeletion{taskIDs, deviceID, std::move(progress)});
            deletions << deletion;
            // An unknown server reports completion inside the request, with every task failed and
            // none deleted, and gives the manager no Cancel.
            if (unknownDevices.contains(deviceID)) {
                deletion->progress(true, std::nullopt, {}, taskIDs);
                return {};
            }
            // Cancelling only sets the flag, so a test can still call answer afterwards and check
            // that the manager ignores it.
            return [deletion] { deletion->cancelled = true; };
        };
        // Read at call time, so a test can change it between requests.
        sessions.exportsReceivedFaxes = [this] { return exportsReceivedFaxes; };
        return sessions;
    }

    using Transfers = QList<std::shared_ptr<FakeTransfer>>;
    Transfers downloads;
    Transfers uploads;
    QList<QList<ZTFaxModelPtr>> polls;
    QList<std::shared_ptr<FakeDeletion>> deletions;
    QSet<qint64> failAtOnce;
    bool failEverythingAtOnce = false;
    QSet<QString> unknownDevices;
    bool exportsReceivedFaxes = false;
    // How deep session requests were nested: 1 unless a queue recursed.
    int depth = 0;
    // Highest depth seen. A value above 1 means the manager started the next transfer from inside
    // a failure callback that ran while an outer request was still open.
    int maxDepth = 0;

private:
    std::function<ZTFaxManagerSessions::Cancel(const ZTFaxModelPtr &, ZTFaxManagerSessions::Success,
                                               ZTFaxManagerSessions::Failure)>
    starter(Transfers &started)
    {
        return [this, &started](const ZTFaxModelPtr &fax, ZTFaxManagerSessions::Success success,
                                ZTFaxManagerSessions::Failure failure) -> ZTFaxManagerSessions::Cancel {
            // Depth is raised before the failure callback below can run, so any transfer the
            // manager starts from inside that callback is counted one level deeper.
            maxDepth = std::max(maxDepth, ++depth);
            auto transfer = std::make_shared<FakeTransfer>(FakeTransfer{fax, std::move(success), std::move(failure)});
            started << transfer;
            ZTFaxManagerSessions::Cancel cancel = [transfer] { transfer->cancelled = true; };
            // A fax that cannot start fails synchronously, before the request returns, and the
            // null Cancel shows that no session is running.
            if (failEverythingAtOnce || failAtOnce.contains(fax->DBID())) {
                transfer->failure(18, QStringLiteral("cannot start"));
                cancel = nullptr;
            }
            --depth;
            return cancel;
        };
    }
};

// Account 7 with servers A, B and C (all selected), a "Fax" table and a
// manager driven by FakeSessions.
class ZTFaxManagerQueuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp aborts the test before the account or the manager is built.
        ASSERT_TRUE(m_db.isReady());
        m_account.emplace(m_db, 7, ZTLoggedInAccount::DeviceManager);
        for (const QString &id : {kFaxManagerQueuesA, kFaxManagerQueuesB, kC})
            m_account->devices->addSelectedDevice(id);
        // All three servers count as selected, so tests need not choose one.
        m_account->devices->selectedAll = true;
        m_manager = std::make_shared<ZTFaxManager>(m_fakes.sessions());
        // Registered with the DAO so database code in the tests reaches this manager.
        m_db.dao().setFaxManager(m_manager);
    }

    void TearDown() override
    {
        // The manager is closed while the account still exists; closing also cancels any transfer
        // still open in the fakes.
        m_manager->close();
        m_account.reset();
    }

    // A stored fax of account 7 (or another account).
    ZTFaxModelPtr store(quint64 type, const QString &device, qint64 taskID, qint32 status, qint64 uid = 7,
                        bool deleted = false)
    {
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setUID(uid);
        fax->setType(type);
        fax->setDeviceHexID(device);
        fax->setTaskID(taskID);
        fax->setStatus(status);
        // A fixed time of 1000, so the send test can see a start restamp it.
        fax->setDateTime(1000);
        fax->setIsDeleted(deleted);
        EXPECT_TRUE(fax->insert());
        return fax;
    }
    ZTFaxModelPtr inbox(const QString &device = kFaxManagerQueuesA, qint64 taskID = 0)
    {
        // A task ID of 0 takes the next one from m_taskID, which starts at 1001, so each inbox fax
        // in a test gets a unique ID unless one is given.
        return store(ZTFaxModel::TypeInbox, device, taskID ? taskID : ++m_taskID, ZTFaxModel::StatusUnread);
    }
    ZTFaxModelPtr outbox(const QString &device = kFaxManagerQueuesA)
    {
        // Task ID 0 and "not submitted" is the state that start() treats as left unsent.
        return store(ZTFaxModel::TypeOutbox, device, 0, ZTFaxModel::StatusNotSubmitted);
    }

    // Faxes in the order their transfers were started.
    static QList<ZTFaxModelPtr> faxesOf(const FakeSessions::Transfers &transfers)
    {
        QList<ZTFaxModelPtr> faxes;
        for (const auto &transfer : transfers)
            faxes << transfer->fax;
        return faxes;
    }

    // Lets the queued next steps run.
    static void settle() { QCoreApplication::processEvents(); }

    qint64 rowsOfDevice(const QString &device)
    {
        ZTDBConditionList where;
        ZTArray::addCondition(where, QStringLiteral("deviceHexID"), ZTDBCondition::MatchingEqual, device);
        // Counts rows of any account with this device ID.
        return qint64(m_db.dao().countWithTable(QStringLiteral("Fax"), where));
    }

    // Test database with only the "Fax" table, built by ZTFaxModel::initTable.
    ZTTestDAO m_db{{{QStringLiteral("Fax"), &ZTFaxModel::initTable}}};
    std::optional<ZTLoggedInAccount> m_account;
    FakeSessions m_fakes;
    std::shared_ptr<ZTFaxManager> m_manager;
    qint64 m_taskID = 1000;
};

// ---- download queue --------------------------------------------------------

TEST_F(ZTFaxManagerQueuesTest, DownloadsServeTheLatestRequestFirst)
{
    // Only a starts at once, because one download runs at a time; b and c wait.
    const ZTFaxModelPtr a = inbox(), b = inbox(), c = inbox();
    EXPECT_TRUE(m_manager->downloadFileWithFax(a));
    EXPECT_TRUE(m_manager->downloadFileWithFax(b));
    EXPECT_TRUE(m_manager->downloadFileWithFax(c));
    ASSERT_EQ(faxesOf(m_fakes.downloads), QList<ZTFaxModelPtr>{a});
    EXPECT_EQ(a->fileStatus(), ZTFaxModel::FileStatusDownloading);
    EXPECT_EQ(m_manager->downloadingFax(), a);
    // Each fax is held once while it is queued or running.
    for (const ZTFaxModelPtr &fax : {a, b, c})
        EXPECT_EQ(fax->faxRetainCount(), 1);

    for (int step = 0; step < 3; ++step) {
        // Sets the file status the way a real session would before reporting success; settle then
        // lets the manager start the next fax.
        m_fakes.downloads.last()->fax->setFileStatus(ZTFaxModel::FileStatusDownloaded);
        m_fakes.downloads.last()->success();
        settle();
    }
    // After a, the latest request c runs before b, and every hold is released once the queue
    // drains.
    EXPECT_EQ(faxesOf(m_fakes.downloads), (QList<ZTFaxModelPtr>{a, c, b}));
    EXPECT_TRUE(m_manager->downloadFileQueue().isEmpty());
    EXPECT_FALSE(m_manager->isFileDownloading());
    for (const ZTFaxModelPtr &fax : {a, b, c}) {
        EXPECT_EQ(fax->faxRetainCount(), 0);
        EXPECT_EQ(fax->failedCount(), 0);
    }
}

TEST_F(ZTFaxManagerQueuesTest, ARepeatedRequestMovesToTheFrontWithoutASecondHold)
{
    const ZTFaxModelPtr running = inbox(), b = inbox(), c = inbox();
    m_manager->downloadFileWithFax(running);
    m_manager->downloadFileWithFax(b);
    m_manager->downloadFileWithFax(c);
    // Asking again for b, which is already queued, moves it ahead of c and keeps its single hold.
    EXPECT_TRUE(m_manager->downloadFileWithFax(b));
    EXPECT_EQ(b->faxRetainCount(), 1);
    // The running fax still appears in the queue, at the back.
    EXPECT_EQ(m_manager->downloadFileQueue(), (QList<ZTFaxModelPtr>{b, c, running}));
    // The running one asked again is refused: it is downloading.
    EXPECT_FALSE(m_manager->downloadFileWithFax(running));
    EXPECT_EQ(m_fakes.downloads.size(), 1);
}

TEST_F(ZTFaxManagerQueuesTest, RefusedDownloadRequestsChangeNothing)
{
    struct Case
    {
        const char *name;
        quint64 fileStatus;
        qint64 failedCount;
        bool exporting;
    };
    // Each case is one reason for refusal; the exporting case applies only while the sessions
    // report that received faxes are exported.
    const Case cases[] = {
        {"file here", ZTFaxModel::FileStatusDownloaded, 0, false},
        {"downloading", ZTFaxModel::FileStatusDownloading, 0, false},
        {"four failed attempts", ZTFaxModel::FileStatusDownloadFailed, 4, false},
        {"received faxes exported", ZTFaxModel::FileStatusNone, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTFaxModelPtr fax = inbox();
        fax->setFileStatus(c.fileStatus);
        fax->setFailedCount(c.failedCount);
        m_fakes.exportsReceivedFaxes = c.exporting;
        // A refused request must leave the fax as it was: no hold, no status change, nothing
        // queued.
        EXPECT_FALSE(m_manager->downloadFileWithFax(fax));
        EXPECT_EQ(fax->faxRetainCount(), 0);
        EXPECT_EQ(fax->fileStatus(), c.fileStatus);
    }
    EXPECT_TRUE(m_fakes.downloads.isEmpty());
    EXPECT_TRUE(m_manager->downloadFileQueue().isEmpty());
}

TEST_F(ZTFaxManagerQueuesTest, AFaxThatAlwaysFailsIsNotFetchedAgainAndAgain)
{
    const ZTFaxModelPtr fax = inbox();
    int attempts = 0;
    // Each failure releases the hold and marks the file failed; the loop ends once the manager
    // refuses, and the cap of 10 turns a manager that never refuses into a failure instead of an
    // endless loop.
    while (m_manager->downloadFileWithFax(fax)) {
        ASSERT_LT(++attempts, 10);
        m_fakes.downloads.last()->failure(7, QStringLiteral("lost"));
        settle();
        EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloadFailed);
        EXPECT_EQ(fax->faxRetainCount(), 0);
    }
    EXPECT_EQ(attempts, ZTFaxManager::kMaxDownloadAttempts);

    // A re-download by the user starts the count over.
    m_manager->redownloadFileWithFax(fax);
    EXPECT_EQ(fax->failedCount(), 0);
    EXPECT_EQ(m_fakes.downloads.size(), attempts + 1);
}

TEST_F(ZTFaxManagerQueuesTest, TenThousandDownloadsThatCannotStartDrainWithoutRecursion)
{
    m_fakes.failEverythingAtOnce = true;
    QList<ZTFaxModelPtr> faxes;
    // Only kept in memory, never inserted; IDs 1 to 10000 are set by hand so that failAtOnce and
    // the manager can tell them apart.
    for (qint64 i = 1; i <= 10000; ++i) {
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setDBID(i);
        fax->setType(ZTFaxModel::TypeInbox);
        fax->setDeviceHexID(kFaxManagerQueuesA);
        faxes << fax;
    }
    // The requests come while a download runs, so they all wait in the queue.
    const ZTFaxModelPtr slow = inbox();
    m_fakes.failEverythingAtOnce = false;
    // Failing is switched off just for this request, so slow really runs and the 10000 requests
    // that follow queue behind it.
    m_manager->downloadFileWithFax(slow);
    m_fakes.failEverythingAtOnce = true;
    for (const ZTFaxModelPtr &fax : faxes)
        m_manager->downloadFileWithFax(fax);
    // Failing slow starts the drain: each queued fax fails inside its own request.
    m_fakes.downloads.first()->failure(7, QStringLiteral("lost"));

    ASSERT_TRUE(ZTWaitUntil([this] { return m_manager->downloadFileQueue().isEmpty(); }, 20000));
    // A depth of 1 means each next fax was started from the event loop, not from within the
    // previous failure; recursing 10000 deep would be the alternative. The 10001 transfers are
    // slow plus one per queued fax.
    EXPECT_EQ(m_fakes.maxDepth, 1);
    EXPECT_EQ(m_fakes.downloads.size(), 10001);
    for (const ZTFaxModelPtr &fax : {faxes.first(), faxes.last()}) {
        EXPECT_EQ(fax->failedCount(), 1);
        EXPECT_EQ(fax->faxRetainCount(), 0);
    }

    // The running-session pointer names the session that runs, not one that
    // failed inside its request.
    const ZTFaxModelPtr cannot = inbox(), runs = inbox();
    m_fakes.failEverythingAtOnce = false;
    m_fakes.failAtOnce = {cannot->DBID()};
    m_manager->downloadFileWithFax(runs);
    m_manager->downloadFileWithFax(cannot);
    // The last transfer is runs, because cannot is still queued behind it; after runs fails,
    // cannot fails inside its request.
    m_fakes.downloads.last()->failure(7, QStringLiteral("lost"));
    settle();
    EXPECT_EQ(m_manager->downloadingFax(), nullptr);
    EXPECT_FALSE(m_manager->isFileDownloading());
    m_manager->redownloadFileWithFax(runs);
    // A re-download of runs starts at once, and close must then cancel that transfer.
    EXPECT_EQ(m_manager->downloadingFax(), runs);
    m_manager->close();
    EXPECT_TRUE(m_fakes.downloads.last()->cancelled);
}

// ---- send queue ------------------------------------------------------------

TEST_F(ZTFaxManagerQueuesTest, UploadsRunOneAtATimeInTheOrderQueued)
{
    const ZTFaxModelPtr first = outbox(), second = outbox(kFaxManagerQueuesB), third = outbox(kC);
    for (const ZTFaxModelPtr &fax : {first, second, third})
        EXPECT_TRUE(m_manager->addSendFaxTask(fax));
    // A duplicate is refused whether it is the same object or another object carrying the same
    // DBID; null is refused too.
    EXPECT_FALSE(m_manager->addSendFaxTask(first));
    auto sameRow = std::make_shared<ZTFaxModel>();
    sameRow->setDBID(second->DBID());
    EXPECT_FALSE(m_manager->addSendFaxTask(sameRow));
    EXPECT_FALSE(m_manager->addSendFaxTask(nullptr));
    ASSERT_EQ(faxesOf(m_fakes.uploads), QList<ZTFaxModelPtr>{first});
    EXPECT_TRUE(second->inTheSendingQueue());
    EXPECT_EQ(second->faxRetainCount(), 1);

    // An old time set here, so the check below can see the start restamp it.
    second->setDateTime(5);
    // Success on first starts second; second then fails and third starts. Holds are released after
    // either outcome.
    m_fakes.uploads.last()->success();
    settle();
    m_fakes.uploads.last()->failure(1, QStringLiteral("refused"));
    settle();
    EXPECT_EQ(faxesOf(m_fakes.uploads), (QList<ZTFaxModelPtr>{first, second, third}));
    EXPECT_FALSE(first->inTheSendingQueue());
    EXPECT_EQ(first->faxRetainCount(), 0);
    EXPECT_EQ(second->faxRetainCount(), 0);

    // Each start stamps the fax with the time of its upload, in the row too.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Both the object and the stored row must carry a time within 5 seconds of now.
    EXPECT_NEAR(double(second->dateTime()), double(now), 5);
    EXPECT_NEAR(double(ZTFaxModel::getFromTheDatabaseByID(second->DBID())->dateTime()), double(now), 5);
}

TEST_F(ZTFaxManagerQueuesTest, CancellingTheRunningUploadStartsTheNextAtOnce)
{
    const ZTFaxModelPtr running = outbox(), waiting = outbox(), last = outbox();
    for (const ZTFaxModelPtr &fax : {running, waiting, last})
        m_manager->addSendFaxTask(fax);

    // A queued fax only leaves the queue.
    m_manager->cancelSendingFax(waiting);
    EXPECT_EQ(m_manager->faxSendingQueue(), (QList<ZTFaxModelPtr>{running, last}));
    EXPECT_EQ(m_fakes.uploads.size(), 1);
    EXPECT_FALSE(m_fakes.uploads.last()->cancelled);

    // Cancelling the running upload cancels its session and starts last synchronously, without a
    // settle.
    m_manager->cancelSendingFax(running);
    EXPECT_TRUE(m_fakes.uploads.first()->cancelled);
    EXPECT_EQ(faxesOf(m_fakes.uploads), (QList<ZTFaxModelPtr>{running, last}));
    EXPECT_EQ(m_manager->sendingFax(), last);

    // Taking out a fax that is not queued still clears its flag.
    waiting->setInTheSendingQueue(true);
    // Returns true and clears the flag even though waiting is no longer in the queue; null is
    // refused.
    EXPECT_TRUE(m_manager->removeSendFaxTask(waiting));
    EXPECT_FALSE(waiting->inTheSendingQueue());
    EXPECT_FALSE(m_manager->removeSendFaxTask(nullptr));
}

TEST_F(ZTFaxManagerQueuesTest, UploadsThatCannotStartMoveOnFromTheEventLoop)
{
    const ZTFaxModelPtr running = outbox(), bad = outbox(), good = outbox();
    m_fakes.failAtOnce = {bad->DBID()};
    for (const ZTFaxModelPtr &fax : {running, bad, good})
        m_manager->addSendFaxTask(fax);
    // bad fails inside its request, so right after running succeeds nothing is sending; good
    // starts only once the event loop has run.
    m_fakes.uploads.last()->success();
    EXPECT_EQ(m_manager->sendingFax(), nullptr);
    ASSERT_TRUE(ZTWaitUntil([this] { return m_manager->sendingFax() != nullptr; }));
    EXPECT_EQ(m_manager->sendingFax(), good);
    EXPECT_EQ(m_fakes.maxDepth, 1);
}

TEST_F(ZTFaxManagerQueuesTest, StartQueuesTheFaxesLeftUnsent)
{
    const ZTFaxModelPtr unsubmitted = outbox();
    // A status of None with task ID 0 is also queued.
    const ZTFaxModelPtr unknown = store(ZTFaxModel::TypeOutbox, kFaxManagerQueuesB, 0, ZTFaxModel::StatusNone);
    store(ZTFaxModel::TypeOutbox, kFaxManagerQueuesA, 42, ZTFaxModel::StatusNotSubmitted); // accepted by its server
    store(ZTFaxModel::TypeOutbox, kFaxManagerQueuesA, 0, ZTFaxModel::StatusFailed);
    store(ZTFaxModel::TypeOutbox, kFaxManagerQueuesA, 0, ZTFaxModel::StatusNotSubmitted, 8); // another account
    store(ZTFaxModel::TypeOutbox, kFaxManagerQueuesA, 0, ZTFaxModel::StatusNotSubmitted, 7, true);
    store(ZTFaxModel::TypeInbox, kFaxManagerQueuesA, 0, ZTFaxModel::StatusNone);

    // Only outbox rows of account 7 that are not deleted, have no task ID, and are "not submitted"
    // or None are queued, in the order they were stored.
    m_manager->start();
    QList<qint64> queued;
    for (const ZTFaxModelPtr &fax : m_manager->faxSendingQueue())
        queued << fax->DBID();
    EXPECT_EQ(queued, (QList<qint64>{unsubmitted->DBID(), unknown->DBID()}));
}

// ---- status polling --------------------------------------------------------

TEST_F(ZTFaxManagerQueuesTest, PollsTheSendingSectionEveryStepAndTheVisibleInboxOnce)
{
    // With nothing to poll, no request is made.
    m_manager->synchronizeFaxStatus();
    EXPECT_TRUE(m_fakes.polls.isEmpty());

    const ZTFaxModelPtr sending = store(ZTFaxModel::TypeOutbox, kFaxManagerQueuesA, 9, ZTFaxModel::StatusSending);
    ASSERT_TRUE(m_manager->insertFax(sending, ZTFaxManager::ListOutbox));
    const ZTFaxModelPtr shown = inbox();
    m_manager->setInboxFaxVisibleList({shown});
    // The first poll covers the sending outbox fax and the visible inbox fax; the second covers
    // only the sending one, so visible inbox faxes are polled once.
    m_manager->synchronizeFaxStatus();
    m_manager->synchronizeFaxStatus();
    ASSERT_EQ(m_fakes.polls.size(), 2);
    EXPECT_EQ(m_fakes.polls.at(0), (QList<ZTFaxModelPtr>{sending, shown}));
    EXPECT_EQ(m_fakes.polls.at(1), QList<ZTFaxModelPtr>{sending});
}

// ---- inbox deletion --------------------------------------------------------

class InboxDeletionTest : public ZTFaxManagerQueuesTest
{
protected:
    void SetUp() override
    {
        ZTFaxManagerQueuesTest::SetUp();
        // Five faxes whose servers are mixed in list order: A holds tasks 11 and 12, B holds 21
        // and 22, and C holds 31.
        m_faxes = {inbox(kFaxManagerQueuesA, 11), inbox(kFaxManagerQueuesB, 21), inbox(kFaxManagerQueuesA, 12),
                   inbox(kC, 31), inbox(kFaxManagerQueuesB, 22)};
    }

    bool start()
    {
        // Records every progress call as (done, total) and every completion.
        return m_manager->deleteInboxFaxes(
            m_faxes, [this](qint64 done, qint64 total) { m_progress << qMakePair(done, total); },
            [this](const QList<ZTFaxModelPtr> &deleted, const QList<ZTFaxModelPtr> &failed) {
                m_completions << qMakePair(deleted, failed);
            });
    }

    bool isDeletedRow(const ZTFaxModelPtr &fax)
    {
        // Reads the row back, so the check sees the stored flag rather than the object in memory.
        return ZTFaxModel::getFromTheDatabaseByID(fax->DBID())->isDeleted();
    }

    QList<ZTFaxModelPtr> m_faxes;
    QList<QPair<qint64, qint64>> m_progress;
    QList<QPair<QList<ZTFaxModelPtr>, QList<ZTFaxModelPtr>>> m_completions;
};

TEST_F(InboxDeletionTest, DeletesServerAfterServerAndCompletesOnce)
{
    m_fakes.unknownDevices = {kC};
    ASSERT_TRUE(start());
    EXPECT_FALSE(start()); // one deletion at a time
    ASSERT_EQ(m_fakes.deletions.size(), 1);
    EXPECT_EQ(m_fakes.deletions.at(0)->deviceID, kFaxManagerQueuesA);
    // A is asked first, with its task IDs in list order.
    EXPECT_EQ(m_fakes.deletions.at(0)->taskIDs, (QList<qint64>{11, 12}));

    m_fakes.deletions.at(0)->answer(true);
    // A fax's row is marked deleted as soon as its answer arrives, not when the whole deletion
    // ends.
    EXPECT_TRUE(isDeletedRow(m_faxes.at(0)));
    m_fakes.deletions.at(0)->answer(false);
    EXPECT_EQ(m_fakes.deletions.size(), 1); // the next server waits for the event loop
    settle();
    ASSERT_EQ(m_fakes.deletions.size(), 2);
    EXPECT_EQ(m_fakes.deletions.at(1)->deviceID, kFaxManagerQueuesB);
    m_fakes.deletions.at(1)->answer(true);
    m_fakes.deletions.at(1)->answer(true);
    // C is unknown: all of its faxes fail at once, then the end.
    ASSERT_TRUE(ZTWaitUntil([this] { return !m_completions.isEmpty(); }));
    settle();

    ASSERT_EQ(m_completions.size(), 1);
    // Both lists keep the order of m_faxes.
    EXPECT_EQ(m_completions.at(0).first, (QList<ZTFaxModelPtr>{m_faxes.at(0), m_faxes.at(1), m_faxes.at(4)}));
    EXPECT_EQ(m_completions.at(0).second, (QList<ZTFaxModelPtr>{m_faxes.at(2), m_faxes.at(3)}));
    // Progress counts deleted faxes only.
    EXPECT_EQ(m_progress, (QList<QPair<qint64, qint64>>{{1, 5}, {1, 5}, {2, 5}, {3, 5}, {3, 5}}));
    // A fax that failed keeps its row unmarked.
    EXPECT_FALSE(isDeletedRow(m_faxes.at(2)));
    EXPECT_FALSE(m_manager->isDeletingInboxFaxes());
}

TEST_F(InboxDeletionTest, CancelAfterTheFirstServerStopsEveryCallback)
{
    ASSERT_TRUE(start());
    m_fakes.deletions.at(0)->answer(true);
    m_fakes.deletions.at(0)->answer(true);
    // settle is needed before B's request exists.
    settle();
    ASSERT_EQ(m_fakes.deletions.size(), 2);
    m_manager->cancelDeleteInboxFaxes();
    EXPECT_TRUE(m_fakes.deletions.at(1)->cancelled);
    const qsizetype progressCalls = m_progress.size();
    // After cancelling, an answer must give no progress, no request to C and no completion.
    m_fakes.deletions.at(1)->answer(true); // a late answer is ignored
    for (int i = 0; i < 3; ++i)
        settle();
    EXPECT_EQ(m_fakes.deletions.size(), 2);
    EXPECT_EQ(m_progress.size(), progressCalls);
    EXPECT_TRUE(m_completions.isEmpty());
    // Rows already deleted on A stay deleted, and B's fax stays as it was.
    EXPECT_TRUE(isDeletedRow(m_faxes.at(0)));
    EXPECT_TRUE(isDeletedRow(m_faxes.at(2)));
    EXPECT_FALSE(isDeletedRow(m_faxes.at(1)));
    // A new deletion may start.
    EXPECT_TRUE(start());
}

// ---- forgetting a server ---------------------------------------------------

TEST_F(ZTFaxManagerQueuesTest, ForgettingAServerStopsItsTransfersAndDropsItsRows)
{
    const ZTFaxModelPtr uploadA = outbox(kFaxManagerQueuesA), uploadB = outbox(kFaxManagerQueuesB),
                        queuedA = outbox(kFaxManagerQueuesA);
    const ZTFaxModelPtr downloadB = inbox(kFaxManagerQueuesB), downloadA = inbox(kFaxManagerQueuesA);
    for (const ZTFaxModelPtr &fax : {uploadA, uploadB, queuedA})
        m_manager->addSendFaxTask(fax);
    m_manager->downloadFileWithFax(downloadA);
    m_manager->downloadFileWithFax(downloadB);
    ASSERT_EQ(m_manager->sendingFax(), uploadA);
    ASSERT_EQ(m_manager->downloadingFax(), downloadA);

    // An empty device ID removes nothing and leaves the running upload alone; A's three rows
    // remain.
    m_manager->removeFaxsFormDatabaseWithDeviceID(QString());
    EXPECT_EQ(rowsOfDevice(kFaxManagerQueuesA), 3);
    EXPECT_EQ(m_manager->sendingFax(), uploadA);

    m_manager->removeFaxsFormDatabaseWithDeviceID(kFaxManagerQueuesA);
    // Removing A cancels both running transfers on A and starts B's upload synchronously.
    EXPECT_TRUE(m_fakes.uploads.first()->cancelled);
    EXPECT_TRUE(m_fakes.downloads.first()->cancelled);
    EXPECT_EQ(m_manager->sendingFax(), uploadB); // at once
    EXPECT_EQ(m_manager->faxSendingQueue(), QList<ZTFaxModelPtr>{uploadB});
    EXPECT_FALSE(queuedA->inTheSendingQueue());
    // downloadB stays queued but is not started when A's download stops.
    EXPECT_EQ(m_manager->downloadFileQueue(), QList<ZTFaxModelPtr>{downloadB});
    EXPECT_EQ(rowsOfDevice(kFaxManagerQueuesA), 0);
    EXPECT_EQ(rowsOfDevice(kFaxManagerQueuesB), 2);

    // The heartbeat restarts the download queue.
    m_manager->timeout();
    EXPECT_EQ(m_manager->downloadingFax(), downloadB);
}

} // namespace
