// Every page as the user meets it: inside the home window at its default
// size (900 x 590) and inside the older main window (1010 x 640), each
// sidebar page and each server page, over a signed-in account with one
// administrator's server on loopback.
#include "ZTScreenshotRegistry.h"
#include "ZTShotAddressBook.h"
#include "ZTShotFaxSession.h"
#include "DeviceMore/ZTServerShotWorld.h"
#include "FaxViewer/ZTFaxViewerShotFax.h"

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

// Pairs each state name with a home-window page type; kRegistered turns every row into one
// screenshot of the home window under that name, in table order.
const struct
{
    const char *state;
    unsigned page;
} kHomePages[] = {{"fax", MVHomeRootViewController::FaxPage},
                  {"servers", MVHomeRootViewController::DevicePage},
                  {"contacts", MVHomeRootViewController::ContactsPage},
                  {"favourites", MVHomeRootViewController::FavoritePage},
                  {"settings", MVHomeRootViewController::SettingsPage}};

// The same state names for the older main window; kernelOnPage uses the value as an index into the
// root's menu buttons, so it is kept as an int to compare with their count.
const struct
{
    const char *state;
    int page;
} kKernelPages[] = {{"fax", ZTKernelViewController::FaxPage},
                    {"servers", ZTKernelViewController::DevicePage},
                    {"contacts", ZTKernelViewController::ContactsPage},
                    {"favourites", ZTKernelViewController::FavoritePage},
                    {"settings", ZTKernelViewController::SettingsPage}};

// Each server-menu tag with its state name; kRegistered walks this table twice, once per window,
// so every server state is registered under both window names.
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

// Each size is used both to resize the window and as the size recorded with its registrations, so
// the two cannot drift apart.
constexpr QSize kHomeSize(900, 590);
constexpr QSize kKernelSize(1010, 640);

// The picture's own account and server, with a week of faxes on the server
// and in both fax lists, an address book, and the program's own fax manager,
// which the newer lists read (nothing is fetched: the listed faxes have their
// pages already, and downloads are refused).
struct ZTInPlaceShotWorld : ZTServerShotWorld
{
    // The fax and contact tables are created before the fax manager is made and handed to the
    // database's DAO.
    ZTInPlaceShotWorld()
    {
        ZTFaxModel::initTable(db.dao());
        ZTContactsModel::initTable(db.dao());
        ZTContactsPhoneModel::initTable(db.dao());
        ZTContactsClassifiedModel::initTable(db.dao());
        ZTFaxManagerSessions sessions = ZTFaxManagerSessions::defaults();
        // This replacement download never calls Success or Failure; it returns a Cancel whose
        // action does nothing, so no download ever finishes or fails.
        sessions.downloadFile = [](const ZTFaxModelPtr &, ZTFaxManagerSessions::Success,
                                   ZTFaxManagerSessions::Failure) { return ZTFaxManagerSessions::Cancel([] {}); };
        faxes = std::make_shared<ZTFaxManager>(sessions);
        db.dao().setFaxManager(faxes);
    }
    // Closes the manager this world created and handed to the DAO.
    ~ZTInPlaceShotWorld() { faxes->close(); }

    // A week of received and sent faxes of the server, newest first, each
    // with its page as after a download.
    void fillLists()
    {
        // Dates are taken back from the shot clock, not the wall clock, so the times shown stay
        // the same from run to run.
        const qint64 now = shotNow().toSecsSinceEpoch();
        const struct
        {
            const char *party, *number, *remark;
            qint32 status;
            bool received, favourite;
            qint64 hoursAgo;
        } faxes[] = {
            {"Tailspin Toys", "+1 555 0110", "Order confirmation", ZTFaxModel::StatusUnread, true, false, 1},
            {"Litware Inc.", "+1 555 0163", "Invoice 4471", ZTFaxModel::StatusSent, false, false, 2},
            {"Adatum Health", "+1 555 0121", "Lab results", ZTFaxModel::StatusRead, true, true, 4},
            {"Northwind Traders", "+1 555 0142", "", ZTFaxModel::StatusReplied, true, false, 26},
            {"Proseware", "+1 555 0199", "Delivery note", ZTFaxModel::StatusFailed, false, false, 30},
            {"Contoso Pharmacy", "+1 555 0177", "Prescription renewals", ZTFaxModel::StatusSent, false, true, 52},
            {"Fabrikam Ltd", "+44 20 7946 0958", "Signed contract", ZTFaxModel::StatusRead, true, false, 75},
            {"City Council", "+44 161 496 0000", "", ZTFaxModel::StatusForwarded, true, false, 120},
            {"Alder & Sons", "+49 30 5550 1234", "Price list", ZTFaxModel::StatusSent, false, false, 150},
        };
        // The index gives each fax its own task ID, file ID, spend time, favourite time and page;
        // for example, index 2 gives task 302, file ID "0003A002" and spend time 54.
        int index = 0;
        for (const auto &f : faxes) {
            // Received rows start from an inbox fax; sent rows start from an outbox fax built from
            // the row's number and party.
            ZTFaxModelPtr fax = f.received ? ZTFaxModel::inboxFax()
                                           : ZTFaxModel::outboxFaxWithFaxNumber(QString::fromUtf8(f.number),
                                                                                QString::fromUtf8(f.party), nullptr);
            fax->setUID(7);
            fax->setTaskID(300 + index);
            fax->setDeviceHexID(front->hexID());
            fax->setFileID(QStringLiteral("0003A%1").arg(index, 3, 10, QLatin1Char('0')));
            // A received fax names the party as sender and caller ID; a sent fax names as sender
            // the same person that world() gives the signed-in user.
            if (f.received) {
                fax->setSender(QString::fromUtf8(f.party));
                fax->setCallerID(QString::fromUtf8(f.number));
                fax->setReceiver(QStringLiteral("Front Office"));
            } else {
                fax->setSender(QStringLiteral("Avery Lindqvist"));
            }
            fax->setPhoneNumber(QString::fromUtf8(f.number));
            fax->setRemarks(QString::fromUtf8(f.remark));
            fax->setStatus(f.status);
            fax->setIsFavorite(f.favourite);
            // The favourite time falls by one second down the table, so sorting newest first by it
            // keeps the table's order.
            fax->setFavoriteTime(now - index);
            // For example, a row 26 hours old is dated now minus 93600 seconds.
            fax->setDateTime(quint64(now - f.hoursAgo * 3600));
            fax->setSpendTime(40 + index * 7);
            // The failed fax shows 0 of 1 pages sent; every other fax shows 1 of 1.
            fax->setSendedPage(f.status == ZTFaxModel::StatusFailed ? 0 : 1);
            fax->setTotalPage(1);
            fax->insert();
            // Storing a page picture right after the insert is what lets the lists show pages even
            // though downloads never complete.
            shotStoreFaxFile(fax, {shotPage(index)});
            ++index;
        }
        // Several contacts share numbers with the faxes above, such as +1 555 0142 for Northwind
        // Traders, so those faxes can be matched to an address-book entry.
        ZTShotAddressBook::add(QStringLiteral("Northwind Traders|Anna Keller"),
                               {QStringLiteral("+1 555 0142"), QStringLiteral("+1 555 0143@Warehouse")},
                               QStringLiteral("Orders before noon"), true);
        ZTShotAddressBook::add(QStringLiteral("Adatum Health|"), {QStringLiteral("+1 555 0121")});
        ZTShotAddressBook::add(QStringLiteral("|Ben Okafor"), {QStringLiteral("0161 555 0144")});
        ZTShotAddressBook::add(QStringLiteral("Contoso Pharmacy|Chloé Martin"), {QStringLiteral("+1 555 0177")});
        ZTShotAddressBook::add(QStringLiteral("Fabrikam Ltd|"), {QStringLiteral("+44 20 7946 0958")});
        ZTShotAddressBook::add(QStringLiteral("|Greta Lind"), {QStringLiteral("08 555 012 34")});
        ZTShotAddressBook::add(QStringLiteral("Tailspin Toys|"), {QStringLiteral("+1 555 0110")});
        // "this->" is needed because the local array named faxes hides the member; the reload
        // comes after all inserts so the manager's lists include them.
        this->faxes->reloadFaxs(ZTFaxManager::ListAll);
    }

    std::shared_ptr<ZTFaxManager> faxes;
};

// Every window helper calls this before building its window, so the account, server and data exist
// before any page reads them.
ZTServerShotWorld &world()
{
    return ZTScreenshotScope::shared<ZTInPlaceShotWorld>("in-place", [] {
        auto *made = new ZTInPlaceShotWorld;
        made->fillOutbox();
        made->fillLists();
        made->account.user->setName(QStringLiteral("Avery Lindqvist"));
        return made;
    });
}

// A null page never meets the condition; the result only reports whether loading ended within 5000
// ms, and callers ignore it.
bool pageLoaded(ZTDeviceBaseViewController *page)
{
    return ZTWaitUntil([page] { return page && page->waitCount() == 0; }, 5000);
}

MVHomeWindowController *homeWindow()
{
    world();
    // The window is shown before it is resized, and the shot is taken at the size set here.
    auto *window = KKMake<MVHomeWindowController>();
    window->showWindow();
    window->resize(kHomeSize);
    return window;
}

QWidget *homeOnPage(unsigned page)
{
    MVHomeWindowController *window = homeWindow();
    window->rootViewController()->showPageWithType(page);
    // The short wait lets pending events run, so the new page is laid out before the picture is
    // taken.
    QTest::qWait(50);
    return window;
}

QWidget *homeOnServerPage(unsigned tag)
{
    MVHomeWindowController *window = homeWindow();
    MVHomeRootViewController *root = window->rootViewController();
    root->showPageWithType(MVHomeRootViewController::DevicePage);
    // If the device page is not an MVDeviceRootViewController, the shot shows the device page with
    // no server chosen.
    if (auto *devices = qobject_cast<MVDeviceRootViewController *>(root->page(MVHomeRootViewController::DevicePage))) {
        devices->selectDevice(world().front);
        // Waits up to 2000 ms for the navigation animation to finish before the tag is selected.
        ZTWaitUntil([devices] { return !devices->navController()->isAnimationPlaying(); }, 2000);
        // As a click on the menu row does, which stays lit.
        devices->deviceManageViewController()->selectTag(tag);
        // Waits on the right-hand page that the tag selection produced.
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
    // A page index past the menu buttons leaves the window on the page it opened with.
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
    // value() yields null for a missing page, and qobject_cast then also yields null, so both
    // cases skip to the short wait.
    auto *devices = qobject_cast<ZTDeviceViewController *>(root->contentViews().value(ZTKernelViewController::DevicePage));
    if (devices && !devices->deviceList().isEmpty()) {
        // Row 0 is the server the world set up.
        devices->openDeviceAtRow(0);
        if (ZTWaitUntil([devices] { return devices->managerVC() != nullptr; }, 2000)) {
            // As a click on the menu row does, which stays lit.
            ZTDeviceManagerViewController *menu = devices->managerVC();
            // A tag with no menu row is skipped, and pageLoaded then waits on whatever page is
            // visible.
            if (const auto row = menu->indexPathOfTag(tag))
                menu->didSelectRowAtIndexPath(*row);
            pageLoaded(devices->visiblePage());
        }
    }
    QTest::qWait(50);
    return window;
}

// Runs during static initialisation and registers 5 + 11 + 5 + 11 = 32 shots; each lambda captures
// a copy of its page or tag rather than a reference to the table row.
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
