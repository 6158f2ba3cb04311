#pragma once

#include "Model/Contacts/ZTImportedContact.h"

#include <QList>
#include <QString>

enum class ZTContactsImportError
{
    None,
    UnknownFormat,   // neither a "vcf" nor a "csv" file
    Unreadable,      // missing, not a file, or a read error
    TooLarge,        // over ZTContactsImporter::kMaxFileSize
    TooManyEntries,  // more contacts and numbers than a sane address book
    NotVCard,        // the first line does not open a card
    NoContacts,      // read, but no row or card holds a name, company, note or number
};

// What parsing one file gave: the contacts in file order, or why none.
struct ZTContactsImportResult
{
    ZTContactsImportError error = ZTContactsImportError::None;
    QList<ZTImportedContact> contacts;

    bool isSuccess() const { return error == ZTContactsImportError::None; }
    // A sentence for the user; empty on success.
    QString errorMessage() const;

    static ZTContactsImportResult failure(ZTContactsImportError error)
    {
        ZTContactsImportResult result;
        result.error = error;
        return result;
    }
};
