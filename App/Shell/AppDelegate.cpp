/*
 * Application-wide coordinator, made once on first use. It keeps a registry of open window
 * controllers and builds windows by identifier through AppScreens, falling back to a placeholder
 * for an unknown one. A window leaves the registry when it posts the will-close notification. On
 * launch, activation and termination it prepares the shared services, syncs faxes and checks for
 * updates, then shuts the device manager and clears temporary files. The tray icon and its menu
 * bring back the main window, open help or quit, and log lines reach the debug window only when
 * one has been set.
 */
#include "Shell/AppDelegate.h"

#include "AppScreens.h"
#include "Base/ZTAppearance.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Home/MVHomeWindowController.h"
#include "Model/User/ZTUserModel.h"
#include "PageEditor/ZTFontManager.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Service/Version/ZTVersionManager.h"
#include "Shell/ZTInitalWindowController.h"
#include "Shell/ZTPlaceholderWindowController.h"
#include "Update/ZTDebugLogWinCtrl.h"
#include "Update/ZTUpdateAppWinCtrl.h"

#include "Database/ZTDAO.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QtConcurrent/QtConcurrentRun>

AppDelegate *AppDelegate::sharedAppDelegate()
{
    // Made with new on the first call; C++ makes that first initialisation of a function-local
    // static thread-safe.
    static AppDelegate *delegate = new AppDelegate;
    return delegate;
}

AppDelegate::AppDelegate()
{
    // Windows leave the registry as they close, from the first one on.
    ZTObject::observeNotification(this, kZTWindowWillCloseNotification, [this](const ZTNotification &notification) {
        // The notification's object is the closing window, passed on as a QObject.
        windowClosed(notification.object.value<QObject *>());
    });
}

// --- Window factory

void AppDelegate::registerWindowController(ZTWindowController *controller, bool immediatelyShow)
{
    // A window that routed and closed while it was being built is not kept.
    if (!controller || controller->isClosing() || m_windowControllers.contains(controller))
        return;
    // A controller is listed at most once: duplicates and closing controllers are refused above.
    m_windowControllers.append(controller);
    if (immediatelyShow)
        controller->showWindow();
}

namespace {
const char *const kLoginWindow = "MVLoginWindowController";
const char *const kOlderMainWindow = "ZTKernelWinCtrl";
const char *const kOlderLoginWindow = "ZTLoginWinCtrl";
const char *const kHelpWindow = "ZTHelpWinCtrl";
} // namespace

QStringList AppDelegate::windowIdentifiers()
{
    return {QString::fromLatin1(kLoginWindow), QString::fromLatin1(kOlderMainWindow),
            QString::fromLatin1(kOlderLoginWindow), QString::fromLatin1(kHelpWindow)};
}

// An identifier AppScreens cannot build still gets a placeholder window, so a missing screen still
// yields a window.
ZTWindowController *AppDelegate::newWindowControllerWithIdentifier(const QString &identifier, bool immediatelyShow)
{
    ZTWindowController *controller = AppScreens::makeWindow(identifier);
    if (!controller)
        controller = KKMake<ZTPlaceholderWindowController>(identifier);
    registerWindowController(controller, immediatelyShow);
    return controller;
}

void AppDelegate::showHomeWindow()
{
    newWindowWithControllerClass<MVHomeWindowController>();
}

void AppDelegate::showLoginWindow()
{
    newWindowControllerWithIdentifier(QString::fromLatin1(kLoginWindow));
}

void AppDelegate::showOlderMainWindow()
{
    newWindowControllerWithIdentifier(QString::fromLatin1(kOlderMainWindow));
}

void AppDelegate::showOlderLoginWindow()
{
    newWindowControllerWithIdentifier(QString::fromLatin1(kOlderLoginWindow));
}

ZTUpdateAppWinCtrl *AppDelegate::upgradeWinCtrl() const
{
    return qobject_cast<ZTUpdateAppWinCtrl *>(m_upgradeWinCtrl.data());
}

void AppDelegate::setDebugLogWindow(ZTDebugLogWinCtrl *window)
{
    m_debugLogWindow = window;
}

void AppDelegate::windowClosed(QObject *window)
{
    // Clearing the main window pointer makes statusItemClicked do nothing until another main
    // window is set.
    if (window && window == m_mainWindowController)
        m_mainWindowController = nullptr;
    for (qsizetype i = 0; i < m_windowControllers.size(); ++i) {
        // Only the first match is removed, which is enough because registration refuses
        // duplicates.
        if (m_windowControllers.at(i) == window) {
            m_windowControllers.removeAt(i);
            return;
        }
    }
}

// --- Life cycle

void AppDelegate::applicationDidFinishLaunching()
{
    ZTAppearance::appearance();
    // The registry starts empty at every launch.
    m_windowControllers.clear();
    ZTHelper::helper();
    // Leftovers of an earlier run that ended abruptly go before anything else.
    ZTFileHelper::cleanUpTempFiles();
    // The database is opened only after the temporary files of an earlier run are gone.
    ZTDAO::DAO();
    ZTNotificationCenter &notices = ZTNotificationCenter::center();
    notices.setIsDisplayAnyway(true);
    notices.setIsAutoRemove(true);
    ZTNotificationCenter::removeAllDeliveredNotifications();

    newWindowWithControllerClass<ZTInitalWindowController>(false);
    checkNewVersion();
    setUpStatusItem();
    warmUpFontList();
}

QFuture<void> AppDelegate::warmUpFontList()
{
    // The font list is built on a worker thread so that launch does not wait for it; the caller
    // drops the returned future.
    return QtConcurrent::run([] { ZTFontManager::manager(); });
}

void AppDelegate::setUpStatusItem()
{
    // Made only once, and only when the platform has a system tray.
    if (m_statusItem || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_statusItem = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/StatusItem.svg")), this);
    QMenu *menu = makeStatusItemMenu();
    // The menu has no parent, so it is deleted when the tray icon is destroyed.
    connect(m_statusItem, &QObject::destroyed, menu, &QObject::deleteLater);
    m_statusItem->setContextMenu(menu);
    // Only a plain click raises the main window; the context menu opens on its own.
    connect(m_statusItem, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            statusItemClicked();
    });
    m_statusItem->show();
}

QMenu *AppDelegate::makeStatusItemMenu()
{
    auto *menu = new QMenu;
    QAction *show = menu->addAction(QString(), this, &AppDelegate::statusItemClicked);
    QAction *help = menu->addAction(QString(), this, &AppDelegate::applicationHelp);
    menu->addSeparator();
    // Quit asks the open compose windows first, then closes every window.
    QAction *quit = menu->addAction(QString(), this, [] { ZTWindowController::requestQuit(); });
    // The titles are set at once and reset on each language change; the observation is tied to the
    // menu, so it ends with it.
    const auto retitle = [show, help, quit] {
        show->setText(ZTLocalizedString(QStringLiteral("action_show_merova")));
        help->setText(ZTLocalizedString(QStringLiteral("action_merova_help")));
        quit->setText(ZTLocalizedString(QStringLiteral("action_quit_merova")));
    };
    retitle();
    ZTObject::observeNotification(menu, kZTLanguageChangeNotification, [retitle](const ZTNotification &) { retitle(); });
    return menu;
}

void AppDelegate::checkNewVersion()
{
    QPointer<AppDelegate> self(this);
    // The result is shown only if the delegate still exists when the check answers.
    ZTVersionManager::managerWithCheckResult([self](const ZTVersion &version) {
        if (self)
            self->showUpgradeWindow(version);
    });
}

void AppDelegate::showUpgradeWindow(const ZTVersion &version)
{
    // One update window is reused; each new result replaces its version and shows it again.
    ZTUpdateAppWinCtrl *window = upgradeWinCtrl();
    if (!window) {
        window = newWindowWithControllerClass<ZTUpdateAppWinCtrl>();
        m_upgradeWinCtrl = window;
    }
    window->setVersion(version);
    window->showWindow();
}

void AppDelegate::statusItemClicked()
{
    ZTWindowController *main = m_mainWindowController;
    if (!main)
        return;
    // A minimised main window is restored before being shown.
    if (main->isMinimized())
        main->showNormal();
    main->showWindow();
}

void AppDelegate::applicationDidBecomeActive()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    // Faxes sync only for a logged-in user; the version check runs on every activation.
    if (user && user->isLogged()) {
        if (ZTFaxManager *faxManager = ZTFaxManager::manager())
            faxManager->synchronize(1);
    }
    ZTVersionManager::defaultManager().checkIfNeeded();
}

void AppDelegate::applicationWillTerminate()
{
    // Runs only once, however many times termination is signalled.
    if (m_terminated)
        return;
    m_terminated = true;
    if (const ZTDeviceManagerPtr deviceManager = ZTDeviceManager::manager())
        deviceManager->close();
    ZTFileHelper::cleanUpTempFiles();
}

void AppDelegate::applicationHelp()
{
    newWindowControllerWithIdentifier(QString::fromLatin1(kHelpWindow));
}

void AppDelegate::writeLog(const QString &message, const QString &className)
{
    if (!m_debugLogWindow)
        return;
    // A null class name gives the bare message; any other, even an empty one, gives "[name]
    // message". Each line ends with a newline.
    const QString line = className.isNull() ? message + QLatin1Char('\n')
                                            : QStringLiteral("[%1] %2\n").arg(className, message);
    m_debugLogWindow->appendText(line);
}
