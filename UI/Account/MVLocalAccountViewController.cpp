/*
 * Builds the page that creates a local account: the shared name and password fields, an OK button
 * and a wrapped note, laid out in a column centred on the page's width. The OK button is enabled
 * only while the fields report themselves filled, and Return in a field whose delegate is this
 * page acts like a click. A click checks that the two passwords match, fills a new user model and
 * stores it through its local registration. On success it posts the created-user notification and
 * pops the page; on failure an alert tells an existing name apart from a store that refused it.
 * Layout is redone after every resize and every change of language.
 */
#include "Account/MVLocalAccountViewController.h"

#include "Account/MVNamePasswordFields.h"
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
    m_fields = new MVNamePasswordFields(this, this);

    m_noteLabel = new QLabel(this);
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noteLabel->setTextFormat(Qt::PlainText);
    QFont font = m_noteLabel->font();
    font.setPixelSize(11);
    m_noteLabel->setFont(font);

    // Reparented before the button is made, so the button, a later child, stacks above it while
    // the fields and the note stay below it.
    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();

    m_confirmButton = new MVConfirmButton(this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVLocalAccountViewController::confirmButtonClick);
}

void MVLocalAccountViewController::initConstraints()
{
    const int x = (width() - kFieldWidth) / 2;
    // The fields are laid out from y 90 with 10 between rows, and the y that layout() returns is
    // taken as their bottom; the button sits 10 below it.
    const int buttonY = m_fields->layout(x, 90, kFieldWidth, kFieldHeight, 10) + 10;
    m_confirmButton->setGeometry(x, buttonY, kFieldWidth, kFieldHeight);
    // Clamped at 0 so a very narrow page gives no negative width. For a 400-wide page the note is
    // 360 wide at x 20, and its height comes from heightForWidth so every wrapped line fits.
    const int noteWidth = qMax(0, width() - 40);
    m_noteLabel->setGeometry(20, buttonY + kFieldHeight + 30, noteWidth, m_noteLabel->heightForWidth(noteWidth));
    disabledUserInteractionView()->setGeometry(rect());
}

void MVLocalAccountViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // The column is centred on width(), so every resize must recompute it.
    initConstraints();
}

void MVLocalAccountViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    setTitle(ZTLocalizedString(QStringLiteral("action_create_local_account")));
    // The bar is made once the page is on a stack (navigationBarDidLoad).
    if (navigationController() && navigationBar())
        navigationBar()->setTitle(title());
    m_fields->updateLocalizableStrings();
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
    m_noteLabel->setText(ZTLocalizedString(QStringLiteral("tips_local_account_note")));
    // The note's height depends on its text, so a new language needs a new layout.
    initConstraints();
}

KKNavigationBar *MVLocalAccountViewController::makeNavigationBar()
{
    // Each page this controller pushes or is pushed with gets the account-style bar.
    return KKMake<MVAccountNavigationBar>();
}

void MVLocalAccountViewController::navigationBarDidLoad()
{
    // Sets the title once the bar exists, matching the guarded update made on a language change.
    navigationBar()->setTitle(title());
}

void MVLocalAccountViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
    QPalette note = m_noteLabel->palette();
    // The note takes the application's placeholder text colour, so it reads as secondary text in
    // either appearance.
    note.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::PlaceholderText));
    m_noteLabel->setPalette(note);
}

void MVLocalAccountViewController::didBuild()
{
    MVBaseViewController::didBuild();
    // The argument is ignored; the call only sets the OK button's initial enabled state from the
    // empty fields.
    textFieldTextDidChange(nullptr);
}

void MVLocalAccountViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    m_fields->nameTextField()->textField()->setFocus();
}

void MVLocalAccountViewController::textFieldTextDidChange(KKTextField *)
{
    // Re-evaluated on every edit, so the button follows the fields as they change.
    m_confirmButton->setEnabled(m_fields->isFilled());
}

bool MVLocalAccountViewController::textFieldShouldReturn(KKTextField *)
{
    // The click's own guard stops a disabled or busy button from acting.
    confirmButtonClick();
    return true;
}

void MVLocalAccountViewController::setUserInteractionEnabled(bool enabled)
{
    MVBaseViewController::setUserInteractionEnabled(enabled);
    m_fields->setInputEnabled(enabled);
    // Raised after the base call so the button stays above the interaction blocker.
    m_confirmButton->raise();
}

void MVLocalAccountViewController::confirmButtonClick()
{
    // Guards against a click on a disabled button and against a second click while a registration
    // is running.
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    // Editing is ended before the fields' text is read.
    KKControls::endEditing(this);
    // Mismatched passwords stop here with an alert; nothing is stored.
    if (!m_fields->passwordsMatch()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_twice_password_incorrect"));
        return;
    }
    auto user = std::make_shared<ZTUserModel>();
    user->setName(m_fields->nameTextField()->text());
    user->setDisplayPassword(m_fields->passwordTextField()->text());
    // The typed password is marked as the one in use, not a stored one.
    user->setIsUseDisplayPwd(true);

    // Registration runs synchronously between these lines; the page is disabled and the button
    // spins only for its duration.
    setUserInteractionEnabled(false);
    m_confirmButton->setLoading(true);
    const bool stored = user->localReigster();
    setUserInteractionEnabled(true);
    // Interaction and the button are restored before the result is checked, so both the failure
    // and the success path leave them usable.
    m_confirmButton->setLoading(false);
    if (!stored) {
        // Only a stored account of that name is "already exists"; any other
        // refusal is a store that could not take it.
        ZTAskAlert::presentToWindow(window(),
                                    user->alreadyExisted() ? QStringLiteral("tips_account_already_exists")
                                                           : QStringLiteral("tips_account_not_stored"));
        return;
    }
    // The new model travels in the notification as a QVariant holding the shared pointer.
    ZTObject::postNotificationName(kZTUserDidCreateNotification, QVariant::fromValue(user));
    // Pops only when the page is on a navigation stack; otherwise it stays shown.
    if (KKNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
