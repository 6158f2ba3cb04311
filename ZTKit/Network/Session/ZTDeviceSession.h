#pragma once

#include "Network/Session/ZTNetworkSession.h"
#include "Network/Session/ZTSessionRegistry.h"

#include <QHash>
#include <functional>
#include <type_traits>

// Base of every exchange with a fax server: UTF-16LE tag-text framing, reply
// reassembly, the challenge login that opens every connection, and one
// outcome per session delivered through the success or the failure callback
// (at most one of them, once). While alive, a session is held by the session
// registry under its server's ID; close() ends it and releases it later.
//
// Login: the server greets first (tag 1000); the client answers with LOGIN,
// its account and the MD5 of the greeting's VERIFY_STRING followed by the
// stored password digest (tag 1001); the server answers with LOGIN_STATE.
class ZTDeviceSession : public ZTNetworkSession
{
    Q_OBJECT

public:
    using SuccessBlock = std::function<void()>;
    using FailureBlock = std::function<void(int status, const QString &message)>;
    using ProgressBlock = std::function<void(qint64 done, qint64 total, int percent)>;
    // Greeting values by tag ("SERVER_ID", "VERIFY_STRING", ...); a tag the
    // greeting lacks, or leaves empty, is absent.
    using DeviceInfo = QHash<QString, QString>;

    static constexpr long kGreetingTag = 1000;
    static constexpr long kLoginTag = 1001;

    explicit ZTDeviceSession(QObject *parent = nullptr);

    // A new session of the given class for the server, held by the registry
    // until it closes.
    template<class Session = ZTDeviceSession>
    static Session *sessionWithDeviceID(const QString &deviceID)
    {
        static_assert(std::is_base_of_v<ZTDeviceSession, Session>);
        auto *session = new Session;
        session->setDeviceID(deviceID);
        ZTSessionRegistry::current()->addSession(session, deviceID);
        return session;
    }

    QString deviceID() const { return m_deviceID; }
    void setDeviceID(const QString &deviceID) { m_deviceID = deviceID; }
    QString account() const { return m_account; }
    void setAccount(const QString &account) { m_account = account; }
    // The stored digest of the account's password (never the password).
    QString password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    bool isClosing() const { return m_isClosing; }

    void setSuccessBlock(SuccessBlock block) { m_successBlock = std::move(block); }
    void setFailureBlock(FailureBlock block) { m_failureBlock = std::move(block); }
    void setProgressBlock(ProgressBlock block) { m_progressBlock = std::move(block); }

    using ZTNetworkSession::connectToHost;
    // Ignored once closing; otherwise records everything and connects.
    void connectToHost(const QString &host, quint16 port, const QString &account, const QString &password);
    void connectDevice();
    // Drops the connection without any further callback.
    void disconnectDevice();
    virtual void reconnect();
    // Marks the session closing, drops the connection and leaves the registry
    // (which releases the session later). Calls no callback; closing again
    // does nothing.
    virtual void close();
    virtual void cancel();

    // The longest text reply taken: real replies are a few kilobytes; one
    // that goes on past this never ends.
    static constexpr qsizetype kMaxReplyBytes = 1024 * 1024;

    // Writes the text as UTF-16LE (no terminator) under the tag.
    void writeString(const QString &text, long tag);
    // Reply reassembly: the whole reply once complete, else an empty array
    // after asking for more under the same tag. A reply is complete when its
    // length is even and its last UTF-16 unit is 0. A reply that grows past
    // kMaxReplyBytes ends the session (replyDidOverflow) and answers empty.
    QByteArray checkStringData(const QByteArray &data, long tag);

    void performSuccessBlock();
    void performFailureBlock(int status);
    // Status 18 with the text, or with the status's own message when the text is empty.
    void performFailureBlockWithError(const QString &message);
    static void performFailureBlock(const FailureBlock &failure, int status);
    // Progress with the whole percentage done (total must be positive).
    void performProgressBlock(qint64 done, qint64 total);

    // 0 for an orderly close, 4 closed by the server, 5 network unreachable, 7 otherwise.
    static int statusFromSocketError(const std::optional<ZTSocketError> &error);
    // 9 "User not found!", 10 "Password invalidate!", 11 "Remote login refuse!", 12 otherwise.
    static int validationFailedReasonFromString(const QString &answer);

protected:
    void socketDidConnectToHost(const QString &host, quint16 port) override;
    void socketDidReadData(const QByteArray &data, long tag) override;
    void socketDidDisconnectWithError(const std::optional<ZTSocketError> &error) override;

    virtual void deviceAccountVerificationWithData(const QByteArray &data);
    // The login text for this greeting, or a null QString after the session
    // has failed (wrong server, no account, no challenge).
    virtual QString verificationStringWithDeviceInfo(const DeviceInfo &info);
    virtual void deviceAccountVerificationResultWithData(const QByteArray &data);
    virtual void deviceValidationSuccessful(const QString &answer);
    virtual void deviceValidationFailed(const QString &answer);
    // A text reply grew past kMaxReplyBytes: the connection is dropped and
    // the command fails with status 18.
    virtual void replyDidOverflow(long tag);
    virtual void socketDidDisconnectWithReason(int status);
    virtual void deviceDidDisconnectWithReason(int status);

private:
    QString m_deviceID;
    QString m_account;
    QString m_password;
    bool m_isClosing = false;
    SuccessBlock m_successBlock;
    FailureBlock m_failureBlock;
    ProgressBlock m_progressBlock;
    QByteArray m_stringBuffer;
};
