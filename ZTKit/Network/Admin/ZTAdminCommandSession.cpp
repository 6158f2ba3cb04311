/*
 * Implements the common command flow. start() logs in on the device's command port. After the
 * login succeeds, the subclass's text for the current option is written with that option as its
 * tag, and the answer is read under the same tag. Each read goes through the login session's own
 * handling first. Only reads under a command tag, and only while the session is not closing, are
 * reassembled, decoded from UTF-16LE and passed to the subclass. The action of the command in
 * flight is remembered so that a refusal can be logged without the command's contents.
 */
#include "Network/Admin/ZTAdminCommandSession.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTSessionStatus.h"

ZTAdminCommandSession::ZTAdminCommandSession(QObject *parent)
    : ZTDeviceLoginSession(parent)
{
}

bool ZTAdminCommandSession::isAccepted(const QString &reply)
{
    return ZTString::valueForKey(reply, QStringLiteral("FEEDBACK")) == QLatin1String("OK");
}

void ZTAdminCommandSession::start()
{
    loginDevice(m_adminDevice->endpoint(), kCommandPort);
}

void ZTAdminCommandSession::sendCommand(const QString &text, long tag)
{
    // Kept only for the log line in refuse().
    m_action = ZTString::valueForKey(text, QStringLiteral("ACTION"));
    writeString(text, tag);
    readDataWithTag(tag);
}

void ZTAdminCommandSession::postInfoUpdated() const
{
    ZTObject::postNotificationName(kZTDeviceInfoUpdatedNotification, m_adminDevice->notificationObject());
}

void ZTAdminCommandSession::refuse()
{
    // The action alone: command texts may carry passwords.
    ZTLog(QStringLiteral("Server %1 refused %2").arg(deviceID(), m_action.isEmpty() ? QStringLiteral("the command") : m_action));
    performFailureBlock(ZTSessionStatus::CommandFailed);
    close();
}

void ZTAdminCommandSession::loginDeviceSuccessWithStatus(int status)
{
    Q_UNUSED(status);
    const QString text = commandText(m_commandOptions);
    // A null text means the subclass does not know the option, so the session closes without
    // writing anything.
    if (text.isNull()) {
        close();
        return;
    }
    sendCommand(text, long(m_commandOptions));
}

void ZTAdminCommandSession::socketDidReadData(const QByteArray &data, long tag)
{
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    // Greeting and login reads belong to the base login flow. Reads under any other tag, or after
    // closing has begun, are ignored here.
    if (tag == kGreetingTag || tag == kLoginTag || !isCommandTag(tag) || isClosing())
        return;
    QByteArray whole = data;
    if (reassemblesReply(tag)) {
        whole = checkStringData(data, tag);
        // An empty result leaves this read unhandled; the reply is not passed on.
        if (whole.isEmpty())
            return;
    }
    didReceiveReply(ZTData::utf16LittleEndianString(whole), tag);
}
