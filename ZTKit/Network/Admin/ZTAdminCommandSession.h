#pragma once

#include "Model/Device/ZTAdminDevice.h"
#include "Network/Session/ZTDeviceLoginSession.h"

#include <memory>

// Base of the server administration sessions: logs in on the command port,
// then writes the command of its option under the option's tag and reads the
// answer under the same tag. Replies are UTF-16LE tag text ended by a zero
// unit, put together from as many reads as they arrive in; one answered
// without "FEEDBACK" OK is refused.
class ZTAdminCommandSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    explicit ZTAdminCommandSession(QObject *parent = nullptr);

    const std::shared_ptr<ZTAdminDevice> &adminDevice() const { return m_adminDevice; }
    quint64 commandOptions() const { return m_commandOptions; }

    static bool isAccepted(const QString &reply);

protected:
    // A new session of the class for the device, held by the registry until it closes.
    template<class Session>
    static Session *sessionForDevice(const std::shared_ptr<ZTAdminDevice> &device, quint64 commandOptions)
    {
        auto *session = sessionWithDeviceID<Session>(device->endpoint().deviceID);
        session->m_adminDevice = device;
        session->m_commandOptions = commandOptions;
        return session;
    }

    // The usual start of an operation: nothing without a success callback;
    // otherwise a new session, prepared by the caller, logging in.
    template<class Session, class Prepare>
    static Session *startSession(const std::shared_ptr<ZTAdminDevice> &device, quint64 commandOptions,
                                 bool hasSuccess, FailureBlock failure, Prepare &&prepare)
    {
        if (!hasSuccess || !device)
            return nullptr;
        auto *session = sessionForDevice<Session>(device, commandOptions);
        prepare(*session);
        session->setFailureBlock(std::move(failure));
        session->start();
        return session;
    }

    // Hands the result to the callback once: the callback and the failure
    // callback are cleared first.
    template<class Block, class... Args>
    void deliver(Block &block, const Args &...args)
    {
        const Block success = std::exchange(block, nullptr);
        setFailureBlock(nullptr);
        if (success)
            success(args...);
    }

    void start();
    void setCommandOptions(quint64 options) { m_commandOptions = options; }
    // Writes the text under the tag, then reads under it.
    void sendCommand(const QString &text, long tag);
    void postInfoUpdated() const;
    // Logs the refused action, fails with status 18, then closes.
    void refuse();

    // The command text of an option; null for an option the session does not know.
    virtual QString commandText(quint64 option) const = 0;
    // Whether the reply to this tag is reassembled before it is handled
    // (otherwise one read is the whole reply). TCP may cut any reply into
    // several reads, so every command reply is, each read within the read
    // time-out.
    virtual bool reassemblesReply(long tag) const { return true; }
    virtual bool isCommandTag(long tag) const { return tag == long(m_commandOptions); }
    virtual void didReceiveReply(const QString &reply, long tag) = 0;

    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;

private:
    std::shared_ptr<ZTAdminDevice> m_adminDevice;
    quint64 m_commandOptions = 0;
    QString m_action;   // of the command in flight
};
