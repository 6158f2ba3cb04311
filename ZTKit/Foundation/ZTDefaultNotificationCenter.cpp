/*
 * Keeps one process-wide table, guarded by a mutex, that maps each notification name to its
 * observers, and delivers posts to them synchronously. Each entry carries a shared alive flag that
 * removal clears. post works on a copy of the list taken under the lock and checks the flag before
 * each call, so an observer removed during a post is skipped. The ZTObject helpers all route
 * through the single default centre, and the QObject form also hooks destroyed so the observer's
 * entries go away with it.
 */
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QMutexLocker>
#include <QObject>
#include <algorithm>

ZTDefaultNotificationCenter &ZTDefaultNotificationCenter::defaultCenter()
{
    static ZTDefaultNotificationCenter center;
    return center;
}

void ZTDefaultNotificationCenter::addObserver(const void *observer, const QString &name,
                                              ZTNotificationHandler handler, const QVariant &object)
{
    // A null observer, an empty name or an empty handler is ignored, and nothing is registered.
    if (!observer || name.isEmpty() || !handler)
        return;
    QMutexLocker lock(&m_mutex);
    // Each entry gets a fresh alive flag. Adding the same observer twice under one name gives two
    // entries and two calls per post.
    m_entries[name].push_back(Entry{observer, object, std::move(handler), std::make_shared<bool>(true)});
}

void ZTDefaultNotificationCenter::removeObserver(const void *observer, const QString &name)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return;
    auto &list = it.value();
    std::erase_if(list, [observer](const Entry &entry) {
        if (entry.observer != observer)
            return false;
        *entry.alive = false;
        return true;
    });
    // Empty lists are dropped, so post's lookup finds no name and observerCount reports 0.
    if (list.empty())
        m_entries.erase(it);
}

void ZTDefaultNotificationCenter::removeObserver(const void *observer)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        std::erase_if(it.value(), [observer](const Entry &entry) {
            if (entry.observer != observer)
                return false;
            *entry.alive = false;
            return true;
        });
        // erase returns the following iterator; otherwise the loop steps on by hand.
        it = it.value().empty() ? m_entries.erase(it) : std::next(it);
    }
}

void ZTDefaultNotificationCenter::post(const ZTNotification &notification)
{
    std::vector<Entry> snapshot;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(notification.name);
        if (it == m_entries.constEnd())
            return;
        // The list is copied, with its alive flags shared by pointer, so the lock is released
        // before any handler runs.
        snapshot = it.value();
    }
    // Handlers run unlocked so they may observe, cancel or post themselves.
    for (const Entry &entry : snapshot) {
        if (!*entry.alive)
            continue;
        // An entry registered with a valid object only sees posts whose object compares equal to
        // it; an entry with an invalid object sees every post of the name.
        if (entry.object.isValid() && entry.object != notification.object)
            continue;
        entry.handler(notification);
    }
}

int ZTDefaultNotificationCenter::observerCount(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.constFind(name);
    return it == m_entries.constEnd() ? 0 : int(it.value().size());
}

namespace ZTObject {

void postNotificationName(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    ZTDefaultNotificationCenter::defaultCenter().post(ZTNotification{name, object, userInfo});
}

void observeNotification(QObject *observer, const QString &name, ZTNotificationHandler handler,
                         const QVariant &object)
{
    if (!observer)
        return;
    auto &center = ZTDefaultNotificationCenter::defaultCenter();
    // The dynamic property marks a QObject that already has a destroyed hook, so observing several
    // names connects only once.
    const bool firstObservation = !observer->property("_zt_observing").toBool();
    center.addObserver(static_cast<const void *>(observer), name, std::move(handler), object);
    if (firstObservation) {
        observer->setProperty("_zt_observing", true);
        const void *identity = static_cast<const void *>(observer);
        // Only the address is captured: by the time destroyed fires, it serves solely as the
        // identity whose entries are removed.
        QObject::connect(observer, &QObject::destroyed, [identity] {
            ZTDefaultNotificationCenter::defaultCenter().removeObserver(identity);
        });
    }
}

void observeNotification(const void *observer, const QString &name, ZTNotificationHandler handler,
                         const QVariant &object)
{
    ZTDefaultNotificationCenter::defaultCenter().addObserver(observer, name, std::move(handler), object);
}

void cancelObserveNotification(const void *observer, const QString &name)
{
    ZTDefaultNotificationCenter::defaultCenter().removeObserver(observer, name);
}

void cancelObserveNotifications(const void *observer)
{
    ZTDefaultNotificationCenter::defaultCenter().removeObserver(observer);
}

} // namespace ZTObject
