#pragma once

#include "Model/Device/ZTDeviceEndpoint.h"
#include "Network/Session/ZTNetworkSession.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

// Drives a device session the way its connection would, without one: a
// login is declared done, and reads are answered with the input's bytes. The
// session is made by its own operation with loopbackEndpoint(), so the
// connection it starts goes to a closed port on this machine and is never
// served (the fuzz loop runs no events but deferred deletes).
namespace ZTFuzzSessionFeed {

// 127.0.0.1 with every service on a low port nothing listens on.
inline ZTDeviceEndpoint loopbackEndpoint(const QString &deviceID)
{
    ZTDeviceEndpoint endpoint;
    endpoint.deviceID = deviceID;
    endpoint.localIPv4Address = QStringLiteral("127.0.0.1");
    endpoint.localPortBase = 1; // 3002..3007 land on 2..7
    endpoint.account = QStringLiteral("admin");
    endpoint.passwordDigest = QStringLiteral("0123456789abcdef0123456789abcdef");
    return endpoint;
}

// The bytes as the answer to the read the session waits on (under the tag
// it chose, as from a server); false when it waits on none.
inline bool read(ZTNetworkSession *session, const QByteArray &data)
{
    return session && session->socket() && session->socket()->deliverReadData(data);
}

template<class Session>
void loggedIn(Session *session)
{
    struct Access : Session
    {
        using Session::loginDeviceSuccessWithStatus;
    };
    (session->*(&Access::loginDeviceSuccessWithStatus))(2);
}

// Lets the work an input started finish (files written on the shared
// queue, their completions back on this thread), then releases what it left
// behind (closed sessions, their sockets). Close the sessions first: a closed
// session hears nothing more from its connection.
inline void release()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ZTFuzzSessionFeed
