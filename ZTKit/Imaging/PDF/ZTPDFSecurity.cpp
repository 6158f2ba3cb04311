/*
 * Tells encrypted PDFs apart by loading them with QPdfDocument and reading the load error.
 */
#include "Imaging/PDF/ZTPDFSecurity.h"

#include <QPdfDocument>

namespace {

QPdfDocument::Error loadError(const QString &path, const QString &password)
{
    QPdfDocument document;
    document.setPassword(password);
    return document.load(path);
}

} // namespace

bool ZTPDFSecurity::PDFIsEncrypted(const QString &path)
{
    // Only an IncorrectPassword error counts; any other failure means not encrypted.
    return loadError(path, QString()) == QPdfDocument::Error::IncorrectPassword;
}

bool ZTPDFSecurity::verifyEncryptedPDF(const QString &path, const QString &password)
{
    return loadError(path, password) == QPdfDocument::Error::None;
}
