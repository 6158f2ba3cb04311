#pragma once

#include "Model/Device/ZTDeviceEndpoint.h"
#include "Model/Setting/ZTDeviceInformationModel.h"
#include "Model/Setting/ZTFaxSettingModel.h"

#include <QAbstractSocket>
#include <QString>
#include <QVariant>

// Posted with the device's notificationObject() whenever a server's
// information or a line's fax settings were read or written.
inline const QString kZTDeviceInfoUpdatedNotification = QStringLiteral("kZTDeviceInfoUpdatedNotification");

// What the administration sessions need of a server's device record: how to
// reach it, where its latest information and line settings are kept, and how
// a confirmed new address is stored. The device record implements it; the
// sessions hold it shared, so it outlives a session that is still running.
class ZTAdminDevice
{
public:
    virtual ~ZTAdminDevice() = default;

    virtual ZTDeviceEndpoint endpoint() const = 0;
    // Replaces the latest information.
    virtual void setInformation(const ZTDeviceInformationModel &information) = 0;
    // Replaces the settings kept for that line number.
    virtual void setFaxSetting(const QString &lineNumber, const ZTFaxSettingModel &setting) = 0;
    // The server was reached at a new local address: keep it as the address of
    // its family (IPv4 or IPv6) and save that column, so it survives a restart.
    virtual void saveLocalAddress(const QString &address, QAbstractSocket::NetworkLayerProtocol family) = 0;
    // Drops and re-opens the device's lasting connection (at its new address).
    virtual void reconnect() = 0;
    // The object posted with kZTDeviceInfoUpdatedNotification.
    virtual QVariant notificationObject() const = 0;
};
