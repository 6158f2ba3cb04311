/*
 * Builds and drives the phone / e-mail verification widgets on a page: the constructor parents
 * every widget to the page and makes the form a QObject child of that page, so the form lives and
 * dies with it. The page calls layout on resize and updateLocalizableStrings on a language change,
 * and passes its text-delegate callbacks to textDidChange and codeFieldForReturn. account, code
 * and isComplete read the pair chosen by phoneSelected: segment 0 is phone, any other is e-mail.
 * sendCode starts the cloud request and uses QPointer so its reply does nothing harmful if the
 * form or field is destroyed first.
 */
#include "Account/MVVerificationCodeForm.h"

#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Selector/ZTCountryCodeSelector.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVNumberTextFieldControl.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/User/ZTUserModel.h"

#include <QLineEdit>

MVVerificationCodeForm::MVVerificationCodeForm(QWidget *page, KKTextFieldDelegate *delegate) : QObject(page)
{
    m_segmentedControl = KKMake<ZTSegmentedControl>(page);
    m_segmentedControl->setObjectName(QStringLiteral("segmentedControl"));
    // Two empty labels reserve the two segments; the texts only arrive in
    // updateLocalizableStrings, so that call is needed before the control reads right.
    m_segmentedControl->setLabels({QString(), QString()}, ZTSegmentedControl::SelectOne, ZTColorWithHex(0xCC0072));
    // Segment 0 is the phone pair, which matches the e-mail container being hidden below.
    m_segmentedControl->setSelectedSegment(0);
    connect(m_segmentedControl, &ZTSegmentedControl::actionTriggered, this, [this] { emit segmentChanged(); });

    m_phoneContainerView = new QWidget(page);
    m_phoneTextField = KKMake<MVNumberTextField>(m_phoneContainerView);
    m_phoneTextField->setObjectName(QStringLiteral("phoneTextField"));
    m_phoneTextField->setDelegate(delegate);
    // The calling-code button opens the popover from the form itself; the page is not asked.
    connect(m_phoneTextField, &MVNumberTextField::countryCodeButtonClicked, this, [this] { chooseCountryCode(); });
    m_smsCodeTextField = KKMake<MVSMSCodeTextField>(m_phoneContainerView);
    m_smsCodeTextField->setObjectName(QStringLiteral("smsCodeTextField"));
    m_smsCodeTextField->setDelegate(delegate);
    // Tab goes from the number to its code field.
    QWidget::setTabOrder(m_phoneTextField->textField(), m_smsCodeTextField->textField());

    m_emailContainerView = new QWidget(page);
    m_emailContainerView->hide();
    m_emailTextField = KKMake<MVTextField>(m_emailContainerView);
    m_emailTextField->setObjectName(QStringLiteral("emailTextField"));
    m_emailTextField->setDelegate(delegate);
    m_emailCodeTextField = KKMake<MVSMSCodeTextField>(m_emailContainerView);
    m_emailCodeTextField->setObjectName(QStringLiteral("emailCodeTextField"));
    m_emailCodeTextField->setDelegate(delegate);
    QWidget::setTabOrder(m_emailTextField->textField(), m_emailCodeTextField->textField());

    // Both code fields report their own pointer, so the page can tell which address the code is
    // for and hand it back to sendCode.
    for (MVSMSCodeTextField *codeField : {m_smsCodeTextField, m_emailCodeTextField})
        connect(codeField, &MVSMSCodeTextField::sendButtonClicked, this,
                [this](MVSMSCodeTextField *field) { emit sendCodeClicked(field); });
}

bool MVVerificationCodeForm::phoneSelected() const
{
    return m_segmentedControl->selectedSegment() == 0;
}

QString MVVerificationCodeForm::account() const
{
    return phoneSelected() ? m_phoneTextField->text() : m_emailTextField->text();
}

QString MVVerificationCodeForm::code() const
{
    return phoneSelected() ? m_smsCodeTextField->text() : m_emailCodeTextField->text();
}

bool MVVerificationCodeForm::isComplete() const
{
    // A complete form has a non-empty address and exactly kCodeLength characters, e.g. 6 for
    // "123456". textDidChange cuts longer codes, so a short code is what usually keeps this false.
    return !account().isEmpty() && code().size() == kCodeLength;
}

void MVVerificationCodeForm::showSelectedSegment()
{
    const bool phone = phoneSelected();
    m_phoneContainerView->setVisible(phone);
    m_emailContainerView->setVisible(!phone);
}

QRect MVVerificationCodeForm::layout(int pageWidth, int pageHeight, int segmentY, int segmentHeight, int formWidth)
{
    // The control is widened past formWidth when its labels need more room. For example, formWidth
    // 260 and a size hint of 300 give a 300-wide control at x = (pageWidth - 300) / 2, while the
    // fields below stay 260 wide.
    const int segmentWidth = qMax(formWidth, m_segmentedControl->sizeHint().width());
    const QRect segment((pageWidth - segmentWidth) / 2, segmentY, segmentWidth, segmentHeight);
    m_segmentedControl->setGeometry(segment);
    // Both containers share one frame 25 below the control that reaches the page's bottom. Its
    // height is clamped to 0 when the control sits too low.
    const int containerY = segmentY + segmentHeight + 25;
    for (QWidget *container : {m_phoneContainerView, m_emailContainerView})
        container->setGeometry((pageWidth - formWidth) / 2, containerY, formWidth, qMax(0, pageHeight - containerY));
    // Field positions are relative to their container: the address is at 0 and the code at 36 + 10
    // = 46.
    m_phoneTextField->setGeometry(0, 0, formWidth, kFieldHeight);
    m_smsCodeTextField->setGeometry(0, kFieldHeight + 10, formWidth, kFieldHeight);
    m_emailTextField->setGeometry(0, 0, formWidth, kFieldHeight);
    m_emailCodeTextField->setGeometry(0, kFieldHeight + 10, formWidth, kFieldHeight);
    return segment;
}

void MVVerificationCodeForm::updateLocalizableStrings()
{
    // The segment labels reuse the placeholder keys of the address fields.
    m_segmentedControl->setLabel(ZTLocalizedString(QStringLiteral("text_phone_number")), 0);
    m_segmentedControl->setLabel(ZTLocalizedString(QStringLiteral("text_email")), 1);
    m_phoneTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_phone_number")));
    m_smsCodeTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_code")));
    m_emailTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_email")));
    m_emailCodeTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_code")));
}

void MVVerificationCodeForm::setInputEnabled(bool enabled)
{
    // Each wrapper's inner line edit is disabled rather than the wrapper itself. The casts give
    // the initializer list a single element type.
    for (KKTextField *field : {static_cast<KKTextField *>(m_phoneTextField),
                               static_cast<KKTextField *>(m_smsCodeTextField),
                               static_cast<KKTextField *>(m_emailTextField),
                               static_cast<KKTextField *>(m_emailCodeTextField)})
        field->textField()->setEnabled(enabled);
    m_segmentedControl->setEnabled(enabled);
}

void MVVerificationCodeForm::textDidChange(KKTextField *textField)
{
    // Each send button follows whether its own address is empty, whichever segment is selected.
    if (textField == m_phoneTextField)
        m_smsCodeTextField->setEnabledSendButton(!m_phoneTextField->text().isEmpty());
    else if (textField == m_emailTextField)
        m_emailCodeTextField->setEnabledSendButton(!m_emailTextField->text().isEmpty());
    else if (textField == m_smsCodeTextField || textField == m_emailCodeTextField) {
        // Text typed or pasted past kCodeLength is trimmed back, e.g. "1234567" becomes "123456".
        // If setText calls this method again, the trimmed text is in range and nothing more
        // happens.
        if (textField->text().size() > kCodeLength)
            textField->setText(textField->text().left(kCodeLength));
    }
}

MVSMSCodeTextField *MVVerificationCodeForm::codeFieldForReturn(KKTextField *textField) const
{
    if (textField == m_phoneTextField)
        return m_smsCodeTextField;
    if (textField == m_emailTextField)
        return m_emailCodeTextField;
    return nullptr;
}

bool MVVerificationCodeForm::sendCode(MVSMSCodeTextField *codeField, const std::function<void()> &before,
                                      std::function<void(int result)> answered)
{
    // With no field, or with its send button off, nothing is sent and false is returned, so the
    // caller shows no progress.
    if (!codeField || !codeField->isEnabledSendButton())
        return false;
    // The address comes from the pair the code field belongs to, not from the selected segment.
    const bool phone = codeField == m_smsCodeTextField;
    const QString account = phone ? m_phoneTextField->text() : m_emailTextField->text();
    if (account.isEmpty())
        return false;
    // before runs only once the request is sure to go out, so a caller's progress indicator is not
    // left showing after an early return.
    if (before)
        before();
    // requestType follows the selected segment: 0 for phone, 1 for e-mail. The calling code goes
    // only with phone requests, and only when one is chosen; otherwise countryCode stays empty.
    const quint64 requestType = phoneSelected() ? 0 : 1;
    QString countryCode;
    if (requestType == 0 && m_phoneTextField->countryCode())
        countryCode = QString::number(m_phoneTextField->countryCode()->code());
    // The reply may come after the page has closed. self stops the whole callback if the form is
    // gone; field skips only the countdown and focus if just the field is gone.
    QPointer<MVVerificationCodeForm> self(this);
    QPointer<MVSMSCodeTextField> field(codeField);
    ZTUserModel::getVerificationCodeWithAccount(account, requestType, countryCode,
                                                [self, field, answered = std::move(answered)](int result) {
                                                    if (!self)
                                                        return;
                                                    // On success the countdown starts before answered
                                                    // runs, and the focus moves after it. A non-zero
                                                    // result goes only to answered.
                                                    if (result == 0 && field)
                                                        field->startCountDown();
                                                    if (answered)
                                                        answered(result);
                                                    if (result == 0 && field)
                                                        field->textField()->setFocus();
                                                });
    return true;
}

void MVVerificationCodeForm::chooseCountryCode()
{
    const QList<ZTCountryCodeModelPtr> codes = ZTCountryCodeModel::countryCodes();
    const ZTCountryCodeModelPtr current = m_phoneTextField->countryCode();
    // The current calling code is looked up in the list. A code that is not in it (indexOf gives
    // -1), or no code at all, preselects row 0.
    const qint64 selected = current ? qMax<qint64>(0, codes.indexOf(current)) : 0;
    QPointer<MVNumberTextField> field(m_phoneTextField);
    // The selector is held in a QPointer, so countryCodeSelector becomes null once the popover is
    // gone. The choice callback checks that the phone field still exists and ignores a null entry.
    m_countryCodeSelector = ZTCountryCodeSelector::showSelectorAtView(
        m_phoneTextField->countryCodeButton(), codes, selected, [field](qint64, const ZTCountryCodeModelPtr &entry) {
            if (field && entry)
                field->setCountryCode(entry);
        });
}
