/*
 * Runs the logged-in account's device session. It loads the stored devices and owns the one-second
 * timer that drives LAN searches and expiry. It also owns the find session for discovery and the
 * one-shot LAN search, and it installs itself and that search as the current registry, directory
 * and finder while running. Discovery replies arrive in foundDeviceWithProductID. For an unknown
 * server it creates a temporary record whose end time goes in m_discoveredUntil. For an added
 * server it hands a differing address to a two-step check: the stored ways first, then the
 * announced address, before storeConfirmedAddress writes it. Selection lives on each device and in
 * the isSelectedAll column, and each change is saved at once.
 */
#include "Service/Manager/ZTDeviceManager.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Network/Discovery/ZTFindDeviceSession.h"
#include "Network/Session/ZTDeviceKeepSession.h"
#include "Network/Session/ZTLANDeviceSearch.h"
#include "Network/Session/ZTMemorySessionDevice.h"
#include "Service/Manager/ZTLocalAddressCheckSession.h"
#include "Service/Manager/ZTStoredAddressCheckSession.h"

#include <QTimer>

#include <chrono>
#include <cmath>

namespace {

const QString kDeviceManagerTable = QStringLiteral("DeviceManager");
const QString kIsSelectedAll = QStringLiteral("isSelectedAll");
const QString kIsSelected = QStringLiteral("isSelected");
// Milliseconds for the QTimer, so timeout runs about once a second.
constexpr int kTimerInterval = 1000;
const QString kName = QStringLiteral("name");
const QString kLocalIPv4Address = QStringLiteral("localIPv4Address");
const QString kLocalIPv6Address = QStringLiteral("localIPv6Address");

// Seconds as a double from the steady clock, so readings never jump back with wall-clock changes;
// only differences between readings mean anything.
double monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// More than `interval` seconds since `time`; a time of 0 is "never".
bool isLongerAgo(double now, double time, double interval)
{
    return time == 0 || now - time > interval;
}

// The comparison ignores case, so "FE80::1" matches "fe80::1".
bool sameAddress(const QString &stored, const QString &address)
{
    // An address the device lacks never matches.
    return !stored.isEmpty() && stored.compare(address, Qt::CaseInsensitive) == 0;
}

} // namespace

ZTDeviceManager::ZTDeviceManager()
    : m_clock(&monotonicSeconds)
{
    // The row belongs to the account and carries its DBID.
    setDBID(UID());
    // Both notifications recompute the summary through updateAllStatus, which posts the all-status
    // notice in turn.
    const auto recompute = [this](const ZTNotification &) { updateAllStatus(); };
    ZTObject::observeNotification(static_cast<QObject *>(this), kZTDeviceStatusChangedNotification, recompute);
    // Adding or removing a server changes the summary as much as a status does.
    ZTObject::observeNotification(static_cast<QObject *>(this), kZTDeviceManagerListUpdateNotification, recompute);
}

ZTDeviceManager::~ZTDeviceManager()
{
    // Observers go first, so their lambdas, which capture this, cannot run during close on an
    // object being destroyed.
    ZTObject::cancelObserveNotifications(static_cast<QObject *>(this));
    close();
}

const ZTDBTableSchema &ZTDeviceManager::schema()
{
    // One column, isSelectedAll, tied to its getter and setter; the schema is built on the first
    // call and shared afterwards.
    static const ZTDBTableSchema schema =
        ZTDBSchemaBuilder<ZTDeviceManager>(kDeviceManagerTable)
            .column(kIsSelectedAll, ZTDBColumn::DataTypeInteger, &ZTDeviceManager::isSelectedAll,
                    &ZTDeviceManager::setIsSelectedAll, 1)
            .build();
    return schema;
}

void ZTDeviceManager::registerWithDAO()
{
    ZTDAO::registerTableSetUp(kDeviceManagerTable, &ZTDeviceManager::initTable);
}

QStringList ZTDeviceManager::defaultInsertColumns()
{
    return schema().columnNames();
}

ZTDeviceManagerPtr ZTDeviceManager::manager()
{
    return std::dynamic_pointer_cast<ZTDeviceManager>(ZTDAO::DAO().deviceManager());
}

// An id of 0 gives nothing. Without a stored row, a new manager gets the account id as both DBID
// and UID and everything selected, and its row is inserted.
ZTDeviceManagerPtr ZTDeviceManager::getFromTheDatabaseByID(qint64 userDBID)
{
    if (userDBID == 0)
        return nullptr;
    if (ZTDeviceManagerPtr stored = ZTDBRecord::getFromTheDatabaseByID(userDBID))
        return stored;
    auto manager = std::make_shared<ZTDeviceManager>();
    manager->setDBID(userDBID);
    manager->setUID(userDBID);
    manager->setIsSelectedAll(true);
    // Without its row the session still runs; the selection is then not kept.
    if (!manager->insert())
        ZTLogWithInfo(QStringLiteral("Device manager row of account %1 not stored").arg(userDBID), ZT_LOG_POSITION);
    return manager;
}

// A device that is neither status 1 nor connected returns SomeDisconnected at once. Otherwise any
// device in status 1 gives SomeConnecting, and all others AllConnected, as does an empty list. For
// example, connected, status 1 and connected give SomeConnecting.
quint64 ZTDeviceManager::allStatusWithDevices(const QList<ZTDeviceModelPtr> &devices)
{
    bool connecting = false;
    for (const ZTDeviceModelPtr &device : devices) {
        if (device->status() == 1)
            connecting = true;
        else if (!device->isConnected())
            return SomeDisconnected;
    }
    return connecting ? SomeConnecting : AllConnected;
}

void ZTDeviceManager::start()
{
    if (ZTDAO::DAO().deviceManager().get() != static_cast<ZTDeviceManagerInterface *>(this))
        ZTLogWithInfo(QStringLiteral("Device manager started before ZTDAO holds it: its maps stay empty"),
                      ZT_LOG_POSITION);
    // Stopping first replaces an earlier timer instead of stacking a second one.
    stopTimer();
    installServices();

    // Reading the rows enters each server into the maps and the list.
    const QList<ZTDeviceModelPtr> devices = ZTDeviceModel::getFromTheDatabase();
    // Marks the loaded devices selected in memory only; no column is written here.
    if (m_isSelectedAll) {
        for (const ZTDeviceModelPtr &device : devices)
            device->setIsSelected(true);
    }

    // Starts the nothing-found countdown now, so an empty list does not report NothingFound until
    // kNothingFoundAfter seconds have passed.
    m_lastFindTime = now();
    m_timer = new QTimer(this);
    m_timer->setInterval(kTimerInterval);
    connect(m_timer, &QTimer::timeout, this, &ZTDeviceManager::timeout);
    m_timer->start();

    if (m_findSession) {
        m_findSession->stop();
        m_findSession->deleteLater();
    }
    m_findSession = new ZTFindDeviceSession(this, this);
    // Logins falling back on the LAN take the one-shot search: the network
    // rule applies and a server already sought is not asked twice.
    m_lanSearch = std::make_unique<ZTLANDeviceSearch>(
        ZTLANDeviceSearch::Send([this](const QString &deviceID) { findLANDeviceWithProductID(deviceID); }));
    ZTLANDeviceFinder::setCurrent(m_lanSearch.get());

    pingAllDevice();
    m_findSession->start();
    updateAllStatus();
}

void ZTDeviceManager::close()
{
    if (m_findSession) {
        // Turning finding off first drops the window's unadded finds and their records before the
        // session stops.
        setFindDeviceEnabled(false);
        m_findSession->stop();
        // Not deleted here: close may run inside one of its replies.
        m_findSession->deleteLater();
        m_findSession = nullptr;
    }
    stopTimer();
    // Sessions of this account's servers end with it; they leave this
    // registry while it is still the current one.
    m_sessions.removeAllSessions();
    uninstallServices();
}

// Deletes this row, then every device row whose UID is this DBID, then the faxes of the devices
// that were listed. The list is copied before the deletes, and the method returns false at the
// first failure, leaving earlier deletes done.
bool ZTDeviceManager::remove()
{
    if (!ZTDBRecord::remove())
        return false;
    const QList<ZTDeviceModelPtr> listed = m_devicesList;
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, DBID());
    if (!ZTDAO::DAO().deleteFromTable(ZTDeviceModel::databaseTableName(), conditions)) {
        ZTLogWithInfo(QStringLiteral("Device rows of account %1 not deleted").arg(DBID()), ZT_LOG_POSITION);
        return false;
    }
    if (const ZTFaxManagerInterfacePtr faxManager = ZTDAO::DAO().faxManager()) {
        for (const ZTDeviceModelPtr &device : listed)
            faxManager->removeFaxsFormDatabaseWithDeviceID(device->hexID());
    }
    return true;
}

ZTDBConditionList ZTDeviceManager::equalConditions() const
{
    ZTDBConditionList conditions;
    // Matches the row by DBID or by UID; getFromTheDatabaseByID sets both to the account id.
    ZTArray::addCondition(conditions, QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, DBID());
    ZTArray::addCondition(conditions, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, UID(),
                          ZTDBCondition::OptionOr);
    return conditions;
}

void ZTDeviceManager::selectAllDevice()
{
    // When all are already selected, nothing is written or posted. Otherwise each device and then
    // the manager column are saved one by one, and failures are only logged.
    if (m_isSelectedAll)
        return;
    m_isSelectedAll = true;
    const QList<ZTDeviceModelPtr> devices = m_devicesList;
    for (const ZTDeviceModelPtr &device : devices) {
        device->setIsSelected(true);
        saveColumn(*device, kIsSelected);
    }
    saveColumn(*this, kIsSelectedAll);
    ZTObject::postNotificationName(kZTDeviceManagerSelectedAllDeviceNotification);
    ZTObject::postNotificationName(kZTDeviceManagerSelectionStatusChangedNotification);
}

void ZTDeviceManager::selectDevice(const ZTDeviceModelPtr &device)
{
    // Returns early only when the device is already selected and not all are. A null device clears
    // every selection. For example, with A and B all selected, selectDevice(B) leaves A false, B
    // true and isSelectedAll false.
    if (device && device->isSelected() && !m_isSelectedAll)
        return;
    const QList<ZTDeviceModelPtr> devices = m_devicesList;
    for (const ZTDeviceModelPtr &listed : devices) {
        listed->setIsSelected(listed == device);
        saveColumn(*listed, kIsSelected);
    }
    m_isSelectedAll = false;
    saveColumn(*this, kIsSelectedAll);
    ZTObject::postNotificationName(kZTDeviceManagerSelectedDeviceNotification,
                                   device ? QVariant::fromValue(device) : QVariant());
    ZTObject::postNotificationName(kZTDeviceManagerSelectionStatusChangedNotification);
}

QList<ZTDeviceModelPtr> ZTDeviceManager::selectedDevices()
{
    QList<ZTDeviceModelPtr> selected;
    for (const ZTDeviceModelPtr &device : std::as_const(m_devicesList)) {
        if (device->isSelected())
            selected.append(device);
    }
    // When nothing is selected but devices exist, every device is selected and saved, though
    // m_isSelectedAll keeps its value.
    if (!selected.isEmpty() || m_devicesList.isEmpty())
        return selected;
    // The lists never work on an empty selection while servers exist.
    for (const ZTDeviceModelPtr &device : std::as_const(m_devicesList)) {
        device->setIsSelected(true);
        saveColumn(*device, kIsSelected);
    }
    return m_devicesList;
}

qsizetype ZTDeviceManager::selectedDeviceIndex() const
{
    // The first selected index in list order, or kNotFound when none is selected.
    for (qsizetype i = 0; i < m_devicesList.size(); ++i) {
        if (m_devicesList.at(i)->isSelected())
            return i;
    }
    return kNotFound;
}

void ZTDeviceManager::updateAllStatus()
{
    setAllStatus(allStatusWithDevices(m_devicesList));
    ZTObject::postNotificationName(kZTDeviceManagerAllStatusChangedNotification);
}

ZTDeviceModelPtr ZTDeviceManager::queryDeviceWithProductID(const QString &productID) const
{
    // Searches every known record, added or only discovered, so a result may not be an added
    // device.
    return productID.isEmpty() ? nullptr : m_allDevicesMap.value(productID);
}

ZTDeviceModelPtr ZTDeviceManager::queryDeviceWithIPv4(const QString &address) const
{
    // When two records share an address, the first in map iteration order wins, which need not be
    // list order.
    for (const ZTDeviceModelPtr &device : m_allDevicesMap.values()) {
        if (sameAddress(device->localIPv4Address(), address) || sameAddress(device->remoteIPv4Address(), address))
            return device;
    }
    return nullptr;
}

ZTDeviceModelPtr ZTDeviceManager::queryDeviceWithIPv6(const QString &address) const
{
    for (const ZTDeviceModelPtr &device : m_allDevicesMap.values()) {
        if (sameAddress(device->localIPv6Address(), address) || sameAddress(device->remoteIPv6Address(), address))
            return device;
    }
    return nullptr;
}

ZTDeviceModelPtr ZTDeviceManager::queryDeviceWithAddress(const QString &address) const
{
    // Checks all four stored addresses, local and remote, for both IPv4 and IPv6.
    for (const ZTDeviceModelPtr &device : m_allDevicesMap.values()) {
        for (const QString &stored : {device->localIPv4Address(), device->remoteIPv4Address(),
                                      device->localIPv6Address(), device->remoteIPv6Address()}) {
            if (sameAddress(stored, address))
                return device;
        }
    }
    return nullptr;
}

void ZTDeviceManager::pingAllDevice()
{
    // Works only when a keep-device link is registered in ZTDeviceRecordLinks. It starts a keep
    // session only for devices that have none, and it loops over a copy so changes to
    // m_devicesList during the calls cannot disturb the loop.
    const auto &keepDevice = ZTDeviceRecordLinks::shared().keepDevice;
    if (!keepDevice)
        return;
    const QList<ZTDeviceModelPtr> devices = m_devicesList;
    for (const ZTDeviceModelPtr &device : devices) {
        if (!sessionOfClass<ZTDeviceKeepSession>(device->hexID()))
            keepDevice(device);
    }
}

void ZTDeviceManager::addSessionToList(ZTDeviceSession *session, const QString &deviceID)
{
    // Every session call goes through sessionKey, so registration and lookup use the same key form
    // for one device.
    m_sessions.addSession(session, sessionKey(deviceID));
}

void ZTDeviceManager::removeSession(ZTDeviceSession *session)
{
    m_sessions.removeSession(session);
}

ZTDeviceSession *ZTDeviceManager::sessionFromDeviceID(const QString &deviceID, const QMetaObject &sessionClass) const
{
    return m_sessions.sessionFromDeviceID(sessionKey(deviceID), sessionClass);
}

QList<ZTDeviceSession *> ZTDeviceManager::sessionsWithDeviceID(const QString &deviceID) const
{
    return m_sessions.sessionsWithDeviceID(sessionKey(deviceID));
}

void ZTDeviceManager::removeSessionWithDeviceID(const QString &deviceID)
{
    m_sessions.removeSessionWithDeviceID(sessionKey(deviceID));
}

ZTSessionDevicePtr ZTDeviceManager::deviceWithAddress(const QString &address) const
{
    return queryDeviceWithAddress(address);
}

ZTSessionDevicePtr ZTDeviceManager::deviceWithID(const QString &deviceID) const
{
    return queryDeviceWithProductID(deviceID);
}

// Without an ID, the endpoint gets a memory-only device that enters no map. A known ID returns the
// existing record unchanged, ignoring the endpoint's addresses. A new record enters only
// m_allDevicesMap, not the list, the added map or m_discoveredUntil.
ZTSessionDevicePtr ZTDeviceManager::addDevice(const ZTDeviceEndpoint &endpoint)
{
    if (endpoint.deviceID.isEmpty())
        return ZTMemorySessionDevice::make(endpoint);
    if (ZTDeviceModelPtr known = m_allDevicesMap.value(endpoint.deviceID))
        return known;
    auto device = std::make_shared<ZTDeviceModel>();
    device->setHexID(ZTDeviceMap::keyWithID(endpoint.deviceID));
    device->setLocalIPv4Address(endpoint.localIPv4Address);
    device->setLocalIPv6Address(endpoint.localIPv6Address);
    device->setRemoteIPv4Address(endpoint.remoteIPv4Address);
    device->setRemoteIPv6Address(endpoint.remoteIPv6Address);
    device->setRemotePort(endpoint.remotePort);
    device->setLocalPortBase(endpoint.localPortBase);
    m_allDevicesMap.insert(device->hexID(), device);
    return device;
}

void ZTDeviceManager::setFindDeviceStatus(int status)
{
    // Negative values and repeats are ignored, so the notice fires only on a real change.
    if (status < 0 || quint64(status) == m_findDeviceStatus)
        return;
    m_findDeviceStatus = quint64(status);
    ZTObject::postNotificationName(kZTFindDevicesStatusChangedNotification);
}

void ZTDeviceManager::setClock(Clock clock)
{
    // An empty clock restores the monotonic default, so m_clock is never left empty.
    m_clock = clock ? std::move(clock) : Clock(&monotonicSeconds);
}

bool ZTDeviceManager::networkAllowsSearches()
{
    const qint64 status = ZTHelper::helper().networkStatus();
    // Searches run only for network status 2 or -1 as ZTHelper reports it.
    return status == 2 || status == -1;
}

void ZTDeviceManager::setFindDeviceEnabled(bool enabled)
{
    if (enabled == m_findDeviceEnabled)
        return;
    m_findDeviceEnabled = enabled;
    // Turning on restarts the find session unless it is already listening, stamps both search
    // times and searches for all servers at once.
    if (!enabled) {
        // The window's finds leave its list and the records with it, and so
        // do those whose search is over.
        const qsizetype listed =
            m_foundDevicesList.removeIf([](const ZTDeviceModelPtr &device) { return !device->isAdded(); });
        const double time = now();
        // A record found while the window was open has an infinite end and is dropped here; one
        // ending at now plus the wait stays until a later tick passes that end.
        dropDiscoveredRecords([time](double until) { return std::isinf(until) || time > until; });
        if (listed > 0)
            ZTObject::postNotificationName(kZTFindDevicesListUpdatedNotification);
        return;
    }
    if (m_findDeviceStatus != FindListening && m_findSession)
        m_findSession->start();
    m_lastBroadcastTime = now();
    m_lastSearchTime = m_lastBroadcastTime;
    findAllDevice();
}

QStringList ZTDeviceManager::findDeviceIDList()
{
    // Expires first, so only IDs sought within the last kFindDeviceWait seconds are returned.
    expireFindDeviceIDs();
    QStringList ids;
    for (const FindRequest &request : std::as_const(m_findDeviceIDs))
        ids << request.deviceID;
    return ids;
}

void ZTDeviceManager::expireFindDeviceIDs()
{
    // A server that never answered may be sought again once the wait is over.
    const double time = now();
    // A request made at time t is removed once now exceeds t plus kFindDeviceWait.
    m_findDeviceIDs.removeIf(
        [time](const FindRequest &request) { return time - request.time > kFindDeviceWait; });
}

void ZTDeviceManager::findLANDeviceWithProductID(const QString &productID)
{
    if (!networkAllowsSearches())
        return;
    m_lastSearchTime = now();
    // An empty ID searches for all servers. Otherwise each key has at most one pending request,
    // and a repeat within the wait sends nothing.
    if (productID.isEmpty()) {
        findAllDevice();
        return;
    }
    expireFindDeviceIDs();
    const QString key = ZTDeviceMap::keyWithID(productID);
    for (const FindRequest &request : std::as_const(m_findDeviceIDs)) {
        if (request.deviceID == key)
            return;
    }
    m_findDeviceIDs.append({key, now()});
    findDeviceWithProductID(key);
}

void ZTDeviceManager::rebootFindDeviceSession()
{
    if (!m_findSession)
        return;
    m_findSession->stop();
    m_findSession->start();
}

void ZTDeviceManager::foundDeviceWithProductID(const QString &productID, const QString &name, int type,
                                               const QString &localIPv4Address, const QString &localIPv6Address)
{
    Q_UNUSED(type);
    if (productID.isEmpty())
        return;
    // Finds or creates the record and lists it. The name is taken only from a reply that can speak
    // for the server. An unadded record takes its addresses straight from the reply, while an
    // added one routes a differing address to considerLocalAddress. Pending requests are then
    // resolved, and the one-shot LAN search is told.
    ZTDeviceModelPtr device = queryDeviceWithProductID(productID);
    if (!device) {
        // The records discovery made count too: the add windows empty the
        // list, never the records.
        if (m_foundDevicesList.size() >= kMaxFoundDevices || m_discoveredUntil.size() >= kMaxFoundDevices) {
            // Past any real network's count: no record for it, though a
            // login seeking exactly this server still hears of it.
            if (m_lanSearch)
                m_lanSearch->deviceFound(productID, localIPv4Address, localIPv6Address);
            return;
        }
        device = std::make_shared<ZTDeviceModel>();
        device->setHexID(ZTDeviceMap::keyWithID(productID));
        m_allDevicesMap.insert(device->hexID(), device);
        // searchEnd gives infinity while the add window is open, and otherwise the last search
        // time plus the wait.
        m_discoveredUntil.insert(device->hexID(), searchEnd());
    } else if (const auto record = m_discoveredUntil.find(device->hexID()); record != m_discoveredUntil.end()) {
        // Answering again, it belongs to the search running now.
        *record = std::max(*record, searchEnd());
    }
    bool listGrew = false;
    if (!m_foundDevicesList.contains(device)) {
        m_foundDevicesList.append(device);
        listGrew = true;
    }

    // An empty reply address falls back to the stored one, so it never counts as a change.
    const QString ipv4 = localIPv4Address.isEmpty() ? device->localIPv4Address() : localIPv4Address;
    const QString ipv6 = localIPv6Address.isEmpty() ? device->localIPv6Address() : localIPv6Address;
    bool changed = false;
    // Anyone on the network can answer in an added server's name: only a
    // reply sent from its stored local address speaks for it.
    const bool fromStoredAddress = !device->isAdded() || sameAddress(device->localIPv4Address(), localIPv4Address) ||
                                   sameAddress(device->localIPv6Address(), localIPv6Address);
    if (fromStoredAddress)
        changed = !name.isEmpty() && device->updateValue(name, kName);
    if (device->isAdded()) {
        // A name change on an added device triggers a cloud synchronisation only after its save
        // succeeds and the link is set.
        if (changed && device->saveUpdatedColumns() && ZTDeviceRecordLinks::shared().cloudSynchronize)
            ZTDeviceRecordLinks::shared().cloudSynchronize();
        // A new address is only tried once none of the stored ways answers.
        if (ipv4.compare(device->localIPv4Address(), Qt::CaseInsensitive) != 0 ||
            ipv6.compare(device->localIPv6Address(), Qt::CaseInsensitive) != 0)
            considerLocalAddress(device, ipv4, ipv6);
    } else {
        // The updates sit before || changed, so both of them always run.
        changed = device->updateValue(ipv4, kLocalIPv4Address) || changed;
        changed = device->updateValue(ipv6, kLocalIPv6Address) || changed;
    }

    m_lastFindTime = now();
    // Found on the LAN makes the keep-alive leave a working remote way for
    // the stored local address: only the server at that address counts.
    if (fromStoredAddress && !device->canFinded())
        device->setCanFinded(true);
    if (listGrew)
        ZTObject::postNotificationName(kZTFindDevicesListUpdatedNotification);
    if (changed)
        ZTObject::postNotificationName(kZTDeviceUpdatedNotification, device->notificationObject());
    const QString key = ZTDeviceMap::keyWithID(productID);
    // Removes every pending request for this key; the found notice goes out only if there was one.
    const qsizetype sought = m_findDeviceIDs.removeIf([&key](const FindRequest &r) { return r.deviceID == key; });
    if (sought > 0)
        ZTObject::postNotificationName(kZTFoundDeviceNotification, device->notificationObject());
    if (m_lanSearch)
        m_lanSearch->deviceFound(productID, localIPv4Address, localIPv6Address);
}

void ZTDeviceManager::considerLocalAddress(const ZTDeviceModelPtr &device, const QString &ipv4Address,
                                           const QString &ipv6Address)
{
    const QString key = device->hexID();
    // One check per server at a time, and none while a stored way has just
    // answered: a stranger repeating the reply gains nothing.
    if (m_addressChecks.contains(key))
        return;
    const auto answered = m_storedAddressAnswered.constFind(key);
    // For example, if a stored way answered at 100, a new hint is ignored until now exceeds 100
    // plus kStoredAddressHold.
    if (answered != m_storedAddressAnswered.constEnd() && !isLongerAgo(now(), *answered, kStoredAddressHold))
        return;
    // Both addresses joined by '|' identify this attempt. The callbacks compare the value before
    // acting, so they do nothing once the entry is gone or holds another attempt.
    m_addressChecks.insert(key, ipv4Address + QLatin1Char('|') + ipv6Address);
    // The notice names the server as the user knew it when the hint came.
    const QString knownName = device->name();
    checkStoredAddress(device, ipv4Address, ipv6Address, knownName);
}

void ZTDeviceManager::checkStoredAddress(const ZTDeviceModelPtr &device, const QString &ipv4Address,
                                         const QString &ipv6Address, const QString &knownName)
{
    // The first step tries the device's stored endpoint. Reaching it, or being refused only at
    // account level, counts as the stored way answering: the time is recorded, the check ends and
    // the hint is dropped. Any other failure goes on to confirmLocalAddress, but only while the
    // manager, device and attempt are all still current.
    const QString key = device->hexID();
    const QString addresses = m_addressChecks.value(key);
    // QPointer and weak_ptr let the callbacks outlive the manager or the device and notice that
    // they are gone.
    QPointer<ZTDeviceManager> self(this);
    const std::weak_ptr<ZTDeviceModel> weakDevice = device;
    const auto storedAnswers = [self, key, addresses] {
        if (!self)
            return;
        self->m_storedAddressAnswered.insert(key, self->now());
        self->endAddressCheck(key, addresses);
        ZTLog(QStringLiteral("Device %1 answers at a stored address; another address announced for it is ignored")
                  .arg(key));
    };
    // Local or remote: a server reached either way keeps its ways. With no
    // stored way at all the check fails at once and the hint is tried.
    ZTStoredAddressCheckSession::checkDevice(device->endpoint(), storedAnswers,
                                             [self, weakDevice, key, addresses, ipv4Address, ipv6Address, knownName,
                                              storedAnswers](int status, const QString &) {
        switch (status) {
        case ZTSessionStatus::UserNotFound:
        case ZTSessionStatus::WrongPassword:
        case ZTSessionStatus::RemoteLoginRefused:
        case ZTSessionStatus::LoginRefused:
            // The server itself answered there; only its account was refused.
            storedAnswers();
            return;
        default:
            break;
        }
        const ZTDeviceModelPtr device = weakDevice.lock();
        if (!self || !device || !self->isRunning() || self->m_addressChecks.value(key) != addresses) {
            if (self)
                self->endAddressCheck(key, addresses);
            return;
        }
        self->confirmLocalAddress(device, ipv4Address, ipv6Address, knownName);
    });
}

void ZTDeviceManager::confirmLocalAddress(const ZTDeviceModelPtr &device, const QString &ipv4Address,
                                          const QString &ipv6Address, const QString &knownName)
{
    // The second step logs in at the announced addresses, using the rest of the stored endpoint.
    // Success ends the check and stores the addresses if the manager is still running; failure
    // only ends the check and logs.
    const QString key = device->hexID();
    const QString addresses = m_addressChecks.value(key);
    ZTDeviceEndpoint endpoint = device->endpoint();
    endpoint.localIPv4Address = ipv4Address;
    endpoint.localIPv6Address = ipv6Address;
    QPointer<ZTDeviceManager> self(this);
    const std::weak_ptr<ZTDeviceModel> weakDevice = device;
    ZTLocalAddressCheckSession::checkDevice(
        endpoint,
        [self, weakDevice, key, addresses, ipv4Address, ipv6Address, knownName] {
            if (!self)
                return;
            self->endAddressCheck(key, addresses);
            const ZTDeviceModelPtr device = weakDevice.lock();
            if (device && self->isRunning())
                self->storeConfirmedAddress(device, ipv4Address, ipv6Address, knownName);
        },
        [self, key, addresses](int status, const QString &) {
            if (self)
                self->endAddressCheck(key, addresses);
            ZTLog(QStringLiteral("Address announced for device %1 not confirmed (status %2)").arg(key).arg(status));
        });
}

void ZTDeviceManager::endAddressCheck(const QString &key, const QString &addresses)
{
    // Removes the entry only while it still holds this attempt's addresses, so a late callback
    // never ends a newer check.
    if (m_addressChecks.value(key) == addresses)
        m_addressChecks.remove(key);
}

void ZTDeviceManager::storeConfirmedAddress(const ZTDeviceModelPtr &device, const QString &ipv4Address,
                                            const QString &ipv6Address, const QString &knownName)
{
    if (!device->isAdded())
        return;
    // Takes the first non-empty of local IPv4, local IPv6 and remote IPv4; it is used only in the
    // log line.
    const QString previous = !device->localIPv4Address().isEmpty()   ? device->localIPv4Address()
                             : !device->localIPv6Address().isEmpty() ? device->localIPv6Address()
                                                                     : device->remoteIPv4Address();
    bool changed = device->updateValue(ipv4Address, kLocalIPv4Address);
    changed = device->updateValue(ipv6Address, kLocalIPv6Address) || changed;
    // When both addresses already match, nothing is saved, logged or posted. A failed save is only
    // logged, and the rest still runs.
    if (!changed)
        return;
    if (!device->saveUpdatedColumns())
        ZTLogWithInfo(QStringLiteral("Local address of device %1 not stored").arg(device->hexID()), ZT_LOG_POSITION);
    // Logged in there: it is the server on the local network now.
    device->setCanFinded(true);
    const QString address = !ipv4Address.isEmpty() ? ipv4Address : ipv6Address;
    ZTLog(QStringLiteral("Device %1 moved from %2 to %3").arg(device->hexID(), previous, address));
    // A stranger could have answered in its name: the user must know, by
    // the name they knew it by; once, so not when the keep-alive, logged in
    // there through its LAN search, has told them already.
    if (!sameAddress(device->connectedHost(), address))
        ZTObject::postUserNotifyWithTitle(
            ZTLocalizedString(QStringLiteral("text_device_address_changed")),
            ZTLocalizedString(QStringLiteral("tips_device_address_changed"))
                .arg(knownName.isEmpty() ? device->hexID() : knownName, address));
    ZTObject::postNotificationName(kZTDeviceUpdatedNotification, device->notificationObject());
    if (const auto &cloudSynchronize = ZTDeviceRecordLinks::shared().cloudSynchronize)
        cloudSynchronize();
}

double ZTDeviceManager::searchEnd() const
{
    // An add window's search lasts until the window closes; any other ends
    // its wait after the last search sent.
    return m_findDeviceEnabled ? std::numeric_limits<double>::infinity() : m_lastSearchTime + kFindDeviceWait;
}

// Erases each m_discoveredUntil entry whose end the predicate accepts. The record leaves
// m_allDevicesMap only while it is still unadded and in neither the added nor the deleted map.
// Dropped records are then removed from the found list by pointer, with one notice if any were
// removed.
void ZTDeviceManager::dropDiscoveredRecords(const std::function<bool(double until)> &ended)
{
    QSet<const ZTDeviceModel *> dropped;
    for (auto record = m_discoveredUntil.begin(); record != m_discoveredUntil.end();) {
        if (!ended(record.value())) {
            ++record;
            continue;
        }
        const QString &id = record.key();
        // Those the user added meanwhile stay.
        const ZTDeviceModelPtr device = m_allDevicesMap.value(id);
        if (device && !device->isAdded() && !m_devicesMap.contains(id) && !m_deletedDevicesMap.contains(id)) {
            m_allDevicesMap.remove(id);
            dropped.insert(device.get());
        }
        record = m_discoveredUntil.erase(record);
    }
    const auto wasDropped = [&dropped](const ZTDeviceModelPtr &device) { return dropped.contains(device.get()); };
    if (m_foundDevicesList.removeIf(wasDropped) > 0)
        ZTObject::postNotificationName(kZTFindDevicesListUpdatedNotification);
}

void ZTDeviceManager::refreshFoundDevices()
{
    // Drops every discovered record whatever its end, then restarts the find session so the search
    // starts afresh.
    m_foundDevicesList.clear();
    dropDiscoveredRecords([](double) { return true; });
    rebootFindDeviceSession();
}

void ZTDeviceManager::checkFindDevicesTimeout()
{
    // Sets NothingFound only when the list is empty, finding is neither stopped nor already at
    // NothingFound, and more than kNothingFoundAfter seconds have passed since the last find or
    // the start.
    if (m_foundDevicesList.isEmpty() && m_findDeviceStatus != FindStopped && m_findDeviceStatus != NothingFound &&
        now() - m_lastFindTime > kNothingFoundAfter)
        setFindDeviceStatus(NothingFound);
}

void ZTDeviceManager::findLANDevices()
{
    // With the add window open, a full search goes out at most once per kBroadcastInterval and
    // stamps every device, so the per-device path waits too. Otherwise, only when
    // m_findDeviceWhenDisconnect is set and some device is disconnected, each disconnected device
    // not searched within the interval gets a targeted search.
    if (!networkAllowsSearches())
        return;
    const double time = now();
    if (m_findDeviceEnabled) {
        // The searches for all servers reach the disconnected ones too.
        if (isLongerAgo(time, m_lastBroadcastTime, kBroadcastInterval)) {
            m_lastBroadcastTime = time;
            m_lastSearchTime = time;
            for (const ZTDeviceModelPtr &device : std::as_const(m_devicesList))
                device->setLastBroadcastFindTime(time);
            findAllDevice();
        }
        return;
    }
    if (!m_findDeviceWhenDisconnect || m_allStatus != SomeDisconnected)
        return;
    const QList<ZTDeviceModelPtr> devices = m_devicesList;
    for (const ZTDeviceModelPtr &device : devices) {
        if (device->isConnected() || !isLongerAgo(time, device->lastBroadcastFindTime(), kBroadcastInterval))
            continue;
        device->setLastBroadcastFindTime(time);
        m_lastSearchTime = time;
        findDeviceWithProductID(device->hexID());
    }
}

void ZTDeviceManager::findAllDevice()
{
    if (m_findSession)
        m_findSession->findAllDevice();
}

void ZTDeviceManager::findDeviceWithProductID(const QString &productID)
{
    if (m_findSession)
        m_findSession->findDeviceWithProductID(productID);
}

void ZTDeviceManager::addDeviceWithInfo(const QString &info, const QString &account, const QString &password,
                                        AddSuccess success, AddFailure failure)
{
    // Both overloads verify first; the device is stored only in the callback built by addedDevice.
    ZTDeviceVerifyingSession::verifyingDeviceWithInfo(info, account, password,
                                                      addedDevice(account, password, std::move(success), failure),
                                                      failure);
}

void ZTDeviceManager::addDeviceWithInfo(const ZTDeviceModelPtr &device, const QString &account,
                                        const QString &password, AddSuccess success, AddFailure failure)
{
    ZTDeviceVerifyingSession::verifyingDevice(device, account, password,
                                              addedDevice(account, password, std::move(success), failure), failure);
}

ZTDeviceVerifyingSession::DeviceSuccess ZTDeviceManager::addedDevice(const QString &account, const QString &password,
                                                                     AddSuccess success, AddFailure failure)
{
    QPointer<ZTDeviceManager> self(this);
    // The callback stores the verified device with the credentials only while this manager is
    // alive, running and current; otherwise neither success nor failure is called. A device that
    // is not a ZTDeviceModel, or one whose save fails, reports CommandFailed.
    return [self, account, password, success, failure](const ZTSessionDevicePtr &verified) {
        // Logged out meanwhile: the server belongs to no account any more.
        if (!self || !self->isRunning() || ZTDeviceManager::manager().get() != self.data())
            return;
        const ZTDeviceModelPtr device = std::dynamic_pointer_cast<ZTDeviceModel>(verified);
        if (!device || !ZTDeviceModel::saveNewDevice(device, account, password)) {
            ZTDeviceSession::performFailureBlock(failure, ZTSessionStatus::CommandFailed);
            return;
        }
        if (success)
            success(device);
    };
}

void ZTDeviceManager::timeout()
{
    // Each tick checks the status timeout first, then expires discovered records, then sends
    // searches.
    checkFindDevicesTimeout();
    dropFoundDevicesAfterSearches();
    findLANDevices();
}

void ZTDeviceManager::dropFoundDevicesAfterSearches()
{
    // What a flood left must not fill the cap for the next add window, even
    // while other searches follow or a window opens meanwhile.
    const double time = now();
    // Unlike turning finding off, this keeps infinite ends, so a window's records stay while it is
    // open.
    dropDiscoveredRecords([time](double until) { return time > until; });
}

void ZTDeviceManager::stopTimer()
{
    // The timer is stopped, released later and forgotten, so the next start creates a fresh one.
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
}

void ZTDeviceManager::installServices()
{
    // Remembers the registry that was current so uninstallServices can restore it; when this one
    // is already installed, it is not recorded as its own predecessor.
    if (ZTSessionRegistry::installed() != static_cast<ZTSessionRegistry *>(this))
        m_previousRegistry = ZTSessionRegistry::installed();
    ZTSessionRegistry::setCurrent(this);
    ZTSessionDeviceDirectory::setCurrent(this);
}

void ZTDeviceManager::uninstallServices()
{
    // Each global is cleared only while it still points here, so another manager installed
    // meanwhile is left alone.
    if (ZTSessionRegistry::current() == static_cast<ZTSessionRegistry *>(this))
        ZTSessionRegistry::setCurrent(std::exchange(m_previousRegistry, nullptr));
    if (ZTSessionDeviceDirectory::current() == static_cast<ZTSessionDeviceDirectory *>(this))
        ZTSessionDeviceDirectory::setCurrent(nullptr);
    if (m_lanSearch && ZTLANDeviceFinder::current() == m_lanSearch.get())
        ZTLANDeviceFinder::setCurrent(nullptr);
    m_lanSearch.reset();
}

QString ZTDeviceManager::sessionKey(const QString &deviceID)
{
    // Null stays null: sessions without a server are kept apart.
    return deviceID.isNull() ? QString() : ZTDeviceMap::keyWithID(deviceID);
}

void ZTDeviceManager::saveColumn(ZTDBModel &record, const QString &column)
{
    // Writes one column; a failure is only logged, and the in-memory value stays.
    if (!record.updateWithColumns({column}))
        ZTLogWithInfo(QStringLiteral("Selection column %1 not stored").arg(column), ZT_LOG_POSITION);
}
