// The settings pages, the automatic-export window, the help window and the
// older main window of a signed-in account.
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTHelper.h"
#include "AppScreens.h"
#include "Help/ZTHelpWinCtrl.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Kernel/ZTKernelViewController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "Model/User/ZTUserModel.h"
#include "Settings/MVSettingsViewController.h"
#include "Settings/ZTFaxExportWC.h"
#include "Settings/ZTSettingHeaderView.h"
#include "Settings/ZTSettingsViewController.h"
#include "ZTScreenshotRegistry.h"
#include "support/Database/ZTTestDAO.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// A database with one signed-in account, the picture's own; the update
// check answers "up to date" at once instead of asking the store.
void settingsShotsSignIn()
{
    // The signed-in database is made once per picture under the "signed-in" tag; later calls in
    // the same picture get the same one, and the scope destroys it after the picture is taken.
    ZTScreenshotScope::shared<ZTTestDAO>("signed-in", [] {
        auto *db = new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable}});
        auto user = ZTUserModel::newUser();
        user->setName(QStringLiteral("Avery Lindqvist"));
        // The user is stored with database ID 1.
        user->setDBID(1);
        db->dao().setUser(user);
        return db;
    });
    // The check calls its result at once with Current and no further value, so the header shows
    // "up to date" without asking the store.
    ZTSettingHeaderView::setVersionCheck([](ZTVersion::Result result) {
        result(ZTVersionCheckStatus::Current, std::nullopt);
    });
}

} // namespace

static ZTScreenshotRegistrar exportShot{
    "ZTFaxExportWC", "received-on", {560, 500}, [] {
        settingsShotsSignIn();
        const ZTAutomaticExportConfigurePtr config = ZTAutomaticExportConfigure::sharedConfigured();
        const QString folder = QDir::homePath() + QStringLiteral("/Faxes/Received");
        // The folder is made first; mkpath also succeeds when it already exists.
        QDir().mkpath(folder);
        // Saves the export settings for received faxes with the new folder before the window is
        // made, so the window opens on them.
        config->saveExportReceivedFax(true, false, folder, QString(), 1, 0, true, false, 1, 0, 0, 1);
        return KKMake<ZTFaxExportWC>();
    }};

// The help window needs no account, so no sign-in is done.
static ZTScreenshotRegistrar helpShot{"ZTHelpWinCtrl", "english", {300, 300}, [] {
    return KKMake<ZTHelpWinCtrl>();
}};

static ZTScreenshotRegistrar olderSettingsShot{"ZTSettingsViewController", "up-to-date", {930, 640}, [] {
                                                   settingsShotsSignIn();
                                                   return KKMake<ZTSettingsViewController>();
                                               }};

// The older main window at its own default size, under its menu bar.
static ZTScreenshotRegistrar kernelShot{"ZTKernelWinCtrl", "fax-page", {}, [] {
                                            settingsShotsSignIn();
                                            // The pages the shell plugs into the older main window, as in the program.
                                            AppScreens::installDefaults();
                                            return KKMake<ZTKernelWinCtrl>();
                                        }};

static ZTScreenshotRegistrar kernelSettingsShot{"ZTKernelWinCtrl", "settings-page", {}, [] {
                                                    settingsShotsSignIn();
                                                    AppScreens::installDefaults();
                                                    auto *window = KKMake<ZTKernelWinCtrl>();
                                                    ZTKernelViewController *root = window->kernelViewController();
                                                    // Opens the page behind the last menu button, so
                                                    // this picture depends on the order of the buttons.
                                                    root->menuButtonClicked(root->menuButtons().last());
                                                    return window;
                                                }};

// The home window keeps its own size, because the registered size is empty.
static ZTScreenshotRegistrar settingsShot{"MVSettingsViewController", "in-home-window", {}, [] {
                                              settingsShotsSignIn();
                                              AppScreens::installDefaults();
                                              auto *home = KKMake<MVHomeWindowController>();
                                              // Switches the home window to its settings page
                                              // before it is shown.
                                              home->rootViewController()->showPageWithType(
                                                  MVHomeRootViewController::SettingsPage);
                                              return home;
                                          }};

// The settings page alone, in a window 430 high.
static ZTScreenshotRegistrar settingsShortShot{"MVSettingsViewController", "short-window", {900, 430}, [] {
                                                   settingsShotsSignIn();
                                                   auto *page = KKMake<MVSettingsViewController>();
                                                   return page;
                                               }};
