/*
 * Builds the older main window's content and keeps its menu column and page area in step. setUpUI
 * creates the menu widgets and one page per kMenuItems entry, with settings and help appended
 * after them, then selects the first entry. menuButtonClicked shows the page whose index equals
 * the pressed button's flag and hides the others, so a button's flag, its place in m_menuButtons
 * and its page's place in m_contentViews must agree. layoutPage places every widget from rect()
 * and runs again on each resize. Window requests, dropped files and the cloud-account check go
 * through m_requests and the stored user model.
 */
#include "Kernel/ZTKernelViewController.h"

#include "AppScreens.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Drop/ZTDragView.h"
#include "Base/Shell/MVShellInterfaces.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Help/ZTHelpViewController.h"
#include "Home/MVPlaceholderPage.h"
#include "Kernel/ZTKernelMenuButton.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Settings/ZTSettingsViewController.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>

namespace {

// One menu entry: the localisation key of its title, the icon name under :/images, and the page
// identifier the shell builds for it. A null identifier marks the entry whose page is the settings
// controller built directly.
struct MenuItem
{
    const char *titleKey;
    const char *image;
    const char *pageIdentifier;
};

// Order matters: an entry's index becomes its button's flag and its page's index in
// m_contentViews, matching the Page enum. The entry without a page identifier must stay last,
// since setUpUI stops at the first null identifier and appends settings in its place.
constexpr MenuItem kMenuItems[] = {
    {"desc_fax", "FaxWhite", "ZTFaxViewController"},
    {"text_device", "DeviceWhite", "ZTDeviceViewController"},
    {"text_contacts", "ContactsWhite", "ZTContactsViewController"},
    {"text_favorites", "FavoriteWhite", "ZTFavoriteViewCtrl"},
    {"text_set_up", "SettingWhite", nullptr},
};

// The named icon drawn in one colour; an invalid colour keeps the artwork's own.
QPixmap tintedIcon(const QString &name, const QColor &tint)
{
    // Loaded at 25 x 25 from the SVG resource; a missing resource gives a null pixmap, which is
    // returned untouched.
    QPixmap pixmap = QIcon(QStringLiteral(":/images/%1.svg").arg(name)).pixmap(25, 25);
    if (!tint.isValid() || pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    // SourceIn keeps each pixel's alpha but takes the fill's colour, so fillRect recolours only
    // the drawn shape and leaves the transparent parts transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), tint);
    return pixmap;
}

// A plain QWidget paints its Window colour only with autoFillBackground on; without it the palette
// change would not be drawn.
void setWindowColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The upgrade page covers the whole controller instead of belonging to a menu entry, so it is kept
// apart from kMenuItems.
const char *const kUpgradePage = "ZTUpgradeAccountVC";

} // namespace

// Menu pages in kMenuItems order with the null identifier skipped, then the upgrade page last.
QStringList ZTKernelViewController::pageIdentifiers()
{
    QStringList identifiers;
    for (const MenuItem &item : kMenuItems) {
        if (item.pageIdentifier)
            identifiers.append(QString::fromLatin1(item.pageIdentifier));
    }
    identifiers.append(QString::fromLatin1(kUpgradePage));
    return identifiers;
}

// Passed to m_requests in the constructor: the compose, user and add-device windows under both
// their ZT and MV names.
AppMainWindowRequests::WindowNames ZTKernelViewController::windowNames()
{
    return {QStringLiteral("ZTSendFaxWinCtrl"), QStringLiteral("ZTUserWinCtrl"),
            QStringLiteral("ZTAddDeviceWinCtrl"), QStringLiteral("MVSendFaxWindowController"),
            QStringLiteral("MVUserInfoWindowController"), QStringLiteral("MVAddDeviceWindowController")};
}

ZTKernelViewController::ZTKernelViewController()
    : m_requests(this, windowNames())
{
    setObjectName(QStringLiteral("ZTKernelViewController"));
    setAutoFillBackground(true);
}

// Each frame is the area's full width and kMenuButtonHeight tall, with the last entry pinned to
// the bottom. Example: count 5 in an 80 x 400 area gives tops 0, 64, 128, 192 and the last at 400
// - 64 = 336. An area shorter than the stacked entries makes the last one overlap them; count 1
// puts its only entry at the bottom, and count 0 gives an empty list.
QList<QRect> ZTKernelViewController::menuButtonFrames(int count, QSize area)
{
    QList<QRect> frames;
    int y = 0;
    for (int i = 0; i < count; ++i) {
        if (i == count - 1) {
            frames.append(QRect(0, area.height() - kMenuButtonHeight, area.width(), kMenuButtonHeight));
        } else {
            frames.append(QRect(0, y, area.width(), kMenuButtonHeight));
            y += kMenuButtonHeight;
        }
    }
    return frames;
}

// Order matters: the child widgets come first, because setUpUserInfo needs m_profilePicBtn and
// setUpMenuButtons needs m_menuConstraintView. Pages are built before the first selection so it
// has pages to show or hide, and layoutPage runs last, once every widget exists.
void ZTKernelViewController::setUpUI()
{
    m_dragView = KKMake<ZTDragView>(this);
    m_dragView->setHasBorder(true);
    m_menuView = new QWidget(m_dragView);
    m_menuView->setObjectName(QStringLiteral("ZTKernelMenuView"));
    m_profilePicBtn = new ZTProfilePicBtn(m_menuView);
    m_profilePicBtn->setCursor(Qt::PointingHandCursor);
    connect(m_profilePicBtn, &ZTProfilePicBtn::clicked, this, &ZTKernelViewController::profilePicBtnClicked);
    m_sendFaxButton = new ZTButton(m_menuView);
    m_sendFaxButton->setImagePosition(ZTButton::ImageOnly);
    m_sendFaxButton->setImage(QIcon(QStringLiteral(":/images/kernel_send_fax.svg")), ZTButtonStateNormal);
    m_sendFaxButton->setCursor(Qt::PointingHandCursor);
    m_sendFaxButton->addTarget(this, [this](ZTButton *) { sendFaxButtonClicked(); });
    m_sendFaxTipLabel = new QLabel(m_menuView);
    m_sendFaxTipLabel->setAlignment(Qt::AlignCenter);
    QFont caption = m_sendFaxTipLabel->font();
    caption.setPixelSize(12);
    m_sendFaxTipLabel->setFont(caption);
    m_menuConstraintView = new QWidget(m_menuView);

    m_contentView = new QWidget(m_dragView);
    m_contentView->setAutoFillBackground(true);

    setUpUserInfo();
    setUpMenuButtons();

    // Pages are built in kMenuItems order up to the entry without an identifier. A page the shell
    // cannot make becomes a placeholder titled with the entry's key, so page indices stay aligned
    // with button flags.
    for (const MenuItem &item : kMenuItems) {
        if (!item.pageIdentifier)
            break;
        KKPage *page = AppScreens::makePage(QString::fromLatin1(item.pageIdentifier));
        if (!page)
            page = KKMake<MVPlaceholderPage>(QString::fromLatin1(item.titleKey));
        page->setParent(m_contentView);
        m_contentViews.append(page);
    }
    // Settings lands at SettingsPage (4), right after the four named pages, and help at HelpPage
    // (5), an index that no menu button's flag reaches.
    m_settingsVC = KKMake<ZTSettingsViewController>();
    m_settingsVC->setParent(m_contentView);
    m_contentViews.append(m_settingsVC);
    m_helpVC = KKMake<ZTHelpViewController>();
    m_helpVC->setParent(m_contentView);
    m_contentViews.append(m_helpVC);

    // Runs the normal selection path for the first entry, so the initial page state is set the
    // same way a press sets it.
    menuButtonClicked(m_menuButtons.first());
    layoutPage();
}

void ZTKernelViewController::setUpMenuButtons()
{
    // The normal background set here is replaced by setUpColours whenever an appearance is
    // applied.
    m_sendFaxButton->setCornerRadius(22);
    m_sendFaxButton->setBackgroundColor(ZTColorWithHex(0x0A6EFF), ZTButtonStateNormal);
    int index = 0;
    for (const MenuItem &item : kMenuItems) {
        auto *button = KKMake<ZTKernelMenuButton>(m_menuConstraintView);
        button->setTitleKey(QString::fromLatin1(item.titleKey));
        // The flag is the entry's index, which menuButtonClicked uses as the page index.
        button->setFlag(index++);
        button->setAction([this](ZTKernelMenuButton *sender) { menuButtonClicked(sender); });
        m_menuButtons.append(button);
    }
    layoutMenuButtons();
}

void ZTKernelViewController::setUpMenuButtonImages(const QColor &normal, const QColor &selected)
{
    // Bounded by both lists, so a button without a matching kMenuItems entry keeps its images.
    for (int i = 0; i < m_menuButtons.size() && i < int(std::size(kMenuItems)); ++i) {
        const QString name = QString::fromLatin1(kMenuItems[i].image);
        m_menuButtons.at(i)->setSelectedImage(tintedIcon(name, selected));
        m_menuButtons.at(i)->setNormalImage(tintedIcon(name, normal));
    }
}

void ZTKernelViewController::layoutMenuButtons()
{
    // The frames come from the constraint view's current size, so in layoutPage this call has to
    // follow that view's setGeometry.
    const QList<QRect> frames = menuButtonFrames(int(m_menuButtons.size()), m_menuConstraintView->size());
    for (int i = 0; i < m_menuButtons.size(); ++i)
        m_menuButtons.at(i)->setGeometry(frames.at(i));
}

void ZTKernelViewController::layoutPage()
{
    // A resize can arrive before setUpUI has run; the drag view is made first, so without it there
    // is nothing to place.
    if (!m_dragView)
        return;
    m_dragView->setGeometry(rect());
    // Controls are centred in the 80-wide column: the 42-point picture at x 19 and the 44-point
    // send button at x 18. The constraint view starts at kMenuTop and stops 8 above the bottom,
    // but is never shorter than one entry: at height 200, 200 - 170 - 8 = 22, so it gets 64. The
    // content width is clamped at 0 for very narrow windows.
    m_menuView->setGeometry(0, 0, kMenuWidth, height());
    const int centre = kMenuWidth / 2;
    m_profilePicBtn->setGeometry(centre - 21, 24, 42, 42);
    m_sendFaxButton->setGeometry(centre - 22, 90, 44, 44);
    m_sendFaxTipLabel->setGeometry(0, 138, kMenuWidth, 18);
    m_menuConstraintView->setGeometry(0, kMenuTop, kMenuWidth, qMax(kMenuButtonHeight, height() - kMenuTop - 8));
    m_contentView->setGeometry(kMenuWidth, 0, qMax(0, width() - kMenuWidth), height());
    // Every page fills the content area; only visibility decides which one is seen.
    for (QWidget *page : std::as_const(m_contentViews))
        page->setGeometry(m_contentView->rect());
    layoutMenuButtons();
    // The upgrade page, once made, covers the whole controller, menu column included.
    if (m_upgradeVC)
        m_upgradeVC->setGeometry(rect());
}

void ZTKernelViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutPage();
}

void ZTKernelViewController::menuButtonClicked(ZTKernelMenuButton *sender)
{
    // A null sender, such as m_menuButtons.value() past the end of the list, changes nothing.
    if (!sender)
        return;
    for (ZTKernelMenuButton *button : std::as_const(m_menuButtons))
        button->setSelected(button == sender);
    // The flag is taken as the page index, so a flag with no page leaves every page hidden.
    m_currentPage = int(sender->flag());
    for (int i = 0; i < m_contentViews.size(); ++i) {
        QWidget *page = m_contentViews.at(i);
        auto *kkPage = qobject_cast<KKPage *>(page);
        // A page changes only when its visibility must change, so a page already in the right
        // state gets no notifications. For a KKPage, show and hide are wrapped in the will and did
        // appear or disappear notifications; other widgets are just shown or hidden.
        const bool shown = i == sender->flag();
        if (shown && page->isHidden()) {
            if (kkPage)
                kkPage->notifyWillAppear();
            page->show();
            // Raising after show puts the newly shown page above its siblings.
            page->raise();
            if (kkPage)
                kkPage->notifyDidAppear();
        } else if (!shown && !page->isHidden()) {
            if (kkPage)
                kkPage->notifyWillDisappear();
            page->hide();
            if (kkPage)
                kkPage->notifyDidDisappear();
        }
    }
}

void ZTKernelViewController::setUpObserveNotifications()
{
    // A drop's title comes from the shell, and the dropped paths go to dropFiles.
    ZTDragViewDelegate delegate;
    delegate.titleForFiles = [](ZTDragView *, const QStringList &paths) {
        return AppMainWindowRequests::dropTitle(paths);
    };
    delegate.dropFiles = [this](ZTDragView *, const QStringList &paths) { dropFiles(paths); };
    m_dragView->setDelegate(delegate);

    // The compose-to-phone notification refreshes the profile picture and user details.
    m_requests.observe(QStringLiteral("kZTSendFaxToPhoneWinCtrlNotification"), [this] { setUpUserInfo(); });
    ZTObject::observeNotification(this, QStringLiteral("kZTMonitorDeviceNotification"),
                                  [this](const ZTNotification &notification) {
                                      // Acts only when the notification carries a device, and only
                                      // if the device page implements ZTDeviceMonitorTarget;
                                      // value() gives null for a missing index, and dynamic_cast
                                      // of null stays null.
                                      const auto device = notification.object.value<ZTDeviceModelPtr>();
                                      if (!device)
                                          return;
                                      if (auto *target = dynamic_cast<ZTDeviceMonitorTarget *>(
                                              m_contentViews.value(DevicePage)))
                                          target->monitorVoiceWithDevice(device, true);
                                  });
    ZTObject::observeNotification(this, QStringLiteral("kZTUpgradeToCloudAccountNotification"),
                                  [this](const ZTNotification &) { upgradeToCloudAccount(); });
}

void ZTKernelViewController::didBuild()
{
    ZTViewController::didBuild();
    // Validation runs first; the LAN search is started only when a device manager exists.
    validateCloudUser();
    if (const ZTDeviceManagerPtr devices = ZTDeviceManager::manager())
        devices->findLANDeviceWithProductID(QString());
}

void ZTKernelViewController::setUpLocalizableStrings()
{
    // One localised string serves as both the button's tooltip and the caption below it.
    const QString sendFax = ZTLocalizedString(QStringLiteral("text_send_fax"));
    m_sendFaxButton->setToolTip(sendFax);
    m_sendFaxTipLabel->setText(sendFax);
}

void ZTKernelViewController::setUpColours(bool dark)
{
    setWindowColour(m_menuView, dark ? ZTColorWithHex(0x353535) : ZTColor::white(0.98));
    setWindowColour(m_contentView, dark ? ZTColorWithHex(0x222222) : QColor(Qt::white));
    setWindowColour(this, dark ? ZTColorWithHex(0x222222) : ZTColorWithHex(0xECEDF0));
    // In dark mode the round button takes the system accent colour, replacing the fixed blue set
    // in setUpMenuButtons.
    m_sendFaxButton->setBackgroundColor(dark ? ZTAppearance::controlAccentColor() : ZTColorWithHex(ZTColor::kOlderTint),
                                        ZTButtonStateNormal);
    QPalette caption = m_sendFaxTipLabel->palette();
    caption.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : ZTColorWithHex(0x555555));
    m_sendFaxTipLabel->setPalette(caption);
    for (ZTKernelMenuButton *button : std::as_const(m_menuButtons)) {
        button->setNormalTitleColor(dark ? QColor(Qt::white) : ZTColorWithHex(0x555555));
        button->setSelectedTitleColor(dark ? QColor(Qt::white) : ZTColorWithHex(ZTColor::kOlderTint));
        button->setNormalBGColor(Qt::transparent);
        button->setSelectedBGColor(dark ? ZTColorWithHex(0x202020) : QColor(Qt::white));
    }
    // Dark mode passes invalid colours, so tintedIcon keeps the artwork's own colours. Light mode
    // tints normal icons 0x555555 and selected ones the older tint, matching the title colours set
    // above.
    if (dark)
        setUpMenuButtonImages(QColor(), QColor());
    else
        setUpMenuButtonImages(ZTColorWithHex(0x555555), ZTColorWithHex(ZTColor::kOlderTint));
}

void ZTKernelViewController::setUpAppearanceLightMode()
{
    setUpColours(false);
}

void ZTKernelViewController::setUpAppearanceDarkMode()
{
    setUpColours(true);
}

void ZTKernelViewController::setUpUserInfo()
{
    AppMainWindowRequests::showUser(m_profilePicBtn);
}

void ZTKernelViewController::profilePicBtnClicked()
{
    m_requests.showProfileWindow();
}

void ZTKernelViewController::sendFaxButtonClicked()
{
    m_requests.askToCompose();
}

ZTWindowController *ZTKernelViewController::openSendFaxWindow()
{
    // A compose window of type 0 with no fax, no phones and no files.
    return showSendFaxWindowWithType(0, nullptr, {}, {});
}

ZTWindowController *ZTKernelViewController::showSendFaxWindowWithType(unsigned type, const ZTFaxModelPtr &fax,
                                                                      const QList<ZTContactsPhoneModelPtr> &phones,
                                                                      const QStringList &filePaths)
{
    return m_requests.openCompose(type, fax, phones, filePaths);
}

void ZTKernelViewController::showAddDeviceWindow()
{
    m_requests.showAddDeviceWindow();
}

void ZTKernelViewController::upgradeToCloudAccount()
{
    // Only a signed-in user who is not yet a cloud user can upgrade; otherwise nothing happens.
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    if (!user || user->type() == ZTUserModel::TypeCloud)
        return;
    // The page is made once and reused. If the shell cannot make it, a sheet is presented instead
    // and m_upgradeVC stays empty, so the next request tries again. The QPointer clears itself if
    // the page is destroyed.
    if (!m_upgradeVC) {
        KKPage *page = AppScreens::makePage(QString::fromLatin1(kUpgradePage));
        if (!page) {
            AppScreens::presentSheet(AppScreens::kUpgradeAccountSheet, window());
            return;
        }
        page->setParent(this);
        m_upgradeVC = page;
    }
    m_upgradeVC->setGeometry(rect());
    m_upgradeVC->show();
    m_upgradeVC->raise();
    // Brings the owning window forward, so the page is seen even when the window is hidden or
    // behind others.
    if (ZTWindowController *owner = ZTWinCtrl(this))
        owner->showWindow();
}

// Only 0, 1 and 2 are not rejections; any other code, for example 3, is one.
bool ZTKernelViewController::isRejection(quint64 code)
{
    // 1: an unusable reply or a session that would not start; 2: no reply at all.
    return code != 0 && code != 1 && code != 2;
}

void ZTKernelViewController::validateCloudUser()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    if (!user || user->type() != ZTUserModel::TypeCloud)
        return;
    // The QPointer makes a reply that arrives after the controller is gone do nothing. Code 0
    // starts the cloud sync, a rejection posts the logout notification, and codes 1 and 2 leave
    // the user signed in.
    QPointer<ZTKernelViewController> self(this);
    user->login([self](quint64 code, const ZTUserModelPtr &) {
        if (!self)
            return;
        if (code == 0)
            self->verifiyingCloudAccountSuccessful();
        else if (isRejection(code))
            ZTObject::postNotificationName(QStringLiteral("kZTUserLogoutNotification"));
    });
}

void ZTKernelViewController::verifiyingCloudAccountSuccessful()
{
    QPointer<ZTKernelViewController> self(this);
    // The sync's result is ignored; faxes sync only when both managers exist and at least one
    // device is listed.
    ZTDeviceCloudSync::synchronizeWithCloud([self](bool) {
        if (!self)
            return;
        const ZTDeviceManagerInterfacePtr devices = ZTDAO::DAO().deviceManager();
        const ZTFaxManagerInterfacePtr faxes = ZTDAO::DAO().faxManager();
        if (devices && !devices->devicesList().isEmpty() && faxes)
            faxes->synchronize(0);
    });
}

void ZTKernelViewController::dropFiles(const QStringList &filePaths)
{
    // The callback switches to the contacts page and returns that page to the shell; value() gives
    // null for either list if it is shorter than ContactsPage.
    m_requests.dropFiles(filePaths, [this] {
        menuButtonClicked(m_menuButtons.value(ContactsPage));
        return m_contentViews.value(ContactsPage);
    });
}
