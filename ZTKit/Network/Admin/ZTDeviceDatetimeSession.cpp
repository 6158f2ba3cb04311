#include "Network/Admin/ZTDeviceDatetimeSession.h"

ZTDeviceDatetimeSession *ZTDeviceDatetimeSession::getDatetimeFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                        Success success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = sessionForDevice<ZTDeviceDatetimeSession>(device, kGetDatetime);
    session->m_success = std::move(success);
    session->setFailureBlock(std::move(failure));
    session->start();
    return session;
}

ZTDeviceDatetimeSession *ZTDeviceDatetimeSession::setDatetime(const ZTDeviceDatetimeModel &datetime,
                                                              const std::shared_ptr<ZTAdminDevice> &device,
                                                              SuccessBlock success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = sessionForDevice<ZTDeviceDatetimeSession>(device, kSetDatetime);
    session->m_datetime = datetime;
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->start();
    return session;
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
    if (!isAccepted(reply)) {
        refuse();
        return;
    }
    if (tag == long(kGetDatetime)) {
        const Success success = std::exchange(m_success, nullptr);
        setFailureBlock(nullptr);
        success(ZTDeviceDatetimeModel::datetimeWithString(reply));
    } else {
        performSuccessBlock();
    }
    close();
}
