#include "Account/MVVerificationViewController.h"

#include "Account/MVAccountNavigationBar.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Selector/ZTCountryCodeSelector.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVNumberTextFieldControl.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "HUD/KKProgressHUD.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationBar.h"

#include <QLineEdit>
#include <QPointer>

namespace {

constexpr int kFieldHeight = 36;
constexpr int kSegmentTop = 90;
constexpr int kSegmentHeight = 28;

} // namespace

MVVerificationViewController::MVVerificationViewController(unsigned type, Completion completion, QWidget *parent)
    : MVBaseViewController(parent), m_type(type), m_completion(std::move(completion))
{
    setObjectName(QStringLiteral("MVVerificationViewController"));
}

bool MVVerificationViewController::leadsOn(unsigned type, int result)
{
    return result == 0 || (type == 1 && (result == 1003 || result == 1009));
}

QString MVVerificationViewController::titleKey() const
{
    switch (m_type) {
    case 0:
        return QStringLiteral("action_register_cloud_account");
    case 1:
        return QStringLiteral("text_change_password");
    default:
        return QString();
    }
}

void MVVerificationViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    setAutoFillBackground(true);

    m_segmentedControl = KKMake<ZTSegmentedControl>(this);
    m_segmentedControl->setObjectName(QStringLiteral("segmentedControl"));
    m_segmentedControl->setLabels({QString(), QString()}, ZTSegmentedControl::SelectOne, ZTColorWithHex(0xCC0072));
    m_segmentedControl->setSelectedSegment(0);
    connect(m_segmentedControl, &ZTSegmentedControl::actionTriggered, this,
            [this] { segmentedControlClick(); });

    m_phoneContainerView = new QWidget(this);
    m_phoneTextField = KKMake<MVNumberTextField>(m_phoneContainerView);
    m_phoneTextField->setObjectName(QStringLiteral("phoneTextField"));
    m_phoneTextField->setDelegate(this);
    connect(m_phoneTextField, &MVNumberTextField::countryCodeButtonClicked, this,
            [this] { countryCodeButtonClick(); });
    m_smsCodeTextField = KKMake<MVSMSCodeTextField>(m_phoneContainerView);
    m_smsCodeTextField->setObjectName(QStringLiteral("smsCodeTextField"));
    m_smsCodeTextField->setDelegate(this);
    QWidget::setTabOrder(m_phoneTextField->textField(), m_smsCodeTextField->textField());

    m_emailContainerView = new QWidget(this);
    m_emailContainerView->hide();
    m_emailTextField = KKMake<MVTextField>(m_emailContainerView);
    m_emailTextField->setObjectName(QStringLiteral("emailTextField"));
    m_emailTextField->setDelegate(this);
    m_emailCodeTextField = KKMake<MVSMSCodeTextField>(m_emailContainerView);
    m_emailCodeTextField->setObjectName(QStringLiteral("emailCodeTextField"));
    m_emailCodeTextField->setDelegate(this);
    QWidget::setTabOrder(m_emailTextField->textField(), m_emailCodeTextField->textField());

    for (MVSMSCodeTextField *codeField : {m_smsCodeTextField, m_emailCodeTextField})
        connect(codeField, &MVSMSCodeTextField::sendButtonClicked, this,
                [this](MVSMSCodeTextField *field) { sendSmsCodeWithTextField(field); });

    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();

    m_confirmButton = new MVConfirmButton(this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVVerificationViewController::confirmButtonClick);
}

void MVVerificationViewController::initConstraints()
{
    const int w = pairWidth(ZTHelper::helper().alikeLanguage());
    const int segmentWidth = qMax(w, m_segmentedControl->sizeHint().width());
    m_segmentedControl->setGeometry((width() - segmentWidth) / 2, kSegmentTop, segmentWidth, kSegmentHeight);
    const int containerY = kSegmentTop + kSegmentHeight + 25;
    for (QWidget *container : {m_phoneContainerView, m_emailContainerView})
        container->setGeometry((width() - w) / 2, containerY, w, qMax(0, height() - containerY));
    m_phoneTextField->setGeometry(0, 0, w, kFieldHeight);
    m_smsCodeTextField->setGeometry(0, kFieldHeight + 10, w, kFieldHeight);
    m_emailTextField->setGeometry(0, 0, w, kFieldHeight);
    m_emailCodeTextField->setGeometry(0, kFieldHeight + 10, w, kFieldHeight);
    m_confirmButton->setGeometry((width() - w) / 2, height() - 110 - kFieldHeight, w, kFieldHeight);
    disabledUserInteractionView()->setGeometry(rect());
}

void MVVerificationViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    initConstraints();
}

void MVVerificationViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    const QString key = titleKey();
    setTitle(key.isEmpty() ? QString() : ZTLocalizedString(key));
    // The bar is made once the page is on a stack (navigationBarDidLoad).
    if (navigationController() && navigationBar())
        navigationBar()->setTitle(title());
    m_segmentedControl->setLabel(ZTLocalizedString(QStringLiteral("text_phone_number")), 0);
    m_segmentedControl->setLabel(ZTLocalizedString(QStringLiteral("text_email")), 1);
    m_phoneTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_phone_number")));
    m_smsCodeTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_code")));
    m_emailTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_email")));
    m_emailCodeTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_code")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_next_step")));
    initConstraints();
}

KKNavigationBar *MVVerificationViewController::makeNavigationBar()
{
    return KKMake<MVAccountNavigationBar>();
}

void MVVerificationViewController::navigationBarDidLoad()
{
    navigationBar()->setTitle(title());
}

void MVVerificationViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
}

void MVVerificationViewController::didBuild()
{
    MVBaseViewController::didBuild();
    segmentedControlClick();
}

void MVVerificationViewController::segmentedControlClick()
{
    const int segment = m_segmentedControl->selectedSegment();
    m_phoneContainerView->setVisible(segment == 0);
    m_emailContainerView->setVisible(segment == 1);
    updateConfimButtonState();
}

void MVVerificationViewController::updateConfimButtonState()
{
    if (m_segmentedControl->selectedSegment() == 0)
        m_confirmButton->setEnabled(!m_phoneTextField->text().isEmpty()
                                    && m_smsCodeTextField->text().size() == kCodeLength);
    else
        m_confirmButton->setEnabled(!m_emailTextField->text().isEmpty()
                                    && m_emailCodeTextField->text().size() == kCodeLength);
}

void MVVerificationViewController::textFieldTextDidChange(KKTextField *textField)
{
    if (textField == m_phoneTextField)
        m_smsCodeTextField->setEnabledSendButton(!m_phoneTextField->text().isEmpty());
    else if (textField == m_emailTextField)
        m_emailCodeTextField->setEnabledSendButton(!m_emailTextField->text().isEmpty());
    else if (textField == m_smsCodeTextField || textField == m_emailCodeTextField) {
        if (textField->text().size() > kCodeLength)
            textField->setText(textField->text().left(kCodeLength));
    }
    updateConfimButtonState();
}

bool MVVerificationViewController::textFieldShouldReturn(KKTextField *textField)
{
    if (textField == m_phoneTextField)
        sendSmsCodeWithTextField(m_smsCodeTextField);
    else if (textField == m_emailTextField)
        sendSmsCodeWithTextField(m_emailCodeTextField);
    else
        confirmButtonClick();
    return true;
}

void MVVerificationViewController::sendSmsCodeWithTextField(MVSMSCodeTextField *codeField)
{
    if (!codeField || !codeField->isEnabledSendButton())
        return;
    const bool phone = codeField == m_smsCodeTextField;
    const QString account = phone ? m_phoneTextField->text() : m_emailTextField->text();
    if (account.isEmpty())
        return;
    KKProgressHUD::showHUDAddedTo(this, true);
    const quint64 requestType = m_segmentedControl->selectedSegment() == 0 ? 0 : 1;
    QString countryCode;
    if (requestType == 0 && m_phoneTextField->countryCode())
        countryCode = QString::number(m_phoneTextField->countryCode()->code());
    QPointer<MVVerificationViewController> self(this);
    QPointer<MVSMSCodeTextField> field(codeField);
    ZTUserModel::getVerificationCodeWithAccount(account, requestType, countryCode, [self, field](int result) {
        if (!self)
            return;
        if (result == 0) {
            if (field)
                field->startCountDown();
            KKProgressHUD::showTextHUDAddedTo(self, ZTLocalizedString(QStringLiteral("tips_code_sent")));
            if (field)
                field->textField()->setFocus();
            return;
        }
        KKProgressHUD::hideHUDForView(self, false);
        ZTAskAlert::presentToWindowWithTitle(self->window(), ZTUserModel::errorString(quint64(result)));
    });
}

void MVVerificationViewController::countryCodeButtonClick()
{
    const QList<ZTCountryCodeModelPtr> codes = ZTCountryCodeModel::countryCodes();
    const ZTCountryCodeModelPtr current = m_phoneTextField->countryCode();
    const qint64 selected = current ? qMax<qint64>(0, codes.indexOf(current)) : 0;
    QPointer<MVNumberTextField> field(m_phoneTextField);
    m_countryCodeSelector = ZTCountryCodeSelector::showSelectorAtView(
        m_phoneTextField->countryCodeButton(), codes, selected,
        [field](qint64, const ZTCountryCodeModelPtr &entry) {
            if (field && entry)
                field->setCountryCode(entry);
        });
}

void MVVerificationViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    for (KKTextField *field : {static_cast<KKTextField *>(m_emailCodeTextField),
                               static_cast<KKTextField *>(m_emailTextField),
                               static_cast<KKTextField *>(m_smsCodeTextField),
                               static_cast<KKTextField *>(m_phoneTextField)})
        field->textField()->setEnabled(enabled);
    m_segmentedControl->setEnabled(enabled);
    m_confirmButton->raise();
}

void MVVerificationViewController::confirmButtonClick()
{
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    const bool phone = m_segmentedControl->selectedSegment() == 0;
    const unsigned kind = phone ? 1 : 0;
    const QString account = phone ? m_phoneTextField->text() : m_emailTextField->text();
    const QString code = phone ? m_smsCodeTextField->text() : m_emailCodeTextField->text();
    if (account.isEmpty() || code.size() != kCodeLength)
        return;
    setUserInteractionEnabled(false);
    m_confirmButton->setLoading(true);
    QPointer<MVVerificationViewController> self(this);
    ZTUserModel::verifyVerificationCode(code, account, [self, kind, account](int result) {
        if (!self)
            return;
        self->setUserInteractionEnabled(true);
        self->m_confirmButton->setLoading(false);
        if (leadsOn(self->m_type, result)) {
            if (self->m_completion)
                self->m_completion(kind, account);
            return;
        }
        ZTAskAlert::presentToWindowWithTitle(self->window(), ZTUserModel::errorString(quint64(result)));
    });
}
