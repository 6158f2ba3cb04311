/*
 * Tests for the device root window, which shows a server list, a per-server menu and a right-hand
 * page chosen by tag. The base fixture shows the root at 1000x640. Subclasses prepare three
 * things: a slow log download into a temporary folder, a firmware package whose upload the test
 * receiver can hold, drop or release, and a stored server record that can be deleted. The tests
 * drive the root with selectDevice, showRightViewControllerWithTag, the menu's back button, posted
 * notifications and answers to alerts. They check page caching, the pages kept at work after
 * leaving a server, the window size, and alert texts that name the server a result belongs to.
 */
#include "Device/MVDeviceRootViewController.h"

#include "Base/MVProgressBar.h"
#include "Device/MVDeviceListViewController.h"
#include "Device/MVDeviceManageViewController.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/ZTDeviceInfoVC.h"
#include "Device/ZTDeviceAdvParamVC.h"
#include "Device/ZTDeviceLogVC.h"
#include "Device/ZTDevicePagesAtWork.h"
#include "Device/ZTDeviceUpdateVC.h"
#include "Device/ZTDeviceUserVC.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Navigation/KKNavigationController.h"
#include "ZTDevicePageFixture.h"
#include "ZTTestFirmwarePackage.h"
#include "support/FaxServer/ZTFaxTestFirmwareReceiver.h"

#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>

namespace {

// The shared fixture for all root tests. Each test gets a fresh root, and the root is deleted
// again before the device fixture tears down.
class MVDeviceRootViewControllerTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        root = KKMake<MVDeviceRootViewController>();
        root->resize(1000, 640);
        root->show();
    }
    void TearDown() override
    {
        delete root;
        ZTDevicePageFixture::TearDown();
    }

    // Adds a second server with its own hex ID to both the lookup map and the ordered list. The
    // tests use it to check that pages and alerts stay tied to the first server.
    ZTDeviceModelPtr secondDevice()
    {
        auto other = std::make_shared<ZTDeviceModel>();
        other->setHexID(QStringLiteral("0A0B0C0D"));
        other->setUserPermission(15);
        devices->devices.insert(other->hexID(), other);
        devices->list << other;
        return other;
    }

    MVDeviceRootViewController *root = nullptr;
};

// A log download under way in the server's log page, slowed so the user can
// move elsewhere before it ends.
class MVDeviceRootRunningWorkTest : public MVDeviceRootViewControllerTest
{
protected:
    void SetUp() override
    {
        MVDeviceRootViewControllerTest::SetUp();
        ASSERT_TRUE(downloads.isValid());
        // Downloads are routed into the temporary folder. The opener records URLs instead of
        // opening them, and returning true tells the page that opening worked. Both hooks are
        // reset in TearDown so that later tests do not inherit them.
        ZTDeviceLogVC::setDownloadDirectory(downloads.path());
        ZTDeviceLogVC::setFileOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        // The server's log holds 4000 bytes of 'L' for the single day that startDownload selects
        // in both date pickers. written() expects exactly these bytes back.
        files.setFile(QStringLiteral("$STG_DIR$log\\2024-05-01.log"), QByteArray(4000, 'L'));
        server.setReplyChunking(QStringLiteral("DOWN_FILE"), 256, 20);
    }
    void TearDown() override
    {
        ZTDeviceLogVC::setDownloadDirectory(QString());
        ZTDeviceLogVC::setFileOpener({});
        MVDeviceRootViewControllerTest::TearDown();
    }
    ZTDeviceLogVC *startDownload()
    {
        root->selectDevice(device);
        root->showRightViewControllerWithTag(MVDeviceManageCellModel::Log);
        auto *page = qobject_cast<ZTDeviceLogVC *>(root->rightViewController());
        if (!page)
            return nullptr;
        page->fromDatePicker()->setDate({2024, 5, 1});
        page->toDatePicker()->setDate({2024, 5, 1});
        page->viewLog();
        // Returns the page only once at least one DOWN_FILE request has been sent, so callers know
        // the download is really running. It returns nullptr if the page is missing or the wait
        // times out.
        return ZTWaitUntil([&] { return countOf(QStringLiteral("DOWN_FILE")) > 0; }) ? page : nullptr;
    }
    QByteArray written() const
    {
        // The file name joins the from and to dates. A missing file gives an empty array, so the
        // byte comparison fails cleanly instead of throwing.
        QFile file(downloads.filePath(QStringLiteral("2024_05_01-2024_05_01.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir downloads;
    QList<QUrl> opened;
};

// A firmware upload to the server, held by the server after its first block
// so the user can move elsewhere while it streams.
class MVDeviceRootFirmwareTest : public MVDeviceRootViewControllerTest
{
protected:
    void SetUp() override
    {
        MVDeviceRootViewControllerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        packagePath = folder.filePath(QStringLiteral("update.img"));
        // Zips the test image into update.img under the entry name the page is given. If writing
        // fails, SetUp stops the test.
        ASSERT_TRUE(ZTTestFirmware::writeZip(packagePath, "merova_update.tmp", img));
    }
    ZTDeviceUpdateVC *showFirmwarePage()
    {
        root->showRightViewControllerWithTag(MVDeviceManageCellModel::Firmware);
        return qobject_cast<ZTDeviceUpdateVC *>(root->rightViewController());
    }
    ZTDeviceUpdateVC *startUpload()
    {
        root->selectDevice(device);
        ZTDeviceUpdateVC *page = showFirmwarePage();
        if (!page)
            return nullptr;
        page->selectedFile(QUrl::fromLocalFile(packagePath));
        // Blocks are counted across uploads: this upload's first.
        firmware.holdAtBlock(firmware.blockCount());
        // Returns the page only once the receiver reports that it holds the upload, so the test
        // can then navigate away while the upload is still streaming.
        page->updateButtonClicked();
        return ZTWaitUntil([&] { return firmware.isHolding(); }) ? page : nullptr;
    }
    // The outcome of the server's page, which names the server.
    bool waitForAlertText(const char *key)
    {
        // Builds the expected prefix from the localized key with the server name "Front Office" as
        // its argument. It then polls the current alert for up to 8000 ms.
        const QString text = ZTLocalizedStringWithArguments(QString::fromLatin1(key), {QStringLiteral("Front Office")});
        return ZTWaitUntil([&] { return alertText().startsWith(text); }, 8000);
    }

    QTemporaryDir folder;
    QString packagePath;
    const QByteArray img = ZTTestFirmware::image(3000, 1300);
    // The receiver is attached to the fixture's server. Its block count keeps growing across
    // uploads, which is why holds and drops are given relative to blockCount().
    ZTFaxTestFirmwareReceiver firmware{server};
};

// A page fits into the pane it is given: opening one never resizes the
// window, however small the user made it.
TEST_F(MVDeviceRootViewControllerTest, OpeningAPageKeepsTheWindowSize)
{
    // Every size differs from the 1000x640 the root started at. Both pages are opened at each
    // size, and the root must still have exactly that size afterwards.
    const QSize sizes[] = {{800, 500}, {900, 590}, {1200, 400}, {1300, 900}};
    root->selectDevice(device);
    for (const QSize size : sizes) {
        root->resize(size);
        root->showRightViewControllerWithTag(MVDeviceManageCellModel::Information);
        EXPECT_EQ(root->size(), size);
        root->showRightViewControllerWithTag(MVDeviceManageCellModel::Users);
        EXPECT_EQ(root->size(), size);
    }
}

TEST_F(MVDeviceRootViewControllerTest, PagesAreCachedAndHandedTheServerEachTime)
{
    root->selectDevice(device);
    ASSERT_TRUE(root->deviceManageViewController());
    root->showRightViewControllerWithTag(2);
    auto *info = qobject_cast<ZTDeviceInfoVC *>(root->rightViewController());
    ASSERT_TRUE(info);
    // The logo is hidden while a page fills the right pane. The back test checks that it shows
    // again once the pane is empty.
    EXPECT_TRUE(root->logoIconView()->isHidden());
    root->showRightViewControllerWithTag(6);
    // Showing tag 2 again reuses the cached instance. The page still re-requests its server info
    // on each showing, which is why GET_SVR_INFO is expected twice.
    root->showRightViewControllerWithTag(2);
    EXPECT_EQ(root->rightViewController(), info);
    EXPECT_EQ(info->device(), device);
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("GET_SVR_INFO")) == 2; }));
}

TEST_F(MVDeviceRootViewControllerTest, BackEmptiesTheCacheSoTheNextServerGetsNewPages)
{
    const ZTDeviceModelPtr other = secondDevice();
    root->selectDevice(device);
    root->showRightViewControllerWithTag(2);
    QPointer<ZTDeviceBaseViewController> first = root->rightViewController();
    // Back clears the right pane and the page cache. The next server therefore gets a new page
    // instance instead of one that was handed a different server earlier.
    root->deviceManageViewController()->backButtonClick();
    EXPECT_FALSE(root->rightViewController());
    EXPECT_EQ(root->cachedPageCount(), 0);
    EXPECT_FALSE(root->logoIconView()->isHidden());
    root->selectDevice(other);
    root->showRightViewControllerWithTag(2);
    EXPECT_NE(root->rightViewController(), first.data());
    EXPECT_EQ(root->rightViewController()->device(), other);
}

TEST_F(MVDeviceRootViewControllerTest, EveryPageTagOpensItsOwnPage)
{
    using Tag = MVDeviceManageCellModel::Tag;
    // Each page tag is paired with the class name expected on the page it opens. Each page must
    // also carry the selected server.
    const struct
    {
        unsigned tag;
        const char *className;
    } cases[] = {
        {Tag::Network, "ZTDeviceNetworkVC"},       {Tag::DateTime, "ZTDeviceDatetimeVC"},
        {Tag::SendQueue, "ZTDeviceSendQueueVC"},   {Tag::FaxHistory, "ZTDeviceFaxHistoryVC"},
        {Tag::Log, "ZTDeviceLogVC"},               {Tag::Firmware, "ZTDeviceUpdateVC"},
    };
    root->selectDevice(device);
    for (const auto &c : cases) {
        root->showRightViewControllerWithTag(c.tag);
        ASSERT_TRUE(root->rightViewController()) << c.className;
        EXPECT_STREQ(root->rightViewController()->metaObject()->className(), c.className);
        EXPECT_EQ(root->rightViewController()->device(), device);
    }
}

// The server is a stored record, so that deleting it has something to take.
class MVDeviceRootDeletionTest : public MVDeviceRootViewControllerTest
{
protected:
    // Creates the Device table so that device->insert() in SetUp can store the record that the
    // deletion later removes.
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override
    {
        return {{QStringLiteral("Device"), &ZTDeviceModel::initTable}};
    }
    void SetUp() override
    {
        MVDeviceRootViewControllerTest::SetUp();
        ASSERT_TRUE(device->insert());
        ASSERT_TRUE(device->isAdded());
    }
    qint64 storedRows()
    {
        // Counts the stored Device rows by stepping through the query. A null result counts as
        // zero rows.
        auto rows = dao().selectColumns({QStringLiteral("DBID")}, QStringLiteral("Device"), {});
        qint64 count = 0;
        while (rows && rows->next())
            ++count;
        return count;
    }
};

TEST_F(MVDeviceRootDeletionTest, DeletingTheOpenServerReturnsToTheList)
{
    root->selectDevice(device);
    root->showRightViewControllerWithTag(2);
    // Deletion is asked for by notification and waits for a confirmation alert. Answering true
    // confirms it.
    ZTObject::postNotificationName(kZTDeviceDeleteNotification, QVariant::fromValue(device));
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // Gives queued work a moment to run before the navigation and store checks.
    QTest::qWait(20);
    EXPECT_EQ(root->navController()->topViewController(), root->deviceListViewController());
    EXPECT_FALSE(root->rightViewController());
    // A local account's server leaves the store and the server list.
    EXPECT_TRUE(device->deleteTag());
    EXPECT_FALSE(device->isAdded());
    EXPECT_EQ(storedRows(), 0);
    EXPECT_FALSE(devices->list.contains(device));
}

TEST_F(MVDeviceRootViewControllerTest, DeletingAnotherServerLeavesTheColumn)
{
    const ZTDeviceModelPtr other = secondDevice();
    root->selectDevice(device);
    MVDeviceManageViewController *menu = root->deviceManageViewController();
    ZTObject::postNotificationName(kZTDeviceDeleteNotification, QVariant::fromValue(other));
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false)); // Cancel changes nothing
    // After Cancel, the menu of the open server is still on top of the navigation stack.
    EXPECT_EQ(root->navController()->topViewController(), menu);
}

TEST_F(MVDeviceRootViewControllerTest, RenamingWritesTheNameIntoTheServersParameterFile)
{
    const QString file = QStringLiteral("$STG_DIR$SvrAdvParam.cfg");
    // The parameter file is UTF-16 little-endian with CRLF line breaks, as the server stores it.
    // The rename sheet must read the current name out of it.
    files.setFile(file, ZTString::utf16LittleEndianData(QStringLiteral("[FAXOPTIONS]\r\nServerName=Front Office\r\n")));
    root->selectDevice(device);
    // Calls the menu's delegate method directly, as a click on the Rename row would.
    root->deviceManageViewControllerDidSelectTag(root->deviceManageViewController(), MVDeviceManageCellModel::Rename);
    MVTextInputPanel *sheet = nullptr;
    // Polls the top-level widgets for a visible text input sheet. If there is more than one, the
    // last visible sheet found is used.
    ASSERT_TRUE(ZTWaitUntil([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *panel = qobject_cast<MVTextInputPanel *>(widget); panel && panel->isVisible())
                sheet = panel;
        }
        return sheet != nullptr;
    }));
    auto *field = sheet->textInputViewController()->textField();
    EXPECT_EQ(field->text(), QStringLiteral("Front Office"));
    field->setText(QStringLiteral("Reception"));
    // Accepting the topmost prompt submits the new name. The wait then checks the record, and the
    // next line checks the rewritten file bytes.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return device->getDeviceName() == QStringLiteral("Reception"); }));
    EXPECT_TRUE(files.file(file).contains(ZTString::utf16LittleEndianData(QStringLiteral("ServerName=Reception"))));
    // The menu shows the new name.
    const auto rows = root->deviceManageViewController()->cellModels();
    // Row 1 of the first section of the menu shows the server's name as its detail text.
    EXPECT_EQ(rows.at(0).at(1).detail, QStringLiteral("Reception"));
}

TEST_F(MVDeviceRootViewControllerTest, TheVoiceMonitorIsRefusedToAPlainUserWhoIsToldWhy)
{
    // Refused as before, and no longer in silence: the user hears the reason.
    device->setUserPermission(12);
    ZTObject::postNotificationName(kZTMonitorDeviceNotification, QVariant::fromValue(device));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), ZTLocalizedString(QStringLiteral("tips_monitor_admin_only")));
    // No voice window was created for this server.
    EXPECT_FALSE(root->voiceWindowForDevice(device));
}

TEST_F(MVDeviceRootRunningWorkTest, ADownloadKeepsItsResultWhenAnotherRowIsShownMeanwhile)
{
    QPointer<ZTDeviceLogVC> page = startDownload();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isDownloading());
    // Switching to another row and back must return the very same page instance while its download
    // runs.
    root->showRightViewControllerWithTag(MVDeviceManageCellModel::Information);
    root->showRightViewControllerWithTag(MVDeviceManageCellModel::Log);
    EXPECT_EQ(root->rightViewController(), page.data());
    ASSERT_TRUE(ZTWaitUntil([&] { return opened.size() == 1; }, 8000));
    EXPECT_EQ(written(), QByteArray(4000, 'L'));
    EXPECT_FALSE(page->isDownloading());
    // When the download ends, the file is opened once with exactly the served bytes, and the
    // button returns to its idle text.
    EXPECT_EQ(page->viewLogButton()->text(), ZTLocalizedString(QStringLiteral("action_view_log")));
}

TEST_F(MVDeviceRootRunningWorkTest, LeavingTheServerLetsADownloadFinishAndReportIt)
{
    QPointer<ZTDeviceLogVC> page = startDownload();
    ASSERT_TRUE(page);
    // Back empties the cache while the download is still running. The page must still finish the
    // download and report it.
    root->deviceManageViewController()->backButtonClick();
    EXPECT_EQ(root->cachedPageCount(), 0);
    ASSERT_TRUE(ZTWaitUntil([&] { return opened.size() == 1; }, 8000));
    EXPECT_EQ(written(), QByteArray(4000, 'L'));
    // Its work done, the page goes.
    EXPECT_TRUE(ZTWaitUntil([&] {
        // Pending deleteLater events are flushed on each poll, so the QPointer can turn null once
        // the page deletes itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page.isNull();
    }));
}

// The users page as the window shows it (a lit menu row, the wait over the
// page taking the keyboard): it opens at its top, Tab reaches the names and
// an arrow picks the next user, after which the names keep the keyboard.
TEST_F(MVDeviceRootViewControllerTest, TheUsersPageOpensAtItsTopAndItsNamesTakeTheKeyboard)
{
    // Adds a second user, "anna", so the page lists two names and Down has a row to move to.
    admin.users.append({QStringLiteral("anna"), {{QStringLiteral("EXT_NUM"), QStringLiteral("802")}}});
    root->resize(900, 590);
    root->activateWindow();
    // Keyboard focus is checked below, so the window must be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(root));
    root->selectDevice(device);
    // The menu is selected only after the navigation animation has finished.
    ASSERT_TRUE(ZTWaitUntil([&] { return !root->navController()->isAnimationPlaying(); }));
    ASSERT_TRUE(root->deviceManageViewController()->selectTag(MVDeviceManageCellModel::Users));
    auto *page = qobject_cast<ZTDeviceUserVC *>(root->rightViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(ZTWaitUntil([&] { return page->waitCount() == 0 && page->userNames().size() == 2; }));
    QScrollBar *scroll = page->findChild<QScrollArea *>()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0); // the pane is smaller than the page
    EXPECT_EQ(scroll->value(), 0);

    QListWidget *list = page->userListView();
    page->addUserButton()->setFocus(Qt::OtherFocusReason);
    // Shift+Tab from the add-user button must move focus into the names list.
    QTest::keyClick(page->addUserButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    // Down selects the next user. The page loads that user and waits, yet focus must stay in the
    // list and the scroll position at the top.
    ASSERT_TRUE(ZTWaitUntil([&] { return page->waitCount() == 0 && page->user().name() == QStringLiteral("anna"); }));
    EXPECT_EQ(page->highlightedRow(), 1);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(scroll->value(), 0);
}

// Leaving a server while its firmware streams and opening it again shows
// the page at work, whose Start sends nothing a second time.
TEST_F(MVDeviceRootFirmwareTest, OpeningTheServerAgainShowsItsUploadStillUnderWay)
{
    QPointer<ZTDeviceUpdateVC> page = startUpload();
    ASSERT_TRUE(page);
    root->deviceManageViewController()->backButtonClick();
    // Leaving the server while its upload runs parks the page among the pages at work. Reopening
    // the server takes it back out, so the count returns to zero.
    EXPECT_EQ(root->pagesAtWork()->count(), 1);
    root->selectDevice(device);
    EXPECT_EQ(showFirmwarePage(), page.data());
    EXPECT_TRUE(page->isUploading());
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(root->pagesAtWork()->count(), 0);
    // Pressing Update again while the upload is under way.
    page->updateButtonClicked();
    firmware.release();
    ASSERT_TRUE(waitForAlertText("tips_upload_upgrade_file_success_to"));
    EXPECT_EQ(firmware.announcements().size(), 2);
    EXPECT_EQ(firmware.swPart(), img.mid(4 + 3000));
    // The server receives only one UPDATE_OS request in total, even though the button was pressed
    // twice.
    EXPECT_EQ(countOf(QStringLiteral("UPDATE_OS")), 1);
}

// An upload left behind ends while another server's page is shown: its
// outcome, sent or not, says which server it was for.
TEST_F(MVDeviceRootFirmwareTest, TheOutcomeOfAnUploadLeftBehindNamesItsServer)
{
    const ZTDeviceModelPtr other = secondDevice();
    other->setName(QStringLiteral("Warehouse"));
    // Runs once with the upload completing and once with it dropped. Each pass ends by answering
    // the alert, turning dropping off, going back and flushing deferred deletes, so the next pass
    // starts a new upload on a clean root.
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "sent");
        QPointer<ZTDeviceUpdateVC> page = startUpload();
        ASSERT_TRUE(page);
        root->deviceManageViewController()->backButtonClick();
        root->selectDevice(other);
        ASSERT_TRUE(showFirmwarePage());
        // Drops at the upload's next block, or passes -1, the value these tests also use to turn
        // dropping off.
        firmware.dropAtBlock(dropped ? firmware.blockCount() : -1);
        firmware.release();
        ASSERT_TRUE(waitForAlert());
        const QString outcome = alertText();
        // The alert appears while "Warehouse" is shown, yet it must name "Front Office", the
        // server the upload belonged to.
        EXPECT_TRUE(outcome.contains(QStringLiteral("Front Office"))) << outcome.toStdString();
        EXPECT_TRUE(outcome.startsWith(ZTLocalizedStringWithArguments(
            dropped ? QStringLiteral("tips_upload_upgrade_file_failed_to")
                    : QStringLiteral("tips_upload_upgrade_file_success_to"),
            {QStringLiteral("Front Office")})))
            << outcome.toStdString();
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
        firmware.dropAtBlock(-1);
        root->deviceManageViewController()->backButtonClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Deleting the open server takes its pages along: the next server's pages
// are its own, idle, and nothing of the deleted server's work appears there.
TEST_F(MVDeviceRootFirmwareTest, DeletingTheOpenServerTakesItsPagesWorkAlong)
{
    QPointer<ZTDeviceUpdateVC> page = startUpload();
    ASSERT_TRUE(page);
    const ZTDeviceModelPtr other = secondDevice();
    ZTObject::postNotificationName(kZTDeviceDeleteNotification, QVariant::fromValue(device));
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // Confirming the deletion empties both the page cache and the pages at work, and the uploading
    // page is then deleted.
    EXPECT_EQ(root->cachedPageCount(), 0);
    EXPECT_EQ(root->pagesAtWork()->count(), 0);
    EXPECT_TRUE(ZTWaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page.isNull();
    }));

    root->selectDevice(other);
    ZTDeviceUpdateVC *next = showFirmwarePage();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->device(), other);
    EXPECT_FALSE(next->isUploading());
    EXPECT_EQ(next->progressView()->doubleValue(), 0);
    // Releasing the upload after its page is gone must raise no alert at all.
    firmware.release();
    QTest::qWait(100);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
}

TEST_F(MVDeviceRootRunningWorkTest, DeletingTheOpenServerGivesTheNextServerAnIdleLogPage)
{
    QPointer<ZTDeviceLogVC> page = startDownload();
    ASSERT_TRUE(page);
    const ZTDeviceModelPtr other = secondDevice();
    ZTObject::postNotificationName(kZTDeviceDeleteNotification, QVariant::fromValue(device));
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    root->selectDevice(other);
    root->showRightViewControllerWithTag(MVDeviceManageCellModel::Log);
    auto *next = qobject_cast<ZTDeviceLogVC *>(root->rightViewController());
    ASSERT_TRUE(next);
    // The new log page is a different instance from the deleted server's downloading page, and it
    // starts idle.
    EXPECT_NE(next, page.data());
    EXPECT_EQ(next->device(), other);
    EXPECT_FALSE(next->isDownloading());
    EXPECT_EQ(next->viewLogButton()->text(), ZTLocalizedString(QStringLiteral("action_view_log")));
}

// A page left behind whose upload fails keeps its failure sheet working:
// Retry uploads again, and the page goes only once that is done.
TEST_F(MVDeviceRootFirmwareTest, RetryOnTheFailureSheetOfAPageLeftBehindUploadsAgain)
{
    QPointer<ZTDeviceUpdateVC> page = startUpload();
    ASSERT_TRUE(page);
    root->deviceManageViewController()->backButtonClick();
    // Drops at block 1, so the held upload fails and the page's failure sheet appears.
    firmware.dropAtBlock(1);
    firmware.release();
    ASSERT_TRUE(waitForAlertText("tips_upload_upgrade_file_failed_to"));
    // Even after deferred deletes are flushed, the page stays alive while its failure sheet is
    // open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(page);
    // Dropping is turned off before Retry is pressed, so the second attempt completes.
    firmware.dropAtBlock(-1);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(waitForAlertText("tips_upload_upgrade_file_success_to"));
    EXPECT_EQ(firmware.swPart(), img.mid(4 + 3000));
    // Accepting the success alert ends the page's work. Only then is the page deleted and removed
    // from the pages at work.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    EXPECT_TRUE(ZTWaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page.isNull();
    }));
    EXPECT_EQ(root->pagesAtWork()->count(), 0);
}

// Cancel on that sheet lets the page go.
TEST_F(MVDeviceRootFirmwareTest, CancelOnTheFailureSheetOfAPageLeftBehindLetsItGo)
{
    QPointer<ZTDeviceUpdateVC> page = startUpload();
    ASSERT_TRUE(page);
    root->deviceManageViewController()->backButtonClick();
    firmware.dropAtBlock(1);
    firmware.release();
    ASSERT_TRUE(waitForAlertText("tips_upload_upgrade_file_failed_to"));
    // Cancel on the failure sheet ends the work, and the page is deleted as well.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    EXPECT_TRUE(ZTWaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page.isNull();
    }));
    EXPECT_EQ(root->pagesAtWork()->count(), 0);
}

// A restart asked for, another row shown and the firmware row again: the
// server's answer is still shown.
TEST_F(MVDeviceRootFirmwareTest, ARestartKeepsItsAnswerWhenAnotherRowIsShownMeanwhile)
{
    root->selectDevice(device);
    QPointer<ZTDeviceUpdateVC> page = showFirmwarePage();
    ASSERT_TRUE(page);
    // Holds the server's reply to the next RESET_SYSTEM request, so the restart is still pending
    // when the test switches rows.
    holdNext(QStringLiteral("RESET_SYSTEM"));
    page->rebootDevice();
    ASSERT_TRUE(ZTWaitUntil([&] { return isHeld(); }));
    root->showRightViewControllerWithTag(MVDeviceManageCellModel::Information);
    EXPECT_EQ(showFirmwarePage(), page.data());
    // The held reply is released only after the page has been shown again. The success alert must
    // still appear, and the receiver must count exactly one reset.
    releaseHeld();
    ASSERT_TRUE(waitForAlertText("tips_reboot_server_success_of"));
    EXPECT_EQ(firmware.resetCount(), 1);
}

// The advanced parameters' Apply, another row shown and the page again: the
// write's outcome is shown, and the file is not read again under it.
TEST_F(MVDeviceRootViewControllerTest, AnAdvancedParametersApplyKeepsItsOutcomeWhenAnotherRowIsShownMeanwhile)
{
    const QString file = QStringLiteral("$STG_DIR$SvrAdvParam.cfg");
    files.setFile(file, ZTString::utf16LittleEndianData(QStringLiteral("[FAXOPTIONS]\r\nRings=3\r\n")));
    root->selectDevice(device);
    root->showRightViewControllerWithTag(MVDeviceManageCellModel::AdvancedParameters);
    QPointer<ZTDeviceAdvParamVC> page = qobject_cast<ZTDeviceAdvParamVC *>(root->rightViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(ZTWaitUntil([&] { return page->hasDownloaded() && page->waitCount() == 0; }));
    page->textView()->setPlainText(QStringLiteral("[FAXOPTIONS]\nRings=5\n"));
    // The next write of the file will fail with the reason "Disk full", and the reply to UP_FILE
    // is held until the test has switched rows.
    files.refuse(file, QStringLiteral("Disk full"));
    holdNext(QStringLiteral("UP_FILE"));
    page->apply();
    ASSERT_TRUE(ZTWaitUntil([&] { return isHeld(); }));
    root->showRightViewControllerWithTag(MVDeviceManageCellModel::Information);
    root->showRightViewControllerWithTag(MVDeviceManageCellModel::AdvancedParameters);
    EXPECT_EQ(root->rightViewController(), page.data());
    releaseHeld();
    EXPECT_TRUE(ZTWaitUntil([&] { return alertText().contains(QStringLiteral("Disk full")); })) << alertText().toStdString();
    EXPECT_TRUE(alertText().startsWith(ZTLocalizedStringWithArguments(QStringLiteral("tips_settings_not_written_to"),
                                                                      {QStringLiteral("Front Office")})))
        << "the outcome names its server";
    // Showing the page again must not download the file a second time. The unsaved edit stays in
    // the editor.
    EXPECT_EQ(countOf(QStringLiteral("DOWN_FILE")), 1);
    EXPECT_EQ(page->textView()->toPlainText(), QStringLiteral("[FAXOPTIONS]\nRings=5\n"));
}

} // namespace
