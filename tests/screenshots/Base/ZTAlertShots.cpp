// The alerts over a window: the yes/no overlay, the wait overlay, the
// selector alert, the edit-text panel, and the picker and text-input sheets.
#include "ZTScreenshotRegistry.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTEditTextPanel.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Alert/ZTSelectorAlert.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/Sheet/MVPickerViewController.h"
#include "Base/Sheet/MVTextInputViewController.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Base/ZTTextHelpers.h"

#include <QListWidget>

namespace {

// A plain window with a few rows of content for the overlays to cover.
QWidget *makeBackdrop(QSize size)
{
    // Makes a parentless window sized to the picture, filled with the light/dark background pair,
    // carrying five label rows for the overlays to sit on.
    auto *window = new QWidget;
    window->resize(size);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(ZTColor::kBackgroundLight, ZTColor::kBackgroundDark));
    window->setPalette(palette);
    const char *rows[] = {"Invoice 2291 - Harbour Supplies", "Signed lease, page 3 of 3", "Delivery note 77-A",
                          "Quote request from Lindqvist & Co.", "Weekly stock report"};
    // Each row is 28 high and starts 44 below the previous one, so rows begin at 24, 68, 112, 156
    // and 200. The last one ends at 228, inside a 360-high window. Width is the window width minus
    // 56, a 28 margin on each side (504 for 560).
    int y = 24;
    for (const char *row : rows) {
        auto *label = new ZTLabel(QString::fromUtf8(row), window);
        label->setFont(ZTTextHelpers::systemFont(13));
        label->setTextColor(ZTColor::hexColorWithLight(0x333333, 0xDDDDDD));
        label->setGeometry(28, y, size.width() - 56, 28);
        y += 44;
    }
    return window;
}

} // namespace

static ZTScreenshotRegistrar askShot{"ZTAskAlert", "over-window", {560, 360}, [] {
    QWidget *window = makeBackdrop({560, 360});
    // Message and button titles are passed as key strings such as tips_connect_server_failed and
    // action_retry, not as display text. The overlay is added to the backdrop, and the backdrop,
    // not the alert, is returned for the picture.
    ZTAskAlert::presentPanel(window, QStringLiteral("tips_connect_server_failed"), QStringLiteral("action_cancel"),
                             QStringLiteral("action_retry"), {}, {}, {}, true, true, {});
    return window;
}};

static ZTScreenshotRegistrar waitShot{"ZTAlertView", "waiting", {560, 360}, [] {
    QWidget *window = makeBackdrop({560, 360});
    // The alert that animateAtView returns is not needed; the overlay stays attached to the
    // window.
    ZTAlertView::animateAtView(window);
    return window;
}};

static ZTScreenshotRegistrar progressShot{"ZTProgressAlertView", "printing", {560, 360}, [] {
    QWidget *window = makeBackdrop({560, 360});
    // Range of 100 with the current value set to 40, so the bar stands at 40 of 100.
    ZTProgressAlertView *alert = ZTProgressAlertView::presentToView(window, QStringLiteral("tips_please_wait"), 100, {});
    alert->setCurrentValue(40);
    return window;
}};

static ZTScreenshotRegistrar successHUDShot{"MVProgressHUD", "success", {560, 360}, [] {
    QWidget *window = makeBackdrop({560, 360});
    // Kept on screen for the picture: no delayed hide runs before the grab.
    KKProgressHUD::setScheduler([](int, std::function<void()>) {});
    MVProgressHUD::showSuccessHUDAddedTo(window, QStringLiteral("Saved"));
    // Puts back the empty scheduler right after the HUD is shown, so later pictures get the normal
    // behaviour. The hide for this HUD was already handed to the no-op scheduler and never runs.
    KKProgressHUD::setScheduler({});
    return window;
}};

static ZTScreenshotRegistrar waitDoneShot{"ZTAlertView", "success", {560, 360}, [] {
    QWidget *window = makeBackdrop({560, 360});
    ZTAlertView *alert = ZTAlertView::animateAtView(window);
    // Turns the running wait overlay into its finished state titled Sent, with no wait before the
    // grab.
    alert->stopAnimationWithTitle(QStringLiteral("Sent"), true);
    return window;
}};

static ZTScreenshotRegistrar selectorShot{"ZTSelectorAlert", "multiple", {560, 480}, [] {
    QWidget *window = makeBackdrop({560, 480});
    // Each actionWithTitle call appends one entry to actions, in call order. The flag is true for
    // Anna Berg and Front Office and false for the other two.
    QList<ZTSAAction> actions;
    ZTSAAction::actionWithTitle(QStringLiteral("Anna Berg"), true, actions);
    ZTSAAction::actionWithTitle(QStringLiteral("Carl Dahl"), false, actions);
    ZTSAAction::actionWithTitle(QStringLiteral("Front Office"), true, actions);
    ZTSAAction::actionWithTitle(QStringLiteral("Accounts"), false, actions);
    ZTSelectorAlert::showAtWindow(window, QStringLiteral("action_distribute"), true, actions, {});
    return window;
}};

static ZTScreenshotRegistrar editShot{"ZTEditTextPanel", "plain", {560, 360}, [] {
    QWidget *window = makeBackdrop({560, 360});
    ZTEditTextPanel::showAtWindow(window, QStringLiteral("action_distribute"), QStringLiteral("Front Office"), {});
    return window;
}};

static ZTScreenshotRegistrar pickerShot{"MVPickerViewController", "multiple", {300, 400}, [] {
    // In multiple-selection mode, rows 0 and 2 (Anna Berg and Front Office) are marked selected
    // after the list is set.
    auto *page = KKMake<MVPickerViewController>();
    page->resize(300, 400);
    page->setAllowsMultipleSelection(true, QStringLiteral("action_distribute"),
                                     {QStringLiteral("Anna Berg"), QStringLiteral("Carl Dahl"),
                                      QStringLiteral("Front Office"), QStringLiteral("Accounts"),
                                      QStringLiteral("Night shift")},
                                     {}, {});
    page->setRowSelected(0, true);
    page->setRowSelected(2, true);
    return page;
}};

static ZTScreenshotRegistrar pickerErrorShot{"MVPickerViewController", "single-error", {300, 432}, [] {
    auto *page = KKMake<MVPickerViewController>();
    page->resize(300, 432);
    page->setAllowsMultipleSelection(false, QStringLiteral("action_distribute"),
                                     {QStringLiteral("Anna Berg"), QStringLiteral("Carl Dahl"),
                                      QStringLiteral("Front Office")},
                                     {}, {});
    // Single-selection mode with row 1, Carl Dahl, selected.
    page->setRowSelected(1, true);
    page->setErrorMessage(QStringLiteral("The fax server refused the distribution. Try again later."));
    // The error is set first, then the page takes its own contentHeight, so the returned height
    // includes the message. The 432 set above only serves for layout until then.
    page->resize(300, page->contentHeight());
    return page;
}};

// Registered with an empty size: the page decides its height from contentHeight once the error
// text is in.
static ZTScreenshotRegistrar textShot{"MVTextInputViewController", "error", QSize() /* the height the message needs */, [] {
    auto *page = KKMake<MVTextInputViewController>();
    page->resize(300, 190);
    page->setTitleKey(QStringLiteral("action_distribute"), {}, QStringLiteral("Front Office"), false, {});
    page->setErrorMessage(QStringLiteral("This name is already taken."));
    // Must follow setErrorMessage: read earlier, contentHeight would not count the message.
    page->resize(300, page->contentHeight());
    return page;
}};
