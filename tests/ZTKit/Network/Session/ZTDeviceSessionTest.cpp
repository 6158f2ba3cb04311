/*
 * Covers the login handshake and the plumbing of ZTDeviceSession: exact login bytes, escaping, the
 * status reported for each kind of failure, replies rebuilt from chunks, reply framing, outcome
 * and progress blocks, and how socket errors map to statuses. ProbeSession either reports success
 * right after the login or sends ECHO and waits for the whole reply. The fixture tests share a
 * local server, an endpoint and a ZTFaxTestOutcome that the blocks fill. Tables of StatusCase and
 * ChunkingCase drive the parameterised suites through the same fixture. The framing, callback and
 * mapping tests use a bare ZTDeviceSession with no server at all.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Session/ZTDeviceLoginSession.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestTimeScale.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTcpServer>
#include <QTest>
#include <functional>

namespace {

// Tag for the ECHO write and read, so socketDidReadData can pick out the echo reply from the login
// traffic.
constexpr long kEchoTag = 7000;

// A command session in miniature: after the login it either reports success
// and stays connected, or sends ECHO and reassembles the reply.
class ProbeSession : public ZTDeviceLoginSession
{
public:
    bool echo = false;
    int loginStatus = -1;
    QByteArray echoReply;

protected:
    // With echo off, success fires at once and the session stays connected; with echo on, success
    // waits until the whole ECHO reply has been read.
    void loginDeviceSuccessWithStatus(int status) override
    {
        loginStatus = status;
        if (!echo) {
            performSuccessBlock();
            return;
        }
        writeString(QStringLiteral("<ACTION>ECHO</ACTION>"), kEchoTag);
        readDataWithTag(kEchoTag);
    }

    void socketDidReadData(const QByteArray &data, long tag) override
    {
        // The base class runs first so its own handling of login-tagged reads still happens.
        ZTDeviceLoginSession::socketDidReadData(data, tag);
        if (tag != kEchoTag)
            return;
        // Empty until the bytes so far end in a complete reply; a reply that arrives in chunks
        // passes through here several times.
        const QByteArray reply = checkStringData(data, tag);
        if (reply.isEmpty())
            return;
        echoReply = reply;
        performSuccessBlock();
        // The outcome is recorded before close, so the block fires while the reply is still
        // stored.
        close();
    }
};

// File-scope because qInstallMessageHandler takes a plain function pointer, which can't capture a
// test's state.
QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages.append(message);
}

class ZTDeviceSessionTest : public ::testing::Test
{
protected:
    // Reads wait 1 s, connects 250 ms: only the silent servers wait that long.
    ZTTestTimeScale timeScale{0.05};

    void SetUp() override
    {
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        server.addAccount({QStringLiteral("admin"), digest});
        endpoint.deviceID = server.greetingValue(QStringLiteral("SERVER_ID"));
        endpoint.localIPv4Address = QStringLiteral("127.0.0.1");
        endpoint.account = QStringLiteral("admin");
        endpoint.passwordDigest = digest;
        endpoint.localPortBase = server.servicePortBase();
    }

    void TearDown() override
    {
        if (session)
            session->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    }

    void start(bool echo = false)
    {
        // One session per device ID comes from the registry; TearDown waits for it to be released
        // before the next test asks again.
        auto *probe = ZTDeviceSession::sessionWithDeviceID<ProbeSession>(endpoint.deviceID);
        probe->echo = echo;
        // Captures the probe so the echo reply can be copied out at success, while the probe is
        // still alive.
        probe->setSuccessBlock([this, probe] {
            ++outcome.successes;
            outcome.data = probe->echoReply;
        });
        probe->setFailureBlock([this](int status, const QString &message) {
            ++outcome.failures;
            outcome.status = status;
            outcome.message = message;
        });
        session = probe;
        probe->loginDevice(endpoint, ZTDeviceLoginSession::kCommandPort);
    }

    bool waitForOutcome() { return QTest::qWaitFor([&] { return outcome.done(); }, 5000); }

    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    ZTFaxTestServer server;
    // After a failed local login the session asks the lookup service (here
    // for nothing usable) and then gives up with the last way's status.
    ZTAddressLookupDouble lookup;
    ZTDeviceEndpoint endpoint;
    QPointer<ProbeSession> session;
    ZTFaxTestOutcome outcome;
};

TEST_F(ZTDeviceSessionTest, SendsTheExactLoginBytesAndLogsInLocally)
{
    // A fixed challenge makes the expected login bytes predictable.
    server.setVerifyString(QStringLiteral("5A1C0FFEE"));
    capturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    start();
    const bool finished = waitForOutcome();
    // The old handler goes back before the ASSERT, so a timeout can't leave message capture
    // switched on for later tests.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(finished);

    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(session->loginStatus, ZTSessionStatus::ConnectedLocally);
    const QString answer = ZTFaxTestServer::challengeAnswer(QStringLiteral("5A1C0FFEE"), digest);
    const QByteArray expected = ZTFaxTestServer::encode(
        QStringLiteral("<ACTION>LOGIN</ACTION><USERNAME>admin</USERNAME><PASSWORD>%1</PASSWORD>").arg(answer));
    const auto logins = server.requests(ZTFaxTestServer::kLoginStep);
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins.first().data, expected);
    ASSERT_EQ(server.connections().size(), 1);
    EXPECT_TRUE(server.connections().first()->isLoggedIn());
    EXPECT_EQ(server.connections().first()->portType(), ZTDeviceLoginSession::kCommandPort);
    // No log line may hold the stored digest or the answer made from it.
    for (const QString &message : std::as_const(capturedMessages)) {
        EXPECT_FALSE(message.contains(digest) || message.contains(answer)) << message.toStdString();
    }
}

TEST_F(ZTDeviceSessionTest, EscapesTheAccountNameInTheLogin)
{
    server.addAccount({QStringLiteral("front<desk>"), digest});
    endpoint.account = QStringLiteral("front<desk>");
    start();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    const auto logins = server.requests(ZTFaxTestServer::kLoginStep);
    ASSERT_EQ(logins.size(), 1);
    // Angle brackets become &lt and &gt, without semicolons, inside the username element.
    EXPECT_TRUE(logins.first().text.contains(QStringLiteral("<USERNAME>front&ltdesk&gt</USERNAME>")));
}

TEST_F(ZTDeviceSessionTest, AnEmptyDeviceIdAcceptsAnyServer)
{
    // With no stored ID, the greeting's ID isn't compared.
    endpoint.deviceID.clear();
    start();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(ZTDeviceSessionTest, ADisconnectionAfterSuccessIsNotReportedAsAFailure)
{
    start();
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(outcome.successes, 1);
    ASSERT_TRUE(session);

    server.close();
    // The server closing after success ends and releases the session without a failure block
    // firing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    EXPECT_EQ(outcome.failures, 0);
}

struct StatusCase
{
    // Also used as the generated test's name, through ZTTestCaseName.
    const char *name;
    // Breaks the server or the endpoint before the login starts.
    std::function<void(ZTFaxTestServer &, ZTDeviceEndpoint &)> arrange;
    int status;
    // Key for the user-facing text; the test checks that the status maps to it.
    const char *messageKey;
    // Whether the server should have received a login request before the failure.
    bool loginSent;
};

// Lets gtest print the case's name instead of raw bytes when a parameter is reported.
void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.name; }

class ZTDeviceSessionStatusTest : public ZTDeviceSessionTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(ZTDeviceSessionStatusTest, ReportsTheStatusOnce)
{
    GetParam().arrange(server, endpoint);
    start();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(ZTSessionStatus::messageKey(outcome.status), QString::fromLatin1(GetParam().messageKey));
    EXPECT_EQ(outcome.message, ZTSessionStatus::message(GetParam().status));
    EXPECT_EQ(server.requests(ZTFaxTestServer::kLoginStep).size(), GetParam().loginSent ? 1 : 0);
    // The ended session leaves the registry and is released.
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    // Still one after the session is released: no second failure is reported as it ends.
    EXPECT_EQ(outcome.failures, 1);
}

quint16 closedPort()
{
    // Binds an ephemeral port on the loopback address and frees it when probe is destroyed, giving
    // a port nothing listens on.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Another process could take the port in between; the RefusedPort case counts on that not
    // happening.
    return probe.serverPort(); // free again once probe goes
}

using Fault = ZTFaxTestServer::Fault;

// All four greeting faults end as WrongServer before any login is sent; an empty stored password
// is refused locally as UserNotFound without a request.
const StatusCase kStatusCases[] = {
    {"ServerIdDiffersInCase", [](ZTFaxTestServer &, ZTDeviceEndpoint &e) { e.deviceID = e.deviceID.toLower(); },
     ZTSessionStatus::WrongServer, "tips_device_id_not_match", false},
    {"GreetingWithoutServerId", [](ZTFaxTestServer &s, ZTDeviceEndpoint &) { s.setGreetingValue("SERVER_ID", QString()); },
     ZTSessionStatus::WrongServer, "tips_device_id_not_match", false},
    {"MalformedGreeting", [](ZTFaxTestServer &s, ZTDeviceEndpoint &) { s.setFault(ZTFaxTestServer::kGreetingStep, Fault::MalformedReply); },
     ZTSessionStatus::WrongServer, "tips_device_id_not_match", false},
    {"GreetingWithoutChallenge", [](ZTFaxTestServer &s, ZTDeviceEndpoint &) { s.setGreetingValue("VERIFY_STRING", ""); },
     ZTSessionStatus::WrongServer, "tips_device_id_not_match", false},
    {"EmptyStoredPassword", [](ZTFaxTestServer &, ZTDeviceEndpoint &e) { e.passwordDigest.clear(); },
     ZTSessionStatus::UserNotFound, "text_account_or_pwd_is_incorrect", false},
    {"UserNotFound", [](ZTFaxTestServer &, ZTDeviceEndpoint &e) { e.account = "nobody"; },
     ZTSessionStatus::UserNotFound, "text_account_or_pwd_is_incorrect", true},
    {"PasswordInvalidate", [](ZTFaxTestServer &, ZTDeviceEndpoint &e) { e.passwordDigest = ZTString::ztMD5("wrong"); },
     ZTSessionStatus::WrongPassword, "text_account_or_pwd_is_incorrect", true},
    {"RemoteLoginRefuse",
     [](ZTFaxTestServer &s, ZTDeviceEndpoint &e) {
         // Same account as the endpoint, added again with remote logins refused.
         ZTFaxTestServer::Account account{e.account, e.passwordDigest};
         account.remoteLoginRefused = true;
         s.addAccount(account);
     },
     ZTSessionStatus::RemoteLoginRefused, "tips_remote_login_refuse", true},
    {"OtherRefusal",
     [](ZTFaxTestServer &s, ZTDeviceEndpoint &) { s.setLoginAnswer("<LOGIN_STATE>FAIL</LOGIN_STATE><ERROR>Too many users</ERROR>"); },
     ZTSessionStatus::LoginRefused, "tips_device_permission_verify_failed", true},
    {"ServerClosesAtOnce", [](ZTFaxTestServer &s, ZTDeviceEndpoint &) { s.setFault(ZTFaxTestServer::kGreetingStep, Fault::Close); },
     ZTSessionStatus::ConnectionFailed, "tips_connect_device_failed", false},
    {"ServerClosesAfterTheLogin", [](ZTFaxTestServer &s, ZTDeviceEndpoint &) { s.setFault(ZTFaxTestServer::kLoginStep, Fault::Close); },
     ZTSessionStatus::ConnectionFailed, "tips_connect_device_failed", true},
    {"RefusedPort", [](ZTFaxTestServer &, ZTDeviceEndpoint &e) { e.localPortBase = quint16(closedPort() - 6); },
     ZTSessionStatus::ConnectionFailed, "tips_connect_device_failed", false},
    {"SilentServer", [](ZTFaxTestServer &s, ZTDeviceEndpoint &) { s.setFault(ZTFaxTestServer::kGreetingStep, Fault::Silence); },
     ZTSessionStatus::ConnectionFailed, "tips_connect_device_failed", false},
    {"SilentAfterTheLogin", [](ZTFaxTestServer &s, ZTDeviceEndpoint &) { s.setFault(ZTFaxTestServer::kLoginStep, Fault::Silence); },
     ZTSessionStatus::ConnectionFailed, "tips_connect_device_failed", true},
};

// The case names become the test names, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(Outcomes, ZTDeviceSessionStatusTest, ::testing::ValuesIn(kStatusCases),
                         ZTTestCaseName(&StatusCase::name));

struct ChunkingCase
{
    const char *name;
    int chunkSize;
};

void PrintTo(const ChunkingCase &c, std::ostream *os) { *os << c.name; }

class ZTDeviceSessionReassemblyTest : public ZTDeviceSessionTest, public ::testing::WithParamInterface<ChunkingCase>
{
};

TEST_P(ZTDeviceSessionReassemblyTest, JoinsAReplyDeliveredInChunks)
{
    // U+4E00 and U+0100 have a zero low byte: cut after it, a chunk ends in 00 00
    // in the middle of the reply.
    const QString text = QStringLiteral("<FEEDBACK>OK</FEEDBACK><NAME>A\u4E00\u0100B</NAME>");
    server.setHandler(QStringLiteral("ECHO"), [&](ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &) {
        connection.reply(text);
    });
    // Every ECHO reply is split into pieces of this many bytes; 3 puts cuts inside two-byte units.
    server.setReplyChunking(QStringLiteral("ECHO"), GetParam().chunkSize, 2);
    start(true);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    // The data includes the closing zero unit, so the reply is the text plus QChar(0), encoded.
    EXPECT_EQ(outcome.data, ZTFaxTestServer::encode(text + QChar(0)));
}

INSTANTIATE_TEST_SUITE_P(Chunks, ZTDeviceSessionReassemblyTest,
                         ::testing::Values(ChunkingCase{"OneByteAtATime", 1}, ChunkingCase{"SplitInsideCharacters", 3}),
                         ZTTestCaseName(&ChunkingCase::name));

// A reply ends with a zero 16-bit unit that starts at an even offset; data that falls short is
// kept and joined to the next chunk.
TEST(ZTDeviceSessionFramingTest, CompletesAReplyOnlyOnAZeroUnitAtAUnitBoundary)
{
    struct Case
    {
        QList<QByteArray> chunks;
        QList<QByteArray> results; // empty: not complete yet
    };
    // Third case: 41 00 00 ends in two zero bytes at offsets 1 and 2, across units, so it is
    // incomplete; with 4e 00 00 joined on, offsets 4 and 5 form a zero unit, and the six bytes
    // come back as a whole. One 00 byte alone isn't even a full unit.
    const QList<Case> cases{
        {{QByteArray::fromHex("3c004100"), QByteArray::fromHex("3e000000")}, {{}, QByteArray::fromHex("3c0041003e000000")}},
        {{QByteArray::fromHex("3c000000")}, {QByteArray::fromHex("3c000000")}},
        {{QByteArray::fromHex("410000"), QByteArray::fromHex("4e0000")}, {{}, QByteArray::fromHex("4100004e0000")}},
        {{QByteArray::fromHex("41"), QByteArray::fromHex("000000")}, {{}, QByteArray::fromHex("41000000")}},
        {{QByteArray::fromHex("00")}, {{}}},
    };
    for (const Case &c : cases) {
        // A new session for each case, so data left over from one case can't complete the next.
        ZTDeviceSession session;
        for (qsizetype i = 0; i < c.chunks.size(); ++i)
            EXPECT_EQ(session.checkStringData(c.chunks.at(i), 1), c.results.at(i)) << c.chunks.at(i).toHex().toStdString();
    }
}

TEST(ZTDeviceSessionCallbackTest, FiresOneOutcomeAndReportsProgress)
{
    ZTDeviceSession session;
    QList<std::tuple<qint64, qint64, int>> progress;
    session.setProgressBlock([&](qint64 done, qint64 total, int percent) { progress.append({done, total, percent}); });
    session.performProgressBlock(3, 8);
    // Percent is 3 * 100 / 8 = 37.5, truncated to 37.
    EXPECT_EQ(progress, (QList<std::tuple<qint64, qint64, int>>{{3, 8, 37}}));

    int successes = 0;
    QList<std::pair<int, QString>> failures;
    auto failure = [&](int status, const QString &message) { failures.append({status, message}); };
    session.setSuccessBlock([&] { ++successes; });
    session.setFailureBlock(failure);
    // The first outcome clears both blocks, so the failure after it and the second success do
    // nothing.
    session.performSuccessBlock();
    session.performFailureBlock(7);
    session.performSuccessBlock();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(failures.isEmpty());

    // Set again before each call, because a fired outcome block is cleared.
    session.setFailureBlock(failure);
    session.performFailureBlock(25);
    session.setFailureBlock(failure);
    session.performFailureBlockWithError(QString());
    session.setFailureBlock(failure);
    session.performFailureBlockWithError(QStringLiteral("Line busy"));
    // Status 25 gets the ConnectionFailed message; an error with no text gets 18 and the
    // CommandFailed message; text given in the error replaces that message.
    EXPECT_EQ(failures, (QList<std::pair<int, QString>>{
                            {25, ZTSessionStatus::message(ZTSessionStatus::ConnectionFailed)},
                            {18, ZTSessionStatus::message(ZTSessionStatus::CommandFailed)},
                            {18, QStringLiteral("Line busy")},
                        }));
}

TEST(ZTDeviceSessionStatusMappingTest, MapsSocketErrorsToStatuses)
{
    // No error at all means an ordinary disconnect; refused, timed-out and unresolved connections
    // all count as ConnectionFailed.
    const QList<std::pair<std::optional<ZTSocketError>, int>> cases{
        {std::nullopt, ZTSessionStatus::Disconnected},
        {ZTSocketError{QAbstractSocket::RemoteHostClosedError, {}}, ZTSessionStatus::ClosedByServer},
        {ZTSocketError{QAbstractSocket::NetworkError, {}}, ZTSessionStatus::NetworkUnreachable},
        {ZTSocketError{QAbstractSocket::ConnectionRefusedError, {}}, ZTSessionStatus::ConnectionFailed},
        {ZTSocketError{QAbstractSocket::SocketTimeoutError, {}}, ZTSessionStatus::ConnectionFailed},
        {ZTSocketError{QAbstractSocket::HostNotFoundError, {}}, ZTSessionStatus::ConnectionFailed},
    };
    for (const auto &[error, status] : cases)
        EXPECT_EQ(ZTDeviceSession::statusFromSocketError(error), status);
}

} // namespace
