// The contacts page against the real address book: empty, a full list, a
// contact's detail and editor; the compose screen's picker (with ticks, and
// a search that finds nothing) and its search-as-you-type list.
#include "ZTScreenshotRegistry.h"

#include "Contacts/MVContactsPickerViewController.h"
#include "Contacts/MVContactsRootViewController.h"
#include "Contacts/MVContactsSearchViewController.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/User/ZTUserModel.h"
#include "Outline/KKSimpleOutlineView.h"
#include "TextField/KKTextField.h"

#include "ZTShotAddressBook.h"

#include <QLineEdit>

namespace {

// Without seeding the address book stays empty, which the "empty" shot needs.
struct ContactsShotWorld : ZTShotAddressBook
{
    explicit ContactsShotWorld(bool seeded)
    {
        if (!seeded)
            return;
        // Each entry is written as "Company|Name", with either side allowed to be empty, followed
        // by its phone numbers and an optional note. The seeds include accented names and one name
        // that starts with a digit.
        add(QStringLiteral("Northwind Traders|Anna Keller"),
            {QStringLiteral("+41 44 555 0101"), QStringLiteral("+41 44 555 0199@Accounts")},
            QStringLiteral("Invoices to the accounts line"));
        add(QStringLiteral("Alder & Sons|"), {QStringLiteral("030 5550 1234")});
        add(QStringLiteral("|Ben Okafor"), {QStringLiteral("0161 555 0144")});
        add(QStringLiteral("Contoso Legal|Chloé Martin"), {QStringLiteral("+33 1 55 50 12 12")});
        add(QStringLiteral("|Dmitri Ivanov"), {QStringLiteral("+7 495 555 01 88")});
        add(QStringLiteral("Fabrikam Clinic|"),
            {QStringLiteral("020 7946 0958@Reception"), QStringLiteral("020 7946 0959")});
        add(QStringLiteral("|Greta Lind"), {QStringLiteral("08 555 012 34")});
        add(QStringLiteral("|Zoë Brandt"), {QStringLiteral("089 555 0177")});
        add(QStringLiteral("3M Service|"), {QStringLiteral("800 555 0100")});
    }
};

// The world is heap-allocated and deleted when the root page is destroyed, so the address book
// lasts exactly as long as the page.
MVContactsRootViewController *
contactsPage(bool seeded, const std::function<void(MVContactsRootViewController *, ContactsShotWorld *)> &state = {})
{
    auto *world = new ContactsShotWorld(seeded);
    auto *root = KKMake<MVContactsRootViewController>();
    QObject::connect(root, &QObject::destroyed, [world] { delete world; });
    root->resize(980, 620);
    // The page is shown before the optional state callback runs, so the callback acts on a visible
    // page.
    root->show();
    // The two plain list shots pass no callback, so this step is skipped for them.
    if (state)
        state(root, world);
    return root;
}

static ZTScreenshotRegistrar emptyShot{
    "MVContactsRootViewController", "empty", {980, 620}, [] { return contactsPage(false); }};

static ZTScreenshotRegistrar listShot{
    "MVContactsRootViewController", "full-list", {980, 620}, [] { return contactsPage(true); }};

static ZTScreenshotRegistrar detailShot{
    "MVContactsRootViewController", "detail", {980, 620}, [] {
        return contactsPage(true, [](MVContactsRootViewController *root, ContactsShotWorld *world) {
            // The contact is looked up by its display form, "Company (Name)".
            const ZTContactsModelPtr anna = world->named(QStringLiteral("Northwind Traders (Anna Keller)"));
            // If the contact has no index path, the selection step is skipped, but the detail or
            // editor is still opened below.
            if (const auto path = root->listViewController()->indexPathOfContacts(anna))
                root->listViewController()->outlineView()->selectRowAtIndexPath(*path, KKRowListView::ScrollPosition::Middle);
            root->showContactsDetail(anna);
        });
    }};

static ZTScreenshotRegistrar editorShot{
    "MVContactsRootViewController", "editor", {980, 620}, [] {
        return contactsPage(true, [](MVContactsRootViewController *root, ContactsShotWorld *world) {
            const ZTContactsModelPtr anna = world->named(QStringLiteral("Northwind Traders (Anna Keller)"));
            if (const auto path = root->listViewController()->indexPathOfContacts(anna))
                root->listViewController()->outlineView()->selectRowAtIndexPath(*path, KKRowListView::ScrollPosition::Middle);
            // Same selection as the detail shot, but the contact is opened in the editor instead.
            root->editContacts(anna);
        });
    }};

static ZTScreenshotRegistrar newContactShot{"MVContactsRootViewController", "new-contact", {980, 620}, [] {
                                                return contactsPage(
                                                    true, [](MVContactsRootViewController *root, ContactsShotWorld *) {
                                                        // The world is not used; creating a new contact
                                                        // starts from the list controller.
                                                        root->listViewController()->createContacts();
                                                    });
                                            }};

// The picker as the popover shows it, on a plain window.
QWidget *pickerWindow(const std::function<void(MVContactsPickerViewController *)> &state)
{
    // The picker always uses a seeded book, and the book is freed together with the window.
    auto *world = new ContactsShotWorld(true);
    auto *window = new QWidget;
    QObject::connect(window, &QObject::destroyed, [world] { delete world; });
    // The window takes the picker's own content size, and the picker is set to fill it.
    window->resize(MVContactsPickerViewController::kContentWidth, MVContactsPickerViewController::kContentHeight);
    auto *picker = KKMake<MVContactsPickerViewController>();
    picker->setParent(window);
    picker->setGeometry(window->rect());
    window->show();
    // The state callback runs only after the window is shown.
    state(picker);
    return window;
}

static ZTScreenshotRegistrar pickerShot{
    "MVContactsPickerViewController", "ticked", {300, 400}, [] {
        return pickerWindow([](MVContactsPickerViewController *picker) {
            KKSimpleOutlineView *outline = picker->outlineView();
            // Both index paths are selected in one call, so two rows are ticked at the same time.
            outline->selectRowsAtIndexPaths({KKIndexPathForRow(1, 0), KKIndexPathForRow(4, 0)});
        });
    }};

static ZTScreenshotRegistrar pickerSearchShot{"MVContactsPickerViewController", "search-no-result", {300, 400}, [] {
                                                  return pickerWindow([](MVContactsPickerViewController *picker) {
                                                      // The search mode is opened before text is entered
                                                      // into the search field.
                                                      picker->searchButtonClick();
                                                      // "Wingtip" appears in no seeded entry, which gives
                                                      // the no-result view.
                                                      picker->searchField()->setText(QStringLiteral("Wingtip"));
                                                      // The change handler is called by hand right after
                                                      // the text is set.
                                                      picker->textFieldTextDidChange(picker->searchField());
                                                  });
                                              }};

static ZTScreenshotRegistrar pickerFilteredShot{"MVContactsPickerViewController", "search-filtered", {300, 400}, [] {
                                                    return pickerWindow([](MVContactsPickerViewController *picker) {
                                                        picker->searchButtonClick();
                                                        // "555 01" is part of several seeded phone numbers.
                                                        picker->searchField()->setText(QStringLiteral("555 01"));
                                                        picker->textFieldTextDidChange(picker->searchField());
                                                        // Unlike the no-result shot, editing is also ended
                                                        // after the text change.
                                                        picker->textFieldDidEndEditing(picker->searchField());
                                                    });
                                                }};

static ZTScreenshotRegistrar searchShot{"MVContactsSearchViewController", "results", {520, 380}, [] {
                                            auto *world = new ContactsShotWorld(true);
                                            auto *window = new QWidget;
                                            QObject::connect(window, &QObject::destroyed, [world] { delete world; });
                                            window->resize(520, 380);
                                            // The line edit is not connected to the search
                                            // controller; the same text is passed to search()
                                            // directly below.
                                            auto *field = new QLineEdit(window);
                                            field->setText(QStringLiteral("555 01"));
                                            field->setGeometry(20, 16, 480, 28);
                                            auto *search = KKMake<MVContactsSearchViewController>(window);
                                            // The results view is placed just under the field, 5
                                            // pixels narrower on each side.
                                            search->setGeometry(15, 44, 490, 0);
                                            search->search(QStringLiteral("555 01"));
                                            // The window is shown only after search() has run.
                                            window->show();
                                            return window;
                                        }};

} // namespace
