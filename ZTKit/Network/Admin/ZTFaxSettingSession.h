#pragma once

#include "Network/Admin/ZTAdminCommandSession.h"

#include <functional>

// Reads ("GET_FAX_SETTING") or writes ("SET_FAX_SETTING") the fax settings of
// one line; what was read or accepted is kept on the device.
class ZTFaxSettingSession : public ZTAdminCommandSession
{
    Q_OBJECT

public:
    static constexpr quint64 kGetFaxSetting = 7007;
    static constexpr quint64 kSetFaxSetting = 7008;
    using Success = std::function<void(const ZTFaxSettingModel &setting)>;

    // Nothing happens without a success callback (answers nullptr).
    static ZTFaxSettingSession *getFaxSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                        const QString &lineNumber, Success success,
                                                        FailureBlock failure);
    // The line is the setting's LINE_NUM.
    static ZTFaxSettingSession *setFaxSetting(const ZTFaxSettingModel &setting,
                                              const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                              FailureBlock failure);

    // "GET_FAX_SETTING" for a line.
    static QString getFaxSettingCommand(const QString &lineNumber);

protected:
    QString commandText(quint64 option) const override;
    void didReceiveReply(const QString &reply, long tag) override;

private:
    void store(const ZTFaxSettingModel &setting);

    QString m_lineNumber;
    ZTFaxSettingModel m_faxSetting;
    QString m_setBody;
    Success m_success;
};
