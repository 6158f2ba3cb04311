/*
 * Tests a server through its stored ways only. checkDevice copies the ID and the local and remote
 * addresses and ports into a new endpoint, then starts the login. The login session works through
 * its login types in order. login() stops that walk on reaching LANSearch and reports the last
 * recorded disconnect status as the failure. socketDidDisconnectWithReason records each status
 * before passing it on.
 */
#include "Service/Manager/ZTStoredAddressCheckSession.h"

#include "Model/Device/ZTSessionStatus.h"

#include <QPointer>

ZTStoredAddressCheckSession *ZTStoredAddressCheckSession::checkDevice(const ZTDeviceEndpoint &endpoint,
                                                                      SuccessBlock success, FailureBlock failure)
{
    // A server added by its ID alone is still reached through the lookup.
    if (endpoint.deviceID.isEmpty()) {
        performFailureBlock(failure, ZTSessionStatus::ConnectionFailed);
        return nullptr;
    }
    // Only what the user stored: nothing a reply brought with it.
    ZTDeviceEndpoint stored;
    stored.deviceID = endpoint.deviceID;
    stored.localIPv4Address = endpoint.localIPv4Address;
    stored.localIPv6Address = endpoint.localIPv6Address;
    stored.localPortBase = endpoint.localPortBase;
    stored.remoteIPv4Address = endpoint.remoteIPv4Address;
    stored.remoteIPv6Address = endpoint.remoteIPv6Address;
    stored.remotePort = endpoint.remotePort;
    QPointer<ZTStoredAddressCheckSession> session = sessionWithDeviceID<ZTStoredAddressCheckSession>(endpoint.deviceID);
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->loginDevice(stored, kCommandPort, endpoint.account, endpoint.passwordDigest);
    return session;
}

void ZTStoredAddressCheckSession::login()
{
    if (loginType() == LANSearch) {
        // Past the remote address: every stored way has been tried.
        setLoginType(LocalAddress);
        // With no disconnect recorded yet (still 0), ConnectionFailed is reported instead. The
        // base device session's handler is called directly, skipping the login session's own
        // handling.
        ZTDeviceSession::socketDidDisconnectWithReason(m_lastFailure ? m_lastFailure
                                                                     : int(ZTSessionStatus::ConnectionFailed));
        return;
    }
    ZTDeviceLoginSession::login();
}

void ZTStoredAddressCheckSession::loginDeviceSuccessWithStatus(int status)
{
    Q_UNUSED(status);
    performSuccessBlock();
    close();
}

void ZTStoredAddressCheckSession::socketDidDisconnectWithReason(int status)
{
    // Stored first, so that when login() ends the walk it reports the most recent failure.
    m_lastFailure = status;
    ZTDeviceLoginSession::socketDidDisconnectWithReason(status);
}
