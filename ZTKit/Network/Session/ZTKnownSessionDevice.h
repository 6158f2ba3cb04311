#pragma once

#include "Model/Device/ZTSessionDevice.h"

// A server reached at an endpoint the caller gives (its addresses, port base
// and account), whose login refreshes (name, connection status, extension,
// permission) go to the program's own record of that server, so every
// session keeps the record current, whichever way it was started. The
// notifications carry the record.
class ZTKnownSessionDevice : public ZTSessionDevice
{
public:
    ZTKnownSessionDevice(const ZTDeviceEndpoint &endpoint, ZTSessionDevicePtr record);

    // The record the directory knows under the endpoint's ID, wrapped; a
    // plain in-memory device when the program knows no such server.
    static ZTSessionDevicePtr deviceForEndpoint(const ZTDeviceEndpoint &endpoint);

    const ZTSessionDevicePtr &record() const { return m_record; }

    ZTDeviceEndpoint endpoint() const override { return m_endpoint; }
    bool isAdded() const override { return m_record->isAdded(); }
    void setRemotePort(quint16 port) override;
    quint64 status() const override { return m_record->status(); }
    void setStatus(quint64 status, const QString &connectedHost) override { m_record->setStatus(status, connectedHost); }
    bool updateName(const QString &name) override { return m_record->updateName(name); }
    bool updateAccountDetails(const QString &extension, quint64 permission) override
    {
        return m_record->updateAccountDetails(extension, permission);
    }
    QVariant notificationObject() const override { return m_record->notificationObject(); }

private:
    ZTDeviceEndpoint m_endpoint;
    ZTSessionDevicePtr m_record;
};
