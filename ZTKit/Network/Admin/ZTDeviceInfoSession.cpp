/*
 * Sends GET_SVR_INFO once logged in. An accepted reply is parsed, stored on the device, announced
 * with the update notification and then handed to the callback, after which the session closes. A
 * refused reply ends through refuse().
 */
#include "Network/Admin/ZTDeviceInfoSession.h"

ZTDeviceInfoSession *ZTDeviceInfoSession::getInformationFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                   Success success, FailureBlock failure)
{
    return startSession<ZTDeviceInfoSession>(device, kGetInformation, bool(success), std::move(failure),
                                             [&](ZTDeviceInfoSession &s) { s.m_success = std::move(success); });
}

QString ZTDeviceInfoSession::commandText(quint64 option) const
{
    return option == kGetInformation ? QStringLiteral("<ACTION>GET_SVR_INFO</ACTION>") : QString();
}

void ZTDeviceInfoSession::didReceiveReply(const QString &reply, long tag)
{
    // Only one option exists, so the tag is never needed.
    Q_UNUSED(tag);
    if (!isAccepted(reply)) {
        refuse();
        return;
    }
    const ZTDeviceInformationModel information = ZTDeviceInformationModel::infoWithString(reply);
    // Stored before posting and delivering, so both the notification and the callback find the new
    // information on the device.
    adminDevice()->setInformation(information);
    postInfoUpdated();
    deliver(m_success, information);
    close();
}
