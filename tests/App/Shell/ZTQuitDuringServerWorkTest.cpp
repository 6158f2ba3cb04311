#include "Base/Alert/ZTAlertCenter.h"
#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceRootViewController.h"
#include "Device/Older/ZTDeviceManagerViewController.h"
#include "Device/Older/ZTDeviceViewController.h"
#include "Device/ZTDeviceUpdateVC.h"
#include "Expand/Language/ZTLocalizedString.h"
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

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>

namespace {

enum class Generation { Newer, Older };

// The signed-in user's main window, of either generation, with the server's
// firmware page reached as the user reaches it; its upload to the loopback
// server is held by the server after a block, so Quit and sign-out come
// while it streams.
class ZTQuitDuringServerWorkTest : public ZTDevicePageFixture, public testing::WithParamInterface<Generation>
{
protected:
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override
    {
        return {{QStringLiteral("User"), &ZTUserModel::initTable}};
    }
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(ZTTestFirmware::writeZip(packagePath, "merova_update.tmp", img));
        account = std::make_unique<ZTLoggedInAccount>(*m_db, 7, ZTLoggedInAccount::NoManagers);
        AppScreens::installDefaults();
        screens = std::make_unique<ZTShellScreens>();
        ZTWindowController::setQuitFunction([this] { ++quits; });
        if (GetParam() == Generation::Newer) {
            auto *home = AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<MVHomeWindowController>();
            window = home;
            home->rootViewController()->showPageWithType(MVHomeRootViewController::DevicePage);
            auto *root = qobject_cast<MVDeviceRootViewController *>(
                home->rootViewController()->page(MVHomeRootViewController::DevicePage));
            ASSERT_TRUE(root);
            root->selectDevice(device);
            root->showRightViewControllerWithTag(MVDeviceManageCellModel::Firmware);
            page = qobject_cast<ZTDeviceUpdateVC *>(root->rightViewController());
        } else {
            auto *kernel = AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTKernelWinCtrl>();
            window = kernel;
            kernel->kernelViewController()->menuButtonClicked(kernel->kernelViewController()->menuButtons().at(1));
            auto *servers = kernel->findChild<ZTDeviceViewController *>();
            ASSERT_TRUE(servers);
            servers->openDeviceAtRow(0);
            ZTDeviceManagerViewController *menu = servers->managerVC();
            menu->didSelectRowAtIndexPath(*menu->indexPathOfTag(MVDeviceManageCellModel::Firmware));
            page = qobject_cast<ZTDeviceUpdateVC *>(servers->visiblePage());
        }
        ASSERT_TRUE(page);
        ASSERT_EQ(page->device(), device);
    }
    void TearDown() override
    {
        firmware.release();
        ZTWindowController::setQuitFunction({});
        screens.reset();
        account.reset();
        ZTDevicePageFixture::TearDown();
    }

    // Starts an upload the server holds after its first block.
    bool startUpload()
    {
        page->selectedFile(QUrl::fromLocalFile(packagePath));
        firmware.holdAtBlock(firmware.blockCount());
        page->updateButtonClicked();
        return ZTWaitUntil([&] { return firmware.isHolding(); }, 8000);
    }
    // Quit, or sign-out as the settings pages start it; the answer of a
    // sign-out, once given.
    void leaveBy(ZTWindowController::CloseReason reason)
    {
        if (reason == ZTWindowController::CloseReason::Quit)
            ZTWindowController::requestQuit();
        else
            ZTWindowController::askOpenWindowsToClose(reason, [this](bool mayGo) { signOutAnswer = mayGo; });
        ZTDrainEvents();
    }
    static QString question(ZTWindowController::CloseReason reason)
    {
        return ZTLocalizedStringWithArguments(QStringLiteral("tips_server_work_firmware_upload"),
                                              {QStringLiteral("Front Office")})
               + QStringLiteral("\n\n")
               + ZTLocalizedString(reason == ZTWindowController::CloseReason::Quit
                                       ? QStringLiteral("tips_quitting_stops_server_work")
                                       : QStringLiteral("tips_signing_out_stops_server_work"));
    }

    QTemporaryDir folder;
    const QString packagePath = folder.filePath(QStringLiteral("update.img"));
    const QByteArray img = ZTTestFirmware::image(3000, 1300);
    ZTFaxTestFirmwareReceiver firmware{server};
    std::unique_ptr<ZTLoggedInAccount> account;
    std::unique_ptr<ZTShellScreens> screens;
    QPointer<ZTWindowController> window;
    QPointer<ZTDeviceUpdateVC> page;
    int quits = 0;
    std::optional<bool> signOutAnswer;
};

using Reason = ZTWindowController::CloseReason;

TEST_P(ZTQuitDuringServerWorkTest, QuitOrSignOutDuringAFirmwareUploadAsksAndStayingLetsItFinish)
{
    for (const Reason reason : {Reason::Quit, Reason::SignOut}) {
        SCOPED_TRACE(reason == Reason::Quit ? "quit, the window hidden in the tray" : "sign-out");
        ASSERT_TRUE(startUpload());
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
        EXPECT_EQ(signOutAnswer, reason == Reason::SignOut ? std::optional<bool>(false) : std::nullopt);
        ASSERT_FALSE(window.isNull());
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page->isUploading());

        firmware.release();
        ASSERT_TRUE(ZTWaitUntil([&] { return !page->isUploading(); }, 8000));
        EXPECT_EQ(ZTAlertCenter::shared().topText(),
                  ZTLocalizedStringWithArguments(QStringLiteral("tips_upload_upgrade_file_success_to"),
                                                 {QStringLiteral("Front Office")}));
        EXPECT_EQ(firmware.swPart(), img.mid(4 + 3000)) << "the whole image reached the server";
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    }
    // Nothing at work: nothing is asked.
    leaveBy(Reason::SignOut);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(signOutAnswer, std::optional<bool>(true));
}

TEST_P(ZTQuitDuringServerWorkTest, QuittingOrSigningOutAnywayGoesOn)
{
    ASSERT_TRUE(startUpload());
    leaveBy(Reason::SignOut);
    EXPECT_EQ(ZTAlertCenter::shared().topText(), question(Reason::SignOut));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false)); // sign out anyway
    ZTDrainEvents();
    EXPECT_EQ(signOutAnswer, std::optional<bool>(true));

    leaveBy(Reason::Quit);
    EXPECT_EQ(ZTAlertCenter::shared().topText(), question(Reason::Quit));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false)); // quit anyway
    ZTDrainEvents();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(window.isNull()) << "the main window closes";
    EXPECT_TRUE(page.isNull()) << "its upload ends with it";
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, ZTQuitDuringServerWorkTest,
                         testing::Values(Generation::Newer, Generation::Older),
                         [](const testing::TestParamInfo<Generation> &info) {
                             return std::string(info.param == Generation::Newer ? "Newer" : "Older");
                         });

} // namespace
