/*
 * Declares a server device that stores its endpoint, added flag, status, connected host, name,
 * extension and permission in plain fields. It adds setters and getters beyond the base interface
 * so the state can be set and read directly. A new device starts unadded, with status and
 * permission 0 and empty texts.
 */
#pragma once

#include "Model/Device/ZTSessionDevice.h"

// A server known only by an endpoint, kept in memory: what a session logs in
// to when it is given no record.
class ZTMemorySessionDevice : public ZTSessionDevice
{
public:
    explicit ZTMemorySessionDevice(const ZTDeviceEndpoint &endpoint = {});

    static std::shared_ptr<ZTMemorySessionDevice> make(const ZTDeviceEndpoint &endpoint = {});

    ZTDeviceEndpoint endpoint() const override { return m_endpoint; }
    void setEndpoint(const ZTDeviceEndpoint &endpoint) { m_endpoint = endpoint; }
    bool isAdded() const override { return m_added; }
    void setAdded(bool added) { m_added = added; }
    // Changes only this object's copy of the endpoint.
    void setRemotePort(quint16 port) override { m_endpoint.remotePort = port; }
    quint64 status() const override { return m_status; }
    void setStatus(quint64 status, const QString &connectedHost) override;
    QString connectedHost() const { return m_connectedHost; }
    bool updateName(const QString &name) override;
    QString name() const { return m_name; }
    bool updateAccountDetails(const QString &extension, quint64 permission) override;
    QString extension() const { return m_extension; }
    quint64 permission() const { return m_permission; }
    QVariant notificationObject() const override;

private:
    ZTDeviceEndpoint m_endpoint;
    bool m_added = false;
    quint64 m_status = 0;
    QString m_connectedHost;
    QString m_name;
    QString m_extension;
    quint64 m_permission = 0;
};

// Registers the pointer type with Qt's meta-type system, which QVariant::fromValue in
// notificationObject needs.
Q_DECLARE_METATYPE(ZTMemorySessionDevice *)
