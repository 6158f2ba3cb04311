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

const struct
{
    const char *name;
    Fault fault;
} kFaults[] = {
    {"closed", Fault::Close},
    {"closed in the middle of the answer", Fault::CloseMidReply},
    {"never answers", Fault::Silence},
};

TEST_F(ZTOutboxFaultTest, AnUploadCutShortIsSentExactlyOnceOnTheNextTry)
{
    for (const auto &c : kFaults) {
        SCOPED_TRACE(c.name);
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
    EXPECT_EQ(storedFaxCount(), qint64(std::size(kFaults)));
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

} // namespace
