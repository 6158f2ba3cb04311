/*
 * Carries out the steps shared by every fax command session. start stores the callbacks and logs
 * in with the server record kept by sessionForDevice. A successful login sends commandText() under
 * m_commandTag, and socketDidReadData turns the whole reply into text for didReceiveReply. Each
 * finishWith helper reports first and closes afterwards.
 */
#include "Network/Fax/ZTFaxCommandSession.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Text/ZTString.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"

ZTFaxCommandSession::ZTFaxCommandSession(QObject *parent)
    : ZTDeviceLoginSession(parent)
{
}

QString ZTFaxCommandSession::deviceIDOf(const ZTDeviceModelPtr &device)
{
    // A null device gives an empty ID.
    return device ? device->hexID() : QString();
}

void ZTFaxCommandSession::start(SuccessBlock success, FailureBlock failure)
{
    // The callbacks are set before the login begins, so any outcome of the login finds them in
    // place.
    setSuccessBlock(std::move(success));
    setFailureBlock(std::move(failure));
    loginDevice(std::static_pointer_cast<ZTSessionDevice>(m_commandDevice), kCommandPort);
}

void ZTFaxCommandSession::sendCommand()
{
    writeString(commandText(), m_commandTag);
    readDataWithTag(m_commandTag);
}

void ZTFaxCommandSession::finishWithSuccess()
{
    performSuccessBlock();
    close();
}

void ZTFaxCommandSession::finishWithFailure(int status)
{
    performFailureBlock(status);
    close();
}

void ZTFaxCommandSession::finishWithError(const QString &message)
{
    performFailureBlockWithError(message);
    close();
}

void ZTFaxCommandSession::finishWithFeedback(const QString &reply)
{
    if (ZTString::valueForKey(reply, QStringLiteral("FEEDBACK")) == QLatin1String("OK"))
        finishWithSuccess();
    else
        finishWithFailure(ZTSessionStatus::CommandFailed);
}

void ZTFaxCommandSession::loginDeviceSuccessWithStatus(int status)
{
    Q_UNUSED(status);
    sendCommand();
}

void ZTFaxCommandSession::socketDidReadData(const QByteArray &data, long tag)
{
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    // Reads under other tags, and replies that arrive after the session began closing, are ignored
    // so that the session reports only once.
    if (tag != m_commandTag || isClosing())
        return;
    const QByteArray reply = checkStringData(data, tag);
    if (reply.isEmpty())
        return;
    // The reply bytes are read as UTF-16 little-endian text.
    didReceiveReply(ZTData::utf16LittleEndianString(reply));
}
