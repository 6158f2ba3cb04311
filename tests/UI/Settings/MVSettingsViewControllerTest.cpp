/*
 * Drives the settings page inside a real window through the ZTSettingsPageInWindow fixture, which
 * supplies page, window, user, opened and loginWindows. The tests check the stack layout under the
 * toolbar, the background colour in each forced appearance, and that a language choice
 * re-translates the texts and is stored. They also check that the export row keeps a single export
 * window, that support rows open their links in order, the sign-out confirmation, and that the
 * country-code switch persists across cells.
 */
#include "Settings/MVSettingsViewController.h"
#include "Base/Button/MVThemeIconButton.h"
#include "Base/Stack/MVStackView.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTSwitch.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTUserDefaults.h"
#include "Model/User/ZTAppConfigure.h"
#include "Settings/MVSettingsCountryCodeCell.h"
#include "Settings/MVSettingsLanguageCell.h"
#include "Settings/MVSettingsViewCell.h"
#include "Settings/MVSettingsViewHeader.h"
#include "Settings/ZTFaxExportWC.h"
#include "ZTSettingsPageInWindow.h"

#include "Appearance/KKAppearanceManager.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

class MVSettingsViewControllerTest : public ZTSettingsPageInWindow<MVSettingsViewController>
{
protected:
    // Every test opens the page at 832 × 590.
    MVSettingsViewController *open() { return openSized({832, 590}); }
};

TEST_F(MVSettingsViewControllerTest, ThreeSectionsAndTheFooterUnderTheToolbar)
{
    open();
    // The stack holds four items: the header section, the language and export section, three
    // support rows, and a footer that is not a section.
    const QList<MVStackItem> items = page->stackView()->items();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.at(0).rows(), QList<QWidget *>({page->header()}));
    EXPECT_EQ(items.at(1).rows(), QList<QWidget *>({page->languageCell(), page->automaticExportCell()}));
    ASSERT_EQ(items.at(2).rows().size(), 3);
    EXPECT_FALSE(items.at(3).isSection());
    EXPECT_EQ(items.at(3).view(), page->footerView());

    EXPECT_EQ(page->toolbarTitleLabel()->text(), QStringLiteral("Settings"));
    EXPECT_EQ(page->logoutButton()->text(), QStringLiteral("Sign out"));
    // QRect::bottom() is top + height − 1, so +1 places the stack's first row right under the
    // toolbar.
    EXPECT_EQ(page->stackView()->geometry().top(), page->toolbar()->geometry().bottom() + 1);
    EXPECT_EQ(page->logoutButton()->height(), 26);
    // right() is x + width − 1, so width − 21 leaves a 20-pixel gap to the toolbar's right edge.
    // The country-code toggle keeps the same gap.
    EXPECT_EQ(page->logoutButton()->geometry().right(), page->toolbar()->width() - 21);
    EXPECT_EQ(page->header()->itemHeight(), 145);
    // The version text begins with the product name and the registered sign.
    EXPECT_TRUE(page->header()->versionLabel()->text().startsWith(QStringLiteral("Merova\u00AE ")));

    // Without a record-filing text the footer is the copyright line alone.
    EXPECT_EQ(page->footerView()->text(), ZTHelper::copyright());
    // The static footerText() gives the same text without a page.
    EXPECT_EQ(MVSettingsViewController::footerText(), ZTHelper::copyright());
}

TEST_F(MVSettingsViewControllerTest, ThePageBackgroundFollowsTheAppearance)
{
    open();
    QCoreApplication::processEvents();
    // Probes 5 pixels in from the lower-left corner, where the page background shows.
    const QPoint probe(5, page->height() - 5);
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
    QCoreApplication::processEvents();
    const QColor light = page->grab().toImage().pixelColor(probe);
    EXPECT_EQ(light, QColor(0xF7, 0xF7, 0xF7)) << light.name().toStdString();

    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    QCoreApplication::processEvents();
    const QColor dark = page->grab().toImage().pixelColor(probe);
    // The light style is restored before the dark colour is checked, so a failed expectation
    // cannot leave later tests in dark mode.
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
    QCoreApplication::processEvents();
    EXPECT_EQ(dark, QColor(0x11, 0x11, 0x11)) << dark.name().toStdString();
}

TEST_F(MVSettingsViewControllerTest, ALanguageChoiceIsStoredAndEveryTextFollowsIt)
{
    open();
    QComboBox *popUp = page->languageCell()->languageButton();
    // Eight languages are offered. The handler is called directly after setCurrentIndex, and index
    // 2 stores "zh-Hans".
    ASSERT_EQ(popUp->count(), 8);
    const QString version = page->header()->versionLabel()->text();
    popUp->setCurrentIndex(2);
    page->languageCell()->languageButtonValueChanged();

    EXPECT_EQ(ZTUserDefaults::value(QStringLiteral("ZTUserLanguage")).toString(), QStringLiteral("zh-Hans"));
    EXPECT_EQ(popUp->currentIndex(), 2);
    // Item 0 keeps the localized automatic-choice label in the new language.
    EXPECT_EQ(popUp->itemText(0), ZTLocalizedString(QStringLiteral("action_auto")));
    EXPECT_EQ(page->languageCell()->titleLabel()->text(), QStringLiteral("语言"));
    EXPECT_EQ(page->automaticExportCell()->titleLabel()->text(), QStringLiteral("自动导出"));
    EXPECT_EQ(page->logoutButton()->text(), QStringLiteral("退出登录"));
    // The version text is not translated.
    EXPECT_EQ(page->header()->versionLabel()->text(), version);

    popUp->setCurrentIndex(1);
    // Index 1 brings the English titles back and stays selected.
    page->languageCell()->languageButtonValueChanged();
    EXPECT_EQ(page->languageCell()->titleLabel()->text(), QStringLiteral("Language"));
    EXPECT_EQ(popUp->currentIndex(), 1);
}

TEST_F(MVSettingsViewControllerTest, TheExportRowKeepsOneWindow)
{
    open();
    // The first click opens the export window, registered as a sub-window of the settings window.
    // The QPointer would turn null if it were deleted.
    QTest::mouseClick(page->automaticExportCell(), Qt::LeftButton);
    QPointer<ZTFaxExportWC> first = page->faxExportWindowController();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(window->subWindowControllers().contains(first.data()));
    QTest::mouseClick(page->automaticExportCell(), Qt::LeftButton);
    // A second click reuses the same controller instead of opening another.
    EXPECT_EQ(page->faxExportWindowController(), first.data());
}

TEST_F(MVSettingsViewControllerTest, SupportRowsOpenTheirLinks)
{
    open();
    // Clicking each support row in order records a mail, a phone and a web link, in that order.
    for (MVSettingsViewCell *cell : page->supportCells())
        QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("mailto:support@merova.example")),
                                   QUrl(QStringLiteral("tel:15550100200")),
                                   QUrl(QStringLiteral("https://www.merova.example"))}));
}

TEST_F(MVSettingsViewControllerTest, SignOutAsksAndCancelKeepsEverything)
{
    open();
    // The fixture's cancel path is checked first; a fatal failure inside it stops this test.
    ASSERT_NO_FATAL_FAILURE(refuseSignOut());

    QTest::mouseClick(page->logoutButton(), Qt::LeftButton);
    // Confirming the top alert opens exactly one login window.
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_EQ(loginWindows, 1);
    // Runs the pending deferred deletes, so the settings window, scheduled for deletion on
    // sign-out, is gone and the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(MVSettingsViewControllerTest, TheCountryCodeRowStoresItsSwitch)
{
    auto *cell = KKMake<MVSettingsCountryCodeCell>();
    cell->resize(460, 50);
    cell->show();
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("Add the country code to fax numbers"));
    // The switch starts off for the fixture's account.
    EXPECT_FALSE(cell->toggleButton()->isOn());
    QTest::mouseClick(cell->toggleButton(), Qt::LeftButton);
    // One click stores the choice in the user's configuration file.
    EXPECT_TRUE(ZTAppConfigure::configureWithFilePath(user->getApplicationConfigureFilePath())->autoAddCountryCode());
    EXPECT_EQ(cell->toggleButton()->geometry().right(), 460 - 21);
    delete cell;

    auto *again = KKMake<MVSettingsCountryCodeCell>();
    // A fresh cell reads the stored value and shows the switch on.
    EXPECT_TRUE(again->toggleButton()->isOn());
    delete again;
}

} // namespace
