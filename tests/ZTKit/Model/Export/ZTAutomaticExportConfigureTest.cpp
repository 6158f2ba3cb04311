/*
 * Checks how ZTAutomaticExportConfigure turns a fax into an export file path and how its settings
 * are read, checked and stored. The fixture gives a test database a fake device manager whose
 * device kServer belongs to alice, pins the time zone to Shanghai so kTime matches the fax time,
 * names the configure's account bob and creates the default Downloads folder, which TearDown
 * removes. ExportPaths sets the options with saveExportReceivedFax, passing each value for both
 * received and sent faxes, then compares the resulting path below Downloads. The
 * ZTAutomaticExportSettingsTest cases need no fixture and cover JSON parsing, storing to a file,
 * type titles and the shared instance per logged-in account.
 */
#include "Model/Export/ZTAutomaticExportConfigure.h"

#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTSystemTimeZone.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Configure = ZTAutomaticExportConfigure;

// 2024-03-05 08:09:10 GMT, 16:09:10 in Shanghai.
constexpr quint64 kFaxTime = 1709626150;
// The fax time as it appears at the start of exported file names.
const QString kTime = QStringLiteral("20240305160910");
// Device ID that links each test fax to the device whose user name is alice.
const QString kServer = QStringLiteral("0000ABCD");

// A logged-in account "bob" whose server account is "alice", and a Downloads
// folder in the test home.
class ZTAutomaticExportConfigureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isReady());
        auto device = std::make_shared<ZTDeviceModel>();
        device->setUserName(QStringLiteral("alice"));
        // Received names end in _to_alice and sent names start with From_alice, taken from this
        // device's user name.
        m_devices->devices.insert(kServer, device);
        m_db.dao().setDeviceManager(m_devices);
        m_downloads = Configure::defaultExportPath();
        ASSERT_FALSE(m_downloads.isEmpty());
        ASSERT_TRUE(QDir().mkpath(m_downloads));
        m_configure.setUserName(QStringLiteral("bob"));
    }

    void TearDown() override
    {
        m_db.dao().setDeviceManager(nullptr);
        QDir(m_downloads).removeRecursively();
    }

    static ZTFaxModelPtr fax(quint64 type, const QString &number)
    {
        // Inbox faxes carry the number as caller ID; outbox faxes are created with it as the fax
        // number.
        ZTFaxModelPtr fax = type == ZTFaxModel::TypeInbox ? ZTFaxModel::inboxFax()
                                                           : ZTFaxModel::outboxFaxWithFaxNumber(number, QString(), nullptr);
        if (type == ZTFaxModel::TypeInbox)
            fax->setCallerID(number);
        fax->setDeviceHexID(kServer);
        fax->setDateTime(kFaxTime);
        return fax;
    }

    QString relative(const QString &path) const
    {
        return path.isNull() ? QStringLiteral("<none>") : QDir(m_downloads).relativeFilePath(path);
    }

    ZTTestDAO m_db;
    std::shared_ptr<ZTFakeDeviceManager> m_devices = std::make_shared<ZTFakeDeviceManager>();
    // Fixing the zone keeps the local time in file names the same on any machine.
    ZTSystemTimeZone m_zone{"Asia/Shanghai"};
    QString m_downloads;
    Configure m_configure;
};

TEST_F(ZTAutomaticExportConfigureTest, ExportPaths)
{
    struct Case
    {
        const char *name;
        quint64 type;
        QString number;
        bool isPublic;
        bool subfolders;
        quint64 subfolderFormat;
        quint64 nameFormat;
        quint64 fileType;
        QString expected; // below the Downloads folder
    };
    // Type 1 is received and 2 is sent; subfolder format 0 is the account folder, 1 adds the
    // number and 2 the contact with the number as fallback; name format 0 is time_From_X_to_Y and
    // 1 is the time alone; file type 0 is tif and 1 pdf.
    const Case cases[] = {
        {"received", 1, "12345", false, false, 0, 0, 0, kTime + "_From_12345_to_alice.tif"},
        {"received into account and number", 1, "12345", false, true, 1, 0, 0,
         "bob/12345/" + kTime + "_From_12345_to_alice.tif"},
        {"received named by date", 1, "12345", false, true, 1, 1, 0, "bob/12345/" + kTime + ".tif"},
        {"account folder only", 1, "12345", false, true, 0, 0, 0, "bob/" + kTime + "_From_12345_to_alice.tif"},
        {"contacts folder falls back to the number", 2, "12345", false, true, 2, 1, 1, "bob/12345/" + kTime + ".pdf"},
        {"public", 1, "12345", true, false, 0, 0, 0, kTime + "_From_12345_to_public.tif"},
        {"no number", 1, "", false, true, 1, 0, 0, "bob/Unknown/" + kTime + "_From_Unknown_to_alice.tif"},
        {"sent as PDF", 2, "12345", false, false, 0, 0, 1, kTime + "_From_alice_to_12345.pdf"},
        {"climbing caller ID", 1, "../../x", false, true, 1, 0, 0, "bob/....x/" + kTime + "_From_....x_to_alice.tif"},
        {"caller ID with a separator", 1, "a/b", false, true, 1, 0, 0, "bob/ab/" + kTime + "_From_ab_to_alice.tif"},
        {"caller ID of dots only", 1, "..", false, true, 1, 0, 0, "bob/Unknown/" + kTime + "_From_Unknown_to_alice.tif"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Null folders select the default Downloads folder for both kinds of fax.
        m_configure.saveExportReceivedFax(true, true, QString(), QString(), c.fileType, c.fileType, c.subfolders,
                                          c.subfolders, c.subfolderFormat, c.subfolderFormat, c.nameFormat,
                                          c.nameFormat);
        ZTFaxModelPtr exported = fax(c.type, c.number);
        exported->setIsPublic(c.isPublic);
        const QString path = m_configure.exportPathForFax(*exported);
        EXPECT_EQ(relative(path), c.expected);
        // Whatever the caller ID, the file must stay in Downloads or below it.
        EXPECT_TRUE(QFileInfo(path).absolutePath().startsWith(m_downloads + QLatin1Char('/')) ||
                    QFileInfo(path).absolutePath() == m_downloads);
        EXPECT_TRUE(QFileInfo(QFileInfo(path).absolutePath()).isDir()); // the folder is made
    }
}

TEST_F(ZTAutomaticExportConfigureTest, NoExportWhenOffOrFolderGone)
{
    ZTFaxModelPtr received = fax(ZTFaxModel::TypeInbox, QStringLiteral("12345"));
    // A new configure exports nothing until the export flag is turned on.
    EXPECT_TRUE(m_configure.exportPathForFax(*received).isNull()); // off by default

    m_configure.setExportReceivedFax(true);
    m_configure.setPathForReceived(m_downloads + QStringLiteral("/gone"));
    EXPECT_TRUE(m_configure.exportPathForFax(*received).isNull());
    // A chosen folder that no longer exists yields no path and is not recreated.
    EXPECT_FALSE(QFileInfo::exists(m_downloads + QStringLiteral("/gone")));
}

// A chosen folder that is gone when the settings are read (a disk not
// plugged in at start-up, a deleted folder): exports go to Downloads, and
// keep going there after the folder returns, until the user picks again.
TEST_F(ZTAutomaticExportConfigureTest, AFolderGoneAtStartUpFallsBackToDownloadsUntilPickedAgain)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    const QString gone = place.filePath(QStringLiteral("Faxes on disk"));
    const QString kept = place.filePath(QStringLiteral("Sent faxes"));
    ASSERT_TRUE(QDir().mkpath(gone));
    ASSERT_TRUE(QDir().mkpath(kept));
    const QString file = place.filePath(QStringLiteral("AutomaticExport.config"));
    {
        const ZTAutomaticExportConfigurePtr chosen = Configure::configureWithFilePath(file, QStringLiteral("bob"));
        // A null result from saveExportReceivedFax means the settings were accepted and stored.
        ASSERT_TRUE(chosen->saveExportReceivedFax(true, true, gone, kept, 0, 0, false, false, 0, 0, 1, 1).isNull());
    }
    ASSERT_TRUE(QDir(gone).removeRecursively());

    const ZTAutomaticExportConfigurePtr started = Configure::configureWithFilePath(file, QStringLiteral("bob"));
    // The missing received folder is read as unset, while the sent folder still exists and is
    // kept.
    EXPECT_TRUE(started->pathForReceived().isNull());
    EXPECT_EQ(started->pathForSent(), QDir::cleanPath(kept));
    const QString path = started->exportPathForFax(*fax(ZTFaxModel::TypeInbox, QStringLiteral("12345")));
    EXPECT_EQ(QFileInfo(path).absolutePath(), m_downloads);

    ASSERT_TRUE(QDir().mkpath(gone)); // the disk is back
    const ZTAutomaticExportConfigurePtr restarted = Configure::configureWithFilePath(file, QStringLiteral("bob"));
    EXPECT_TRUE(restarted->pathForReceived().isNull());
    EXPECT_EQ(restarted->pathForSent(), QDir::cleanPath(kept));
    // Only the folder is forgotten; exporting received faxes stays on.
    EXPECT_TRUE(restarted->exportReceivedFax());

    ASSERT_TRUE(restarted->saveExportReceivedFax(true, true, gone, kept, 0, 0, false, false, 0, 0, 1, 1).isNull());
    // Picking the folder again while it exists stores it, and a fresh read keeps it.
    EXPECT_EQ(Configure::configureWithFilePath(file, QStringLiteral("bob"))->pathForReceived(), QDir::cleanPath(gone));
}

TEST_F(ZTAutomaticExportConfigureTest, ASecondExportInTheSameSecondGetsItsOwnName)
{
    m_configure.setExportSentFax(true);
    ZTFaxModelPtr sent = fax(ZTFaxModel::TypeOutbox, QStringLiteral("12345"));
    const QString first = m_configure.exportPathForFax(*sent);
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString second = m_configure.exportPathForFax(*sent);
    EXPECT_NE(second, first);
    // An existing file gets a numbered copy, with (1) added before the extension.
    EXPECT_EQ(relative(second), kTime + QStringLiteral("_From_alice_to_12345 (1).tif"));
}

TEST_F(ZTAutomaticExportConfigureTest, SuggestedNames)
{
    // Suggested names use dashes and underscores in the time and include no file extension.
    EXPECT_EQ(m_configure.exportFileNameWithFax(*fax(ZTFaxModel::TypeInbox, QStringLiteral("12345"))),
              QStringLiteral("2024-03-05_16_09_10_From_12345_to_alice"));
    EXPECT_EQ(m_configure.exportFileNameWithFax(*fax(ZTFaxModel::TypeOutbox, QStringLiteral("12345"))),
              QStringLiteral("2024-03-05_16_09_10_From_alice_to_12345"));
}

TEST(ZTAutomaticExportSettingsTest, ReadsOnlyKnownValidSettings)
{
    struct Case
    {
        const char *name;
        QByteArray json;
        bool exportReceived;
        quint64 fileTypeForSent;
        QString pathForSent;
    };
    // A value of the wrong kind, a negative file type or a relative folder falls back to the
    // default, and unknown keys are ignored.
    const Case cases[] = {
        {"empty", "", false, 0, QString()},
        {"not JSON", "{\"exportReceivedFax\":1", false, 0, QString()},
        {"not an object", "[1,2]", false, 0, QString()},
        {"values", "{\"exportReceivedFax\":1,\"fileTypeForSent\":1,\"pathForSent\":\"/srv/faxes/\"}", true, 1,
         "/srv/faxes"},
        {"wrong kinds and a relative folder",
         "{\"exportReceivedFax\":\"yes\",\"fileTypeForSent\":-1,\"pathForSent\":\"../faxes\"}", false, 0, QString()},
        {"unknown keys", "{\"exportSentFaxes\":1,\"filePath\":\"/etc/passwd\"}", false, 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTAutomaticExportConfigurePtr configure = Configure::configureWithJSONData(c.json);
        EXPECT_EQ(configure->exportReceivedFax(), c.exportReceived);
        EXPECT_FALSE(configure->exportSentFax());
        EXPECT_EQ(configure->fileTypeForSent(), c.fileTypeForSent);
        EXPECT_EQ(configure->pathForSent(), c.pathForSent);
        EXPECT_TRUE(configure->pathForReceived().isNull());
        EXPECT_FALSE(configure->createSubfolderForReceived());
        EXPECT_EQ(configure->nameFileByFormatForReceived(), 0u);
        // Settings built from JSON data have no file behind them.
        EXPECT_TRUE(configure->filePath().isNull());
    }
}

TEST(ZTAutomaticExportSettingsTest, StoresAndReadsBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("AutomaticExport.config"));
    ZTAutomaticExportConfigurePtr configure = Configure::configureWithFilePath(path, QStringLiteral("bob"));
    EXPECT_EQ(configure->userName(), QStringLiteral("bob"));
    // Creating the configure writes no file; only saving does.
    EXPECT_FALSE(QFile::exists(path)); // nothing written until stored

    EXPECT_TRUE(configure
                    ->saveExportReceivedFax(true, false, Configure::defaultExportPath(), folder.path(), 1, 0, true,
                                            false, 2, 0, 1, 0)
                    .isNull());
    // Choosing the default Downloads folder stores it as unset rather than as a path.
    EXPECT_TRUE(configure->pathForReceived().isNull()); // the default folder is stored as the default

    const ZTAutomaticExportConfigurePtr reread = Configure::configureWithFilePath(path, QStringLiteral("bob"));
    EXPECT_TRUE(reread->exportReceivedFax());
    EXPECT_FALSE(reread->exportSentFax());
    EXPECT_TRUE(reread->pathForReceived().isNull());
    EXPECT_EQ(reread->pathForSent(), QDir::cleanPath(folder.path()));
    EXPECT_EQ(reread->fileTypeForReceived(), 1u);
    EXPECT_TRUE(reread->createSubfolderForReceived());
    EXPECT_EQ(reread->formatForReceived(), 2u);
    EXPECT_EQ(reread->nameFileByFormatForReceived(), 1u);

    // A relative folder is refused and nothing changes.
    EXPECT_FALSE(configure->saveExportReceivedFax(false, false, QStringLiteral("faxes"), QString(), 0, 0, false, false,
                                                  0, 0, 0, 0)
                     .isNull());
    // The refused save leaves the earlier settings in memory.
    EXPECT_TRUE(configure->exportReceivedFax());
}

TEST(ZTAutomaticExportSettingsTest, TitlesAndTypes)
{
    EXPECT_EQ(Configure::fileTypeStringFromType(0), QStringLiteral("tif"));
    EXPECT_EQ(Configure::fileTypeStringFromType(1), QStringLiteral("pdf"));
    // Any file type other than 0 gives pdf, as 7 shows.
    EXPECT_EQ(Configure::fileTypeStringFromType(7), QStringLiteral("pdf"));
    EXPECT_EQ(Configure::fileTypeTitles(), (QStringList{QStringLiteral("*.tif"), QStringLiteral("*.pdf")}));
    EXPECT_EQ(Configure::subfolderFormatTitles().size(), 3);
    EXPECT_EQ(Configure::nameFileByFormatTitles().size(), 2);
}

TEST(ZTAutomaticExportSettingsTest, SharedPerLoggedInAccount)
{
    ZTTestDAO db;
    ASSERT_TRUE(db.isReady());
    // With nobody logged in each call returns a new instance, so nothing is shared.
    EXPECT_NE(Configure::sharedConfigured(), Configure::sharedConfigured()); // nobody logged in

    const ZTUserModelPtr user = ZTLoggedInAccount::newUser(3);
    user->setName(QStringLiteral("bob"));
    const ZTLoggedInAccount account(db, user, ZTLoggedInAccount::NoManagers);
    const ZTAutomaticExportConfigurePtr shared = Configure::sharedConfigured();
    // Once logged in, calls return the same instance, stored in the user's own export settings
    // file.
    EXPECT_EQ(Configure::sharedConfigured(), shared);
    EXPECT_EQ(shared->userName(), QStringLiteral("bob"));
    EXPECT_EQ(shared->filePath(), user->getFaxAutomaticExportConfigureFilePath());
}

} // namespace
