#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class ZTImagingOperation;
class ZTProgressAlertView;

// One print of a fax viewer: the fax becomes a PDF in an owner-only temporary
// folder under a progress overlay on the viewer, the PDF goes to the printer,
// and the folder goes away whatever happens. Shared by both fax viewers.
class ZTFaxPrintJob : public std::enable_shared_from_this<ZTFaxPrintJob>
{
public:
    enum Outcome { Printed, Failed, Stopped };
    using Finished = std::function<void(Outcome outcome)>;

    // Makes the PDF from the pictures when there are any, else from the fax
    // file. Finished is called once: printed, failed (the PDF or the printer),
    // or stopped with the overlay's stop button; never after cancel(). Null
    // when no temporary folder can be made (nothing is called then).
    static std::shared_ptr<ZTFaxPrintJob> start(QWidget *viewer, const QList<QImage> &pictures,
                                                const QByteArray &faxFile, QPrinter *printer, Finished finished);

    ~ZTFaxPrintJob();

    // Drops the overlay and the work; the job reports nothing more.
    void cancel();

    QString temporaryPath() const { return m_folder.path(); }
    ZTProgressAlertView *progressAlert() const { return m_progressAlert.data(); }

private:
    ZTFaxPrintJob() = default;
    QString pdfPath() const;
    void finish(Outcome outcome);

    QTemporaryDir m_folder;
    QPrinter *m_printer = nullptr;
    Finished m_finished;
    bool m_over = false;
    std::shared_ptr<ZTImagingOperation> m_operation;
    QPointer<ZTProgressAlertView> m_progressAlert;
};
