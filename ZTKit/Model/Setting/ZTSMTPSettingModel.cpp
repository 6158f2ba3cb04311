/*
 * Reads the shared SMTP settings through a three-tag table and writes the same tags back, adding
 * the password only when one is held.
 */
#include "Model/Setting/ZTSMTPSettingModel.h"

#include "Model/Setting/ZTSettingField.h"

std::span<const ZTSettingField<ZTSMTPSettingModel>> ZTSMTPSettingModel::fields()
{
    using M = ZTSMTPSettingModel;
    static const ZTSettingField<M> table[] = {
        {"SMTP_ADDR", &M::m_SMTP_ADDR},
        {"SMTP_USER", &M::m_SMTP_USER},
        {"EMAIL_ADDR_FROM", &M::m_EMAIL_ADDR_FROM},
    };
    return table;
}

ZTSMTPSettingModel ZTSMTPSettingModel::settingWithString(const QString &reply)
{
    const ZTSettingReply tags(reply);
    ZTSMTPSettingModel setting;
    readFields(setting, tags, fields());
    return setting;
}

QString ZTSMTPSettingModel::stringWithSetting() const
{
    ZTSettingBody body(QStringLiteral("SET_PUB_SMTP_SETTING"));
    writeFields(*this, body, fields());
    // The password is not in the table, so a reply never fills it and the body gets it only here.
    if (!ZTIsEmptyString(m_SMTP_PWD))
        body.setText("SMTP_PWD", m_SMTP_PWD);
    return body.string();
}
