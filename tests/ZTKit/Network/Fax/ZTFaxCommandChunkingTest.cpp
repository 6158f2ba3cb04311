/*
 * Tests that each fax command session reassembles a reply that the fake server cuts into 3-byte
 * pieces. The cases cover pause, retry, delete, modify and distribute as single commands, plus a
 * list delete that carries several replies over one connection. For each action the chunking is
 * set before the command starts, and the case must end in exactly one success.
 */
#include "Network/Fax/ZTDeleteFaxListSession.h"
#include "Network/Fax/ZTDeleteFaxSession.h"
#include "Network/Fax/ZTFaxDistributeSession.h"
#include "Network/Fax/ZTModifyStatusSession.h"
#include "Network/Fax/ZTSendFaxCommandSession.h"

#include "support/FaxServer/ZTFaxTestStoredFaxFixture.h"

#include <functional>

namespace {

class ZTFaxCommandChunkingTest : public ZTFaxTestStoredFaxFixture
{
};

// TCP may hand a reply over in any number of reads: each fax command waits
// for its reply's closing zero unit, whatever the cut (3 bytes splits
// characters too) and however slowly the pieces come, each read within the
// read time-out.
TEST_F(ZTFaxCommandChunkingTest, EveryCommandPutsTogetherAReplyCutIntoPieces)
{
    // Tasks 31–33 serve the single commands and 34–35 the list delete.
    for (const quint32 task : {31u, 32u, 33u, 34u, 35u})
        serverTask(task);
    // These handlers give pause and retry the feedback words those commands look for.
    server.setHandler(QStringLiteral("SEND_FAX_PAUSE"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
        c.reply(QStringLiteral("<FEEDBACK>PAUSE_OK</FEEDBACK>"));
    });
    server.setHandler(QStringLiteral("SEND_FAX_RETRY"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
        c.reply(QStringLiteral("<FEEDBACK>RETRY_OK</FEEDBACK>"));
    });
    // The paused fax starts out waiting and the retried one failed, the states in which those
    // commands are issued.
    const ZTFaxModelPtr paused = storedOutbox(40, ZTFaxModel::StatusWaiting);
    const ZTFaxModelPtr retried = storedOutbox(41, ZTFaxModel::StatusFailed);
    int listFinished = 0;
    const struct
    {
        const char *action;
        std::function<void()> start;
    } cases[] = {
        {"SEND_FAX_PAUSE", [&] { ZTSendFaxCommandSession::pauseSendFax(paused, outcome.success(), outcome.failure()); }},
        {"SEND_FAX_RETRY", [&] { ZTSendFaxCommandSession::retrySendFax(retried, outcome.success(), outcome.failure()); }},
        {"DELETE_FAX",
         [&] { ZTDeleteFaxSession::deleteFaxWithTaskID(31, deviceID(), false, outcome.success(), outcome.failure()); }},
        {"MODIFY_FAX",
         [&] {
             ZTModifyStatusSession::modifyFaxWithTaskID(32, deviceID(), 12, QStringLiteral("seen"), outcome.success(),
                                                        outcome.failure());
         }},
        {"DISTRIBUTE_FAX",
         [&] { ZTFaxDistributeSession::distributeFax(33, {"A", "B"}, deviceID(), outcome.success(), outcome.failure()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        // `outcome` is reset so that each command's single success is counted on its own.
        outcome = {};
        // The chunking is set per action, so only this command's replies are cut.
        server.setReplyChunking(QLatin1String(c.action), 3, 2);
        c.start();
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 1);
        // On failure, the status and message are printed with the assertion.
        EXPECT_EQ(outcome.failures, 0) << outcome.status << " " << outcome.message.toStdString();
    }

    // A list: every reply of one connection cut up.
    QList<qint64> successful;
    QList<qint64> failed;
    ZTDeleteFaxListSession::deleteFaxes({34, 35}, false, deviceID(),
                                        [&](bool finished, std::optional<qint64>, const QList<qint64> &ok,
                                            const QList<qint64> &notOK) {
                                            // The callback may run more than once, so only calls
                                            // with `finished` set are counted. Each call replaces
                                            // the two lists.
                                            listFinished += finished ? 1 : 0;
                                            successful = ok;
                                            failed = notOK;
                                        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listFinished > 0; }, 5000));
    // Both tasks must be reported as deleted, in order, despite the cut replies.
    EXPECT_EQ(successful, QList<qint64>({34, 35}));
    EXPECT_TRUE(failed.isEmpty());
}

} // namespace
