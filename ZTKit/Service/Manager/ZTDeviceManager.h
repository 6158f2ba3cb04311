#pragma once

#include "Database/ZTDBRecord.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Network/Discovery/ZTFindDeviceSession.h"
#include "Network/Session/ZTDeviceVerifyingSession.h"
#include "Network/Session/ZTMemorySessionRegistry.h"
#include "Network/Session/ZTSessionDeviceDirectory.h"
#include "Network/Session/ZTSessionRegistry.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <functional>
#include <limits>
#include <memory>

class QTimer;
class ZTLANDeviceSearch;

// Posted without object after every recomputation of allStatus.
inline const QString kZTDeviceManagerAllStatusChangedNotification =
    QStringLiteral("kZTDeviceManagerAllStatusChangedNotification");
// Posted without object when selectAllDevice changed the selection.
inline const QString kZTDeviceManagerSelectedAllDeviceNotification =
    QStringLiteral("kZTDeviceManagerSelectedAllDeviceNotification");
// Posted with the selected device when selectDevice changed the selection.
inline const QString kZTDeviceManagerSelectedDeviceNotification =
    QStringLiteral("kZTDeviceManagerSelectedDeviceNotification");
// Posted without object after each of the two above.
inline const QString kZTDeviceManagerSelectionStatusChangedNotification =
    QStringLiteral("kZTDeviceManagerSelectionStatusChangedNotification");
// Posted without object when the discovery status changed.
inline const QString kZTFindDevicesStatusChangedNotification =
    QStringLiteral("kZTFindDevicesStatusChangedNotification");
// Posted with the device when a server sought by findLANDeviceWithProductID answered.
inline const QString kZTFoundDeviceNotification = QStringLiteral("kZTFoundDeviceNotification");

class ZTDeviceManager;
using ZTDeviceManagerPtr = std::shared_ptr<ZTDeviceManager>;

// The logged-in account's register of fax servers, stored as its row of the
// table "DeviceManager" (one per account, DBID = UID = the account's DBID;
// the only own column is the select-all flag).
//
// It holds one record per server in four views that share the instances:
// every server met in this session (allDevicesMap), the added ones
// (devicesMap, and devicesList in display order) and the tombstones
// (deletedDevicesMap); which servers are selected; the connection summary
// allStatus; a one-second timer; LAN discovery with the LAN search of the
// logins; and, while it runs, the registry of open device sessions and the
// directory of known servers that the test login consults.
//
// Lifecycle (main thread):
//
//   ZTDeviceManagerPtr manager = ZTDeviceManager::getFromTheDatabaseByID(user->DBID());
//   ZTDAO::DAO().setDeviceManager(manager); // before start: loading fills its maps
//   manager->start();
//   ...
//   manager->close();                        // logout or quit
//   ZTDAO::DAO().setDeviceManager(nullptr);
//
// close() stops the timer and discovery, closes every registered session and
// hands the session registry, directory and LAN search back to the
// process-wide ones; the maps and lists stay until the object goes.
class ZTDeviceManager : public QObject,
                        public ZTDBRecord<ZTDeviceManager>,
                        public ZTDeviceManagerInterface,
                        public ZTSessionRegistry,
                        public ZTSessionDeviceDirectory,
                        public ZTFindDeviceSessionDelegate
{
    Q_OBJECT

public:
    // allStatus values.
    enum AllStatus : quint64 { AllConnected = 0, SomeConnecting = 1, SomeDisconnected = 7 };
    // selectedDeviceIndex when no device is selected.
    static constexpr qsizetype kNotFound = std::numeric_limits<qsizetype>::max();

    // UID from the logged-in account, DBID the same, isSelectedAll on, empty
    // maps. Observes the device status and list notifications.
    ZTDeviceManager();
    ~ZTDeviceManager() override;

    static const ZTDBTableSchema &schema();
    static void registerWithDAO();
    // Every column, DBID included: the row's DBID is the account's.
    static QStringList defaultInsertColumns();

    // The running session's manager (held by ZTDAO); null when none runs or
    // when ZTDAO holds another kind of manager.
    static ZTDeviceManagerPtr manager();
    // The account's row; when there is none, a new one (DBID = UID = the
    // account's DBID, isSelectedAll on) is inserted and returned. Null for 0.
    static ZTDeviceManagerPtr getFromTheDatabaseByID(qint64 userDBID);

    // The connection summary of these devices: 7 when one is neither
    // connecting (status 1) nor connected (2 or 3), else 1 when one is
    // connecting, else 0 (also for none).
    static quint64 allStatusWithDevices(const QList<ZTDeviceModelPtr> &devices);

    // ZTDeviceManagerInterface.
    void start() override;
    void close() override;
    // Deletes this row, then the account's "Device" rows, then the faxes of
    // the servers listed when it began; the answer is the "Device" delete's.
    // The maps are left alone.
    bool remove() override;
    ZTDeviceMap &allDevicesMap() override { return m_allDevicesMap; }
    ZTDeviceMap &devicesMap() override { return m_devicesMap; }
    ZTDeviceMap &deletedDevicesMap() override { return m_deletedDevicesMap; }
    QList<ZTDeviceModelPtr> &devicesList() override { return m_devicesList; }
    bool isSelectedAll() const override { return m_isSelectedAll; }
    // Only sets the flag; the selection operations store it.
    void setIsSelectedAll(bool isSelectedAll) override { m_isSelectedAll = isSelectedAll; }
    void selectAllDevice() override;
    void selectDevice(const ZTDeviceModelPtr &device) override;
    void removeSessionWithDeviceID(const QString &deviceID) override;

    bool isRunning() const { return m_timer != nullptr; }
    // The account's row: the manager's DBID or its UID.
    ZTDBConditionList equalConditions() const override;

    // Selection. The selected devices of the list in order; when there are
    // devices but none is selected, all are selected (and saved) and returned.
    QList<ZTDeviceModelPtr> selectedDevices();
    QList<ZTDeviceModelPtr> getSelectedDeviceList() { return selectedDevices(); }
    // The index of the first selected device of the list; kNotFound when none.
    qsizetype selectedDeviceIndex() const;

    quint64 allStatus() const { return m_allStatus; }
    void setAllStatus(quint64 status) { m_allStatus = status; }
    // Recomputes allStatus over the list and posts the change notification
    // (every time, changed or not).
    void updateAllStatus();

    // Lookups over every known device, first match in insertion order. The
    // ID is compared upper-cased, addresses ignoring case; a device without
    // that address never matches.
    ZTDeviceModelPtr queryDeviceWithProductID(const QString &productID) const;
    ZTDeviceModelPtr queryDeviceWithIPv4(const QString &address) const;
    ZTDeviceModelPtr queryDeviceWithIPv6(const QString &address) const;
    // Local IPv4, remote IPv4, local IPv6, then remote IPv6.
    ZTDeviceModelPtr queryDeviceWithAddress(const QString &address) const;

    // Starts a keep-alive session for every listed device that has none.
    void pingAllDevice();

    // Session registry (installed as ZTSessionRegistry::current() while the
    // manager runs). Device IDs are upper-cased; sessions without an ID are
    // kept apart from every server. A removed session is released with
    // deleteLater, never inside its own call.
    void addSessionToList(ZTDeviceSession *session, const QString &deviceID);
    void addSession(ZTDeviceSession *session, const QString &deviceID) override { addSessionToList(session, deviceID); }
    void removeSession(ZTDeviceSession *session) override;
    ZTDeviceSession *sessionFromDeviceID(const QString &deviceID, const QMetaObject &sessionClass) const override;
    QList<ZTDeviceSession *> sessionsWithDeviceID(const QString &deviceID) const override;
    // Every registered session.
    int sessionCount() const { return m_sessions.count(); }

    // Directory of known servers (installed while the manager runs).
    ZTSessionDevicePtr deviceWithAddress(const QString &address) const override;
    ZTSessionDevicePtr deviceWithID(const QString &deviceID) const override;
    // The known record of the endpoint's ID, else a new one with its
    // addresses, entered into allDevicesMap only (no row).
    ZTSessionDevicePtr addDevice(const ZTDeviceEndpoint &endpoint) override;

    // LAN discovery.
    //
    // Three kinds of searches, all only while the network is Wi-Fi/wired or
    // unknown: for all servers while an add window asks (findDeviceEnabled),
    // at most one per 5 s; for each disconnected added server while a device
    // page asks (findDeviceWhenDisconnect) and allStatus is 7, at most one
    // per server per 5 s; and one-shot searches (findLANDeviceWithProductID).
    // Times come from a monotonic clock in seconds (setClock for tests).
    enum FindDeviceStatus : quint64 { FindStopped = 0, NothingFound = 1, FindListening = 3, FindListenFailed = 4 };
    static constexpr double kBroadcastInterval = 5.0;
    static constexpr double kNothingFoundAfter = 10.0;
    // How long a one-shot search for one server waits for its answer.
    static constexpr double kFindDeviceWait = 5.0;
    // At most this many servers on the found list: a burst of made-up
    // replies must not grow it (and the records behind it) without end.
    static constexpr qsizetype kMaxFoundDevices = 256;
    // After an added server answered at its stored address, discovery
    // replies naming another address for it are ignored this long.
    static constexpr double kStoredAddressHold = 60.0;

    using Clock = std::function<double()>;
    // An empty clock restores the monotonic one.
    void setClock(Clock clock);
    double now() const { return m_clock(); }

    ZTFindDeviceSession *findSession() const { return m_findSession; }
    quint64 findDeviceStatus() const { return m_findDeviceStatus; }
    // Stores the status; posts kZTFindDevicesStatusChangedNotification when it changed.
    void setFindDeviceStatus(int status) override;
    bool findDeviceEnabled() const { return m_findDeviceEnabled; }
    // Turning on restarts a receiver that is not listening and searches for
    // all servers at once; turning off ends the search: servers found that
    // were not added leave the found list and the records.
    void setFindDeviceEnabled(bool enabled);
    bool findDeviceWhenDisconnect() const { return m_findDeviceWhenDisconnect; }
    void setFindDeviceWhenDisconnect(bool enabled) { m_findDeviceWhenDisconnect = enabled; }
    // Servers that answered, in order of their first answer (at most
    // kMaxFoundDevices). The add windows empty it; each server not added
    // leaves it when the search it answered last ends: an add window's when
    // the window closes, any other kFindDeviceWait after it was sent.
    QList<ZTDeviceModelPtr> &foundDevicesList() { return m_foundDevicesList; }
    // IDs sought one-shot whose answer has not come and whose wait has not passed.
    QStringList findDeviceIDList();
    double lastFindTime() const { return m_lastFindTime; }
    double lastBroadcastTime() const { return m_lastBroadcastTime; }
    // A one-shot search: an empty ID seeks all servers; an ID already
    // waiting sends nothing until it answers or its wait has passed.
    void findLANDeviceWithProductID(const QString &productID);
    // Stops and starts the receiver.
    void rebootFindDeviceSession();
    // The add windows' refresh: the found list and every record discovery
    // made (but added servers) go, then the receiver restarts.
    void refreshFoundDevices();
    // One discovery reply: the found list, the server's name and local
    // addresses, the waiting one-shot searches and logins. Of an added
    // server, only a reply sent from its stored local address names it and
    // marks it found on the LAN. A new address of an added server is only a
    // hint, and never replaces a working way: first its stored addresses
    // (local and remote) are tried; only when the server answers at none is
    // the new one tried with the server's account, and stored once that
    // login succeeded. The user is told of the change.
    void foundDeviceWithProductID(const QString &productID, const QString &name, int type,
                                  const QString &localIPv4Address, const QString &localIPv6Address) override;
    // The timer steps: the "nothing found" status, the end of the searches
    // that are over, then the searches.
    void checkFindDevicesTimeout();
    void dropFoundDevicesAfterSearches();
    void findLANDevices();

    // Adding a server (or changing the account of a known one): a test login
    // with the account and password digest; on success the server is stored
    // and selected, its inbox synchronisation and the cloud upload start, and
    // `success` gets the record. Nothing is stored once the manager closed.
    // A row that cannot be written fails with status 18.
    using AddSuccess = std::function<void(const ZTDeviceModelPtr &device)>;
    using AddFailure = std::function<void(int status, const QString &message)>;
    // `info`: an address with an optional port, or a server ID.
    void addDeviceWithInfo(const QString &info, const QString &account, const QString &password, AddSuccess success,
                           AddFailure failure);
    void addDeviceWithInfo(const ZTDeviceModelPtr &device, const QString &account, const QString &password,
                           AddSuccess success, AddFailure failure);
    void changeDevice(const ZTDeviceModelPtr &device, const QString &account, const QString &password,
                      AddSuccess success, AddFailure failure)
    {
        addDeviceWithInfo(device, account, password, std::move(success), std::move(failure));
    }

    // Each second: checkFindDevicesTimeout, dropFoundDevicesAfterSearches,
    // then findLANDevices.
    virtual void timeout();

protected:
    // Where the searches leave: the discovery session.
    virtual void findAllDevice();
    virtual void findDeviceWithProductID(const QString &productID);

private:
    static bool networkAllowsSearches();
    void expireFindDeviceIDs();
    // A reply named another local address for an added server: the stored
    // ways, local and remote, are tried first (checkStoredAddress), the new
    // address only after none of them answered.
    void considerLocalAddress(const ZTDeviceModelPtr &device, const QString &ipv4Address, const QString &ipv6Address);
    void checkStoredAddress(const ZTDeviceModelPtr &device, const QString &ipv4Address, const QString &ipv6Address,
                            const QString &knownName);
    // Logs in at a hinted local address; stores it when that succeeds and
    // tells the user, naming the server `knownName` (its name before the hint).
    void confirmLocalAddress(const ZTDeviceModelPtr &device, const QString &ipv4Address, const QString &ipv6Address,
                             const QString &knownName);
    void storeConfirmedAddress(const ZTDeviceModelPtr &device, const QString &ipv4Address, const QString &ipv6Address,
                               const QString &knownName);
    void endAddressCheck(const QString &key, const QString &addresses);
    // When the search running now ends (see m_discoveredUntil).
    double searchEnd() const;
    // The records discovery made whose search `ended` (given when it ends)
    // leave the records and the found list, but those the user added.
    void dropDiscoveredRecords(const std::function<bool(double until)> &ended);
    // What the test login's success does for the add operations.
    ZTDeviceVerifyingSession::DeviceSuccess addedDevice(const QString &account, const QString &password,
                                                        AddSuccess success, AddFailure failure);

    void stopTimer();
    void installServices();
    void uninstallServices();
    static QString sessionKey(const QString &deviceID);
    // Writes one column; a failure is logged, the memory value stays.
    static void saveColumn(ZTDBModel &record, const QString &column);

    ZTDeviceMap m_allDevicesMap;
    ZTDeviceMap m_devicesMap;
    ZTDeviceMap m_deletedDevicesMap;
    QList<ZTDeviceModelPtr> m_devicesList;
    bool m_isSelectedAll = true;
    quint64 m_allStatus = AllConnected;

    QTimer *m_timer = nullptr;
    QPointer<ZTFindDeviceSession> m_findSession;
    std::unique_ptr<ZTLANDeviceSearch> m_lanSearch;
    quint64 m_findDeviceStatus = FindStopped;
    bool m_findDeviceEnabled = false;
    bool m_findDeviceWhenDisconnect = false;
    QList<ZTDeviceModelPtr> m_foundDevicesList;
    struct FindRequest
    {
        QString deviceID; // upper-cased
        double time = 0;  // when it was sought
    };
    QList<FindRequest> m_findDeviceIDs;
    double m_lastFindTime = 0;
    double m_lastBroadcastTime = 0;
    // When the last search of any kind was sent.
    double m_lastSearchTime = 0;
    Clock m_clock;
    // Hinted addresses being confirmed, by server ID: "IPv4|IPv6".
    QHash<QString, QString> m_addressChecks;
    // When an added server last answered at its stored address, by ID.
    QHash<QString, double> m_storedAddressAnswered;
    // Records discovery made (not added servers' rows), by ID: when the
    // search they answered last ends (infinite for an add window's search,
    // which ends when the window closes).
    QHash<QString, double> m_discoveredUntil;
    ZTMemorySessionRegistry m_sessions;
    // What was installed before this manager (nothing in the program).
    ZTSessionRegistry *m_previousRegistry = nullptr;
};
