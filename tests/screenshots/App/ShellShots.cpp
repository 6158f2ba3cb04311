// The shell's windows: the home window of a signed-in account and the update window.
#include "AppScreens.h"
#include "Database/ZTDAO.h"
#include "Home/MVHomeWindowController.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Version/ZTVersion.h"
#include "Update/ZTUpdateAppWinCtrl.h"
#include "ZTScreenshotRegistry.h"
#include "support/Database/ZTTestDAO.h"

namespace {

// A database with one signed-in account, the picture's own.
void signIn()
{
    ZTScreenshotScope::shared<ZTTestDAO>("signed-in", [] {
        auto *db = new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable}});
        auto user = ZTUserModel::newUser();
        user->setName(QStringLiteral("Avery Lindqvist"));
        user->setDBID(1);
        db->dao().setUser(user);
        return db;
    });
}

} // namespace

// At the window's own default size (its menu bar over the content), with
// the pages the shell plugs in, as the program shows it.
static ZTScreenshotRegistrar homeShot{"MVHomeWindowController", "fax-page", {}, [] {
    signIn();
    AppScreens::installDefaults();
    return KKMake<MVHomeWindowController>();
}};

static ZTScreenshotRegistrar updateShot{"ZTUpdateAppWinCtrl", "new-version", {520, 360}, [] {
    auto *window = KKMake<ZTUpdateAppWinCtrl>();
    ZTVersion version;
    version.setVersion(QStringLiteral("2.4.0"));
    version.setReleaseNotes(QStringLiteral(
        "What's new:\n\n- The inbox pages faster on large fax servers.\n- Cover pages keep their fonts when printed.\n"
        "- Fixed: a fax sent to several recipients could show the wrong server."));
    version.setAppStoreURL(QUrl(QStringLiteral("https://merova.example/download")));
    window->setVersion(version);
    return window;
}};
