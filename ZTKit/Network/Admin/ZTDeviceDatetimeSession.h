#pragma once

#include "Model/Setting/ZTDeviceDatetimeModel.h"
#include "Network/Admin/ZTAdminCommandSession.h"

#include <functional>

// Reads ("GET_TIME_SETTING") or sets ("SET_TIME_SETTING") a server's clock,
// time zone and clock synchronisation.
class ZTDeviceDatetimeSession : public ZTAdminCommandSession
{
    Q_OBJECT

public:
    static constexpr quint64 kGetDatetime = 7014;
    static constexpr quint64 kSetDatetime = 7015;
    using Success = std::function<void(const ZTDeviceDatetimeModel &datetime)>;

    // Each does nothing without a success callback (and answers nullptr).
    static ZTDeviceDatetimeSession *getDatetimeFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                          Success success, FailureBlock failure);
    static ZTDeviceDatetimeSession *setDatetime(const ZTDeviceDatetimeModel &datetime,
                                                const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                                FailureBlock failure);

protected:
    QString commandText(quint64 option) const override;
    void didReceiveReply(const QString &reply, long tag) override;

private:
    ZTDeviceDatetimeModel m_datetime;
    Success m_success;
};
