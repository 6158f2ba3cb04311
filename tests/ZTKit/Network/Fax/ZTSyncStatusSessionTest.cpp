/*
 * Drives ZTSyncStatusSession and the single-fax ZTGetSendFaxStatusSession against the fixture's
 * test fax server, whose outbox holds the faxes that server reports. Each test stores client-side
 * fax models, seeds matching server entries with sending(), starts a poll through poll() or a
 * static entry point, and waits for the success or failure callback. It then checks what was
 * applied: stored statuses, the notices posted, the polled task lists, connection reuse, and that
 * each fax's retain count is back to zero. The exporter hook is static, so TearDown clears it
 * before the base fixture's own teardown runs.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Fax/ZTGetSendFaxStatusSession.h"
#include "Network/Fax/ZTSyncStatusSession.h"

#include "ZTFaxSessionFixture.h"

namespace {

class ZTSyncStatusSessionTest : public ZTFaxSessionTest
{
protected:
    // Clears the static exporter first, because the lambda installed in
    // ASentFaxPostsItsNoticesAndIsExportedOnce captures a local list by reference; left installed,
    // a later session would call into a finished test's frame.
    void TearDown() override
    {
        ZTSyncStatusSession::setSentFaxExporter(nullptr);
        ZTFaxSessionTest::TearDown();
    }

    // A fax the server is sending, and its stored twin in the client.
    ZTFaxModelPtr sending(quint32 taskID, quint32 serverStatus = 6)
    {
        ZTFaxTestOutbox::Fax fax;
        fax.taskID = taskID;
        fax.status = serverStatus;
        fax.phoneNumber = QStringLiteral("5550100");
        fax.sendedPage = 1;
        outbox.add(fax);
        // The client model starts at StatusSending whatever serverStatus is, so each test sees the
        // change a poll makes from that state.
        return storedOutboxFax(taskID, ZTFaxModel::StatusSending);
    }

    // Returns whatever synchronizeFaxs gave (a new session, a reused idle one, or null) after
    // passing it through the fixture's track().
    ZTSyncStatusSession *poll(const QList<ZTFaxModelPtr> &faxes)
    {
        return track(ZTSyncStatusSession::synchronizeFaxs(faxes, device, outcome.success(), outcome.failure()));
    }

    int exports = 0;
};

TEST_F(ZTSyncStatusSessionTest, PollsTheTaskListAndAppliesEachItemOnce)
{
    const QList<ZTFaxModelPtr> faxes{sending(12), sending(15), sending(20)};
    outbox.find(15)->sendedPage = 3;
    // Splits the reply into two reads of these sizes, so the session must keep reading after the
    // first block; the continuation count checked below rests on this split.
    outbox.itemBlockSizes = {1500, 548 + 1024};
    ASSERT_NE(poll(faxes), nullptr);
    ASSERT_TRUE(waitForOutcome());

    EXPECT_EQ(outcome.successes, 1);
    // All three task IDs go out in one request, comma-joined in list order.
    EXPECT_EQ(outbox.polledTaskLists(), QStringList{QStringLiteral("12,15,20")});
    // One continuation after the status reply, one after the first read.
    EXPECT_EQ(continuations(QStringLiteral("GET_SEND_FAX_STATUS")), 2);
    // Only the middle fax has 3 pages on the server, so this shows each reply item reached its own
    // model.
    EXPECT_EQ(faxes.at(1)->sendedPage(), 3);
    EXPECT_EQ(notices.size(), 3);  // one status change per fax
    for (const ZTFaxModelPtr &fax : faxes) {
        EXPECT_GT(fax->lastSyncStatusTime(), 0);
        // Sessions retain the faxes they poll; zero here means each retain was released once the
        // poll ended.
        EXPECT_EQ(fax->faxRetainCount(), 0);
    }
}

TEST_F(ZTSyncStatusSessionTest, ASentFaxPostsItsNoticesAndIsExportedOnce)
{
    QList<ZTFaxModelPtr> exported;
    // Records every fax the session hands to the exporter instead of exporting it.
    ZTSyncStatusSession::setSentFaxExporter([&](const ZTFaxModelPtr &fax) { exported.append(fax); });
    // With server status 2, the poll ends with the fax stored as StatusSent, as checked below.
    const ZTFaxModelPtr fax = sending(12, 2);
    ZTSyncStatusSession *session = poll({fax});
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(waitForOutcome());

    // The sent fax is removed from the outbox and inserted again, between the status change and
    // the send-result notice, in exactly this order.
    EXPECT_EQ(noticeNames(), (QStringList{kZTFaxStatusChangedNotificaion, kZTOutboxFaxRemoveNotification,
                                          kZTOutboxFaxInsertNotificaion, kZTFaxSendResultChangedNotificaion}));
    for (const Notice &notice : notices)
        EXPECT_EQ(notice.fax, fax);
    EXPECT_EQ(exported, QList<ZTFaxModelPtr>{fax});
    EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusSent);

    // The idle session serves the next poll on the same connection; nothing new, nothing posted.
    outcome = {};
    notices.clear();
    // The same pointer means the idle session was reused rather than a new one made; the single
    // connection below confirms there was no reconnect.
    EXPECT_EQ(poll({fax}), session);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    // The fax is already StatusSent, so the second poll changes nothing, posts nothing and does
    // not call the exporter again.
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(exported.size(), 1);
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(ZTSyncStatusSessionTest, ASecondPollWhileOneRunsIsRefusedAsBusy)
{
    const ZTFaxModelPtr fax = sending(12);
    // Delivers the status reply in small, delayed chunks, so the first poll is still running when
    // the second is tried.
    server.setReplyChunking(QStringLiteral("GET_SEND_FAX_STATUS"), 64, 20);
    ZTSyncStatusSession *running = poll({fax});
    ASSERT_NE(running, nullptr);
    // Waits until the request is actually on the wire, not merely until the session exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isSynchronizing() && server.requests(QStringLiteral("GET_SEND_FAX_STATUS")).size() > 0; }, 5000));

    ZTFaxTestOutcome second;
    // The busy refusal returns the running session, yet it calls the second failure callback
    // inside the call, which is why the counts are checked at once.
    EXPECT_EQ(ZTSyncStatusSession::synchronizeFaxs({fax}, device, second.success(), second.failure()), running);
    EXPECT_EQ(second.failures, 1);
    EXPECT_EQ(second.status, ZTSessionStatus::StatusPollBusy);

    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(ZTSyncStatusSessionTest, AnUnknownTaskInAListIsFoundOneByOneAndOnlyItFails)
{
    const ZTFaxModelPtr first = sending(12);
    // Stored in the client but never added to the server outbox, so the server does not know task
    // 15.
    const ZTFaxModelPtr missing = storedOutboxFax(15, ZTFaxModel::StatusSending);
    const ZTFaxModelPtr last = sending(20, 7);
    ASSERT_NE(poll({first, missing, last}), nullptr);
    ASSERT_TRUE(waitForOutcome());

    // The joint list fails on the unknown task, so the session falls back to polling each task on
    // its own, in list order.
    EXPECT_EQ(outbox.polledTaskLists(), (QStringList{QStringLiteral("12,15,20"), QStringLiteral("12"),
                                                     QStringLiteral("15"), QStringLiteral("20")}));
    // Only the unknown task fails; the callback reports CommandFailed once, even though the other
    // two faxes were applied.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    EXPECT_EQ(storedStatus(missing), ZTFaxModel::StatusFailed);
    // Server status 6 leaves this fax at StatusSending, while the last fax's status 7 is stored as
    // StatusStopped.
    EXPECT_EQ(storedStatus(first), ZTFaxModel::StatusSending);
    EXPECT_EQ(storedStatus(last), ZTFaxModel::StatusStopped);
    for (const ZTFaxModelPtr &fax : {first, missing, last})
        EXPECT_EQ(fax->faxRetainCount(), 0);
}

TEST_F(ZTSyncStatusSessionTest, ALoneUnknownFaxIsMarkedFailed)
{
    const ZTFaxModelPtr missing = storedOutboxFax(15, ZTFaxModel::StatusSending);
    ASSERT_NE(poll({missing}), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    EXPECT_EQ(storedStatus(missing), ZTFaxModel::StatusFailed);
    // A fax the server does not know is moved in the outbox without any status-changed notice.
    EXPECT_EQ(noticeNames(), (QStringList{kZTOutboxFaxRemoveNotification, kZTOutboxFaxInsertNotificaion}));
}

TEST_F(ZTSyncStatusSessionTest, OnlyFaxesThatNeedAPollOfConnectedServersArePolled)
{
    auto inbox = std::make_shared<ZTFaxModel>();
    inbox->setType(ZTFaxModel::TypeInbox);
    inbox->setDeviceHexID(endpoint.deviceID);
    inbox->setTaskID(30);
    inbox->setLastSyncStatusTime(QDateTime::currentMSecsSinceEpoch() / 1000.0 - 3);
    const ZTFaxModelPtr finished = storedOutboxFax(31, ZTFaxModel::StatusSent);
    // Neither an inbox fax synced three seconds ago nor a fax that is already sent needs a poll,
    // so no connection is opened.
    ZTSyncStatusSession::synchronizeFaxs({inbox, finished});
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 0);

    const ZTFaxModelPtr fax = sending(12);
    // While the device status is 0, even a fax that needs a poll opens no connection.
    device->setStatus(0);
    ZTSyncStatusSession::synchronizeFaxs({fax});
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 0);

    // Once the status is 2 the poll runs, and the finished fax is left out of the task list.
    device->setStatus(2);
    ZTSyncStatusSession::synchronizeFaxs({fax, finished});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fax->lastSyncStatusTime() > 0; }, 5000));
    EXPECT_EQ(outbox.polledTaskLists(), QStringList{QStringLiteral("12")});
    // This overload returns no session to the caller, so the registry's session for the device is
    // fetched and passed to track() like the others.
    track(ZTSessionRegistry::current()->sessionOfClass<ZTSyncStatusSession>(endpoint.deviceID));
}

TEST_F(ZTSyncStatusSessionTest, NoServerOrNoFaxesFailsAtOnce)
{
    // An empty fax list and a null device each fail inside the call with CommandFailed and return
    // no session.
    EXPECT_EQ(ZTSyncStatusSession::synchronizeFaxs({}, device, outcome.success(), outcome.failure()), nullptr);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    outcome = {};
    EXPECT_EQ(ZTSyncStatusSession::synchronizeFaxs({sending(12)}, nullptr, outcome.success(), outcome.failure()), nullptr);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
}

TEST_F(ZTSyncStatusSessionTest, TheSingleFaxVariantAppliesQuietlyAndCloses)
{
    // updateFax applies the server's status to one fax without posting notices, and reports
    // success with a null message.
    const ZTFaxModelPtr fax = sending(12, 2);
    std::optional<std::pair<bool, QString>> result;
    auto complete = [&](bool success, const QString &message) { result = {success, message}; };
    ASSERT_NE(track(ZTGetSendFaxStatusSession::updateFax(fax, complete)), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_TRUE(result->first);
    EXPECT_TRUE(result->second.isNull());
    EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusSent);
    EXPECT_TRUE(notices.isEmpty());

    result.reset();
    const ZTFaxModelPtr missing = storedOutboxFax(15, ZTFaxModel::StatusSending);
    ASSERT_NE(track(ZTGetSendFaxStatusSession::updateFax(missing, complete)), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_FALSE(result->first);
    EXPECT_EQ(result->second, ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
    // Unlike the list poll, the single-fax variant leaves an unknown fax at StatusSending and
    // reports the failure only through the callback.
    EXPECT_EQ(storedStatus(missing), ZTFaxModel::StatusSending);

    result.reset();
    device->setStatus(0);
    // With the device status at 0, no session starts and the callback runs before updateFax
    // returns.
    EXPECT_EQ(ZTGetSendFaxStatusSession::updateFax(fax, complete), nullptr);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->first);
}

} // namespace
