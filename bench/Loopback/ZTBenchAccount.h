#pragma once

// What the inbox benchmarks share: a fresh database file with an account
// logged in, in-memory device manager and the real fax manager, torn down in
// the order a logout takes.

#include "Database/ZTDAO.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTFaxManager.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <memory>

class ZTBenchAccount
{
public:
    static constexpr qint64 kUserID = 7;

    explicit ZTBenchAccount(ZTFaxManagerSessions sessions = ZTFaxManagerSessions::defaults())
        : manager(std::make_shared<ZTFaxManager>(std::move(sessions)))
    {
        db.dao().setFaxManager(manager);
        devices->selectedAll = true;
        ZTDeviceRecordLinks::shared().keepDevice = [](const ZTDeviceModelPtr &) {};
    }

    ~ZTBenchAccount()
    {
        manager->close();
        ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks::defaults();
    }

    bool isReady() const { return db.isReady(); }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                  {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                  {QStringLiteral("Device"), &ZTDeviceModel::initTable}}};
    ZTLoggedInAccount account{db, kUserID, ZTLoggedInAccount::DeviceManager};
    const ZTUserModelPtr &user = account.user;
    const std::shared_ptr<ZTFakeDeviceManager> &devices = account.devices;
    std::shared_ptr<ZTFaxManager> manager;
};
