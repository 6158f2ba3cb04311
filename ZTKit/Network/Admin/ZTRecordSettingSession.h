/*
 * A template base for sessions that read or write one settings record. read() and write() wrap
 * startSession with GetTag or SetTag and fill the new session's callback or record. A subclass
 * supplies the command texts and the parsing of a reply through three pure virtuals. commandText
 * and didReceiveReply dispatch on the tag, so no subclass handles replies itself.
 */
#pragma once

#include "Network/Admin/ZTAdminCommandSession.h"

#include <functional>

// A session that reads one server-wide settings record (command GetTag) or
// writes one back (SetTag). Subclasses give the command texts and the reading
// of a reply.
template<class Record, quint64 GetTag, quint64 SetTag>
class ZTRecordSettingSession : public ZTAdminCommandSession
{
public:
    // Re-exported so callers can name the tags through the concrete class, such as
    // ZTSMTPSettingSession::kGetSetting.
    static constexpr quint64 kGetSetting = GetTag;
    static constexpr quint64 kSetSetting = SetTag;
    using Success = std::function<void(const Record &record)>;

protected:
    // Session is the concrete subclass type, so startSession builds that class and the lambda can
    // reach this base's private fields through it.
    template<class Session>
    static Session *read(const std::shared_ptr<ZTAdminDevice> &device, Success success, FailureBlock failure)
    {
        return startSession<Session>(device, GetTag, bool(success), std::move(failure),
                                     [&](Session &s) { s.m_success = std::move(success); });
    }

    template<class Session>
    static Session *write(const Record &record, const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                          FailureBlock failure)
    {
        return startSession<Session>(device, SetTag, bool(success), std::move(failure), [&](Session &s) {
            s.m_record = record;
            s.setSuccessBlock(std::move(success));
        });
    }

    virtual QString readCommand() const = 0;
    virtual QString writeCommand(const Record &record) const = 0;
    virtual Record recordWithReply(const QString &reply) const = 0;

    // An option that is neither tag gives an empty command.
    QString commandText(quint64 option) const override
    {
        if (option == GetTag)
            return readCommand();
        if (option == SetTag)
            return writeCommand(m_record);
        return {};
    }

    // A refused reply goes to refuse() without calling close() here. An accepted one runs exactly
    // one callback (the record for a read, the plain success for a write) and then closes.
    void didReceiveReply(const QString &reply, long tag) override
    {
        if (!isAccepted(reply)) {
            refuse();
            return;
        }
        if (tag == long(GetTag))
            deliver(m_success, recordWithReply(reply));
        else
            performSuccessBlock();
        close();
    }

private:
    // Set only by write(); a read session keeps a default-constructed record.
    Record m_record;
    Success m_success;
};
