#include "Network/Admin/ZTDeviceInfoSession.h"

ZTDeviceInfoSession *ZTDeviceInfoSession::getInformationFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                   Success success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = sessionForDevice<ZTDeviceInfoSession>(device, kGetInformation);
    session->m_success = std::move(success);
    session->setFailureBlock(std::move(failure));
    session->start();
    return session;
}

QString ZTDeviceInfoSession::commandText(quint64 option) const
{
    return option == kGetInformation ? QStringLiteral("<ACTION>GET_SVR_INFO</ACTION>") : QString();
}

void ZTDeviceInfoSession::didReceiveReply(const QString &reply, long tag)
{
    Q_UNUSED(tag);
    if (!isAccepted(reply)) {
        refuse();
        return;
    }
    const ZTDeviceInformationModel information = ZTDeviceInformationModel::infoWithString(reply);
    adminDevice()->setInformation(information);
    postInfoUpdated();
    const Success success = std::exchange(m_success, nullptr);
    setFailureBlock(nullptr);
    success(information);
    close();
}
