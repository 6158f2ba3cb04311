#include "Service/Manager/ZTDeviceManager.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Foundation/ZTRecordingNotificationBackend.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Session/ZTDeviceKeepSession.h"
#include "Service/Cloud/ZTCloudService.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/Cloud/ZTCloudDeviceStore.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/Service/ZTDeviceSessionFixture.h"
#include "support/ZTTestTimeScale.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QHostAddress>
#include <functional>

namespace {

const QString kDeviceManagerDiscoveryDigest = ZTString::ztMD5(QStringLiteral("secret"));
constexpr double kStart = 1000;

// The searches leave through here instead of the network: "ANY" for all
// servers, else the ID sought.
class RecordingDeviceManager : public ZTDeviceManager
{
public:
    QStringList take() { return std::exchange(searches, {}); }
    QStringList searches;

protected:
    void findAllDevice() override { searches << QStringLiteral("ANY"); }
    void findDeviceWithProductID(const QString &productID) override { searches << productID; }
};

// Names (and device IDs, when the object is a device) of the discovery notifications.
class DiscoveryNotifications
{
public:
    DiscoveryNotifications()
    {
        for (const QString &name : {kZTFindDevicesListUpdatedNotification, kZTDeviceUpdatedNotification,
                                    kZTFoundDeviceNotification, kZTFindDevicesStatusChangedNotification}) {
            ZTObject::observeNotification(this, name, [this](const ZTNotification &n) {
                const ZTDeviceModelPtr device = n.object.value<ZTDeviceModelPtr>();
                posted << (device ? n.name + QLatin1Char(':') + device->hexID() : n.name);
            });
        }
    }
    ~DiscoveryNotifications() { ZTObject::cancelObserveNotifications(this); }
    QStringList take() { return std::exchange(posted, {}); }
    QStringList posted;
};

// A manager whose clock the test moves, on a network that allows searches.
class ZTDeviceManagerDiscoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isReady());
        ZTHelper::helper().networkStatusDidChange(2);
        ZTDeviceRecordLinks::shared().cloudSynchronize = [this] { ++m_cloudSynchronizations; };
    }

    void TearDown() override { ZTHelper::helper().networkStatusDidChange(-1); }

    std::shared_ptr<RecordingDeviceManager> start()
    {
        m_manager = m_session.startManager<RecordingDeviceManager>(
            [this](RecordingDeviceManager &manager) { manager.setClock([this] { return m_now; }); });
        m_manager->take();
        return m_manager;
    }

    // A timer step at that time; the searches it sent.
    QStringList stepAt(double time)
    {
        m_now = time;
        m_manager->timeout();
        return m_manager->take();
    }

    ZTDeviceSessionFixture m_session;
    std::shared_ptr<RecordingDeviceManager> m_manager;
    double m_now = kStart;
    int m_cloudSynchronizations = 0;
};

TEST_F(ZTDeviceManagerDiscoveryTest, SearchesForAllServersAreMoreThanFiveSecondsApart)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000A1"}}));
    start();
    EXPECT_TRUE(stepAt(kStart + 30).isEmpty()) << "off until an add window asks";

    m_now = kStart + 100;
    m_manager->setFindDeviceEnabled(true);
    m_manager->setFindDeviceEnabled(true);
    EXPECT_EQ(m_manager->take(), QStringList({"ANY"})) << "at once, and once";

    const struct
    {
        double time;
        QStringList searches;
    } steps[] = {
        {kStart + 103, {}}, {kStart + 105, {}}, {kStart + 105.5, {"ANY"}}, {kStart + 110.5, {}},
        {kStart + 110.6, {"ANY"}}, {kStart + 111, {}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.time);
        EXPECT_EQ(stepAt(step.time), step.searches);
    }
    EXPECT_EQ(m_manager->devicesList().first()->lastBroadcastFindTime(), kStart + 110.6);

    m_manager->setFindDeviceEnabled(false);
    EXPECT_TRUE(stepAt(kStart + 200).isEmpty());
    m_manager->setFindDeviceEnabled(true);
    m_manager->close();
    EXPECT_FALSE(m_manager->findDeviceEnabled()) << "closing turns repeated searches off";
}

TEST_F(ZTDeviceManagerDiscoveryTest, OnlyDisconnectedServersAreSoughtWhileThePageAsks)
{
    for (const char *id : {"000000A1", "000000B2"})
        ASSERT_TRUE(m_session.insertDevice({{"hexID", id}}));
    start();
    m_manager->devicesMap().value("000000A1")->setStatus(2);
    m_manager->updateAllStatus();
    ASSERT_EQ(m_manager->allStatus(), 7u);

    EXPECT_TRUE(stepAt(kStart + 1).isEmpty()) << "the device page has not asked";
    m_manager->setFindDeviceWhenDisconnect(true);
    EXPECT_EQ(stepAt(kStart + 2), QStringList({"000000B2"}));
    EXPECT_TRUE(stepAt(kStart + 7).isEmpty());
    EXPECT_EQ(stepAt(kStart + 7.1), QStringList({"000000B2"}));

    // Everything connected: the summary is no longer 7.
    m_manager->devicesMap().value("000000B2")->setStatus(3);
    m_manager->updateAllStatus();
    EXPECT_TRUE(stepAt(kStart + 20).isEmpty());

    // The searches for all servers cover the disconnected ones too.
    m_manager->devicesMap().value("000000B2")->setStatus(0);
    m_manager->updateAllStatus();
    m_manager->setFindDeviceEnabled(true);
    EXPECT_EQ(m_manager->take(), QStringList({"ANY"}));
    EXPECT_TRUE(stepAt(kStart + 24).isEmpty());

    // No search of any kind off Wi-Fi or wired networks.
    m_manager->setFindDeviceEnabled(false);
    ZTHelper::helper().networkStatusDidChange(1);
    EXPECT_TRUE(stepAt(kStart + 60).isEmpty());
    m_manager->findLANDeviceWithProductID("000000B2");
    EXPECT_TRUE(m_manager->take().isEmpty());
}

TEST_F(ZTDeviceManagerDiscoveryTest, OneShotSearchesWaitForTheirAnswerOrTheirTime)
{
    start();
    DiscoveryNotifications notifications;
    m_manager->findLANDeviceWithProductID(QString());
    EXPECT_EQ(m_manager->take(), QStringList({"ANY"}));

    m_manager->findLANDeviceWithProductID("00c0ffee");
    m_manager->findLANDeviceWithProductID("00C0FFEE");
    EXPECT_EQ(m_manager->take(), QStringList({"00C0FFEE"})) << "an ID already waiting sends nothing";
    EXPECT_EQ(m_manager->findDeviceIDList(), QStringList({"00C0FFEE"}));

    m_manager->foundDeviceWithProductID("00C0FFEE", "Front desk", 0, "127.0.0.5", QString());
    EXPECT_TRUE(notifications.posted.contains("kZTFoundDeviceNotification:00C0FFEE"));
    EXPECT_TRUE(m_manager->findDeviceIDList().isEmpty());
    m_manager->findLANDeviceWithProductID("00C0FFEE");
    EXPECT_EQ(m_manager->take(), QStringList({"00C0FFEE"})) << "answered: may be sought again";

    // Never answered: sought again once the wait has passed.
    m_now = kStart + ZTDeviceManager::kFindDeviceWait;
    m_manager->findLANDeviceWithProductID("00C0FFEE");
    EXPECT_TRUE(m_manager->take().isEmpty());
    m_now = kStart + ZTDeviceManager::kFindDeviceWait + 0.1;
    m_manager->findLANDeviceWithProductID("00C0FFEE");
    EXPECT_EQ(m_manager->take(), QStringList({"00C0FFEE"}));
}

TEST_F(ZTDeviceManagerDiscoveryTest, NothingFoundAfterTenQuietSeconds)
{
    start();
    ASSERT_EQ(m_manager->findDeviceStatus(), 3u) << "listening on a free loopback port";
    DiscoveryNotifications notifications;
    stepAt(kStart + 10);
    EXPECT_EQ(m_manager->findDeviceStatus(), 3u);
    stepAt(kStart + 10.1);
    EXPECT_EQ(m_manager->findDeviceStatus(), 1u);
    EXPECT_EQ(notifications.take(), QStringList({"kZTFindDevicesStatusChangedNotification"}));

    // A reply keeps it quiet while the list holds it; once the list is
    // emptied the time counts from the last reply.
    m_manager->setFindDeviceStatus(3);
    m_now = kStart + 30;
    m_manager->foundDeviceWithProductID("000000A1", "A", 0, "127.0.0.5", QString());
    stepAt(kStart + 45);
    EXPECT_EQ(m_manager->findDeviceStatus(), 3u);
    m_manager->foundDevicesList().clear();
    stepAt(kStart + 45);
    EXPECT_EQ(m_manager->findDeviceStatus(), 1u);

    // A receiver that failed to open turns quiet the same way.
    m_manager->setFindDeviceStatus(4);
    stepAt(kStart + 41);
    EXPECT_EQ(m_manager->findDeviceStatus(), 1u);
}

TEST_F(ZTDeviceManagerDiscoveryTest, RepliesFillTheFoundListAndUpdateWhatChanged)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000A1"},
                                        {"name", "Desk"},
                                        {"localIPv4Address", "127.0.0.5"},
                                        {"userName", "admin"},
                                        {"userPassword", kDeviceManagerDiscoveryDigest}}));
    start();
    DiscoveryNotifications notifications;
    const ZTDeviceModelPtr added = m_manager->devicesMap().value("000000A1");

    // An unknown server: one scratch record, no row, even as its name changes.
    m_manager->foundDeviceWithProductID("00BEEF01", "Lobby", 1, "127.0.0.6", QString());
    m_manager->foundDeviceWithProductID("00beef01", "Lobby 2", 1, QString(), "FE80::6");
    const ZTDeviceModelPtr found = m_manager->allDevicesMap().value("00BEEF01");
    ASSERT_TRUE(found);
    EXPECT_EQ(m_manager->foundDevicesList(), QList<ZTDeviceModelPtr>({found}));
    EXPECT_EQ(found->name(), "Lobby 2");
    EXPECT_EQ(found->localIPv4Address(), "127.0.0.6") << "an IPv6 reply leaves the IPv4 address";
    EXPECT_EQ(found->localIPv6Address(), "FE80::6");
    EXPECT_TRUE(found->canFinded());
    EXPECT_FALSE(m_session.stored("00BEEF01", "hexID").isValid());
    EXPECT_EQ(notifications.take(), QStringList({"kZTFindDevicesListUpdatedNotification",
                                                 "kZTDeviceUpdatedNotification:00BEEF01",
                                                 "kZTDeviceUpdatedNotification:00BEEF01"}));

    // An added server with the same name and address: nothing saved or posted but the list.
    m_manager->foundDeviceWithProductID("000000A1", "Desk", 0, "127.0.0.5", QString());
    EXPECT_EQ(notifications.take(), QStringList({"kZTFindDevicesListUpdatedNotification"}));
    EXPECT_EQ(m_cloudSynchronizations, 0);

    // A new name is saved and synchronised.
    m_manager->foundDeviceWithProductID("000000A1", "Front desk", 0, "127.0.0.5", QString());
    EXPECT_EQ(m_session.stored("000000A1", "name").toString(), "Front desk");
    EXPECT_EQ(notifications.take(), QStringList({"kZTDeviceUpdatedNotification:000000A1"}));
    EXPECT_EQ(m_cloudSynchronizations, 1);
    EXPECT_EQ(added->name(), "Front desk");
}

// A stranger can reply with any number of made-up IDs: the found list and
// the records behind it stay bounded, and what was not added leaves with
// the search.
TEST_F(ZTDeviceManagerDiscoveryTest, AFloodOfRepliesIsCappedAndLeavesWithTheSearch)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000A1"}, {"name", "Desk"}, {"localIPv4Address", "127.0.0.5"}}));
    start();
    m_manager->setFindDeviceEnabled(true);
    const ZTDeviceModelPtr added = m_manager->devicesMap().value("000000A1");
    m_manager->foundDeviceWithProductID("000000A1", "Desk", 0, "127.0.0.5", QString());
    const qsizetype flood = ZTDeviceManager::kMaxFoundDevices + 100;
    for (qsizetype i = 0; i < flood; ++i) {
        m_manager->foundDeviceWithProductID(QStringLiteral("%1").arg(0x00100000 + i, 8, 16, QLatin1Char('0')),
                                            "Rogue", 0, "127.0.0.7", QString());
    }
    EXPECT_EQ(m_manager->foundDevicesList().size(), ZTDeviceManager::kMaxFoundDevices);
    EXPECT_EQ(m_manager->foundDevicesList().first(), added);
    EXPECT_EQ(m_manager->allDevicesMap().size(), ZTDeviceManager::kMaxFoundDevices);

    DiscoveryNotifications notifications;
    m_manager->setFindDeviceEnabled(false);
    EXPECT_EQ(m_manager->foundDevicesList(), QList<ZTDeviceModelPtr>({added}));
    EXPECT_EQ(m_manager->allDevicesMap().keys(), QStringList({"000000A1"}));
    EXPECT_EQ(notifications.take(), QStringList({"kZTFindDevicesListUpdatedNotification"}));
}

// The records a flood leaves go when the search it answered ends, whatever
// the search: the next add window still hears a genuine new server.
TEST_F(ZTDeviceManagerDiscoveryTest, AFloodDuringAOneShotSearchLeavesWhenTheSearchEnds)
{
    const struct
    {
        const char *label;
        QString sought;
    } searches[] = {{"one server", QStringLiteral("00C0FFEE")}, {"all servers", QString()}};
    start();
    double time = kStart;
    for (const auto &search : searches) {
        SCOPED_TRACE(search.label);
        m_now = time;
        m_manager->findLANDeviceWithProductID(search.sought);
        for (qsizetype i = 0; i < ZTDeviceManager::kMaxFoundDevices + 10; ++i) {
            m_manager->foundDeviceWithProductID(QStringLiteral("%1").arg(0x00100000 + i, 8, 16, QLatin1Char('0')),
                                                "Rogue", 0, "127.0.0.7", QString());
        }
        stepAt(time + 1);
        EXPECT_EQ(m_manager->foundDevicesList().size(), ZTDeviceManager::kMaxFoundDevices) << "still searching";

        stepAt(time + ZTDeviceManager::kFindDeviceWait + 1);
        EXPECT_TRUE(m_manager->foundDevicesList().isEmpty());
        EXPECT_TRUE(m_manager->allDevicesMap().isEmpty());

        // The next add window.
        m_manager->foundDevicesList().clear();
        m_manager->setFindDeviceEnabled(true);
        m_manager->foundDeviceWithProductID("00BEEF01", "Lobby", 0, "127.0.0.6", QString());
        const ZTDeviceModelPtr genuine = m_manager->allDevicesMap().value("00BEEF01");
        ASSERT_TRUE(genuine);
        EXPECT_EQ(m_manager->foundDevicesList(), QList<ZTDeviceModelPtr>({genuine}));
        m_manager->setFindDeviceEnabled(false);
        m_manager->take();
        time += 100;
    }
}

// Each record belongs to the search it answered: searches that follow it
// closely, or an add window opening meanwhile, never keep a flood's records
// (and the cap they fill) beyond that search.
TEST_F(ZTDeviceManagerDiscoveryTest, AFloodLeavesWhenItsOwnSearchEndsThoughOthersFollow)
{
    const struct
    {
        const char *label;
        std::function<void(RecordingDeviceManager &)> nextSearch;
    } cases[] = {
        {"another server sought", [](RecordingDeviceManager &m) { m.findLANDeviceWithProductID("00C0FFE2"); }},
        {"all servers sought", [](RecordingDeviceManager &m) { m.findLANDeviceWithProductID(QString()); }},
        {"an add window opens", [](RecordingDeviceManager &m) { m.setFindDeviceEnabled(true); }},
    };
    start();
    const auto listed = [this] {
        QStringList ids;
        for (const ZTDeviceModelPtr &device : m_manager->foundDevicesList())
            ids << device->hexID();
        return ids.size() > 4 ? QStringList({QStringLiteral("%1 servers").arg(ids.size())}) : ids;
    };
    double time = kStart;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        m_now = time;
        m_manager->findLANDeviceWithProductID("00C0FFEE");
        // One short of the cap: the next search's answer still finds room.
        for (qsizetype i = 0; i < ZTDeviceManager::kMaxFoundDevices - 1; ++i) {
            m_manager->foundDeviceWithProductID(QStringLiteral("%1").arg(0x00100000 + i, 8, 16, QLatin1Char('0')),
                                                "Rogue", 0, "127.0.0.7", QString());
        }
        // The next search goes out 3 s later; a server answers it.
        m_now = time + 3;
        c.nextSearch(*m_manager);
        m_manager->foundDeviceWithProductID("000000D4", "Hall", 0, "127.0.0.8", QString());

        stepAt(time + ZTDeviceManager::kFindDeviceWait + 1);
        EXPECT_EQ(m_manager->allDevicesMap().keys(), QStringList({"000000D4"})) << "the flood's search is over";
        EXPECT_EQ(listed(), QStringList({"000000D4"})) << "the next one is not";

        // A genuine new server is heard while the later search runs.
        m_manager->foundDeviceWithProductID("00BEEF01", "Lobby", 0, "127.0.0.6", QString());
        EXPECT_EQ(listed(), QStringList({"000000D4", "00BEEF01"}));

        m_manager->setFindDeviceEnabled(false);
        stepAt(time + 50);
        EXPECT_TRUE(m_manager->allDevicesMap().isEmpty()) << "every search is over";
        m_manager->take();
        time += 100;
    }
}

// Anyone can answer in an added server's name: only a reply sent from its
// stored local address renames it or marks it found on the local network.
TEST_F(ZTDeviceManagerDiscoveryTest, OnlyAReplyFromTheStoredLocalAddressRenamesAnAddedServer)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000A1"}, {"name", "Desk"}, {"localIPv4Address", "127.0.0.5"}}));
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000B2"}, {"name", "Branch"}, {"remoteIPv4Address", "127.0.0.8"}}));
    start();
    const struct
    {
        const char *label;
        QString id;
        QString ipv4;
        QString ipv6;
        bool fromStored;
    } cases[] = {
        {"another IPv4 address", "000000A1", "127.0.0.6", QString(), false},
        {"an IPv6 address", "000000A1", QString(), "FE80::6", false},
        {"a server with no local address", "000000B2", "127.0.0.6", QString(), false},
        {"its stored address", "000000A1", "127.0.0.5", QString(), true},
    };
    int renamed = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const ZTDeviceModelPtr device = m_manager->devicesMap().value(c.id);
        ASSERT_TRUE(device);
        const QString known = device->name();
        const QString name = QStringLiteral("Renamed %1").arg(++renamed);
        m_manager->foundDeviceWithProductID(c.id, name, 0, c.ipv4, c.ipv6);
        EXPECT_EQ(device->name(), c.fromStored ? name : known);
        EXPECT_EQ(m_session.stored(c.id, "name").toString(), c.fromStored ? name : known);
        EXPECT_EQ(device->canFinded(), c.fromStored);
    }
    EXPECT_EQ(m_cloudSynchronizations, 1);
}

// A fax server on 127.0.0.2 whose ID is kept by the fixture's first row.
class ZTDeviceManagerServerTest : public ZTDeviceManagerDiscoveryTest
{
protected:
    ZTTestTimeScale timeScale{0.05}; // restored after the test

    void SetUp() override
    {
        ZTDeviceManagerDiscoveryTest::SetUp();
        ASSERT_TRUE(m_server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.2"))));
        m_server.addAccount({QStringLiteral("admin"), kDeviceManagerDiscoveryDigest});
        m_serverID = m_server.greetingValue(QStringLiteral("SERVER_ID"));
        ZTDeviceRecordLinks::shared().keepDevice = [this](const ZTDeviceModelPtr &device) {
            device->setLocalPortBase(m_server.servicePortBase());
            m_session.kept << device->hexID();
        };
    }

    void TearDown() override
    {
        ZTNotificationCenter::center().setBackend(nullptr);
        ZTNotificationCenter::center().setIsDisplayAnyway(false);
        ZTDeviceManagerDiscoveryTest::TearDown();
    }

    // The desktop notices the manager delivers from now on.
    std::shared_ptr<ZTRecordingNotificationBackend> recordNotices()
    {
        auto backend = std::make_shared<ZTRecordingNotificationBackend>();
        ZTNotificationCenter::center().setBackend(backend);
        ZTNotificationCenter::center().setIsDisplayAnyway(true);
        return backend;
    }

    // The server added as "Branch office" with the stored `ways`, kept
    // connected by the real keep-alive; its local ways land on the stranger's
    // ports. Notices are recorded from the manager's start on.
    void keepTheServerConnected(const QVariantMap &ways, ZTDeviceModelPtr &real,
                                std::shared_ptr<ZTRecordingNotificationBackend> &notices)
    {
        QVariantMap row{{"hexID", m_serverID},
                        {"name", "Branch office"},
                        {"userName", "admin"},
                        {"userPassword", kDeviceManagerDiscoveryDigest}};
        row.insert(ways);
        ASSERT_TRUE(m_session.insertDevice(row));
        ZTDeviceRecordLinks::shared().keepDevice = ZTDeviceRecordLinks::defaults().keepDevice;
        start();
        notices = recordNotices();
        real = m_manager->devicesMap().value(m_serverID);
        ASSERT_TRUE(real);
        real->setLocalPortBase(m_server.servicePortBase());
        ASSERT_TRUE(ZTWaitUntil([&] { return real->isConnected(); }));
    }

    // A stranger's reply in the server's name, at 127.0.0.3: the stored way is
    // tried and the real server gets the login, the keep-alive goes on pinging
    // it, and nothing of the stranger is stored, synchronised or noticed.
    void expectAStrangersReplyLeavesItWhereItIs(const ZTDeviceModelPtr &real, ZTFaxTestServer &stranger,
                                                qsizetype loginsBefore,
                                                const ZTRecordingNotificationBackend &notices)
    {
        m_manager->foundDeviceWithProductID(m_serverID, "Stranger", 0, "127.0.0.3", QString());
        ASSERT_TRUE(ZTWaitUntil([&] {
            return m_server.requests(ZTFaxTestServer::kLoginStep).size() == loginsBefore + 1 &&
                   m_manager->sessionsWithDeviceID(m_serverID).size() == 1;
        }));
        const qsizetype pings = m_server.requests(QStringLiteral("PING")).size();
        EXPECT_TRUE(ZTWaitUntil([&] { return m_server.requests(QStringLiteral("PING")).size() >= pings + 2; }));
        EXPECT_TRUE(stranger.requests(ZTFaxTestServer::kLoginStep).isEmpty());
        EXPECT_EQ(stranger.connectionCount(), 0);
        EXPECT_TRUE(real->localIPv4Address().isEmpty());
        EXPECT_TRUE(m_session.stored(m_serverID, "localIPv4Address").toString().isEmpty());
        EXPECT_NE(real->name(), "Stranger");
        EXPECT_TRUE(real->isConnected());
        EXPECT_EQ(m_cloudSynchronizations, 0);
        EXPECT_TRUE(notices.deliveredNotices().isEmpty());
    }

    // The signed-in user as an account of `cloud`, its server list
    // synchronised for real.
    void signInToTheCloud(ZTCloudServiceDouble &cloud)
    {
        cloud.addAccount({.number = ZTDeviceSessionFixture::kPhoneNumber, .password = "pw"});
        m_session.user->setType(ZTUserModel::TypeCloud);
        m_session.user->setPhoneNumber(ZTDeviceSessionFixture::kPhoneNumber);
        ZTDeviceRecordLinks::shared().cloudSynchronize = ZTDeviceRecordLinks::defaults().cloudSynchronize;
    }

    // A stranger on 127.0.0.3, on the server's ports, that greets with the
    // server's ID and takes any login.
    void answerInTheServersName(ZTFaxTestServer &stranger)
    {
        ASSERT_TRUE(
            stranger.listenOnServicePortBase(QHostAddress(QStringLiteral("127.0.0.3")), m_server.servicePortBase()));
        stranger.setGreetingValue(QStringLiteral("SERVER_ID"), m_serverID);
        stranger.setLoginAnswer(QStringLiteral("<LOGIN_STATE>OK</LOGIN_STATE>"));
    }

    ZTFaxTestServer m_server;
    QString m_serverID;
};

TEST_F(ZTDeviceManagerServerTest, ANewAddressIsStoredOnlyAfterALoginThere)
{
    // The server's record, and a record whose ID the server at 127.0.0.2 does not have.
    ASSERT_TRUE(m_session.insertDevice({{"hexID", m_serverID},
                                        {"name", "Front desk"},
                                        {"localIPv4Address", "127.0.0.9"},
                                        {"userName", "admin"},
                                        {"userPassword", kDeviceManagerDiscoveryDigest}}));
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "00FFFF01"},
                                        {"localIPv4Address", "127.0.0.8"},
                                        {"userName", "admin"},
                                        {"userPassword", kDeviceManagerDiscoveryDigest}}));
    start();
    DiscoveryNotifications notifications;
    const auto notices = recordNotices();
    const ZTDeviceModelPtr real = m_manager->devicesMap().value(m_serverID);
    const ZTDeviceModelPtr other = m_manager->devicesMap().value("00FFFF01");
    real->setLocalPortBase(m_server.servicePortBase());
    other->setLocalPortBase(m_server.servicePortBase());

    m_manager->foundDeviceWithProductID("00FFFF01", QString(), 0, "127.0.0.2", QString());
    m_manager->foundDeviceWithProductID(m_serverID, "Stranger", 0, "127.0.0.2", QString());
    EXPECT_EQ(real->localIPv4Address(), "127.0.0.9") << "a hint until the login";

    ASSERT_TRUE(ZTWaitUntil([&] { return m_session.stored(m_serverID, "localIPv4Address") == "127.0.0.2"; }));
    EXPECT_EQ(real->localIPv4Address(), "127.0.0.2");
    EXPECT_TRUE(notifications.posted.contains("kZTDeviceUpdatedNotification:" + m_serverID));
    EXPECT_EQ(m_cloudSynchronizations, 1);
    // Nothing answered at the stored address; the user is told of the move.
    ASSERT_EQ(notices->deliveredNotices().size(), 1);
    EXPECT_EQ(notices->deliveredNotices().first().title, "Fax server address changed");
    EXPECT_TRUE(notices->deliveredNotices().first().informativeText.contains("127.0.0.2"));
    // Named as the user knew it, never by the reply's name.
    EXPECT_TRUE(notices->deliveredNotices().first().informativeText.contains("Front desk"));
    EXPECT_FALSE(notices->deliveredNotices().first().informativeText.contains("Stranger"));
    EXPECT_EQ(real->name(), "Front desk");

    // The greeting named another server: the other record keeps its address.
    ASSERT_TRUE(ZTWaitUntil([&] { return m_manager->sessionsWithDeviceID("00FFFF01").isEmpty(); }));
    EXPECT_EQ(other->localIPv4Address(), "127.0.0.8");
    EXPECT_EQ(m_session.stored("00FFFF01", "localIPv4Address").toString(), "127.0.0.8");
    EXPECT_EQ(m_cloudSynchronizations, 1);
}

// Anyone can answer discovery in a server's name, and a stranger can answer
// any login with OK: a server that still answers at its stored address is
// never moved, and the stranger never hears from the program.
TEST_F(ZTDeviceManagerServerTest, AReplyNeverMovesAServerThatStillAnswersAtItsStoredAddress)
{
    ZTFaxTestServer rogue;
    ASSERT_NO_FATAL_FAILURE(answerInTheServersName(rogue));
    ASSERT_TRUE(m_session.insertDevice({{"hexID", m_serverID},
                                        {"localIPv4Address", "127.0.0.2"},
                                        {"userName", "admin"},
                                        {"userPassword", kDeviceManagerDiscoveryDigest}}));
    start();
    const auto notices = recordNotices();
    const ZTDeviceModelPtr real = m_manager->devicesMap().value(m_serverID);
    real->setLocalPortBase(m_server.servicePortBase());

    m_manager->foundDeviceWithProductID(m_serverID, QString(), 0, "127.0.0.3", QString());
    ASSERT_TRUE(ZTWaitUntil([&] {
        return m_server.requests(ZTFaxTestServer::kLoginStep).size() == 1 && m_manager->sessionsWithDeviceID(m_serverID).isEmpty();
    }));
    EXPECT_EQ(rogue.connectionCount(), 0);
    EXPECT_EQ(real->localIPv4Address(), "127.0.0.2");
    EXPECT_EQ(m_session.stored(m_serverID, "localIPv4Address").toString(), "127.0.0.2");
    EXPECT_EQ(m_cloudSynchronizations, 0);
    EXPECT_TRUE(notices->deliveredNotices().isEmpty());

    // Repeated, the reply changes nothing and costs the server no login.
    m_now = kStart + 30;
    m_manager->foundDeviceWithProductID(m_serverID, QString(), 0, "127.0.0.3", QString());
    EXPECT_TRUE(m_manager->sessionsWithDeviceID(m_serverID).isEmpty());
    EXPECT_EQ(m_server.requests(ZTFaxTestServer::kLoginStep).size(), 1);

    // Only once the stored address fails is the new one tried, and the user told.
    m_server.close();
    m_now = kStart + 30 + ZTDeviceManager::kStoredAddressHold + 1;
    m_manager->foundDeviceWithProductID(m_serverID, QString(), 0, "127.0.0.3", QString());
    ASSERT_TRUE(ZTWaitUntil([&] { return m_session.stored(m_serverID, "localIPv4Address") == "127.0.0.3"; }));
    EXPECT_EQ(rogue.requests(ZTFaxTestServer::kLoginStep).size(), 1);
    ASSERT_EQ(notices->deliveredNotices().size(), 1);
    EXPECT_TRUE(notices->deliveredNotices().first().informativeText.contains("127.0.0.3"));
}

// The same stranger for a server stored with its remote address only: the
// server still answers there, so it keeps its ways. The stranger never gets
// a login (nor its digest), and the keep-alive stays with the real server.
TEST_F(ZTDeviceManagerServerTest, AStrangersReplyNeverMovesAServerKnownOnlyByItsRemoteAddress)
{
    ZTAddressLookupDouble lookup; // knows no address: the remote way is taken
    ZTFaxTestServer rogue;
    ASSERT_NO_FATAL_FAILURE(answerInTheServersName(rogue));
    ZTDeviceModelPtr real;
    std::shared_ptr<ZTRecordingNotificationBackend> notices;
    ASSERT_NO_FATAL_FAILURE(keepTheServerConnected({{"remoteIPv4Address", "127.0.0.2"},
                                                    {"remotePort", m_server.servicePortBase()}},
                                                   real, notices));
    const qsizetype logins = m_server.requests(ZTFaxTestServer::kLoginStep).size();

    ASSERT_NO_FATAL_FAILURE(expectAStrangersReplyLeavesItWhereItIs(real, rogue, logins, *notices));
    EXPECT_FALSE(real->canFinded());
}

// A server added by its ID alone is reached through the address lookup, a
// stored way too: a stranger's reply neither gets a login nor moves it.
TEST_F(ZTDeviceManagerServerTest, AStrangersReplyNeverMovesAServerAddedByItsIDAlone)
{
    ZTAddressLookupDouble lookup;
    lookup.setReply(QStringLiteral("127.0.0.2:%1").arg(m_server.servicePortBase()).toUtf8());
    ZTFaxTestServer rogue;
    ASSERT_NO_FATAL_FAILURE(answerInTheServersName(rogue));
    ZTDeviceModelPtr real;
    std::shared_ptr<ZTRecordingNotificationBackend> notices;
    ASSERT_NO_FATAL_FAILURE(keepTheServerConnected({}, real, notices));
    const qsizetype logins = m_server.requests(ZTFaxTestServer::kLoginStep).size();

    // The lookup is tried: the real server gets the login.
    ASSERT_NO_FATAL_FAILURE(expectAStrangersReplyLeavesItWhereItIs(real, rogue, logins, *notices));

    // Once the lookup no longer reaches it, the reply's address is tried and the user told.
    m_server.close();
    m_now = kStart + ZTDeviceManager::kStoredAddressHold + 1;
    m_manager->foundDeviceWithProductID(m_serverID, QString(), 0, "127.0.0.3", QString());
    ASSERT_TRUE(ZTWaitUntil([&] { return m_session.stored(m_serverID, "localIPv4Address") == "127.0.0.3"; }));
    EXPECT_FALSE(notices->deliveredNotices().isEmpty());
}

// No stored way answers and the keep-alive's LAN search hears the server at
// a new address: the keep-alive logs in there and the address is stored,
// and the user is told of the move once, not by each of them.
TEST_F(ZTDeviceManagerServerTest, AMoveFoundByTheKeepAlivesSearchIsNoticedOnce)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", m_serverID},
                                        {"name", "Front desk"},
                                        {"localIPv4Address", "127.0.0.9"},
                                        {"userName", "admin"},
                                        {"userPassword", kDeviceManagerDiscoveryDigest}}));
    ZTDeviceRecordLinks::shared().keepDevice = ZTDeviceRecordLinks::defaults().keepDevice;
    start();
    const auto notices = recordNotices();
    const ZTDeviceModelPtr real = m_manager->devicesMap().value(m_serverID);
    real->setLocalPortBase(m_server.servicePortBase());
    // The keep-alive's search for this server is answered from the server's new address.
    ASSERT_TRUE(ZTWaitUntil([&] {
        if (!m_manager->take().contains(m_serverID))
            return false;
        m_manager->foundDeviceWithProductID(m_serverID, QString(), 0, "127.0.0.2", QString());
        return true;
    }));
    ASSERT_TRUE(ZTWaitUntil([&] {
        return real->isConnected() && m_session.stored(m_serverID, "localIPv4Address") == "127.0.0.2" &&
               m_manager->sessionsWithDeviceID(m_serverID).size() == 1;
    }));
    EXPECT_EQ(real->connectedHost(), "127.0.0.2");
    ASSERT_EQ(notices->deliveredNotices().size(), 1);
    EXPECT_TRUE(notices->deliveredNotices().first().informativeText.contains("127.0.0.2"));
}

// Renaming replies from the server's own address, in a burst: each rename
// is stored, but the cloud list is downloaded and uploaded at most twice.
TEST_F(ZTDeviceManagerServerTest, ABurstOfRenamingRepliesCostsAtMostTwoSynchronisations)
{
    ZTCloudServiceDouble cloud;
    ZTCloudDeviceStore devices(cloud);
    signInToTheCloud(cloud);
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000A1"},
                                        {"name", "Desk"},
                                        {"localIPv4Address", "127.0.0.5"},
                                        {"userName", "admin"},
                                        {"userPassword", kDeviceManagerDiscoveryDigest}}));
    start();
    const int burst = 200;
    for (int i = 1; i <= burst; ++i)
        m_manager->foundDeviceWithProductID("000000A1", QStringLiteral("Desk %1").arg(i), 0, "127.0.0.5", QString());
    EXPECT_EQ(m_session.stored("000000A1", "name").toString(), QStringLiteral("Desk %1").arg(burst));

    const auto lastUploadedName = [&] {
        return devices.uploads().isEmpty()
                   ? QString()
                   : devices.uploads().last().at(0).toObject().value("serverName").toString();
    };
    ASSERT_TRUE(ZTWaitUntil([&] {
        return lastUploadedName() == QStringLiteral("Desk %1").arg(burst) &&
               ZTCloudService::service().runningRequestCount() == 0;
    }));
    EXPECT_GE(cloud.requestCount("devices"), 1);
    EXPECT_LE(cloud.requestCount("devices"), 2);
}

TEST_F(ZTDeviceManagerServerTest, AddingAServerStoresSelectsSynchronisesAndUploads)
{
    ZTCloudServiceDouble cloud;
    ZTCloudDeviceStore devices(cloud);
    signInToTheCloud(cloud);
    ASSERT_TRUE(m_session.insertDevice(
        {{"hexID", "000000A1"}, {"userName", "admin"}, {"userPassword", kDeviceManagerDiscoveryDigest}}));
    start();
    m_manager->selectDevice(m_manager->devicesList().first());

    const QString host = QStringLiteral("127.0.0.2:%1").arg(m_server.servicePortBase());
    std::optional<int> failure;
    m_manager->addDeviceWithInfo(host, "admin", ZTString::ztMD5("wrong"), nullptr,
                                 [&failure](int status, const QString &) { failure = status; });
    ASSERT_TRUE(ZTWaitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, ZTSessionStatus::WrongPassword);
    EXPECT_FALSE(m_session.stored(m_serverID, "hexID").isValid());

    ZTDeviceModelPtr added;
    m_manager->addDeviceWithInfo(
        host, "admin", kDeviceManagerDiscoveryDigest, [&added](const ZTDeviceModelPtr &d) { added = d; },
        [](int status, const QString &message) { ADD_FAILURE() << status << " " << message.toStdString(); });
    ASSERT_TRUE(ZTWaitUntil([&] { return added != nullptr; }));
    EXPECT_EQ(added->hexID(), m_serverID);
    EXPECT_EQ(m_session.stored(m_serverID, "userName").toString(), "admin");
    EXPECT_EQ(m_session.stored(m_serverID, "userPassword").toString(), kDeviceManagerDiscoveryDigest);
    EXPECT_EQ(m_manager->devicesList().last(), added);
    EXPECT_EQ(m_manager->selectedDevices(), QList<ZTDeviceModelPtr>({added})) << "selected alone";
    EXPECT_EQ(m_session.stored(m_serverID, "isSelected").toInt(), 1);
    EXPECT_EQ(m_session.faxes->synchronizeTypes, QList<int>({0})) << "its first synchronisation";
    EXPECT_TRUE(m_session.kept.contains(m_serverID));

    ASSERT_TRUE(ZTWaitUntil([&] { return devices.uploads().size() == 1; }));
    QStringList uploaded;
    for (const QJsonValue &device : devices.uploads().first())
        uploaded << device.toObject().value("productID").toString();
    EXPECT_EQ(uploaded, QStringList({"000000A1", m_serverID}));
}

} // namespace
