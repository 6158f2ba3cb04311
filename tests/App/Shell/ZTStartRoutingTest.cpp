/*
 * Tests how the initial window routes at start-up once the store's account list is loaded. It logs
 * in the first listed account that is recently used, auto-login and remember-password, starting
 * one session and showing the home window; in every other case it opens the login window. Either
 * way the initial window closes itself. The session maker is replaced by one that counts sessions,
 * so a test can tell whether a login was tried, and a maker that returns no managers shows that a
 * refused session falls back to the login window.
 */
#include "Home/MVHomeWindowController.h"
#include "Model/User/ZTUserModel.h"
#include "Service/User/ZTSessionManagerFactory.h"
#include "Shell/ZTInitalWindowController.h"
#include "ZTShellDoubles.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"

#include <gtest/gtest.h>

namespace {

// One account to register, with the recently-used, auto-login and remember-password flags that
// addAccounts gives it afterwards.
struct Account
{
    const char *name;
    bool recent, autoLogin, remember;
};

struct RoutingCase
{
    const char *label;
    std::vector<Account> accounts;
    const char *loggedIn; // null: the login window opens
};

// gtest calls this to print a parameter, so a failure names the case by its label instead of
// dumping its fields.
void PrintTo(const RoutingCase &routing, std::ostream *out)
{
    *out << routing.label;
}

class ZTStartRoutingTest : public ::testing::TestWithParam<RoutingCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        // Counts every session the routing starts; the two fake managers let a session start
        // without any fax server.
        ZTSessionManagerFactory::setMaker([this](const ZTUserModelPtr &) {
            ++sessions;
            return ZTSessionManagers{std::make_shared<ZTFakeFaxManager>(), std::make_shared<ZTFakeDeviceManager>()};
        });
    }
    void TearDown() override
    {
        // Routing may have logged an account in; logging it out ends that session before the next
        // case.
        if (const ZTUserModelPtr user = db.dao().user())
            user->logout();
        // Clearing the maker keeps later tests from calling a lambda that captures this finished
        // fixture.
        ZTSessionManagerFactory::setMaker({});
    }

    // Registers every account first (registering marks the new account as the
    // recently used one), then gives each the case's flags, in the case's order.
    void addAccounts(const std::vector<Account> &accounts)
    {
        QList<ZTUserModelPtr> users;
        for (const Account &account : accounts) {
            auto user = ZTUserModel::newUser();
            user->setName(QString::fromLatin1(account.name));
            user->setDisplayPassword(QStringLiteral("secret"));
            ASSERT_TRUE(user->localReigster());
            users << user;
        }
        // Clearing before re-appending keeps each account in the list once and in case order,
        // which FirstInListOrderWins depends on.
        db.dao().userList().clear();
        for (qsizetype i = 0; i < users.size(); ++i) {
            users[i]->setIsRecentUsed(accounts[i].recent);
            users[i]->setIsAutoLogin(accounts[i].autoLogin);
            users[i]->setIsRememberPassword(accounts[i].remember);
            db.dao().userList().append(users[i]);
        }
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTShellScreens screens;
    int sessions = 0;
};

} // namespace

TEST_P(ZTStartRoutingTest, RoutesOnceTheAccountListIsLoaded)
{
    const RoutingCase &routing = GetParam();
    addAccounts(routing.accounts);
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();

    QPointer<ZTInitalWindowController> router = delegate->newWindowWithControllerClass<ZTInitalWindowController>(false);
    // Runs the queued events so the router sees the loaded list, routes and closes itself before
    // the checks below.
    ZTDrainEvents();

    EXPECT_TRUE(router.isNull()) << "the initial window closes itself once it routed";
    const auto home = qobject_cast<MVHomeWindowController *>(delegate->mainWindowController());
    if (routing.loggedIn) {
        ASSERT_NE(db.dao().user(), nullptr);
        EXPECT_EQ(db.dao().user()->name(), QString::fromLatin1(routing.loggedIn));
        // Exactly one session: routing logs in a single account even when several qualify.
        EXPECT_EQ(sessions, 1);
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->isVisible());
        EXPECT_TRUE(screens.named("MVLoginWindowController").isEmpty());
    } else {
        EXPECT_EQ(db.dao().user(), nullptr);
        EXPECT_EQ(sessions, 0);
        EXPECT_EQ(home, nullptr);
        EXPECT_EQ(screens.named("MVLoginWindowController").size(), 1);
    }
    // The initial window has unregistered itself, leaving only the home or login window.
    EXPECT_EQ(delegate->windowControllers().size(), 1) << "only the routed window stays registered";
}

// In SkipsAccountsWithoutTheFlags, dave lacks auto-login, so erin, the next account with all three
// flags, is logged in. In FirstInListOrderWins, bob and carol both qualify and bob, listed first,
// wins.
INSTANTIATE_TEST_SUITE_P(
    Accounts, ZTStartRoutingTest,
    ::testing::Values(
        RoutingCase{"NoAccount", {}, nullptr},
        RoutingCase{"AllThreeFlags", {{"alice", true, true, true}}, "alice"},
        RoutingCase{"NotRecentlyUsed", {{"alice", false, true, true}}, nullptr},
        RoutingCase{"PasswordNotRemembered", {{"alice", true, true, false}}, nullptr},
        RoutingCase{"NoAutomaticLogin", {{"alice", true, false, true}}, nullptr},
        RoutingCase{"FirstInListOrderWins", {{"bob", true, true, true}, {"carol", true, true, true}}, "bob"},
        RoutingCase{"SkipsAccountsWithoutTheFlags", {{"dave", true, false, true}, {"erin", true, true, true}}, "erin"}),
    [](const ::testing::TestParamInfo<RoutingCase> &info) { return std::string(info.param.label); });

namespace {

using ZTStartRoutingFailedSessionTest = ZTStartRoutingTest;

} // namespace

TEST_F(ZTStartRoutingFailedSessionTest, ASessionThatCannotStartLeavesTheLoginWindow)
{
    // No managers can be made: the session refuses to start.
    ZTSessionManagerFactory::setMaker([this](const ZTUserModelPtr &) {
        ++sessions;
        // An empty manager pair makes the session refuse to start. The maker still ran once, so
        // sessions is 1 while no user stays logged in.
        return ZTSessionManagers{};
    });
    addAccounts({{"alice", true, true, true}});
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    QPointer<ZTInitalWindowController> router = delegate->newWindowWithControllerClass<ZTInitalWindowController>(false);
    ZTDrainEvents();
    EXPECT_TRUE(router.isNull());
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(db.dao().user(), nullptr);
    EXPECT_EQ(qobject_cast<MVHomeWindowController *>(delegate->mainWindowController()), nullptr);
    EXPECT_EQ(screens.named("MVLoginWindowController").size(), 1);
}

TEST(ZTStartRoutingWaitTest, AnyStatusButFourKeepsTheRouterWaiting)
{
    // Builds its own store and screens without the routing fixture, since no accounts or session
    // maker are needed.
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ASSERT_TRUE(db.isReady());
    ZTShellScreens screens;
    // The store is put in an opened, not-ready state before the router exists, so the router
    // starts out waiting.
    db.dao().updateStatus(ZTDAO::StatusOpened, QString());
    QCoreApplication::processEvents();
    QPointer<ZTInitalWindowController> router =
        AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTInitalWindowController>(false);

    // None of these statuses may make the router route or open the login window; it routes only
    // once StatusReady arrives below.
    for (quint64 status : {0, 1, 2, 3, 5}) {
        db.dao().updateStatus(status, QString());
        ZTDrainEvents();
        EXPECT_FALSE(router.isNull()) << status;
        EXPECT_TRUE(screens.named("MVLoginWindowController").isEmpty()) << status;
    }
    db.dao().updateStatus(ZTDAO::StatusReady, QString());
    ZTDrainEvents();
    EXPECT_TRUE(router.isNull());
    EXPECT_EQ(screens.named("MVLoginWindowController").size(), 1);
}
