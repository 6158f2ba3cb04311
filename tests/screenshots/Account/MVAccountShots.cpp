// The account screens: the login window (empty, with saved accounts, with the
// account list open), the local account and verification pages on its stack,
// and the profile window of a cloud and of a local account.
#include "Account/MVLoginRootViewController.h"
#include "Account/MVLoginViewController.h"
#include "Account/MVLoginWindowController.h"
#include "Account/MVUserInfoWindowController.h"
#include "Account/MVVerificationViewController.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Database/ZTDAO.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationController.h"
#include "ZTScreenshotRegistry.h"
#include "support/Database/ZTTestDAO.h"

namespace {

// State shared by the shots below: the test database and three accounts, kept in the order they
// are put into the user list.
struct SavedAccounts
{
    ZTTestDAO *db = nullptr;
    QList<ZTUserModelPtr> accounts;
    ZTUserModelPtr cloud;
    ZTUserModelPtr local;
};

// Creates and inserts an account with the same encrypted password; remember decides whether the
// password is kept. The display password and profile photo are set up after the insert.
ZTUserModelPtr addAccount(const QString &name, quint64 type, const QString &phone, bool remember)
{
    auto user = ZTUserModel::newUser();
    user->setType(type);
    user->setName(name);
    user->setPhoneNumber(phone);
    user->setPassword(ZTString::aes128Encrypt(QStringLiteral("secret")));
    user->setIsRememberPassword(remember);
    user->insert();
    user->updateDisplayPassword();
    user->createProfilePhoto();
    return user;
}

// The picture's own database with a few saved accounts; the most recent first.
SavedAccounts &saved()
{
    // Built once under the key "saved-accounts" by the screenshot scope and handed back to later
    // shots.
    return ZTScreenshotScope::shared<SavedAccounts>("saved-accounts", [] {
        auto *state = new SavedAccounts;
        // The database is made and kept by the scope first, before addAccount inserts rows into
        // it.
        state->db = ZTScreenshotScope::keep(new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable}}));
        state->cloud = addAccount(QStringLiteral("Avery Lindqvist"), ZTUserModel::TypeCloud,
                                  QStringLiteral("13812345678"), true);
        state->cloud->setIsRecentUsed(true);
        state->local = addAccount(QStringLiteral("front-desk"), ZTUserModel::TypeLocal, QString(), false);
        const ZTUserModelPtr third = addAccount(QStringLiteral("Maximilian Fitzgerald-Worthington"),
                                                ZTUserModel::TypeLocal, QString(), false);
        state->accounts = {state->cloud, state->local, third};
        // Leaves no user signed in and fills the DAO's user list with the three accounts.
        state->db->dao().setUser(nullptr);
        state->db->dao().userList() = state->accounts;
        return state;
    });
}

MVLoginWindowController *loginWindow(bool withAccounts)
{
    SavedAccounts &accounts = saved();
    // For the empty shot the list is cleared only while the window is built, then refilled below,
    // so other shots still find the accounts.
    if (!withAccounts)
        accounts.db->dao().userList().clear();
    auto *window = KKMake<MVLoginWindowController>();
    accounts.db->dao().userList() = accounts.accounts;
    return window;
}

KKNavigationController *navigationOf(MVLoginWindowController *window)
{
    return window->loginRootViewController()->navController();
}

} // namespace

// Each registration gives the class, the state name, the picture size and a function that builds
// the widget.
static ZTScreenshotRegistrar emptyShot{"MVLoginWindowController", "empty", {700, 400},
                                       [] { return loginWindow(false); }};

static ZTScreenshotRegistrar savedShot{"MVLoginWindowController", "saved-accounts", {700, 400},
                                       [] { return loginWindow(true); }};

static ZTScreenshotRegistrar listShot{"MVLoginWindowController", "list-open", {700, 400}, [] {
    MVLoginWindowController *window = loginWindow(true);
    // Opens the saved-account list as a click on its button would.
    window->loginRootViewController()->loginViewController()->showUserListButtonClicked();
    return window;
}};

static ZTScreenshotRegistrar localShot{"MVLocalAccountViewController", "page", {700, 400}, [] {
    MVLoginWindowController *window = loginWindow(true);
    // Moves the login window to the local account page, as its create button would.
    window->loginRootViewController()->loginViewController()->createLocalButtonClick();
    return window;
}};

static ZTScreenshotRegistrar verificationShot{"MVVerificationViewController", "phone", {700, 400}, [] {
    MVLoginWindowController *window = loginWindow(true);
    // A verification page with 0u and an empty completion, pushed over the login page without
    // animation.
    auto *page = KKMake<MVVerificationViewController>(0u, MVVerificationViewController::Completion());
    page->phoneTextField()->setText(QStringLiteral("13812345678"));
    // setText alone is followed by the page's change handler, so the page shows the state a typed
    // number would give it.
    page->textFieldTextDidChange(page->phoneTextField());
    navigationOf(window)->pushViewController(page, false);
    return window;
}};

static ZTScreenshotRegistrar profileShot{"MVUserInfoWindowController", "cloud-user", {300, 320}, [] {
    SavedAccounts &accounts = saved();
    // The cloud account is signed in only while the window is built, then cleared, so later shots
    // see no signed-in user.
    accounts.db->dao().setUser(accounts.cloud);
    auto *window = KKMake<MVUserInfoWindowController>();
    accounts.db->dao().setUser(nullptr);
    return window;
}};

static ZTScreenshotRegistrar localProfileShot{"MVUserInfoWindowController", "local-user", {300, 320}, [] {
    SavedAccounts &accounts = saved();
    // Same as the cloud profile, with the local account signed in during construction only.
    accounts.db->dao().setUser(accounts.local);
    auto *window = KKMake<MVUserInfoWindowController>();
    accounts.db->dao().setUser(nullptr);
    return window;
}};
