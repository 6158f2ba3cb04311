/*
 * Shows a success HUD with a 40 px check mark and the localized "added" text over the given page.
 * It hides after kShowSeconds, then posts kZTDisplayInboxNotification and runs done.
 */
#include "Device/Add/MVAddedDeviceNotice.h"

#include "Device/MVDeviceNotifications.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "HUD/KKProgressHUD.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>

namespace MVAddedDeviceNotice {

void show(QWidget *page, std::function<void()> done)
{
    KKProgressHUD *hud = KKProgressHUD::showHUDAddedTo(
        page, KKProgressHUDModeCustomView, ZTLocalizedString(QStringLiteral("tips_added_device_success")), false);
    auto *mark = new QLabel;
    mark->setPixmap(QIcon(QStringLiteral(":/images/base_success.svg")).pixmap(QSize(40, 40)));
    mark->setFixedSize(40, 40);
    hud->setCustomView(mark);
    hud->setStyle(KKProgressHUDStyleSolidColor);
    hud->setBackgroundColor(QColor(0, 0, 0, 200));
    hud->hideAnimated(true, kShowSeconds, [done = std::move(done)] {
        ZTObject::postNotificationName(kZTDisplayInboxNotification);
        // done may be empty; the inbox notification is posted either way.
        if (done)
            done();
    });
}

} // namespace MVAddedDeviceNotice
