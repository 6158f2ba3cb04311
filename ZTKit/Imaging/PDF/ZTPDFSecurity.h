#pragma once

#include <QString>

// Password-protected PDFs among the documents a user adds to a fax.
class ZTPDFSecurity
{
public:
    // True when the file is a PDF that needs a password to open. A PDF whose
    // user password is empty opens without one and counts as not encrypted;
    // a file that is no PDF at all is not encrypted either.
    static bool PDFIsEncrypted(const QString &path);
    // Whether the password opens the PDF; false for a file that is no PDF.
    static bool verifyEncryptedPDF(const QString &path, const QString &password);
};
