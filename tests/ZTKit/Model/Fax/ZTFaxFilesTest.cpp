/*
 * Checks ZTFaxFiles, the static helpers that place a fax's files on disk and name them on the
 * device. An inbox fax maps to a path built from its device and file ID, and an outbox fax to a
 * dated ID under the send folder. ".fax" holds the encrypted TIFF and ".thum" its thumbnails. The
 * helpers also convert between server file IDs and backslash device file names, refuse IDs that
 * could leave the fax folders, create outbox IDs that stay unique across threads, and move files
 * from the earlier unencrypted layout. The fixture empties all four fax folders before and after
 * each test, so every test starts from disk with no fax files.
 */
#include "Model/Fax/ZTFaxFiles.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Imaging/ZTTIFFImage.h"

#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/ZTTestTools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <thread>

namespace {

using Files = ZTFaxFiles;

class ZTFaxFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { removeFaxFolders(); }
    void TearDown() override { removeFaxFolders(); }

    static void removeFaxFolders()
    {
        for (const QString &folder : {ZTFileHelper::recvFaxFilesDirectoryPath(), ZTFileHelper::sendFaxFilesDirectoryPath(),
                                      ZTFileHelper::faxFilesDirectoryPath(), ZTFileHelper::tempFaxFilesDirectoryPath()})
            QDir(folder).removeRecursively();
    }

    // In GoogleTest a failed ASSERT inside a helper returns only from the helper. The calling test
    // goes on, but it has already been marked failed.
    static void write(const QString &path, const QByteArray &data)
    {
        ASSERT_TRUE(ZTWriteToFile(data, path)) << path.toStdString();
    }
};

// Inbox paths split the eight-digit file ID into byte pairs under the receive folder and device
// ID. Outbox paths put the dated ID under the send folder and ignore the device. An empty ID, or
// ".." in the device or file ID, gives a null base. The ".fax" and ".thum" helpers then return
// null instead of appending a suffix to nothing.
TEST_F(ZTFaxFilesTest, LocalPathsFollowTypeServerAndFileID)
{
    const QString recv = ZTFileHelper::recvFaxFilesDirectoryPath();
    const QString send = ZTFileHelper::sendFaxFilesDirectoryPath();
    const struct
    {
        quint64 type;
        QString device;
        QString fileID;
        QString base; // null: no path
    } cases[] = {
        {Files::Inbox, "0A1B2C3D", "0001A2B3", recv + "/0A1B2C3D/00/01/A2/B3"},
        {Files::Outbox, "0A1B2C3D", "2024/0305/2024030508091012", send + "/2024/0305/2024030508091012"},
        {Files::Inbox, "0A1B2C3D", "", QString()},
        {Files::Inbox, "../x", "0001A2B3", QString()},
        {Files::Inbox, "0A1B2C3D", "../../a", QString()},
        {Files::Inbox, "0A1B2C3D", "..", QString()},
        {Files::Outbox, "", "../../etc/passwd", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.device + " " + c.fileID).toStdString());
        const QString base = Files::noExtensionFaxFilePath(c.type, c.device, c.fileID);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(Files::safeFaxFilePath(base), c.base.isNull() ? QString() : c.base + ".fax");
        EXPECT_EQ(Files::thumbnailsFilePath(base), c.base.isNull() ? QString() : c.base + ".thum");
    }
}

// Both directions are shown. A bare file ID becomes a backslash device name with one folder per
// byte pair, a name already in that form is returned as is, and a doubled backslash is collapsed.
// Going back, a name that is not in that form is returned unchanged. For an inbox fax with no ID,
// adjustedInboxFileID derives the ID from the name, while an outbox ID is kept even when a name is
// given.
TEST_F(ZTFaxFilesTest, ServerNamesOfAReceivedFax)
{
    const QString legacy = QStringLiteral("\\SDMEM\\FaxFiles\\00\\01\\A2\\B3.tif");
    EXPECT_EQ(Files::fileNameFromFileID("0001A2B3"), legacy);
    EXPECT_EQ(Files::fileNameFromFileID(legacy), legacy);
    EXPECT_EQ(Files::fileNameFromFileID("\\SDMEM\\FaxFiles\\\\00\\01\\A2\\B3.tif"), legacy);
    EXPECT_TRUE(Files::fileNameFromFileID("").isNull());
    EXPECT_EQ(Files::fileIDFromFileName(legacy), "0001A2B3");
    EXPECT_EQ(Files::fileIDFromFileName("report.tif"), "report.tif");

    const QString devicePath = QStringLiteral("$STG_DIR$FAXFILES\\00\\01\\A2\\B3.tif");
    const struct
    {
        quint64 type;
        QString fileID;
        QString fileName;
        QString adjusted;
    } cases[] = {
        {Files::Inbox, "0001A2B3", "", "0001A2B3"},
        {Files::Inbox, "", legacy, "0001A2B3"},
        {Files::Inbox, "", "", QString()},
        {Files::Outbox, "2024/0305/x", legacy, "2024/0305/x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.fileID + " " + c.fileName).toStdString());
        EXPECT_EQ(Files::adjustedInboxFileID(c.type, c.fileID, c.fileName), c.adjusted);
    }
    EXPECT_EQ(Files::filePathInTheDevice("0001A2B3"), devicePath);
    EXPECT_TRUE(Files::filePathInTheDevice("").isNull());
}

// Eight hex digits pass in either case and keep their case, and the device file name form is
// decoded to its ID. Slashes, "..", an empty text and a seventeen-digit text all give a null
// result.
TEST_F(ZTFaxFilesTest, OnlyHexadecimalServerFileIDsAreTaken)
{
    const struct
    {
        QString text;
        QString fileID; // null: refused
    } cases[] = {
        {"0001A2B3", "0001A2B3"},
        {"0001a2b3", "0001a2b3"},
        {"\\SDMEM\\FaxFiles\\00\\01\\A2\\B3.tif", "0001A2B3"},
        {"../../a", QString()},
        {"00/01", QString()},
        {"", QString()},
        {"\\SDMEM\\FaxFiles\\..\\..\\x.tif", QString()},
        {"0001A2B3000000000", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Files::checkedFileID(c.text), c.fileID);
    }
}

// The stored file differs from the TIFF and decrypts back to it, one thumbnail is produced per
// page of the two-page sample, and fileData hides the decryption. After removeFiles, both files
// are gone and fileData returns null.
TEST_F(ZTFaxFilesTest, WritesAnEncryptedFaxAndItsThumbnailsAndReadsThemBack)
{
    const QByteArray tiff = ZTFaxTestInbox::sampleTIFF(2);
    const QString base = Files::noExtensionFaxFilePath(Files::Inbox, "0A1B2C3D", "0001A2B3");
    QList<QByteArray> thumbnails;
    ASSERT_TRUE(Files::writeFiles(tiff, base, &thumbnails));
    EXPECT_EQ(thumbnails.size(), 2);
    const QByteArray stored = ZTTestTools::readFile(Files::safeFaxFilePath(base));
    EXPECT_NE(stored, tiff);
    EXPECT_EQ(ZTData::aes128Decrypt(stored), tiff);
    EXPECT_EQ(ZTTIFFImage::getThumbnailsDatasWithFile(Files::thumbnailsFilePath(base)).size(), 2);
    EXPECT_EQ(Files::fileData(base), tiff);

    Files::removeFiles(base);
    EXPECT_FALSE(ZTFileExists(Files::safeFaxFilePath(base)));
    EXPECT_FALSE(ZTFileExists(Files::thumbnailsFilePath(base)));
    EXPECT_TRUE(Files::fileData(base).isNull());
}

TEST_F(ZTFaxFilesTest, DataThatIsNoTIFFWritesNothing)
{
    const QString base = Files::noExtensionFaxFilePath(Files::Inbox, "0A1B2C3D", "0001A2B3");
    // Data that is not a TIFF is refused, and so is a null base path even with a valid TIFF.
    // Neither call leaves a ".fax" or ".thum" behind.
    EXPECT_FALSE(Files::writeFiles(QByteArray("not a tiff at all"), base));
    EXPECT_FALSE(Files::writeFiles(ZTFaxTestInbox::sampleTIFF(), QString()));
    EXPECT_FALSE(ZTFileExists(Files::safeFaxFilePath(base)));
    EXPECT_FALSE(ZTFileExists(Files::thumbnailsFilePath(base)));
}

TEST_F(ZTFaxFilesTest, ReadsTheEarlierUnencryptedFileAndRefusesABadCipherText)
{
    const QByteArray tiff = ZTFaxTestInbox::sampleTIFF();
    const QString base = Files::noExtensionFaxFilePath(Files::Inbox, "0A1B2C3D", "00000001");
    // A plain TIFF at the extensionless base path, as in the earlier layout, is still read. Once a
    // ".fax" exists, it takes precedence: 33 bytes is not a whole number of 16-byte AES blocks, so
    // decryption fails and the result is null.
    write(base, tiff);
    EXPECT_EQ(Files::fileData(base), tiff);
    write(Files::safeFaxFilePath(base), QByteArray(33, 'x'));
    EXPECT_TRUE(Files::fileData(base).isNull());
}

TEST_F(ZTFaxFilesTest, OutboxFileIDsAreDatedAndNeverReused)
{
    const QString first = Files::newOutboxFaxFileID();
    // The ID has the form yyyy/mmdd followed by sixteen digits. The check on the next line shows
    // that those digits begin with the first two parts joined.
    EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d{4}/\\d{16}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(first.section('/', 2).startsWith(first.section('/', 0, 0) + first.section('/', 1, 1)));
    ASSERT_TRUE(Files::writeFiles(ZTFaxTestInbox::sampleTIFF(), Files::noExtensionFaxFilePath(Files::Outbox, "", first)));
    // Once a file exists under the first ID, a new call must return a different one.
    EXPECT_NE(Files::newOutboxFaxFileID(), first);
}

TEST_F(ZTFaxFilesTest, TwoSendsAtOnceNeverGetOneOutboxFileID)
{
    // Two sends writing their files at the same time, each taking names in
    // the same hundredths of a second before either has written a file.
    constexpr int kEach = 40;
    QStringList first;
    QStringList second;
    std::thread other([&] {
        for (int i = 0; i < kEach; ++i)
            second << Files::newOutboxFaxFileID();
    });
    for (int i = 0; i < kEach; ++i)
        first << Files::newOutboxFaxFileID();
    other.join();
    const QStringList all = first + second;
    EXPECT_FALSE(all.contains(QString()));
    // Every one of the 80 IDs is non-null, and the set of them is as large as the list, so no ID
    // was handed out twice.
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());

    // A send rolled back gives up its own name only: the other's file stays.
    const QString mine = first.first();
    const QString theirs = second.first();
    const QString theirPath = Files::noExtensionFaxFilePath(Files::Outbox, "", theirs);
    ASSERT_TRUE(Files::writeFiles(ZTFaxTestInbox::sampleTIFF(), theirPath));
    Files::removeFiles(Files::noExtensionFaxFilePath(Files::Outbox, "", mine));
    EXPECT_EQ(Files::fileData(theirPath), ZTFaxTestInbox::sampleTIFF());
}

TEST_F(ZTFaxFilesTest, UpgradeEncryptsAndMovesTheEarlierLayoutKeepingNewerFiles)
{
    const QByteArray tiff = ZTFaxTestInbox::sampleTIFF();
    const QString old = ZTFileHelper::faxFilesDirectoryPath();
    write(old + "/0A1B2C3D/00/01/A2/B3", tiff);
    write(old + "/0A1B2C3D/00/01/A2/B3.thum", "thumbs");
    write(old + "/0A1B2C3D/lonely", "no thumbnails");
    write(old + "/0A1B2C3D/00/00/00/07.fax", "older copy");
    const QString recv = ZTFileHelper::recvFaxFilesDirectoryPath();
    write(recv + "/0A1B2C3D/00/00/00/07.fax", "kept");
    write(ZTFileHelper::tempFaxFilesDirectoryPath() + "/2024/0305/x", tiff);
    write(ZTFileHelper::tempFaxFilesDirectoryPath() + "/2024/0305/x.thum", "thumbs");

    // Extensionless files that have a ".thum" are encrypted and moved as ".fax" into the receive
    // folder, and a file without one is moved unchanged. An existing destination file is kept and
    // its older source left in place. Files in the temp folder go encrypted to the send folder,
    // and the temp folder is then removed.
    Files::upgradeToSecurityFaxFileIfNeeded();

    EXPECT_EQ(ZTData::aes128Decrypt(ZTTestTools::readFile(recv + "/0A1B2C3D/00/01/A2/B3.fax")), tiff);
    EXPECT_TRUE(ZTFileExists(recv + "/0A1B2C3D/00/01/A2/B3.thum"));
    EXPECT_FALSE(ZTFileExists(recv + "/0A1B2C3D/00/01/A2/B3"));
    EXPECT_EQ(ZTTestTools::readFile(recv + "/0A1B2C3D/lonely"), "no thumbnails");
    EXPECT_EQ(ZTTestTools::readFile(recv + "/0A1B2C3D/00/00/00/07.fax"), "kept");
    // The copy that could not move stays where it was, so nothing is lost.
    EXPECT_EQ(ZTTestTools::readFile(old + "/0A1B2C3D/00/00/00/07.fax"), "older copy");
    const QString send = ZTFileHelper::sendFaxFilesDirectoryPath();
    EXPECT_EQ(ZTData::aes128Decrypt(ZTTestTools::readFile(send + "/2024/0305/x.fax")), tiff);
    EXPECT_FALSE(ZTDirectoryExists(ZTFileHelper::tempFaxFilesDirectoryPath()));
}

} // namespace
