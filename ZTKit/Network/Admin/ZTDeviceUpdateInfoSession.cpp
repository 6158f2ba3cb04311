/*
 * Runs a chain of commands on one connection. The information read comes first, and its line list
 * is kept. One fax-setting read per line follows, each sent from the previous reply. Each close()
 * call that finds the session not yet closing posts the update notification.
 */
#include "Network/Admin/ZTDeviceUpdateInfoSession.h"

#include "Network/Admin/ZTFaxSettingSession.h"

ZTDeviceUpdateInfoSession *ZTDeviceUpdateInfoSession::updateDevice(const std::shared_ptr<ZTAdminDevice> &device)
{
    // With no device, no session is made.
    if (!device)
        return nullptr;
    auto *session = sessionForDevice<ZTDeviceUpdateInfoSession>(device, kGetInformation);
    session->start();
    return session;
}

void ZTDeviceUpdateInfoSession::close()
{
    if (isClosing())
        return;
    postInfoUpdated();
    ZTAdminCommandSession::close();
}

QString ZTDeviceUpdateInfoSession::commandText(quint64 option) const
{
    // A login (again, after a lost connection) starts the refresh afresh.
    return option == kGetInformation ? QStringLiteral("<ACTION>GET_SVR_INFO</ACTION>") : QString();
}

void ZTDeviceUpdateInfoSession::loginDeviceSuccessWithStatus(int status)
{
    // Reset because a re-login may follow a fax read; this way the chain starts again with the
    // information read.
    setCommandOptions(kGetInformation);
    ZTAdminCommandSession::loginDeviceSuccessWithStatus(status);
}

void ZTDeviceUpdateInfoSession::didReceiveReply(const QString &reply, long tag)
{
    if (!isAccepted(reply)) {
        // A refusal only closes the session: no failure callback runs, just the notification.
        close();
        return;
    }
    if (tag == long(kGetInformation)) {
        const ZTDeviceInformationModel information = ZTDeviceInformationModel::infoWithString(reply);
        adminDevice()->setInformation(information);
        m_lineList = information.lineList();
    } else if (!m_lineList.isEmpty()) {
        // The reply answers the first line still listed, the one readNextLine asked about, so that
        // line is removed.
        const QString number = m_lineList.takeFirst().number();
        adminDevice()->setFaxSetting(number, ZTFaxSettingModel::settingWithString(reply, number));
    }
    readNextLine();
}

void ZTDeviceUpdateInfoSession::readNextLine()
{
    if (m_lineList.isEmpty()) {
        close();
        return;
    }
    setCommandOptions(kGetFaxSetting);
    // The line stays first in the list until its reply arrives.
    sendCommand(ZTFaxSettingSession::getFaxSettingCommand(m_lineList.first().number()), long(kGetFaxSetting));
}
