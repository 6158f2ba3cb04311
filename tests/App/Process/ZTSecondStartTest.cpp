// The program itself, started twice on one home folder: the second start
// hands over to the first and exits without opening the database.
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

QProcessEnvironment privateEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/.runtime"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST(ZTSecondStartTest, TheSecondProcessHandsOverAndExits)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir().mkpath(home.filePath(QStringLiteral("Documents")));
    QDir().mkpath(home.filePath(QStringLiteral(".runtime")));
    QFile::setPermissions(home.filePath(QStringLiteral(".runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The version check asks a closed loopback port, never the outside.
    QDir().mkpath(home.filePath(QStringLiteral(".config/Merova")));
    QFile settings(home.filePath(QStringLiteral(".config/Merova/Merova.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Settings]\nVersionLookupURL=https://127.0.0.1:9/\nCloudServiceURL=https://127.0.0.1:9/\n"
                   "RemoteAddressLookupURL=https://127.0.0.1:9/\n");
    settings.close();

    QProcess first;
    first.setProcessEnvironment(privateEnvironment(home.path()));
    first.start(QStringLiteral(MEROVA_APP_PATH), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString lock = home.filePath(QStringLiteral("Documents/Zantro/.merova.lock"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(lock); }, 20000)) << "the first start holds the data folder";
    ASSERT_TRUE(waitFor([&] { return QFile::exists(home.filePath(QStringLiteral("Documents/Zantro/Zantro.db"))); },
                        20000));

    QProcess second;
    second.setProcessEnvironment(privateEnvironment(home.path()));
    second.start(QStringLiteral(MEROVA_APP_PATH), {});
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second start gives up";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first one keeps running";

    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}
