#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "TextField/KKTextFieldDelegate.h"

#include <functional>

class MVConfirmButton;
class MVTextField;

// The second step of a cloud account's password reset: the new password
// typed twice and sent to the cloud service for the account the verification
// step has just confirmed. On success a tick shows for a moment, the
// completion gets the account and the page pops itself. Nothing stored on
// this computer changes: a saved account keeps the password it had.
class MVChangePasswordViewController : public MVBaseViewController, public KKTextFieldDelegate
{
    Q_OBJECT
public:
    using Completion = std::function<void(const QString &account)>;

    explicit MVChangePasswordViewController(QWidget *parent = nullptr);

    static constexpr int kFieldWidth = 230;
    static constexpr int kFieldHeight = 36;
    static constexpr int kTop = 90;

    bool hasNavigationBar() const override { return true; }

    QString account() const { return m_account; }
    void setAccount(const QString &account) { m_account = account; }
    void setCompletion(Completion completion) { m_completion = std::move(completion); }

    void confirmButtonClick();
    // Also enables or disables typing in both fields.
    void setUserInteractionEnabled(bool enabled);

    MVTextField *passwordTextField() const { return m_passwordTextField; }
    MVTextField *confirmPasswordTextField() const { return m_confirmPasswordTextField; }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }

    void textFieldTextDidChange(KKTextField *textField) override;
    bool textFieldShouldReturn(KKTextField *textField) override;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void viewDidAppear() override;
    void resizeEvent(QResizeEvent *event) override;
    void navigationBarDidLoad() override;

private:
    void resetDidFinish(int result);

    QString m_account;
    Completion m_completion;
    MVTextField *m_passwordTextField = nullptr;
    MVTextField *m_confirmPasswordTextField = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
};
