// Shared main of every test executable: a private home folder, so nothing
// touches the developer's settings or data, and a GUI application object, so
// event-loop, image and font code works (offscreen under CI).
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
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
