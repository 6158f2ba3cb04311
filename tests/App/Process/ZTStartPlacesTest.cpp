// The program itself on a data folder it cannot use, and on a first start:
// what it tells, how it ends, and who may read what it makes.
#include "ZTProgramProcess.h"
#include "support/ZTTestTools.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(ZTStartPlacesTest, ADataFolderThatCannotBeUsedEndsWithAMessageAndAFailureStatus)
{
    struct Case
    {
        const char *name;
        bool blockedForRoot; // permission bits do not stop root
        // Damages a fresh home in one way. It returns false when the damage could not be made, and
        // that fails the case before the program starts.
        std::function<bool(const QString &home)> spoil;
    };
    const Case cases[] = {
        {"a file where the documents folder should be", true,
         [](const QString &home) {
             // An empty file named Documents blocks any folder from being made beneath it, even
             // for root.
             QFile file(home + QStringLiteral("/Documents"));
             return file.open(QIODevice::WriteOnly);
         }},
        {"a read-only data folder", false,
         [](const QString &home) {
             const QString data = home + QStringLiteral("/Documents/Zantro");
             // The owner can read and enter the folder but has no write access, so neither the
             // database nor the lock can be created in it.
             return QDir().mkpath(data) && QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Root ignores permission bits, so under root the read-only folder would not stop the
        // program; that case is skipped.
        if (!c.blockedForRoot && ::geteuid() == 0)
            continue;
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(ZTPrepareProgramHome(home.path()));
        ASSERT_TRUE(c.spoil(home.path()));

        QProcess program;
        program.setProcessEnvironment(ZTProgramEnvironment(home.path()));
        program.start(QStringLiteral(MEROVA_APP_PATH), {});
        // Ending within the timeout matters, because a program that waited on the unusable folder
        // would hang here.
        ASSERT_TRUE(program.waitForFinished(20000)) << "it ends instead of waiting";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(program.exitCode(), 0) << "a start that could not use its data is a failure";
        const QString told = QString::fromLocal8Bit(program.readAllStandardError());
        // Standard error must name the folder that failed, so the user learns where the trouble
        // is.
        EXPECT_TRUE(told.contains(QStringLiteral("Documents/Zantro"))) << told.toStdString();
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Documents/Zantro/Zantro.db"))));
        // Owner write access is given back so QTemporaryDir can remove the tree. In the file case
        // there is no such folder, and the call just returns false.
        QFile::setPermissions(home.filePath(QStringLiteral("Documents/Zantro")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(ZTStartPlacesTest, AFirstStartKeepsTheDataFolderLockAndChannelToTheUser)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(ZTPrepareProgramHome(home.path()));
    // As an older start left it: open to everyone.
    const QString data = home.filePath(QStringLiteral("Documents/Zantro"));
    ASSERT_TRUE(QDir().mkpath(data));
    // Mode 0755: the owner has everything, and group and others may read and enter. This lets the
    // test see whether the program narrows it.
    ASSERT_TRUE(QFile::setPermissions(data,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther));

    QProcess program;
    program.setProcessEnvironment(ZTProgramEnvironment(home.path()));
    program.start(QStringLiteral(MEROVA_APP_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString lock = data + QStringLiteral("/.merova.lock");
    // Once the database exists, the start has got past preparing the data folder, so the modes
    // below are final.
    ASSERT_TRUE(ZTWaitForCondition(
        [&] { return QFile::exists(home.filePath(QStringLiteral("Documents/Zantro/Zantro.db"))); }, 20000));
    // Afterwards only the owner may enter the data folder, and only the owner may read or write
    // the lock.
    EXPECT_EQ(ZTTestTools::modeOf(data), 0700);
    EXPECT_EQ(ZTTestTools::modeOf(lock), 0600);
    const QStringList sockets =
        QDir(home.filePath(QStringLiteral(".runtime"))).entryList({QStringLiteral("merova-*.socket")}, QDir::System);
    EXPECT_EQ(sockets.size(), 1) << "the raise channel is in the user's runtime folder";
    ZTStopProgram(program);
}
