#include "FaxViewer/ZTFaxPrintJob.h"

#include "Base/Alert/ZTProgressAlertView.h"
#include "FaxViewer/ZTFaxPrinting.h"
#include "Imaging/PDF/ZTFaxExporter.h"
#include "Imaging/PDF/ZTPDFCreator.h"
#include "Imaging/ZTImagingOperation.h"

std::shared_ptr<ZTFaxPrintJob> ZTFaxPrintJob::start(QWidget *viewer, const QList<QImage> &pictures,
                                                    const QByteArray &faxFile, QPrinter *printer, Finished finished)
{
    std::shared_ptr<ZTFaxPrintJob> job(new ZTFaxPrintJob);
    if (!job->m_folder.isValid())
        return nullptr;
    job->m_printer = printer;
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
        if (job->m_progressAlert)
            job->m_progressAlert->dismiss();
        job->m_progressAlert = nullptr;
        const bool printed = made && ZTFaxPrinting::printPDF(job->pdfPath(), job->m_printer);
        job->finish(printed ? Printed : Failed);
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
    return m_folder.filePath(QStringLiteral("fax.pdf"));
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
    // Nothing decrypted stays on disk.
    m_folder.remove();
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
