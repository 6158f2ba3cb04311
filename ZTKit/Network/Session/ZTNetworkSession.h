#pragma once

#include "Network/Transport/ZTAsyncSocket.h"

#include <QObject>
#include <QString>
#include <optional>

// Base of every TCP session: owns one connection, records the host and port
// last connected to, and turns the connection's events into hooks that
// subclasses override. The hooks only ever hear the current connection: a
// replaced connection is silenced first.
class ZTNetworkSession : public QObject, protected ZTAsyncSocketDelegate
{
    Q_OBJECT

public:
    // Protocol time-outs, in seconds (scaled for tests by ZTProtocolTimeout).
    static constexpr double kConnectTimeout = 5;
    static constexpr double kReadTimeout = 20;
    static constexpr double kWriteTimeout = 10;

    explicit ZTNetworkSession(QObject *parent = nullptr);
    ~ZTNetworkSession() override;

    ZTAsyncSocket *socket() const { return m_socket; }
    QString host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }

    // Silences and drops the present connection, then opens a fresh one.
    void newSocket();
    // Records host and port and starts connecting; an attempt that cannot
    // start reaches socketDidDisconnectWithError at once.
    void connectToHost(const QString &host, quint16 port, double timeoutSeconds);
    void readDataWithTag(long tag);
    void readDataWithTimeout(double timeoutSeconds, long tag);
    void writeData(const QByteArray &data, long tag);
    void writeData(const QByteArray &data, double timeoutSeconds, long tag);

    // True when a host is set and it is a private (non-public) address.
    bool isLocalConnection() const;

protected:
    virtual void socketDidConnectToHost(const QString &host, quint16 port) {}
    virtual void socketDidReadData(const QByteArray &data, long tag) {}
    virtual void socketDidWriteDataWithTag(long tag) {}
    virtual void socketDidCloseReadStream() {}
    // No error for an orderly close; a time-out error when a read, write or
    // connect time-out expired.
    virtual void socketDidDisconnectWithError(const std::optional<ZTSocketError> &error) {}

private:
    void asyncSocketDidConnect(ZTAsyncSocket *socket, const QString &host, quint16 port) override;
    void asyncSocketDidRead(ZTAsyncSocket *socket, const QByteArray &data, long tag) override;
    void asyncSocketDidWrite(ZTAsyncSocket *socket, long tag) override;
    void asyncSocketDidCloseReadStream(ZTAsyncSocket *socket) override;
    void asyncSocketDidDisconnect(ZTAsyncSocket *socket, const std::optional<ZTSocketError> &error) override;

    ZTAsyncSocket *m_socket = nullptr;
    QString m_host;
    quint16 m_port = 0;
};
