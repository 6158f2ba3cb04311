/*
 * Gives both main windows their shared behaviour. The constructor stores the sizes and installs
 * askAboutWorkUnderWay as the close-time work question. didBuild applies those sizes and registers
 * the window as the delegate's main window. windowShouldClose turns the close button into hiding
 * or minimising. The question looks for the window to ask over among all top-level widgets and
 * brings it forward before asking.
 */
#include "Shell/AppMainWindowController.h"

#include "Shell/AppDelegate.h"

#include <QApplication>
#include <QSystemTrayIcon>

AppMainWindowController::AppMainWindowController(const QString &name, const QSize &size, const QSize &minimumSize)
    : m_size(size), m_minimumSize(minimumSize)
{
    setWindowTitle(QStringLiteral("Merova"));
    setObjectName(name);
    ZTWindowController::setWorkQuestion(&AppMainWindowController::askAboutWorkUnderWay);
}

void AppMainWindowController::askAboutWorkUnderWay(CloseReason reason, std::function<void(bool mayGo)> answer)
{
    // One question object serves the whole process. A request that arrives while it is still
    // asking is passed on to it rather than answered yes at once, even when the work list has
    // meanwhile emptied.
    static ZTDeviceWorkQuestion question;
    if (!question.isAsking() && ZTDeviceWorkQuestion::worksUnderWay().isEmpty()) {
        answer(true);
        return;
    }
    // Asked over the main window, where the work was started.
    AppMainWindowController *window = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *main = qobject_cast<AppMainWindowController *>(widget);
        // The first open main window found is taken. The delegate's main window replaces it if
        // found later, and windows already closing are skipped.
        if (main && !main->isClosing() && (!window || main == AppDelegate::sharedAppDelegate()->mainWindowController()))
            window = main;
    }
    if (window) {
        // Hidden in the tray or minimised, the window comes back to ask.
        if (window->isMinimized())
            window->showNormal();
        window->showWindow();
    }
    // The flag tells the question whether it is asked for a sign-out or for a quit.
    question.ask(window, reason == CloseReason::SignOut, std::move(answer));
}

void AppMainWindowController::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(m_size, false, false, true);
    setContentMinimumSize(m_minimumSize);
    // Registered after the base build, so the delegate brings back this window from the tray. The
    // most recently built main window replaces any earlier one.
    AppDelegate::sharedAppDelegate()->setMainWindowController(this);
}

bool AppMainWindowController::windowShouldClose()
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    if (delegate->statusItem() && delegate->statusItem()->isVisible())
        hide();
    else
        showMinimized();
    // Returning false keeps the window open. With a visible tray icon it hides, since the tray can
    // bring it back; otherwise it is only minimised.
    return false;
}
