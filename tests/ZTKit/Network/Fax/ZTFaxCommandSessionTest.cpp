/*
 * Checks the fax command sessions in two layers: first the static helpers that build command
 * texts, name statuses and classify delete replies, then the real sessions run against the
 * fixture's server double. Each session test arms outcome's success and failure callbacks and
 * starts a session through its static factory. It then waits for one outcome and inspects what the
 * double recorded in its commands, outbox and requests. ZTDeleteFaxListSession has its own
 * fixture, which records every progress callback as a ListCall and compares the whole sequence.
 * Inputs that cannot be sent must fail at once, return nullptr and open no connection.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Fax/ZTDeleteFaxListSession.h"
#include "Network/Fax/ZTDeleteFaxSession.h"
#include "Network/Fax/ZTFaxDistributeSession.h"
#include "Network/Fax/ZTModifyStatusSession.h"

#include "support/FaxServer/ZTFaxTestActiveDeviceFixture.h"

namespace {

// Command texts and reply rules.

TEST(ZTFaxCommandTexts, EqualTheServersFormWithValuesEscaped)
{
    // Each case pairs a built command with the exact text the server expects. The bool of
    // ZTDeleteFaxSession::commandText sets only REMOVE, and DELETE is true in both cases. TASKID
    // is written as a plain signed number, even -3. In REMARK and RECV_LIST, < and > become &lt
    // and &gt with no semicolon, so a value such as "</REMARK><STATUS>x" stays inside its own
    // element.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {ZTDeleteFaxSession::commandText(77, false),
         "<ACTION>DELETE_FAX</ACTION><TASKID>77</TASKID><DELETE>true</DELETE><REMOVE>false</REMOVE>"},
        {ZTDeleteFaxSession::commandText(-3, true),
         "<ACTION>DELETE_FAX</ACTION><TASKID>-3</TASKID><DELETE>true</DELETE><REMOVE>true</REMOVE>"},
        {ZTModifyStatusSession::commandText(12, 13, QStringLiteral("Urgent op1")),
         "<ACTION>MODIFY_FAX</ACTION><TASKID>12</TASKID><STATUS>replyed</STATUS><REMARK>Urgent op1</REMARK>"},
        {ZTModifyStatusSession::commandText(12, 3, QString()),
         "<ACTION>MODIFY_FAX</ACTION><TASKID>12</TASKID><STATUS>nc</STATUS><REMARK></REMARK>"},
        {ZTModifyStatusSession::commandText(5, 12, QStringLiteral("a<b></REMARK><STATUS>x")),
         "<ACTION>MODIFY_FAX</ACTION><TASKID>5</TASKID><STATUS>read</STATUS>"
         "<REMARK>a&ltb&gt&lt/REMARK&gt&ltSTATUS&gtx</REMARK>"},
        {ZTFaxDistributeSession::commandText(9, ZTFaxDistributeSession::receiverList({"A", "B"})),
         "<ACTION>DISTRIBUTE_FAX</ACTION><TASKID>9</TASKID><RECV_LIST>A,B</RECV_LIST>"},
        {ZTFaxDistributeSession::commandText(9, QStringLiteral("<ADMIN>")),
         "<ACTION>DISTRIBUTE_FAX</ACTION><TASKID>9</TASKID><RECV_LIST>&ltADMIN&gt</RECV_LIST>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(ZTFaxCommandTexts, StatusNamesOfTheServer)
{
    // Statuses 11 to 15 each have a server word. Every other value falls back to "nc", and the
    // cases probe both sides of that range (0, 3, 16, -1).
    const std::pair<int, const char *> cases[] = {{11, "unread"},    {12, "read"}, {13, "replyed"}, {14, "forwarded"},
                                                  {15, "printed"},   {0, "nc"},    {3, "nc"},       {16, "nc"},
                                                  {-1, "nc"}};
    for (const auto &[status, text] : cases)
        EXPECT_EQ(ZTModifyStatusSession::statusText(status), QLatin1String(text)) << status;
}

TEST(ZTFaxCommandTexts, DeleteRepliesAreClassified)
{
    // Each case holds a reply, the remove flag the delete was sent with and the status expected,
    // with 0 where the reply counts as done. DELETE is matched regardless of case. With remove
    // false, OK plus DELETE true is enough. With remove true, REMOVE must also be true, else the
    // result is FaxNotRemoved. OK without DELETE is FaxNotRemoved. NOT FOUND counts as done. Any
    // other FEEDBACK, or an empty reply, is CommandFailed.
    const struct {
        const char *reply;
        bool remove;
        int status;
    } cases[] = {
        {"<FEEDBACK>OK</FEEDBACK><DELETE>true</DELETE><REMOVE>false</REMOVE>", false, 0},
        {"<FEEDBACK>OK</FEEDBACK><DELETE>TRUE</DELETE><REMOVE>false</REMOVE>", false, 0},
        {"<FEEDBACK>OK</FEEDBACK><DELETE>true</DELETE><REMOVE>false</REMOVE>", true, ZTSessionStatus::FaxNotRemoved},
        {"<FEEDBACK>OK</FEEDBACK><DELETE>true</DELETE><REMOVE>true</REMOVE>", true, 0},
        {"<FEEDBACK>OK</FEEDBACK>", false, ZTSessionStatus::FaxNotRemoved},
        {"<FEEDBACK>NOT FOUND</FEEDBACK>", true, 0},
        {"<FEEDBACK>ERROR</FEEDBACK><DELETE>true</DELETE>", false, ZTSessionStatus::CommandFailed},
        {"", false, ZTSessionStatus::CommandFailed},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTDeleteFaxSession::statusFromReply(QString::fromLatin1(c.reply), c.remove), c.status) << c.reply;
}

// Against the server double.

class ZTFaxCommandSessionTest : public ZTFaxTestActiveDeviceFixture
{
};

// Task 77 is deleted without remove, so the double recycles it. Task 78 is deleted with remove, so
// it leaves the outbox. Each delete must succeed exactly once.
TEST_F(ZTFaxCommandSessionTest, DeleteMovesTheTaskToTheServersRecycleBinOrRemovesIt)
{
    serverTask(77);
    serverTask(78);
    // A non-null return only means the session started; the outcome arrives later through the
    // callbacks, so the test waits for it.
    ASSERT_NE(ZTDeleteFaxSession::deleteFaxWithTaskID(77, deviceID(), false, outcome.success(), outcome.failure()),
              nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(commands.recycled.contains(77));

    // Resets the counts so the second delete is judged on its own.
    outcome = {};
    ZTDeleteFaxSession::deleteFaxWithTaskID(78, deviceID(), true, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_FALSE((outbox.find(78) != nullptr));
    const auto requests = server.requests(QStringLiteral("DELETE_FAX"));
    ASSERT_EQ(requests.size(), 2);
    // The second request on the wire must be byte for byte the command built with remove true.
    EXPECT_EQ(requests.at(1).text, ZTDeleteFaxSession::commandText(78, true));
    // Finished sessions must no longer be registered for the device.
    EXPECT_EQ(ZTSessionRegistry::current()->sessionsWithDeviceID(deviceID()).size(), 0);
}

TEST_F(ZTFaxCommandSessionTest, DeleteOutcomesFromTheServersReplies)
{
    serverTask(5);
    // Marking 5 undeletable makes the double answer OK without DELETE true.
    commands.undeletable << 5;
    // Task 404 was never created, so the double answers NOT FOUND: that is one success, and status
    // stays -1 because no failure set it. Task 5 gets OK without DELETE true, which gives
    // FaxNotRemoved and no success.
    const struct {
        qint64 taskID;
        int successes;
        int status;
    } cases[] = {
        {404, 1, -1},                               // "NOT FOUND": already gone
        {5, 0, ZTSessionStatus::FaxNotRemoved},     // OK without DELETE true
    };
    for (const auto &c : cases) {
        outcome = {};
        ZTDeleteFaxSession::deleteFaxWithTaskID(c.taskID, deviceID(), false, outcome.success(), outcome.failure());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, c.successes) << c.taskID;
        EXPECT_EQ(outcome.status, c.status) << c.taskID;
    }
}

TEST_F(ZTFaxCommandSessionTest, InputsThatCannotBeSentFailAtOnceWithoutAConnection)
{
    // Each start has exactly one input the sessions refuse before connecting: task ID 0, an empty
    // receiver list, a list holding an empty name, or a device ID other than the fixture's.
    const std::function<QObject *()> starts[] = {
        [&] { return ZTDeleteFaxSession::deleteFaxWithTaskID(0, deviceID(), false, outcome.success(), outcome.failure()); },
        [&] { return ZTDeleteFaxSession::deleteFaxWithTaskID(7, "0BADF00D", false, outcome.success(), outcome.failure()); },
        [&] { return ZTModifyStatusSession::modifyFaxWithTaskID(7, "0BADF00D", 12, {}, outcome.success(), outcome.failure()); },
        [&] { return ZTFaxDistributeSession::distributeFax(0, {"A"}, deviceID(), outcome.success(), outcome.failure()); },
        [&] { return ZTFaxDistributeSession::distributeFax(7, {}, deviceID(), outcome.success(), outcome.failure()); },
        [&] { return ZTFaxDistributeSession::distributeFax(7, {""}, deviceID(), outcome.success(), outcome.failure()); },
        [&] { return ZTFaxDistributeSession::distributeFax(7, {"A"}, "0BADF00D", outcome.success(), outcome.failure()); },
    };
    int index = 0;
    for (const auto &start : starts) {
        outcome = {};
        // There is no wait: the failure callback must already have run, once, with CommandFailed
        // and its standard message, by the time start returns.
        EXPECT_EQ(start(), nullptr) << index;
        EXPECT_EQ(outcome.failures, 1) << index;
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed) << index;
        EXPECT_EQ(outcome.message, ZTSessionStatus::message(ZTSessionStatus::CommandFailed)) << index;
        ++index;
    }
    // None of the seven refusals may have opened a connection.
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTFaxCommandSessionTest, ModifyStoresStatusAndRemarkOnTheServer)
{
    serverTask(12);
    // Status 13 goes out as "replyed". The remark is escaped on the wire, yet the double stores
    // the plain text, so it survives the round trip unchanged.
    ZTModifyStatusSession::modifyFaxWithTaskID(12, deviceID(), 13, QStringLiteral("<b>call back</b>"),
                                               outcome.success(), outcome.failure());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(commands.statusTexts[12], QStringLiteral("replyed"));
    EXPECT_EQ(outbox.find(12)->remarks, QStringLiteral("<b>call back</b>"));
    EXPECT_EQ(outbox.find(12)->status, 13u);
    EXPECT_EQ(server.requests(QStringLiteral("MODIFY_FAX")).first().value(QStringLiteral("REMARK")),
              QStringLiteral("&ltb&gtcall back&lt/b&gt"));

    outcome = {};
    // Task 13 was never created on the double, so the modify ends in CommandFailed.
    ZTModifyStatusSession::modifyFaxWithTaskID(13, deviceID(), 12, {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
}

TEST_F(ZTFaxCommandSessionTest, DistributeHandsTheFaxToEveryUser)
{
    serverTask(9);
    ZTFaxDistributeSession::distributeFax(9, {"A", "B"}, deviceID(), outcome.success(), outcome.failure());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    // The double keeps the receivers per task in the order they were given.
    EXPECT_EQ(commands.receivers[9], QStringList({"A", "B"}));
}

TEST_F(ZTFaxCommandSessionTest, ALostConnectionEndsInOneFailure)
{
    serverTask(9);
    // The double closes the connection instead of answering DISTRIBUTE_FAX.
    server.setFault(QStringLiteral("DISTRIBUTE_FAX"), ZTFaxTestServer::Fault::Close);
    ZTFaxDistributeSession::distributeFax(9, {"A"}, deviceID(), outcome.success(), outcome.failure());
    ASSERT_TRUE(waitForOutcome());
    // The extra wait after the first outcome gives a second, late callback time to arrive and be
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

// Deleting a list.

struct ListCall
{
    // One recorded progress call. finished marks the last one. taskID is the task just reported,
    // or nullopt when the report is not tied to one task. The lists are running totals of
    // successful and failed IDs.
    bool finished;
    std::optional<qint64> taskID;
    QList<qint64> successful;
    QList<qint64> failed;
    // Defaulted equality lets a whole sequence of calls be checked in one EXPECT_EQ.
    bool operator==(const ListCall &) const = default;
};

// Lets gtest print a ListCall on a mismatch, for example "finished 3 ok 1 2 3 failed", with -1 for
// a missing task ID.
void PrintTo(const ListCall &call, std::ostream *out)
{
    *out << (call.finished ? "finished " : "running ") << (call.taskID ? *call.taskID : -1) << " ok";
    for (qint64 id : call.successful)
        *out << ' ' << id;
    *out << " failed";
    for (qint64 id : call.failed)
        *out << ' ' << id;
}

class ZTDeleteFaxListSessionTest : public ZTFaxTestActiveDeviceFixture
{
protected:
    ZTDeleteFaxListSession::Callback recorder()
    {
        // Calls are appended as they arrive, so the list keeps their order.
        return [this](bool finished, std::optional<qint64> id, const QList<qint64> &ok, const QList<qint64> &failed) {
            calls.append({finished, id, ok, failed});
        };
    }
    bool waitForEnd()
    {
        // Done once the last recorded call says finished; gives up after 5000 ms.
        return QTest::qWaitFor([&] { return !calls.isEmpty() && calls.last().finished; }, 5000);
    }

    QList<ListCall> calls;
};

TEST_F(ZTDeleteFaxListSessionTest, ReportsEveryTaskInTurnOverOneLogin)
{
    serverTask(1);
    serverTask(3);
    // Tasks 1 and 3 exist and 2 does not. Each report names the task just handled and carries the
    // running totals, and the third is marked finished.
    ASSERT_NE(ZTDeleteFaxListSession::deleteFaxes({1, 2, 3}, true, deviceID(), recorder()), nullptr);
    ASSERT_TRUE(waitForEnd());
    // 2 is unknown to the server: "NOT FOUND" counts as deleted.
    EXPECT_EQ(calls, (QList<ListCall>{{false, 1, {1}, {}}, {false, 2, {1, 2}, {}}, {true, 3, {1, 2, 3}, {}}}));
    EXPECT_TRUE(outbox.faxes().isEmpty());
    // One connection shows that a single login served all three deletes.
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(ZTDeleteFaxListSessionTest, AFailedTaskAndALaterDropReportEachTaskOnce)
{
    for (quint32 id : {1, 2, 3})
        serverTask(id);
    // Counts deletes across connections, so the handler can keep dropping after the session
    // reconnects.
    int deletes = 0;
    server.setHandler(QStringLiteral("DELETE_FAX"),
                      [&](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &r) {
                          // From the third on every delete drops the connection: the
                          // session logs in again once, then gives up.
                          if (++deletes >= 3)
                              return c.close();
                          // Task 2 gets OK without DELETE true, which the session counts as
                          // failed.
                          const bool ok = r.value("TASKID") != QLatin1String("2");
                          c.reply(ok ? "<FEEDBACK>OK</FEEDBACK><DELETE>true</DELETE><REMOVE>false</REMOVE>"
                                     : "<FEEDBACK>OK</FEEDBACK>");
                      });
    ZTDeleteFaxListSession::deleteFaxes({1, 2, 3}, false, deviceID(), recorder());
    ASSERT_TRUE(waitForEnd());
    QTest::qWait(50);
    // Task 1 succeeds. Task 2 fails and is reported with no task ID. Delete 3, for task 3, drops
    // the connection; after one new login, delete 4 drops too, and the finished call lists 3 as
    // failed. Each task appears in exactly one list.
    EXPECT_EQ(calls, (QList<ListCall>{{false, 1, {1}, {}}, {false, std::nullopt, {1}, {2}},
                                      {true, std::nullopt, {1}, {2, 3}}}));
}

TEST_F(ZTDeleteFaxListSessionTest, NothingToSendReportsTheWholeListFailedAtOnce)
{
    // For an unknown device, the whole list is reported failed in one finished call. An empty list
    // gives one finished call with both lists empty. Neither returns a session or connects.
    EXPECT_EQ(ZTDeleteFaxListSession::deleteFaxes({4, 5}, false, "0BADF00D", recorder()), nullptr);
    EXPECT_EQ(ZTDeleteFaxListSession::deleteFaxes({}, false, deviceID(), recorder()), nullptr);
    EXPECT_EQ(calls, (QList<ListCall>{{true, std::nullopt, {}, {4, 5}}, {true, std::nullopt, {}, {}}}));
    EXPECT_EQ(server.connectionCount(), 0);
}

} // namespace
