/*
 * Drives the assign page: three fields and a Verify button stacked in a fixed 230 px container on
 * the page. Typing updates the button state. Return in any field, or a click, goes to
 * confirmButtonClick, which normalises the ID text, rejects empty input and passes an MD5 digest
 * of the password to verifyingInfo. verifyingInfo locks the form while
 * ZTDeviceManager::addDeviceWithInfo runs. On success it clears the password, shows
 * MVAddedDeviceNotice and hides the owning window; on failure it unlocks the form and shows the
 * manager's message.
 */
#include "Device/Add/MVAssignDeviceViewController.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Base/Window/ZTWindowController.h"
#include "Device/Add/MVAddedDeviceNotice.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QLineEdit>
#include <QPointer>

namespace {

constexpr int kAssignDeviceFieldHeight = 36;

} // namespace

MVAssignDeviceViewController::MVAssignDeviceViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

QString MVAssignDeviceViewController::infoFromText(const QString &text)
{
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(':')))
        return text;
    return text.toUpper();
}

void MVAssignDeviceViewController::initSubviews()
{
    m_containerView = new QWidget(this);
    m_idTextField = KKMake<MVTextField>(m_containerView);
    m_accountTextField = KKMake<MVTextField>(m_containerView);
    m_passwordTextField = KKMake<MVPasswordTextField>(m_containerView);
    // The shared overlay that blocks input is moved into the container so it covers only the form;
    // it stays hidden until interaction is disabled.
    disabledUserInteractionView()->setParent(m_containerView);
    disabledUserInteractionView()->hide();
    m_confirmButton = new MVConfirmButton(m_containerView);
    connect(m_confirmButton, &QAbstractButton::clicked, this, [this] { confirmButtonClick(); });
    setTabOrder(m_idTextField->textField(), m_accountTextField->textField());
    setTabOrder(m_accountTextField->textField(), m_passwordTextField->textField());
    // Tab cycles ID → account → password and back to ID.
    setTabOrder(m_passwordTextField->textField(), m_idTextField->textField());
}

void MVAssignDeviceViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    // The password field is cast up so all three fit one initializer list; each field both updates
    // the button and submits on Return.
    for (MVTextField *field : {m_idTextField, m_accountTextField, static_cast<MVTextField *>(m_passwordTextField)}) {
        connect(field->textField(), &QLineEdit::textChanged, this, [this] { updateConfirmButton(); });
        connect(field->textField(), &QLineEdit::returnPressed, this, [this] { confirmButtonClick(); });
    }
}

void MVAssignDeviceViewController::didBuild()
{
    MVBaseViewController::didBuild();
    updateConfirmButton();
}

void MVAssignDeviceViewController::updateLocalizableStrings()
{
    m_idTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_device_id_or_ip_address")));
    m_accountTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_device_account")));
    m_passwordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_device_password")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_verify")));
}

void MVAssignDeviceViewController::updateConfirmButton()
{
    // Only account and password enable the button; an empty ID is caught later in
    // confirmButtonClick with an alert.
    m_confirmButton->setEnabled(!m_accountTextField->text().isEmpty() && !m_passwordTextField->text().isEmpty());
}

void MVAssignDeviceViewController::confirmButtonClick()
{
    // Return reaches here without going through the button, so a disabled or already loading
    // button ends the call; this also stops a second submission while one is running.
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    const QString info = infoFromText(m_idTextField->text());
    const QString account = m_accountTextField->text();
    const QString password = m_passwordTextField->text();
    if (info.isEmpty() || account.isEmpty() || password.isEmpty()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_device_permission_verify_failed"));
        return;
    }
    // Only ZTString::ztMD5 of the password is passed on, never the typed text.
    verifyingInfo(info, account, ZTString::ztMD5(password));
}

void MVAssignDeviceViewController::verifyingInfo(const QString &info, const QString &account,
                                                 const QString &passwordDigest)
{
    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    if (!manager)
        return;
    // Input is locked first, then the button is raised above the overlay so its loading state
    // stays visible.
    setUserInteractionEnabled(false);
    m_confirmButton->raise();
    m_confirmButton->setLoading(true);
    // The callbacks can arrive after the page is destroyed; the QPointer turns them into no-ops
    // then.
    QPointer<MVAssignDeviceViewController> self(this);
    manager->addDeviceWithInfo(
        info, account, passwordDigest,
        [self](const ZTDeviceModelPtr &) {
            if (!self)
                return;
            self->setUserInteractionEnabled(true);
            self->m_confirmButton->setLoading(false);
            // The password has done its work; the form keeps no secret.
            self->m_passwordTextField->setText(QString());
            MVAddedDeviceNotice::show(self, [self] {
                if (!self)
                    return;
                // Hides the window that owns this page once the notice ends; the page itself stays
                // for the next request.
                if (ZTWindowController *controller = ZTWindowController::controllerOf(self))
                    controller->hidden();
            });
        },
        [self](int, const QString &message) {
            if (!self)
                return;
            self->setUserInteractionEnabled(true);
            self->m_confirmButton->setLoading(false);
            // The fields keep their text so the entry can be corrected and sent again.
            ZTAskAlert::presentToWindowWithTitle(self->window(), message);
        });
}

void MVAssignDeviceViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // The container's centre sits 20 px above the page centre: on a 600 × 380 page, x = (600 -
    // 230) / 2 = 185 and y = 190 - 20 - 94 = 76.
    m_containerView->setGeometry((width() - kContainerWidth) / 2, height() / 2 - 20 - kContainerHeight / 2,
                                 kContainerWidth, kContainerHeight);
    int top = 0;
    for (QWidget *view : {static_cast<QWidget *>(m_idTextField), static_cast<QWidget *>(m_accountTextField),
                          static_cast<QWidget *>(m_passwordTextField), static_cast<QWidget *>(m_confirmButton)}) {
        view->setGeometry(0, top, kContainerWidth, kAssignDeviceFieldHeight);
        // Rows are 36 px tall with 15 px gaps, at tops 0, 51, 102 and 153, so the button ends at
        // 189, exactly kContainerHeight.
        top += kAssignDeviceFieldHeight + 15;
    }
    disabledUserInteractionView()->setGeometry(m_containerView->rect());
}
