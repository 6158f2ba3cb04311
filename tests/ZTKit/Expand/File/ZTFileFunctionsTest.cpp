/*
 * Checks the free file functions. They cover numbered unique names, directory creation and its log
 * messages, and whole-file writes that leave no temporary file behind and keep files under the
 * users folder private. They also cover create, remove, copy, move and rename, which refuse to
 * overwrite or to act on the wrong kind of item, and recursive listing. Each test gets a fresh
 * temporary folder from the fixture. ZTLogTail collects the log text written while it exists, and
 * the tests match exact message formats in it.
 */
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "support/ZTFileSizeLimit.h"
#include "support/ZTLogTail.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class ZTFileFunctionsTest : public ::testing::Test
{
protected:
    // Paths resolve inside the fixture's QTemporaryDir, which is new for each test and deleted
    // with the fixture.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        // A missing or unreadable file reads as "<missing>", so absence is not mistaken for empty
        // content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QString &name, const QByteArray &data) { ASSERT_TRUE(ZTWriteToFile(data, path(name))); }

    QTemporaryDir m_dir;
};

TEST_F(ZTFileFunctionsTest, UniqueFilePathPicksTheNextFreeNumberedName)
{
    write(QStringLiteral("report (1).pdf"), "x");
    ASSERT_TRUE(ZTCreateDirectory(path(QStringLiteral("notes (1)")))); // a folder does not take the name
    write(QStringLiteral(".profile (1)"), "x");

    EXPECT_EQ(ZTUniqueFilePath(path(QStringLiteral("report.pdf"))), path(QStringLiteral("report (2).pdf")));
    EXPECT_EQ(ZTUniqueFilePath(path(QStringLiteral("notes"))), path(QStringLiteral("notes (1)")));
    // The number goes before the last suffix only, so "scan.tar.gz" becomes "scan.tar (1).gz". A
    // leading-dot name such as ".profile" is treated as having no suffix.
    EXPECT_EQ(ZTUniqueFilePath(path(QStringLiteral("scan.tar.gz"))), path(QStringLiteral("scan.tar (1).gz")));
    EXPECT_EQ(ZTUniqueFilePath(path(QStringLiteral(".profile"))), path(QStringLiteral(".profile (2)")));
}

TEST_F(ZTFileFunctionsTest, CreateDirectoryReportsWhatStopsIt)
{
    write(QStringLiteral("plain"), "x");
    ZTLogTail log;

    EXPECT_FALSE(ZTCreateDirectory(path(QStringLiteral("plain"))));
    EXPECT_FALSE(ZTCreateDirectory(path(QStringLiteral("plain/below"))));
    EXPECT_FALSE(ZTCreateDirectory(QString()));
    EXPECT_TRUE(ZTCreateDirectory(path(QStringLiteral("a/b/c"))));
    // Creating a directory that already exists counts as success.
    EXPECT_TRUE(ZTCreateDirectory(path(QStringLiteral("a/b/c"))));

    const QString text = log.newText();
    // Each log entry ends in CRLF; the failure reason follows the path after an LF.
    EXPECT_TRUE(text.contains(QStringLiteral("]CREATE FOLDER FAILED:%1\nFile exists\r\n").arg(path(QStringLiteral("plain")))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("CREATE FOLDER FAILED:%1\nNot a directory").arg(path(QStringLiteral("plain/below")))));
    EXPECT_TRUE(text.contains(QStringLiteral("]CREATE FOLDER FAILED: PATH IS EMPTY\r\n")));
}

TEST_F(ZTFileFunctionsTest, WritesReplaceWholeFilesAndStayPrivateInTheDataFolder)
{
    const QString file = path(QStringLiteral("deep/er/file.bin"));
    ASSERT_TRUE(ZTWriteToFile(QByteArray("first version"), file));
    ASSERT_TRUE(ZTWriteToFile(QStringLiteral("zweite Fassung"), file));
    EXPECT_EQ(read(file), QByteArray("zweite Fassung"));
    // Only the target file may remain, which shows the write goes through a temporary sibling that
    // is renamed or removed.
    EXPECT_EQ(QDir(path(QStringLiteral("deep/er"))).entryList(QDir::Files), QStringList{QStringLiteral("file.bin")})
        << "no temporary sibling stays behind";

    const QString privateFile = ZTFileHelper::usersDirectoryPath() + QStringLiteral("/writes/secret.json");
    ASSERT_TRUE(ZTWriteToFile(QByteArray("{}"), privateFile));
    // 0x0077 masks every group and other permission bit, so the file and its folder must be
    // readable only by the owner.
    EXPECT_EQ(QFileInfo(privateFile).permissions() & 0x0077, 0);
    EXPECT_EQ(QFileInfo(ZTFileHelper::usersDirectoryPath() + QStringLiteral("/writes")).permissions() & 0x0077, 0);
    ZTRemoveDirectory(ZTFileHelper::usersDirectoryPath() + QStringLiteral("/writes"));

    write(QStringLiteral("blocker"), "x");
    // A write fails when a part of the parent path is a regular file.
    EXPECT_FALSE(ZTWriteToFile(QByteArray("y"), path(QStringLiteral("blocker/file"))));
}

TEST_F(ZTFileFunctionsTest, AWriteThatDoesNotFitFailsAndKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("kept.bin"));
    write(QStringLiteral("kept.bin"), "old");
    bool written = true;
    {
        ZTFileSizeLimit full(4);
        // The braces end the ZTFileSizeLimit's lifetime before the file is read back, so the read
        // itself is not limited.
        written = ZTWriteToFile(QByteArray("a longer new version"), file);
    }
    EXPECT_FALSE(written);
    // The failed write must leave the old content in place, not a truncated or partial file.
    EXPECT_EQ(read(file), QByteArray("old"));
}

TEST_F(ZTFileFunctionsTest, CreateFileKeepsOrReplacesAnExistingFile)
{
    write(QStringLiteral("kept"), "content");
    ZTLogTail log;

    EXPECT_TRUE(ZTCreateFileIfMissing(path(QStringLiteral("kept"))));
    EXPECT_EQ(read(path(QStringLiteral("kept"))), QByteArray("content"));
    // Unlike ZTCreateFileIfMissing, ZTCreateEmptyFile truncates an existing file and logs that it
    // removed it.
    EXPECT_TRUE(ZTCreateEmptyFile(path(QStringLiteral("kept"))));
    EXPECT_EQ(read(path(QStringLiteral("kept"))), QByteArray());
    // Missing parent folders are created along with the file.
    EXPECT_TRUE(ZTCreateFileIfMissing(path(QStringLiteral("new/file"))));
    EXPECT_TRUE(ZTFileExists(path(QStringLiteral("new/file"))));

    const QString text = log.newText();
    EXPECT_TRUE(text.contains(QStringLiteral("]REMOVED EXISTING FILE:\n%1\r\n").arg(path(QStringLiteral("kept")))));
    EXPECT_TRUE(text.contains(QStringLiteral("]CREATED FILE:\n%1\r\n").arg(path(QStringLiteral("new/file")))));
}

TEST_F(ZTFileFunctionsTest, RemoveActsOnlyOnItsKindOfItem)
{
    write(QStringLiteral("file"), "x");
    write(QStringLiteral("folder/inner"), "y");
    ZTLogTail log;

    EXPECT_FALSE(ZTRemoveFile(path(QStringLiteral("folder"))));
    EXPECT_FALSE(ZTRemoveDirectory(path(QStringLiteral("file"))));
    // Passing the wrong kind of item fails quietly, with no log entry.
    EXPECT_TRUE(log.newText().isEmpty());

    // Removing a folder also removes its contents.
    EXPECT_TRUE(ZTRemoveDirectory(path(QStringLiteral("folder"))));
    EXPECT_TRUE(ZTRemoveFile(path(QStringLiteral("file"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("folder"))));
    EXPECT_TRUE(log.newText().contains(QStringLiteral("]REMOVED FILE:\n%1\r\n").arg(path(QStringLiteral("file")))));
}

TEST_F(ZTFileFunctionsTest, CopyNeverOverwrites)
{
    write(QStringLiteral("src"), "source");
    write(QStringLiteral("dst"), "existing");
    ZTLogTail log;

    // An existing destination is never replaced, even though the source is valid.
    EXPECT_FALSE(FileCopy(path(QStringLiteral("src")), path(QStringLiteral("dst"))));
    EXPECT_FALSE(FileCopy(path(QStringLiteral("none")), path(QStringLiteral("other"))));
    EXPECT_EQ(read(path(QStringLiteral("dst"))), QByteArray("existing"));
    EXPECT_TRUE(FileCopy(path(QStringLiteral("src")), path(QStringLiteral("copy"))));
    EXPECT_EQ(read(path(QStringLiteral("copy"))), QByteArray("source"));

    const QString text = log.newText();
    EXPECT_TRUE(text.contains(QStringLiteral("COPY FILE FAILED:DES PATH IS EXIST:\n         SRC:%1\n         DES:%2\r\n")
                                  .arg(path(QStringLiteral("src")), path(QStringLiteral("dst")))));
    EXPECT_TRUE(text.contains(QStringLiteral("funcion ")));
    EXPECT_TRUE(text.contains(QStringLiteral("COPY FILE FAILED:SRC PATH NOT FOUND:\n         SRC:%1\r\n")
                                  .arg(path(QStringLiteral("none")))));
}

TEST_F(ZTFileFunctionsTest, MoveClaimsSuccessOnlyWhenTheDestinationHoldsTheSameBytes)
{
    struct MoveCase
    {
        const char *name;
        const char *destination; // nullptr: no file at the destination
        bool moved;
        bool sourceStays;
        const char *destinationAfter;
    };
    // A move succeeds only when the destination ends up with the source's exact bytes. If those
    // bytes were already there, the source is kept. Same-size or different-size content at the
    // destination fails and stays unchanged.
    const MoveCase cases[] = {
        {"free destination", nullptr, true, false, "payload"},
        {"same bytes already there", "payload", true, true, "payload"},
        {"same size, other bytes", "PAYLOAD", false, true, "PAYLOAD"},
        {"other size", "longer payload", false, true, "longer payload"},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(QStringLiteral("move-src"));
        const QString destination = path(QStringLiteral("move-dst"));
        // Removes the previous case's destination so each case starts from the state it names.
        QFile::remove(destination);
        write(QStringLiteral("move-src"), "payload");
        if (c.destination)
            write(QStringLiteral("move-dst"), c.destination);
        ZTLogTail log;

        EXPECT_EQ(MoveFile(source, destination), c.moved);
        EXPECT_EQ(ZTFileExists(source), c.sourceStays);
        EXPECT_EQ(read(destination), QByteArray(c.destinationAfter));
        EXPECT_EQ(log.newText().contains(QStringLiteral("MOVE FILE FAILED:")), !c.moved);
    }
}

TEST_F(ZTFileFunctionsTest, RenameStaysInItsFolderAndNeverReplaces)
{
    write(QStringLiteral("a.txt"), "a");
    write(QStringLiteral("b.txt"), "b");
    ASSERT_TRUE(ZTCreateDirectory(path(QStringLiteral("dir"))));
    ASSERT_TRUE(ZTCreateDirectory(path(QStringLiteral("empty"))));
    ZTLogTail log;

    EXPECT_FALSE(ZTRenameFile(path(QStringLiteral("a.txt")), QStringLiteral("b.txt")));
    // The new name is taken relative to the item's own folder, so a name that leaves the folder is
    // refused.
    EXPECT_FALSE(ZTRenameFile(path(QStringLiteral("a.txt")), QStringLiteral("../a.txt")));
    EXPECT_FALSE(ZTRenameFolder(path(QStringLiteral("dir")), QStringLiteral("empty")));
    // A folder cannot be renamed onto an existing folder, even an empty one, or onto a file.
    EXPECT_FALSE(ZTRenameFolder(path(QStringLiteral("dir")), QStringLiteral("b.txt")));
    EXPECT_EQ(read(path(QStringLiteral("b.txt"))), QByteArray("b"));
    EXPECT_TRUE(ZTDirectoryExists(path(QStringLiteral("dir"))));

    EXPECT_TRUE(ZTRenameFile(path(QStringLiteral("a.txt")), QStringLiteral("c.txt")));
    EXPECT_EQ(read(path(QStringLiteral("c.txt"))), QByteArray("a"));
    EXPECT_TRUE(log.newText().contains(QStringLiteral("RENAME FAILED:         FILE IS EXIST:\n         SRC:%1\n         NAME:b.txt")
                                           .arg(path(QStringLiteral("a.txt")))));
}

TEST_F(ZTFileFunctionsTest, SubpathsListEveryLevel)
{
    write(QStringLiteral("t/1.txt"), "1");
    write(QStringLiteral("t/x/y/2.txt"), "2");
    QStringList files = ZTFilesInFolder(path(QStringLiteral("t")));
    // Sorted, because the listing order is not fixed; nested levels such as x/y are included.
    files.sort();
    EXPECT_EQ(files, (QStringList{path(QStringLiteral("t/1.txt")), path(QStringLiteral("t/x/y/2.txt"))}));
    EXPECT_EQ(ZTSubpathsOfFolder(path(QStringLiteral("t")), false, true).size(), 2);
    EXPECT_EQ(ZTFileSize(path(QStringLiteral("t/1.txt"))), 1);
    // A folder reports size 0.
    EXPECT_EQ(ZTFileSize(path(QStringLiteral("t"))), 0);
}

} // namespace
