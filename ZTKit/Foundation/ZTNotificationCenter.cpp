/*
 * Keeps one static instance that owns the installed desktop notification back-end and the two
 * display flags. Notices from notifyWithTitle and postUserNotifyWithTitle go through deliver,
 * which drops them when no back-end is set, or when the application is active and display-anyway
 * is off. setBackend gives each new back-end an activation handler that routes clicks to
 * didActivateNotification. That method posts kZTClickedNotification with the notice's user info
 * and, with auto-remove on, clears the delivered notices.
 */
#include "Foundation/ZTNotificationCenter.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTDesktopNotificationBackend.h"
#include "Foundation/ZTDockTile.h"
#include "Foundation/ZTFreedesktopNotificationBackend.h"
#include "Foundation/ZTLauncherEntryBadgeBackend.h"

#include <QCoreApplication>
#include <QGuiApplication>

ZTNotificationCenter &ZTNotificationCenter::singleton()
{
    // A function-local static: built on first use, destroyed at program exit.
    static ZTNotificationCenter center;
    return center;
}

ZTNotificationCenter &ZTNotificationCenter::center()
{
    return singleton();
}

void ZTNotificationCenter::notifyWithTitle(const QString &title, const QString &subtitle, const QVariantMap &userInfo,
                                           const QString &actionButtonTitle, const QString &otherButtonTitle)
{
    ZTDesktopNotice notice;
    notice.title = title;
    notice.subtitle = subtitle;
    notice.userInfo = userInfo;
    notice.actionButtonTitle = actionButtonTitle;
    notice.otherButtonTitle = otherButtonTitle;
    center().deliver(notice);
}

void ZTNotificationCenter::removeAllDeliveredNotifications()
{
    // Does nothing when no back-end is installed.
    if (const auto backend = center().m_backend)
        backend->removeAllDelivered();
}

void ZTNotificationCenter::installDefaultBackends()
{
    center().setBackend(std::make_shared<ZTFreedesktopNotificationBackend>());
    ZTDockTile::shared().setBackend(std::make_shared<ZTLauncherEntryBadgeBackend>());
    // The back-ends hold bus connections: let them go while the application still exists.
    qAddPostRoutine([] {
        center().setBackend(nullptr);
        ZTDockTile::shared().setBackend(nullptr);
    });
}

bool ZTNotificationCenter::isDisplayAnyway() const
{
    return m_isDisplayAnyway;
}

void ZTNotificationCenter::setIsDisplayAnyway(bool value)
{
    m_isDisplayAnyway = value;
}

bool ZTNotificationCenter::isAutoRemove() const
{
    return m_isAutoRemove;
}

void ZTNotificationCenter::setIsAutoRemove(bool value)
{
    m_isAutoRemove = value;
}

void ZTNotificationCenter::setBackend(std::shared_ptr<ZTDesktopNotificationBackend> backend)
{
    // The old back-end's handler is cleared first, so a back-end that is still held elsewhere
    // cannot report clicks into this center after it was replaced.
    if (m_backend)
        m_backend->setActivationHandler(nullptr);
    m_backend = std::move(backend);
    if (m_backend) {
        // The lambda captures nothing and looks the center up on each call.
        m_backend->setActivationHandler([](const ZTDesktopNotice &notice, ZTNoticeActivationType type) {
            ZTNotificationCenter::center().didActivateNotification(notice, type);
        });
    }
}

std::shared_ptr<ZTDesktopNotificationBackend> ZTNotificationCenter::backend() const
{
    return m_backend;
}

void ZTNotificationCenter::deliver(const ZTDesktopNotice &notice)
{
    if (!m_backend)
        return;
    // qGuiApp is null without a GUI application; the program then counts as not in front, and
    // every notice goes out.
    const bool inFront = qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (inFront && !shouldPresentNotification(notice))
        return;
    m_backend->deliver(notice);
}

bool ZTNotificationCenter::shouldPresentNotification(const ZTDesktopNotice &) const
{
    return m_isDisplayAnyway;
}

void ZTNotificationCenter::didActivateNotification(const ZTDesktopNotice &notice, ZTNoticeActivationType type)
{
    // Every other activation type is ignored.
    if (type != ZTNoticeActivationType::ContentsClicked && type != ZTNoticeActivationType::ActionButtonClicked)
        return;
    ZTObject::postNotificationName(kZTClickedNotification, QVariant(notice.userInfo));
    // removeAllDelivered takes off every delivered notice of the program, not only the clicked
    // one.
    if (m_isAutoRemove && m_backend)
        m_backend->removeAllDelivered();
}

namespace ZTObject {

void postUserNotifyWithTitle(const QString &title, const QString &informativeText)
{
    ZTDesktopNotice notice;
    notice.title = title;
    notice.informativeText = informativeText;
    ZTNotificationCenter::center().deliver(notice);
}

} // namespace ZTObject
