/*
 * Answers a root page's window requests. observe wires notifications (user list, add-server,
 * send-to-number, reply and forward) to openCompose and showAddDeviceWindow, each observation tied
 * to the page object. Every window is made through openWindow, which tries the generation's name,
 * then the fallback, and hands the result to the page's window controller as a sub-window. The
 * profile and add-server windows are held in QPointers: a closed one is made anew on the next
 * request, an open one is only brought forward.
 */
#include "Shell/AppMainWindowRequests.h"

#include "Account/ZTUserPicture.h"
#include "AppScreens.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Shell/MVShellInterfaces.h"
#include "Base/Window/ZTWindowController.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/User/ZTUserModel.h"
#include "Shell/AppDelegate.h"
#include "Shell/ZTFaxReplyRequests.h"

#include <QFileInfo>

QStringList AppMainWindowRequests::WindowNames::identifiers() const
{
    // removeAll drops every empty entry, so with no fallbacks set the six names become three.
    // Duplicate names stay.
    QStringList names{compose, profile, addDevice, fallbackCompose, fallbackProfile, fallbackAddDevice};
    names.removeAll(QString());
    return names;
}

AppMainWindowRequests::AppMainWindowRequests(QWidget *page, WindowNames names)
    : m_page(page), m_names(std::move(names))
{
}

void AppMainWindowRequests::observe(const QString &sendToPhoneNotification, std::function<void()> userChanged)
{
    // The callback is moved into the lambda so that it lives as long as the observation.
    ZTObject::observeNotification(m_page, kZTUserListUpdatedNotification,
                                  [userChanged = std::move(userChanged)](const ZTNotification &) { userChanged(); });
    ZTObject::observeNotification(m_page, QStringLiteral("kZTShowAddDeviceWindowNotification"),
                                  [this](const ZTNotification &) { showAddDeviceWindow(); });
    ZTObject::observeNotification(m_page, sendToPhoneNotification, [this](const ZTNotification &notification) {
        // A notification that carries no phone opens nothing.
        const auto phone = notification.object.value<ZTContactsPhoneModelPtr>();
        if (phone)
            openCompose(0, nullptr, {phone}, {});
    });
    ZTFaxReplyRequests::observe(m_page, [this](unsigned type, const ZTFaxModelPtr &fax,
                                               const QList<ZTContactsPhoneModelPtr> &phones) {
        // Reply and forward pass their type and fax through unchanged, with no files.
        openCompose(type, fax, phones, {});
    });
}

ZTUserModelPtr AppMainWindowRequests::showUser(ZTProfilePicBtn *button)
{
    // Null when no user is found, and then the button is left as it was.
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    if (user)
        ZTUserPicture::show(button, *user);
    return user;
}

ZTWindowController *AppMainWindowRequests::openWindow(const QString &name, const QString &fallback, bool show)
{
    ZTWindowController *window = AppScreens::makeWindow(name);
    // The fallback is tried only when the page's own name gives no window and a fallback was set.
    if (!window && !fallback.isEmpty())
        window = AppScreens::makeWindow(fallback);
    if (!window)
        return nullptr;
    // A page inside a window controller lets that controller adopt the new window, passing the
    // show flag on. A page outside one shows the window itself.
    if (ZTWindowController *owner = ZTWinCtrl(m_page))
        owner->adoptSubWindowController(window, show);
    else if (show)
        window->showWindow();
    return window;
}

ZTWindowController *AppMainWindowRequests::openCompose(unsigned type, const ZTFaxModelPtr &fax,
                                                       const QList<ZTContactsPhoneModelPtr> &phones,
                                                       const QStringList &filePaths)
{
    ZTWindowController *compose = openWindow(m_names.compose, m_names.fallbackCompose, true);
    if (!compose)
        return AppDelegate::sharedAppDelegate()->newWindowControllerWithIdentifier(m_names.compose);
    // Only windows that take send-fax requests receive them; any other window opens empty.
    if (auto *target = dynamic_cast<MVSendFaxRequestTarget *>(compose))
        target->setSendFaxType(type, fax, filePaths, phones);
    return compose;
}

void AppMainWindowRequests::askToCompose()
{
    const ZTDeviceManagerInterfacePtr devices = ZTDAO::DAO().deviceManager();
    // A null device manager is treated like an empty list and leads to the question.
    if (devices && !devices->devicesList().isEmpty()) {
        openCompose(0, nullptr, {}, {});
        return;
    }
    // The question lives on the window: answered after the page went, it does nothing.
    QPointer<QWidget> page(m_page);
    ZTAskAlert::presentToWindow(m_page->window(), QStringLiteral("tips_no_device_send_fax"),
                                QStringLiteral("action_quit"), QStringLiteral("action_continue"),
                                [this, page](bool proceed) {
                                    // The page is checked before this object is used, so nothing
                                    // opens once the page is gone.
                                    if (page && proceed)
                                        openCompose(0, nullptr, {}, {});
                                });
}

void AppMainWindowRequests::showProfileWindow()
{
    if (m_profileWindow) {
        m_profileWindow->showWindow();
        return;
    }
    m_profileWindow = openWindow(m_names.profile, m_names.fallbackProfile, true);
}

void AppMainWindowRequests::showAddDeviceWindow()
{
    // Made hidden, then shown through showWindow in either case, so a new window and a reused one
    // come up the same way.
    if (!m_addDeviceWindow)
        m_addDeviceWindow = openWindow(m_names.addDevice, m_names.fallbackAddDevice, false);
    if (m_addDeviceWindow)
        m_addDeviceWindow->showWindow();
}

bool AppMainWindowRequests::isContactsImport(const QStringList &filePaths)
{
    if (filePaths.isEmpty())
        return false;
    // Only the first file decides: ["a.vcf", "b.pdf"] is an import, ["b.pdf", "a.vcf"] becomes fax
    // pages. The suffix is lower-cased, so "CARDS.VCF" also counts.
    const QString extension = QFileInfo(filePaths.first()).suffix().toLower();
    return extension == QStringLiteral("csv") || extension == QStringLiteral("vcf");
}

QString AppMainWindowRequests::dropTitle(const QStringList &filePaths)
{
    return ZTLocalizedString(isContactsImport(filePaths) ? QStringLiteral("text_import_contact")
                                                         : QStringLiteral("text_release_mouse_add_fax_pages"));
}

void AppMainWindowRequests::dropFiles(const QStringList &filePaths, const std::function<QWidget *()> &showContactsPage)
{
    if (filePaths.isEmpty())
        return;
    if (isContactsImport(filePaths)) {
        // showContactsPage is called for every address-book drop. If the widget it returns does
        // not take imports, the files are not used at all.
        if (auto *contacts = dynamic_cast<MVContactsImportTarget *>(showContactsPage()))
            contacts->importContactsFromFiles(filePaths);
        return;
    }
    openCompose(0, nullptr, {}, filePaths);
}
