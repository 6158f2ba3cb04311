#include "Service/User/ZTSessionLinks.h"
#include "support/ZTPrivateHome.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QApplication>

// Benchmarks that touch images, widgets or the event loop need an application object;
// the ones that store faxes get a private home folder, so nothing touches the
// user's own data and settings.
int main(int argc, char **argv)
{
    ZTPrivateHome home(QStringLiteral("merova-bench"));
    if (!home.isValid())
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the kit's list benchmarks need widgets
    QCoreApplication::setOrganizationName(QStringLiteral("Merova"));
    QCoreApplication::setApplicationName(QStringLiteral("MerovaBench"));
    ZTSessionLinks::installDefaults();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
