#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

class ZTDeviceSession;

// Where running sessions are kept, by server ID, while they live. A
// registered session is held until it closes; removing it releases it with
// deleteLater. The device manager provides the registry of a logged-in
// account (setCurrent) and puts back what was there before when it goes.
// With nobody logged in (nothing installed) the registry holds nothing: a
// session made then is closed at once, so it never connects, keeps no
// server alive and calls nothing back, and it is released; lookups find
// nothing.
class ZTSessionRegistry
{
public:
    virtual ~ZTSessionRegistry() = default;

    // Keeps the session under the ID (an empty ID keeps it apart from every server).
    virtual void addSession(ZTDeviceSession *session, const QString &deviceID) = 0;
    // Closes a session that is still open (which removes it), else forgets and
    // releases it; a session that is not held is left alone.
    virtual void removeSession(ZTDeviceSession *session) = 0;
    // The held session of that server whose class is, or derives from, the given one.
    virtual ZTDeviceSession *sessionFromDeviceID(const QString &deviceID, const QMetaObject &sessionClass) const = 0;
    // Every held session of that server, in registration order.
    virtual QList<ZTDeviceSession *> sessionsWithDeviceID(const QString &deviceID) const = 0;
    // Closes and releases every session of that server.
    virtual void removeSessionWithDeviceID(const QString &deviceID) = 0;

    template<class Session>
    Session *sessionOfClass(const QString &deviceID) const
    {
        return static_cast<Session *>(sessionFromDeviceID(deviceID, Session::staticMetaObject));
    }

    static ZTSessionRegistry *current();
    // nullptr returns to the registry of nobody logged in.
    static void setCurrent(ZTSessionRegistry *registry);
    // The registry set with setCurrent; nullptr when none is.
    static ZTSessionRegistry *installed();
};
