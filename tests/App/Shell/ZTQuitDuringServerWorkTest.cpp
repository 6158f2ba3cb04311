/*
 * Checks that quitting or signing out while a server is busy first asks the user, that staying
 * lets the work finish, and that going anyway carries on. The busy work is a firmware upload or a
 * rename, each held by the loopback server. Each test runs once per window generation. SetUp signs
 * a user in, plugs recording screens into the shell, swaps the quit function for a counter, and
 * walks the chosen main window to the firmware page. The helpers start held work (startUpload,
 * startRename), trigger the leave (leaveBy) and build the expected question (question). The tests
 * then answer the top alert, drain events, and check quits, signOutAnswer and whether the window
 * and page still exist.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/Sheet/MVTextInputViewController.h"
#include "Base/Table/ZTTableView.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Compose/MVSendFaxViewController.h"
#include "Compose/MVSendFaxWindowController.h"
#include "Compose/MVTokenField.h"
#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceRootViewController.h"
#include "Device/Older/ZTDeviceManagerViewController.h"
#include "Device/Older/ZTDeviceNameCell.h"
#include "Device/Older/ZTDeviceViewController.h"
#include "Device/ZTDeviceUpdateVC.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Kernel/ZTKernelMenuButton.h"
#include "Kernel/ZTKernelViewController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Model/User/ZTUserModel.h"
#include "ZTShellDoubles.h"
#include "UI/Device/ZTDevicePageFixture.h"
#include "UI/Device/ZTTestFirmwarePackage.h"
#include "support/FaxServer/ZTFaxTestFirmwareReceiver.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Picks the route SetUp takes: Newer goes through the home window's device page, Older through the
// kernel window's menu and its device list.
enum class Generation { Newer, Older };

// The signed-in user's main window, of either generation, with the server's
// firmware page reached as the user reaches it; its upload to the loopback
// server is held by the server after a block, so Quit and sign-out come
// while it streams.
class ZTQuitDuringServerWorkTest : public ZTDevicePageFixture, public testing::WithParamInterface<Generation>
{
protected:
    // The fixture's database gets just the User table, created by ZTUserModel::initTable.
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override
    {
        return {{QStringLiteral("User"), &ZTUserModel::initTable}};
    }
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The package zip must exist before any page can select it; a failed ASSERT here ends
        // SetUp, and googletest then skips the test body.
        ASSERT_TRUE(ZTTestFirmware::writeZip(packagePath, "merova_update.tmp", img));
        account = std::make_unique<ZTLoggedInAccount>(*m_db, 7, ZTLoggedInAccount::NoManagers);
        AppScreens::installDefaults();
        screens = std::make_unique<ZTShellScreens>();
        // A confirmed Quit only increments quits instead of ending the test process; TearDown
        // clears the function again.
        ZTWindowController::setQuitFunction([this] { ++quits; });
        if (GetParam() == Generation::Newer) {
            auto *home = AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<MVHomeWindowController>();
            window = home;
            home->rootViewController()->showPageWithType(MVHomeRootViewController::DevicePage);
            root = qobject_cast<MVDeviceRootViewController *>(
                home->rootViewController()->page(MVHomeRootViewController::DevicePage));
            ASSERT_TRUE(root);
            // The fixture's device is selected before the firmware page is shown, so the page
            // opens on that device and the check at the end of SetUp holds.
            root->selectDevice(device);
            root->showRightViewControllerWithTag(MVDeviceManageCellModel::Firmware);
            page = qobject_cast<ZTDeviceUpdateVC *>(root->rightViewController());
        } else {
            auto *kernel = AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTKernelWinCtrl>();
            window = kernel;
            // Clicks the second menu button, after which a ZTDeviceViewController must be among
            // the window's children.
            kernel->kernelViewController()->menuButtonClicked(kernel->kernelViewController()->menuButtons().at(1));
            servers = kernel->findChild<ZTDeviceViewController *>();
            ASSERT_TRUE(servers);
            servers->openDeviceAtRow(0);
            ZTDeviceManagerViewController *menu = servers->managerVC();
            menu->didSelectRowAtIndexPath(*menu->indexPathOfTag(MVDeviceManageCellModel::Firmware));
            page = qobject_cast<ZTDeviceUpdateVC *>(servers->visiblePage());
        }
        ASSERT_TRUE(page);
        // Both routes must land on the same fixture device, so the tests below are identical for
        // either generation.
        ASSERT_EQ(page->device(), device);
    }
    void TearDown() override
    {
        // The held upload is let go first, so nothing is still stalled at the server when the
        // windows are closed below.
        firmware.release();
        ZTWindowController::setQuitFunction({});
        // Destroying the screens closes every registered window. This happens before the account
        // and the fixture's own teardown go away.
        screens.reset();
        account.reset();
        ZTDevicePageFixture::TearDown();
    }

    // Starts an upload the server holds after its first block.
    bool startUpload()
    {
        page->selectedFile(QUrl::fromLocalFile(packagePath));
        // The hold is armed before the click, so the server cannot take the whole image before the
        // hold engages.
        firmware.holdAtBlock(firmware.blockCount());
        page->updateButtonClicked();
        // Returns false if the server never reaches the hold within the timeout of 8000; every
        // caller ASSERTs on the result.
        return ZTWaitUntil([&] { return firmware.isHolding(); }, 8000);
    }
    // Renames the server to `name` as the user of the generation does; the
    // server holds the rename's parameter-file download, so the rename stays
    // under way while the test looks elsewhere.
    bool startRename(const QString &name)
    {
        // The parameter file carries the current name as UTF-16 little-endian text. The rename's
        // download gets the old ServerName line, and the check after the rename looks for the new
        // one in this same file.
        files.setFile(kParameterFile,
                      ZTString::utf16LittleEndianData(QStringLiteral("[FAXOPTIONS]\r\nServerName=%1\r\n")
                                                          .arg(device->getDeviceName())));
        // The next DOWN_FILE request is held, which keeps the rename unfinished until releaseHeld.
        holdNext(QStringLiteral("DOWN_FILE"));
        // Only one of root and servers is set, depending on the generation SetUp ran.
        if (root) {
            root->deviceManageViewControllerDidSelectTag(root->deviceManageViewController(),
                                                         MVDeviceManageCellModel::Rename);
            MVTextInputPanel *sheet = nullptr;
            // Polls the top-level widgets for a visible text input panel; if several match, the
            // last one found is used.
            if (!ZTWaitUntil([&] {
                    for (QWidget *widget : QApplication::topLevelWidgets()) {
                        if (auto *panel = qobject_cast<MVTextInputPanel *>(widget); panel && panel->isVisible())
                            sheet = panel;
                    }
                    return sheet != nullptr;
                }))
                return false;
            sheet->textInputViewController()->textField()->setText(name);
            // Confirms the rename through the alert center's top entry; if nothing could be
            // answered, the helper reports failure.
            if (!ZTAlertCenter::shared().answerTop(true))
                return false;
        } else {
            ZTDeviceManagerViewController *menu = servers->managerVC();
            auto *cell = qobject_cast<ZTDeviceNameCell *>(
                menu->tableView()->cellForRowAtIndexPath(*menu->indexPathOfTag(MVDeviceManageCellModel::Rename)));
            if (!cell)
                return false;
            cell->editButtonClicked();
            cell->nameField()->setText(name);
            // Returning from the name field is what commits the rename in the older cell.
            cell->textFieldShouldReturn(cell->nameField());
        }
        // Holding means the rename has reached its parameter-file download.
        return ZTWaitUntil([&] { return isHeld(); }, 8000);
    }
    // Quit, or sign-out as the settings pages start it; the answer of a
    // sign-out, once given.
    void leaveBy(ZTWindowController::CloseReason reason)
    {
        // A Quit shows its outcome only through quits. A sign-out instead hands a callback whose
        // answer lands in signOutAnswer, so nullopt means no answer has come yet.
        if (reason == ZTWindowController::CloseReason::Quit)
            ZTWindowController::requestQuit();
        else
            ZTWindowController::askOpenWindowsToClose(reason, [this](bool mayGo) { signOutAnswer = mayGo; });
        // Drains events so any question, close or deferred delete has happened before the caller
        // checks anything.
        ZTDrainEvents();
    }
    static QString question(ZTWindowController::CloseReason reason,
                            const QString &work = QStringLiteral("tips_server_work_firmware_upload"),
                            const QString &server = QStringLiteral("Front Office"))
    {
        // Builds the work line with the server name, then a blank line, then the tail for quitting
        // or signing out. With the defaults this gives the upload line for "Front Office" followed
        // by the quitting tail.
        return ZTLocalizedStringWithArguments(work, {server}) + QStringLiteral("\n\n")
               + ZTLocalizedString(reason == ZTWindowController::CloseReason::Quit
                                       ? QStringLiteral("tips_quitting_stops_server_work")
                                       : QStringLiteral("tips_signing_out_stops_server_work"));
    }

    QTemporaryDir folder;
    // The initializer reads folder, so folder must stay declared above this member, because
    // members are initialized in declaration order.
    const QString packagePath = folder.filePath(QStringLiteral("update.img"));
    const QByteArray img = ZTTestFirmware::image(3000, 1300);
    // The receiver works on the fixture's loopback server; holdAtBlock, release, isHolding and
    // swPart are all used through it.
    ZTFaxTestFirmwareReceiver firmware{server};
    std::unique_ptr<ZTLoggedInAccount> account;
    std::unique_ptr<ZTShellScreens> screens;
    const QString kParameterFile = QStringLiteral("$STG_DIR$SvrAdvParam.cfg");
    // These QPointers turn null once the object is deleted, which is how the tests see that a
    // window or page closed.
    QPointer<ZTWindowController> window;
    QPointer<MVDeviceRootViewController> root;
    QPointer<ZTDeviceViewController> servers;
    QPointer<ZTDeviceUpdateVC> page;
    int quits = 0;
    std::optional<bool> signOutAnswer;
};

using Reason = ZTWindowController::CloseReason;

TEST_P(ZTQuitDuringServerWorkTest, QuitOrSignOutDuringAFirmwareUploadAsksAndStayingLetsItFinish)
{
    // Both reasons run on the same window in turn. Each round ends with the upload finished and
    // the success alert dismissed, so the next round starts with no work and no alert.
    for (const Reason reason : {Reason::Quit, Reason::SignOut}) {
        SCOPED_TRACE(reason == Reason::Quit ? "quit, the window hidden in the tray" : "sign-out");
        ASSERT_TRUE(startUpload());
        // Clears the sign-out answer from the previous round so it cannot pass this round's check.
        signOutAnswer.reset();
        // The main window hides when closed: its work still runs, and is asked about.
        if (reason == Reason::Quit)
            window->hide();
        leaveBy(reason);
        EXPECT_EQ(ZTAlertCenter::shared().topText(), question(reason));
        ASSERT_FALSE(window.isNull()) << "the main window stays while the question is open";
        EXPECT_TRUE(window->isVisible()) << "the question is asked over the window";
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true)); // the default: stay
        ZTDrainEvents();
        EXPECT_EQ(quits, 0);
        // Staying during a sign-out answers false through the callback. During a Quit nothing
        // calls back, so signOutAnswer stays empty.
        EXPECT_EQ(signOutAnswer, reason == Reason::SignOut ? std::optional<bool>(false) : std::nullopt);
        ASSERT_FALSE(window.isNull());
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page->isUploading());

        // Lets the held upload stream on to its end.
        firmware.release();
        ASSERT_TRUE(ZTWaitUntil([&] { return !page->isUploading(); }, 8000));
        EXPECT_EQ(ZTAlertCenter::shared().topText(),
                  ZTLocalizedStringWithArguments(QStringLiteral("tips_upload_upgrade_file_success_to"),
                                                 {QStringLiteral("Front Office")}));
        // The part the server stored must equal the image from byte 3004 onward.
        EXPECT_EQ(firmware.swPart(), img.mid(4 + 3000)) << "the whole image reached the server";
        // Dismisses the success alert so the next round's top text is its own question.
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    }
    // Nothing at work: nothing is asked.
    leaveBy(Reason::SignOut);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    // It was false after the sign-out round; only a prompt callback with true can make it true
    // here.
    EXPECT_EQ(signOutAnswer, std::optional<bool>(true));
}

TEST_P(ZTQuitDuringServerWorkTest, QuittingOrSigningOutAnywayGoesOn)
{
    // The upload is never released in this test, so both leaves below find it still at work and
    // ask.
    ASSERT_TRUE(startUpload());
    leaveBy(Reason::SignOut);
    EXPECT_EQ(ZTAlertCenter::shared().topText(), question(Reason::SignOut));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false)); // sign out anyway
    ZTDrainEvents();
    // Going anyway reports true to the sign-out callback; the window is still there for the Quit
    // that follows.
    EXPECT_EQ(signOutAnswer, std::optional<bool>(true));

    leaveBy(Reason::Quit);
    EXPECT_EQ(ZTAlertCenter::shared().topText(), question(Reason::Quit));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false)); // quit anyway
    ZTDrainEvents();
    // Exactly one quit is counted, by the counter SetUp installed.
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(window.isNull()) << "the main window closes";
    EXPECT_TRUE(page.isNull()) << "its upload ends with it";
}

// A rename runs in the core, outside any server page: it is server work all
// the same, and the question names it and its server.
TEST_P(ZTQuitDuringServerWorkTest, QuitOrSignOutDuringARenameAsksAndStayingLetsTheRenameFinish)
{
    // The cases run on the same device in turn, so each case's from is the previous case's to:
    // Front Office becomes Reception, then Reception becomes Back Office.
    const struct
    {
        Reason reason;
        QString from;
        QString to;
    } cases[] = {{Reason::Quit, QStringLiteral("Front Office"), QStringLiteral("Reception")},
                 {Reason::SignOut, QStringLiteral("Reception"), QStringLiteral("Back Office")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason == Reason::Quit ? "quit" : "sign-out");
        ASSERT_TRUE(startRename(c.to));
        signOutAnswer.reset();
        leaveBy(c.reason);
        EXPECT_EQ(ZTAlertCenter::shared().topText(),
                  question(c.reason, QStringLiteral("tips_server_work_rename"), c.from));
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true)); // the default: stay
        ZTDrainEvents();
        EXPECT_EQ(quits, 0);
        ASSERT_FALSE(window.isNull());

        // Frees the held download so the rename can finish and write the new ServerName.
        releaseHeld();
        ASSERT_TRUE(ZTWaitUntil([&] { return device->getDeviceName() == c.to; }, 8000));
        EXPECT_TRUE(files.file(kParameterFile)
                        .contains(ZTString::utf16LittleEndianData(QStringLiteral("ServerName=") + c.to)));
        // Lets the rename's completion settle before the next case or the final leave.
        ZTDrainEvents();
    }
    // Renamed: nothing is asked any more.
    signOutAnswer.reset();
    leaveBy(Reason::SignOut);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(signOutAnswer, std::optional<bool>(true));
}

// Work begun while another window's question is open is asked about before
// the Quit goes on: no window answered "nothing at work" before it began.
TEST_P(ZTQuitDuringServerWorkTest, WorkBegunWhileAComposeWindowAsksIsAskedAboutBeforeTheQuit)
{
    // Non-empty text in the token field makes the editor's own question come first when leaving.
    QPointer<MVSendFaxWindowController> compose = KKMake<MVSendFaxWindowController>();
    compose->show();
    compose->sendFaxViewController()->tokenField()->setText(QStringLiteral("Bo<333>"));
    leaveBy(Reason::Quit);
    ASSERT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor")));

    // Before answering, the user turns to the server page and starts an upload.
    ASSERT_TRUE(startUpload());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false)); // leave the editor
    ZTDrainEvents();
    EXPECT_EQ(quits, 0) << "the upload was cut off without a question";
    // The Quit goes on to the server question, because the upload began after the editor's
    // question was already open.
    EXPECT_EQ(ZTAlertCenter::shared().topText(), question(Reason::Quit));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true)); // stay
    ZTDrainEvents();
    EXPECT_EQ(quits, 0);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page->isUploading());

    firmware.release();
    ASSERT_TRUE(ZTWaitUntil([&] { return !page->isUploading(); }, 8000));
    EXPECT_EQ(firmware.swPart(), img.mid(4 + 3000)) << "the whole image reached the server";
    // The compose window may already be gone after its question was answered, so the QPointer is
    // checked before closing it.
    if (compose)
        compose->closeController();
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, ZTQuitDuringServerWorkTest,
                         testing::Values(Generation::Newer, Generation::Older),
                         [](const testing::TestParamInfo<Generation> &info) {
                             // The name generator appends Newer or Older to each test's name.
                             return std::string(info.param == Generation::Newer ? "Newer" : "Older");
                         });

} // namespace
