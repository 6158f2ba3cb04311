#pragma once

#include "Foundation/ZTNotification.h"
#include "Network/Session/ZTDeviceLoginSession.h"

class QTimer;

// The keep-alive of one added server: logs in on the command port with the
// stored account and stays connected, pinging every 5 seconds. It keeps the
// record's connection status up to date: after three failed rounds of every
// way of reaching the server the record shows the last failure and a login
// is retried every 30 seconds. A connection made from outside while the
// server has been found on the local network at its stored local address is
// replaced by a local one. It reports to no callback and never closes itself.
class ZTDeviceKeepSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    static constexpr double kPingInterval = 5;
    static constexpr double kRetryInterval = 30;
    static constexpr double kPingReadTimeout = 20;
    static constexpr quint64 kFailedRoundsBeforeDisconnected = 3;

    explicit ZTDeviceKeepSession(QObject *parent = nullptr);
    ~ZTDeviceKeepSession() override;

    // The server's keep-alive session, started when it has none yet.
    static ZTDeviceKeepSession *keepDevice(const ZTSessionDevicePtr &device);
    // "<PING>" and U+0000 in UTF-16LE: 14 bytes.
    static const QByteArray &pingData();

    quint64 errorCount() const { return m_errorCount; }
    bool hasKeepTimer() const { return m_keepTimer != nullptr; }

    void reconnect() override;
    void close() override;
    // Stops and forgets the ping or retry timer.
    void closeTimer();

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;
    void socketDidDisconnectWithReason(int status) override;
    void deviceDidDisconnectWithReason(int status) override;

private:
    void checkStatus();
    void sendPing();
    void networkReachabilityChanged();
    void reconnectNotification(const ZTNotification &notification);
    void startKeepTimer(double seconds, bool repeating, void (ZTDeviceKeepSession::*action)());

    quint64 m_errorCount = 0;
    QTimer *m_keepTimer = nullptr;
};
