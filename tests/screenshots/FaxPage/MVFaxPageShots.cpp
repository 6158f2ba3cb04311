// The fax page with its inbox, the same with a fax open in the split viewer,
// the page without any server, and the favourites page, over a database of
// the tour's own.
#include "ZTScreenshotRegistry.h"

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

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

const QString kFaxPageShotsServerID = QStringLiteral("00A1B2C3");

// A database with a logged-in account, the real fax manager (not started)
// and, unless `empty`, one server with received faxes; all goes with `owner`.
std::shared_ptr<ZTFaxManager> shotSession(QObject *owner, bool empty, bool twoServers = false)
{
    auto *db = new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable},
                              {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                              {QStringLiteral("Device"), &ZTDeviceModel::initTable}});
    auto *account = new ZTLoggedInAccount(*db, 7, ZTLoggedInAccount::DeviceManager);
    // The tour's servers exist nowhere: the listed faxes are never fetched.
    ZTFaxManagerSessions sessions = ZTFaxManagerSessions::defaults();
    sessions.downloadFile = [](const ZTFaxModelPtr &, ZTFaxManagerSessions::Success, ZTFaxManagerSessions::Failure) {
        return ZTFaxManagerSessions::Cancel([] {});
    };
    auto manager = std::make_shared<ZTFaxManager>(sessions);
    db->dao().setFaxManager(manager);
    account->devices->selectedAll = true;
    QObject::connect(owner, &QObject::destroyed, [db, account, manager] {
        manager->close();
        delete account;
        delete db;
    });
    if (empty)
        return manager;
    ZTDeviceModelPtr device = account->devices->addSelectedDevice(kFaxPageShotsServerID);
    device->setName(QStringLiteral("Front desk"));
    device->setStatus(2);
    if (twoServers) {
        ZTDeviceModelPtr second = account->devices->addSelectedDevice(QStringLiteral("00B0C0D0"));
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
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setUID(7);
        fax->setTaskID(100 + index);
        fax->setDeviceHexID(kFaxPageShotsServerID);
        fax->setFileID(QStringLiteral("0001A2B%1").arg(index));
        fax->setSender(QString::fromUtf8(shot.sender));
        fax->setCallerID(QString::fromUtf8(shot.caller));
        fax->setReceiver(QStringLiteral("Front office"));
        fax->setRemarks(QString::fromUtf8(shot.remark));
        fax->setStatus(shot.status);
        fax->setIsFavorite(shot.favourite);
        fax->setFavoriteTime(1765530000 - quint64(index));
        fax->setDateTime(1765530000 - quint64(index) * 5400);
        fax->insert();
        // The pages are here, as after a download: the rows show their
        // thumbnails and the viewer the fax.
        fax->dataBuffer() = ZTTIFFImage::TIFFRepresentationWithImages({shotPage(index)});
        bool saved = false;
        fax->saveFile([&saved](bool) { saved = true; });
        QElapsedTimer timer;
        timer.start();
        while (!saved && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        fax->dataBuffer().clear();
        ++index;
    }
    return manager;
}

void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

MVFaxRootViewController *faxPage(bool empty, bool viewer, bool filter = false)
{
    auto *holder = new QObject;
    std::shared_ptr<ZTFaxManager> manager = shotSession(holder, empty, filter);
    auto *page = KKMake<MVFaxRootViewController>();
    QObject::connect(page, &QObject::destroyed, holder, [holder] { holder->deleteLater(); });
    page->resize(1100, 700);
    manager->reloadFaxs(ZTFaxManager::ListAll);
    page->deviceListDidUpdate();
    page->show();
    settle();
    if (viewer && !manager->inboxFaxList().isEmpty())
        page->faxViewerController()->showFax(manager->inboxFaxList().first(), 0, false);
    if (filter)
        page->faxDeviceToggleContolClick();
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
