#pragma once

#include "Model/Device/ZTDeviceModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class ZTDeviceBaseViewController;

// The settings pages of servers whose menu was closed while the pages'
// work ran (an upload, a download, a write, or an error sheet still to be
// answered). They stay out of sight, by server and page class, until that
// work has ended, then go. Opening the server again takes its page back, so
// the user finds the work where it was left and a server never has two pages
// of one kind: never two firmware uploads at once.
class ZTDevicePagesAtWork : public QObject
{
    Q_OBJECT
public:
    explicit ZTDevicePagesAtWork(QObject *parent = nullptr);
    ~ZTDevicePagesAtWork() override;

    // The page's server was left: a working page is kept (hidden), any other
    // is deleted.
    void leave(ZTDeviceBaseViewController *page);
    // The page of that class kept for the server, handed back and no longer
    // kept; null when there is none.
    ZTDeviceBaseViewController *takeBack(const ZTDeviceModelPtr &device, const QString &className);
    // The server is gone: every page kept for it is deleted, ending its work.
    void drop(const ZTDeviceModelPtr &device);
    int count() const { return int(m_pages.size()); }

    static QString serverKey(const ZTDeviceModelPtr &device);

private:
    void pageFinished(ZTDeviceBaseViewController *page);
    void forget(const QString &key);

    QHash<QString, QPointer<ZTDeviceBaseViewController>> m_pages;
    QHash<QString, QMetaObject::Connection> m_connections;
};
