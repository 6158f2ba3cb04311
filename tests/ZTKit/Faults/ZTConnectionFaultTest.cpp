// A connection that fails part-way through a session must leave the stored
// faxes as they were (no row lost or doubled, no partial file taken for a
// downloaded one) and the work must complete exactly once on the next run
// against a healthy server.

#include "Network/Fax/ZTDownloadFileSession.h"
#include "Network/Fax/ZTSyncFaxSession.h"

#include "support/FaxServer/ZTFaxTestInboxFixture.h"
#include "ZTDatabaseChecks.h"

#include <QTemporaryDir>

#include <functional>
#include <list>

namespace {

using Fault = ZTFaxTestServer::Fault;

class ZTConnectionFaultTest : public ZTFaxTestInboxFixture
{
protected:
    void expectDatabaseIntact() { EXPECT_EQ(ZTDatabaseChecks::integrity(db.dao()), "ok"); }

    QList<qint64> storedTasks()
    {
        QList<qint64> tasks;
        for (const ZTFaxModelPtr &fax : storedFaxes())
            tasks.append(fax->taskID());
        return tasks;
    }

    bool runSynchronisation(const ZTReceivedFaxExport &config = {})
    {
        outcome = {};
        ZTSyncFaxSession *session = ZTSyncFaxSession::synchronizeDevice(device, nullptr, outcome.success(), outcome.failure());
        if (!session)
            return false;
        session->setConfig(config);
        return waitForOutcome();
    }

    // DOWN_FILE announces `announced` bytes, then sends `blocks` on the
    // continuations and closes after the last one.
    void serveBlocksThenClose(int announced, QList<QByteArray> blocks)
    {
        server.setHandler(QStringLiteral("DOWN_FILE"), [announced, blocks](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
            c.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><FILE_LEN>%1</FILE_LEN>").arg(announced));
            c.state().insert(QStringLiteral("block"), 0);
            c.setStreamHandler([blocks](ZTFaxTestServerConnection &s, const ZTFaxTestServerRequest &) {
                const int index = s.state().value(QStringLiteral("block")).toInt();
                s.state().insert(QStringLiteral("block"), index + 1);
                if (index < blocks.size())
                    s.replyData(blocks.at(index));
                if (index + 1 >= blocks.size())
                    s.close();
            });
        });
    }
};

// The ways a server lets a client down on one step. A new-fax answer that
// is not "OK" means nothing new, and a huge item count only asks for the
// item: those runs end well, having stored what they could.
struct StepFault
{
    const char *step;
    Fault fault;
    bool fails;
};

const StepFault kSyncFaults[] = {
    {"GET_NEW_FAX", Fault::Close, true},
    {"GET_NEW_FAX", Fault::CloseMidReply, true},
    {"GET_NEW_FAX", Fault::Silence, true},
    {"GET_NEW_FAX", Fault::MalformedReply, false},
    {"GET_SEND_FAX_STATUS", Fault::Close, true},
    {"GET_SEND_FAX_STATUS", Fault::CloseMidReply, true},
    {"GET_SEND_FAX_STATUS", Fault::Silence, true},
    {"GET_SEND_FAX_STATUS", Fault::OversizedLength, false},
};

TEST_F(ZTConnectionFaultTest, ASynchronisationCutShortLosesNothingAndTheNextRunCompletesIt)
{
    quint32 task = 0;
    QList<qint64> expected;
    const auto addFaxes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ++task;
            inbox.addFax(ZTFaxTestInbox::fax(task, 0x100 + task, {}));
            expected.append(task);
        }
    };
    // Faxes already stored before the failing run must stay as they are.
    addFaxes(2);
    ASSERT_TRUE(runSynchronisation());
    ASSERT_EQ(outcome.successes, 1);

    for (const StepFault &c : kSyncFaults) {
        SCOPED_TRACE(testing::Message() << c.step << " fault " << int(c.fault));
        addFaxes(2);
        const QList<qint64> before = storedTasks();
        server.setFault(QString::fromLatin1(c.step), c.fault);
        ASSERT_TRUE(runSynchronisation());
        EXPECT_EQ(outcome.failures, c.fails ? 1 : 0) << "a cut-short run is not a success";
        const QList<qint64> afterFault = storedTasks();
        EXPECT_EQ(afterFault.mid(0, before.size()), before);
        EXPECT_EQ(QSet<qint64>(afterFault.cbegin(), afterFault.cend()).size(), afterFault.size()) << "no fax twice";
        EXPECT_LE(device->inboxFaxMaxTaskID(), afterFault.isEmpty() ? 0 : afterFault.last())
            << "the task never advances past a fax that was not stored";
        expectDatabaseIntact();

        server.setFault(QString::fromLatin1(c.step), Fault::None);
        ASSERT_TRUE(runSynchronisation());
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(storedTasks(), expected);
        EXPECT_EQ(device->inboxFaxMaxTaskID(), qint64(task));
        expectDatabaseIntact();
    }
}

TEST_F(ZTConnectionFaultTest, AFileCutShortDuringAutomaticExportIsNeitherKeptNorExported)
{
    QTemporaryDir exports;
    ZTReceivedFaxExport config;
    config.exportReceivedFax = true;
    config.exportPathForFax = [&exports](const ZTFaxModelPtr &fax) { return exports.filePath(QString::number(fax->taskID()) + ".tif"); };
    QByteArray tiff = ZTFaxTestInbox::sampleTIFF();
    tiff.append(QByteArray(5000 - tiff.size(), '\0'));
    inbox.addFax(ZTFaxTestInbox::fax(1, 0x0001A2B3, tiff));
    serveBlocksThenClose(tiff.size(), {tiff.left(1024)});
    ASSERT_TRUE(runSynchronisation(config));

    QList<ZTFaxModelPtr> stored = storedFaxes();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_NE(stored.first()->fileStatus(), ZTFaxModel::FileStatusDownloaded);
    EXPECT_FALSE(stored.first()->fileExists());
    EXPECT_FALSE(QFile::exists(exports.filePath(QStringLiteral("1.tif"))));
    expectDatabaseIntact();

    // The file is fetched on demand later, whole, for the one stored fax.
    ZTFaxTestFileStore healthy(server);
    healthy.setFile(ZTFaxTestInbox::serverPath(0x0001A2B3), tiff);
    outcome = {};
    ASSERT_TRUE(ZTDownloadFileSession::downloadFileWithFax(stored.first(), outcome.success(), outcome.failure()));
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(stored.first()->getFileData(), tiff);
    ASSERT_TRUE(runSynchronisation(config));
    EXPECT_EQ(storedFaxes().size(), 1);
    expectDatabaseIntact();
}

class ZTDownloadFaultTest : public ZTConnectionFaultTest
{
protected:
    void SetUp() override
    {
        ZTConnectionFaultTest::SetUp();
        fax->setUID(user->DBID());
        fax->setTaskID(12);
        fax->setDeviceHexID(serverID());
        fax->setFileID(QStringLiteral("0001A2B3"));
        ASSERT_TRUE(fax->insert());
    }

    bool runDownload()
    {
        outcome = {};
        if (!ZTDownloadFileSession::downloadFileWithFax(fax, outcome.success(), outcome.failure()))
            return false;
        return waitForOutcome();
    }

    // The file status of the row read afresh, as the next start sees it (the
    // fax manager would answer the object it holds).
    quint64 storedFileStatus()
    {
        db.dao().setFaxManager(nullptr);
        const ZTFaxModelPtr stored = ZTFaxModel::queryFaxWithTaskID(QStringLiteral("12"), serverID());
        db.dao().setFaxManager(faxes);
        return stored ? stored->fileStatus() : quint64(-1);
    }

    const QString path = ZTFaxTestInbox::serverPath(0x0001A2B3);
    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
};

TEST_F(ZTDownloadFaultTest, ADownloadCutShortLeavesNoFileAndCanBeRetried)
{
    QByteArray tiff = ZTFaxTestInbox::sampleTIFF();
    tiff.append(QByteArray(5000 - tiff.size(), '\0'));
    const struct
    {
        const char *name;
        std::function<void()> arrange;
    } cases[] = {
        {"dropped after the first block", [&] { serveBlocksThenClose(tiff.size(), {tiff.left(1024)}); }},
        {"a block twice as long as announced", [&] { serveBlocksThenClose(1000, {tiff.left(2000)}); }},
        {"closed in the middle of the answer", [&] { server.setFault(QStringLiteral("DOWN_FILE"), Fault::CloseMidReply); }},
        {"never answers", [&] { server.setFault(QStringLiteral("DOWN_FILE"), Fault::Silence); }},
        {"a huge announced length", [&] { server.setFault(QStringLiteral("DOWN_FILE"), Fault::OversizedLength); }},
    };
    // Each healthy store answers DOWN_FILE until a case replaces its handler,
    // so every one lives to the end.
    std::list<ZTFaxTestFileStore> healthyStores;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fax->setFileStatus(ZTFaxModel::FileStatusNone);
        c.arrange();
        ASSERT_TRUE(runDownload());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_NE(fax->fileStatus(), ZTFaxModel::FileStatusDownloaded);
        EXPECT_NE(storedFileStatus(), ZTFaxModel::FileStatusDownloaded);
        EXPECT_FALSE(fax->fileExists());
        EXPECT_TRUE(fax->dataBuffer().isEmpty());
        expectDatabaseIntact();

        // A healthy server: the same fax downloads once, whole.
        server.setFault(QStringLiteral("DOWN_FILE"), Fault::None);
        healthyStores.emplace_back(server).setFile(path, tiff);
        ASSERT_TRUE(runDownload());
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloaded);
        EXPECT_EQ(storedFileStatus(), ZTFaxModel::FileStatusDownloaded);
        EXPECT_EQ(fax->getFileData(), tiff);
        EXPECT_EQ(ZTFaxModel::getFromTheDatabase().size(), 1);
        expectDatabaseIntact();
        QFile::remove(fax->safeFaxFilePath());
    }
}

} // namespace
