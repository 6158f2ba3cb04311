#include "Network/Session/ZTDeviceKeepSession.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Transport/ZTProtocolTimeout.h"

#include <QTimer>

namespace {
constexpr long kPingTag = 0;
}

ZTDeviceKeepSession::ZTDeviceKeepSession(QObject *parent)
    : ZTDeviceLoginSession(parent)
{
    ZTObject::observeNotification(this, kZTNetworkReachabilityChangedNotification,
                                  [this](const ZTNotification &) { networkReachabilityChanged(); });
    ZTObject::observeNotification(this, kZTDeviceReconnectNotification,
                                  [this](const ZTNotification &notification) { reconnectNotification(notification); });
}

ZTDeviceKeepSession::~ZTDeviceKeepSession()
{
    ZTObject::cancelObserveNotifications(static_cast<const QObject *>(this));
    closeTimer();
}

ZTDeviceKeepSession *ZTDeviceKeepSession::keepDevice(const ZTSessionDevicePtr &device)
{
    if (!device)
        return nullptr;
    const QString deviceID = device->endpoint().deviceID;
    if (auto *session = ZTSessionRegistry::current()->sessionOfClass<ZTDeviceKeepSession>(deviceID))
        return session;
    auto *session = ZTDeviceSession::sessionWithDeviceID<ZTDeviceKeepSession>(deviceID);
    session->loginDevice(device, kCommandPort);
    return session;
}

const QByteArray &ZTDeviceKeepSession::pingData()
{
    static const QByteArray ping = ZTString::utf16LittleEndianData(QStringLiteral("<PING>") + QChar(0));
    return ping;
}

void ZTDeviceKeepSession::reconnect()
{
    closeTimer();
    ZTDeviceLoginSession::reconnect();
}

void ZTDeviceKeepSession::close()
{
    closeTimer();
    ZTDeviceLoginSession::close();
}

void ZTDeviceKeepSession::closeTimer()
{
    if (!m_keepTimer)
        return;
    m_keepTimer->stop();
    m_keepTimer->deleteLater();
    m_keepTimer = nullptr;
}

void ZTDeviceKeepSession::startKeepTimer(double seconds, bool repeating, void (ZTDeviceKeepSession::*action)())
{
    closeTimer();
    m_keepTimer = new QTimer(this);
    m_keepTimer->setSingleShot(!repeating);
    connect(m_keepTimer, &QTimer::timeout, this, action);
    m_keepTimer->start(ZTProtocolTimeout::scaled(seconds));
}

void ZTDeviceKeepSession::loginDeviceSuccessWithStatus(int status)
{
    startKeepTimer(kPingInterval, true, &ZTDeviceKeepSession::checkStatus);
}

void ZTDeviceKeepSession::checkStatus()
{
    const ZTDeviceEndpoint endpoint = device() ? device()->endpoint() : ZTDeviceEndpoint{};
    const bool hasLocalAddress = !endpoint.localIPv4Address.isEmpty() || !endpoint.localIPv6Address.isEmpty();
    if (loginType() != LocalAddress && endpoint.canFinded && hasLocalAddress) {
        // Found on the local network meanwhile: the stored local way is the
        // better one. Without one, leaving a working way would only come back to it.
        closeTimer();
        disconnectDevice();
        setLoginType(LocalAddress);
        login();
        return;
    }
    sendPing();
}

void ZTDeviceKeepSession::sendPing()
{
    // The answer is not examined: a server silent for the read time-out ends the connection.
    writeData(pingData(), kWriteTimeout, kPingTag);
    readDataWithTimeout(kPingReadTimeout, kPingTag);
}

void ZTDeviceKeepSession::socketDidReadData(const QByteArray &data, long tag)
{
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    // A ping answered: the connection worked, so its loss may start again
    // from the stored ways. One lost before any answer makes a failed round.
    if (tag == kPingTag)
        allowStartAgainAfterLoss();
}

void ZTDeviceKeepSession::socketDidDisconnectWithReason(int status)
{
    closeTimer();
    if (takeLostLogin()) {
        // A dropped connection is ordinary: every stored way, the one that
        // just worked first, before a LAN answer that anyone can give.
        if (startAgainAfterLoss()) {
            login();
            return;
        }
        // Lost again before any answer: a failed round.
        setLoginType(LocalAddress);
    } else if (nextLoginType()) {
        login();
        return;
    }
    ++m_errorCount;
    if (m_errorCount < kFailedRoundsBeforeDisconnected) {
        login();
        return;
    }
    deviceDidDisconnectWithReason(status);
}

void ZTDeviceKeepSession::deviceDidDisconnectWithReason(int status)
{
    if (const ZTSessionDevicePtr record = device()) {
        record->setStatus(quint64(status), QString());
        ZTObject::postNotificationName(kZTDeviceStatusChangedNotification, record->notificationObject());
    }
    // One failed round from now on marks the server disconnected again.
    m_errorCount = kFailedRoundsBeforeDisconnected - 1;
    setLoginType(LocalAddress);
    startKeepTimer(kRetryInterval, false, &ZTDeviceKeepSession::login);
}

void ZTDeviceKeepSession::networkReachabilityChanged()
{
    if (isClosing() || !ZTHelper::helper().networkReachable() || !socket()->isDisconnected())
        return;
    closeTimer();
    m_errorCount = 0;
    setLoginType(LocalAddress);
    login();
}

void ZTDeviceKeepSession::reconnectNotification(const ZTNotification &notification)
{
    if (isClosing() || !device() || notification.object != device()->notificationObject())
        return;
    reconnect();
}
