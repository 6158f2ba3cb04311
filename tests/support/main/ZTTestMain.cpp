// Shared main of every test executable: a private home folder, so nothing
// touches the developer's settings or data, a GUI application object, so
// event-loop, image and font code works (offscreen under CI), the real
// session links, and a session registry standing in for a logged-in
// account's, so sessions run in tests that start no device manager.
#include "Network/Session/ZTMemorySessionRegistry.h"
#include "Service/User/ZTSessionLinks.h"
#include "support/ZTPrivateHome.h"

#include <gmock/gmock.h>
#include <QGuiApplication>
#include <cstdlib>

int main(int argc, char **argv)
{
    ZTPrivateHome home(QStringLiteral("merova-test"));
    if (!home.isValid())
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Merova"));
    QCoreApplication::setApplicationName(QStringLiteral("MerovaTests"));

    // The real sessions behind the records, as the program wires them.
    ZTSessionLinks::installDefaults();
    // Lives as long as the process; sessions still held at exit go with it.
    ZTSessionRegistry::setCurrent(new ZTMemorySessionRegistry);

    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
