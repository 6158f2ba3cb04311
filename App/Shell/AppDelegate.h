#pragma once

#include "Base/Window/ZTWindowController.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QMenu;
class QSystemTrayIcon;
class ZTUpdateAppWinCtrl;
class ZTDebugLogWinCtrl;
class ZTVersion;

// The application's delegate: starts the program in a fixed order, keeps
// every top-level window it opens alive until that window closes (the window
// registry), knows the main window the status item brings back, and cleans
// up at the end. Its window operations are the shell's window factory.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    static AppDelegate *sharedAppDelegate();

    // --- Window factory: each call makes a new controller and registers it.
    template <class T, class... Args>
    T *newWindowWithControllerClass(bool immediatelyShow = true, Args &&...args)
    {
        T *controller = KKMake<T>(std::forward<Args>(args)...);
        registerWindowController(controller, immediatelyShow);
        return controller;
    }
    // A window of another area, by the name it is plugged in with (AppScreens).
    ZTWindowController *newWindowControllerWithIdentifier(const QString &identifier, bool immediatelyShow = true);
    void registerWindowController(ZTWindowController *controller, bool immediatelyShow);
    // The names of the windows the delegate itself opens by name.
    static QStringList windowIdentifiers();

    void showHomeWindow();
    void showLoginWindow();
    // The older generation's counterparts (started with --older-screens).
    void showOlderMainWindow();
    void showOlderLoginWindow();

    const QList<QPointer<ZTWindowController>> &windowControllers() const { return m_windowControllers; }
    ZTWindowController *mainWindowController() const { return m_mainWindowController; }
    void setMainWindowController(ZTWindowController *controller) { m_mainWindowController = controller; }
    ZTUpdateAppWinCtrl *upgradeWinCtrl() const;
    // Offers the version in the one update window (made on first use).
    void showUpgradeWindow(const ZTVersion &version);
    void setDebugLogWindow(ZTDebugLogWinCtrl *window);

    // --- Life cycle
    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void checkNewVersion();
    // Brings the application and its main window to the front.
    void statusItemClicked();
    void applicationHelp();
    // Builds the page editors' font list on the thread pool, so that the
    // first text tool does not wait for it on the main thread.
    static QFuture<void> warmUpFontList();
    // Appends a line to the debug-log window, when there is one.
    void writeLog(const QString &message, const QString &className = QString());

    QSystemTrayIcon *statusItem() const { return m_statusItem; }
    // The tray icon's menu (show, quit); its texts follow the language. The
    // caller owns it.
    QMenu *makeStatusItemMenu();

private:
    AppDelegate();
    void windowClosed(QObject *window);
    void setUpStatusItem();

    QList<QPointer<ZTWindowController>> m_windowControllers;
    QPointer<ZTWindowController> m_mainWindowController;
    QPointer<ZTWindowController> m_upgradeWinCtrl;
    QPointer<ZTDebugLogWinCtrl> m_debugLogWindow;
    QSystemTrayIcon *m_statusItem = nullptr;
    bool m_terminated = false;
};
