#pragma once

#include "Network/Session/ZTLANDeviceFinder.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

// A LAN search in memory: answers the IDs it is told about with their local
// address after a short delay, and ignores every other ID. Installed while it
// lives.
class ZTFakeLANDeviceFinder : public ZTLANDeviceFinder
{
public:
    ZTFakeLANDeviceFinder() { setCurrent(this); }
    ~ZTFakeLANDeviceFinder() override { setCurrent(nullptr); }

    void answer(const QString &deviceID, const QString &localAddress) { m_answers.insert(deviceID, localAddress); }

    void findLANDevice(const QString &deviceID, QObject *receiver, Found found) override
    {
        searches.append(deviceID);
        if (!m_answers.contains(deviceID))
            return;
        QPointer<QObject> guard(receiver);
        const QString address = m_answers.value(deviceID);
        QTimer::singleShot(10, receiver, [this, guard, address, found] {
            if (guard && !m_cancelled.contains(guard.data()))
                found(address);
        });
        m_cancelled.removeAll(receiver);
    }

    void cancelFind(QObject *receiver) override { m_cancelled.append(receiver); }

    QStringList searches;

private:
    QHash<QString, QString> m_answers;
    QList<QObject *> m_cancelled;
};
