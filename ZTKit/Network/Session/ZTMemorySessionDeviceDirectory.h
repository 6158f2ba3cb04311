/*
 * Declares the list-backed directory. Besides creating memory records from endpoints, it accepts
 * ready-made devices of any device type.
 */
#pragma once

#include "Network/Session/ZTMemorySessionDevice.h"
#include "Network/Session/ZTSessionDeviceDirectory.h"

#include <QList>

// The plain directory: in-memory servers, looked up by exact address or ID.
class ZTMemorySessionDeviceDirectory : public ZTSessionDeviceDirectory
{
public:
    ZTSessionDevicePtr deviceWithAddress(const QString &address) const override;
    ZTSessionDevicePtr deviceWithID(const QString &deviceID) const override;
    ZTSessionDevicePtr addDevice(const ZTDeviceEndpoint &endpoint) override;

    // Appends as given, with no duplicate check.
    void addDevice(const ZTSessionDevicePtr &device) { m_devices.append(device); }
    int count() const { return int(m_devices.size()); }

private:
    QList<ZTSessionDevicePtr> m_devices;
};
