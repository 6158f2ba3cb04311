/*
 * Keeps sessions grouped by server ID in guarded pointers, so destroyed sessions read as null and
 * are skipped by lookups and counts. Removal takes two steps: removeSession first asks an open
 * session to close, and when it is called again for a closing session it drops the entry and
 * schedules deletion.
 */
#include "Network/Session/ZTMemorySessionRegistry.h"

#include "Network/Session/ZTDeviceSession.h"

ZTMemorySessionRegistry::~ZTMemorySessionRegistry()
{
    // Every session still held is scheduled for deletion when the registry goes.
    for (const auto &list : std::as_const(m_sessions)) {
        for (const auto &session : list) {
            if (session)
                session->deleteLater();
        }
    }
}

void ZTMemorySessionRegistry::addSession(ZTDeviceSession *session, const QString &deviceID)
{
    if (!session)
        return;
    auto &list = m_sessions[deviceID];
    // The same session is listed only once under a given ID.
    if (!list.contains(session))
        list.append(session);
}

void ZTMemorySessionRegistry::removeSession(ZTDeviceSession *session)
{
    if (!session)
        return;
    if (!session->isClosing()) {
        session->close(); // comes back here once closed
        return;
    }
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
        // The iterator is erased and left at once, so it is never used after erase.
        if (it->removeAll(session) > 0) {
            if (it->isEmpty())
                m_sessions.erase(it);
            // Deletion is deferred because this call can run inside the session's own close.
            session->deleteLater();
            return;
        }
    }
}

ZTDeviceSession *ZTMemorySessionRegistry::sessionFromDeviceID(const QString &deviceID, const QMetaObject &sessionClass) const
{
    const QList<ZTDeviceSession *> sessions = sessionsWithDeviceID(deviceID);
    for (ZTDeviceSession *session : sessions) {
        // Returns the first session, in insertion order, whose class is sessionClass or derives
        // from it.
        if (session->metaObject()->inherits(&sessionClass))
            return session;
    }
    return nullptr;
}

QList<ZTDeviceSession *> ZTMemorySessionRegistry::sessionsWithDeviceID(const QString &deviceID) const
{
    QList<ZTDeviceSession *> result;
    const auto list = m_sessions.value(deviceID);
    for (const auto &session : list) {
        if (session)
            result.append(session);
    }
    return result;
}

void ZTMemorySessionRegistry::removeSessionWithDeviceID(const QString &deviceID)
{
    const QList<ZTDeviceSession *> sessions = sessionsWithDeviceID(deviceID);
    // This only closes; the entries are removed when each close comes back through removeSession.
    for (ZTDeviceSession *session : sessions)
        session->close();
}

void ZTMemorySessionRegistry::removeAllSessions()
{
    // Each close comes back through removeSession: work on a copy.
    const auto lists = m_sessions;
    for (const auto &list : lists) {
        for (const auto &session : list) {
            if (session)
                session->close();
        }
    }
    // A session whose close went to another registry is still here.
    for (const auto &list : std::as_const(m_sessions)) {
        for (const auto &session : list) {
            if (session)
                session->deleteLater();
        }
    }
    m_sessions.clear();
}

int ZTMemorySessionRegistry::count() const
{
    int total = 0;
    for (const auto &list : m_sessions) {
        for (const auto &session : list)
            total += session ? 1 : 0;
    }
    return total;
}
