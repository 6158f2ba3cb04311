#include "MerovaMain.h"

#include "AppScreens.h"
#include "Base/KKKit.h"
#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Log/ZTLogMessageHandler.h"
#include "Service/User/ZTModelRegistry.h"
#include "Shell/AppDelegate.h"
#include "Shell/AppLaunchOptions.h"
#include "Shell/AppScreenGeneration.h"
#include "Shell/AppStartFailure.h"
#include "Shell/ZTSingleInstance.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

void print(const QString &text, FILE *stream)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int merovaMain(int argc, char **argv)
{
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    if (AppLaunchOptions::asksForHelp(rawArguments)) {
        print(AppLaunchOptions::helpText(), stdout);
        return 0;
    }

    // Diagnostics go to the daily log, not the console; made first so that it
    // also hears the application object's set-up and tear-down.
    ZTLogMessageHandler logging;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Merova"));
    QCoreApplication::setApplicationName(QStringLiteral("Merova"));
    const AppLaunchOptions options = AppLaunchOptions::parse(QCoreApplication::arguments());
    if (options.exits()) {
        print(options.output(), options.exitCode() == 0 ? stdout : stderr);
        return options.exitCode();
    }
    // The choice of screens is kept for later starts, even when this start
    // only hands over to a running one.
    if (options.olderScreens())
        AppScreenGeneration::setUsesOlderScreens(*options.olderScreens());
    QGuiApplication::setDesktopFileName(QStringLiteral("merova"));
    KKKit::initialize();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/AppIcon.svg")));

    // A second start hands over to the running one and never opens the database.
    ZTSingleInstance instance(ZTFileHelper::zantroDirectoryPath());
    switch (instance.claim()) {
    case ZTSingleInstance::Claim::Claimed:
        break;
    case ZTSingleInstance::Claim::HandedOver:
        return 0;
    case ZTSingleInstance::Claim::Failed:
        // A data folder that cannot be used, or a running Merova that does not
        // answer: said, never a silent end.
        print(instance.failure() + QLatin1Char('\n'), stderr);
        if (AppStartFailure::platformShowsWindows()) {
            AppStartFailure::show(instance.failure(), [] { QCoreApplication::quit(); });
            app.exec();
        }
        return 1;
    }

    // With a tray icon the program lives on when its windows are closed (the
    // tray brings them back, its menu quits); without one the main window
    // minimises instead of closing, and closing the last window quits.
    QApplication::setQuitOnLastWindowClosed(!QSystemTrayIcon::isSystemTrayAvailable());
    AppScreens::installDefaults();
    ZTModelRegistry::registerWithDAO();
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    instance.setRaiseHandler([delegate] { delegate->statusItemClicked(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, delegate, &AppDelegate::applicationWillTerminate);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, delegate, [delegate](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            delegate->applicationDidBecomeActive();
    });
    delegate->applicationDidFinishLaunching();
    const int status = app.exec();
    // Closed at the end, so its write-ahead log is folded back into the file.
    ZTDAO::DAO().close();
    return status;
}
