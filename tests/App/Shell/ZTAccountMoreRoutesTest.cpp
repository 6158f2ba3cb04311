// The later account screens as the shell reaches them by name once every
// area is plugged in: the home window's upgrade sheet, the older main
// window's profile window and upgrade form, the older login window, and the
// pages that follow a verified code on the login window.
#include "Account/MVAccountShell.h"
#include "Account/MVChangePasswordViewController.h"
#include "Account/MVUpgradeAccountPanel.h"
#include "Account/MVUserInfoViewController.h"
#include "Account/ZTLoginWinCtrl.h"
#include "Account/ZTUpgradeAccountVC.h"
#include "Account/ZTUserWinCtrl.h"
#include "AppScreens.h"
#include "Model/User/ZTUserModel.h"
#include "Shell/AppDelegate.h"
#include "ZTShellDoubles.h"
#include "support/Database/ZTTestDAO.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens each later account screen through AppScreens or MVAccountShell and checks the concrete
// class that comes back.
TEST(ZTAccountMoreRoutesTest, TheUpgradeSheetAndTheOlderAccountScreensOpenByName)
{
    // A test database with only the User table; a current user is set on it before any screen that
    // reads the user is made.
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ASSERT_TRUE(db.isReady());
    AppScreens::installDefaults();
    auto user = ZTUserModel::newUser();
    user->setName(QStringLiteral("Wren"));
    user->setDisplayPassword(QStringLiteral("pw"));
    // localReigster must succeed before setUser, or the current user would have no stored record.
    ASSERT_TRUE(user->localReigster());
    db.dao().setUser(user);

    QWidget home;
    home.resize(800, 600);
    home.show();
    // The sheet is shown over a visible window; it must end up as that window's child, and
    // parentWindowWeakRef must point back to it.
    EXPECT_TRUE(AppScreens::presentSheet(QStringLiteral("MVUpgradeAccountPanel"), &home));
    auto *panel = home.findChild<MVUpgradeAccountPanel *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWindowWeakRef(), &home);
    // Later dismisses the sheet, and draining events lets the work it queued run while home still
    // exists.
    panel->laterButtonClick();
    ZTDrainEvents();

    // makePage and makeWindow hand ownership to the caller, which is why each result is deleted
    // here.
    KKPage *page = AppScreens::makePage(QStringLiteral("ZTUpgradeAccountVC"));
    EXPECT_NE(qobject_cast<ZTUpgradeAccountVC *>(page), nullptr);
    delete page;

    ZTWindowController *profile = AppScreens::makeWindow(QStringLiteral("ZTUserWinCtrl"));
    EXPECT_NE(qobject_cast<ZTUserWinCtrl *>(profile), nullptr);
    delete profile;

    // Making the older login window also makes it the delegate's main window, so the test clears
    // that slot itself after deleting the window.
    ZTWindowController *login = AppScreens::makeWindow(QStringLiteral("ZTLoginWinCtrl"));
    EXPECT_NE(qobject_cast<ZTLoginWinCtrl *>(login), nullptr);
    EXPECT_EQ(AppDelegate::sharedAppDelegate()->mainWindowController(), login);
    delete login;
    AppDelegate::sharedAppDelegate()->setMainWindowController(nullptr);

    // installDefaults also fills in the shell's page hooks; each hook is checked to be set before
    // it is called.
    MVAccountShell &shell = MVAccountShell::shared();
    ASSERT_TRUE(shell.makeUserInfoPage);
    // With an account and an empty second argument, the user-info page opens as TypeNewAccount and
    // keeps the account it was given.
    auto *info = qobject_cast<MVUserInfoViewController *>(shell.makeUserInfoPage(QStringLiteral("wren@example.com"), {}));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type(), unsigned(MVUserInfoViewController::TypeNewAccount));
    EXPECT_EQ(info->account(), QStringLiteral("wren@example.com"));
    delete info;
    ASSERT_TRUE(shell.makeChangePasswordPage);
    // The change-password page keeps the account string exactly as passed, here "139".
    auto *reset = qobject_cast<MVChangePasswordViewController *>(shell.makeChangePasswordPage(QStringLiteral("139")));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->account(), QStringLiteral("139"));
    delete reset;
    // showKernelWindow is only checked to be set, never called, so no main window opens here.
    EXPECT_TRUE(shell.showKernelWindow);

    // Clean-up runs in this order: empty the table, clear the current user, then drain the events
    // those steps queued.
    AppScreens::reset();
    db.dao().setUser(nullptr);
    ZTDrainEvents();
}

} // namespace
