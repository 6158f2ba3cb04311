#pragma once

#include "Network/Admin/ZTAdminCommandSession.h"

#include <functional>

// Reads a server's information ("GET_SVR_INFO") and keeps it on the device.
class ZTDeviceInfoSession : public ZTAdminCommandSession
{
    Q_OBJECT

public:
    static constexpr quint64 kGetInformation = 7013;
    using Success = std::function<void(const ZTDeviceInformationModel &information)>;

    // Nothing happens without a success callback (answers nullptr).
    static ZTDeviceInfoSession *getInformationFromDevice(const std::shared_ptr<ZTAdminDevice> &device, Success success,
                                                         FailureBlock failure);

protected:
    QString commandText(quint64 option) const override;
    void didReceiveReply(const QString &reply, long tag) override;

private:
    Success m_success;
};
