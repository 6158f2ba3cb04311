// Shared main of every test executable: a private home folder, so nothing
// touches the developer's settings or data, and a GUI application object, so
// event-loop, image and font code works (offscreen under CI).
#include <gmock/gmock.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QDir>
#include <cstdlib>

int main(int argc, char **argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/merova-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_RUNTIME_DIR", root + "/.runtime");
    QDir().mkpath(QString::fromLocal8Bit(root + "/.runtime"));
    QDir().mkpath(QString::fromLocal8Bit(root + "/Documents"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Merova"));
    QCoreApplication::setApplicationName(QStringLiteral("MerovaTests"));

    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
