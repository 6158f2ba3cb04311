#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Base/TextField/ZTTextFieldDelegate.h"

#include <functional>

class ZTButton;
class ZTSecureTextField;

// The older login window's new password for a cloud account whose phone
// number or e-mail address was just proved: typed twice and sent to the
// cloud service; nothing stored on this computer changes. On success the
// waiting overlay shows the tick, then the result block gets the account.
class ZTResetPasswordViewController : public ZTViewController, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    using Result = std::function<void(const QString &account)>;

    explicit ZTResetPasswordViewController(QWidget *parent = nullptr);

    QString account() const { return m_account; }
    void setAccount(const QString &account) { m_account = account; }
    void setResult(Result result) { m_result = std::move(result); }

    void OKButtonClicked();

    ZTSecureTextField *enterPwdTextField() const { return m_enterPwdTextField; }
    ZTSecureTextField *enterPwdAgainTextField() const { return m_enterPwdAgainTextField; }
    ZTButton *OKButton() const { return m_OKButton; }

    void textFieldDidChange(ZTTextField *textField) override;
    bool textFieldShouldReturn(KKTextField *textField) override;
    bool textFieldShouldInsertTab(KKTextField *textField) override;

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void viewDidAppear() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_account;
    Result m_result;
    ZTSecureTextField *m_enterPwdTextField = nullptr;
    ZTSecureTextField *m_enterPwdAgainTextField = nullptr;
    ZTButton *m_OKButton = nullptr;
};
