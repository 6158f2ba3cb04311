/*
 * Gives favourites-list rows their context menu and runs each action. Most actions post a
 * notification for the row's fax through the shared row's postFaxNotification, while removing from
 * favourites changes the fax's state directly.
 */
#include "FaxList/MVFaxFavoriteCell.h"

#include "FaxList/MVFaxListNotifications.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QMenu>

MVFaxFavoriteCell::MVFaxFavoriteCell(QWidget *parent) : MVFaxMixedListCell(parent) {}

QMenu *MVFaxFavoriteCell::menu()
{
    const ZTFaxModelPtr current = fax();
    // No fax or a multi-selecting list gives no menu; otherwise the menu is parented to the row.
    if (!current || isMultipleSelecting())
        return nullptr;
    auto *menu = new QMenu(this);
    addItemToMenu(menu, QStringLiteral("action_reply"), &MVFaxFavoriteCell::reply);
    addItemToMenu(menu, QStringLiteral("action_forwarding"), &MVFaxFavoriteCell::forwarding);
    addItemToMenu(menu, QStringLiteral("text_remove_favourites"), &MVFaxFavoriteCell::favorite);
    if (current->allowDistribute())
        addItemToMenu(menu, QStringLiteral("action_distribute"), &MVFaxFavoriteCell::distribute);
    // The remarks item reads add or edit depending on whether the fax has remarks yet.
    addItemToMenu(menu, current->remarks().isEmpty() ? QStringLiteral("action_add_remarks")
                                                     : QStringLiteral("action_edit_remarks"),
                  &MVFaxFavoriteCell::remarks);
    addItemToMenu(menu, QStringLiteral("action_delete"), &MVFaxFavoriteCell::askDelete);
    return menu;
}

void MVFaxFavoriteCell::reply()
{
    postFaxNotification(kZTReplyFaxNotification);
}

void MVFaxFavoriteCell::forwarding()
{
    postFaxNotification(kZTForwardFaxNotification);
}

void MVFaxFavoriteCell::favorite()
{
    // Always passes false: in this list the favourite item only removes.
    if (const ZTFaxModelPtr current = fax())
        ZTFaxStateChanges::modifyFavoriteStatus(current, false);
}

void MVFaxFavoriteCell::distribute()
{
    postFaxNotification(kZTFaxDistributeNotification);
}

void MVFaxFavoriteCell::remarks()
{
    postFaxNotification(kZTFaxEditRemarksNotification);
}

void MVFaxFavoriteCell::askDelete()
{
    postFaxNotification(kZTAskDeleteFaxNotification);
}
