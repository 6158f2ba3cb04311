#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

// A login by the server's stored ways only: its local address, the address
// the lookup service knows for its ID, then its remote address, on the
// command port. It tells whether the server still answers where the user
// left it before a discovery reply's address is tried. The LAN search is not
// a stored way (it is what a stranger answers), so it is not tried. Leaves
// every record alone and closes itself after either callback.
class ZTStoredAddressCheckSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    static ZTStoredAddressCheckSession *checkDevice(const ZTDeviceEndpoint &endpoint, SuccessBlock success,
                                                    FailureBlock failure);

    void login() override;

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidDisconnectWithReason(int status) override;

private:
    int m_lastFailure = 0;
};
