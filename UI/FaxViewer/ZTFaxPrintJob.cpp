#include "FaxViewer/ZTFaxPrintJob.h"

#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTFaxPrinting.h"
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "Imaging/PDF/ZTFaxExporter.h"
#include "Imaging/PDF/ZTPDFCreator.h"
#include "Imaging/ZTImagingOperation.h"

#include <QTemporaryDir>
#include <atomic>
#include <utility>

// What the printing worker shares with the job: it outlives a dropped job
// until the worker is done with the printer and the PDF.
struct ZTFaxPrintJob::Run
{
    QTemporaryDir folder;
    QPrinter *printer = nullptr;
    Release release;
    std::atomic<bool> cancelled{false};
    bool printing = false;

    // Main thread only.
    void end(bool printed)
    {
        folder.remove(); // nothing decrypted stays on disk
        if (Release handBack = std::exchange(release, nullptr))
            handBack(printed);
    }
};

std::shared_ptr<ZTFaxPrintJob> ZTFaxPrintJob::start(QWidget *viewer, const QList<QImage> &pictures,
                                                    const QByteArray &faxFile, QPrinter *printer, Finished finished,
                                                    Release release)
{
    std::shared_ptr<ZTFaxPrintJob> job(new ZTFaxPrintJob);
    job->m_run = std::make_shared<Run>();
    job->m_run->printer = printer;
    job->m_run->release = std::move(release);
    if (!job->m_run->folder.isValid()) {
        job->m_run->end(false);
        job->m_over = true;
        return nullptr;
    }
    job->m_path = job->m_run->folder.path();
    job->m_finished = std::move(finished);
    std::weak_ptr<ZTFaxPrintJob> weak = job;
    // The overlay's stop ends the job.
    job->m_progressAlert = ZTProgressAlertView::presentToView(viewer, QStringLiteral("tips_please_wait"), 100, [weak] {
        if (auto self = weak.lock()) {
            self->m_progressAlert = nullptr;
            self->finish(Stopped);
        }
    });
    auto progress = [weak](double percent) {
        auto self = weak.lock();
        if (self && self->m_progressAlert)
            self->m_progressAlert->setCurrentValue(percent);
    };
    // The report holds the job: a viewer that lets go of it still gets its answer.
    auto result = [job](bool made) {
        if (job->m_over)
            return;
        if (made)
            job->print();
        else
            job->finish(Failed);
    };
    if (!pictures.isEmpty())
        job->m_operation = ZTPDFCreator::createPDF(pictures, job->pdfPath(), progress, result);
    else
        job->m_operation = ZTFaxExporter::exportPDF(job->pdfPath(), faxFile, progress, result);
    return job;
}

ZTFaxPrintJob::~ZTFaxPrintJob()
{
    cancel();
}

QString ZTFaxPrintJob::pdfPath() const
{
    return m_run->folder.filePath(QStringLiteral("fax.pdf"));
}

void ZTFaxPrintJob::print()
{
    // Rendering a page for the printer takes long: a worker does it, page by
    // page, while the overlay counts the pages and keeps its stop.
    if (m_progressAlert) {
        m_progressAlert->titleLabel()->setText(ZTLocalizedString(QStringLiteral("tips_printing")));
        m_progressAlert->setCurrentValue(0);
    }
    const std::shared_ptr<Run> run = m_run;
    run->printing = true;
    std::weak_ptr<ZTFaxPrintJob> weak = shared_from_this();
    const QString path = pdfPath();
    ZTOperationQueue::executeBlock([run, weak, path] {
        const auto pageDone = [weak](int done, int total) {
            ZTMainQueue::async([weak, done, total] {
                auto self = weak.lock();
                if (self && self->m_progressAlert && total > 0)
                    self->m_progressAlert->setCurrentValue(100.0 * done / total);
            });
        };
        const bool printed = ZTFaxPrinting::printPDF(path, run->printer, pageDone, &run->cancelled);
        ZTMainQueue::async([run, weak, printed] {
            auto self = weak.lock();
            if (self && !self->m_over)
                self->finish(printed ? Printed : Failed);
            run->printing = false;
            run->end(printed);
        });
    });
}

void ZTFaxPrintJob::cancel()
{
    m_over = true;
    m_finished = nullptr;
    if (m_progressAlert)
        m_progressAlert->dismiss();
    m_progressAlert = nullptr;
    // A cancelled operation reports nothing.
    if (m_operation)
        m_operation->cancel();
    m_operation.reset();
    if (!m_run)
        return;
    m_run->cancelled = true;
    // A page being printed ends first: the worker releases the printer then.
    if (!m_run->printing)
        m_run->end(false);
}

void ZTFaxPrintJob::finish(Outcome outcome)
{
    if (m_over)
        return;
    Finished finished = std::move(m_finished);
    auto keep = shared_from_this();
    cancel();
    if (finished)
        finished(outcome);
}
