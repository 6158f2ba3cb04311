/*
 * Prepares a private home folder and a widget application that is offscreen unless QT_QPA_PLATFORM
 * is set, and installs the default session links. It then passes the command line to Google
 * Benchmark and runs the selected benchmarks.
 */
#include "Service/User/ZTSessionLinks.h"
#include "support/ZTPrivateHome.h"

#include <benchmark/benchmark.h>
#include <QApplication>

// Screen benchmarks: a widget application, offscreen unless told otherwise,
// in a private home folder.
int main(int argc, char **argv)
{
    ZTPrivateHome home(QStringLiteral("merova-ui-bench"));
    if (!home.isValid())
        return 2;
    // Set before QApplication is built, and only when the variable is unset or empty.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Merova"));
    QCoreApplication::setApplicationName(QStringLiteral("MerovaUIBench"));
    ZTSessionLinks::installDefaults();
    benchmark::Initialize(&argc, argv);
    // Unrecognised arguments end the run with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
