/*
 * Exercises the data-access object end to end against real SQLite files in temporary folders. The
 * start-up tests watch the status notifications through StatusRecorder, which records each
 * announced status and whether it arrived on the application's main thread. They expect Opened
 * then Ready, with table set-ups run on another thread and the connection usable from the main
 * thread only after Ready. The fixture builds a separate DAO per test with one table, Person, and
 * waits for Ready in SetUp, so each test body starts on a ready store. The remaining tests cover
 * how values are bound, which conditions are refused, table rebuilds and the connection's own
 * guards.
 */
#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/ZTLogTail.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <mutex>
#include <thread>

namespace {

// Upper bound, in milliseconds, for every wait on the start-up sequence; a wait that runs out
// fails the test instead of hanging it.
constexpr int kTimeoutMs = 10000;

// Records the statuses announced while it lives, and on which thread.
class StatusRecorder
{
public:
    // With no DAO given, the recorder reads the status of the program-wide instance from
    // ZTDAO::DAO() each time a notification arrives, so it can be built before that instance is
    // first asked for.
    explicit StatusRecorder(const ZTDAO *dao = nullptr)
        : m_dao(dao)
    {
        // The status is read from the DAO when the notification arrives, not carried by the
        // notification, so each entry is what the DAO reports right after a change.
        ZTObject::observeNotification(this, kZTDAOStatusDidChangeNotification, [this](const ZTNotification &) {
            const ZTDAO &dao = m_dao ? *m_dao : ZTDAO::DAO();
            m_statuses.append(dao.status());
            // Once any notification arrives off the main thread this stays false, so a single
            // off-thread announcement makes onMainThread fail.
            m_onMainThread = m_onMainThread && QThread::currentThread() == qApp->thread();
        });
    }
    // The callback captures this, so observation has to end before the recorder is gone.
    ~StatusRecorder() { ZTObject::cancelObserveNotifications(this); }
    void setDAO(const ZTDAO *dao) { m_dao = dao; }

    // Looks for Ready anywhere in the recorded list, not only as the latest status; gives false
    // once kTimeoutMs has passed without it.
    bool waitForReady() const
    {
        return ZTWaitUntil([this] { return m_statuses.contains(ZTDAO::StatusReady); }, kTimeoutMs);
    }
    QList<quint64> statuses() const { return m_statuses; }
    bool onMainThread() const { return m_onMainThread; }

private:
    const ZTDAO *m_dao;
    QList<quint64> m_statuses;
    bool m_onMainThread = true;
};

// Five columns in this order: an auto-numbered primary key DBID, UID, a text name that the rebuild
// test finds NOT NULL at index 2, a score with a declared default of zero, and a photo blob at
// index 4.
ZTDBColumnList contactColumns()
{
    ZTDBColumnList columns;
    ZTArray::addDBColumnNameWithAutoPrimaryKey(columns, QStringLiteral("DBID"), ZTDBColumn::DataTypeInteger, true);
    ZTArray::addDBColumnName(columns, QStringLiteral("UID"), ZTDBColumn::DataTypeInteger);
    ZTArray::addDBColumnName(columns, QStringLiteral("name"), ZTDBColumn::DataTypeText, QString(), false, false, true,
                             false);
    ZTArray::addDBDefaultValueColumnName(columns, QStringLiteral("score"), ZTDBColumn::DataTypeReal);
    ZTArray::addDBColumnName(columns, QStringLiteral("photo"), ZTDBColumn::DataTypeBlob);
    return columns;
}

ZTDBConditionList where(const QString &column, quint64 matching, const QVariant &value)
{
    return {ZTDBCondition::conditionWithColumn(column, matching, value)};
}

// A started DAO on its own file with the contacts-like table "Person".
class ZTDAOTest : public ::testing::Test
{
protected:
    // The recorder is created before initialization so no announcement can be missed; a fatal
    // failure here keeps the test body from running.
    void SetUp() override
    {
        // The set-up entry creates Person when the store is first started; each test gets its own
        // file in m_dir, so no rows carry over between tests.
        m_dao = std::make_unique<ZTDAO>(m_dir.filePath(QStringLiteral("Zantro.db")),
                                        QList<ZTDAO::TableSetUpEntry>{{QStringLiteral("Person"), [](ZTDAO &dao) {
                                                                           return dao.createTable(QStringLiteral("Person"),
                                                                                                  contactColumns());
                                                                       }}});
        StatusRecorder recorder(m_dao.get());
        m_dao->initialization();
        ASSERT_TRUE(recorder.waitForReady());
    }

    // Gives the new row's DBID, or -1 when the DAO reports no last insert row ID; a failed insert
    // is a non-fatal expectation, so the calling test goes on.
    qint64 insertPerson(const QString &name, int uid, double score = 0)
    {
        EXPECT_TRUE(m_dao->insertValuesMap({{QStringLiteral("name"), name}, {QStringLiteral("UID"), uid},
                                            {QStringLiteral("score"), score}},
                                           QStringLiteral("Person")));
        return m_dao->lastInsertRowID().value_or(-1);
    }

    // Names of the matching rows ordered by DBID, which on these tables is insertion order, as the
    // expected lists rely on; an empty list when the select gives no result.
    QStringList names(const ZTDBConditionList &conditions)
    {
        QStringList result;
        auto rows = m_dao->selectColumns({QStringLiteral("name")}, QStringLiteral("Person"), conditions,
                                         {QStringLiteral("DBID")}, false, 0);
        while (rows && rows->next())
            result << rows->stringForColumn(QStringLiteral("name"));
        return result;
    }

    // Declared before m_dao, so members are destroyed in reverse order and the DAO goes before the
    // temporary folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<ZTDAO> m_dao;
};

// Runs against the program-wide instance and the user's real data folder. The set-ups are
// statics-based so the registered callbacks stay valid whenever they run, including the second
// start-up during clean-up. The expected order User, Fax, Classified, Extra differs from the
// registration order, so it is the DAO that orders the set-ups.
TEST(ZTDAOStartUpTest, TheProgramInstanceOpensTheDataFolderDatabaseAndAnnouncesOneThenFour)
{
    static std::mutex mutex;
    static QStringList setUpOrder;
    static bool setUpOffMainThread = true;
    for (const char *table : {"Classified", "Extra", "User", "Fax"}) {
        const QString name = QString::fromLatin1(table);
        ZTDAO::registerTableSetUp(name, [name](ZTDAO &dao) {
            // Set-ups run on another thread; the lock keeps their writes to the shared list apart
            // from the main thread's read further down.
            std::lock_guard lock(mutex);
            setUpOrder << name;
            setUpOffMainThread = setUpOffMainThread && QThread::currentThread() != qApp->thread();
            return dao.createTable(name, contactColumns());
        });
    }
    // The loader must see the store Opened, not yet Ready, with User already created, which shows
    // it runs after the table set-ups and before Ready is announced.
    static bool loadedBeforeReady = false;
    ZTDAO::registerStartUpLoader([](ZTDAO &dao) {
        loadedBeforeReady = dao.status() == ZTDAO::StatusOpened && dao.tableAlreadyExisted(QStringLiteral("User"));
    });

    StatusRecorder recorder;
    ZTDAO &dao = ZTDAO::DAO();
    ASSERT_TRUE(recorder.waitForReady());

    EXPECT_EQ(recorder.statuses(), (QList<quint64>{ZTDAO::StatusOpened, ZTDAO::StatusReady}));
    EXPECT_TRUE(recorder.onMainThread());
    // A null description means no open failure was recorded, unlike the unopenable case below.
    EXPECT_TRUE(dao.statusDescription().isNull());
    EXPECT_EQ(dao.databasePath(), QDir::homePath() + QStringLiteral("/Documents/Zantro/Zantro.db"));
    EXPECT_TRUE(ZTFileExists(dao.databasePath()));
    // No group or other permission bits at all: only the owner can read or write the store.
    EXPECT_EQ(QFileInfo(dao.databasePath()).permissions() & 0x0077, 0);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(setUpOrder, (QStringList{"User", "Fax", "Classified", "Extra"}));
        EXPECT_TRUE(setUpOffMainThread);
    }
    EXPECT_TRUE(loadedBeforeReady);
    // DAO() and singleton() hand out the same object.
    EXPECT_EQ(&ZTDAO::singleton(), &dao);

    // Clean-up starts over on an empty data folder.
    ASSERT_TRUE(dao.insertValuesMap({{QStringLiteral("name"), QStringLiteral("x")}}, QStringLiteral("Extra")));
    // A file under the users folder, so the clean-up can be seen removing user files as well as
    // rows.
    ASSERT_TRUE(ZTWriteToFile(QByteArray("x"), ZTFileHelper::usersDirectoryPath() + QStringLiteral("/1/a")));
    StatusRecorder again;
    // Clean-up runs the whole start-up again: the new recorder sees Opened then Ready, the users
    // folder exists but without the file, and Extra is recreated empty.
    dao.cleanUpData();
    ASSERT_TRUE(again.waitForReady());
    EXPECT_EQ(again.statuses(), (QList<quint64>{ZTDAO::StatusOpened, ZTDAO::StatusReady}));
    EXPECT_FALSE(ZTFileExists(ZTFileHelper::usersDirectoryPath() + QStringLiteral("/1/a")));
    EXPECT_TRUE(ZTDirectoryExists(ZTFileHelper::usersDirectoryPath()));
    EXPECT_EQ(dao.countWithTable(QStringLiteral("Extra"), {}), 0u);
    EXPECT_TRUE(dao.tableAlreadyExisted(QStringLiteral("Extra")));
}

// The database path runs through a regular file used as a folder, so opening cannot succeed. The
// sequence still announces both statuses and logs the description, skips the table set-ups, and
// every later call answers false, null, empty or zero instead of failing hard.
TEST(ZTDAOStartUpTest, AnUnopenableDatabaseIsReportedAndTheSequenceStillCompletes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(ZTWriteToFile(QByteArray("x"), dir.filePath(QStringLiteral("file"))));
    bool setUpRan = false;
    ZTDAO dao(dir.filePath(QStringLiteral("file/Zantro.db")),
              {{QStringLiteral("User"), [&](ZTDAO &) { return setUpRan = true; }}});
    StatusRecorder recorder(&dao);
    ZTLogTail log;

    dao.initialization();
    ASSERT_TRUE(recorder.waitForReady());

    EXPECT_EQ(recorder.statuses(), (QList<quint64>{ZTDAO::StatusOpened, ZTDAO::StatusReady}));
    EXPECT_TRUE(dao.statusDescription().startsWith(QStringLiteral("OPEN DATABASE FAILED:")));
    EXPECT_TRUE(log.newText().contains(dao.statusDescription()));
    EXPECT_FALSE(setUpRan);
    EXPECT_FALSE(dao.createTable(QStringLiteral("T"), contactColumns()));
    EXPECT_FALSE(dao.selectAllFromTable(QStringLiteral("T"), {}));
    EXPECT_EQ(dao.countWithTable(QStringLiteral("T"), {}), 0u);
    EXPECT_FALSE(dao.lastInsertRowID());
    EXPECT_TRUE(dao.columnsFromTable(QStringLiteral("T")).isEmpty());
}

// The User set-up blocks on a semaphore, holding the start-up in its set-up phase while the main
// thread probes the DAO. In that phase the connection belongs to the start-up thread and
// main-thread calls are refused, so even sqlite_master, which every SQLite database has, is
// reported missing. After Ready the main thread owns the connection, and the refused Other table
// was never created.
TEST(ZTDAOStartUpTest, TheMainThreadCannotUseTheDatabaseWhileTablesAreSetUp)
{
    QTemporaryDir dir;
    QSemaphore release;
    ZTDAO dao(dir.filePath(QStringLiteral("Zantro.db")), {{QStringLiteral("User"), [&](ZTDAO &d) {
                                                                release.acquire();
                                                                return d.createTable(QStringLiteral("User"),
                                                                                     contactColumns());
                                                            }}});
    StatusRecorder recorder(&dao);
    dao.initialization();

    // initialization has already returned with the status Opened while the set-up is still
    // blocked.
    EXPECT_EQ(dao.status(), ZTDAO::StatusOpened);
    EXPECT_FALSE(dao.database().isOwnedByCurrentThread());
    EXPECT_FALSE(dao.tableAlreadyExisted(QStringLiteral("sqlite_master")));
    EXPECT_FALSE(dao.createTable(QStringLiteral("Other"), contactColumns()));

    // Lets the blocked set-up go on; without it the wait below would time out.
    release.release();
    ASSERT_TRUE(recorder.waitForReady());
    EXPECT_TRUE(dao.database().isOwnedByCurrentThread());
    EXPECT_TRUE(dao.tableAlreadyExisted(QStringLiteral("User")));
    EXPECT_FALSE(dao.tableAlreadyExisted(QStringLiteral("Other")));
}

TEST_F(ZTDAOTest, InsertSelectCountAndFunctions)
{
    // On the fresh table DBIDs are numbered 1, 2, 3 in insert order.
    EXPECT_EQ(insertPerson(QStringLiteral("Ann"), 1, 2.5), 1);
    EXPECT_EQ(insertPerson(QStringLiteral("Bob"), 1, 4), 2);
    EXPECT_EQ(insertPerson(QStringLiteral("Cy"), 2), 3);

    EXPECT_EQ(names(where(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, 1)),
              (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(m_dao->countWithTable(QStringLiteral("Person"), where(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, 1)), 2u);
    EXPECT_TRUE(m_dao->existsAtTable(QStringLiteral("Person"), where(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, 2)));
    EXPECT_FALSE(m_dao->existsAtTable(QStringLiteral("Person"), where(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, 9)));

    // The aggregate's column is named by its SQL expression, MAX(score); scores 2.5, 4 and 0 give
    // 4.
    auto max = m_dao->selectColumn(QStringLiteral("score"), ZTDBQueryBuilder::FunctionMax, QStringLiteral("Person"), {});
    ASSERT_TRUE(max && max->next());
    EXPECT_DOUBLE_EQ(max->doubleForColumn(QStringLiteral("MAX(score)")), 4.0);

    auto all = m_dao->selectAllFromTable(QStringLiteral("Person"), where(QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, 3));
    ASSERT_TRUE(all && all->next());
    EXPECT_EQ(all->longLongIntForColumn(QStringLiteral("dbid")), 3) << "names are matched ignoring case";
    EXPECT_DOUBLE_EQ(all->doubleForColumn(QStringLiteral("score")), 0.0) << "the declared default";
    EXPECT_TRUE(all->columnIsNull(QStringLiteral("photo")));
    EXPECT_FALSE(all->next());
}

// With 70 rows ordered by DBID, index 40 and count 20 skip the first 40 rows and give names 41
// through 60, so the index counts rows, not pages of 20.
TEST_F(ZTDAOTest, PagedSelectUsesTheIndexAsARowOffset)
{
    for (int i = 1; i <= 70; ++i)
        insertPerson(QString::number(i), 1);
    auto rows = m_dao->selectColumns({QStringLiteral("name")}, QStringLiteral("Person"), {}, {QStringLiteral("DBID")},
                                     false, true, 40, 20);
    QStringList page;
    while (rows && rows->next())
        page << rows->stringForColumn(QStringLiteral("name"));
    ASSERT_EQ(page.size(), 20);
    EXPECT_EQ(page.first(), QStringLiteral("41"));
    EXPECT_EQ(page.last(), QStringLiteral("60"));
}

// Values are bound, never spliced into the text: the quote-laden name matches only itself and an
// injection-shaped value matches no row. Case-blind equality is not LIKE, so an underscore matches
// only an underscore and AL_CE finds al_ce but not alice.
TEST_F(ZTDAOTest, ValuesNeverBecomeSQL)
{
    insertPerson(QStringLiteral("alice"), 1);
    insertPerson(QStringLiteral("al_ce"), 1);
    insertPerson(QStringLiteral("x' OR '1'='1"), 1);

    EXPECT_EQ(names(where(QStringLiteral("name"), ZTDBCondition::MatchingEqualIgnoringCase, QStringLiteral("ALICE"))),
              QStringList{QStringLiteral("alice")});
    EXPECT_EQ(names(where(QStringLiteral("name"), ZTDBCondition::MatchingEqualIgnoringCase, QStringLiteral("AL_CE"))),
              QStringList{QStringLiteral("al_ce")}) << "_ is a plain character";
    EXPECT_EQ(names(where(QStringLiteral("name"), ZTDBCondition::MatchingEqual, QStringLiteral("' OR 1=1 --"))),
              QStringList());
    EXPECT_EQ(names(where(QStringLiteral("name"), ZTDBCondition::MatchingEqual, QStringLiteral("x' OR '1'='1"))),
              QStringList{QStringLiteral("x' OR '1'='1")});
}

TEST_F(ZTDAOTest, ValuesAreStoredByKind)
{
    // The length is passed because the bytes contain a zero, which would otherwise end the array
    // after the first byte.
    const QByteArray photo("\x00\xff\x10", 3);
    // An empty but non-null string is stored as empty text, while a null QString is stored as
    // NULL.
    ASSERT_TRUE(m_dao->insertValuesMap({{QStringLiteral("name"), QString(QLatin1String(""))},
                                        {QStringLiteral("UID"), QString()},
                                        {QStringLiteral("photo"), photo}},
                                       QStringLiteral("Person")));
    auto row = m_dao->selectAllFromTable(QStringLiteral("Person"), {});
    ASSERT_TRUE(row && row->next());
    EXPECT_FALSE(row->columnIsNull(QStringLiteral("name")));
    EXPECT_TRUE(row->stringForColumn(QStringLiteral("name")).isEmpty());
    EXPECT_TRUE(row->columnIsNull(QStringLiteral("UID"))) << "a null text is NULL";
    EXPECT_EQ(row->dataForColumn(QStringLiteral("photo")), photo);
    row->close();

    // A date-time has no matching column kind, so it is written as NULL instead of being refused;
    // the empty condition list updates the single row.
    ASSERT_TRUE(m_dao->updateValuesMap({{QStringLiteral("photo"), QDateTime::currentDateTime()}}, QStringLiteral("Person"),
                                       ZTDBConditionList()));
    row = m_dao->selectAllFromTable(QStringLiteral("Person"), {});
    ASSERT_TRUE(row && row->next());
    EXPECT_TRUE(row->columnIsNull(QStringLiteral("photo"))) << "kinds without a column type are written as NULL";

    QString error;
    // An invalid QVariant for name breaks the NOT NULL column, so the insert fails and the error
    // text is filled.
    EXPECT_FALSE(m_dao->insertValuesMap({{QStringLiteral("name"), QVariant()}}, QStringLiteral("Person"), &error));
    EXPECT_FALSE(error.isEmpty()) << "NOT NULL holds";
}

// A term with no value would be left out of the SQL and widen the statement, so update and delete
// refuse the whole list instead of touching more rows than named. Conditions given as a map are
// accepted too, and an empty map matches every row.
TEST_F(ZTDAOTest, UpdatesAndDeletesTouchOnlyTheRowsTheyName)
{
    insertPerson(QStringLiteral("Ann"), 1);
    insertPerson(QStringLiteral("Bob"), 1);
    insertPerson(QStringLiteral("Cy"), 2);

    ZTDBConditionList withoutValue = where(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, 1);
    // A DBID term with no value makes the list incomplete.
    ZTArray::addCondition(withoutValue, QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, QVariant());
    EXPECT_FALSE(m_dao->updateValuesMap({{QStringLiteral("name"), QStringLiteral("Z")}}, QStringLiteral("Person"), withoutValue));
    EXPECT_FALSE(m_dao->deleteFromTable(QStringLiteral("Person"), withoutValue));
    EXPECT_FALSE(m_dao->deleteFromTable(QStringLiteral("Person"), where(QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, QVariant())));
    EXPECT_EQ(names({}), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}));
    // A read with that term answers nothing, not the rows the term would leave out.
    EXPECT_TRUE(names(withoutValue).isEmpty());

    EXPECT_TRUE(m_dao->updateValuesMap({{QStringLiteral("name"), QStringLiteral("Bea")}}, QStringLiteral("Person"),
                                       QVariantMap{{QStringLiteral("DBID"), 2}}));
    EXPECT_TRUE(m_dao->deleteFromTable(QStringLiteral("Person"), where(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, 2)));
    EXPECT_EQ(names({}), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bea")}));

    EXPECT_TRUE(m_dao->updateValuesMap({{QStringLiteral("UID"), 7}}, QStringLiteral("Person"), QVariantMap()));
    EXPECT_EQ(m_dao->countWithTable(QStringLiteral("Person"), where(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, 7)), 2u)
        << "no conditions: every row";
}

// Rebuilds Person with an extra email column the way a table set-up would: Person is moved to
// temp_Person, the wider table is created, the old columns are copied over and the copy dropped,
// all in one transaction. The copied row keeps its DBID and score, and email takes its declared
// default.
TEST_F(ZTDAOTest, TableSetUpPrimitivesRebuildATable)
{
    insertPerson(QStringLiteral("Ann"), 1, 1.5);

    // Described columns come back in declaration order with their type, NOT NULL flag, primary-key
    // flag and position.
    const ZTDBColumnList described = m_dao->columnsFromTable(QStringLiteral("Person"));
    ASSERT_EQ(described.size(), 5);
    EXPECT_EQ(described[0].name, QStringLiteral("DBID"));
    EXPECT_TRUE(described[0].isPrimaryKey);
    EXPECT_EQ(described[2].type, ZTDBColumn::DataTypeText);
    EXPECT_TRUE(described[2].isNotNull);
    EXPECT_EQ(described[4].index, 4);

    ASSERT_TRUE(m_dao->database().beginTransaction());
    ASSERT_TRUE(m_dao->table(QStringLiteral("Person"), QStringLiteral("temp_Person")));
    ZTDBColumnList wider = contactColumns();
    ZTArray::addDBColumnName(wider, QStringLiteral("email"), ZTDBColumn::DataTypeText, QStringLiteral("none"));
    ASSERT_TRUE(m_dao->createTable(QStringLiteral("Person"), wider));
    ASSERT_TRUE(m_dao->importColumns({QStringLiteral("DBID"), QStringLiteral("UID"), QStringLiteral("name"), QStringLiteral("score")},
                                     QStringLiteral("temp_Person"), QStringLiteral("Person")));
    ASSERT_TRUE(m_dao->dropTable(QStringLiteral("temp_Person")));
    ASSERT_TRUE(m_dao->database().commit());

    EXPECT_FALSE(m_dao->tableAlreadyExisted(QStringLiteral("temp_Person")));
    auto row = m_dao->selectAllFromTable(QStringLiteral("Person"), {});
    ASSERT_TRUE(row && row->next());
    EXPECT_EQ(row->longLongIntForColumn(QStringLiteral("DBID")), 1);
    EXPECT_EQ(row->stringForColumn(QStringLiteral("email")), QStringLiteral("none"));
    EXPECT_DOUBLE_EQ(row->doubleForColumn(QStringLiteral("score")), 1.5);
}

// Value counts must match the markers exactly, and text holding a second statement is refused
// whole; the table stays empty, so not even the first INSERT ran.
TEST(ZTSQLiteDatabaseTest, RefusesWhatCouldSmuggleAStatement)
{
    QTemporaryDir dir;
    ZTSQLiteDatabase db(dir.filePath(QStringLiteral("t.db")));
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE t(a);")));

    EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO t(a) VALUES(?);"), {1, 2})) << "more values than markers";
    EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO t(a) VALUES(?);"), {})) << "fewer values than markers";
    EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO t(a) VALUES(1); DROP TABLE t;")));
    auto count = db.executeQuery(QStringLiteral("SELECT COUNT(*) FROM t;"));
    ASSERT_TRUE(count && count->next());
    EXPECT_EQ(count->intForColumnIndex(0), 0);

    bool usedElsewhere = true;
    std::thread other([&] { usedElsewhere = db.executeUpdate(QStringLiteral("DELETE FROM t;")); });
    // Joined before the check, so the flag is read only after the other thread has set it.
    other.join();
    EXPECT_FALSE(usedElsewhere) << "the connection belongs to the thread that opened it";
}

// A 4096-byte file of text is not a SQLite database; opening fails, the connection stays closed
// and SQLite's message is kept.
TEST(ZTSQLiteDatabaseTest, AFileThatIsNotADatabaseFailsToOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.db"));
    ASSERT_TRUE(ZTWriteToFile(QByteArray(4096, 'x'), path));
    ZTSQLiteDatabase db(path);
    EXPECT_FALSE(db.open());
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastErrorMessage().isEmpty());
}

} // namespace
