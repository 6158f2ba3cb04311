/*
 * Finds servers by a linear scan over the held list and returns the first match. An empty query
 * matches nothing.
 */
#include "Network/Session/ZTMemorySessionDeviceDirectory.h"

ZTSessionDevicePtr ZTMemorySessionDeviceDirectory::deviceWithAddress(const QString &address) const
{
    if (address.isEmpty())
        return nullptr;
    for (const ZTSessionDevicePtr &device : m_devices) {
        const ZTDeviceEndpoint endpoint = device->endpoint();
        // Any of the four stored addresses counts, with exact, case-sensitive comparison.
        if (endpoint.localIPv4Address == address || endpoint.localIPv6Address == address
            || endpoint.remoteIPv4Address == address || endpoint.remoteIPv6Address == address)
            return device;
    }
    return nullptr;
}

ZTSessionDevicePtr ZTMemorySessionDeviceDirectory::deviceWithID(const QString &deviceID) const
{
    if (deviceID.isEmpty())
        return nullptr;
    for (const ZTSessionDevicePtr &device : m_devices) {
        // IDs compare ignoring case, so "abc1" finds a record stored as "ABC1".
        if (device->endpoint().deviceID.compare(deviceID, Qt::CaseInsensitive) == 0)
            return device;
    }
    return nullptr;
}

ZTSessionDevicePtr ZTMemorySessionDeviceDirectory::addDevice(const ZTDeviceEndpoint &endpoint)
{
    // No duplicate check: adding the same endpoint twice gives two records, and lookups return the
    // earlier one.
    ZTSessionDevicePtr device = ZTMemorySessionDevice::make(endpoint);
    m_devices.append(device);
    return device;
}
