#pragma once

#include "Notification/KKUserNotification.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class ZTDesktopNotificationBackend;
struct ZTDesktopNotice;
enum class ZTNoticeActivationType;

// Posted with the clicked notification's user info (a QVariantMap) as the
// object when a notification without a click handler of its own is clicked.
inline const QString KKUserNotificationAlertClickedNotification =
    QStringLiteral("KKUserNotificationAlertClickedNotification");

// A registered set of buttons; notifications with the same two button titles
// share one.
struct KKUserNotificationCategory
{
    QString identifier;
    QString actionButtonTitle;
    QString cancelButtonTitle;
};

// Delivers desktop notifications through its own desktop-notice back-end, with
// an optional action button and cancel button each and an optional click
// handler each; schedules them at once, at a date or on repeating calendar
// components; routes a click to the notification's handler, or without one to
// "KKUserNotificationAlertClickedNotification". The fax notices of the core go
// through the core's own notification centre, not this one. Main thread only.
class KKUserNotificationCenter : public QObject
{
    Q_OBJECT
public:
    using ClickHandler = std::function<void(const QVariantMap &userInfo)>;
    using Clock = std::function<QDateTime()>;

    static KKUserNotificationCenter *defaultCenter();

    // Where notifications go; none installed: nothing is authorised or shown.
    void setBackend(std::shared_ptr<ZTDesktopNotificationBackend> backend);
    std::shared_ptr<ZTDesktopNotificationBackend> backend() const { return m_backend; }
    // The desktop's notification service.
    void installDefaultBackend();

    // Whether notifications show while the application is in front (default on).
    bool isDisplayWhenAnyway() const { return m_displayWhenAnyway; }
    void setDisplayWhenAnyway(bool display) { m_displayWhenAnyway = display; }
    // Whether a click takes all delivered notifications off the list (default off).
    bool isRemoveAllWhenClicked() const { return m_removeAllWhenClicked; }
    void setRemoveAllWhenClicked(bool remove) { m_removeAllWhenClicked = remove; }
    bool isAuthorized() const { return m_authorized; }

    // Permission to show notifications: granted while a back-end is installed.
    void requestAuthorizationWithHandler(const std::function<void(bool granted)> &handler);

    static void deliverNotificationWithTitle(const QString &title, const QString &body);
    static void deliverNotificationWithTitle(const QString &title, const QString &body, const QVariantMap &userInfo,
                                             const QString &actionButtonTitle, const QString &cancelButtonTitle,
                                             ClickHandler handler);
    // Asks permission, registers the buttons' category, then shows the
    // notification or schedules it; the handler is kept for its first click.
    static void deliverNotification(KKUserNotification notification, ClickHandler handler);

    // The category identifier of two button titles (none without buttons),
    // registering it as the only category when it is new.
    static void getNotificationCategoriesIdentifierWithActionButtonTitle(
        const QString &actionButtonTitle, const QString &cancelButtonTitle,
        const std::function<void(const QString &identifier)> &completion);
    static QString categoryIdentifier(const QString &actionButtonTitle, const QString &cancelButtonTitle);

    static void removeAllDeliveredNotifications();
    // The back-end can take notices off the list only all at once: this
    // forgets nothing shown but makes sure nothing empty reaches it.
    static void removeDeliveredNotificationsWithIdentifiers(const QStringList &identifiers);
    static void removePendingNotificationRequestsWithIdentifiers(const QStringList &identifiers);

    // A click on the notification with that identifier.
    void alertClickedWithIdentifier(const QString &identifier, const QVariantMap &userInfo);

    // State for the settings screens and tests.
    QList<KKUserNotificationCategory> notificationCategories() const { return m_categories; }
    int categoryRegistrationCount() const { return m_categoryRegistrations; }
    QStringList pendingRequestIdentifiers() const;
    std::optional<QDateTime> nextDeliveryDateOfRequest(const QString &identifier) const;
    bool hasHandlerForIdentifier(const QString &identifier) const { return m_handlerMap.contains(identifier); }

    // The clock scheduled notifications are timed by; tests drive their own
    // and call deliverDueRequests().
    void setClock(Clock clock);
    void deliverDueRequests();

private:
    struct PendingRequest
    {
        QString identifier;
        KKUserNotification notification;
        QString categoryIdentifier;
        QDateTime fireDate;
    };

    KKUserNotificationCenter();
    void addRequest(const KKUserNotification &notification, const QString &category, const ClickHandler &handler);
    void show(const KKUserNotification &notification, const QString &category);
    void didActivate(const ZTDesktopNotice &notice, ZTNoticeActivationType type);
    void armTimer();
    QDateTime now() const;

    std::shared_ptr<ZTDesktopNotificationBackend> m_backend;
    bool m_displayWhenAnyway = true;
    bool m_removeAllWhenClicked = false;
    bool m_authorized = false;
    QHash<QString, ClickHandler> m_handlerMap;
    QList<KKUserNotificationCategory> m_categories;
    int m_categoryRegistrations = 0;
    QList<PendingRequest> m_pending;
    Clock m_clock;
    QTimer m_timer;
};
