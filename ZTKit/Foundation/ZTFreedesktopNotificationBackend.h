#pragma once

#include "Foundation/ZTDesktopNotificationBackend.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

// Notices through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Without a session bus or
// a service the notices are dropped quietly. Calls never block: they are sent
// asynchronously and answers arrive on the event loop.
class ZTFreedesktopNotificationBackend : public QObject, public ZTDesktopNotificationBackend
{
    Q_OBJECT

public:
    explicit ZTFreedesktopNotificationBackend(const QDBusConnection &connection = QDBusConnection::sessionBus(),
                                              QObject *parent = nullptr);

    void deliver(const ZTDesktopNotice &notice) override;
    void removeAllDelivered() override;

    bool isConnected() const;

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QString bodyText(const ZTDesktopNotice &notice) const;

    QDBusConnection m_connection;
    bool m_bodyMarkup = true; // until the service says otherwise, body text is escaped
    QHash<uint, ZTDesktopNotice> m_shown;
};
