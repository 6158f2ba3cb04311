/*
 * Proves an account through a one-time code and hands it back. The page holds a ZTVerifyCodeForm
 * and a next button, and the button is enabled only while the form holds an account and a code of
 * full length. A click sends the code to ZTUserModel under a waiting overlay. accepts() sorts the
 * answer: an accepted one calls the result block with the account, and any other is shown as an
 * alert. The form's edits and its Return key reach the page through the callbacks set in setUpUI.
 */
#include "Account/ZTVerifyViewController.h"

#include "Account/ZTAccountForm.h"
#include "Account/ZTVerifyCodeForm.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/User/ZTUserModel.h"

#include <QPointer>

ZTVerifyViewController::ZTVerifyViewController(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTVerifyViewController"));
}

ZTVerifyViewController *ZTVerifyViewController::createWithTitleKey(const QString &titleKey, bool isChangePassword,
                                                                   Result result)
{
    auto *page = new ZTVerifyViewController;
    page->m_titleKey = titleKey;
    page->m_isChangePassword = isChangePassword;
    page->m_result = std::move(result);
    page->build();
    return page;
}

bool ZTVerifyViewController::accepts(bool isChangePassword, int code)
{
    // Code 0 passes in either use, while the other two codes pass only with isChangePassword:
    // accepts(false, 1003) is false and accepts(true, 1009) is true.
    return code == 0 || (isChangePassword && (code == 1003 || code == 1009));
}

void ZTVerifyViewController::setUpUI()
{
    m_form = KKMake<ZTVerifyCodeForm>(this, this);
    m_form->changed = [this] { updateNextButton(); };
    // Return goes through the same enabled check as a click, so it cannot send an incomplete code.
    m_form->returnInCode = [this] {
        if (m_nextButton->isEnabled())
            nextButtonClicked();
    };
    m_form->failed = [this](int code) { actionFailedWithCode(code); };

    m_nextButton = new ZTButton(this);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setUpThemeStyle();
    m_nextButton->addTarget(this, [this](ZTButton *) { nextButtonClicked(); });
    // Sets the starting state from the form's current fields, before any edit has called back.
    updateNextButton();
}

void ZTVerifyViewController::setUpLocalizableStrings()
{
    setTitle(ZTLocalizedString(m_titleKey));
    m_nextButton->setTitle(ZTLocalizedString(QStringLiteral("action_next_step")));
}

void ZTVerifyViewController::setUpAppearanceLightMode()
{
    ZTAccountForm::setPageBackground(this, false);
    m_form->setDark(false);
}

void ZTVerifyViewController::setUpAppearanceDarkMode()
{
    ZTAccountForm::setPageBackground(this, true);
    m_form->setDark(true);
}

void ZTVerifyViewController::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    m_form->focusAccount();
}

void ZTVerifyViewController::viewDidDisappear()
{
    ZTViewController::viewDidDisappear();
    // The form's countdown is asked to stop whenever the page leaves the screen.
    m_form->closeTimer();
}

void ZTVerifyViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    // The top offset is (height − 200) / 2 but never below 20: at 600 px it is 200, and at 220 px
    // it is 10, which becomes 20. The form's row is kHeight, 26 + 2 × (14 + 32) = 118.
    const QList<QRect> rows = ZTAccountForm::column(rect(), qMax(20, (height() - 200) / 2),
                                                    {ZTVerifyCodeForm::kHeight, ZTAccountForm::kRowHeight + 2}, 24);
    m_form->setGeometry(rows.at(0));
    m_nextButton->setGeometry(rows.at(1));
}

void ZTVerifyViewController::updateNextButton()
{
    // The length must be exact: a code of 5 or 7 characters keeps the button disabled, as does an
    // empty account.
    m_nextButton->setEnabled(!m_form->account().isEmpty()
                             && m_form->code().size() == ZTVerifyCodeForm::kCodeLength);
}

void ZTVerifyViewController::nextButtonClicked()
{
    const QString account = m_form->account();
    const QString code = m_form->code();
    // nextButtonClicked is public and can be called without the button, so the rule is checked
    // again here.
    if (account.isEmpty() || code.size() != ZTVerifyCodeForm::kCodeLength)
        return;
    QPointer<ZTAlertView> overlay = ZTAlertView::animateAtView(this);
    // Disabled while the request runs so a second click cannot send another; the callback
    // re-enables it through updateNextButton.
    m_nextButton->setEnabled(false);
    QPointer<ZTVerifyViewController> self(this);
    // The account is captured by value, so the result reports the account that was checked even if
    // the field was edited meanwhile. The overlay is dismissed even when the page is already gone.
    ZTUserModel::verifyVerificationCode(code, account, [self, overlay, account](int result) {
        if (overlay)
            overlay->dismiss();
        if (!self)
            return;
        self->updateNextButton();
        if (accepts(self->m_isChangePassword, result))
            self->verifyAccountSuccess(account);
        else
            self->actionFailedWithCode(result);
    });
}

void ZTVerifyViewController::verifyAccountSuccess(const QString &account)
{
    // With no result block set, an accepted code does nothing further.
    if (m_result)
        m_result(account);
}

void ZTVerifyViewController::actionFailedWithCode(int code)
{
    // The message is the model's text for the code, shown on the page's window.
    ZTAskAlert::presentToWindowWithTitle(window(), ZTUserModel::errorString(quint64(code)));
}
