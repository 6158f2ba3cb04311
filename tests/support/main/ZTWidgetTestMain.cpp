// Shared main of the widget test executables: a private home folder and a
// QApplication set up the same way for every run (offscreen, Fusion, DejaVu
// fonts, scale 1 at 96 dpi, animations off).
#include "support/Widgets/ZTWidgetTestEnvironment.h"
#include "support/ZTPrivateHome.h"

#include <gmock/gmock.h>
#include <QApplication>

int main(int argc, char **argv)
{
    ZTPrivateHome home(QStringLiteral("merova-widget-test"));
    if (!home.isValid())
        return 2;
    ZTWidgetTestEnvironment::prepareEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("MerovaTests"));
    ZTWidgetTestEnvironment::configureApplication();

    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
