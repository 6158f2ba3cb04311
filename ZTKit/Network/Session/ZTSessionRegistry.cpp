/*
 * Holds the process-wide registry pointer and the fallback used while none is installed. The
 * fallback keeps nothing: addSession logs and closes the session, and removeSession closes a
 * still-open session or, once it is closing, schedules its deletion, so a session made with nobody
 * logged in ends up released. Lookups on the fallback find nothing. installed() differs from
 * current() by answering nullptr instead of the fallback.
 */
#include "Network/Session/ZTSessionRegistry.h"

#include "Expand/Log/ZTLogHelper.h"
#include "Network/Session/ZTDeviceSession.h"

namespace {

ZTSessionRegistry *installedRegistry = nullptr;

// Nobody logged in: no session is kept, so none runs.
class ZTNoAccountSessionRegistry : public ZTSessionRegistry
{
public:
    void addSession(ZTDeviceSession *session, const QString &deviceID) override
    {
        if (!session)
            return;
        ZTLog(QStringLiteral("No account is logged in: a session for server %1 is not started")
                  .arg(deviceID.isEmpty() ? QStringLiteral("(none)") : deviceID));
        session->close(); // comes back through removeSession
    }

    void removeSession(ZTDeviceSession *session) override
    {
        if (!session)
            return;
        if (!session->isClosing()) {
            session->close();
            return;
        }
        // Nobody else holds it: released once the present event is over.
        session->deleteLater();
    }

    ZTDeviceSession *sessionFromDeviceID(const QString &, const QMetaObject &) const override { return nullptr; }
    QList<ZTDeviceSession *> sessionsWithDeviceID(const QString &) const override { return {}; }
    void removeSessionWithDeviceID(const QString &) override {}
};

ZTSessionRegistry *noAccountRegistry()
{
    // Built on first use; this one instance serves every call for the life of the process.
    static ZTNoAccountSessionRegistry registry;
    return &registry;
}

} // namespace

ZTSessionRegistry *ZTSessionRegistry::current()
{
    return installedRegistry ? installedRegistry : noAccountRegistry();
}

void ZTSessionRegistry::setCurrent(ZTSessionRegistry *registry)
{
    installedRegistry = registry;
}

ZTSessionRegistry *ZTSessionRegistry::installed()
{
    return installedRegistry;
}
