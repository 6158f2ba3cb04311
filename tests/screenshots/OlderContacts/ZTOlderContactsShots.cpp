// The older contacts page against the real address book: empty, a full list
// with starred contacts and a group, a contact in the editor (view and edit
// mode), a new contact; the number-picking sheet with ticks and an expanded
// contact.
#include "ZTScreenshotRegistry.h"

#include "Contacts/Older/ZTContactsEditViewController.h"
#include "Contacts/Older/ZTContactsListView.h"
#include "Contacts/Older/ZTContactsPanel.h"
#include "Contacts/Older/ZTContactsViewController.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/User/ZTUserModel.h"

#include "ZTShotAddressBook.h"

namespace {

// An address book that, when `seeded`, is filled with nine contacts and one group; when not
// seeded, the constructor adds nothing. Each name string has two parts split by '|', and either
// part may be empty, so the list has entries with only the first part, only the second, or both.
struct OlderContactsShotWorld : ZTShotAddressBook
{
    explicit OlderContactsShotWorld(bool seeded)
    {
        if (!seeded)
            return;
        // The first contact has two numbers, the second with an "@" label, plus a note and a final
        // true that only the fourth contact also passes. The handles kept here are reused for the
        // group below.
        const ZTContactsModelPtr anna =
            add(QStringLiteral("Northwind Traders|Anna Keller"),
                {QStringLiteral("+41 44 555 0101"), QStringLiteral("+41 44 555 0199@Accounts")},
                QStringLiteral("Invoices to the accounts line"), true);
        add(QStringLiteral("Alder & Sons|"), {QStringLiteral("030 5550 1234")});
        const ZTContactsModelPtr ben = add(QStringLiteral("|Ben Okafor"), {QStringLiteral("0161 555 0144")});
        add(QStringLiteral("Contoso Legal|Chloé Martin"), {QStringLiteral("+33 1 55 50 12 12")}, {}, true);
        add(QStringLiteral("|Dmitri Ivanov"), {QStringLiteral("+7 495 555 01 88")});
        // Three numbers, two of them with "@" labels, so one entry lists several numbers.
        add(QStringLiteral("Fabrikam Clinic|"),
            {QStringLiteral("020 7946 0958@Reception"), QStringLiteral("020 7946 0959"),
             QStringLiteral("020 7946 0960@Night")});
        add(QStringLiteral("|Greta Lind"), {QStringLiteral("08 555 012 34")});
        // One entry whose name starts with a non-ASCII letter, and one below whose name starts
        // with a digit.
        add(QStringLiteral("|Zoë Brandt"), {QStringLiteral("089 555 0177")});
        add(QStringLiteral("3M Service|"), {QStringLiteral("800 555 0100")});
        // The group holds the first number of two of the contacts above. phoneList().first() needs
        // each of them to have at least one number, which both do.
        auto group = std::make_shared<ZTContactsModel>();
        group->setType(ZTContactsModel::TypeGroup);
        group->setGroupName(QStringLiteral("Suppliers"));
        group->setPhoneList({anna->phoneList().first(), ben->phoneList().first()});
        // The group is inserted last, after the contacts whose numbers it uses.
        group->insert();
    }
};

// Builds the contacts page over a new address book kept on the heap and deleted when the page is
// destroyed, so the data lives exactly as long as the page. `state` runs after show(), so it acts
// on a visible page.
ZTContactsViewController *
olderContactsShotsContactsPage(bool seeded, const std::function<void(ZTContactsViewController *)> &state = {})
{
    auto *world = new OlderContactsShotWorld(seeded);
    auto *page = KKMake<ZTContactsViewController>();
    QObject::connect(page, &QObject::destroyed, [world] { delete world; });
    page->resize(860, 600);
    page->show();
    // The default empty std::function means no extra state is applied.
    if (state)
        state(page);
    return page;
}

// Opens one contact by calling the list's selection handler directly. named() is given the display
// form "first part (second part)" of the first seeded contact.
void openAnna(ZTContactsViewController *page)
{
    page->contactsListViewSelectedContacts(page->contactsView(),
                                           OlderContactsShotWorld::named(QStringLiteral("Northwind Traders (Anna Keller)")));
}

// With an unseeded world, the page shows its empty state.
static ZTScreenshotRegistrar olderContactsShotsEmptyShot{
    "ZTContactsViewController", "empty", {860, 600}, [] { return olderContactsShotsContactsPage(false); }};

static ZTScreenshotRegistrar olderContactsShotsListShot{
    "ZTContactsViewController", "full-list", {860, 600}, [] { return olderContactsShotsContactsPage(true); }};

// The "contact" shot opens the contact in view mode; the "editing" shot below opens it the same
// way and then turns editing on.
static ZTScreenshotRegistrar viewShot{
    "ZTContactsViewController", "contact", {860, 600}, [] { return olderContactsShotsContactsPage(true, openAnna); }};

static ZTScreenshotRegistrar editShot{"ZTContactsViewController", "editing", {860, 600}, [] {
                                          return olderContactsShotsContactsPage(true,
                                                                                [](ZTContactsViewController *page) {
                                                                                    openAnna(page);
                                                                                    page->editVC()->setIsEditing(true);
                                                                                });
                                      }};

// The "new-contact" shot opens the editor for a new contact.
static ZTScreenshotRegistrar newShot{"ZTContactsViewController", "new-contact", {860, 600}, [] {
                                         return olderContactsShotsContactsPage(
                                             true, [](ZTContactsViewController *page) { page->createNewContacts(); });
                                     }};

// Builds the number-picking sheet over its own seeded address book with the same lifetime rule as
// the page. It has a null parent, and `state` receives the sheet's list view after show().
ZTContactsPanel *panel(const std::function<void(ZTContactsListView *)> &state = {})
{
    auto *world = new OlderContactsShotWorld(true);
    auto *sheet = new ZTContactsPanel(nullptr);
    QObject::connect(sheet, &QObject::destroyed, [world] { delete world; });
    sheet->show();
    if (state)
        state(sheet->contactsListView());
    return sheet;
}

static ZTScreenshotRegistrar olderContactsShotsPanelShot{"ZTContactsPanel", "open", {400, 500}, [] { return panel(); }};

// Selects row 0, calls selectAllPhoneNumber, and then selects row 1, in that order.
static ZTScreenshotRegistrar panelTickedShot{"ZTContactsPanel", "ticked", {400, 500}, [] {
                                                 return panel([](ZTContactsListView *list) {
                                                     // Anna's starred row expanded, one of her numbers and Ben ticked.
                                                     list->didSelectRowAtIndexPath(KKIndexPathForRow(0, 0));
                                                     list->selectAllPhoneNumber();
                                                     list->didSelectRowAtIndexPath(KKIndexPathForRow(1, 0));
                                                 });
                                             }};

} // namespace
