/*
 * Tests one discovered local address by logging in there alone. checkDevice copies only the ID,
 * local addresses and port base into a fresh endpoint, so no remote address reaches the login. A
 * successful login reports success and closes the session. A disconnect goes straight to the base
 * device session.
 */
#include "Service/Manager/ZTLocalAddressCheckSession.h"

#include "Model/Device/ZTSessionStatus.h"

#include <QPointer>

ZTLocalAddressCheckSession *ZTLocalAddressCheckSession::checkDevice(const ZTDeviceEndpoint &endpoint,
                                                                    SuccessBlock success, FailureBlock failure)
{
    // Without an ID or any local address there is nothing to test, so the failure runs at once and
    // no session is made.
    if (endpoint.deviceID.isEmpty() || (endpoint.localIPv4Address.isEmpty() && endpoint.localIPv6Address.isEmpty())) {
        performFailureBlock(failure, ZTSessionStatus::ConnectionFailed);
        return nullptr;
    }
    ZTDeviceEndpoint localOnly;
    localOnly.deviceID = endpoint.deviceID;
    localOnly.localIPv4Address = endpoint.localIPv4Address;
    localOnly.localIPv6Address = endpoint.localIPv6Address;
    localOnly.localPortBase = endpoint.localPortBase;
    // If loginDevice destroys the session, the QPointer turns null and null is returned.
    QPointer<ZTLocalAddressCheckSession> session = sessionWithDeviceID<ZTLocalAddressCheckSession>(endpoint.deviceID);
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->loginDevice(localOnly, kCommandPort, endpoint.account, endpoint.passwordDigest);
    return session;
}

void ZTLocalAddressCheckSession::loginDeviceSuccessWithStatus(int status)
{
    Q_UNUSED(status);
    performSuccessBlock();
    close();
}

void ZTLocalAddressCheckSession::socketDidDisconnectWithReason(int status)
{
    // The address under test or nothing: no lookup, remote address or search.
    ZTDeviceSession::socketDidDisconnectWithReason(status);
}
