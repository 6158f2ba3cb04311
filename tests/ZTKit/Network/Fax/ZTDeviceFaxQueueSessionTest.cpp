/*
 * Tests the outbox queue query against the fake server's outbox. `query()` starts
 * `queryWithDevice` with a success callback that stores the returned list and counts one success,
 * and the cases check the request text, how often the session asks for the next chunk, how refused
 * or oversized replies fail, and the immediate refusals.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Fax/ZTDeviceFaxQueueSession.h"

#include "ZTFaxSessionFixture.h"

namespace {

class ZTDeviceFaxQueueSessionTest : public ZTFaxSessionTest
{
protected:
    ZTDeviceFaxQueueSession *query()
    {
        return track(ZTDeviceFaxQueueSession::queryWithDevice(
            device,
            [this](const ZTDeviceFaxQueueSession::FaxList &list) {
                // The list is copied so that the checks can run after the session has gone.
                faxes = list;
                ++outcome.successes;
            },
            outcome.failure()));
    }

    ZTDeviceFaxQueueSession::FaxList faxes;
};

TEST_F(ZTDeviceFaxQueueSessionTest, AnEmptyQueueGivesAnEmptyListWithoutAChunkRequest)
{
    ZTFaxTestOutbox::Fax sent = ZTFaxTestOutbox::sentFax(5);
    // A sent fax that is no longer in the queue must not be listed.
    sent.inQueue = false;
    outbox.add(sent);
    ASSERT_NE(query(), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(faxes.isEmpty());
    // An empty queue is answered by the first reply alone, so no continuation is requested.
    EXPECT_EQ(continuations(QStringLiteral("GET_SEND_FAX_STATUS")), 0);
    const auto requests = server.requests(QStringLiteral("GET_SEND_FAX_STATUS"));
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first().text,
              QStringLiteral("<ACTION>GET_SEND_FAX_STATUS</ACTION><TASK_ID_LIST>all in queue</TASK_ID_LIST>"));
}

TEST_F(ZTDeviceFaxQueueSessionTest, ItemsArrivingInUnevenReadsBecomeOutboxFaxesInOrder)
{
    for (quint32 taskID : {41u, 42u, 43u})
        outbox.add(ZTFaxTestOutbox::sentFax(taskID, QStringLiteral("55501%1").arg(taskID)));
    // The three items are delivered in blocks of 1000, 2000 and 72 bytes. That gives three
    // continuations, and the faxes must still come out whole and in order.
    outbox.itemBlockSizes = {1000, 2000, 72};
    ASSERT_NE(query(), nullptr);
    ASSERT_TRUE(waitForOutcome());

    EXPECT_EQ(continuations(QStringLiteral("GET_SEND_FAX_STATUS")), 3);
    ASSERT_EQ(faxes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(faxes.at(i)->taskID(), 41 + i);
        EXPECT_EQ(faxes.at(i)->type(), ZTFaxModel::TypeOutbox);
        EXPECT_EQ(faxes.at(i)->phoneNumber(), QStringLiteral("55501%1").arg(41 + i));
        // `DBID` 0 shows that the listed faxes are built from the reply and not stored in the
        // database.
        EXPECT_EQ(faxes.at(i)->DBID(), 0);
    }
}

TEST_F(ZTDeviceFaxQueueSessionTest, RefusedAndOversizedRepliesFail)
{
    for (const ZTFaxTestServer::Fault fault : {ZTFaxTestServer::Fault::MalformedReply, ZTFaxTestServer::Fault::OversizedLength}) {
        // `outcome` is reset so that each fault's counts start from zero.
        outcome = {};
        outbox.add(ZTFaxTestOutbox::sentFax());
        server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), fault);
        ASSERT_NE(query(), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
        // Either fault ends the query before any continuation is requested.
        EXPECT_EQ(continuations(QStringLiteral("GET_SEND_FAX_STATUS")), 0);
    }
}

TEST_F(ZTDeviceFaxQueueSessionTest, NoServerOrNoCallbackFailsAtOnce)
{
    // Here a null device or a null callback calls the failure callback at once with
    // `CommandFailed` and returns `nullptr`; the admin operations stay silent in the same case.
    EXPECT_EQ(ZTDeviceFaxQueueSession::queryWithDevice(nullptr, [](const auto &) {}, outcome.failure()), nullptr);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    outcome = {};
    EXPECT_EQ(ZTDeviceFaxQueueSession::queryWithDevice(device, nullptr, outcome.failure()), nullptr);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
}

} // namespace
