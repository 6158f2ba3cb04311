#pragma once

#include <QString>

class QPrinter;

// Printing a fax's temporary PDF, shared by both fax viewers: margins 0,
// every page scaled to fit the paper and turned when its shape differs.
namespace ZTFaxPrinting {

// False when the PDF cannot be read or the printer refuses a page.
bool printPDF(const QString &pdfPath, QPrinter *printer);

} // namespace ZTFaxPrinting
