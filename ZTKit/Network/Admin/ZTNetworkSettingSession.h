#pragma once

#include "Model/Setting/ZTNetworkSettingModel.h"
#include "Network/Admin/ZTAdminCommandSession.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

// Reads ("GET_NETWORK_SETTING") or changes ("NETWORK_SETTING") a server's
// network configuration. A change to a static address is confirmed by
// logging in at the server's new address before its waiting time runs out;
// the address reached is then stored on the device and the device reconnects.
class ZTNetworkSettingSession : public ZTAdminCommandSession
{
    Q_OBJECT

public:
    static constexpr quint64 kGetSetting = 7011;
    static constexpr quint64 kSetSetting = 7012;
    // Seconds between attempts to reach the new address.
    static constexpr double kRetryInterval = 1;

    using GetSuccess = std::function<void(const ZTNetworkSettingModel &setting)>;
    // The server's new address, whether it asks for the change to be
    // confirmed, and how long it waits for that (milliseconds).
    using SetSuccess = std::function<void(const QString &newIP, bool verify, qint64 verifyWait)>;

    // Each does nothing without a success callback (and answers nullptr).
    static ZTNetworkSettingSession *getSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                         GetSuccess success, FailureBlock failure);
    static ZTNetworkSettingSession *setSetting(const ZTNetworkSettingModel &setting,
                                               const std::shared_ptr<ZTAdminDevice> &device, SetSuccess success,
                                               FailureBlock failure);

    bool isVerifying() const { return m_isVerifying; }
    const QString &NEW_IP() const { return m_NEW_IP; }
    bool VERIFY() const { return m_VERIFY; }
    qint64 VERIFY_WAIT() const { return m_VERIFY_WAIT; }
    // The address the server was reached at after a change, and its family
    // (also handed to the device); null and unknown until then.
    const QString &confirmedAddress() const { return m_confirmedAddress; }
    QAbstractSocket::NetworkLayerProtocol confirmedFamily() const { return m_confirmedFamily; }

    void close() override;

protected:
    QString commandText(quint64 option) const override;
    void loginDeviceSuccessWithStatus(int status) override;
    void didReceiveReply(const QString &reply, long tag) override;
    void socketDidDisconnectWithReason(int status) override;

private:
    void networkDidChange(const QString &reply);
    void confirmNewAddress();
    void newAddressConfirmed();
    void finishChange();

    bool m_isVerifying = false;
    bool m_VERIFY = true;
    GetSuccess m_getSuccess;
    SetSuccess m_setSuccess;
    ZTNetworkSettingModel m_setting;
    QDeadlineTimer m_timeout;
    QString m_NEW_IP;
    qint64 m_VERIFY_WAIT = 0;
    QTimer m_retryTimer;
    QString m_confirmedAddress;
    QAbstractSocket::NetworkLayerProtocol m_confirmedFamily = QAbstractSocket::UnknownNetworkLayerProtocol;
};
