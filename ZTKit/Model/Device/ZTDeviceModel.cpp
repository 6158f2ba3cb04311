/*
 * Holds the Device table record and keeps one shared instance per server. The instances are filed
 * in the device manager's maps under keyWithID: allDevicesMap holds every instance met, devicesMap
 * and devicesList hold active servers, and deletedDevicesMap holds tombstones.
 * objectWithResultSet, markAsEnabled, markAsDeletedWithModified and cleanup move instances between
 * these maps. saveNewDevice stores a server that was added or re-added, and it also resets the
 * selection and starts a fax sync. Deletion is a soft tombstone for cloud users and a row removal
 * for everyone else. rename rewrites the ServerName line of the server's parameter file and sends
 * the file back before it changes the local name.
 */
#include "Model/Device/ZTDeviceModel.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Data/ZTData.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/Device/ZTDeviceWorkRegistry.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Model/User/ZTUserModel.h"

#include <QRegularExpression>
#include <QDateTime>

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("Device");
const QString kHexID = QStringLiteral("hexID");
const QString kModified = QStringLiteral("modified");
const QString kDeleteTag = QStringLiteral("deleteTag");
const QString kUserName = QStringLiteral("userName");
const QString kUserPassword = QStringLiteral("userPassword");
const QString kLineEnd = QStringLiteral("\r\n");
const QString kFaxOptions = QStringLiteral("[FAXOPTIONS]");
const QString kServerNameKey = QStringLiteral("ServerName");

// A password of exactly this many hex digits is taken as a stored digest and is not hashed again.
constexpr qsizetype kDigestLength = 128;

double nowInMilliseconds()
{
    return double(QDateTime::currentMSecsSinceEpoch());
}

// This is null when the DAO has no device manager, and callers check for that before they touch
// the maps.
ZTDeviceManagerInterface *deviceManager()
{
    return ZTDAO::DAO().deviceManager().get();
}

// Entries are matched by instance identity, not by value.
void removeFromList(QList<ZTDeviceModelPtr> &list, const ZTDeviceModel *device)
{
    list.removeIf([device](const ZTDeviceModelPtr &listed) { return listed.get() == device; });
}

// Only a cloud-type user keeps tombstones; see markAsDeletedWithModified.
bool isCloudUser()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    return user && user->type() == ZTUserModel::TypeCloud;
}

// A server name as a line of the parameter file: no line breaks or other
// control characters that would end the line or add keys of their own.
QString cleanServerName(const QString &name)
{
    return ZTString::removeControlCharacters(name);
}

} // namespace

const ZTDBTableSchema &ZTDeviceModel::schema()
{
    using C = ZTDBColumn;
    using D = ZTDeviceModel;
    static const ZTDBTableSchema schema =
        ZTDBSchemaBuilder<D>(kTable)
            .column(kHexID, C::DataTypeText, &D::hexID, &D::setHexID)
            .column(QStringLiteral("localIPv4Address"), C::DataTypeText, &D::localIPv4Address, &D::setLocalIPv4Address)
            .column(QStringLiteral("localIPv6Address"), C::DataTypeText, &D::localIPv6Address, &D::setLocalIPv6Address)
            .column(QStringLiteral("remoteIPv4Address"), C::DataTypeText, &D::remoteIPv4Address,
                    &D::setRemoteIPv4Address)
            .column(QStringLiteral("remoteIPv6Address"), C::DataTypeText, &D::remoteIPv6Address,
                    &D::setRemoteIPv6Address)
            .column(QStringLiteral("name"), C::DataTypeText, &D::name, &D::setName)
            .column(QStringLiteral("isSelected"), C::DataTypeInteger, &D::isSelected, &D::setIsSelected, 1)
            .column(QStringLiteral("serialNumber"), C::DataTypeInteger, &D::serialNumber, &D::setSerialNumber, 0)
            .column(QStringLiteral("type"), C::DataTypeInteger, &D::type, &D::setType, 0)
            .column(QStringLiteral("lastLoginTimestamp"), C::DataTypeInteger, &D::lastLoginTimestamp,
                    &D::setLastLoginTimestamp, 0)
            .column(QStringLiteral("serviceName"), C::DataTypeText, &D::serviceName, &D::setServiceName)
            .column(QStringLiteral("hardwareVersion"), C::DataTypeText, &D::hardwareVersion, &D::setHardwareVersion)
            .column(QStringLiteral("softwareVersion"), C::DataTypeText, &D::softwareVersion, &D::setSoftwareVersion)
            .column(QStringLiteral("BIOSVersion"), C::DataTypeText, &D::BIOSVersion, &D::setBIOSVersion)
            .column(QStringLiteral("OSVersion"), C::DataTypeText, &D::OSVersion, &D::setOSVersion)
            .column(QStringLiteral("buildTime"), C::DataTypeText, &D::buildTime, &D::setBuildTime)
            .column(QStringLiteral("MDMVersion"), C::DataTypeText, &D::MDMVersion, &D::setMDMVersion)
            .column(kUserName, C::DataTypeText, &D::userName, &D::setUserName)
            .column(kUserPassword, C::DataTypeText, &D::userPassword, &D::setUserPassword)
            .column(QStringLiteral("userExtensionNumber"), C::DataTypeText, &D::userExtensionNumber,
                    &D::setUserExtensionNumber)
            .column(QStringLiteral("userPermission"), C::DataTypeInteger, &D::userPermission, &D::setUserPermission)
            .column(QStringLiteral("inboxFaxMaxTaskID"), C::DataTypeInteger, &D::inboxFaxMaxTaskID,
                    &D::setInboxFaxMaxTaskID)
            .column(QStringLiteral("subscribedTime"), C::DataTypeReal, &D::subscribedTime, &D::setSubscribedTime)
            .column(QStringLiteral("isSubscribed"), C::DataTypeInteger, &D::isSubscribed, &D::setIsSubscribed)
            .column(kModified, C::DataTypeReal, &D::modified, &D::setModified)
            .column(kDeleteTag, C::DataTypeInteger, &D::deleteTag, &D::setDeleteTag)
            .column(QStringLiteral("remotePort"), C::DataTypeInteger, &D::remotePort, &D::setRemotePort)
            .build();
    return schema;
}

void ZTDeviceModel::registerWithDAO()
{
    ZTDAO::registerTableSetUp(kTable, &ZTDeviceModel::initTable);
}

bool ZTDeviceModel::initTable(ZTDAO &dao)
{
    MigrationHooks hooks;
    hooks.didUpdate = [&dao](const ZTDBColumnList &oldColumns, const ZTDBColumnList &newColumns) {
        return didUpdateTableWithOldColumns(dao, oldColumns, newColumns);
    };
    hooks.updateIfOldColumnsMoreThanNewColumns = updateIfOldColumnsMoreThanNewColumns();
    return ZTDBModel::initTableWithName(dao, databaseTableName(), databaseColumns(), hooks);
}

bool ZTDeviceModel::didUpdateTableWithOldColumns(ZTDAO &dao, const ZTDBColumnList &oldColumns,
                                                 const ZTDBColumnList &newColumns)
{
    // The rows are stamped only when one migration adds both modified and deleteTag. Every
    // existing row then gets the current time in milliseconds and deleteTag 0, so it counts as a
    // live, dated row. A failed stamp is only logged, and the migration still reports success.
    const bool hadNeither = !ZTArray::containsDBColumnWithName(oldColumns, kModified) &&
                            !ZTArray::containsDBColumnWithName(oldColumns, kDeleteTag);
    const bool hasBoth = ZTArray::containsDBColumnWithName(newColumns, kModified) &&
                         ZTArray::containsDBColumnWithName(newColumns, kDeleteTag);
    if (hadNeither && hasBoth) {
        const QString sql = QStringLiteral("UPDATE %1 SET %2=?, %3=0;").arg(kTable, kModified, kDeleteTag);
        if (!dao.database().executeUpdate(sql, {nowInMilliseconds()}))
            ZTLogWithInfo(QStringLiteral("Device rows not stamped: %1").arg(dao.database().lastErrorMessage()),
                          ZT_LOG_POSITION);
    }
    return true;
}

QString ZTDeviceModel::keyWithID(const QString &deviceID)
{
    return ZTDeviceMap::keyWithID(deviceID);
}

ZTDeviceModelPtr ZTDeviceModel::deviceWithProductID(const QString &deviceID)
{
    // An empty ID gives null. Any other ID always gives an instance: the one already in
    // allDevicesMap, or a new record holding only hexID. The new record is filed in allDevicesMap
    // but not in devicesMap, and it is not saved.
    if (deviceID.isEmpty())
        return nullptr;
    const QString key = keyWithID(deviceID);
    ZTDeviceManagerInterface *manager = deviceManager();
    if (manager) {
        if (ZTDeviceModelPtr device = manager->allDevicesMap().value(key))
            return device;
    }
    auto device = std::make_shared<ZTDeviceModel>();
    device->setHexID(key);
    if (manager)
        manager->allDevicesMap().insert(key, device);
    return device;
}

QString ZTDeviceModel::stringFromStatus(quint64 status)
{
    // Any value beyond the table reads as a failed connection.
    return ZTSessionStatus::message(status <= quint64(ZTSessionStatus::CommandFailed) ? int(status) : -1);
}

quint16 ZTDeviceModel::converPort(quint16 port, quint16 portType)
{
    return ZTDeviceEndpoint::converPort(port, portType);
}

quint16 ZTDeviceModel::converPortFromPortType(quint16 port, quint16 portType)
{
    return ZTDeviceEndpoint::converPortFromPortType(port, portType);
}

QString ZTDeviceModel::passwordDigest(const QString &password)
{
    // For example, 128 hex characters are returned unchanged. A shorter or longer string,
    // including an empty one, goes through ZTString::ztMD5.
    const bool isDigest = password.size() == kDigestLength &&
                          std::all_of(password.cbegin(), password.cend(),
                                      [](QChar c) { return ZTString::hexDigitValue(c) >= 0; });
    return isDigest ? password : ZTString::ztMD5(password);
}

bool ZTDeviceModel::saveNewDevice(const ZTDeviceModelPtr &device, const QString &account, const QString &password)
{
    // There are three cases, chosen by the manager's maps: an active record (in devicesMap), a
    // tombstone (in deletedDevicesMap), or a record new to the list. previousAccount is read
    // before setUserName overwrites it.
    if (!device || !device->hasID())
        return false;
    ZTDeviceManagerInterface *manager = deviceManager();
    const QString key = keyWithID(device->hexID());
    const bool isActive = manager && manager->devicesMap().contains(key);
    const bool isTombstone = !isActive && manager && manager->deletedDevicesMap().contains(key);
    const QString previousAccount = device->userName();

    // The stamp, the live flag and the credentials are set before any write, so the save or the
    // column update below carries them.
    device->setModified(nowInMilliseconds());
    device->setDeleteTag(false);
    device->setUserName(account);
    device->setUserPassword(passwordDigest(password));

    ZTFaxManagerInterfacePtr faxManager = ZTDAO::DAO().faxManager();
    if (!isActive && !isTombstone) {
        // A failed save of a new record returns false before any selection change or notification.
        if (!device->save()) {
            ZTLogWithInfo(QStringLiteral("Device %1 not stored").arg(key), ZT_LOG_POSITION);
            return false;
        }
        // Also when the row was there already and the save only updated it.
        device->markAsEnabled();
        if (manager) {
            // When every device is selected, everything stays selected. Otherwise only this server
            // ends up selected.
            if (manager->isSelectedAll()) {
                manager->setIsSelectedAll(false);
                manager->selectAllDevice();
            } else {
                // A record new to the list may carry a selection of its own:
                // the added server must end up the only one selected.
                device->setIsSelected(false);
                manager->selectDevice(device);
            }
        }
        if (faxManager)
            faxManager->synchronize(ZTFaxManagerInterface::SynchronizeByUser);
    } else {
        bool accountChanged = false;
        // A tombstone is revived by also writing deleteTag, which setDeleteTag(false) cleared
        // above. An active record keeps its tag column untouched.
        if (isTombstone) {
            if (!device->updateWithColumns({kUserName, kUserPassword, kModified, kDeleteTag}))
                return false;
            device->markAsEnabled();
        } else {
            if (!device->updateWithColumns({kUserName, kUserPassword, kModified}))
                return false;
            // Only an active record compares accounts. Resetting inboxFaxMaxTaskID below and
            // choosing the after-account-change sync both depend on this flag.
            accountChanged = previousAccount != account;
        }
        // manager is never null here, because isActive and isTombstone both require it.
        if (manager->isSelectedAll()) {
            manager->setIsSelectedAll(false);
            manager->selectAllDevice();
        } else {
            device->setIsSelected(false);
            manager->selectDevice(device);
        }
        device->postNotification(kZTDeviceUpdatedNotification);
        // This asks for a new connection, as reconnect() does, so the new credentials are used.
        device->postNotification(kZTDeviceReconnectNotification);
        if (accountChanged) {
            // The new account sees another inbox: start it from the beginning.
            device->setInboxFaxMaxTaskID(0);
            // The result of this column update is not checked.
            device->updateWithColumns({QStringLiteral("inboxFaxMaxTaskID")});
        }
        if (faxManager)
            faxManager->synchronize(accountChanged ? ZTFaxManagerInterface::SynchronizeAfterAccountChange
                                                   : ZTFaxManagerInterface::SynchronizeByUser);
    }

    // These list notifications are posted on every successful path. The cloud sync link runs only
    // when it has been set.
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    ZTObject::postNotificationName(kZTFindDevicesListUpdatedNotification);
    if (const auto &cloudSynchronize = ZTDeviceRecordLinks::shared().cloudSynchronize)
        cloudSynchronize();
    return true;
}

bool ZTDeviceModel::updateSubscribedStatus(bool isSubscribed, const ZTDeviceModelPtr &device, qint64 userID)
{
    // This timestamp is in seconds, unlike modified, which is in milliseconds.
    const double now = double(QDateTime::currentSecsSinceEpoch());
    if (device) {
        device->setIsSubscribed(isSubscribed);
        device->setSubscribedTime(now);
        return device->updateWithColumns({QStringLiteral("isSubscribed"), QStringLiteral("subscribedTime")});
    }
    // Without a device, the update covers every Device row when userID is 0 or less, and only the
    // rows of that UID otherwise.
    ZTDBConditionList conditions;
    if (userID > 0)
        ZTArray::addCondition(conditions, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, userID);
    return ZTDAO::DAO().updateValuesMap(
        {{QStringLiteral("isSubscribed"), qint64(isSubscribed ? 1 : 0)}, {QStringLiteral("subscribedTime"), now}},
        kTable, conditions);
}

ZTDeviceModelPtr ZTDeviceModel::objectWithResultSet(const ZTSQLiteResultSet &row)
{
    const QString key = keyWithID(row.stringForColumn(kHexID));
    ZTDeviceManagerInterface *manager = deviceManager();
    if (!manager || key.isEmpty())
        return ZTDBRecord::objectWithResultSet(row);
    // An active instance is returned as it is and does not take the row's values.
    if (ZTDeviceModelPtr active = manager->devicesMap().value(key))
        return active;
    // A server already met in this session (found, tested or tombstoned)
    // keeps its one instance and takes the row's values.
    ZTDeviceModelPtr device = manager->allDevicesMap().value(key);
    if (device)
        device->setValueForColumns(databaseColumns(), row);
    else
        device = ZTDBRecord::objectWithResultSet(row);
    manager->allDevicesMap().insert(key, device);
    // The instance is filed by its tag: a tombstone goes only to deletedDevicesMap, and a live
    // record moves from there into devicesMap and devicesList and takes its unread count from the
    // link.
    if (device->deleteTag()) {
        manager->deletedDevicesMap().insert(key, device);
    } else {
        manager->deletedDevicesMap().remove(key);
        manager->devicesMap().insert(key, device);
        manager->devicesList().append(device);
        if (const auto &unreadCount = ZTDeviceRecordLinks::shared().unreadInboxFaxCount)
            device->setUnreadInboxFaxCount(unreadCount(device->hexID()));
    }
    return device;
}

ZTDeviceEndpoint ZTDeviceModel::endpoint() const
{
    // The connection and login fields are copied into a plain value, so a session reads only this
    // snapshot of the record.
    ZTDeviceEndpoint endpoint;
    endpoint.deviceID = m_hexID;
    endpoint.localIPv4Address = m_localIPv4Address;
    endpoint.localIPv6Address = m_localIPv6Address;
    endpoint.remoteIPv4Address = m_remoteIPv4Address;
    endpoint.remoteIPv6Address = m_remoteIPv6Address;
    endpoint.remotePort = m_remotePort;
    endpoint.account = m_userName;
    endpoint.passwordDigest = m_userPassword;
    endpoint.canFinded = m_canFinded;
    endpoint.localPortBase = m_localPortBase;
    return endpoint;
}

QVariant ZTDeviceModel::notificationObject() const
{
    // sharedSelf is called through const_cast because this method is const. A null self makes the
    // notification carry an invalid QVariant.
    const ZTDeviceModelPtr self = const_cast<ZTDeviceModel *>(this)->sharedSelf();
    return self ? QVariant::fromValue(self) : QVariant();
}

void ZTDeviceModel::setStatus(quint64 status, const QString &connectedHost)
{
    m_status = status;
    m_connectedHost = connectedHost;
}

bool ZTDeviceModel::updateName(const QString &name)
{
    // A greeting without a name leaves the known one.
    if (name.isEmpty() || !updateValue(name, QStringLiteral("name")))
        return false;
    saveUpdatedColumns();
    return true;
}

bool ZTDeviceModel::updateAccountDetails(const QString &extension, quint64 permission)
{
    // Both updateValue calls always run (no short-circuit), so both columns can be staged before
    // the single saveUpdatedColumns.
    const bool extensionChanged = updateValue(extension, QStringLiteral("userExtensionNumber"));
    const bool permissionChanged = updateValue(qint64(permission), QStringLiteral("userPermission"));
    if (!extensionChanged && !permissionChanged)
        return false;
    saveUpdatedColumns();
    return true;
}

void ZTDeviceModel::saveLocalAddress(const QString &address, QAbstractSocket::NetworkLayerProtocol family)
{
    const bool isIPv6 = family == QAbstractSocket::IPv6Protocol;
    const QString column = isIPv6 ? QStringLiteral("localIPv6Address") : QStringLiteral("localIPv4Address");
    (isIPv6 ? m_localIPv6Address : m_localIPv4Address) = address;
    // The address in memory changes either way. The column is written only once the record has a
    // row; before that, it is stored by the first save.
    if (DBID() > 0)
        updateWithColumns({column});
}

QString ZTDeviceModel::getAnyIPAddress() const
{
    // The order of preference is: the live connection's host, then local IPv4, local IPv6, remote
    // IPv4 and remote IPv6. The result is "" when none is set.
    if (isConnected() && !m_connectedHost.isEmpty())
        return m_connectedHost;
    for (const QString *address : {&m_localIPv4Address, &m_localIPv6Address, &m_remoteIPv4Address,
                                   &m_remoteIPv6Address}) {
        if (!address->isEmpty())
            return *address;
    }
    return QLatin1String("");
}

QString ZTDeviceModel::getAnyLocalIPAddress() const
{
    if (hasLocalIPv4Address())
        return m_localIPv4Address;
    if (hasLocalIPv6Address())
        return m_localIPv6Address;
    return QLatin1String("");
}

quint64 ZTDeviceModel::getUserType() const
{
    using U = ZTDeviceUserModel;
    // The types are named by their bits: 15 administrator, 14 distributor, 12 user.
    for (const quint64 type : {quint64(U::Administer | U::Distribute | U::SendFax | U::ReceiveFax),
                               quint64(U::Distribute | U::SendFax | U::ReceiveFax), quint64(U::SendFax | U::ReceiveFax)}) {
        if ((m_userPermission & type) == type)
            return type;
    }
    return 0;
}

QString ZTDeviceModel::getUserTypeString() const
{
    switch (getUserType()) {
    case 15:
        return ZTLocalizedString(QStringLiteral("text_admin"));
    case 14:
        return ZTLocalizedString(QStringLiteral("text_distributor"));
    case 12:
        return ZTLocalizedString(QStringLiteral("text_users"));
    default:
        return QString();
    }
}

QString ZTDeviceModel::getUserDescription() const
{
    const QString type = getUserTypeString();
    // The result has the form "name (type)   label : extension". When the type is unknown, the
    // parentheses are left out entirely.
    const QString typeText = type.isNull() ? QLatin1String("") : QStringLiteral("(%1)").arg(type);
    return QStringLiteral("%1 %2   %3 : %4")
        .arg(m_userName, typeText, ZTLocalizedString(QStringLiteral("text_extension")), m_userExtensionNumber);
}

qint64 ZTDeviceModel::sendPriorityWithFaxNumbers(const QStringList &faxNumbers) const
{
    const QList<ZTFaxSettingModel> settings = faxSettingList();
    const QList<ZTDeviceLineModel> lines = m_information ? m_information->lineList() : QList<ZTDeviceLineModel>();
    QStringList digits;
    for (const QString &number : faxNumbers)
        digits << ZTString::filteringIsNotNumericCharacter(number);

    qint64 best = 0;
    for (qsizetype i = 0; i < settings.size(); ++i) {
        const ZTFaxSettingModel &setting = settings.at(i);
        qint64 score = 0;
        if (setting.DIS_LINE_SEND()) {
            score = -1;
        } else {
            if (i < lines.size()) {
                const quint64 state = lines.at(i).state();
                score = state == ZTDeviceLineModel::Idle ? 1 : state == ZTDeviceLineModel::Disconnected ? -1 : 0;
            }
            const QString &localCode = setting.LOCAL_CODE();
            if (!localCode.isEmpty() &&
                std::any_of(digits.cbegin(), digits.cend(), [&](const QString &d) { return d.startsWith(localCode); }))
                score += 1;
        }
        best = std::max(best, score);
    }
    return best;
}

quint64 ZTDeviceModel::linesStatus() const
{
    if (!isConnected())
        return 0;
    // The result is 0 when not connected, 2 when no line is known or any line is Idle, and 1
    // otherwise.
    const QList<ZTDeviceLineModel> lines = m_information ? m_information->lineList() : QList<ZTDeviceLineModel>();
    const bool anyIdle = std::any_of(lines.cbegin(), lines.cend(),
                                     [](const ZTDeviceLineModel &line) { return line.state() == ZTDeviceLineModel::Idle; });
    return lines.isEmpty() || anyIdle ? 2 : 1;
}

void ZTDeviceModel::setFaxSetting(const QString &lineNumber, const ZTFaxSettingModel &setting)
{
    // A later setting for the same line number replaces the earlier one.
    m_faxSettingMap.insert(lineNumber, setting);
}

QList<ZTFaxSettingModel> ZTDeviceModel::faxSettingList() const
{
    QList<QString> numbers = m_faxSettingMap.keys();
    // "10" after "9": line numbers compare as numbers, then as text.
    std::stable_sort(numbers.begin(), numbers.end(), [](const QString &a, const QString &b) {
        // Non-numeric numbers read as 0, so they sort by text before "1". For example, "10", "9"
        // and "2" come out as 2, 9, 10.
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x != y ? x < y : a < b;
    });
    QList<ZTFaxSettingModel> settings;
    for (const QString &number : numbers)
        settings << m_faxSettingMap.value(number);
    return settings;
}

void ZTDeviceModel::refreshInformationAndFaxSettings()
{
    // The cached information is dropped first, so readers see none until the
    // updateDeviceInformation link fills it again. Without that link or a shared self, it stays
    // empty.
    m_faxSettingMap.clear();
    m_information.reset();
    if (const auto &update = ZTDeviceRecordLinks::shared().updateDeviceInformation) {
        if (ZTDeviceModelPtr self = sharedSelf())
            update(self);
    }
}

void ZTDeviceModel::reconnect()
{
    postNotification(kZTDeviceReconnectNotification);
}

void ZTDeviceModel::rename(const QString &name, std::function<void(bool success, const QString &message)> result)
{
    // Control characters are stripped, and an empty result takes kDefaultServerName. Both
    // parameter links must be set, or the call fails at once with the CommandFailed message.
    QString newName = cleanServerName(name);
    if (newName.isEmpty())
        newName = kDefaultServerName;
    const ZTDeviceRecordLinks &links = ZTDeviceRecordLinks::shared();
    if (!links.downloadAdvancedParameters || !links.uploadAdvancedParameters) {
        if (result)
            result(false, stringFromStatus(ZTSessionStatus::CommandFailed));
        return;
    }
    const std::weak_ptr<ZTDeviceModel> weakSelf = sharedSelf();
    // Listed while the file travels: Quit and sign-out would cut it off.
    const QString shownName = getDeviceName().trimmed();
    const auto work = ZTDeviceWorkRegistry::begin(ZTDeviceWorkRegistry::Kind::Rename,
                                                  shownName.isEmpty() ? hexID() : shownName);
    // Every way out of the callbacks calls work->end(): a failure, an expired record, or a
    // finished upload. result is called only while the record still exists.
    const auto fail = [weakSelf, result, work](int status, const QString &message) {
        Q_UNUSED(status);
        work->end();
        if (!weakSelf.expired() && result)
            result(false, message);
    };
    // The endpoint is copied by value, so the callbacks need no access to the record.
    const ZTDeviceEndpoint device = endpoint();
    links.downloadAdvancedParameters(device, [weakSelf, newName, result, fail, device, work](const QByteArray &data) {
        if (weakSelf.expired()) {
            work->end();
            return;
        }
        const auto &upload = ZTDeviceRecordLinks::shared().uploadAdvancedParameters;
        if (!upload) {
            fail(ZTSessionStatus::CommandFailed, stringFromStatus(ZTSessionStatus::CommandFailed));
            return;
        }
        // The static overload returns a null array for a file it cannot read as text, and that
        // counts as a failure.
        const QByteArray file = rename(newName, data);
        if (file.isNull()) {
            fail(ZTSessionStatus::CommandFailed, stringFromStatus(ZTSessionStatus::CommandFailed));
            return;
        }
        upload(device, file, [weakSelf, newName, result, work] {
            work->end();
            const ZTDeviceModelPtr self = weakSelf.lock();
            if (!self)
                return;
            // The local name changes only after the server has accepted the rewritten file.
            self->setName(newName);
            self->postNotification(kZTDeviceUpdatedNotification);
            if (result)
                result(true, QString());
        }, fail);
    }, fail);
}

QByteArray ZTDeviceModel::rename(const QString &name, const QByteArray &data)
{
    const QString line = kServerNameKey + QLatin1Char('=') + cleanServerName(name);
    // A non-empty file that decodes to no text gives a null result. An empty file takes the
    // fresh-section branch below.
    QString text = ZTData::utf16LittleEndianString(data);
    // A file that is not UTF-16LE text is never replaced by a fresh one.
    if (!data.isEmpty() && text.isEmpty())
        return QByteArray();
    // Lines end at CR, LF or both, whichever the server wrote: the name's
    // line is replaced up to its own end and nothing after it, so every other
    // setting survives (a second rename changes only the name).
    static const QRegularExpression nameLine(QStringLiteral("(?:^|(?<=[\\r\\n]))[ \\t]*ServerName[ \\t]*=[^\\r\\n]*"));
    // Only the first ServerName line is replaced, and any line-ending characters after it are
    // kept.
    const QRegularExpressionMatch match = nameLine.match(text);
    if (match.hasMatch()) {
        text.replace(match.capturedStart(), match.capturedLength(), line);
    } else if (const qsizetype sectionAt = text.indexOf(kFaxOptions); sectionAt >= 0) {
        // The name goes on a line of its own right below the section's header line.
        qsizetype end = sectionAt + kFaxOptions.size();
        // The search stops before the header's own line end, so "[FAXOPTIONS]\r\nA=1" becomes
        // "[FAXOPTIONS]\r\nServerName=X\r\nA=1".
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        text.insert(end, kLineEnd + line);
    } else {
        // With no section at all, a new section holding the name and a blank line goes in front of
        // the text.
        text.prepend(kFaxOptions + kLineEnd + line + kLineEnd + kLineEnd);
    }
    return ZTString::utf16LittleEndianData(text);
}

bool ZTDeviceModel::insert()
{
    // A record inserted without a modification time is stamped now. A live record then joins the
    // manager's active maps.
    if (m_modified == 0)
        m_modified = nowInMilliseconds();
    if (!ZTDBRecord::insert())
        return false;
    if (!m_deleteTag)
        markAsEnabled();
    return true;
}

bool ZTDeviceModel::remove()
{
    if (!ZTDBRecord::remove())
        return false;
    // The row is gone: a later save of this instance inserts a new one.
    setDBID(0);
    cleanup();
    return true;
}

bool ZTDeviceModel::alreadyExisted()
{
    // This finds at most one row with the same hexID (ignoring case) and UID. An instance without
    // a DBID takes that row's DBID.
    auto rows = ZTDAO::DAO().selectColumns({QStringLiteral("DBID")}, kTable, equalConditions(), {}, false, 1);
    if (!rows || !rows->next())
        return false;
    if (DBID() == 0)
        setDBID(rows->longLongIntForColumnIndex(0));
    return true;
}

ZTDBConditionList ZTDeviceModel::equalConditions() const
{
    ZTDBConditionList conditions;
    // The ID compares exactly, ignoring case; it is never a pattern.
    ZTArray::addCondition(conditions, kHexID, ZTDBCondition::MatchingEqualIgnoringCase,
                          m_hexID.isNull() ? QLatin1String("") : m_hexID);
    ZTArray::addCondition(conditions, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, UID());
    return conditions;
}

void ZTDeviceModel::markAsEnabled()
{
    ZTDeviceManagerInterface *manager = deviceManager();
    const QString key = keyWithID(m_hexID);
    // This does nothing for a tombstone, without a manager, for an empty key, for a server already
    // active, or when sharedSelf is null.
    if (m_deleteTag || !manager || key.isEmpty() || manager->devicesMap().contains(key))
        return;
    const ZTDeviceModelPtr self = sharedSelf();
    if (!self)
        return;
    manager->deletedDevicesMap().remove(key);
    manager->allDevicesMap().insert(key, self);
    manager->devicesMap().insert(key, self);
    manager->devicesList().append(self);
    if (const auto &keepDevice = ZTDeviceRecordLinks::shared().keepDevice)
        keepDevice(self);
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
}

bool ZTDeviceModel::markAsDeletedWithModified(double modified)
{
    // Users who are not cloud users get the row deleted outright.
    if (!isCloudUser())
        return remove();
    m_modified = modified;
    m_deleteTag = true;
    // cleanup takes the key out of deletedDevicesMap, so the tombstone is put back into it
    // afterwards, once its tag and stamp are saved.
    cleanup();
    const bool saved = updateWithColumns(defaultSaveColumns());
    if (ZTDeviceManagerInterface *manager = deviceManager()) {
        const QString key = keyWithID(m_hexID);
        if (const ZTDeviceModelPtr self = sharedSelf())
            manager->deletedDevicesMap().insert(key, self);
        manager->devicesMap().remove(key);
        removeFromList(manager->devicesList(), this);
    }
    return saved;
}

void ZTDeviceModel::cleanup()
{
    // This clears the account, subscription and sync state and marks the record deleted. The
    // record's other columns, such as the addresses and the name, are kept.
    m_isSelected = false;
    m_isSubscribed = false;
    m_subscribedTime = 0;
    m_userPassword = QString();
    m_userName = QString();
    m_serialNumber = 0;
    m_inboxFaxMaxTaskID = 0;
    m_isSynchronized = false;
    m_syncFailureCount = 0;
    m_unreadInboxFaxCount = 0;
    m_deleteTag = true;
    postNotification(kZTDeviceUpdatedNotification);

    if (ZTDeviceManagerInterface *manager = deviceManager()) {
        const QString key = keyWithID(m_hexID);
        manager->deletedDevicesMap().remove(key);
        manager->devicesMap().remove(key);
        removeFromList(manager->devicesList(), this);
        // The server's session is dropped, and when not every device was selected, the selection
        // falls back to all devices.
        manager->removeSessionWithDeviceID(m_hexID);
        if (!manager->isSelectedAll())
            manager->selectAllDevice();
    }
    if (const ZTFaxManagerInterfacePtr faxManager = ZTDAO::DAO().faxManager())
        faxManager->removeFaxsFormDatabaseWithDeviceID(m_hexID);
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
}

void ZTDeviceModel::postNotification(const QString &name)
{
    // The notification's object is the shared self from notificationObject.
    ZTObject::postNotificationName(name, notificationObject());
}
