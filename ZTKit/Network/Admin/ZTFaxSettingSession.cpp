#include "Network/Admin/ZTFaxSettingSession.h"

#include "Model/Setting/ZTSettingBody.h"

ZTFaxSettingSession *ZTFaxSettingSession::getFaxSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                  const QString &lineNumber, Success success,
                                                                  FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = sessionForDevice<ZTFaxSettingSession>(device, kGetFaxSetting);
    session->m_lineNumber = lineNumber;
    session->m_success = std::move(success);
    session->setFailureBlock(std::move(failure));
    session->start();
    return session;
}

ZTFaxSettingSession *ZTFaxSettingSession::setFaxSetting(const ZTFaxSettingModel &setting,
                                                        const std::shared_ptr<ZTAdminDevice> &device,
                                                        SuccessBlock success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = sessionForDevice<ZTFaxSettingSession>(device, kSetFaxSetting);
    session->m_faxSetting = setting;
    // The body may correct the record (an out-of-range priority), so what is
    // kept after the server's OK is what the server got.
    session->m_setBody = session->m_faxSetting.stringWithSetting();
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->start();
    return session;
}

QString ZTFaxSettingSession::getFaxSettingCommand(const QString &lineNumber)
{
    ZTSettingBody body(QStringLiteral("GET_FAX_SETTING"));
    body.setText("LINE_NUM", lineNumber);
    return body.string();
}

QString ZTFaxSettingSession::commandText(quint64 option) const
{
    if (option == kGetFaxSetting)
        return getFaxSettingCommand(m_lineNumber);
    if (option == kSetFaxSetting)
        return m_setBody;
    return {};
}

void ZTFaxSettingSession::didReceiveReply(const QString &reply, long tag)
{
    if (!isAccepted(reply)) {
        refuse();
        return;
    }
    if (tag == long(kGetFaxSetting)) {
        const ZTFaxSettingModel setting = ZTFaxSettingModel::settingWithString(reply, m_lineNumber);
        store(setting);
        const Success success = std::exchange(m_success, nullptr);
        setFailureBlock(nullptr);
        success(setting);
    } else {
        store(m_faxSetting);
        performSuccessBlock();
    }
    close();
}

void ZTFaxSettingSession::store(const ZTFaxSettingModel &setting)
{
    adminDevice()->setFaxSetting(setting.LINE_NUM(), setting);
    postInfoUpdated();
}
