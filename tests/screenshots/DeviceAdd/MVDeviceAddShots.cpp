// The add-device window (servers found on the LAN, the account panel, the
// help when nothing answers, adding by ID or address) and the fax line and
// user pages against a loopback fax server.
#include "ZTScreenshotRegistry.h"
#include "ZTShotServer.h"

#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Device/Add/MVAddDeviceWindowController.h"
#include "Device/Add/MVAddDeviceNotifications.h"
#include "Device/Add/MVAssignDeviceViewController.h"
#include "Device/Add/MVFindDeviceViewController.h"
#include "Device/Add/MVVerifyDevicePanel.h"
#include "Device/ZTDeviceFaxSettingVC.h"
#include "Device/ZTDeviceUserVC.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/Service/ZTDeviceSessionFixture.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// A loopback server answering the administration commands, with two lines
// and three users, as the active server of a logged-in account.
struct PageShotWorld
{
    PageShotWorld()
    {
        const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
        shotNameServer(server);
        server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1")));
        server.addAccount({QStringLiteral("admin"), digest});
        admin.faxSettings.insert(QStringLiteral("1"),
                                 {{QStringLiteral("COMPANY"), QStringLiteral("Northwind Traders")},
                                  {QStringLiteral("FAX_NUM"), QStringLiteral("+44 20 7946 0812")},
                                  {QStringLiteral("CSID"), QStringLiteral("NORTHWIND HQ")},
                                  {QStringLiteral("SUPPORT_SPEED"), QStringLiteral("13")},
                                  {QStringLiteral("MAX_SPEED"), QStringLiteral("13")},
                                  {QStringLiteral("RECV_SPEED"), QStringLiteral("5")},
                                  {QStringLiteral("ECM"), QStringLiteral("3")},
                                  {QStringLiteral("SEND_PRIORITY"), QStringLiteral("3")},
                                  {QStringLiteral("RINGCNT"), QStringLiteral("2")},
                                  {QStringLiteral("MRECV_CODE"), QStringLiteral("#")},
                                  {QStringLiteral("TAG_FORMAT"), QStringLiteral("%D %T  FROM %C  PAGE %P")},
                                  {QStringLiteral("OUT_PRF"), QStringLiteral("9")}});
        admin.faxSettings.insert(QStringLiteral("2"), {{QStringLiteral("COMPANY"), QStringLiteral("Northwind Sales")}});
        // Each user entry pairs a name with key-value settings. Anna carries the e-mail forwarding
        // keys; reception has only an extension and a permission.
        admin.users.append({QStringLiteral("anna"), {{QStringLiteral("EXT_NUM"), QStringLiteral("802")},
                                                     {QStringLiteral("PERMISSION"), QStringLiteral("46")},
                                                     {QStringLiteral("EMAIL_OPT"), QStringLiteral("6")},
                                                     {QStringLiteral("EMAIL_TO"), QStringLiteral("anna@northwind.example")},
                                                     {QStringLiteral("SMTP_ADDR"), QStringLiteral("mail.northwind.example")},
                                                     {QStringLiteral("SMTP_USER"), QStringLiteral("anna")},
                                                     {QStringLiteral("EMAIL_FROM"), QStringLiteral("fax@northwind.example")}}});
        admin.users.append({QStringLiteral("reception"), {{QStringLiteral("EXT_NUM"), QStringLiteral("800")},
                                                          {QStringLiteral("PERMISSION"), QStringLiteral("12")}}});
        shotFrontOfficeRecord(front, server, digest);
        front->setMDMVersion(QStringLiteral("LINE1:V2 LINE2:V2"));
        account.devices->devices.insert(front->hexID(), front);
        account.devices->list << front;
    }
    // Construction follows declaration order: the account needs the database and the admin helper
    // takes the server, so each must stay below what it uses.
    ZTTestDAO db;
    ZTLoggedInAccount account{db, 7, ZTLoggedInAccount::DeviceManager};
    ZTFaxTestServer server;
    ZTFaxTestServerAdmin admin{server};
    ZTDeviceModelPtr front = std::make_shared<ZTDeviceModel>();
};

// Shows a settings page bound to the world's front server. It then waits up to 5 s until no
// requests are pending and the first line edit holds text, so the fields are filled from the
// server's replies rather than merely requested. The optional after callback runs only after that
// wait. If the wait times out, the page is returned as it stands. The world is freed when the page
// is destroyed.
template <class Page>
QWidget *settingsPage(QSize size, std::function<void(Page *)> after = {})
{
    auto *world = new PageShotWorld;
    auto *page = KKMake<Page>();
    QObject::connect(page, &QObject::destroyed, [world] { delete world; });
    page->resize(size);
    page->show();
    page->setDevice(world->front);
    QWidget *widget = page;
    ZTWaitUntil([page, widget] {
        const QList<QLineEdit *> edits = widget->findChildren<QLineEdit *>();
        return page->waitCount() == 0 && !edits.isEmpty() && !edits.first()->text().isEmpty();
    }, 5000);
    if (after)
        after(page);
    return page;
}

static ZTScreenshotRegistrar lineShot{"ZTDeviceFaxSettingVC", "two-lines", {760, 900},
                                      [] { return settingsPage<ZTDeviceFaxSettingVC>({760, 900}); }};
static ZTScreenshotRegistrar usersShot{"ZTDeviceUserVC", "admin", {760, 640},
                                       [] { return settingsPage<ZTDeviceUserVC>({760, 640}); }};
static ZTScreenshotRegistrar userShot{"ZTDeviceUserVC", "user-forwarding", {760, 640}, [] {
    return settingsPage<ZTDeviceUserVC>({760, 640}, [](ZTDeviceUserVC *page) {
        // Loads anna's record, then waits until no requests are pending and the page reports anna
        // as its user.
        page->loadUserInfoWithName(QStringLiteral("anna"));
        ZTWaitUntil([page] { return page->waitCount() == 0 && page->user().name() == QStringLiteral("anna"); }, 5000);
    });
}};
// A keyboard user on the names: Tab reached them and Down picked the next user.
static ZTScreenshotRegistrar keyboardUserShot{"ZTDeviceUserVC", "names-keyboard", {760, 640}, [] {
    return settingsPage<ZTDeviceUserVC>({760, 640}, [](ZTDeviceUserVC *page) {
        // The window is activated first so the list gets real keyboard focus. The tab focus reason
        // gives the focus look a Tab press would, and one Down press should move the highlight to
        // row 1, which the wait checks.
        page->activateWindow();
        page->userListView()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->userListView(), Qt::Key_Down);
        ZTWaitUntil([page] { return page->waitCount() == 0 && page->highlightedRow() == 1; }, 5000);
    });
}};

// A real device manager whose found list holds the loopback server and an
// added one.
struct AddShotWorld
{
    AddShotWorld()
    {
        // The manager is started after the warehouse record is stored. It is then told of two
        // servers on the LAN. The loopback one uses the ID from the server's own greeting, so the
        // found entry matches the server listening here. The warehouse uses the stored record's
        // hex ID.
        shotNameServer(server);
        server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1")));
        session.insertDevice({{"hexID", "00C4D5E6"}, {"name", "Warehouse"}, {"userName", "admin"},
                              {"localIPv4Address", "192.168.10.31"}});
        manager = session.startManager();
        manager->foundDeviceWithProductID(server.greetingValue(QStringLiteral("SERVER_ID")),
                                          QStringLiteral("Front Office"), 0, QStringLiteral("192.168.10.24"), QString());
        manager->foundDeviceWithProductID(QStringLiteral("00C4D5E6"), QStringLiteral("Warehouse"), 0,
                                          QStringLiteral("192.168.10.31"), QString());
    }
    // Destruction runs in reverse declaration order, so the manager goes first, then the server,
    // then the session.
    ZTDeviceSessionFixture session;
    ZTFaxTestServer server;
    ZTDeviceManagerPtr manager;
};

// Shows the add-device window at its fixed size over a fresh world that is freed with the window.
// The wait's predicate is always false, so it simply lets 100 ms of events run. The optional after
// callback then receives the window and the world.
MVAddDeviceWindowController *addWindow(std::function<void(MVAddDeviceWindowController *, AddShotWorld *)> after = {})
{
    auto *world = new AddShotWorld;
    auto *window = KKMake<MVAddDeviceWindowController>();
    QObject::connect(window, &QObject::destroyed, [world] { delete world; });
    window->resize(MVAddDeviceWindowController::kWidth, MVAddDeviceWindowController::kHeight);
    window->show();
    ZTWaitUntil([] { return false; }, 100);
    if (after)
        after(window, world);
    return window;
}

static ZTScreenshotRegistrar foundShot{"MVAddDeviceWindowController", "found", {600, 420}, [] { return addWindow(); }};
static ZTScreenshotRegistrar nothingShot{"MVAddDeviceWindowController", "nothing-found", {600, 420}, [] {
    return addWindow([](MVAddDeviceWindowController *, AddShotWorld *world) {
        // Empties the found list and sets the nothing-found status, which brings up the help view.
        world->manager->foundDevicesList().clear();
        world->manager->setFindDeviceStatus(MVFindDeviceViewController::kNothingFound);
    });
}};
static ZTScreenshotRegistrar assignShot{"MVAddDeviceWindowController", "by-id", {600, 420}, [] {
    return addWindow([](MVAddDeviceWindowController *window, AddShotWorld *) {
        // Switches to the add-by-ID view, then fills the ID field with an address and port and
        // fills the account field.
        window->useAssignButtonClick();
        window->assingDeviceViewController()->idTextField()->setText(QStringLiteral("192.168.10.24:3001"));
        window->assingDeviceViewController()->accountTextField()->setText(QStringLiteral("admin"));
    });
}};
static ZTScreenshotRegistrar panelShot{"MVVerifyDevicePanel", "failed", {300, 300}, [] {
    // Builds the panel on its own, with no world or server. build() comes before the setters, and
    // updateConfirmButton runs only after both fields are filled by code. The panel is then sized
    // to its own contentSize.
    auto *panel = new MVVerifyDeviceViewController;
    panel->build();
    panel->setTitleKey(QStringLiteral("tips_please_enter_device_account_and_password"), {});
    panel->accountTextField()->setText(QStringLiteral("admin"));
    panel->passwordTextField()->setText(QStringLiteral("wrong"));
    panel->updateConfirmButton();
    panel->setErrorMessage(ZTLocalizedString(QStringLiteral("text_account_or_pwd_is_incorrect")));
    panel->resize(panel->contentSize());
    panel->show();
    return panel;
}};

} // namespace
