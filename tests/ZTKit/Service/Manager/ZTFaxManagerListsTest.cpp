/*
 * Tests the list side of ZTFaxManager against a seeded Fax table. It covers reloading and paging
 * the inbox, outbox, recycle bin and favourites lists, inserting into and removing from them, the
 * hold each list keeps on a fax, and the map of loaded faxes. ListScreens stands in for the
 * screens: it answers each insert announcement with insertFax and records the paging notifications
 * as "name:listType" strings. The list types seen are 1 for the inbox, 2 for the outbox, 4 for the
 * bin and 8 for favourites. The fixture seeds every row in one transaction before it creates the
 * manager, so each test starts from the same data and an empty map.
 */
#include "Service/Manager/ZTFaxManager.h"

#include "Database/ZTSQLiteResultSet.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Hex IDs of the account's two servers; the seeded faxes refer to them through deviceHexID.
const QString kA = QStringLiteral("AA01");
const QString kB = QStringLiteral("BB02");

// The list screens: every insert announcement is answered with insertFax at
// once, as the screens do, and the list notifications are recorded.
class ListScreens
{
public:
    // Connects each insert announcement to insertFax for its list and counts the announcements.
    // Each paging notification is recorded together with the list type carried as its object.
    explicit ListScreens(ZTFaxManager &manager) : m_manager(manager)
    {
        const QList<QPair<QString, quint64>> inserts = {
            {kZTInboxFaxInsertNotificaion, ZTFaxManager::ListInbox},
            {kZTOutboxFaxInsertNotificaion, ZTFaxManager::ListOutbox},
            {kZTDeletedFaxInsertNotificaion, ZTFaxManager::ListDeleted},
            {kZTFavoriteFaxInsertNotificaion, ZTFaxManager::ListFavorite},
        };
        for (const auto &[name, type] : inserts) {
            // The init-capture copies the binding into the lambda, which outlives the loop.
            ZTObject::observeNotification(this, name, [this, type = type](const ZTNotification &n) {
                ++announced;
                m_manager.insertFax(n.object.value<ZTFaxModelPtr>(), type);
            });
        }
        const QList<QPair<QString, QString>> lists = {
            {kZTFaxsWillLoadMoreNotification, QStringLiteral("will")},
            {kZTFaxsDidLoadMoreNotification, QStringLiteral("did")},
            {kZTFaxsDidNoMoreNotification, QStringLiteral("noMore")},
            {kZTFaxsDidRemoveAllNotification, QStringLiteral("removeAll")},
        };
        for (const auto &[name, shortName] : lists) {
            ZTObject::observeNotification(this, name, [this, shortName = shortName](const ZTNotification &n) {
                events << QStringLiteral("%1:%2").arg(shortName).arg(n.object.toULongLong());
                // Every paging notification must carry a valid type object for the list type it
                // names.
                EXPECT_TRUE(ZTFaxManager::listTypeObject(n.object, n.object.toULongLong()));
            });
        }
    }
    // Cancelling stops the lambdas, which capture this and the manager reference, once the screens
    // are gone.
    ~ListScreens() { ZTObject::cancelObserveNotifications(this); }

    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
    int announced = 0;

private:
    ZTFaxManager &m_manager;
};

// About 60 faxes over two servers of account 7 (and one of another account).
class ZTFaxManagerListsTest : public ::testing::Test
{
protected:
    // Both servers are selected with selectedAll set. Seeding inside one transaction commits the
    // 67 rows together, and creating the manager afterwards keeps every seeded fax out of its map.
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isReady());
        m_account.emplace(m_db, 7, ZTLoggedInAccount::DeviceManager);
        m_a = m_account->devices->addSelectedDevice(kA);
        m_b = m_account->devices->addSelectedDevice(kB);
        m_account->devices->selectedAll = true;
        ASSERT_TRUE(m_db.dao().database().beginTransaction());
        seed();
        ASSERT_TRUE(m_db.dao().database().commit());
        // The manager starts with an empty identity map, as a new session does.
        m_manager = std::make_shared<ZTFaxManager>();
        m_db.dao().setFaxManager(m_manager);
        m_screens = std::make_unique<ListScreens>(*m_manager);
    }

    void TearDown() override
    {
        m_screens.reset();
        m_manager->close();
        m_account.reset();
    }


    // Changes the fake account's selection to this single server.
    void selectOnly(const ZTDeviceModelPtr &device) { m_account->devices->selectDevice(device); }

    // Inserts through the model, gives each fax the next task ID, and returns the database ID it
    // was assigned; uid 7 is the fixture account.
    qint64 store(quint64 type, const QString &device, qint32 status, quint64 dateTime, qint64 uid = 7)
    {
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setUID(uid);
        fax->setType(type);
        fax->setDeviceHexID(device);
        fax->setTaskID(++m_taskID);
        fax->setStatus(status);
        fax->setDateTime(dateTime);
        EXPECT_TRUE(fax->insert());
        return fax->DBID();
    }

    // Writes columns straight to the row, leaving any model already in memory unchanged.
    void update(qint64 DBID, const QVariantMap &values)
    {
        EXPECT_TRUE(m_db.dao().updateValuesMap(values, QStringLiteral("Fax"), QVariantMap{{"DBID", DBID}}));
    }

    void seed()
    {
        // Inbox: 25 of A and 15 of B, interleaved in time; two more of A in the recycle bin.
        for (int i = 0; i < 40; ++i) {
            // i % 8 < 5 picks A for five of every eight, so the 40 faxes dated 10000 to 10039
            // split into 25 for A and 15 for B.
            const QString device = i % 8 < 5 ? kA : kB;
            const qint64 id = store(ZTFaxModel::TypeInbox, device, ZTFaxModel::StatusUnread, 10000 + i);
            (device == kA ? m_inboxA : m_inboxB) << id;
        }
        for (int i = 0; i < 2; ++i) {
            // Two read faxes of A, dated 9000 and 9001, are moved to the bin at 500 and 501, older
            // than every listed date.
            const qint64 id = store(ZTFaxModel::TypeInbox, kA, ZTFaxModel::StatusRead, 9000 + i);
            update(id, {{"isDeleted", 1}, {"deleteTime", 500 + i}});
            m_deleted << id;
        }
        // Outbox of A: sending and finished faxes interleaved; B has a few.
        for (int i = 0; i < 20; ++i) {
            // i % 5 of 3 or 4 marks a finished fax, so 8 of the 20 finish. The odd ones fail and
            // the even ones are sent, and the other 12 wait.
            const bool finished = i % 5 >= 3; // 12 sending, 8 finished
            const qint32 status = finished ? (i % 2 ? ZTFaxModel::StatusFailed : ZTFaxModel::StatusSent)
                                           : ZTFaxModel::StatusWaiting;
            const qint64 id = store(ZTFaxModel::TypeOutbox, kA, status, 20000 + i);
            (finished ? m_finishedA : m_sendingA) << id;
        }
        for (int i = 0; i < 3; ++i)
            store(ZTFaxModel::TypeOutbox, kB, ZTFaxModel::StatusSending, 30000 + i);
        // B's sent fax goes to the bin at 700, the newest deletion of the seed.
        const qint64 deletedOutbox = store(ZTFaxModel::TypeOutbox, kB, ZTFaxModel::StatusSent, 30010);
        update(deletedOutbox, {{"isDeleted", 1}, {"deleteTime", 700}});
        m_deleted << deletedOutbox;
        // Favourites of both servers, one of them in the recycle bin.
        const QList<QPair<qint64, double>> favorites = {
            {m_inboxA[0], 5.5}, {m_inboxB[3], 9.25}, {m_inboxA[7], 1.0}, {m_sendingA[2], 7.0}, {m_deleted[0], 3.0}};
        // The favourite times 9.25, 7.0, 5.5, 3.0 and 1.0 give the order expected later. The set
        // includes one outbox fax and one fax in the bin.
        for (const auto &[id, time] : favorites)
            update(id, {{"isFavorite", 1}, {"favoriteTime", time}});
        // Another account's faxes never show.
        store(ZTFaxModel::TypeInbox, kA, ZTFaxModel::StatusUnread, 99999, 8);
    }

    static QList<quint64> dateTimes(const QList<ZTFaxModelPtr> &list)
    {
        QList<quint64> values;
        for (const ZTFaxModelPtr &fax : list)
            values << fax->dateTime();
        return values;
    }
    static QList<qint64> ids(const QList<ZTFaxModelPtr> &list)
    {
        QList<qint64> values;
        for (const ZTFaxModelPtr &fax : list)
            values << fax->DBID();
        return values;
    }

    // Only the Fax table is created; the servers live in the fake account.
    ZTTestDAO m_db{{{QStringLiteral("Fax"), &ZTFaxModel::initTable}}};
    std::optional<ZTLoggedInAccount> m_account;
    ZTDeviceModelPtr m_a, m_b;
    std::shared_ptr<ZTFaxManager> m_manager;
    std::unique_ptr<ListScreens> m_screens;
    // Incremented before each store, so task IDs start at 1 and no two faxes share one.
    qint64 m_taskID = 0;
    QList<qint64> m_inboxA, m_inboxB, m_sendingA, m_finishedA, m_deleted;
};

// Traced with pages of 20: the reload shows dates from 10039 down, the next load brings the list
// to 40, and a third load finds nothing and posts noMore. Because the second page was full,
// completion is known only after an empty load.
TEST_F(ZTFaxManagerListsTest, InboxPagesGrowBy20UntilAShortPage)
{
    m_manager->reloadInboxFaxs();
    EXPECT_EQ(m_manager->inboxFaxList().size(), 20);
    EXPECT_EQ(m_screens->take(), (QStringList{"removeAll:1", "will:1", "did:1"}));
    const QList<quint64> firstPage = dateTimes(m_manager->inboxFaxList());
    EXPECT_EQ(firstPage.first(), 10039u);
    // Sorted ascending when read backwards means the page is in descending date order.
    EXPECT_TRUE(std::is_sorted(firstPage.rbegin(), firstPage.rend()));

    // The second page is a full one (the last 20 rows), so not yet complete.
    m_manager->loadMoreFaxToList(ZTFaxManager::ListInbox);
    EXPECT_EQ(m_manager->inboxFaxList().size(), 40);
    EXPECT_EQ(m_screens->take(), (QStringList{"will:1", "did:1"}));
    m_manager->loadMoreFaxToList(ZTFaxManager::ListInbox);
    EXPECT_EQ(m_manager->inboxFaxList().size(), 40);
    EXPECT_EQ(m_screens->take(), (QStringList{"will:1", "did:1", "noMore:1"}));
    // Each listed fax is held exactly once, although it went through both the reload and the loads
    // that followed.
    for (const ZTFaxModelPtr &fax : m_manager->inboxFaxList())
        EXPECT_EQ(fax->faxRetainCount(), 1) << fax->DBID();
}

// Pages start where the last one ended: page after page, a list holds the
// rows of its query in the query's order, ties on the order key (a burst of
// faxes of the same second, a batch sent to the bin at once) spanning page
// ends included, also when a fax leaves the list or a new one is announced
// between pages.
TEST_F(ZTFaxManagerListsTest, PagesFollowTheQueryOrderAcrossTiesAndChanges)
{
    // Adds 50 inbox faxes, all dated 10020 like one seeded fax, and 45 faxes in the bin, of which
    // the last 40 share deleteTime 650. Pages must therefore break inside runs of equal keys, and
    // ties fall back to DBID descending, as each case's SQL states.
    ASSERT_TRUE(m_db.dao().database().beginTransaction());
    QList<qint64> burst;
    for (int i = 0; i < 50; ++i) // ties with m_inboxA/B's 10020 over pages 1 to 4
        burst << store(ZTFaxModel::TypeInbox, i % 3 ? kA : kB, ZTFaxModel::StatusUnread, 10020);
    for (int i = 0; i < 45; ++i) { // one second in the bin, across pages
        const qint64 id = store(ZTFaxModel::TypeInbox, i % 2 ? kA : kB, ZTFaxModel::StatusRead, 8000 + i);
        update(id, {{"isDeleted", 1}, {"deleteTime", i < 5 ? 600 + i : 650}});
    }
    ASSERT_TRUE(m_db.dao().database().commit());

    struct Case
    {
        quint64 list;
        const char *sql; // the list's rows in its order
        bool changeBetweenPages;
    };
    // The inbox starts with 90 rows (40 seeded plus 50), so without changes it is complete on page
    // 5 (20, 40, 60, 80, 90). The bin starts with 48 rows, plus those the changing case moves
    // there.
    const Case cases[] = {
        {ZTFaxManager::ListInbox,
         "SELECT DBID FROM Fax WHERE UID = 7 AND type = 1 AND isDeleted = 0 ORDER BY dateTime DESC, DBID DESC", false},
        {ZTFaxManager::ListInbox,
         "SELECT DBID FROM Fax WHERE UID = 7 AND type = 1 AND isDeleted = 0 ORDER BY dateTime DESC, DBID DESC", true},
        {ZTFaxManager::ListDeleted,
         "SELECT DBID FROM Fax WHERE UID = 7 AND isDeleted = 1 ORDER BY deleteTime DESC, DBID DESC", false},
    };
    // listOf returns the list as the manager holds it, while expected runs the case's SQL to get
    // the full order at that moment.
    auto listOf = [&](quint64 type) {
        return type == ZTFaxManager::ListInbox ? m_manager->inboxFaxList() : m_manager->deletedFaxList();
    };
    auto expected = [&](const char *sql) {
        QList<qint64> rows;
        std::unique_ptr<ZTSQLiteResultSet> set = m_db.dao().database().executeQuery(QString::fromLatin1(sql));
        while (set && set->next())
            rows << set->longLongIntForColumnIndex(0);
        return rows;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << (c.changeBetweenPages ? " with changes" : ""));
        m_manager->reloadFaxs(c.list);
        m_screens->take();
        for (int page = 2; page <= 8; ++page) {
            // The leaving fax is changed in memory and in its row in the same way, then removed
            // from the list. The new fax, dated 20000 + page, is newer than every inbox row, so
            // its announcement puts it at the top, and the next page must still continue after the
            // last row shown.
            if (c.changeBetweenPages) {
                // A listed fax goes to the bin; a newer one arrives and is announced.
                const ZTFaxModelPtr leaving = listOf(c.list).at(listOf(c.list).size() / 2);
                // (the record as moving it to the bin leaves it, in memory and stored)
                leaving->setIsDeleted(true);
                leaving->setDeleteTime(quint64(900 + page));
                update(leaving->DBID(), {{"isDeleted", 1}, {"deleteTime", 900 + page}});
                m_manager->removeFax(leaving, c.list);
                const qint64 id = store(ZTFaxModel::TypeInbox, kA, ZTFaxModel::StatusUnread, 20000 + page);
                // The row is read back so the announced model is built from stored columns.
                std::unique_ptr<ZTSQLiteResultSet> row = m_db.dao().database().executeQuery(
                    QStringLiteral("SELECT * FROM Fax WHERE DBID = ?"), {id});
                ASSERT_TRUE(row && row->next());
                ZTObject::postNotificationName(kZTInboxFaxInsertNotificaion,
                                               QVariant::fromValue(ZTFaxModel::objectWithResultSet(*row)));
            }
            m_manager->loadMoreFaxToList(c.list);
            const QList<qint64> all = expected(c.sql);
            const QList<qint64> shown = ids(listOf(c.list));
            // The shown list must be an exact prefix of the query's rows, with no row skipped or
            // repeated at a page edge.
            ASSERT_EQ(shown, all.mid(0, shown.size())) << "page " << page;
            const bool complete = shown.size() == all.size();
            // noMore must be posted exactly on the page that completes the list.
            EXPECT_EQ(m_screens->take().contains(QStringLiteral("noMore:%1").arg(c.list)), complete) << page;
            if (complete)
                break;
        }
        EXPECT_EQ(ids(listOf(c.list)), expected(c.sql));
    }
}

// The cases run in order, each selecting one server, and the second page finishes each list.
// Traced: A's 25 inbox faxes give 20 and then 25, and B's 15 fit in the first page. A's bin holds
// its two inbox faxes and B's bin its one outbox fax. B's outbox shows its three sending faxes,
// without the binned one.
TEST_F(ZTFaxManagerListsTest, PagesOfOneSelectedServer)
{
    struct Case
    {
        quint64 list;
        bool serverA;
        qsizetype first, second; // list sizes after the first and the second page
        QStringList secondEvents;
    };
    const Case cases[] = {
        {ZTFaxManager::ListInbox, true, 20, 25, {"will:1", "did:1", "noMore:1"}},
        {ZTFaxManager::ListInbox, false, 15, 15, {"will:1", "did:1", "noMore:1"}},
        {ZTFaxManager::ListDeleted, true, 2, 2, {"will:4", "did:4", "noMore:4"}},
        {ZTFaxManager::ListDeleted, false, 1, 1, {"will:4", "did:4", "noMore:4"}},
        {ZTFaxManager::ListOutbox, false, 3, 3, {"will:2", "did:2", "noMore:2"}},
    };
    for (const Case &c : cases) {
        const ZTDeviceModelPtr device = c.serverA ? m_a : m_b;
        selectOnly(device);
        m_manager->reloadFaxs(c.list);
        // For the outbox both sections count toward the size.
        auto list = [&]() -> QList<ZTFaxModelPtr> {
            return c.list == ZTFaxManager::ListInbox     ? m_manager->inboxFaxList()
                   : c.list == ZTFaxManager::ListDeleted ? m_manager->deletedFaxList()
                                                         : m_manager->outboxFaxSendingList()
                                                               + m_manager->outboxFaxFinishedList();
        };
        EXPECT_EQ(list().size(), c.first) << c.list << device->hexID().toStdString();
        m_screens->take();
        m_manager->loadMoreFaxToList(c.list);
        EXPECT_EQ(list().size(), c.second) << c.list << device->hexID().toStdString();
        EXPECT_EQ(m_screens->take(), c.secondEvents) << c.list << device->hexID().toStdString();
        // Every fax shown must belong to the selected server.
        for (const ZTFaxModelPtr &fax : list())
            EXPECT_EQ(fax->deviceHexID(), device->hexID());
    }
}

// With A selected, its 20 outbox faxes fill exactly one page and are announced one by one. Each
// section holds its faxes newest first, which is the reverse of the seeding order.
TEST_F(ZTFaxManagerListsTest, OutboxPageHoldsSendingFaxesFirst)
{
    selectOnly(m_a);
    m_manager->reloadFaxs(ZTFaxManager::ListOutbox);
    // 12 sending and 8 finished make one full page.
    EXPECT_EQ(m_screens->announced, 20);
    QList<qint64> sending = m_sendingA, finished = m_finishedA;
    std::reverse(sending.begin(), sending.end());
    std::reverse(finished.begin(), finished.end());
    EXPECT_EQ(ids(m_manager->outboxFaxSendingList()), sending);
    EXPECT_EQ(ids(m_manager->outboxFaxFinishedList()), finished);
    EXPECT_EQ(m_screens->take(), (QStringList{"removeAll:2", "will:2", "did:2"}));

    m_manager->loadMoreFaxToList(ZTFaxManager::ListOutbox);
    EXPECT_EQ(m_screens->take(), (QStringList{"will:2", "did:2", "noMore:2"}));

    // Removing finds the fax in either section; the index path says which.
    const ZTFaxModelPtr sent = m_manager->outboxFaxFinishedList().at(2);
    // Section 1 is the finished section and section 0 the sending one. A second removal of the
    // same fax finds nothing.
    EXPECT_EQ(m_manager->indexWithFax(sent, ZTFaxManager::ListOutbox), ZTIndexPath::indexPathForRow(2, 1));
    EXPECT_EQ(m_manager->removeFax(sent, ZTFaxManager::ListOutbox), ZTIndexPath::indexPathForRow(2, 1));
    EXPECT_EQ(m_manager->removeFax(sent, ZTFaxManager::ListOutbox), std::nullopt);
    const ZTFaxModelPtr waiting = m_manager->outboxFaxSendingList().first();
    EXPECT_EQ(m_manager->removeFax(waiting, ZTFaxManager::ListOutbox), ZTIndexPath::indexPathForRow(0, 0));
    // Taking a fax out keeps its hold.
    EXPECT_EQ(sent->faxRetainCount(), 1);
}

// Only B is selected, yet all five favourites appear, including A's faxes and the binned one,
// ordered by favoriteTime descending. Five rows make a short page, so noMore comes with the
// reload.
TEST_F(ZTFaxManagerListsTest, FavouritesComeFromEveryServerAndTheRecycleBin)
{
    selectOnly(m_b);
    m_manager->reloadFaxs(ZTFaxManager::ListFavorite);
    QList<double> times;
    for (const ZTFaxModelPtr &fax : m_manager->favoriteFaxList())
        times << fax->favoriteTime();
    EXPECT_EQ(times, (QList<double>{9.25, 7.0, 5.5, 3.0, 1.0}));
    EXPECT_EQ(m_screens->take(), (QStringList{"removeAll:8", "will:8", "did:8", "noMore:8"}));

    // The next page starts below the last favourite time and is empty.
    m_manager->loadMoreFaxToList(ZTFaxManager::ListFavorite);
    EXPECT_EQ(m_manager->favoriteFaxList().size(), 5);
    EXPECT_EQ(m_screens->take(), (QStringList{"will:8", "did:8", "noMore:8"}));
}

// With no servers in the fake account, reloadAllFaxs first clears the lists in the order inbox,
// outbox, favourites, bin, then loads each in that order, and each is complete at once. Only
// favourites, which ignore the selection, get rows.
TEST_F(ZTFaxManagerListsTest, WithoutServersOnlyFavouritesLoad)
{
    m_account->devices->list.clear();
    m_account->devices->devices.clear();
    m_manager->reloadAllFaxs();
    EXPECT_EQ(m_screens->take(), (QStringList{"removeAll:1", "removeAll:2", "removeAll:8", "removeAll:4",
                                              "will:1", "did:1", "noMore:1", "will:2", "did:2", "noMore:2",
                                              "will:8", "did:8", "noMore:8", "will:4", "did:4", "noMore:4"}));
    EXPECT_TRUE(m_manager->inboxFaxList().isEmpty());
    // Favourites announce their faxes; the screens' inserts take them all.
    EXPECT_EQ(m_manager->favoriteFaxList().size(), 5);
}

// Reinserting a fax that is already listed returns nullopt and adds no hold. The twin has the
// fourth fax's dateTime, so it goes after it at row 4; a fax dated 99999999 goes to row 0.
TEST_F(ZTFaxManagerListsTest, InsertingPlacesByKeyAndHoldsOnce)
{
    m_manager->reloadInboxFaxs();
    const ZTFaxModelPtr fax = m_manager->inboxFaxList().at(3);
    EXPECT_EQ(m_manager->insertFax(fax, ZTFaxManager::ListInbox), std::nullopt);
    EXPECT_EQ(fax->faxRetainCount(), 1);

    // A fax with a key equal to an entry goes after it; a newer one goes first.
    auto twin = std::make_shared<ZTFaxModel>();
    twin->setType(ZTFaxModel::TypeInbox);
    twin->setDeviceHexID(kB);
    twin->setDateTime(fax->dateTime());
    EXPECT_EQ(m_manager->insertFax(twin, ZTFaxManager::ListInbox), ZTIndexPath::indexPathForRow(4, 0));
    auto newest = std::make_shared<ZTFaxModel>(*twin);
    newest->setDateTime(99999999);
    EXPECT_EQ(m_manager->insertFax(newest, ZTFaxManager::ListInbox), ZTIndexPath::indexPathForRow(0, 0));

    // A fax of an unselected or unknown server is refused by every list but favourites.
    selectOnly(m_a);
    // A copy of the twin, still of server B, which is no longer selected after selectOnly(m_a).
    auto other = std::make_shared<ZTFaxModel>(*twin);
    auto unknown = std::make_shared<ZTFaxModel>(*twin);
    unknown->setDeviceHexID(QStringLiteral("FFFF"));
    for (const ZTFaxModelPtr &f : {other, unknown}) {
        for (quint64 list : {ZTFaxManager::ListInbox, ZTFaxManager::ListOutbox, ZTFaxManager::ListDeleted})
            EXPECT_EQ(m_manager->insertFax(f, list), std::nullopt) << list;
    }
    // Favourites accept even the unknown server's fax, while list type 3, which is no list, and a
    // null fax are refused.
    EXPECT_EQ(m_manager->insertFax(unknown, ZTFaxManager::ListFavorite), ZTIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(m_manager->insertFax(unknown, 3), std::nullopt);
    EXPECT_EQ(m_manager->insertFax(nullptr, ZTFaxManager::ListFavorite), std::nullopt);
}

// getFromTheDatabaseByID returns the instance already in the manager's map, so repeated reads, and
// a read of a listed fax, give back the same object. Reloading favourites drops the unheld fax
// that was only read, so a later read builds a new object. The listed fax stays, and the new inbox
// count is left alone.
TEST_F(ZTFaxManagerListsTest, AReloadDropsUnheldFaxesFromTheMap)
{
    m_manager->reloadInboxFaxs();
    const ZTFaxModelPtr listed = m_manager->inboxFaxList().first();
    // A row read outside the lists is entered with no hold.
    const ZTFaxModelPtr read = ZTFaxModel::getFromTheDatabaseByID(m_finishedA.first());
    ASSERT_TRUE(read);
    EXPECT_EQ(ZTFaxModel::getFromTheDatabaseByID(m_finishedA.first()), read);
    EXPECT_EQ(ZTFaxModel::getFromTheDatabaseByID(listed->DBID()), listed);

    m_manager->setNewInboxFaxCount(3);
    m_manager->reloadFaxs(ZTFaxManager::ListFavorite);
    EXPECT_FALSE(m_manager->faxMap().contains(m_finishedA.first()));
    EXPECT_NE(ZTFaxModel::getFromTheDatabaseByID(m_finishedA.first()), read);
    EXPECT_EQ(m_manager->faxMap().value(listed->DBID()), listed);
    EXPECT_EQ(m_manager->newInboxFaxCount(), 3);

    // An inbox reload releases the old page's holds and resets the new-fax count.
    m_manager->reloadInboxFaxs();
    EXPECT_EQ(m_manager->newInboxFaxCount(), 0);
    EXPECT_EQ(m_manager->lastSyncFax(), nullptr);
    EXPECT_EQ(m_manager->inboxFaxList().first(), listed);
    // The reloaded page takes the same instance again and holds it once, not twice.
    EXPECT_EQ(listed->faxRetainCount(), 1);
}

TEST_F(ZTFaxManagerListsTest, RecycleBinHoldsBothDirections)
{
    // The bin list holds faxes of both directions, ordered by deleteTime: 700, then 501 and 500.
    m_manager->reloadFaxs(ZTFaxManager::ListDeleted);
    QList<quint64> types;
    for (const ZTFaxModelPtr &fax : m_manager->deletedFaxList())
        types << fax->type();
    // Newest deletion first: the outbox fax deleted at 700, then the inbox ones.
    EXPECT_EQ(types, (QList<quint64>{2, 1, 1}));
}

// Forgetting server A removes its rows of this account and its faxes from every in-memory list.
// The expected count of 20 is B's 15 inbox faxes, its three sending and one binned outbox fax, and
// the other account's fax, which refers to A but stays.
TEST_F(ZTFaxManagerListsTest, ForgettingAServerEmptiesItsFaxes)
{
    m_manager->reloadAllFaxs();
    m_manager->removeFaxsFormDatabaseWithDeviceID(kA);
    for (const auto &list : {m_manager->inboxFaxList(), m_manager->outboxFaxSendingList(),
                             m_manager->outboxFaxFinishedList(), m_manager->favoriteFaxList(),
                             m_manager->deletedFaxList()}) {
        for (const ZTFaxModelPtr &fax : list)
            EXPECT_EQ(fax->deviceHexID(), kB);
    }
    EXPECT_EQ(m_manager->inboxFaxList().size(), 15);
    EXPECT_EQ(m_db.dao().countWithTable(QStringLiteral("Fax"), {}), 15u + 4u + 1u);
}

// List types 1 and 8 have localized titles, and 3 gets a null string. listTypeObject accepts a
// type carried as quint64 or as int, and rejects a string holding the same digits and an invalid
// variant.
TEST(ZTFaxManagerListTypes, TitlesAndTypeObjects)
{
    EXPECT_EQ(ZTFaxManager::stringFromListType(1), ZTLocalizedString(QStringLiteral("text_inbox")));
    EXPECT_EQ(ZTFaxManager::stringFromListType(8), ZTLocalizedString(QStringLiteral("text_favorites")));
    EXPECT_TRUE(ZTFaxManager::stringFromListType(3).isNull());
    EXPECT_TRUE(ZTFaxManager::listTypeObject(QVariant::fromValue<quint64>(4), 4));
    EXPECT_TRUE(ZTFaxManager::listTypeObject(QVariant(2), 2));
    EXPECT_FALSE(ZTFaxManager::listTypeObject(QVariant(QStringLiteral("4")), 4));
    EXPECT_FALSE(ZTFaxManager::listTypeObject(QVariant(), 0));
}

} // namespace
