/*
 * Tests the inbox synchronisation session against the fixture's test inbox and file server. The
 * synchronize helper starts a session with callbacks that count connections and record every
 * progress call, and then applies an export configuration. exportInto builds a configuration that
 * exports every fax to one folder, and storedMaxTaskID reads the highest task back from the Device
 * table. The tests cover storing faxes in order while the task advances, items split in two or
 * missing, faxes already stored, failures, export with encryption, skipped files, hostile server
 * names, log injection and a timing run.
 */
#include "Network/Fax/ZTSyncFaxSession.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxFiles.h"

#include "support/FaxServer/ZTFaxTestInboxFixture.h"
#include "support/ZTLogTail.h"
#include "support/ZTTestTools.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>

namespace {

// One progress call: the estimated total, the faxes still to come and the task of the fax just
// handled.
struct Progress
{
    qint64 estimated;
    qint64 remaining;
    qint64 taskID;
    bool operator==(const Progress &) const = default;
};

class ZTSyncFaxSessionTest : public ZTFaxTestInboxFixture
{
protected:
    ZTSyncFaxSession *synchronize(std::optional<ZTReceivedFaxExport> config = std::nullopt)
    {
        ZTSyncFaxSession *session = ZTSyncFaxSession::synchronizeDevice(
            device, [this] { ++connections; },
            [this](qint64 estimated, qint64 remaining, const ZTFaxModelPtr &fax) { progress.append({estimated, remaining, fax->taskID()}); },
            outcome.success(), outcome.failure());
        // A session is configured only if one was created; with no configuration given, the
        // default ZTReceivedFaxExport is applied.
        if (session)
            session->setConfig(config.value_or(ZTReceivedFaxExport()));
        return session;
    }

    // Export of every received fax into the folder, as TIFF or PDF.
    ZTReceivedFaxExport exportInto(const QString &folder, int fileType)
    {
        ZTReceivedFaxExport config;
        config.exportReceivedFax = true;
        config.fileType = fileType;
        // Each fax is exported as folder/taskID with a pdf or tif suffix, so exports from
        // different tasks do not collide.
        config.exportPathForFax = [folder, fileType](const ZTFaxModelPtr &fax) {
            return QStringLiteral("%1/%2.%3").arg(folder).arg(fax->taskID()).arg(fileType == ZTReceivedFaxExport::PDF ? "pdf" : "tif");
        };
        return config;
    }

    qint64 storedMaxTaskID()
    {
        ZTDBConditionList where;
        ZTArray::addCondition(where, QStringLiteral("hexID"), ZTDBCondition::MatchingEqual, serverID());
        auto rows = db.dao().selectAllFromTable(QStringLiteral("Device"), where);
        // Returns -1 when the Device table has no row for this server.
        return rows && rows->next() ? rows->stringForColumn(QStringLiteral("inboxFaxMaxTaskID")).toLongLong() : -1;
    }

    int connections = 0;
    QList<Progress> progress;
};

TEST_F(ZTSyncFaxSessionTest, ThreeNewFaxesAreStoredOneByOneAndTheTaskAdvances)
{
    for (const quint32 task : {5u, 8u, 9u})
        inbox.addFax(ZTFaxTestInbox::fax(task, 0x0001A2B0 + task, ZTFaxTestInbox::sampleTIFF()));
    ASSERT_NE(synchronize(), nullptr);
    ASSERT_TRUE(waitForOutcome());

    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(connections, 1);
    // The estimate stays at 3 while the count of faxes still to come falls from 2 to 0, one step
    // per fax stored.
    EXPECT_EQ(progress, (QList<Progress>{{3, 2, 5}, {3, 1, 8}, {3, 0, 9}}));
    // A fourth GET_NEW_FAX is not sent once the server reported the last one.
    EXPECT_EQ(inbox.requestedTasks(), (QList<qint64>{0, 5, 8}));
    EXPECT_EQ(device->inboxFaxMaxTaskID(), 9);
    EXPECT_EQ(storedMaxTaskID(), 9);
    EXPECT_EQ(device->unreadInboxFaxCount(), 3u);
    EXPECT_EQ(faxes->newInboxFaxes.size(), 3);
    EXPECT_TRUE(files.downloadedPaths().isEmpty()) << "no download without automatic export";

    const QList<ZTFaxModelPtr> stored = storedFaxes();
    ASSERT_EQ(stored.size(), 3);
    const ZTFaxModelPtr &first = stored.first();
    EXPECT_EQ(first->type(), ZTFaxModel::TypeInbox);
    EXPECT_EQ(first->deviceHexID(), serverID());
    EXPECT_EQ(first->fileID(), "0001A2B5");
    // The device path is built from the file ID one byte at a time: 0001A2B5 becomes 00\01\A2\B5.
    EXPECT_EQ(first->fileName(), "\\SDMEM\\FaxFiles\\00\\01\\A2\\B5.tif");
    EXPECT_EQ(first->filePathInTheDevice(), "$STG_DIR$FAXFILES\\00\\01\\A2\\B5.tif");
    EXPECT_EQ(first->callerID(), "0123456");
    EXPECT_EQ(first->sender(), "Acme Ltd");
    EXPECT_EQ(first->dateTime(), 1709626150u); // 2024-03-05 08:09:10 GMT
    EXPECT_EQ(first->spendTime(), 42u);         // from the item
    EXPECT_EQ(first->status(), ZTFaxModel::StatusUnread);
    EXPECT_EQ(first->fileStatus(), ZTFaxModel::FileStatusNone);
    EXPECT_TRUE(first->dataBuffer().isEmpty());
}

TEST_F(ZTSyncFaxSessionTest, AnItemInTwoPiecesIsAppliedOnceAndAMissingItemKeepsTheListValues)
{
    ZTFaxTestInbox::Fax fax = ZTFaxTestInbox::fax(3, 0x10, {});
    fax.spendTime = 77;
    fax.itemRemarks = QStringLiteral("from the item");
    inbox.addFax(fax);
    // A 600-byte part size splits the item reply in two, which the test expects to show as two
    // GET_SEND_FAX_STATUS continuations.
    inbox.setItemPartSize(600);
    ASSERT_NE(synchronize(), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(continuations(QStringLiteral("GET_SEND_FAX_STATUS")), 2);
    ASSERT_EQ(storedFaxes().size(), 1);
    EXPECT_EQ(storedFaxes().first()->spendTime(), 77u);
    EXPECT_EQ(storedFaxes().first()->remarks(), "from the item");

    outcome = {};
    inbox.addFax(ZTFaxTestInbox::fax(4, 0x11, {}));
    // With no item sent, the fax keeps the values from the list: spend time 0 and the list's
    // sender.
    inbox.setItemAmount(0);
    ASSERT_NE(synchronize(), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    ASSERT_EQ(storedFaxes().size(), 2);
    EXPECT_EQ(storedFaxes().last()->spendTime(), 0u);
    EXPECT_EQ(storedFaxes().last()->sender(), "Acme Ltd");
}

TEST_F(ZTSyncFaxSessionTest, AFaxAlreadyStoredIsUpdatedNotCountedAgain)
{
    inbox.addFax(ZTFaxTestInbox::fax(6, 0x20, {}));
    ZTFaxModelPtr stored = ZTFaxModel::inboxFax();
    stored->setTaskID(6);
    stored->setDeviceHexID(serverID());
    stored->setStatus(ZTFaxModel::StatusRead);
    // The fax is stored as read before the sync that reports the same task.
    ASSERT_TRUE(stored->insert());

    ASSERT_NE(synchronize(), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(storedFaxes().size(), 1);
    EXPECT_EQ(device->unreadInboxFaxCount(), 0u);
    EXPECT_TRUE(faxes->newInboxFaxes.isEmpty());
    EXPECT_EQ(device->inboxFaxMaxTaskID(), 6);
    // The item says unread; a read fax stays read.
    EXPECT_EQ(storedFaxes().first()->status(), ZTFaxModel::StatusRead);
}

TEST_F(ZTSyncFaxSessionTest, FailsWith18WithoutDeviceAccountOrProgress)
{
    // With no device, synchronizeDevice returns null and reports CommandFailed before returning.
    EXPECT_EQ(ZTSyncFaxSession::synchronizeDevice(nullptr, nullptr, outcome.success(), outcome.failure()), nullptr);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);

    // Without an owning account nothing can be stored: a failure, not a silent end.
    outcome = {};
    inbox.addFax(ZTFaxTestInbox::fax(2, 0x30, {}));
    // Removing the account means nothing can be stored.
    db.dao().setUser(nullptr);
    ASSERT_NE(synchronize(), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    // The failed sync leaves the highest task at 0.
    EXPECT_EQ(device->inboxFaxMaxTaskID(), 0);

    // A server that offers a task at or below the one asked for would be asked forever.
    outcome = {};
    db.dao().setUser(user);
    device->setInboxFaxMaxTaskID(2);
    ASSERT_NE(synchronize(), nullptr);
    // The handler is set after synchronize returns; the session's requests go out asynchronously,
    // so they still meet this handler.
    server.setHandler(QStringLiteral("GET_NEW_FAX"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
        c.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><COUNT>1</COUNT><TASK>2</TASK>"));
    });
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    // The count includes requests from the earlier part of this test, since the server's record is
    // not cleared between parts.
    EXPECT_EQ(server.requests(QStringLiteral("GET_NEW_FAX")).size(), 2);
}

TEST_F(ZTSyncFaxSessionTest, AutomaticExportDownloadsEncryptsAndExportsEachNewFax)
{
    // The test runs only where these external tools are installed.
    ZT_REQUIRE_TOOL("tiffinfo");
    ZT_REQUIRE_TOOL("pdfinfo");
    ZT_REQUIRE_TOOL("openssl");
    QTemporaryDir exports;
    const QByteArray tiff = ZTFaxTestInbox::sampleTIFF(2);
    for (const int fileType : {int(ZTReceivedFaxExport::TIFF), int(ZTReceivedFaxExport::PDF)}) {
        SCOPED_TRACE(fileType);
        outcome = {};
        // TIFF and PDF get different tasks and file IDs, so the two passes do not overwrite each
        // other's files.
        const quint32 task = 10 + fileType;
        inbox.addFax(ZTFaxTestInbox::fax(task, 0x0001A2B3 + task, tiff));
        ASSERT_NE(synchronize(exportInto(exports.path(), fileType)), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 1);

        const ZTFaxModelPtr fax = storedFaxes().last();
        EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloaded);
        EXPECT_EQ(fax->getFileData(), tiff);
        // The fax file is AES-128-CBC under the default key: openssl gives the TIFF back.
        const QString decrypted = exports.filePath(QStringLiteral("decrypted%1.tif").arg(task));
        // openssl -K and -iv take hex; each value is padded with NUL bytes or cut to exactly 16
        // bytes first.
        const QByteArray key = ZTAppSettings::aesKey().leftJustified(16, '\0', true).toHex();
        const QByteArray iv = ZTAppSettings::aesIV().leftJustified(16, '\0', true).toHex();
        const auto openssl = ZTTestTools::runTool(ZTTestTools::toolPath("openssl"),
                                                  {"enc", "-d", "-aes-128-cbc", "-K", key, "-iv", iv, "-in", fax->safeFaxFilePath(), "-out", decrypted});
        EXPECT_EQ(openssl.exitCode, 0) << openssl.output.toStdString();
        EXPECT_EQ(ZTTestTools::runTool(ZTTestTools::toolPath("tiffinfo"), {decrypted}).exitCode, 0);

        // The suffix test treats any nonzero fileType as PDF.
        const QString exported = exports.filePath(QStringLiteral("%1.%2").arg(task).arg(fileType ? "pdf" : "tif"));
        const auto check = ZTTestTools::runTool(ZTTestTools::toolPath(fileType ? "pdfinfo" : "tiffinfo"), {exported});
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    }
}

TEST_F(ZTSyncFaxSessionTest, AFileThatCannotBeFetchedIsSkippedAndTheNextFaxFollows)
{
    QTemporaryDir exports;
    inbox.addFax(ZTFaxTestInbox::fax(1, 0x40, {})); // FILE_LEN 0
    inbox.addFax(ZTFaxTestInbox::fax(2, 0x41, ZTFaxTestInbox::sampleTIFF()));
    // The second fax's file is refused by the file server, and the first has no file at all; both
    // are still stored, and the sync goes on to the third.
    files.refuse(ZTFaxTestInbox::serverPath(0x41), QStringLiteral("No such file"));
    inbox.addFax(ZTFaxTestInbox::fax(3, 0x42, ZTFaxTestInbox::sampleTIFF()));
    ASSERT_NE(synchronize(exportInto(exports.path(), ZTReceivedFaxExport::TIFF)), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    const QList<ZTFaxModelPtr> stored = storedFaxes();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_FALSE(stored.at(0)->fileExists());
    EXPECT_FALSE(stored.at(1)->fileExists());
    EXPECT_TRUE(stored.at(2)->fileExists());
    // Skipped files do not hold back the task, which still reaches the last fax.
    EXPECT_EQ(device->inboxFaxMaxTaskID(), 3);
}

TEST_F(ZTSyncFaxSessionTest, ServerNamesThatCouldLeaveTheFaxFolderAreReplaced)
{
    QTemporaryDir exports;
    const QString dataFolder = ZTFileHelper::zantroDirectoryPath();
    const QStringList before = ZTFilesInFolder(dataFolder);
    ZTFaxTestInbox::Fax fax = ZTFaxTestInbox::fax(4, 0x0001A2B3, ZTFaxTestInbox::sampleTIFF());
    // A parent-directory server ID and file name must not steer where anything is written.
    fax.serverID = QStringLiteral("../x");
    fax.fileText = QStringLiteral("../../a");
    inbox.addFax(fax);
    ASSERT_NE(synchronize(exportInto(exports.path(), ZTReceivedFaxExport::TIFF)), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);

    const ZTFaxModelPtr stored = storedFaxes().value(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->deviceHexID(), serverID());
    // The stored fax takes its server from the device and its file ID from the item, not from the
    // server's text.
    EXPECT_EQ(stored->fileID(), "0001A2B3"); // the item's
    const QString folder = ZTFileHelper::recvFaxFilesDirectoryPath() + QLatin1Char('/') + serverID() + QLatin1Char('/');
    for (const QString &path : ZTFilesInFolder(dataFolder)) {
        // Database files and their companion files with a hyphen after .db are left out, since
        // they change during every run.
        if (!before.contains(path) && !path.endsWith(QStringLiteral(".db")) && !path.contains(QStringLiteral(".db-"))) {
            EXPECT_TRUE(path.startsWith(folder)) << path.toStdString();
        }
    }
    // The file is stored under the server's folder, split by the ID's bytes, with a .fax suffix.
    EXPECT_TRUE(ZTFileExists(folder + "00/01/A2/B3.fax"));
}

// A server's ID and file name are quoted in the daily log; with CR and LF in
// them they could otherwise write lines that pass for entries of their own.
TEST_F(ZTSyncFaxSessionTest, ServerTextWithLineBreaksCannotForgeLogEntries)
{
    const QString forged = QStringLiteral("[2024-05-06 10:11:12 GMT+8]forged");
    ZTFaxTestInbox::Fax fax = ZTFaxTestInbox::fax(4, 0x0001A2B3, ZTFaxTestInbox::sampleTIFF());
    fax.serverID = QStringLiteral("X\r\n") + forged + QStringLiteral(" server");
    fax.fileText = QStringLiteral("f\r\n") + forged + QStringLiteral(" file");
    inbox.addFax(fax);
    const ZTLogTail log;
    ASSERT_NE(synchronize(), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);

    // Both messages quote the server's text, and the test checks that no line starts with the
    // forged entry.
    const QString text = log.newText();
    EXPECT_TRUE(text.contains(QStringLiteral("named a fax's server"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("named a fax file"))) << qPrintable(text);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        EXPECT_FALSE(line.startsWith(forged)) << qPrintable(text);
        // Carriage returns only end the lines the log writes itself.
        EXPECT_FALSE(line.chopped(line.endsWith(QLatin1Char('\r')) ? 1 : 0).contains(QLatin1Char('\r')))
            << qPrintable(text);
    }
}

// The cost of one synchronised fax (two requests, a row, the task advanced),
// reported, not asserted: speed targets belong to the benchmarks. A plain
// event loop waits here, as QTest::qWaitFor sleeps between its passes.
// MEROVA_SYNC_FAX_COUNT=1000 measures a full thousand (about 11 s).
TEST_F(ZTSyncFaxSessionTest, ManyFaxesReportTheCostPerFax)
{
    // The environment value is clamped to between 0 and 100000; 0, which includes an unset or
    // unreadable value, falls back to 200 faxes.
    const int asked = std::clamp(qEnvironmentVariableIntValue("MEROVA_SYNC_FAX_COUNT"), 0, 100000);
    const int kCount = asked > 0 ? asked : 200;
    for (quint32 task = 1; task <= quint32(kCount); ++task)
        inbox.addFax(ZTFaxTestInbox::fax(task, task, {}));
    QEventLoop loop;
    // The two-minute timer ends the loop if neither callback ever runs, and the assertions below
    // then fail.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    ASSERT_NE(ZTSyncFaxSession::synchronizeDevice(
                  device, nullptr,
                  [&] {
                      outcome.success()();
                      loop.quit();
                  },
                  [&](int status, const QString &message) {
                      outcome.failure()(status, message);
                      loop.quit();
                  }),
              nullptr);
    loop.exec();
    // Nanoseconds divided by 1e6 give milliseconds, averaged over every fax.
    const double perFax = double(timer.nsecsElapsed()) / 1e6 / kCount;
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(storedFaxes().size(), kCount);
    EXPECT_EQ(device->inboxFaxMaxTaskID(), kCount);
    RecordProperty("msPerFax", QString::number(perFax, 'f', 3).toStdString());
    std::printf("inbox synchronisation: %.3f ms per fax over %d faxes\n", perFax, kCount);
}

} // namespace
