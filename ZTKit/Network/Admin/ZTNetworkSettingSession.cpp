/*
 * Reads or changes a server's network settings. A read parses the reply into a model and closes. A
 * change parses NEW_IP, VERIFY and VERIFY_WAIT from the reply; with DHCP it finishes at once.
 * Otherwise it drops the connection, points the session at the new address and keeps reconnecting
 * until a login succeeds or the deadline passes. A login while m_isVerifying is set counts as
 * confirmation: the address and its family are saved on the device, the device reconnects, and the
 * set callback gets the reply's values. close() stops the retry timer first.
 */
#include "Network/Admin/ZTNetworkSettingSession.h"

#include "Expand/Text/ZTString.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Setting/ZTSettingReply.h"
#include "Network/Transport/ZTProtocolTimeout.h"

#include <QHostAddress>

ZTNetworkSettingSession *ZTNetworkSettingSession::getSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                       GetSuccess success, FailureBlock failure)
{
    return startSession<ZTNetworkSettingSession>(device, kGetSetting, bool(success), std::move(failure),
                                                 [&](ZTNetworkSettingSession &s) { s.m_getSuccess = std::move(success); });
}

ZTNetworkSettingSession *ZTNetworkSettingSession::setSetting(const ZTNetworkSettingModel &setting,
                                                             const std::shared_ptr<ZTAdminDevice> &device,
                                                             SetSuccess success, FailureBlock failure)
{
    return startSession<ZTNetworkSettingSession>(device, kSetSetting, bool(success), std::move(failure),
                                                 [&](ZTNetworkSettingSession &s) {
                                                     s.m_setting = setting;
                                                     s.m_setSuccess = std::move(success);
                                                 });
}

void ZTNetworkSettingSession::close()
{
    // Stopping and disconnecting the timer drops the retry lambda added in confirmNewAddress, so a
    // pending retry cannot reconnect a session that is closing.
    m_retryTimer.stop();
    m_retryTimer.disconnect();
    ZTAdminCommandSession::close();
}

QString ZTNetworkSettingSession::commandText(quint64 option) const
{
    if (option == kGetSetting)
        return QStringLiteral("<ACTION>GET_NETWORK_SETTING</ACTION>");
    if (option == kSetSetting)
        return m_setting.stringWithSetting();
    return {};
}

void ZTNetworkSettingSession::loginDeviceSuccessWithStatus(int status)
{
    // While confirming, the login itself is the result, so the base class's login handling is not
    // run.
    if (m_isVerifying)
        newAddressConfirmed();
    else
        ZTAdminCommandSession::loginDeviceSuccessWithStatus(status);
}

void ZTNetworkSettingSession::didReceiveReply(const QString &reply, long tag)
{
    if (!isAccepted(reply)) {
        refuse();
        return;
    }
    // An accepted change does not close here; networkDidChange decides whether to finish at once,
    // refuse, or go on to confirm.
    if (tag == long(kSetSetting)) {
        networkDidChange(reply);
        return;
    }
    deliver(m_getSuccess, ZTNetworkSettingModel::settingWithString(reply));
    close();
}

void ZTNetworkSettingSession::networkDidChange(const QString &reply)
{
    m_NEW_IP = ZTString::valueForKey(reply, QStringLiteral("NEW_IP"));
    // Confirmation is assumed unless the value is exactly "FALSE": a missing key or "false" in
    // lower case both give true.
    m_VERIFY = ZTString::valueForKey(reply, QStringLiteral("VERIFY")) != QLatin1String("FALSE");
    m_VERIFY_WAIT = ZTSettingReply::integerValue(ZTString::valueForKey(reply, QStringLiteral("VERIFY_WAIT")));
    // With DHCP the success callback gets the reply's values at once, and NEW_IP is not checked or
    // used.
    if (m_setting.DHCPENABLE()) {
        finishChange();
        return;
    }
    // The server names where to confirm the change; only an address is taken.
    if (QHostAddress(m_NEW_IP.trimmed()).isNull()) {
        refuse();
        return;
    }
    confirmNewAddress();
}

void ZTNetworkSettingSession::confirmNewAddress()
{
    // The old connection is dropped before setHost so the next connectDevice goes to the new
    // address.
    disconnectDevice();
    // Whole seconds, as the server counts them: 1500 ms give 1 second.
    const qint64 seconds = qMax<qint64>(0, m_VERIFY_WAIT / 1000);
    m_timeout = QDeadlineTimer(ZTProtocolTimeout::scaled(double(seconds)));
    setHost(m_NEW_IP.trimmed());
    // Set before the first connectDevice so the login and disconnect handlers already take their
    // confirming branches.
    m_isVerifying = true;
    // Single-shot, so each disconnect arms exactly one retry.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        disconnectDevice();
        connectDevice();
    });
    connectDevice();
}

void ZTNetworkSettingSession::socketDidDisconnectWithReason(int status)
{
    // Outside confirmation, or once close() has begun, disconnects get the base handling.
    if (!m_isVerifying || isClosing()) {
        ZTAdminCommandSession::socketDidDisconnectWithReason(status);
        return;
    }
    // A failed attempt after the deadline ends the change with refuse() rather than another retry.
    if (m_timeout.hasExpired()) {
        refuse();
        return;
    }
    // Waits the shorter of the scaled retry interval and the time left, but at least 1 ms. For
    // example, with 400 ms left and an interval that scales to 1000 ms, the retry comes in 400 ms.
    m_retryTimer.start(qMin(ZTProtocolTimeout::scaled(kRetryInterval),
                            std::chrono::milliseconds(qMax<qint64>(1, m_timeout.remainingTime()))));
}

void ZTNetworkSettingSession::newAddressConfirmed()
{
    m_confirmedAddress = host();
    m_confirmedFamily = m_confirmedAddress.contains(QLatin1Char(':')) ? QAbstractSocket::IPv6Protocol
                                                                      : QAbstractSocket::IPv4Protocol;
    adminDevice()->saveLocalAddress(m_confirmedAddress, m_confirmedFamily);
    // The address is saved on the device before it is told to reconnect.
    adminDevice()->reconnect();
    finishChange();
}

void ZTNetworkSettingSession::finishChange()
{
    // Hands on NEW_IP as the server wrote it, untrimmed, although the host used was trimmed.
    deliver(m_setSuccess, m_NEW_IP, m_VERIFY, m_VERIFY_WAIT);
    close();
}
