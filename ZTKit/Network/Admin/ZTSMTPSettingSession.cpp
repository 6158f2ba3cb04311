/*
 * Starts SMTP read or write sessions with kGetSetting or kSetSetting and keeps the callback, or
 * the record and plain success block, on the session. commandText sends a fixed action for a read
 * and the record's own serialisation for a write. An accepted reply is parsed, or acknowledged,
 * and then the session closes; a refused one goes to refuse().
 */
#include "Network/Admin/ZTSMTPSettingSession.h"

ZTSMTPSettingSession *ZTSMTPSettingSession::getSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                 Success success, FailureBlock failure)
{
    // bool(success) lets startSession refuse to start a session that has no success callback.
    return startSession<ZTSMTPSettingSession>(device, kGetSetting, bool(success), std::move(failure),
                                              [&](ZTSMTPSettingSession &s) { s.m_success = std::move(success); });
}

ZTSMTPSettingSession *ZTSMTPSettingSession::setSetting(const ZTSMTPSettingModel &setting,
                                                       const std::shared_ptr<ZTAdminDevice> &device,
                                                       SuccessBlock success, FailureBlock failure)
{
    return startSession<ZTSMTPSettingSession>(device, kSetSetting, bool(success), std::move(failure),
                                              [&](ZTSMTPSettingSession &s) {
                                                  // The record is kept as given; its text is produced
                                                  // only when commandText is asked for it.
                                                  s.m_setting = setting;
                                                  s.setSuccessBlock(std::move(success));
                                              });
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
    // A refused reply stops here without closing.
    if (!isAccepted(reply)) {
        refuse();
        return;
    }
    if (tag == long(kGetSetting))
        deliver(m_success, ZTSMTPSettingModel::settingWithString(reply));
    else
        performSuccessBlock();
    // Closes after the single callback of an accepted reply.
    close();
}
