#include "ZTUserSessionFixture.h"

#include "Model/Contacts/ZTContactsNumberIndex.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Service/User/ZTUserSession.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Model/Fax/ZTFaxFiles.h"

#include <QDateTime>
#include <QFile>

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

// The sender lookup's index holds the numbers of the book it was built
// from: a sign-out lets go of them (nothing looks a number up afterwards to
// rebuild it), and the next account's lookups see only its own numbers.
TEST_F(ZTUserSessionTest, SigningOutLetsGoOfTheSenderLookupsNumbers)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");
    const ZTUserModelPtr bob = localAccount("bob", "secret");
    const auto addContact = [](const QString &name, const QString &number) {
        auto contact = std::make_shared<ZTContactsModel>();
        contact->setFirstName(name);
        auto phone = std::make_shared<ZTContactsPhoneModel>();
        phone->setNumber(number);
        contact->phoneList().append(phone);
        EXPECT_TRUE(contact->insert()) << qPrintable(name);
        return std::weak_ptr<ZTContactsPhoneModel>(phone);
    };
    const auto lookup = [](const QString &ending) {
        QStringList found;
        for (const ZTContactsModelPtr &contact : ZTContactsModel::getContactsWithPhoneNumber(ending))
            found << contact->firstName();
        return found;
    };
    ASSERT_TRUE(bob->loadData());
    addContact("Dora", "7771234");
    bob->logout();

    ASSERT_TRUE(alice->loadData());
    const std::weak_ptr<ZTContactsPhoneModel> carols = addContact("Carol", "5551234");
    addContact("Erin", "5554321");
    EXPECT_EQ(lookup("1234"), QStringList{"Carol"});
    EXPECT_EQ(ZTContactsNumberIndex::size(), 2);
    alice->logout();
    EXPECT_EQ(ZTContactsNumberIndex::size(), 0);
    EXPECT_TRUE(carols.expired()) << "a signed-out account's number is still held";

    ASSERT_TRUE(bob->loadData());
    EXPECT_EQ(ZTContactsNumberIndex::size(), 0) << "nothing looked up yet";
    EXPECT_EQ(lookup("1234"), QStringList{"Dora"});
    EXPECT_TRUE(lookup("4321").isEmpty());
    EXPECT_EQ(ZTContactsNumberIndex::size(), 1);
}

// Outbox files that a send cut off at an earlier run left without a row
// are swept at sign-in. The outbox folder is every account's: a file any
// account's row names stays, and so does one a send of this run has claimed.
TEST_F(ZTUserSessionTest, SigningInSweepsOutboxFilesNoRowNamesAndKeepsTheRest)
{
    const ZTUserModelPtr alice = localAccount("alice", "secret");
    const ZTUserModelPtr bob = localAccount("bob", "secret");
    const auto path = [](const QString &fileID, const char *extension) {
        return ZTFileHelper::outboxFaxFilePathWithFileID(fileID) + QLatin1String(extension);
    };
    const auto writeFiles = [&](const QString &fileID) {
        EXPECT_TRUE(ZTWriteToFile(QByteArray("fax"), path(fileID, ".fax")));
        EXPECT_TRUE(ZTWriteToFile(QByteArray("thumbnails"), path(fileID, ".thum")));
    };
    const auto storeRow = [&](const ZTUserModelPtr &owner, const QString &fileID) {
        const ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("555"), QString(), nullptr);
        fax->setUID(owner->DBID());
        fax->setFileID(fileID);
        EXPECT_TRUE(fax->insert());
    };
    // Written, the rows never stored; a name claimed, never written.
    const QString written = QStringLiteral("2025/0301/2025030112000000");
    const QString claimedOnly = QStringLiteral("2025/0301/2025030112000050");
    writeFiles(written);
    ASSERT_TRUE(ZTWriteToFile(QByteArray(), path(claimedOnly, ".fax")));
    // Rows of this account and of another one.
    const QString alices = QStringLiteral("2025/0302/2025030209000000");
    const QString bobs = QStringLiteral("2025/0303/2025030309000000");
    writeFiles(alices);
    writeFiles(bobs);
    storeRow(alice, alices);
    storeRow(bob, bobs);
    // A send of this run with its name claimed, its rows not stored yet.
    const QString sending = ZTFaxModel::newOutboxFaxFileID();
    ASSERT_FALSE(sending.isEmpty());
    // Not a fax file of this layout: the earlier unencrypted one.
    const QString plain = ZTFileHelper::outboxFaxFilePathWithFileID(QStringLiteral("2025/0304/2025030400000000"));
    ASSERT_TRUE(ZTWriteToFile(QByteArray("tiff"), plain));

    ASSERT_EQ(login(typed("alice", "secret"))->code, 0u);
    EXPECT_TRUE(ZTWaitUntil(
        [&] {
            return !QFile::exists(path(written, ".fax")) && !QFile::exists(path(written, ".thum")) &&
                   !QFile::exists(path(claimedOnly, ".fax"));
        },
        10000));
    for (const QString &kept : {alices, bobs}) {
        EXPECT_TRUE(QFile::exists(path(kept, ".fax"))) << qPrintable(kept);
        EXPECT_TRUE(QFile::exists(path(kept, ".thum"))) << qPrintable(kept);
    }
    EXPECT_TRUE(QFile::exists(path(sending, ".fax"))) << "a send of this run keeps its name";
    EXPECT_TRUE(QFile::exists(plain));
    ZTFaxFiles::removeFiles(ZTFileHelper::outboxFaxFilePathWithFileID(sending));
}

// Outbox files written before the store was made belong to a store set
// aside, whose rows the sweep cannot read: a copy kept aside whose outbox was
// moved back by hand (a move keeps the files' times), or one a set-aside
// that failed half-way left behind. The sweep leaves them all; a file
// written under this store, which no row names, still goes.
TEST_F(ZTUserSessionTest, SigningInNeverSweepsOutboxFilesWrittenBeforeTheStoreWasMade)
{
    localAccount("alice", "secret");
    const auto path = [](const QString &fileID, const char *extension) {
        return ZTFileHelper::outboxFaxFilePathWithFileID(fileID) + QLatin1String(extension);
    };
    const QDateTime beforeTheStore = QDateTime::currentDateTime().addSecs(-3600);
    const auto writeFile = [&](const QString &fileID, const char *extension, bool early) {
        ASSERT_TRUE(ZTWriteToFile(QByteArray("written"), path(fileID, extension)));
        if (early) {
            QFile file(path(fileID, extension));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(beforeTheStore, QFileDevice::FileModificationTime));
        }
    };
    // Both files, only the fax file, only the thumbnails, of the other store;
    // a pair of which only the thumbnails are old still belongs to it.
    const QString both = QStringLiteral("2025/0301/2025030112000000");
    const QString faxOnly = QStringLiteral("2025/0302/2025030212000000");
    const QString thumbnailsOnly = QStringLiteral("2025/0303/2025030312000000");
    const QString mixed = QStringLiteral("2025/0304/2025030412000000");
    writeFile(both, ".fax", true);
    writeFile(both, ".thum", true);
    writeFile(faxOnly, ".fax", true);
    writeFile(thumbnailsOnly, ".thum", true);
    writeFile(mixed, ".fax", false);
    writeFile(mixed, ".thum", true);
    const QString ofThisStore = QStringLiteral("2025/0305/2025030512000000");
    writeFile(ofThisStore, ".fax", false);
    writeFile(ofThisStore, ".thum", false);

    ASSERT_EQ(login(typed("alice", "secret"))->code, 0u);
    ASSERT_TRUE(ZTWaitUntil(
        [&] { return !QFile::exists(path(ofThisStore, ".fax")) && !QFile::exists(path(ofThisStore, ".thum")); },
        10000))
        << "the sweep has run";
    for (const QString &kept : {path(both, ".fax"), path(both, ".thum"), path(faxOnly, ".fax"),
                                path(thumbnailsOnly, ".thum"), path(mixed, ".fax"), path(mixed, ".thum")})
        EXPECT_TRUE(QFile::exists(kept)) << qPrintable(kept);
}

} // namespace
