/*
 * Tests the session that sends pause and retry commands for an outbox fax. commandText is checked
 * as a pure string builder. Session tests use the stored-fax fixture, with the answer helper
 * fixing the server's reply for one action. Each test then checks how a reply is judged against
 * the fax's status, and that the session's hold on the fax (its retain count) is taken when the
 * session starts and given back exactly once. They also check that a bad reply, a lost connection
 * or a fax the session cannot address leaves the stored row and the notifications as they were.
 */
#include "Network/Fax/ZTSendFaxCommandSession.h"

#include "Model/Device/ZTSessionStatus.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "support/FaxServer/ZTFaxTestStoredFaxFixture.h"

namespace {

TEST(ZTSendFaxCommandTexts, PauseAndRetryCommands)
{
    EXPECT_EQ(ZTSendFaxCommandSession::commandText(ZTSendFaxCommandSession::Pause, 77),
              "<ACTION>SEND_FAX_PAUSE</ACTION><TASKID>77</TASKID>");
    EXPECT_EQ(ZTSendFaxCommandSession::commandText(ZTSendFaxCommandSession::Retry, 77),
              "<ACTION>SEND_FAX_RETRY</ACTION><TASKID>77</TASKID><RETRY_CNT>2</RETRY_CNT>");
}

class ZTSendFaxCommandSessionTest : public ZTFaxTestStoredFaxFixture
{
protected:
    // The server answers every pause and retry with this text.
    void answer(const QString &action, const QString &reply)
    {
        // Every request for this action gets the same reply text, whatever it contains.
        server.setHandler(action, [reply](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
            c.reply(reply);
        });
    }
};

TEST_F(ZTSendFaxCommandSessionTest, PauseRepliesAreJudgedByTheFaxsStatus)
{
    const struct {
        const char *reply;
        qint32 status;
        int expected;      // 0 success, else the failure status
        QString message;   // of a failure
    } cases[] = {
        {"<FEEDBACK>PAUSE_OK</FEEDBACK>", ZTFaxModel::StatusWaiting, 0, {}},
        {"<STATE>IDLE</STATE>", ZTFaxModel::StatusSending, 0, {}},
        {"<STATE>IDLE</STATE>", ZTFaxModel::StatusWaiting, ZTSessionStatus::CommandFailed,
         ZTSessionStatus::message(ZTSessionStatus::CommandFailed)},
        {"<FEEDBACK>FAILED</FEEDBACK><ERROR>Line in use</ERROR>", ZTFaxModel::StatusSending,
         ZTSessionStatus::CommandFailed, "Line in use"},
    };
    for (const auto &c : cases) {
        // Replacing the handler inside the loop gives each case its own reply.
        answer("SEND_FAX_PAUSE", QString::fromLatin1(c.reply));
        const ZTFaxModelPtr fax = storedOutbox(60, c.status);
        outcome = {};
        auto *session = ZTSendFaxCommandSession::sessionWithCommand(ZTSendFaxCommandSession::Pause, fax,
                                                                    outcome.success(), outcome.failure());
        ASSERT_NE(session, nullptr);
        // The session takes one hold on the fax while it runs, and the check after the outcome
        // shows that the hold is released whichever way the case ends.
        EXPECT_EQ(fax->faxRetainCount(), 1);
        ASSERT_TRUE(waitForOutcome()) << c.reply;
        EXPECT_EQ(outcome.successes, c.expected == 0 ? 1 : 0) << c.reply;
        if (c.expected) {
            EXPECT_EQ(outcome.status, c.expected) << c.reply;
            EXPECT_EQ(outcome.message, c.message) << c.reply;
        }
        EXPECT_EQ(fax->faxRetainCount(), 0) << c.reply;
    }
}

TEST_F(ZTSendFaxCommandSessionTest, ARefusedRetryChangesNothing)
{
    ZTFaxNotificationRecorder notices({kZTOutboxFaxRemoveNotification, kZTOutboxFaxInsertNotificaion});
    // A bare OK feedback is not accepted as an answer to a retry; the test expects CommandFailed.
    answer("SEND_FAX_RETRY", "<FEEDBACK>OK</FEEDBACK>");
    const ZTFaxModelPtr fax = storedOutbox(61, ZTFaxModel::StatusFailed);
    ZTSendFaxCommandSession::retrySendFax(fax, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    // The stored row keeps the status column it was given, and no remove or insert notice is
    // posted, so a refused retry does not move the fax.
    EXPECT_EQ(storedRow(fax->DBID()).value("status"), "1");
    EXPECT_TRUE(notices.posted.isEmpty());
    EXPECT_EQ(fax->faxRetainCount(), 0);
}

TEST_F(ZTSendFaxCommandSessionTest, ALostConnectionGivesTheHoldBackOnce)
{
    server.setFault("SEND_FAX_PAUSE", ZTFaxTestServer::Fault::Close);
    const ZTFaxModelPtr fax = storedOutbox(62, ZTFaxModel::StatusSending);
    // Starting from a count of 3 shows that the session adds and removes one hold rather than
    // resetting the count.
    fax->setFaxRetainCount(3);
    ZTSendFaxCommandSession::pauseSendFax(fax, outcome.success(), outcome.failure());
    EXPECT_EQ(fax->faxRetainCount(), 4);
    ASSERT_TRUE(waitForOutcome());
    // The extra wait gives a second release, or a second failure callback, time to happen before
    // the counts are checked.
    QTest::qWait(50);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(fax->faxRetainCount(), 3);
}

TEST_F(ZTSendFaxCommandSessionTest, AFaxWithoutTaskOrServerFailsAtOnce)
{
    // A task ID of zero marks a fax that was never sent; the second fax names a server the fixture
    // does not know, and the third entry is a null fax.
    const ZTFaxModelPtr unsent = storedOutbox(0, ZTFaxModel::StatusStopped);
    const ZTFaxModelPtr elsewhere = storedOutbox(63, ZTFaxModel::StatusStopped);
    elsewhere->setDeviceHexID("0BADF00D");
    for (const ZTFaxModelPtr &fax : {unsent, elsewhere, ZTFaxModelPtr()}) {
        outcome = {};
        EXPECT_EQ(ZTSendFaxCommandSession::sessionWithCommand(ZTSendFaxCommandSession::Retry, fax, outcome.success(),
                                                              outcome.failure()),
                  nullptr);
        // The failure callback runs before sessionWithCommand returns, so its status can be read
        // right after the call.
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
        if (fax)
            EXPECT_EQ(fax->faxRetainCount(), 0);
    }
    // None of the three cases may open a connection.
    EXPECT_EQ(server.connectionCount(), 0);
}

} // namespace
