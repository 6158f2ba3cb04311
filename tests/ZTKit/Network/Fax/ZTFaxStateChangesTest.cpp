/*
 * Tests ZTFaxStateChanges, the operations that change a stored fax: read state, status and
 * remarks, favourites, the recycle bin and restore, deletion on the device or from the history,
 * and retry and pause of outgoing faxes. Each test stores faxes through the stored-fax fixture and
 * calls one operation. It then checks the stored row, the model, the server double's requests and
 * outbox, the fake fax manager's lists and the notices, in order. Server-bound operations report
 * through a Completion recorded by Result. Local ones return a bool or call the completion before
 * returning.
 */
#include "Network/Fax/ZTFaxStateChanges.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "support/FaxServer/ZTFaxTestStoredFaxFixture.h"

namespace {

// Every fax notice these tests can trigger; recording all of them lets a test show that no
// unexpected notice was posted.
const QStringList kFaxNotifications = {
    kZTFaxStatusChangedNotificaion,     kZTInboxFaxUnreadCountUpdatedNotification,
    kZTFavoriteFaxInsertNotificaion,    kZTFavoriteFaxRemoveNotification,
    kZTOutboxFaxRemoveNotification,     kZTOutboxFaxInsertNotificaion,
    kZTInboxFaxRemoveNotification,      kZTInboxFaxInsertNotificaion,
    kZTDeletedFaxInsertNotificaion,     kZTDeletedFaxRemoveNotification,
    kZTFaxWillDeletePermanentlyNotification, kZTFaxDeletedPermanentlyNotification,
    kZTFaxNotAllowDeletePermanentlyNotification, kZTFaxDeletePermanentlyFailedNotification,
};

QString notice(const QString &name, const ZTFaxModelPtr &fax)
{
    // A notice is written as its name and the fax's DBID, the same form the expected lists are
    // built in.
    return QStringLiteral("%1 %2").arg(name).arg(fax->DBID());
}

struct Result
{
    // Counting calls shows both whether the completion ran and that it ran only once.
    int calls = 0;
    bool success = false;
    QString message;

    ZTFaxStateChanges::Completion completion()
    {
        // The lambda captures this, so the Result must outlive any session still holding the
        // completion.
        return [this](bool ok, const QString &text) {
            ++calls;
            success = ok;
            message = text;
        };
    }
};

class ZTFaxStateChangesTest : public ZTFaxTestStoredFaxFixture
{
protected:
    // Waits up to 5000 ms for the first completion.
    bool waitFor(const Result &result) { return QTest::qWaitFor([&] { return result.calls > 0; }, 5000); }

    ZTFaxNotificationRecorder notices{kFaxNotifications};
    Result result;
};

// Read state, status and remarks.

TEST_F(ZTFaxStateChangesTest, MarkAllAsReadTouchesOnlyUnreadInboxRowsOfTheAccount)
{
    const ZTFaxModelPtr unread = storedInbox(1);
    const ZTFaxModelPtr noStatus = storedInbox(2, ZTFaxModel::StatusNone);
    const ZTFaxModelPtr printed = storedInbox(3, ZTFaxModel::StatusPrinted);
    const ZTFaxModelPtr outbox = storedOutbox(4, ZTFaxModel::StatusUnread);
    // An unread row inserted directly with its own UID; markAllAsRead must leave it unchanged, as
    // it leaves the outbox row.
    ASSERT_TRUE(dao().insertValuesMap({{"UID", 8}, {"type", 1}, {"status", 11}, {"taskID", 9}}, "Fax"));
    const qint64 otherAccount = dao().lastInsertRowID().value_or(0);
    // Only the faxes the manager holds as inbox are marked. noStatus moves from 0 to read (12) and
    // printed keeps 15, yet all three post a status notice.
    faxes->inbox = {unread, noStatus, printed};
    // Whatever the count was, it ends at 0 and one count notice follows the status notices.
    device->setUnreadInboxFaxCount(4);

    ZTFaxStateChanges::markAllAsRead();

    EXPECT_EQ(storedRow(unread->DBID()).value("status"), "12");
    EXPECT_EQ(storedRow(noStatus->DBID()).value("status"), "0");
    EXPECT_EQ(storedRow(printed->DBID()).value("status"), "15");
    EXPECT_EQ(storedRow(outbox->DBID()).value("status"), "11");
    EXPECT_EQ(storedRow(otherAccount).value("status"), "11");
    EXPECT_EQ(noStatus->status(), ZTFaxModel::StatusRead);
    EXPECT_EQ(printed->status(), ZTFaxModel::StatusPrinted);
    EXPECT_EQ(device->unreadInboxFaxCount(), 0u);
    EXPECT_EQ(notices.posted, QStringList({notice(kZTFaxStatusChangedNotificaion, unread),
                                           notice(kZTFaxStatusChangedNotificaion, noStatus),
                                           notice(kZTFaxStatusChangedNotificaion, printed),
                                           kZTInboxFaxUnreadCountUpdatedNotification}));
    // Marking all as read is local and opens no connection.
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTFaxStateChangesTest, ReadingAFaxSavesItThenTellsTheServer)
{
    const ZTFaxModelPtr fax = storedInbox(12);
    serverTask(12);
    ZTFaxStateChanges::modifyReadStatus(fax, true, result.completion());
    // The row is read before waiting, so the local save must happen before the server answers.
    EXPECT_EQ(storedRow(fax->DBID()).value("status"), "12");
    ASSERT_TRUE(waitFor(result));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(commands.statusTexts[12], "read");
    // One read change posts the status notice twice.
    EXPECT_EQ(notices.posted, QStringList({notice(kZTFaxStatusChangedNotificaion, fax),
                                           notice(kZTFaxStatusChangedNotificaion, fax)}));

    // Already read: nothing to tell.
    result = {};
    ZTFaxStateChanges::modifyReadStatus(fax, true, result.completion());
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.success);
    // Still one MODIFY_FAX: the second call sent nothing.
    EXPECT_EQ(server.requests("MODIFY_FAX").size(), 1);
}

TEST_F(ZTFaxStateChangesTest, ARepliedFaxSendsTheAccountAndTheWordAfterTheRemarks)
{
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    fax->setRemarks("Urgent");
    serverTask(12);
    ZTFaxStateChanges::modifyStatus(fax, ZTFaxModel::StatusReplied, result.completion());
    ASSERT_TRUE(waitFor(result));
    // The remark sent is the old remarks, a space, the account name and the localized word. With
    // no old remarks it starts with a space, as the next test expects.
    const QString remarks = "Urgent admin " + ZTLocalizedString("text_replied");
    EXPECT_EQ(outbox.find(12)->remarks, remarks);
    EXPECT_EQ(commands.statusTexts[12], "replyed");
    EXPECT_EQ(storedRow(fax->DBID()).value("status"), "13");
    EXPECT_EQ(storedRow(fax->DBID()).value("remarks"), remarks);
    EXPECT_EQ(notices.posted, QStringList({notice(kZTFaxStatusChangedNotificaion, fax)}));
}

TEST_F(ZTFaxStateChangesTest, TheWordARepliedOrPrintedFaxSendsIsTextNeverAKey)
{
    struct Case
    {
        qint32 status;
        const char *key;
    } cases[] = {{ZTFaxModel::StatusReplied, "text_replied"}, {ZTFaxModel::StatusPrinted, "text_printed"}};
    quint32 task = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const ZTFaxModelPtr fax = storedInbox(++task, ZTFaxModel::StatusRead);
        serverTask(task);
        result = {};
        ZTFaxStateChanges::modifyStatus(fax, c.status, result.completion());
        ASSERT_TRUE(waitFor(result));
        const QString sent = outbox.find(task)->remarks;
        // The localization key itself must never reach the server.
        EXPECT_FALSE(sent.contains(QLatin1String(c.key))) << sent.toStdString();
        EXPECT_EQ(sent, " admin " + ZTLocalizedString(QString::fromLatin1(c.key)));
        // Guards the test: if the lookup returned the key unchanged, the two checks above could
        // not tell key and text apart.
        EXPECT_NE(ZTLocalizedString(QString::fromLatin1(c.key)), QString::fromLatin1(c.key)) << "an English text exists";
    }
}

TEST_F(ZTFaxStateChangesTest, ARefusedChangeLeavesTheFaxAsItWas)
{
    // Task 404 is never created, so the double refuses. The fax keeps empty remarks and a NULL
    // column and no notice is posted, yet the escaped remark was still sent.
    const ZTFaxModelPtr fax = storedInbox(404, ZTFaxModel::StatusRead);
    ZTFaxStateChanges::modifyRemarks(fax, "<late>", result.completion());
    ASSERT_TRUE(waitFor(result));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
    EXPECT_TRUE(fax->remarks().isEmpty());
    EXPECT_TRUE(storedRow(fax->DBID()).value("remarks").isNull());
    EXPECT_TRUE(notices.posted.isEmpty());
    EXPECT_EQ(server.requests("MODIFY_FAX").first().value("REMARK"), "&ltlate&gt");
}

TEST_F(ZTFaxStateChangesTest, RemarksOfAnUnreadFaxMarkItReadAndAnOutboxFaxKeepsItsStatus)
{
    const ZTFaxModelPtr unread = storedInbox(12);
    const ZTFaxModelPtr outbox = storedOutbox(13, ZTFaxModel::StatusSent);
    serverTask(12);
    serverTask(13);
    // Remarks on an unread inbox fax also send read status.
    ZTFaxStateChanges::modifyRemarks(unread, "seen", result.completion());
    ASSERT_TRUE(waitFor(result));
    result = {};
    // The outbox fax sends "nc" and keeps its stored status, while its remarks are saved.
    ZTFaxStateChanges::modifyStatus(outbox, ZTFaxModel::StatusPrinted, "filed", result.completion());
    ASSERT_TRUE(waitFor(result));
    EXPECT_EQ(commands.statusTexts[12], "read");
    EXPECT_EQ(unread->status(), ZTFaxModel::StatusRead);
    EXPECT_EQ(commands.statusTexts[13], "nc");
    EXPECT_EQ(storedRow(outbox->DBID()).value("status"), "2");
    EXPECT_EQ(storedRow(outbox->DBID()).value("remarks"), "filed");

    // Only inbox faxes take a server status; nothing happens otherwise.
    result = {};
    ZTFaxStateChanges::modifyStatus(outbox, ZTFaxModel::StatusReplied, result.completion());
    // A fixed wait, since there is no completion to wait for.
    QTest::qWait(100);
    EXPECT_EQ(result.calls, 0);
    EXPECT_EQ(server.requests("MODIFY_FAX").size(), 2);
}

TEST_F(ZTFaxStateChangesTest, AnAnswerForAFaxNoLongerHeldIsDropped)
{
    ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    serverTask(12);
    ZTFaxStateChanges::modifyRemarks(fax, "gone", result.completion());
    // Drops the test's pointer while the request is under way; the server still gets the request,
    // but the completion must not run.
    fax.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests("MODIFY_FAX").size() == 1; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(result.calls, 0);
}

// Favourites, recycle bin and restore.

TEST_F(ZTFaxStateChangesTest, FavouritesAreLocalAndMakeAFaxRead)
{
    const ZTFaxModelPtr fax = storedInbox(12);
    // Favouriting is local: it stores the flag, the group and a time, and saves an unread fax as
    // read.
    ZTFaxStateChanges::modifyFavoriteStatus(fax, true, "Clients");
    QVariantMap row = storedRow(fax->DBID());
    EXPECT_EQ(row.value("isFavorite"), "1");
    EXPECT_EQ(row.value("favoriteGroup"), "Clients");
    EXPECT_GT(row.value("favoriteTime").toDouble(), 0);
    EXPECT_EQ(row.value("status"), "12");

    // The same flag and group again changes nothing.
    ZTFaxStateChanges::modifyFavoriteStatus(fax, true, "Clients");
    ZTFaxStateChanges::modifyFavoriteStatus(fax, false);
    row = storedRow(fax->DBID());
    EXPECT_EQ(row.value("isFavorite"), "0");
    EXPECT_TRUE(row.value("favoriteGroup").isNull());
    // Unfavouriting sets the group back to NULL and the time to 0.
    EXPECT_EQ(row.value("favoriteTime").toDouble(), 0);
    EXPECT_EQ(notices.posted, QStringList({notice(kZTFaxStatusChangedNotificaion, fax),
                                           notice(kZTFavoriteFaxInsertNotificaion, fax),
                                           notice(kZTFaxStatusChangedNotificaion, fax),
                                           notice(kZTFavoriteFaxRemoveNotification, fax)}));
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTFaxStateChangesTest, TheRecycleBinTakesAFavouriteAndRestoreGivesBackOnlyTheList)
{
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    const ZTFaxModelPtr other = storedInbox(13, ZTFaxModel::StatusRead);
    ZTFaxStateChanges::modifyFavoriteStatus(fax, true, "Clients");
    // Only notices from the delete and restore are checked.
    notices.posted.clear();

    ASSERT_TRUE(ZTFaxStateChanges::markAsDeleted(fax));
    QVariantMap row = storedRow(fax->DBID());
    EXPECT_EQ(row.value("isDeleted"), "1");
    EXPECT_GT(row.value("deleteTime").toLongLong(), 0);
    // The recycle bin clears the favourite flag but keeps the group.
    EXPECT_EQ(row.value("isFavorite"), "0");
    EXPECT_EQ(row.value("favoriteGroup"), "Clients");
    EXPECT_EQ(storedRow(other->DBID()).value("isDeleted"), "0");

    ASSERT_TRUE(ZTFaxStateChanges::restore(fax));
    row = storedRow(fax->DBID());
    EXPECT_EQ(row.value("isDeleted"), "0");
    EXPECT_EQ(row.value("deleteTime"), "0");
    // Restore does not bring the favourite back: it posts only the inbox insert.
    EXPECT_EQ(row.value("isFavorite"), "0");
    EXPECT_FALSE(fax->isFavorite());
    EXPECT_EQ(notices.posted, QStringList({notice(kZTInboxFaxRemoveNotification, fax),
                                           notice(kZTFavoriteFaxRemoveNotification, fax),
                                           notice(kZTDeletedFaxInsertNotificaion, fax),
                                           notice(kZTDeletedFaxRemoveNotification, fax),
                                           notice(kZTInboxFaxInsertNotificaion, fax)}));
}

TEST_F(ZTFaxStateChangesTest, AFaxOnItsWayCannotReachTheRecycleBinByAnyPath)
{
    // Sending and submitting faxes are refused by every delete path. deleteFromDevice completes at
    // once with CommandFailed, and the two bool calls return false. Nothing is stored, posted or
    // sent.
    for (const qint32 status : {ZTFaxModel::StatusSending, ZTFaxModel::StatusSubmitting}) {
        // The sending fax gets task 20 and the submitting one task 0, so the refusal holds with
        // and without a server task.
        const ZTFaxModelPtr fax = storedOutbox(status == ZTFaxModel::StatusSending ? 20 : 0, status);
        result = {};
        ZTFaxStateChanges::deleteFromDevice(fax, result.completion());
        EXPECT_EQ(result.calls, 1) << status;
        EXPECT_FALSE(result.success) << status;
        EXPECT_EQ(result.message, ZTSessionStatus::message(ZTSessionStatus::CommandFailed)) << status;
        EXPECT_FALSE(ZTFaxStateChanges::markAsDeleted(fax)) << status;
        EXPECT_FALSE(ZTFaxStateChanges::deleteWithPermanently(fax, false)) << status;
        EXPECT_FALSE(fax->isDeleted()) << status;
        EXPECT_EQ(storedRow(fax->DBID()).value("isDeleted"), "0") << status;
    }
    EXPECT_TRUE(notices.posted.isEmpty());
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTFaxStateChangesTest, DeletingAReceivedFaxAsksTheServerFirstThenUsesTheRecycleBin)
{
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    serverTask(12);
    // The first delete of an inbox fax asks the server with REMOVE false, then marks the row
    // deleted.
    ZTFaxStateChanges::deleteFromDevice(fax, result.completion());
    ASSERT_TRUE(waitFor(result));
    EXPECT_TRUE(result.success);
    EXPECT_TRUE(commands.recycled.contains(12));
    EXPECT_EQ(server.requests("DELETE_FAX").first().value("REMOVE"), "false");
    EXPECT_EQ(storedRow(fax->DBID()).value("isDeleted"), "1");

    // From the recycle bin it goes for good, without the server.
    result = {};
    // The fax is now in the recycle bin, so the row is removed and the completion runs before
    // returning, without a request.
    ZTFaxStateChanges::deleteFromDevice(fax, result.completion());
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.success);
    EXPECT_TRUE(storedRow(fax->DBID()).isEmpty());
    EXPECT_EQ(server.requests("DELETE_FAX").size(), 1);
}

TEST_F(ZTFaxStateChangesTest, DeletingFromTheHistoryReportsTheServersAnswer)
{
    serverTask(30);
    // Task 32 gets an unknown FEEDBACK and 31 gets OK without DELETE true. Any other task is
    // removed and gets a full answer.
    server.setHandler("DELETE_FAX", [this](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &r) {
        const qint64 id = r.value("TASKID").toLongLong();
        if (id == 32)
            return c.reply("<FEEDBACK>BUSY</FEEDBACK>");
        if (id == 31)
            return c.reply("<FEEDBACK>OK</FEEDBACK>");
        outbox.remove(quint32(id));
        c.reply("<FEEDBACK>OK</FEEDBACK><DELETE>true</DELETE><REMOVE>true</REMOVE>");
    });
    const struct {
        qint64 taskID;
        bool success;
        QString last;
    } cases[] = {
        {30, true, kZTFaxDeletedPermanentlyNotification},
        {31, false, kZTFaxNotAllowDeletePermanentlyNotification},
        {32, false, kZTFaxDeletePermanentlyFailedNotification},
    };
    for (const auto &c : cases) {
        // The model is never stored; only its task and device are set.
        auto listed = std::make_shared<ZTFaxModel>();
        listed->setTaskID(c.taskID);
        listed->setDeviceHexID(deviceID());
        notices.posted.clear();
        result = {};
        ZTFaxStateChanges::deleteFromHistory(listed, result.completion());
        ASSERT_TRUE(waitFor(result)) << c.taskID;
        EXPECT_EQ(result.success, c.success) << c.taskID;
        // Each case posts the will-delete notice first, then the notice for its outcome.
        EXPECT_EQ(notices.posted, QStringList({notice(kZTFaxWillDeletePermanentlyNotification, listed),
                                               notice(c.last, listed)}));
    }
    // History deletes ask with REMOVE true.
    EXPECT_EQ(server.requests("DELETE_FAX").first().value("REMOVE"), "true");
    EXPECT_FALSE((outbox.find(30) != nullptr));
}

// Retry and pause.

TEST_F(ZTFaxStateChangesTest, RetryWithoutATaskUploadsAgain)
{
    // With task 0 the retry is local. The fax is cancelled in the manager and queued again with a
    // new status and a fresh dateTime, and the completion runs before returning.
    const ZTFaxModelPtr fax = storedOutbox(0, ZTFaxModel::StatusStopped);
    ZTFaxStateChanges::retrySend(fax, result.completion());
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(faxes->cancelledFaxes, QList<ZTFaxModelPtr>({fax}));
    EXPECT_EQ(faxes->queuedFaxes, QList<ZTFaxModelPtr>({fax}));
    const QVariantMap row = storedRow(fax->DBID());
    EXPECT_EQ(row.value("status"), "3");
    EXPECT_GT(row.value("dateTime").toLongLong(), 100);
    EXPECT_EQ(notices.posted, QStringList({notice(kZTOutboxFaxRemoveNotification, fax),
                                           notice(kZTOutboxFaxInsertNotificaion, fax)}));
}

TEST_F(ZTFaxStateChangesTest, RetryOfAServerTaskPutsItBackAmongTheWaiting)
{
    const ZTFaxModelPtr fax = storedOutbox(40, ZTFaxModel::StatusFailed);
    serverTask(40);
    ZTFaxStateChanges::retrySend(fax, result.completion());
    ASSERT_TRUE(waitFor(result));
    EXPECT_TRUE(result.success);
    // The double and the row take the same new status, and the retain count goes back to 0.
    EXPECT_EQ(outbox.find(40)->status, 5u);
    EXPECT_EQ(storedRow(fax->DBID()).value("status"), "5");
    EXPECT_EQ(fax->faxRetainCount(), 0);
    EXPECT_EQ(notices.posted, QStringList({notice(kZTOutboxFaxRemoveNotification, fax),
                                           notice(kZTOutboxFaxInsertNotificaion, fax)}));

    // Without its server record the retry cannot be sent.
    const ZTFaxModelPtr orphan = storedOutbox(41, ZTFaxModel::StatusFailed);
    // With a device ID other than the fixture's, the retry completes at once with
    // ConnectionFailed.
    orphan->setDeviceHexID("0BADF00D");
    result = {};
    ZTFaxStateChanges::retrySend(orphan, result.completion());
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, ZTSessionStatus::message(ZTSessionStatus::ConnectionFailed));
}

TEST_F(ZTFaxStateChangesTest, PauseStopsTheFaxOnTheServerOrLocally)
{
    const ZTFaxModelPtr queued = storedOutbox(50, ZTFaxModel::StatusWaiting);
    const ZTFaxModelPtr local = storedOutbox(0, ZTFaxModel::StatusNotSubmitted);
    serverTask(50);
    // The waiting fax with a server task is paused on the server. The local fax with task 0 is
    // paused without it and completes at once. Both store status 7, are cancelled in the manager
    // and post one status notice each.
    ZTFaxStateChanges::pauseSend(queued, result.completion());
    ASSERT_TRUE(waitFor(result));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(outbox.find(50)->status, 7u);

    result = {};
    ZTFaxStateChanges::pauseSend(local, result.completion());
    EXPECT_EQ(result.calls, 1);
    for (const ZTFaxModelPtr &fax : {queued, local})
        EXPECT_EQ(storedRow(fax->DBID()).value("status"), "7");
    EXPECT_EQ(faxes->cancelledFaxes, QList<ZTFaxModelPtr>({queued, local}));
    EXPECT_EQ(notices.posted, QStringList({notice(kZTFaxStatusChangedNotificaion, queued),
                                           notice(kZTFaxStatusChangedNotificaion, local)}));
    // Exactly one pause request, from the fax that has a server task.
    EXPECT_EQ(server.requests("SEND_FAX_PAUSE").size(), 1);
}

} // namespace
