// Where the one instance keeps its lock and its raise channel, and what a
// start that cannot take the lock does.
#include "Shell/ZTSingleInstance.h"

#include "Expand/File/ZTFileFunctions.h"
#include "support/ZTTestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owner read, write and execute only (0700). The open mask adds read and execute for group and
// others (0755).
constexpr QFileDevice::Permissions kInstanceOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kInstanceOpenFolder = kInstanceOwnerOnlyFolder | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// Sets XDG_RUNTIME_DIR for one test and puts the old value back.
class InstanceRuntimeFolder
{
public:
    // A null path unsets the variable; any non-null path, even an empty one, is set as given.
    explicit InstanceRuntimeFolder(const QString &path)
        : m_had(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")),
          m_old(qgetenv("XDG_RUNTIME_DIR"))
    {
        if (path.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
    }
    // Restores the earlier value, or the variable's absence if it had none.
    ~InstanceRuntimeFolder()
    {
        if (m_had)
            qputenv("XDG_RUNTIME_DIR", m_old);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Permissions are applied after mkpath, so an existing folder gets them too; both return values
// are ignored.
QString instanceFolderIn(const QTemporaryDir &root, const QString &name, QFileDevice::Permissions permissions)
{
    const QString folder = root.filePath(name);
    QDir().mkpath(folder);
    QFile::setPermissions(folder, permissions);
    return folder;
}

// A data folder whose path is too long for a local socket.
QString instanceLongDataFolder(const QTemporaryDir &root)
{
    // The last path part alone is maximumSocketPathLength characters long, so with the temporary
    // root in front the whole path is longer than a socket path allows.
    return root.filePath(QString(ZTSingleInstance::maximumSocketPathLength(), QLatin1Char('d')));
}

} // namespace

TEST(ZTSingleInstancePlacesTest, TheDataFolderAndLockAreTheUsersAloneFromTheFirstStart)
{
    struct Case
    {
        const char *name;
        bool folderExists;
    };
    // Covers both a missing data folder and an existing one left at 0755.
    for (const Case &c : {Case{"first start", false}, Case{"folder made open by an older start", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString data = root.filePath(QStringLiteral("Documents/Zantro"));
        if (c.folderExists)
            instanceFolderIn(root, QStringLiteral("Documents/Zantro"), kInstanceOpenFolder);

        ZTSingleInstance instance(data);
        ASSERT_EQ(instance.claim(), ZTSingleInstance::Claim::Claimed) << instance.failure().toStdString();
        // Claiming must tighten the folder to 0700 even when it started at 0755.
        EXPECT_EQ(ZTTestTools::modeOf(data), 0700);
        EXPECT_EQ(ZTTestTools::modeOf(instance.lockFilePath()), 0600) << "the lock names this machine and process";
        EXPECT_TRUE(instance.failure().isNull());
    }
}

TEST(ZTSingleInstancePlacesTest, ADataFolderBlockedByAFileFailsWithItsReason)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A regular file where a folder of the path should be stops writes even for root.
    QFile blocker(root.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ZTSingleInstance blocked(root.filePath(QStringLiteral("Documents/Zantro")));
    // The failure text must name both the blocked path and the system's error message.
    EXPECT_EQ(blocked.claim(), ZTSingleInstance::Claim::Failed);
    EXPECT_TRUE(blocked.failure().contains(QStringLiteral("Documents/Zantro"))) << blocked.failure().toStdString();
    EXPECT_TRUE(blocked.failure().contains(QStringLiteral("Not a directory"))) << blocked.failure().toStdString();
}

TEST(ZTSingleInstancePlacesTest, AReadOnlyDataFolderFailsWithItsReason)
{
    // Root ignores permission bits, so this case could not fail for root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing (the blocked folder case holds for root)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString readOnly =
        instanceFolderIn(root, QStringLiteral("ReadOnly"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ZTSingleInstance unwritable(readOnly);
    EXPECT_EQ(unwritable.claim(), ZTSingleInstance::Claim::Failed);
    EXPECT_TRUE(unwritable.failure().contains(QStringLiteral("ReadOnly"))) << unwritable.failure().toStdString();
    EXPECT_TRUE(unwritable.failure().contains(QStringLiteral("Permission denied")))
        << unwritable.failure().toStdString();
    QFile::setPermissions(readOnly, kInstanceOwnerOnlyFolder);
}

TEST(ZTSingleInstancePlacesTest, TheRaiseChannelListensOnlyInAFolderOfTheUsersAlone)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString data = instanceFolderIn(root, QStringLiteral("data"), kInstanceOwnerOnlyFolder);
    const QString privateRuntime = instanceFolderIn(root, QStringLiteral("runtime"), kInstanceOwnerOnlyFolder);
    const QString sharedRuntime =
        instanceFolderIn(root, QStringLiteral("shared"), kInstanceOpenFolder | QFileDevice::WriteOther);
    const QString longData = instanceLongDataFolder(root);
    ZTCreatePrivateDirectory(longData);
    struct Case
    {
        const char *name;
        QString dataFolder;
        QString runtime;
        QString expectedFolder; // null: no channel
    };
    // A 0700 runtime folder is used. A world-writable, relative or absent runtime falls back to
    // the data folder. An overlong data folder with no runtime folder gives no channel, and a
    // private runtime folder rescues an overlong data folder.
    const Case cases[] = {
        {"private runtime folder", data, privateRuntime, privateRuntime},
        {"shared runtime folder", data, sharedRuntime, data},
        {"no runtime folder", data, QString(), data},
        {"relative runtime folder", data, QStringLiteral("runtime"), data},
        {"path too long for a socket", longData, QString(), QString()},
        {"long data folder, private runtime", longData, privateRuntime, privateRuntime},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = ZTSingleInstance::socketPath(c.dataFolder, c.runtime);
        if (c.expectedFolder.isNull()) {
            EXPECT_TRUE(path.isEmpty()) << path.toStdString();
            continue;
        }
        EXPECT_EQ(QFileInfo(path).path(), c.expectedFolder);
        // Length is counted on the encoded bytes, which is what the socket path limit applies to.
        EXPECT_LE(QFile::encodeName(path).size(), ZTSingleInstance::maximumSocketPathLength());
    }

    // claim itself must take the runtime folder from XDG_RUNTIME_DIR.
    InstanceRuntimeFolder runtime(privateRuntime);
    ZTSingleInstance instance(data);
    ASSERT_EQ(instance.claim(), ZTSingleInstance::Claim::Claimed);
    EXPECT_EQ(QFileInfo(instance.serverName()).path(), privateRuntime);
    EXPECT_TRUE(QFileInfo::exists(instance.serverName())) << "it listens there";
}

TEST(ZTSingleInstancePlacesTest, AStartThatCannotRaiseTheRunningOneSaysSoInsteadOfEndingSilently)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // With no runtime folder and an overlong data folder, the first start still claims but gets no
    // channel. The second start therefore cannot raise it and must fail with a reason.
    InstanceRuntimeFolder runtime{QString()};
    const QString data = instanceLongDataFolder(root);
    ZTSingleInstance first(data);
    ASSERT_EQ(first.claim(), ZTSingleInstance::Claim::Claimed);
    EXPECT_TRUE(first.serverName().isEmpty()) << "no private place has a short enough path";

    ZTSingleInstance second(data);
    EXPECT_EQ(second.claim(), ZTSingleInstance::Claim::Failed);
    EXPECT_FALSE(second.failure().isEmpty());
}

TEST(ZTSingleInstancePlacesTest, ALockFileThatNamesNoProcessIsTakenOver)
{
    // Covers an empty lock file and one whose bytes are not lock contents.
    for (const QByteArray &contents : {QByteArray(), QByteArray("\x01\x02 not a lock")}) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString data = instanceFolderIn(root, QStringLiteral("data"), kInstanceOwnerOnlyFolder);
        // Writes the file under the lock name inside the data folder before any instance is made.
        QFile lock(QDir(data).filePath(QStringLiteral(".merova.lock")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(contents);
        lock.close();
        ZTSingleInstance instance(data);
        // Either content must be taken over rather than block the claim.
        EXPECT_EQ(instance.claim(), ZTSingleInstance::Claim::Claimed) << instance.failure().toStdString();
    }
}
