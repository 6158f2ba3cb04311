/*
 * Page that makes a local account from a name, a password and its repetition. The text-field
 * delegate callbacks keep OK enabled only while all three fields have text, send Return to OK and
 * cycle Tab through the fields. OKButtonClicked checks that the passwords match, builds a
 * ZTUserModel, shows a waiting overlay and calls localReigster. On failure the overlay shows a
 * message chosen by alreadyExisted. On success it posts kZTUserDidCreateNotification with the
 * user, dismisses the overlay and pops the page from the ZTAccountPushView holding it. setUpUI
 * must run before the string and appearance setters, since they dereference the widgets it
 * creates.
 */
#include "Account/ZTRegisterViewController.h"

#include "Account/MVLoginViewController.h"
#include "Account/ZTAccountForm.h"
#include "Account/ZTAccountPushView.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"

#include <QLabel>
#include <QLineEdit>

ZTRegisterViewController::ZTRegisterViewController(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTRegisterViewController"));
}

void ZTRegisterViewController::setUpUI()
{
    m_accountNameTextField = KKMake<ZTTextField>(this);
    m_accountNameTextField->setObjectName(QStringLiteral("accountNameTextField"));
    m_enterPwdTextField = KKMake<ZTSecureTextField>(this);
    m_enterPwdTextField->setObjectName(QStringLiteral("enterPwdTextField"));
    m_enterPwdAgainTextField = KKMake<ZTSecureTextField>(this);
    m_enterPwdAgainTextField->setObjectName(QStringLiteral("enterPwdAgainTextField"));
    // The casts give the braced list one element type. Each field then reports changes, Return and
    // Tab to this controller.
    for (ZTTextField *field : {m_accountNameTextField, static_cast<ZTTextField *>(m_enterPwdTextField),
                               static_cast<ZTTextField *>(m_enterPwdAgainTextField)})
        field->setFieldDelegate(this);
    m_OKButton = new ZTButton(this);
    m_OKButton->setObjectName(QStringLiteral("OKButton"));
    m_OKButton->setUpThemeStyle();
    m_OKButton->addTarget(this, [this](ZTButton *) { OKButtonClicked(); });
    m_noteLabel = new QLabel(this);
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setTextFormat(Qt::PlainText);
    m_noteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = m_noteLabel->font();
    font.setPixelSize(12);
    m_noteLabel->setFont(font);
    // Sets OK's starting enabled state from whatever text the fields hold now; the argument is
    // ignored.
    textFieldDidChange(nullptr);
}

void ZTRegisterViewController::setUpLocalizableStrings()
{
    setTitle(ZTLocalizedString(QStringLiteral("action_create_local_account")));
    m_accountNameTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_name")));
    m_enterPwdTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    m_enterPwdAgainTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password_again")));
    m_OKButton->setTitle(ZTLocalizedString(QStringLiteral("action_ok")));
    m_noteLabel->setText(ZTLocalizedString(QStringLiteral("tips_local_account_note")));
}

void ZTRegisterViewController::setNoteColor(const QColor &color)
{
    QPalette palette = m_noteLabel->palette();
    // QLabel draws its text in the WindowText role, so only that role is changed.
    palette.setColor(QPalette::WindowText, color);
    m_noteLabel->setPalette(palette);
}

void ZTRegisterViewController::setUpAppearanceLightMode()
{
    ZTAccountForm::setPageBackground(this, false);
    ZTAccountForm::styleFields({m_accountNameTextField, m_enterPwdTextField, m_enterPwdAgainTextField}, false);
    setNoteColor(ZTColorWithHex(0x717171));
}

void ZTRegisterViewController::setUpAppearanceDarkMode()
{
    ZTAccountForm::setPageBackground(this, true);
    ZTAccountForm::styleFields({m_accountNameTextField, m_enterPwdTextField, m_enterPwdAgainTextField}, true);
    setNoteColor(ZTColor::white(0.8));
}

void ZTRegisterViewController::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    // The name field takes focus on appearing so typing starts at the first field.
    m_accountNameTextField->textField()->setFocus();
}

void ZTRegisterViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    const int h = ZTAccountForm::kRowHeight;
    // The column holds three field rows and a button row 2 taller. It starts at max(20, height/2 −
    // 2h − 50); for a 440-high page that is 170 − 2h, and on short pages the floor of 20 keeps the
    // name field off the top edge.
    const QList<QRect> rows = ZTAccountForm::column(rect(), qMax(20, height() / 2 - 2 * h - 50), {h, h, h, h + 2});
    m_accountNameTextField->setGeometry(rows.at(0));
    m_enterPwdTextField->setGeometry(rows.at(1));
    m_enterPwdAgainTextField->setGeometry(rows.at(2));
    m_OKButton->setGeometry(rows.at(3).translated(0, 10));
    // The note keeps a 30-pixel inset on each side, clamped to 0 on narrow pages. Its height comes
    // from heightForWidth because it word-wraps, and it sits 24 below OK.
    const int noteWidth = qMax(0, width() - 60);
    m_noteLabel->setGeometry(30, m_OKButton->geometry().bottom() + 24, noteWidth,
                             m_noteLabel->heightForWidth(noteWidth));
}

void ZTRegisterViewController::textFieldDidChange(ZTTextField *)
{
    // Only emptiness is checked here; whether the two passwords match is left to OKButtonClicked.
    m_OKButton->setEnabled(!m_accountNameTextField->text().isEmpty() && !m_enterPwdTextField->text().isEmpty()
                           && !m_enterPwdAgainTextField->text().isEmpty());
}

bool ZTRegisterViewController::textFieldShouldReturn(KKTextField *)
{
    // Return does nothing while OK is disabled, so incomplete input is never submitted from the
    // keyboard.
    if (m_OKButton->isEnabled())
        OKButtonClicked();
    return true;
}

bool ZTRegisterViewController::textFieldShouldInsertTab(KKTextField *textField)
{
    // Name, password, repetition, name.
    KKTextField *next = textField == m_accountNameTextField ? static_cast<KKTextField *>(m_enterPwdTextField)
                        : textField == m_enterPwdTextField  ? static_cast<KKTextField *>(m_enterPwdAgainTextField)
                                                            : static_cast<KKTextField *>(m_accountNameTextField);
    // Name goes to password and password to repetition; the repetition, or any other field, wraps
    // back to name.
    next->textField()->setFocus(Qt::TabFocusReason);
    return true;
}

void ZTRegisterViewController::OKButtonClicked()
{
    // OKButtonClicked is public and is also reached from Return, so the enabled check is repeated
    // here.
    if (!m_OKButton->isEnabled())
        return;
    if (m_enterPwdTextField->text() != m_enterPwdAgainTextField->text()) {
        // On a mismatch the alert is shown and nothing is stored; the typed text stays in the
        // fields.
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_twice_password_incorrect"));
        return;
    }
    auto user = std::make_shared<ZTUserModel>();
    user->setName(m_accountNameTextField->text());
    user->setDisplayPassword(m_enterPwdTextField->text());
    user->setIsUseDisplayPwd(true);
    // The overlay pointer may be null, so every later use of it is checked.
    ZTAlertView *overlay = ZTAlertView::animateAtView(this);
    if (!user->localReigster()) {
        // Only a stored account of that name is "already exists"; any other
        // refusal is a store that could not take it.
        const QString key = user->alreadyExisted() ? QStringLiteral("tips_account_already_exists")
                                                   : QStringLiteral("tips_account_not_stored");
        if (overlay)
            overlay->stopAnimationWithTitle(ZTLocalizedString(key), false);
        return;
    }
    // The notification carries the new user as a QVariant. It is posted before the overlay goes
    // and the page is popped.
    ZTObject::postNotificationName(kZTUserDidCreateNotification, QVariant::fromValue(user));
    if (overlay)
        overlay->dismiss();
    // Outside a ZTAccountPushView the page simply stays where it is.
    if (ZTAccountPushView *carrier = ZTAccountPushView::of(this))
        carrier->popView();
}
