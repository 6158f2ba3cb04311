/*
 * Builds the main windows' menu bar: one Help menu with one action that calls the delegate's
 * applicationHelp. Both are created with empty texts, which setUpLocalizableStrings fills now and
 * again on every language-change notification.
 */
#include "Shell/AppMainMenu.h"

#include "Base/Window/ZTWindowController.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Shell/AppDelegate.h"

#include <QAction>
#include <QMenu>

AppMainMenu::AppMainMenu(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("AppMainMenu"));
    m_helpMenu = addMenu(QString());
    m_helpAction = m_helpMenu->addAction(QString());
    m_helpAction->setObjectName(QStringLiteral("applicationHelp"));
    m_helpAction->setShortcut(QKeySequence::HelpContents);
    // WindowShortcut limits the help shortcut to the window that holds this menu bar, so it does
    // not fire in other windows.
    m_helpAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_helpAction, &QAction::triggered, this,
            [] { AppDelegate::sharedAppDelegate()->applicationHelp(); });
    setUpLocalizableStrings();
    ZTObject::observeNotification(this, kZTLanguageChangeNotification,
                                  [this](const ZTNotification &) { setUpLocalizableStrings(); });
}

AppMainMenu *AppMainMenu::installOn(ZTWindowController *window)
{
    // The window is the menu's Qt parent, so the menu is destroyed with the window.
    auto *menu = new AppMainMenu(window);
    window->setMenuBar(menu);
    // The shortcut works wherever the focus is in the window.
    window->addAction(menu->helpAction());
    return menu;
}

void AppMainMenu::setUpLocalizableStrings()
{
    m_helpMenu->setTitle(ZTLocalizedString(QStringLiteral("text_help")));
    m_helpAction->setText(ZTLocalizedString(QStringLiteral("action_merova_help")));
}
