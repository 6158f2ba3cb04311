/*
 * Binds the record-session template to ZTSMTPSettingModel with tags 7009 and 7010. The two
 * factories forward to the template's read and write, naming this class so the right type is
 * built. The three overrides give the fixed read action, the model's own serialisation as the
 * write body, and the model's parser for a read reply.
 */
#pragma once

#include "Model/Setting/ZTSMTPSettingModel.h"
#include "Network/Admin/ZTRecordSettingSession.h"

// Reads ("GET_PUB_SMTP_SETTING") or writes ("SET_PUB_SMTP_SETTING") a
// server's shared outgoing mail settings.
class ZTSMTPSettingSession : public ZTRecordSettingSession<ZTSMTPSettingModel, 7009, 7010>
{
    Q_OBJECT

public:
    // Each does nothing without a success callback (and answers nullptr).
    static ZTSMTPSettingSession *getSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device, Success success,
                                                      FailureBlock failure)
    {
        // The callbacks are moved on, so the template's lambda receives the only copy.
        return read<ZTSMTPSettingSession>(device, std::move(success), std::move(failure));
    }
    static ZTSMTPSettingSession *setSetting(const ZTSMTPSettingModel &setting,
                                            const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                            FailureBlock failure)
    {
        return write<ZTSMTPSettingSession>(setting, device, std::move(success), std::move(failure));
    }

protected:
    // Sent unchanged for every read; it does not depend on any session state.
    QString readCommand() const override { return QStringLiteral("<ACTION>GET_PUB_SMTP_SETTING</ACTION>"); }
    QString writeCommand(const ZTSMTPSettingModel &setting) const override { return setting.stringWithSetting(); }
    ZTSMTPSettingModel recordWithReply(const QString &reply) const override
    {
        return ZTSMTPSettingModel::settingWithString(reply);
    }
};
