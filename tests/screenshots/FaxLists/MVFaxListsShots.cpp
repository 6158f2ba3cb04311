// The inbox, outbox, favourites and recycle-bin lists with faxes, and the
// server filter open over a fax page's toolbar, over a database of the
// tour's own.
#include "ZTScreenshotRegistry.h"
#include "ZTShotFaxSession.h"

#include "Appearance/KKAppearanceManager.h"
#include "FaxList/MVFaxDeletedViewController.h"
#include "FaxList/MVFaxDeviceToggleContol.h"
#include "FaxList/MVFaxDeviceToggleViewController.h"
#include "FaxList/MVFaxFavoriteViewController.h"
#include "FaxList/MVFaxInboxViewController.h"
#include "FaxList/MVFaxOutboxViewController.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Outline/KKSimpleOutlineView.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Table/KKSimpleTableView.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

const QString kFrontDesk = QStringLiteral("00A1B2C3");

// Like the list shots' session, but it always adds the Front Office server so every list has a
// device for its faxes.
std::shared_ptr<ZTFakeDeviceManager> listsSession(QObject *owner, std::shared_ptr<ZTFaxManager> &manager)
{
    const ZTShotFaxSession session = shotFaxSession(owner);
    manager = session.manager;
    ZTDeviceModelPtr device = session.devices->addSelectedDevice(kFrontDesk);
    device->setName(QStringLiteral("Front Office"));
    device->setStatus(2);
    return session.devices;
}

// One fax of the lists. type decides whether party becomes the sender or the receiver.
struct FaxListsShotsShotFax
{
    quint64 type;
    const char *party;
    const char *number;
    const char *remark;
    qint32 status;
    qint64 pages;
    qint32 priority;
};

// Six faxes, four outgoing and two received, with a mix of statuses, page counts and priorities.
const FaxListsShotsShotFax kFaxes[] = {
    {ZTFaxModel::TypeOutbox, "Northwind Supplies", "+44 20 7946 0321", "", ZTFaxModel::StatusSending, 3,
     ZTFaxModel::PriorityHigh},
    {ZTFaxModel::TypeOutbox, "Contoso Legal", "+1 212 555 0148", "", ZTFaxModel::StatusWaiting, 12,
     ZTFaxModel::PriorityDefault},
    {ZTFaxModel::TypeInbox, "Fabrikam Medical", "+49 30 901820", "Lab results for March", ZTFaxModel::StatusUnread, 2,
     ZTFaxModel::PriorityDefault},
    {ZTFaxModel::TypeOutbox, "Litware Freight", "+33 1 70 36 39 50", "Customs papers, resend if asked",
     ZTFaxModel::StatusSent, 4, ZTFaxModel::PriorityCritical},
    {ZTFaxModel::TypeOutbox, "Adventure Works", "+61 2 5550 1234", "", ZTFaxModel::StatusFailed, 1,
     ZTFaxModel::PriorityLow},
    {ZTFaxModel::TypeInbox, "Tailspin Toys", "+1 425 555 0199", "", ZTFaxModel::StatusRead, 5,
     ZTFaxModel::PriorityDefault},
};

// Stores the faxes; favourites and deleted as asked.
void storeFaxes(bool favourite, bool deleted)
{
    int index = 0;
    for (const FaxListsShotsShotFax &shot : kFaxes) {
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setUID(7);
        fax->setType(shot.type);
        // Task IDs run 200 to 205 in array order.
        fax->setTaskID(200 + index);
        fax->setDeviceHexID(kFrontDesk);
        const QString party = QString::fromUtf8(shot.party);
        // A received fax has the party as sender and Reception as receiver. A sent one swaps the
        // two, and the number goes into the caller ID either way.
        if (shot.type == ZTFaxModel::TypeInbox) {
            fax->setSender(party);
            fax->setCallerID(QString::fromUtf8(shot.number));
            fax->setReceiver(QStringLiteral("Reception"));
        } else {
            fax->setSender(QStringLiteral("Reception"));
            fax->setCallerID(QString::fromUtf8(shot.number));
            fax->setReceiver(party);
        }
        fax->setRemarks(QString::fromUtf8(shot.remark));
        fax->setStatus(shot.status);
        fax->setTotalPage(shot.pages);
        fax->setPriority(shot.priority);
        // Each fax is 5400 s (90 minutes) older than the one before it, so the last, index 5, is
        // 27000 s older than the first.
        fax->setDateTime(1765530000 - quint64(index) * 5400);
        if (favourite) {
            fax->setIsFavorite(true);
            // Favourite and delete times both fall by one per index, so the first fax is the
            // newest in either list.
            fax->setFavoriteTime(1765540000 - index);
        }
        if (deleted) {
            fax->setIsDeleted(true);
            fax->setDeleteTime(1765540000 - quint64(index));
        }
        fax->insert();
        ++index;
    }
}

// Builds a window with the session and the six faxes, then one list controller of type List
// filling the given size.
template <class List>
QWidget *faxListsShot(bool favourite, bool deleted, QSize size)
{
    auto *window = new QWidget;
    std::shared_ptr<ZTFaxManager> manager;
    listsSession(window, manager);
    storeFaxes(favourite, deleted);
    auto *list = new List;
    list->setParent(window);
    list->setGeometry(QRect(QPoint(), size));
    list->build();
    // Once the list is built, faxes of more than two pages show as downloaded and the rest as not
    // downloaded. For example, Contoso's 12 pages count as downloaded and Fabrikam's 2 do not. A
    // fax found in more than one list is simply set twice to the same value.
    for (const ZTFaxModelPtr &fax : manager->inboxFaxList() + manager->favoriteFaxList() + manager->deletedFaxList())
        fax->setFileStatus(fax->totalPage() > 2 ? ZTFaxModel::FileStatusDownloaded : ZTFaxModel::FileStatusNone);
    QCoreApplication::processEvents();
    return window;
}

static ZTScreenshotRegistrar inboxList{
    "MVFaxInboxViewController", "faxes", {700, 520}, [] {
        // Runs events once more after the helper's own pass.
        auto *window = faxListsShot<MVFaxInboxViewController>(false, false, {700, 520});
        QCoreApplication::processEvents();
        return window;
    }};

static ZTScreenshotRegistrar outboxList{"MVFaxOutboxViewController", "sections", {640, 420}, [] {
                                            return faxListsShot<MVFaxOutboxViewController>(false, false, {640, 420});
                                        }};

static ZTScreenshotRegistrar favouriteList{
    "MVFaxFavoriteViewController", "faxes", {640, 440}, [] {
        return faxListsShot<MVFaxFavoriteViewController>(true, false, {640, 440});
    }};

static ZTScreenshotRegistrar deletedList{"MVFaxDeletedViewController", "faxes", {640, 440}, [] {
                                             return faxListsShot<MVFaxDeletedViewController>(false, true, {640, 440});
                                         }};

// The fax page's toolbar strip, with the filter control at its left.
class ShotToolbar : public QWidget
{
protected:
    // Paints the page background, a 60-pixel toolbar strip and its 1-pixel divider at y 59, with
    // colours for light and dark appearance.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool light = KKIsLightAppearance();
        painter.fillRect(rect(), light ? QColor(0xF3, 0xF3, 0xF3) : QColor(0x19, 0x19, 0x19));
        painter.fillRect(QRect(0, 0, width(), 60), light ? QColor(0xF7, 0xF7, 0xF7) : QColor(0x1C, 0x1C, 0x1C));
        painter.fillRect(QRect(0, 59, width(), 1), light ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x1D, 0x1D, 0x1D));
    }
};

static ZTScreenshotRegistrar filterOpen{"MVFaxDeviceToggleViewController", "open", {520, 480}, [] {
    auto *window = new ShotToolbar;
    std::shared_ptr<ZTFaxManager> manager;
    // Three more servers join the Front Office that listsSession already added.
    auto devices = listsSession(window, manager);
    const char *names[] = {"Back office", "Warehouse", "Branch — Lyon"};
    const quint64 statuses[] = {3, 1, 9};
    for (int i = 0; i < 3; ++i) {
        // The IDs are 00C1B2C0, 00C1B2C1 and 00C1B2C2.
        ZTDeviceModelPtr device = devices->addSelectedDevice(QStringLiteral("00C1B2C%1").arg(i));
        device->setName(QString::fromUtf8(names[i]));
        device->setStatus(statuses[i]);
        device->setUnreadInboxFaxCount(i == 0 ? 3 : 0);
    }
    // Sets 12 unread on whichever device comes first in the fake manager's list.
    devices->list.first()->setUnreadInboxFaxCount(12);
    auto *control = new MVFaxDeviceToggleContol(window);
    control->build();
    // The control sits inside the 60-pixel strip, at its left.
    control->setGeometry(20, 12, 220, 36);
    auto *dropDown = new MVFaxDeviceToggleViewController(window);
    dropDown->build();
    // The drop-down covers the whole 520 x 480 window.
    dropDown->setGeometry(0, 0, 520, 480);
    dropDown->show();
    QCoreApplication::processEvents();
    return static_cast<QWidget *>(window);
}};

} // namespace
