#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"
#include "Network/Transport/ZTUdpSocketDelegate.h"
#include "Network/Voice/ZTDeviceVoiceSessionDelegate.h"

#include <QPointer>
#include <QTimer>

class ZTUdpSocket;

// Listens to a server's telephone lines: binds the first free local UDP port
// of the voice range, logs in on the voice port telling the server that port,
// pings every 10 seconds, and hands each datagram from that server to the
// delegate. It stays open until closed; any failure shows only as
// deviceVoiceSessionDidStop.
class ZTDeviceVoiceSession : public ZTDeviceLoginSession, private ZTUdpSocketDelegate
{
    Q_OBJECT

public:
    static constexpr double kPingInterval = 10;
    static constexpr double kPingReadTimeout = 30;
    static constexpr long kPingTag = 0;
    static constexpr long kPingAnswerTag = 10;

    // Nothing for a device without ID, when no port of the range binds, or
    // when receiving cannot start; no login is tried then. The delegate must
    // outlive the session or close it first.
    static ZTDeviceVoiceSession *monitoringWithDevice(const ZTDeviceEndpoint &device, ZTDeviceVoiceSessionDelegate *delegate);

    ~ZTDeviceVoiceSession() override;

    quint16 voicePort() const { return m_voicePort; }
    ZTDeviceVoiceSessionDelegate *delegate() const { return m_delegate; }

    // Stops the pings and the UDP port, tells the delegate once, then closes.
    void close() override;

protected:
    QString verificationStringWithDeviceInfo(const DeviceInfo &info) override;
    void loginDeviceSuccessWithStatus(int status) override;

private:
    void keepTimeout();
    void stopKeepTimer();
    void udpSocketDidReceiveData(ZTUdpSocket *socket, const QByteArray &data, const QString &host, quint16 port) override;
    bool isFromConnectedServer(const QString &host) const;

    QPointer<ZTUdpSocket> m_udpSocket;
    quint16 m_voicePort = 0;
    QTimer *m_keepTimer = nullptr;
    ZTDeviceVoiceSessionDelegate *m_delegate = nullptr;
};
