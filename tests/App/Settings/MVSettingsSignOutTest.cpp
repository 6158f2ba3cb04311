/*
 * Drives sign-out and quit from the settings page of a real home window. Recording doubles stand
 * in for other windows, and the tests answer the alert center by hand. Each test clicks the logout
 * button or fires the Quit action, answers the stacked alerts in order and drains queued events.
 * It then checks the logged-in user in the test database, which windows survive through QPointer,
 * and whether a login window was recorded. A compose window holding typed text adds an editor
 * prompt, and its answer decides whether the whole sign-out or quit goes ahead.
 */
#include "../Shell/ZTShellDoubles.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Button/MVThemeIconButton.h"
#include "Compose/MVSendFaxViewController.h"
#include "Compose/MVSendFaxWindowController.h"
#include "Compose/MVTokenField.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Database/ZTDAO.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Model/User/ZTUserModel.h"
#include "Settings/MVSettingsViewController.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The settings page in the home window as the shell plugs it in.
class MVSettingsSignOutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppScreens::installDefaults();
        // The recording doubles stand in for the other areas' windows again.
        screens = std::make_unique<ZTShellScreens>();
        // Registers a maker for the real settings page, so the SettingsPage built below is an
        // MVSettingsViewController. Without it the cast at the end could yield null, and every
        // test would stop at its first ASSERT.
        AppScreens::setPageMaker(QStringLiteral("MVSettingsViewController"),
                                 [] { return KKMake<MVSettingsViewController>(); });
        // Opened through the shared delegate, so the home window sits in its registry, which the
        // cancel test checks.
        home = AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<MVHomeWindowController>();
        home->rootViewController()->showPageWithType(MVHomeRootViewController::SettingsPage);
        // qobject_cast yields null if the page is of another type; each test asserts on that
        // before clicking.
        page = qobject_cast<MVSettingsViewController *>(
            home->rootViewController()->page(MVHomeRootViewController::SettingsPage));
    }
    void TearDown() override
    {
        // Answers every alert still stacked with false until none is left, so an alert a test left
        // open cannot carry over into the next test.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        // Drops the recording doubles and the links the shell set up for settings, so the next
        // fixture starts with its own.
        screens.reset();
        ZTSettingsShellLinks::reset();
    }

    // Test database whose User table is created by ZTUserModel::initTable; it is declared before
    // account, which is built from it.
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTLoggedInAccount account{db};
    std::unique_ptr<ZTShellScreens> screens;
    // The QPointer becomes null once the window is deleted, which is how the tests see that a
    // close really happened; page is a plain pointer and is not read after a close.
    QPointer<MVHomeWindowController> home;
    MVSettingsViewController *page = nullptr;
};

TEST_F(MVSettingsSignOutTest, CancelChangesNothing)
{
    ASSERT_NE(page, nullptr);
    // Clicking logout raises the confirmation; answering false below is the cancel.
    QTest::mouseClick(page->logoutButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    // Draining runs any queued closes or deletions, so a deferred close would show up in the
    // checks below.
    ZTDrainEvents();
    EXPECT_FALSE(home.isNull());
    EXPECT_EQ(db.dao().user(), account.user);
    EXPECT_TRUE(screens->named("MVLoginWindowController").isEmpty());
    EXPECT_TRUE(AppDelegate::sharedAppDelegate()->windowControllers().contains(home.data()));
}

TEST_F(MVSettingsSignOutTest, OKSignsOutOpensTheLoginWindowAndClosesTheHomeWindow)
{
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->logoutButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // The user is cleared and the login window recorded as soon as OK is answered, before any
    // drain; the home window only disappears after the drain, so its deletion is queued.
    EXPECT_EQ(db.dao().user(), nullptr);
    EXPECT_EQ(screens->named("MVLoginWindowController").size(), 1);
    ZTDrainEvents();
    EXPECT_TRUE(home.isNull());
    // No home window may remain anywhere in the registry, and the main-window slot must be cleared
    // too.
    for (const QPointer<ZTWindowController> &window : AppDelegate::sharedAppDelegate()->windowControllers())
        EXPECT_EQ(qobject_cast<MVHomeWindowController *>(window.data()), nullptr);
    EXPECT_EQ(AppDelegate::sharedAppDelegate()->mainWindowController(), nullptr);
}

// A compose window with work in it, opened from the home window.
MVSendFaxWindowController *openComposeWithWork(MVHomeWindowController *home)
{
    auto *compose = home->newWindowWithControllerClass<MVSendFaxWindowController>();
    // Text in the token field gives the compose window unsaved work, which is what makes closing
    // it raise the editor prompt.
    compose->sendFaxViewController()->tokenField()->setText(QStringLiteral("123"));
    return compose;
}

TEST_F(MVSettingsSignOutTest, AnOpenComposeWindowAsksFirstAndKeepingItKeepsTheSession)
{
    ASSERT_NE(page, nullptr);
    QPointer<MVSendFaxWindowController> compose = openComposeWithWork(home);
    QTest::mouseClick(page->logoutButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true)); // sign out
    // The second alert is the editor prompt; its true answer means keep editing, the opposite
    // sense to the sign-out alert before it.
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor")));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true)); // keep editing
    ZTDrainEvents();
    // Keeping the editor cancels the whole sign-out: the user, the home window and the compose
    // window all survive, and no login window is opened.
    EXPECT_EQ(db.dao().user(), account.user);
    EXPECT_FALSE(home.isNull());
    EXPECT_FALSE(compose.isNull());
    EXPECT_TRUE(screens->named("MVLoginWindowController").isEmpty());

    QTest::mouseClick(page->logoutButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // Exiting the editor lets the sign-out finish, and the compose window closes along with the
    // home window.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false)); // exit the editor
    ZTDrainEvents();
    EXPECT_EQ(db.dao().user(), nullptr);
    EXPECT_TRUE(home.isNull());
    EXPECT_TRUE(compose.isNull());
    EXPECT_EQ(screens->named("MVLoginWindowController").size(), 1);
}

using ZTQuitTest = MVSettingsSignOutTest;

TEST_F(ZTQuitTest, QuitAsksTheComposeWindowsThenClosesEveryWindowTheHomeWindowToo)
{
    int quits = 0;
    // Replaces the application's quit with a counter so the test process keeps running; it is
    // cleared again at the end.
    ZTWindowController::setQuitFunction([&] { ++quits; });
    QPointer<MVSendFaxWindowController> compose = openComposeWithWork(home);
    const auto pressQuit = [&] {
        // Triggers every action on the home window bound to the platform's standard Quit shortcut,
        // then drains so the resulting alert and closes take effect.
        for (QAction *action : home->actions())
            if (action->shortcut() == QKeySequence(QKeySequence::Quit))
                action->trigger();
        ZTDrainEvents();
    };
    pressQuit();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor")));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true)); // keep editing: nothing quits
    ZTDrainEvents();
    // Keeping the editor stops the quit before the quit function is ever called.
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(home.isNull());
    EXPECT_FALSE(compose.isNull());

    pressQuit();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false)); // exit the editor
    ZTDrainEvents();
    // Exactly one call to the quit function, made once the compose and home windows are gone.
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(compose.isNull());
    EXPECT_TRUE(home.isNull()) << "the home window closes instead of minimising";
    ZTWindowController::setQuitFunction({});
}

} // namespace
