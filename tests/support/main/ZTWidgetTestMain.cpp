// Shared main of the widget test executables: a private home folder and a
// QApplication set up the same way for every run (offscreen, Fusion, DejaVu
// fonts, scale 1 at 96 dpi, animations off).
#include "support/Widgets/ZTWidgetTestEnvironment.h"
#include "support/ZTPrivateHome.h"

#include <gmock/gmock.h>
#include <QApplication>
#include <optional>

int main(int argc, char **argv)
{
    // A test that starts this program again for a second start hands it its
    // own home folder; every other run gets a fresh one.
    const QString sharedHome = qEnvironmentVariable("MEROVA_TEST_SHARED_HOME");
    std::optional<ZTPrivateHome> home;
    if (sharedHome.isEmpty())
        home.emplace(QStringLiteral("merova-widget-test"));
    else
        ZTPrivateHome::pointHomeAt(sharedHome);
    if (home && !home->isValid())
        return 2;
    ZTWidgetTestEnvironment::prepareEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("MerovaTests"));
    ZTWidgetTestEnvironment::configureApplication();

    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
