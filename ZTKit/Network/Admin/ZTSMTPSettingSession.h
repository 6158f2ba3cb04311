#pragma once

#include "Model/Setting/ZTSMTPSettingModel.h"
#include "Network/Admin/ZTAdminCommandSession.h"

#include <functional>

// Reads ("GET_PUB_SMTP_SETTING") or writes ("SET_PUB_SMTP_SETTING") a
// server's shared outgoing mail settings.
class ZTSMTPSettingSession : public ZTAdminCommandSession
{
    Q_OBJECT

public:
    static constexpr quint64 kGetSetting = 7009;
    static constexpr quint64 kSetSetting = 7010;
    using Success = std::function<void(const ZTSMTPSettingModel &setting)>;

    // Each does nothing without a success callback (and answers nullptr).
    static ZTSMTPSettingSession *getSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device, Success success,
                                                      FailureBlock failure);
    static ZTSMTPSettingSession *setSetting(const ZTSMTPSettingModel &setting,
                                            const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                            FailureBlock failure);

protected:
    QString commandText(quint64 option) const override;
    void didReceiveReply(const QString &reply, long tag) override;

private:
    ZTSMTPSettingModel m_setting;
    Success m_success;
};
