#include "Network/Session/ZTDeviceLoginSession.h"

#include "Network/Session/ZTSessionStatus.h"

ZTDeviceLoginSession::ZTDeviceLoginSession(QObject *parent)
    : ZTDeviceSession(parent)
{
}

void ZTDeviceLoginSession::loginDevice(const ZTDeviceEndpoint &device, quint16 portType)
{
    loginDevice(device, portType, device.account, device.passwordDigest);
}

void ZTDeviceLoginSession::loginDevice(const ZTDeviceEndpoint &device, quint16 portType, const QString &account,
                                       const QString &password)
{
    if (portType == 0) {
        deviceDidDisconnectWithReason(ZTSessionStatus::ConnectionFailed);
        return;
    }
    m_device = device;
    m_portType = portType;
    setDeviceID(device.deviceID);
    setPort(portType);
    setAccount(account);
    setPassword(password);
    login();
}

void ZTDeviceLoginSession::login()
{
    if (isClosing())
        return;
    const QString address = !m_device.localIPv4Address.isEmpty() ? m_device.localIPv4Address : m_device.localIPv6Address;
    if (address.isEmpty()) {
        socketDidDisconnectWithReason(ZTSessionStatus::ConnectionFailed);
        return;
    }
    setHost(address);
    setPort(m_device.localPortForType(m_portType));
    connectDevice();
}

void ZTDeviceLoginSession::deviceValidationSuccessful(const QString &answer)
{
    ZTDeviceSession::deviceValidationSuccessful(answer);
    const bool local = m_device.canFinded || isLocalConnection();
    loginDeviceSuccessWithStatus(local ? ZTSessionStatus::ConnectedLocally : ZTSessionStatus::ConnectedRemotely);
}
