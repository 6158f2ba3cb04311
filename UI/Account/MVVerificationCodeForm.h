#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class KKTextField;
class KKTextFieldDelegate;
class MVNumberTextField;
class MVSMSCodeTextField;
class MVTextField;
class QWidget;
class ZTCountryCodeSelector;
class ZTSegmentedControl;

// The code form of the account pages that prove a phone number or an e-mail
// address: a phone / e-mail segmented control over two pairs of fields (the
// number with its calling code and the code sent to it, or the address and its
// code). The widgets are made on the page, which places them and answers their
// text delegate; the form holds what both pages do with them.
class MVVerificationCodeForm : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;
    static constexpr int kFieldHeight = 36;

    MVVerificationCodeForm(QWidget *page, KKTextFieldDelegate *delegate);

    ZTSegmentedControl *segmentedControl() const { return m_segmentedControl; }
    QWidget *phoneContainerView() const { return m_phoneContainerView; }
    QWidget *emailContainerView() const { return m_emailContainerView; }
    MVNumberTextField *phoneTextField() const { return m_phoneTextField; }
    MVSMSCodeTextField *smsCodeTextField() const { return m_smsCodeTextField; }
    MVTextField *emailTextField() const { return m_emailTextField; }
    MVSMSCodeTextField *emailCodeTextField() const { return m_emailCodeTextField; }
    ZTCountryCodeSelector *countryCodeSelector() const { return m_countryCodeSelector; }

    bool phoneSelected() const;
    // The selected segment's address and code.
    QString account() const;
    QString code() const;
    // An address and a whole code in the selected segment.
    bool isComplete() const;

    // The segment's fields shown, the other's hidden.
    void showSelectedSegment();
    // The segmented control (at least formWidth wide) centred at segmentY, the
    // fields below it; returns the control's frame.
    QRect layout(int pageWidth, int pageHeight, int segmentY, int segmentHeight, int formWidth);
    void updateLocalizableStrings();
    void setInputEnabled(bool enabled);

    // A field's text changed: the send buttons follow their address, codes
    // are cut to their length.
    void textDidChange(KKTextField *textField);
    // The code field whose send button the return key in textField stands
    // for; null for the code fields themselves (they confirm).
    MVSMSCodeTextField *codeFieldForReturn(KKTextField *textField) const;

    // Asks the cloud service for a code for the code field's address (phone
    // requests carry the calling code). False, and nothing asked, when the send
    // button is off or the address empty. before runs first; on success the
    // field counts down, answered runs, and the field takes the focus.
    bool sendCode(MVSMSCodeTextField *codeField, const std::function<void()> &before,
                  std::function<void(int result)> answered);
    // The calling-code popover under the phone field.
    void chooseCountryCode();

signals:
    void segmentChanged();
    void sendCodeClicked(MVSMSCodeTextField *codeField);

private:
    ZTSegmentedControl *m_segmentedControl = nullptr;
    QWidget *m_phoneContainerView = nullptr;
    MVNumberTextField *m_phoneTextField = nullptr;
    MVSMSCodeTextField *m_smsCodeTextField = nullptr;
    QWidget *m_emailContainerView = nullptr;
    MVTextField *m_emailTextField = nullptr;
    MVSMSCodeTextField *m_emailCodeTextField = nullptr;
    QPointer<ZTCountryCodeSelector> m_countryCodeSelector;
};
