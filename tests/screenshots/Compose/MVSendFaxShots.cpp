// The compose window: empty, with recipients and pages, the send preview of
// a cover page, the send options and the cover-page form.
#include "ZTScreenshotRegistry.h"

#include "Compose/Cover/ZTFaxCoverVC.h"
#include "Compose/MVFaxPagePreviewController.h"
#include "Compose/MVSendFaxPageView.h"
#include "Compose/MVSendFaxViewController.h"
#include "Compose/MVSendFaxWindowController.h"
#include "Compose/MVTokenField.h"
#include "Compose/ZTSendFaxOptionViewController.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationController.h"

#include "ZTShotAccount.h"
#include "ZTShotLetters.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// A database with a logged-in account for as long as `owner` lives.
void sendFaxShotsAccount(QObject *owner)
{
    // Hands shotAccount the five table names with their initialisers and the owner whose lifetime
    // bounds the database. The user of the account it returns then gets its directories created
    // before any screen is built on it.
    shotAccount(owner,
                {{QStringLiteral("User"), &ZTUserModel::initTable},
                 {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                 {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
                 {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
                 {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}},
                ZTLoggedInAccount::BothManagers)
        ->user->initUserDirectorys();
}

// A letter-like page as the converter makes it from a picture.
ZTFaxPagePtr sendFaxShotPage(int index)
{
    // Page 0 is headed with the company name; every other page is headed "Page N", where N = index
    // + 1, so index 2 gives "Page 3".
    const QImage letter =
        shotComposeLetter(index == 0 ? QStringLiteral("Harbour Freight Co.") : QStringLiteral("Page %1").arg(index + 1),
                          [index](int line) {
                              return QStringLiteral("Shipment %1 — container %2 cleared customs.")
                                  .arg(4100 + line)
                                  .arg(index * 14 + line);
                          });
    // The letter image goes through the same converter an imported picture would use, so the page
    // carries whatever that path produces.
    return ZTFaxPageConverter::faxPageWithResource(ZTImage(letter));
}

// Fills in sender, company, phone and subject, and turns on the urgent flag, on a fresh cover
// page.
ZTFaxPagePtr shotCover()
{
    ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    // The unit map is looked up by tag for each field that is set below.
    const ZTFaxCoverUnitMap units = cover->faxCoverUnitMap();
    units.value(ZTFaxCoverTag::Sender)->setStringValue(QStringLiteral("Dana Frost"));
    units.value(ZTFaxCoverTag::SenderCompany)->setStringValue(QStringLiteral("Harbour Freight Co."));
    units.value(ZTFaxCoverTag::SenderPhone)->setStringValue(QStringLiteral("+44 20 7946 0018"));
    units.value(ZTFaxCoverTag::RecipientSubject)->setStringValue(QStringLiteral("Customs papers"));
    units.value(ZTFaxCoverTag::Urgent)->setBoolValue(true);
    // Runs once, after every field above has been set.
    cover->syncThreadBinary();
    return cover;
}

// The account is tied to the window, so its database lives exactly as long as the compose window
// does.
MVSendFaxWindowController *composeWindow()
{
    auto *window = KKMake<MVSendFaxWindowController>();
    sendFaxShotsAccount(window);
    // The size matches the 760 x 540 used by every compose shot.
    window->resize(760, 540);
    return window;
}

MVSendFaxWindowController *filledWindow(bool cover)
{
    MVSendFaxWindowController *window = composeWindow();
    MVSendFaxViewController *page = window->sendFaxViewController();
    // Four comma-separated recipients: one with an "(id:3)" prefix, two in Name<number> form and
    // one bare number.
    page->tokenField()->setText(QStringLiteral("(id:3)Ava Lindqvist<4420794600>,Bertram Okafor<4930901820>,"
                                               "0044161496000,Customs Office<442079460123>"));
    QList<ZTFaxPagePtr> pages;
    // When present, the cover goes first so it becomes page 0; previewShot relies on first() being
    // this cover.
    if (cover)
        pages << shotCover();
    for (int i = 0; i < 4; ++i)
        pages << sendFaxShotPage(i);
    // All pages are inserted in one call at position 0, in list order.
    page->faxPageView()->insertFaxPages(pages, 0);
    return window;
}

// The drop-down of matching contacts while a name is typed.
MVSendFaxWindowController *searchingWindow()
{
    // composeWindow() runs first because it creates the logged-in database that insert() below
    // writes into.
    MVSendFaxWindowController *window = composeWindow();
    // The empty strings cover a contact with only a person's name and one with only a company
    // name.
    const struct
    {
        const char *company, *name, *number;
    } contacts[] = {{"Harbour Freight Co.", "Dana Frost", "+44 20 7946 0018"},
                    {"", "Daniel Ortega", "+34 91 555 0143"},
                    {"Danube Logistics", "", "+43 1 555 0190"},
                    {"", "Bertram Okafor", "+49 30 901820"}};
    for (const auto &entry : contacts) {
        auto contact = std::make_shared<ZTContactsModel>();
        contact->setCompanyName(QString::fromUtf8(entry.company));
        contact->setFirstName(QString::fromUtf8(entry.name));
        auto phone = std::make_shared<ZTContactsPhoneModel>();
        phone->setNumber(QString::fromUtf8(entry.number));
        // The phone is attached to the contact before insert() is called.
        contact->phoneList().append(phone);
        contact->insert();
    }
    MVSendFaxViewController *page = window->sendFaxViewController();
    page->tokenField()->setText(QStringLiteral("Customs Office<442079460123>"));
    // Types "Dan" one key at a time after the existing token. Dana, Daniel and Danube contain it;
    // Bertram does not.
    QTest::keyClicks(page->tokenField()->lineEdit(), QStringLiteral("Dan"));
    // A single page, so the compose area is not empty behind the drop-down.
    page->faxPageView()->insertFaxPages({sendFaxShotPage(0)}, 0);
    return window;
}

} // namespace

// The cast makes the lambda return a plain QWidget pointer.
static ZTScreenshotRegistrar searchShot{"MVSendFaxWindowController", "recipient-search", {760, 540}, [] {
    return static_cast<QWidget *>(searchingWindow());
}};

static ZTScreenshotRegistrar sendFaxShotsEmptyShot{
    "MVSendFaxWindowController", "empty", {760, 540}, [] { return static_cast<QWidget *>(composeWindow()); }};

static ZTScreenshotRegistrar filledShot{"MVSendFaxWindowController", "recipients-and-pages", {760, 540}, [] {
    return static_cast<QWidget *>(filledWindow(true));
}};

// The window is shown and the navigation animation is set to 0 before the preview is pushed. The
// event loop is then run 20 times so queued work can settle before the capture. The page previewed
// is the cover, because filledWindow(true) put it first.
static ZTScreenshotRegistrar previewShot{"MVFaxPagePreviewController", "cover-per-recipient", {760, 540}, [] {
    MVSendFaxWindowController *window = filledWindow(true);
    window->show();
    MVSendFaxViewController *page = window->sendFaxViewController();
    page->navigationController()->setAnimationDuration(0);
    page->previewFaxPage(page->faxPageView()->faxPages().first());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    return static_cast<QWidget *>(window);
}};

// The sheet is captured at the size the controller declares for itself.
static ZTScreenshotRegistrar optionsShot{"ZTSendFaxOptionViewController", "sheet",
                                         {ZTSendFaxOptionViewController::kWidth, ZTSendFaxOptionViewController::kHeight},
                                         [] {
                                             auto *options = KKMake<ZTSendFaxOptionViewController>();
                                             sendFaxShotsAccount(options);
                                             // The sheet is filled from ZTFaxModel's default
                                             // option, after the account exists.
                                             options->setOption(ZTFaxModel::defaultOption());
                                             return static_cast<QWidget *>(options);
                                         }};

static ZTScreenshotRegistrar coverShot{"ZTFaxCoverVC", "sheet", {350, 460}, [] {
    auto *editor = KKMake<ZTFaxCoverVC>();
    sendFaxShotsAccount(editor);
    // The editor is loaded with the same filled-in cover that the compose shots use.
    editor->setFaxPage(shotCover());
    return static_cast<QWidget *>(editor);
}};
