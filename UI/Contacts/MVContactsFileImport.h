#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

// Imports address-book files chosen in the open sheet or dropped on the home
// window: each "vcf" or "csv" file (by its extension, any case) in turn,
// others skipped. The core parses and stores; a file it refuses (unreadable,
// too large, not a vCard, nothing in it) adds nothing and leaves everything
// stored as it was. One message at the end tells the count and each refusal.
class MVContactsFileImport
{
public:
    struct Result
    {
        qsizetype imported = 0;
        qsizetype notStored = 0;
        // "file name: reason", one per refused file, in order.
        QStringList errors;
    };
    using Completion = std::function<void(const Result &result)>;

    // Calls completion once on the main thread, after the last file; never
    // once context is destroyed.
    static void importFiles(const QStringList &paths, QObject *context, Completion completion);
    // The text of the closing message.
    static QString message(const Result &result);
    // Imports, then shows the message in a sheet on the view's window (OK only).
    static void importFilesAndReport(const QStringList &paths, QWidget *view, Completion completion = {});
};
