#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Base/TextField/ZTTextFieldDelegate.h"

#include <functional>
#include <memory>

class ZTButton;
class ZTSecureTextField;
class ZTTextField;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// The older screens' last step of making a cloud account: a nickname and a
// password typed twice complete the cloud account of the given user (a new
// one after a registration, the signed-in local account in an upgrade) under
// the verified address given, else the user's phone number, else its e-mail
// address. The result block hears the stored account; the form stays until
// its caller removes it.
class ZTUserInfoViewController : public ZTViewController, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    using Result = std::function<void(const ZTUserModelPtr &user)>;

    explicit ZTUserInfoViewController(QWidget *parent = nullptr);

    // `account`: the address just verified; it travels with the form, so the
    // user takes it only when the cloud account is complete.
    static ZTUserInfoViewController *createWithUser(const ZTUserModelPtr &user, Result result,
                                                    const QString &account = QString());

    ZTUserModelPtr user() const { return m_user; }

    void OKButtonClicked();

    ZTTextField *nicknameTextField() const { return m_nicknameTextField; }
    ZTSecureTextField *enterPwdTextField() const { return m_enterPwdTextField; }
    ZTSecureTextField *enterPwdAgainTextField() const { return m_enterPwdAgainTextField; }
    ZTButton *OKButton() const { return m_OKButton; }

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
    void viewDidAppear() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutForm();
    void registerSuccess();
    void actionFailedWithCode(int code);

    ZTUserModelPtr m_user;
    QString m_account;
    Result m_result;
    QWidget *m_contentBGView = nullptr;
    ZTTextField *m_nicknameTextField = nullptr;
    ZTSecureTextField *m_enterPwdTextField = nullptr;
    ZTSecureTextField *m_enterPwdAgainTextField = nullptr;
    ZTButton *m_OKButton = nullptr;
};
