/*
 * Tests ZTHTTPClient against a local HTTPS test server that offers routes, request recording and
 * canned faulty replies. The fixture's postForm() sends a form, waits for the JSON or failure
 * callback and returns whatever arrived as an Outcome. The tests cover form and JSON bodies, raw
 * GET replies, each way a reply can fail, redirects that would resend a password, trust that comes
 * only from the CA bundle setting, refusal of plain http, and cancellation. That includes a client
 * deleted from inside its own callback. runningRequestCount() is checked to reach zero once
 * requests have ended.
 */
#include "Network/HTTP/ZTHTTPClient.h"

#include "Foundation/ZTAppSettings.h"
#include "Network/HTTP/ZTHTTPTrustStore.h"
#include "support/Https/ZTHttpsTestServer.h"

#include "support/ZTTestCaseName.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The time-out of requests cancelled while the server stalls: long enough for
// them to reach the server first on a loaded machine; the tests wait past it.
constexpr int kStallTimeoutMs = 1000;

// What one request ended with.
struct Outcome
{
    std::optional<QJsonObject> json;
    std::optional<QByteArray> data;
    std::optional<ZTHTTPError> error;
    // A request counts as done once any one of the three results is set.
    bool done() const { return json || data || error; }
};

class ZTHTTPClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The streamed error string shows why the server could not listen.
        ASSERT_TRUE(m_server.isListening()) << m_server.errorString().toStdString();
        m_server.trustInClients();
    }

    ZTHTTPClient::JSONSuccess onJSON(Outcome &outcome)
    {
        // Captures the outcome by reference, so the outcome must outlive the request; postForm()
        // ensures this by waiting before it returns.
        return [&outcome](const QJsonObject &reply) { outcome.json = reply; };
    }
    ZTHTTPClient::Failure onFailure(Outcome &outcome)
    {
        return [&outcome](const ZTHTTPError &error) { outcome.error = error; };
    }
    Outcome postForm(const QString &path, const ZTHTTPClient::Parameters &parameters = {})
    {
        Outcome outcome;
        m_client.postForm(m_server.url(path), parameters, onJSON(outcome), onFailure(outcome));
        // An EXPECT rather than an ASSERT, so a timed-out wait still returns the empty outcome and
        // the caller's own checks show what is missing.
        EXPECT_TRUE(ZTWaitUntil([&] { return outcome.done(); }, 30000));
        return outcome;
    }

    ZTHttpsTestServer m_server;
    ZTHTTPClient m_client;
};

TEST_F(ZTHTTPClientTest, PostsAFormBodyThatKeepsSeparatorsAsData)
{
    m_server.route("POST", "/users/login", ZTHttpsTestResponse::json({{"code", 0}, {"data", QJsonObject{{"nickname", "Ann"}}}}));
    m_client.setRawHeader("Accept-Language", "en-GB, de");

    // The values hold &, =, +, % and spaces, plus a non-ASCII letter; each must arrive decoded
    // unchanged, so none may split a field or merge two.
    const Outcome outcome = postForm(QStringLiteral("/users/login"),
                                     {{"number", "+49 30&x=1"}, {"password", "p@ss w=rd+%"}, {"nickname", "Zoë"}});

    ASSERT_TRUE(outcome.json);
    EXPECT_EQ(outcome.json->value("data").toObject().value("nickname").toString(), "Ann");
    ASSERT_EQ(m_server.requestCount(), 1);
    const ZTHttpsTestRequest &request = m_server.requests().first();
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // The header set once on the client goes out with the request, and is looked up here in lower
    // case.
    EXPECT_EQ(request.header("accept-language"), "en-GB, de");
    EXPECT_EQ(request.formValue("number"), "+49 30&x=1");
    EXPECT_EQ(request.formValue("password"), "p@ss w=rd+%");
    EXPECT_EQ(request.formValue("nickname"), QStringLiteral("Zoë"));
    EXPECT_EQ(m_client.runningRequestCount(), 0);
}

TEST_F(ZTHTTPClientTest, PostsJSONAndGetsRawBytes)
{
    m_server.route("POST", "/devices/synchronize", [](const ZTHttpsTestRequest &request) {
        // Replies with the size of the devices array it received, so a code of 2 shows the JSON
        // body arrived whole.
        return ZTHttpsTestResponse::json({{"code", request.json().value("devices").toArray().size()}});
    });
    m_server.route("GET", "/", [](const ZTHttpsTestRequest &request) {
        // Echoes the svrid query value as a plain-text body, which the GET success callback must
        // receive as raw bytes.
        return ZTHttpsTestResponse::text("10.1.2.3:" + request.query.queryItemValue("svrid").toUtf8());
    });

    Outcome posted;
    m_client.postJSON(m_server.url("/devices/synchronize"), {{"devices", QJsonArray{QJsonObject{}, QJsonObject{}}}},
                      onJSON(posted), onFailure(posted));
    Outcome fetched;
    m_client.get(m_server.url("/?act=getremoteip2&svrid=AB12"),
                 [&](const QByteArray &body) { fetched.data = body; }, onFailure(fetched));
    // Both requests are in flight on the same client at once.
    ASSERT_TRUE(ZTWaitUntil([&] { return posted.done() && fetched.done(); }, 10000));

    ASSERT_TRUE(posted.json);
    EXPECT_EQ(posted.json->value("code").toInt(), 2);
    ASSERT_TRUE(fetched.data);
    EXPECT_EQ(*fetched.data, "10.1.2.3:AB12");
}

struct FaultCase
{
    const char *name;
    ZTHttpsTestResponse reply;
    ZTHTTPError::Kind kind;
    int httpStatus;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const FaultCase &c, std::ostream *os)
{
    *os << c.name;
}

class ZTHTTPClientFaultTest : public ZTHTTPClientTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(ZTHTTPClientFaultTest, EndsInOneFailure)
{
    m_server.route("POST", "/fault", GetParam().reply);
    // Only the stall needs a short time-out; the others must not race it on a busy machine.
    m_client.setTimeout(GetParam().kind == ZTHTTPError::Kind::TimedOut ? 300ms : 20s);

    const Outcome outcome = postForm(QStringLiteral("/fault"), {{"password", "secret-pw"}});

    ASSERT_TRUE(outcome.error);
    EXPECT_FALSE(outcome.json);
    EXPECT_EQ(outcome.error->kind, GetParam().kind);
    EXPECT_EQ(outcome.error->httpStatus, GetParam().httpStatus);
    // The error message must not echo the password from the form.
    EXPECT_FALSE(outcome.error->message.contains("secret-pw"));
    EXPECT_EQ(m_client.runningRequestCount(), 0);
}

// Each instance is named by its name field. Every reply must end in exactly one failure of the
// given kind: HTTPStatus for error statuses, InvalidJSON for a body that is not a JSON object
// (including an empty one or an array), TimedOut with status 0 for a stall, and Transport with
// status 200 for a reply cut short or one byte over kMaxReplyBytes.
INSTANTIATE_TEST_SUITE_P(
    Faults, ZTHTTPClientFaultTest,
    ::testing::Values(
        FaultCase{"ServerError", ZTHttpsTestResponse::serverError(), ZTHTTPError::Kind::HTTPStatus, 500},
        FaultCase{"NotFound", ZTHttpsTestResponse::text("", 404), ZTHTTPError::Kind::HTTPStatus, 404},
        FaultCase{"NotJSON", ZTHttpsTestResponse::notJSON(), ZTHTTPError::Kind::InvalidJSON, 200},
        FaultCase{"JSONArray", ZTHttpsTestResponse::text("[1,2]"), ZTHTTPError::Kind::InvalidJSON, 200},
        FaultCase{"EmptyBody", ZTHttpsTestResponse::text(""), ZTHTTPError::Kind::InvalidJSON, 200},
        FaultCase{"Stall", ZTHttpsTestResponse::stall(), ZTHTTPError::Kind::TimedOut, 0},
        FaultCase{"CloseMidReply", ZTHttpsTestResponse::closeMidReply(), ZTHTTPError::Kind::Transport, 200},
        FaultCase{"TooLarge", ZTHttpsTestResponse::text(QByteArray(ZTHTTPClient::kMaxReplyBytes + 1, ' ')),
                  ZTHTTPError::Kind::Transport, 200}),
                         ZTTestCaseName(&FaultCase::name));

// A redirect resends the POST body (the login's carries the password), so
// only one back to the origin that was asked is followed.
TEST_F(ZTHTTPClientTest, FollowsARedirectOnlyToTheSameOrigin)
{
    ZTHttpsTestServer elsewhere;
    ASSERT_TRUE(elsewhere.isListening()) << elsewhere.errorString().toStdString();
    elsewhere.setFallback([](const ZTHttpsTestRequest &) { return ZTHttpsTestResponse::json({{"code", 0}}); });
    m_server.route("POST", "/users/moved", ZTHttpsTestResponse::json({{"code", 0}}));

    const struct
    {
        const char *name;
        QUrl target;
        bool followed;
    } cases[] = {
        {"same origin", m_server.url("/users/moved"), true},
        {"another port", elsewhere.url("/users/login"), false},
        {"another host name", QUrl(QStringLiteral("https://localhost:%1/users/moved").arg(m_server.port())), false},
        {"plain http", QUrl(QStringLiteral("http://127.0.0.1:%1/users/moved").arg(m_server.port())), false},
    };
    // Origin means scheme, host name and port, so another port, the host written as localhost, or
    // plain http each stop the redirect.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The routes persist between cases; only the recorded requests are cleared.
        m_server.clearRequests();
        elsewhere.clearRequests();
        // A 307 keeps the method and body, so following it resends the password.
        ZTHttpsTestResponse redirect = ZTHttpsTestResponse::text("", 307);
        redirect.headers.append({"Location", c.target.toEncoded()});
        m_server.route("POST", "/users/login", redirect);

        const Outcome outcome = postForm(QStringLiteral("/users/login"), {{"password", "secret-pw"}});

        // The other server must never be contacted, in any case.
        EXPECT_EQ(elsewhere.requestCount(), 0);
        if (c.followed) {
            EXPECT_TRUE(outcome.json);
            ASSERT_EQ(m_server.requestCount(), 2);
            EXPECT_EQ(m_server.requests().last().path, "/users/moved");
            // A redirect followed within the same origin delivers the body, password included,
            // again at the new path.
            EXPECT_EQ(m_server.requests().last().formValue("password"), "secret-pw");
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_FALSE(outcome.json);
            EXPECT_EQ(m_server.requestCount(), 1);
        }
        EXPECT_EQ(m_client.runningRequestCount(), 0);
    }
}

TEST_F(ZTHTTPClientTest, TrustsTheServerOnlyThroughTheCABundleSetting)
{
    m_server.route("POST", "/ping", ZTHttpsTestResponse::json({{"code", 0}}));
    const auto strangerCA = ZTTestCertificateAuthority::create();
    ASSERT_TRUE(strangerCA->isValid());

    const struct
    {
        const char *name;
        QString caBundlePath;
        bool trusted;
    } cases[] = {
        {"system store only", QString(), false},
        {"another CA", strangerCA->caBundlePath(), false},
        {"missing bundle file", QStringLiteral("/nonexistent/ca.pem"), false},
        {"the server's CA", m_server.authority().caBundlePath(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty path only the system store is used, and it does not know the test server's
        // CA; a missing bundle file adds nothing either.
        ZTAppSettings::setCABundlePath(c.caBundlePath);
        ZTHTTPClient client; // a fresh connection pool: no session carried over
        Outcome outcome;
        client.postForm(m_server.url("/ping"), {}, onJSON(outcome), onFailure(outcome));
        ASSERT_TRUE(ZTWaitUntil([&] { return outcome.done(); }, 10000));
        EXPECT_EQ(outcome.json.has_value(), c.trusted);
        if (!c.trusted) {
            ASSERT_TRUE(outcome.error);
            // A rejected certificate surfaces as a Transport error, not as an HTTP status.
            EXPECT_EQ(outcome.error->kind, ZTHTTPError::Kind::Transport);
        }
    }
}

TEST_F(ZTHTTPClientTest, AddsTheCABundleToTheSystemStore)
{
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    const QList<QSslCertificate> trusted =
        ZTHTTPTrustStore::sslConfiguration(m_server.authority().caBundlePath()).caCertificates();

    EXPECT_TRUE(trusted.contains(m_server.authority().caCertificate()));
    // The bundle adds exactly one certificate to the system list, so it extends the store rather
    // than replacing it.
    EXPECT_EQ(trusted.size(), system.size() + 1);
}

TEST_F(ZTHTTPClientTest, SendsNothingToAnAddressThatIsNotHttps)
{
    QUrl plain = m_server.url("/ping");
    plain.setScheme("http");

    Outcome outcome;
    m_client.postForm(plain, {{"password", "pw"}}, onJSON(outcome), onFailure(outcome));
    EXPECT_FALSE(outcome.done()); // failures arrive from the event loop, never inside the call
    ASSERT_TRUE(ZTWaitUntil([&] { return outcome.done(); }, 5000));

    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, ZTHTTPError::Kind::Transport);
    // Nothing reaches the server over plain http.
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(ZTHTTPClientTest, CancelledRequestsCallNothing)
{
    m_server.route("POST", "/stall", ZTHttpsTestResponse::stall());
    m_client.setTimeout(std::chrono::milliseconds(kStallTimeoutMs));
    int callbacks = 0;
    // A generic lambda fits both the success and the failure signature, so one counter sees any
    // callback.
    const auto count = [&](auto &&...) { ++callbacks; };
    m_client.postForm(m_server.url("/stall"), {}, count, count);
    ASSERT_TRUE(m_server.waitForRequests(1));
    // The plain http request fails without touching the network, but its failure is delivered
    // later, so it still counts as running.
    m_client.postForm(QUrl("http://127.0.0.1/refused"), {}, count, count); // its refusal is still queued
    EXPECT_EQ(m_client.runningRequestCount(), 2);

    m_client.cancelAllRequests();

    // Cancelling drops the count at once, before the event loop runs again.
    EXPECT_EQ(m_client.runningRequestCount(), 0);
    QTest::qWait(kStallTimeoutMs + 200); // past the time-out the request would have met
    // Neither the stalled request's time-out nor the queued refusal reaches a callback.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ZTHTTPClientTest, CancellingOneRequestLeavesTheOthersRunning)
{
    m_server.route("POST", "/stall", ZTHttpsTestResponse::stall());
    m_server.route("POST", "/quick", ZTHttpsTestResponse::json({{"code", 0}}));
    m_client.setTimeout(std::chrono::milliseconds(kStallTimeoutMs));
    int cancelledCallbacks = 0;
    const auto count = [&](auto &&...) { ++cancelledCallbacks; };
    const ZTHTTPClient::RequestID refused = m_client.postForm(QUrl("http://127.0.0.1/refused"), {}, count, count);
    EXPECT_TRUE(m_client.isRunning(refused));
    // Cancelled before its queued failure is delivered.
    m_client.cancelRequest(refused); // before its queued failure arrives
    const ZTHTTPClient::RequestID stalled = m_client.postForm(m_server.url("/stall"), {}, count, count);
    ASSERT_TRUE(m_server.waitForRequests(1));
    // The stalled request gets an ID distinct from the cancelled one.
    EXPECT_NE(stalled, refused);
    EXPECT_TRUE(m_client.isRunning(stalled));

    m_client.cancelRequest(stalled);
    m_client.cancelRequest(stalled); // twice is harmless

    EXPECT_FALSE(m_client.isRunning(stalled));
    EXPECT_FALSE(m_client.isRunning(refused));
    // A new request on the same client still completes after both cancels.
    const Outcome quick = postForm("/quick");
    EXPECT_TRUE(quick.json);
    QTest::qWait(kStallTimeoutMs + 200); // past the time-out the stalled request would have met
    EXPECT_EQ(cancelledCallbacks, 0);
}

TEST_F(ZTHTTPClientTest, ACallbackMayDeleteTheClient)
{
    m_server.route("POST", "/quick", ZTHttpsTestResponse::json({{"code", 0}}));
    m_server.route("POST", "/stall", ZTHttpsTestResponse::stall());
    auto *client = new ZTHTTPClient;
    int stalledCallbacks = 0;
    bool quickAnswered = false;
    // This request is still pending when the client is deleted, so neither of its callbacks may
    // run afterwards.
    client->postForm(m_server.url("/stall"), {}, [&](auto &&) { ++stalledCallbacks; },
                     [&](auto &&) { ++stalledCallbacks; });
    client->postForm(
        m_server.url("/quick"), {},
        [&](const QJsonObject &) {
            quickAnswered = true;
            delete client; // logout from inside a reply
        },
        [](const ZTHTTPError &) {});

    ASSERT_TRUE(ZTWaitUntil([&] { return quickAnswered; }, 10000));
    // Gives the event loop time to deliver anything still queued for the deleted client.
    QTest::qWait(100);
    EXPECT_EQ(stalledCallbacks, 0);
}

} // namespace
