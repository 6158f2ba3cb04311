// A database file that cannot be read, kept aside for a fresh store; and the
// write-ahead log folded back when the program ends.
#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "support/ZTTestWait.h"
#include "support/ZTTestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

namespace {

// Upper bound for each wait on the store's start-up; ZTWaitUntil gives false when it runs out.
constexpr int kDamagedStoreTimeoutMs = 10000;

ZTDBColumnList damagedStoreNoteColumns()
{
    ZTDBColumnList columns;
    ZTArray::addDBColumnNameWithAutoPrimaryKey(columns, QStringLiteral("DBID"), ZTDBColumn::DataTypeInteger, true);
    ZTArray::addDBColumnName(columns, QStringLiteral("text"), ZTDBColumn::DataTypeText);
    return columns;
}

QList<ZTDAO::TableSetUpEntry> damagedStoreNoteTable()
{
    return {{QStringLiteral("Note"), [](ZTDAO &dao) {
                 // The set-up succeeds when Note already exists, so reopening an existing store
                 // does not create the table again.
                 return dao.tableAlreadyExisted(QStringLiteral("Note"))
                     || dao.createTable(QStringLiteral("Note"), damagedStoreNoteColumns());
             }}};
}

bool damagedStoreStartUp(ZTDAO &dao)
{
    // Starts the open and polls status until ready or timeout; true means only that the start-up
    // ended, and openError says whether the file actually opened.
    dao.initialization();
    return ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, kDamagedStoreTimeoutMs);
}

// Rows of "Note" as another program reading the file alone sees them.
int damagedStoreNotesReadDirectly(const QString &path)
{
    sqlite3 *connection = nullptr;
    // Stays −1 when opening, preparing or stepping fails, so a failure is told apart from an empty
    // table.
    int rows = -1;
    // A separate read-only connection, so the count reflects what the files on disk hold rather
    // than the DAO's own connection.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(connection, "SELECT COUNT(*) FROM Note;", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int(statement, 0);
        // sqlite3_finalize and sqlite3_close_v2 both accept null, so this cleanup runs on every
        // path.
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(connection);
    return rows;
}

} // namespace

TEST(ZTDAODamagedStoreTest, AGarbageDatabaseFileIsReportedNotTakenForAnEmptyStore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zantro.db"));
    // A file filled with one repeated byte has no SQLite header.
    ASSERT_TRUE(ZTWriteToFile(QByteArray(4096, '\x5a'), path));
    ZTDAO dao(path, damagedStoreNoteTable());
    ASSERT_TRUE(damagedStoreStartUp(dao));
    EXPECT_FALSE(dao.openError().isEmpty()) << "the start-up ends, but says the file could not be opened";
    // Inserts into the damaged store fail.
    EXPECT_FALSE(dao.insertValuesMap({{QStringLiteral("text"), QStringLiteral("x")}}, QStringLiteral("Note")));

    ZTDAO healthy(dir.filePath(QStringLiteral("Other.db")), damagedStoreNoteTable());
    ASSERT_TRUE(damagedStoreStartUp(healthy));
    // A second store in the same folder opens with a null error, showing the failure belongs to
    // the damaged file alone.
    EXPECT_TRUE(healthy.openError().isNull());
}

TEST(ZTDAODamagedStoreTest, ADamagedStoreIsKeptAsideWithEveryFolderItsRowsNameAndAFreshOneStarts)
{
    // The program's own layout: the database and its folders side by side.
    const QString path = ZTFileHelper::databasePath();
    ZTFileHelper::helper();
    const QByteArray garbage(8192, '\x17');
    ASSERT_TRUE(ZTWriteToFile(garbage, path));
    // What only the damaged store's rows name: an account's folder (row IDs
    // come again in a fresh store), outbox and inbox files, and the older
    // layout's, which a start would convert into the fresh store's folders.
    const QString data = ZTFileHelper::zantroDirectoryPath();
    const QStringList owned{
        QDir(data).relativeFilePath(ZTFileHelper::usersDirectoryPath() + QStringLiteral("/1/Seal/seal_1")),
        QDir(data).relativeFilePath(ZTFileHelper::outboxFaxFilePathWithFileID(QStringLiteral("2025/0301/2025030112000000"))
                                    + QStringLiteral(".fax")),
        QDir(data).relativeFilePath(ZTFileHelper::recvFaxFilesDirectoryPath() + QStringLiteral("/0A0B/00/01/A2/B3.fax")),
        QDir(data).relativeFilePath(ZTFileHelper::faxFilesDirectoryPath() + QStringLiteral("/0A0B/00/01/A2/B3")),
        QDir(data).relativeFilePath(ZTFileHelper::tempFaxFilesDirectoryPath() + QStringLiteral("/0/0")),
    };
    // Each file's content is its own relative path, so the later reads can tell the files apart.
    for (const QString &file : owned)
        ASSERT_TRUE(ZTWriteToFile(file.toUtf8(), QDir(data).filePath(file))) << qPrintable(file);
    // Scratch files belong to no store.
    const QString scratch = ZTFileHelper::tempFilesDirectoryPath() + QStringLiteral("/scratch.pdf");
    ASSERT_TRUE(ZTWriteToFile(QByteArray("scratch"), scratch));

    ZTDAO dao(path, damagedStoreNoteTable());
    ASSERT_TRUE(damagedStoreStartUp(dao));
    // A non-null openError confirms the damaged state before the set-aside.
    ASSERT_FALSE(dao.openError().isNull());

    QString error;
    // Gives the folder the store was moved into, or an empty string with error filled in; the
    // store then starts again, hence the wait for ready below.
    const QString aside = dao.setDamagedStoreAside(&error);
    ASSERT_FALSE(aside.isEmpty()) << error.toStdString();
    ASSERT_TRUE(ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, kDamagedStoreTimeoutMs));
    EXPECT_TRUE(dao.openError().isNull()) << dao.openError().toStdString();
    EXPECT_TRUE(dao.insertValuesMap({{QStringLiteral("text"), QStringLiteral("fresh")}}, QStringLiteral("Note")));

    EXPECT_EQ(QFileInfo(aside).path(), QFileInfo(path).path());
    // The aside folder sits beside the database and its name starts with "Zantro.db.damaged-".
    EXPECT_TRUE(QFileInfo(aside).fileName().startsWith(QStringLiteral("Zantro.db.damaged-")));
    EXPECT_EQ(ZTTestTools::readFile(aside + QStringLiteral("/Zantro.db")), garbage) << "kept as it was";
    for (const QString &file : owned) {
        EXPECT_EQ(ZTTestTools::readFile(QDir(aside).filePath(file)), file.toUtf8()) << qPrintable(file);
        EXPECT_FALSE(QFile::exists(QDir(data).filePath(file))) << "the fresh store does not inherit " << qPrintable(file);
    }
    // The users folder itself remains after its contents are moved.
    EXPECT_TRUE(ZTDirectoryExists(ZTFileHelper::usersDirectoryPath()));
    EXPECT_EQ(ZTTestTools::readFile(scratch), QByteArray("scratch")) << "scratch files stay";

    // Cleans up by hand, since this test uses the program's real database path rather than a
    // temporary folder.
    dao.close();
    QFile::remove(path);
    QDir(aside).removeRecursively();
}

TEST(ZTDAODamagedStoreTest, ASetAsideThatCannotBeDoneLeavesTheFileWhereItWas)
{
    // Running as root ignores the permission bits, so the failure this test needs cannot be
    // produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zantro.db"));
    const QByteArray garbage(4096, '\x33');
    ASSERT_TRUE(ZTWriteToFile(garbage, path));
    ZTDAO dao(path, damagedStoreNoteTable());
    ASSERT_TRUE(damagedStoreStartUp(dao));
    // No folder can be made beside the file.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    const QString aside = dao.setDamagedStoreAside(&error);
    // Gives write permission back straight away, whatever the outcome, so the temporary folder can
    // still be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(aside.isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ZTTestTools::readFile(path), garbage) << "nothing was moved";
    ASSERT_TRUE(ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, kDamagedStoreTimeoutMs));
    EXPECT_FALSE(dao.openError().isNull()) << "still the damaged file, and still said so";
}

TEST(ZTDAODamagedStoreTest, ClosingFoldsTheWriteAheadLogBackIntoTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zantro.db"));
    ZTDAO dao(path, damagedStoreNoteTable());
    ASSERT_TRUE(damagedStoreStartUp(dao));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(dao.insertValuesMap({{QStringLiteral("text"), QString::number(i)}}, QStringLiteral("Note")));
    // Before close, the rows have gone into a non-empty -wal file.
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "the rows are in the log so far";

    dao.close();
    // After close the -wal file is gone, and a direct reader sees all 20 rows in the main file.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_EQ(damagedStoreNotesReadDirectly(path), 20);
    // Inserts fail once the store is closed.
    EXPECT_FALSE(dao.insertValuesMap({{QStringLiteral("text"), QStringLiteral("late")}}, QStringLiteral("Note")));
}
