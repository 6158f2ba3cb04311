#include "../Shell/ZTShellDoubles.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Button/MVThemeIconButton.h"
#include "Database/ZTDAO.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Model/User/ZTUserModel.h"
#include "Settings/MVSettingsViewController.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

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
        AppScreens::setPageMaker(QStringLiteral("MVSettingsViewController"),
                                 [] { return KKMake<MVSettingsViewController>(); });
        home = AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<MVHomeWindowController>();
        home->rootViewController()->showPageWithType(MVHomeRootViewController::SettingsPage);
        page = qobject_cast<MVSettingsViewController *>(
            home->rootViewController()->page(MVHomeRootViewController::SettingsPage));
    }
    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        screens.reset();
        ZTSettingsShellLinks::reset();
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTLoggedInAccount account{db};
    std::unique_ptr<ZTShellScreens> screens;
    QPointer<MVHomeWindowController> home;
    MVSettingsViewController *page = nullptr;
};

TEST_F(MVSettingsSignOutTest, CancelChangesNothing)
{
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->logoutButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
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
    EXPECT_EQ(db.dao().user(), nullptr);
    EXPECT_EQ(screens->named("MVLoginWindowController").size(), 1);
    ZTDrainEvents();
    EXPECT_TRUE(home.isNull());
    for (const QPointer<ZTWindowController> &window : AppDelegate::sharedAppDelegate()->windowControllers())
        EXPECT_EQ(qobject_cast<MVHomeWindowController *>(window.data()), nullptr);
    EXPECT_EQ(AppDelegate::sharedAppDelegate()->mainWindowController(), nullptr);
}

} // namespace
