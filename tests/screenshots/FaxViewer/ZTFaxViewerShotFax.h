#pragma once

// A stored received fax for the viewer shots: letter-like pages in an
// encrypted file under a logged-in account of the tour's own database.

#include "Imaging/ZTTIFFImage.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

// A letter-like fax page.
inline QImage shotPage(int index)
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
inline ZTFaxModelPtr storedShotFax(QObject *owner, int pages)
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

