#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ZTDeviceModel;
using ZTDeviceModelPtr = std::shared_ptr<ZTDeviceModel>;

// Device records by server ID. Servers and typed IDs may use either case, so
// every key is upper-cased as it is written and as it is read: "00a1" and
// "00A1" are one entry. Iteration follows insertion order, so lookups that
// take the first match answer the same on every run.
class ZTDeviceMap
{
public:
    static QString keyWithID(const QString &deviceID) { return deviceID.toUpper(); }

    ZTDeviceModelPtr value(const QString &deviceID) const { return m_devices.value(keyWithID(deviceID)); }
    bool contains(const QString &deviceID) const { return m_devices.contains(keyWithID(deviceID)); }
    void insert(const QString &deviceID, const ZTDeviceModelPtr &device)
    {
        const QString key = keyWithID(deviceID);
        if (!m_devices.contains(key))
            m_keys.append(key);
        m_devices.insert(key, device);
    }
    // True when an entry went.
    bool remove(const QString &deviceID)
    {
        const QString key = keyWithID(deviceID);
        if (m_devices.remove(key) == 0)
            return false;
        m_keys.removeOne(key);
        return true;
    }
    void clear()
    {
        m_devices.clear();
        m_keys.clear();
    }

    qsizetype size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    // Upper-case keys in insertion order.
    const QStringList &keys() const { return m_keys; }
    // The records in insertion order.
    QList<ZTDeviceModelPtr> values() const
    {
        QList<ZTDeviceModelPtr> devices;
        devices.reserve(m_keys.size());
        for (const QString &key : m_keys)
            devices.append(m_devices.value(key));
        return devices;
    }

private:
    QHash<QString, ZTDeviceModelPtr> m_devices;
    QStringList m_keys;
};
