#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QPrinter;
class QWidget;

// Printing a fax's temporary PDF, shared by both fax viewers: margins 0,
// every page scaled to fit the paper and turned when its shape differs.
namespace ZTFaxPrinting {

// False when the PDF cannot be read, the printer refuses a page or the run
// was cancelled (checked between pages; the print job is aborted then).
// Safe on a worker thread; `pageDone` hears (pages done, pages) there.
bool printPDF(const QString &pdfPath, QPrinter *printer, const std::function<void(int done, int total)> &pageDone = {},
              const std::atomic<bool> *cancelled = nullptr);

// Opens the print dialog window-modal on the viewer; once it is accepted,
// print gets the printer and a done callback that frees it. Nothing runs
// when the dialog is cancelled or the viewer is gone by then.
void askForPrinter(QWidget *viewer, std::function<void(QPrinter *printer, std::function<void(bool ok)> done)> print);

} // namespace ZTFaxPrinting
