// The older compose window: empty, with recipients and pages, the send
// options popover, and the preview of a cover page.
#include "ZTScreenshotRegistry.h"

#include "Base/Selector/ZTPopover.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTBubbleButton.h"
#include "Compose/Older/ZTFaxPagePreviewVC.h"
#include "Compose/Older/ZTSendFaxViewCtrl.h"
#include "Compose/Older/ZTSendFaxWinCtrl.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "Model/User/ZTUserModel.h"

#include "ZTShotAccount.h"
#include "ZTShotLetters.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace {

// Attaches a logged-in account to `owner` with the User and Fax tables set up through their
// initTable functions and BothManagers, then creates the user's directories on the returned
// account.
void olderComposeShotsShotAccount(QObject *owner)
{
    shotAccount(owner,
                {{QStringLiteral("User"), &ZTUserModel::initTable}, {QStringLiteral("Fax"), &ZTFaxModel::initTable}},
                ZTLoggedInAccount::BothManagers)
        ->user->initUserDirectorys();
}

// Builds one letter page and converts it to a fax page. Index 0 gets a fixed heading and every
// other index gets "Page N" with N = index + 1, so index 2 reads "Page 3". Each line's text uses
// 2300 + line and index + 3.
ZTFaxPagePtr olderComposeShotPage(int index)
{
    const QImage letter = shotComposeLetter(
        index == 0 ? QStringLiteral("Northwind Clinic") : QStringLiteral("Page %1").arg(index + 1), [index](int line) {
            return QStringLiteral("Referral %1 — appointment on ward %2.").arg(2300 + line).arg(index + 3);
        });
    return ZTFaxPageConverter::faxPageWithResource(ZTImage(letter));
}

ZTFaxPagePtr olderComposeShotsShotCover()
{
    // Starts from a fresh cover and fills four of its units (sender, company, phone and subject)
    // through the unit map.
    ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    const ZTFaxCoverUnitMap units = cover->faxCoverUnitMap();
    units.value(ZTFaxCoverTag::Sender)->setStringValue(QStringLiteral("Dr. Mira Holt"));
    units.value(ZTFaxCoverTag::SenderCompany)->setStringValue(QStringLiteral("Northwind Clinic"));
    units.value(ZTFaxCoverTag::SenderPhone)->setStringValue(QStringLiteral("+1 415 555 0142"));
    units.value(ZTFaxCoverTag::RecipientSubject)->setStringValue(QStringLiteral("Referral letter"));
    // Called only after all four values are set.
    cover->syncThreadBinary();
    return cover;
}

// The window passes itself as the account's owner; 760 by 560 is the size every shot in this file
// registers.
ZTSendFaxWinCtrl *olderComposeShotsComposeWindow()
{
    auto *window = KKMake<ZTSendFaxWinCtrl>();
    olderComposeShotsShotAccount(window);
    window->resize(760, 560);
    return window;
}

ZTSendFaxWinCtrl *filledWindow()
{
    ZTSendFaxWinCtrl *window = olderComposeShotsComposeWindow();
    ZTSendFaxViewCtrl *vc = window->sendFaxVC();
    // recipientList returns a reference, so the clear and the appends below edit the view
    // controller's own list; clearing first leaves exactly these three rows.
    QList<ZTRecipientModelPtr> &rows = vc->recipientList();
    rows.clear();
    // Three recipients, each with a name, a number and whether its country code stays enabled; the
    // second has an empty name, so one row has a number only.
    const struct
    {
        const char *name, *number;
        bool code;
    } people[] = {{"Ava Lindqvist", "4155550101", true}, {"", "4155550188", false}, {"Bertram Okafor", "6505550123", false}};
    for (const auto &person : people) {
        auto row = std::make_shared<ZTRecipientModel>();
        row->setName(QString::fromUtf8(person.name));
        row->setFax(QString::fromUtf8(person.number));
        // Every row takes the first country code; if the list were empty, QList::value would give
        // a default-constructed value.
        row->setCountryCode(ZTCountryCodeModel::countryCodes().value(0));
        // Only the first recipient has `code` true, so it is the only row with its country code
        // enabled.
        row->setDisabledCountryCode(!person.code);
        rows << row;
    }
    // The cover and four letter pages are inserted together at position 0, with the cover first.
    vc->insertFaxPages({olderComposeShotsShotCover(), olderComposeShotPage(0), olderComposeShotPage(1),
                        olderComposeShotPage(2), olderComposeShotPage(3)},
                       0);
    // The cover button is ticked to agree with the cover page inserted above.
    vc->coverPageButton()->setChecked(true);
    // The list was changed directly, so the recipients view is reloaded to show the new rows.
    vc->reloadRecipients();
    return window;
}

} // namespace

static ZTScreenshotRegistrar olderComposeShotsEmptyShot{
    "ZTSendFaxWinCtrl", "empty", {760, 560}, [] { return static_cast<QWidget *>(olderComposeShotsComposeWindow()); }};

static ZTScreenshotRegistrar olderComposeShotsFilledShot{
    "ZTSendFaxWinCtrl", "recipients-and-pages", {760, 560}, [] { return static_cast<QWidget *>(filledWindow()); }};

// Shows the filled window, previews index 0 (the cover page) and runs 30 event-loop passes so the
// preview can lay out and paint before the picture is taken.
static ZTScreenshotRegistrar olderComposeShotsPreviewShot{"ZTFaxPagePreviewVC", "cover-per-recipient", {760, 560}, [] {
                                                              ZTSendFaxWinCtrl *window = filledWindow();
                                                              window->show();
                                                              window->sendFaxVC()->previewFaxPageAtIndex(0);
                                                              for (int i = 0; i < 30; ++i)
                                                                  QCoreApplication::processEvents();
                                                              return static_cast<QWidget *>(window);
                                                          }};

static ZTScreenshotRegistrar olderComposeShotsOptionsShot{
    "ZTSendFaxWinCtrl", "options-popover", {760, 560}, [] {
        ZTSendFaxWinCtrl *window = filledWindow();
        window->show();
        // Ten passes let the shown window lay out before the settings button's position is read
        // below.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        ZTSendFaxViewCtrl *vc = window->sendFaxVC();
        // Calls the click handler directly, as if the settings button were pressed; the popover it
        // opens is then looked up among the window's children.
        vc->settingButtonClicked();
        // The popover drawn inside the window, under the settings button, for the picture.
        if (auto *popover = window->findChild<ZTPopover *>()) {
            // Qt::Widget makes the popover an ordinary child instead of a separate window. Qt
            // hides a widget whose window flags change, which is why show() is called again below.
            popover->setWindowFlags(Qt::Widget);
            popover->setParent(window);
            // The button's rectangle in window coordinates: its origin mapped into the window,
            // with its own size.
            const QRect button(vc->settingButton()->mapTo(window, QPoint(0, 0)), vc->settingButton()->size());
            // originFor places the popover against the button's bottom edge, kept within the
            // window's rectangle.
            popover->move(ZTPopover::originFor(button, popover->size(), ZTPopover::BottomEdge, window->rect()));
            popover->show();
            // raise keeps the popover above the window's other children, so nothing covers it.
            popover->raise();
        }
        return static_cast<QWidget *>(window);
    }};
