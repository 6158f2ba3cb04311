/*
 * Checks how a fax record and its files on disk stay in step. The setup is a test database holding
 * only the "Fax" table, a logged-in FaxManager account and a fake fax manager whose held faxes and
 * download requests the tests read. The areas covered are outbox rows sharing one file until the
 * last is removed, no outbox row being stored without its file, asynchronous saving of downloaded
 * data with status updates on every held copy, re-requesting a failed download, status recomputed
 * from disk, thumbnail loading and per-account default send options. The fixture counts download
 * notifications for the whole test.
 */
#include "Model/Fax/ZTFaxModel.h"

#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

namespace {

// The fax record's files on a fresh "Fax" table with a logged-in account.
class ZTFaxModelFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isReady());
        removeFolders();
        // The observer is keyed on the fixture, and TearDown cancels it, so the lambda that
        // captures this cannot run after the fixture is gone.
        ZTObject::observeNotification(this, kZTFaxDownloadFileNotification,
                                      [this](const ZTNotification &) { ++m_downloadNotifications; });
    }
    void TearDown() override
    {
        ZTObject::cancelObserveNotifications(this);
        removeFolders();
    }

    static void removeFolders()
    {
        QDir(ZTFileHelper::recvFaxFilesDirectoryPath()).removeRecursively();
        QDir(ZTFileHelper::sendFaxFilesDirectoryPath()).removeRecursively();
    }

    static ZTFaxModelPtr outboxFax(const QString &number)
    {
        return ZTFaxModel::outboxFaxWithFaxNumber(number, QStringLiteral("Front Desk"), nullptr);
    }

    static ZTFaxModelPtr inboxFax(qint64 taskID)
    {
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setTaskID(taskID);
        fax->setDeviceHexID(QStringLiteral("0A1B2C3D"));
        fax->setFileID(QStringLiteral("0001A2B3"));
        return fax;
    }

    // Saves the fax's dataBuffer and waits for the completion.
    std::optional<bool> saveFile(const ZTFaxModelPtr &fax)
    {
        // The completion arrives later, so qWaitFor runs the event loop for up to ten seconds. On
        // a timeout the result stays empty, and that fails any comparison with true or false.
        std::optional<bool> saved;
        fax->saveFile([&saved](bool result) { saved = result; });
        QTest::qWaitFor([&] { return saved.has_value(); }, 10000);
        return saved;
    }

    // The members are built in declaration order: the database first, then the account that uses
    // it. m_user and m_faxes are references into m_account, which is already built by the time
    // they are bound.
    ZTTestDAO m_db{{{QStringLiteral("Fax"), &ZTFaxModel::initTable}}};
    ZTLoggedInAccount m_account{m_db, 7, ZTLoggedInAccount::FaxManager};
    const ZTUserModelPtr &m_user = m_account.user;
    const std::shared_ptr<ZTFakeFaxManager> &m_faxes = m_account.faxes;
    int m_downloadNotifications = 0;
};

// All three rows point at one encrypted file holding the two-page TIFF. Removing rows leaves the
// file until the last row goes, and then the file and its thumbnails are both deleted.
TEST_F(ZTFaxModelFilesTest, OutboxFaxesShareOneFileUntilTheLastGoes)
{
    const QByteArray tiff = ZTFaxTestInbox::sampleTIFF(2);
    const QList<ZTFaxModelPtr> faxes = {outboxFax("100"), outboxFax("200"), outboxFax("300")};
    ASSERT_TRUE(ZTFaxModel::saveOutboxFaxs(faxes, tiff));
    const QString file = faxes.first()->safeFaxFilePath();
    for (const ZTFaxModelPtr &fax : faxes) {
        EXPECT_GT(fax->DBID(), 0);
        EXPECT_EQ(fax->safeFaxFilePath(), file);
        EXPECT_EQ(fax->totalPage(), 2);
    }
    EXPECT_EQ(faxes.first()->getFileData(), tiff);

    EXPECT_TRUE(faxes.at(0)->removeFromDatabase());
    EXPECT_TRUE(faxes.at(1)->removeFromDatabase());
    EXPECT_TRUE(ZTFileExists(file));
    EXPECT_TRUE(faxes.at(2)->removeFromDatabase());
    EXPECT_FALSE(ZTFileExists(file));
    EXPECT_FALSE(ZTFileExists(faxes.at(2)->thumbnailsFilePath()));
}

TEST_F(ZTFaxModelFilesTest, NoOutboxRowWithoutItsFile)
{
    const QByteArray notATIFF("plain text, no pages");
    const QList<ZTFaxModelPtr> faxes = {outboxFax("100"), outboxFax("200")};
    // Data that is not a TIFF is refused both in a batch and for a single fax. An inbox fax is
    // refused even with a valid TIFF. None of these calls leaves a row in the table.
    EXPECT_FALSE(ZTFaxModel::saveOutboxFaxs(faxes, notATIFF));
    EXPECT_FALSE(faxes.first()->saveOutboxFaxWithFileData(notATIFF));
    EXPECT_FALSE(inboxFax(1)->saveOutboxFaxWithFileData(ZTFaxTestInbox::sampleTIFF()));
    EXPECT_TRUE(ZTFaxModel::getFromTheDatabase().isEmpty());

    ZTFaxModelPtr single = outboxFax("300");
    ASSERT_TRUE(single->saveOutboxFaxWithFileData(ZTFaxTestInbox::sampleTIFF()));
    EXPECT_TRUE(single->fileExists());
}

TEST_F(ZTFaxModelFilesTest, SavingADownloadedFileMarksItDownloadedOrFailed)
{
    const QByteArray tiff = ZTFaxTestInbox::sampleTIFF(3);
    ZTFaxModelPtr fax = inboxFax(5);
    ASSERT_TRUE(fax->insert());
    m_faxes->faxes.insert(fax->DBID(), fax);
    // Another held copy of the same server's task follows.
    ZTFaxModelPtr copy = inboxFax(5);
    m_faxes->faxes.insert(99, copy);

    fax->setDataBuffer(tiff);
    EXPECT_EQ(saveFile(fax), true);
    EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloaded);
    EXPECT_EQ(copy->fileStatus(), ZTFaxModel::FileStatusDownloaded);
    EXPECT_EQ(m_downloadNotifications, 2);
    EXPECT_EQ(fax->getFileData(), tiff);

    fax->setDataBuffer(QByteArray());
    // An empty buffer still calls the completion with true.
    EXPECT_EQ(saveFile(fax), true) << "nothing to write completes at once";

    ZTFaxModelPtr broken = inboxFax(6);
    broken->setFileID(QStringLiteral("00000006"));
    broken->setDataBuffer(QByteArray("not a fax"));
    EXPECT_EQ(saveFile(broken), false);
    EXPECT_EQ(broken->fileStatus(), ZTFaxModel::FileStatusDownloadFailed);
    EXPECT_FALSE(broken->fileExists());
}

// Asking again queues the fax with the fake manager, sets it to downloading and posts one inbox
// reload notification.
TEST_F(ZTFaxModelFilesTest, AFailedDownloadCanBeAskedForAgain)
{
    ZTFaxModelPtr fax = inboxFax(7);
    ASSERT_TRUE(fax->insert());
    fax->setFileStatus(ZTFaxModel::FileStatusDownloadFailed);
    int reloads = 0;
    ZTObject::observeNotification(this, kZTInboxFaxReloadNotificaion, [&](const ZTNotification &) { ++reloads; });
    fax->redownloadFaxFile();
    EXPECT_EQ(m_faxes->downloadRequests, QList<ZTFaxModelPtr>{fax});
    EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloading);
    EXPECT_EQ(reloads, 1);
}

TEST_F(ZTFaxModelFilesTest, FileStateFollowsTheFileOnDisk)
{
    ZTFaxModelPtr fax = inboxFax(8);
    ASSERT_TRUE(fax->insert());
    fax->setFileStatus(ZTFaxModel::FileStatusDownloaded);
    // The status follows the disk, not the stored value. A downloaded fax without a file drops to
    // none, and one with a file becomes downloaded with its page count read back from the file.
    fax->checkFileStatus();
    EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusNone) << "the file has vanished";

    fax->setDataBuffer(ZTFaxTestInbox::sampleTIFF(2));
    ASSERT_EQ(saveFile(fax), true);
    fax->setFileStatus(ZTFaxModel::FileStatusNone);
    fax->setTotalPage(0);
    fax->checkFileStatus();
    EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloaded);
    EXPECT_EQ(fax->totalPage(), 2);
    EXPECT_EQ(fax->getProgressString(), "100%");

    fax->setFileStatus(ZTFaxModel::FileStatusDownloading);
    fax->setFileLength(400);
    fax->setDataBuffer(QByteArray(100, 'x'));
    // While downloading, progress is the buffer size over the file length: 100 / 400 = 25%.
    EXPECT_EQ(fax->getProgressPercent(), 25);
}

TEST_F(ZTFaxModelFilesTest, ThumbnailsLoadOnceFromTheThumbnailFile)
{
    ZTFaxModelPtr fax = inboxFax(9);
    ASSERT_TRUE(fax->insert());
    fax->setDataBuffer(ZTFaxTestInbox::sampleTIFF(2));
    ASSERT_EQ(saveFile(fax), true);
    QList<ZTImage> thumbnails;
    qint64 calledWith = 0;
    // The callback comes asynchronously with the fax's database ID. The same two images are then
    // kept in thumbnailCaches, so later requests need not read the thumbnail file again.
    fax->useThumbnailsWithFaxID(fax->DBID(), [&](qint64 faxID, const QList<ZTImage> &images) {
        calledWith = faxID;
        thumbnails = images;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calledWith != 0; }, 10000));
    EXPECT_EQ(calledWith, fax->DBID());
    ASSERT_EQ(thumbnails.size(), 2);
    ASSERT_TRUE(fax->thumbnailCaches().has_value());
    EXPECT_EQ(fax->thumbnailCaches()->size(), 2);
}

TEST_F(ZTFaxModelFilesTest, DefaultOptionsComeFromTheAccountsOptionFile)
{
    // With no option file saved for the account, the defaults are priority 2, three dial attempts
    // and the default flag off.
    ZTFaxModelPtr options = ZTFaxModel::defaultOption();
    EXPECT_EQ(options->priority(), 2);
    EXPECT_EQ(options->totalDial(), 3);
    EXPECT_FALSE(options->setAsDefaultOption());

    options->setQuality(ZTFaxModel::QualityFine);
    options->setSetAsDefaultOption(true);
    ASSERT_TRUE(options->saveOption());
    EXPECT_TRUE(ZTFileExists(m_user->getDefaultFaxOptionSettingFilePath()));
    ZTFaxModelPtr reloaded = ZTFaxModel::defaultOption();
    EXPECT_EQ(reloaded->quality(), quint32(ZTFaxModel::QualityFine));
    EXPECT_TRUE(reloaded->setAsDefaultOption());
    EXPECT_EQ(reloaded->copyOption()->sendOptions(), reloaded->sendOptions());

    // Saving with the flag off deletes the account's option file, so later defaults come from the
    // built-in values again.
    reloaded->setSetAsDefaultOption(false);
    ASSERT_TRUE(reloaded->saveOption());
    EXPECT_FALSE(ZTFileExists(m_user->getDefaultFaxOptionSettingFilePath()));
}

} // namespace
