/*
 * Does the work on one shown fax for a widget: downloading its file, decoding it into an image
 * viewer, printing, exporting to PDF and deleting, with alerts shown on that widget's window.
 * showFile keeps the file's bytes in m_fileData, and print and export fall back to them when the
 * viewer holds no decoded images. The current decode or download and the print job are tracked so
 * cancelWork, cancelPrint and the destructor can stop them. Callbacks capture a QPointer to this
 * object and skip their follow-up once it is gone.
 */
#include "FaxViewer/ZTFaxActions.h"

#include "Base/Alert/ZTAlert.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/ZTSavePanel.h"
#include "Base/KKTemplateView.h"
#include "FaxViewer/ZTFaxPrintJob.h"
#include "FaxViewer/ZTImageViewer.h"
#include "FaxViewer/ZTTransmissionReport.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/PDF/ZTFaxExporter.h"
#include "Imaging/PDF/ZTPDFCreator.h"
#include "Imaging/ZTImagingOperation.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Network/Fax/ZTDownloadFileSession.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

// Parented to the view, so it is deleted with it.
ZTFaxActions::ZTFaxActions(QWidget *view) : QObject(view), m_view(view) {}

ZTFaxActions::~ZTFaxActions()
{
    cancelWork();
    cancelPrint();
}

void ZTFaxActions::showMessage(const QString &text) const
{
    // An empty text shows no alert at all.
    if (!text.isEmpty())
        ZTAskAlert::presentToWindowWithTitle(m_view->window(), text);
}

void ZTFaxActions::showMessageKey(const QString &key) const
{
    ZTAskAlert::presentToWindow(m_view->window(), key);
}

// --- The file

void ZTFaxActions::cancelWork()
{
    // Cancels the decode and the download, then drops both, so no later callback uses them.
    if (m_asyncOperation)
        m_asyncOperation->cancel();
    m_asyncOperation.reset();
    if (m_downloadSession)
        m_downloadSession->cancel();
    m_downloadSession = nullptr;
}

void ZTFaxActions::download(const ZTFaxModelPtr &fax, std::function<void()> arrived, std::function<void()> failed)
{
    QPointer<ZTFaxActions> self(this);
    // The session's callback arguments are ignored; each callback runs only while this object
    // still exists.
    m_downloadSession = ZTDownloadFileSession::downloadFileWithFax(
        fax,
        [self, arrived](auto &&...) {
            if (self)
                arrived();
        },
        [self, failed](auto &&...) {
            if (self)
                failed();
        });
}

ZTImageViewer *ZTFaxActions::replaceImageViewer(ZTImageViewer *old, QWidget *container)
{
    // deleteLater lets any event still being delivered to the old viewer finish first.
    if (old)
        old->deleteLater();
    auto *viewer = KKMake<ZTImageViewer>(container);
    viewer->setGeometry(container->rect());
    viewer->show();
    // A failed page save in this viewer shows a message.
    connect(viewer, &ZTImageViewer::pageSaved, this, [this](bool ok) {
        if (!ok)
            showMessageKey(QStringLiteral("text_page_save_failed"));
    });
    return viewer;
}

bool ZTFaxActions::showFile(const ZTFaxModelPtr &fax, ZTImageViewer *shownIn, bool report, int delayMs,
                            std::function<int()> page, std::function<void(ZTImageViewer *)> shown)
{
    // A null fax leaves the data empty.
    m_fileData = fax ? fax->getFileData() : QByteArray();
    QPointer<ZTFaxActions> self(this);
    QPointer<ZTImageViewer> viewer(shownIn);

    if (report) {
        // A transmission report decodes only the first page and draws the report from it. It
        // returns false when there is no fax or the decode fails, and shown is then never called.
        const QList<ZTTIFFImage> first = ZTTIFFImage::imagesWithData(m_fileData, 1);
        const QImage image =
            first.isEmpty() || !fax ? QImage() : ZTTransmissionReport::createImage(*fax, first.first().image());
        if (image.isNull())
            return false;
        shownIn->setImages({image});
        shown(shownIn);
        return true;
    }
    // A file with at least kDynamicPageCount pages is not decoded here; the viewer gets the raw
    // TIFF data and loads pages itself.
    m_dynamicLoading = ZTTIFFImage::pageCountWithTIFFData(m_fileData) >= kDynamicPageCount;
    if (m_dynamicLoading) {
        const QByteArray data = m_fileData;
        // The page is read now here, but in the decode path only when decoding ends, so a page
        // chosen in the meantime still counts.
        const int first = page();
        // Later, so the page area is laid out first.
        QTimer::singleShot(delayMs, this, [self, viewer, data, first, shown] {
            if (!self || !viewer)
                return;
            viewer->setTIFFData(data);
            viewer->showImageAtIndex(first);
            shown(viewer);
        });
        return true;
    }
    m_asyncOperation = ZTTIFFImage::decodeTIFFData(
        m_fileData, nullptr, [self, viewer, page, shown](const QVariant &, const QList<ZTTIFFImage> &pages) {
            if (!self)
                return;
            // Cleared before the viewer check, so a later cancelWork does not cancel a finished
            // operation.
            self->m_asyncOperation.reset();
            if (!viewer)
                return;
            QList<QImage> images;
            for (const ZTTIFFImage &decoded : pages)
                images.append(decoded.image());
            viewer->setImages(images);
            viewer->showImageAtIndex(page());
            shown(viewer);
        });
    return true;
}

// --- Reply and forward

void ZTFaxActions::reply(const ZTFaxModelPtr &fax)
{
    // Reply and forward are only announced by notification; whatever listens does the work.
    ZTObject::postNotificationName(kZTReplyFaxNotification, QVariant::fromValue(fax));
}

void ZTFaxActions::forward(const ZTFaxModelPtr &fax)
{
    ZTObject::postNotificationName(kZTForwardFaxNotification, QVariant::fromValue(fax));
}

// --- Print and export

bool ZTFaxActions::hasContent(ZTImageViewer *viewer) const
{
    // There is content if the viewer holds decoded images or the file's bytes are held here.
    return (viewer && !viewer->images().isEmpty()) || !m_fileData.isEmpty();
}

void ZTFaxActions::printToPrinter(const ZTFaxModelPtr &fax, ZTImageViewer *viewer, QPrinter *printer,
                                  bool marksPrinted, std::function<void(bool ok)> done)
{
    const bool images = viewer && !viewer->images().isEmpty();
    // With nothing to print, or a job already running, done(false) is called at once.
    if ((!images && m_fileData.isEmpty()) || m_printJob) {
        if (done)
            done(false);
        return;
    }
    QPointer<ZTFaxActions> self(this);
    // Decoded pictures are passed when there are any; otherwise the job prints from m_fileData.
    const QList<QImage> pictures = images ? viewer->images() : QList<QImage>();
    // The printer goes back through `done` once no worker uses it, also when the viewer goes first.
    m_printJob = ZTFaxPrintJob::start(m_view, pictures, m_fileData, printer, [self, fax, marksPrinted](ZTFaxPrintJob::Outcome outcome) {
        if (self) {
            self->m_printJob.reset();
            if (outcome == ZTFaxPrintJob::Failed)
                self->showMessageKey(QStringLiteral("tips_unknown_error"));
        }
        // Marking printed still happens after this object is gone, as long as the job printed.
        if (outcome == ZTFaxPrintJob::Printed && marksPrinted && fax)
            ZTFaxStateChanges::printed(fax);
    }, done);
    if (!m_printJob)
        showMessageKey(QStringLiteral("tips_unknown_error"));
}

void ZTFaxActions::cancelPrint()
{
    // A cancelled job reports nothing; its folder goes with it.
    if (m_printJob)
        m_printJob->cancel();
    // Afterwards progressAlert and printTemporaryPath return null and empty.
    m_printJob.reset();
}

ZTProgressAlertView *ZTFaxActions::progressAlert() const
{
    return m_printJob ? m_printJob->progressAlert() : nullptr;
}

QString ZTFaxActions::printTemporaryPath() const
{
    return m_printJob ? m_printJob->temporaryPath() : QString();
}

QString ZTFaxActions::exportFileName(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return QString();
    // A null fax gives an empty name.
    return ZTAutomaticExportConfigure::sharedConfigured()->exportFileNameWithFax(*fax);
}

void ZTFaxActions::askExportPath(const ZTFaxModelPtr &fax, ZTImageViewer *viewer,
                                 std::function<void(const QString &path)> chosen)
{
    // With nothing to export, no panel opens and chosen is never called.
    if (!hasContent(viewer))
        return;
    QPointer<ZTFaxActions> self(this);
    ZTSavePanel::savePanelAtWindow(m_view->window(), QStringLiteral("pdf"), exportFileName(fax),
                                   [self, chosen](bool ok, const QUrl &url) {
                                       // A cancelled panel calls nothing.
                                       if (self && ok)
                                           chosen(url.toLocalFile());
                                   });
}

bool ZTFaxActions::exportPDF(ZTImageViewer *viewer, const QString &path, bool preferPages,
                             std::function<void(bool ok)> result)
{
    const bool images = viewer && !viewer->images().isEmpty();
    // Pages are used when there are images and either they are preferred or no file is held;
    // otherwise the file is exported. Example: images and file both present, preferPages false:
    // the file's bytes are exported.
    if (images && (preferPages || m_fileData.isEmpty()))
        ZTPDFCreator::createPDF(viewer->images(), path, nullptr, result);
    else if (!m_fileData.isEmpty())
        ZTFaxExporter::exportPDF(path, m_fileData, nullptr, result);
    else
        return false;
    return true;
}

// --- Deletion

void ZTFaxActions::askDelete(const ZTFaxModelPtr &fax, bool byTheLists,
                             std::function<void(const ZTFaxModelPtr &)> confirmed)
{
    if (!fax)
        return;
    // Deletion by the lists only posts a notification; confirmed is never called.
    if (byTheLists) {
        ZTObject::postNotificationName(kZTAskDeleteFaxNotification, QVariant::fromValue(fax));
        return;
    }
    QPointer<ZTFaxActions> self(this);
    ZTAlert *sheet = ZTAskAlert::presentToWindow(m_view->window(), QStringLiteral("tips_are_you_sure_to_delete_this_fax"),
                                                 [self, fax, confirmed](bool yes) {
                                                     if (self && yes)
                                                         confirmed(fax);
                                                 });
    // The OK of a deletion is red.
    if (sheet && sheet->okButton()) {
        // Recolours only the OK button's text.
        QPalette red = sheet->okButton()->palette();
        red.setColor(QPalette::ButtonText, QColor(0xE0, 0x41, 0x3E));
        sheet->okButton()->setPalette(red);
    }
}

void ZTFaxActions::deleteFromHistory(const ZTFaxModelPtr &fax, std::function<void()> finished)
{
    QPointer<ZTFaxActions> self(this);
    ZTFaxStateChanges::deleteFromHistory(fax, [self, finished](bool success, const QString &message) {
        if (!self)
            return;
        // finished runs before any error message, so the caller's HUD is gone first.
        finished();
        if (!success)
            self->showMessage(message);
    });
}
