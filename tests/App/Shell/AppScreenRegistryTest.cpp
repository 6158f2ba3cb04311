// Every screen the shell and the main windows open by name is plugged in:
// the placeholder page and window stay only as the table's fallback, and no
// user ever meets them.
#include "AppScreens.h"
#include "Home/MVHomeRootViewController.h"
#include "Kernel/ZTKernelViewController.h"
#include "Shell/AppDelegate.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the default table alone and leaves the table empty, so no test sees
// another test's registrations.
class AppScreenRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before installDefaults, so anything plugged in earlier is dropped and
        // only the defaults are checked.
        AppScreens::reset();
        AppScreens::installDefaults();
    }
    void TearDown() override { AppScreens::reset(); }
};

TEST_F(AppScreenRegistryTest, EveryPageTheMainWindowsShowIsPluggedIn)
{
    // The two main windows' own page lists are the names checked; the ASSERT keeps the loop from
    // passing with nothing to check.
    const QStringList pages = ZTKernelViewController::pageIdentifiers() + MVHomeRootViewController::pageIdentifiers();
    ASSERT_FALSE(pages.isEmpty());
    for (const QString &page : pages)
        EXPECT_TRUE(AppScreens::hasPage(page)) << page.toStdString();
}

TEST_F(AppScreenRegistryTest, EveryWindowTheShellOpensIsPluggedIn)
{
    // The window names come from the shell and from both main windows, so every name any of them
    // can open is covered.
    const QStringList windows = AppDelegate::windowIdentifiers()
                                + ZTKernelViewController::windowNames().identifiers()
                                + MVHomeRootViewController::windowNames().identifiers();
    ASSERT_FALSE(windows.isEmpty());
    for (const QString &window : windows)
        EXPECT_TRUE(AppScreens::hasWindow(window)) << window.toStdString();
}

TEST_F(AppScreenRegistryTest, TheAccountUpgradeSheetIsPluggedIn)
{
    EXPECT_TRUE(AppScreens::hasSheet(AppScreens::kUpgradeAccountSheet));
}

// This is a plain TEST without the fixture: reset alone leaves the table empty, so even names the
// program uses are unknown and makePage gives nullptr.
TEST(AppScreenTableTest, ANameNobodyPluggedInAnswersNothing)
{
    AppScreens::reset();
    EXPECT_FALSE(AppScreens::hasPage(QStringLiteral("MVFaxRootViewController")));
    EXPECT_FALSE(AppScreens::hasWindow(QStringLiteral("ZTHelpWinCtrl")));
    EXPECT_EQ(AppScreens::makePage(QStringLiteral("MVFaxRootViewController")), nullptr);
}

} // namespace
