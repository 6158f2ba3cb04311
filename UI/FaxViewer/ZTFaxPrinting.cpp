/*
 * Sends a temporary PDF to a printer page by page, and wraps the print dialog. printPDF loads the
 * document, begins one painter on the printer and, for each page, checks the cancel flag, starts a
 * new sheet and renders the page at the paper's size. It draws each page centred, turned 90
 * degrees when the page and the paper differ in orientation. askForPrinter creates the QPrinter
 * itself: it is deleted when the dialog is refused, or when print calls the done callback it is
 * given.
 */
#include "FaxViewer/ZTFaxPrinting.h"

#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPdfDocument>
#include <QPrinter>

namespace ZTFaxPrinting {

bool printPDF(const QString &pdfPath, QPrinter *printer, const std::function<void(int done, int total)> &pageDone,
              const std::atomic<bool> *cancelled)
{
    QPdfDocument document;
    // A document with no pages fails too, so nothing is sent to the printer.
    if (document.load(pdfPath) != QPdfDocument::Error::None || document.pageCount() <= 0)
        return false;
    printer->setFullPage(true);
    // With no margins, fullRectPixels below spans the whole sheet.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    for (int i = 0; i < document.pageCount(); ++i) {
        // Checked before each page, after the previous one is drawn; abort drops whatever was
        // already spooled.
        if (cancelled && cancelled->load()) {
            printer->abort();
            return false;
        }
        if (i > 0 && !printer->newPage())
            return false;
        const QSizeF points = document.pagePointSize(i);
        const QRectF page = printer->pageLayout().fullRectPixels(printer->resolution());
        // Scale to fit, turned when the page's shape differs from the paper's.
        const bool turn = (points.width() > points.height()) != (page.width() > page.height());
        const QSizeF upright = turn ? points.transposed() : points;
        // Example: a 612x792 point page on a 4960x7016 pixel sheet is portrait on portrait, so
        // turn is false and drawn scales to about 4960x6419.
        const QSizeF drawn = upright.scaled(page.size(), Qt::KeepAspectRatio);
        const QSize pixels = (turn ? drawn.transposed() : drawn).toSize();
        // Each side is capped at 4000 on its own, so a large page renders into a smaller image
        // that drawImage stretches back to target.
        const QImage image = document.render(i, pixels.boundedTo(QSize(4000, 4000)));
        painter.save();
        // The image is drawn around the sheet's centre, so a 90-degree rotation turns it in place.
        painter.translate(page.center());
        if (turn)
            painter.rotate(90);
        const QSizeF target = turn ? drawn.transposed() : drawn;
        painter.drawImage(QRectF(QPointF(-target.width() / 2, -target.height() / 2), target), image);
        painter.restore();
        if (pageDone)
            pageDone(i + 1, document.pageCount());
    }
    return painter.end();
}

void askForPrinter(QWidget *viewer, std::function<void(QPrinter *printer, std::function<void(bool ok)> done)> print)
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    auto *dialog = new QPrintDialog(printer, viewer);
    // The dialog deletes itself on close; the printer is not its child, so the lambda frees it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QPointer<QWidget> alive(viewer);
    QObject::connect(dialog, &QDialog::finished, viewer, [alive, printer, print](int result) {
        if (!alive || result != QDialog::Accepted) {
            delete printer;
            return;
        }
        // From here print holds the printer; it is freed only once print calls done, whatever ok
        // says.
        print(printer, [printer](bool) { delete printer; });
    });
    dialog->open();
}

} // namespace ZTFaxPrinting
