#pragma once

#include "Database/ZTDBRecord.h"
#include "Model/Device/ZTAdminDevice.h"
#include "Model/Device/ZTDeviceEndpoint.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "Model/Device/ZTSessionDevice.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Setting/ZTDeviceInformationModel.h"
#include "Model/Setting/ZTDeviceUserModel.h"
#include "Model/Setting/ZTFaxSettingModel.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ZTDeviceModel;
using ZTDeviceModelPtr = std::shared_ptr<ZTDeviceModel>;

// Posted without object; the notifications about one server are in
// ZTDeviceNotifications.h and carry notificationObject().
inline const QString kZTDeviceManagerListUpdateNotification = QStringLiteral("kZTDeviceManagerListUpdateNotification");
inline const QString kZTFindDevicesListUpdatedNotification = QStringLiteral("kZTFindDevicesListUpdatedNotification");

// One fax server known to the logged-in account: a row of the table "Device"
// (server ID, addresses, remote base port, name, the account's login on the
// server with its password digest, change time and tombstone for the cloud
// merge) plus what exists only while the program runs (connection status,
// the server's information and line settings, synchronisation counters).
//
// One instance per server ID: the device manager's maps hold every record
// (keys upper-case hexadecimal) and loading the row of an active server
// answers the active instance. Main thread only.
class ZTDeviceModel : public ZTDBRecord<ZTDeviceModel>, public ZTAdminDevice, public ZTSessionDevice
{
public:
    // Kinds of server from discovery.
    enum Type : quint64 { TypeMerova = 0, TypeZantroDevice = 1 };
    // The name a server is given when renamed to nothing.
    static inline const QString kDefaultServerName = QStringLiteral("My Merova");

    ZTDeviceModel() = default;

    static const ZTDBTableSchema &schema();
    static void registerWithDAO();
    // Creates or migrates "Device"; a migration that adds the change time and
    // tombstone gives every existing row the present time and no tombstone.
    static bool initTable(ZTDAO &dao);
    static bool didUpdateTableWithOldColumns(ZTDAO &dao, const ZTDBColumnList &oldColumns,
                                             const ZTDBColumnList &newColumns);

    // The key of the device maps: the ID upper-cased.
    static QString keyWithID(const QString &deviceID);
    // The record of that ID in the session's allDevicesMap, else a new one
    // entered there; null for an empty ID.
    static ZTDeviceModelPtr deviceWithProductID(const QString &deviceID);
    // The localised message of a session status; "tips_connect_device_failed"
    // outside 2..18.
    static QString stringFromStatus(quint64 status);
    // The port a service (a port type of ZTDeviceLoginSession: 3002, 3003,
    // 3006, 3007) is reached on through a remote address whose base port is
    // `port` (modulo 65536); the port type itself for port 0.
    static quint16 converPort(quint16 port, quint16 portType);
    // The inverse: the remote base port behind `port` of that service.
    static quint16 converPortFromPortType(quint16 port, quint16 portType);
    // The stored form of a server-account password: the 128-hex-character
    // digest; a text already in that form is kept as it is.
    static QString passwordDigest(const QString &password);

    // Stores a server that has just passed the test login with that account
    // and password digest (a plain password is digested first): a new one is
    // added and selected, a tombstone enabled again, an active one takes the
    // account (a changed account restarts its inbox synchronisation). False
    // when the row could not be written.
    static bool saveNewDevice(const ZTDeviceModelPtr &device, const QString &account, const QString &password);
    // Sets the push subscription flag and time on the device's row, else on
    // the rows of that account (userID > 0), else on every row.
    static bool updateSubscribedStatus(bool isSubscribed, const ZTDeviceModelPtr &device, qint64 userID);

    // The active instance for a row of an active server; otherwise the row's
    // record, entered into the session's maps.
    static ZTDeviceModelPtr objectWithResultSet(const ZTSQLiteResultSet &row);

    // What a session needs to reach the server and log in.
    ZTDeviceEndpoint endpoint() const override;
    // The object every notification about this server carries: the record
    // as a ZTDeviceModelPtr.
    QVariant notificationObject() const override;

    // What a login learns; the session posts the notifications.
    // The connection status (2 local, 3 remote, else the failure) and the
    // host connected to (null when disconnected), in memory.
    void setStatus(quint64 status, const QString &connectedHost) override;
    // The name the server greets with (an empty one is ignored); saved when
    // it changed, which the answer tells.
    bool updateName(const QString &name) override;
    // The account's extension and permission from a login answer; the
    // changed ones are saved; true when either changed.
    bool updateAccountDetails(const QString &extension, quint64 permission) override;

    // What the administration sessions store. The server was reached at a new
    // local address: it replaces the address of its family, saved.
    void saveLocalAddress(const QString &address, QAbstractSocket::NetworkLayerProtocol family) override;

    // Derived values.
    QString productID() const { return m_hexID; }
    bool isAdded() const override { return DBID() >= 1 && !m_deleteTag; }
    bool hasID() const { return !m_hexID.isEmpty(); }
    bool hasLocalIPv4Address() const { return !m_localIPv4Address.isEmpty(); }
    bool hasLocalIPv6Address() const { return !m_localIPv6Address.isEmpty(); }
    bool hasRemoteIPv4Address() const { return !m_remoteIPv4Address.isEmpty(); }
    bool hasRemoteIPv6Address() const { return !m_remoteIPv6Address.isEmpty(); }
    bool isConnected() const { return m_status == 2 || m_status == 3; }
    // `userPermission` holds the bits of ZTDeviceUserModel::Permission.
    bool isAdministratorUesr() const { return (m_userPermission & ZTDeviceUserModel::Administer) != 0; }

    QString getDeviceName() const { return m_name; }
    // The connected host, else the first address held, else "".
    QString getAnyIPAddress() const;
    // Local IPv4, else local IPv6, else "".
    QString getAnyLocalIPAddress() const;
    // 15 administrator, 14 distributor, 12 user, 0 none.
    quint64 getUserType() const;
    // Null for user type 0.
    QString getUserTypeString() const;
    QString getUserDescription() const;
    QString getStatusString() const { return stringFromStatus(m_status); }

    // How well the server suits sending to those numbers, 0..2: an idle line
    // that sends scores 1, one more when a number starts with its local code.
    qint64 sendPriorityWithFaxNumbers(const QStringList &faxNumbers) const;
    // 0 not connected, 2 a line is idle (or none is listed), 1 otherwise.
    quint64 linesStatus() const;

    // Forgets the information and line settings and reads them again.
    void refreshInformationAndFaxSettings();
    // Asks the keep-alive session to log in again with the stored account.
    void reconnect() override;

    // Renames the server through its advanced-parameter file; the name is
    // taken in memory once the file is uploaded (the row follows at the next
    // login). The result gets (false, message) when a transfer fails.
    void rename(const QString &name, std::function<void(bool success, const QString &message)> result);
    // The advanced-parameter file with the server name set.
    static QByteArray rename(const QString &name, const QByteArray &data);

    // Stamps `modified` when unset; an inserted active server is enabled.
    bool insert() override;
    // Deletes the row and clears the server's active life.
    bool remove() override;
    // The row of this server and account; takes its DBID when unknown.
    bool alreadyExisted() override;
    ZTDBConditionList equalConditions() const override;
    // Makes a stored server active: maps, list, keep-alive.
    void markAsEnabled();
    // A cloud account keeps a tombstone (so the removal reaches the cloud);
    // a local account deletes the row.
    bool markAsDeletedWithModified(double modified);
    // What leaving the active life means: account and counters cleared,
    // out of the active maps, sessions closed, faxes forgotten.
    void cleanup();

    // Stored columns.
    QString hexID() const { return m_hexID; }
    void setHexID(const QString &hexID) { m_hexID = hexID; }
    void setProductID(const QString &productID) { m_hexID = productID; }
    QString localIPv4Address() const { return m_localIPv4Address; }
    void setLocalIPv4Address(const QString &address) { m_localIPv4Address = address; }
    QString localIPv6Address() const { return m_localIPv6Address; }
    void setLocalIPv6Address(const QString &address) { m_localIPv6Address = address; }
    QString remoteIPv4Address() const { return m_remoteIPv4Address; }
    void setRemoteIPv4Address(const QString &address) { m_remoteIPv4Address = address; }
    QString remoteIPv6Address() const { return m_remoteIPv6Address; }
    void setRemoteIPv6Address(const QString &address) { m_remoteIPv6Address = address; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool isSelected) { m_isSelected = isSelected; }
    qint64 serialNumber() const { return m_serialNumber; }
    void setSerialNumber(qint64 serialNumber) { m_serialNumber = serialNumber; }
    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    double lastLoginTimestamp() const { return m_lastLoginTimestamp; }
    void setLastLoginTimestamp(double timestamp) { m_lastLoginTimestamp = timestamp; }
    QString serviceName() const { return m_serviceName; }
    void setServiceName(const QString &serviceName) { m_serviceName = serviceName; }
    QString hardwareVersion() const { return m_hardwareVersion; }
    void setHardwareVersion(const QString &version) { m_hardwareVersion = version; }
    QString softwareVersion() const { return m_softwareVersion; }
    void setSoftwareVersion(const QString &version) { m_softwareVersion = version; }
    QString BIOSVersion() const { return m_BIOSVersion; }
    void setBIOSVersion(const QString &version) { m_BIOSVersion = version; }
    QString OSVersion() const { return m_OSVersion; }
    void setOSVersion(const QString &version) { m_OSVersion = version; }
    QString buildTime() const { return m_buildTime; }
    void setBuildTime(const QString &buildTime) { m_buildTime = buildTime; }
    QString MDMVersion() const { return m_MDMVersion; }
    void setMDMVersion(const QString &version) { m_MDMVersion = version; }
    QString userName() const { return m_userName; }
    void setUserName(const QString &userName) { m_userName = userName; }
    // The digest of the account's password, never the password.
    QString userPassword() const { return m_userPassword; }
    void setUserPassword(const QString &digest) { m_userPassword = digest; }
    QString userExtensionNumber() const { return m_userExtensionNumber; }
    void setUserExtensionNumber(const QString &number) { m_userExtensionNumber = number; }
    quint64 userPermission() const { return m_userPermission; }
    void setUserPermission(quint64 permission) { m_userPermission = permission; }
    qint64 inboxFaxMaxTaskID() const { return m_inboxFaxMaxTaskID; }
    void setInboxFaxMaxTaskID(qint64 taskID) { m_inboxFaxMaxTaskID = taskID; }
    double subscribedTime() const { return m_subscribedTime; }
    void setSubscribedTime(double time) { m_subscribedTime = time; }
    bool isSubscribed() const { return m_isSubscribed; }
    void setIsSubscribed(bool isSubscribed) { m_isSubscribed = isSubscribed; }
    // Milliseconds since 1970.
    double modified() const { return m_modified; }
    void setModified(double modified) { m_modified = modified; }
    bool deleteTag() const { return m_deleteTag; }
    void setDeleteTag(bool deleteTag) { m_deleteTag = deleteTag; }
    // The port the server's base port 3001 is reached on at the remote
    // address; 0 when the service ports are reached unchanged.
    quint16 remotePort() const { return m_remotePort; }
    void setRemotePort(quint16 port) override { m_remotePort = port; }

    // Held in memory only.
    quint64 status() const override { return m_status; }
    void setStatus(quint64 status) { m_status = status; }
    QString connectedHost() const { return m_connectedHost; }
    void setConnectedHost(const QString &host) { m_connectedHost = host; }
    bool canFinded() const { return m_canFinded; }
    void setCanFinded(bool canFinded) { m_canFinded = canFinded; }
    double lastBroadcastFindTime() const { return m_lastBroadcastFindTime; }
    void setLastBroadcastFindTime(double time) { m_lastBroadcastFindTime = time; }
    QString userDisplayPassword() const { return m_userDisplayPassword; }
    void setUserDisplayPassword(const QString &password) { m_userDisplayPassword = password; }
    // 0: the deployment's local service base port (tests give each server its own).
    quint16 localPortBase() const { return m_localPortBase; }
    void setLocalPortBase(quint16 base) { m_localPortBase = base; }

    // The server's line settings by line number, and its information.
    const QMap<QString, ZTFaxSettingModel> &faxSettingMap() const { return m_faxSettingMap; }
    void setFaxSettingMap(const QMap<QString, ZTFaxSettingModel> &map) { m_faxSettingMap = map; }
    void setFaxSetting(const QString &lineNumber, const ZTFaxSettingModel &setting) override;
    // The line settings in ascending line-number order.
    QList<ZTFaxSettingModel> faxSettingList() const;
    const std::optional<ZTDeviceInformationModel> &information() const { return m_information; }
    void setInformation(const ZTDeviceInformationModel &information) override { m_information = information; }

    bool isSynchronized() const { return m_isSynchronized; }
    void setIsSynchronized(bool value) { m_isSynchronized = value; }
    qint64 estimatedSyncFaxCount() const { return m_estimatedSyncFaxCount; }
    void setEstimatedSyncFaxCount(qint64 count) { m_estimatedSyncFaxCount = count; }
    qint64 remainingSyncFaxCount() const { return m_remainingSyncFaxCount; }
    void setRemainingSyncFaxCount(qint64 count) { m_remainingSyncFaxCount = count; }
    qint64 lastSyncedFaxCount() const { return m_lastSyncedFaxCount; }
    void setLastSyncedFaxCount(qint64 count) { m_lastSyncedFaxCount = count; }
    qint64 syncFailureCount() const { return m_syncFailureCount; }
    void setSyncFailureCount(qint64 count) { m_syncFailureCount = count; }
    double lastSyncTime() const { return m_lastSyncTime; }
    void setLastSyncTime(double time) { m_lastSyncTime = time; }
    quint64 syncFailureCause() const { return m_syncFailureCause; }
    void setSyncFailureCause(quint64 status) { m_syncFailureCause = status; }
    quint64 unreadInboxFaxCount() const { return m_unreadInboxFaxCount; }
    void setUnreadInboxFaxCount(quint64 count) { m_unreadInboxFaxCount = count; }
    bool isNeedChangeUser() const { return m_isNeedChangeUser; }
    void setIsNeedChangeUser(bool value) { m_isNeedChangeUser = value; }

private:
    void postNotification(const QString &name);

    QString m_hexID;
    QString m_localIPv4Address;
    QString m_localIPv6Address;
    QString m_remoteIPv4Address;
    QString m_remoteIPv6Address;
    QString m_name;
    bool m_isSelected = true;
    qint64 m_serialNumber = 0;
    quint64 m_type = TypeMerova;
    double m_lastLoginTimestamp = 0;
    QString m_serviceName;
    QString m_hardwareVersion;
    QString m_softwareVersion;
    QString m_BIOSVersion;
    QString m_OSVersion;
    QString m_buildTime;
    QString m_MDMVersion;
    QString m_userName;
    QString m_userPassword;
    QString m_userExtensionNumber;
    quint64 m_userPermission = 0;
    qint64 m_inboxFaxMaxTaskID = 0;
    double m_subscribedTime = 0;
    bool m_isSubscribed = false;
    double m_modified = 0;
    bool m_deleteTag = false;
    quint16 m_remotePort = 0;

    quint64 m_status = 0;
    QString m_connectedHost;
    bool m_canFinded = false;
    double m_lastBroadcastFindTime = 0;
    QString m_userDisplayPassword;
    quint16 m_localPortBase = 0;
    QMap<QString, ZTFaxSettingModel> m_faxSettingMap;
    std::optional<ZTDeviceInformationModel> m_information;
    bool m_isSynchronized = false;
    qint64 m_estimatedSyncFaxCount = 0;
    qint64 m_remainingSyncFaxCount = 0;
    qint64 m_lastSyncedFaxCount = 0;
    qint64 m_syncFailureCount = 0;
    double m_lastSyncTime = 0;
    quint64 m_syncFailureCause = 0;
    quint64 m_unreadInboxFaxCount = 0;
    bool m_isNeedChangeUser = false;
};
