// Why a store could not be opened, as the start-up tells it: only a file that
// is not a database, or a corrupt one, is damaged; an intact one that cannot be
// written, is locked or cannot be opened is told apart, and never set aside.
#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "support/Database/ZTUnusableStore.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestTools.h"
#include "support/ZTTestWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <list>
#include <memory>
#include <optional>

namespace {

using Failure = ZTSQLiteDatabase::OpenFailure;

enum class Store {
    Garbage,              // not a database at all
    CorruptSchema,        // a database whose first page is overwritten
    ReadOnlyFile,         // the program's store, the file refusing writes
    ReadOnlyFolder,       // the program's store, its folder refusing new files
    ReadOnlyFolderJournal,  // an older store with a rollback journal, its folder refusing new files
    ReadOnlyLog,            // a writable file whose left-over log and shared memory refuse writes (another user's)
    LockedByAnotherProgram, // an exclusive lock held by a second connection
    FolderInItsPlace,       // a folder where the file should be
};

struct OpenFailureCase
{
    const char *label;
    Store store;
    Failure expected;
};

void PrintTo(const OpenFailureCase &c, std::ostream *out)
{
    *out << c.label;
}

// Makes the store of a case in `folder`; what must stay in force while the
// start-up runs is kept in the holders.
struct UnusableStore
{
    std::list<ZTWriteProtection> protections;
    std::optional<ZTStoreLock> lock;
    QString unusable; // why the case cannot be made here
};

bool makeStore(Store store, const QString &folder, const QString &path, UnusableStore &holders)
{
    switch (store) {
    case Store::Garbage:
        return ZTWriteToFile(QByteArray(4096, '\x5a'), path);
    case Store::CorruptSchema: {
        if (!ZTUnusableStore::writeIntactStore(path))
            return false;
        // The 100-byte header stays; the schema page after it is garbage.
        QByteArray bytes = ZTTestTools::readFile(path);
        bytes.replace(100, 4096 - 100, QByteArray(4096 - 100, '\x5a'));
        return ZTTestTools::writeFile(path, bytes);
    }
    case Store::ReadOnlyFile:
        if (!ZTUnusableStore::writeIntactStore(path))
            return false;
        holders.protections.emplace_back(path);
        break;
    case Store::ReadOnlyLog:
        if (!ZTUnusableStore::writeIntactStoreWithItsLog(path))
            return false;
        holders.protections.emplace_back(path + QStringLiteral("-wal"));
        holders.protections.emplace_back(path + QStringLiteral("-shm"));
        break;
    case Store::ReadOnlyFolder:
    case Store::ReadOnlyFolderJournal:
        if (!ZTUnusableStore::writeIntactStore(path, store == Store::ReadOnlyFolder))
            return false;
        holders.protections.emplace_back(folder);
        break;
    case Store::LockedByAnotherProgram:
        if (!ZTUnusableStore::writeIntactStore(path))
            return false;
        holders.lock.emplace(path);
        if (!holders.lock->isHeld())
            holders.unusable = QStringLiteral("no lock could be taken");
        return true;
    case Store::FolderInItsPlace:
        return QDir().mkpath(path);
    }
    // Root meets the immutable flag, but setting it needs a privilege (and a
    // file system) a container may not give; permission bits would not stop
    // root, so without the flag the case cannot be made and is skipped.
    for (const ZTWriteProtection &protection : holders.protections) {
        if (!protection.isInForce())
            holders.unusable = protection.failure();
    }
    return true;
}

class ZTDAOStoreOpenFailureTest : public ::testing::TestWithParam<OpenFailureCase>
{
};

} // namespace

TEST_P(ZTDAOStoreOpenFailureTest, OnlyADamagedStoreIsCalledDamagedAndMaySetAside)
{
    const OpenFailureCase &c = GetParam();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Zantro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Zantro.db");
    QByteArray before;
    {
        UnusableStore holders;
        ASSERT_TRUE(makeStore(c.store, folder, path, holders));
        if (!holders.unusable.isEmpty())
            GTEST_SKIP() << holders.unusable.toStdString();
        before = ZTTestTools::readFile(path);

        ZTDAO dao(path);
        dao.initialization();
        ASSERT_TRUE(ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 10000));
        EXPECT_EQ(dao.openFailure(), c.expected);
        EXPECT_FALSE(dao.openError().isEmpty()) << "SQLite's own word is kept for the user";

        QString error;
        const QString aside = dao.setDamagedStoreAside(&error);
        ASSERT_TRUE(ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 10000));
        if (c.expected == Failure::Damaged) {
            EXPECT_FALSE(aside.isEmpty()) << error.toStdString();
        } else {
            EXPECT_TRUE(aside.isEmpty()) << "an intact store is never set aside";
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(dao.openFailure(), c.expected) << "and is still told as it was";
        }
        dao.close();
    }
    if (c.expected != Failure::Damaged && c.store != Store::FolderInItsPlace)
        EXPECT_EQ(ZTTestTools::readFile(path), before) << "the intact store is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ZTDAOStoreOpenFailureTest,
    ::testing::Values(OpenFailureCase{"NotADatabase", Store::Garbage, Failure::Damaged},
                      OpenFailureCase{"CorruptSchema", Store::CorruptSchema, Failure::Damaged},
                      OpenFailureCase{"ReadOnlyFile", Store::ReadOnlyFile, Failure::ReadOnly},
                      OpenFailureCase{"ReadOnlyFolder", Store::ReadOnlyFolder, Failure::ReadOnly},
                      OpenFailureCase{"ReadOnlyFolderRollbackJournal", Store::ReadOnlyFolderJournal, Failure::ReadOnly},
                      OpenFailureCase{"ReadOnlyWriteAheadLog", Store::ReadOnlyLog, Failure::ReadOnly},
                      OpenFailureCase{"LockedByAnotherProgram", Store::LockedByAnotherProgram, Failure::InUse},
                      OpenFailureCase{"FolderInItsPlace", Store::FolderInItsPlace, Failure::CannotOpen}),
    ZTTestCaseName(&OpenFailureCase::label));

namespace {

// The first value of a statement run on the file by another connection;
// null when it fails or gives no row.
QString firstValueOf(const QString &path, const char *sql)
{
    sqlite3 *connection = nullptr;
    QString value;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) == SQLITE_OK) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            else if (step == SQLITE_DONE)
                value = QLatin1String("");
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(connection);
    return value;
}

} // namespace

// Proving at open that a store takes writes changes nothing in it: its rows
// stay, and so does the user version, which the probe writes back.
TEST(ZTDAOStoreOpenProbeTest, ProvingAStoreWritableLeavesItsRowsAndVersionAsTheyWere)
{
    for (const bool writeAheadLog : {true, false}) {
        SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "rollback journal");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zantro.db"));
        ASSERT_TRUE(ZTUnusableStore::writeIntactStore(path, writeAheadLog));
        ASSERT_FALSE(firstValueOf(path, "PRAGMA user_version=7;").isNull());

        ZTDAO dao(path);
        dao.initialization();
        ASSERT_TRUE(ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 10000));
        EXPECT_EQ(dao.openFailure(), Failure::None) << dao.openError().toStdString();
        dao.close();

        EXPECT_EQ(firstValueOf(path, "PRAGMA user_version;"), QStringLiteral("7"));
        EXPECT_EQ(firstValueOf(path, "SELECT group_concat(text) FROM Kept;"), QStringLiteral("only here"));
    }
}
