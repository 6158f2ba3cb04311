// A program killed outright while it stores a send to several recipients:
// the test re-runs its own executable as the program (the disabled case
// below), which stores the rows of a send and is held between the first
// row and the second, kills it with SIGKILL there, then opens the database
// again as the next start does. No row of that send may be left: a row
// left would be sent at the next start to some recipients only.

#include "Compose/ZTComposeSending.h"
#include "Database/ZTDAO.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

const char *const kDatabaseVariable = "MEROVA_SEND_CRASH_DATABASE";
const char *const kHeldLine = "HELD_BETWEEN_ROWS";

const QList<ZTDAO::TableSetUpEntry> kSendCrashTables{{QStringLiteral("User"), &ZTUserModel::initTable},
                                            {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                                            {QStringLiteral("Device"), &ZTDeviceModel::initTable}};

// An outbox fax whose row is never written: the program stops there, as if
// it were ended between two rows, and waits to be killed.
class ZTFaxHeldBeforeItsRow : public ZTFaxModel
{
public:
    bool insert() override
    {
        std::printf("%s\n", kHeldLine);
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
};

// The program's part: stores a send to three recipients until it is killed.
TEST(ZTSendCrashProgram, DISABLED_StoresASendUntilKilled)
{
    const QString path = qEnvironmentVariable(kDatabaseVariable);
    ASSERT_FALSE(path.isEmpty()) << "run by ZTComposeSendingCrashTest only";
    ZTDAO dao(path, kSendCrashTables);
    ZTDAO::useInstance(&dao);
    dao.initialization();
    ASSERT_TRUE(ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 10000));
    ZTLoggedInAccount account(dao, 7, ZTLoggedInAccount::NoManagers);
    const ZTFaxModelPtr first = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("111"), QString(), nullptr);
    const ZTFaxModelPtr held = std::make_shared<ZTFaxHeldBeforeItsRow>();
    held->setType(ZTFaxModel::TypeOutbox);
    held->setPhoneNumber(QStringLiteral("222"));
    const ZTFaxModelPtr third = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("333"), QString(), nullptr);
    ZTComposeSending::WrittenFile file;
    file.fileID = QStringLiteral("2026/1214/2026121408000000");
    file.data = QByteArray("TIFF");
    file.pageCount = 1;
    ZTComposeSending::storeOutboxFaxes({first, held, third}, {file});
    ADD_FAILURE() << "the program was not killed";
    ZTDAO::useInstance(nullptr);
}

TEST(ZTComposeSendingCrashTest, AProgramKilledBetweenTheRowsOfASendLeavesNoRowOfIt)
{
    ZTTestDAO db(kSendCrashTables);
    ASSERT_TRUE(db.isReady());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kDatabaseVariable), db.databasePath());
    // This process's home: the program makes none of its own to leave behind.
    environment.insert(QStringLiteral("MEROVA_TEST_SHARED_HOME"), QDir::homePath());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ZTSendCrashProgram.DISABLED_StoresASendUntilKilled"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(program.waitForStarted(10000));
    QByteArray output;
    while (!output.contains(kHeldLine) && program.state() == QProcess::Running && program.waitForReadyRead(30000))
        output += program.readAllStandardOutput();
    ::kill(pid_t(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    ASSERT_TRUE(output.contains(kHeldLine)) << output.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    // The next start.
    ASSERT_TRUE(db.restart(kSendCrashTables));
    EXPECT_EQ(db.dao().countWithTable(QStringLiteral("Fax"), {}), 0u)
        << "a row left behind would go to one recipient at the next start and never to the others";
}

} // namespace
