/*
 * Checks how a forward request reaches the compose window, by recording what ZTFaxReplyRequests
 * passes to an observer on a shown page and what the loopback fax server receives. Each test makes
 * an unread received fax with receivedFax, whose file sits only in the server's file store. It
 * then forwards the fax by posting kZTForwardFaxNotification or through the older inbox row's
 * Forward action. The observer records each compose request together with whether the file was
 * local and how many MODIFY_FAX requests the server had seen, so the tests can check the order:
 * file fetched, then window opened, then forwarded mark. Failure cases expect a localized alert
 * instead, with no window and no mark; TearDown answers any alert still open.
 */
#include "Shell/ZTFaxForwarding.h"
#include "Shell/ZTFaxReplyRequests.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/ZTInboxFaxRow.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/FaxServer/ZTFaxTestSendingFixture.h"
#include "support/ZTTestWait.h"

#include <QPointer>
#include <QWidget>

namespace {

// The forward request as both main windows answer it, over the loopback fax
// server (its fax queue keeps the forwarded mark, its files the fax's file)
// and the real fax manager, which fetches a missing file.
class ZTFaxForwardingTest : public ZTFaxTestSendingFixture
{
protected:
    // One entry per compose request the observer sees; in these tests, type is compared with 1.
    struct Opened
    {
        unsigned type;
        ZTFaxModelPtr fax;
        bool fileHere;   // the fax's file was here when the window opened
        int marksBefore; // forwarded marks the server had been sent by then
    };

    // Only the User and Fax tables are created for these tests.
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override
    {
        return {{QStringLiteral("User"), &ZTUserModel::initTable}, {QStringLiteral("Fax"), &ZTFaxModel::initTable}};
    }

    // The base fixture's SetUp runs first, because receivedFax uses its user, server and outbox.
    // The shown page owns the observer.
    void SetUp() override
    {
        ZTFaxTestSendingFixture::SetUp();
        page.resize(400, 300);
        page.show();
        ZTFaxReplyRequests::observe(
            &page, [this](unsigned type, const ZTFaxModelPtr &fax, const QList<ZTContactsPhoneModelPtr> &) {
                // fileHere and marks() are sampled when the request arrives, not when the test
                // checks them later.
                opened.append({type, fax, fax && fax->fileExists(), marks()});
            });
    }

    void TearDown() override
    {
        // answerTop returns true while an alert is left to answer, so the loop empties the alert
        // center before the base fixture shuts down.
        while (ZTAlertCenter::shared().answerTop(true)) {
        }
        ZTFaxTestSendingFixture::TearDown();
    }

    // A received fax, unread on the server, whose file is on the server only.
    ZTFaxModelPtr receivedFax(quint32 taskID)
    {
        // Registers the task on the server as unread; the tests later read its status back through
        // outbox.find.
        serverTask(taskID, ZTFaxModel::StatusUnread);
        auto fax = ZTFaxModel::inboxFax();
        fax->setUID(user->DBID());
        fax->setTaskID(taskID);
        fax->setDeviceHexID(deviceID());
        // The file ID is 0x0001A2B0 plus the task ID in eight upper-case hex digits: task 41 gives
        // 0x1A2D9, written "0001A2D9". The same sum picks the server path below, so the fax's
        // device path names the file placed there.
        fax->setFileID(QStringLiteral("%1").arg(0x0001A2B0 + taskID, 8, 16, QLatin1Char('0')).toUpper());
        fax->setStatus(ZTFaxModel::StatusUnread);
        // FileStatusDownloadFailed marks the file as not local, so a forward has to fetch it.
        fax->setFileStatus(ZTFaxModel::FileStatusDownloadFailed);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(fax->insert());
        files.setFile(ZTFaxTestInbox::serverPath(0x0001A2B0 + taskID), ZTFaxTestInbox::sampleTIFF(2));
        return fax;
    }

    static void forward(const ZTFaxModelPtr &fax)
    {
        // The fax travels in the notification as a QVariant; any observer of this name app-wide
        // may answer it.
        ZTObject::postNotificationName(QStringLiteral("kZTForwardFaxNotification"), QVariant::fromValue(fax));
    }

    // Counts every MODIFY_FAX request the server has received since it started, not per fax, so
    // callers compare against an earlier count.
    int marks() const { return server.requests(QStringLiteral("MODIFY_FAX")).size(); }

    // Bound to the base fixture's server; setFile, refuse and downloadedPaths all act on that
    // server's files.
    ZTFaxTestFileStore files{server};
    QWidget page;
    QList<Opened> opened;
};

// Asked from the newer lists and viewer, or from the older rows' menus.
TEST_F(ZTFaxForwardingTest, AFaxWhoseFileIsNotHereIsFetchedBeforeItIsMarkedAndForwarded)
{
    // Both entry points must behave alike, so the same checks run over each case.
    const struct
    {
        const char *name;
        std::function<void(const ZTFaxModelPtr &)> ask;
    } cases[] = {
        {"the forward request", &ZTFaxForwardingTest::forward},
        {"the older row's Forward",
         [](const ZTFaxModelPtr &fax) { ZTInboxFaxRow::perform(ZTInboxFaxRow::Action::Forward, fax); }},
    };
    // Pre-incremented, so the cases use tasks 41 and 42, each with its own server record and file.
    quint32 task = 40;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // MODIFY_FAX requests add up across cases, so each case compares against the count taken
        // before it.
        const int marksBefore = marks();
        const ZTFaxModelPtr fax = receivedFax(++task);
        // Four failed downloads do not keep a forward from fetching it.
        fax->setFailedCount(4);
        // Right after the request, no window is open and no mark is sent: the forward waits for
        // the download.
        c.ask(fax);
        EXPECT_TRUE(opened.isEmpty()) << "no empty compose window";
        EXPECT_EQ(marks(), marksBefore);

        ASSERT_TRUE(ZTWaitUntil([&] { return !opened.isEmpty(); }, 10000));
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().type, 1u);
        EXPECT_EQ(opened.first().fax, fax);
        // fileHere true with an unchanged mark count shows the window opened after the fetch and
        // before any mark was sent.
        EXPECT_TRUE(opened.first().fileHere);
        EXPECT_EQ(opened.first().marksBefore, marksBefore);
        EXPECT_EQ(fax->getFileData(), ZTFaxTestInbox::sampleTIFF(2));
        // The forwarded mark comes after the window opens, so it is waited for separately, for up
        // to five seconds.
        EXPECT_TRUE(ZTWaitUntil([&] { return outbox.find(task)->status == ZTFaxModel::StatusForwarded; }, 5000));
        EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    }
}

// The file is saved locally first, so the forward should need no download.
TEST_F(ZTFaxForwardingTest, AFaxWhoseFileIsHereIsMarkedAndForwardedAtOnce)
{
    const ZTFaxModelPtr fax = receivedFax(42);
    fax->setDataBuffer(ZTFaxTestInbox::sampleTIFF(1));
    bool saved = false;
    // saveFile reports through its callback; the test waits until it reports success.
    fax->saveFile([&](bool ok) { saved = ok; });
    ASSERT_TRUE(ZTWaitUntil([&] { return saved; }, 10000));

    forward(fax);
    // Checked with no wait: with the file local, the window opens during the forward call itself.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().type, 1u);
    EXPECT_TRUE(ZTWaitUntil([&] { return outbox.find(42)->status == ZTFaxModel::StatusForwarded; }, 5000));
    // No download was asked of the server at all.
    EXPECT_TRUE(files.downloadedPaths().isEmpty());
}

// A file that cannot come is explained, and the server hears nothing.
TEST_F(ZTFaxForwardingTest, AFaxWhoseFileCannotComeIsExplainedAndNotMarked)
{
    // The export settings are shared across the program, so each case switches export on or off
    // and then sets it back to false.
    const ZTAutomaticExportConfigurePtr exportSettings = ZTAutomaticExportConfigure::sharedConfigured();
    ASSERT_TRUE(exportSettings);
    struct Case
    {
        const char *name;
        std::function<ZTFaxModelPtr(quint32 taskID)> fax;
        bool exporting;
        const char *message;
    } cases[] = {
        {"the server refuses the file",
         [this](quint32 taskID) {
             ZTFaxModelPtr fax = receivedFax(taskID);
             // The server answers the download for this path with an error.
             files.refuse(fax->filePathInTheDevice(), QStringLiteral("No such file"));
             return fax;
         },
         false, "tips_fax_file_not_downloaded"},
        {"its server is not known here, so the download ends as it is asked for",
         [this](quint32 taskID) {
             ZTFaxModelPtr fax = receivedFax(taskID);
             // Gives the fax a device ID other than the test server's.
             fax->setDeviceHexID(QStringLiteral("0FFFFFFF"));
             return fax;
         },
         false, "tips_fax_file_not_downloaded"},
        {"received faxes are exported automatically", [this](quint32 taskID) { return receivedFax(taskID); }, true,
         "tips_fax_file_left_to_export"},
        {"a sent fax whose file went",
         [this](quint32 taskID) {
             ZTFaxModelPtr fax = receivedFax(taskID);
             // An outbox fax with a different file ID has no file to fetch, which gets its own
             // message.
             fax->setType(ZTFaxModel::TypeOutbox);
             fax->setFileID(QStringLiteral("0000FFFF"));
             return fax;
         },
         false, "tips_fax_forward_file_missing"},
    };
    quint32 task = 50;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTFaxModelPtr fax = c.fax(++task);
        // Set before the forward, because the forward decides on the setting while it runs.
        exportSettings->setExportReceivedFax(c.exporting);
        forward(fax);
        const QString expected = ZTLocalizedString(QString::fromLatin1(c.message));
        EXPECT_TRUE(ZTWaitUntil([&] { return ZTAlertCenter::shared().topText() == expected; }, 10000))
            << ZTAlertCenter::shared().topText().toStdString();
        exportSettings->setExportReceivedFax(false);
        // A short wait so a window or mark that arrives late would still be caught.
        QTest::qWait(50);
        EXPECT_TRUE(opened.isEmpty());
        // No case sends a mark, so the running total stays at zero through every case.
        EXPECT_EQ(marks(), 0);
        EXPECT_EQ(outbox.find(task)->status, quint32(ZTFaxModel::StatusUnread));
        // Alerts are cleared before the next case, so its topText comparison sees its own alert.
        while (ZTAlertCenter::shared().answerTop(true)) {
        }
    }
}

// The forward's download waits behind another one; automatic export is
// switched on before its turn comes, so it never starts.
TEST_F(ZTFaxForwardingTest, AForwardWhoseQueuedDownloadIsLeftToAutomaticExportIsExplained)
{
    const ZTAutomaticExportConfigurePtr exportSettings = ZTAutomaticExportConfigure::sharedConfigured();
    ASSERT_TRUE(exportSettings);
    // The server holds back its answer to the first download.
    const ZTFaxTestServer::Handler answer = server.handler(QStringLiteral("DOWN_FILE"));
    ASSERT_TRUE(answer);
    QPointer<ZTFaxTestServerConnection> held;
    ZTFaxTestServerRequest heldRequest;
    // Holds back only the first DOWN_FILE request by keeping its connection and request
    // unanswered; every later request goes to the real handler.
    server.setHandler(QStringLiteral("DOWN_FILE"),
                      [&](ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request) {
                          if (held.isNull() && heldRequest.data.isEmpty()) {
                              held = &connection;
                              heldRequest = request;
                              return;
                          }
                          answer(connection, request);
                      });
    const ZTFaxModelPtr first = receivedFax(61);
    // The first fax's download is started and held, which keeps the forward's download waiting in
    // the queue.
    ASSERT_TRUE(first->redownloadFaxFile());
    ASSERT_TRUE(ZTWaitUntil([&] { return !held.isNull(); }, 10000));

    const ZTFaxModelPtr fax = receivedFax(62);
    forward(fax);
    ASSERT_TRUE(manager->downloadFileQueue().contains(fax)) << "it waits for the first download";
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);

    // Export is switched on while the forward waits; answering the held request then lets the
    // queue reach the forward's download.
    exportSettings->setExportReceivedFax(true);
    answer(*held, heldRequest);
    const QString expected = ZTLocalizedString(QStringLiteral("tips_fax_file_left_to_export"));
    EXPECT_TRUE(ZTWaitUntil([&] { return ZTAlertCenter::shared().topText() == expected; }, 10000))
        << ZTAlertCenter::shared().topText().toStdString();
    exportSettings->setExportReceivedFax(false);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(marks(), 0);
    // Leaving the download to export clears it from the queue without starting it or counting it
    // as a failure.
    EXPECT_FALSE(manager->downloadFileQueue().contains(fax));
    EXPECT_NE(fax->fileStatus(), quint64(ZTFaxModel::FileStatusDownloading)) << "no download is coming";
    EXPECT_EQ(fax->failedCount(), 0) << "not a failed attempt";
    EXPECT_FALSE(files.downloadedPaths().contains(fax->filePathInTheDevice()));
}

} // namespace
