/*
 * Tests how ZTSQLiteDatabase reuses prepared statements and how ZTSQLiteStatementCache keeps them.
 * The fixture opens a file in a temporary folder and fills a Note table with three rows. Tests
 * then rerun the same SQL text to show that a reused statement is rebound, that two sets of one
 * text can be read at once, and that sets left open neither lock the table nor outlive close. They
 * also show that a table rebuilt through either connection is followed. The last test drives the
 * cache alone on an in-memory connection, checking one idle statement per text,
 * least-recently-used eviction, and finalisation of every statement on destruction.
 */
#include "Database/ZTSQLiteDatabase.h"
#include "Database/ZTSQLiteStatementCache.h"
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// A connection to a fresh file with a small table of three rows.
class KeptStatementsTest : public ::testing::Test
{
protected:
    // Each title goes in as a bound value, so ids 1, 2 and 3 hold a, b and c.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_database.open()) << qPrintable(m_database.lastErrorMessage());
        ASSERT_TRUE(m_database.executeUpdate(QStringLiteral("CREATE TABLE Note(id INTEGER PRIMARY KEY, title TEXT);")));
        for (const char *title : {"a", "b", "c"})
            ASSERT_TRUE(m_database.executeUpdate(QStringLiteral("INSERT INTO Note(title) VALUES(?);"), {QString::fromUtf8(title)}));
    }

    // A failed query and a query with no rows both give an empty list.
    QStringList titles(const QString &sql, const QVariantList &values = {})
    {
        QStringList result;
        auto rows = m_database.executeQuery(sql, values);
        while (rows && rows->next())
            result << rows->stringForColumn(QStringLiteral("title"));
        return result;
    }

    // Members are initialised in declaration order, so the folder exists before the database takes
    // its file path.
    QTemporaryDir m_folder;
    ZTSQLiteDatabase m_database{m_folder.filePath(QStringLiteral("test.db"))};
};

const QString kByID = QStringLiteral("SELECT * FROM Note WHERE id = ?;");

// The same text runs with ids in mixed order, including 9, which matches no row. Each run returns
// only its own row, so the reused statement was rebound and reset. An empty expected string stands
// for no row.
TEST_F(KeptStatementsTest, ARepeatedStatementReadsItsNewValuesOnly)
{
    for (const auto &[id, expected] : {std::pair{1, "a"}, std::pair{3, "c"}, std::pair{2, "b"}, std::pair{9, ""}}) {
        const QStringList found = titles(kByID, {id});
        EXPECT_EQ(found, *expected ? QStringList{QString::fromUtf8(expected)} : QStringList{}) << id;
    }
    // A wrong number of values is still refused on a statement used before.
    EXPECT_FALSE(m_database.executeQuery(kByID, {}));
    EXPECT_EQ(titles(kByID, {2}), QStringList{QStringLiteral("b")});
}

// The inner run of the same text finishes while the outer set has read one row. The outer set then
// still yields a, b and c, so the two runs did not share one statement.
TEST_F(KeptStatementsTest, OneTextReadTwiceAtOnce)
{
    const QString all = QStringLiteral("SELECT * FROM Note ORDER BY id;");
    auto outer = m_database.executeQuery(all);
    ASSERT_TRUE(outer && outer->next());
    EXPECT_EQ(titles(all), (QStringList{"a", "b", "c"}));
    QStringList rest{outer->stringForColumn(QStringLiteral("title"))};
    while (outer->next())
        rest << outer->stringForColumn(QStringLiteral("title"));
    EXPECT_EQ(rest, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(titles(all), (QStringList{"a", "b", "c"}));
}

// Leaving the block destroys the set after one row. The drop succeeding shows that the statement
// was reset then.
TEST_F(KeptStatementsTest, ASetLeftHalfReadHoldsNoTableOnceGone)
{
    {
        auto rows = m_database.executeQuery(QStringLiteral("SELECT * FROM Note;"));
        ASSERT_TRUE(rows && rows->next());
    }
    // A statement still running would lock the table against its removal.
    EXPECT_TRUE(m_database.executeUpdate(QStringLiteral("DROP TABLE Note;"))) << qPrintable(m_database.lastErrorMessage());
    EXPECT_FALSE(m_database.executeQuery(QStringLiteral("SELECT * FROM Note;")));
}

// The parameter picks which connection rebuilds the table: false means this one, true means a
// second connection to the same file.
class RebuiltTableTest : public KeptStatementsTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RebuiltTableTest, FollowsATableRebuiltWithAColumnMore)
{
    const QString all = QStringLiteral("SELECT * FROM Note ORDER BY id;");
    EXPECT_EQ(titles(all).size(), 3);
    // Rebuilt through this connection, or through another one (which this
    // connection only notices when the statement runs).
    ZTSQLiteDatabase other(m_database.databasePath());
    const bool elsewhere = GetParam();
    // The second connection is opened only when it does the rebuild.
    ASSERT_TRUE(!elsewhere || other.open());
    ZTSQLiteDatabase &changer = elsewhere ? other : m_database;
    // The rebuild renames the table, creates one with pages (DEFAULT 7) between id and title,
    // copies the rows, and drops the old table. The same SELECT text then reads title "a" and
    // pages 7, and column names are matched without regard to case.
    for (const char *sql : {"ALTER TABLE Note RENAME TO temp_Note;",
                            "CREATE TABLE Note(id INTEGER PRIMARY KEY, pages INTEGER DEFAULT 7, title TEXT);",
                            "INSERT INTO Note(id, title) SELECT id, title FROM temp_Note;", "DROP TABLE temp_Note;"})
        ASSERT_TRUE(changer.executeUpdate(QString::fromUtf8(sql))) << sql;
    auto rows = m_database.executeQuery(all);
    ASSERT_TRUE(rows && rows->next());
    EXPECT_EQ(rows->stringForColumn(QStringLiteral("title")), QStringLiteral("a"));
    EXPECT_EQ(rows->intForColumn(QStringLiteral("pages")), 7);
    EXPECT_EQ(rows->intForColumn(QStringLiteral("PAGES")), 7);
}

// Names each instance after the connection used, instead of its index.
INSTANTIATE_TEST_SUITE_P(ThroughEitherConnection, RebuiltTableTest, ::testing::Bool(),
                         ZTTestCaseName([](bool elsewhere) { return elsewhere ? "ThroughAnotherConnection" : "ThroughThisConnection"; }));

// The two result columns differ only in case, and every spelling resolves to the first, title "b".
TEST_F(KeptStatementsTest, ColumnNamesIgnoringCaseTakeTheFirstColumn)
{
    auto rows = m_database.executeQuery(QStringLiteral("SELECT title AS Name, id AS name FROM Note WHERE id = 2;"));
    ASSERT_TRUE(rows && rows->next());
    for (const char *name : {"Name", "name", "NAME"})
        EXPECT_EQ(rows->stringForColumn(QString::fromUtf8(name)), QStringLiteral("b")) << name;
}

// Closes the database while a set is open mid-read. The loop needs next to return false
// afterwards, and reopening must read all three rows.
TEST_F(KeptStatementsTest, ClosingWithASetStillOpenEndsTheSetCleanly)
{
    auto rows = m_database.executeQuery(QStringLiteral("SELECT * FROM Note ORDER BY id;"));
    ASSERT_TRUE(rows && rows->next());
    m_database.close();
    while (rows->next()) {
    }
    rows.reset();
    ASSERT_TRUE(m_database.open());
    EXPECT_EQ(titles(QStringLiteral("SELECT * FROM Note ORDER BY id;")), (QStringList{"a", "b", "c"}));
}

// The cache holds at most two idle statements. A second statement for a text already idle is
// dropped, and take removes a statement, so a second take gets nullptr. Giving SELECT 1 back makes
// it the most recent, so adding SELECT 3 evicts SELECT 2. sqlite3_close returns SQLITE_OK only
// once no unfinalised statement remains.
TEST(ZTSQLiteStatementCacheTest, KeepsOnePerTextAndDropsTheLeastRecentlyUsed)
{
    sqlite3 *connection = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &connection), SQLITE_OK);
    // The result code is ignored; a failed prepare leaves nullptr.
    auto prepared = [connection](const char *sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
        return statement;
    };
    {
        ZTSQLiteStatementCache cache(2);
        cache.giveBack(QStringLiteral("SELECT 1;"), prepared("SELECT 1;"));
        cache.giveBack(QStringLiteral("SELECT 1;"), prepared("SELECT 1;")); // a second of one text goes
        cache.giveBack(QStringLiteral("SELECT 2;"), prepared("SELECT 2;"));
        EXPECT_EQ(cache.idleCount(), 2);
        sqlite3_stmt *one = cache.take(QStringLiteral("SELECT 1;"));
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(cache.take(QStringLiteral("SELECT 1;")), nullptr);
        cache.giveBack(QStringLiteral("SELECT 1;"), one);
        cache.giveBack(QStringLiteral("SELECT 3;"), prepared("SELECT 3;")); // "SELECT 2;" is the oldest
        EXPECT_EQ(cache.take(QStringLiteral("SELECT 2;")), nullptr);
        EXPECT_EQ(cache.idleCount(), 2);
    }
    // Every statement was finalised: the connection closes at once.
    EXPECT_EQ(sqlite3_close(connection), SQLITE_OK);
}

} // namespace
