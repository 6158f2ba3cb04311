#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Printing a fax's temporary PDF, shared by both fax viewers: margins 0,
// every page scaled to fit the paper and turned when its shape differs.
namespace ZTFaxPrinting {

// False when the PDF cannot be read or the printer refuses a page.
bool printPDF(const QString &pdfPath, QPrinter *printer);

// Opens the print dialog window-modal on the viewer; once it is accepted,
// print gets the printer and a done callback that frees it. Nothing runs
// when the dialog is cancelled or the viewer is gone by then.
void askForPrinter(QWidget *viewer, std::function<void(QPrinter *printer, std::function<void(bool ok)> done)> print);

} // namespace ZTFaxPrinting
