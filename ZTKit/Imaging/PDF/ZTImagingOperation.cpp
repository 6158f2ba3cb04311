#include "Imaging/PDF/ZTImagingOperation.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

std::shared_ptr<ZTImagingOperation> ZTImagingOperation::start(Work work)
{
    std::shared_ptr<ZTImagingOperation> operation(new ZTImagingOperation);
    QThreadPool::globalInstance()->start([operation, work = std::move(work)] {
        work(*operation);
        operation->m_finished.store(true);
        operation->m_finished.notify_all();
    });
    return operation;
}

void ZTImagingOperation::postToMain(std::function<void()> callback)
{
    if (!callback || isCancelled())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, [self = shared_from_this(), callback = std::move(callback)] {
        if (!self->isCancelled())
            callback();
    }, Qt::QueuedConnection);
}

void ZTImagingOperation::waitForFinished()
{
    m_finished.wait(false);
}
