/*
 * Runs work on Qt's global thread pool and delivers its reports as queued calls on the application
 * object, which runs them in its thread once the cancel flag is read again.
 */
#include "Imaging/ZTOperation.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

ZTOperationPtr ZTOperation::run(Work work)
{
    ZTOperationPtr operation(new ZTOperation);
    operation->m_future = QtConcurrent::run(QThreadPool::globalInstance(),
        [operation, work = std::move(work)] { work(*operation); });
    return operation;
}

void ZTOperation::postToMainThread(std::function<void()> report)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object nothing can be queued, so the report is dropped.
    if (!app || !report)
        return;
    QMetaObject::invokeMethod(app,
        [self = shared_from_this(), report = std::move(report)] {
            if (!self->isCancelled())
                report();
        },
        Qt::QueuedConnection);
}
