#pragma once

#include "Account/MVVerificationCodeForm.h"
#include "Base/Controller/MVBaseViewController.h"
#include "Base/Selector/ZTCountryCodeSelector.h"
#include "TextField/KKTextFieldDelegate.h"

#include <functional>

class MVConfirmButton;
class MVNumberTextField;
class MVSMSCodeTextField;
class MVTextField;
class ZTSegmentedControl;

// The first step of cloud registration (type 0) and password reset (type 1):
// the user picks the phone or e-mail tab, asks the cloud service for a
// 6-character code (a phone request carries the chosen calling code), types
// it and confirms. When the service accepts the code (on the reset page also
// when it answers 1003 or 1009: the account exists) the page hands the kind
// (1 phone, 0 e-mail) and the account text to its completion. It stores
// nothing, logs nobody in and never pops itself.
class MVVerificationViewController : public MVBaseViewController, public KKTextFieldDelegate
{
    Q_OBJECT
public:
    using Completion = std::function<void(unsigned kind, const QString &account)>;

    MVVerificationViewController(unsigned type, Completion completion, QWidget *parent = nullptr);

    static constexpr int kCodeLength = MVVerificationCodeForm::kCodeLength;
    // The pair column's width: 300 in Spanish, else 260.
    static int pairWidth(quint64 alikeLanguage) { return alikeLanguage == 7 ? 300 : 260; }
    // Whether a verification result leads on, for a page type.
    static bool leadsOn(unsigned type, int result);

    bool hasNavigationBar() const override { return true; }
    unsigned type() const { return m_type; }

    void segmentedControlClick();
    void countryCodeButtonClick();
    void confirmButtonClick();
    void sendSmsCodeWithTextField(MVSMSCodeTextField *codeField);
    void setUserInteractionEnabled(bool enabled);

    ZTSegmentedControl *segmentedControl() const { return m_form->segmentedControl(); }
    QWidget *phoneContainerView() const { return m_form->phoneContainerView(); }
    MVNumberTextField *phoneTextField() const { return m_form->phoneTextField(); }
    MVSMSCodeTextField *smsCodeTextField() const { return m_form->smsCodeTextField(); }
    QWidget *emailContainerView() const { return m_form->emailContainerView(); }
    MVTextField *emailTextField() const { return m_form->emailTextField(); }
    MVSMSCodeTextField *emailCodeTextField() const { return m_form->emailCodeTextField(); }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }
    // The calling-code popover while it is open.
    ZTCountryCodeSelector *countryCodeSelector() const { return m_form->countryCodeSelector(); }

    void textFieldTextDidChange(KKTextField *textField) override;
    bool textFieldShouldReturn(KKTextField *textField) override;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;
    void navigationBarDidLoad() override;
    KKNavigationBar *makeNavigationBar() override;

private:
    void updateConfimButtonState();
    QString titleKey() const;

    unsigned m_type = 0;
    Completion m_completion;
    MVVerificationCodeForm *m_form = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
};
