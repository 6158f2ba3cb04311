/*
 * Exercises ZTCloudService against ZTCloudServiceDouble, a local HTTPS server. The tests cover URL
 * building from the base setting, reading reply codes, posting forms, mapping faults to codes,
 * trusting the service's CA and cancelling requests. The fixture requires the double to be
 * listening. It resets "CloudRequestTimeout" to 0 after every test so that a short time-out cannot
 * leak into the next one.
 */
#include "Service/Cloud/ZTCloudService.h"

#include "Foundation/ZTAppSettings.h"
#include "support/Cloud/ZTCloudServiceDouble.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QTest>
#include <optional>

namespace {

// The time-out of requests that are cancelled while the server stalls.
constexpr int kStallTimeoutMs = 1000;

// Records what postForm's callback handed back: the code and the reply object.
struct Answer
{
    int code = -1;
    QJsonObject reply;
};

class ZTCloudServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_cloud.server().isListening()) << m_cloud.server().errorString().toStdString(); }
    void TearDown() override { ZTAppSettings::setValue(QStringLiteral("CloudRequestTimeout"), 0); }

    // Posts and then waits up to 15 s for the callback. If the callback never comes, the test
    // records a failure naming the path and nullopt is returned.
    std::optional<Answer> post(ZTCloudService &service, const QString &path, const ZTCloudService::Parameters &parameters)
    {
        std::optional<Answer> answer;
        service.postForm(path, parameters, [&answer](int code, const QJsonObject &reply) { answer = {code, reply}; });
        EXPECT_TRUE(ZTWaitUntil([&] { return answer.has_value(); }, 15000)) << qPrintable(path);
        return answer;
    }

    ZTCloudServiceDouble m_cloud;
};

// Whether or not the base has a trailing slash or a path segment, and whether or not the path has
// a leading slash, exactly one slash joins them.
TEST(ZTCloudServiceURLTest, PathsResolveBelowTheBasePath)
{
    const struct
    {
        const char *base;
        const char *path;
        const char *expected;
    } cases[] = {
        {"https://cloud.example:8888/", "users/login", "https://cloud.example:8888/users/login"},
        {"https://cloud.example:8888", "users/login", "https://cloud.example:8888/users/login"},
        {"https://cloud.example:8888/api", "users/login", "https://cloud.example:8888/api/users/login"},
        {"https://cloud.example:8888/api/", "/devices/synchronize", "https://cloud.example:8888/api/devices/synchronize"},
    };
    // The base URL is a global setting, so it is saved here and restored after the loop; EXPECT
    // failures do not abort the loop, so the restore still runs.
    const QUrl saved = ZTAppSettings::cloudServiceURL();
    for (const auto &c : cases) {
        ZTAppSettings::setCloudServiceURL(QUrl(QString::fromLatin1(c.base)));
        EXPECT_EQ(ZTCloudService::urlForPath(QString::fromLatin1(c.path)).toString(), QString::fromLatin1(c.expected))
            << c.base << " + " << c.path;
    }
    ZTAppSettings::setCloudServiceURL(saved);
}

// Integers and numeric strings give their value. Null, non-numeric strings, fractions, booleans
// and 1e300, which lies outside the int range, all give CodeMissing.
TEST(ZTCloudServiceCodeTest, ReplyCodeIsAnIntegerElseMissing)
{
    const struct
    {
        QJsonObject reply;
        int code;
    } cases[] = {
        {{{"code", 0}}, 0},
        {{{"code", 1005}}, 1005},
        {{{"code", "1006"}}, 1006},
        {{}, ZTCloudService::CodeMissing},
        {{{"code", QJsonValue::Null}}, ZTCloudService::CodeMissing},
        {{{"code", "none"}}, ZTCloudService::CodeMissing},
        {{{"code", 1.5}}, ZTCloudService::CodeMissing},
        {{{"code", true}}, ZTCloudService::CodeMissing},
        {{{"code", 1e300}}, ZTCloudService::CodeMissing},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTCloudService::codeOfReply(c.reply), c.code) << QJsonDocument(c.reply).toJson().constData();
}

TEST_F(ZTCloudServiceTest, PostsAFormWithTheClientHeadersAndHandsBackTheReply)
{
    // The password's &, =, space and + must come through form encoding intact for the double to
    // accept this account's login.
    m_cloud.addAccount({.number = "13800000001", .password = "p&w=1 +", .nickname = "Ann"});
    ZTCloudService service;

    const auto answer =
        post(service, "users/login", {{"type", "number"}, {"number", "13800000001"}, {"password", "p&w=1 +"}});

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 0);
    EXPECT_EQ(answer->reply["data"].toObject()["nickname"].toString(), "Ann");
    ASSERT_EQ(m_cloud.requestCount("users/login"), 1);
    const ZTHttpsTestRequest request = m_cloud.requests("users/login").first();
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_FALSE(request.header("Accept-Language").isEmpty());
    EXPECT_TRUE(request.header("User-Agent").contains('/'));
}

// A reply without a code maps to CodeMissing. HTTP 500, a non-JSON body and a stalled server all
// map to CodeTransportFailure.
TEST_F(ZTCloudServiceTest, FaultsBecomeTheCallersCodes)
{
    const struct
    {
        const char *name;
        ZTCloudServiceDouble::Fault fault;
        int code;
    } cases[] = {
        {"missing code", ZTCloudServiceDouble::Fault::MissingCode, ZTCloudService::CodeMissing},
        {"HTTP 500", ZTCloudServiceDouble::Fault::ServerError, ZTCloudService::CodeTransportFailure},
        {"not JSON", ZTCloudServiceDouble::Fault::NotJSON, ZTCloudService::CodeTransportFailure},
        {"stall", ZTCloudServiceDouble::Fault::Stall, ZTCloudService::CodeTransportFailure},
    };
    ZTCloudService service;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A short time-out only where it is meant to fire: a slow answer on a
        // loaded machine must not turn another fault into a time-out.
        const bool stalls = c.fault == ZTCloudServiceDouble::Fault::Stall;
        // 300 ms for the stall case, otherwise 0, the same value TearDown restores.
        ZTAppSettings::setValue(QStringLiteral("CloudRequestTimeout"), stalls ? 300 : 0);
        m_cloud.setFault(c.fault, "users/verifyCode");
        const auto answer = post(service, "users/verifyCode", {{"type", "number"}, {"number", "1"}, {"code", "1"}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, c.code);
    }
    // With the fault cleared, the same service gets a real answer again, so no fault carries over
    // to later requests.
    m_cloud.setFault(ZTCloudServiceDouble::Fault::None, "users/verifyCode");
    ZTAppSettings::setValue(QStringLiteral("CloudRequestTimeout"), 0);
    const auto healthy = post(service, "users/verifyCode", {{"type", "number"}, {"number", "1"}, {"code", "1"}});
    ASSERT_TRUE(healthy);
    EXPECT_EQ(healthy->code, ZTCloudService::CodeNoVerificationCode);
}

// An empty bundle path leaves only the system store, which does not know the double's CA, and a
// stranger's CA fails too. Only the double's own bundle lets the request through, and it then
// answers CodeAccountInexistent because no account "1" exists.
TEST_F(ZTCloudServiceTest, TrustsTheServiceOnlyThroughTheCASetting)
{
    const auto strangerCA = ZTTestCertificateAuthority::create();
    ASSERT_TRUE(strangerCA->isValid());
    const struct
    {
        const char *name;
        QString caBundlePath;
        int code;
    } cases[] = {
        {"system store only", QString(), ZTCloudService::CodeTransportFailure},
        {"another CA", strangerCA->caBundlePath(), ZTCloudService::CodeTransportFailure},
        {"the service's CA", m_cloud.server().authority().caBundlePath(), ZTCloudService::CodeAccountInexistent},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZTAppSettings::setCABundlePath(c.caBundlePath);
        ZTCloudService service; // no connection carried over from another case
        const auto answer = post(service, "users/login", {{"type", "number"}, {"number", "1"}, {"password", "x"}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, c.code);
    }
}

TEST_F(ZTCloudServiceTest, CancelledRequestsCallNothing)
{
    // Long enough for both requests to reach the server first, however loaded
    // the machine; the wait below outlasts it.
    ZTAppSettings::setValue(QStringLiteral("CloudRequestTimeout"), kStallTimeoutMs);
    // No path is given, so the stall applies to both requests.
    m_cloud.setFault(ZTCloudServiceDouble::Fault::Stall);
    ZTCloudService service;
    int callbacks = 0;
    const ZTCloudService::RequestID login =
        service.postForm("users/login", {}, [&](int, const QJsonObject &) { ++callbacks; });
    service.postForm("users/verifyCode", {}, [&](int, const QJsonObject &) { ++callbacks; });
    // Both requests must be running at the server before cancelling; otherwise the count checks
    // below would measure requests that had not started.
    ASSERT_TRUE(m_cloud.server().waitForRequests(2));

    // Cancelling one request removes it from the running count at once, and the other keeps
    // running.
    service.cancelRequest(login);
    EXPECT_FALSE(service.isRunning(login));
    EXPECT_EQ(service.runningRequestCount(), 1);
    service.cancelAllRequests();

    EXPECT_EQ(service.runningRequestCount(), 0);
    QTest::qWait(kStallTimeoutMs + 200); // past the time-out the requests would have met
    EXPECT_EQ(callbacks, 0);
}

} // namespace
