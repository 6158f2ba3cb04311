#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Base/TextField/ZTTextFieldDelegate.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QPushButton;
class ZTButton;
class ZTProfilePicBtn;
class ZTSecureTextField;
#include "Base/Selector/ZTSelector.h"
class ZTTextField;
class ZTUserListView;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;
class ZTView;

// The older login window's page: a theme-coloured pane at the left and at
// the right the login form (the account, its password, remember and
// automatic login, the saved accounts' drop-down list) with the roads to
// password reset, cloud registration and local account creation, whose pages
// slide in over the form one at a time. It works on a private copy of the
// shown account; a login (cloud first, then local) opens the older main
// window and closes this one.
class ZTLoginViewController : public ZTViewController, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    explicit ZTLoginViewController(QWidget *parent = nullptr);

    static constexpr int kLeftWidth = 250;
    static constexpr int kFieldWidth = 260;
    static constexpr int kFieldHeight = 32;
    // The option area's width for the fitted widths of its four buttons.
    static int optionAreaWidth(int remember, int find, int autoLogin, int createAccount);
    // The drop-down list's height for a number of saved accounts.
    static int userListHeight(qsizetype count);

    ZTUserModelPtr user() const { return m_user; }
    void setUser(const ZTUserModelPtr &user);
    void setUpUserInfo();
    void setUpUserList();
    void loadedUserList();
    void updateUserList();

    void loginButtonClicked();
    void rememberPwdButtonClicked();
    void loginAutoButtonClicked();
    void showUserListButtonClicked();
    void languageButtonClicked();
    void moreButtonClicked();
    void findPwdButtonClicked();
    void setUpPasswordWithAccount(const QString &account);
    void createAccountButtonClicked();
    void improvedCloudAccountInformation(const QString &account);
    void registerCloudAccountSuccess(const ZTUserModelPtr &user);
    void createLocalAccountButtonClicked();
    void deleteUser(const ZTUserModelPtr &user);

    ZTView *leftView() const { return m_leftView; }
    ZTView *rightView() const { return m_rightView; }
    ZTButton *languageButton() const { return m_languageButton; }
    ZTProfilePicBtn *profilePicButton() const { return m_profilePicButton; }
    ZTTextField *accountNameTextField() const { return m_accountNameTextField; }
    ZTSecureTextField *pwdTextField() const { return m_pwdTextField; }
    ZTButton *loginButton() const { return m_loginButton; }
    ZTUserListView *userListView() const { return m_userListView; }
    QWidget *moreView() const { return m_moreView; }
    QCheckBox *rememberPwdButton() const { return m_rememberPwdButton; }
    QCheckBox *loginAutoButton() const { return m_loginAutoButton; }
    ZTButton *findPwdButton() const { return m_findPwdButton; }
    ZTButton *createAccountButton() const { return m_createAccountButton; }
    QPushButton *createLocalAccountButton() const { return m_createLocalAccountButton; }
    QPushButton *moreButton() const { return m_moreButton; }
    ZTButton *showUserListButton() const { return m_showUserListButton; }
    ZTSelector *languageSelector() const { return m_languageSelector; }
    QWidget *helpPopover() const { return m_helpPopover; }

    void textFieldDidBeginEditing(KKTextField *textField) override;
    void textFieldDidChange(ZTTextField *textField) override;
    bool textFieldShouldReturn(KKTextField *textField) override;
    bool textFieldShouldInsertTab(KKTextField *textField) override;

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layoutForm();
    void layoutMoreViews();
    void layoutUserList();
    void updateLoginButton();
    void hideUserList();
    void endEditing();
    void removeTopPage();
    void applyAppearance(bool dark);
    void selectedUser(const QVariant &object);
    void shouldDeleteUser(const QVariant &object);
    void userDidCreate(const QVariant &object);

    ZTView *m_leftView = nullptr;
    ZTView *m_rightView = nullptr;
    ZTButton *m_languageButton = nullptr;
    ZTView *m_loginView = nullptr;
    ZTProfilePicBtn *m_profilePicButton = nullptr;
    ZTTextField *m_accountNameTextField = nullptr;
    ZTButton *m_showUserListButton = nullptr;
    ZTSecureTextField *m_pwdTextField = nullptr;
    ZTButton *m_loginButton = nullptr;
    ZTUserListView *m_userListView = nullptr;
    QWidget *m_moreView = nullptr;
    QCheckBox *m_rememberPwdButton = nullptr;
    QCheckBox *m_loginAutoButton = nullptr;
    ZTButton *m_findPwdButton = nullptr;
    ZTButton *m_createAccountButton = nullptr;
    QPushButton *m_createLocalAccountButton = nullptr;
    QPushButton *m_moreButton = nullptr;
    QPointer<ZTSelector> m_languageSelector;
    QPointer<QWidget> m_helpPopover;
    int m_listHeight = 0;
    bool m_loggingIn = false;
    ZTUserModelPtr m_user;
};
