/*
 * Builds the login page in setUpUI, then didBuild hooks the field delegate and notifications and
 * loads the recent saved account. Layout is absolute: layoutForm places every widget from the page
 * size on each resize and language change, and the option area and drop-down list follow from the
 * fields' places. The page edits a private copy in m_user, set only through setUser. Typing, the
 * switches and the saved-list notifications all pass through setUser or ZTLoginUserRules and end
 * by re-enabling or disabling the login button. Verification, reset and registration pages are
 * pushed onto m_rightView; removeTopPage swaps one for the next.
 */
#include "Account/ZTLoginViewController.h"
#include "Account/ZTLoginHelpPopover.h"
#include "Account/ZTLoginUserRules.h"

#include "Account/MVAccountShell.h"
#include "Account/MVLoginViewController.h"
#include "Account/MVUserListTableViewCell.h"
#include "Account/ZTAccountPushView.h"
#include "Account/ZTRegisterViewController.h"
#include "Account/ZTResetPasswordViewController.h"
#include "Account/ZTUserInfoViewController.h"
#include "Account/ZTUserListView.h"
#include "Account/ZTVerifyViewController.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Selector/ZTSelector.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTView.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Model/User/ZTUserModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The square picture is centred at the top of the form, 44 px down.
constexpr int kLoginPictureSide = 80;
// The y of the second option row inside the option area.
constexpr int kOptionRowGap = 27;
// The fields start at 144 and the login button ends at 144 + 2 × (32 + 12) + 6 + 34 = 272, so the
// options sit 10 px below it.
constexpr int kMoreViewTop = 282;

// Scales the named image to fit 16 × 16, keeping its shape, in an unparented centred label handed
// to a field as its left view.
QLabel *fieldIcon(const QString &name)
{
    auto *icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(QPixmap::fromImage(
        ZTImage::imageNamed(name).image().scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return icon;
}

// A flat hand-cursor button with a 12 px font. The caller gives it its text and its place.
QPushButton *linkButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    return button;
}

} // namespace

ZTLoginViewController::ZTLoginViewController(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTLoginViewController"));
}

// Each row needs its two buttons plus a 10 px gap. Example: remember 110 + find 90 + 10 = 210,
// auto-login 100 + create 140 + 10 = 250, giving 250; short texts fall back to 225.
int ZTLoginViewController::optionAreaWidth(int remember, int find, int autoLogin, int createAccount)
{
    return qMax(225, qMax(remember + find + 10, autoLogin + createAccount + 10));
}

// Each account takes 55 px up to three: 0 gives 0, 2 gives 110, 3 gives 165, and four or more give
// 185.
int ZTLoginViewController::userListHeight(qsizetype count)
{
    return count <= 3 ? int(count) * 55 : 185;
}

void ZTLoginViewController::setUpUI()
{
    m_leftView = KKMake<ZTView>(this);
    m_leftView->setObjectName(QStringLiteral("leftView"));
    m_leftView->setResponseMode(ZTView::ResponseDefault);
    auto *logo = new QLabel(m_leftView);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAlignment(Qt::AlignCenter);
    const QImage image = ZTImage::imageNamed(QStringLiteral("merova_logo")).image();
    if (!image.isNull())
        logo->setPixmap(QPixmap::fromImage(image.scaled(QSize(200, 40), Qt::KeepAspectRatio, Qt::SmoothTransformation)));

    m_rightView = KKMake<ZTView>(this);
    m_rightView->setObjectName(QStringLiteral("rightView"));
    m_rightView->setResponseMode(ZTView::ResponseDefault);
    m_loginView = KKMake<ZTView>(m_rightView);
    m_loginView->setObjectName(QStringLiteral("loginView"));
    m_loginView->setResponseMode(ZTView::ResponseDefault);

    m_languageButton = new ZTButton(m_loginView);
    m_languageButton->setObjectName(QStringLiteral("languageButton"));
    m_languageButton->addTarget(this, [this](ZTButton *) { languageButtonClicked(); });

    m_profilePicButton = new ZTProfilePicBtn(m_loginView);
    m_profilePicButton->setObjectName(QStringLiteral("profilePicButton"));
    // Clicks pass through the picture to the form beneath it.
    m_profilePicButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a picture here: nothing to press, so Tab passes it by.
    m_profilePicButton->setFocusPolicy(Qt::NoFocus);
    m_profilePicButton->setUpEmptyProfilePicture();

    m_accountNameTextField = KKMake<ZTTextField>(m_loginView);
    m_accountNameTextField->setObjectName(QStringLiteral("accountNameTextField"));
    m_accountNameTextField->setLeftView(fieldIcon(QStringLiteral("login_account")));
    m_accountNameTextField->setLeftViewFrame(QRectF(4, 0, 24, kFieldHeight));
    // Created without a parent and handed to the account field as its right view.
    m_showUserListButton = new ZTButton;
    m_showUserListButton->setObjectName(QStringLiteral("showUserListButton"));
    m_showUserListButton->setImage(
        QIcon(QPixmap::fromImage(ZTImage::imageNamed(QStringLiteral("base_arrow_down_small")).image())),
        ZTButtonStateNormal);
    m_showUserListButton->addTarget(this, [this](ZTButton *) { showUserListButtonClicked(); });
    m_accountNameTextField->setRightView(m_showUserListButton);
    m_accountNameTextField->setRightViewFrame(QRectF(2, 0, 28, kFieldHeight));
    m_accountNameTextField->setHasSeparatorLine(true);

    m_pwdTextField = KKMake<ZTSecureTextField>(m_loginView);
    m_pwdTextField->setObjectName(QStringLiteral("pwdTextField"));
    m_pwdTextField->setLeftView(fieldIcon(QStringLiteral("login_password")));
    m_pwdTextField->setLeftViewFrame(QRectF(4, 0, 24, kFieldHeight));
    m_pwdTextField->setHasSeparatorLine(true);

    m_loginButton = new ZTButton(m_loginView);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setUpThemeStyle();
    m_loginButton->addTarget(this, [this](ZTButton *) { loginButtonClicked(); });

    m_moreView = new QWidget(m_loginView);
    m_moreView->setObjectName(QStringLiteral("moreView"));
    m_rememberPwdButton = new QCheckBox(m_moreView);
    m_rememberPwdButton->setObjectName(QStringLiteral("rememberPwdButton"));
    connect(m_rememberPwdButton, &QCheckBox::clicked, this, [this] { rememberPwdButtonClicked(); });
    m_loginAutoButton = new QCheckBox(m_moreView);
    m_loginAutoButton->setObjectName(QStringLiteral("loginAutoButton"));
    connect(m_loginAutoButton, &QCheckBox::clicked, this, [this] { loginAutoButtonClicked(); });
    m_findPwdButton = new ZTButton(m_moreView);
    m_findPwdButton->setObjectName(QStringLiteral("findPwdButton"));
    m_findPwdButton->addTarget(this, [this](ZTButton *) { findPwdButtonClicked(); });
    m_createAccountButton = new ZTButton(m_moreView);
    m_createAccountButton->setObjectName(QStringLiteral("createAccountButton"));
    m_createAccountButton->addTarget(this, [this](ZTButton *) { createAccountButtonClicked(); });
    // One 12 px font for all four options, so the sizeHint read in layoutMoreViews matches what
    // they paint.
    for (QWidget *option : {static_cast<QWidget *>(m_rememberPwdButton), static_cast<QWidget *>(m_loginAutoButton),
                            static_cast<QWidget *>(m_findPwdButton), static_cast<QWidget *>(m_createAccountButton)}) {
        QFont font = option->font();
        font.setPixelSize(12);
        option->setFont(font);
    }

    m_createLocalAccountButton = linkButton(m_loginView);
    m_createLocalAccountButton->setObjectName(QStringLiteral("createLocalAccountButton"));
    connect(m_createLocalAccountButton, &QPushButton::clicked, this, [this] { createLocalAccountButtonClicked(); });
    m_moreButton = linkButton(m_loginView);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    connect(m_moreButton, &QPushButton::clicked, this, [this] { moreButtonClicked(); });

    // The list lies over the form, under the account field.
    m_userListView = KKMake<ZTUserListView>(m_loginView);
    m_userListView->hide();
}

void ZTLoginViewController::setUpObserveNotifications()
{
    // Both fields report begin-edit, change, Return and Tab to this page.
    for (ZTTextField *field : {m_accountNameTextField, static_cast<ZTTextField *>(m_pwdTextField)})
        field->setFieldDelegate(this);
    ZTLoginUserRules::observeSavedAccounts(
        this, [this] { updateUserList(); }, [this](const QVariant &user) { selectedUser(user); },
        [this](const QVariant &user) { shouldDeleteUser(user); }, [this](const QVariant &user) { userDidCreate(user); });
}

void ZTLoginViewController::setUpLocalizableStrings()
{
    setTitle(ZTLocalizedString(QStringLiteral("action_sign_in")));
    m_languageButton->setTitle(ZTLocalizedString(QStringLiteral("text_language")));
    m_accountNameTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_phone_number_or_email")));
    m_pwdTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    m_loginButton->setTitle(ZTLocalizedString(QStringLiteral("action_sign_in")));
    m_rememberPwdButton->setText(ZTLocalizedString(QStringLiteral("text_remember_password")));
    m_loginAutoButton->setText(ZTLocalizedString(QStringLiteral("text_automatic_login")));
    m_findPwdButton->setTitle(ZTLocalizedString(QStringLiteral("text_forget_password")));
    m_createAccountButton->setTitle(ZTLocalizedString(QStringLiteral("action_register_cloud_account")));
    m_moreButton->setText(ZTLocalizedString(QStringLiteral("text_more")));
    m_createLocalAccountButton->setText(ZTLocalizedString(QStringLiteral("action_create_local_account")));
    m_createLocalAccountButton->setToolTip(ZTLocalizedString(QStringLiteral("tips_local_account_note")));
    m_showUserListButton->setToolTip(ZTLocalizedString(QStringLiteral("action_show_saved_accounts")));
    m_profilePicButton->setAccessibleName(ZTLocalizedString(QStringLiteral("text_account_picture")));
    // The new texts change the sizeHints that the language button, options and links are sized
    // from, so everything is placed again.
    layoutForm();
}

void ZTLoginViewController::applyAppearance(bool dark)
{
    // The left pane keeps one colour in both modes.
    m_leftView->setBackgroundColor(ZTColorWithHex(0xCC0072));
    m_rightView->setBackgroundColor(dark ? ZTColorWithHex(0x2F2E29) : ZTColorWithHex(0xE7E7E7));
    for (ZTButton *link : {m_createAccountButton, m_findPwdButton})
        link->setTitleColor(dark ? QColor(Qt::white) : QColor(Qt::black), ZTButtonStateNormal);
    for (ZTTextField *field : {m_accountNameTextField, static_cast<ZTTextField *>(m_pwdTextField)}) {
        if (dark)
            field->setUpDarkStyle();
        else
            field->setUpDefaultStyle();
    }
    if (dark)
        m_languageButton->setUpDarkTitleStyle();
    else
        m_languageButton->setUpThemeTitleStyle();
}

void ZTLoginViewController::setUpAppearanceLightMode()
{
    applyAppearance(false);
}

void ZTLoginViewController::setUpAppearanceDarkMode()
{
    applyAppearance(true);
}

void ZTLoginViewController::didBuild()
{
    ZTViewController::didBuild();
    // Notifications are hooked before the saved list is loaded, and both wait until the base build
    // is done.
    setUpObserveNotifications();
    setUpUserList();
}

void ZTLoginViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutForm();
}

void ZTLoginViewController::layoutForm()
{
    // Resizes and language changes can arrive before setUpUI built the widgets; m_rightView is
    // null then.
    if (!m_rightView)
        return;
    m_leftView->setGeometry(0, 0, kLeftWidth, height());
    if (auto *logo = m_leftView->findChild<QLabel *>(QStringLiteral("logo")))
        logo->setGeometry(0, (height() - 40) / 2, kLeftWidth, 40);
    // qMax keeps the width from going negative when the page is narrower than the left pane.
    m_rightView->setGeometry(kLeftWidth, 0, qMax(0, width() - kLeftWidth), height());
    m_loginView->setGeometry(m_rightView->rect());
    const int w = m_loginView->width();
    const QSize language = m_languageButton->sizeHint();
    // The button is 10 px wider than its hint and ends 14 px from the right. Example: w 550 and
    // hint 60 give x 466, width 70, right edge 536.
    m_languageButton->setGeometry(w - language.width() - 24, 14, language.width() + 10, 24);
    // The fields are centred: a 550 px pane gives x 145.
    const int x = (w - kFieldWidth) / 2;
    m_profilePicButton->setGeometry((w - kLoginPictureSide) / 2, 44, kLoginPictureSide, kLoginPictureSide);
    m_accountNameTextField->setGeometry(x, 144, kFieldWidth, kFieldHeight);
    // The password field sits at y 188 and the login button at 238, with kFieldHeight 32.
    m_pwdTextField->setGeometry(x, 144 + kFieldHeight + 12, kFieldWidth, kFieldHeight);
    m_loginButton->setGeometry(x, 144 + 2 * (kFieldHeight + 12) + 6, kFieldWidth, 34);
    layoutMoreViews();
    // Both links rest 14 px above the bottom, the local-account link at the left and the more link
    // at the right.
    const int bottom = m_loginView->height() - 14;
    m_createLocalAccountButton->adjustSize();
    m_createLocalAccountButton->move(14, bottom - m_createLocalAccountButton->height());
    m_moreButton->adjustSize();
    m_moreButton->move(w - 14 - m_moreButton->width(), bottom - m_moreButton->height());
    // The list goes last, because it reads the field and option places just set.
    layoutUserList();
}

void ZTLoginViewController::layoutMoreViews()
{
    // Each option gets its fitted size before the area width is worked out from them.
    for (QWidget *option : {static_cast<QWidget *>(m_rememberPwdButton), static_cast<QWidget *>(m_loginAutoButton),
                            static_cast<QWidget *>(m_findPwdButton), static_cast<QWidget *>(m_createAccountButton)})
        option->resize(option->sizeHint());
    const int w = optionAreaWidth(m_rememberPwdButton->width(), m_findPwdButton->width(), m_loginAutoButton->width(),
                                  m_createAccountButton->width());
    // Remember and auto-login form the left column at x 0. Find and create are right-aligned to
    // the area's width, 27 px apart in rows.
    m_rememberPwdButton->move(0, 0);
    m_loginAutoButton->move(0, kOptionRowGap);
    m_findPwdButton->move(w - m_findPwdButton->width(), 0);
    m_createAccountButton->move(w - m_createAccountButton->width(), kOptionRowGap);
    // The area is centred in the form at y 282, 55 px high for the two rows.
    m_moreView->setGeometry((m_loginView->width() - w) / 2, kMoreViewTop, w, 55);
}

void ZTLoginViewController::layoutUserList()
{
    // The list covers the options under the fields as well, which are wider
    // than the fields: nothing of them shows at its sides.
    const QRect field = m_accountNameTextField->geometry();
    // The list starts just under the account field, with the height updateUserList worked out.
    const QRect options = m_moreView->geometry();
    const int left = std::min(field.x(), options.x());
    const int right = std::max(field.right() + 1, options.right());
    m_userListView->setGeometry(left, field.bottom() + 1, right - left + 1, m_listHeight);
    // Raised so that it lies over the password field and the options.
    m_userListView->raise();
}

// --- The working account

void ZTLoginViewController::setUser(const ZTUserModelPtr &user)
{
    // A null account gives a fresh empty one. The flag is cleared so the remembered password shows
    // until the user edits it.
    m_user = user ? user->copy() : std::make_shared<ZTUserModel>();
    m_user->setIsUseDisplayPwd(false);
    setUpUserInfo();
}

void ZTLoginViewController::setUpUserInfo()
{
    // When setUser comes from typing a name, the text already matches and is left as typed.
    if (m_accountNameTextField->text() != m_user->name())
        m_accountNameTextField->setText(m_user->name());
    // The password is put back only when it is remembered; otherwise the field is emptied.
    m_pwdTextField->setText(m_user->isRememberPassword() ? m_user->displayPassword() : QString());
    m_loginAutoButton->setChecked(m_user->isAutoLogin());
    m_rememberPwdButton->setChecked(m_user->isRememberPassword());
    ZTLoginUserRules::showProfilePicture(m_profilePicButton, *m_user);
    updateLoginButton();
}

void ZTLoginViewController::setUpUserList()
{
    // Starts from a blank account so m_user is never null. The recent account replaces it when
    // there is one.
    setUser(std::make_shared<ZTUserModel>());
    loadedUserList();
    updateLoginButton();
}

void ZTLoginViewController::loadedUserList()
{
    if (const ZTUserModelPtr recent = ZTLoginUserRules::recentUser())
        setUser(recent);
    updateUserList();
}

void ZTLoginViewController::updateUserList()
{
    const QList<ZTUserModelPtr> users = ZTDAO::DAO().userList();
    m_userListView->setUserList(users);
    // With no saved accounts the list is hidden and takes no height.
    if (users.isEmpty()) {
        m_userListView->hide();
        m_listHeight = 0;
        return;
    }
    m_listHeight = userListHeight(users.size());
    layoutUserList();
}

void ZTLoginViewController::updateLoginButton()
{
    // Both fields must be non-empty. A remembered password counts, since it is set as the field's
    // text.
    m_loginButton->setEnabled(!m_accountNameTextField->text().isEmpty() && !m_pwdTextField->text().isEmpty());
}

// --- Typing

void ZTLoginViewController::textFieldDidBeginEditing(KKTextField *textField)
{
    // Starting to edit either field closes the list.
    hideUserList();
    // Goes on only for the password field while it still shows the remembered password.
    if (textField != m_pwdTextField || m_user->isUseDisplayPwd())
        return;
    // The remembered password shows as a placeholder; what is typed replaces it whole.
    m_pwdTextField->setText(QString());
    m_user->setIsUseDisplayPwd(true);
    updateLoginButton();
}

void ZTLoginViewController::textFieldDidChange(ZTTextField *textField)
{
    if (textField == m_accountNameTextField) {
        // A null result keeps the current account, so the typing goes on into it.
        if (const ZTUserModelPtr other = ZTLoginUserRules::userForTypedName(m_user, m_accountNameTextField->text()))
            setUser(other);
    } else if (textField == m_pwdTextField) {
        // Any password edit means the text is typed, not the stored one.
        m_user->setIsUseDisplayPwd(true);
    }
    updateLoginButton();
}

bool ZTLoginViewController::textFieldShouldReturn(KKTextField *)
{
    if (m_loginButton->isEnabled())
        loginButtonClicked();
    return true;
}

bool ZTLoginViewController::textFieldShouldInsertTab(KKTextField *textField)
{
    // Tab moves between the two fields in either direction.
    ZTTextField *next = textField == m_accountNameTextField ? static_cast<ZTTextField *>(m_pwdTextField)
                                                            : m_accountNameTextField;
    next->textField()->setFocus(Qt::TabFocusReason);
    return true;
}

void ZTLoginViewController::endEditing()
{
    // Focus is cleared only when it lies inside this page.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void ZTLoginViewController::hideUserList()
{
    if (!m_userListView->isHidden())
        m_userListView->hide();
}

void ZTLoginViewController::mousePressEvent(QMouseEvent *event)
{
    // A click on the page's background ends editing and closes the list.
    ZTViewController::mousePressEvent(event);
    endEditing();
    hideUserList();
}

void ZTLoginViewController::showUserListButtonClicked()
{
    // When opening, editing is ended first and the list is placed at its current height. The
    // visibility is then flipped, so a second press closes it.
    if (m_userListView->isHidden()) {
        endEditing();
        layoutUserList();
    }
    m_userListView->setVisible(m_userListView->isHidden());
}

// --- Options

void ZTLoginViewController::rememberPwdButtonClicked()
{
    // Turning remember off also ends automatic login. The field is emptied only when it showed the
    // stored password; both boxes are then resynced from the copy.
    m_user->setIsRememberPassword(!m_user->isRememberPassword());
    if (!m_user->isRememberPassword() && ZTLoginUserRules::forgetPassword(m_user))
        m_pwdTextField->setText(QString());
    m_rememberPwdButton->setChecked(m_user->isRememberPassword());
    m_loginAutoButton->setChecked(m_user->isAutoLogin());
    updateLoginButton();
}

void ZTLoginViewController::loginAutoButtonClicked()
{
    // Turning automatic login on also turns remember on, so both boxes are resynced.
    ZTLoginUserRules::setAutoLogin(m_user, !m_user->isAutoLogin());
    m_rememberPwdButton->setChecked(m_user->isRememberPassword());
    m_loginAutoButton->setChecked(m_user->isAutoLogin());
}

// --- Login

void ZTLoginViewController::loginButtonClicked()
{
    // Guards against a second login, and against Return while the button is disabled.
    if (m_loggingIn || !m_loginButton->isEnabled())
        return;
    endEditing();
    m_loggingIn = true;
    // The form's state is copied into the working account before it logs in.
    m_user->setName(m_accountNameTextField->text());
    m_user->setDisplayPassword(m_pwdTextField->text());
    m_user->setIsAutoLogin(m_loginAutoButton->isChecked());
    m_user->setIsRememberPassword(m_rememberPwdButton->isChecked());
    // A QPointer, because the overlay may already be gone when the answer comes.
    QPointer<ZTAlertView> overlay = ZTAlertView::animateAtView(this);
    QPointer<ZTLoginViewController> self(this);
    // The overlay is dismissed in any case, but the rest runs only while the page is alive.
    // m_loggingIn is cleared before an error is shown so a retry works. A non-zero code or a null
    // user shows the code's message. On success the picture is made, the main window opens if its
    // hook is set, and this page's window closes.
    m_user->login([self, overlay](quint64 code, const ZTUserModelPtr &user) {
        if (overlay)
            overlay->dismiss();
        if (!self)
            return;
        self->m_loggingIn = false;
        if (code != 0 || !user) {
            ZTAskAlert::presentToWindowWithTitle(self->window(), ZTUserModel::errorString(code));
            return;
        }
        user->createProfilePhoto();
        if (const auto &showKernel = MVAccountShell::shared().showKernelWindow)
            showKernel();
        ZTCloseViewWindow(self);
    });
}

// --- Saved accounts

void ZTLoginViewController::selectedUser(const QVariant &object)
{
    // Ignored during a login, so the account being logged in is not swapped.
    if (m_loggingIn)
        return;
    if (const ZTUserModelPtr user = ZTLoginUserRules::userOf(object))
        setUser(user);
}

void ZTLoginViewController::shouldDeleteUser(const QVariant &object)
{
    QPointer<ZTLoginViewController> self(this);
    // The sheet is skipped while logging in, and the answer reaches deleteUser only while the page
    // is alive.
    ZTLoginUserRules::askToDeleteUser(this, object, m_loggingIn, [self](const ZTUserModelPtr &user) {
        if (self)
            self->deleteUser(user);
    });
}

void ZTLoginViewController::deleteUser(const ZTUserModelPtr &user)
{
    // When the removed account was the one shown, the page turns to a new blank account.
    QPointer<ZTAlertView> overlay = ZTAlertView::animateAtView(this, QString());
    if (ZTLoginUserRules::removeUser(user, m_user))
        setUser(ZTUserModel::newUser());
    if (overlay)
        overlay->dismiss();
}

void ZTLoginViewController::userDidCreate(const QVariant &object)
{
    if (const ZTUserModelPtr user = ZTLoginUserRules::createdUser(object))
        setUser(user);
}

// --- Language and help

void ZTLoginViewController::languageButtonClicked()
{
    // The selector is kept weakly. A pick is applied only when it changed and its index is not
    // negative.
    m_languageSelector = ZTSelector::popupInView(
        m_languageButton, ZTLocalizedString(QStringLiteral("text_select_language")), ZTHelper::languageTextList(),
        qint64(ZTHelper::helper().currentLanguage()), [](bool changed, qint64 index) {
            if (changed && index >= 0)
                ZTHelper::setUserLanguage(quint64(index));
        });
}

void ZTLoginViewController::moreButtonClicked()
{
    // The old popover is passed in so it is replaced. A null result, when there is no help page,
    // keeps m_helpPopover pointing at the open one.
    if (QWidget *popover = ZTLoginHelpPopover::popUp(this, m_moreButton, true, m_helpPopover))
        m_helpPopover = popover;
}

// --- The pages over the form

void ZTLoginViewController::removeTopPage()
{
    // Nothing is removed unless the top view is a ZTView.
    if (auto *top = qobject_cast<ZTView *>(m_rightView->topView())) {
        // The page is done with for good: detached, then released.
        top->removeFromSuperview();
        top->deleteLater();
    }
}

void ZTLoginViewController::findPwdButtonClicked()
{
    QPointer<ZTLoginViewController> self(this);
    // Once the account is verified, the reset page takes the verify page's place.
    ZTAccountPushView::push(ZTVerifyViewController::createWithTitleKey(QStringLiteral("text_change_password"), true,
                                                                       [self](const QString &account) {
                                                                           if (self)
                                                                               self->setUpPasswordWithAccount(account);
                                                                       }),
                            m_rightView);
}

void ZTLoginViewController::setUpPasswordWithAccount(const QString &account)
{
    // The verify page goes before the reset page is pushed, so only one page lies over the form.
    removeTopPage();
    auto *page = KKMake<ZTResetPasswordViewController>();
    page->setAccount(account);
    QPointer<ZTLoginViewController> self(this);
    // After the reset the page is popped, back to the form.
    page->setResult([self](const QString &) {
        if (self)
            self->m_rightView->popTopViewController();
    });
    ZTAccountPushView::push(page, m_rightView);
}

void ZTLoginViewController::createAccountButtonClicked()
{
    QPointer<ZTLoginViewController> self(this);
    ZTAccountPushView::push(ZTVerifyViewController::createWithTitleKey(
                                QStringLiteral("action_register_cloud_account"), false,
                                [self](const QString &account) {
                                    if (self)
                                        self->improvedCloudAccountInformation(account);
                                }),
                            m_rightView);
}

void ZTLoginViewController::improvedCloudAccountInformation(const QString &account)
{
    auto user = std::make_shared<ZTUserModel>();
    // An account with '@' is taken as an email, any other as a phone number.
    if (account.contains(QLatin1Char('@')))
        user->setEmail(account);
    else
        user->setPhoneNumber(account);
    user->setName(QString());
    user->setIsUseDisplayPwd(true);
    user->setIsRememberPassword(true);
    // The verify page makes way for the information page.
    removeTopPage();
    QPointer<ZTLoginViewController> self(this);
    ZTAccountPushView::push(ZTUserInfoViewController::createWithUser(user,
                                                                     [self](const ZTUserModelPtr &stored) {
                                                                         if (self)
                                                                             self->registerCloudAccountSuccess(stored);
                                                                     }),
                            m_rightView);
}

void ZTLoginViewController::registerCloudAccountSuccess(const ZTUserModelPtr &user)
{
    // The stored account is shown in the form before the information page is popped.
    setUser(user);
    m_rightView->popTopViewController();
}

void ZTLoginViewController::createLocalAccountButtonClicked()
{
    // The local registration page reports nothing back to this page.
    ZTAccountPushView::push(KKMake<ZTRegisterViewController>(), m_rightView);
}
