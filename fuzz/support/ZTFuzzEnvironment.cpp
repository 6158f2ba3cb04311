#include "support/ZTFuzzEnvironment.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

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
}

QString scratchFolder()
{
    const QString path = home().path() + QStringLiteral("/scratch");
    QDir().mkpath(path);
    return path;
}

} // namespace ZTFuzzEnvironment
