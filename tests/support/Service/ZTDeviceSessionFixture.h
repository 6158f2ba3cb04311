#pragma once

#include "Foundation/ZTAppSettings.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <QVariant>

// A logged-in account on a fresh database with the "Device" and
// "DeviceManager" tables, a fake fax manager, keep-alive starts recorded
// instead of made, and discovery on loopback with free ports. startManager()
// is the session start with a real device manager (or a subclass).
//
//   ZTDeviceSessionFixture session(ZTUserModel::TypeCloud);
//   session.insertDevice({{"hexID", "00A1B2C3"}, {"modified", 1000.0}});
//   ZTDeviceManagerPtr manager = session.startManager();
class ZTDeviceSessionFixture
{
public:
    static constexpr qint64 kUserID = 7;
    static inline const QString kPhoneNumber = QStringLiteral("13800000000");

    explicit ZTDeviceSessionFixture(quint64 userType = ZTUserModel::TypeLocal)
        : account(std::in_place, db, accountOfType(userType), ZTLoggedInAccount::FaxManager)
    {
        ZTDeviceRecordLinks::shared().keepDevice = [this](const ZTDeviceModelPtr &device) { kept << device->hexID(); };
        ZTAppSettings::setValue(QStringLiteral("DiscoveryBroadcastAddress"), QStringLiteral("127.0.0.1"));
        ZTAppSettings::setValue(QStringLiteral("DiscoveryReplyPort"), 0);
        ZTAppSettings::setValue(QStringLiteral("DiscoverySourcePort"), 0);
        ZTAppSettings::setValue(QStringLiteral("DiscoveryRequestPort"), 9);
    }

    ~ZTDeviceSessionFixture()
    {
        if (manager)
            manager->close();
        account.reset();
        manager.reset();
        ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks::defaults();
        for (const char *key : {"DiscoveryBroadcastAddress", "DiscoverySourcePort", "DiscoveryRequestPort",
                                "DiscoveryReplyPort"})
            ZTAppSettings::setValue(QString::fromLatin1(key), QVariant());
    }

    bool isReady() const { return db.isReady(); }

    static ZTUserModelPtr accountOfType(quint64 userType)
    {
        ZTUserModelPtr user = ZTLoggedInAccount::newUser(kUserID);
        user->setType(userType);
        if (userType == ZTUserModel::TypeCloud)
            user->setPhoneNumber(kPhoneNumber);
        return user;
    }

    // A "Device" row of the account; `values` add to or replace the defaults.
    bool insertDevice(const QVariantMap &values)
    {
        QVariantMap row{{"UID", kUserID}, {"isSelected", 1}, {"deleteTag", 0}, {"modified", 1.0}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        return db.dao().insertValuesMap(row, QStringLiteral("Device"));
    }

    // A column of the account's "Device" row of that ID as text (a null text
    // for NULL); invalid without a row.
    QVariant stored(const QString &hexID, const QString &column)
    {
        ZTDBConditionList conditions;
        ZTArray::addCondition(conditions, QStringLiteral("hexID"), ZTDBCondition::MatchingEqual, hexID);
        ZTArray::addCondition(conditions, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, kUserID);
        auto rows = db.dao().selectAllFromTable(QStringLiteral("Device"), conditions);
        if (!rows || !rows->next())
            return QVariant();
        return rows->columnIsNull(column) ? QVariant(QString()) : QVariant(rows->stringForColumn(column));
    }

    // The session start: the manager, held by ZTDAO, prepared, then started.
    template<class Manager = ZTDeviceManager>
    std::shared_ptr<Manager> startManager(const std::function<void(Manager &)> &prepare = nullptr)
    {
        auto started = std::make_shared<Manager>();
        started->setDBID(kUserID);
        started->setUID(kUserID);
        if (prepare)
            prepare(*started);
        manager = started;
        db.dao().setDeviceManager(manager);
        manager->start();
        return started;
    }

    ZTTestDAO db{{{QStringLiteral("Device"), &ZTDeviceModel::initTable},
                  {QStringLiteral("DeviceManager"), &ZTDeviceManager::initTable}}};
    std::optional<ZTLoggedInAccount> account;
    const ZTUserModelPtr user = account->user;
    const std::shared_ptr<ZTFakeFaxManager> faxes = account->faxes;
    ZTDeviceManagerPtr manager;
    QStringList kept;
};
