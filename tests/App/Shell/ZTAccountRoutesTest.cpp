// The account windows as the shell opens them once every area is plugged in.
#include "Account/MVLoginWindowController.h"
#include "Account/MVUserInfoWindowController.h"
#include "AppScreens.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Model/User/ZTUserModel.h"
#include "Shell/ZTInitalWindowController.h"
#include "ZTShellDoubles.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "support/Database/ZTTestDAO.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a ready User table and the default screens. TearDown closes every shell window
// and drains events, so no window outlives its test.
class ZTAccountRoutesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        AppScreens::installDefaults();
    }
    void TearDown() override
    {
        ZTCloseShellWindows();
        ZTDrainEvents();
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
};

TEST_F(ZTAccountRoutesTest, AStartWithoutAnAutomaticLoginOpensTheLoginWindow)
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    // With no automatic login saved, the initial controller routes to the newer login window and
    // makes it the delegate's main window.
    delegate->newWindowWithControllerClass<ZTInitalWindowController>(false);
    ZTDrainEvents();

    auto *login = qobject_cast<MVLoginWindowController *>(delegate->mainWindowController());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    // The login window opens at a fixed 700 by 400.
    EXPECT_EQ(login->size(), QSize(700, 400));
    // The delegate tracks the window among its controllers, not only as the main window.
    EXPECT_TRUE(delegate->windowControllers().contains(login));
}

TEST_F(ZTAccountRoutesTest, TheHomeWindowsPictureButtonOpensTheProfileWindowOnce)
{
    auto user = ZTUserModel::newUser();
    user->setName(QStringLiteral("Wren"));
    user->setDisplayPassword(QStringLiteral("pw"));
    ASSERT_TRUE(user->localReigster());
    db.dao().setUser(user);
    // A QPointer lets the test delete the window itself at the end without keeping a dangling
    // pointer.
    QPointer<MVHomeWindowController> home = KKMake<MVHomeWindowController>();
    home->showWindow();

    // The button is clicked twice before events are drained; the second click must reuse the
    // profile window, not open another.
    QTest::mouseClick(home->rootViewController()->profilePhotoButton(), Qt::LeftButton);
    QTest::mouseClick(home->rootViewController()->profilePhotoButton(), Qt::LeftButton);
    ZTDrainEvents();

    // Counts only the profile windows among the home window's sub-windows; exactly one must exist.
    int profiles = 0;
    for (ZTWindowController *window : home->subWindowControllers())
        profiles += qobject_cast<MVUserInfoWindowController *>(window) ? 1 : 0;
    EXPECT_EQ(profiles, 1);
    // The home window is deleted before the current user is cleared.
    delete home.data();
    db.dao().setUser(nullptr);
}

} // namespace
