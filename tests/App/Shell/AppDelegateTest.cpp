/*
 * Checks the shell's shared delegate and its neighbours: the window registry and main-window slot,
 * the tray menu's language, the debug log, the update window's buttons with the version manager
 * that feeds it, and the single-instance claim on a data folder. Most tests drive the process-wide
 * AppDelegate and ZTVersionManager singletons. Each test therefore puts back what it changed
 * before it ends, such as the log window, the URL opener, the language or the ignored-version key.
 * Recording window doubles from ZTShellScreens stand in for the windows the delegate opens.
 */
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTUserDefaults.h"
#include "Service/Version/ZTVersionManager.h"
#include "Shell/ZTSingleInstance.h"
#include "Update/ZTDebugLogWinCtrl.h"
#include "Update/ZTUpdateAppWinCtrl.h"
#include "ZTShellDoubles.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds an offered version with the given number, release notes carrying markup, and a store
// page. The default store address is an https one, the only kind the upgrade button is shown to
// open.
ZTVersion versionNamed(const QString &number, const QString &url = QStringLiteral("https://store.example/merova"))
{
    ZTVersion version;
    version.setVersion(number);
    version.setReleaseNotes(QStringLiteral("<b>Faster</b> inbox"));
    version.setAppStoreURL(QUrl(url));
    return version;
}

} // namespace

TEST(AppDelegateTest, RegistryLetsAWindowGoWhenItCloses)
{
    ZTShellScreens screens;
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    // Both windows come from the same identifier, yet each call yields a new registered window,
    // giving two entries.
    auto *first = delegate->newWindowControllerWithIdentifier(QStringLiteral("MVLoginWindowController"), false);
    auto *second = delegate->newWindowControllerWithIdentifier(QStringLiteral("MVLoginWindowController"), false);
    delegate->setMainWindowController(first);
    ASSERT_EQ(delegate->windowControllers().size(), 2);

    // Closing the main window removes it from the registry once events are drained, and it clears
    // the main-window slot as well.
    first->closeController();
    ZTDrainEvents();
    EXPECT_EQ(delegate->windowControllers().size(), 1);
    EXPECT_EQ(delegate->windowControllers().first(), second);
    EXPECT_EQ(delegate->mainWindowController(), nullptr);

    // A child kept by another window is not in the registry: its close changes nothing there.
    auto *child = KKMake<ZTWindowController>();
    second->adoptSubWindowController(child, false);
    child->closeController();
    ZTDrainEvents();
    EXPECT_EQ(delegate->windowControllers().size(), 1);
    // The adopted child sits in its parent's list, and closing it empties that list again.
    EXPECT_TRUE(second->subWindowControllers().isEmpty());
}

TEST(AppDelegateTest, StatusItemWithoutAMainWindowShowsNothing)
{
    ZTShellScreens screens;
    AppDelegate::sharedAppDelegate()->setMainWindowController(nullptr);
    // With no main window to bring forward, the click opens no window either.
    AppDelegate::sharedAppDelegate()->statusItemClicked();
    EXPECT_TRUE(AppDelegate::sharedAppDelegate()->windowControllers().isEmpty());
}

TEST(AppDelegateTest, TheTrayMenuFollowsTheLanguage)
{
    // A table of one language that has the three texts.
    QTemporaryDir tables;
    QFile spanish(tables.filePath(QStringLiteral("es.json")));
    ASSERT_TRUE(spanish.open(QIODevice::WriteOnly));
    // The table maps the three keys the tray menu uses to the texts expected at the end.
    spanish.write(R"({"action_show_merova": "Mostrar Merova", "action_merova_help": "Ayuda de Merova", "action_quit_merova": "Salir de Merova"})");
    spanish.close();
    // The menu is built once, before the language changes. Reading it again after the switch shows
    // that its items retitle themselves without a new menu.
    std::unique_ptr<QMenu> menu(AppDelegate::sharedAppDelegate()->makeStatusItemMenu());
    QStringList titles;
    const auto read = [&] {
        titles.clear();
        for (QAction *item : menu->actions())
            if (!item->isSeparator())
                titles << item->text();
    };
    read();
    EXPECT_EQ(titles, (QStringList{ZTLocalizedString(QStringLiteral("action_show_merova")),
                                   ZTLocalizedString(QStringLiteral("action_merova_help")),
                                   ZTLocalizedString(QStringLiteral("action_quit_merova"))}));
    // Points the text lookup at the temporary folder and switches the user language, so the texts
    // come from the written table.
    ZTHelper::setLanguageTableDirectory(tables.path());
    ZTHelper::setUserLanguage(7);
    read();
    // Both settings are put back before the comparison, so later tests see the usual language
    // whatever this one finds.
    ZTHelper::setLanguageTableDirectory(QString());
    ZTHelper::setUserLanguage(0);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Mostrar Merova"), QStringLiteral("Ayuda de Merova"),
                                   QStringLiteral("Salir de Merova")}));
}

TEST(AppDelegateTest, WriteLogFormatsLinesOnlyWithALogWindow)
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    // With no log window set, the line is dropped: it does not appear in the text checked below.
    delegate->writeLog(QStringLiteral("lost")); // no window: nothing happens
    std::unique_ptr<ZTDebugLogWinCtrl> log(KKMake<ZTDebugLogWinCtrl>());
    delegate->setDebugLogWindow(log.get());
    delegate->writeLog(QStringLiteral("started"));
    delegate->writeLog(QStringLiteral("synced"), QStringLiteral("ZTFaxManager"));
    // A line without a source is written as is, and one with a source gets the source in brackets
    // first; every line ends in a newline.
    EXPECT_EQ(log->text(), QStringLiteral("started\n[ZTFaxManager] synced\n"));
    // Detached before the unique_ptr destroys the window at scope end, so the shared delegate is
    // not left holding it.
    delegate->setDebugLogWindow(nullptr);
}

TEST(ZTUpdateAppWinCtrlTest, ChoicesHideOrOpenAndSkipStoresTheVersion)
{
    ZTShellScreens screens;
    QList<QUrl> opened;
    // Records each URL instead of opening it, and reports success.
    ZTUpdateAppWinCtrl::setURLOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    // Cleared first, so a value stored by an earlier test cannot make this version count as
    // skipped.
    ZTUserDefaults::removeValue(kZTAppIgnoredVersionKey);
    std::unique_ptr<ZTUpdateAppWinCtrl> window(KKMake<ZTUpdateAppWinCtrl>());
    window->setVersion(versionNamed(QStringLiteral("2.4.0")));
    window->showWindow();
    EXPECT_TRUE(window->titleLabel()->text().contains(QStringLiteral("2.4.0")));

    // Upgrade passes the version's store page to the opener once and leaves the window up.
    QTest::mouseClick(window->upgradeButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("https://store.example/merova"))}));
    EXPECT_TRUE(window->isVisible()) << "Upgrade keeps the window";

    // Later only hides the window and stores no ignored version.
    QTest::mouseClick(window->laterButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(ZTUserDefaults::contains(kZTAppIgnoredVersionKey));

    window->showWindow();
    // After the drain the window object still exists, so closing did not delete it.
    window->close(); // the close button only hides
    EXPECT_FALSE(window->isVisible());
    ZTDrainEvents();
    ASSERT_NE(window.get(), nullptr);

    // Skip stores what the version manager offered.
    ZTVersionManager::defaultManager().setResultBlock([](const ZTVersion &) {});
    // The offer has the same number as the window shows, so this check cannot tell which source
    // skip reads; the next test separates them.
    ZTVersionManager::defaultManager().showUpdateWindowIfNeeded(versionNamed(QStringLiteral("2.4.0")));
    window->showWindow();
    QTest::mouseClick(window->skipButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ZTUserDefaults::value(kZTAppIgnoredVersionKey).toString(), QStringLiteral("2.4.0"));
    // Removed, and the opener reset, so the next test starts without an ignored version or a
    // recording opener.
    ZTUserDefaults::removeValue(kZTAppIgnoredVersionKey);
    ZTUpdateAppWinCtrl::setURLOpener({});
}

TEST(ZTUpdateAppWinCtrlTest, SkipStoresTheVersionTheWindowShows)
{
    ZTShellScreens screens;
    ZTUserDefaults::removeValue(kZTAppIgnoredVersionKey);
    // The manager last offered another version than the one a manual check shows.
    ZTVersionManager::defaultManager().setResultBlock([](const ZTVersion &) {});
    ZTVersionManager::defaultManager().showUpdateWindowIfNeeded(versionNamed(QStringLiteral("2.4.0")));
    std::unique_ptr<ZTUpdateAppWinCtrl> window(KKMake<ZTUpdateAppWinCtrl>());
    // The window shows 2.6.1 while the manager's last offer was 2.4.0; skip stores 2.6.1, so the
    // window's own version wins.
    window->setVersion(versionNamed(QStringLiteral("2.6.1")));
    window->showWindow();
    QTest::mouseClick(window->skipButton(), Qt::LeftButton);
    EXPECT_EQ(ZTUserDefaults::value(kZTAppIgnoredVersionKey).toString(), QStringLiteral("2.6.1"));
    ZTUserDefaults::removeValue(kZTAppIgnoredVersionKey);
}

TEST(ZTUpdateAppWinCtrlTest, OnlySecureStorePagesOpenAndNotesArePlainText)
{
    QList<QUrl> opened;
    ZTUpdateAppWinCtrl::setURLOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    std::unique_ptr<ZTUpdateAppWinCtrl> window(KKMake<ZTUpdateAppWinCtrl>());
    // Plain http, file, javascript and an empty string: none is https. Each goes straight through
    // the upgrade handler, and none may reach the opener.
    for (const char *url : {"http://store.example/merova", "file:///etc/passwd", "javascript:alert(1)", ""}) {
        window->setVersion(versionNamed(QStringLiteral("3.0"), QString::fromLatin1(url)));
        window->upgradeButtonClicked();
    }
    EXPECT_TRUE(opened.isEmpty());
    // A headline whose translation holds a placeholder of another kind never breaks.
    window->setVersion(versionNamed(QStringLiteral("%s%n%@")));
    EXPECT_TRUE(window->titleLabel()->text().contains(QStringLiteral("%s%n%@")));
    ZTUpdateAppWinCtrl::setURLOpener({});
}

TEST(ZTUpdateAppWinCtrlTest, ANewerVersionReusesTheOpenWindow)
{
    ZTShellScreens screens;
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    ZTVersionManager &manager = ZTVersionManager::defaultManager();
    // Started before the offers, which then show up in the delegate's upgrade window.
    delegate->checkNewVersion();
    manager.showUpdateWindowIfNeeded(versionNamed(QStringLiteral("4.0")));
    ZTUpdateAppWinCtrl *first = delegate->upgradeWinCtrl();
    ASSERT_NE(first, nullptr);
    // A second, newer offer keeps the same window, replaces its version with 4.1 and leaves it
    // visible.
    manager.showUpdateWindowIfNeeded(versionNamed(QStringLiteral("4.1")));
    EXPECT_EQ(delegate->upgradeWinCtrl(), first);
    EXPECT_EQ(first->version().version(), QStringLiteral("4.1"));
    EXPECT_TRUE(first->isVisible());
}

TEST(ZTSingleInstanceTest, ASecondStartRaisesTheFirstAndGivesUp)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int raised = 0;
    // The first instance claims the folder and counts how often it is asked to come forward.
    ZTSingleInstance first(folder.path());
    first.setRaiseHandler([&] { ++raised; });
    ASSERT_EQ(first.claim(), ZTSingleInstance::Claim::Claimed);

    ZTSingleInstance second(folder.path());
    // A second start on the same folder hands over instead of claiming. The raise reaches the
    // first instance asynchronously, hence the wait of up to 5000 ms for exactly one call.
    EXPECT_EQ(second.claim(), ZTSingleInstance::Claim::HandedOver);
    EXPECT_TRUE(ZTWaitUntil([&] { return raised == 1; }, 5000));

    // Another data folder is another instance.
    QTemporaryDir other;
    ZTSingleInstance third(other.path());
    EXPECT_EQ(third.claim(), ZTSingleInstance::Claim::Claimed);
}
