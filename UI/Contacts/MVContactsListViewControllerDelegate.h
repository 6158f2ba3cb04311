/*
 * Declares the two calls the contacts list makes to its owner: one when a contact is picked from
 * the list, and one asking to start a new contact.
 */
#pragma once

#include "Model/Contacts/ZTContactsModel.h"

class MVContactsListViewController;

// What the contacts list tells the contacts window.
class MVContactsListViewControllerDelegate
{
public:
    virtual ~MVContactsListViewControllerDelegate() = default;
    virtual void contactsListViewControllerDidSelectContacts(MVContactsListViewController *list,
                                                             const ZTContactsModelPtr &contacts) = 0;
    virtual void contactsListViewControllerCreateContacts(MVContactsListViewController *list) = 0;
};
