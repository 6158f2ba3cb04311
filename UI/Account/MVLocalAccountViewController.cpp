#include "Account/MVLocalAccountViewController.h"

#include "Account/MVLoginViewController.h"
#include "Account/MVAccountNavigationBar.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationController.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kFieldWidth = 230;
constexpr int kFieldHeight = 36;

} // namespace

MVLocalAccountViewController::MVLocalAccountViewController(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("MVLocalAccountViewController"));
}

void MVLocalAccountViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    setAutoFillBackground(true);
    m_nameTextField = KKMake<MVTextField>(this);
    m_nameTextField->setObjectName(QStringLiteral("nameTextField"));
    m_passwordTextField = KKMake<MVTextField>(this);
    m_passwordTextField->setObjectName(QStringLiteral("passwordTextField"));
    m_passwordTextField->setSecureTextEntry(true);
    m_confirmPasswordTextField = KKMake<MVTextField>(this);
    m_confirmPasswordTextField->setObjectName(QStringLiteral("confirmPasswordTextField"));
    m_confirmPasswordTextField->setSecureTextEntry(true);
    for (MVTextField *field : {m_nameTextField, m_passwordTextField, m_confirmPasswordTextField})
        field->setDelegate(this);
    QWidget::setTabOrder(m_nameTextField->textField(), m_passwordTextField->textField());
    QWidget::setTabOrder(m_passwordTextField->textField(), m_confirmPasswordTextField->textField());

    m_noteLabel = new QLabel(this);
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noteLabel->setTextFormat(Qt::PlainText);
    QFont font = m_noteLabel->font();
    font.setPixelSize(11);
    m_noteLabel->setFont(font);

    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();

    m_confirmButton = new MVConfirmButton(this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVLocalAccountViewController::confirmButtonClick);
}

void MVLocalAccountViewController::initConstraints()
{
    const int x = (width() - kFieldWidth) / 2;
    m_nameTextField->setGeometry(x, 90, kFieldWidth, kFieldHeight);
    m_passwordTextField->setGeometry(x, 90 + kFieldHeight + 10, kFieldWidth, kFieldHeight);
    m_confirmPasswordTextField->setGeometry(x, 90 + 2 * (kFieldHeight + 10), kFieldWidth, kFieldHeight);
    const int buttonY = 90 + 3 * (kFieldHeight + 10);
    m_confirmButton->setGeometry(x, buttonY, kFieldWidth, kFieldHeight);
    const int noteWidth = qMax(0, width() - 40);
    m_noteLabel->setGeometry(20, buttonY + kFieldHeight + 30, noteWidth, m_noteLabel->heightForWidth(noteWidth));
    disabledUserInteractionView()->setGeometry(rect());
}

void MVLocalAccountViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    initConstraints();
}

void MVLocalAccountViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    setTitle(ZTLocalizedString(QStringLiteral("action_create_local_account")));
    // The bar is made once the page is on a stack (navigationBarDidLoad).
    if (navigationController() && navigationBar())
        navigationBar()->setTitle(title());
    m_nameTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_name")));
    m_passwordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    m_confirmPasswordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password_again")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
    m_noteLabel->setText(ZTLocalizedString(QStringLiteral("tips_local_account_note")));
    initConstraints();
}

KKNavigationBar *MVLocalAccountViewController::makeNavigationBar()
{
    return KKMake<MVAccountNavigationBar>();
}

void MVLocalAccountViewController::navigationBarDidLoad()
{
    navigationBar()->setTitle(title());
}

void MVLocalAccountViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
    QPalette note = m_noteLabel->palette();
    note.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::PlaceholderText));
    m_noteLabel->setPalette(note);
}

void MVLocalAccountViewController::didBuild()
{
    MVBaseViewController::didBuild();
    textFieldTextDidChange(nullptr);
}

void MVLocalAccountViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    m_nameTextField->textField()->setFocus();
}

void MVLocalAccountViewController::textFieldTextDidChange(KKTextField *)
{
    m_confirmButton->setEnabled(!m_nameTextField->text().isEmpty() && !m_passwordTextField->text().isEmpty()
                                && !m_confirmPasswordTextField->text().isEmpty());
}

bool MVLocalAccountViewController::textFieldShouldReturn(KKTextField *)
{
    confirmButtonClick();
    return true;
}

void MVLocalAccountViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    for (MVTextField *field : {m_nameTextField, m_passwordTextField, m_confirmPasswordTextField})
        field->textField()->setEnabled(enabled);
    m_confirmButton->raise();
}

void MVLocalAccountViewController::confirmButtonClick()
{
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    KKControls::endEditing(this);
    if (m_passwordTextField->text() != m_confirmPasswordTextField->text()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_twice_password_incorrect"));
        return;
    }
    auto user = std::make_shared<ZTUserModel>();
    user->setName(m_nameTextField->text());
    user->setDisplayPassword(m_passwordTextField->text());
    user->setIsUseDisplayPwd(true);

    setUserInteractionEnabled(false);
    m_confirmButton->setLoading(true);
    const bool stored = user->localReigster();
    setUserInteractionEnabled(true);
    m_confirmButton->setLoading(false);
    if (!stored) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_account_already_exists"));
        return;
    }
    ZTObject::postNotificationName(kZTUserDidCreateNotification, QVariant::fromValue(user));
    if (KKNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
