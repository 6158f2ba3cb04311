/*
 * Tests the upload of an outbox fax by the send session against the test outbox. The faxToSend
 * helper stores a fax that has not been submitted and attaches a file of the given size, and send
 * starts the session with the fixture's outcome callbacks. The parameterised test checks the
 * announcement, the chunk sizes, the progress reported through status notifications and the task
 * ID saved to the model, the database and the server. It runs once for each form of continuation
 * reply the outbox can give. Other tests cover a refusal, input rejected before any connection, a
 * stop during upload, a dropped connection and cancel.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Fax/ZTSendFaxSession.h"

#include "ZTFaxSessionFixture.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/FaxServer/ZTFaxTestUploadBytes.h"
#include "support/ZTTestCaseName.h"

namespace {

class ZTSendFaxSessionTest : public ZTFaxSessionTest
{
protected:
    ZTFaxModelPtr faxToSend(const QString &number = QStringLiteral("5550100"), int fileSize = 2000)
    {
        ZTFaxModelPtr fax = storedOutboxFax(0, ZTFaxModel::StatusNotSubmitted, number);
        fax->setDataBuffer(ZTFaxTestUploadBytes(fileSize));
        return fax;
    }

    ZTSendFaxSession *send(const ZTFaxModelPtr &fax)
    {
        return track(ZTSendFaxSession::sendFax(fax, outcome.success(), outcome.failure()));
    }
};

class ZTSendFaxUploadTest : public ZTSendFaxSessionTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ZTSendFaxUploadTest, StreamsItemAndFileInPacedChunksAndSavesTheTaskID)
{
    // The parameter picks which continuation reply the outbox gives; the case names map true to
    // RAlone and false to RAndZero.
    outbox.setShortContinuation(GetParam());
    outbox.setNextTaskID(77);
    const ZTFaxModelPtr fax = faxToSend();
    QList<qint64> lengthsAtNotice;
    // Status-changed notifications serve as progress, so the observer records how many file bytes
    // had been sent at each one.
    QObject probe;
    ZTObject::observeNotification(&probe, kZTFaxStatusChangedNotificaion,
                                  [&](const ZTNotification &) { lengthsAtNotice.append(fax->fileLength()); });

    // The item as it leaves, before the answer moves the status on.
    const QByteArray item = fax->faxItemData();
    ASSERT_NE(send(fax), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1) << outcome.message.toStdString();

    const QList<ZTFaxTestServerRequest> announcements = server.requests(QStringLiteral("SENDFAX"));
    ASSERT_FALSE(announcements.isEmpty());
    // FILELEN 3024 is the 1024-byte header given as HEADERSIZE plus the 2000-byte file, and it is
    // streamed in BUFSIZE 1200 chunks.
    EXPECT_EQ(announcements.first().text,
              QStringLiteral("<ACTION>SENDFAX</ACTION><FILELEN>3024</FILELEN><HEADERSIZE>1024</HEADERSIZE><BUFSIZE>1200</BUFSIZE>"));
    ASSERT_EQ(outbox.uploads().size(), 1);
    const ZTFaxTestOutbox::Upload upload = outbox.uploads().first();
    // 1200 + 1200 + 624 = 3024, so the last chunk carries what remains.
    EXPECT_EQ(upload.chunkSizes, (QList<int>{1200, 1200, 624}));
    EXPECT_EQ(upload.item, item);
    EXPECT_EQ(upload.file, ZTFaxTestUploadBytes(2000));
    EXPECT_EQ(server.connections().first()->portType(), 3002);

    // Progress: the file bytes sent before each chunk, then all of them.
    EXPECT_EQ(lengthsAtNotice.mid(0, 3), (QList<qint64>{0, 176, 1376}));
    EXPECT_EQ(fax->fileLength(), 2000);
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusWaiting);
    EXPECT_EQ(fax->taskID(), 77);
    const ZTFaxModelPtr row = ZTFaxModel::getFromTheDatabaseByID(fax->DBID());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->status(), ZTFaxModel::StatusWaiting);
    EXPECT_EQ(row->taskID(), 77);
    EXPECT_EQ(outbox.find(77)->phoneNumber, QStringLiteral("5550100"));
}

INSTANTIATE_TEST_SUITE_P(Continuations, ZTSendFaxUploadTest, ::testing::Values(false, true),
                         ZTTestCaseName([](bool alone) { return alone ? "RAlone" : "RAndZero"; }));

TEST_F(ZTSendFaxSessionTest, ARefusalMarksTheFaxFailedWithTheServersText)
{
    // The outbox refuses every upload with this text, which must come back as the failure message.
    outbox.refuseUploads(QStringLiteral("Line busy"));
    const ZTFaxModelPtr fax = faxToSend();
    ASSERT_NE(send(fax), nullptr);
    ASSERT_TRUE(waitForOutcome());

    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    EXPECT_EQ(outcome.message, QStringLiteral("Line busy"));
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusFailed);
    EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusFailed);
    const QStringList names = noticeNames();
    ASSERT_GE(names.size(), 2);
    // The failed fax is posted as removed and then inserted, and these are the last two notices.
    EXPECT_EQ(names.mid(names.size() - 2), (QStringList{kZTOutboxFaxRemoveNotification, kZTOutboxFaxInsertNotificaion}));
}

TEST_F(ZTSendFaxSessionTest, AFaxThatCannotBeUploadedFailsBeforeAnyConnection)
{
    const struct
    {
        const char *name;
        QString number;
        int fileSize;
        bool knownServer;
    } cases[] = {
        {"empty fax number", QString(), 2000, true},
        {"fax number longer than its slot", QString(33, QLatin1Char('5')), 2000, true},
        {"no file", QStringLiteral("5550100"), 0, true},
        {"server not active", QStringLiteral("5550100"), 2000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZTFaxModelPtr fax = faxToSend(c.number, c.fileSize);
        if (!c.knownServer)
            fax->setDeviceHexID(QStringLiteral("0BADBEEF"));
        outcome = {};
        // Each rejected fax fails through the callback before send returns, so send gives back
        // null.
        EXPECT_EQ(send(fax), nullptr);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    }
    // The short wait lets any late connection attempt show up in the count.
    QTest::qWait(20);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTSendFaxSessionTest, AFaxStoppedWhileUploadingEndsWithSuccessAndStaysStopped)
{
    // A 5000-byte file makes the upload need several chunks, so the first status notice arrives
    // while chunks are still left to send.
    const ZTFaxModelPtr fax = faxToSend(QStringLiteral("5550100"), 5000);
    QObject probe;
    ZTObject::observeNotification(&probe, kZTFaxStatusChangedNotificaion, [&](const ZTNotification &) {
        // Stopping the fax inside the first progress notice interrupts the upload; the session
        // still reports success and keeps the stopped status.
        fax->setStatus(ZTFaxModel::StatusStopped);
    });
    ASSERT_NE(send(fax), nullptr);
    ASSERT_TRUE(waitForOutcome());

    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusStopped);
    ASSERT_EQ(outbox.uploads().size(), 1);
    EXPECT_FALSE(outbox.uploads().first().complete);
    // The interrupted upload does not reach the outbox as a fax.
    EXPECT_TRUE(outbox.faxes().isEmpty());
}

TEST_F(ZTSendFaxSessionTest, AConnectionLostWhileStreamingStartsTheUploadOver)
{
    ZTAddressLookupDouble lookup;
    // The address lookup double points the session back to the local test server when it needs the
    // address again after the drop.
    lookup.setReply(QStringLiteral("127.0.0.1:%1").arg(server.servicePortBase()).toUtf8());
    outbox.dropUploadAfterChunks(2);
    const ZTFaxModelPtr fax = faxToSend();
    ASSERT_NE(send(fax), nullptr);
    ASSERT_TRUE(waitForOutcome());

    EXPECT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    int announcements = 0;
    // Only requests whose action is SENDFAX are counted, and each one starts an upload.
    for (const ZTFaxTestServerRequest &request : server.requests(QStringLiteral("SENDFAX")))
        announcements += request.action == QLatin1String("SENDFAX") ? 1 : 0;
    EXPECT_EQ(announcements, 2);
    ASSERT_EQ(outbox.uploads().size(), 2);
    EXPECT_EQ(outbox.uploads().at(0).chunkSizes, (QList<int>{1200, 1200}));
    // The second upload starts from the beginning and sends the whole 3024 bytes again, not just
    // the missing part.
    EXPECT_EQ(outbox.uploads().at(1).chunkSizes, (QList<int>{1200, 1200, 624}));
    EXPECT_EQ(outbox.uploads().at(1).file, ZTFaxTestUploadBytes(2000));
    EXPECT_EQ(outbox.faxes().size(), 1);
}

TEST_F(ZTSendFaxSessionTest, CancelMarksTheFaxNotSubmittedWithoutACallback)
{
    const ZTFaxModelPtr fax = faxToSend();
    // The fax is put in the submitting state before the send, so cancel has that state to roll
    // back.
    fax->setStatus(ZTFaxModel::StatusSubmitting);
    ZTSendFaxSession *session = send(fax);
    ASSERT_NE(session, nullptr);
    session->cancel();
    QTest::qWait(50);
    // A cancelled session calls neither callback, which the 50 ms wait confirms.
    EXPECT_FALSE(outcome.done());
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusNotSubmitted);
}

} // namespace
