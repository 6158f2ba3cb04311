// The program itself, started twice on one home folder: the second start
// hands over to the first and exits without opening the database.
#include "ZTProgramProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ZTSecondStartTest, TheSecondProcessHandsOverAndExits)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The Documents folder has to exist, because the data folder, its lock and the database all go
    // under Documents/Zantro.
    QDir().mkpath(home.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(ZTPrepareProgramHome(home.path()));

    QProcess first;
    first.setProcessEnvironment(ZTProgramEnvironment(home.path()));
    first.start(QStringLiteral(MEROVA_APP_PATH), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString lock = home.filePath(QStringLiteral("Documents/Zantro/.merova.lock"));
    // The test waits for both the lock and the database, so the first start has fully claimed the
    // folder before the second one begins and the two never race for it.
    ASSERT_TRUE(ZTWaitForCondition([&] { return QFile::exists(lock); }, 20000))
        << "the first start holds the data folder";
    ASSERT_TRUE(ZTWaitForCondition(
        [&] { return QFile::exists(home.filePath(QStringLiteral("Documents/Zantro/Zantro.db"))); }, 20000));

    QProcess second;
    second.setProcessEnvironment(ZTProgramEnvironment(home.path()));
    second.start(QStringLiteral(MEROVA_APP_PATH), {});
    // This is true only if the second process ended on its own within the timeout rather than
    // staying up.
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second start gives up";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first one keeps running";

    // The first process is still running, so it is stopped here rather than left to outlive the
    // temporary home.
    ZTStopProgram(first);
}
