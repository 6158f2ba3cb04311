#include "Account/MVUpgradeAccountViewController.h"

#include "Account/MVUserInfoViewController.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/Selector/ZTCountryCodeSelector.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVNumberTextFieldControl.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "HUD/KKProgressHUDLayout.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationController.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kSegmentHeight = 28;
constexpr int kDefaultBarHeight = 55;

} // namespace

MVUpgradeAccountViewController::MVUpgradeAccountViewController(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("MVUpgradeAccountViewController"));
}

MVCancelButton *MVUpgradeAccountViewController::laterButton()
{
    if (!m_laterButton) {
        m_laterButton = new MVCancelButton(this);
        m_laterButton->setObjectName(QStringLiteral("laterButton"));
    }
    return m_laterButton;
}

void MVUpgradeAccountViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    setAutoFillBackground(true);

    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noteLabel->setTextFormat(Qt::PlainText);
    QFont font = m_noteLabel->font();
    font.setPixelSize(11);
    m_noteLabel->setFont(font);

    m_segmentedControl = KKMake<ZTSegmentedControl>(this);
    m_segmentedControl->setObjectName(QStringLiteral("segmentedControl"));
    m_segmentedControl->setLabels({QString(), QString()}, ZTSegmentedControl::SelectOne, ZTColorWithHex(0xCC0072));
    m_segmentedControl->setSelectedSegment(0);
    connect(m_segmentedControl, &ZTSegmentedControl::actionTriggered, this, [this] { segmentedControlClick(); });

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

    laterButton();

    // The confirm button stays above the click blocker: it shows the spinner.
    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();

    m_confirmButton = new MVConfirmButton(this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVUpgradeAccountViewController::confirmButtonClick);
}

int MVUpgradeAccountViewController::barHeight()
{
    KKNavigationBar *bar = navigationController() ? navigationBar() : nullptr;
    const int height = bar ? int(bar->barHeight()) : 0;
    return height > 0 ? height : kDefaultBarHeight;
}

void MVUpgradeAccountViewController::initConstraints()
{
    const bool longText = ZTHelper::helper().isLongTextLanguage();
    const int w = formWidth(longText);
    const int top = barHeight();
    const int noteWidth = qMax(0, width() - 30);
    m_noteLabel->setGeometry(15, top, noteWidth, m_noteLabel->heightForWidth(noteWidth));

    const int segmentWidth = qMax(w, m_segmentedControl->sizeHint().width());
    const int segmentX = (width() - segmentWidth) / 2;
    const int segmentY = top + 40;
    m_segmentedControl->setGeometry(segmentX, segmentY, segmentWidth, kSegmentHeight);
    const int segmentBottom = segmentY + kSegmentHeight;

    const int containerY = segmentBottom + 25;
    for (QWidget *container : {m_phoneContainerView, m_emailContainerView})
        container->setGeometry((width() - w) / 2, containerY, w, qMax(0, height() - containerY));
    m_phoneTextField->setGeometry(0, 0, w, kFieldHeight);
    m_smsCodeTextField->setGeometry(0, kFieldHeight + 10, w, kFieldHeight);
    m_emailTextField->setGeometry(0, 0, w, kFieldHeight);
    m_emailCodeTextField->setGeometry(0, kFieldHeight + 10, w, kFieldHeight);

    const int laterWidth = laterButtonWidth(longText);
    const int buttonY = segmentBottom + 130;
    m_laterButton->setGeometry(segmentX, buttonY, laterWidth, kFieldHeight);
    const int confirmX = segmentX + laterWidth + 10;
    m_confirmButton->setGeometry(confirmX, buttonY, qMax(0, segmentX + segmentWidth - confirmX), kFieldHeight);
    disabledUserInteractionView()->setGeometry(rect());
}

void MVUpgradeAccountViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    initConstraints();
}

void MVUpgradeAccountViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    setTitle(ZTLocalizedString(QStringLiteral("text_upgrade_to_cloud_account")));
    if (navigationController() && navigationBar())
        navigationBar()->setTitle(title());
    m_noteLabel->setText(ZTLocalizedString(QStringLiteral("text_cloud_account_description")));
    m_segmentedControl->setLabel(ZTLocalizedString(QStringLiteral("text_phone_number")), 0);
    m_segmentedControl->setLabel(ZTLocalizedString(QStringLiteral("text_email")), 1);
    m_phoneTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_phone_number")));
    m_smsCodeTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_code")));
    m_emailTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_email")));
    m_emailCodeTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_code")));
    m_laterButton->setText(ZTLocalizedString(QStringLiteral("action_later")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_upgrade")));
    initConstraints();
}

void MVUpgradeAccountViewController::navigationBarDidLoad()
{
    navigationBar()->setTitle(title());
    initConstraints();
}

void MVUpgradeAccountViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
    QPalette note = m_noteLabel->palette();
    note.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::PlaceholderText));
    m_noteLabel->setPalette(note);
}

void MVUpgradeAccountViewController::didBuild()
{
    MVBaseViewController::didBuild();
    segmentedControlClick();
}

void MVUpgradeAccountViewController::segmentedControlClick()
{
    const int segment = m_segmentedControl->selectedSegment();
    m_phoneContainerView->setVisible(segment == 0);
    m_emailContainerView->setVisible(segment == 1);
    updateConfimButtonState();
}

void MVUpgradeAccountViewController::updateConfimButtonState()
{
    if (m_segmentedControl->selectedSegment() == 0)
        m_confirmButton->setEnabled(!m_phoneTextField->text().isEmpty()
                                    && m_smsCodeTextField->text().size() == kCodeLength);
    else
        m_confirmButton->setEnabled(!m_emailTextField->text().isEmpty()
                                    && m_emailCodeTextField->text().size() == kCodeLength);
}

void MVUpgradeAccountViewController::textFieldTextDidChange(KKTextField *textField)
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

bool MVUpgradeAccountViewController::textFieldShouldReturn(KKTextField *textField)
{
    if (textField == m_phoneTextField)
        sendSmsCodeWithTextField(m_smsCodeTextField);
    else if (textField == m_emailTextField)
        sendSmsCodeWithTextField(m_emailCodeTextField);
    else
        confirmButtonClick();
    return true;
}

void MVUpgradeAccountViewController::showTextHUD(const QString &text)
{
    auto *hud = KKProgressHUD::hud<MVProgressHUD>();
    hud->setMode(KKProgressHUDModeText);
    hud->label()->setText(text);
    hud->addedTo(this, true);
    hud->hideAnimated(true, KKProgressHUDLayout::autoHideDelay(text.size()));
}

void MVUpgradeAccountViewController::sendSmsCodeWithTextField(MVSMSCodeTextField *codeField)
{
    if (!codeField || !codeField->isEnabledSendButton())
        return;
    const bool phone = codeField == m_smsCodeTextField;
    const QString account = phone ? m_phoneTextField->text() : m_emailTextField->text();
    if (account.isEmpty())
        return;
    MVProgressHUD::showHUDAddedTo(this, true);
    const quint64 type = m_segmentedControl->selectedSegment() == 0 ? 0 : 1;
    QString countryCode;
    if (type == 0 && m_phoneTextField->countryCode())
        countryCode = QString::number(m_phoneTextField->countryCode()->code());
    QPointer<MVUpgradeAccountViewController> self(this);
    QPointer<MVSMSCodeTextField> field(codeField);
    ZTUserModel::getVerificationCodeWithAccount(account, type, countryCode, [self, field](int result) {
        if (!self)
            return;
        if (result != 0) {
            MVProgressHUD::hideHUDForView(self, false);
            self->showTextHUD(ZTUserModel::errorString(quint64(result)));
            return;
        }
        if (field)
            field->startCountDown();
        self->showTextHUD(ZTLocalizedString(QStringLiteral("tips_code_sent")));
        if (field)
            field->textField()->setFocus();
    });
}

void MVUpgradeAccountViewController::countryCodeButtonClick()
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

void MVUpgradeAccountViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    for (KKTextField *field : {static_cast<KKTextField *>(m_phoneTextField),
                               static_cast<KKTextField *>(m_smsCodeTextField),
                               static_cast<KKTextField *>(m_emailTextField),
                               static_cast<KKTextField *>(m_emailCodeTextField)})
        field->textField()->setEnabled(enabled);
    m_segmentedControl->setEnabled(enabled);
    m_confirmButton->raise();
}

void MVUpgradeAccountViewController::confirmButtonClick()
{
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    const unsigned kind = m_segmentedControl->selectedSegment() == 1 ? 1 : 0;
    const QString account = kind == 1 ? m_emailTextField->text() : m_phoneTextField->text();
    const QString code = kind == 1 ? m_emailCodeTextField->text() : m_smsCodeTextField->text();
    if (account.isEmpty() || code.size() != kCodeLength)
        return;
    setUserInteractionEnabled(false);
    m_confirmButton->setLoading(true);
    QPointer<MVUpgradeAccountViewController> self(this);
    ZTUserModel::verifyVerificationCode(code, account, [self, kind, account](int result) {
        if (!self)
            return;
        self->setUserInteractionEnabled(true);
        self->m_confirmButton->setLoading(false);
        if (result != 0) {
            self->showTextHUD(ZTUserModel::errorString(quint64(result)));
            return;
        }
        self->improvedUserInfoWithVerifyType(kind, account);
    });
}

void MVUpgradeAccountViewController::improvedUserInfoWithVerifyType(unsigned kind, const QString &account)
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    KKNavigationController *navigation = navigationController();
    if (!user || !navigation)
        return;
    // In memory only: the row changes when the cloud account is complete.
    if (kind == 1)
        user->setEmail(account);
    else
        user->setPhoneNumber(account);
    user->setIsUseDisplayPwd(true);
    QPointer<MVUpgradeAccountViewController> self(this);
    auto completed = [self](const ZTUserModelPtr &) {
        // The servers of the former local account reach the cloud account.
        if (const auto &synchronize = ZTDeviceRecordLinks::shared().cloudSynchronize)
            synchronize();
        // The later button's action ends the sheet.
        if (self && self->m_laterButton)
            emit self->m_laterButton->clicked(false);
    };
    navigation->pushViewController(MVUserInfoViewController::initWithUpgradeUser(user, completed), true);
}
