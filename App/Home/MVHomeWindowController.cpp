#include "Home/MVHomeWindowController.h"

#include "Home/MVHomeRootViewController.h"
#include "Shell/AppDelegate.h"
#include "Shell/AppMainMenu.h"

#include <QApplication>
#include <QSystemTrayIcon>

MVHomeWindowController::MVHomeWindowController()
{
    setWindowTitle(QStringLiteral("Merova"));
    setObjectName(QStringLiteral("MVHomeWindowController"));
}

void MVHomeWindowController::initSubviews()
{
    m_root = KKMake<MVHomeRootViewController>();
    setRootViewController(m_root);
    AppMainMenu::installOn(this);
}

void MVHomeWindowController::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(QSize(900, 590), false, false, true);
    setContentMinimumSize(QSize(800, 590));
    AppDelegate::sharedAppDelegate()->setMainWindowController(this);
}

bool MVHomeWindowController::windowShouldClose()
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    if (delegate->statusItem() && delegate->statusItem()->isVisible())
        hide();
    else
        showMinimized();
    return false;
}

void MVHomeWindowController::mousePressEvent(QMouseEvent *event)
{
    // A click on the window's background ends any text editing.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == this)
        focused->clearFocus();
    ZTWindowController::mousePressEvent(event);
}
