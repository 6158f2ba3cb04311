// The main windows' Help menu as a user reaches it: its item, and F1, open a
// help window; each request opens another one.
#include "AppScreens.h"
#include "Help/ZTHelpWinCtrl.h"
#include "Home/MVHomeWindowController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"
#include "PageEditor/ZTFontManager.h"
#include "Shell/AppMainMenu.h"
#include "ZTShellDoubles.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestCaseName.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One main-window kind to test: name labels the test case, make builds a fresh window, and
// contentSize is the size its root view must keep below the menu bar.
struct MainWindowCase
{
    const char *name;
    std::function<ZTWindowController *()> make;
    QSize contentSize;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const MainWindowCase &c, std::ostream *os) { *os << c.name; }

class AppMainMenuTest : public ::testing::TestWithParam<MainWindowCase>
{
protected:
    void SetUp() override
    {
        AppScreens::installDefaults();
        window = GetParam().make();
        window->showWindow();
        // Null if the window has no AppMainMenu child; the tests that use it assert first.
        menu = window->findChild<AppMainMenu *>();
    }
    void TearDown() override
    {
        // window is a QPointer, so deleting its data does nothing if the window is already gone.
        // ZTCloseShellWindows then closes the other windows, such as the help windows the tests
        // opened.
        delete window.data();
        ZTCloseShellWindows();
    }

    static int helpWindows()
    {
        int count = 0;
        // Counts visible help windows in the delegate's registry; a help window that is hidden
        // does not count.
        for (const QPointer<ZTWindowController> &opened : AppDelegate::sharedAppDelegate()->windowControllers())
            count += qobject_cast<ZTHelpWinCtrl *>(opened.data()) && opened->isVisible() ? 1 : 0;
        return count;
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTLoggedInAccount account{db};
    QPointer<ZTWindowController> window;
    AppMainMenu *menu = nullptr;
};

TEST_P(AppMainMenuTest, TheHelpItemOpensAHelpWindowEachTime)
{
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->actions().contains(menu->helpMenu()->menuAction()));
    EXPECT_EQ(menu->helpMenu()->title(), QStringLiteral("Help"));
    EXPECT_EQ(menu->helpAction()->text(), QStringLiteral("Merova Help"));
    EXPECT_EQ(helpWindows(), 0);

    menu->helpAction()->trigger();
    ZTDrainEvents();
    EXPECT_EQ(helpWindows(), 1);
    // A second trigger opens a second window rather than raising the first.
    menu->helpAction()->trigger();
    ZTDrainEvents();
    EXPECT_EQ(helpWindows(), 2);
}

TEST_P(AppMainMenuTest, F1OpensTheHelpWindow)
{
    // Makes the window active, so the F1 key event reaches it as a shortcut.
    QApplication::setActiveWindow(window.data());
    QTest::keyClick(window.data(), Qt::Key_F1);
    ZTDrainEvents();
    EXPECT_EQ(helpWindows(), 1);
}

TEST_P(AppMainMenuTest, TheMenuBarSitsAboveTheContentWhichKeepsItsSize)
{
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_GT(window->menuBarHeight(), 0);
    EXPECT_EQ(window->view()->size(), GetParam().contentSize);
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row below the bar. A bar
    // at y 0 that is 24 high ends on row 23, which puts the view at y 24.
    EXPECT_EQ(window->view()->y(), menu->geometry().bottom() + 1);
    EXPECT_EQ(menu->width(), window->width());
}

const MainWindowCase kMainWindows[] = {
    {"HomeWindow", [] { return static_cast<ZTWindowController *>(KKMake<MVHomeWindowController>()); },
     QSize(900, 590)},
    {"OlderMainWindow", [] { return static_cast<ZTWindowController *>(KKMake<ZTKernelWinCtrl>()); },
     QSize(1010, 640)},
};

INSTANTIATE_TEST_SUITE_P(MainWindows, AppMainMenuTest, ::testing::ValuesIn(kMainWindows),
                         ZTTestCaseName(&MainWindowCase::name));

TEST(AppDelegateStartTest, TheFontListWarmedUpOnAWorkerFollowsTheLanguage)
{
    // The font list is warmed on a worker thread. Waiting on the future and then draining lets
    // results queued for the main thread arrive before the list is checked.
    QFuture<void> warmUp = AppDelegate::warmUpFontList();
    warmUp.waitForFinished();
    ZTDrainEvents();
    EXPECT_FALSE(ZTFontManager::manager().fontFamilies().isEmpty());

    int updates = 0;
    QObject observer;
    ZTObject::observeNotification(&observer, kZTFontManagerUpdatedNotification,
                                  [&updates](const ZTNotification &) { ++updates; });
    // One language change must produce exactly one font-manager update, showing that the
    // observation made during warm-up still works after the worker has finished.
    ZTObject::postNotificationName(kZTLanguageChangeNotification);
    ZTDrainEvents();
    EXPECT_EQ(updates, 1) << "the language observation was lost on the worker";
}

} // namespace
