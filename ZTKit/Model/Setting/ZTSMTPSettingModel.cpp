#include "Model/Setting/ZTSMTPSettingModel.h"

#include "Expand/Text/ZTTextValue.h"
#include "Model/Setting/ZTSettingBody.h"
#include "Model/Setting/ZTSettingReply.h"

ZTSMTPSettingModel ZTSMTPSettingModel::settingWithString(const QString &reply)
{
    const ZTSettingReply tags(reply);
    ZTSMTPSettingModel setting;
    setting.m_SMTP_ADDR = tags.text("SMTP_ADDR");
    setting.m_SMTP_USER = tags.text("SMTP_USER");
    setting.m_EMAIL_ADDR_FROM = tags.text("EMAIL_ADDR_FROM");
    return setting;
}

QString ZTSMTPSettingModel::stringWithSetting() const
{
    ZTSettingBody body(QStringLiteral("SET_PUB_SMTP_SETTING"));
    body.setText("SMTP_ADDR", m_SMTP_ADDR);
    body.setText("SMTP_USER", m_SMTP_USER);
    body.setText("EMAIL_ADDR_FROM", m_EMAIL_ADDR_FROM);
    if (!ZTIsEmptyString(m_SMTP_PWD))
        body.setText("SMTP_PWD", m_SMTP_PWD);
    return body.string();
}
