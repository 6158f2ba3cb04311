/*
 * Posts blocks to a later event-loop pass of a QObject's thread through a queued invokeMethod; the
 * one-argument form targets the application object, so its blocks run on the main thread.
 */
#include "Foundation/ZTMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace ZTMainQueue {

bool isMainThread()
{
    // False when no QCoreApplication exists, since there is then no main thread to compare with.
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void async(std::function<void()> block)
{
    async(QCoreApplication::instance(), std::move(block));
}

void async(const QObject *context, std::function<void()> block)
{
    if (!context || !block)
        return;
    QMetaObject::invokeMethod(const_cast<QObject *>(context), std::move(block), Qt::QueuedConnection);
}

} // namespace ZTMainQueue
