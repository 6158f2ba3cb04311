// A program killed outright in the middle of an inbox synchronisation: the
// test re-runs its own executable as the program (the disabled case below),
// lets it store part of a thousand faxes from this process's test server,
// kills it with SIGKILL, then starts again on the same database file. The
// file must be intact and the next synchronisation must leave every fax
// stored exactly once.

#include "Network/Fax/ZTSyncFaxSession.h"

#include "support/FaxServer/ZTFaxTestInboxFixture.h"
#include "ZTDatabaseChecks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <csignal>

namespace {

const char *const kDatabaseVariable = "MEROVA_CRASH_DATABASE";
const char *const kPortBaseVariable = "MEROVA_CRASH_PORT_BASE";
const char *const kServerIDVariable = "MEROVA_CRASH_SERVER_ID";
constexpr int kFaxCount = 1000;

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
    ZTAppSettings::setValue(QStringLiteral("ProtocolTimeScale"), 0.05);
    ZTDAO dao(path, kTables);
    ZTDAO::useInstance(&dao);
    dao.initialization();
    ASSERT_TRUE(spinUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 10000));
    auto user = std::make_shared<ZTUserModel>();
    user->setDBID(7);
    dao.setUser(user);
    dao.setFaxManager(std::make_shared<ZTFakeFaxManager>());
    ZTDeviceRecordLinks::shared().keepDevice = [](const ZTDeviceModelPtr &) {};
    const ZTDeviceModelPtr device = storedDevice(dao, qEnvironmentVariable(kServerIDVariable),
                                                 quint16(qEnvironmentVariableIntValue(kPortBaseVariable)));
    ASSERT_TRUE(device);
    bool done = false;
    ASSERT_TRUE(ZTSyncFaxSession::synchronizeDevice(device, nullptr, [&] { done = true; },
                                                    [&](int, const QString &) { done = true; }));
    // The killer normally comes first.
    spinUntil([&] { return done; }, 60000);
    ZTDAO::useInstance(nullptr);
}

class ZTSyncCrashTest : public ZTFaxTestInboxFixture
{
protected:
    qint64 scalar(const QString &sql) { return ZTDatabaseChecks::number(db.dao(), sql); }
};

TEST_F(ZTSyncCrashTest, AProgramKilledMidwayLeavesAnIntactDatabaseAndTheNextRunStoresEveryFaxOnce)
{
    for (quint32 task = 1; task <= quint32(kFaxCount); ++task)
        inbox.addFax(ZTFaxTestInbox::fax(task, task, {}));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kDatabaseVariable), db.databasePath());
    environment.insert(QString::fromLatin1(kPortBaseVariable), QString::number(server.servicePortBase()));
    environment.insert(QString::fromLatin1(kServerIDVariable), serverID());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ZTSyncCrashProgram.DISABLED_SynchronisesUntilKilled"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Midway: killed while it waits for an answer or stores a fax.
    const bool midway = spinUntil([&] { return inbox.requestedTasks().size() >= kFaxCount / 2; }, 60000);
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    ::kill(pid_t(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    ASSERT_TRUE(midway) << output.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    // The next start.
    ASSERT_TRUE(db.restart(kTables));
    EXPECT_EQ(ZTDatabaseChecks::integrity(db.dao()), "ok");
    const qint64 storedBefore = scalar(QStringLiteral("SELECT COUNT(*) AS n FROM Fax"));
    EXPECT_GE(storedBefore, kFaxCount / 2 - 1);
    EXPECT_LT(storedBefore, kFaxCount);

    db.dao().setUser(user);
    db.dao().setFaxManager(faxes);
    const ZTDeviceModelPtr restarted = storedDevice(db.dao(), serverID(), server.servicePortBase());
    ASSERT_TRUE(restarted);
    ASSERT_TRUE(ZTSyncFaxSession::synchronizeDevice(restarted, nullptr, outcome.success(), outcome.failure()));
    ASSERT_TRUE(spinUntil([&] { return outcome.done(); }, 60000));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM Fax")), kFaxCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT taskID) AS n FROM Fax")), kFaxCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(taskID) AS n FROM Fax")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(taskID) AS n FROM Fax")), kFaxCount);
    EXPECT_EQ(restarted->inboxFaxMaxTaskID(), kFaxCount);
    EXPECT_EQ(ZTDatabaseChecks::integrity(db.dao()), "ok");
}

} // namespace
