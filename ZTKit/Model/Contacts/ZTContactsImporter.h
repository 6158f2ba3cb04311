#pragma once

#include "Model/Contacts/ZTContactsImportResult.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// Reads an address-book file ("vcf" or "csv", chosen by its extension) and
// parses it on a worker thread; the contacts come back on the main thread.
class ZTContactsImporter
{
public:
    static constexpr qint64 kMaxFileSize = 20 * 1024 * 1024;

    enum class Format { VCard, CSV };

    // By the extension, ignoring case; nothing for any other file.
    static std::optional<Format> formatForPath(const QString &path);

    // Reads and parses at once on the calling thread (any thread: it touches
    // no shared state). Unreadable files are also written to the system log.
    static ZTContactsImportResult parseFile(const QString &path, quint64 alikeLanguage);

    // Where the parsed contacts go, on the main thread, in file order. The
    // records layer turns each into a stored contact (one insert each, so
    // every contact is announced as if entered by hand).
    using Store = std::function<void(const QList<ZTImportedContact> &contacts)>;
    using Failure = std::function<void(ZTContactsImportError error, const QString &message)>;

    // Parses on the global thread pool and then calls store or failure,
    // exactly once, on context's thread. Nothing is called once context is
    // destroyed.
    static void importFile(const QString &path, quint64 alikeLanguage, QObject *context,
                           Store store, Failure failure);
};
