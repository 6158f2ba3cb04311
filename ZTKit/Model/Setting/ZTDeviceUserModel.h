#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <span>

template <class Model>
struct ZTSettingField;

// One user account on a fax server: what "GET_USER_INFO" reports and what
// "ADD_USER" / "MODIFY_USER" take. Passwords are never read from the server.
class ZTDeviceUserModel
{
public:
    // Bits of permission.
    enum Permission : qint64 {
        Administer = 1,
        Distribute = 2,
        SendFax = 4,
        ReceiveFax = 8,
        RemoteAccess = 16,
        ForwardToEmail = 32,
    };
    static constexpr Permission kPermissions[] = {
        Administer, Distribute, SendFax, ReceiveFax, RemoteAccess, ForwardToEmail,
    };

    // Values of the two low bits of emailOptions: when faxes go to e-mail.
    enum FaxToEmail : qint64 {
        FaxToEmailNever = 0,
        FaxToEmailWhenOffline = 1,
        FaxToEmailAlways = 2,
    };
    static constexpr qint64 kFaxToEmailMask = 3;
    // Bit of emailOptions: mail goes through the user's own SMTP server.
    static constexpr qint64 kPrivateSMTP = 4;

    enum class Command { Add, Modify };

    ZTDeviceUserModel() = default;
    static ZTDeviceUserModel userWithName(const QString &name);

    // Stores the details of a "GET_USER_INFO" reply; a missing tag stores
    // null (0 for the numbers). The name and passwords are left alone.
    void updateWithString(const QString &reply);
    // The body of "ADD_USER" or "MODIFY_USER". The password travels only as
    // its digest: always when adding, when modifying only if one was typed.
    // The SMTP password is sent on modify only, and only if typed.
    QString stringWithCommand(Command command) const;

    bool isAdmin() const { return m_name == QLatin1String("admin"); }

    bool hasPermission(Permission permission) const { return (m_permission & permission) == permission; }
    void setPermissionGranted(Permission permission, bool granted);
    // The label key of a permission bit on the user page; empty for others.
    static QString permissionTitleKey(Permission permission);

    qint64 fax2emailOpt() const { return m_emailOptions & kFaxToEmailMask; }
    void setFax2emailOpt(qint64 option);
    bool faxToEmailEnabled() const { return (m_emailOptions & kFaxToEmailMask) != 0; }
    qint64 SMTPSettingOpt() const;
    void setSMTPSettingOpt(qint64 option);
    bool isCanChangeSMTPSettings() const { return SMTPSettingOpt() == 1 && faxToEmailEnabled(); }

    // Localised menu titles, in the order of the option values.
    static QStringList faxToEmailOptionList();
    static QStringList SMTPSettingOptionList();

    const QString &name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &value) { m_password = value; }
    const QString &extensionNumber() const { return m_extensionNumber; }
    void setExtensionNumber(const QString &value) { m_extensionNumber = value; }
    qint64 permission() const { return m_permission; }
    void setPermission(qint64 value) { m_permission = value; }
    qint64 emailOptions() const { return m_emailOptions; }
    void setEmailOptions(qint64 value) { m_emailOptions = value; }
    const QString &SMTPAddress() const { return m_SMTPAddress; }
    void setSMTPAddress(const QString &value) { m_SMTPAddress = value; }
    const QString &SMTPUser() const { return m_SMTPUser; }
    void setSMTPUser(const QString &value) { m_SMTPUser = value; }
    const QString &SMTPPassword() const { return m_SMTPPassword; }
    void setSMTPPassword(const QString &value) { m_SMTPPassword = value; }
    const QString &emailFrom() const { return m_emailFrom; }
    void setEmailFrom(const QString &value) { m_emailFrom = value; }
    const QString &emailTo() const { return m_emailTo; }
    void setEmailTo(const QString &value) { m_emailTo = value; }

private:
    // The tags read and written alike, in the order of the command body.
    static std::span<const ZTSettingField<ZTDeviceUserModel>> fields();

    QString m_name;
    QString m_password;
    QString m_extensionNumber;
    qint64 m_permission = ReceiveFax;
    qint64 m_emailOptions = 0;
    QString m_SMTPAddress;
    QString m_SMTPUser;
    QString m_SMTPPassword;
    QString m_emailFrom;
    QString m_emailTo;
};
