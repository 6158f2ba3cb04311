#pragma once

#include "Foundation/ZTDesktopNotice.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class ZTDesktopNotificationBackend;

// Posted with the notice's user info (a QVariantMap) as the object when the
// user clicks a notice or its action button.
inline const QString kZTClickedNotification = QStringLiteral("kZTClickedNotification");

// The one shared object that delivers desktop notices and turns a click on one
// into kZTClickedNotification. Main thread only. Until a back-end is installed
// (the application installs the desktop's at start-up), notices are dropped.
class ZTNotificationCenter
{
public:
    static ZTNotificationCenter &singleton();
    static ZTNotificationCenter &center();

    // Delivers a notice at once; it has an action button only when the title of
    // one is given (not null).
    static void notifyWithTitle(const QString &title, const QString &subtitle, const QVariantMap &userInfo,
                                const QString &actionButtonTitle, const QString &otherButtonTitle);
    static void removeAllDeliveredNotifications();
    // The desktop's notification service and the launcher badge (see ZTDockTile).
    static void installDefaultBackends();

    // Show notices even while the application is in front.
    bool isDisplayAnyway() const;
    void setIsDisplayAnyway(bool value);
    // After a notice is clicked, take all of the program's notices off the list.
    bool isAutoRemove() const;
    void setIsAutoRemove(bool value);

    void setBackend(std::shared_ptr<ZTDesktopNotificationBackend> backend);
    std::shared_ptr<ZTDesktopNotificationBackend> backend() const;

    // Hands the notice to the back-end unless the application is in front and
    // isDisplayAnyway is off.
    void deliver(const ZTDesktopNotice &notice);
    bool shouldPresentNotification(const ZTDesktopNotice &notice) const;
    // The back-end's report of the user's answer.
    void didActivateNotification(const ZTDesktopNotice &notice, ZTNoticeActivationType type);

private:
    ZTNotificationCenter() = default;

    bool m_isDisplayAnyway = false;
    bool m_isAutoRemove = false;
    std::shared_ptr<ZTDesktopNotificationBackend> m_backend;
};

namespace ZTObject {

// A plain notice with a title and text.
void postUserNotifyWithTitle(const QString &title, const QString &informativeText);

} // namespace ZTObject
