/*
 * Tests the device page: its list of stored servers and their cells, the per-server manager menu
 * that opens one page per row, permission gating, the row remembered between openings, renaming,
 * changing the account, deleting, the voice window, the add button, the logout tick and a firmware
 * upload that survives closing the menu. The fixture stores two servers before starting, so the
 * manager loads both. Row 0 is used as the administrator's server and row 1 as the limited one.
 * Every test gets a freshly shown page whose appear hook has run; tests steer the menu by tag and
 * wait on the fake server's asynchronous answers.
 */
#include "Device/Older/ZTDeviceViewController.h"

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableView.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTBubbleButton.h"
#include "Base/ZTDisenableDragImageView.h"
#include "Base/ZTLabel.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/Monitor/ZTDeviceVoiceWC.h"
#include "Device/Older/ZTDeviceCell.h"
#include "Device/Older/ZTDeviceManagerViewController.h"
#include "Device/Older/ZTDeviceNameCell.h"
#include "Base/ZTView.h"
#include "Expand/Text/ZTString.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Device/ZTDeviceUpdateVC.h"
#include "Device/ZTVerifyingDeviceView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTTestFirmwarePackage.h"
#include "ZTOlderDeviceFixture.h"
#include "support/FaxServer/ZTFaxTestFirmwareReceiver.h"

#include <QTemporaryDir>
#include <QTimer>

namespace {

using Tag = ZTDeviceManagerViewController::Tag;
// ID of the second stored server, distinct from the fixture's serverID.
const QString kSecondID = QStringLiteral("0A0B0C0D");

class ZTDeviceViewControllerTest : public ZTOlderDeviceFixture
{
protected:
    void SetUp() override
    {
        ZTOlderDeviceFixture::SetUp();
        // The third argument differs between the two servers; the tests treat the first as the
        // administrator and the second as the limited account.
        storeServer(serverID, QStringLiteral("Front Office"), 15);
        storeServer(kSecondID, QStringLiteral("Warehouse"), 8);
        start();
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_EQ(manager->devicesList().size(), 2);
        page = KKMake<ZTDeviceViewController>();
        page->resize(900, 600);
        page->show();
        page->notifyDidAppear();
    }
    void TearDown() override
    {
        delete page;
        ZTOlderDeviceFixture::TearDown();
    }

    // value() returns a null pointer instead of asserting if the list is shorter than expected.
    ZTDeviceModelPtr admin() const { return manager->devicesList().value(0); }
    ZTDeviceModelPtr user() const { return manager->devicesList().value(1); }
    ZTDeviceCell *cellAt(int row)
    {
        return qobject_cast<ZTDeviceCell *>(page->deviceListView()->cellForRowAtIndexPath(KKIndexPathForRow(row, 0)));
    }
    ZTDeviceManagerViewController *menu() const { return page->managerVC(); }
    // Dereferences the looked-up index path, so only tags present in the menu may be passed.
    void choose(unsigned tag) { menu()->didSelectRowAtIndexPath(*menu()->indexPathOfTag(tag)); }
    // Empty when no page is shown; several tests compare with QString() to mean "no page".
    QString visiblePageClass() const
    {
        ZTDeviceBaseViewController *shown = page->visiblePage();
        return shown ? QString::fromLatin1(shown->metaObject()->className()) : QString();
    }

    ZTDeviceViewController *page = nullptr;
};

TEST_F(ZTDeviceViewControllerTest, TheListShowsTheDeviceManagersServersAndFollowsIt)
{
    ASSERT_EQ(page->deviceList().size(), 2);
    ASSERT_TRUE(cellAt(0) && cellAt(1));
    EXPECT_EQ(cellAt(0)->nameLabel()->text(), QStringLiteral("Front Office"));
    EXPECT_EQ(cellAt(0)->IDLabel()->text(), serverID);
    EXPECT_EQ(cellAt(0)->IPLabel()->text(), kHost);
    EXPECT_EQ(cellAt(1)->nameLabel()->text(), QStringLiteral("Warehouse"));
    EXPECT_EQ(page->leftView()->navigationBarTitle(), ZTLocalizedString(QStringLiteral("text_device")));

    // A server deleted elsewhere leaves the list on the manager's notice.
    manager->devicesList().removeLast();
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_EQ(page->deviceList().size(), 1);
}

TEST_F(ZTDeviceViewControllerTest, CellsShowTheConnectionStateAndTheAccountRole)
{
    const struct
    {
        quint64 status;
        const char *badge;
        bool errorShown;
        double height;
    } cases[] = {
        {2, "fax_local_login", false, 90.0},
        {3, "fax_remote_login", false, 90.0},
        {5, "device_offline_badge", true, 105.0},
        {9, "device_offline_badge", true, 105.0},
    };
    for (const auto &c : cases) {
        // Status 3 is paired with a different host so that the address label's change can be seen.
        setStatus(admin(), c.status, c.status == 3 ? QStringLiteral("203.0.113.9") : kHost);
        ZTDeviceCell *cell = cellAt(0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->statusImage(), QString::fromLatin1(c.badge)) << c.status;
        EXPECT_EQ(cell->errorLabel()->isHidden(), !c.errorShown) << c.status;
        EXPECT_EQ(cell->errorLabel()->text(), ZTDeviceModel::stringFromStatus(c.status)) << c.status;
        // Rows with the error line are 15 taller: 105 against 90.
        EXPECT_EQ(cell->height(), int(c.height)) << "the row makes room for the error line";
    }
    setStatus(admin(), 3, QStringLiteral("203.0.113.9"));
    EXPECT_EQ(cellAt(0)->IPLabel()->text(), QStringLiteral("203.0.113.9")) << "the address follows the connected host";

    EXPECT_EQ(cellAt(0)->userLabel()->text(),
              QStringLiteral("admin(%1)").arg(ZTLocalizedString(QStringLiteral("text_admin"))));
    // The account without a role shows its bare name, with no empty brackets.
    EXPECT_EQ(cellAt(1)->userLabel()->text(), QStringLiteral("admin")) << "no role: no empty brackets";

    // A status notice for another server leaves this row alone.
    const QString before = cellAt(1)->statusImage();
    setStatus(admin(), 2, kHost);
    EXPECT_EQ(cellAt(1)->statusImage(), before);
}

TEST(ZTDeviceCellLayout, PartsFollowOneAnother)
{
    // At width 280, the avatar is 50×50 at (5,10). The badge overlaps its bottom-right corner at
    // (35,40) = (5+50−20, 10+50−20). Text starts at 65 and every column ends at 280, e.g. 65+215
    // and 195+85.
    const QList<QRect> frames = ZTDeviceCell::layoutFrames(280);
    const QList<QRect> expected{{5, 10, 50, 50},  {35, 40, 20, 20},  {65, 10, 215, 20}, {65, 35, 20, 16},
                                {90, 35, 75, 16}, {170, 35, 20, 16}, {195, 35, 85, 16}, {65, 56, 20, 20},
                                {90, 56, 190, 16}, {65, 77, 215, 16}};
    EXPECT_EQ(frames, expected);
    // At width 100 the columns overflow, yet every frame's width is clamped at zero or more.
    for (const QRect &frame : ZTDeviceCell::layoutFrames(100))
        EXPECT_GE(frame.width(), 0) << "a narrow row never gives negative widths";
}

TEST_F(ZTDeviceViewControllerTest, OpeningAServerShowsItsMenuAndTheInformationPage)
{
    // A click inside the row opens that server; by default the information page is shown and its
    // row is highlighted.
    QTest::mouseClick(cellAt(0), Qt::LeftButton, {}, QPoint(100, 40));
    ASSERT_TRUE(page->isOpenManagerVC());
    EXPECT_FALSE(menu()->isHidden());
    EXPECT_EQ(menu()->device(), admin());
    EXPECT_EQ(visiblePageClass(), QStringLiteral("ZTDeviceInfoVC"));
    EXPECT_EQ(page->visiblePage()->device(), admin());
    EXPECT_TRUE(menu()->infoWithTag(Tag::Information)->isSelected);
    EXPECT_EQ(menu()->infoWithTag(Tag::DeviceID)->subText, serverID);
    EXPECT_EQ(menu()->infoWithTag(Tag::Rename)->subText, QStringLiteral("Front Office"));
}

TEST_F(ZTDeviceViewControllerTest, EveryPageRowOpensItsPageOnceWhileTheMenuStays)
{
    const struct
    {
        unsigned tag;
        const char *className;
    } cases[] = {
        {Tag::Users, "ZTDeviceUserVC"},         {Tag::FaxSettings, "ZTDeviceFaxSettingVC"},
        {Tag::Email, "ZTDeviceSMTPVC"},         {Tag::Network, "ZTDeviceNetworkVC"},
        {Tag::DateTime, "ZTDeviceDatetimeVC"},  {Tag::SendQueue, "ZTDeviceSendQueueVC"},
        {Tag::FaxHistory, "ZTDeviceFaxHistoryVC"}, {Tag::Log, "ZTDeviceLogVC"},
        {Tag::AdvancedParameters, "ZTDeviceAdvParamVC"}, {Tag::Firmware, "ZTDeviceUpdateVC"},
    };
    page->openDeviceAtRow(0);
    for (const auto &c : cases) {
        choose(c.tag);
        EXPECT_EQ(visiblePageClass(), QString::fromLatin1(c.className)) << c.tag;
        EXPECT_TRUE(menu()->infoWithTag(c.tag)->isSelected) << c.tag;
    }
    // One page per chosen row plus the information page made when the server was opened.
    EXPECT_EQ(page->cachedPageCount(), int(std::size(cases)) + 1);
    // QPointer turns null once the page is destroyed, which the check after closing uses.
    QPointer<ZTDeviceBaseViewController> users = page->pageNamed(QStringLiteral("ZTDeviceUserVC"));
    choose(Tag::Users);
    EXPECT_EQ(page->visiblePage(), users.data()) << "a page is made once per opening";
    // Choosing the highlighted row again changes nothing.
    choose(Tag::Users);
    EXPECT_EQ(page->visiblePage(), users.data());

    // Back: the pages go; the next server opens on the remembered row.
    menu()->closeDetailView();
    EXPECT_FALSE(page->isOpenManagerVC());
    // Closing the menu drops all cached pages at once; the objects themselves are gone only after
    // deferred deletions run.
    EXPECT_EQ(page->cachedPageCount(), 0);
    flushDeletes();
    EXPECT_FALSE(users);
    page->openDeviceAtRow(0);
    // The next opening starts on the last chosen row, here Users, rather than on the information
    // page.
    EXPECT_EQ(visiblePageClass(), QStringLiteral("ZTDeviceUserVC"));
}

TEST_F(ZTDeviceViewControllerTest, ANonAdministratorGetsOnlyTheOpenRows)
{
    page->openDeviceAtRow(1);
    const unsigned adminOnly[] = {Tag::Users, Tag::FaxSettings, Tag::Email, Tag::Network, Tag::DateTime,
                                  Tag::SendQueue, Tag::FaxHistory, Tag::Log, Tag::AdvancedParameters, Tag::Firmware};
    for (unsigned tag : adminOnly) {
        // Each admin-only row is disabled, and choosing it neither switches the page nor moves the
        // highlight.
        EXPECT_FALSE(menu()->infoWithTag(tag)->enabled) << tag;
        choose(tag);
        EXPECT_EQ(visiblePageClass(), QStringLiteral("ZTDeviceInfoVC")) << "nothing opens for " << tag;
        EXPECT_FALSE(menu()->infoWithTag(tag)->isSelected) << tag;
    }
    for (unsigned tag : {Tag::Information, Tag::ChangeAccount, Tag::VoiceMonitor, Tag::Rename, Tag::Delete})
        EXPECT_TRUE(menu()->infoWithTag(tag)->enabled) << tag;

    // The administrator's menu, opened next, starts on the row remembered last:
    // it was a disabled one there, so it is the firmware page now.
    menu()->closeDetailView();
    // Firmware was the last tag chosen on the limited server, so it is remembered even though it
    // was disabled there.
    page->openDeviceAtRow(0);
    EXPECT_EQ(visiblePageClass(), QStringLiteral("ZTDeviceUpdateVC"));
}

TEST_F(ZTDeviceViewControllerTest, TheAccountDetailWrapsOntoASecondLineOfTheNarrowMenu)
{
    admin()->setUserName(QStringLiteral("reception-desk"));
    admin()->setUserExtensionNumber(QStringLiteral("801"));
    page->openDeviceAtRow(0);
    auto cellOfTag = [this](unsigned tag) {
        return qobject_cast<ZTTableViewCell *>(menu()->tableView()->cellForRowAtIndexPath(*menu()->indexPathOfTag(tag)));
    };
    ZTTableViewCell *account = cellOfTag(Tag::ChangeAccount);
    ZTTableViewCell *information = cellOfTag(Tag::Information);
    ASSERT_TRUE(account && information);
    ZTLabel *detail = account->detailTextLabel();
    EXPECT_TRUE(detail->wordWrap());
    // The account detail is broken into two lines where its parts meet; simplified() checks that
    // no text was lost or added.
    EXPECT_EQ(detail->text().split(QLatin1Char('\n')).size(), 2) << "broken where the account's parts meet";
    EXPECT_EQ(detail->text().simplified(), admin()->getUserDescription().simplified());
    // Every line has its room in the label, within the taller row.
    const QFontMetrics metrics(detail->font());
    // The tall rectangle leaves the height free, so the result measures what the wrapped text
    // needs inside the label's width.
    const QRect needed = metrics.boundingRect(QRect(0, 0, detail->width(), 1000), Qt::TextWordWrap, detail->text());
    EXPECT_LE(needed.width(), detail->width());
    EXPECT_LE(needed.height(), detail->height());
    EXPECT_GT(account->height(), information->height());
    // The label's bottom edge, mapped into the cell, must not extend past the cell's bottom.
    EXPECT_LE(detail->mapTo(account, QPoint(0, detail->height())).y(), account->height());
    // The row's picture keeps the size of the others.
    EXPECT_EQ(account->imageView()->size(), information->imageView()->size());
}

TEST_F(ZTDeviceViewControllerTest, TheRememberedRowOfTheNextServerIsScrolledIntoView)
{
    page->openDeviceAtRow(0);
    choose(Tag::Firmware);
    menu()->closeDetailView();
    // Scrolls to the top so that the reopened menu has to scroll the remembered row into view by
    // itself.
    menu()->tableView()->scrollPoint({0, 0}, false);
    page->openDeviceAtRow(0);
    ASSERT_EQ(visiblePageClass(), QStringLiteral("ZTDeviceUpdateVC"));
    const auto firmware = menu()->indexPathOfTag(Tag::Firmware);
    const std::vector<KKIndexPath> shown = menu()->tableView()->indexPathsForVisibleRows();
    EXPECT_NE(std::find(shown.begin(), shown.end(), *firmware), shown.end());
}

TEST(ZTDeviceManagerRows, SixGroupsWithTheSettingsForAdministratorsOnly)
{
    ZTDeviceModel device;
    device.setHexID(QStringLiteral("00A1B2C3"));
    device.setName(QStringLiteral("Front"));
    device.setUserPermission(8);
    // rowsForDevice is static and works on a bare model, without a page.
    const auto rows = ZTDeviceManagerViewController::rowsForDevice(device);
    ASSERT_EQ(rows.size(), 6);
    // 6 sections holding 16 rows in all; tags run from 0 to 15 in menu order.
    const QList<qsizetype> counts{2, 2, 3, 2, 6, 1};
    unsigned tag = 0;
    for (int section = 0; section < rows.size(); ++section) {
        ASSERT_EQ(rows.at(section).size(), counts.at(section)) << section;
        for (const ZTDeviceListInfo &info : rows.at(section)) {
            EXPECT_EQ(info.tag, tag) << "tags run in menu order";
            EXPECT_FALSE(info.isSelected);
            ++tag;
        }
    }
    // With permission 1 every row is enabled.
    device.setUserPermission(1);
    for (const auto &section : ZTDeviceManagerViewController::rowsForDevice(device)) {
        for (const ZTDeviceListInfo &info : section)
            EXPECT_TRUE(info.enabled) << info.tag;
    }
}

TEST_F(ZTDeviceViewControllerTest, TheIDRowIsRememberedWithoutAHighlightOrAPage)
{
    page->openDeviceAtRow(0);
    // The ID row is remembered as the selection, yet it opens no page, so the information page
    // stays.
    choose(Tag::DeviceID);
    EXPECT_EQ(visiblePageClass(), QStringLiteral("ZTDeviceInfoVC")) << "the page stays";
    EXPECT_EQ(menu()->selectedIndexPath(), menu()->indexPathOfTag(Tag::DeviceID));
    menu()->closeDetailView();
    page->openDeviceAtRow(0);
    // Because the remembered row opens nothing, the next server starts with no page at all.
    EXPECT_EQ(visiblePageClass(), QString()) << "the next server opens on no page";
}

TEST_F(ZTDeviceViewControllerTest, DeletingTheOpenServerClosesItsMenuFirst)
{
    page->openDeviceAtRow(1);
    const ZTDeviceModelPtr doomed = user();
    choose(Tag::Delete);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("text_delete_device_and_faxes")));
    EXPECT_FALSE(menu()->infoWithTag(Tag::Delete)->isSelected) << "the delete row is never highlighted";
    // Answering false is Cancel: the menu and the list stay as they were.
    ZTAlertCenter::shared().answerTop(false);
    EXPECT_TRUE(page->isOpenManagerVC()) << "Cancel keeps everything";
    EXPECT_EQ(page->deviceList().size(), 2);

    choose(Tag::Delete);
    ASSERT_TRUE(waitForAlert());
    ZTAlertCenter::shared().answerTop(true);
    // Confirming closes the menu and drops its pages at once; the list shrinks later, once the
    // deletion finishes.
    EXPECT_FALSE(page->isOpenManagerVC());
    EXPECT_EQ(page->cachedPageCount(), 0);
    ASSERT_TRUE(ZTWaitUntil([&] { return page->deviceList().size() == 1; }));
    EXPECT_NE(page->deviceList().value(0), doomed);
}

TEST_F(ZTDeviceViewControllerTest, TheAccountChangeNeedsTheRightPassword)
{
    // A second account on the fake server, stored with the MD5 digest of its password.
    server.addAccount({QStringLiteral("clerk"), ZTString::ztMD5(QStringLiteral("clerk-pass")), QStringLiteral("805"), 12});
    page->openDeviceAtRow(0);
    // The information page's own request ends first: its answer must not
    // arrive over the account sheet.
    ASSERT_TRUE(ZTWaitUntil([&] { return page->visiblePage() && page->visiblePage()->waitCount() == 0; }));
    choose(Tag::ChangeAccount);
    // The prompt is a child of the page; the information page stays visible beneath it.
    auto *prompt = page->findChild<ZTVerifyingDeviceView *>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(visiblePageClass(), QStringLiteral("ZTDeviceInfoVC")) << "the page stays under the prompt";
    EXPECT_TRUE(menu()->infoWithTag(Tag::Information)->isSelected) << "the highlight stays";
    EXPECT_EQ(prompt->titleLocalKey(), QStringLiteral("text_change_device_account"));
    type(prompt->accountTextField(), QStringLiteral("clerk"));
    type(prompt->passwordTextField(), QStringLiteral("wrong"));
    prompt->ok();
    // A wrong password is refused with the text of status 9, and the stored account name stays
    // unchanged.
    ASSERT_TRUE(waitForAlertText(ZTDeviceModel::stringFromStatus(9)));
    ZTAlertCenter::shared().answerTop(true);
    flushDeletes();
    EXPECT_EQ(session.stored(serverID, QStringLiteral("userName")).toString(), QStringLiteral("admin"))
        << "a refused account is not stored";

    choose(Tag::ChangeAccount);
    prompt = page->findChild<ZTVerifyingDeviceView *>();
    ASSERT_TRUE(prompt);
    type(prompt->accountTextField(), QStringLiteral("clerk"));
    type(prompt->passwordTextField(), QStringLiteral("clerk-pass"));
    prompt->ok();
    // The new account is stored as the digest of its password, together with the new user name.
    ASSERT_TRUE(ZTWaitUntil([&] {
        return session.stored(serverID, QStringLiteral("userPassword")).toString()
               == ZTString::ztMD5(QStringLiteral("clerk-pass"));
    }));
    EXPECT_EQ(session.stored(serverID, QStringLiteral("userName")).toString(), QStringLiteral("clerk"));
}

TEST_F(ZTDeviceViewControllerTest, TheNameRowRenamesTheServerInPlace)
{
    const QString file = QStringLiteral("$STG_DIR$SvrAdvParam.cfg");
    // The server's parameter file is stored as UTF-16 little-endian text; renaming downloads it,
    // edits ServerName and uploads it again.
    files.setFile(file, ZTString::utf16LittleEndianData(QStringLiteral("[FAXOPTIONS]\r\nServerName=Front Office\r\n")));
    page->openDeviceAtRow(0);
    auto nameCell = [&] {
        return qobject_cast<ZTDeviceNameCell *>(
            menu()->tableView()->cellForRowAtIndexPath(*menu()->indexPathOfTag(Tag::Rename)));
    };
    ZTDeviceNameCell *cell = nameCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameField()->text(), QStringLiteral("Front Office"));
    EXPECT_FALSE(cell->nameField()->isEditable());

    // An unchanged name sends nothing and shows no spinner. Only what a
    // rename sends counts (the parameter file's download and upload): the
    // pages' own requests may still arrive.
    const auto renameRequests = [&] {
        // Counts only the rename's own traffic, the parameter file's downloads and UP_FILE
        // uploads, so the pages' other requests do not disturb the check.
        return files.downloadedPaths().count(file) + server.requests(QStringLiteral("UP_FILE")).size();
    };
    ASSERT_TRUE(ZTWaitUntil([&] { return page->visiblePage() && page->visiblePage()->waitCount() == 0; }));
    cell->editButtonClicked();
    EXPECT_TRUE(cell->isEditing());
    EXPECT_TRUE(cell->nameField()->isEditable());
    // A second click with the text unchanged ends editing without sending anything.
    cell->editButtonClicked();
    EXPECT_FALSE(cell->isEditing());
    EXPECT_TRUE(cell->waitingOverlay()->isHidden());
    // Gives any stray request time to reach the server before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(renameRequests(), 0);

    // Leaving the field discards the edit.
    cell->editButtonClicked();
    cell->nameField()->setText(QStringLiteral("Scratch"));
    // Leaving the field while editing restores the stored name.
    cell->textFieldDidEndEditing(cell->nameField());
    EXPECT_FALSE(cell->isEditing());
    EXPECT_EQ(cell->nameField()->text(), QStringLiteral("Front Office"));

    // Return sends a changed name under the spinner; the menu shows it after.
    cell->editButtonClicked();
    cell->nameField()->setText(QStringLiteral("Reception"));
    // Return is handled (true), ends editing and starts the rename under the spinner.
    EXPECT_TRUE(cell->textFieldShouldReturn(cell->nameField()));
    EXPECT_FALSE(cell->isEditing());
    EXPECT_FALSE(cell->waitingOverlay()->isHidden());
    ASSERT_TRUE(ZTWaitUntil([&] { return admin()->getDeviceName() == QStringLiteral("Reception"); }));
    EXPECT_TRUE(files.file(file).contains(ZTString::utf16LittleEndianData(QStringLiteral("ServerName=Reception"))));
    EXPECT_EQ(menu()->infoWithTag(Tag::Rename)->subText, QStringLiteral("Reception"));
    ASSERT_TRUE(nameCell());
    EXPECT_EQ(nameCell()->nameField()->text(), QStringLiteral("Reception"));
    EXPECT_TRUE(nameCell()->waitingOverlay()->isHidden());
}

TEST_F(ZTDeviceViewControllerTest, ARefusedRenameRestoresTheOldName)
{
    // No parameter file on the server: the download fails.
    page->openDeviceAtRow(0);
    // With no parameter file on the server, the download fails and the rename is abandoned.
    auto *cell = qobject_cast<ZTDeviceNameCell *>(
        menu()->tableView()->cellForRowAtIndexPath(*menu()->indexPathOfTag(Tag::Rename)));
    ASSERT_TRUE(cell);
    cell->editButtonClicked();
    cell->nameField()->setText(QStringLiteral("Reception"));
    cell->editButtonClicked();
    // The rename is awaited until it has finished; the old name then returns to the field and the
    // model, and an alert is raised.
    ASSERT_TRUE(ZTWaitUntil([&] { return !cell->isRenaming(); }));
    EXPECT_EQ(cell->nameField()->text(), QStringLiteral("Front Office"));
    EXPECT_EQ(admin()->getDeviceName(), QStringLiteral("Front Office"));
    EXPECT_TRUE(cell->waitingOverlay()->isHidden());
    EXPECT_TRUE(ZTWaitUntil([] { return ZTAlertCenter::shared().count() > 0; }));
}

TEST_F(ZTDeviceViewControllerTest, OneVoiceWindowPerServerUntilItCloses)
{
    page->openDeviceAtRow(0);
    choose(Tag::VoiceMonitor);
    // The voice row opens a separate window and leaves no page in the detail area.
    EXPECT_EQ(visiblePageClass(), QString()) << "the voice row hides the page";
    QPointer<ZTDeviceVoiceWC> voice = page->voiceWindowForDevice(admin());
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->device(), admin());
    page->monitorVoiceWithDevice(admin(), false);
    // Asking again for the same server returns the window that is already open.
    EXPECT_EQ(page->voiceWindowForDevice(admin()), voice.data());
    voice->closeController();
    // Once closed, the window is forgotten; the next request makes a new one.
    EXPECT_FALSE(page->voiceWindowForDevice(admin()));
    page->monitorVoiceWithDevice(admin(), false);
    EXPECT_TRUE(page->voiceWindowForDevice(admin()));
    EXPECT_NE(page->voiceWindowForDevice(admin()), voice.data());
    // Closes the new window so that none outlives the test.
    page->voiceWindowForDevice(admin())->closeController();
}

TEST_F(ZTDeviceViewControllerTest, TheAddButtonAsksTheShellAndLogoutStopsTheTick)
{
    int requests = 0;
    ZTObject::observeNotification(this, kZTShowAddDeviceWindowNotification, [&](const ZTNotification &) { ++requests; });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    // The add button only posts the notification for the shell; it opens no window itself.
    EXPECT_EQ(requests, 1);

    ASSERT_TRUE(page->timer());
    EXPECT_TRUE(page->timer()->isActive());
    // The logout notice, under the name spelled as it stands, stops the page's timer and drops it.
    ZTObject::postNotificationName(QStringLiteral("kZTUserWillLogoutNotificaton"));
    EXPECT_FALSE(page->timer());
}

// Closing a server's menu while its firmware streams and opening it again
// shows the page at work; its Start sends nothing a second time.
TEST_F(ZTDeviceViewControllerTest, OpeningTheServerAgainShowsItsUploadStillUnderWay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray img = ZTTestFirmware::image(3000, 1300);
    const QString package = folder.filePath(QStringLiteral("update.img"));
    ASSERT_TRUE(ZTTestFirmware::writeZip(package, "merova_update.tmp", img));
    // The receiver is bound to the fake server so the test can hold the upload at a chosen block.
    ZTFaxTestFirmwareReceiver firmware{server};

    page->openDeviceAtRow(0);
    choose(Tag::Firmware);
    QPointer<ZTDeviceUpdateVC> firmwarePage = qobject_cast<ZTDeviceUpdateVC *>(page->visiblePage());
    ASSERT_TRUE(firmwarePage);
    firmwarePage->selectedFile(QUrl::fromLocalFile(package));
    // Pausing at the first block keeps the upload under way while the menu is closed and reopened.
    firmware.holdAtBlock(0);
    firmwarePage->updateButtonClicked();
    ASSERT_TRUE(ZTWaitUntil([&] { return firmware.isHolding(); }));

    menu()->closeDetailView();
    flushDeletes();
    // The firmware page survives closing the menu and flushing deletions, unlike the other pages.
    ASSERT_TRUE(firmwarePage);
    page->openDeviceAtRow(0);
    choose(Tag::Firmware);
    EXPECT_EQ(page->visiblePage(), firmwarePage.data());
    EXPECT_TRUE(firmwarePage->isUploading());
    // A second Start during the upload must not send a new update request.
    firmwarePage->updateButtonClicked();
    firmware.release();
    // Waits up to 8000 ms for the success alert naming the server.
    ASSERT_TRUE(ZTWaitUntil([&] {
        return ZTAlertCenter::shared().topText()
               == ZTLocalizedStringWithArguments(QStringLiteral("tips_upload_upgrade_file_success_to"),
                                                 {QStringLiteral("Front Office")});
    }, 8000));
    EXPECT_EQ(firmware.announcements().size(), 2);
    const auto requests = server.requests();
    // Exactly one UPDATE_OS request, from the first Start.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const ZTFaxTestServerRequest &r) { return r.action == QStringLiteral("UPDATE_OS"); }),
              1);
}

} // namespace
