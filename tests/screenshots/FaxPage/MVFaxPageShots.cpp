// The fax page with its inbox, the same with a fax open in the split viewer,
// the page without any server, and the favourites page, over a database of
// the tour's own.
#include "ZTScreenshotRegistry.h"
#include "ZTShotFaxSession.h"
#include "ZTShotSettle.h"

#include "FaxList/MVFaxListBaseViewController.h"
#include "FaxPage/MVFavoriteRootViewController.h"
#include "FaxPage/MVFaxRootViewController.h"
#include "FaxViewer/MVSplitFaxViewerController.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Table/KKSimpleTableView.h"

#include "../FaxViewer/ZTFaxViewerShotFax.h"


namespace {

const QString kFaxPageShotsServerID = QStringLiteral("00A1B2C3");

// A database with a logged-in account, the real fax manager (not started)
// and, unless `empty`, one server with received faxes; all goes with `owner`.
std::shared_ptr<ZTFaxManager> shotSession(QObject *owner, bool empty, bool twoServers = false)
{
    // The session's devices and manager are unpacked by name. Only the manager leaves this
    // function.
    const auto [devices, manager] = shotFaxSession(owner);
    // With no server and no faxes, the page shows its no-server state.
    if (empty)
        return manager;
    ZTDeviceModelPtr device = devices->addSelectedDevice(kFaxPageShotsServerID);
    device->setName(QStringLiteral("Front Office"));
    device->setStatus(2);
    if (twoServers) {
        // A second server is added only for the server-filter shot, so the filter has more than
        // one entry.
        ZTDeviceModelPtr second = devices->addSelectedDevice(QStringLiteral("00B0C0D0"));
        second->setName(QStringLiteral("Branch office"));
        second->setStatus(3);
    }
    const struct
    {
        const char *sender, *caller, *remark;
        qint32 status;
        bool favourite;
    } faxes[] = {
        {"Northwind Supplies", "+44 20 7946 0321", "Please sign page 2 and return", ZTFaxModel::StatusReplied, true},
        {"Contoso Legal", "+1 212 555 0148", "", ZTFaxModel::StatusRead, true},
        {"Fabrikam Medical", "+49 30 901820", "", ZTFaxModel::StatusUnread, false},
        {"Litware Freight", "+33 1 70 36 39 50", "", ZTFaxModel::StatusUnread, false},
        {"City Council", "+44 161 496 0000", "", ZTFaxModel::StatusRead, false},
    };
    int index = 0;
    for (const auto &shot : faxes) {
        ZTFaxModelPtr fax =
            shotReceivedFax(kFaxPageShotsServerID, index,
                            {shot.sender, shot.caller, "Front Office", shot.remark, shot.status, shot.favourite});
        // Favourite times fall by one per index, so the first fax is the newest favourite.
        fax->setFavoriteTime(1765530000 - quint64(index));
        fax->insert();
        // The pages are here, as after a download: the rows show their
        // thumbnails and the viewer the fax.
        shotStoreFaxFile(fax, {shotPage(index)});
        ++index;
    }
    return manager;
}

void settle()
{
    // The predicate is never true, so the wait lasts its whole 300 ms limit.
    shotWaitFor([] { return false; }, 300);
}

MVFaxRootViewController *faxPage(bool empty, bool viewer, bool filter = false)
{
    // The holder owns the session's database and manager. The page has no parent, so the holder is
    // deleted once the page is destroyed.
    auto *holder = new QObject;
    std::shared_ptr<ZTFaxManager> manager = shotSession(holder, empty, filter);
    auto *page = KKMake<MVFaxRootViewController>();
    QObject::connect(page, &QObject::destroyed, holder, [holder] { holder->deleteLater(); });
    page->resize(1100, 700);
    // The manager loads every list from the database, and deviceListDidUpdate then tells the page
    // about the servers.
    manager->reloadFaxs(ZTFaxManager::ListAll);
    page->deviceListDidUpdate();
    page->show();
    settle();
    // The viewer opens on the first inbox fax at page 0, and only when the inbox has any fax.
    if (viewer && !manager->inboxFaxList().isEmpty())
        page->faxViewerController()->showFax(manager->inboxFaxList().first(), 0, false);
    if (filter)
        page->faxDeviceToggleContolClick();
    // A second wait gives the viewer or the filter time to draw.
    settle();
    return page;
}

} // namespace

static ZTScreenshotRegistrar inboxShot{"MVFaxRootViewController", "inbox", {1100, 700},
                                       [] { return faxPage(false, false); }};
static ZTScreenshotRegistrar viewerShot{"MVFaxRootViewController", "viewer-open", {1100, 700},
                                        [] { return faxPage(false, true); }};
static ZTScreenshotRegistrar filterShot{"MVFaxRootViewController", "server-filter-open", {1100, 700},
                                        [] { return faxPage(false, false, true); }};
static ZTScreenshotRegistrar faxPageShotsEmptyShot{
    "MVFaxRootViewController", "no-server", {1100, 700}, [] { return faxPage(true, false); }};
// Same setup as faxPage, but for the favourites page, and it has no deviceListDidUpdate call.
static ZTScreenshotRegistrar favouritesShot{"MVFavoriteRootViewController", "favourites", {1100, 700}, [] {
    auto *holder = new QObject;
    std::shared_ptr<ZTFaxManager> manager = shotSession(holder, false);
    auto *page = KKMake<MVFavoriteRootViewController>();
    QObject::connect(page, &QObject::destroyed, holder, [holder] { holder->deleteLater(); });
    page->resize(1100, 700);
    manager->reloadFaxs(ZTFaxManager::ListAll);
    page->show();
    settle();
    return page;
}};
