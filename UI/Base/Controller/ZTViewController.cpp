/*
 * Implements the older screens' base page. It maps the single build cycle onto the older hooks and
 * forwards logout notifications. It picks light or dark colours from the app's appearance mode. It
 * holds one wait alert through a weak pointer, so an alert that is gone reads as null.
 */
#include "Base/Controller/ZTViewController.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/ZTAppearance.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/User/ZTUserSession.h"

ZTViewController::ZTViewController(QWidget *parent)
    : KKPage(parent)
{
}

void ZTViewController::initCallbacks()
{
    ZTObject::observeNotification(this, kZTUserWillLogoutNotificaton,
                                  [this](const ZTNotification &) { userWillLogoutNotification(); });
    ZTObject::observeNotification(this, kZTUserDidLogoutNotificaton,
                                  [this](const ZTNotification &) { userDidLogoutNotification(); });
    // Subclass observers are added after the logout observers.
    setUpObserveNotifications();
}

void ZTViewController::updateAppearance()
{
    // Every page gets its colours once after building, then on each change.
    if (ZTAppearance::appearance()->mode() != 0)
        setUpAppearanceDarkMode();
    else
        setUpAppearanceLightMode();
}

void ZTViewController::startWaitWithCancel(std::function<void()> cancelBlock)
{
    // A running wait is dismissed first, so only one overlay is tracked.
    if (m_alert)
        stopWait();
    m_alert = ZTAlertView::animateAtView(this, QStringLiteral("tips_please_wait"));
    if (m_alert)
        m_alert->setCancelBlock(std::move(cancelBlock));
}

void ZTViewController::stopWait()
{
    if (!m_alert)
        return;
    m_alert->dismiss();
    // Cleared at once, so a second stop does nothing.
    m_alert = nullptr;
}

void ZTViewController::stopWaitWithSucces()
{
    if (!m_alert)
        return;
    m_alert->stopAnimationWithTitle(QString(), true);
    m_alert = nullptr;
}

ZTAlertView *ZTViewController::waitAlert() const
{
    return m_alert.data();
}
