/*
 * Keeps running work in one static map keyed by increasing IDs. begin adds an entry and returns a
 * handle whose end or destruction removes it. works lists the values in ID order, which is start
 * order.
 */
#include "Model/Device/ZTDeviceWorkRegistry.h"

#include <QMap>

#include <utility>

namespace {

struct Registry
{
    QMap<quint64, ZTDeviceWorkRegistry::Work> running;
    quint64 nextID = 1;
};

Registry &registry()
{
    static Registry shared;
    return shared;
}

} // namespace

void ZTDeviceWorkRegistry::Handle::end()
{
    // IDs start at 1, so 0 marks an ended handle; ending twice, or destroying after end, removes
    // nothing.
    if (m_id != 0)
        registry().running.remove(std::exchange(m_id, 0));
}

std::shared_ptr<ZTDeviceWorkRegistry::Handle> ZTDeviceWorkRegistry::begin(Kind kind, const QString &serverName)
{
    const quint64 id = registry().nextID++;
    registry().running.insert(id, Work{kind, serverName});
    return std::shared_ptr<Handle>(new Handle(id));
}

QList<ZTDeviceWorkRegistry::Work> ZTDeviceWorkRegistry::works()
{
    return registry().running.values();
}
