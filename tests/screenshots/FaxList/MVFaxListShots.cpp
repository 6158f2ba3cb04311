// The inbox rows in their download states and the synchronisation popover
// under its indicator, over a database of the tour's own.
#include "FaxList/MVFaxDeleteProgressSheet.h"
#include "ZTScreenshotRegistry.h"
#include "ZTShotFaxSession.h"

#include "Appearance/KKAppearanceManager.h"
#include "FaxList/MVFaxInboxCell.h"
#include "FaxList/MVFaxListBaseViewController.h"
#include "FaxList/MVFaxProgressIndicator.h"
#include "FaxList/MVFaxSynchronizeCell.h"
#include "FaxList/MVFaxSynchronizeViewController.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Table/KKSimpleTableView.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

const QString kServerID = QStringLiteral("00A1B2C3");

// A database with a logged-in account, the real fax manager (not started)
// and the servers named; everything goes with `owner`.
std::shared_ptr<ZTFakeDeviceManager> shotSession(QObject *owner, std::shared_ptr<ZTFaxManager> &manager)
{
    // shotFaxSession yields both the fax manager and the fake device manager; the manager goes out
    // through the reference so the caller can read its in-memory lists later, and the devices come
    // back as the return value.
    const ZTShotFaxSession session = shotFaxSession(owner);
    manager = session.manager;
    return session.devices;
}

// A page thumbnail: a letter head, lines of text and a signature box.
QImage shotThumbnail(int index)
{
    // A 170 x 216 white page: one fixed-size thumbnail for each page of a fax row.
    QImage page(170, 216, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The heading bar is 90 pixels wide on the first page and 60 on every later one, so page 0
    // looks different from the rest.
    painter.fillRect(14, 16, index == 0 ? 90 : 60, 9, QColor(40, 40, 40));
    painter.fillRect(14, 30, 142, 2, QColor(40, 40, 40));
    for (int line = 0; line < 12; ++line)
        painter.fillRect(14, 44 + line * 10, line % 4 == 3 ? 80 : 136, 3, QColor(110, 110, 110));
    painter.setPen(QColor(80, 80, 80));
    // The signature box spans y 172 to 202, inside the page's 216 pixels.
    painter.drawRect(14, 172, 142, 30);
    return page;
}

// A minimal inbox list: the inbox list type, a fixed row height and one MVFaxInboxCell per row
// bound to the fax at that row.
class ShotInboxList : public MVFaxListBaseViewController
{
public:
    quint64 faxListType() const override { return ZTFaxManager::ListInbox; }
    double heightOfRow(int) override { return MVFaxInboxCell::kRowHeight; }
    QWidget *cellForRow(int row) override
    {
        // The cell can come back null, so the fax and delegate are set only on a real cell.
        auto *cell = MVTableViewCell::cellWithTableView<MVFaxInboxCell>(tableView());
        if (cell) {
            cell->setFax(faxAtRow(row));
            cell->setDelegate(this, this);
        }
        return cell;
    }

protected:
    void tableViewDidLoad() override
    {
        // Registers the cell class under the identifier that cellForRow's lookup uses for the same
        // type.
        tableView()->registerClass<MVFaxInboxCell>(MVTableViewCell::identifierOf<MVFaxInboxCell>());
        // Separators start 80 pixels from the left and stop 20 from the right.
        tableView()->setSeparatorInset(QMarginsF(80, 0, 20, 0));
    }
};

// One row of the shot. The first six fields are stored in the database, while fileStatus and pages
// are only set in memory once the list is built.
struct ShotFax
{
    const char *sender;
    const char *caller;
    const char *receiver;
    const char *remark;
    qint32 status;
    bool favourite;
    quint64 fileStatus;
    int pages;
};

static ZTScreenshotRegistrar inboxRows{"MVFaxInboxCell", "rows", {900, 660}, [] {
    auto *window = new QWidget;
    std::shared_ptr<ZTFaxManager> manager;
    auto devices = shotSession(window, manager);
    ZTDeviceModelPtr device = devices->addSelectedDevice(kServerID);
    device->setName(QStringLiteral("Front Office"));

    // Four rows, one for each file state: downloaded with three thumbnails, downloading, not
    // downloaded and failed.
    const ShotFax faxes[] = {
        {"Northwind Supplies", "+44 20 7946 0321", "Reception", "Please sign page 2 and return", ZTFaxModel::StatusReplied,
         true, ZTFaxModel::FileStatusDownloaded, 3},
        {"Contoso Legal", "+1 212 555 0148", "Legal team", "", ZTFaxModel::StatusRead, false,
         ZTFaxModel::FileStatusDownloading, 0},
        {"Fabrikam Medical", "+49 30 901820", "Front Office", "", ZTFaxModel::StatusUnread, false,
         ZTFaxModel::FileStatusNone, 0},
        {"Litware Freight", "+33 1 70 36 39 50", "Accounts", "", ZTFaxModel::StatusUnread, false,
         ZTFaxModel::FileStatusDownloadFailed, 0},
    };
    int index = 0;
    for (const ShotFax &shot : faxes) {
        // The lookup faxes[taskID - 100] further down expects the fax made from index i to carry
        // task ID 100 + i.
        ZTFaxModelPtr fax = shotReceivedFax(
            kServerID, index, {shot.sender, shot.caller, shot.receiver, shot.remark, shot.status, shot.favourite});
        // Stored in the database before the list is built.
        fax->insert();
        ++index;
    }
    auto *list = new ShotInboxList;
    list->setParent(window);
    list->setGeometry(0, 0, 900, 660);
    list->build();
    // What the session keeps in memory: file states and page thumbnails.
    for (const ZTFaxModelPtr &fax : manager->inboxFaxList()) {
        // Maps a fax back to its row data. For example, task ID 102 gives faxes[2], Fabrikam
        // Medical, with FileStatusNone and no thumbnails.
        const ShotFax &shot = faxes[fax->taskID() - 100];
        fax->setFileStatus(shot.fileStatus);
        if (shot.fileStatus == ZTFaxModel::FileStatusDownloading) {
            // Fakes a partly received file, with 450 of its 1000 bytes in the buffer.
            fax->setFileLength(1000);
            fax->setDataBuffer(QByteArray(450, 'x'));
        }
        QList<ZTImage> pages;
        for (int page = 0; page < shot.pages; ++page)
            pages << ZTImage(shotThumbnail(page));
        // Only rows with pages get thumbnails, which here is just the first fax with its three.
        if (shot.pages > 0)
            fax->setThumbnailCaches(pages);
    }
    // The file states and thumbnails were changed after build, so the table reloads to bind the
    // cells to them.
    list->tableView()->reloadData();
    // Lets pending layout and painting run before the window is handed back.
    QCoreApplication::processEvents();
    return window;
}};

// The toolbar corner with the ring at 40 % and the popover under it.
class ShotPopoverHost : public QWidget
{
protected:
    // Paints the window background, a 60-pixel toolbar strip with a 1-pixel line at y 59, and a
    // rounded panel outline at panelRect behind the popover. Both light and dark appearances have
    // their own colours.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool light = KKIsLightAppearance();
        painter.fillRect(rect(), light ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x11, 0x11, 0x11));
        painter.fillRect(QRect(0, 0, width(), 60), light ? QColor(0xF7, 0xF7, 0xF7) : QColor(0x1C, 0x1C, 0x1C));
        painter.fillRect(QRect(0, 59, width(), 1), light ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x1D, 0x1D, 0x1D));
        const QRectF panel(panelRect);
        painter.setPen(QPen(light ? QColor(0, 0, 0, 40) : QColor(255, 255, 255, 40), 1));
        painter.setBrush(light ? QColor(0xF7, 0xF7, 0xF7) : QColor(0x2A, 0x2A, 0x2A));
        // Inset by half a pixel so the 1-pixel pen falls on whole pixels inside panelRect.
        painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

public:
    // Set by the shot before the window is shown; paintEvent draws the panel frame there.
    QRect panelRect;
};

static ZTScreenshotRegistrar syncPopover{"MVFaxSynchronizeViewController", "pass", {440, 360}, [] {
    auto *window = new ShotPopoverHost;
    std::shared_ptr<ZTFaxManager> manager;
    auto devices = shotSession(window, manager);
    // Sync figures for each server: whether it is synchronized, its failure count, the faxes last
    // synced, the estimated and remaining counts, and a device status.
    const struct
    {
        const char *id;
        const char *name;
        bool synchronized;
        qint64 failures, synced, estimated, remaining;
        quint64 status;
    } servers[] = {
        {"00A1B2C3", "Front Office", true, 0, 3, 3, 0, 2},
        {"00A1B2C4", "Warehouse", false, 0, 4, 10, 6, 2},
        {"00A1B2C5", "Accounts", false, 0, 0, 0, 0, 1},
        {"00A1B2C6", "Branch office", true, 1, 0, 0, 0, 4},
    };
    // Covers four cases: synced 3 of 3, partway at 4 of 10 with 6 remaining, nothing yet, and
    // synchronized with one failure.
    for (const auto &server : servers) {
        ZTDeviceModelPtr device = devices->addSelectedDevice(QString::fromLatin1(server.id));
        device->setName(QString::fromUtf8(server.name));
        device->setIsSynchronized(server.synchronized);
        device->setSyncFailureCount(server.failures);
        device->setLastSyncedFaxCount(server.synced);
        device->setEstimatedSyncFaxCount(server.estimated);
        device->setRemainingSyncFaxCount(server.remaining);
        device->setStatus(server.status);
    }
    auto *indicator = new MVFaxProgressIndicator(window);
    // x = 440 - 24 - 60 = 356, near the right end of the toolbar strip, and y 18 inside its 60
    // pixels.
    indicator->move(440 - 24 - 60, 18);
    indicator->setStatus(MVFaxProgressIndicator::Synchronizing);
    indicator->setProgress(0.4);

    auto *popover = KKMake<MVFaxSynchronizeViewController>(window);
    const QSize size = popover->contentSize();
    // Under the indicator, kept inside the window as a popover at an edge is.
    window->panelRect = QRect(440 - 12 - size.width() - 2, 50, size.width() + 2, size.height() + 2);
    // The popover sits 1 pixel inside the border that paintEvent draws.
    popover->move(window->panelRect.topLeft() + QPoint(1, 1));
    window->resize(440, 360);
    window->show();
    // The row states are changed only after the window is shown and events have run. Each
    // qobject_cast yields null if a row has no such cell, and that row is then skipped.
    QCoreApplication::processEvents();
    // The server being fetched and the one connecting, as a pass shows them.
    if (auto *row = qobject_cast<MVFaxSynchronizeCell *>(popover->tableView()->cellAtRow(1)))
        row->setStatus(MVFaxSynchronizeCell::Synchronizing);
    if (auto *row = qobject_cast<MVFaxSynchronizeCell *>(popover->tableView()->cellAtRow(2)))
        row->setStatus(MVFaxSynchronizeCell::Connecting);
    return window;
}};

} // namespace

// The deletion of selected faxes on their servers, two of five done.
static ZTScreenshotRegistrar deleteProgressShot{"MVFaxDeleteProgressSheet", "two-of-five", {320, 130}, [] {
    // A sheet with no parent for five faxes and an empty completion callback.
    auto *sheet = new MVFaxDeleteProgressSheet(nullptr, 5, [] {});
    sheet->setProgress(2, 5);
    // The cast gives the lambda a QWidget * return type.
    return static_cast<QWidget *>(sheet);
}};
