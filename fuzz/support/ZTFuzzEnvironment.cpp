#include "support/ZTFuzzEnvironment.h"

#include "Foundation/ZTAppSettings.h"
#include "Network/Session/ZTMemorySessionRegistry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>

#include <cstdlib>

namespace {

QTemporaryDir &home()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/merova-fuzz-XXXXXX"));
    return folder;
}

} // namespace

namespace ZTFuzzEnvironment {

void setUp()
{
    if (QCoreApplication::instance())
        return;
    const QByteArray path = QFile::encodeName(home().path());
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        setenv(name, path.constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "merova-fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    // Pool threads end as soon as they are idle, so what libraries keep per
    // thread (OpenSSL's error queue) is released before the leak check at exit.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    // Nothing an input starts may leave the machine: every outside service
    // points at a closed port on loopback.
    const QUrl nowhere(QStringLiteral("https://127.0.0.1:9/"));
    ZTAppSettings::setCloudServiceURL(nowhere);
    ZTAppSettings::setRemoteAddressLookupURL(nowhere);
    ZTAppSettings::setVersionLookupURL(nowhere);
    // Sessions under test are kept as a logged-in account's would be.
    static ZTMemorySessionRegistry registry;
    ZTSessionRegistry::setCurrent(&registry);
}

QString scratchFolder()
{
    const QString path = home().path() + QStringLiteral("/scratch");
    QDir().mkpath(path);
    return path;
}

void writeFile(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
}

} // namespace ZTFuzzEnvironment
