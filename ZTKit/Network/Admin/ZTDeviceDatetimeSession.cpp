/*
 * Starts a datetime read or write through startSession. The callback is kept on the new session,
 * and for a write so is the record to send. The option chooses the command text. An accepted reply
 * either parses the read answer for the callback or just confirms the write, and the session then
 * closes.
 */
#include "Network/Admin/ZTDeviceDatetimeSession.h"

ZTDeviceDatetimeSession *ZTDeviceDatetimeSession::getDatetimeFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                        Success success, FailureBlock failure)
{
    // The read's callback takes the parsed record, so it is stored as m_success rather than as the
    // plain success block.
    return startSession<ZTDeviceDatetimeSession>(device, kGetDatetime, bool(success), std::move(failure),
                                                 [&](ZTDeviceDatetimeSession &s) { s.m_success = std::move(success); });
}

ZTDeviceDatetimeSession *ZTDeviceDatetimeSession::setDatetime(const ZTDeviceDatetimeModel &datetime,
                                                              const std::shared_ptr<ZTAdminDevice> &device,
                                                              SuccessBlock success, FailureBlock failure)
{
    return startSession<ZTDeviceDatetimeSession>(device, kSetDatetime, bool(success), std::move(failure),
                                                 [&](ZTDeviceDatetimeSession &s) {
                                                     // Copied into the session because the write's
                                                     // command text is built from it only after the login
                                                     // succeeds.
                                                     s.m_datetime = datetime;
                                                     s.setSuccessBlock(std::move(success));
                                                 });
}

QString ZTDeviceDatetimeSession::commandText(quint64 option) const
{
    if (option == kGetDatetime)
        return QStringLiteral("<ACTION>GET_TIME_SETTING</ACTION>");
    if (option == kSetDatetime)
        return m_datetime.stringWithDatetime();
    return {};
}

void ZTDeviceDatetimeSession::didReceiveReply(const QString &reply, long tag)
{
    // refuse() fails and closes on its own, so it returns before the close below.
    if (!isAccepted(reply)) {
        refuse();
        return;
    }
    // Only the read's answer carries a record to parse. The write's accepted reply just runs the
    // plain success block.
    if (tag == long(kGetDatetime))
        deliver(m_success, ZTDeviceDatetimeModel::datetimeWithString(reply));
    else
        performSuccessBlock();
    close();
}
