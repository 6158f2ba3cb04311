#pragma once

// A database of the tour's own with a logged-in account (the server list in
// memory) and the real fax manager, not started, listing every server; all
// goes with `owner`. The tour's servers exist nowhere: the listed faxes are
// never fetched.

#include "Imaging/ZTTIFFImage.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTFaxManager.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include "ZTShotSettle.h"

#include <QObject>
#include <memory>

struct ZTShotFaxSession
{
    std::shared_ptr<ZTFakeDeviceManager> devices;
    std::shared_ptr<ZTFaxManager> manager;
};

inline ZTShotFaxSession shotFaxSession(QObject *owner)
{
    auto *db = new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable},
                              {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                              {QStringLiteral("Device"), &ZTDeviceModel::initTable}});
    auto *account = new ZTLoggedInAccount(*db, 7, ZTLoggedInAccount::DeviceManager);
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
    return {account->devices, manager};
}

// A received fax as a server's inbox lists it: the `index`th, a few hours
// older than the one before; not stored yet.
struct ZTShotReceivedFax
{
    const char *sender, *caller, *receiver, *remark;
    qint32 status;
    bool favourite;
};

inline ZTFaxModelPtr shotReceivedFax(const QString &serverID, int index, const ZTShotReceivedFax &shot)
{
    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    fax->setUID(7);
    fax->setTaskID(100 + index);
    fax->setDeviceHexID(serverID);
    fax->setFileID(QStringLiteral("0001A2B%1").arg(index));
    fax->setSender(QString::fromUtf8(shot.sender));
    fax->setCallerID(QString::fromUtf8(shot.caller));
    fax->setReceiver(QString::fromUtf8(shot.receiver));
    fax->setRemarks(QString::fromUtf8(shot.remark));
    fax->setStatus(shot.status);
    fax->setIsFavorite(shot.favourite);
    fax->setDateTime(1765530000 - quint64(index) * 5400);
    return fax;
}

// The fax's pages in its encrypted file, as after a download.
inline void shotStoreFaxFile(const ZTFaxModelPtr &fax, const QList<QImage> &pages)
{
    fax->dataBuffer() = ZTTIFFImage::TIFFRepresentationWithImages(pages);
    bool saved = false;
    fax->saveFile([&saved](bool) { saved = true; });
    shotWaitFor([&saved] { return saved; }, 10000);
    fax->dataBuffer().clear();
}
