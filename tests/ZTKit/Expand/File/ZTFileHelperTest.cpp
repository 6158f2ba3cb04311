/*
 * Checks ZTFileHelper's data-folder layout. File IDs split into two-character folders, and the
 * private folders under Documents are created on first use. Inbox, outbox, thumbnail and temp
 * paths follow a fixed layout, and names that would escape their folder are refused. It also
 * checks temp fax slot allocation, temp cleanup and folder copying. helper() runs first so that
 * the folders later tests use already exist.
 */
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct SplitCase
{
    const char *fileID;
    const char *expected;
};

TEST(ZTFileHelperTest, SplitsFileIDsIntoTwoCharacterFoldersFromTheEnd)
{
    // Groups of two are cut from the end, and a leading single character joins the next group, so
    // "12345" becomes 123/45 and no folder name has one character. IDs shorter than four
    // characters stay whole.
    const SplitCase cases[] = {
        {"", ""},
        {"A", "A"},
        {"ABC", "ABC"},
        {"ABCD", "AB/CD"},
        {"12345", "123/45"},
        {"1234567", "123/45/67"},
        {"0000001A", "00/00/00/1A"},
    };
    for (const SplitCase &c : cases)
        EXPECT_EQ(ZTFileHelper::pathComponentWithFileID(QString::fromLatin1(c.fileID)), QString::fromLatin1(c.expected))
            << c.fileID;
    // A null ID gives a null path, not an empty one.
    EXPECT_TRUE(ZTFileHelper::pathComponentWithFileID(QString()).isNull());
    EXPECT_EQ(ZTFileHelper::windowsPathComponentWithFileID(QStringLiteral("0001A2B3")), QStringLiteral("00\\01\\A2\\B3"));
}

TEST(ZTFileHelperTest, FirstUseCreatesThePrivateDataFolderInDocuments)
{
    // First use creates the data folder and its subfolders checked below.
    ZTFileHelper::helper();
    const QString data = ZTFileHelper::zantroDirectoryPath();
    EXPECT_EQ(data, QDir::homePath() + QStringLiteral("/Documents/Zantro"));
    for (const QString &folder : {data, ZTFileHelper::usersDirectoryPath(), ZTFileHelper::profilePicDirectoryPath(),
                                  ZTFileHelper::tempFilesDirectoryPath()})
        EXPECT_TRUE(ZTDirectoryExists(folder)) << qPrintable(folder);
    // 0x0077 covers every group and other permission bit.
    EXPECT_EQ(QFileInfo(data).permissions() & 0x0077, 0) << "group and others have no access";
    EXPECT_EQ(ZTFileHelper::logFilesPath(), QDir::homePath() + QStringLiteral("/Documents/Log"));
}

TEST(ZTFileHelperTest, FaxFilePathsFollowTheLayout)
{
    const QString data = ZTFileHelper::zantroDirectoryPath();
    EXPECT_EQ(ZTFileHelper::inboxFaxFilePathWithDeviceID(QStringLiteral("0A0B0C0D"), QStringLiteral("0000001A")),
              data + QStringLiteral("/RecvFaxFiles/0A0B0C0D/00/00/00/1A"));
    EXPECT_TRUE(ZTDirectoryExists(data + QStringLiteral("/RecvFaxFiles/0A0B0C0D")));
    EXPECT_EQ(ZTFileHelper::outboxFaxFilePathWithFileID(QStringLiteral("2024/0301/2024030112000000")),
              data + QStringLiteral("/SendFaxFiles/2024/0301/2024030112000000"));
    EXPECT_EQ(ZTFileHelper::thumbnailPathWithDeviceID(QStringLiteral("0A0B0C0D"), false, QStringLiteral("1234")),
              data + QStringLiteral("/FaxFiles/0A0B0C0D/12/34.thum"));
    // With the temp flag set, the device ID is ignored, the name is used as given and ".thum" is
    // appended.
    EXPECT_EQ(ZTFileHelper::thumbnailPathWithDeviceID(QString(), true, QStringLiteral("3/7")),
              data + QStringLiteral("/TempFaxFiles/3/7.thum"));
}

TEST(ZTFileHelperTest, NamesFromOutsideNeverLeaveTheirFolder)
{
    struct InboxCase
    {
        const char *deviceID;
        const char *fileID;
    };
    // Device IDs that are "..", contain a slash or are empty, and file IDs that contain ".." or a
    // path, or are empty, all give a null path.
    const InboxCase inbox[] = {
        {"..", "0001"}, {"AB/CD", "0001"}, {"", "0001"}, {"0A0B", "../../x"}, {"0A0B", "00..1A"}, {"0A0B", ""},
    };
    for (const InboxCase &c : inbox)
        EXPECT_TRUE(ZTFileHelper::inboxFaxFilePathWithDeviceID(QString::fromLatin1(c.deviceID),
                                                               QString::fromLatin1(c.fileID))
                        .isNull())
            << c.deviceID << " " << c.fileID;
    EXPECT_TRUE(ZTFileHelper::outboxFaxFilePathWithFileID(QStringLiteral("../Users/x")).isNull());
    EXPECT_TRUE(ZTFileHelper::outboxFaxFilePathWithFileID(QStringLiteral("/etc/passwd")).isNull());
    EXPECT_TRUE(ZTFileHelper::tempFaxFileWithName(QStringLiteral("1//2")).isNull());
    EXPECT_TRUE(ZTFileHelper::tempFileURLWithName(QStringLiteral(".."), QString()).isEmpty());
    // '/', '?' and ':' are stripped from the name and the extension is appended, so the file stays
    // directly in the temp folder.
    EXPECT_EQ(ZTFileHelper::tempFileURLWithName(QStringLiteral("a/b?:c"), QStringLiteral("pdf")).toLocalFile(),
              ZTFileHelper::tempFilesDirectoryPath() + QStringLiteral("/abc.pdf"));
}

TEST(ZTFileHelperTest, TempFaxNamesTakeTheFirstFreeSlot)
{
    const QString root = ZTFileHelper::tempFaxFilesDirectoryPath();
    // The tree is removed first so files from earlier runs cannot move the first free slot.
    QDir(root).removeRecursively();
    EXPECT_EQ(ZTFileHelper::getNewTempFaxFileName(), QStringLiteral("0/0"));
    ASSERT_TRUE(ZTWriteToFile(QByteArray("x"), root + QStringLiteral("/0/0")));
    // Once "0/0" exists, the next free slot is "0/1".
    EXPECT_EQ(ZTFileHelper::getNewTempFaxFileName(), QStringLiteral("0/1"));
    QDir(root).removeRecursively();
}

TEST(ZTFileHelperTest, CleaningTempFilesKeepsSubfolders)
{
    const QString temp = ZTFileHelper::tempFilesDirectoryPath();
    ASSERT_TRUE(ZTWriteToFile(QByteArray("x"), temp + QStringLiteral("/print.pdf")));
    ASSERT_TRUE(ZTWriteToFile(QByteArray("y"), temp + QStringLiteral("/firmware/merova_update.tmp")));

    ZTFileHelper::cleanUpTempFiles();

    EXPECT_FALSE(ZTFileExists(temp + QStringLiteral("/print.pdf")));
    // Cleaning removes only top-level files, so files inside subfolders survive.
    EXPECT_TRUE(ZTFileExists(temp + QStringLiteral("/firmware/merova_update.tmp")));
    ZTRemoveDirectory(temp + QStringLiteral("/firmware"));
}

TEST(ZTFileHelperTest, CopyFolderContentsCopiesEveryEntryAndRefusesAnEmptySource)
{
    const QString base = QDir::homePath() + QStringLiteral("/copy-folder");
    ASSERT_TRUE(ZTCreateDirectory(base + QStringLiteral("/empty")));
    // An empty or missing source folder makes the copy fail.
    EXPECT_FALSE(ZTFileHelper::copyFolderContents(base + QStringLiteral("/empty"), base + QStringLiteral("/out")));
    EXPECT_FALSE(ZTFileHelper::copyFolderContents(base + QStringLiteral("/missing"), base + QStringLiteral("/out")));

    ASSERT_TRUE(ZTWriteToFile(QByteArray("a"), base + QStringLiteral("/src/a.png")));
    ASSERT_TRUE(ZTWriteToFile(QByteArray("b"), base + QStringLiteral("/src/sub/b.png")));
    EXPECT_TRUE(ZTFileHelper::copyFolderContents(base + QStringLiteral("/src"), base + QStringLiteral("/out")));
    EXPECT_TRUE(ZTFileExists(base + QStringLiteral("/out/a.png")));
    // Nested folders are copied recursively.
    EXPECT_TRUE(ZTFileExists(base + QStringLiteral("/out/sub/b.png")));
    QDir(base).removeRecursively();
}

} // namespace
