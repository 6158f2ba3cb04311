/*
 * Creates the home main window through the shared main-window base class, passing its name and
 * sizes. It puts the home root controller in as its content and installs the main menu. Any click
 * on the window's own background first drops keyboard focus.
 */
#include "Home/MVHomeWindowController.h"

#include "Home/MVHomeRootViewController.h"
#include "Shell/AppMainMenu.h"

#include <QApplication>

MVHomeWindowController::MVHomeWindowController()
    : AppMainWindowController(QStringLiteral("MVHomeWindowController"), QSize(900, 590), QSize(800, 590))
{
}

void MVHomeWindowController::initSubviews()
{
    m_root = KKMake<MVHomeRootViewController>();
    setRootViewController(m_root);
    // The menu is installed after the root controller is set.
    AppMainMenu::installOn(this);
}

void MVHomeWindowController::mousePressEvent(QMouseEvent *event)
{
    // A click on the window's background ends any text editing.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == this)
        focused->clearFocus();
    // The base class still gets the press after focus is cleared.
    AppMainWindowController::mousePressEvent(event);
}
