/*
 * Maps each import failure to the sentence shown to the user, and success to empty text. The two
 * limits are quoted from the importer's and parser's constants, so the messages follow any change
 * to them.
 */
#include "Model/Contacts/ZTContactsImportResult.h"

#include "Model/Contacts/ZTContactsImportParser.h"
#include "Model/Contacts/ZTContactsImporter.h"

QString ZTContactsImportResult::errorMessage() const
{
    switch (error) {
    case ZTContactsImportError::None:
        return {};
    case ZTContactsImportError::UnknownFormat:
        return QStringLiteral("Only vCard (.vcf) and CSV (.csv) files can be imported.");
    case ZTContactsImportError::Unreadable:
        return QStringLiteral("The file could not be read.");
    case ZTContactsImportError::TooLarge:
        // Integer division into megabytes: with kMaxFileSize of 20 × 1024 × 1024 bytes the message
        // reads "larger than 20 MB".
        return QStringLiteral("The file is larger than %1 MB and was not imported.")
            .arg(ZTContactsImporter::kMaxFileSize / (1024 * 1024));
    case ZTContactsImportError::TooManyEntries:
        return QStringLiteral("The file holds more than %1 contacts and numbers and was not imported.")
            .arg(ZTContactsImportParser::kMaxEntries);
    case ZTContactsImportError::NotVCard:
        return QStringLiteral("The file is not a vCard.");
    case ZTContactsImportError::NoContacts:
        return QStringLiteral("The file holds no contact with a name, company, note or number.");
    }
    return {};
}
