#include "ZTUserSessionFixture.h"

#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Service/User/ZTUserSession.h"

namespace {

using ZTUserSessionTest = ZTUserSessionFixture;

// Records the logout notifications, with what the managers had done by then.
class LogoutNotices
{
public:
    explicit LogoutNotices(QStringList &events)
    {
        for (const QString &name : {kZTUserWillLogoutNotificaton, kZTUserDidLogoutNotificaton}) {
            ZTObject::observeNotification(this, name, [&events, name](const ZTNotification &notification) {
                events << name;
                EXPECT_FALSE(notification.object.isValid());
            });
        }
    }
    ~LogoutNotices() { ZTObject::cancelObserveNotifications(this); }
};

TEST_F(ZTUserSessionTest, LogoutAnnouncesItselfThenClosesTheManagersAndClearsTheSession)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");
    const ZTUserModelPtr model = typed("alice", "secret");
    model->setIsAutoLogin(true);
    ASSERT_EQ(login(model)->code, 0u);
    ASSERT_EQ(storedText(alice->DBID(), "isAutoLogin"), "1");
    LogoutNotices notices(events);
    events.clear();

    alice->logout();

    EXPECT_EQ(events, QStringList({kZTUserWillLogoutNotificaton, kZTUserDidLogoutNotificaton, "alice device close",
                                   "alice fax close"}));
    EXPECT_FALSE(alice->isLogged());
    EXPECT_EQ(m_db.dao().user(), nullptr);
    EXPECT_EQ(m_db.dao().faxManager(), nullptr);
    EXPECT_EQ(m_db.dao().deviceManager(), nullptr);
    EXPECT_EQ(storedText(alice->DBID(), "isAutoLogin"), "0");
    // A local account keeps its password.
    EXPECT_EQ(storedText(alice->DBID(), "password"), "'" + ZTString::aes128Encrypt("secret") + "'");
}

// Clearing all data while an account is logged in: the account is logged
// out while its database is still there, so no manager or session runs over
// the removed one.
TEST_F(ZTUserSessionTest, ClearingAllDataLogsTheAccountOutFirst)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");
    ASSERT_EQ(login(typed("alice", "secret"))->code, 0u);
    ASSERT_TRUE(alice->isLogged());
    LogoutNotices notices(events);
    bool databaseThereAtLogout = false;
    ZTObject::observeNotification(this, kZTUserWillLogoutNotificaton, [&](const ZTNotification &) {
        databaseThereAtLogout = m_db.dao().tableAlreadyExisted(QStringLiteral("User"));
    });
    bool ready = false;
    ZTObject::observeNotification(this, kZTDAOStatusDidChangeNotification, [&](const ZTNotification &) {
        ready = m_db.dao().status() == ZTDAO::StatusReady;
    });
    events.clear();

    m_db.dao().cleanUpData();
    ASSERT_TRUE(ZTWaitUntil([&] { return ready; }, 15000));
    ZTObject::cancelObserveNotifications(this);

    EXPECT_TRUE(databaseThereAtLogout);
    EXPECT_EQ(events, QStringList({kZTUserWillLogoutNotificaton, kZTUserDidLogoutNotificaton, "alice device close",
                                   "alice fax close"}));
    EXPECT_FALSE(alice->isLogged());
    EXPECT_EQ(m_db.dao().user(), nullptr);
    EXPECT_EQ(m_db.dao().faxManager(), nullptr);
    EXPECT_EQ(m_db.dao().deviceManager(), nullptr);
}

TEST_F(ZTUserSessionTest, ASecondLoginClosesTheFirstSessionBeforeTheNewOneStarts)
{
    localAccount("alice", "secret");
    localAccount("bob", "secret");
    const auto first = login(typed("alice", "secret"));
    ASSERT_EQ(first->code, 0u);
    LogoutNotices notices(events);
    events.clear();

    const auto second = login(typed("bob", "secret"));

    ASSERT_EQ(second->code, 0u);
    EXPECT_EQ(events, QStringList({kZTUserWillLogoutNotificaton, kZTUserDidLogoutNotificaton, "alice device close",
                                   "alice fax close", "bob device start", "bob fax start"}));
    EXPECT_FALSE(first->user->isLogged());
    EXPECT_EQ(m_db.dao().user(), second->user);
    EXPECT_EQ(m_db.dao().faxManager(), faxManagers.last());
}

TEST_F(ZTUserSessionTest, LoadDataStartsTheSessionOnce)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");

    EXPECT_FALSE(ZTUserModel::newUser()->loadData()); // no row, no session
    EXPECT_TRUE(alice->loadData());
    EXPECT_TRUE(alice->loadData());

    EXPECT_EQ(faxManagers.size(), 1);
    EXPECT_EQ(faxManagers.first()->startCount, 1);
    EXPECT_EQ(deviceManagers.first()->startCount, 1);
    EXPECT_EQ(m_db.dao().user(), alice);
}

TEST_F(ZTUserSessionTest, ASessionWithoutItsManagersDoesNotStart)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");
    ZTSessionManagerFactory::setMaker([](const ZTUserModelPtr &) {
        return ZTSessionManagers{std::make_shared<ZTFakeFaxManager>(), nullptr};
    });

    EXPECT_FALSE(alice->loadData());
    EXPECT_FALSE(alice->isLogged());
    EXPECT_EQ(m_db.dao().user(), nullptr);
    EXPECT_EQ(m_db.dao().faxManager(), nullptr);

    const auto outcome = login(typed("alice", "secret"));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->code, 1u); // never a success without a session
}

TEST_F(ZTUserSessionTest, TheDefaultMakerRunsTheAccountsStoredDeviceManager)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");
    auto fax = std::make_shared<ZTFakeFaxManager>();
    ZTSessionManagerFactory::setMaker([fax](const ZTUserModelPtr &user) {
        ZTSessionManagers managers = ZTSessionManagerFactory::defaultMaker()(user);
        managers.faxManager = fax;
        return managers;
    });

    ASSERT_TRUE(alice->loadData());

    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->DBID(), alice->DBID());
    EXPECT_TRUE(manager->isRunning());
    EXPECT_EQ(fax->startCount, 1);
    alice->logout();
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(fax->closeCount, 1);
    EXPECT_EQ(ZTDeviceManager::manager(), nullptr);
}

TEST_F(ZTUserSessionTest, ByDefaultTheSessionRunsTheRealManagers)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");
    ZTSessionManagerFactory::setMaker({});

    const auto outcome = login(typed("alice", "secret"));

    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->code, 0u);
    ASSERT_TRUE(ZTFaxManager::manager());
    ASSERT_TRUE(ZTDeviceManager::manager());
    EXPECT_EQ(m_db.dao().faxManager().get(), ZTFaxManager::manager());
    EXPECT_EQ(ZTDeviceManager::manager()->DBID(), alice->DBID());
    EXPECT_TRUE(ZTDeviceManager::manager()->isRunning());
    const ZTFaxManagerInterfacePtr fax = m_db.dao().faxManager();

    alice->logout();

    EXPECT_TRUE(static_cast<ZTFaxManager *>(fax.get())->isClose());
    EXPECT_EQ(ZTFaxManager::manager(), nullptr);
    EXPECT_EQ(ZTDeviceManager::manager(), nullptr);
}

TEST_F(ZTUserSessionTest, TheSessionLoadsOnlyItsAccountsContacts)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");
    const ZTUserModelPtr bob = localAccount("bob", "secret");
    ASSERT_TRUE(alice->loadData());
    auto contact = std::make_shared<ZTContactsModel>();
    contact->setFirstName(QStringLiteral("Carol"));
    ASSERT_TRUE(contact->insert());
    alice->logout();
    EXPECT_TRUE(m_db.dao().contactsList().isEmpty());

    ASSERT_TRUE(bob->loadData());
    EXPECT_TRUE(m_db.dao().contactsList().isEmpty());
    bob->logout();
    ASSERT_TRUE(alice->loadData());
    ASSERT_EQ(m_db.dao().contactsList().size(), 1);
    EXPECT_EQ(m_db.dao().contactsList().first()->firstName(), "Carol");
}

} // namespace
