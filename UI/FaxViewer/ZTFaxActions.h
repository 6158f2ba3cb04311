#pragma once

#include "Model/Fax/ZTFaxModel.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class ZTDownloadFileSession;
class ZTFaxPrintJob;
class ZTImageViewer;
class ZTImagingOperation;
class ZTProgressAlertView;

// What a viewer asks of the screens around it.
inline const QString kZTReplyFaxNotification = QStringLiteral("kZTReplyFaxNotification");
inline const QString kZTForwardFaxNotification = QStringLiteral("kZTForwardFaxNotification");
inline const QString kZTAskDeleteFaxNotification = QStringLiteral("kZTAskDeleteFaxNotification");

// The work behind a fax viewer, whichever generation of screens shows it:
// fetching and decoding the fax's file into a page viewer, reply and
// forward, print, export to PDF and deletion. The viewer owns it (as its
// child) and keeps its buttons, its progress and its waiting marks; sheets
// and messages go over the viewer's window.
class ZTFaxActions : public QObject
{
    Q_OBJECT
public:
    // From this many pages on, the page viewer decodes pages as they are shown.
    static constexpr int kDynamicPageCount = 6;

    explicit ZTFaxActions(QWidget *view);
    ~ZTFaxActions() override;

    // A ready text or a localisation key on a sheet over the window.
    void showMessage(const QString &text) const;
    void showMessageKey(const QString &key) const;

    // --- The file
    const QByteArray &fileData() const { return m_fileData; }
    void forgetFile() { m_fileData.clear(); }
    bool isDynamicLoading() const { return m_dynamicLoading; }
    // Stops a running download and decode; neither reports afterwards.
    void cancelWork();
    // Downloads the fax's file; `arrived` or `failed` runs when it ends.
    void download(const ZTFaxModelPtr &fax, std::function<void()> arrived, std::function<void()> failed);
    // A new page viewer in `container` in place of `old`; a page it could
    // not save is told on a sheet.
    ZTImageViewer *replaceImageViewer(ZTImageViewer *old, QWidget *container);
    // Reads the fax's file into `viewer`: the transmission report of its
    // first page, or its pages (decoded now, or by the viewer as they are
    // shown when there are many, after `delayMs`). `shown` runs once they
    // are in; false when no report can be made of the file.
    bool showFile(const ZTFaxModelPtr &fax, ZTImageViewer *viewer, bool report, int delayMs,
                  std::function<int()> page, std::function<void(ZTImageViewer *)> shown);

    // --- Reply and forward: the compose screens take the fax.
    static void reply(const ZTFaxModelPtr &fax);
    static void forward(const ZTFaxModelPtr &fax);

    // --- Print and export
    // Whether there is anything to print or export: pages shown or a file.
    bool hasContent(ZTImageViewer *viewer) const;
    // Prints the pages shown (else the file); `marksPrinted` marks the fax
    // printed once it is. A second print while one runs is refused.
    void printToPrinter(const ZTFaxModelPtr &fax, ZTImageViewer *viewer, QPrinter *printer, bool marksPrinted,
                        std::function<void(bool ok)> done);
    void cancelPrint();
    ZTProgressAlertView *progressAlert() const;
    QString printTemporaryPath() const;
    static QString exportFileName(const ZTFaxModelPtr &fax);
    // Asks where to save a PDF of the fax (nothing when there is no content).
    void askExportPath(const ZTFaxModelPtr &fax, ZTImageViewer *viewer, std::function<void(const QString &path)> chosen);
    // Writes the PDF: the pages shown when `preferPages` or when there is no
    // file, else the file. False, and no `result`, when there is nothing.
    bool exportPDF(ZTImageViewer *viewer, const QString &path, bool preferPages, std::function<void(bool ok)> result);

    // --- Deletion
    // A fax of the lists is asked about and deleted by the lists; any other
    // is asked about here (a red OK) and `confirmed` gets the fax asked about.
    void askDelete(const ZTFaxModelPtr &fax, bool byTheLists, std::function<void(const ZTFaxModelPtr &)> confirmed);
    // Deletes it from the history; `finished` runs before a failure is told.
    void deleteFromHistory(const ZTFaxModelPtr &fax, std::function<void()> finished);

private:
    QWidget *m_view = nullptr;
    QByteArray m_fileData;
    bool m_dynamicLoading = false;
    std::shared_ptr<ZTImagingOperation> m_asyncOperation;
    QPointer<ZTDownloadFileSession> m_downloadSession;
    // A print, apart from the fax's own work: a new fax does not stop it.
    std::shared_ptr<ZTFaxPrintJob> m_printJob;
};
