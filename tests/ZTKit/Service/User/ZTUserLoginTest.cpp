/*
 * Runs logins of user models through a table of parameterized cases and through focused tests,
 * checking the answered code and user, which account becomes the DAO's current user, and whether
 * fake fax and device managers were made and started. Each LoginCase's prepare callback stores
 * rows and configures the cloud-service double, then returns the form model. The parameterized
 * body logs that model in through the fixture's login helper and compares the outcome with the
 * row. Other tests cover the parameters sent to the service, the password text stored,
 * cancellation of a login in flight, keeping passwords out of the log, and local password
 * matching.
 */
#include "ZTUserSessionFixture.h"

#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Service/Cloud/ZTCloudService.h"
#include "support/ZTLogTail.h"
#include "support/ZTTestCaseName.h"

#include <QTest>

namespace {

using Fault = ZTCloudServiceDouble::Fault;

// Who a login case expects back.
enum class LoginAnswer { Nobody, TheModel, Account };

// One row of the login table; prepare runs inside the test, so every case starts from the
// fixture's fresh database and double.
struct LoginCase
{
    const char *name;
    // Sets up the rows and the service; answers the login model.
    std::function<ZTUserModelPtr(class ZTUserLoginTableTest &test)> prepare;
    // Expected outcome code; the body treats 0 alone as success and only then checks that a
    // session started.
    quint64 code;
    // Which user pointer the callback must answer, compared by identity or by stored row.
    LoginAnswer answer;
    // Every case expecting code 0 needs this set, since the expected event strings are built from
    // it and the fakes are named after the session's account.
    QString account = QString(); // the name of the stored account answered (LoginAnswer::Account)
};

// Lets gtest print a parameter by its case name instead of its raw bytes.
void PrintTo(const LoginCase &c, std::ostream *os) { *os << c.name; }

// Re-exports the fixture's protected helpers so the free-standing prepare lambdas can call them
// through the test reference.
class ZTUserLoginTableTest : public ZTUserSessionFixture, public ::testing::WithParamInterface<LoginCase>
{
public:
    using ZTUserSessionFixture::localAccount;
    using ZTUserSessionFixture::storedCloudAccount;
    using ZTUserSessionFixture::typed;
    ZTCloudServiceDouble &cloud() { return m_cloud; }
    ZTDAO &dao() { return m_db.dao(); }
    // A port nobody listens on: the service cannot be reached.
    void makeServiceUnreachable() { ZTAppSettings::setCloudServiceURL(QUrl("https://127.0.0.1:1/")); }
    // Overwrites the stored password column with an exact form, such as a digest or clear text. An
    // ASSERT here leaves only this helper, so the test goes on.
    void setStoredPassword(const ZTUserModelPtr &user, const QString &stored)
    {
        user->setPassword(stored);
        ASSERT_TRUE(user->updateWithColumns({"password"}));
    }
};

TEST_P(ZTUserLoginTableTest, AnswersAndStartsTheSessionOnlyOnSuccess)
{
    const LoginCase &c = GetParam();
    // Prepare runs before login, so rows, faults and the service URL are in place when the request
    // goes out.
    const ZTUserModelPtr model = c.prepare(*this);

    const auto outcome = login(model);

    // The helper answers nullopt only when the callback never came within its wait.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->code, c.code);
    switch (c.answer) {
    case LoginAnswer::Nobody:
        EXPECT_EQ(outcome->user, nullptr);
        break;
    // The unstored form object itself is answered, so the check is pointer identity.
    case LoginAnswer::TheModel:
        EXPECT_EQ(outcome->user, model);
        break;
    // A stored row is answered. For CloudSuccessWithTheStoredRow that is the existing row with its
    // own name "Ann before", not the service's nickname.
    case LoginAnswer::Account:
        ASSERT_TRUE(outcome->user);
        EXPECT_EQ(outcome->user->name(), c.account);
        EXPECT_GT(outcome->user->DBID(), 0);
        EXPECT_TRUE(dao().userList().contains(outcome->user));
        break;
    }
    // A success must leave exactly one session: the answered user is current, logged and first in
    // the list, one pair of managers was made, and the device manager started before the fax
    // manager.
    if (c.code == 0) {
        EXPECT_EQ(dao().user(), outcome->user);
        EXPECT_TRUE(outcome->user->isLogged());
        EXPECT_EQ(dao().userList().first(), outcome->user);
        ASSERT_EQ(faxManagers.size(), 1);
        EXPECT_EQ(dao().faxManager(), faxManagers.first());
        EXPECT_EQ(dao().deviceManager(), deviceManagers.first());
        EXPECT_EQ(events, QStringList({c.account + " device start", c.account + " fax start"}));
    } else {
        EXPECT_EQ(dao().user(), nullptr);
        EXPECT_TRUE(faxManagers.isEmpty());
    }
}

const LoginCase kLoginCases[] = {
    {"CloudSuccessWithTheStoredRow",
     [](ZTUserLoginTableTest &t) {
         // The service and a stored row share the number but differ in name and password; the
         // stored row is answered, not a new one.
         t.cloud().addAccount({.number = "13800000001", .password = "pw", .nickname = "Ann"});
         t.storedCloudAccount("13800000001", "Ann before", "old");
         return t.typed("13800000001", "pw");
     },
     0, LoginAnswer::Account, "Ann before"},
    {"CloudSuccessStoresANewRow",
     [](ZTUserLoginTableTest &t) {
         // Only an e-mail is known to the service and no row exists, so the login stores a new row
         // named after the nickname.
         t.cloud().addAccount({.email = "ann@example.com", .password = "pw", .nickname = "Ann"});
         return t.typed("ann@example.com", "pw");
     },
     0, LoginAnswer::Account, "Ann"},
    {"CloudWrongPassword",
     [](ZTUserLoginTableTest &t) {
         t.cloud().addAccount({.number = "13800000001", .password = "pw", .nickname = "Ann"});
         return t.typed("13800000001", "nope");
     },
     1005, LoginAnswer::Nobody},
    {"UnknownAccountFallsBackToTheLocalTable",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("alice", "secret");
         // "ALICE" still finds "alice", so the local name lookup ignores case.
         return t.typed("ALICE", "secret");
     },
     0, LoginAnswer::Account, "alice"},
    {"UnknownEverywhere", [](ZTUserLoginTableTest &t) { return t.typed("nobody", "secret"); }, 1006,
     LoginAnswer::TheModel},
    {"LocalWrongPassword",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("alice", "secret");
         return t.typed("alice", "guess");
     },
     1005, LoginAnswer::TheModel},
    {"LocalWithoutPassword",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("alice", "secret");
         // An empty password answers no user, while a wrong one answers the form model.
         return t.typed("alice", "");
     },
     1005, LoginAnswer::Nobody},
    {"LocalRememberedPassword",
     [](ZTUserLoginTableTest &t) {
         const ZTUserModelPtr alice = t.localAccount("alice", "secret");
         // The form shows only the placeholder, so the login has to use the stored password.
         alice->updateDisplayPassword(); // the form shows the placeholder
         return alice;
     },
     0, LoginAnswer::Account, "alice"},
    {"UnreachableServiceLocalAccount",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("alice", "secret");
         t.makeServiceUnreachable();
         return t.typed("alice", "secret");
     },
     0, LoginAnswer::Account, "alice"},
    {"UnreachableServiceCloudAccount",
     [](ZTUserLoginTableTest &t) {
         // A stored cloud row gets code 2 and no user when the service is unreachable; only local
         // rows fall back.
         const ZTUserModelPtr ann = t.storedCloudAccount("13800000001", "Ann", "pw");
         t.makeServiceUnreachable();
         return ann;
     },
     2, LoginAnswer::Nobody},
    {"MissingCode",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("alice", "secret");
         // A reply without a code gives code 1 even for a local account, whereas a server error
         // lets a local account fall back.
         t.cloud().setFault(Fault::MissingCode, "users/login");
         return t.typed("alice", "secret");
     },
     1, LoginAnswer::Nobody},
    {"ServerErrorCloudAccount",
     [](ZTUserLoginTableTest &t) {
         const ZTUserModelPtr ann = t.storedCloudAccount("13800000001", "Ann", "pw");
         t.cloud().setFault(Fault::ServerError, "users/login");
         return ann;
     },
     2, LoginAnswer::Nobody},
    {"ServerErrorLocalAccountFallsBack",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("alice", "secret");
         t.cloud().setFault(Fault::ServerError, "users/login");
         return t.typed("alice", "secret");
     },
     0, LoginAnswer::Account, "alice"},
    {"UnderscoreIsNoWildcard",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("abc", "two");
         // In an SQL LIKE pattern "_" would match "b"; the expected miss shows the lookup compares
         // names literally.
         return t.typed("a_c", "two");
     },
     1006, LoginAnswer::TheModel},
    {"PercentIsNoWildcard",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("abc", "two");
         return t.typed("%", "two");
     },
     1006, LoginAnswer::TheModel},
    {"StoredDigestTypedAsPassword",
     [](ZTUserLoginTableTest &t) {
         const ZTUserModelPtr alice = t.localAccount("alice", "secret");
         t.setStoredPassword(alice, ZTString::ztMD5("secret"));
         // Typing the stored digest itself is refused, even though the stored form is the digest
         // of the right password.
         return t.typed("alice", ZTString::ztMD5("secret"));
     },
     1005, LoginAnswer::TheModel},
    {"StoredCipherTextTypedAsPassword",
     [](ZTUserLoginTableTest &t) {
         t.localAccount("alice", "secret");
         // Typing the stored cipher text is refused like a wrong password.
         return t.typed("alice", ZTString::aes128Encrypt("secret"));
     },
     1005, LoginAnswer::TheModel},
    {"PasswordStoredAsDigest",
     [](ZTUserLoginTableTest &t) {
         const ZTUserModelPtr alice = t.localAccount("alice", "secret");
         // A clear password typed against a stored digest is accepted, and so is one against clear
         // text below.
         t.setStoredPassword(alice, ZTString::ztMD5("secret"));
         return t.typed("alice", "secret");
     },
     0, LoginAnswer::Account, "alice"},
    {"PasswordStoredInTheClear",
     [](ZTUserLoginTableTest &t) {
         const ZTUserModelPtr alice = t.localAccount("alice", "secret");
         t.setStoredPassword(alice, "secret");
         return t.typed("alice", "secret");
     },
     0, LoginAnswer::Account, "alice"},
};

// ZTTestCaseName builds each instance's name from LoginCase::name.
INSTANTIATE_TEST_SUITE_P(Logins, ZTUserLoginTableTest, ::testing::ValuesIn(kLoginCases),
                         ZTTestCaseName(&LoginCase::name));

using ZTUserLoginTest = ZTUserSessionFixture;

// The sent type is "email" for an e-mail name and "number" otherwise, even for "bob". A remembered
// cloud password is sent decrypted, a remembered local one as its stored cipher text.
TEST_F(ZTUserLoginTest, SendsTheAccountKindAndThePasswordThatStandsForTheForm)
{
    // The number is cleared and an e-mail set, so the parameters must come from the e-mail.
    const ZTUserModelPtr cloudByEmail = storedCloudAccount("", "Ann", "remembered");
    cloudByEmail->setPhoneNumber("");
    cloudByEmail->setEmail("ann@example.com");
    const ZTUserModelPtr local = localAccount("bob", "secret");
    local->updateDisplayPassword();

    const struct
    {
        const char *name;
        ZTUserModelPtr model;
        ZTCloudService::Parameters expected;
    } cases[] = {
        {"typed phone number", typed("13800000001", "pw"), {{"type", "number"}, {"number", "13800000001"}, {"password", "pw"}}},
        {"typed e-mail", typed("a@b.c", "pw"), {{"type", "email"}, {"email", "a@b.c"}, {"password", "pw"}}},
        {"remembered cloud password, decrypted", cloudByEmail,
         {{"type", "email"}, {"email", "ann@example.com"}, {"password", "remembered"}}},
        {"remembered local password, as stored", local,
         {{"type", "number"}, {"number", "bob"}, {"password", ZTString::aes128Encrypt("secret")}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTUserLogin::loginParameters(*c.model), c.expected) << c.name;
}

TEST_F(ZTUserLoginTest, CloudLoginTakesTheReplyAndRemembersAsAsked)
{
    m_cloud.addAccount({.number = "13800000001", .email = "ann@example.com", .password = "pw", .nickname = "Ann"});
    const ZTUserModelPtr model = typed("13800000001", "pw");
    // The auto-login flag must reach the stored row as 1.
    model->setIsAutoLogin(true);

    const auto outcome = login(model);

    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->code, 0u);
    const ZTUserModelPtr ann = outcome->user;
    EXPECT_EQ(ann->type(), ZTUserModel::TypeCloud);
    EXPECT_EQ(ann->email(), "ann@example.com");
    EXPECT_EQ(ann->displayPassword(), ZTUserModel::passwordPlaceholder());
    EXPECT_FALSE(ann->isUseDisplayPwd());
    // The sqlite3 quote() output puts text in single quotes and leaves integers bare, hence the
    // wrapped cipher text and the plain "1".
    EXPECT_EQ(storedText(ann->DBID(), "password"), "'" + ZTString::aes128Encrypt("pw") + "'");
    EXPECT_EQ(storedText(ann->DBID(), "isAutoLogin"), "1");
    EXPECT_EQ(storedText(ann->DBID(), "type"), "1");
}

TEST_F(ZTUserLoginTest, ACloudPasswordIsStoredOnlyWhenRemembered)
{
    m_cloud.addAccount({.number = "13800000001", .password = "pw", .nickname = "Ann"});
    m_cloud.addAccount({.number = "13800000002", .password = "pw2", .nickname = "Ben"});
    // Ben's row keeps a remembered password until the second login below, which does not ask to
    // remember.
    const ZTUserModelPtr ben = storedCloudAccount("13800000002", "Ben", "pw2"); // remembered before

    // The third argument false means the password is not remembered, so the stored column stays
    // empty, and logout leaves it so.
    const auto first = login(typed("13800000001", "pw", false));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->code, 0u);
    const qint64 ann = first->user->DBID();
    EXPECT_EQ(storedText(ann, "password"), "''");
    first->user->logout();
    EXPECT_EQ(storedText(ann, "password"), "''");

    const auto second = login(typed("13800000002", "pw2", false));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->code, 0u);
    EXPECT_EQ(second->user, ben);
    EXPECT_EQ(storedText(ben->DBID(), "password"), "''");
    // The running session still knows it, for a repeated login of the same account.
    EXPECT_EQ(ben->decryptedPassword(), "pw2");
    ben->logout();
    // Logout clears the in-memory password too.
    EXPECT_EQ(ben->password(), "");
}

TEST_F(ZTUserLoginTest, AStoredLocalAccountThatTheServiceKnowsBecomesASeparateCloudAccount)
{
    const ZTUserModelPtr local = localAccount("ann@example.com", "secret");
    local->updateDisplayPassword();
    // The service's password is the cipher text, because a remembered local login sends the stored
    // form.
    m_cloud.addAccount({.email = "ann@example.com", .password = ZTString::aes128Encrypt("secret"), .nickname = "Ann"});

    const auto outcome = login(local);

    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->code, 0u);
    EXPECT_NE(outcome->user, local);
    EXPECT_EQ(outcome->user->type(), ZTUserModel::TypeCloud);
    EXPECT_EQ(local->type(), ZTUserModel::TypeLocal);
    EXPECT_EQ(local->name(), "ann@example.com");
    // The local row's stored type stays 0; the login stores a separate cloud row.
    EXPECT_EQ(storedText(local->DBID(), "type"), "0");
}

TEST_F(ZTUserLoginTest, ANewerLoginCancelsTheOneInFlight)
{
    localAccount("alice", "secret");
    localAccount("bob", "secret");
    // Alice's request stalls on the server; waiting for it to arrive before lifting the fault
    // makes Bob's login the newer one.
    m_cloud.setFault(Fault::Stall, "users/login");
    int firstResults = 0;
    typed("alice", "secret")->login([&](quint64, const ZTUserModelPtr &) { ++firstResults; });
    ASSERT_TRUE(m_cloud.server().waitForRequests(1));
    m_cloud.setFault(Fault::None, "users/login");

    const auto second = login(typed("bob", "secret"));

    ASSERT_TRUE(second);
    EXPECT_EQ(second->code, 0u);
    EXPECT_EQ(m_db.dao().user()->name(), "bob");
    // Gives any late answer to Alice's login time to arrive; none may, and only Bob's session made
    // managers.
    QTest::qWait(200);
    EXPECT_EQ(firstResults, 0);
    EXPECT_EQ(faxManagers.size(), 1);
}

TEST_F(ZTUserLoginTest, LogoutCancelsALoginInFlight)
{
    localAccount("alice", "secret");
    // Alice's login is the server's first request, so Bob's stalled one is the second awaited
    // below.
    ASSERT_EQ(login(typed("alice", "secret"))->code, 0u);
    localAccount("bob", "secret");
    // Long enough for the login to reach the server first on a loaded machine.
    constexpr int stallTimeoutMs = 1000;
    // TearDown sets this setting back to 0 after the test.
    ZTAppSettings::setValue(QStringLiteral("CloudRequestTimeout"), stallTimeoutMs);
    m_cloud.setFault(Fault::Stall, "users/login");
    int results = 0;
    typed("bob", "secret")->login([&](quint64, const ZTUserModelPtr &) { ++results; });
    ASSERT_TRUE(m_cloud.server().waitForRequests(2));

    // Logging Alice out during Bob's stall must also drop Bob's pending login.
    m_db.dao().user()->logout();

    QTest::qWait(stallTimeoutMs + 200); // past the time-out, which would send bob to the local table
    EXPECT_EQ(results, 0);
    EXPECT_EQ(m_db.dao().user(), nullptr);
    EXPECT_EQ(faxManagers.size(), 1);
}

// The password goes through both a failing and a normal login and must appear in neither plain nor
// percent-encoded form.
TEST_F(ZTUserLoginTest, PasswordsNeverReachTheLog)
{
    const QString password = QStringLiteral("Very-Secret-Pw-42");
    ZTLogTail log;
    m_cloud.setFault(Fault::ServerError, "users/login");
    login(typed("13800000009", password));
    m_cloud.setFault(Fault::None, "users/login");
    login(typed("13800000009", password));

    EXPECT_FALSE(log.newText().isEmpty()); // the failures are logged...
    EXPECT_FALSE(log.newText().contains(password)); // ...without the password
    EXPECT_FALSE(log.newText().contains(QUrl::toPercentEncoding(password)));
}

// A typed password matches a stored digest, cipher text or clear text, but typing a stored form is
// refused. A remembered (untyped) value matches only when it is the stored form, and empty values
// never match.
TEST(ZTUserLoginPasswordTest, LocalPasswordForms)
{
    const QString digest = ZTString::ztMD5("secret");
    const QString cipher = ZTString::aes128Encrypt("secret");
    const struct
    {
        const char *name;
        QString stored;
        QString password;
        bool typed;
        bool matches;
    } cases[] = {
        {"typed, stored as digest", digest, "secret", true, true},
        {"typed, stored as cipher text", cipher, "secret", true, true},
        {"typed, stored in the clear", "secret", "secret", true, true},
        {"typed digest", digest, digest, true, false},
        {"typed cipher text", cipher, cipher, true, false},
        {"remembered stored form", cipher, cipher, false, true},
        {"wrong password", cipher, "Secret", true, false},
        {"empty password", "", "", true, false},
        {"nothing stored", "", "secret", true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTUserLogin::localPasswordMatches(c.stored, c.password, c.typed), c.matches) << c.name;
}

} // namespace
