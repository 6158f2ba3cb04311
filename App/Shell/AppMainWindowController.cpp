#include "Shell/AppMainWindowController.h"

#include "Shell/AppDelegate.h"

#include <QSystemTrayIcon>

AppMainWindowController::AppMainWindowController(const QString &name, const QSize &size, const QSize &minimumSize)
    : m_size(size), m_minimumSize(minimumSize)
{
    setWindowTitle(QStringLiteral("Merova"));
    setObjectName(name);
}

void AppMainWindowController::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(m_size, false, false, true);
    setContentMinimumSize(m_minimumSize);
    AppDelegate::sharedAppDelegate()->setMainWindowController(this);
}

bool AppMainWindowController::windowShouldClose()
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    if (delegate->statusItem() && delegate->statusItem()->isVisible())
        hide();
    else
        showMinimized();
    return false;
}

void AppMainWindowController::askToClose(std::function<void(bool mayClose)> answer, CloseReason reason)
{
    if (!m_workQuestion.isAsking() && ZTDeviceWorkQuestion::worksUnderWay(this).isEmpty()) {
        answer(true);
        return;
    }
    // Hidden in the tray or minimised, the window comes back to ask.
    if (isMinimized())
        showNormal();
    showWindow();
    m_workQuestion.ask(this, reason == CloseReason::SignOut, std::move(answer));
}
