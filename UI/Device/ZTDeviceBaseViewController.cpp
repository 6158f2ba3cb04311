/*
 * Base class for the per-server pages. It holds the device, checks whether the user may see the
 * page and swaps the form for a refusal message if not, and counts nested waits behind one
 * progress HUD. m_generation goes up on every setDevice, and replyGuard callbacks compare against
 * it so that replies meant for an earlier device are ignored. Settings writes run under an
 * animated overlay, and open error sheets are counted; workUnderWay uses both to describe work
 * still in progress.
 */
#include "Device/ZTDeviceBaseViewController.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/ZTColorFunctions.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "HUD/KKProgressHUD.h"

#include <QIcon>
#include <QLabel>
#include <QResizeEvent>

ZTDeviceBaseViewController::ZTDeviceBaseViewController(QWidget *parent)
    : ZTViewController(parent)
{
    setAutoFillBackground(true);
}

void ZTDeviceBaseViewController::initSubviews()
{
    // The label must exist before the base initSubviews runs, because setUpLocalizableStrings sets
    // its text without a null check.
    m_refusalLabel = new QLabel(this);
    m_refusalLabel->setAlignment(Qt::AlignCenter);
    m_refusalLabel->setWordWrap(true);
    m_refusalLabel->hide();
    ZTViewController::initSubviews();
}

void ZTDeviceBaseViewController::setUpLocalizableStrings()
{
    m_refusalLabel->setText(ZTLocalizedString(QStringLiteral("tips_device_admin_only")));
}

void ZTDeviceBaseViewController::setUpAppearanceLightMode()
{
    applyBackground(0xFFFFFF);
}

void ZTDeviceBaseViewController::setUpAppearanceDarkMode()
{
    applyBackground(0x222222);
}

void ZTDeviceBaseViewController::applyBackground(quint64 hex)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColor(hex));
    setPalette(palette);
    if (m_refusalLabel) {
        QPalette labelPalette = m_refusalLabel->palette();
        // Only the white light-mode background gets the darker grey; any other value gets the
        // lighter one.
        labelPalette.setColor(QPalette::WindowText, hex == 0xFFFFFF ? QColor(0x66, 0x66, 0x66) : QColor(0xAA, 0xAA, 0xAA));
        m_refusalLabel->setPalette(labelPalette);
    }
}

void ZTDeviceBaseViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    if (m_refusalLabel)
        m_refusalLabel->setGeometry(rect().adjusted(40, 0, -40, 0));
}

void ZTDeviceBaseViewController::setDevice(const ZTDeviceModelPtr &device)
{
    // Every hand-over starts afresh: replies still due for an earlier
    // hand-over (maybe of another server) are no longer wanted.
    ++m_generation;
    m_device = device;
    // Waits left from the previous device are dropped at once, and their HUD is hidden without
    // animation.
    m_waitCount = 0;
    if (m_waitHUD)
        m_waitHUD->hideAnimated(false);
    m_waitHUD = nullptr;
    checkPermission();
}

bool ZTDeviceBaseViewController::isPermitted() const
{
    // False without a device. With a device it is true unless the page requires an administrator
    // and the user is not one.
    return m_device && (!requiresAdministrator() || m_device->isAdministratorUesr());
}

bool ZTDeviceBaseViewController::checkPermission()
{
    // With no device, the form shows and the refusal message stays hidden, but the method still
    // returns false. With a device and a non-admin user, the form hides and the refusal message is
    // raised above it.
    const bool permitted = isPermitted() || !m_device;
    if (QWidget *form = formView())
        form->setVisible(isPermitted() || !m_device);
    if (m_refusalLabel) {
        m_refusalLabel->setVisible(!permitted);
        m_refusalLabel->raise();
    }
    return isPermitted();
}

std::function<bool()> ZTDeviceBaseViewController::replyGuard() const
{
    QPointer<const ZTDeviceBaseViewController> self(this);
    const quint64 generation = m_generation;
    // A guard made at generation 3 turns false once setDevice raises it to 4, or once the page is
    // destroyed.
    return [self, generation] { return self && self->m_generation == generation; };
}

ZTDeviceSession::FailureBlock ZTDeviceBaseViewController::readFailure(std::function<void()> retry,
                                                                      std::function<void()> cancel)
{
    auto alive = replyGuard();
    QPointer<ZTDeviceBaseViewController> self(this);
    return [self, alive, retry = std::move(retry), cancel = std::move(cancel)](int, const QString &message) {
        if (!alive())
            return;
        // Ends one wait before showing the error. Retry and cancel run only while the page still
        // exists.
        self->stopWait();
        self->showError(
            message,
            [self, retry] {
                if (self && retry)
                    retry();
            },
            [self, cancel] {
                if (self && cancel)
                    cancel();
            });
    };
}

void ZTDeviceBaseViewController::applyUnderOverlay(
    const std::function<void(ZTDeviceSession::SuccessBlock, ZTDeviceSession::FailureBlock)> &send,
    std::function<void()> retry)
{
    // Any earlier overlay is dismissed first, so at most one is open.
    dismissApplyOverlay();
    m_applyOverlay = ZTAlertView::animateAtView(this);
    auto alive = replyGuard();
    QPointer<ZTDeviceBaseViewController> self(this);
    send(
        [self, alive] {
            if (!alive())
                return;
            if (self->m_applyOverlay)
                self->m_applyOverlay->stopAnimationWithTitle(QString(), true);
            self->m_applyOverlay = nullptr;
            emit self->workFinished();
        },
        [self, alive, retry = std::move(retry)](int, const QString &message) {
            if (!alive())
                return;
            self->dismissApplyOverlay();
            // The error names the server and appends the server's message after a blank line.
            self->showError(self->outcomeText(QStringLiteral("tips_settings_not_written_to"), message), retry);
            emit self->workFinished();
        });
}

void ZTDeviceBaseViewController::dismissApplyOverlay()
{
    if (m_applyOverlay)
        m_applyOverlay->dismiss();
    m_applyOverlay = nullptr;
}

void ZTDeviceBaseViewController::startWaitWithCancel(std::function<void()>)
{
    // Waits nest: two starts need two stopWait calls before the HUD hides. The cancel callback is
    // not used.
    ++m_waitCount;
    if (!m_waitHUD)
        m_waitHUD = KKProgressHUD::showHUDAddedTo(this, true);
}

void ZTDeviceBaseViewController::stopWait()
{
    // Extra stops cannot drive the count below zero.
    if (m_waitCount == 0)
        return;
    if (--m_waitCount == 0 && m_waitHUD) {
        m_waitHUD->hideAnimated(true);
        m_waitHUD = nullptr;
    }
}

void ZTDeviceBaseViewController::stopWaitWithSucces()
{
    // Clears every pending wait whatever the count, then shows a check mark that hides itself
    // after 1.5.
    m_waitCount = 0;
    if (m_waitHUD)
        m_waitHUD->hideAnimated(false);
    m_waitHUD = nullptr;
    KKProgressHUD *hud = KKProgressHUD::showHUDAddedTo(this, KKProgressHUDModeCustomView, QString(), false);
    auto *mark = new QLabel;
    mark->setPixmap(QIcon(QStringLiteral(":/images/base_success.svg")).pixmap(QSize(40, 40)));
    mark->setFixedSize(40, 40);
    hud->setCustomView(mark);
    hud->setStyle(KKProgressHUDStyleSolidColor);
    hud->setBackgroundColor(QColor(0, 0, 0, 200));
    hud->hideAnimated(true, 1.5);
}

QList<KKProgressHUD *> ZTDeviceBaseViewController::waitHUDs() const
{
    QList<KKProgressHUD *> huds;
    // Only visible direct-child HUDs are returned, which includes the success HUD while it shows.
    for (KKProgressHUD *hud : findChildren<KKProgressHUD *>(Qt::FindDirectChildrenOnly)) {
        if (!hud->isHidden())
            huds << hud;
    }
    return huds;
}

QString ZTDeviceBaseViewController::serverName() const
{
    if (!m_device)
        return QString();
    const QString name = m_device->getDeviceName().trimmed();
    // A name that is blank after trimming, such as "  ", falls back to the hex ID.
    return name.isEmpty() ? m_device->hexID() : name;
}

QString ZTDeviceBaseViewController::workUnderWay() const
{
    // A settings write under the overlay is reported first. Other work counts only while no error
    // sheet is open.
    if (!m_applyOverlay.isNull())
        return outcomeText(QStringLiteral("tips_server_work_settings"));
    // The other pages' work (a user added or removed, faxes deleted).
    if (isWorking() && m_openErrorSheets == 0)
        return outcomeText(QStringLiteral("tips_server_work_other"));
    return QString();
}

QString ZTDeviceBaseViewController::outcomeText(const QString &key, const QString &message) const
{
    const QString text = ZTLocalizedStringWithArguments(key, {serverName()});
    return message.isEmpty() ? text : QStringLiteral("%1\n\n%2").arg(text, message);
}

void ZTDeviceBaseViewController::showError(const QString &message, std::function<void()> retry,
                                           std::function<void()> cancel)
{
    ++m_openErrorSheets;
    QPointer<ZTDeviceBaseViewController> self(this);
    ZTAskAlert::presentToWindowWithError(window(), message,
                                         [self, retry = std::move(retry), cancel = std::move(cancel)](bool yes) {
                                             if (self)
                                                 --self->m_openErrorSheets;
                                             if (yes) {
                                                 if (retry)
                                                     retry();
                                             } else if (cancel) {
                                                 cancel();
                                             }
                                             if (self && !self->isWorking())
                                                 emit self->workFinished();
                                         });
}
