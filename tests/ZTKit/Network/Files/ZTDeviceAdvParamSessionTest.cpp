/*
 * Tests ZTDeviceAdvParamSession, which downloads and uploads one configuration file on the test
 * fax server through DOWN_FILE and UP_FILE commands. A ZTFaxTestFileStore attached to the server
 * holds the files and records the uploaded blocks; it can also refuse a path or answer a chosen
 * upload block with given text. Each test calls a static entry point with the fixture's endpoint
 * and waits for the outcome. It then checks the data, the exact command text, and how an upload
 * was split into blocks of at most 1200 bytes.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Files/ZTDeviceAdvParamSession.h"

#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"

namespace {

const QString kPath = QStringLiteral("$STG_DIR$SvrAdvParam.cfg");

// Bytes vary with their position and wrap through char, so a block sent out of order or sent twice
// would change the stored file.
QByteArray patternBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 + 3);
    return data;
}

class ZTDeviceAdvParamSessionTest : public ZTFaxTestSessionFixture
{
protected:
    // Built after the base fixture, whose server it attaches to.
    ZTFaxTestFileStore files{server};
};

TEST_F(ZTDeviceAdvParamSessionTest, DownloadsTheWholeFileInBlocks)
{
    // Repeating the text makes the file longer than one 1200-byte block, so the download has to
    // fetch several blocks.
    const QByteArray config = ZTFaxTestServer::encode(QStringLiteral("[FAXOPTIONS]\r\nServerName=Front Desk\r\n")).repeated(40);
    files.setFile(kPath, config);
    ZTDeviceAdvParamSession::downloadWithDevice(endpoint, outcome.dataSuccess(), outcome.failure());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.data, config);
    const auto requests = server.requests(QStringLiteral("DOWN_FILE"));
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first().text,
              QStringLiteral("<ACTION>DOWN_FILE</ACTION><FILE>$STG_DIR$SvrAdvParam.cfg</FILE><BUFSIZE>1200</BUFSIZE>"));
    // The session closes its connection once the download has completed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.connections().isEmpty(); }, 5000));
}

TEST_F(ZTDeviceAdvParamSessionTest, AnEmptyOrRefusedFileFailsWith18)
{
    // In the first pass no file is stored at kPath; in the second the server refuses the path.
    // Both end in CommandFailed.
    for (const bool refused : {false, true}) {
        outcome = {};
        if (refused)
            files.refuse(kPath, QStringLiteral("No such file"));
        ZTDeviceAdvParamSession::downloadWithDevice(endpoint, outcome.dataSuccess(), outcome.failure());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    }
}

TEST_F(ZTDeviceAdvParamSessionTest, UploadsInBlocksOfAtMost1200Bytes)
{
    const struct
    {
        int size;
        QList<int> blocks;
    } cases[] = {{2500, {1200, 1200, 100}}, {1200, {1200}}, {0, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        outcome = {};
        // A fresh store for each case, so the recorded block sizes and the file start empty.
        ZTFaxTestFileStore store(server);
        const QByteArray data = patternBytes(c.size);
        ZTDeviceAdvParamSession::uploadToDevcie(endpoint, data, outcome.success(), outcome.failure());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(store.uploadBlockSizes(), c.blocks);
        EXPECT_EQ(store.file(kPath), data);
        // Requests with an empty action are raw data blocks, so only the commands are kept.
        QList<ZTFaxTestServerRequest> commands;
        for (const ZTFaxTestServerRequest &request : server.requests(QStringLiteral("UP_FILE")))
            if (!request.action.isEmpty())
                commands.append(request);
        // The last two commands are the announcement carrying the file length, then the START that
        // begins the blocks.
        ASSERT_GE(commands.size(), 2);
        EXPECT_EQ(commands.at(commands.size() - 2).text,
                  QStringLiteral("<ACTION>UP_FILE</ACTION><FILE>$STG_DIR$SvrAdvParam.cfg</FILE><BUFSIZE>1200</BUFSIZE><FILELEN>%1</FILELEN>")
                      .arg(c.size));
        EXPECT_EQ(commands.last().text, QStringLiteral("<ACTION>UP_FILE</ACTION><UPLOAD>START</UPLOAD>"));
    }
}

TEST_F(ZTDeviceAdvParamSessionTest, AnUploadThatTheServerStopsFails)
{
    const struct
    {
        const char *name;
        std::function<void(ZTFaxTestFileStore &)> arrange;
        QString message;
    } cases[] = {
        {"refused announcement", [](ZTFaxTestFileStore &s) { s.refuse(kPath, QStringLiteral("Disk full")); }, QStringLiteral("Disk full")},
        {"error after a block",
         [](ZTFaxTestFileStore &s) { s.answerUploadBlock(1, QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Write failed</ERROR>")); },
         QStringLiteral("Write failed")},
        {"unexpected text", [](ZTFaxTestFileStore &s) { s.answerUploadBlock(0, QStringLiteral("BUSY")); }, QStringLiteral("BUSY")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        outcome = {};
        ZTFaxTestFileStore store(server);
        // Block indexes count from zero. The failure message is the server's ERROR text, or the
        // whole reply when that reply is not in FEEDBACK form.
        c.arrange(store);
        ZTDeviceAdvParamSession::uploadToDevcie(endpoint, patternBytes(2500), outcome.success(), outcome.failure());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
        EXPECT_EQ(outcome.message, c.message);
    }
}

// Once the last block is out, the server's last answer ends the upload: only
// one that says it failed is a failure.
TEST_F(ZTDeviceAdvParamSessionTest, TheAnswerToTheLastBlockEndsTheUpload)
{
    const struct
    {
        const char *name;
        int size;
        int answeredBlock;
        QString answer;
        bool succeeds;
        QString message;
    } cases[] = {
        {"FEEDBACK OK after the last block", 2500, 2, QStringLiteral("<FEEDBACK>OK</FEEDBACK>"), true, {}},
        {"FEEDBACK OK after the only block", 1200, 0, QStringLiteral("<FEEDBACK>OK</FEEDBACK>"), true, {}},
        {"plain text after the last block", 2500, 2, QStringLiteral("DONE"), true, {}},
        {"refusal after the last block", 2500, 2, QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Write failed</ERROR>"),
         false, QStringLiteral("Write failed")},
        {"ERROR without FEEDBACK after the last block", 2500, 2, QStringLiteral("<ERROR>Checksum</ERROR>"), false,
         QStringLiteral("Checksum")},
        {"FEEDBACK OK before the last block", 2500, 1, QStringLiteral("<FEEDBACK>OK</FEEDBACK>"), false,
         QStringLiteral("<FEEDBACK>OK</FEEDBACK>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        outcome = {};
        ZTFaxTestFileStore store(server);
        // An OK before the last block is not accepted: the session is still sending and fails with
        // the raw reply as its message. After the last block, any answer without an ERROR ends the
        // upload successfully.
        store.answerUploadBlock(c.answeredBlock, c.answer);
        const QByteArray data = patternBytes(c.size);
        ZTDeviceAdvParamSession::uploadToDevcie(endpoint, data, outcome.success(), outcome.failure());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(outcome.failures, c.succeeds ? 0 : 1);
        if (!c.succeeds) {
            EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
            EXPECT_EQ(outcome.message, c.message);
        }
    }
}

} // namespace
