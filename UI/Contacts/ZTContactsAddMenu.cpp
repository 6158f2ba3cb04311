/*
 * Builds the two-item add menu, new contact first and import from file second, and pops it up so
 * that it deletes itself on close.
 */
#include "Contacts/ZTContactsAddMenu.h"

#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QMenu>

QMenu *ZTContactsAddMenu::make(QWidget *parent, QObject *receiver, std::function<void()> newContact,
                               std::function<void()> importFromFile)
{
    auto *menu = new QMenu(parent);
    KKControls::addItem(menu, ZTLocalizedString(QStringLiteral("text_new_contact")), receiver, std::move(newContact));
    KKControls::addItem(menu, ZTLocalizedString(QStringLiteral("action_contacts_import_from_file")), receiver,
                        std::move(importFromFile));
    return menu;
}

void ZTContactsAddMenu::popUp(QWidget *button, QMenu *menu)
{
    // Each pop-up gets a freshly built menu, so deleting it on close keeps menus from piling up
    // under the parent.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    KKControls::popUpMenu(button, menu);
}
