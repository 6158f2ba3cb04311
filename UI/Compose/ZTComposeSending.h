#pragma once

#include "Imaging/Cover/ZTFaxCoverRecipient.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>

class ZTFaxModel;
class ZTFaxPage;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

// The end of every compose screen's send: the outbox faxes (one per
// recipient, made by the screen) get their files and rows, then go to the
// fax manager. Both compose windows send through here.
class ZTComposeSending
{
public:
    // Whether every fax got its file and row; the faxes in their order.
    using Written = std::function<void(bool allWritten, const QList<ZTFaxModelPtr> &faxes)>;

    // Renders and encodes the pages on a worker: with a cover page first, the
    // cover is drawn for each fax's recipient (covers[i] for faxes[i]) and
    // each fax gets a file of its own; without one, all faxes share one file.
    // What the worker needs of the pages is taken here, on the main thread:
    // it never reads a page the window may render again meanwhile.
    // The rows go in on the main thread, which owns the database, and then
    // `written` runs there. While `keepGoing` is set and cleared, the work
    // stops, removes the files it wrote, stores nothing and `written` is not
    // called.
    static void writeOutboxFaxes(const QList<ZTFaxModelPtr> &faxes, const QList<ZTFaxCoverRecipient> &covers,
                                 const QList<ZTFaxPagePtr> &pages,
                                 const std::shared_ptr<std::atomic<bool>> &keepGoing, Written written);

    // One fax file written in the background: an empty ID when it failed.
    struct WrittenFile
    {
        QString fileID;
        QByteArray data;
        int pageCount = 0;
    };
    // Stores the rows of a send all or nothing, in one transaction: when a
    // file is missing or a row is refused, the rows are rolled back and every
    // written file goes again, so nothing of a failed send (nor of a program
    // ended half-way) is left to go out at the next start. A row that cannot
    // be taken out again is logged and keeps its file. One file for all
    // faxes, or one each.
    // Main thread only.
    static bool storeOutboxFaxes(const QList<ZTFaxModelPtr> &faxes, const QList<WrittenFile> &files);
    // Removes the written files (a send given up before its rows went in).
    static void removeWrittenFiles(const QList<WrittenFile> &files);

    // Hands each stored fax to the fax manager and announces it, then asks
    // the lists to show the outbox (with `displayObject`).
    static void queueFaxes(const QList<ZTFaxModelPtr> &faxes, const QVariant &displayObject);
};
