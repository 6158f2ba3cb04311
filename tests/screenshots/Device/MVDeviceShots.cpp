// The device window against a loopback fax server: the server list, a
// server's management menu, the information, e-mail and advanced-parameter
// pages, and the send-device picker.
#include "ZTScreenshotRegistry.h"
#include "ZTShotServer.h"

#include "Device/MVDevicePickerViewController.h"
#include "Device/MVDeviceRootViewController.h"
#include "Device/ZTDeviceAdvParamVC.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Text/ZTString.h"
#include "Navigation/KKNavigationController.h"
#include "Model/Device/ZTDeviceModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <QPlainTextEdit>

namespace {

// A database, a logged-in account, a fax server on loopback answering the
// administration commands, and two stored servers: the loopback one
// (connected, administrator account) and an offline one.
struct DeviceShotWorld
{
    // The server account and the stored front record use the same MD5 digest of "secret", so the
    // record's saved credentials match what the loopback server accepts.
    DeviceShotWorld()
    {
        const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
        server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1")));
        server.addAccount({QStringLiteral("admin"), digest});
        shotFillServer(server, admin, files);

        shotFrontOfficeRecord(front, server, digest);
        front->setStatus(2, QStringLiteral("192.168.10.24"));

        warehouse->setHexID(QStringLiteral("00C4D5E6"));
        warehouse->setName(QStringLiteral("Warehouse"));
        warehouse->setLocalIPv4Address(QStringLiteral("192.168.10.31"));
        warehouse->setUserName(QStringLiteral("shipping"));
        warehouse->setUserPermission(12);
        warehouse->setStatus(5, QString());

        // Each record goes into both the hex-ID map and the ordered list, front first, so lookups
        // and list order stay in step.
        for (const ZTDeviceModelPtr &device : {front, warehouse}) {
            account.devices->devices.insert(device->hexID(), device);
            account.devices->list << device;
        }
    }

    // Members are built in declaration order before the constructor body runs. The account needs
    // the database, and the admin and file helpers take the server, so each must stay below what
    // it uses.
    ZTTestDAO db;
    ZTLoggedInAccount account{db, 7, ZTLoggedInAccount::DeviceManager};
    ZTFaxTestServer server;
    ZTFaxTestServerAdmin admin{server};
    ZTFaxTestFileStore files{server};
    ZTDeviceModelPtr front = std::make_shared<ZTDeviceModel>();
    ZTDeviceModelPtr warehouse = std::make_shared<ZTDeviceModel>();
};

// Opens the device window over a fresh world that is freed by the destroyed connection, so the
// world lives exactly as long as the window. A zero pageTag opens no page. openMenu or any nonzero
// tag selects the front server and waits up to 2 s for the navigation animation. A tag then picks
// the page and waits up to 5 s for the right pane to exist with no requests pending. plainUser
// sets the front record's permission to 12, the same value the warehouse account has.
MVDeviceRootViewController *deviceWindow(QSize size, unsigned pageTag = 0, bool openMenu = false,
                                         bool plainUser = false)
{
    auto *world = new DeviceShotWorld;
    if (plainUser)
        world->front->setUserPermission(12);
    auto *root = KKMake<MVDeviceRootViewController>();
    QObject::connect(root, &QObject::destroyed, [world] { delete world; });
    root->resize(size);
    root->show();
    if (openMenu || pageTag) {
        root->selectDevice(world->front);
        ZTWaitUntil([root] { return !root->navController()->isAnimationPlaying(); }, 2000);
    }
    if (pageTag) {
        // As a click on the menu row does, which stays lit.
        root->deviceManageViewController()->selectTag(pageTag);
        ZTWaitUntil([root] { return root->rightViewController() && root->rightViewController()->waitCount() == 0; },
                    5000);
    }
    return root;
}

// Each registrar pairs a class name and a shot name with a size and a builder that returns the
// widget. The tag given to deviceWindow chooses which page that widget shows.
static ZTScreenshotRegistrar deviceShotsListShot{"MVDeviceRootViewController", "list", {1000, 640}, [] {
                                                     return deviceWindow({1000, 640});
                                                 }};
static ZTScreenshotRegistrar menuShot{"MVDeviceRootViewController", "menu", {1000, 980},
                                      [] { return deviceWindow({1000, 980}, 0, true); }};
static ZTScreenshotRegistrar userMenuShot{"MVDeviceRootViewController", "menu-plain-user", {1000, 980},
                                          [] { return deviceWindow({1000, 980}, 0, true, true); }};
static ZTScreenshotRegistrar infoShot{"ZTDeviceInfoVC", "in-window", {1000, 640},
                                      [] { return deviceWindow({1000, 640}, 2); }};
static ZTScreenshotRegistrar emailShot{"ZTDeviceSMTPVC", "in-window", {1000, 640},
                                       [] { return deviceWindow({1000, 640}, 6); }};
static ZTScreenshotRegistrar advancedShot{"ZTDeviceAdvParamVC", "in-window", {1000, 640},
                                          [] { return deviceWindow({1000, 640}, 13); }};

static ZTScreenshotRegistrar deviceShotsPickerShot{
    "MVDevicePickerViewController", "three-servers", {300, 250}, [] {
        // The third server is added only to the ordered list, not to the hex-ID map. The picker is
        // sized for three rows through contentSizeForCount(3).
        auto *world = new DeviceShotWorld;
        auto third = std::make_shared<ZTDeviceModel>();
        third->setHexID(QStringLiteral("00F1E2D3"));
        third->setName(QStringLiteral("Accounting"));
        third->setLocalIPv4Address(QStringLiteral("192.168.10.40"));
        world->account.devices->list << third;
        auto *picker = KKMake<MVDevicePickerViewController>();
        QObject::connect(picker, &QObject::destroyed, [world] { delete world; });
        picker->resize(MVDevicePickerViewController::contentSizeForCount(3));
        picker->show();
        return picker;
    }};

} // namespace
