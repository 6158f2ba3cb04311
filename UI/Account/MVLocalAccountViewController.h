#pragma once

#include "Account/MVNamePasswordFields.h"
#include "Base/Controller/MVBaseViewController.h"
#include "TextField/KKTextFieldDelegate.h"

class MVConfirmButton;
class MVTextField;
class QLabel;

// The page on which a user creates a local account (a name and a password
// kept only in this computer's database). On success it posts
// "kZTUserDidCreateNotification" with the new account and pops itself back
// to the login page; nobody is logged in by it. A name that differs from a
// saved local account's only in letter case is taken.
class MVLocalAccountViewController : public MVBaseViewController, public KKTextFieldDelegate
{
    Q_OBJECT
public:
    explicit MVLocalAccountViewController(QWidget *parent = nullptr);

    bool hasNavigationBar() const override { return true; }

    void confirmButtonClick();
    void setUserInteractionEnabled(bool enabled);

    MVTextField *nameTextField() const { return m_fields->nameTextField(); }
    MVTextField *passwordTextField() const { return m_fields->passwordTextField(); }
    MVTextField *confirmPasswordTextField() const { return m_fields->confirmPasswordTextField(); }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }
    QLabel *noteLabel() const { return m_noteLabel; }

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
    KKNavigationBar *makeNavigationBar() override;

private:
    MVNamePasswordFields *m_fields = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
    QLabel *m_noteLabel = nullptr;
};
