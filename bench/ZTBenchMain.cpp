#include "Foundation/ZTFreedMemory.h"
#include "Service/User/ZTSessionLinks.h"
#include "support/ZTPrivateHome.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QGuiApplication>

// Benchmarks that touch images or the event loop need an application object;
// the ones that store faxes get a private home folder, so nothing touches the
// user's own data and settings.
int main(int argc, char **argv)
{
    // As the program does at its start.
    ZTFreedMemory::boundThreadPools();
    ZTPrivateHome home(QStringLiteral("merova-bench"));
    if (!home.isValid())
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
