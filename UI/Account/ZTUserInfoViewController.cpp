/*
 * Completes a cloud account from a nickname and a password typed twice. createWithUser stores the
 * user, the verified address and the result block on a new form. The OK button is enabled only
 * while all three fields hold text, and every field edit reevaluates it. OKButtonClicked checks
 * that both passwords match, then asks the user model to register the cloud account under the
 * chosen address. The asynchronous answer either shows an error or hands the user to the result
 * block.
 */
#include "Account/ZTUserInfoViewController.h"

#include "Account/MVUserInfoViewController.h"
#include "Account/ZTAccountForm.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/User/ZTUserModel.h"

#include <QLineEdit>
#include <QPointer>

ZTUserInfoViewController::ZTUserInfoViewController(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTUserInfoViewController"));
}

// The form is built empty; the user, address and result block are attached afterwards, and none of
// them is read until the form appears or OK is pressed.
ZTUserInfoViewController *ZTUserInfoViewController::createWithUser(const ZTUserModelPtr &user, Result result,
                                                                  const QString &account)
{
    auto *form = KKMake<ZTUserInfoViewController>();
    form->m_user = user;
    form->m_account = account;
    form->m_result = std::move(result);
    return form;
}

void ZTUserInfoViewController::setUpUI()
{
    m_contentBGView = new QWidget(this);
    m_nicknameTextField = KKMake<ZTTextField>(m_contentBGView);
    m_nicknameTextField->setObjectName(QStringLiteral("nicknameTextField"));
    m_enterPwdTextField = KKMake<ZTSecureTextField>(m_contentBGView);
    m_enterPwdTextField->setObjectName(QStringLiteral("enterPwdTextField"));
    m_enterPwdAgainTextField = KKMake<ZTSecureTextField>(m_contentBGView);
    m_enterPwdAgainTextField->setObjectName(QStringLiteral("enterPwdAgainTextField"));
    m_OKButton = new ZTButton(m_contentBGView);
    m_OKButton->setObjectName(QStringLiteral("OKButton"));
    m_OKButton->setUpThemeStyle();
    // The button routes through OKButtonClicked, which checks the enabled state again.
    m_OKButton->addTarget(this, [this](ZTButton *) { OKButtonClicked(); });
}

void ZTUserInfoViewController::setUpObserveNotifications()
{
    // The initializer list needs one element type, so the secure fields are cast to ZTTextField
    // pointers. Each field reports its edits and Return and Tab keys to this form.
    for (ZTTextField *field : {m_nicknameTextField, static_cast<ZTTextField *>(m_enterPwdTextField),
                               static_cast<ZTTextField *>(m_enterPwdAgainTextField)})
        field->setFieldDelegate(this);
}

void ZTUserInfoViewController::setUpLocalizableStrings()
{
    setTitle(ZTLocalizedString(QStringLiteral("text_complete_info")));
    m_nicknameTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_name")));
    m_enterPwdTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    m_enterPwdAgainTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password_again")));
    m_OKButton->setTitle(ZTLocalizedString(QStringLiteral("action_ok")));
}

void ZTUserInfoViewController::setUpAppearanceLightMode()
{
    ZTAccountForm::setPageBackground(this, false);
    ZTAccountForm::styleFields({m_nicknameTextField, m_enterPwdTextField, m_enterPwdAgainTextField}, false);
}

void ZTUserInfoViewController::setUpAppearanceDarkMode()
{
    ZTAccountForm::setPageBackground(this, true);
    ZTAccountForm::styleFields({m_nicknameTextField, m_enterPwdTextField, m_enterPwdAgainTextField}, true);
}

void ZTUserInfoViewController::didBuild()
{
    ZTViewController::didBuild();
    setUpObserveNotifications();
    // All fields are still empty here, so this starts the form with the OK button disabled.
    textFieldDidChange(nullptr);
}

void ZTUserInfoViewController::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    // The account's name fills an empty field; a name already typed stays.
    if (m_nicknameTextField->text().isEmpty())
        m_nicknameTextField->setText(m_user ? m_user->name() : QString());
    // Filling in the nickname does not go through the delegate, so the button state is computed
    // again by hand.
    textFieldDidChange(nullptr);
    m_nicknameTextField->textField()->setFocus();
}

void ZTUserInfoViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutForm();
}

void ZTUserInfoViewController::layoutForm()
{
    m_contentBGView->setGeometry(rect());
    const int h = ZTAccountForm::kRowHeight;
    // The column starts halfway down, less two rows and 30, and never above 20. If kRowHeight were
    // 40 and the view 600 high, it would start at 300 - 80 - 30 = 190. At 200 high the result
    // would be -10, so it starts at 20.
    const QList<QRect> rows = ZTAccountForm::column(rect(), qMax(20, height() / 2 - 2 * h - 30), {h, h, h, h + 2});
    m_nicknameTextField->setGeometry(rows.at(0));
    m_enterPwdTextField->setGeometry(rows.at(1));
    m_enterPwdAgainTextField->setGeometry(rows.at(2));
    // The button row is 2 taller than the fields and sits 10 below its slot, leaving a gap under
    // the repeated password.
    m_OKButton->setGeometry(rows.at(3).translated(0, 10));
}

void ZTUserInfoViewController::textFieldDidChange(ZTTextField *)
{
    // Only emptiness is checked here; whether the two passwords match is decided on submit.
    m_OKButton->setEnabled(!m_nicknameTextField->text().isEmpty() && !m_enterPwdTextField->text().isEmpty()
                           && !m_enterPwdAgainTextField->text().isEmpty());
}

bool ZTUserInfoViewController::textFieldShouldReturn(KKTextField *)
{
    // Return submits only when the button could be pressed. It always reports the key as handled.
    if (m_OKButton->isEnabled())
        OKButtonClicked();
    return true;
}

bool ZTUserInfoViewController::textFieldShouldInsertTab(KKTextField *textField)
{
    // Nickname, password, repetition, nickname.
    KKTextField *next = textField == m_nicknameTextField  ? static_cast<KKTextField *>(m_enterPwdTextField)
                        : textField == m_enterPwdTextField ? static_cast<KKTextField *>(m_enterPwdAgainTextField)
                                                           : static_cast<KKTextField *>(m_nicknameTextField);
    next->textField()->setFocus(Qt::TabFocusReason);
    return true;
}

void ZTUserInfoViewController::OKButtonClicked()
{
    // A direct call while the button is disabled does nothing. During a pending request the button
    // is disabled, so a second submit is blocked.
    if (!m_OKButton->isEnabled())
        return;
    const QString password = m_enterPwdTextField->text();
    // An empty or mismatched password stops here, and the form stays editable.
    if (password.isEmpty() || password != m_enterPwdAgainTextField->text()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_twice_password_incorrect"));
        return;
    }
    const QString nickname = m_nicknameTextField->text();
    // Without a user there is nothing to register; the call returns before any wait is shown.
    if (nickname.isEmpty() || !m_user)
        return;
    startWait();
    // Disabled until the answer arrives; the callback restores it through textFieldDidChange.
    m_OKButton->setEnabled(false);
    // The callback may arrive after the form is destroyed; the guarded pointer turns it into a
    // no-op.
    QPointer<ZTUserInfoViewController> self(this);
    // The password typed here is the account's from now on.
    m_user->setIsUseDisplayPwd(true);
    // An address given to createWithUser wins; when none was given, the account name is derived
    // from the user.
    const QString account = m_account.isEmpty() ? MVUserInfoViewController::accountOf(*m_user) : m_account;
    m_user->registerCloudAccount(account, nickname, password,
                                 [self](int code) {
                                     if (!self)
                                         return;
                                     self->stopWait();
                                     self->textFieldDidChange(nullptr);
                                     // Zero is success; any other code becomes an alert with the
                                     // model's error text.
                                     if (code != 0)
                                         self->actionFailedWithCode(code);
                                     else
                                         self->registerSuccess();
                                 });
}

void ZTUserInfoViewController::registerSuccess()
{
    // Without a result block, success is silent and the form simply stays on screen.
    if (m_result)
        m_result(m_user);
}

void ZTUserInfoViewController::actionFailedWithCode(int code)
{
    ZTAskAlert::presentToWindowWithTitle(window(), ZTUserModel::errorString(quint64(code)));
}
