// A program killed outright in the middle of an inbox synchronisation: the
// test re-runs its own executable as the program (the disabled case below),
// lets it store part of the faxes from this process's test server, kills it
// with SIGKILL at one of several points, then starts again on the same
// database file. The file must be intact, no fax file may be taken for
// downloaded unless it is whole, and the next synchronisation must leave
// every fax stored exactly once.

#include "Expand/File/ZTFileHelper.h"
#include "Network/Fax/ZTSyncFaxSession.h"

#include "ZTDatabaseChecks.h"
#include "support/FaxServer/ZTFaxTestInboxFixture.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestTimeScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

const char *const kDatabaseVariable = "MEROVA_CRASH_DATABASE";
const char *const kPortBaseVariable = "MEROVA_CRASH_PORT_BASE";
const char *const kServerIDVariable = "MEROVA_CRASH_SERVER_ID";
// The parent's home, so that both processes keep fax files in one data folder.
const char *const kHomeVariable = "MEROVA_CRASH_HOME";
// Set: received faxes are downloaded and exported there as they are stored.
const char *const kExportVariable = "MEROVA_CRASH_EXPORT_FOLDER";
const char *const kPrivateHomeLine = "PRIVATE_HOME=";

// Runs the event loop until the condition holds or the time is up; unlike
// QTest::qWaitFor it does not sleep between passes, so a server in this
// process answers at once.
bool spinUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QTimer wake;
    wake.start(10);
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

const QList<ZTDAO::TableSetUpEntry> kTables{{QStringLiteral("User"), &ZTUserModel::initTable},
                                            {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                                            {QStringLiteral("Device"), &ZTDeviceModel::initTable}};

// The device record as the database holds it, entered into a fresh device manager.
ZTDeviceModelPtr storedDevice(ZTDAO &dao, const QString &serverID, quint16 portBase)
{
    dao.setDeviceManager(std::make_shared<ZTFakeDeviceManager>());
    ZTDBConditionList where;
    ZTArray::addCondition(where, QStringLiteral("hexID"), ZTDBCondition::MatchingEqual, serverID);
    auto rows = dao.selectAllFromTable(QStringLiteral("Device"), where);
    if (!rows || !rows->next())
        return nullptr;
    ZTDeviceModelPtr device = ZTDeviceModel::objectWithResultSet(*rows);
    device->setLocalIPv4Address(QStringLiteral("127.0.0.1"));
    device->setLocalPortBase(portBase);
    return device;
}

// The program's part: synchronises until it is killed.
TEST(ZTSyncCrashProgram, DISABLED_SynchronisesUntilKilled)
{
    const QString path = qEnvironmentVariable(kDatabaseVariable);
    ASSERT_FALSE(path.isEmpty()) << "run by ZTSyncCrashTest only";
    // The home the test main made for this process outlives the kill; the
    // parent removes it.
    std::printf("%s%s\n", kPrivateHomeLine, qgetenv("HOME").constData());
    std::fflush(stdout);
    const QByteArray home = qgetenv(kHomeVariable);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    ASSERT_TRUE(ZTFileHelper::documentDirectoryPath().startsWith(QString::fromLocal8Bit(home)));
    ZTTestTimeScale timeScale(0.05);
    ZTDAO dao(path, kTables);
    ZTDAO::useInstance(&dao);
    dao.initialization();
    ASSERT_TRUE(spinUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 10000));
    ZTLoggedInAccount account(dao, 7, ZTLoggedInAccount::FaxManager);
    ZTDeviceRecordLinks::shared().keepDevice = [](const ZTDeviceModelPtr &) {};
    const ZTDeviceModelPtr device = storedDevice(dao, qEnvironmentVariable(kServerIDVariable),
                                                 quint16(qEnvironmentVariableIntValue(kPortBaseVariable)));
    ASSERT_TRUE(device);
    bool done = false;
    ZTSyncFaxSession *session = ZTSyncFaxSession::synchronizeDevice(device, nullptr, [&] { done = true; },
                                                                    [&](int, const QString &) { done = true; });
    ASSERT_TRUE(session);
    if (const QString folder = qEnvironmentVariable(kExportVariable); !folder.isEmpty()) {
        ZTReceivedFaxExport config;
        config.exportReceivedFax = true;
        config.exportPathForFax = [folder](const ZTFaxModelPtr &fax) {
            return QDir(folder).filePath(QString::number(fax->taskID()) + QStringLiteral(".tif"));
        };
        session->setConfig(config);
    }
    // The killer normally comes first.
    spinUntil([&] { return done; }, 60000);
    ZTDAO::useInstance(nullptr);
}

// Where the program is killed: after it asked for a number of fax items,
// or, with automatic export, in the middle of a fax file's download.
struct KillPoint
{
    const char *name;
    int faxCount;
    bool exportFiles;
    int killAt; // item requests, or DOWN_FILE blocks asked for with export
};

void PrintTo(const KillPoint &point, std::ostream *os) { *os << point.name; }

// A fax file of exactly five 1200-byte blocks: block 53 is the third of the
// eleventh file, whether or not the first block follows the announcement.
constexpr int kFileSize = 6000;

const KillPoint kKillPoints[] = {
    {"after the first fax", 200, false, 2},
    {"midway through a thousand", 1000, false, 500},
    {"near the end", 200, false, 195},
    {"downloading with automatic export", 20, true, 53},
};

class ZTSyncCrashTest : public ZTFaxTestInboxFixture, public ::testing::WithParamInterface<KillPoint>
{
protected:
    qint64 scalar(const QString &sql) { return ZTDatabaseChecks::number(db.dao(), sql); }

    int downloadBlocksAskedFor() const
    {
        const auto requests = server.requests(QStringLiteral("DOWN_FILE"));
        return int(std::count_if(requests.cbegin(), requests.cend(),
                                 [](const ZTFaxTestServerRequest &r) { return r.isContinuation(); }));
    }

    bool reachedKillPoint(const KillPoint &point)
    {
        return point.exportFiles ? downloadBlocksAskedFor() >= point.killAt
                                 : inbox.requestedTasks().size() >= point.killAt;
    }

    static void removePrivateHome(const QString &output)
    {
        const QString prefix = QString::fromLatin1(kPrivateHomeLine);
        for (const QString &line : output.split(QLatin1Char('\n'))) {
            const QString home = line.startsWith(prefix) ? line.mid(prefix.size()).trimmed() : QString();
            if (home.startsWith(QDir::tempPath() + QStringLiteral("/merova-test-")))
                QDir(home).removeRecursively();
        }
    }

    QTemporaryDir exports;
};

TEST_P(ZTSyncCrashTest, AProgramKilledLeavesAnIntactDatabaseAndTheNextRunStoresEveryFaxOnce)
{
    const KillPoint point = GetParam();
    QByteArray tiff;
    if (point.exportFiles) {
        tiff = ZTFaxTestInbox::sampleTIFF();
        tiff.append(QByteArray(kFileSize - tiff.size(), '\0'));
    }
    for (quint32 task = 1; task <= quint32(point.faxCount); ++task)
        inbox.addFax(ZTFaxTestInbox::fax(task, task, tiff));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kDatabaseVariable), db.databasePath());
    environment.insert(QString::fromLatin1(kPortBaseVariable), QString::number(server.servicePortBase()));
    environment.insert(QString::fromLatin1(kServerIDVariable), serverID());
    environment.insert(QString::fromLatin1(kHomeVariable), qEnvironmentVariable("HOME"));
    if (point.exportFiles)
        environment.insert(QString::fromLatin1(kExportVariable), exports.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ZTSyncCrashProgram.DISABLED_SynchronisesUntilKilled"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The server answers only while this loop runs, so the program is
    // stopped right there: waiting for an answer or storing what it got.
    const bool reached = spinUntil([&] { return reachedKillPoint(point); }, 60000);
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    ::kill(pid_t(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    removePrivateHome(output);
    ASSERT_TRUE(reached) << output.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    // The next start.
    ASSERT_TRUE(db.restart(kTables));
    EXPECT_EQ(ZTDatabaseChecks::integrity(db.dao()), "ok");
    const qint64 storedBefore = scalar(QStringLiteral("SELECT COUNT(*) AS n FROM Fax"));
    EXPECT_GE(storedBefore, point.exportFiles ? 10 : point.killAt - 2);
    EXPECT_LT(storedBefore, point.faxCount);

    db.dao().setUser(user);
    db.dao().setFaxManager(faxes);
    if (point.exportFiles) {
        // Only whole files count as downloaded, and only they were exported;
        // the one cut short is left for a download on demand.
        int notDownloaded = 0;
        for (const ZTFaxModelPtr &fax : ZTFaxModel::getFromTheDatabase()) {
            const QString exported = exports.filePath(QString::number(fax->taskID()) + QStringLiteral(".tif"));
            if (fax->fileStatus() == ZTFaxModel::FileStatusDownloaded) {
                EXPECT_EQ(fax->getFileData(), tiff) << fax->taskID();
                EXPECT_TRUE(QFile::exists(exported)) << fax->taskID();
            } else {
                ++notDownloaded;
                EXPECT_FALSE(fax->fileExists()) << fax->taskID();
                EXPECT_FALSE(QFile::exists(exported)) << fax->taskID();
            }
        }
        EXPECT_LE(notDownloaded, 1);
    }

    const ZTDeviceModelPtr restarted = storedDevice(db.dao(), serverID(), server.servicePortBase());
    ASSERT_TRUE(restarted);
    ASSERT_TRUE(ZTSyncFaxSession::synchronizeDevice(restarted, nullptr, outcome.success(), outcome.failure()));
    ASSERT_TRUE(spinUntil([&] { return outcome.done(); }, 60000));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM Fax")), point.faxCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT taskID) AS n FROM Fax")), point.faxCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(taskID) AS n FROM Fax")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(taskID) AS n FROM Fax")), point.faxCount);
    EXPECT_EQ(restarted->inboxFaxMaxTaskID(), point.faxCount);
    EXPECT_EQ(ZTDatabaseChecks::integrity(db.dao()), "ok");
}

INSTANTIATE_TEST_SUITE_P(KillPoints, ZTSyncCrashTest, ::testing::ValuesIn(kKillPoints),
                         ZTTestCaseName(&KillPoint::name));

} // namespace
