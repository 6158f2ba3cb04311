#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

#include <memory>

class ZTDeviceModel;
using ZTDeviceModelPtr = std::shared_ptr<ZTDeviceModel>;

// Base of the fax commands: logs in on the command port with the server
// record's own account, writes one command under the session's tag, reads
// one reply under the same tag (put together from as many reads as TCP cuts
// it into, up to its closing zero unit, each read within the read time-out)
// and hands its text to the subclass, which reports once and closes the
// session.
//
// Every value a command carries goes through ZTXMLMap, so "<" and ">" of a
// remark or a user name are escaped and cannot add tags of their own.
class ZTFaxCommandSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    static constexpr long kSendFaxCommandTag = 6000;   // pause, retry
    static constexpr long kDeleteFaxTag = 6001;        // delete one or a list
    static constexpr long kModifyFaxTag = 6002;        // read state and remark
    static constexpr long kDistributeFaxTag = 6003;

    explicit ZTFaxCommandSession(QObject *parent = nullptr);

    long commandTag() const { return m_commandTag; }

protected:
    // A new session of the class for the server, held by the registry until
    // it closes; it starts once prepared with start().
    template<class Session>
    static Session *sessionForDevice(const ZTDeviceModelPtr &device, long commandTag)
    {
        auto *session = sessionWithDeviceID<Session>(deviceIDOf(device));
        session->m_commandTag = commandTag;
        session->m_commandDevice = device;
        return session;
    }

    // Takes the callbacks and logs in.
    void start(SuccessBlock success, FailureBlock failure);

    // The command for the present step.
    virtual QString commandText() const = 0;
    virtual void didReceiveReply(const QString &reply) = 0;

    // Sends the command of the present step (again after a reconnection).
    void sendCommand();
    // Reports and closes.
    void finishWithSuccess();
    void finishWithFailure(int status);
    // Status 18 with the server's text (the status's own message when empty).
    void finishWithError(const QString &message);
    // Success when the reply's FEEDBACK is "OK", otherwise failure 18.
    void finishWithFeedback(const QString &reply);

    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;

private:
    static QString deviceIDOf(const ZTDeviceModelPtr &device);

    long m_commandTag = 0;
    ZTDeviceModelPtr m_commandDevice;
};
