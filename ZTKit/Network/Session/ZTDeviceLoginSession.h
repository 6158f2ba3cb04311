#pragma once

#include "Model/Device/ZTDeviceEndpoint.h"
#include "Model/Device/ZTSessionDevice.h"
#include "Network/Session/ZTDeviceSession.h"

#include <QPointer>
#include <utility>

class QTimer;
class ZTRemoteAddressLookup;

// Base of the command sessions: logs in to a server on one of its service
// ports and, once logged in, hands over to the command through
// loginDeviceSuccessWithStatus. The server is reached by four ways in turn:
// its local address, the address the lookup service knows for its ID, its
// stored remote address, and a search on the local network. A failure of one
// way (also a connection lost during the command) moves on to the next; the
// session fails only when the last way has failed. A connection lost after
// the login starts again from the first way: the way that just worked and
// every other stored one come before the LAN search, which anyone on the
// network can answer; lost a second time, the session fails. A
// login through a LAN answer at an address the record does not hold tells
// the user that the server moved. A greeting that names another server and a refused
// login end the session at once.
class ZTDeviceLoginSession : public ZTDeviceSession
{
    Q_OBJECT

public:
    // Service ports of a fax server.
    static constexpr quint16 kFaxUploadPort = 3002;
    static constexpr quint16 kVoiceMonitorPort = 3003;
    static constexpr quint16 kFirmwareUploadPort = 3006;
    static constexpr quint16 kCommandPort = 3007;

    // Ways of reaching the server, tried in this order.
    enum LoginType : int {
        LocalAddress = 0,
        AddressLookup = 1,
        RemoteAddress = 2,
        LANSearch = 3,
    };

    // How long the search on the local network waits for an answer, in seconds.
    static constexpr double kLANSearchTimeout = 5;

    explicit ZTDeviceLoginSession(QObject *parent = nullptr);
    ~ZTDeviceLoginSession() override;

    ZTSessionDevicePtr device() const { return m_device; }
    quint16 portType() const { return m_portType; }
    void setPortType(quint16 portType) { m_portType = portType; }
    int loginType() const { return m_loginType; }
    void setLoginType(int loginType) { m_loginType = loginType; }

    // Logs in with the record's own account and password digest.
    void loginDevice(const ZTSessionDevicePtr &device, quint16 portType);
    // Fails with status 7 for no device or port type 0.
    void loginDevice(const ZTSessionDevicePtr &device, quint16 portType, const QString &account, const QString &password);
    // The same at an endpoint, with its account. The login refreshes the
    // program's record of the server (ZTSessionDeviceDirectory) like any
    // other login; a server the program does not know is kept in memory.
    void loginDevice(const ZTDeviceEndpoint &endpoint, quint16 portType);
    // At an endpoint with another account: a test login, which leaves every
    // record alone (kept in memory).
    void loginDevice(const ZTDeviceEndpoint &endpoint, quint16 portType, const QString &account, const QString &password);

    // Tries the present way of reaching the server; nothing once closing.
    virtual void login();
    // Steps to the next way; after the last, back to the first and false.
    bool nextLoginType();
    // Drops the connection, takes the account and digest from the record
    // again and logs in by the present way.
    void reconnect() override;
    void close() override;

protected:
    // Called after every successful login with 2 (local network) or 3 (remote).
    virtual void loginDeviceSuccessWithStatus(int status) {}

    void setDevice(const ZTSessionDevicePtr &device) { m_device = device; }

    void connectLocalIPAddress();
    void connectRemoteIPAddressByQueryID();
    void connectRemoteIPAddress();
    void connectByFindLANIPAddress();

    QString verificationStringWithDeviceInfo(const DeviceInfo &info) override;
    void deviceValidationSuccessful(const QString &answer) override;
    void socketDidDisconnectWithReason(int status) override;
    // Whether the failure being handled is the loss of a logged-in
    // connection; answers true once per such connection.
    bool takeLostLogin() { return std::exchange(m_loggedIn, false); }
    // After such a loss: true when the ways start again from the first one,
    // set for it. Once only, so that a server that drops every command is
    // not tried for ever; allowStartAgainAfterLoss allows it again.
    bool startAgainAfterLoss();
    void allowStartAgainAfterLoss() { m_startedAgainAfterLoss = false; }

private:
    // The IPv4 address, else the IPv6 one, on the port; the next way when neither is set.
    void connectToAddress(const QString &ipv4Address, const QString &ipv6Address, quint16 port);
    // A fresh connection to the host and port set.
    void connectAttempt();
    void stopLANSearch();
    void foundLANDevice(const QString &localAddress);
    void findLANDeviceTimeout();
    // Logged in through a LAN answer at an address the record does not hold:
    // the user is told, as anyone could have answered in the server's name.
    void noticeAddressFromLANSearch();

    ZTSessionDevicePtr m_device;
    quint16 m_portType = 0;
    int m_loginType = LocalAddress;
    bool m_loggedIn = false;
    bool m_startedAgainAfterLoss = false;
    QString m_knownName;
    QPointer<QTimer> m_timer;
    ZTRemoteAddressLookup *m_lookup = nullptr;
};
