/*
 * Builds the name-and-password page and sends its entries to the cloud service through the user
 * model. The two factory functions choose the type, initSubviews creates the shared name and
 * password fields and the confirm button, and initConstraints centres them around the middle of
 * the page. Each text change re-checks whether the fields are filled. confirmButtonClick checks
 * the passwords, prepares the account object, locks input and starts the registration.
 * registerDidFinish unlocks the page and either reports the error or shows the success tick, then
 * calls the completion and pops the page if it is still on top.
 */
#include "Account/MVUserInfoViewController.h"

#include "Account/MVNamePasswordFields.h"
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

MVUserInfoViewController::MVUserInfoViewController(unsigned type, const ZTUserModelPtr &user, const QString &account,
                                                   Completion completion, QWidget *parent)
    : MVBaseViewController(parent), m_type(type), m_user(user), m_account(account), m_completion(std::move(completion))
{
    setObjectName(QStringLiteral("MVUserInfoViewController"));
}

MVUserInfoViewController *MVUserInfoViewController::initWithAccount(const QString &account, Completion completion)
{
    // The new-account page starts without a user object, because confirmButtonClick creates a new
    // one at each attempt.
    return KKMake<MVUserInfoViewController>(unsigned(TypeNewAccount), ZTUserModelPtr(), account,
                                            std::move(completion));
}

MVUserInfoViewController *MVUserInfoViewController::initWithUpgradeUser(const ZTUserModelPtr &user,
                                                                        const QString &account, Completion completion)
{
    return KKMake<MVUserInfoViewController>(unsigned(TypeUpgrade), user, account, std::move(completion));
}

QString MVUserInfoViewController::accountOf(const ZTUserModel &user)
{
    // The phone number wins when both are set; a user with no phone number gets whatever email()
    // holds, even an empty string.
    return user.phoneNumber().isEmpty() ? user.email() : user.phoneNumber();
}

void MVUserInfoViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    setAutoFillBackground(true);
    m_fields = new MVNamePasswordFields(this, this);

    // The base class's input-blocking view is moved onto this page and starts hidden;
    // initConstraints stretches it over the whole page.
    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();

    m_confirmButton = new MVConfirmButton(this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVUserInfoViewController::confirmButtonClick);
}

void MVUserInfoViewController::initConstraints()
{
    // The password field's bottom stands 5 above the middle; the others 12 apart around it.
    const int x = (width() - kFieldWidth) / 2;
    // Example: at height 400 with 36-high fields, passwordY is 200 - 5 - 36 = 159, and the first
    // field starts at 159 - 12 - 36 = 111. The confirm button then goes 12 below the bottom that
    // layout returns.
    const int passwordY = height() / 2 - 5 - kFieldHeight;
    const int bottom = m_fields->layout(x, passwordY - 12 - kFieldHeight, kFieldWidth, kFieldHeight, 12);
    m_confirmButton->setGeometry(x, bottom + 12, kFieldWidth, kFieldHeight);
    disabledUserInteractionView()->setGeometry(rect());
}

void MVUserInfoViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // Every position depends on the page size, so the layout is redone on each resize.
    initConstraints();
}

void MVUserInfoViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    setTitle(ZTLocalizedString(QStringLiteral("text_complete_info")));
    // The bar is made once the page is on a stack (navigationBarDidLoad).
    if (navigationController() && navigationBar())
        navigationBar()->setTitle(title());
    m_fields->updateLocalizableStrings();
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
}

void MVUserInfoViewController::navigationBarDidLoad()
{
    navigationBar()->setTitle(title());
}

void MVUserInfoViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
}

void MVUserInfoViewController::didBuild()
{
    MVBaseViewController::didBuild();
    // A null field is ignored by textFieldTextDidChange; the call only sets the button's first
    // state from the empty fields.
    textFieldTextDidChange(nullptr);
}

void MVUserInfoViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    m_fields->nameTextField()->textField()->setFocus();
}

void MVUserInfoViewController::textFieldTextDidChange(KKTextField *)
{
    // The argument is unused. The button is enabled exactly when MVNamePasswordFields reports
    // every field filled.
    m_confirmButton->setEnabled(m_fields->isFilled());
}

bool MVUserInfoViewController::textFieldShouldReturn(KKTextField *)
{
    // Return in any field goes through the same guards as a click.
    confirmButtonClick();
    return true;
}

void MVUserInfoViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    m_fields->setInputEnabled(enabled);
    // raise() stacks the confirm button above its siblings, including the blocking view that is
    // also a child of this page.
    m_confirmButton->raise();
}

void MVUserInfoViewController::confirmButtonClick()
{
    // A disabled button or a request already running makes clicks, and Return presses, do nothing.
    // This stops a second registration from starting.
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    KKControls::endEditing(this);
    const QString name = m_fields->nameTextField()->text();
    const QString password = m_fields->passwordTextField()->text();
    // If the passwords differ, an alert shows and nothing is sent; the page stays editable.
    if (!m_fields->passwordsMatch()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_twice_password_incorrect"));
        return;
    }
    if (m_type == TypeNewAccount) {
        // A fresh object every try: a failed attempt leaves nothing behind in the next.
        m_user = std::make_shared<ZTUserModel>();
        // An '@' marks the verified account as an e-mail address; any other text is stored as a
        // phone number.
        if (m_account.contains(QLatin1Char('@')))
            m_user->setEmail(m_account);
        else
            m_user->setPhoneNumber(m_account);
        m_user->setName(name);
        m_user->setIsUseDisplayPwd(true);
        m_user->setIsRememberPassword(true);
    }
    // For the upgrade type the user given at creation is used; if that user is null, the click
    // does nothing.
    if (!m_user)
        return;
    setUserInteractionEnabled(false);
    m_confirmButton->setLoading(true);
    // The guarded pointer lets the reply be ignored if the page was destroyed while the request
    // ran.
    QPointer<MVUserInfoViewController> self(this);
    if (m_type == TypeUpgrade)
        m_user->setIsUseDisplayPwd(true);
    // An empty account falls back to the user's own phone number or e-mail address, through
    // accountOf.
    const QString account = m_account.isEmpty() ? accountOf(*m_user) : m_account;
    m_user->registerCloudAccount(account, name, password, [self](int result) {
        if (self)
            self->registerDidFinish(result);
    });
}

void MVUserInfoViewController::registerDidFinish(int result)
{
    setUserInteractionEnabled(true);
    m_confirmButton->setLoading(false);
    // Any non-zero result is an error code that the user model turns into text. The page stays
    // open so the user can try again.
    if (result != 0) {
        ZTAskAlert::presentToWindowWithTitle(window(), ZTUserModel::errorString(quint64(result)));
        return;
    }
    QPointer<MVUserInfoViewController> self(this);
    MVProgressHUD::showSuccessHUDAddedTo(this, [self] {
        if (!self)
            return;
        // The user is copied into a local so it stays valid if the completion destroys this page.
        const ZTUserModelPtr user = self->m_user;
        QPointer<KKNavigationController> navigation(self->navigationController());
        if (self->m_completion)
            self->m_completion(user);
        // The completion may have closed the whole stack (the upgrade sheet ends).
        if (self && navigation && navigation->topViewController() == self)
            navigation->popViewControllerAnimated(true);
    });
}
