#pragma once

#include "Network/Transport/ZTSocketError.h"

#include <QByteArray>
#include <QString>
#include <optional>

class ZTAsyncSocket;

// Receiver of a ZTAsyncSocket's events, all delivered on the socket's thread
// (the main thread) from its event loop, never from inside the call that
// queued the operation.
class ZTAsyncSocketDelegate
{
public:
    virtual void asyncSocketDidConnect(ZTAsyncSocket *socket, const QString &host, quint16 port) {}
    virtual void asyncSocketDidRead(ZTAsyncSocket *socket, const QByteArray &data, long tag) {}
    virtual void asyncSocketDidWrite(ZTAsyncSocket *socket, long tag) {}
    // The peer closed its side; a disconnection follows.
    virtual void asyncSocketDidCloseReadStream(ZTAsyncSocket *socket) {}
    // Called once per connection attempt that has started.
    virtual void asyncSocketDidDisconnect(ZTAsyncSocket *socket, const std::optional<ZTSocketError> &error) {}

protected:
    ~ZTAsyncSocketDelegate() = default;
};
