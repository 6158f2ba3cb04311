/*
 * Tests ZTDeviceManager on a fresh test database with a fake logged-in account. Starting a manager
 * loads the account's server rows into its lists and maps, makes it the current session registry
 * and device directory, and starts LAN discovery; closing undoes those. Other tests cover
 * selection and the columns it stores, the status summary, session lookups and removal, address
 * lookups, discovery replies, and removal of the account's rows. One test runs a real keep-alive
 * session against a test fax server. Each test gets its manager from startManager, and TearDown
 * closes it before the account goes, then restores the shared hooks and the discovery settings.
 */
#include "Service/Manager/ZTDeviceManager.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"
#include "Network/Session/ZTDeviceKeepSession.h"
#include "Network/Session/ZTLANDeviceFinder.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestTimeScale.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTest>

namespace {

// Default account for every fixture row; rows inserted with kUserID + 1 belong to another account,
// and the tests expect the manager to ignore them.
constexpr qint64 kUserID = 7;
const QString kDeviceTable = QStringLiteral("Device");
const QString kManagerTable = QStringLiteral("DeviceManager");
// TearDown clears all four keys, including DiscoveryRequestPort, which SetUp leaves as it is.
const QStringList kDiscoverySettings{"DiscoveryBroadcastAddress", "DiscoverySourcePort", "DiscoveryRequestPort",
                                     "DiscoveryReplyPort"};

// Names of the manager's notifications, in the order posted.
class ManagerNotifications
{
public:
    // Subscribes this object to the five manager notifications. Each post appends its name and its
    // object as a ZTDeviceModelPtr, which QVariant::value leaves null when the object holds no
    // device model.
    ManagerNotifications()
    {
        for (const QString &name :
             {kZTDeviceManagerAllStatusChangedNotification, kZTDeviceManagerSelectedAllDeviceNotification,
              kZTDeviceManagerSelectedDeviceNotification, kZTDeviceManagerSelectionStatusChangedNotification,
              kZTFindDevicesStatusChangedNotification}) {
            ZTObject::observeNotification(this, name, [this](const ZTNotification &n) {
                names << n.name;
                objects << n.object.value<ZTDeviceModelPtr>();
            });
        }
    }
    // Cancelling here keeps the lambdas, which capture this, from running after the recorder is
    // destroyed.
    ~ManagerNotifications() { ZTObject::cancelObserveNotifications(this); }

    // Empties both lists and returns only the names, so a test that needs the posted objects must
    // read them before calling take.
    QStringList take()
    {
        objects.clear();
        return std::exchange(names, {});
    }

    QStringList names;
    QList<ZTDeviceModelPtr> objects;
};

// A session that counts how often it is closed.
class CountingSession : public ZTDeviceSession
{
public:
    // Counts first and then runs the base close, so the registry sees the same close as it would
    // for a plain session.
    void close() override
    {
        ++closeCount;
        ZTDeviceSession::close();
    }
    int closeCount = 0;
};

// A fresh database with the "Device" and "DeviceManager" tables, a logged-in
// account, a fake fax manager, keep-alive requests recorded and discovery on
// loopback with a free reply port.
class ZTDeviceManagerTest : public ::testing::Test
{
protected:
    // The keepDevice hook is replaced so that starting a manager records each kept server's hexID
    // in m_kept instead of opening a keep-alive session. The ASSERT on the database ends SetUp
    // early when it is not ready.
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isReady());
        m_account.emplace(m_db, kUserID, ZTLoggedInAccount::FaxManager);
        ZTDeviceRecordLinks::shared().keepDevice = [this](const ZTDeviceModelPtr &device) { m_kept << device->hexID(); };
        ZTAppSettings::setValue(QStringLiteral("DiscoveryBroadcastAddress"), QStringLiteral("127.0.0.1"));
        ZTAppSettings::setValue(QStringLiteral("DiscoveryReplyPort"), 0);
        ZTAppSettings::setValue(QStringLiteral("DiscoverySourcePort"), 0);
    }

    // Closing before the account is reset stops the manager while the account's fakes still exist.
    // Resetting the record links drops any hook that captures this fixture or a test's local
    // server.
    void TearDown() override
    {
        if (m_manager)
            m_manager->close();
        m_account.reset();
        m_manager.reset();
        ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks::defaults();
        for (const QString &key : kDiscoverySettings)
            ZTAppSettings::setValue(key, QVariant());
    }

    // Writes a raw Device row. The hexID keeps the case it was given, the flags are stored as 0 or
    // 1, and uid defaults to the fixture account.
    void insertDevice(const QString &hexID, bool isSelected = true, bool deleteTag = false, qint64 uid = kUserID)
    {
        ASSERT_TRUE(m_db.dao().insertValuesMap({{"UID", uid},
                                                {"hexID", hexID},
                                                {"isSelected", isSelected ? 1 : 0},
                                                {"deleteTag", deleteTag ? 1 : 0},
                                                {"modified", 1.0}},
                                               kDeviceTable));
    }

    // The session start: the account's manager, held by ZTDAO, started.
    ZTDeviceManagerPtr startManager()
    {
        // Loading by user ID also creates the DeviceManager row when none exists, as the first
        // test checks. The manager is handed to the DAO before start runs.
        m_manager = ZTDeviceManager::getFromTheDatabaseByID(kUserID);
        m_db.dao().setDeviceManager(m_manager);
        m_manager->start();
        return m_manager;
    }

    // An integer column of the first row where `key` equals `value`; -1 without a row.
    qint64 stored(const QString &table, const QString &key, const QVariant &value, const QString &column)
    {
        // A null result or no matching row yields -1, which cannot be mistaken for a stored 0
        // flag.
        auto rows = m_db.dao().selectAllFromTable(
            table, {ZTDBCondition::conditionWithColumn(key, ZTDBCondition::MatchingEqual, value)});
        return rows && rows->next() ? rows->longLongIntForColumn(column) : -1;
    }
    // Keyed by DBID equal to the user ID, because the first test expects a new manager row to take
    // DBID = UID.
    qint64 storedManager(const QString &column) { return stored(kManagerTable, "DBID", kUserID, column); }

    static QStringList ids(const QList<ZTDeviceModelPtr> &devices)
    {
        QStringList result;
        for (const ZTDeviceModelPtr &device : devices)
            result << device->hexID();
        return result;
    }

    // Each table is created with its model's initTable, so rows written by hand have the columns
    // the models read.
    ZTTestDAO m_db{{{kDeviceTable, &ZTDeviceModel::initTable}, {kManagerTable, &ZTDeviceManager::initTable}}};
    std::optional<ZTLoggedInAccount> m_account;
    ZTDeviceManagerPtr m_manager;
    QStringList m_kept;
};

// Four rows: an unselected one, a tombstone, one with a lower-case ID, and one of another account.
// Start is expected to drop the last and move the tombstone to the deleted map. The maps are keyed
// by upper-cased ID while the list keeps the stored text. All servers end up selected although
// each row says isSelected 0, because the new manager row starts with isSelectedAll 1.
TEST_F(ZTDeviceManagerTest, StartLoadsTheAccountsServersAndRunsItsServices)
{
    insertDevice(QStringLiteral("000000B2"), false);
    insertDevice(QStringLiteral("000000A1"), false, true); // tombstone
    insertDevice(QStringLiteral("00000ab2"), false);       // stored in lower case
    insertDevice(QStringLiteral("000000FF"), true, false, kUserID + 1);
    // No manager row exists yet, so the UID check below shows that start created one.
    ASSERT_EQ(storedManager("DBID"), -1);

    ZTDeviceManagerPtr manager = startManager();

    EXPECT_EQ(storedManager("UID"), kUserID) << "a user without a row gets one, DBID = UID";
    EXPECT_EQ(storedManager("isSelectedAll"), 1);
    EXPECT_EQ(ids(manager->devicesList()), QStringList({"000000B2", "00000ab2"})) << "row order";
    EXPECT_EQ(manager->devicesMap().keys(), QStringList({"000000B2", "00000AB2"}));
    EXPECT_EQ(manager->deletedDevicesMap().keys(), QStringList({"000000A1"}));
    EXPECT_EQ(manager->allDevicesMap().keys(), QStringList({"000000B2", "000000A1", "00000AB2"}));
    for (const QString &id : manager->allDevicesMap().keys()) {
        EXPECT_TRUE(manager->allDevicesMap().value(id)->isSelected()) << id.toStdString() << ": all are the selection";
        const ZTDeviceModelPtr held = manager->devicesMap().contains(id) ? manager->devicesMap().value(id)
                                                                         : manager->deletedDevicesMap().value(id);
        EXPECT_EQ(manager->allDevicesMap().value(id), held) << "one instance per server";
    }
    // A mixed-case query resolves case-insensitively to the row stored as "00000ab2", which is
    // second in row order.
    EXPECT_EQ(manager->queryDeviceWithProductID("00000aB2"), manager->devicesList().at(1));
    // The tombstone and the other account's server get no keep-alive, and the recorded IDs keep
    // their stored case.
    EXPECT_EQ(m_kept, QStringList({"000000B2", "00000ab2"})) << "keep-alive for the added servers only";

    EXPECT_TRUE(manager->isRunning());
    // Comparing against the manager cast to each interface checks that start installed this very
    // object in both roles.
    EXPECT_EQ(ZTSessionRegistry::current(), static_cast<ZTSessionRegistry *>(manager.get()));
    EXPECT_EQ(ZTSessionDeviceDirectory::current(), static_cast<ZTSessionDeviceDirectory *>(manager.get()));
    EXPECT_NE(ZTLANDeviceFinder::current(), nullptr);
    EXPECT_EQ(manager->findDeviceStatus(), 3u) << "discovery listens";
    EXPECT_EQ(ZTDeviceManager::manager(), manager);

    // After close the manager has given up both roles and the finder is gone, but its lists and
    // maps stay for as long as the shared pointer lives.
    manager->close();
    manager->close(); // harmless twice
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(manager->findDeviceStatus(), 0u);
    EXPECT_NE(ZTSessionRegistry::current(), static_cast<ZTSessionRegistry *>(manager.get()));
    EXPECT_NE(ZTSessionDeviceDirectory::current(), static_cast<ZTSessionDeviceDirectory *>(manager.get()));
    EXPECT_EQ(ZTLANDeviceFinder::current(), nullptr);
    EXPECT_EQ(manager->devicesList().size(), 2) << "the maps stay until the manager goes";
}

// A stored isSelectedAll of 0 takes precedence over the default. Only the row with isSelected 1
// ends up in the selection, and its index is its position in devicesList.
TEST_F(ZTDeviceManagerTest, AStoredSingleSelectionIsKeptAcrossStarts)
{
    insertDevice(QStringLiteral("000000B2"), false);
    insertDevice(QStringLiteral("000000C3"), true);
    ASSERT_TRUE(m_db.dao().insertValuesMap({{"DBID", kUserID}, {"UID", kUserID}, {"isSelectedAll", 0}}, kManagerTable));

    ZTDeviceManagerPtr manager = startManager();
    EXPECT_FALSE(manager->isSelectedAll());
    EXPECT_EQ(ids(manager->selectedDevices()), QStringList({"000000C3"}));
    EXPECT_EQ(manager->selectedDeviceIndex(), 1);
}

// The steps run in order on one manager, and each starts from the state the previous one left.
// After each step the test checks the posted names, every row's isSelected column, the manager
// row's isSelectedAll column and the in-memory flag.
TEST_F(ZTDeviceManagerTest, SelectionPostsOnlyChangesAndStoresItsColumns)
{
    for (const char *id : {"000000A1", "000000B2", "000000C3"})
        insertDevice(QString::fromLatin1(id));
    ZTDeviceManagerPtr manager = startManager();
    const QList<ZTDeviceModelPtr> devices = manager->devicesList();
    ManagerNotifications notifications;

    const QStringList selectedOne{kZTDeviceManagerSelectedDeviceNotification,
                                  kZTDeviceManagerSelectionStatusChangedNotification};
    const QStringList selectedAll{kZTDeviceManagerSelectedAllDeviceNotification,
                                  kZTDeviceManagerSelectionStatusChangedNotification};
    struct Step
    {
        const char *what;
        std::function<void()> action;
        QStringList posted;
        QList<int> stored; // "isSelected" of the three rows
        int storedAll;     // "isSelectedAll"
    };
    // Traced: selecting what is already selected posts nothing and leaves the columns as they
    // were. Selecting a server outside the list still posts and sets every listed row to 0.
    // Reading the selection when none is selected returns the whole list and writes isSelected 1
    // to every row, while isSelectedAll stays 0.
    const Step steps[] = {
        {"select all while all are selected", [&] { manager->selectAllDevice(); }, {}, {1, 1, 1}, 1},
        {"select one while all are selected", [&] { manager->selectDevice(devices[1]); }, selectedOne, {0, 1, 0}, 0},
        {"select the only selected one", [&] { manager->selectDevice(devices[1]); }, {}, {0, 1, 0}, 0},
        {"select another", [&] { manager->selectDevice(devices[2]); }, selectedOne, {0, 0, 1}, 0},
        {"select all", [&] { manager->selectAllDevice(); }, selectedAll, {1, 1, 1}, 1},
        {"select a server not listed", [&] { manager->selectDevice(std::make_shared<ZTDeviceModel>()); }, selectedOne,
         {0, 0, 0}, 0},
        {"read the selection when none is selected", [&] { EXPECT_EQ(manager->selectedDevices(), devices); }, {},
         {1, 1, 1}, 0},
    };
    for (const Step &step : steps) {
        step.action();
        EXPECT_EQ(notifications.take(), step.posted) << step.what;
        // Each row is found by its hexID, so the check does not depend on the order in which rows
        // come back from the table.
        for (qsizetype i = 0; i < devices.size(); ++i)
            EXPECT_EQ(stored(kDeviceTable, "hexID", devices[i]->hexID(), "isSelected"), step.stored[i])
                << step.what << ", device " << i;
        EXPECT_EQ(storedManager("isSelectedAll"), step.storedAll) << step.what;
        EXPECT_EQ(manager->isSelectedAll(), step.storedAll == 1) << step.what;
    }

    // Restoring select-all first makes the next single selection a change, so a notification
    // carrying a device is posted.
    manager->selectAllDevice();
    notifications.take();
    manager->selectDevice(devices[0]);
    // QList::value(0) yields a null pointer when nothing was posted, so an empty recording fails
    // this check instead of crashing.
    EXPECT_EQ(notifications.objects.value(0), devices[0]) << "the selected device travels with the notification";
}

// With no Device rows the selection is empty, the index is kNotFound and the summary is 0,
// matching the empty case of the static summary below.
TEST_F(ZTDeviceManagerTest, SelectionOfAnEmptyList)
{
    ZTDeviceManagerPtr manager = startManager();
    EXPECT_TRUE(manager->selectedDevices().isEmpty());
    EXPECT_EQ(manager->selectedDeviceIndex(), ZTDeviceManager::kNotFound);
    EXPECT_EQ(manager->allStatus(), 0u);
}

// Each case pairs a list of device statuses with the summary allStatusWithDevices should return.
// For example, {2, 0} gives 7, {2, 3} gives 0, a lone 4 gives 7, and an empty list gives 0.
TEST_F(ZTDeviceManagerTest, AllStatusSummarisesTheListedServers)
{
    const struct
    {
        QList<quint64> statuses;
        quint64 expected;
    } cases[] = {
        {{}, 0}, {{2, 0}, 7}, {{1, 3}, 1}, {{2, 3}, 0}, {{1, 1}, 1}, {{1, 9}, 7}, {{4}, 7},
    };
    for (const auto &c : cases) {
        QList<ZTDeviceModelPtr> devices;
        for (const quint64 status : c.statuses) {
            // Each entry is a default model with only its status set, so nothing but status can
            // affect the summary.
            devices << std::make_shared<ZTDeviceModel>();
            devices.last()->setStatus(status);
        }
        EXPECT_EQ(ZTDeviceManager::allStatusWithDevices(devices), c.expected) << c.statuses.size();
    }
}

// The summary is recomputed when a device status notification arrives and when a new record joins
// the list. The change notification is posted even when the value stays the same.
TEST_F(ZTDeviceManagerTest, AllStatusFollowsStatusAndListChanges)
{
    insertDevice(QStringLiteral("000000A1"));
    ZTDeviceManagerPtr manager = startManager();
    EXPECT_EQ(manager->allStatus(), 7u) << "a loaded server not yet connected";
    ManagerNotifications notifications;

    const ZTDeviceModelPtr device = manager->devicesList().first();
    device->setStatus(2);
    // The test posts the device notification itself after changing the status, using the device's
    // notificationObject as the object.
    ZTObject::postNotificationName(kZTDeviceStatusChangedNotification, device->notificationObject());
    EXPECT_EQ(manager->allStatus(), 0u);
    EXPECT_EQ(notifications.take(), QStringList{kZTDeviceManagerAllStatusChangedNotification});

    ZTObject::postNotificationName(kZTDeviceStatusChangedNotification, device->notificationObject());
    EXPECT_EQ(notifications.take(), QStringList{kZTDeviceManagerAllStatusChangedNotification}) << "posted unchanged too";

    // A new server joins the list disconnected.
    auto added = std::make_shared<ZTDeviceModel>();
    added->setHexID(QStringLiteral("000000B2"));
    // Inserting the record is enough for the manager to list it; no manager call adds it.
    ASSERT_TRUE(added->insert());
    EXPECT_EQ(manager->devicesList().size(), 2);
    EXPECT_EQ(manager->allStatus(), 7u);
    EXPECT_EQ(notifications.take(), QStringList{kZTDeviceManagerAllStatusChangedNotification});
}

// Sessions made with sessionWithDeviceID register with the current registry, which is the started
// manager, hence a count of three. IDs are compared upper-cased, a lookup by a base class returns
// the first registered match, and a null or empty ID finds the session that has no ID.
TEST_F(ZTDeviceManagerTest, RegistryFindsSessionsByClassAndServer)
{
    ZTDeviceManagerPtr manager = startManager();
    QPointer<ZTDeviceLoginSession> login = ZTDeviceSession::sessionWithDeviceID<ZTDeviceLoginSession>("00a1b2c3");
    QPointer<ZTDeviceSession> plain = ZTDeviceSession::sessionWithDeviceID("00A1B2C3");
    QPointer<ZTDeviceSession> loose = ZTDeviceSession::sessionWithDeviceID(QString());
    EXPECT_EQ(manager->sessionCount(), 3);

    EXPECT_EQ(manager->sessionOfClass<ZTDeviceLoginSession>("00A1B2C3"), login) << "IDs compare upper-cased";
    EXPECT_EQ(manager->sessionOfClass<ZTDeviceSession>("00a1b2c3"), login) << "the first of a common base class";
    EXPECT_EQ(manager->sessionOfClass<ZTDeviceKeepSession>("00A1B2C3"), nullptr);
    EXPECT_EQ(manager->sessionOfClass<ZTDeviceSession>(QString()), loose);
    EXPECT_EQ(manager->sessionOfClass<ZTDeviceSession>(QLatin1String("")), loose);

    // A session that leaves while closing is released later, not inside its close.
    login->close();
    // After close the session is out of the registry at once, but its object is still alive. It is
    // deleted later from the event loop, which qWaitFor runs while it waits.
    EXPECT_FALSE(login.isNull());
    EXPECT_EQ(manager->sessionsWithDeviceID("00A1B2C3"), QList<ZTDeviceSession *>{plain.data()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.isNull(); }, 5000));

    // Removing an open session closes it first.
    manager->removeSession(loose);
    // removeSession closes an open session before dropping it, so it is closing and no longer
    // counted; its deletion also waits for the event loop.
    EXPECT_TRUE(loose->isClosing());
    EXPECT_EQ(manager->sessionCount(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return loose.isNull(); }, 5000));

    // Removing a session that is not held changes nothing.
    auto stranger = std::make_unique<ZTDeviceSession>();
    // Owned by the unique_ptr, so the test deletes it itself. Its ID matches plain's, which shows
    // that removal goes by object and not by ID.
    stranger->setDeviceID(QStringLiteral("00A1B2C3"));
    manager->removeSession(stranger.get());
    EXPECT_EQ(manager->sessionsWithDeviceID("00A1B2C3"), QList<ZTDeviceSession *>{plain.data()});
}

// Four counting sessions: two share a server under differently cased IDs, and one has no ID.
// Removal by ID must close both of that server exactly once and leave the others open.
TEST_F(ZTDeviceManagerTest, RemovingAServersSessionsClosesEachOnceAndCloseLeavesNone)
{
    ZTDeviceManagerPtr manager = startManager();
    auto *first = ZTDeviceSession::sessionWithDeviceID<CountingSession>("000000A1");
    auto *second = ZTDeviceSession::sessionWithDeviceID<CountingSession>("000000a1");
    auto *other = ZTDeviceSession::sessionWithDeviceID<CountingSession>("000000B2");
    auto *loose = ZTDeviceSession::sessionWithDeviceID<CountingSession>(QString());
    // QPointers follow deletion. The raw pointers stay usable below because the sessions are
    // deleted only once qWaitFor runs the event loop.
    const QList<QPointer<CountingSession>> all{first, second, other, loose};

    manager->removeSessionWithDeviceID("000000A1");
    EXPECT_EQ(first->closeCount, 1);
    EXPECT_EQ(second->closeCount, 1);
    EXPECT_EQ(other->closeCount, 0);
    EXPECT_TRUE(manager->sessionsWithDeviceID("000000A1").isEmpty());
    EXPECT_EQ(manager->sessionCount(), 2);

    // Close closes each remaining session once and empties the registry at once; the objects are
    // deleted later.
    manager->close();
    EXPECT_EQ(manager->sessionCount(), 0) << "the registry holds nothing after close";
    EXPECT_EQ(other->closeCount, 1);
    EXPECT_EQ(loose->closeCount, 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(all.cbegin(), all.cend(), [](const auto &session) { return session.isNull(); }); },
        5000))
        << "every session released";
}

// The stored record gets its addresses only in memory. A server reached through the directory's
// addDevice becomes a record that is found by product ID and by its remote IPv4 address, without
// joining devicesMap. A second addDevice for the same endpoint returns that same record.
TEST_F(ZTDeviceManagerTest, LookupsByAddressAndTheTestLoginsDirectory)
{
    insertDevice(QStringLiteral("000000A1"));
    ZTDeviceManagerPtr manager = startManager();
    const ZTDeviceModelPtr stored = manager->devicesList().first();
    stored->setLocalIPv4Address(QStringLiteral("192.168.1.20"));
    stored->setRemoteIPv6Address(QStringLiteral("FE80::1"));

    ZTDeviceEndpoint endpoint;
    endpoint.deviceID = QStringLiteral("00c0ffee");
    endpoint.remoteIPv4Address = QStringLiteral("203.0.113.9");
    endpoint.remotePort = 4001;
    const ZTSessionDevicePtr added = ZTSessionDeviceDirectory::current()->addDevice(endpoint);
    const ZTDeviceModelPtr record = manager->queryDeviceWithProductID(QStringLiteral("00C0FFEE"));
    ASSERT_TRUE(record);
    EXPECT_EQ(added, record);
    EXPECT_EQ(record->hexID(), QStringLiteral("00C0FFEE"));
    EXPECT_EQ(record->remotePort(), 4001);
    EXPECT_FALSE(manager->devicesMap().contains("00C0FFEE")) << "a tried server is known, not added";
    EXPECT_EQ(ZTSessionDeviceDirectory::current()->addDevice(endpoint), added) << "one record per server";

    // Each case gives an address and the record expected from the IPv4, IPv6 and any-address
    // lookups. "fe80::1" finds the record set with "FE80::1", so IPv6 matching ignores case. An
    // unknown or empty address finds nothing.
    const struct
    {
        const char *address;
        ZTDeviceModelPtr v4, v6, any;
    } cases[] = {
        {"192.168.1.20", stored, nullptr, stored},
        {"fe80::1", nullptr, stored, stored},
        {"203.0.113.9", record, nullptr, record},
        {"10.0.0.1", nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const QString address = QString::fromLatin1(c.address);
        EXPECT_EQ(manager->queryDeviceWithIPv4(address), c.v4) << c.address;
        EXPECT_EQ(manager->queryDeviceWithIPv6(address), c.v6) << c.address;
        EXPECT_EQ(manager->queryDeviceWithAddress(address), c.any) << c.address;
        // deviceWithAddress and deviceWithID are the directory-side lookups, and they return the
        // same records as shared session-device pointers.
        EXPECT_EQ(manager->deviceWithAddress(address), ZTSessionDevicePtr(c.any)) << c.address;
    }
    EXPECT_EQ(manager->deviceWithID(QStringLiteral("000000a1")), ZTSessionDevicePtr(stored));
}

// A search for "000000A1" is answered by a reply for "000000a1", so replies are matched
// case-insensitively, and the callback receives that reply's IPv4 address. The reply for another
// server, which carries only an IPv6 address, reaches no callback.
TEST_F(ZTDeviceManagerTest, ALANSearchHearsTheDiscoveryReply)
{
    ZTDeviceManagerPtr manager = startManager();
    QObject receiver;
    QStringList heard;
    ZTLANDeviceFinder::current()->findLANDevice(QStringLiteral("000000A1"), &receiver,
                                                [&](const QString &address) { heard << address; });
    manager->foundDeviceWithProductID(QStringLiteral("000000a1"), QStringLiteral("Front desk"), 0,
                                      QStringLiteral("127.0.0.5"), QString());
    manager->foundDeviceWithProductID(QStringLiteral("000000B2"), QString(), 0, QString(), QStringLiteral("FE80::2"));
    EXPECT_EQ(heard, QStringList{"127.0.0.5"});
}

// remove deletes the manager row and every Device row of the account, tombstones included. The
// fake fax manager is told to forget the faxes of the listed server only, not those of the
// tombstone. A second call finds no row and returns false.
TEST_F(ZTDeviceManagerTest, RemoveDeletesTheAccountsRowsAndForgetsItsFaxes)
{
    insertDevice(QStringLiteral("000000A1"));
    insertDevice(QStringLiteral("000000B2"), true, true);
    insertDevice(QStringLiteral("000000FF"), true, false, kUserID + 1);
    ZTDeviceManagerPtr manager = startManager();

    EXPECT_TRUE(manager->remove());
    EXPECT_EQ(storedManager("DBID"), -1);
    EXPECT_EQ(m_db.dao().countWithTable(kDeviceTable, {}), 1u) << "another account's server stays";
    EXPECT_EQ(m_account->faxes->forgottenDeviceIDs, QStringList{"000000A1"});
    EXPECT_EQ(manager->devicesList().size(), 1) << "the maps are left alone";

    EXPECT_FALSE(manager->remove()) << "no row left to delete";
}

// End to end: the real keep-alive session reaches a test server, registers
// with the manager under the server's ID and drives the summary.
TEST_F(ZTDeviceManagerTest, KeepAliveSessionsRegisterAndEndWithTheManager)
{
    ZTTestTimeScale timeScale(0.05);
    ZTFaxTestServer server;
    ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
    // The device row stores the same digest the server account holds, so the keep-alive login can
    // succeed.
    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    server.addAccount({QStringLiteral("admin"), digest});
    // The row's hexID is the ID the server announces in its greeting, so the keep-alive session
    // registers under the ID used for the lookups below.
    const QString serverID = server.greetingValue(QStringLiteral("SERVER_ID"));
    ASSERT_TRUE(m_db.dao().insertValuesMap({{"UID", kUserID},
                                            {"hexID", serverID},
                                            {"localIPv4Address", "127.0.0.1"},
                                            {"userName", "admin"},
                                            {"userPassword", digest}},
                                           kDeviceTable));
    // The real keep-alive replaces the recorder, after the record is pointed at the test server's
    // port base; TearDown restores the default hook.
    ZTDeviceRecordLinks::shared().keepDevice = [&server](const ZTDeviceModelPtr &device) {
        device->setLocalPortBase(server.servicePortBase());
        ZTDeviceKeepSession::keepDevice(device);
    };

    ZTDeviceManagerPtr manager = startManager();
    // The keep-alive session exists as soon as start returns, so it is looked up without waiting.
    QPointer<ZTDeviceKeepSession> keep = manager->sessionOfClass<ZTDeviceKeepSession>(serverID);
    ASSERT_TRUE(keep);
    EXPECT_TRUE(ZTWaitUntil([&] { return manager->allStatus() == 0; })) << "connected: " << manager->allStatus();
    EXPECT_TRUE(manager->devicesList().first()->isConnected());

    // Pinging every server must reuse the existing keep-alive rather than register a second one.
    manager->pingAllDevice();
    EXPECT_EQ(manager->sessionsWithDeviceID(serverID).size(), 1) << "one keep-alive per server";

    // Close empties the registry at once; the keep-alive object itself is deleted later.
    manager->close();
    EXPECT_EQ(manager->sessionCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keep.isNull(); }, 5000));
}

} // namespace
