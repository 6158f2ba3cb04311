#pragma once

#include "Network/Session/ZTSessionRegistry.h"

#include <QHash>
#include <QPointer>

// The plain registry: lists of sessions per server ID in memory.
class ZTMemorySessionRegistry : public ZTSessionRegistry
{
public:
    ZTMemorySessionRegistry() = default;
    ~ZTMemorySessionRegistry() override;
    ZTMemorySessionRegistry(const ZTMemorySessionRegistry &) = delete;
    ZTMemorySessionRegistry &operator=(const ZTMemorySessionRegistry &) = delete;

    void addSession(ZTDeviceSession *session, const QString &deviceID) override;
    void removeSession(ZTDeviceSession *session) override;
    ZTDeviceSession *sessionFromDeviceID(const QString &deviceID, const QMetaObject &sessionClass) const override;
    QList<ZTDeviceSession *> sessionsWithDeviceID(const QString &deviceID) const override;
    void removeSessionWithDeviceID(const QString &deviceID) override;
    // Closes every held session, with or without ID.
    void removeAllSessions();

    int count() const;

private:
    // Sessions without ID are kept under the empty key (null and empty IDs are one key).
    QHash<QString, QList<QPointer<ZTDeviceSession>>> m_sessions;
};
