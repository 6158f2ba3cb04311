/*
 * Works out the server's service ports from a base port. All sums are done in quint16, so they
 * wrap modulo 65536.
 */
#include "Model/Device/ZTDeviceEndpoint.h"

#include "Foundation/ZTAppSettings.h"

quint16 ZTDeviceEndpoint::localPortForType(quint16 portType) const
{
    const quint16 base = localPortBase ? localPortBase : ZTAppSettings::localServicePortBase();
    // For example, with base 3001, type 3006 is port 3006, and with base 4001 it is 4006.
    // converPort(5001, 3002) gives 5002, and converPortFromPortType(5002, 3002) gives 5001.
    return quint16(base - kServiceBasePort + portType);
}

quint16 ZTDeviceEndpoint::converPort(quint16 port, quint16 portType)
{
    return port ? quint16(port - kServiceBasePort + portType) : portType;
}

quint16 ZTDeviceEndpoint::converPortFromPortType(quint16 port, quint16 portType)
{
    return port ? quint16(port - portType + kServiceBasePort) : portType;
}
