#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

// A login at the server's stored addresses only: its local address, then its
// remote one, on the command port. It tells whether the server still answers
// where the user left it before a discovery reply's address is tried. The
// address lookup and the LAN search are not stored ways (the search is what
// a stranger answers), so neither is tried. Leaves every record alone and
// closes itself after either callback.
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
