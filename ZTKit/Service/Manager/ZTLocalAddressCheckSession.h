#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

// A login at the endpoint's local address only, on the command port: it
// confirms that the server answering there is the one of that ID (the
// greeting must name it) and that it accepts the stored account. Used before
// a discovery reply's new address replaces a stored one. No other way of
// reaching the server is tried. Closes itself after either callback.
class ZTLocalAddressCheckSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    static ZTLocalAddressCheckSession *checkDevice(const ZTDeviceEndpoint &endpoint, SuccessBlock success,
                                                   FailureBlock failure);

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidDisconnectWithReason(int status) override;
};
