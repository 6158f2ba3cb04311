// Every screen of the program plugged into the shell's table by the name the
// shell opens it with. Each screen area adds its lines here as it lands.
#include "AppScreens.h"

#include "Base/KKTemplateView.h"
#include "FaxPage/MVFavoriteRootViewController.h"
#include "FaxPage/MVFaxRootViewController.h"
#include "Help/ZTHelpWinCtrl.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Settings/MVSettingsViewController.h"
#include "Service/Version/ZTVersion.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "Shell/AppDelegate.h"

namespace AppScreens {

void installDefaults()
{
    // Settings, help and the older main window.
    setPageMaker(QStringLiteral("MVSettingsViewController"), [] { return KKMake<MVSettingsViewController>(); });
    setWindowMaker(QStringLiteral("ZTHelpWinCtrl"), [] { return KKMake<ZTHelpWinCtrl>(); });
    setWindowMaker(QStringLiteral("ZTKernelWinCtrl"), [] { return KKMake<ZTKernelWinCtrl>(); });
    ZTSettingsShellLinks &links = ZTSettingsShellLinks::links();
    links.showLoginWindow = [] { AppDelegate::sharedAppDelegate()->showLoginWindow(); };
    links.showVersionInfo = [](const ZTVersion &version) {
        AppDelegate::sharedAppDelegate()->showUpgradeWindow(version);
    };

    // The fax page and the favourites page of the home window.
    setPageMaker(QStringLiteral("MVFaxRootViewController"), [] { return KKMake<MVFaxRootViewController>(); });
    setPageMaker(QStringLiteral("MVFavoriteRootViewController"),
                 [] { return KKMake<MVFavoriteRootViewController>(); });
}

} // namespace AppScreens
