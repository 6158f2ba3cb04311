#pragma once

#include "FaxList/MVFaxListBaseViewController.h"

// The lists the fax and favourites pages hold. Each is the full list
// controller of its kind; a build without one gets a plain list of that type
// on the list base, so the pages never depend on which lists are finished.
namespace MVFaxPageLists {

MVFaxListBaseViewController *makeInbox();
MVFaxListBaseViewController *makeOutbox();
MVFaxListBaseViewController *makeDeleted();
MVFaxListBaseViewController *makeFavorite();

// The inbox's refresh command (a synchronisation of the selected servers).
void refreshInbox(MVFaxListBaseViewController *inbox);
// Asks, then empties the recycle bin.
void clearDeleted(MVFaxListBaseViewController *deleted);

} // namespace MVFaxPageLists
