/*
 * Keeps pages the host leaves while they still work, keyed by the server's upper-cased hex ID and
 * the page's class name, so their work can end unseen or the page can be taken back. leave hides
 * and stores a working page and deletes an idle one at once. A page's workFinished reaches
 * pageFinished, which deletes it once isWorking is false. m_pages and m_connections share keys,
 * and forget always clears both together.
 */
#include "Device/ZTDevicePagesAtWork.h"

#include "Device/ZTDeviceBaseViewController.h"

namespace {

// For example, "AB12/ZTDeviceLogVC"; drop passes an empty class name to get the prefix "AB12/".
QString pageKey(const QString &server, const QString &className)
{
    return server + QLatin1Char('/') + className;
}

QString classOf(const ZTDeviceBaseViewController *page)
{
    return QString::fromLatin1(page->metaObject()->className());
}

} // namespace

ZTDevicePagesAtWork::ZTDevicePagesAtWork(QObject *parent)
    : QObject(parent)
{
}

ZTDevicePagesAtWork::~ZTDevicePagesAtWork()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
}

QString ZTDevicePagesAtWork::serverKey(const ZTDeviceModelPtr &device)
{
    // Upper-casing makes hex IDs that differ only in case map to the same key.
    return device ? device->hexID().toUpper() : QString();
}

void ZTDevicePagesAtWork::leave(ZTDeviceBaseViewController *page)
{
    if (!page)
        return;
    const QString server = serverKey(page->device());
    // An idle page, or one with no server to key it by, is deleted instead of kept.
    if (!page->isWorking() || server.isEmpty()) {
        page->deleteLater();
        return;
    }
    page->hide();
    const QString key = pageKey(server, classOf(page));
    // One page of a kind per server: an older one left behind would be the
    // host's fault, and its work would go on unseen.
    if (QPointer<ZTDeviceBaseViewController> earlier = m_pages.value(key); earlier && earlier != page)
        earlier->deleteLater();
    forget(key);
    m_pages.insert(key, page);
    QPointer<ZTDeviceBaseViewController> guarded(page);
    m_connections.insert(key, connect(page, &ZTDeviceBaseViewController::workFinished, this, [this, guarded] {
                             if (guarded)
                                 pageFinished(guarded);
                         }));
}

void ZTDevicePagesAtWork::pageFinished(ZTDeviceBaseViewController *page)
{
    // An error sheet may still wait for its Retry: the page stays until that
    // is answered too.
    if (page->isWorking())
        return;
    // An empty key means this page is no longer held, for example after takeBack or drop.
    const QString key = m_pages.key(page);
    if (key.isEmpty())
        return;
    forget(key);
    page->deleteLater();
}

ZTDeviceBaseViewController *ZTDevicePagesAtWork::takeBack(const ZTDeviceModelPtr &device, const QString &className)
{
    const QString server = serverKey(device);
    if (server.isEmpty())
        return nullptr;
    const QString key = pageKey(server, className);
    QPointer<ZTDeviceBaseViewController> page = m_pages.value(key);
    forget(key);
    // Null if no page was held or it has been deleted; the page is no longer tracked, and its
    // workFinished connection is gone.
    return page.data();
}

void ZTDevicePagesAtWork::drop(const ZTDeviceModelPtr &device)
{
    const QString prefix = pageKey(serverKey(device), QString());
    // Without a device the prefix is just "/", which would match every key.
    if (prefix.size() <= 1)
        return;
    const QStringList keys = m_pages.keys();
    for (const QString &key : keys) {
        if (!key.startsWith(prefix))
            continue;
        QPointer<ZTDeviceBaseViewController> page = m_pages.value(key);
        forget(key);
        if (page)
            page->deleteLater();
    }
}

void ZTDevicePagesAtWork::forget(const QString &key)
{
    if (auto connection = m_connections.take(key))
        disconnect(connection);
    m_pages.remove(key);
}
