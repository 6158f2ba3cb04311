#pragma once

#include "Account/MVVerificationCodeForm.h"
#include "Base/Controller/MVBaseViewController.h"
#include "Base/Selector/ZTCountryCodeSelector.h"
#include "TextField/KKTextFieldDelegate.h"


class MVCancelButton;
class MVConfirmButton;
class MVNumberTextField;
class MVSMSCodeTextField;
class MVTextField;
class QLabel;
class ZTSegmentedControl;

// The first page of the upgrade sheet: the signed-in local account proves a
// phone number (segment 0, with a calling code) or an e-mail address
// (segment 1) with a 6-character code from the cloud service; the page then
// puts the verified address on the account (in memory) and pushes the user
// info page, which completes the cloud account on the same row. When that
// succeeded the device list is synchronised with the cloud account and the
// sheet ends. The later button belongs to the sheet: it ends the sheet and
// saves nothing.
class MVUpgradeAccountViewController : public MVBaseViewController, public KKTextFieldDelegate
{
    Q_OBJECT
public:
    explicit MVUpgradeAccountViewController(QWidget *parent = nullptr);

    static constexpr int kCodeLength = MVVerificationCodeForm::kCodeLength;
    static constexpr int kFieldHeight = MVVerificationCodeForm::kFieldHeight;
    // The form's width: wider for the languages with long texts.
    static int formWidth(bool longTextLanguage) { return longTextLanguage ? 350 : 280; }
    static int laterButtonWidth(bool longTextLanguage)
    {
        return longTextLanguage ? 100 : (formWidth(false) - 10) / 2;
    }

    bool hasNavigationBar() const override { return true; }

    void segmentedControlClick();
    void countryCodeButtonClick();
    void sendSmsCodeWithTextField(MVSMSCodeTextField *codeField);
    void confirmButtonClick();
    // kind 0 phone number, 1 e-mail address.
    void improvedUserInfoWithVerifyType(unsigned kind, const QString &account);
    void setUserInteractionEnabled(bool enabled);

    QLabel *noteLabel() const { return m_noteLabel; }
    ZTSegmentedControl *segmentedControl() const { return m_form->segmentedControl(); }
    QWidget *phoneContainerView() const { return m_form->phoneContainerView(); }
    QWidget *emailContainerView() const { return m_form->emailContainerView(); }
    MVNumberTextField *phoneTextField() const { return m_form->phoneTextField(); }
    MVSMSCodeTextField *smsCodeTextField() const { return m_form->smsCodeTextField(); }
    MVTextField *emailTextField() const { return m_form->emailTextField(); }
    MVSMSCodeTextField *emailCodeTextField() const { return m_form->emailCodeTextField(); }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }
    // Made on first use; the sheet connects it.
    MVCancelButton *laterButton();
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

private:
    void updateConfimButtonState();
    void showTextHUD(const QString &text);
    int barHeight();

    QLabel *m_noteLabel = nullptr;
    MVVerificationCodeForm *m_form = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
    MVCancelButton *m_laterButton = nullptr;
};
