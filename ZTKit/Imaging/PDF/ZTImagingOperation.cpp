/*
 * Runs work on Qt's global thread pool; callbacks go to the main thread and are dropped there if
 * the cancel flag is set by then.
 */
#include "Imaging/PDF/ZTImagingOperation.h"

#include "Foundation/ZTMainQueue.h"

#include <QThreadPool>

std::shared_ptr<ZTImagingOperation> ZTImagingOperation::start(Work work)
{
    std::shared_ptr<ZTImagingOperation> operation(new ZTImagingOperation);
    QThreadPool::globalInstance()->start([operation, work = std::move(work)] {
        work(*operation);
        // Notified after the store, so waitForFinished wakes only once the work has returned.
        operation->m_finished.store(true);
        operation->m_finished.notify_all();
    });
    return operation;
}

void ZTImagingOperation::postToMain(std::function<void()> callback)
{
    if (!callback || isCancelled())
        return;
    ZTMainQueue::async([self = shared_from_this(), callback = std::move(callback)] {
        if (!self->isCancelled())
            callback();
    });
}

void ZTImagingOperation::waitForFinished()
{
    m_finished.wait(false);
}
