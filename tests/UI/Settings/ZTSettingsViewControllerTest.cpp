/*
 * Drives the older settings page inside a window of its own, built by two fixture layers:
 * ZTSettingsTestAccount gives each test a fresh signed-in account and records the shell's links,
 * and ZTSettingsPageInWindow opens the page as the window's root. The store double answers every
 * update check the page makes. Closed windows and export windows only disappear once deferred
 * deletes are sent, so tests flush them by hand before checking a QPointer.
 */
#include "Settings/ZTSettingsViewController.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTSwitch.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTUserDefaults.h"
#include "Model/User/ZTAppConfigure.h"
#include "Settings/ZTFaxExportWC.h"
#include "Settings/ZTSettingAboutView.h"
#include "Settings/ZTSettingFaxView.h"
#include "Settings/ZTSettingHeaderView.h"
#include "Settings/ZTSettingHelpView.h"
#include "Settings/ZTSettingLanguageView.h"
#include "Settings/ZTSettingRowView.h"
#include "ZTSettingsPageInWindow.h"
#include "support/Version/ZTVersionLookupDouble.h"
#include "support/ZTContrastRatio.h"
#include "support/ZTTestWait.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

namespace {

// The older settings page in a window of its own, the update check answered
// by the store double (nothing published unless a test says so).
class ZTSettingsViewControllerTest : public ZTSettingsPageInWindow<ZTSettingsViewController>
{
protected:
    void SetUp() override
    {
        ZTSettingsTestAccount::SetUp();
        // Cleared after the account exists so that the check started when the page opens finds
        // nothing; a test that wants a release sets it before calling open().
        store.setRelease(std::nullopt);
    }

    // The column test widens this window later to check that the panes stay centred.
    ZTSettingsViewController *open() { return openSized({900, 640}); }

    ZTVersionLookupDouble store;
};

TEST_F(ZTSettingsViewControllerTest, PanesSitInACentredColumnAtTheirOffsets)
{
    open();
    EXPECT_EQ(page->contentView()->width(), 500);
    const QList<QWidget *> panes{page->headerView(), page->languageView(), page->faxView(), page->helpView(),
                                 page->aboutView()};
    // Each offset is the previous one plus its height: 0+200=200, 200+75=275, 275+120=395 and
    // 395+120=515, so the about pane ends at 700.
    const int y[] = {0, 200, 275, 395, 515};
    const int h[] = {200, 75, 120, 120, 185};
    for (int i = 0; i < panes.size(); ++i) {
        EXPECT_EQ(panes.at(i)->geometry(), QRect(0, y[i], 500, h[i])) << "pane " << i;
    }
    const QWidget *viewport = page->scrollView()->viewport();
    const QPoint column = page->contentView()->mapTo(viewport, QPoint(0, 0));
    // One pixel of slack, since halving an odd leftover width rounds down; at a viewport of 881,
    // (881-500)/2 gives 190.
    EXPECT_LE(std::abs(column.x() - (viewport->width() - 500) / 2), 1);
    window->resize(1200, 640);
    // Lets the layout apply the resize before the column is measured again.
    QCoreApplication::processEvents();
    const QPoint wider = page->contentView()->mapTo(page->scrollView()->viewport(), QPoint(0, 0));
    EXPECT_LE(std::abs(wider.x() - (page->scrollView()->viewport()->width() - 500) / 2), 1);
}

TEST_F(ZTSettingsViewControllerTest, TheLanguagePopUpStoresTheChoiceAndKeepsItSelected)
{
    open();
    QComboBox *popUp = page->languageView()->languageButton();
    // Entry 0 is the automatic choice, whose text is compared again after the switch.
    ASSERT_EQ(popUp->count(), 8);
    EXPECT_EQ(popUp->currentIndex(), 0);
    // Index 2 stores "zh-Hans"; the fixture's TearDown sets the user language back to 0, so later
    // tests start in the automatic language again.
    popUp->setCurrentIndex(2);
    page->languageView()->languageButtonValueChanged();

    EXPECT_EQ(ZTUserDefaults::value(QStringLiteral("ZTUserLanguage")).toString(), QStringLiteral("zh-Hans"));
    EXPECT_EQ(popUp->currentIndex(), 2);
    EXPECT_EQ(popUp->count(), 8);
    // The list and every visible text now speak the new language; the version stays.
    EXPECT_EQ(popUp->itemText(0), ZTLocalizedString(QStringLiteral("action_auto")));
    EXPECT_EQ(page->languageView()->languageView()->label()->text(), QStringLiteral("语言"));
    EXPECT_EQ(page->helpView()->titleLabel()->text(), QStringLiteral("帮助"));
    // The version text keeps its untranslated product prefix whatever the language.
    EXPECT_TRUE(page->headerView()->versionLabel()->text().startsWith(QStringLiteral("Merova")));
}

TEST_F(ZTSettingsViewControllerTest, TheCountryCodeSwitchIsStoredInTheAccountSettings)
{
    open();
    ZTSwitch *toggle = page->faxView()->countryCodeSwitch();
    // Every test has its own account and settings files, so the switch starts off.
    EXPECT_FALSE(toggle->isOn());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(ZTAppConfigure::sharedConfigured()->autoAddCountryCode());
    // Checked both in the shared configuration and in the one read back from the user's own
    // configure file.
    EXPECT_TRUE(ZTAppConfigure::configureWithFilePath(user->getApplicationConfigureFilePath())->autoAddCountryCode());

    // A new page of the same account reads it back.
    delete window.data();
    // The old window is deleted first, so the page read here is a new one that can only have its
    // state from the stored settings.
    open();
    EXPECT_TRUE(page->faxView()->countryCodeSwitch()->isOn());
}

TEST_F(ZTSettingsViewControllerTest, TheSignOutTitleReadsOnItsBarInBothAppearances)
{
    ZTSettingsViewController *settings = open();
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        const QColor title = settings->logoutButton()->getTitleColor();
        const QColor bar = settings->logoutButton()->parentWidget()->palette().color(QPalette::Window);
        // 4.5 is the WCAG contrast minimum for normal text; the style is printed to tell the
        // failing appearance.
        EXPECT_GE(ZTContrastRatio(title, bar), 4.5) << int(style);
    }
    // Restores the light style so that later tests do not inherit the forced dark one.
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
}

TEST_F(ZTSettingsViewControllerTest, SignOutAsksFirstAndCancelChangesNothing)
{
    open();
    user->setIsLogged(true);
    ASSERT_NO_FATAL_FAILURE(refuseSignOut());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ZTSettingsViewControllerTest, SignOutOpensTheLoginWindowAndClosesThePageWindow)
{
    open();
    page->logoutButtonClicked();
    // answerTop returns false when no alert is open, so this also asserts that the question was
    // asked.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    EXPECT_EQ(loginWindows, 1);
    // The page's window is destroyed only when its deferred delete is sent, so the QPointer turns
    // null only after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ZTSettingsViewControllerTest, AFailedRevalidationSignsOutWithoutAsking)
{
    open();
    // Posting the logout notification stands in for the failed revalidation; no question is asked
    // before the login window is requested.
    ZTObject::postNotificationName(QStringLiteral("kZTUserLogoutNotification"));
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(loginWindows, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ZTSettingsViewControllerTest, TheSilentCheckOnlyFillsTheDetail)
{
    store.setRelease(ZTVersionLookupDouble::Release{QStringLiteral("99.0")});
    open();
    ZTSettingHeaderView *header = page->headerView();
    // Still Checking right after open, so the check starts with the page and finishes later.
    EXPECT_EQ(header->versionStatus(), ZTSettingHeaderView::Checking);
    ASSERT_TRUE(ZTWaitUntil([&] { return header->versionStatus() != ZTSettingHeaderView::Checking; }));
    EXPECT_EQ(header->versionStatus(), ZTSettingHeaderView::NewerVersion);
    EXPECT_EQ(header->checkView()->detailLabel()->text(), QStringLiteral("A new version is available"));
    // The silent check shows the newer version only in the detail; the shell's version offer is
    // not called.
    EXPECT_TRUE(offered.isEmpty());

    // A click checks again and offers the version.
    QTest::mouseClick(header->checkView(), Qt::LeftButton);
    ASSERT_TRUE(ZTWaitUntil([&] { return !offered.isEmpty(); }));
    EXPECT_EQ(offered, QStringList({QStringLiteral("99.0")}));
}

TEST_F(ZTSettingsViewControllerTest, AFailedCheckAfterAClickSaysSoAndAnUpToDateOneOnlyTellsIt)
{
    store.setReply(ZTHttpsTestResponse{500, {}, QByteArray("down")});
    open();
    ZTSettingHeaderView *header = page->headerView();
    // The 500 reply fails the silent check without any alert.
    ASSERT_TRUE(ZTWaitUntil([&] { return header->versionStatus() == ZTSettingHeaderView::Failed; }));
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    header->checkNewForVersion();
    ASSERT_TRUE(ZTWaitUntil([&] { return ZTAlertCenter::shared().count() == 1; }));
    EXPECT_EQ(ZTAlertCenter::shared().topText(), QStringLiteral("Could not connect to the server."));
    // After a failed clicked check the alert carries the message and the detail stays empty.
    EXPECT_TRUE(header->checkView()->detailLabel()->text().isEmpty());
    // Dismisses the alert so that the count is back at zero for the next check.
    ZTAlertCenter::shared().answerTop(true);

    store.setReply(std::nullopt);
    // The published release equals the running version, so the check ends Current.
    store.setRelease(ZTVersionLookupDouble::Release{ZTHelper::applicationVersion()});
    header->checkNewForVersion();
    ASSERT_TRUE(ZTWaitUntil([&] { return header->versionStatus() == ZTSettingHeaderView::Current; }));
    EXPECT_EQ(header->checkView()->detailLabel()->text(), QStringLiteral("You have the latest version"));
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_TRUE(offered.isEmpty());
}

TEST_F(ZTSettingsViewControllerTest, TheExportRowOpensOneWindowAndAFreshOneAfterItClosed)
{
    open();
    QTest::mouseClick(page->faxView()->exportView(), Qt::LeftButton);
    // Held in a QPointer so that its deletion after closing can be seen.
    QPointer<ZTFaxExportWC> first = page->faxExportWC();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(window->subWindowControllers().contains(first.data()));
    QTest::mouseClick(page->faxView()->exportView(), Qt::LeftButton);
    // A second click brings back the same window instead of creating another.
    EXPECT_EQ(page->faxExportWC(), first.data());

    first->close();
    // The closed export window is deleted only when its deferred delete is sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull());
    page->exportViewClicked();
    // Once the old window is gone, the handler creates a new one.
    EXPECT_NE(page->faxExportWC(), nullptr);
}

TEST_F(ZTSettingsViewControllerTest, SupportRowsOpenTheirLinks)
{
    open();
    QTest::mouseClick(page->helpView()->emailView(), Qt::LeftButton);
    QTest::mouseClick(page->helpView()->phoneView(), Qt::LeftButton);
    QTest::mouseClick(page->aboutView()->webView(), Qt::LeftButton);
    // The recorded openURL keeps the order of the clicks: email, phone, then website.
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("mailto:support@merova.example")),
                                   QUrl(QStringLiteral("tel:15550100200")),
                                   QUrl(QStringLiteral("https://www.merova.example"))}));
    // Without a record-filing text only the copyright line shows.
    EXPECT_TRUE(page->aboutView()->recordFilingLabel()->isHidden());
    EXPECT_TRUE(page->aboutView()->copyrightLabel()->text().startsWith(QStringLiteral("Copyright")));
}

} // namespace
