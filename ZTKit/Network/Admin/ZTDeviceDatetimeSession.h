/*
 * Binds the datetime model to the generic record-setting session. The template arguments give the
 * read and write options, and the two constants re-export them under datetime names. The static
 * entries hand off to the base's read and write helpers. The three overrides supply what is
 * specific to the datetime: the fixed read command, the write command built from the model, and
 * the parse of a reply into the model.
 */
#pragma once

#include "Model/Setting/ZTDeviceDatetimeModel.h"
#include "Network/Admin/ZTRecordSettingSession.h"

// Reads ("GET_TIME_SETTING") or sets ("SET_TIME_SETTING") a server's clock,
// time zone and clock synchronisation.
class ZTDeviceDatetimeSession : public ZTRecordSettingSession<ZTDeviceDatetimeModel, 7014, 7015>
{
    Q_OBJECT

public:
    // Re-exported so that callers and tag checks can name the options without referring to the
    // base.
    static constexpr quint64 kGetDatetime = kGetSetting;
    static constexpr quint64 kSetDatetime = kSetSetting;

    // Each does nothing without a success callback (and answers nullptr).
    static ZTDeviceDatetimeSession *getDatetimeFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                          Success success, FailureBlock failure)
    {
        // Returns nullptr, starting nothing, when the callback is empty.
        return read<ZTDeviceDatetimeSession>(device, std::move(success), std::move(failure));
    }
    static ZTDeviceDatetimeSession *setDatetime(const ZTDeviceDatetimeModel &datetime,
                                                const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                                FailureBlock failure)
    {
        return write<ZTDeviceDatetimeSession>(datetime, device, std::move(success), std::move(failure));
    }

protected:
    QString readCommand() const override { return QStringLiteral("<ACTION>GET_TIME_SETTING</ACTION>"); }
    QString writeCommand(const ZTDeviceDatetimeModel &datetime) const override { return datetime.stringWithDatetime(); }
    // Turns an accepted read reply into the record handed to the read callback.
    ZTDeviceDatetimeModel recordWithReply(const QString &reply) const override
    {
        return ZTDeviceDatetimeModel::datetimeWithString(reply);
    }
};
