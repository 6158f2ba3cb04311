#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

#include <functional>

// The test login made before a server is added or its account changed: logs
// in with the account and password digest the user typed and hands the
// server's record to the success callback, or reports the failure. The server
// is named by its record, by an address with an optional port (the server's
// base port) or by its ID. Closes itself after either callback.
class ZTDeviceVerifyingSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    using DeviceSuccess = std::function<void(const ZTSessionDevicePtr &device)>;

    struct HostAndPort
    {
        QString host;
        quint16 port = 0;

        bool operator==(const HostAndPort &) const = default;
    };

    // "host", "host:port" or "[IPv6]:port"; a missing or empty port is 0.
    static HostAndPort hostAndPortFromAddress(const QString &text);

    // A text with ":" or "." is an address, any other text a server ID.
    static ZTDeviceVerifyingSession *verifyingDeviceWithInfo(const QString &info, const QString &account,
                                                             const QString &password, DeviceSuccess success,
                                                             FailureBlock failure);
    static ZTDeviceVerifyingSession *verifyingDevice(const ZTSessionDevicePtr &device, const QString &account,
                                                     const QString &password, DeviceSuccess success,
                                                     FailureBlock failure);
    // Fails with 15 for the address of a server already added (and answers null).
    static ZTDeviceVerifyingSession *verifyingDeviceWithHost(const QString &text, const QString &account,
                                                             const QString &password, DeviceSuccess success,
                                                             FailureBlock failure);
    // Starts with the address lookup when the ID is not known yet.
    static ZTDeviceVerifyingSession *verifyingDeviceWithID(const QString &deviceID, const QString &account,
                                                           const QString &password, DeviceSuccess success,
                                                           FailureBlock failure);

protected:
    QString verificationStringWithDeviceInfo(const DeviceInfo &info) override;
    void loginDeviceSuccessWithStatus(int status) override;

private:
    static ZTDeviceVerifyingSession *makeSession(const QString &deviceID, DeviceSuccess success, FailureBlock failure);

    DeviceSuccess m_success;
};
