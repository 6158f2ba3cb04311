// The older fax page with each of its boxes, its empty and no-server states,
// a fax open in its viewer, the server filter open, and the older favourites
// page, over a database of the tour's own.
#include "ZTScreenshotRegistry.h"
#include "ZTShotFaxSession.h"
#include "ZTShotSettle.h"

#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Table/ZTTableView.h"
#include "Device/ZTDeviceSelector.h"
#include "FaxList/ZTDeletedView.h"
#include "FaxList/ZTFavoriteView.h"
#include "FaxList/ZTInboxView.h"
#include "FaxList/ZTOutboxView.h"
#include "FaxPage/ZTFavoriteViewCtrl.h"
#include "FaxPage/ZTFaxViewController.h"
#include "FaxViewer/ZTFaxViewerViewController.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTFaxManager.h"

#include "../FaxViewer/ZTFaxViewerShotFax.h"

#include <QMouseEvent>

namespace {

// The one hex ID shared by the stored device and every fax below, so all the faxes belong to that
// server.
const QString kFaxViewControllerShotsServerID = QStringLiteral("00A1B2C3");

// The predicate is always false, so shotWaitFor waits the full 300.
void faxViewControllerShotsSettle()
{
    shotWaitFor([] { return false; }, 300);
}

// Stores two consecutive pages as the fax's file, so index 1 gets pages 1 and 2.
void storePages(const ZTFaxModelPtr &fax, int index)
{
    shotStoreFaxFile(fax, {shotPage(index), shotPage(index + 1)});
}

// A database with a logged-in account, the real fax manager (not started)
// and, unless `empty`, one server with faxes in every list; all goes with `owner`.
std::shared_ptr<ZTFaxManager> faxViewControllerShotsShotSession(QObject *owner, bool noServer, bool noFaxes = false)
{
    // With `noServer`, the function returns before any device or fax is added, so that shot has
    // neither.
    const auto [devices, manager] = shotFaxSession(owner);
    if (noServer)
        return manager;
    // The device is added as the selected one, with its product ID equal to its hex ID. Returning
    // at `noFaxes` leaves a server with empty lists.
    ZTDeviceModelPtr device = devices->addSelectedDevice(kFaxViewControllerShotsServerID);
    device->setName(QStringLiteral("Front Office"));
    device->setProductID(kFaxViewControllerShotsServerID);
    device->setStatus(2);
    if (noFaxes)
        return manager;

    // Four received faxes with different statuses. Only the first is a favourite, and the third is
    // not downloaded, so no page file is stored for it.
    const struct
    {
        const char *sender, *caller, *remark;
        qint32 status;
        bool favourite;
        bool downloaded;
    } received[] = {
        {"Northwind Supplies", "+44 20 7946 0321", "Please sign page 2 and return", ZTFaxModel::StatusReplied, true, true},
        {"Contoso Legal", "+1 212 555 0148", "", ZTFaxModel::StatusUnread, false, true},
        {"Fabrikam Medical", "+49 30 901820", "", ZTFaxModel::StatusRead, false, false},
        {"Litware Freight", "+33 1 70 36 39 50", "", ZTFaxModel::StatusPrinted, false, true},
    };
    // `index` is not reset between the loops. Received faxes use 0 to 3 and sent faxes 4 to 8, so
    // sent task IDs run from 204 to 208.
    int index = 0;
    for (const auto &shot : received) {
        ZTFaxModelPtr fax =
            shotReceivedFax(kFaxViewControllerShotsServerID, index,
                            {shot.sender, shot.caller, "Front Office", shot.remark, shot.status, shot.favourite});
        // A fixed base minus the index gives each fax a distinct time, one lower per entry. For
        // example, index 3 gets the base minus 3.
        fax->setFavoriteTime(1765530000 - quint64(index));
        fax->insert();
        if (shot.downloaded)
            storePages(fax, index);
        ++index;
    }

    // Five sent faxes: one is a favourite, and the last two are deleted, so they go to the recycle
    // bin.
    const struct
    {
        const char *number, *name, *remark;
        qint32 status, priority;
        qint64 pages;
        bool favourite, deleted;
    } sent[] = {
        {"+1 415 555 0199", "Tailspin Toys", "", ZTFaxModel::StatusSending, 3, 3, false, false},
        {"+44 161 496 0000", "City Council", "Planning application, copy 2", ZTFaxModel::StatusSent, 0, 12, true, false},
        {"+49 89 1234567", "Wingtip Travel", "", ZTFaxModel::StatusFailed, 1, 1, false, false},
        {"+1 206 555 0100", "Adventure Works", "", ZTFaxModel::StatusSent, 0, 2, false, true},
        {"+61 2 5550 1234", "Proseware", "Old quote", ZTFaxModel::StatusSent, 0, 4, false, true},
    };
    for (const auto &shot : sent) {
        ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QString::fromUtf8(shot.number),
                                                               QString::fromUtf8(shot.name), nullptr);
        fax->setUID(7);
        fax->setTaskID(200 + index);
        fax->setDeviceHexID(kFaxViewControllerShotsServerID);
        fax->setSender(QStringLiteral("Front Office"));
        fax->setStatus(shot.status);
        fax->setPriority(shot.priority);
        fax->setTotalPage(shot.pages);
        fax->setRemarks(QString::fromUtf8(shot.remark));
        fax->setIsFavorite(shot.favourite);
        fax->setFavoriteTime(1765530000 - quint64(index));
        fax->setIsDeleted(shot.deleted);
        fax->setDeleteTime(1765530000 - quint64(index));
        // The times are 3600 apart per index, so the fax at index 8 is 28800 below the base.
        fax->setDateTime(1765520000 - quint64(index) * 3600);
        fax->insert();
        ++index;
    }
    // A received fax in the recycle bin too.
    ZTFaxModelPtr binned = ZTFaxModel::inboxFax();
    binned->setUID(7);
    binned->setTaskID(300);
    binned->setDeviceHexID(kFaxViewControllerShotsServerID);
    binned->setSender(QStringLiteral("Unknown sender"));
    binned->setCallerID(QStringLiteral("+1 555 0100"));
    binned->setStatus(ZTFaxModel::StatusRead);
    binned->setTotalPage(1);
    binned->setIsDeleted(true);
    binned->setDeleteTime(1765530001);
    binned->setDateTime(1765400000);
    binned->insert();
    return manager;
}

// Builds the fax page over a session whose objects belong to `holder`. It selects the box both in
// the selector and with setVisual, loads every list, and tells the page the device list has
// changed. It then settles, optionally opens the first inbox fax in the viewer, and settles again.
ZTFaxViewController *faxPage(unsigned visual, bool noServer = false, bool noFaxes = false, bool viewer = false)
{
    auto *holder = new QObject;
    std::shared_ptr<ZTFaxManager> manager = faxViewControllerShotsShotSession(holder, noServer, noFaxes);
    auto *page = KKMake<ZTFaxViewController>();
    // The holder is freed through deleteLater, so its deletion waits for the event loop instead of
    // happening inside the destroyed signal.
    QObject::connect(page, &QObject::destroyed, holder, [holder] { holder->deleteLater(); });
    page->resize(1000, 640);
    page->faxViewSelector()->setSelectedSegment(int(visual));
    page->setVisual(visual);
    manager->reloadFaxs(ZTFaxManager::ListAll);
    page->deviceManagerDeviceListUpdated();
    page->show();
    faxViewControllerShotsSettle();
    // The viewer step is skipped when the inbox list is empty, as it is without a server or
    // without faxes.
    if (viewer && !manager->inboxFaxList().isEmpty()) {
        page->faxViewer()->showFax(manager->inboxFaxList().first(), 0);
        shotWaitFor([] { return false; }, 800);
    }
    faxViewControllerShotsSettle();
    return page;
}

} // namespace

static ZTScreenshotRegistrar faxViewControllerShotsInboxShot{
    "ZTFaxViewController", "inbox", {1000, 640}, [] { return faxPage(ZTFaxViewController::Inbox); }};
static ZTScreenshotRegistrar faxViewControllerShotsOutboxShot{
    "ZTFaxViewController", "outbox", {1000, 640}, [] { return faxPage(ZTFaxViewController::Outbox); }};
static ZTScreenshotRegistrar deletedShot{"ZTFaxViewController", "recycle-bin", {1000, 640},
                                         [] { return faxPage(ZTFaxViewController::Deleted); }};
static ZTScreenshotRegistrar faxViewControllerShotsEmptyShot{
    "ZTFaxViewController", "empty-inbox", {1000, 640}, [] { return faxPage(ZTFaxViewController::Inbox, false, true); }};
static ZTScreenshotRegistrar noServerShot{"ZTFaxViewController", "no-server", {1000, 640},
                                          [] { return faxPage(ZTFaxViewController::Inbox, true); }};
static ZTScreenshotRegistrar faxViewControllerShotsViewerShot{"ZTFaxViewController", "viewer-open", {1000, 640}, [] {
                                                                  return faxPage(ZTFaxViewController::Inbox, false,
                                                                                 false, true);
                                                              }};
// Turns on selecting in the outbox and marks the fax at KKIndexPathForRow(0, 1), if there is one.
// The table is then reloaded so the mark is drawn, and the page settles once more.
static ZTScreenshotRegistrar selectingShot{"ZTFaxViewController", "outbox-selecting", {1000, 640}, [] {
    ZTFaxViewController *page = faxPage(ZTFaxViewController::Outbox);
    page->outboxView()->setSelecting(true);
    if (const ZTFaxModelPtr fax = page->outboxView()->faxFromIndexPath(KKIndexPathForRow(0, 1)))
        fax->setSelected(true);
    page->outboxView()->tableView()->reloadData();
    faxViewControllerShotsSettle();
    return page;
}};
// Uses the same full session, but shows the favourites page instead, with no box to select. The
// favourite flags set above decide which faxes it has to show.
static ZTScreenshotRegistrar faxViewControllerShotsFavouritesShot{
    "ZTFavoriteViewCtrl", "favourites", {1000, 640}, [] {
        auto *holder = new QObject;
        std::shared_ptr<ZTFaxManager> manager = faxViewControllerShotsShotSession(holder, false);
        auto *page = KKMake<ZTFavoriteViewCtrl>();
        QObject::connect(page, &QObject::destroyed, holder, [holder] { holder->deleteLater(); });
        page->resize(1000, 640);
        manager->reloadFaxs(ZTFaxManager::ListAll);
        page->show();
        faxViewControllerShotsSettle();
        return page;
    }};
