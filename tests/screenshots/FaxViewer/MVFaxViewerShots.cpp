// The fax viewer on a stored three-page fax, the transmission report and the
// split viewer over a fax list.
#include "ZTScreenshotRegistry.h"

#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/MVSplitFaxViewerController.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A letter-like fax page.
QImage shotPage(int index)
{
    QImage page(1728, 2200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(150, 260, index == 0 ? QStringLiteral("Northwind Supplies Ltd.") : QStringLiteral("Order 4471 — page %1").arg(index + 1));
    painter.fillRect(150, 300, 1428, 6, Qt::black);
    font.setPixelSize(40);
    font.setBold(false);
    painter.setFont(font);
    const QStringList lines = {QStringLiteral("Dear customer,"), QString(),
                               QStringLiteral("please find the confirmation of your order below."),
                               QStringLiteral("Delivery is planned for the first week of next month."), QString(),
                               QStringLiteral("Item                     Qty     Price"),
                               QStringLiteral("Toner cartridge TN-241    4     196.00"),
                               QStringLiteral("Paper A4, 80 g, box       10     249.50"),
                               QStringLiteral("Fax line surge filter      2      38.90")};
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(150, 420 + i * 64, lines.at(i));
    painter.drawRect(150, 1200, 1428, 600);
    painter.drawText(190, 1280, QStringLiteral("Signature:"));
    return page;
}

// A database with a logged-in account and one received fax whose encrypted
// file is stored; everything goes away with `owner`.
ZTFaxModelPtr storedShotFax(QObject *owner, int pages)
{
    auto *db = new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable}, {QStringLiteral("Fax"), &ZTFaxModel::initTable}});
    auto *account = new ZTLoggedInAccount(*db, 7, ZTLoggedInAccount::DeviceManager);
    QObject::connect(owner, &QObject::destroyed, [db, account] {
        delete account;
        delete db;
    });
    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    fax->setTaskID(4471);
    fax->setDeviceHexID(QStringLiteral("00A1B2C3"));
    fax->setFileID(QStringLiteral("0001A2B3"));
    fax->setSender(QStringLiteral("Northwind Supplies"));
    fax->setReceiver(QStringLiteral("Front office"));
    fax->setPhoneNumber(QStringLiteral("+44 20 7946 0321"));
    fax->setCallerID(QStringLiteral("+44 20 7946 0321"));
    fax->setDateTime(1765530000);
    fax->setSpendTime(94);
    fax->setSendedPage(pages);
    fax->setTotalPage(pages);
    QList<QImage> images;
    for (int i = 0; i < pages; ++i)
        images.append(shotPage(i));
    fax->dataBuffer() = ZTTIFFImage::TIFFRepresentationWithImages(images);
    bool done = false;
    fax->saveFile([&](bool) { done = true; });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    fax->dataBuffer().clear();
    return fax;
}

} // namespace

// Shows the fax and waits (a few seconds at most) for its pages, which are
// decoded off the main thread.
static MVFaxViewerController *viewerOn(int pages, unsigned type)
{
    auto *viewer = KKMake<MVFaxViewerController>();
    viewer->resize(900, 700);
    bool shown = false;
    QObject::connect(viewer, &MVFaxViewerController::pagesShown, viewer, [&shown] { shown = true; });
    viewer->viewFax(storedShotFax(viewer, pages), 0, type);
    QElapsedTimer timer;
    timer.start();
    while (!shown && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QObject::disconnect(viewer, &MVFaxViewerController::pagesShown, viewer, nullptr);
    return viewer;
}

static ZTScreenshotRegistrar viewerShot{"MVFaxViewerController", "fax", {900, 700}, [] { return viewerOn(3, 0); }};

static ZTScreenshotRegistrar reportShot{"MVFaxViewerController", "transmission-report", {900, 700},
                                        [] { return viewerOn(1, 3); }};

static ZTScreenshotRegistrar downloadErrorShot{"MVFaxViewerController", "download-failed", {700, 500}, [] {
    auto *viewer = KKMake<MVFaxViewerController>();
    viewer->resize(700, 500);
    viewer->viewFax(nullptr, 0, 0);
    return viewer;
}};

static ZTScreenshotRegistrar splitShot{"MVSplitFaxViewerController", "over-list", {1100, 700}, [] {
    auto *window = new QWidget;
    window->resize(1100, 700);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 70, 24, 24);
    for (const char *row : {"Northwind Supplies — Order 4471", "City Council — Planning notice", "Dr. Patel — Lab results",
                            "Harbor Logistics — Delivery slip", "Acme Insurance — Claim 20-118"}) {
        auto *label = new QLabel(QString::fromUtf8(row), window);
        label->setMinimumHeight(56);
        layout->addWidget(label);
    }
    layout->addStretch();
    auto *split = KKMake<MVSplitFaxViewerController>(window);
    split->setGeometry(window->rect());
    split->showFax(storedShotFax(window, 3), 0, false);
    return window;
}};
