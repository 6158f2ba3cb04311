#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "TextField/KKTextFieldDelegate.h"

#include <QList>
#include <QPointer>
#include <memory>

class MVButton;
class MVCheckBox;
class MVConfirmButton;
class MVPasswordTextField;
class MVTextField;
class MVUserListView;
#include <QMenu>
class QToolButton;
class ZTProfilePicBtn;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

inline const QString kZTUserDidCreateNotification = QStringLiteral("kZTUserDidCreateNotification");

// The login page: the first page of the login window's stack. It shows the
// account to log in with (at first the most recently used saved one), its
// password, the remember and automatic-login options and the drop-down list
// of saved accounts; it logs in through the core (cloud first, then local)
// and on success opens the home window and closes the login window. From it
// the user reaches the language menu, the help popover, password reset,
// cloud registration and local account creation.
//
// The page works on a private copy of the account (`user`); saved accounts
// change only through the core's operations. One login runs at a time: while
// one runs, Return and further clicks are ignored.
class MVLoginViewController : public MVBaseViewController, public KKTextFieldDelegate
{
    Q_OBJECT
public:
    explicit MVLoginViewController(QWidget *parent = nullptr);

    static constexpr int kFieldWidth = 230;
    static constexpr int kFieldHeight = 36;
    // The option area's width: the larger of 230 and twice the widest option.
    static int optionAreaWidth(const QList<int> &optionWidths);

    ZTUserModelPtr user() const { return m_user; }
    // Works on a copy of the account from now on; its password placeholder counts.
    void setUser(const ZTUserModelPtr &user);
    void updateUserInfo();
    void setUpUserList();
    void loadedUserList();
    void updateUserList();
    void deleteUser(const ZTUserModelPtr &user);
    bool isLoggingIn() const { return m_loggingIn; }

    void loginButtonClick();
    void rememberButtonClick();
    void autoLoginButtonClick();
    void forgetButtonClick();
    void createCloudButtonClick();
    void createLocalButtonClick();
    void moreButtonClick();
    void languageButtonClick();
    void showUserListButtonClicked();
    void changePasswordWithAccount(const QString &account);
    void improvedUserInfoWithVerifyType(unsigned kind, const QString &account);

    // Also enables or disables the option buttons and both fields; the login
    // button and the list stay above the click blocker.
    void setUserInteractionEnabled(bool enabled);

    MVButton *languageButton() const { return m_languageButton; }
    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    MVTextField *accountTextField() const { return m_accountTextField; }
    MVPasswordTextField *passwordTextField() const { return m_passwordTextField; }
    QToolButton *showUserListButton() const { return m_showUserListButton; }
    MVConfirmButton *loginButton() const { return m_loginButton; }
    QWidget *containerView() const { return m_containerView; }
    MVCheckBox *rememberButton() const { return m_rememberButton; }
    MVCheckBox *autoLoginButton() const { return m_autoLoginButton; }
    MVButton *forgetButton() const { return m_forgetButton; }
    MVButton *createCloudButton() const { return m_createCloudButton; }
    MVButton *moreButton() const { return m_moreButton; }
    MVButton *createLocalButton() const { return m_createLocalButton; }
    MVUserListView *userListView() const { return m_userListView; }
    QMenu *languageMenu() const { return m_languageMenu; }
    QWidget *helpPopover() const { return m_helpPopover; }

    // KKTextFieldDelegate
    void textFieldDidBeginEditing(KKTextField *textField) override;
    void textFieldTextDidChange(KKTextField *textField) override;
    bool textFieldShouldReturn(KKTextField *textField) override;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void viewDidAppear() override;
    void resizeEvent(QResizeEvent *event) override;
    void disabledUserInteractionViewClick() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateContainerViewConstraints();
    void updateLoginButtonState();
    void layoutUserList();
    void updateCoveredOptions();
    void selectedUser(const QVariant &object);
    void shouldDeleteUser(const QVariant &object);
    void userDidCreate(const QVariant &object);
    void loginDidFinish(quint64 code, const ZTUserModelPtr &user);

    MVButton *m_languageButton = nullptr;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    MVTextField *m_accountTextField = nullptr;
    MVPasswordTextField *m_passwordTextField = nullptr;
    QToolButton *m_showUserListButton = nullptr;
    MVConfirmButton *m_loginButton = nullptr;
    QWidget *m_containerView = nullptr;
    MVCheckBox *m_rememberButton = nullptr;
    MVCheckBox *m_autoLoginButton = nullptr;
    MVButton *m_forgetButton = nullptr;
    MVButton *m_createCloudButton = nullptr;
    MVButton *m_moreButton = nullptr;
    MVButton *m_createLocalButton = nullptr;
    MVUserListView *m_userListView = nullptr;
    QPointer<QMenu> m_languageMenu;
    QPointer<QWidget> m_helpPopover;
    int m_listHeight = 0;
    int m_containerWidth = kFieldWidth;
    bool m_loggingIn = false;
    ZTUserModelPtr m_user;
};
