/*
 * Keeps an in-memory server's state. The update methods return true only when a stored value
 * actually changed.
 */
#include "Network/Session/ZTMemorySessionDevice.h"

ZTMemorySessionDevice::ZTMemorySessionDevice(const ZTDeviceEndpoint &endpoint)
    : m_endpoint(endpoint)
{
}

std::shared_ptr<ZTMemorySessionDevice> ZTMemorySessionDevice::make(const ZTDeviceEndpoint &endpoint)
{
    return std::make_shared<ZTMemorySessionDevice>(endpoint);
}

void ZTMemorySessionDevice::setStatus(quint64 status, const QString &connectedHost)
{
    m_status = status;
    m_connectedHost = connectedHost;
}

bool ZTMemorySessionDevice::updateName(const QString &name)
{
    if (name == m_name)
        return false;
    m_name = name;
    return true;
}

bool ZTMemorySessionDevice::updateAccountDetails(const QString &extension, quint64 permission)
{
    // Extension and permission are compared as a pair, so a change to either counts.
    if (extension == m_extension && permission == m_permission)
        return false;
    m_extension = extension;
    m_permission = permission;
    return true;
}

QVariant ZTMemorySessionDevice::notificationObject() const
{
    // Casting away const is required because the registered meta-type is the non-const pointer.
    // The variant carries this object's address and is only usable while the device lives.
    return QVariant::fromValue(const_cast<ZTMemorySessionDevice *>(this));
}
