// The older main window's device screens against a real device manager and
// a loopback fax server: the device page empty, with servers, with a
// server's menu open (administrator and plain account), and the add-device
// window's find and assign tabs.
#include "ZTScreenshotRegistry.h"
#include "ZTShotServer.h"

#include "Base/Button/ZTSegmentedControl.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Device/Older/ZTAddDeviceWinCtrl.h"
#include "Device/Older/ZTDeviceManagerViewController.h"
#include "Device/Older/ZTDeviceViewController.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Model/Device/ZTDeviceModel.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/Service/ZTDeviceSessionFixture.h"
#include "support/ZTTestWait.h"

namespace {

// Two stored servers (the loopback one, connected with an administrator
// account, and an offline warehouse server) unless `withServers` is false.
struct OlderDeviceWorld
{
    // Starts a loopback fax server with one account. The account's rights come from `permission`,
    // 15 by default and 12 in the plain-account shot. Unless `withServers` is false, two devices
    // are stored before the manager starts.
    explicit OlderDeviceWorld(bool withServers, qint64 permission = 15)
    {
        // The same digest goes to the server account and to the first stored device's
        // userPassword, so the stored credentials match the server.
        const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
        shotNameServer(server);
        server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1")));
        // The server tells the client the account's rights at each login.
        server.addAccount({QStringLiteral("admin"), digest, QStringLiteral("801"), int(permission)});
        admin.information = shotServerInformation(server);
        if (withServers) {
            // The hexID is read from the running server's SERVER_ID greeting value, so this stored
            // device is the loopback server. Its name, user, permission and extension match the
            // account added above.
            session.insertDevice({{"hexID", server.greetingValue(QStringLiteral("SERVER_ID"))},
                                  {"name", "Front Office"},
                                  {"userName", "admin"},
                                  {"userPassword", digest},
                                  {"userPermission", permission},
                                  {"userExtensionNumber", "801"},
                                  {"localIPv4Address", "127.0.0.1"}});
            // The second device has a fixed hexID, another user, permission 12 and no userPassword
            // entry.
            session.insertDevice({{"hexID", "00C4D5E6"},
                                  {"name", "Warehouse"},
                                  {"userName", "shipping"},
                                  {"userPermission", 12},
                                  {"localIPv4Address", "192.168.10.31"}});
        }
        // The manager is started only after both devices are stored. The code below then takes
        // value(0) as the loopback device and value(1) as the second device.
        manager = session.startManager();
        if (withServers) {
            const ZTDeviceModelPtr front = manager->devicesList().value(0);
            // Points the first device at the test server's port base, so connections reach the
            // loopback listener.
            front->setLocalPortBase(server.servicePortBase());
            // The two devices are given different statuses, 2 with an address and 5 with none.
            front->setStatus(2, QStringLiteral("192.168.10.24"));
            manager->devicesList().value(1)->setStatus(5, QString());
        }
    }
    // Members are built in declaration order, so `server` exists before `admin` takes a reference
    // to it, and they are destroyed in the reverse order.
    ZTDeviceSessionFixture session;
    ZTFaxTestServer server;
    // Refers to `server`, which is declared just above it.
    ZTFaxTestServerAdmin admin{server};
    ZTDeviceManagerPtr manager;
};

// Shows the device page over a new world, which is deleted with the page. With `openMenu`, it
// opens row 0 and waits up to 5000 for a visible page whose waitCount has dropped to 0.
QWidget *devicePage(bool withServers, bool openMenu = false, qint64 permission = 15)
{
    auto *world = new OlderDeviceWorld(withServers, permission);
    auto *page = KKMake<ZTDeviceViewController>();
    QObject::connect(page, &QObject::destroyed, [world] { delete world; });
    page->resize(860, 640);
    page->show();
    if (openMenu) {
        page->openDeviceAtRow(0);
        ZTWaitUntil([page] {
            ZTDeviceBaseViewController *shown = page->visiblePage();
            return shown && shown->waitCount() == 0;
        }, 5000);
    }
    // The predicate is always false, so this simply waits the full 100 before returning.
    ZTWaitUntil([] { return false; }, 100);
    return page;
}

static ZTScreenshotRegistrar olderDeviceShotsEmptyShot{
    "ZTDeviceViewController", "empty", {860, 640}, [] { return devicePage(false); }};
static ZTScreenshotRegistrar olderDeviceShotsListShot{
    "ZTDeviceViewController", "servers", {860, 640}, [] { return devicePage(true); }};
// Both menu shots register a taller size, 860 by 860, than the 860 by 640 of the others.
static ZTScreenshotRegistrar olderDeviceShotsMenuShot{
    "ZTDeviceViewController", "menu-open", {860, 860}, [] { return devicePage(true, true); }};
// Passing 12 gives both the server account and the first stored device the lower permission.
static ZTScreenshotRegistrar olderDeviceShotsUserMenuShot{
    "ZTDeviceViewController", "menu-plain-user", {860, 860}, [] { return devicePage(true, true, 12); }};

// Builds the add-device window over a world with both servers. Before the window exists, the
// manager is told about two found devices: the running server, by its SERVER_ID, and one with a
// fixed ID. `after` runs once the window is shown and has had a 100 wait.
QWidget *olderDeviceShotsAddWindow(std::function<void(ZTAddDeviceWinCtrl *, OlderDeviceWorld *)> after = {})
{
    auto *world = new OlderDeviceWorld(true);
    world->manager->foundDeviceWithProductID(world->server.greetingValue(QStringLiteral("SERVER_ID")),
                                             QStringLiteral("Front Office"), 0, QStringLiteral("192.168.10.24"),
                                             QString());
    world->manager->foundDeviceWithProductID(QStringLiteral("00D1E2F3"), QStringLiteral("Reception"), 0,
                                             QStringLiteral("192.168.10.40"), QString());
    auto *window = KKMake<ZTAddDeviceWinCtrl>();
    QObject::connect(window, &QObject::destroyed, [world] { delete world; });
    window->resize(ZTAddDeviceWinCtrl::kWidth, ZTAddDeviceWinCtrl::kHeight);
    window->show();
    ZTWaitUntil([] { return false; }, 100);
    if (after)
        after(window, world);
    return window;
}

static ZTScreenshotRegistrar olderDeviceShotsFoundShot{
    "ZTAddDeviceWinCtrl", "found", {580, 420}, [] { return olderDeviceShotsAddWindow(); }};
static ZTScreenshotRegistrar olderDeviceShotsNothingShot{
    "ZTAddDeviceWinCtrl", "nothing-found", {580, 420}, [] {
        return olderDeviceShotsAddWindow([](ZTAddDeviceWinCtrl *, OlderDeviceWorld *world) {
            // Empties the found list the manager returns and sets the find status to
            // kNothingFound.
            world->manager->foundDevicesList().clear();
            world->manager->setFindDeviceStatus(ZTAddDeviceWinCtrl::kNothingFound);
        });
    }};
static ZTScreenshotRegistrar olderDeviceShotsAssignShot{
    "ZTAddDeviceWinCtrl", "assign", {580, 420}, [] {
        return olderDeviceShotsAddWindow([](ZTAddDeviceWinCtrl *window, OlderDeviceWorld *) {
            // Selects segment 1, then calls selectorClicked directly so the window handles the
            // switch of tab.
            window->typeSelector()->setSelectedSegment(1);
            window->selectorClicked();
            window->deviceIDTextField()->setText(QStringLiteral("192.168.10.24:3001"));
            window->deviceAccountTextField()->setText(QStringLiteral("admin"));
            // After text is set in code, textFieldDidChange is called for the ID field so the
            // window handles the typed "address:port" value and account as it would an edit.
            window->textFieldDidChange(window->deviceIDTextField());
        });
    }};
static ZTScreenshotRegistrar promptShot{
    "ZTAddDeviceWinCtrl", "account-prompt", {580, 420}, [] {
        return olderDeviceShotsAddWindow([](ZTAddDeviceWinCtrl *window, OlderDeviceWorld *world) {
            // Adds the second found device, the one with the fixed ID, wrapped in a QVariant.
            window->addFindDevice(QVariant::fromValue(world->manager->foundDevicesList().value(1)));
        });
    }};

} // namespace
