// An upload or a status poll whose connection fails must leave the outbox
// fax stored once, not taken for sent or failed on the server's word it never
// gave, and ready to be sent or polled again.

#include "Network/Fax/ZTSendFaxSession.h"
#include "Network/Fax/ZTSyncStatusSession.h"

#include "ZTDatabaseChecks.h"
#include "ZTKit/Network/Fax/ZTFaxSessionFixture.h"

namespace {

using Fault = ZTFaxTestServer::Fault;

class ZTOutboxFaultTest : public ZTFaxSessionTest
{
protected:
    void expectDatabaseIntact() { EXPECT_EQ(ZTDatabaseChecks::integrity(db.dao()), "ok"); }
    qint64 storedFaxCount() { return ZTDatabaseChecks::number(db.dao(), QStringLiteral("SELECT COUNT(*) AS n FROM Fax")); }
};

// The poll's answer can also fail by what it says: an item count no server
// could mean (the client must not wait for, or make room for, that many).
// The upload's answers carry no count.
const struct
{
    const char *name;
    Fault fault;
    bool onUpload;
} kFaults[] = {
    {"closed", Fault::Close, true},
    {"closed in the middle of the answer", Fault::CloseMidReply, true},
    {"never answers", Fault::Silence, true},
    {"announces a huge item count", Fault::OversizedLength, false},
};

TEST_F(ZTOutboxFaultTest, AnUploadCutShortIsSentExactlyOnceOnTheNextTry)
{
    int uploads = 0;
    for (const auto &c : kFaults) {
        if (!c.onUpload)
            continue;
        SCOPED_TRACE(c.name);
        ++uploads;
        const ZTFaxModelPtr fax = storedOutboxFax(0, ZTFaxModel::StatusNotSubmitted);
        fax->setDataBuffer(QByteArray(2000, 'f'));
        const qsizetype serverFaxesBefore = outbox.faxes().size();
        server.setFault(QStringLiteral("SENDFAX"), c.fault);
        outcome = {};
        ASSERT_NE(track(ZTSendFaxSession::sendFax(fax, outcome.success(), outcome.failure())), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(fax->taskID(), 0) << "no task without the server's answer";
        EXPECT_EQ(outbox.faxes().size(), serverFaxesBefore);
        expectDatabaseIntact();

        server.setFault(QStringLiteral("SENDFAX"), Fault::None);
        fax->setStatus(ZTFaxModel::StatusNotSubmitted);
        outcome = {};
        ASSERT_NE(track(ZTSendFaxSession::sendFax(fax, outcome.success(), outcome.failure())), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 1) << outcome.message.toStdString();
        EXPECT_GT(fax->taskID(), 0);
        EXPECT_EQ(outbox.faxes().size(), serverFaxesBefore + 1);
        EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusWaiting);
        expectDatabaseIntact();
    }
    EXPECT_EQ(storedFaxCount(), uploads);
}

TEST_F(ZTOutboxFaultTest, AStatusPollCutShortChangesNothingAndTheNextPollApplies)
{
    for (const auto &c : kFaults) {
        SCOPED_TRACE(c.name);
        const quint32 task = 30 + quint32(&c - kFaults);
        ZTFaxTestOutbox::Fax onServer;
        onServer.taskID = task;
        onServer.status = 6;
        onServer.phoneNumber = QStringLiteral("5550100");
        onServer.sendedPage = 2;
        outbox.add(onServer);
        const ZTFaxModelPtr fax = storedOutboxFax(task, ZTFaxModel::StatusWaiting);

        server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), c.fault);
        outcome = {};
        ASSERT_NE(track(ZTSyncStatusSession::synchronizeFaxs({fax}, device, outcome.success(), outcome.failure())), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusWaiting) << "a lost answer is not a failed fax";
        expectDatabaseIntact();

        server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), Fault::None);
        outcome = {};
        ASSERT_NE(track(ZTSyncStatusSession::synchronizeFaxs({fax}, device, outcome.success(), outcome.failure())), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(fax->sendedPage(), 2);
        expectDatabaseIntact();
    }
    EXPECT_EQ(storedFaxCount(), qint64(std::size(kFaults)));
}

// The upload's answer names the task the server will send the fax under, a
// 32-bit number on the server. An answer with a number out of that range or
// an oversized answer must not leave the fax waiting for ever: it is stored
// once, as answered, and the next poll, finding no such task, fails it so
// that it can be sent again.
TEST_F(ZTOutboxFaultTest, AnUploadAnswerOutOfRangeEndsInAFaxThatCanBeSentAgain)
{
    const struct
    {
        const char *name;
        QString answer;
        bool accepted;
    } cases[] = {
        {"task number beyond 32 bits", QStringLiteral("<FEEDBACK>RECV_OK</FEEDBACK><TASKID>%1</TASKID>")
                                           .arg(QLatin1String(ZTFaxTestServer::kOversizedLength)), true},
        {"task number beyond 64 bits",
         QStringLiteral("<FEEDBACK>RECV_OK</FEEDBACK><TASKID>99999999999999999999999999</TASKID>"), true},
        {"negative task number", QStringLiteral("<FEEDBACK>RECV_OK</FEEDBACK><TASKID>-7</TASKID>"), true},
        {"an error text of 100,000 characters",
         QStringLiteral("<FEEDBACK>FAIL</FEEDBACK><ERROR>%1</ERROR>").arg(QString(100000, u'x')), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTFaxModelPtr fax = storedOutboxFax(0, ZTFaxModel::StatusNotSubmitted);
        fax->setDataBuffer(QByteArray(2000, 'f'));
        // The server answers the announcement at once, as it may when it
        // takes nothing more.
        const QString answer = c.answer;
        server.setHandler(QStringLiteral("SENDFAX"),
                          [answer](ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &) {
                              connection.reply(answer);
                          });
        outcome = {};
        ASSERT_NE(track(ZTSendFaxSession::sendFax(fax, outcome.success(), outcome.failure())), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, c.accepted ? 1 : 0);
        expectDatabaseIntact();
        const ZTFaxModelPtr row = ZTFaxModel::getFromTheDatabaseByID(fax->DBID());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->taskID(), fax->taskID()) << "the row holds what the fax holds";
        EXPECT_EQ(row->status(), fax->status());
        if (!c.accepted) {
            EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusFailed);
            continue;
        }

        outcome = {};
        ASSERT_NE(track(ZTSyncStatusSession::synchronizeFaxs({fax}, device, outcome.success(), outcome.failure())), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusFailed) << "no task of that number on the server";
        expectDatabaseIntact();
    }
    EXPECT_EQ(storedFaxCount(), qint64(std::size(cases)));
}

} // namespace
