// Every page as the user meets it: inside the home window at its default
// size (900 x 590) and inside the older main window (1010 x 640), each
// sidebar page and each server page, over a signed-in account with one
// administrator's server on loopback.
#include "ZTScreenshotRegistry.h"
#include "DeviceMore/ZTServerShotWorld.h"

#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceRootViewController.h"
#include "Base/ZTView.h"
#include "Device/Older/ZTDeviceManagerViewController.h"
#include "Device/Older/ZTDeviceViewController.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Kernel/ZTKernelViewController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Navigation/KKNavigationController.h"
#include "Service/Manager/ZTFaxManager.h"
#include "support/ZTTestWait.h"

#include <QTest>

namespace {

using Tag = MVDeviceManageCellModel::Tag;

const struct
{
    const char *state;
    unsigned page;
} kHomePages[] = {{"fax", MVHomeRootViewController::FaxPage},
                  {"servers", MVHomeRootViewController::DevicePage},
                  {"contacts", MVHomeRootViewController::ContactsPage},
                  {"favourites", MVHomeRootViewController::FavoritePage},
                  {"settings", MVHomeRootViewController::SettingsPage}};

const struct
{
    const char *state;
    int page;
} kKernelPages[] = {{"fax", ZTKernelViewController::FaxPage},
                    {"servers", ZTKernelViewController::DevicePage},
                    {"contacts", ZTKernelViewController::ContactsPage},
                    {"favourites", ZTKernelViewController::FavoritePage},
                    {"settings", ZTKernelViewController::SettingsPage}};

const struct
{
    const char *state;
    unsigned tag;
} kServerPages[] = {{"server-information", Tag::Information}, {"server-users", Tag::Users},
                    {"server-fax-lines", Tag::FaxSettings},   {"server-email", Tag::Email},
                    {"server-network", Tag::Network},         {"server-clock", Tag::DateTime},
                    {"server-send-queue", Tag::SendQueue},    {"server-history", Tag::FaxHistory},
                    {"server-log", Tag::Log},                 {"server-parameters", Tag::AdvancedParameters},
                    {"server-firmware", Tag::Firmware}};

constexpr QSize kHomeSize(900, 590);
constexpr QSize kKernelSize(1010, 640);

// The picture's own account and server, with a week of faxes on the server,
// and the program's own fax manager, which the newer lists read (nothing is
// fetched: downloads are refused).
struct ZTInPlaceShotWorld : ZTServerShotWorld
{
    ZTInPlaceShotWorld()
    {
        ZTFaxModel::initTable(db.dao());
        ZTFaxManagerSessions sessions = ZTFaxManagerSessions::defaults();
        sessions.downloadFile = [](const ZTFaxModelPtr &, ZTFaxManagerSessions::Success,
                                   ZTFaxManagerSessions::Failure) { return ZTFaxManagerSessions::Cancel([] {}); };
        faxes = std::make_shared<ZTFaxManager>(sessions);
        db.dao().setFaxManager(faxes);
    }
    ~ZTInPlaceShotWorld() { faxes->close(); }

    std::shared_ptr<ZTFaxManager> faxes;
};

ZTServerShotWorld &world()
{
    return ZTScreenshotScope::shared<ZTInPlaceShotWorld>("in-place", [] {
        auto *made = new ZTInPlaceShotWorld;
        made->fillOutbox();
        made->account.user->setName(QStringLiteral("Avery Lindqvist"));
        return made;
    });
}

bool pageLoaded(ZTDeviceBaseViewController *page)
{
    return ZTWaitUntil([page] { return page && page->waitCount() == 0; }, 5000);
}

MVHomeWindowController *homeWindow()
{
    world();
    auto *window = KKMake<MVHomeWindowController>();
    window->showWindow();
    window->resize(kHomeSize);
    return window;
}

QWidget *homeOnPage(unsigned page)
{
    MVHomeWindowController *window = homeWindow();
    window->rootViewController()->showPageWithType(page);
    QTest::qWait(50);
    return window;
}

QWidget *homeOnServerPage(unsigned tag)
{
    MVHomeWindowController *window = homeWindow();
    MVHomeRootViewController *root = window->rootViewController();
    root->showPageWithType(MVHomeRootViewController::DevicePage);
    if (auto *devices = qobject_cast<MVDeviceRootViewController *>(root->page(MVHomeRootViewController::DevicePage))) {
        devices->selectDevice(world().front);
        ZTWaitUntil([devices] { return !devices->navController()->isAnimationPlaying(); }, 2000);
        // As a click on the menu row does, which stays lit.
        devices->deviceManageViewController()->selectTag(tag);
        pageLoaded(devices->rightViewController());
    }
    QTest::qWait(50);
    return window;
}

ZTKernelWinCtrl *kernelWindow()
{
    world();
    auto *window = KKMake<ZTKernelWinCtrl>();
    window->showWindow();
    window->resize(kKernelSize);
    return window;
}

QWidget *kernelOnPage(int page)
{
    ZTKernelWinCtrl *window = kernelWindow();
    ZTKernelViewController *root = window->kernelViewController();
    if (page < root->menuButtons().size())
        root->menuButtonClicked(root->menuButtons().at(page));
    QTest::qWait(50);
    return window;
}

QWidget *kernelOnServerPage(unsigned tag)
{
    ZTKernelWinCtrl *window = kernelWindow();
    ZTKernelViewController *root = window->kernelViewController();
    root->menuButtonClicked(root->menuButtons().at(ZTKernelViewController::DevicePage));
    auto *devices = qobject_cast<ZTDeviceViewController *>(root->contentViews().value(ZTKernelViewController::DevicePage));
    if (devices && !devices->deviceList().isEmpty()) {
        devices->openDeviceAtRow(0);
        if (ZTWaitUntil([devices] { return devices->managerVC() != nullptr; }, 2000)) {
            // As a click on the menu row does, which stays lit.
            ZTDeviceManagerViewController *menu = devices->managerVC();
            if (const auto row = menu->indexPathOfTag(tag))
                menu->didSelectRowAtIndexPath(*row);
            pageLoaded(devices->visiblePage());
        }
    }
    QTest::qWait(50);
    return window;
}

const bool kRegistered = [] {
    for (const auto &page : kHomePages) {
        const unsigned type = page.page;
        ZTScreenshotRegistry::all().push_back(
            {QStringLiteral("MVHomeWindowController"), QString::fromLatin1(page.state), kHomeSize,
             [type] { return homeOnPage(type); }});
    }
    for (const auto &page : kServerPages) {
        const unsigned tag = page.tag;
        ZTScreenshotRegistry::all().push_back(
            {QStringLiteral("MVHomeWindowController"), QString::fromLatin1(page.state), kHomeSize,
             [tag] { return homeOnServerPage(tag); }});
    }
    for (const auto &page : kKernelPages) {
        const int index = page.page;
        ZTScreenshotRegistry::all().push_back({QStringLiteral("ZTKernelWinCtrl"), QString::fromLatin1(page.state),
                                               kKernelSize, [index] { return kernelOnPage(index); }});
    }
    for (const auto &page : kServerPages) {
        const unsigned tag = page.tag;
        ZTScreenshotRegistry::all().push_back({QStringLiteral("ZTKernelWinCtrl"), QString::fromLatin1(page.state),
                                               kKernelSize, [tag] { return kernelOnServerPage(tag); }});
    }
    return true;
}();

} // namespace
