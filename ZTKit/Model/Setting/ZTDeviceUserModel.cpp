/*
 * Maps a user account to the server's tagged text. One table of member pointers drives both
 * reading a reply and writing the add or modify body, while the name and the two passwords are
 * handled by hand. Permission and e-mail option bits are packed into two integers that the setters
 * change bit by bit, and each menu list gives titles whose index equals the option value.
 */
#include "Model/Setting/ZTDeviceUserModel.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTTextValue.h"
#include "Model/Setting/ZTSettingField.h"

ZTDeviceUserModel ZTDeviceUserModel::userWithName(const QString &name)
{
    ZTDeviceUserModel user;
    user.m_name = name;
    return user;
}

std::span<const ZTSettingField<ZTDeviceUserModel>> ZTDeviceUserModel::fields()
{
    using M = ZTDeviceUserModel;
    // Only these seven tags go through readFields and writeFields; USER_NAME, USER_PWD and
    // SMTP_PWD are not here.
    static const ZTSettingField<M> table[] = {
        {"EXT_NUM", &M::m_extensionNumber},
        {"PERMISSION", &M::m_permission},
        {"EMAIL_OPT", &M::m_emailOptions},
        {"SMTP_ADDR", &M::m_SMTPAddress},
        {"SMTP_USER", &M::m_SMTPUser},
        {"EMAIL_FROM", &M::m_emailFrom},
        {"EMAIL_TO", &M::m_emailTo},
    };
    return table;
}

void ZTDeviceUserModel::updateWithString(const QString &reply)
{
    const ZTSettingReply tags(reply);
    readFields(*this, tags, fields());
}

QString ZTDeviceUserModel::stringWithCommand(Command command) const
{
    const bool adding = command == Command::Add;
    ZTSettingBody body(adding ? QStringLiteral("ADD_USER") : QStringLiteral("MODIFY_USER"));
    body.setText("USER_NAME", m_name);
    writeFields(*this, body, fields());
    // When adding, an empty password still sends a digest, taken of the empty text.
    if (adding || !ZTIsEmptyString(m_password))
        body.setText("USER_PWD", ZTString::ztMD5(m_password));
    if (!adding && !ZTIsEmptyString(m_SMTPPassword))
        body.setText("SMTP_PWD", m_SMTPPassword);
    return body.string();
}

void ZTDeviceUserModel::setPermissionGranted(Permission permission, bool granted)
{
    // Example: the default ReceiveFax (8) with SendFax granted is 12; revoking ReceiveFax then
    // leaves 4.
    m_permission = granted ? (m_permission | permission) : (m_permission & ~qint64(permission));
}

QString ZTDeviceUserModel::permissionTitleKey(Permission permission)
{
    switch (permission) {
    case Administer: return QStringLiteral("text_administer");
    case Distribute: return QStringLiteral("text_distribute");
    case SendFax: return QStringLiteral("text_permissions_send");
    case ReceiveFax: return QStringLiteral("text_permissions_receive");
    case RemoteAccess: return QStringLiteral("text_remote_access");
    case ForwardToEmail: return QStringLiteral("text_fax_forward_to_email");
    }
    // Reached for a value that is not a single enumerator, such as a combination of bits.
    return {};
}

void ZTDeviceUserModel::setFax2emailOpt(qint64 option)
{
    // Only the two low bits change, and option is masked first: with emailOptions 6 (private SMTP,
    // always), option 1 gives 5.
    m_emailOptions = (m_emailOptions & ~kFaxToEmailMask) | (option & kFaxToEmailMask);
}

qint64 ZTDeviceUserModel::SMTPSettingOpt() const
{
    return ZTHasOption(quint64(m_emailOptions), quint64(kPrivateSMTP)) ? 1 : 0;
}

void ZTDeviceUserModel::setSMTPSettingOpt(qint64 option)
{
    // Any nonzero option sets the bit, and the other bits are kept.
    m_emailOptions = option != 0 ? (m_emailOptions | kPrivateSMTP) : (m_emailOptions & ~kPrivateSMTP);
}

QStringList ZTDeviceUserModel::faxToEmailOptionList()
{
    // Indexes 0, 1 and 2 match FaxToEmailNever, FaxToEmailWhenOffline and FaxToEmailAlways.
    return {
        ZTLocalizedString(QStringLiteral("action_never")),
        ZTLocalizedString(QStringLiteral("action_when_user_offline")),
        ZTLocalizedString(QStringLiteral("action_always")),
    };
}

QStringList ZTDeviceUserModel::SMTPSettingOptionList()
{
    return {
        ZTLocalizedString(QStringLiteral("text_public_smtp")),
        ZTLocalizedString(QStringLiteral("text_private_smtp")),
    };
}
