/*
 * Builds the device a session logs in to for an endpoint. A non-empty ID that the directory knows
 * gets its record wrapped, so the session's refreshes reach that record. An empty or unknown ID
 * falls back to a plain in-memory device.
 */
#include "Network/Session/ZTKnownSessionDevice.h"

#include "Network/Session/ZTMemorySessionDevice.h"
#include "Network/Session/ZTSessionDeviceDirectory.h"

ZTKnownSessionDevice::ZTKnownSessionDevice(const ZTDeviceEndpoint &endpoint, ZTSessionDevicePtr record)
    : m_endpoint(endpoint)
    , m_record(std::move(record))
{
}

ZTSessionDevicePtr ZTKnownSessionDevice::deviceForEndpoint(const ZTDeviceEndpoint &endpoint)
{
    ZTSessionDevicePtr record;
    // An empty ID skips the lookup entirely.
    if (!endpoint.deviceID.isEmpty())
        record = ZTSessionDeviceDirectory::current()->deviceWithID(endpoint.deviceID);
    if (!record)
        return ZTMemorySessionDevice::make(endpoint);
    return std::make_shared<ZTKnownSessionDevice>(endpoint, std::move(record));
}

void ZTKnownSessionDevice::setRemotePort(quint16 port)
{
    // The session's own way to the server; the record keeps what it stored.
    m_endpoint.remotePort = port;
}
