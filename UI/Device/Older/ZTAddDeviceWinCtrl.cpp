/*
 * Runs the window that adds a server, in two tabs: a find tab listing servers discovered on the
 * network and an assign tab with an ID-or-address, account and password form. Discovery is
 * switched on whenever the window is shown or activated, and switched off on a non-spontaneous
 * hide, on close and in the destructor. Notifications from discovery toggle between the
 * found-server table and a help panel, reload the table, or open an account prompt for a chosen
 * row. Both tabs end in verifyingInfo, which shows a waiting overlay and passes only the
 * password's ztMD5 digest to ZTDeviceManager::addDeviceWithInfo. On success the password field is
 * emptied, and after kSuccessDelayMs an inbox notification is posted and the window is hidden.
 */
#include "Device/Older/ZTAddDeviceWinCtrl.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/MVProgressIndicator.h"
#include "Base/Table/ZTTableView.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTView.h"
#include "Device/Add/MVAddDeviceNotifications.h"
#include "Device/Add/MVAssignDeviceViewController.h"
#include "Device/Add/ZTFoundDevices.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/Older/ZTFindDeviceCell.h"
#include "Device/Older/ZTOlderDeviceImages.h"
#include "Device/ZTVerifyingDeviceView.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Width of the segmented tab control, centred in the toolbar.
constexpr int kSelectorWidth = 240;
// Side of the three step pictures in the help panel; the warning icon beside the panel title is 20
// points instead.
constexpr int kAddDeviceWinCtrlPictureSize = 64;
// Width of the assign box; its fields and button are inset 20 points on each side.
constexpr int kFormWidth = 300;
// Height of each form field, also used for the verify button.
constexpr int kAddDeviceWinCtrlFieldHeight = 34;

// A centred, word-wrapped label whose text is shown as plain text, so localized strings are never
// read as markup; 13 pixels unless a size is given.
QLabel *addDeviceWinCtrlPanelLabel(QWidget *parent, int pixels = 13)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Zero offset with a 5-point blur spreads the shadow evenly around the box instead of casting it
// to one side.
QGraphicsDropShadowEffect *boxShadow(QWidget *owner)
{
    auto *shadow = new QGraphicsDropShadowEffect(owner);
    shadow->setColor(QColor(0, 0, 0, 60));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(5);
    return shadow;
}

// A plain QWidget paints its palette's Window colour only with autoFillBackground set.
void addDeviceWinCtrlFill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void textColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

ZTAddDeviceWinCtrl::ZTAddDeviceWinCtrl(QWidget *parent)
    : ZTWindowController(parent)
{
    setObjectName(QStringLiteral("ZTAddDeviceWinCtrl"));
}

ZTAddDeviceWinCtrl::~ZTAddDeviceWinCtrl()
{
    // Stops discovery so the manager does not keep searching after the window is gone.
    stopDiscovery();
}

QList<ZTDeviceModelPtr> ZTAddDeviceWinCtrl::foundDeviceList() const
{
    // Read fresh on every call, so the row count and the rows served to the table come from the
    // same shared list at reload time.
    return ZTFoundDevices::list();
}

ZTVerifyingDeviceView *ZTAddDeviceWinCtrl::accountPrompt() const
{
    return m_prompt;
}

ZTAlertView *ZTAddDeviceWinCtrl::waitAlert() const
{
    return m_alert;
}

void ZTAddDeviceWinCtrl::stopDiscovery()
{
    // Does nothing when no manager exists.
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceEnabled(false);
}

// --- building ----------------------------------------------------------------------------------------------------

void ZTAddDeviceWinCtrl::initSubviews()
{
    ZTWindowController::initSubviews();
    // The minimum equals the starting size, so the window never shrinks below kWidth × kHeight.
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);
    QWidget *content = view();

    m_toolbar = new QWidget(content);
    m_toolbarLine = new QWidget(m_toolbar);
    m_buyButton = new ZTButton(m_toolbar);
    m_buyButton->setObjectName(QStringLiteral("buyButton"));
    m_buyButton->setImagePosition(ZTButton::ImageOnly);
    m_buyButton->setCursor(Qt::PointingHandCursor);
    m_buyButton->addTarget(this, [this](ZTButton *) { buyButtonClicked(); });
    m_refreshButton = new ZTButton(m_toolbar);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setImagePosition(ZTButton::ImageOnly);
    m_refreshButton->setCursor(Qt::PointingHandCursor);
    m_refreshButton->addTarget(this, [this](ZTButton *) { refreshButtonClicked(); });
    m_typeSelector = KKMake<ZTSegmentedControl>(m_toolbar);
    // Two empty labels reserve the segments: 0 is find, 1 is assign. updateLocalizableStrings
    // fills in their text.
    m_typeSelector->setLabels({QString(), QString()}, ZTSegmentedControl::SelectOne, ZTColorWithHex(ZTColor::kOlderTint));
    connect(m_typeSelector, &ZTSegmentedControl::actionTriggered, this, [this] { selectorClicked(); });

    m_contentView = KKMake<ZTView>(content);
    m_contentView->setResponseMode(ZTView::ResponseDefault);

    // The find tab: a searching strip over the found servers.
    m_findView = KKMake<ZTView>(m_contentView);
    m_findView->setResponseMode(ZTView::ResponseDefault);
    m_loadingView = new MVProgressIndicator(MVProgressIndicator::Small, m_findView);
    m_loadingView->show();
    m_searchingLabel = addDeviceWinCtrlPanelLabel(m_findView);
    m_searchingLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_searchingLabel->setWordWrap(false);
    m_findTableView = new ZTTableView(0, m_findView);
    m_findTableView->registerClass<ZTFindDeviceCell>(ZTFindDeviceCell::kIdentifier);
    ZTTableViewDataSource dataSource;
    // The row count comes from the shared found list, so reloadData must follow every change to
    // that list.
    dataSource.numberOfRowsInSection = [this](ZTTableView *, int) { return int(foundDeviceList().size()); };
    dataSource.cellForRowAtIndexPath = [this](ZTTableView *table, const KKIndexPath &path) -> QWidget * {
        auto *cell =
            static_cast<ZTFindDeviceCell *>(table->dequeueReusableCellWithIdentifier(ZTFindDeviceCell::kIdentifier));
        if (cell)
            cell->setDevice(foundDeviceList().value(path.row));
        return cell;
    };
    // The data source and delegate are registered with this window as their owner.
    m_findTableView->setDataSource(this, dataSource);
    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return ZTFindDeviceCell::kHeight; };
    m_findTableView->setDelegate(this, delegate);
    // Needs m_findView to exist already, because the help panel is its child and sits over the
    // table.
    initNoDevicePanel();

    // The assign tab: a box with the form.
    m_assignView = KKMake<ZTView>(m_contentView);
    m_assignView->setResponseMode(ZTView::ResponseDefault);
    m_assignContentView = new QWidget(m_assignView);
    m_assignContentView->setGraphicsEffect(boxShadow(m_assignContentView));
    m_deviceIDTextField = KKMake<ZTTextField>(m_assignContentView);
    m_deviceIDTextField->setObjectName(QStringLiteral("deviceIDTextField"));
    m_deviceAccountTextField = KKMake<ZTTextField>(m_assignContentView);
    m_deviceAccountTextField->setObjectName(QStringLiteral("deviceAccountTextField"));
    m_devicePwdTextField = KKMake<ZTSecureTextField>(m_assignContentView);
    m_devicePwdTextField->setObjectName(QStringLiteral("devicePwdTextField"));
    for (ZTTextField *field :
         {m_deviceIDTextField, m_deviceAccountTextField, static_cast<ZTTextField *>(m_devicePwdTextField)})
        field->setFieldDelegate(this);
    m_assignVerifyingButton = new ZTButton(m_assignContentView);
    m_assignVerifyingButton->setObjectName(QStringLiteral("verifyButton"));
    m_assignVerifyingButton->setUpThemeStyle();
    m_assignVerifyingButton->setCursor(Qt::PointingHandCursor);
    m_assignVerifyingButton->addTarget(this, [this](ZTButton *) { verifyingButtonClicked(); });
    // The fields start empty, so the button starts disabled.
    updateVerifyingButton();

    // Selects the find tab; didBuild later calls selectorClicked to show the matching page.
    m_typeSelector->setSelectedSegment(0);
}

void ZTAddDeviceWinCtrl::initNoDevicePanel()
{
    m_noDeviceFoundView = new QWidget(m_findView);
    m_noDeviceFoundView->setObjectName(QStringLiteral("noDeviceFoundView"));
    m_noDeviceFoundView->setGraphicsEffect(boxShadow(m_noDeviceFoundView));
    // m_pictures ends up as the warning icon at index 0 and the power, network and cable pictures
    // at 1 to 3, the order layoutNoDevicePanel relies on.
    for (const char *name : {"base_warning", "device_power_on", "device_connect_network", "device_connect_line"}) {
        auto *picture = new QLabel(m_noDeviceFoundView);
        // Only the first picture, the warning icon, is made 20 points; it is created while the
        // list is still empty.
        const int side = m_pictures.isEmpty() ? 20 : kAddDeviceWinCtrlPictureSize;
        picture->setPixmap(ZTOlderDeviceImages::pixmap(QString::fromLatin1(name), side));
        picture->setFixedSize(side, side);
        m_pictures << picture;
    }
    m_noDeviceFoundLabel = addDeviceWinCtrlPanelLabel(m_noDeviceFoundView, 14);
    m_noDeviceFoundLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = m_noDeviceFoundLabel->font();
    bold.setBold(true);
    m_noDeviceFoundLabel->setFont(bold);
    m_powerOnTheDeviceLabel = addDeviceWinCtrlPanelLabel(m_noDeviceFoundView);
    m_connectToNetworkLabel = addDeviceWinCtrlPanelLabel(m_noDeviceFoundView);
    m_powerLabel = addDeviceWinCtrlPanelLabel(m_noDeviceFoundView);
    m_lanLabel = addDeviceWinCtrlPanelLabel(m_noDeviceFoundView);
    m_lineLabel = addDeviceWinCtrlPanelLabel(m_noDeviceFoundView);
    m_notInTheSameLANLabel = addDeviceWinCtrlPanelLabel(m_noDeviceFoundView, 12);
    m_useAssignLabel = addDeviceWinCtrlPanelLabel(m_noDeviceFoundView, 12);
    // Hidden until findDeviceStatusUpdated reports that nothing was found.
    m_noDeviceFoundView->hide();
}

void ZTAddDeviceWinCtrl::initCallbacks()
{
    ZTWindowController::initCallbacks();
    // A status change only switches between the table and the help panel, a list update also
    // reloads the rows, and an add request opens the account prompt.
    ZTObject::observeNotification(this, kZTFindDevicesStatusChangedNotification,
                                  [this](const ZTNotification &) { findDeviceStatusUpdated(); });
    ZTObject::observeNotification(this, kZTFindDevicesListUpdatedNotification,
                                  [this](const ZTNotification &) { findDeviceListUpdated(); });
    ZTObject::observeNotification(this, kZTAddFindDeviceNotification,
                                  [this](const ZTNotification &note) { addFindDevice(note.object); });
}

void ZTAddDeviceWinCtrl::didBuild()
{
    ZTWindowController::didBuild();
    // Brings the table and the help panel in line with whatever was found before the window was
    // built, then shows the selected tab.
    findDeviceListUpdated();
    selectorClicked();
}

void ZTAddDeviceWinCtrl::updateLocalizableStrings()
{
    setWindowTitle(ZTLocalizedString(QStringLiteral("action_add_device")));
    m_typeSelector->setLabel(ZTLocalizedString(QStringLiteral("action_find")), 0);
    m_typeSelector->setLabel(ZTLocalizedString(QStringLiteral("action_assign")), 1);
    m_buyButton->setToolTip(ZTLocalizedString(QStringLiteral("action_buy_device")));
    m_refreshButton->setToolTip(ZTLocalizedString(QStringLiteral("action_refresh")));
    // ZTFoundDevices supplies the searching and help texts in the order of this list.
    ZTFoundDevices::setHelpTexts({m_searchingLabel, m_noDeviceFoundLabel, m_powerOnTheDeviceLabel,
                                  m_connectToNetworkLabel, m_powerLabel, m_lanLabel, m_lineLabel,
                                  m_notInTheSameLANLabel});
    m_useAssignLabel->setText(ZTFoundDevices::useAssignText());
    m_deviceIDTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_device_id_or_ip_address")));
    m_deviceAccountTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_device_account")));
    m_devicePwdTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_device_password")));
    m_assignVerifyingButton->setTitle(ZTLocalizedString(QStringLiteral("action_verify")));
    // Label heights depend on their wrapped text, so the pages are laid out again after every
    // language change.
    layoutPages();
}

void ZTAddDeviceWinCtrl::setUpAppearanceLightMode()
{
    applyColours(false);
}

void ZTAddDeviceWinCtrl::setUpAppearanceDarkMode()
{
    applyColours(true);
}

void ZTAddDeviceWinCtrl::applyColours(bool dark)
{
    // Kept so updateVerifyingButton can choose the disabled colour for this mode.
    m_dark = dark;
    addDeviceWinCtrlFill(view(), dark ? ZTColorWithHex(0x222222) : QColor(Qt::white));
    addDeviceWinCtrlFill(m_toolbar, dark ? ZTColorWithHex(0x222222) : QColor(Qt::white));
    addDeviceWinCtrlFill(m_toolbarLine, dark ? ZTColorWithHex(0x353535) : ZTColorWithHex(0xE0E1E5));
    m_contentView->setBackgroundColor(dark ? ZTColorWithHex(0x222222) : QColor(Qt::white));
    m_findView->setBackgroundColor(dark ? ZTColorWithHex(0x353535) : ZTColorWithHex(0xECEDF0));
    m_findTableView->setBackgroundColor(dark ? ZTColorWithHex(0x353535) : ZTColorWithHex(0xECEDF0));
    m_assignView->setBackgroundColor(dark ? ZTColorWithHex(0x222222) : ZTColorWithHex(0xECEDF0));
    m_noDeviceFoundView->setStyleSheet(QStringLiteral("#noDeviceFoundView { background: %1; border-radius: 5px; }")
                                           .arg(dark ? QStringLiteral("#2B2B2B") : QStringLiteral("#FFFFFF")));
    m_assignContentView->setStyleSheet(QStringLiteral("QWidget#assignBox { background: %1; border-radius: 5px; }")
                                           .arg(dark ? QStringLiteral("#353535") : QStringLiteral("#FFFFFF")));
    m_assignContentView->setObjectName(QStringLiteral("assignBox"));
    // A plain QWidget paints a style sheet background only with WA_StyledBackground set.
    m_assignContentView->setAttribute(Qt::WA_StyledBackground);
    const QColor text = dark ? QColor(0xDD, 0xDD, 0xDD) : QColor(0x33, 0x33, 0x33);
    for (QLabel *label : {m_searchingLabel, m_noDeviceFoundLabel, m_powerOnTheDeviceLabel, m_connectToNetworkLabel,
                          m_powerLabel, m_lanLabel, m_lineLabel})
        textColour(label, text);
    // The two hints under the pictures stay grey in both modes.
    textColour(m_notInTheSameLANLabel, QColor(0x99, 0x99, 0x99));
    textColour(m_useAssignLabel, QColor(0x99, 0x99, 0x99));
    for (ZTTextField *field :
         {m_deviceIDTextField, m_deviceAccountTextField, static_cast<ZTTextField *>(m_devicePwdTextField)}) {
        if (dark)
            field->setUpDarkStyle();
        else
            field->setUpDefaultStyle();
        field->setNormalBorderColor(dark ? QColor(0x50, 0x50, 0x50) : QColor(0xD0, 0xD0, 0xD0));
    }
    const QColor icon = dark ? QColor(0xDD, 0xDD, 0xDD) : QColor(0x55, 0x55, 0x55);
    // The toolbar icons are re-tinted for each mode from the same images at 20 points.
    m_buyButton->setImage(QIcon(ZTOlderDeviceImages::tinted(QStringLiteral("device_shopping_cart"), icon, 20)),
                          ZTButtonStateNormal);
    m_refreshButton->setImage(QIcon(ZTOlderDeviceImages::tinted(QStringLiteral("base_refresh"), icon, 20)),
                              ZTButtonStateNormal);
    if (dark)
        m_typeSelector->setUpDarkModeStyle();
    else
        m_typeSelector->setUpLightModeStyleWithTintColor(ZTColorWithHex(ZTColor::kOlderTint));
    // Set after the mode's style so the selected segment keeps the same tint in light and dark
    // mode.
    m_typeSelector->setTintColor(ZTColorWithHex(ZTColor::kOlderTint));
    // Repaints the verify button, whose disabled colour depends on the mode just stored.
    updateVerifyingButton();
}

void ZTAddDeviceWinCtrl::layoutPages()
{
    ZTWindowController::layoutPages();
    // Nothing below can be placed until initSubviews has created the toolbar.
    if (!m_toolbar)
        return;
    const QRect area = view()->rect();
    m_toolbar->setGeometry(0, 0, area.width(), kToolbarHeight);
    m_toolbarLine->setGeometry(0, kToolbarHeight - 1, area.width(), 1);
    m_buyButton->setGeometry(16, (kToolbarHeight - 24) / 2, 24, 24);
    // Buttons and selector are 24 points high and centred vertically; in a 600-wide window the
    // selector starts at x 180.
    m_typeSelector->setGeometry((area.width() - kSelectorWidth) / 2, (kToolbarHeight - 24) / 2, kSelectorWidth, 24);
    m_refreshButton->setGeometry(area.width() - 16 - 24, (kToolbarHeight - 24) / 2, 24, 24);

    // The page fills the space under the toolbar, its height clamped at zero in a very short
    // window.
    const QRect page(0, kToolbarHeight, area.width(), std::max(0, area.height() - kToolbarHeight));
    m_contentView->setGeometry(page);
    const QRect inner(0, 0, page.width(), page.height());
    m_findView->setGeometry(inner);
    // Both tabs take the same rectangle; selectorClicked shows one and hides the other.
    m_assignView->setGeometry(inner);

    const QSize spinner = m_loadingView->sizeHint();
    // The spinner and the searching label share a strip of kStripHeight above the table.
    m_loadingView->setGeometry(16, (kStripHeight - spinner.height()) / 2, spinner.width(), spinner.height());
    m_searchingLabel->setGeometry(16 + spinner.width() + 8, 0, std::max(0, inner.width() - 60), kStripHeight);
    m_findTableView->setGeometry(0, kStripHeight, inner.width(), std::max(0, inner.height() - kStripHeight));
    // Inset 10 points from each side and capped at 300 points high, the help panel covers the
    // table's top when nothing is found.
    m_noDeviceFoundView->setGeometry(10, kStripHeight, std::max(0, inner.width() - 20),
                                     std::min(300, std::max(0, inner.height() - kStripHeight - 10)));
    layoutNoDevicePanel();

    // 20 top margin + 3 × (34 + 12) for the fields + 8 + 34 for the button + 20 bottom margin =
    // 220 points.
    const int formHeight = 20 + 3 * (kAddDeviceWinCtrlFieldHeight + 12) + 8 + kAddDeviceWinCtrlFieldHeight + 20;
    m_assignContentView->setGeometry((inner.width() - kFormWidth) / 2, (inner.height() - formHeight) / 2, kFormWidth,
                                     formHeight);
    int top = 20;
    for (QWidget *field : {static_cast<QWidget *>(m_deviceIDTextField), static_cast<QWidget *>(m_deviceAccountTextField),
                           static_cast<QWidget *>(m_devicePwdTextField)}) {
        field->setGeometry(20, top, kFormWidth - 40, kAddDeviceWinCtrlFieldHeight);
        // The fields land at y 20, 66 and 112; the button then sits at 166 and ends at 200,
        // leaving the 20-point bottom margin.
        top += kAddDeviceWinCtrlFieldHeight + 12;
    }
    m_assignVerifyingButton->setGeometry(20, top + 8, kFormWidth - 40, kAddDeviceWinCtrlFieldHeight);
}

void ZTAddDeviceWinCtrl::layoutNoDevicePanel()
{
    const int w = m_noDeviceFoundView->width();
    // Before the panel has a width, heightForWidth would be asked for negative widths, so layout
    // waits.
    if (w <= 0)
        return;
    m_pictures.at(0)->move(20, 18);
    m_noDeviceFoundLabel->setGeometry(48, 16, w - 68, 24);
    // Places a label 30 points in from each side at the height its wrapped text needs, falling
    // back to sizeHint when the label reports none, and returns its bottom for stacking the next
    // one.
    auto centred = [w](QLabel *label, int top) {
        const int height = label->heightForWidth(w - 60);
        label->setGeometry(30, top, w - 60, height > 0 ? height : label->sizeHint().height());
        return top + label->height();
    };
    const int afterPower = centred(m_powerOnTheDeviceLabel, 48);
    const int afterNetwork = centred(m_connectToNetworkLabel, afterPower + 2);
    const int pictureTop = afterNetwork + 14;
    const int middle = (w - kAddDeviceWinCtrlPictureSize) / 2;
    // Example: a 560-wide panel gives middle 248 and step min(150, 165) = 150, so the pictures
    // start at x 98, 248 and 398.
    const int step = std::min(150, (w - kAddDeviceWinCtrlPictureSize) / 3);
    const int lefts[3] = {middle - step, middle, middle + step};
    QLabel *captions[3] = {m_powerLabel, m_lanLabel, m_lineLabel};
    int captionBottom = pictureTop + kAddDeviceWinCtrlPictureSize;
    for (int i = 0; i < 3; ++i) {
        m_pictures.at(i + 1)->move(lefts[i], pictureTop);
        // Captions are at most 140 wide and 6 narrower than the step, so neighbours cannot touch;
        // with step 150 the first is centred under its picture at x 60.
        const int width = std::min(140, step - 6);
        const int height = captions[i]->heightForWidth(width);
        captions[i]->setGeometry(lefts[i] + kAddDeviceWinCtrlPictureSize / 2 - width / 2,
                                 pictureTop + kAddDeviceWinCtrlPictureSize + 8, width,
                                 height > 0 ? height : captions[i]->sizeHint().height());
        // Tracks the tallest of the three captions so the next label starts below all of them;
        // QRect::bottom is inclusive, hence the + 1.
        captionBottom = std::max(captionBottom, captions[i]->geometry().bottom() + 1);
    }
    const int afterLAN = centred(m_notInTheSameLANLabel, captionBottom + 14);
    centred(m_useAssignLabel, afterLAN + 2);
}

// --- tabs and discovery ----------------------------------------------------------------------------------------

void ZTAddDeviceWinCtrl::selectorClicked()
{
    const int segment = m_typeSelector->selectedSegment();
    // Any other value, such as no selection, leaves the tabs as they are.
    if (segment == 1) {
        m_assignView->show();
        m_findView->hide();
        // Refresh only acts on discovery, so it is hidden on the assign tab.
        m_refreshButton->hide();
        m_deviceIDTextField->textField()->setFocus(Qt::OtherFocusReason);
    } else if (segment == 0) {
        m_assignView->hide();
        m_findView->show();
        m_refreshButton->show();
        // Clears focus so no hidden form field keeps taking keystrokes while the find tab shows.
        if (QWidget *focus = focusWidget())
            focus->clearFocus();
    }
}

void ZTAddDeviceWinCtrl::findDeviceStatusUpdated()
{
    const bool nothing = ZTFoundDevices::nothingFound();
    // Exactly one of the table and the help panel is visible at a time.
    m_findTableView->setVisible(!nothing);
    m_noDeviceFoundView->setVisible(nothing);
}

void ZTAddDeviceWinCtrl::findDeviceListUpdated()
{
    findDeviceStatusUpdated();
    // Visibility is settled first, then the rows are reloaded from the shared list.
    m_findTableView->reloadData();
}

void ZTAddDeviceWinCtrl::refreshButtonClicked()
{
    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    if (!manager)
        return;
    // Starting over drops the records too: a flood must not keep the cap full.
    manager->refreshFoundDevices();
    // Reloads at once so the table shows the restarted list without waiting for a notification.
    m_findTableView->reloadData();
}

void ZTAddDeviceWinCtrl::buyButtonClicked()
{
    QDesktopServices::openUrl(ZTHelper::buyWebpageURL());
}

void ZTAddDeviceWinCtrl::windowDidBecomeMain()
{
    // Runs on every show and every activation, so discovery switched off by a hide resumes when
    // the window comes back.
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceEnabled(true);
}

bool ZTAddDeviceWinCtrl::windowShouldClose()
{
    // The close button only hides: the controller keeps its tab and form.
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->foundDevicesList().clear();
    // The table is reloaded after the list is cleared so its rows match the list again.
    m_findTableView->reloadData();
    stopDiscovery();
    hidden();
    // Returning false stops the real close; by now the window has already gone through hidden().
    return false;
}

void ZTAddDeviceWinCtrl::changeEvent(QEvent *event)
{
    ZTWindowController::changeEvent(event);
    // Only gaining activation counts; losing it leaves discovery running.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowDidBecomeMain();
}

void ZTAddDeviceWinCtrl::showEvent(QShowEvent *event)
{
    ZTWindowController::showEvent(event);
    windowDidBecomeMain();
}

void ZTAddDeviceWinCtrl::hideEvent(QHideEvent *event)
{
    ZTWindowController::hideEvent(event);
    // No broadcasts go on for a window nobody sees; minimising is not going.
    if (!event->spontaneous())
        stopDiscovery();
}

// --- adding ------------------------------------------------------------------------------------------------------

void ZTAddDeviceWinCtrl::addFindDevice(const QVariant &object)
{
    const ZTDeviceModelPtr device = ZTFoundDevices::deviceToAdd(object);
    // One prompt at a time, and only for this window's own rows (the home
    // window's list posts the same request).
    if (!device || m_prompt || isHidden())
        return;
    // The callback may outlive the window, so it goes through a guarded pointer and then does
    // nothing.
    QPointer<ZTAddDeviceWinCtrl> self(this);
    m_prompt = ZTVerifyingDeviceView::verifyingDevice(
        device, m_findView, [self](const ZTDeviceModelPtr &device, const QString &account, const QString &password) {
            // Only the digest of the typed password leaves the prompt.
            if (self)
                self->verifyingInfo(QVariant::fromValue(device), account, ZTString::ztMD5(password));
        });
}

void ZTAddDeviceWinCtrl::updateVerifyingButton()
{
    if (!m_assignVerifyingButton)
        return;
    // The button is enabled only when all three fields are non-empty.
    const bool enabled = !m_deviceIDTextField->text().isEmpty() && !m_deviceAccountTextField->text().isEmpty()
                         && !m_devicePwdTextField->text().isEmpty();
    m_assignVerifyingButton->setEnabled(enabled);
    // Enabled uses a single colour in both modes; disabled uses a darker grey in dark mode.
    m_assignVerifyingButton->setBackgroundColor(enabled ? ZTColorWithHex(0xCC0072)
                                                        : (m_dark ? QColor(0x55, 0x55, 0x55) : QColor(0xC8, 0xC8, 0xC8)),
                                                enabled ? ZTButtonStateNormal : ZTButtonStateDisabled);
}

bool ZTAddDeviceWinCtrl::textFieldShouldReturn(KKTextField *)
{
    textFieldReturn();
    // Return always counts as handled, even when the button is disabled and nothing happens.
    return true;
}

bool ZTAddDeviceWinCtrl::textFieldShouldInsertTab(KKTextField *field)
{
    // Tab moves ID to account to password, and from the password, or any other field, back to the
    // ID.
    ZTTextField *next = m_deviceIDTextField;
    if (field == m_deviceIDTextField)
        next = m_deviceAccountTextField;
    else if (field == m_deviceAccountTextField)
        next = m_devicePwdTextField;
    next->textField()->setFocus(Qt::TabFocusReason);
    return true;
}

void ZTAddDeviceWinCtrl::textFieldReturn()
{
    if (m_assignVerifyingButton->isEnabled())
        verifyingButtonClicked();
}

void ZTAddDeviceWinCtrl::verifyingButtonClicked()
{
    // An open overlay means a request is still running, so a second click is ignored.
    if (m_alert)
        return;
    const QString info = MVAssignDeviceViewController::infoFromText(m_deviceIDTextField->text());
    const QString account = m_deviceAccountTextField->text();
    const QString password = m_devicePwdTextField->text();
    // An ID or address that infoFromText cannot read gives empty info and ends in the
    // verify-failed alert, as does an empty account or password.
    if (info.isEmpty() || account.isEmpty() || password.isEmpty()) {
        ZTAskAlert::presentToWindow(this, QStringLiteral("tips_device_permission_verify_failed"));
        return;
    }
    verifyingInfo(info, account, ZTString::ztMD5(password));
}

void ZTAddDeviceWinCtrl::verifyingInfo(const QVariant &info, const QString &account, const QString &passwordDigest)
{
    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    // This second guard also covers the find-tab prompt, so only one add request runs at a time on
    // either tab.
    if (!manager || m_alert)
        return;
    ZTAlertView *alert = ZTAlertView::animateAtView(view(), QStringLiteral("tips_connecting_device"));
    // Marks the request as running; verifyingButtonClicked and the guard above read it.
    m_alert = alert;
    QPointer<ZTAddDeviceWinCtrl> self(this);
    QPointer<ZTAlertView> overlay(alert);
    auto success = [self, overlay](const ZTDeviceModelPtr &) {
        // The overlay may already be gone; if it is there, it shows the success text.
        if (overlay)
            overlay->stopAnimationWithTitle(ZTLocalizedString(QStringLiteral("tips_added_device_success")), true);
        if (!self)
            return;
        // The form keeps no secret once it has done its work.
        self->m_devicePwdTextField->setText(QString());
        self->updateVerifyingButton();
        self->addDeviceSuccessful();
    };
    auto failure = [self, overlay](int, const QString &message) {
        // On failure the overlay is closed and the manager's message is shown to the user instead.
        if (overlay)
            overlay->dismiss();
        if (self)
            ZTAskAlert::presentToWindowWithTitle(self, message);
    };
    // A QVariant holding a device model comes from the find tab's prompt; anything else is the
    // text from the assign form.
    if (const ZTDeviceModelPtr device = info.value<ZTDeviceModelPtr>())
        manager->addDeviceWithInfo(device, account, passwordDigest, success, failure);
    else
        manager->addDeviceWithInfo(info.toString(), account, passwordDigest, success, failure);
}

void ZTAddDeviceWinCtrl::addDeviceSuccessful()
{
    QPointer<ZTAddDeviceWinCtrl> self(this);
    // The delay leaves the success text on screen before the inbox is shown and the window hides.
    QTimer::singleShot(kSuccessDelayMs, this, [self] {
        if (!self)
            return;
        ZTObject::postNotificationName(kZTDisplayInboxNotification);
        self->hidden();
    });
}
