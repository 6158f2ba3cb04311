// The later account steps on the login window's stack (completing a new
// cloud account, a new password) and the upgrade sheet of the home window:
// each empty, filled, busy and with an error.
#include "Account/MVChangePasswordViewController.h"
#include "Account/MVLoginRootViewController.h"
#include "Account/MVLoginWindowController.h"
#include "Account/MVUpgradeAccountPanel.h"
#include "Account/MVUpgradeAccountViewController.h"
#include "Account/MVUserInfoViewController.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Navigation/MVNavigationController.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "HUD/KKProgressHUD.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationController.h"
#include "ZTScreenshotRegistry.h"
#include "support/Database/ZTTestDAO.h"

#include <QLabel>

namespace {

ZTTestDAO &database()
{
    // The picture's own database.
    return ZTScreenshotScope::shared<ZTTestDAO>("accounts", [] {
        // A database with only the User table, created by ZTUserModel::initTable.
        return new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable}});
    });
}

// The login window with `page` pushed over the login page.
QWidget *onLoginStack(KKPage *page)
{
    // Called only so the shared database exists before the window reads from it.
    database();
    auto *window = KKMake<MVLoginWindowController>();
    // Pushed without animation, so the page is already in place when the picture is taken.
    window->loginRootViewController()->navController()->pushViewController(page, false);
    return window;
}

void fillUserInfo(MVUserInfoViewController *page)
{
    page->nameTextField()->setText(QStringLiteral("Avery Lindqvist"));
    page->passwordTextField()->setText(QStringLiteral("correct horse"));
    page->confirmPasswordTextField()->setText(QStringLiteral("correct horse"));
    // Both password fields hold the same text; the change handler is then called with nullptr so
    // the page takes up the new values.
    page->textFieldTextDidChange(nullptr);
}

void fillPasswords(MVChangePasswordViewController *page)
{
    page->passwordTextField()->setText(QStringLiteral("correct horse"));
    page->confirmPasswordTextField()->setText(QStringLiteral("correct horse"));
    // Same as fillUserInfo, without the name field.
    page->textFieldTextDidChange(nullptr);
}

// The sheet on its own, as it stands on the home window.
MVUpgradeAccountPanel *upgradeSheet()
{
    // The sheet has no parent. notifyDidAppear makes its navigation treat the root page as shown.
    auto *panel = new MVUpgradeAccountPanel(nullptr);
    panel->upgradeAccountNavigationController()->notifyDidAppear();
    return panel;
}

void fillPhone(MVUpgradeAccountViewController *page, const QString &code)
{
    page->phoneTextField()->setText(QStringLiteral("13812345678"));
    // Each field is set and then reported to the page in turn, phone before code.
    page->textFieldTextDidChange(page->phoneTextField());
    page->smsCodeTextField()->setText(code);
    page->textFieldTextDidChange(page->smsCodeTextField());
}

void showHUDText(QWidget *host, const QString &text)
{
    // Shown for the picture: the delayed hide never comes.
    KKProgressHUD::setScheduler([](int, std::function<void()>) {});
    auto *hud = KKProgressHUD::hud<MVProgressHUD>();
    hud->setMode(KKProgressHUDModeText);
    hud->label()->setText(text);
    hud->addedTo(host, false);
    KKProgressHUD::setScheduler({});
}

} // namespace

static ZTScreenshotRegistrar userInfoEmpty{"MVUserInfoViewController", "empty", {700, 400}, [] {
    // The account page for the phone number with an empty completion, over the login page.
    return onLoginStack(MVUserInfoViewController::initWithAccount(QStringLiteral("13812345678"), {}));
}};

static ZTScreenshotRegistrar userInfoFilled{"MVUserInfoViewController", "filled", {700, 400}, [] {
    auto *page = MVUserInfoViewController::initWithAccount(QStringLiteral("13812345678"), {});
    fillUserInfo(page);
    return onLoginStack(page);
}};

static ZTScreenshotRegistrar userInfoBusy{"MVUserInfoViewController", "busy", {700, 400}, [] {
    auto *page = MVUserInfoViewController::initWithAccount(QStringLiteral("13812345678"), {});
    fillUserInfo(page);
    QWidget *window = onLoginStack(page);
    // Interaction is turned off and the confirm button set to loading after the page is on the
    // stack, giving the waiting-for-the-service look.
    page->setUserInteractionEnabled(false);
    page->confirmButton()->setLoading(true);
    return window;
}};

static ZTScreenshotRegistrar changePasswordEmpty{"MVChangePasswordViewController", "empty", {700, 400}, [] {
    return onLoginStack(KKMake<MVChangePasswordViewController>());
}};

static ZTScreenshotRegistrar changePasswordFilled{"MVChangePasswordViewController", "filled", {700, 400}, [] {
    auto *page = KKMake<MVChangePasswordViewController>();
    fillPasswords(page);
    return onLoginStack(page);
}};

static ZTScreenshotRegistrar changePasswordError{"MVChangePasswordViewController", "error", {700, 400}, [] {
    auto *page = KKMake<MVChangePasswordViewController>();
    fillPasswords(page);
    QWidget *window = onLoginStack(page);
    // The service's refusal, as the page shows it: an alert over the window.
    window->resize(700, 400);
    window->show();
    // The alert text comes from ZTUserModel::errorString.
    ZTAskAlert::presentToWindowWithTitle(window, ZTUserModel::errorString(2));
    return window;
}};

static ZTScreenshotRegistrar upgradeEmpty{"MVUpgradeAccountPanel", "empty", {450, 330}, [] { return upgradeSheet(); }};

static ZTScreenshotRegistrar upgradeFilled{"MVUpgradeAccountPanel", "phone-filled", {450, 330}, [] {
    MVUpgradeAccountPanel *panel = upgradeSheet();
    MVUpgradeAccountViewController *page = panel->upgradeAccountViewController();
    fillPhone(page, QStringLiteral("482913"));
    // Starts the code field's countdown, as after a code has been sent.
    page->smsCodeTextField()->startCountDown();
    return panel;
}};

static ZTScreenshotRegistrar upgradeEmail{"MVUpgradeAccountPanel", "email", {450, 330}, [] {
    MVUpgradeAccountPanel *panel = upgradeSheet();
    MVUpgradeAccountViewController *page = panel->upgradeAccountViewController();
    // Selects segment 1 and then calls the click handler, so the page switches to the email form
    // as a click would.
    page->segmentedControl()->setSelectedSegment(1);
    page->segmentedControlClick();
    page->emailTextField()->setText(QStringLiteral("avery@lindqvist.example"));
    page->textFieldTextDidChange(page->emailTextField());
    return panel;
}};

static ZTScreenshotRegistrar upgradeError{"MVUpgradeAccountPanel", "wrong-code", {450, 330}, [] {
    MVUpgradeAccountPanel *panel = upgradeSheet();
    MVUpgradeAccountViewController *page = panel->upgradeAccountViewController();
    // A filled phone and code with a HUD message over the page.
    fillPhone(page, QStringLiteral("000000"));
    showHUDText(page, ZTUserModel::errorString(1004));
    return panel;
}};

static ZTScreenshotRegistrar upgradeUserInfo{"MVUpgradeAccountPanel", "user-info", {450, 330}, [] {
    MVUpgradeAccountPanel *panel = upgradeSheet();
    // A new user with an empty string and completion, pushed onto the sheet's own navigation
    // rather than the login window's.
    auto *info = MVUserInfoViewController::initWithUpgradeUser(ZTUserModel::newUser(), QString(), {});
    fillUserInfo(info);
    panel->upgradeAccountNavigationController()->pushViewController(info, false);
    return panel;
}};

// --- The older generation

#include "Account/ZTAccountPushView.h"
#include "Account/ZTLoginViewController.h"
#include "Account/ZTLoginWinCtrl.h"
#include "Account/ZTRegisterViewController.h"
#include "Account/ZTResetPasswordViewController.h"
#include "Account/ZTUpgradeAccountVC.h"
#include "Account/ZTUserInfoViewController.h"
#include "Account/ZTUserWinCtrl.h"
#include "Account/ZTVerifyCodeForm.h"
#include "Account/ZTVerifyViewController.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTView.h"
#include "Expand/Crypto/ZTCrypto.h"

namespace {

// Like addAccount, but always remembers the password and also takes an email and the recent flag.
ZTUserModelPtr savedAccount(const QString &name, quint64 type, const QString &phone, const QString &email,
                            bool recent)
{
    auto user = ZTUserModel::newUser();
    user->setType(type);
    user->setName(name);
    user->setPhoneNumber(phone);
    user->setEmail(email);
    user->setPassword(ZTString::aes128Encrypt(QStringLiteral("secret")));
    user->setIsRememberPassword(true);
    user->setIsRecentUsed(recent);
    user->insert();
    user->updateDisplayPassword();
    user->createProfilePhoto();
    return user;
}

// The older login window; with saved accounts (the first most recent) when asked.
ZTLoginWinCtrl *olderLogin(bool withAccounts)
{
    // Each call inserts three new accounts into the shared database, even for the empty window.
    // The user list is cleared and then filled only when withAccounts is set.
    ZTTestDAO &db = database();
    const QList<ZTUserModelPtr> accounts = {
        savedAccount(QStringLiteral("Avery Lindqvist"), ZTUserModel::TypeCloud, QStringLiteral("13812345678"),
                     QString(), true),
        savedAccount(QStringLiteral("front-desk"), ZTUserModel::TypeLocal, QString(), QString(), false),
        savedAccount(QStringLiteral("Maximilian Fitzgerald-Worthington"), ZTUserModel::TypeLocal, QString(),
                     QString(), false)};
    db.dao().userList().clear();
    if (withAccounts)
        db.dao().userList() = accounts;
    // The window is built only after the user list is set.
    return ZTLoginWinCtrl::createByStoryboard();
}

// The older login window with saved accounts and page pushed into the login view's right view.
template<class Page>
QWidget *olderLoginWith(Page *page)
{
    ZTLoginWinCtrl *window = olderLogin(true);
    ZTAccountPushView::push(page, window->loginViewController()->rightView());
    return window;
}

// The logged-in account of the older profile window and upgrade form.
ZTUserModelPtr signedIn(quint64 type)
{
    // A cloud account with a phone, or a local one with an email, set as the DAO user. The user is
    // returned as the DAO reports it.
    ZTTestDAO &db = database();
    const ZTUserModelPtr user =
        type == ZTUserModel::TypeCloud
            ? savedAccount(QStringLiteral("Avery Lindqvist"), ZTUserModel::TypeCloud, QStringLiteral("13812345678"),
                           QString(), true)
            : savedAccount(QStringLiteral("front-desk"), ZTUserModel::TypeLocal, QString(),
                           QStringLiteral("desk@lindqvist.example"), true);
    db.dao().setUser(user);
    return db.dao().user();
}

} // namespace

// The older windows use 720 by 440 pictures.
static ZTScreenshotRegistrar olderLoginEmpty{"ZTLoginWinCtrl", "empty", {720, 440}, [] { return olderLogin(false); }};

static ZTScreenshotRegistrar olderLoginSaved{"ZTLoginWinCtrl", "saved-accounts", {720, 440},
                                             [] { return olderLogin(true); }};

static ZTScreenshotRegistrar olderLoginList{"ZTLoginWinCtrl", "list-open", {720, 440}, [] {
    ZTLoginWinCtrl *window = olderLogin(true);
    window->loginViewController()->showUserListButtonClicked();
    return window;
}};

static ZTScreenshotRegistrar olderVerify{"ZTVerifyViewController", "phone", {720, 440}, [] {
    // Title key, false and an empty completion; the filled phone and code are applied through the
    // form's changed().
    auto *page = ZTVerifyViewController::createWithTitleKey(QStringLiteral("action_register_cloud_account"), false, {});
    page->form()->accountTextField()->setText(QStringLiteral("13812345678"));
    page->form()->codeTextField()->setText(QStringLiteral("482913"));
    page->form()->changed();
    return olderLoginWith(page);
}};

static ZTScreenshotRegistrar olderVerifyCounting{"ZTVerifyViewController", "counting-down", {720, 440}, [] {
    auto *page = ZTVerifyViewController::createWithTitleKey(QStringLiteral("text_change_password"), true, {});
    // Segment 1 and its handler switch the form to email before the address is set and the
    // countdown starts.
    page->form()->typeSelector()->setSelectedSegment(1);
    page->form()->typeSelectorValueChanged();
    page->form()->accountTextField()->setText(QStringLiteral("avery@lindqvist.example"));
    page->form()->countDown();
    return olderLoginWith(page);
}};

static ZTScreenshotRegistrar olderReset{"ZTResetPasswordViewController", "filled", {720, 440}, [] {
    auto *page = KKMake<ZTResetPasswordViewController>();
    page->enterPwdTextField()->setText(QStringLiteral("correct horse"));
    page->enterPwdAgainTextField()->setText(QStringLiteral("correct horse"));
    // The change handler is called with nullptr after both password fields are set.
    page->textFieldDidChange(nullptr);
    return olderLoginWith(page);
}};

static ZTScreenshotRegistrar olderRegister{"ZTRegisterViewController", "empty", {720, 440},
                                           [] { return olderLoginWith(KKMake<ZTRegisterViewController>()); }};

static ZTScreenshotRegistrar olderUserInfo{"ZTUserInfoViewController", "filled", {720, 440}, [] {
    // A user made with make_shared and never inserted, carrying only a phone number.
    auto user = std::make_shared<ZTUserModel>();
    user->setPhoneNumber(QStringLiteral("13812345678"));
    auto *page = ZTUserInfoViewController::createWithUser(user, {});
    page->nicknameTextField()->setText(QStringLiteral("Avery Lindqvist"));
    page->enterPwdTextField()->setText(QStringLiteral("correct horse"));
    page->enterPwdAgainTextField()->setText(QStringLiteral("correct horse"));
    page->textFieldDidChange(nullptr);
    return olderLoginWith(page);
}};

static ZTScreenshotRegistrar olderUpgrade{"ZTUpgradeAccountVC", "over-window", {900, 560}, [] {
    // A signed-in local account is set up first. The form is then shown over a plain 900 by 560
    // widget with a filled background.
    signedIn(ZTUserModel::TypeLocal);
    auto *window = new QWidget;
    window->resize(900, 560);
    window->setAutoFillBackground(true);
    ZTUpgradeAccountVC::showAtViewController(window);
    return window;
}};

static ZTScreenshotRegistrar olderUpgradeFilled{"ZTUpgradeAccountVC", "filled", {900, 560}, [] {
    signedIn(ZTUserModel::TypeLocal);
    auto *window = new QWidget;
    window->resize(900, 560);
    window->setAutoFillBackground(true);
    // showAtViewController returns the form, so its fields can be filled after it is shown.
    ZTUpgradeAccountVC *form = ZTUpgradeAccountVC::showAtViewController(window);
    form->form()->accountTextField()->setText(QStringLiteral("13812345678"));
    form->form()->codeTextField()->setText(QStringLiteral("482913"));
    form->form()->changed();
    // Starts the code countdown after the filled state has been reported.
    form->form()->countDown();
    return window;
}};

static ZTScreenshotRegistrar olderProfileLocal{"ZTUserWinCtrl", "local-user", {320, 170}, [] {
    signedIn(ZTUserModel::TypeLocal);
    auto *window = KKMake<ZTUserWinCtrl>();
    // The user is signed in only while the window is built.
    database().dao().setUser(nullptr);
    return window;
}};

// The cloud profile picture is 130 high, against 170 for the local one.
static ZTScreenshotRegistrar olderProfileCloud{"ZTUserWinCtrl", "cloud-user", {320, 130}, [] {
    signedIn(ZTUserModel::TypeCloud);
    auto *window = KKMake<ZTUserWinCtrl>();
    database().dao().setUser(nullptr);
    return window;
}};
