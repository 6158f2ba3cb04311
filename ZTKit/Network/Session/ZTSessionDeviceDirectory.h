#pragma once

#include "Model/Device/ZTSessionDevice.h"

// The servers known to the program, as the test login looks them up: by the
// address typed, by ID, or newly made for a server met for the first time.
// The device manager provides it (setCurrent); otherwise a process-wide
// in-memory directory serves.
class ZTSessionDeviceDirectory
{
public:
    virtual ~ZTSessionDeviceDirectory() = default;

    // The known server with this address (any of its four); null when none.
    virtual ZTSessionDevicePtr deviceWithAddress(const QString &address) const = 0;
    // The known server with this ID; null when none.
    virtual ZTSessionDevicePtr deviceWithID(const QString &deviceID) const = 0;
    // A new record for the endpoint, known from now on under its ID.
    virtual ZTSessionDevicePtr addDevice(const ZTDeviceEndpoint &endpoint) = 0;

    static ZTSessionDeviceDirectory *current();
    // nullptr returns to the in-memory directory.
    static void setCurrent(ZTSessionDeviceDirectory *directory);
};
