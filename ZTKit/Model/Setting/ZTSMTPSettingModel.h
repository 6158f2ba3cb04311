#pragma once

#include <QString>
#include <span>

template <class Model>
struct ZTSettingField;

// A server's shared outgoing mail settings ("GET_PUB_SMTP_SETTING" /
// "SET_PUB_SMTP_SETTING"). The password is never read from the server.
class ZTSMTPSettingModel
{
public:
    static ZTSMTPSettingModel settingWithString(const QString &reply);
    // The body of "SET_PUB_SMTP_SETTING"; SMTP_PWD only when one was typed, so
    // an untouched password field keeps the server's password.
    QString stringWithSetting() const;

    const QString &SMTP_ADDR() const { return m_SMTP_ADDR; }
    void setSMTP_ADDR(const QString &value) { m_SMTP_ADDR = value; }
    const QString &SMTP_USER() const { return m_SMTP_USER; }
    void setSMTP_USER(const QString &value) { m_SMTP_USER = value; }
    const QString &EMAIL_ADDR_FROM() const { return m_EMAIL_ADDR_FROM; }
    void setEMAIL_ADDR_FROM(const QString &value) { m_EMAIL_ADDR_FROM = value; }
    const QString &SMTP_PWD() const { return m_SMTP_PWD; }
    void setSMTP_PWD(const QString &value) { m_SMTP_PWD = value; }

private:
    // The tags read and written alike, in the order of the command body.
    static std::span<const ZTSettingField<ZTSMTPSettingModel>> fields();

    QString m_SMTP_ADDR;
    QString m_SMTP_USER;
    QString m_EMAIL_ADDR_FROM;
    QString m_SMTP_PWD;
};
