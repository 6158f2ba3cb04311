/*
 * Runs the login page: account and password fields, a drop-down list of saved accounts, remember
 * and auto-login checkboxes, and links to the password reset, cloud sign-up, local account,
 * language and help pages. One working user model, m_user, holds what the controls show: setUser
 * replaces it and updateUserInfo copies it into the controls, while typing, the checkboxes and
 * list picks change it. A login fills the model from the controls, disables the page and waits for
 * the model's asynchronous callback, which either shows an error or opens the home window and
 * closes this one. Saved-account events arrive through callbacks registered in initCallbacks, and
 * layout is redone on each resize and language change.
 */
#include "Account/MVLoginViewController.h"
#include "Account/ZTLoginHelpPopover.h"
#include "Account/ZTLoginUserRules.h"

#include "Account/MVAccountShell.h"
#include "Account/MVLocalAccountViewController.h"
#include "Account/MVUserListTableViewCell.h"
#include "Account/MVUserListView.h"
#include "Account/MVVerificationViewController.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVButton.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTColorFunctions.h"
#include "Convenience/KKControls.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "HUD/KKProgressHUD.h"
#include "Imaging/ZTImage.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationController.h"
#include "Account/MVLoginWindowController.h"

#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPhotoTop = 50;
constexpr int kPhotoSide = 85;
constexpr int kOptionHeight = 40;
constexpr int kEdge = 10;

// Returns a centred label showing the named image scaled to fit 16 by 16 while keeping its aspect
// ratio.
QLabel *iconView(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap::fromImage(
        ZTImage::imageNamed(name).image().scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return label;
}

// Returns a button whose title uses the given pixel size.
MVButton *smallButton(QWidget *parent, int pixelSize)
{
    auto *button = new MVButton(parent);
    QFont font = button->font();
    font.setPixelSize(pixelSize);
    button->setTitleFont(font);
    return button;
}

} // namespace

MVLoginViewController::MVLoginViewController(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("MVLoginViewController"));
}

// The option area has two columns, each as wide as the widest option; negative widths count as 0
// and the result is never narrower than a field. Widths 90, 120, 100 and 80 give 240; if every
// width is at most 115, the result is kFieldWidth.
int MVLoginViewController::optionAreaWidth(const QList<int> &optionWidths)
{
    int widest = 0;
    for (int width : optionWidths)
        widest = qMax(widest, qMax(0, width));
    return qMax(kFieldWidth, widest * 2);
}

// --- Building

void MVLoginViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    setAutoFillBackground(true);

    m_languageButton = smallButton(this, 11);
    m_languageButton->setObjectName(QStringLiteral("languageButton"));
    connect(m_languageButton, &QAbstractButton::clicked, this, &MVLoginViewController::languageButtonClick);

    m_profilePhotoButton = new ZTProfilePicBtn(this);
    // An empty picture shows until a user is set.
    m_profilePhotoButton->setUpEmptyProfilePicture();

    m_accountTextField = KKMake<MVTextField>(this);
    m_accountTextField->setObjectName(QStringLiteral("accountTextField"));
    m_accountTextField->setLeftView(iconView(QStringLiteral("login_account"), m_accountTextField));
    m_accountTextField->setLeftViewSize(QSizeF(16, 16));
    m_accountTextField->setSpacingBetweenTextFieldAndLeftView(8);
    // The drop-down toggle lives inside the account field as its right view, so it moves with the
    // field.
    m_showUserListButton = new QToolButton(m_accountTextField);
    m_showUserListButton->setObjectName(QStringLiteral("showUserListButton"));
    m_showUserListButton->setAutoRaise(true);
    m_showUserListButton->setCursor(Qt::PointingHandCursor);
    m_showUserListButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_showUserListButton->setIcon(
        QIcon(QPixmap::fromImage(ZTImage::imageNamed(QStringLiteral("base_arrow_down_small")).image())));
    m_showUserListButton->setIconSize(QSize(16, 16));
    connect(m_showUserListButton, &QToolButton::clicked, this, &MVLoginViewController::showUserListButtonClicked);
    m_accountTextField->setRightView(m_showUserListButton);
    m_accountTextField->setRightViewSize(QSizeF(16, 16));
    m_accountTextField->setSpacingBetweenTextFieldAndRightView(6);
    m_accountTextField->setDelegate(this);

    m_passwordTextField = KKMake<MVPasswordTextField>(this);
    m_passwordTextField->setObjectName(QStringLiteral("passwordTextField"));
    m_passwordTextField->setLeftView(iconView(QStringLiteral("login_password"), m_passwordTextField));
    m_passwordTextField->setLeftViewSize(QSizeF(16, 16));
    m_passwordTextField->setSpacingBetweenTextFieldAndLeftView(8);
    m_passwordTextField->setDelegate(this);
    // Tab goes between the inner line edits, not the wrapper widgets.
    QWidget::setTabOrder(m_accountTextField->textField(), m_passwordTextField->textField());

    // Holds the four options in two columns; its width comes from updateContainerViewConstraints.
    m_containerView = new QWidget(this);
    m_rememberButton = new MVCheckBox(m_containerView);
    m_rememberButton->setObjectName(QStringLiteral("rememberButton"));
    m_autoLoginButton = new MVCheckBox(m_containerView);
    m_autoLoginButton->setObjectName(QStringLiteral("autoLoginButton"));
    m_forgetButton = new MVButton(m_containerView);
    m_forgetButton->setObjectName(QStringLiteral("forgetButton"));
    m_createCloudButton = new MVButton(m_containerView);
    m_createCloudButton->setObjectName(QStringLiteral("createCloudButton"));
    connect(m_rememberButton, &QAbstractButton::clicked, this, &MVLoginViewController::rememberButtonClick);
    connect(m_autoLoginButton, &QAbstractButton::clicked, this, &MVLoginViewController::autoLoginButtonClick);
    connect(m_forgetButton, &QAbstractButton::clicked, this, &MVLoginViewController::forgetButtonClick);
    connect(m_createCloudButton, &QAbstractButton::clicked, this, &MVLoginViewController::createCloudButtonClick);

    m_moreButton = smallButton(this, 11);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    connect(m_moreButton, &QAbstractButton::clicked, this, &MVLoginViewController::moreButtonClick);
    m_createLocalButton = smallButton(this, 11);
    m_createLocalButton->setObjectName(QStringLiteral("createLocalButton"));
    connect(m_createLocalButton, &QAbstractButton::clicked, this, &MVLoginViewController::createLocalButtonClick);

    // Reparented before the login button and the list are made, so those later children stack
    // above the blocker.
    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();

    m_loginButton = new MVConfirmButton(this);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    connect(m_loginButton, &QAbstractButton::clicked, this, &MVLoginViewController::loginButtonClick);
    // While a login runs the spinning button's clicks do nothing.
    connect(m_loginButton, &MVConfirmButton::cancelClicked, this, [] {});

    // Made last and hidden; it opens only from the toggle button.
    m_userListView = KKMake<MVUserListView>(this);
    m_userListView->hide();
    // However the list opens or closes, what it covers follows.
    m_userListView->installEventFilter(this);
}

void MVLoginViewController::initConstraints()
{
    const int w = width();
    const int centerX = (w - kFieldWidth) / 2;
    // Sized to its text first so its right edge can sit kEdge from the page's right edge.
    m_languageButton->adjustSize();
    m_languageButton->move(w - kEdge - m_languageButton->width(), kEdge);
    m_profilePhotoButton->setGeometry((w - kPhotoSide) / 2, kPhotoTop, kPhotoSide, kPhotoSide);
    // The column runs downward from the photo: with photo top 50 and side 85 the account field is
    // at 155, the password at 165 + h, the login button at 175 + 2h and the options at 195 + 3h,
    // where h is kFieldHeight.
    const int accountY = kPhotoTop + kPhotoSide + 20;
    m_accountTextField->setGeometry(centerX, accountY, kFieldWidth, kFieldHeight);
    const int passwordY = accountY + kFieldHeight + 10;
    m_passwordTextField->setGeometry(centerX, passwordY, kFieldWidth, kFieldHeight);
    const int loginY = passwordY + kFieldHeight + 10;
    m_loginButton->setGeometry(centerX, loginY, kFieldWidth, kFieldHeight);
    const int containerY = loginY + kFieldHeight + 20;
    m_containerView->setGeometry((w - m_containerWidth) / 2, containerY, m_containerWidth, kOptionHeight);
    m_rememberButton->move(0, 0);
    // The auto-login box and the create-cloud link are bottom-aligned in the 40-high area, and the
    // remember box and the forget link are top-aligned, giving two rows.
    m_autoLoginButton->move(0, kOptionHeight - m_autoLoginButton->height());
    m_forgetButton->move(m_containerWidth - m_forgetButton->width(), 0);
    m_createCloudButton->move(m_containerWidth - m_createCloudButton->width(),
                              kOptionHeight - m_createCloudButton->height());
    m_moreButton->adjustSize();
    // The more button goes in the bottom-left corner and the local-account button in the
    // bottom-right, each kEdge from the edges.
    m_moreButton->move(kEdge, height() - kEdge - m_moreButton->height());
    m_createLocalButton->adjustSize();
    m_createLocalButton->move(w - kEdge - m_createLocalButton->width(),
                              height() - kEdge - m_createLocalButton->height());
    disabledUserInteractionView()->setGeometry(rect());
    // The list hangs from the account field, so it follows every layout.
    layoutUserList();
}

void MVLoginViewController::layoutUserList()
{
    const QRect account = m_accountTextField->geometry();
    // QRect::bottom() is the last row inside the field, so bottom() + 2 leaves a one-pixel gap
    // below it.
    m_userListView->setGeometry(account.x(), account.bottom() + 1 + 1, account.width(), m_listHeight);
    updateCoveredOptions();
}

void MVLoginViewController::updateCoveredOptions()
{
    // The option area is wider than the open list over it: rather than
    // show the ends of its words at the list's sides, it steps aside
    // while the list is open (the list blocks it anyway).
    const bool covered = !m_userListView->isHidden()
        && m_userListView->geometry().intersects(m_containerView->geometry());
    m_containerView->setVisible(!covered);
}

bool MVLoginViewController::eventFilter(QObject *watched, QEvent *event)
{
    // ShowToParent and HideToParent arrive for every explicit show or hide of the list, whichever
    // method caused it.
    if (watched == m_userListView && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        updateCoveredOptions();
    return MVBaseViewController::eventFilter(watched, event);
}

void MVLoginViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    initConstraints();
}

void MVLoginViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    // Registers four handlers: the saved list changed, an account was picked, a delete was
    // requested, and an account was created.
    ZTLoginUserRules::observeSavedAccounts(
        this, [this] { updateUserList(); }, [this](const QVariant &user) { selectedUser(user); },
        [this](const QVariant &user) { shouldDeleteUser(user); }, [this](const QVariant &user) { userDidCreate(user); });
    ZTObject::observeNotification(this, kMVLoginViewControllerClickEnterKeyNotification,
                                  [this](const ZTNotification &) {
                                      // Return on a page pushed over this one is not a login.
                                      KKNavigationController *navigation = navigationController();
                                      // With no navigation controller, or with this page on top,
                                      // Return logs in.
                                      if (!navigation || navigation->topViewController() == this)
                                          loginButtonClick();
                                  });
}

void MVLoginViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    m_languageButton->setText(ZTLocalizedString(QStringLiteral("text_language")));
    m_accountTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_phone_number_or_email")));
    m_passwordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    m_showUserListButton->setToolTip(ZTLocalizedString(QStringLiteral("action_show_saved_accounts")));
    m_profilePhotoButton->setToolTip(ZTLocalizedString(QStringLiteral("text_account_picture")));
    m_loginButton->setText(ZTLocalizedString(QStringLiteral("action_sign_in")));
    m_rememberButton->setText(ZTLocalizedString(QStringLiteral("text_remember_password")));
    m_autoLoginButton->setText(ZTLocalizedString(QStringLiteral("text_automatic_login")));
    m_forgetButton->setText(ZTLocalizedString(QStringLiteral("text_forget_password")));
    m_createCloudButton->setText(ZTLocalizedString(QStringLiteral("action_register_cloud_account")));
    m_moreButton->setText(ZTLocalizedString(QStringLiteral("text_more")));
    m_createLocalButton->setText(ZTLocalizedString(QStringLiteral("action_create_local_account")));
    m_createLocalButton->setToolTip(ZTLocalizedString(QStringLiteral("tips_local_account_note")));
    // Option widths change with the language, so the option area is resized.
    updateContainerViewConstraints();
}

void MVLoginViewController::updateContainerViewConstraints()
{
    QList<int> widths;
    for (QWidget *option : {static_cast<QWidget *>(m_rememberButton), static_cast<QWidget *>(m_autoLoginButton),
                            static_cast<QWidget *>(m_forgetButton), static_cast<QWidget *>(m_createCloudButton)}) {
        // Each option is sized to its new text before its width is collected.
        option->adjustSize();
        widths << option->width();
    }
    m_containerWidth = optionAreaWidth(widths);
    // A new container width needs a full relayout.
    initConstraints();
}

void MVLoginViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
}

void MVLoginViewController::didBuild()
{
    MVBaseViewController::didBuild();
    // The working user and the list are set up only once the page is built.
    setUpUserList();
}

void MVLoginViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    // Ends any editing, so no field is in edit mode when the page appears.
    KKControls::endEditing(this);
}

// --- The working account

void MVLoginViewController::setUser(const ZTUserModelPtr &user)
{
    // A null user gives a fresh empty model. The flag is cleared so a remembered password shows as
    // stored until the user starts typing in the field.
    m_user = user ? user->copy() : std::make_shared<ZTUserModel>();
    m_user->setIsUseDisplayPwd(false);
    updateUserInfo();
}

void MVLoginViewController::updateUserInfo()
{
    // Left alone when it already matches, so a name the user is typing is not rewritten.
    if (m_accountTextField->text() != m_user->name())
        m_accountTextField->setText(m_user->name());
    // The stored password appears only when the account remembers it; otherwise the field is
    // emptied.
    m_passwordTextField->setText(m_user->isRememberPassword() ? m_user->displayPassword() : QString());
    m_autoLoginButton->setChecked(m_user->isAutoLogin());
    m_rememberButton->setChecked(m_user->isRememberPassword());
    ZTLoginUserRules::showProfilePicture(m_profilePhotoButton, *m_user);
    updateLoginButtonState();
    // The reveal button is hidden while the field holds a saved account's stored password
    // (non-zero DBID). It is shown for a new model with DBID 0 and for typed passwords.
    m_passwordTextField->setHiddenSecureButton(!m_user->isUseDisplayPwd() && m_user->DBID() != 0);
}

void MVLoginViewController::setUpUserList()
{
    // Starts from an empty model so the controls have a user even when no recent account exists.
    setUser(std::make_shared<ZTUserModel>());
    loadedUserList();
}

void MVLoginViewController::loadedUserList()
{
    // With no recent user, the empty model stays.
    if (const ZTUserModelPtr recent = ZTLoginUserRules::recentUser())
        setUser(recent);
    updateUserList();
    updateLoginButtonState();
}

void MVLoginViewController::updateUserList()
{
    const QList<ZTUserModelPtr> users = ZTDAO::DAO().userList();
    m_userListView->setUserList(users);
    // An empty list closes the drop-down and keeps the old list height.
    if (users.isEmpty()) {
        m_userListView->hide();
        return;
    }
    // The list height follows the number of saved accounts, and the list is relaid out under the
    // field.
    m_listHeight = MVUserListView::heightForCount(users.size());
    layoutUserList();
}

void MVLoginViewController::updateLoginButtonState()
{
    // Both fields must be non-empty; the password is not checked here.
    m_loginButton->setEnabled(!m_accountTextField->text().isEmpty() && !m_passwordTextField->text().isEmpty());
}

// --- Text fields

void MVLoginViewController::textFieldDidBeginEditing(KKTextField *textField)
{
    // Acts only on the first edit of a password field that still holds a stored password.
    if (textField != m_passwordTextField || m_user->isUseDisplayPwd())
        return;
    // From now on the typed text is the password.
    m_passwordTextField->setText(QString());
    m_user->setIsUseDisplayPwd(true);
    m_passwordTextField->setHiddenSecureButton(false);
    // The field is now empty, so the login button state is refreshed.
    textFieldTextDidChange(m_passwordTextField);
}

void MVLoginViewController::textFieldTextDidChange(KKTextField *textField)
{
    if (textField == m_accountTextField) {
        // A typed name may switch the working model to another saved account; a null result keeps
        // the current one.
        if (const ZTUserModelPtr other = ZTLoginUserRules::userForTypedName(m_user, m_accountTextField->text()))
            setUser(other);
    }
    updateLoginButtonState();
}

bool MVLoginViewController::textFieldShouldReturn(KKTextField *)
{
    // Return does nothing while the login button is disabled.
    if (m_loginButton->isEnabled())
        loginButtonClick();
    return true;
}

// --- Options

void MVLoginViewController::rememberButtonClick()
{
    m_user->setIsRememberPassword(m_rememberButton->isChecked());
    // Unchecking may make the rules forget the stored password; only then are the field cleared,
    // the reveal button shown and the login button refreshed.
    if (!m_user->isRememberPassword() && ZTLoginUserRules::forgetPassword(m_user)) {
        m_passwordTextField->setText(QString());
        m_passwordTextField->setHiddenSecureButton(false);
        updateLoginButtonState();
    }
    // The auto-login box is re-read from the model after the change.
    m_autoLoginButton->setChecked(m_user->isAutoLogin());
}

void MVLoginViewController::autoLoginButtonClick()
{
    // The rules apply the choice to the model, and the remember box then mirrors the model.
    ZTLoginUserRules::setAutoLogin(m_user, m_autoLoginButton->isChecked());
    m_rememberButton->setChecked(m_user->isRememberPassword());
}

// --- Login

void MVLoginViewController::loginButtonClick()
{
    // One login at a time: Return and clicks during a login are ignored.
    if (m_loggingIn || !m_loginButton->isEnabled())
        return;
    // Editing is ended before the controls are read.
    KKControls::endEditing(this);
    m_loggingIn = true;
    setUserInteractionEnabled(false);
    m_loginButton->setLoading(true);

    const QString password = m_passwordTextField->text();
    // Text the user typed is the password, never the stored one.
    if (!m_user->isUseDisplayPwd() && (m_user->DBID() == 0 || password != m_user->displayPassword()))
        m_user->setIsUseDisplayPwd(true);
    m_user->setName(m_accountTextField->text());
    m_user->setDisplayPassword(password);
    m_user->setIsAutoLogin(m_autoLoginButton->isChecked());
    m_user->setIsRememberPassword(m_rememberButton->isChecked());

    // Guarded pointer, so a callback arriving after the page is destroyed does nothing.
    QPointer<MVLoginViewController> self(this);
    m_user->login([self](quint64 code, const ZTUserModelPtr &user) {
        if (self)
            self->loginDidFinish(code, user);
    });
}

void MVLoginViewController::loginDidFinish(quint64 code, const ZTUserModelPtr &user)
{
    // The busy state is undone first, so the error exit leaves the page usable.
    m_loggingIn = false;
    setUserInteractionEnabled(true);
    m_loginButton->setLoading(false);
    // A non-zero code or a null user counts as failure, and the code's error text is shown.
    if (code != 0 || !user) {
        ZTAskAlert::presentToWindowWithTitle(window(), ZTUserModel::errorString(code));
        return;
    }
    user->createProfilePhoto();
    // The home window opens only if the shell has a handler for it; this window closes either way.
    if (const auto &showHome = MVAccountShell::shared().showHomeWindow)
        showHome();
    ZTCloseViewWindow(this);
}

void MVLoginViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    // Each listed control is enabled or disabled along with the page.
    for (QWidget *control :
         {static_cast<QWidget *>(m_createLocalButton), static_cast<QWidget *>(m_moreButton),
          static_cast<QWidget *>(m_createCloudButton), static_cast<QWidget *>(m_forgetButton),
          static_cast<QWidget *>(m_autoLoginButton), static_cast<QWidget *>(m_rememberButton),
          static_cast<QWidget *>(m_accountTextField->textField()),
          static_cast<QWidget *>(m_passwordTextField->textField())})
        control->setEnabled(enabled);
    // The login button and the list lie above the click blocker.
    m_loginButton->raise();
    // Keeps the list above the blocker so it stays clickable while the page is disabled.
    m_userListView->raise();
}

// --- The account list

void MVLoginViewController::showUserListButtonClicked()
{
    // Editing ends only when the list is about to open.
    if (m_userListView->isHidden())
        KKControls::endEditing(this);
    m_userListView->setVisible(m_userListView->isHidden());
    // The rest of the page is disabled while the list is open and enabled again when it closes.
    setUserInteractionEnabled(m_userListView->isHidden());
}

void MVLoginViewController::disabledUserInteractionViewClick()
{
    // A click on the blocker closes the list only when it is open; during a login with the list
    // closed it does nothing.
    if (m_userListView->isHidden())
        return;
    m_userListView->hide();
    setUserInteractionEnabled(true);
}

void MVLoginViewController::selectedUser(const QVariant &object)
{
    // Picks are ignored during a login. Otherwise the picked account becomes the working model,
    // and the page is re-enabled.
    if (m_loggingIn)
        return;
    if (const ZTUserModelPtr user = ZTLoginUserRules::userOf(object))
        setUser(user);
    setUserInteractionEnabled(true);
}

void MVLoginViewController::shouldDeleteUser(const QVariant &object)
{
    QPointer<MVLoginViewController> self(this);
    // The rules receive the login state with the request; a confirmed delete comes back through a
    // guarded pointer.
    ZTLoginUserRules::askToDeleteUser(this, object, m_loggingIn, [self](const ZTUserModelPtr &user) {
        if (self)
            self->deleteUser(user);
    });
}

void MVLoginViewController::deleteUser(const ZTUserModelPtr &user)
{
    // The HUD covers the synchronous removal.
    KKProgressHUD::showHUDAddedTo(this, false);
    // When the rules report that the working account was affected, a new empty model replaces it.
    if (ZTLoginUserRules::removeUser(user, m_user))
        setUser(ZTUserModel::newUser());
    KKProgressHUD::hideHUDForView(this, false);
    setUserInteractionEnabled(true);
    // The list closes after any delete, whatever the result.
    m_userListView->hide();
}

void MVLoginViewController::userDidCreate(const QVariant &object)
{
    // A null result leaves the working model unchanged.
    if (const ZTUserModelPtr user = ZTLoginUserRules::createdUser(object))
        setUser(user);
}

// --- Other roads

void MVLoginViewController::languageButtonClick()
{
    // An open language menu is closed before a new one is built, so only one shows.
    if (m_languageMenu)
        m_languageMenu->close();
    auto *menu = new QMenu(ZTLocalizedString(QStringLiteral("text_select_language")), this);
    // The menu deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto *group = new QActionGroup(menu);
    const QStringList titles = ZTHelper::languageTextList();
    const quint64 current = ZTHelper::helper().currentLanguage();
    for (int i = 0; i < titles.size(); ++i) {
        QAction *item = menu->addAction(titles.at(i));
        item->setCheckable(true);
        // The action whose index equals the current language starts checked; the group makes the
        // choices exclusive.
        item->setChecked(quint64(i) == current);
        item->setData(i);
        group->addAction(item);
        // Choosing an entry sets the user language to that entry's index.
        connect(item, &QAction::triggered, this, [i] { ZTHelper::setUserLanguage(quint64(i)); });
        menu->addSeparator();
    }
    m_languageMenu = menu;
    KKControls::popUpMenu(m_languageButton, menu);
}

void MVLoginViewController::moreButtonClick()
{
    // The previous popover is passed in, and the stored one is replaced only when a new one is
    // returned.
    if (QWidget *popover = ZTLoginHelpPopover::popUp(this, m_moreButton, false, m_helpPopover))
        m_helpPopover = popover;
}

void MVLoginViewController::forgetButtonClick()
{
    KKNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    QPointer<MVLoginViewController> self(this);
    // Pushes the verification page with kind 1; its completion passes the confirmed account to
    // changePasswordWithAccount.
    navigation->pushViewController(
        KKMake<MVVerificationViewController>(1u,
                                             [self](unsigned, const QString &account) {
                                                 if (self)
                                                     self->changePasswordWithAccount(account);
                                             }),
        true);
}

void MVLoginViewController::changePasswordWithAccount(const QString &account)
{
    KKNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const auto &make = MVAccountShell::shared().makeChangePasswordPage;
    // A missing factory or a null page returns to the root instead of pushing.
    KKPage *page = make ? make(account) : nullptr;
    if (!page) {
        navigation->popToRootViewControllerAnimated(true);
        return;
    }
    QPointer<KKNavigationController> nav(navigation);
    // After the push, the verification page is removed from the stack, so going back from the new
    // page returns to the login page.
    navigation->pushViewController(page, true, [nav] {
        if (nav)
            nav->removeViewControllerWithClass<MVVerificationViewController>();
    });
}

void MVLoginViewController::createCloudButtonClick()
{
    KKNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    QPointer<MVLoginViewController> self(this);
    // Pushes the verification page with kind 0; its completion goes to
    // improvedUserInfoWithVerifyType.
    navigation->pushViewController(
        KKMake<MVVerificationViewController>(0u,
                                             [self](unsigned kind, const QString &account) {
                                                 if (self)
                                                     self->improvedUserInfoWithVerifyType(kind, account);
                                             }),
        true);
}

void MVLoginViewController::improvedUserInfoWithVerifyType(unsigned, const QString &account)
{
    KKNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const auto &make = MVAccountShell::shared().makeUserInfoPage;
    QPointer<MVLoginViewController> self(this);
    // When the user-info page reports a non-null user, that user becomes the working model.
    KKPage *page = make ? make(account,
                               [self](const ZTUserModelPtr &user) {
                                   if (self && user)
                                       self->setUser(user);
                               })
                        : nullptr;
    if (!page) {
        navigation->popToRootViewControllerAnimated(true);
        return;
    }
    QPointer<KKNavigationController> nav(navigation);
    // As with the password change, the verification page is removed once the new page is pushed.
    navigation->pushViewController(page, true, [nav] {
        if (nav)
            nav->removeViewControllerWithClass<MVVerificationViewController>();
    });
}

void MVLoginViewController::createLocalButtonClick()
{
    // Does nothing when the page is not on a navigation stack.
    if (KKNavigationController *navigation = navigationController())
        navigation->pushViewController(KKMake<MVLocalAccountViewController>(), true);
}
