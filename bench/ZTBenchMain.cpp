#include "Foundation/ZTFreedMemory.h"
#include "Service/User/ZTSessionLinks.h"
#include "Network/Session/ZTMemorySessionRegistry.h"
#include "ZTOutsideWorldGuard.h"
#include "support/ZTPrivateHome.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QApplication>
#include <cstdio>

// Benchmarks that touch images, widgets or the event loop need an application object;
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
    QApplication app(argc, argv); // the kit's list benchmarks need widgets
    QCoreApplication::setOrganizationName(QStringLiteral("Merova"));
    QCoreApplication::setApplicationName(QStringLiteral("MerovaBench"));
    ZTSessionLinks::installDefaults();
    // The loopback benchmarks run sessions without a device manager: a
    // registry stands in for a logged-in account's.
    ZTSessionRegistry::setCurrent(new ZTMemorySessionRegistry);
    ZTOutsideWorldGuard outside;
    if (!outside.isListening())
        return 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (const int attempts = outside.attempts()) {
        fprintf(stderr, "A benchmark tried to reach a service outside the machine (%d connections).\n", attempts);
        return 1;
    }
    return 0;
}
