/*
 * Page that sets a new password for m_account from two secure fields. OK is enabled only while
 * both fields have text; Return submits and Tab swaps between them. OKButtonClicked checks that
 * the two match, shows an overlay, disables OK and asks ZTUserModel::resetPasswordWithAccount,
 * which answers through a callback. That callback guards both the page and the overlay with
 * QPointer, since either can be gone by then. setAccount and setResult supply what is sent and who
 * hears of success; an unset result is skipped.
 */
#include "Account/ZTResetPasswordViewController.h"

#include "Account/ZTAccountForm.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/ZTButton.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/User/ZTUserModel.h"

#include <QLineEdit>
#include <QPointer>

ZTResetPasswordViewController::ZTResetPasswordViewController(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTResetPasswordViewController"));
}

void ZTResetPasswordViewController::setUpUI()
{
    m_enterPwdTextField = KKMake<ZTSecureTextField>(this);
    m_enterPwdTextField->setObjectName(QStringLiteral("enterPwdTextField"));
    m_enterPwdAgainTextField = KKMake<ZTSecureTextField>(this);
    m_enterPwdAgainTextField->setObjectName(QStringLiteral("enterPwdAgainTextField"));
    for (ZTSecureTextField *field : {m_enterPwdTextField, m_enterPwdAgainTextField})
        field->setFieldDelegate(this);
    m_OKButton = new ZTButton(this);
    m_OKButton->setObjectName(QStringLiteral("OKButton"));
    m_OKButton->setUpThemeStyle();
    m_OKButton->addTarget(this, [this](ZTButton *) { OKButtonClicked(); });
    // Sets OK's starting enabled state from the fields' current text.
    textFieldDidChange(nullptr);
}

void ZTResetPasswordViewController::setUpLocalizableStrings()
{
    setTitle(ZTLocalizedString(QStringLiteral("text_change_password")));
    m_enterPwdTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    m_enterPwdAgainTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password_again")));
    m_OKButton->setTitle(ZTLocalizedString(QStringLiteral("action_ok")));
}

void ZTResetPasswordViewController::setUpAppearanceLightMode()
{
    ZTAccountForm::setPageBackground(this, false);
    ZTAccountForm::styleFields({m_enterPwdTextField, m_enterPwdAgainTextField}, false);
}

void ZTResetPasswordViewController::setUpAppearanceDarkMode()
{
    ZTAccountForm::setPageBackground(this, true);
    ZTAccountForm::styleFields({m_enterPwdTextField, m_enterPwdAgainTextField}, true);
}

void ZTResetPasswordViewController::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    m_enterPwdTextField->textField()->setFocus();
}

void ZTResetPasswordViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    const int h = ZTAccountForm::kRowHeight;
    // The column holds two field rows and a button row 2 taller, starting at max(20, height/2 − h
    // − 40); for a 440-high page that is 180 − h.
    const QList<QRect> rows = ZTAccountForm::column(rect(), qMax(20, height() / 2 - h - 40), {h, h, h + 2});
    m_enterPwdTextField->setGeometry(rows.at(0));
    m_enterPwdAgainTextField->setGeometry(rows.at(1));
    m_OKButton->setGeometry(rows.at(2).translated(0, 10));
}

void ZTResetPasswordViewController::textFieldDidChange(ZTTextField *)
{
    m_OKButton->setEnabled(!m_enterPwdTextField->text().isEmpty() && !m_enterPwdAgainTextField->text().isEmpty());
}

bool ZTResetPasswordViewController::textFieldShouldReturn(KKTextField *)
{
    if (m_OKButton->isEnabled())
        OKButtonClicked();
    return true;
}

bool ZTResetPasswordViewController::textFieldShouldInsertTab(KKTextField *textField)
{
    // From the first field Tab goes to the second; from any other field it goes back to the first.
    ZTSecureTextField *next = textField == m_enterPwdTextField ? m_enterPwdAgainTextField : m_enterPwdTextField;
    next->textField()->setFocus(Qt::TabFocusReason);
    return true;
}

void ZTResetPasswordViewController::OKButtonClicked()
{
    if (!m_OKButton->isEnabled())
        return;
    const QString password = m_enterPwdTextField->text();
    // The empty check repeats the button guard for direct calls; a mismatch reuses the same alert
    // as the register page.
    if (password.isEmpty() || password != m_enterPwdAgainTextField->text()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_twice_password_incorrect"));
        return;
    }
    // QPointer turns null if the overlay is destroyed before the answer arrives, for example when
    // the user cancels it.
    QPointer<ZTAlertView> overlay = ZTAlertView::animateAtView(this);
    // OK stays disabled while the request is out so it cannot be sent twice; the callback's
    // textFieldDidChange re-enables it from the fields.
    m_OKButton->setEnabled(false);
    QPointer<ZTResetPasswordViewController> self(this);
    ZTUserModel::resetPasswordWithAccount(m_account, password, [self, overlay](int code) {
        // The page was destroyed while waiting, so nothing may be touched.
        if (!self)
            return;
        self->textFieldDidChange(nullptr);
        if (!overlay) {
            // The user took the overlay away (its Cancel): the answer still counts.
            if (code != 0)
                ZTAskAlert::presentToWindowWithTitle(self->window(), ZTUserModel::errorString(quint64(code)));
            else if (self->m_result)
                self->m_result(self->m_account);
            return;
        }
        // A non-zero code is an error: its text goes on the overlay and the result block is not
        // called.
        if (code != 0) {
            overlay->stopAnimationWithTitle(ZTUserModel::errorString(quint64(code)), false);
            return;
        }
        // On success the result block runs from the overlay's completion, after the tick. self is
        // checked again because the page can go during the animation.
        overlay->stopAnimationWithTitle(QString(), true, [self] {
            if (self && self->m_result)
                self->m_result(self->m_account);
        });
    });
}
