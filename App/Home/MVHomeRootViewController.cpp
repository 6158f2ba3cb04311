/*
 * Builds the home window's content. It lays out a fixed-width sidebar of buttons and a stack of
 * pages looked up by name from AppScreens, all inside a drag-and-drop target. Sidebar button i and
 * page i both come from the same row of kSidebarItems, so the indexes line up with the Page enum.
 * Page switching sends the appear and disappear notifications around show and hide. Compose,
 * profile, add-device and drop requests go to an AppMainWindowRequests object, which is built from
 * windowNames().
 */
#include "Home/MVHomeRootViewController.h"

#include "AppScreens.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVRadioButton.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTPlainToolTip.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Home/MVPlaceholderPage.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// One sidebar entry: the icon base name, the localisation key used for the tool tip and the
// placeholder title, and the AppScreens page name.
struct SidebarItem
{
    const char *image;
    const char *toolTipKey;
    const char *pageIdentifier;
};

// The row order must match the Page enum (fax 0 through settings 4), because buttons and pages are
// both indexed by position in this array.
constexpr SidebarItem kSidebarItems[MVHomeRootViewController::kPageCount] = {
    {"main_menu_fax", "desc_fax", "MVFaxRootViewController"},
    {"main_menu_device", "text_device", "MVDeviceRootViewController"},
    {"main_menu_contacts", "text_contacts", "MVContactsRootViewController"},
    {"main_menu_favorite", "text_favorites", "MVFavoriteRootViewController"},
    {"main_menu_settings", "text_set_up", "MVSettingsViewController"},
};

// Off is the normal art and On is the "_selected" variant, so a checked radio button shows the
// selected picture on its own.
QIcon sidebarIcon(const QString &image)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/%1.svg").arg(image), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/images/%1_selected.svg").arg(image), QSize(), QIcon::Normal, QIcon::On);
    return icon;
}



} // namespace

QStringList MVHomeRootViewController::pageIdentifiers()
{
    QStringList identifiers;
    for (const SidebarItem &item : kSidebarItems)
        identifiers.append(QString::fromLatin1(item.pageIdentifier));
    return identifiers;
}

AppMainWindowRequests::WindowNames MVHomeRootViewController::windowNames()
{
    // The compose, profile and add-device window names, followed by three empty entries.
    return {QStringLiteral("MVSendFaxWindowController"), QStringLiteral("MVUserInfoWindowController"),
            QStringLiteral("MVAddDeviceWindowController"), {}, {}, {}};
}

MVHomeRootViewController::MVHomeRootViewController()
    : m_requests(this, windowNames())
{
}

void MVHomeRootViewController::initSubviews()
{
    // Files dropped anywhere on the window: a dimmed backdrop, a dashed
    // rounded border 30 inside the edges, the drop's picture left of its title.
    m_draggingView = new MVDraggingView(this);
    m_draggingView->setObjectName(QStringLiteral("MVHomeDraggingView"));
    m_draggingView->setDelegate(this);
    // These border and spacing values match the ones the overlay draws: a margin of 30, dashes of
    // 10 and 5, width 3, radius 18, a gap of 10 and a 25-pixel title.
    m_draggingView->backgroundStyle = 1;
    m_draggingView->borderStyle = 2;
    m_draggingView->borderMargin = QMarginsF(30, 30, 30, 30);
    m_draggingView->borderLineDash = QSizeF(10, 5);
    m_draggingView->borderWidth = 3;
    m_draggingView->borderCornerRadius = 18;
    m_draggingView->imagePosition = MVDraggingView::ImageLeft;
    m_draggingView->contentPadding = QMarginsF(60, 60, 60, 60);
    m_draggingView->spacingBetweenImageAndTitle = 10;
    QFont titleFont = m_draggingView->titleLabel()->font();
    titleFont.setPixelSize(25);
    m_draggingView->titleLabel()->setFont(titleFont);

    // The sidebar is a child of the drop target, so drags over the sidebar are caught too.
    m_sidebar = new QWidget(m_draggingView);
    m_sidebar->setObjectName(QStringLiteral("MVHomeSidebar"));
    m_sidebar->setAutoFillBackground(true);

    m_profilePhotoButton = new ZTProfilePicBtn(m_sidebar);
    m_profilePhotoButton->setCursor(Qt::PointingHandCursor);
    connect(m_profilePhotoButton, &ZTProfilePicBtn::clicked, this, &MVHomeRootViewController::profilePhotoButtonClick);

    m_sendFaxButton = new MVToolbarButton(m_sidebar);
    m_sendFaxButton->setImage(QIcon(QStringLiteral(":/images/main_menu_send_fax.svg")), QSize(36, 36));
    connect(m_sendFaxButton, &MVToolbarButton::clicked, this, &MVHomeRootViewController::sendFaxButtonClick);

    for (const SidebarItem &item : kSidebarItems) {
        auto *button = new MVRadioButton(m_sidebar);
        button->setIcon(sidebarIcon(QString::fromLatin1(item.image)));
        button->setIconSize(QSize(26, 26));
        // The lambda captures the button, so one slot can tell which of the five buttons was
        // clicked.
        connect(button, &MVRadioButton::clicked, this, [this, button] { sidebarButtonClick(button); });
        m_sidebarButtons.append(button);
    }

    for (const SidebarItem &item : kSidebarItems) {
        KKPage *page = AppScreens::makePage(QString::fromLatin1(item.pageIdentifier));
        // A name with no registered page gets a placeholder titled by the same key, so m_pages
        // always holds one page per sidebar button.
        if (!page)
            page = KKMake<MVPlaceholderPage>(QString::fromLatin1(item.toolTipKey));
        // Pages are parented to the drop target and start hidden, and sidebarButtonClick() shows
        // one at a time.
        page->setParent(m_draggingView);
        page->hide();
        m_pages.append(page);
    }
}

void MVHomeRootViewController::initConstraints()
{
    layoutContent();
}

void MVHomeRootViewController::layoutContent()
{
    // A resize can arrive before initSubviews() has made the sidebar, so layout is skipped until
    // then.
    if (!m_sidebar)
        return;
    m_draggingView->setGeometry(rect());
    // Linux windows draw their title-bar buttons outside the content, so the
    // sidebar keeps the width it has when those buttons are missing.
    m_sidebar->setGeometry(0, 0, kSidebarWidth, height());
    // With a width of 68 the centre is 34, so the 42-pixel profile button sits at x 13, y 56.
    const int centre = kSidebarWidth / 2;
    m_profilePhotoButton->setGeometry(centre - 21, 60 - 4, 42, 42);
    // Worked example: y starts at 130 and the send button is at least 44 tall, so y becomes 174.
    // The first radio button's y advances to 194 and it is placed at 190, 38 x 38. y then reaches
    // 224, and the next button goes at 240.
    int y = 60 + 35 + 35;
    const QSize send = m_sendFaxButton->sizeHint().expandedTo(QSize(44, 44));
    m_sendFaxButton->setGeometry(centre - send.width() / 2, y, send.width(), send.height());
    y += send.height();
    for (MVRadioButton *button : std::as_const(m_sidebarButtons)) {
        y += 20;
        button->setGeometry(centre - 19, y - 4, 38, 38);
        y += 30;
    }
    for (KKPage *page : std::as_const(m_pages))
        page->setGeometry(kSidebarWidth, 0, width() - kSidebarWidth, height());
}

void MVHomeRootViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutContent();
}

void MVHomeRootViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    // When a fax is sent to a phone number, the profile picture and name are refreshed.
    m_requests.observe(QStringLiteral("MVSendFaxToPhoneNotification"), [this] { updateUserInfo(); });
    ZTObject::observeNotification(this, QStringLiteral("MVUserInfoWindowControllerUpgradeAccountNotification"),
                                  [this](const ZTNotification &) {
                                      const ZTUserModelPtr user = ZTDAO::DAO().user();
                                      // The sheet opens only when a user record exists and its
                                      // type is not 1. It is presented on this widget's top-level
                                      // window.
                                      if (user && user->type() != 1)
                                          AppScreens::presentSheet(AppScreens::kUpgradeAccountSheet, window());
                                  });
}

void MVHomeRootViewController::didBuild()
{
    updateUserInfo();
    // Starting on the first button selects the fax page at launch, and this also sets
    // m_currentPage.
    sidebarButtonClick(m_sidebarButtons.first());
}

void MVHomeRootViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    m_sendFaxButton->setToolTip(ZTLocalizedString(QStringLiteral("text_send_fax")));
    for (int i = 0; i < m_sidebarButtons.size(); ++i)
        m_sidebarButtons.at(i)->setToolTip(ZTLocalizedString(QString::fromLatin1(kSidebarItems[i].toolTipKey)));
}

void MVHomeRootViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = m_sidebar->palette();
    palette.setColor(QPalette::Window, KKIsLightAppearance() ? QColor(0xE4, 0xE4, 0xE7) : QColor(0x1C, 0x1C, 0x1E));
    m_sidebar->setPalette(palette);
}

void MVHomeRootViewController::updateUserInfo()
{
    // Names come from outside (the cloud service): tool tips show them as plain text.
    if (const ZTUserModelPtr user = AppMainWindowRequests::showUser(m_profilePhotoButton))
        ZTPlainToolTip::set(m_profilePhotoButton, user->name());
}

void MVHomeRootViewController::sidebarButtonClick(MVRadioButton *sender)
{
    for (int i = 0; i < m_sidebarButtons.size(); ++i) {
        const bool on = m_sidebarButtons.at(i) == sender;
        m_sidebarButtons.at(i)->setChecked(on);
        // value() returns null past the end of the list, which guards a mismatch between buttons
        // and pages.
        if (KKPage *page = m_pages.value(i)) {
            if (on) {
                m_currentPage = unsigned(i);
                page->notifyWillAppear();
                page->show();
                page->raise();
                page->notifyDidAppear();
            } else if (page->isVisibleTo(this)) {
                page->notifyWillDisappear();
                page->hide();
                page->notifyDidDisappear();
            }
        }
    }
}

void MVHomeRootViewController::showPageWithType(unsigned type)
{
    // An index of kPageCount or more is ignored instead of reading past the end of the button
    // list.
    if (type < unsigned(m_sidebarButtons.size()))
        sidebarButtonClick(m_sidebarButtons.at(int(type)));
}

KKPage *MVHomeRootViewController::page(unsigned type) const
{
    // Returns null for an index with no page.
    return m_pages.value(int(type));
}

ZTWindowController *MVHomeRootViewController::showSendFaxWindowWithType(
    unsigned type, const ZTFaxModelPtr &fax, const QList<ZTContactsPhoneModelPtr> &phones,
    const QStringList &filePaths)
{
    return m_requests.openCompose(type, fax, phones, filePaths);
}

void MVHomeRootViewController::sendFaxButtonClick()
{
    m_requests.askToCompose();
}

void MVHomeRootViewController::profilePhotoButtonClick()
{
    m_requests.showProfileWindow();
}

void MVHomeRootViewController::showAddDeviceWindowController()
{
    m_requests.showAddDeviceWindow();
}

void MVHomeRootViewController::dropFiles(const QStringList &filePaths)
{
    // The router calls this when it needs the contacts page. The callback brings that page to the
    // front first and then returns it.
    m_requests.dropFiles(filePaths, [this] {
        showPageWithType(ContactsPage);
        return page(ContactsPage);
    });
}

ZTImage MVHomeRootViewController::imageForDraggingView(MVDraggingView *, const QStringList &files)
{
    // The same contacts-or-fax decision as isContactsImport() picks between the contacts-import
    // picture and the fax-files picture.
    return ZTImage::imageNamed(isContactsImport(files) ? QStringLiteral("main_import_contacts")
                                                       : QStringLiteral("main_import_fax_files"));
}

QString MVHomeRootViewController::titleForDraggingView(MVDraggingView *, const QStringList &files)
{
    return AppMainWindowRequests::dropTitle(files);
}

void MVHomeRootViewController::draggingViewDropFiles(MVDraggingView *, const QStringList &files)
{
    // A drop on the target goes through the same path as a programmatic dropFiles().
    dropFiles(files);
}
