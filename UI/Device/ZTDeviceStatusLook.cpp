/*
 * Turns server status numbers into what a selector draws: a picture name plus a spinner flag, for
 * one server or for the combined status of a list of servers.
 */
#include "Device/ZTDeviceStatusLook.h"

#include "Service/Manager/ZTDeviceManager.h"

QString ZTDeviceStatusLook::imageNameForStatus(quint64 status)
{
    switch (status) {
    case 0:
    case 1:
        return {};
    case 2:
        return QStringLiteral("fax_local_login");
    case 3:
        return QStringLiteral("fax_remote_login");
    default:
        return QStringLiteral("fax_connect_failure");
    }
}

ZTDeviceStatusLook ZTDeviceStatusLook::ofDevice(quint64 status)
{
    const QString name = imageNameForStatus(status);
    // No picture means the spinner turns: status 0 or 1 gives {empty, true}, while status 2 gives
    // the local-login picture and no spinner.
    return {name, name.isEmpty()};
}

ZTDeviceStatusLook ZTDeviceStatusLook::ofAll(const QList<ZTDeviceModelPtr> &devices)
{
    const quint64 all = ZTDeviceManager::allStatusWithDevices(devices);
    // The combined value 1 spins with no picture, 0 shows nothing at all, and any other value
    // shows the failure picture.
    if (all == 1)
        return {{}, true};
    if (all == 0)
        return {{}, false};
    return {QStringLiteral("fax_connect_failure"), false};
}
