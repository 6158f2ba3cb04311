/*
 * Tests the automatic-export settings page in its window for the fixture's account. A
 * parameterised table checks the enabling rules twice: as the pure enablingRules result, and as
 * widget states reached by clicks in both the received and the sent group. Fixture tests then
 * cover the defaults for a new account, apply storing all twelve values and closing, an error
 * alert that keeps the window, re-showing that drops unapplied edits, and a stored home folder
 * shown with a tilde.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "Settings/ZTDeviceExportVC.h"
#include "Settings/ZTFaxExportWC.h"
#include "ZTSettingsTestAccount.h"
#include "support/ZTTestCaseName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Kind = ZTDeviceExportVC::Kind;

// One row of the enabling table: a name for the generated test, the two box states, and the six
// expected enabled flags in the order given below.
struct EnablingCase
{
    const char *name;
    bool exportOn;
    bool subfolderOn;
    // subfolder box, file type, browse, path, subfolder rule, naming rule
    bool expected[6];
};

// Lets googletest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const EnablingCase &c, std::ostream *os) { *os << c.name; }

class ZTDeviceExportEnablingTest : public ZTSettingsTestAccount, public ::testing::WithParamInterface<EnablingCase>
{
};

TEST_P(ZTDeviceExportEnablingTest, ClicksFollowTheRules)
{
    const EnablingCase &c = GetParam();
    // The pure rules come first, with no widgets.
    const ZTDeviceExportVC::Enabling rules = ZTDeviceExportVC::enablingRules(c.exportOn, c.subfolderOn);
    EXPECT_EQ(rules.subfolderButton, c.expected[0]);
    EXPECT_EQ(rules.fileType, c.expected[1]);
    EXPECT_EQ(rules.browse, c.expected[2]);
    EXPECT_EQ(rules.path, c.expected[3]);
    EXPECT_EQ(rules.subfolderFormat, c.expected[4]);
    EXPECT_EQ(rules.nameFormat, c.expected[5]);

    // The same through clicks on the page, in both groups; the subfolder box is
    // set first, so turning export on last shows that it alone enables the rule pop-up.
    auto *window = KKMake<ZTFaxExportWC>();
    window->show();
    ZTDeviceExportVC *page = window->vc();
    for (const Kind kind : {ZTDeviceExportVC::Received, ZTDeviceExportVC::Sent}) {
        const ZTDeviceExportVC::Group &g = page->group(kind);
        // Each group starts with export off, so the clicks below begin from a known state.
        ASSERT_FALSE(g.exportButton->isChecked());
        if (c.subfolderOn) {
            g.exportButton->setChecked(true); // the box is clickable only while export is on
            page->exportButtonClicked(kind);
            // Clicks near the left edge at mid height, where the check box's indicator lies.
            QTest::mouseClick(g.subfolderButton, Qt::LeftButton, {}, QPoint(6, g.subfolderButton->height() / 2));
            // Export goes back off through its handler, so only the subfolder box stays checked
            // before the export click.
            g.exportButton->setChecked(false);
            page->exportButtonClicked(kind);
        }
        if (c.exportOn)
            QTest::mouseClick(g.exportButton, Qt::LeftButton, {}, QPoint(6, g.exportButton->height() / 2));
        // The clicks must leave the boxes as the row says, and every control's enabled state must
        // match the pure rules.
        EXPECT_EQ(g.subfolderButton->isChecked(), c.subfolderOn);
        EXPECT_EQ(g.exportButton->isChecked(), c.exportOn);
        EXPECT_EQ(g.subfolderButton->isEnabled(), c.expected[0]);
        EXPECT_EQ(g.fileTypeButton->isEnabled(), c.expected[1]);
        EXPECT_EQ(g.browseButton->isEnabled(), c.expected[2]);
        EXPECT_EQ(g.pathControl->isEnabled(), c.expected[3]);
        EXPECT_EQ(g.subfolderFormatButton->isEnabled(), c.expected[4]);
        EXPECT_EQ(g.nameFileByFormatButton->isEnabled(), c.expected[5]);
    }
    delete window;
}

// With export off, every control but the naming rule is disabled. The subfolder rule needs both
// export and the subfolder box.
const EnablingCase kEnablingCases[] = {
    {"ExportOffSubfolderOff", false, false, {false, false, false, false, false, true}},
    {"ExportOffSubfolderOn", false, true, {false, false, false, false, false, true}},
    {"ExportOnSubfolderOff", true, false, {true, true, true, true, false, true}},
    {"ExportOnSubfolderOn", true, true, {true, true, true, true, true, true}},
};

// Each instance is named from the row's name field.
INSTANTIATE_TEST_SUITE_P(Rules, ZTDeviceExportEnablingTest, ::testing::ValuesIn(kEnablingCases),
                         ZTTestCaseName(&EnablingCase::name));

class ZTDeviceExportVCTest : public ZTSettingsTestAccount
{
protected:
    // Creates the folder, and any missing parents, inside the temporary directory, which
    // QTemporaryDir removes with the fixture.
    QString makeFolder(const QString &name)
    {
        const QString path = folders.path() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir folders;
};

TEST_F(ZTDeviceExportVCTest, ANewAccountSeesTheDefaultsAndTheDownloadsFolder)
{
    auto *window = KKMake<ZTFaxExportWC>();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Automatic export"));
    const ZTDeviceExportVC::Group &r = window->vc()->group(ZTDeviceExportVC::Received);
    // A new account shows the default export folder.
    EXPECT_EQ(window->vc()->folder(ZTDeviceExportVC::Received), ZTAutomaticExportConfigure::defaultExportPath());
    // Two file types, the second being "*.pdf", and three subfolder formats. The naming rule
    // starts at index 0.
    EXPECT_EQ(r.fileTypeButton->count(), 2);
    EXPECT_EQ(r.fileTypeButton->itemText(1), QStringLiteral("*.pdf"));
    EXPECT_EQ(r.subfolderFormatButton->count(), 3);
    EXPECT_EQ(r.nameFileByFormatButton->currentIndex(), 0);
    EXPECT_EQ(r.box->title(), QStringLiteral("When a fax is received"));

    // Applying the Downloads folder as it stands stores no folder.
    ASSERT_TRUE(window->vc()->applyButtonClicked());
    const auto stored = ZTAutomaticExportConfigure::configureWithFilePath(
        user->getFaxAutomaticExportConfigureFilePath(), user->name());
    // Both groups are stored with an empty path, not the default folder's path.
    EXPECT_TRUE(stored->pathForReceived().isEmpty());
    EXPECT_TRUE(stored->pathForSent().isEmpty());
}

TEST_F(ZTDeviceExportVCTest, ApplyStoresTheTwelveValuesInOrderAndCloses)
{
    const QString received = makeFolder(QStringLiteral("in"));
    const QString sent = makeFolder(QStringLiteral("out"));
    QPointer<ZTFaxExportWC> window = KKMake<ZTFaxExportWC>();
    window->show();
    ZTDeviceExportVC *page = window->vc();
    const ZTDeviceExportVC::Group &r = page->group(ZTDeviceExportVC::Received);
    const ZTDeviceExportVC::Group &s = page->group(ZTDeviceExportVC::Sent);
    // Every value differs between the groups, so a swapped pair shows.
    r.exportButton->setChecked(true);
    // Only the received group's export is turned on, through its handler. The sent group stays
    // off, so the two stored flags differ.
    page->exportButtonClicked(ZTDeviceExportVC::Received);
    // The subfolder box is set directly, with no click, and is still stored.
    r.subfolderButton->setChecked(true);
    page->setFolder(ZTDeviceExportVC::Received, received);
    page->setFolder(ZTDeviceExportVC::Sent, sent);
    r.fileTypeButton->setCurrentIndex(1);
    r.subfolderFormatButton->setCurrentIndex(2);
    s.subfolderFormatButton->setCurrentIndex(1);
    s.nameFileByFormatButton->setCurrentIndex(1);
    // Applies through a real click on the button.
    QTest::mouseClick(page->applyButton(), Qt::LeftButton);

    // Reads the values back from the user's file, not from the page.
    const auto stored = ZTAutomaticExportConfigure::configureWithFilePath(
        user->getFaxAutomaticExportConfigureFilePath(), user->name());
    EXPECT_TRUE(stored->exportReceivedFax());
    EXPECT_FALSE(stored->exportSentFax());
    EXPECT_EQ(stored->pathForReceived(), received);
    EXPECT_EQ(stored->pathForSent(), sent);
    // File type 1 versus 0, subfolder format 2 versus 1, and naming rule 0 versus 1. Each pair
    // differs, so a crossed field fails.
    EXPECT_EQ(stored->fileTypeForReceived(), 1u);
    EXPECT_EQ(stored->fileTypeForSent(), 0u);
    EXPECT_TRUE(stored->createSubfolderForReceived());
    EXPECT_FALSE(stored->createSubfolderForSent());
    EXPECT_EQ(stored->formatForReceived(), 2u);
    EXPECT_EQ(stored->formatForSent(), 1u);
    EXPECT_EQ(stored->nameFileByFormatForReceived(), 0u);
    EXPECT_EQ(stored->nameFileByFormatForSent(), 1u);

    // A successful apply closes the window. Running deferred deletes destroys it, so the QPointer
    // is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ZTDeviceExportVCTest, AnErrorIsShownAndTheWindowStays)
{
    QPointer<ZTFaxExportWC> window = KKMake<ZTFaxExportWC>();
    window->show();
    // A folder that is not absolute is refused by the settings before anything changes.
    window->vc()->setFolder(ZTDeviceExportVC::Sent, QStringLiteral("relative/folder"));
    // applyButtonClicked reports the failure as false, and exactly one alert is raised.
    EXPECT_FALSE(window->vc()->applyButtonClicked());
    ASSERT_EQ(ZTAlertCenter::shared().count(), 1);
    EXPECT_TRUE(ZTAlertCenter::shared().topText().startsWith(QStringLiteral("Error:")))
        << ZTAlertCenter::shared().topText().toStdString();
    // The message must carry more than the "Error:" prefix.
    EXPECT_GT(ZTAlertCenter::shared().topText().size(), QStringLiteral("Error:").size());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the deferred deletes the window still exists and is visible. The test deletes it
    // itself.
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    delete window.data();
}

TEST_F(ZTDeviceExportVCTest, ShowingAgainDropsEditsClosedWithoutApply)
{
    const QString chosen = makeFolder(QStringLiteral("chosen"));
    auto *window = KKMake<ZTFaxExportWC>();
    window->show();
    ZTDeviceExportVC *page = window->vc();
    const ZTDeviceExportVC::Group &r = page->group(ZTDeviceExportVC::Received);
    r.exportButton->setChecked(true);
    page->exportButtonClicked(ZTDeviceExportVC::Received);
    page->setFolder(ZTDeviceExportVC::Received, chosen);
    r.nameFileByFormatButton->setCurrentIndex(1);

    window->hide();
    // Showing again reloads the stored settings. The unapplied export switch, folder and naming
    // rule return to their defaults, and the file type is disabled again.
    window->showWindow();
    EXPECT_FALSE(r.exportButton->isChecked());
    EXPECT_FALSE(r.fileTypeButton->isEnabled());
    EXPECT_EQ(page->folder(ZTDeviceExportVC::Received), ZTAutomaticExportConfigure::defaultExportPath());
    EXPECT_EQ(r.nameFileByFormatButton->currentIndex(), 0);
    // Nothing was written to the shared settings.
    EXPECT_TRUE(ZTAutomaticExportConfigure::sharedConfigured()->pathForReceived().isEmpty());
    delete window;
}

TEST_F(ZTDeviceExportVCTest, AStoredFolderIsShownWithTheHomeFolderAsTilde)
{
    const QString folder = QDir::homePath() + QStringLiteral("/Faxes In");
    QDir().mkpath(folder);
    // A null result from the save means it succeeded.
    ASSERT_TRUE(ZTAutomaticExportConfigure::sharedConfigured()
                    ->saveExportReceivedFax(true, false, folder, QString(), 0, 0, false, false, 0, 0, 0, 0)
                    .isNull());
    auto *window = KKMake<ZTFaxExportWC>();
    window->show();
    const ZTDeviceExportVC::Group &r = window->vc()->group(ZTDeviceExportVC::Received);
    // The home part of the path is shown as "~", while folder() still answers the full path.
    EXPECT_EQ(r.pathControl->text(), QStringLiteral("~/Faxes In"));
    EXPECT_EQ(window->vc()->folder(ZTDeviceExportVC::Received), folder);
    // By the rules table, browse is enabled only while export is on, so this shows the stored
    // export choice was loaded.
    EXPECT_TRUE(r.browseButton->isEnabled());
    delete window;
}

} // namespace
