#include "Network/Admin/ZTSMTPSettingSession.h"

ZTSMTPSettingSession *ZTSMTPSettingSession::getSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                 Success success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = sessionForDevice<ZTSMTPSettingSession>(device, kGetSetting);
    session->m_success = std::move(success);
    session->setFailureBlock(std::move(failure));
    session->start();
    return session;
}

ZTSMTPSettingSession *ZTSMTPSettingSession::setSetting(const ZTSMTPSettingModel &setting,
                                                       const std::shared_ptr<ZTAdminDevice> &device,
                                                       SuccessBlock success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = sessionForDevice<ZTSMTPSettingSession>(device, kSetSetting);
    session->m_setting = setting;
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->start();
    return session;
}

QString ZTSMTPSettingSession::commandText(quint64 option) const
{
    if (option == kGetSetting)
        return QStringLiteral("<ACTION>GET_PUB_SMTP_SETTING</ACTION>");
    if (option == kSetSetting)
        return m_setting.stringWithSetting();
    return {};
}

void ZTSMTPSettingSession::didReceiveReply(const QString &reply, long tag)
{
    if (!isAccepted(reply)) {
        refuse();
        return;
    }
    if (tag == long(kGetSetting)) {
        const Success success = std::exchange(m_success, nullptr);
        setFailureBlock(nullptr);
        success(ZTSMTPSettingModel::settingWithString(reply));
    } else {
        performSuccessBlock();
    }
    close();
}
