#pragma once

#include "Network/Session/ZTDeviceEndpoint.h"
#include "Network/Session/ZTDeviceSession.h"

// Base of the command sessions: logs in to a server on one of its service
// ports and, once logged in, hands over to the command through
// loginDeviceSuccessWithStatus. Here the server is reached on its local
// address; the further ways of reaching it build on login().
class ZTDeviceLoginSession : public ZTDeviceSession
{
    Q_OBJECT

public:
    // Service ports of a fax server.
    static constexpr quint16 kFaxUploadPort = 3002;
    static constexpr quint16 kVoiceMonitorPort = 3003;
    static constexpr quint16 kFirmwareUploadPort = 3006;
    static constexpr quint16 kCommandPort = 3007;

    explicit ZTDeviceLoginSession(QObject *parent = nullptr);

    const ZTDeviceEndpoint &device() const { return m_device; }
    quint16 portType() const { return m_portType; }

    // Logs in with the endpoint's own account and password digest.
    void loginDevice(const ZTDeviceEndpoint &device, quint16 portType);
    // Fails with status 7 for port type 0.
    void loginDevice(const ZTDeviceEndpoint &device, quint16 portType, const QString &account, const QString &password);
    // Connects by the present way of reaching the server; nothing once closing.
    virtual void login();

protected:
    // Called after every successful login with 2 (local network) or 3 (remote).
    virtual void loginDeviceSuccessWithStatus(int status) {}

    void deviceValidationSuccessful(const QString &answer) override;

private:
    ZTDeviceEndpoint m_device;
    quint16 m_portType = 0;
};
