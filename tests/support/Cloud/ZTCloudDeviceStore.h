#pragma once

#include "support/Cloud/ZTCloudServiceDouble.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The device endpoints of the cloud-service double: each account's server
// list, as the last upload left it.
//
//   ZTCloudServiceDouble cloud;
//   ZTCloudDeviceStore devices(cloud);   // adds "devices", "devices/synchronize", "devices/deleteDevice"
//   devices.setDevices("13800000000", {record, ...});
//   ... a synchronisation ...
//   devices.uploads()                     // the "devices" arrays uploaded, in order
//
// Requests naming an account the double does not know are answered 1006.
class ZTCloudDeviceStore
{
public:
    explicit ZTCloudDeviceStore(ZTCloudServiceDouble &cloud);

    // The list of the account with that phone number or e-mail address.
    QJsonArray devices(const QString &numberOrEmail) const { return m_devices.value(numberOrEmail); }
    void setDevices(const QString &numberOrEmail, const QJsonArray &devices) { m_devices.insert(numberOrEmail, devices); }
    // Every "devices" array uploaded by devices/synchronize, in order.
    const QList<QJsonArray> &uploads() const { return m_uploads; }

private:
    // The account a JSON body names ("type" with "number" or "email").
    static QString accountText(const QJsonObject &body);

    ZTCloudServiceDouble &m_cloud;
    QHash<QString, QJsonArray> m_devices;
    QList<QJsonArray> m_uploads;
};
