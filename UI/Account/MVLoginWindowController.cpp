/*
 * Builds the login window around a root view controller made in initSubviews, sizes it once built
 * and hands itself to the account shell as the main window controller. Closing from the title bar
 * asks the shell to terminate, Return or Enter becomes a notification, and a mouse press first
 * drops focus from this window's widgets.
 */
#include "Account/MVLoginWindowController.h"

#include "Account/MVAccountShell.h"
#include "Account/MVLoginRootViewController.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QApplication>
#include <QKeyEvent>

MVLoginWindowController::MVLoginWindowController()
{
    setObjectName(QStringLiteral("MVLoginWindowController"));
    setWindowTitle(QStringLiteral("Merova"));
    // Only the close button remains.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void MVLoginWindowController::initSubviews()
{
    m_root = KKMake<MVLoginRootViewController>();
    setRootViewController(m_root);
}

void MVLoginWindowController::didBuild()
{
    ZTWindowController::didBuild();
    // Sizing waits for the base class to finish building; the shell hook is optional and is
    // skipped when unset.
    setWindowContentSize(QSize(kWidth, kHeight), true, true, true);
    if (const auto &setMain = MVAccountShell::shared().setMainWindowController)
        setMain(this);
}

bool MVLoginWindowController::windowShouldClose()
{
    if (const auto &terminate = MVAccountShell::shared().terminate)
        terminate();
    // Closing always goes ahead, whether or not a terminate hook is set.
    return true;
}

void MVLoginWindowController::keyPressEvent(QKeyEvent *event)
{
    ZTWindowController::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // The base handler has already run; only Return and Enter are accepted and broadcast to
        // whichever page listens.
        ZTObject::postNotificationName(kMVLoginViewControllerClickEnterKeyNotification);
    }
}

void MVLoginWindowController::mousePressEvent(QMouseEvent *event)
{
    // A click on the background ends any text editing.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == this)
        focused->clearFocus();
    ZTWindowController::mousePressEvent(event);
}
