#include "Base/Controller/ZTViewController.h"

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
