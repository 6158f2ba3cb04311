// The older generation of screens as a user who chose them meets it: the
// start opens the older login window, a login with a saved local account
// opens the older main window on that account's server (the loopback test
// fax server), every page of its menu shows, and signing out ends in the
// newer login window.
#include "Account/MVLoginWindowController.h"
#include "Account/ZTLoginViewController.h"
#include "Account/ZTLoginWinCtrl.h"
#include "AppScreens.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/ZTButton.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Contacts/Older/ZTContactsViewController.h"
#include "Database/ZTDAO.h"
#include "Device/Older/ZTDeviceViewController.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"
#include "FaxPage/ZTFaxViewController.h"
#include "FaxPage/ZTFavoriteViewCtrl.h"
#include "Foundation/ZTAppSettings.h"
#include "Kernel/ZTKernelMenuButton.h"
#include "Kernel/ZTKernelViewController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "Settings/ZTSettingsViewController.h"
#include "Shell/AppScreenGeneration.h"
#include "Shell/ZTInitalWindowController.h"
#include "ZTShellDoubles.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTLoopbackNetworkSettings.h"
#include "support/ZTTestTimeScale.h"
#include "support/ZTTestWait.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Each test gets a loopback fax server on kHost with an admin account, and a saved local user
// whose one Device row points at that server. It also gets loopback discovery settings, the
// default screens and the older generation turned on.
class ZTOlderScreensRouteTest : public ::testing::Test
{
protected:
    static inline const QString kName = QStringLiteral("wren");
    static inline const QString kPassword = QStringLiteral("pw");
    static inline const QString kHost = QStringLiteral("127.0.0.2");

    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        // Set before the server starts; TearDown passes -1 to it last.
        ZTHelper::helper().networkStatusDidChange(2);
        // The server listens on kHost, the same address stored in the Device row's
        // localIPv4Address.
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(kHost)));
        // Discovery goes to loopback, never to the office network.
        network.emplace(QStringLiteral("127.0.0.1"), 9, 0, server.servicePortBase());
        // The server account and the Device row both use the MD5 of the same password, so the
        // session's login to the server matches.
        server.addAccount({QStringLiteral("admin"), ZTString::ztMD5(QStringLiteral("secret"))});
        server.setAnswersPing(true);
        // With no automatic answer, every alert waits until the test calls answerTop.
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);

        // A saved local account whose one server is the test fax server.
        auto user = ZTUserModel::newUser();
        user->setName(kName);
        user->setDisplayPassword(kPassword);
        ASSERT_TRUE(user->localReigster());
        // hexID is the server's SERVER_ID greeting value, which the device page is later checked
        // against.
        ASSERT_TRUE(db.dao().insertValuesMap({{"UID", user->DBID()},
                                              {"hexID", server.greetingValue(QStringLiteral("SERVER_ID"))},
                                              {"name", QStringLiteral("Front Office")},
                                              {"userName", QStringLiteral("admin")},
                                              {"userPassword", ZTString::ztMD5(QStringLiteral("secret"))},
                                              {"userPermission", 15},
                                              {"localIPv4Address", kHost},
                                              {"isSelected", 1},
                                              {"deleteTag", 0},
                                              {"modified", 1.0}},
                                             QStringLiteral("Device")));
        AppScreens::installDefaults();
        // Turned on after the defaults are installed, so the start routes to the older screens.
        AppScreenGeneration::setUsesOlderScreens(true);
    }

    void TearDown() override
    {
        // The steps undo SetUp in order: answer leftover alerts, log out, close windows, reset
        // links, turn the older screens off, drop the network settings, then reset the status.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        if (const ZTUserModelPtr user = db.dao().user())
            user->logout();
        ZTCloseShellWindows();
        ZTSettingsShellLinks::reset();
        AppScreenGeneration::setUsesOlderScreens(false);
        network.reset();
        ZTHelper::helper().networkStatusDidChange(-1);
    }

    // Selecting all first makes the typed text replace whatever the field held.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Gives nullptr when the delegate's main window is not a T, which is how the waits below test
    // for a window change.
    template <class T> static T *mainWindow()
    {
        return qobject_cast<T *>(AppDelegate::sharedAppDelegate()->mainWindowController());
    }

    ZTTestTimeScale timeScale{0.05};
    // Uses the program's full table set and loaders, since the older main window reads devices,
    // contacts and faxes.
    ZTTestDAO db{ZTTestDAO::programTables(), ZTTestDAO::programLoaders()};
    ZTFaxTestServer server;
    // Optional, so it is built in SetUp once the server's port base is known and destroyed in
    // TearDown before the status reset.
    std::optional<ZTLoopbackNetworkSettings> network;
};

TEST_F(ZTOlderScreensRouteTest, LoginEveryMenuPageAndSignOutToTheNewerLoginWindow)
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    delegate->newWindowWithControllerClass<ZTInitalWindowController>(false);
    ZTDrainEvents();

    // The start opens the older login window.
    QPointer<ZTLoginWinCtrl> login = mainWindow<ZTLoginWinCtrl>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    auto *form = qobject_cast<ZTLoginViewController *>(login->rootViewController());
    ASSERT_NE(form, nullptr);
    type(form->accountNameTextField()->textField(), kName);
    type(form->pwdTextField()->textField(), kPassword);
    // Asserted first, because a click on a disabled button does nothing and the wait below would
    // just time out.
    ASSERT_TRUE(form->loginButton()->isEnabled());
    QTest::mouseClick(form->loginButton(), Qt::LeftButton);

    // A successful login opens the older main window and closes the login window.
    ASSERT_TRUE(ZTWaitUntil([] { return mainWindow<ZTKernelWinCtrl>() != nullptr; }, 10000));
    QPointer<ZTKernelWinCtrl> kernel = mainWindow<ZTKernelWinCtrl>();
    // Draining lets the login window's deletion run before the test checks that its pointer is
    // null.
    ZTDrainEvents();
    EXPECT_TRUE(login.isNull());
    ASSERT_NE(db.dao().user(), nullptr);
    EXPECT_EQ(db.dao().user()->name(), kName);
    EXPECT_TRUE(kernel->isVisible());

    // The session logs in to the account's server.
    EXPECT_TRUE(ZTWaitUntil(
        [&] {
            for (const ZTFaxTestServerConnection *connection : server.connections()) {
                if (connection->isLoggedIn())
                    return true;
            }
            return false;
        },
        10000))
        << "the account's server saw no login";

    // Each menu entry shows its own page, the real one of its area.
    ZTKernelViewController *root = kernel->kernelViewController();
    // Five entries, in the same order as the isPage checks below.
    ASSERT_EQ(root->menuButtons().size(), 5);
    const QList<std::function<bool(QWidget *)>> isPage = {
        [](QWidget *page) { return qobject_cast<ZTFaxViewController *>(page) != nullptr; },
        [](QWidget *page) { return qobject_cast<ZTDeviceViewController *>(page) != nullptr; },
        [](QWidget *page) { return qobject_cast<ZTContactsViewController *>(page) != nullptr; },
        [](QWidget *page) { return qobject_cast<ZTFavoriteViewCtrl *>(page) != nullptr; },
        [](QWidget *page) { return qobject_cast<ZTSettingsViewController *>(page) != nullptr; },
    };
    // Clicking an entry must show only that entry's page and hide every other page.
    for (int entry = 0; entry < 5; ++entry) {
        QTest::mouseClick(root->menuButtons().at(entry), Qt::LeftButton);
        QWidget *page = root->contentViews().at(entry);
        EXPECT_TRUE(isPage.at(entry)(page)) << "entry " << entry << " shows " << page->metaObject()->className();
        EXPECT_TRUE(page->isVisible()) << entry;
        for (int other = 0; other < root->contentViews().size(); ++other) {
            if (other != entry)
                EXPECT_FALSE(root->contentViews().at(other)->isVisible()) << entry << " and " << other;
        }
    }
    // The device page lists exactly one device, the row inserted in SetUp.
    auto *devices = qobject_cast<ZTDeviceViewController *>(root->contentViews().at(1));
    ASSERT_NE(devices, nullptr);
    ASSERT_EQ(devices->deviceList().size(), 1);
    EXPECT_EQ(devices->deviceList().first()->hexID(), server.greetingValue(QStringLiteral("SERVER_ID")));

    // Sign-out from the settings page ends in the newer login window.
    auto *settings = qobject_cast<ZTSettingsViewController *>(root->contentViews().at(4));
    ASSERT_NE(settings, nullptr);
    // Sign-out asks for confirmation first; answering yes lets it go on.
    QTest::mouseClick(settings->logoutButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // The older main window must be deleted, not just hidden.
    ASSERT_TRUE(ZTWaitUntil([&] { return kernel.isNull(); }, 5000)) << "the older main window stays open";
    EXPECT_EQ(db.dao().user(), nullptr);
    auto *newer = mainWindow<MVLoginWindowController>();
    ASSERT_NE(newer, nullptr);
    EXPECT_TRUE(newer->isVisible());
    // No older login or main window may remain among the delegate's windows.
    for (const QPointer<ZTWindowController> &window : delegate->windowControllers()) {
        EXPECT_EQ(qobject_cast<ZTKernelWinCtrl *>(window.data()), nullptr);
        EXPECT_EQ(qobject_cast<ZTLoginWinCtrl *>(window.data()), nullptr);
    }
}

} // namespace
