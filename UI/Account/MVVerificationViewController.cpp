/*
 * Runs the verification page around an MVVerificationCodeForm. initSubviews builds the form with
 * this page as both its parent and its text delegate; segment changes, send clicks and delegate
 * callbacks are routed back through the form, while the page keeps the confirm button and the
 * progress feedback. initConstraints lays everything out and runs again on every resize and
 * language change. The confirm button is enabled only while the form is complete. Confirming locks
 * input and asks the service to verify the code; when leadsOn accepts the answer, kind and account
 * go to the completion, and otherwise the service's error text is shown.
 */
#include "Account/MVVerificationViewController.h"

#include "Account/MVAccountNavigationBar.h"
#include "Account/MVVerificationCodeForm.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Base/TextField/MVTextField.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "HUD/KKProgressHUD.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationBar.h"

#include <QPointer>

namespace {

constexpr int kVerificationFieldHeight = MVVerificationCodeForm::kFieldHeight;
// These are the segmented control's top and height within the page.
constexpr int kSegmentTop = 90;
constexpr int kVerificationSegmentHeight = 28;

} // namespace

MVVerificationViewController::MVVerificationViewController(unsigned type, Completion completion, QWidget *parent)
    : MVBaseViewController(parent), m_type(type), m_completion(std::move(completion))
{
    setObjectName(QStringLiteral("MVVerificationViewController"));
}

bool MVVerificationViewController::leadsOn(unsigned type, int result)
{
    // Every page type accepts 0; the reset page (type 1) also goes on with 1003 or 1009. For
    // example, leadsOn(1, 1003) is true and leadsOn(0, 1003) is false.
    return result == 0 || (type == 1 && (result == 1003 || result == 1009));
}

QString MVVerificationViewController::titleKey() const
{
    // Types other than 0 and 1 get an empty key, which updateLocalizableStrings turns into an
    // empty title without a lookup.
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

    // Because the page is both parent and delegate, the form's widgets are the page's children and
    // their text changes come back to textFieldTextDidChange.
    m_form = new MVVerificationCodeForm(this, this);
    connect(m_form, &MVVerificationCodeForm::segmentChanged, this, [this] { segmentedControlClick(); });
    connect(m_form, &MVVerificationCodeForm::sendCodeClicked, this,
            [this](MVSMSCodeTextField *field) { sendSmsCodeWithTextField(field); });

    // The base class's disabledUserInteractionView is reparented here and starts hidden;
    // initConstraints stretches it over the whole page.
    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();

    m_confirmButton = new MVConfirmButton(this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVVerificationViewController::confirmButtonClick);
}

void MVVerificationViewController::initConstraints()
{
    // The form column and the confirm button share this width, 260 or 300 depending on the
    // language, and both are centred.
    const int w = pairWidth(ZTHelper::helper().alikeLanguage());
    m_form->layout(width(), height(), kSegmentTop, kVerificationSegmentHeight, w);
    // The button sits 110 above the bottom edge. On a 600-high page its top is 600 - 110 - 36 =
    // 454.
    m_confirmButton->setGeometry((width() - w) / 2, height() - 110 - kVerificationFieldHeight, w,
                                 kVerificationFieldHeight);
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
    m_form->updateLocalizableStrings();
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_next_step")));
    // The layout is redone because translated labels change the segmented control's size hint.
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
    // The window colour follows the light or dark appearance, and it is painted because
    // initSubviews turned on autoFillBackground.
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
}

void MVVerificationViewController::didBuild()
{
    MVBaseViewController::didBuild();
    // Running the segment handler once after building shows the phone pair and gives the confirm
    // button its first state.
    segmentedControlClick();
}

void MVVerificationViewController::segmentedControlClick()
{
    m_form->showSelectedSegment();
    updateConfimButtonState();
}

void MVVerificationViewController::updateConfimButtonState()
{
    m_confirmButton->setEnabled(m_form->isComplete());
}

void MVVerificationViewController::textFieldTextDidChange(KKTextField *textField)
{
    // The form trims codes and updates the send buttons first, so the completeness check sees the
    // trimmed text.
    m_form->textDidChange(textField);
    updateConfimButtonState();
}

bool MVVerificationViewController::textFieldShouldReturn(KKTextField *textField)
{
    // Return in an address field sends that pair's code; return in a code field confirms.
    if (MVSMSCodeTextField *codeField = m_form->codeFieldForReturn(textField))
        sendSmsCodeWithTextField(codeField);
    else
        confirmButtonClick();
    return true;
}

void MVVerificationViewController::sendSmsCodeWithTextField(MVSMSCodeTextField *codeField)
{
    QPointer<MVVerificationViewController> self(this);
    // The busy HUD appears only once sendCode passes its checks. On success a "code sent" text HUD
    // is shown; on failure the HUD is hidden and the error goes to an alert on the window.
    m_form->sendCode(
        codeField, [this] { KKProgressHUD::showHUDAddedTo(this, true); },
        [self](int result) {
            if (!self)
                return;
            if (result == 0) {
                KKProgressHUD::showTextHUDAddedTo(self, ZTLocalizedString(QStringLiteral("tips_code_sent")));
                return;
            }
            KKProgressHUD::hideHUDForView(self, false);
            ZTAskAlert::presentToWindowWithTitle(self->window(), ZTUserModel::errorString(quint64(result)));
        });
}

void MVVerificationViewController::countryCodeButtonClick()
{
    m_form->chooseCountryCode();
}

void MVVerificationViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    m_form->setInputEnabled(enabled);
    // Raising the confirm button after the base call keeps it above the page's other children,
    // disabledUserInteractionView included.
    m_confirmButton->raise();
}

void MVVerificationViewController::confirmButtonClick()
{
    // Return-key confirms also come here, so the button's enabled and loading state is checked
    // instead of assumed.
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    if (!m_form->isComplete())
        return;
    // kind is 1 for phone and 0 for e-mail, the reverse of the request type that sendCode uses.
    const unsigned kind = m_form->phoneSelected() ? 1 : 0;
    const QString account = m_form->account();
    const QString code = m_form->code();
    setUserInteractionEnabled(false);
    m_confirmButton->setLoading(true);
    // Account and kind are captured before the request, so the completion gets what was verified;
    // QPointer drops the reply if the page is gone.
    QPointer<MVVerificationViewController> self(this);
    ZTUserModel::verifyVerificationCode(code, account, [self, kind, account](int result) {
        if (!self)
            return;
        // Input and the button are restored before either outcome is handled.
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
