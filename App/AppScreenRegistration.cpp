// Every screen of the program plugged into the shell's table by the name the
// shell opens it with. Each screen area adds its lines here as it lands.
#include "AppScreens.h"

#include "Account/MVAccountShell.h"
#include "Account/MVChangePasswordViewController.h"
#include "Account/MVLoginWindowController.h"
#include "Account/MVUpgradeAccountPanel.h"
#include "Account/MVUserInfoViewController.h"
#include "Account/MVUserInfoWindowController.h"
#include "Account/ZTLoginWinCtrl.h"
#include "Account/ZTUpgradeAccountVC.h"
#include "Account/ZTUserWinCtrl.h"
#include "Base/KKTemplateView.h"
#include "Compose/MVSendFaxViewController.h"
#include "Compose/MVSendFaxWindowController.h"
#include "Compose/Older/ZTSendFaxWinCtrl.h"
#include "Contacts/MVContactsPickerViewController.h"
#include "Contacts/MVContactsRootViewController.h"
#include "Contacts/Older/ZTContactsViewController.h"
#include "Device/Add/MVAddDeviceWindowController.h"
#include "Device/MVDeviceRootViewController.h"
#include "Device/Older/ZTAddDeviceWinCtrl.h"
#include "Device/Older/ZTDeviceViewController.h"
#include "FaxPage/MVFavoriteRootViewController.h"
#include "FaxPage/MVFaxRootViewController.h"
#include "FaxPage/ZTFavoriteViewCtrl.h"
#include "FaxPage/ZTFaxViewController.h"
#include "FaxViewer/ZTFaxViewerWinCtrl.h"
#include "Help/ZTHelpViewController.h"
#include "Help/ZTHelpWinCtrl.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Settings/MVSettingsViewController.h"
#include "Service/Version/ZTVersion.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "Shell/AppDelegate.h"

#include <QCoreApplication>

namespace AppScreens {

void installDefaults()
{
    // Device administration: the home window's device page.
    setPageMaker(QStringLiteral("MVDeviceRootViewController"), [] { return KKMake<MVDeviceRootViewController>(); });

    // Contacts: the home window's contacts page.
    setPageMaker(QStringLiteral("MVContactsRootViewController"),
                 [] { return KKMake<MVContactsRootViewController>(); });
    // The older main window's contacts page.
    setPageMaker(QStringLiteral("ZTContactsViewController"), [] { return KKMake<ZTContactsViewController>(); });

    // Settings, help and the older main window.
    setPageMaker(QStringLiteral("MVSettingsViewController"), [] { return KKMake<MVSettingsViewController>(); });
    setWindowMaker(QStringLiteral("ZTHelpWinCtrl"), [] { return KKMake<ZTHelpWinCtrl>(); });
    setWindowMaker(QStringLiteral("ZTKernelWinCtrl"), [] { return KKMake<ZTKernelWinCtrl>(); });
    ZTSettingsShellLinks &links = ZTSettingsShellLinks::links();
    links.showLoginWindow = [] { AppDelegate::sharedAppDelegate()->showLoginWindow(); };
    links.showVersionInfo = [](const ZTVersion &version) {
        AppDelegate::sharedAppDelegate()->showUpgradeWindow(version);
    };

    // Account: the login window (start without an automatic login, sign-out)
    // and the profile window of the home window's picture button.
    MVAccountShell &account = MVAccountShell::shared();
    account.showHomeWindow = [] { AppDelegate::sharedAppDelegate()->showHomeWindow(); };
    account.setMainWindowController = [](ZTWindowController *window) {
        AppDelegate::sharedAppDelegate()->setMainWindowController(window);
    };
    account.terminate = [] { QCoreApplication::quit(); };
    account.makeHelpPage = [] { return KKMake<ZTHelpViewController>(); };
    setWindowMaker(QStringLiteral("MVLoginWindowController"), [] { return KKMake<MVLoginWindowController>(); });
    setWindowMaker(QStringLiteral("MVUserInfoWindowController"),
                   [] { return KKMake<MVUserInfoWindowController>(); });
    // The later account steps: completing a new cloud account and a new
    // password after a verified code, and the upgrade sheet on the home window.
    account.makeUserInfoPage = [](const QString &verified, std::function<void(const ZTUserModelPtr &)> completion) {
        return MVUserInfoViewController::initWithAccount(verified, std::move(completion));
    };
    account.makeChangePasswordPage = [](const QString &verified) {
        auto *page = KKMake<MVChangePasswordViewController>();
        page->setAccount(verified);
        return page;
    };
    setSheetPresenter(kUpgradeAccountSheet,
                      [](QWidget *window) { MVUpgradeAccountPanel::beginSheetModalForWindow(window); });
    // The older generation: its login window, the profile window and the
    // upgrade form of the older main window.
    account.showKernelWindow = [] { AppDelegate::sharedAppDelegate()->showOlderMainWindow(); };
    setWindowMaker(QStringLiteral("ZTLoginWinCtrl"), [] { return ZTLoginWinCtrl::createByStoryboard(); });
    setWindowMaker(QStringLiteral("ZTUserWinCtrl"), [] { return KKMake<ZTUserWinCtrl>(); });
    setPageMaker(QStringLiteral("ZTUpgradeAccountVC"), [] { return KKMake<ZTUpgradeAccountVC>(); });

    // Device administration: the add-device window (found on the LAN, or by ID or address).
    setWindowMaker(QStringLiteral("MVAddDeviceWindowController"), [] { return KKMake<MVAddDeviceWindowController>(); });
    // Device administration of the older main window: its device page and add-device window.
    setPageMaker(QStringLiteral("ZTDeviceViewController"), [] { return KKMake<ZTDeviceViewController>(); });
    setWindowMaker(QStringLiteral("ZTAddDeviceWinCtrl"), [] { return KKMake<ZTAddDeviceWinCtrl>(); });
    // The fax page and the favourites page of the home window.
    setPageMaker(QStringLiteral("MVFaxRootViewController"), [] { return KKMake<MVFaxRootViewController>(); });
    setPageMaker(QStringLiteral("MVFavoriteRootViewController"),
                 [] { return KKMake<MVFavoriteRootViewController>(); });
    // The older main window's fax and favourites pages.
    setPageMaker(QStringLiteral("ZTFaxViewController"), [] { return KKMake<ZTFaxViewController>(); });
    setPageMaker(QStringLiteral("ZTFavoriteViewCtrl"), [] { return KKMake<ZTFavoriteViewCtrl>(); });
    // The older fax viewer's own window (older pages, transmission reports, queued faxes).
    setWindowMaker(QStringLiteral("ZTFaxViewerWinCtrl"), [] { return KKMake<ZTFaxViewerWinCtrl>(); });

    // Fax composition: a new compose window for every request (the home
    // window's send button, dropped documents, reply and forward).
    setWindowMaker(QStringLiteral("MVSendFaxWindowController"), [] { return KKMake<MVSendFaxWindowController>(); });
    // Its add-recipients button opens the address book's picker.
    MVSendFaxViewController::contactsPicker() = [](QWidget *anchor, auto completion) {
        MVContactsPickerViewController::showRelativeToView(anchor, std::move(completion));
    };

    // The older main window's compose window (send button, drops, contacts, reply, forward).
    setWindowMaker(QStringLiteral("ZTSendFaxWinCtrl"), [] { return KKMake<ZTSendFaxWinCtrl>(); });
}

} // namespace AppScreens
