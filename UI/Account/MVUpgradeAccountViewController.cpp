/*
 * Runs the first step of turning the current account into a cloud one: a verification form for
 * phone or email with a code to send, a later button and a confirm button. Text changes and
 * segment switches refresh whether confirm is enabled. Confirm verifies the code through the user
 * model while input is blocked, and on success pushes the user-info page for the verified address.
 * When that page completes, device records are synchronised and the later button's click is
 * emitted so the enclosing sheet closes.
 */
#include "Account/MVUpgradeAccountViewController.h"

#include "Account/MVUserInfoViewController.h"
#include "Account/MVVerificationCodeForm.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "HUD/KKProgressHUDLayout.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationController.h"

#include <QApplication>
#include <QLabel>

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
    // Made on first request, so the panel can connect to it whenever it asks; initSubviews also
    // calls this, so either order yields a single button.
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

    m_form = new MVVerificationCodeForm(this, this);
    connect(m_form, &MVVerificationCodeForm::segmentChanged, this, [this] { segmentedControlClick(); });
    connect(m_form, &MVVerificationCodeForm::sendCodeClicked, this,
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
    // Falls back to 55 when there is no navigation controller or bar yet, or the bar reports no
    // positive height, so an early layout still leaves room for the bar.
    KKNavigationBar *bar = navigationController() ? navigationBar() : nullptr;
    const int height = bar ? int(bar->barHeight()) : 0;
    return height > 0 ? height : kDefaultBarHeight;
}

void MVUpgradeAccountViewController::initConstraints()
{
    const bool longText = ZTHelper::helper().isLongTextLanguage();
    const int w = formWidth(longText);
    const int top = barHeight();
    // The note spans the width less 15 on each side, never negative, and is as tall as its wrapped
    // text needs.
    const int noteWidth = qMax(0, width() - 30);
    m_noteLabel->setGeometry(15, top, noteWidth, m_noteLabel->heightForWidth(noteWidth));

    // The form starts 40 below the bar top and returns the segment control's frame, which the
    // buttons below align to.
    const QRect segment = m_form->layout(width(), height(), top + 40, kSegmentHeight, w);
    const int segmentX = segment.x();
    const int segmentWidth = segment.width();
    const int segmentBottom = segment.y() + segment.height();

    const int laterWidth = laterButtonWidth(longText);
    // The buttons sit 130 below the segment control and share its horizontal extent.
    const int buttonY = segmentBottom + 130;
    m_laterButton->setGeometry(segmentX, buttonY, laterWidth, kFieldHeight);
    // The later button keeps its own width and confirm fills the rest after a 10 gap: with segment
    // x 100, width 250 and later width 80, confirm runs from 190 to 350, 160 wide.
    const int confirmX = segmentX + laterWidth + 10;
    m_confirmButton->setGeometry(confirmX, buttonY, qMax(0, segmentX + segmentWidth - confirmX), kFieldHeight);
    // The blocker follows the full page size on every relayout.
    disabledUserInteractionView()->setGeometry(rect());
}

void MVUpgradeAccountViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // Every frame is placed by hand, so each resize recomputes them all.
    initConstraints();
}

void MVUpgradeAccountViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    setTitle(ZTLocalizedString(QStringLiteral("text_upgrade_to_cloud_account")));
    if (navigationController() && navigationBar())
        navigationBar()->setTitle(title());
    m_noteLabel->setText(ZTLocalizedString(QStringLiteral("text_cloud_account_description")));
    m_form->updateLocalizableStrings();
    m_laterButton->setText(ZTLocalizedString(QStringLiteral("action_later")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_upgrade")));
    // Relayout follows new text because the note's height and the language-dependent widths change
    // with it.
    initConstraints();
}

void MVUpgradeAccountViewController::navigationBarDidLoad()
{
    // The title is set again when the bar loads, since localisation may have run before the bar
    // existed and skipped it.
    navigationBar()->setTitle(title());
    initConstraints();
}

void MVUpgradeAccountViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    // Separate light and dark backgrounds; the note takes the application's placeholder colour.
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
    QPalette note = m_noteLabel->palette();
    note.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::PlaceholderText));
    m_noteLabel->setPalette(note);
}

void MVUpgradeAccountViewController::didBuild()
{
    MVBaseViewController::didBuild();
    // Applies the initial segment and sets confirm's enabled state once building is done.
    segmentedControlClick();
}

void MVUpgradeAccountViewController::segmentedControlClick()
{
    m_form->showSelectedSegment();
    updateConfimButtonState();
}

void MVUpgradeAccountViewController::updateConfimButtonState()
{
    // Confirm is enabled only while the form reports itself complete.
    m_confirmButton->setEnabled(m_form->isComplete());
}

void MVUpgradeAccountViewController::textFieldTextDidChange(KKTextField *textField)
{
    m_form->textDidChange(textField);
    updateConfimButtonState();
}

bool MVUpgradeAccountViewController::textFieldShouldReturn(KKTextField *textField)
{
    // Return in a code field sends a code; Return anywhere else tries to confirm, which does
    // nothing unless confirm is enabled and idle.
    if (MVSMSCodeTextField *codeField = m_form->codeFieldForReturn(textField))
        sendSmsCodeWithTextField(codeField);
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
    QPointer<MVUpgradeAccountViewController> self(this);
    // The start callback uses this directly, while the result callback goes through a guard
    // because it may run after the page is destroyed. A non-zero result is an error code shown as
    // text.
    m_form->sendCode(
        codeField, [this] { MVProgressHUD::showHUDAddedTo(this, true); },
        [self](int result) {
            if (!self)
                return;
            if (result != 0) {
                MVProgressHUD::hideHUDForView(self, false);
                self->showTextHUD(ZTUserModel::errorString(quint64(result)));
                return;
            }
            self->showTextHUD(ZTLocalizedString(QStringLiteral("tips_code_sent")));
        });
}

void MVUpgradeAccountViewController::countryCodeButtonClick()
{
    m_form->chooseCountryCode();
}

void MVUpgradeAccountViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    m_form->setInputEnabled(enabled);
    // Raised after the base class changes interaction so the confirm button, with its spinner,
    // stays above the blocker.
    m_confirmButton->raise();
}

void MVUpgradeAccountViewController::confirmButtonClick()
{
    // Ignores Return and repeated clicks while confirm is disabled or a verification is still
    // pending.
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    if (!m_form->isComplete())
        return;
    // Kind is 0 for phone and 1 otherwise; it travels with the account to the next step.
    const unsigned kind = m_form->phoneSelected() ? 0 : 1;
    const QString account = m_form->account();
    const QString code = m_form->code();
    // Input stays blocked and the spinner shown until verification answers; both are undone before
    // the result is examined, whether it succeeded or failed.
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
    // Without a logged-in user or a navigation stack nothing is pushed, and confirm ends with no
    // message.
    if (!user || !navigation)
        return;
    Q_UNUSED(kind);
    // The verified address goes with the next page only: the session's user
    // takes it when the cloud account is complete, so an address verified
    // earlier in this sheet, or one left by "later", never reaches it.
    QPointer<MVUpgradeAccountViewController> self(this);
    auto completed = [self](const ZTUserModelPtr &) {
        // The servers of the former local account reach the cloud account.
        if (const auto &synchronize = ZTDeviceRecordLinks::shared().cloudSynchronize)
            synchronize();
        // The later button's action ends the sheet.
        if (self && self->m_laterButton)
            emit self->m_laterButton->clicked(false);
    };
    navigation->pushViewController(MVUserInfoViewController::initWithUpgradeUser(user, account, completed), true);
}
