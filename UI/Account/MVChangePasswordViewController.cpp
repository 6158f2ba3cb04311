/*
 * Asks twice for the new password of an account whose reset code was accepted. OK is enabled only
 * while both fields hold text. A click or Return checks that the two match, locks the page, shows
 * loading and calls ZTUserModel::resetPasswordWithAccount. A nonzero result unlocks the page and
 * shows the error. Zero shows a success HUD; when it ends, the completion receives the account,
 * and the page pops itself if it is still on top.
 */
#include "Account/MVChangePasswordViewController.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/TextField/MVTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationController.h"

#include <QLineEdit>
#include <QPointer>

MVChangePasswordViewController::MVChangePasswordViewController(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("MVChangePasswordViewController"));
}

void MVChangePasswordViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    setAutoFillBackground(true);
    m_passwordTextField = KKMake<MVTextField>(this);
    m_passwordTextField->setObjectName(QStringLiteral("passwordTextField"));
    m_confirmPasswordTextField = KKMake<MVTextField>(this);
    m_confirmPasswordTextField->setObjectName(QStringLiteral("confirmPasswordTextField"));
    // Both fields mask what is typed and report edits and Return to this controller through the
    // delegate methods below.
    for (MVTextField *field : {m_passwordTextField, m_confirmPasswordTextField}) {
        field->setSecureTextEntry(true);
        field->setDelegate(this);
    }
    QWidget::setTabOrder(m_passwordTextField->textField(), m_confirmPasswordTextField->textField());

    // The input-blocking overlay is parented to this page and hidden; initConstraints keeps it
    // covering the whole page.
    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();

    m_confirmButton = new MVConfirmButton(this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVChangePasswordViewController::confirmButtonClick);
}

void MVChangePasswordViewController::initConstraints()
{
    // The fields and button form one column centred horizontally, with 10-pixel gaps. For example,
    // with kFieldHeight 40, the rows start at kTop, kTop+50 and kTop+100.
    const int x = (width() - kFieldWidth) / 2;
    m_passwordTextField->setGeometry(x, kTop, kFieldWidth, kFieldHeight);
    m_confirmPasswordTextField->setGeometry(x, kTop + kFieldHeight + 10, kFieldWidth, kFieldHeight);
    m_confirmButton->setGeometry(x, kTop + 2 * (kFieldHeight + 10), kFieldWidth, kFieldHeight);
    disabledUserInteractionView()->setGeometry(rect());
}

void MVChangePasswordViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // Positions are absolute, so they are recomputed on every resize.
    initConstraints();
}

void MVChangePasswordViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    setTitle(ZTLocalizedString(QStringLiteral("text_change_password")));
    // The bar may not exist yet when the strings are first set; navigationBarDidLoad copies the
    // title over once it does.
    if (navigationController() && navigationBar())
        navigationBar()->setTitle(title());
    m_passwordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    m_confirmPasswordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password_again")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
}

void MVChangePasswordViewController::navigationBarDidLoad()
{
    navigationBar()->setTitle(title());
}

void MVChangePasswordViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
}

void MVChangePasswordViewController::didBuild()
{
    MVBaseViewController::didBuild();
    // Runs the enable check once with no field, so the button starts disabled while both fields
    // are empty.
    textFieldTextDidChange(nullptr);
}

void MVChangePasswordViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    m_passwordTextField->textField()->setFocus();
}

void MVChangePasswordViewController::textFieldTextDidChange(KKTextField *)
{
    // Only emptiness is checked here; whether the two entries match is checked on confirm.
    m_confirmButton->setEnabled(!m_passwordTextField->text().isEmpty()
                                && !m_confirmPasswordTextField->text().isEmpty());
}

bool MVChangePasswordViewController::textFieldShouldReturn(KKTextField *)
{
    // Return in either field acts as OK, and confirmButtonClick ignores it while the button is
    // disabled or loading.
    confirmButtonClick();
    return true;
}

void MVChangePasswordViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    for (MVTextField *field : {m_confirmPasswordTextField, m_passwordTextField})
        field->textField()->setEnabled(enabled);
    // Keeps the button above its sibling overlay, so its loading state stays visible while input
    // is blocked.
    m_confirmButton->raise();
}

void MVChangePasswordViewController::confirmButtonClick()
{
    // Stops Return from acting while OK is disabled, and stops a second request while one is in
    // flight.
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    KKControls::endEditing(this);
    const QString password = m_passwordTextField->text();
    if (password != m_confirmPasswordTextField->text()) {
        // A mismatch sends nothing and leaves the page unlocked with both entries in place.
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_twice_password_incorrect"));
        return;
    }
    setUserInteractionEnabled(false);
    m_confirmButton->setLoading(true);
    // The reply may come after the page is gone; the QPointer then makes the callback do nothing.
    QPointer<MVChangePasswordViewController> self(this);
    ZTUserModel::resetPasswordWithAccount(m_account, password, [self](int result) {
        if (self)
            self->resetDidFinish(result);
    });
}

void MVChangePasswordViewController::resetDidFinish(int result)
{
    setUserInteractionEnabled(true);
    m_confirmButton->setLoading(false);
    // Any nonzero result is an error code, turned into text by ZTUserModel::errorString. The
    // fields keep their text for another try.
    if (result != 0) {
        ZTAskAlert::presentToWindowWithTitle(window(), ZTUserModel::errorString(quint64(result)));
        return;
    }
    QPointer<MVChangePasswordViewController> self(this);
    MVProgressHUD::showSuccessHUDAddedTo(this, [self] {
        if (!self)
            return;
        // The navigation controller is taken before the completion runs, because the completion
        // may navigate or destroy this page. The pop happens only if the page is still alive and
        // on top, so a completion that has already moved on is not undone.
        QPointer<KKNavigationController> navigation(self->navigationController());
        if (self->m_completion)
            self->m_completion(self->m_account);
        if (self && navigation && navigation->topViewController() == self)
            navigation->popViewControllerAnimated(true);
    });
}
