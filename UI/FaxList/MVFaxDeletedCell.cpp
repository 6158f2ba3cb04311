/*
 * Provides the recycle-bin row's context menu and its two actions. Restore changes the fax's state
 * directly, while delete-for-good only posts a notification for the list to act on.
 */
#include "FaxList/MVFaxDeletedCell.h"

#include "FaxList/MVFaxListNotifications.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QMenu>

MVFaxDeletedCell::MVFaxDeletedCell(QWidget *parent) : MVFaxMixedListCell(parent) {}

QMenu *MVFaxDeletedCell::menu()
{
    // Returns no menu when the row has no fax or the list is multi-selecting. Otherwise the new
    // menu is parented to the cell.
    if (!fax() || isMultipleSelecting())
        return nullptr;
    auto *menu = new QMenu(this);
    addItemToMenu(menu, QStringLiteral("action_restore"), &MVFaxDeletedCell::restore);
    addItemToMenu(menu, QStringLiteral("action_multiple_selection"), &MVFaxDeletedCell::enterMultipleSelection);
    menu->addSeparator();
    addItemToMenu(menu, QStringLiteral("action_delete_permanent"), &MVFaxDeletedCell::askDelete);
    return menu;
}

void MVFaxDeletedCell::restore()
{
    const ZTFaxModelPtr current = fax();
    // The fax is re-read and checked, so a fax already restored or gone is left alone.
    if (current && current->isDeleted())
        ZTFaxStateChanges::restore(current);
}

void MVFaxDeletedCell::askDelete()
{
    postFaxNotification(kZTAskDeleteFaxNotification);
}
