/*
 * Runs one login over a framed text connection to a server and then reports one outcome.
 * connectDevice() connects; socketDidConnectToHost() waits for the greeting; socketDidReadData()
 * routes the greeting and the login answer by tag. The greeting's tags are gathered into
 * DeviceInfo, verificationStringWithDeviceInfo() builds the LOGIN reply, and the answer's
 * LOGIN_STATE selects the success or failure hook. Failures end in
 * deviceDidDisconnectWithReason(), which runs the failure block once and closes the session.
 * Callbacks are taken out before being run, so success and failure exclude each other.
 */
#include "Network/Session/ZTDeviceSession.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Data/ZTData.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"
#include "Expand/Text/ZTXMLMap.h"
#include "Model/Device/ZTSessionStatus.h"

namespace {

const QStringList &greetingKeys()
{
    // Only these tags are copied from a greeting; the list is built once.
    static const QStringList keys{
        QStringLiteral("SERVER_NAME"), QStringLiteral("SERVICE_NAME"), QStringLiteral("SERVER_ID"),
        QStringLiteral("HWVER"),       QStringLiteral("BIOSVER"),      QStringLiteral("OSVER"),
        QStringLiteral("SWVER"),       QStringLiteral("MDM_VER"),      QStringLiteral("VERIFY_STRING"),
    };
    return keys;
}

bool endsWithZeroUnit(const QByteArray &data)
{
    const qsizetype size = data.size();
    // Example: the bytes 41 00 00 00 (four, even, last two zero) end a reply; three bytes never
    // do, whatever their values.
    return size >= 2 && size % 2 == 0 && data.at(size - 1) == 0 && data.at(size - 2) == 0;
}

} // namespace

ZTDeviceSession::ZTDeviceSession(QObject *parent)
    : ZTNetworkSession(parent)
{
}

void ZTDeviceSession::connectToHost(const QString &host, quint16 port, const QString &account, const QString &password)
{
    // A closing session neither records the values nor connects.
    if (m_isClosing)
        return;
    setHost(host);
    setPort(port);
    m_account = account;
    m_password = password;
    connectDevice();
}

void ZTDeviceSession::connectDevice()
{
    // Cleared so that bytes left from an earlier connection cannot join the new reply.
    m_stringBuffer.clear();
    connectToHost(host(), port(), kConnectTimeout);
}

void ZTDeviceSession::disconnectDevice()
{
    // Replacing the socket is what drops the connection.
    newSocket();
}

void ZTDeviceSession::reconnect()
{
    disconnectDevice();
    connectDevice();
}

void ZTDeviceSession::close()
{
    // Closing twice does nothing; no failure block runs here.
    if (m_isClosing)
        return;
    m_isClosing = true;
    disconnectDevice();
    ZTSessionRegistry::current()->removeSession(this);
}

void ZTDeviceSession::cancel()
{
    close();
}

void ZTDeviceSession::writeString(const QString &text, long tag)
{
    writeData(ZTString::utf16LittleEndianData(text), tag);
}

QByteArray ZTDeviceSession::checkStringData(const QByteArray &data, long tag)
{
    // Checked before appending, so the buffer never grows past kMaxReplyBytes; example: 20 bytes
    // arriving on a buffer 10 bytes short of the limit overflow.
    if (m_stringBuffer.size() + data.size() > kMaxReplyBytes) {
        m_stringBuffer.clear();
        replyDidOverflow(tag);
        return {};
    }
    m_stringBuffer.append(data);
    // A zero unit only ends a reply on a unit boundary of the whole reply: a
    // read that splits a character must not end it early.
    if (!endsWithZeroUnit(m_stringBuffer)) {
        readDataWithTag(tag);
        return {};
    }
    QByteArray reply;
    // The swap hands back the reply and leaves the buffer empty for the next one.
    reply.swap(m_stringBuffer);
    return reply;
}

void ZTDeviceSession::performSuccessBlock()
{
    // Both blocks are cleared before the call, so a callback that re-enters cannot deliver a
    // second outcome.
    const SuccessBlock success = std::exchange(m_successBlock, nullptr);
    m_failureBlock = nullptr;
    if (success)
        success();
}

void ZTDeviceSession::performFailureBlock(int status)
{
    const FailureBlock failure = std::exchange(m_failureBlock, nullptr);
    m_successBlock = nullptr;
    performFailureBlock(failure, status);
}

void ZTDeviceSession::performFailureBlockWithError(const QString &message)
{
    const FailureBlock failure = std::exchange(m_failureBlock, nullptr);
    m_successBlock = nullptr;
    if (failure)
        failure(ZTSessionStatus::CommandFailed, message.isEmpty() ? ZTSessionStatus::message(ZTSessionStatus::CommandFailed) : message);
}

void ZTDeviceSession::performFailureBlock(const FailureBlock &failure, int status)
{
    if (failure)
        failure(status, ZTSessionStatus::message(status));
}

void ZTDeviceSession::performProgressBlock(qint64 done, qint64 total)
{
    if (!m_progressBlock)
        return;
    // Truncates: 1 of 3 gives 33; a total of 0 or less gives 0.
    const int percent = total > 0 ? int(double(done) / double(total) * 100.0) : 0;
    m_progressBlock(done, total, percent);
}

int ZTDeviceSession::statusFromSocketError(const std::optional<ZTSocketError> &error)
{
    // No error means an orderly disconnect.
    if (!error)
        return ZTSessionStatus::Disconnected;
    switch (error->code) {
    case QAbstractSocket::RemoteHostClosedError:
        return ZTSessionStatus::ClosedByServer;
    case QAbstractSocket::NetworkError:
        return ZTSessionStatus::NetworkUnreachable;
    default:
        return ZTSessionStatus::ConnectionFailed;
    }
}

int ZTDeviceSession::validationFailedReasonFromString(const QString &answer)
{
    const QString error = ZTString::valueForKey(answer, QStringLiteral("ERROR"));
    // Exact, case-sensitive matches of the server's texts; anything else is a plain refusal.
    if (error == QLatin1String("Password invalidate!"))
        return ZTSessionStatus::WrongPassword;
    if (error == QLatin1String("Remote login refuse!"))
        return ZTSessionStatus::RemoteLoginRefused;
    if (error == QLatin1String("User not found!"))
        return ZTSessionStatus::UserNotFound;
    return ZTSessionStatus::LoginRefused;
}

void ZTDeviceSession::socketDidConnectToHost(const QString &host, quint16 port)
{
    // The server speaks first, so the client only waits for the greeting.
    readDataWithTag(kGreetingTag);
}

void ZTDeviceSession::socketDidReadData(const QByteArray &data, long tag)
{
    // Data under any other tag does nothing here.
    if (tag == kGreetingTag)
        deviceAccountVerificationWithData(data);
    else if (tag == kLoginTag)
        deviceAccountVerificationResultWithData(data);
}

void ZTDeviceSession::socketDidDisconnectWithError(const std::optional<ZTSocketError> &error)
{
    socketDidDisconnectWithReason(statusFromSocketError(error));
}

void ZTDeviceSession::deviceAccountVerificationWithData(const QByteArray &data)
{
    const QString greeting = ZTData::utf16LittleEndianString(data);
    DeviceInfo info;
    for (const QString &key : greetingKeys()) {
        const QString value = ZTString::valueForKey(greeting, key);
        // Only tags absent from the greeting (a null value) are left out.
        if (!value.isNull())
            info.insert(key, value);
    }
    const QString login = verificationStringWithDeviceInfo(info);
    // A null login means the session has already failed and closed, so nothing is written.
    if (login.isNull())
        return;
    writeString(login, kLoginTag);
    readDataWithTag(kLoginTag);
}

QString ZTDeviceSession::verificationStringWithDeviceInfo(const DeviceInfo &info)
{
    const QString serverID = info.value(QStringLiteral("SERVER_ID"));
    // An empty expected ID accepts any server, but a greeting with no SERVER_ID is always refused.
    if (serverID.isEmpty() || (!m_deviceID.isEmpty() && serverID != m_deviceID)) {
        deviceDidDisconnectWithReason(ZTSessionStatus::WrongServer);
        close();
        return {};
    }
    if (m_account.isEmpty() || m_password.isEmpty()) {
        deviceDidDisconnectWithReason(ZTSessionStatus::UserNotFound);
        close();
        return {};
    }
    // A greeting without a challenge is not one a server sends: answering it
    // would hand out a digest that never changes.
    const QString challenge = info.value(QStringLiteral("VERIFY_STRING"));
    if (challenge.isEmpty()) {
        deviceDidDisconnectWithReason(ZTSessionStatus::WrongServer);
        close();
        return {};
    }
    ZTXMLMap fields = ZTXMLMap::map();
    fields.setString(m_account, QStringLiteral("USERNAME"));
    // The digest sent is the MD5 of the challenge followed by the stored password digest, so it
    // changes with every challenge.
    fields.setString(ZTString::ztCalMD5(challenge + m_password), QStringLiteral("PASSWORD"));
    return QStringLiteral("<ACTION>LOGIN</ACTION>") + fields.string();
}

void ZTDeviceSession::deviceAccountVerificationResultWithData(const QByteArray &data)
{
    const QString answer = ZTData::utf16LittleEndianString(data);
    // Only the exact value OK counts as success.
    if (ZTString::valueForKey(answer, QStringLiteral("LOGIN_STATE")) == QLatin1String("OK"))
        deviceValidationSuccessful(answer);
    else
        deviceValidationFailed(answer);
}

// Subclasses take over here after a successful login; the base does nothing.
void ZTDeviceSession::deviceValidationSuccessful(const QString &answer)
{
}

void ZTDeviceSession::deviceValidationFailed(const QString &answer)
{
    // The connection is dropped before the refusal is reported and the session closes.
    disconnectDevice();
    deviceDidDisconnectWithReason(validationFailedReasonFromString(answer));
}

void ZTDeviceSession::replyDidOverflow(long tag)
{
    ZTLog(QStringLiteral("Server %1 sent a reply longer than %2 bytes (tag %3); the connection is closed")
              .arg(m_deviceID).arg(kMaxReplyBytes).arg(tag));
    disconnectDevice();
    deviceDidDisconnectWithReason(ZTSessionStatus::CommandFailed);
}

// The base treats every disconnect as final; the login subclass overrides this to try other ways
// first.
void ZTDeviceSession::socketDidDisconnectWithReason(int status)
{
    deviceDidDisconnectWithReason(status);
}

void ZTDeviceSession::deviceDidDisconnectWithReason(int status)
{
    // The failure block runs before close, while the session is still in the registry.
    performFailureBlock(status);
    close();
}
