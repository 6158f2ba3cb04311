#pragma once

// A stored received fax for the viewer shots: letter-like pages in an
// encrypted file under a logged-in account of the tour's own database.

#include "Imaging/ZTTIFFImage.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include "ZTShotAccount.h"
#include "ZTShotFaxSession.h"
#include "ZTShotLetters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

// A letter-like fax page.
inline QImage shotPage(int index)
{
    return ZTShotLetter{.heading = index == 0 ? QStringLiteral("Northwind Supplies Ltd.")
                                              : QStringLiteral("Order 4471 — page %1").arg(index + 1)}
        .render();
}

// A database with a logged-in account and one received fax (or, `sent`, a
// fax the office sent, all pages through) whose encrypted file is stored;
// everything goes away with `owner`.
inline ZTFaxModelPtr storedShotFax(QObject *owner, int pages, bool sent = false)
{
    shotAccount(owner,
                {{QStringLiteral("User"), &ZTUserModel::initTable}, {QStringLiteral("Fax"), &ZTFaxModel::initTable}},
                ZTLoggedInAccount::DeviceManager);
    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    fax->setTaskID(4471);
    fax->setDeviceHexID(QStringLiteral("00A1B2C3"));
    fax->setFileID(QStringLiteral("0001A2B3"));
    fax->setSender(QStringLiteral("Northwind Supplies"));
    fax->setReceiver(QStringLiteral("Front Office"));
    fax->setPhoneNumber(QStringLiteral("+44 20 7946 0321"));
    fax->setCallerID(QStringLiteral("+44 20 7946 0321"));
    if (sent) {
        fax->setType(ZTFaxModel::TypeOutbox);
        fax->setSender(QStringLiteral("Front Office"));
        fax->setReceiver(QStringLiteral("Northwind Supplies"));
        fax->setCallerID(QString());
        fax->setStatus(ZTFaxModel::StatusSent);
    }
    fax->setDateTime(1765530000);
    fax->setSpendTime(94);
    fax->setSendedPage(pages);
    fax->setTotalPage(pages);
    QList<QImage> images;
    for (int i = 0; i < pages; ++i)
        images.append(shotPage(i));
    shotStoreFaxFile(fax, images);
    return fax;
}

// A page of list rows (1100 x 700) for a viewer panel to slide in over.
inline QWidget *shotPageUnderViewer()
{
    auto *window = new QWidget;
    window->resize(1100, 700);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 70, 24, 24);
    for (const char *row :
         {"Northwind Supplies — Order 4471", "City Council — Planning notice", "Dr. Patel — Lab results",
          "Harbor Logistics — Delivery slip", "Acme Insurance — Claim 20-118"}) {
        auto *label = new QLabel(QString::fromUtf8(row), window);
        label->setMinimumHeight(56);
        layout->addWidget(label);
    }
    layout->addStretch();
    return window;
}
