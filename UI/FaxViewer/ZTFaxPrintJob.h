#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QTemporaryDir;
class QWidget;
class ZTImagingOperation;
class ZTProgressAlertView;

// One print of a fax viewer: the fax becomes a PDF in an owner-only temporary
// folder, then its pages go to the printer on a worker thread, both under one
// progress overlay on the viewer whose stop ends the job between pages. The
// folder goes away whatever happens. Shared by both fax viewers.
class ZTFaxPrintJob : public std::enable_shared_from_this<ZTFaxPrintJob>
{
public:
    enum Outcome { Printed, Failed, Stopped };
    using Finished = std::function<void(Outcome outcome)>;
    // Hands the printer back (true when it printed). Runs exactly once, on the
    // main thread, once no worker uses the printer any more: also for a job
    // that was cancelled or dropped.
    using Release = std::function<void(bool printed)>;

    // Makes the PDF from the pictures when there are any, else from the fax
    // file. Finished is called once: printed, failed (the PDF or the printer),
    // or stopped with the overlay's stop button; never after cancel(). Null
    // when no temporary folder can be made (release has run then).
    static std::shared_ptr<ZTFaxPrintJob> start(QWidget *viewer, const QList<QImage> &pictures,
                                                const QByteArray &faxFile, QPrinter *printer, Finished finished,
                                                Release release = {});

    ~ZTFaxPrintJob();

    // Drops the overlay and the work; the job reports nothing more (a page
    // being printed finishes first, then the printer is released).
    void cancel();

    QString temporaryPath() const { return m_path; }
    ZTProgressAlertView *progressAlert() const { return m_progressAlert.data(); }

private:
    struct Run;

    ZTFaxPrintJob() = default;
    QString pdfPath() const;
    void print();
    void finish(Outcome outcome);

    std::shared_ptr<Run> m_run;
    QString m_path;
    Finished m_finished;
    bool m_over = false;
    std::shared_ptr<ZTImagingOperation> m_operation;
    QPointer<ZTProgressAlertView> m_progressAlert;
};
