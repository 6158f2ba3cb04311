#pragma once

#include <QFuture>
#include <functional>

class QThreadPool;

// The shared background queue for imaging and file work. Blocks run on worker
// threads; they report back with ZTMainQueue::async and never touch the
// database or models of the main thread.
namespace ZTOperationQueue {

QThreadPool *sharedQueue();
QFuture<void> executeBlock(std::function<void()> block);
QFuture<void> executeBlock(QThreadPool *queue, std::function<void()> block);

} // namespace ZTOperationQueue
