/*
 * Reads or writes one fax line's settings through startSession, with kGetFaxSetting or
 * kSetFaxSetting as the tag. The lambda passed to startSession fills the new session: the line to
 * ask for, or the record to send together with its precomputed body. Once a reply is accepted, the
 * setting that was read or sent is stored on the device under its LINE_NUM and an info update is
 * posted. Only then is the caller's callback run and the session closed. A refused reply goes to
 * refuse() instead.
 */
#include "Network/Admin/ZTFaxSettingSession.h"

#include "Model/Setting/ZTSettingBody.h"

ZTFaxSettingSession *ZTFaxSettingSession::getFaxSettingFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                  const QString &lineNumber, Success success,
                                                                  FailureBlock failure)
{
    // bool(success) tells startSession whether there is a success callback; per the header,
    // without one nothing is started and nullptr is returned.
    return startSession<ZTFaxSettingSession>(device, kGetFaxSetting, bool(success), std::move(failure),
                                             [&](ZTFaxSettingSession &s) {
                                                 s.m_lineNumber = lineNumber;
                                                 s.m_success = std::move(success);
                                             });
}

ZTFaxSettingSession *ZTFaxSettingSession::setFaxSetting(const ZTFaxSettingModel &setting,
                                                        const std::shared_ptr<ZTAdminDevice> &device,
                                                        SuccessBlock success, FailureBlock failure)
{
    return startSession<ZTFaxSettingSession>(device, kSetFaxSetting, bool(success), std::move(failure),
                                             [&](ZTFaxSettingSession &s) {
                                                 s.m_faxSetting = setting;
                                                 // The body may correct the record (an out-of-range
                                                 // priority): what is kept is what the server got.
                                                 s.m_setBody = s.m_faxSetting.stringWithSetting();
                                                 s.setSuccessBlock(std::move(success));
                                             });
}

QString ZTFaxSettingSession::getFaxSettingCommand(const QString &lineNumber)
{
    // The action name plus a LINE_NUM field, serialised by ZTSettingBody::string().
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
        // The line number the session asked for is passed along with the reply text to build the
        // model.
        const ZTFaxSettingModel setting = ZTFaxSettingModel::settingWithString(reply, m_lineNumber);
        // Stored before the callback so the device already holds the new setting when the caller's
        // code runs.
        store(setting);
        deliver(m_success, setting);
    } else {
        store(m_faxSetting);
        performSuccessBlock();
    }
    // Reached only for an accepted reply, after the device update and the callback.
    close();
}

void ZTFaxSettingSession::store(const ZTFaxSettingModel &setting)
{
    // Keyed by the record's own LINE_NUM, not by m_lineNumber, so a write is filed under the line
    // it names.
    adminDevice()->setFaxSetting(setting.LINE_NUM(), setting);
    postInfoUpdated();
}
