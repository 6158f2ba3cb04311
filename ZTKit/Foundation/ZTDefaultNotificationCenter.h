#pragma once

#include "Foundation/ZTNotification.h"

#include <QHash>
#include <QMutex>
#include <memory>
#include <vector>

class QObject;

// The process-wide centre of named notifications. Posting is synchronous on the
// poster's thread, observers run in the order they were added, and an observer
// may add or remove observers (itself included) while a post is running: a
// removed observer is never called again, not even later in the same post.
class ZTDefaultNotificationCenter
{
public:
    static ZTDefaultNotificationCenter &defaultCenter();

    // `observer` is an identity only; `object`, when valid, limits delivery to
    // notifications whose object equals it.
    void addObserver(const void *observer, const QString &name, ZTNotificationHandler handler,
                     const QVariant &object = {});
    void removeObserver(const void *observer, const QString &name);
    void removeObserver(const void *observer);

    void post(const ZTNotification &notification);

    int observerCount(const QString &name) const;

private:
    struct Entry
    {
        const void *observer;
        QVariant object;
        ZTNotificationHandler handler;
        std::shared_ptr<bool> alive;
    };

    mutable QMutex m_mutex;
    QHash<QString, std::vector<Entry>> m_entries;
};

// The posting and observing helpers every class of the program uses.
namespace ZTObject {

void postNotificationName(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});

// A QObject observer is forgotten automatically when it is destroyed.
void observeNotification(QObject *observer, const QString &name, ZTNotificationHandler handler,
                         const QVariant &object = {});
// Any other observer must cancel its observations before it goes away.
void observeNotification(const void *observer, const QString &name, ZTNotificationHandler handler,
                         const QVariant &object = {});

void cancelObserveNotification(const void *observer, const QString &name);
void cancelObserveNotifications(const void *observer);
// QObject forms, so the identity is that of the QObject base, as when observing.
inline void cancelObserveNotification(const QObject *observer, const QString &name)
{
    cancelObserveNotification(static_cast<const void *>(observer), name);
}
inline void cancelObserveNotifications(const QObject *observer)
{
    cancelObserveNotifications(static_cast<const void *>(observer));
}

} // namespace ZTObject
