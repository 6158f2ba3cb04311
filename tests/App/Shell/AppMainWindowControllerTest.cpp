/*
 * Checks what main windows inherit from AppMainWindowController, through a subclass whose only
 * page is an empty view controller. The test covers its name and title, its content and minimum
 * sizes, and its becoming the main window once shown. It also covers closing, which minimises the
 * window or hides it instead of deleting it when there is no tray.
 */
#include "Base/Controller/ZTViewController.h"
#include "Shell/AppDelegate.h"
#include "Shell/AppMainWindowController.h"
#include "ZTShellDoubles.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QPointer>

namespace {

// A main window with an empty page: what the two generations' windows share.
class AppMainWindowControllerTestWindow : public AppMainWindowController
{
public:
    // Passes the object name, the content size 700x500 and the minimum content size 600x400.
    AppMainWindowControllerTestWindow()
        : AppMainWindowController(QStringLiteral("TestMainWindow"), QSize(700, 500), QSize(600, 400))
    {
    }

protected:
    void initSubviews() override { setRootViewController(KKMake<ZTViewController>()); }
};

} // namespace

TEST(AppMainWindowControllerTest, ShownItTakesItsSizesAndBecomesTheMainWindow)
{
    ZTShellScreens screens;
    QPointer<AppMainWindowControllerTestWindow> window = KKMake<AppMainWindowControllerTestWindow>();
    window->showWindow();
    EXPECT_EQ(window->objectName(), QStringLiteral("TestMainWindow"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Merova"));
    EXPECT_EQ(window->view()->size(), QSize(700, 500));
    // The minimum grows only in height, by the menu bar's height: 400 plus the bar.
    EXPECT_EQ(window->minimumSize(), QSize(600, 400 + window->menuBarHeight()));
    EXPECT_EQ(AppDelegate::sharedAppDelegate()->mainWindowController(), window.data());

    // Offscreen there is no tray: closing minimises, the window stays.
    window->close();
    ZTDrainEvents();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isMinimized() || !window->isVisible());
    // Clears the main-window slot before deleting the window, so the shared delegate is not left
    // holding it.
    AppDelegate::sharedAppDelegate()->setMainWindowController(nullptr);
    delete window.data();
}
