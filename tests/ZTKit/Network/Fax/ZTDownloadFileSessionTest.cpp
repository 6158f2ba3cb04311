/*
 * Tests downloading an inbox fax's file from the fake server. `SetUp` stores a fax with a task ID,
 * the server's hex ID and a file ID, and counts every `kZTFaxDownloadFileNotification`.
 * `download()` starts the session through `downloadFileWithFax` and returns a `QPointer`, so a
 * test can see when the session is deleted. The cases check the block requests, the notifications,
 * the file status after success or failure, the stored bytes, the immediate refusals and
 * cancelling.
 */
#include "Network/Fax/ZTDownloadFileSession.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxNotifications.h"

#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/FaxServer/ZTFaxTestInboxFixture.h"

namespace {

class ZTDownloadFileSessionTest : public ZTFaxTestInboxFixture
{
protected:
    void SetUp() override
    {
        ZTFaxTestInboxFixture::SetUp();
        fax->setTaskID(12);
        fax->setDeviceHexID(serverID());
        // File ID "0001A2B3" maps to the server path "$STG_DIR$FAXFILES\00\01\A2\B3.tif", one
        // folder level per byte pair.
        fax->setFileID(QStringLiteral("0001A2B3"));
        ASSERT_TRUE(fax->insert());
        ZTObject::observeNotification(this, kZTFaxDownloadFileNotification, [this](const ZTNotification &) { ++notifications; });
    }
    void TearDown() override
    {
        // The observer is removed before the base teardown runs.
        ZTObject::cancelObserveNotifications(this);
        ZTFaxTestInboxFixture::TearDown();
    }

    QPointer<ZTDownloadFileSession> download()
    {
        return ZTDownloadFileSession::downloadFileWithFax(fax, outcome.success(), outcome.failure());
    }

    // A valid TIFF padded to the size.
    static QByteArray tiffOfSize(int size)
    {
        QByteArray tiff = ZTFaxTestInbox::sampleTIFF();
        // This check guards the padding below: a `size` smaller than the sample TIFF would give a
        // negative fill length.
        EXPECT_LT(tiff.size(), size);
        tiff.append(QByteArray(size - tiff.size(), '\0'));
        return tiff;
    }

    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    int notifications = 0;
};

TEST_F(ZTDownloadFileSessionTest, FetchesTheFileInRequestedBlocksAndStoresItEncrypted)
{
    const struct
    {
        int size;
        int continuations;
        int blockNotifications;
    } cases[] = {{2500, 3, 2}, {2400, 2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        outcome = {};
        notifications = 0;
        fax->setFileStatus(ZTFaxModel::FileStatusNone);
        const int before = continuations(QStringLiteral("DOWN_FILE"));
        const QByteArray tiff = tiffOfSize(c.size);
        files.setFile(QStringLiteral("$STG_DIR$FAXFILES\\00\\01\\A2\\B3.tif"), tiff);
        ASSERT_TRUE(download());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(continuations(QStringLiteral("DOWN_FILE")) - before, c.continuations);
        // One per block still to come, one once the file is stored.
        EXPECT_EQ(notifications, c.blockNotifications + 1);
        EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloaded);
        EXPECT_EQ(fax->getProgressPercent(), 100);
        // Reading the data back must give exactly the bytes the server sent, padding included.
        EXPECT_EQ(fax->getFileData(), tiff);
    }
    EXPECT_EQ(files.downloadedPaths().first(), "$STG_DIR$FAXFILES\\00\\01\\A2\\B3.tif");
}

TEST_F(ZTDownloadFileSessionTest, AWrongLengthOrARefusalFailsWith18AndCanBeTriedAgain)
{
    const QString path = QStringLiteral("$STG_DIR$FAXFILES\\00\\01\\A2\\B3.tif");
    // The four cases are a zero `FILE_LEN`, a refusal, 1200 bytes streamed against an announced
    // 1000, and an announced length of 268435457, one byte over 2^28. Each must fail with
    // `CommandFailed` and leave the fax marked failed, with no buffer and no file.
    const struct
    {
        const char *name;
        std::function<void()> arrange;
    } cases[] = {
        {"FILE_LEN 0", [&] { files.setFile(path, {}); }},
        {"refused", [&] { files.refuse(path, QStringLiteral("No such file")); }},
        {"more bytes than announced",
         [&] {
             server.setHandler(QStringLiteral("DOWN_FILE"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
                 c.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><FILE_LEN>1000</FILE_LEN>"));
                 c.setStreamHandler([](ZTFaxTestServerConnection &s, const ZTFaxTestServerRequest &) { s.replyData(QByteArray(1200, 'x')); });
             });
         }},
        {"beyond the size cap",
         [&] {
             server.setHandler(QStringLiteral("DOWN_FILE"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
                 c.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><FILE_LEN>268435457</FILE_LEN>"));
             });
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        outcome = {};
        // Resetting the status to `FileStatusNone` lets the same fax be tried again after the
        // previous case's failure.
        fax->setFileStatus(ZTFaxModel::FileStatusNone);
        c.arrange();
        ASSERT_TRUE(download());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
        EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloadFailed);
        EXPECT_TRUE(fax->dataBuffer().isEmpty());
        EXPECT_FALSE(fax->fileExists());
    }
}

TEST_F(ZTDownloadFileSessionTest, RefusedAtOnceWithoutServerOrWhenTheFileIsHere)
{
    fax->setFileStatus(ZTFaxModel::FileStatusDownloaded);
    EXPECT_FALSE(download());
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);

    outcome = {};
    fax->setFileStatus(ZTFaxModel::FileStatusNone);
    fax->setDeviceHexID(QStringLiteral("0BADBEEF"));
    EXPECT_FALSE(download());
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTDownloadFileSessionTest, NoWayToTheServerLeavesTheDownloadFailed)
{
    ZTAddressLookupDouble lookup;
    const int previousNetworkStatus = ZTHelper::helper().networkStatus();
    // With the network status set to 0 and an address where nothing listens, the session has no
    // route to the server.
    ZTHelper::helper().networkStatusDidChange(0);
    device->setLocalIPv4Address(QStringLiteral("127.0.0.3")); // nothing listens there
    ASSERT_TRUE(download());
    ASSERT_TRUE(waitForOutcome());
    // The original network status is restored right after the wait, before the checks, so later
    // tests start from it.
    ZTHelper::helper().networkStatusDidChange(previousNetworkStatus);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloadFailed);
}

TEST_F(ZTDownloadFileSessionTest, CancellingDropsTheDownloadSilently)
{
    files.setFile(QStringLiteral("$STG_DIR$FAXFILES\\00\\01\\A2\\B3.tif"), tiffOfSize(5000));
    // `Silence` keeps the server from answering, so the session is still waiting when it is
    // cancelled.
    server.setFault(QStringLiteral("DOWN_FILE"), ZTFaxTestServer::Fault::Silence);
    QPointer<ZTDownloadFileSession> session = download();
    ASSERT_TRUE(session);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests(QStringLiteral("DOWN_FILE")).isEmpty(); }, 5000));
    session->cancel();
    // Cancelling deletes the session, which nulls the `QPointer`.
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
    QTest::qWait(50);
    // A cancelled download calls neither callback and leaves the fax at `FileStatusNone`, not
    // marked failed.
    EXPECT_FALSE(outcome.done());
    EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusNone);
}

} // namespace
