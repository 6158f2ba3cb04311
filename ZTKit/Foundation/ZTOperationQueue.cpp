/*
 * Runs blocks on Qt's global thread pool, or on a given pool, through QtConcurrent::run, and
 * returns the future.
 */
#include "Foundation/ZTOperationQueue.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace ZTOperationQueue {

QThreadPool *sharedQueue()
{
    return QThreadPool::globalInstance();
}

QFuture<void> executeBlock(std::function<void()> block)
{
    return executeBlock(sharedQueue(), std::move(block));
}

QFuture<void> executeBlock(QThreadPool *queue, std::function<void()> block)
{
    // A null pool or an empty block runs nothing and gives a default-constructed QFuture.
    if (!queue || !block)
        return {};
    return QtConcurrent::run(queue, std::move(block));
}

} // namespace ZTOperationQueue
