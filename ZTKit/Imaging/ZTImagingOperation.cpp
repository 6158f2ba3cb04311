/*
 * Runs imaging work on Qt's global thread pool and sends each of its reports through the main
 * queue, where the cancel flag is read again just before the report would run.
 */
#include "Imaging/ZTImagingOperation.h"

#include "Foundation/ZTMainQueue.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

ZTImagingOperationPtr ZTImagingOperation::start(Work work)
{
    // The private constructor leaves start() as the only maker, so every operation is owned by a
    // shared_ptr, which shared_from_this() in postToMain needs.
    ZTImagingOperationPtr operation(new ZTImagingOperation);
    operation->m_future = QtConcurrent::run(QThreadPool::globalInstance(),
        [operation, work = std::move(work)] { work(*operation); });
    return operation;
}

void ZTImagingOperation::postToMain(std::function<void()> report)
{
    if (!report)
        return;
    // Capturing self keeps the flag alive until the queued report has run.
    ZTMainQueue::async([self = shared_from_this(), report = std::move(report)] {
        if (!self->isCancelled())
            report();
    });
}
