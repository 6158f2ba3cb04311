/*
 * Shifts a port type by the local base, the setting when zero, minus kServiceBasePort.
 */
#include "Network/Session/ZTDeviceEndpoint.h"

#include "Foundation/ZTAppSettings.h"

quint16 ZTDeviceEndpoint::localPortForType(quint16 portType) const
{
    const quint16 base = localPortBase ? localPortBase : ZTAppSettings::localServicePortBase();
    return quint16(base - kServiceBasePort + portType);
}
