// A screen reader's walk through the windows a user meets: the login
// window, the home window with each of its pages and server pages, the
// compose window, and the older login and main windows with their pages. Every button, field, check box and pop-up it finds must
// have a name to read out and a role that says what it is.
#include "Accessibility/KKPressable.h"
#include "Account/MVLocalAccountViewController.h"
#include "Account/MVLoginRootViewController.h"
#include "Account/MVLoginViewController.h"
#include "Account/MVLoginWindowController.h"
#include "Account/MVVerificationViewController.h"
#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceRootViewController.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Kernel/ZTKernelMenuButton.h"
#include "Kernel/ZTKernelViewController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Navigation/KKNavigationController.h"
#include "ZTScreensFixture.h"
#include "support/Widgets/ZTReaderWalk.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using ZTReaderWalk::unnamedControls;

// Adds nothing to ZTScreensFixture; its own name sets these tests apart in the test list.
class ZTAccessibilityWalkTest : public ZTScreensFixture
{
};

} // namespace

TEST_F(ZTAccessibilityWalkTest, TheLoginWindowNamesEveryControl)
{
    // QPointer turns null if the window is destroyed elsewhere, and deleting its data() at the end
    // is then a no-op.
    QPointer<MVLoginWindowController> window = KKMake<MVLoginWindowController>();
    window->showWindow();
    // The walk runs only after layouts settle, so the reader meets the controls where the user
    // would.
    settle();
    QStringList found = unnamedControls(QStringLiteral("login"), window);
    // And each page the login page leads to, back button included.
    MVLoginViewController *login = window->loginRootViewController()->loginViewController();
    KKNavigationController *navigation = window->loginRootViewController()->navController();
    // Each entry pairs a login page slot with the class that must then sit on top of the
    // navigation stack. Two slots lead to the same verification class.
    const struct
    {
        const char *page;
        void (MVLoginViewController::*open)();
        const char *pageClass;
    } pages[] = {
        {"create cloud account", &MVLoginViewController::createCloudButtonClick, "MVVerificationViewController"},
        {"create local account", &MVLoginViewController::createLocalButtonClick, "MVLocalAccountViewController"},
        {"forgotten password", &MVLoginViewController::forgetButtonClick, "MVVerificationViewController"},
    };
    for (const auto &p : pages) {
        (login->*p.open)();
        // The page slides in, and walking it mid-animation could see it half placed. If the
        // animation has not ended within two seconds, the test stops.
        ASSERT_TRUE(ZTWaitUntil([&] { return !navigation->isAnimationPlaying(); }, 2000)) << p.page;
        // Checking the class proves the slot really opened a page, so a slot that did nothing
        // cannot pass by walking the login page again.
        ASSERT_TRUE(navigation->topViewController()->inherits(p.pageClass)) << p.page;
        settle();
        found << unnamedControls(QString::fromLatin1(p.page), window);
        // Popping back without animation leaves the login page on top for the next slot.
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // All unnamed controls from every page are printed together, one per line, so a single run
    // shows them all.
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    delete window.data();
}

TEST_F(ZTAccessibilityWalkTest, TheHomeWindowAndItsPagesNameEveryControl)
{
    QPointer<MVHomeWindowController> window = KKMake<MVHomeWindowController>();
    window->showWindow();
    MVHomeRootViewController *root = window->rootViewController();
    QStringList found;
    // Pages are addressed by index from 0 up to kPageCount, so a page added to the home window is
    // walked without touching this test.
    for (unsigned type = 0; type < MVHomeRootViewController::kPageCount; ++type) {
        root->showPageWithType(type);
        settle();
        found << unnamedControls(QStringLiteral("home page %1").arg(type), window);
    }
    root->showPageWithType(MVHomeRootViewController::DevicePage);
    auto *devices = qobject_cast<MVDeviceRootViewController *>(root->page(MVHomeRootViewController::DevicePage));
    ASSERT_TRUE(devices);
    // device is the fixture's server record. Selecting it brings up the server menu walked next.
    devices->selectDevice(device);
    ZTWaitUntil([devices] { return !devices->navController()->isAnimationPlaying(); }, 2000);
    found << unnamedControls(QStringLiteral("server menu"), window);
    using Tag = MVDeviceManageCellModel::Tag;
    for (const unsigned tag : {Tag::Information, Tag::Users, Tag::FaxSettings, Tag::Email, Tag::Network,
                               Tag::DateTime, Tag::SendQueue, Tag::FaxHistory, Tag::Log,
                               Tag::AdvancedParameters, Tag::Firmware}) {
        devices->showRightViewControllerWithTag(tag);
        // A page still fetching may show placeholder controls; loaded waits until its wait count
        // reaches zero, at most five seconds.
        EXPECT_TRUE(loaded(devices->rightViewController())) << tag;
        settle();
        found << unnamedControls(QStringLiteral("server page %1").arg(tag), window);
    }
    // Controls that stay visible across pages, such as the sidebar and the server menu, would be
    // reported once per page; duplicates are folded.
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    delete window.data();
}

TEST_F(ZTAccessibilityWalkTest, TheComposeWindowNamesEveryControl)
{
    // The window is made from its class name, and a null result ends the test before anything is
    // shown.
    QPointer<ZTWindowController> window = AppScreens::makeWindow(QStringLiteral("MVSendFaxWindowController"));
    ASSERT_TRUE(window);
    window->showWindow();
    settle();
    const QStringList found = unnamedControls(QStringLiteral("compose"), window);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    // The controller is closed before being deleted, the same way the older login window is
    // handled below.
    window->closeController();
    delete window.data();
}

TEST_F(ZTAccessibilityWalkTest, TheOlderWindowsAndTheirPagesNameEveryControl)
{
    QStringList found;
    QPointer<ZTWindowController> login = AppScreens::makeWindow(QStringLiteral("ZTLoginWinCtrl"));
    ASSERT_TRUE(login);
    login->showWindow();
    settle();
    found << unnamedControls(QStringLiteral("older login"), login);
    login->closeController();
    delete login.data();

    QPointer<ZTKernelWinCtrl> window = KKMake<ZTKernelWinCtrl>();
    window->showWindow();
    ZTKernelViewController *root = window->kernelViewController();
    // The count is read again on each pass, and each button is pressed in turn to bring up its
    // page.
    for (int i = 0; i < root->menuButtons().size(); ++i) {
        KKPressable::of(root->menuButtons().at(i))->press();
        settle();
        found << unnamedControls(QStringLiteral("older page %1").arg(i), window);
    }
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    delete window.data();
}
