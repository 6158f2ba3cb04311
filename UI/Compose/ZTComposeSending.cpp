#include "Compose/ZTComposeSending.h"

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "Imaging/Cover/ZTFaxCoverUnitCopy.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"

#include <QSet>

namespace {

using ZTWrittenFaxFile = ZTComposeSending::WrittenFile;

// What the worker encodes, taken on the main thread: a page is rendered
// again there at any time (a darkness change, the preview's cover), so the
// worker never reads the window's pages themselves.
struct ZTSendSnapshot
{
    // The rendered pages after the cover page, as PNG data.
    QList<QByteArray> pageImages;
    // With a cover page: a copy of it for each fax, its units filled in for
    // that fax's recipient, rendered by the worker.
    QList<ZTFaxPagePtr> covers;
};

ZTSendSnapshot snapshotOf(const QList<ZTFaxPagePtr> &pages, const QList<ZTFaxCoverRecipient> &recipients,
                          qsizetype faxCount)
{
    ZTSendSnapshot snapshot;
    const bool hasCover = !pages.isEmpty() && pages.first()->isFaxCover();
    for (qsizetype n = hasCover ? 1 : 0; n < pages.size(); ++n)
        snapshot.pageImages.append(pages[n]->imageData());
    if (!hasCover)
        return snapshot;
    const ZTFaxPagePtr &cover = pages.first();
    for (qsizetype n = 0; n < faxCount; ++n) {
        ZTFaxPagePtr own = cover->copy();
        // The recipient's units are made here, where the page's units and
        // the language's date formatter live.
        own->setFaxCoverUnitMap(
            ZTFaxCoverUnitCopy::copyWithRecipient(cover->faxCoverUnitMap(), recipients.value(n), pages.size()));
        snapshot.covers.append(own);
    }
    return snapshot;
}

// Encodes the rendered pages as one fax TIFF and writes it as a new outbox
// file; an empty file ID when either failed. Runs off the main thread.
ZTWrittenFaxFile writeFaxFile(const QList<QByteArray> &images)
{
    ZTWrittenFaxFile file;
    file.data = ZTTIFFImage::TIFFRepresentationWithImageDatas(images);
    if (file.data.isEmpty())
        return file;
    // The ID is claimed for this file alone; a failed write gives it up.
    const QString fileID = ZTFaxModel::newOutboxFaxFileID();
    if (fileID.isEmpty() || !ZTFaxModel::saveOutboxFaxFileData(file.data, fileID, nullptr))
        return file;
    file.fileID = fileID;
    file.pageCount = ZTTIFFImage::pageCountWithTIFFData(file.data);
    return file;
}

bool going(const std::shared_ptr<std::atomic<bool>> &keepGoing)
{
    return !keepGoing || keepGoing->load();
}

// Takes stored rows out again one by one (the database could not roll them
// back); a row that stays would go out at the next start, so it is reported,
// and its file ID is returned: its file must stay with it.
QSet<QString> removeStoredRows(const QList<ZTFaxModelPtr> &stored)
{
    QSet<QString> kept;
    for (const ZTFaxModelPtr &fax : stored) {
        if (!fax->removeFromDatabase()) {
            ZTLogWithInfo(QStringLiteral("The outbox fax %1 of a failed send could not be removed: %2")
                              .arg(fax->DBID())
                              .arg(ZTDAO::DAO().database().lastErrorMessage()),
                          ZT_LOG_POSITION);
            kept.insert(fax->fileID());
            continue;
        }
        fax->setDBID(0);
    }
    return kept;
}

} // namespace

void ZTComposeSending::writeOutboxFaxes(const QList<ZTFaxModelPtr> &faxes, const QList<ZTFaxCoverRecipient> &covers,
                                        const QList<ZTFaxPagePtr> &pages,
                                        const std::shared_ptr<std::atomic<bool>> &keepGoing, Written written)
{
    const ZTSendSnapshot snapshot = snapshotOf(pages, covers, faxes.size());
    ZTOperationQueue::executeBlock([keepGoing, snapshot, faxes, written] {
        if (!going(keepGoing))
            return;
        QList<ZTWrittenFaxFile> files;
        if (!snapshot.covers.isEmpty()) {
            // Each recipient's own cover page, so a file each.
            for (const ZTFaxPagePtr &cover : snapshot.covers) {
                if (!going(keepGoing)) {
                    removeWrittenFiles(files);
                    return;
                }
                cover->syncThreadBinary();
                files.append(writeFaxFile(QList<QByteArray>{cover->imageData()} + snapshot.pageImages));
                // One failure fails the send: the rest need not be written.
                if (files.last().fileID.isEmpty())
                    break;
            }
        } else {
            files.append(writeFaxFile(snapshot.pageImages));
        }
        ZTMainQueue::async([keepGoing, faxes, files, written] {
            if (!going(keepGoing)) {
                removeWrittenFiles(files);
                return;
            }
            const bool allWritten = storeOutboxFaxes(faxes, files);
            if (written)
                written(allWritten, faxes);
        });
    });
}

bool ZTComposeSending::storeOutboxFaxes(const QList<ZTFaxModelPtr> &faxes, const QList<WrittenFile> &files)
{
    const bool shared = files.size() == 1;
    const auto fileOf = [&](qsizetype n) { return shared ? files.first() : files.value(n); };
    bool complete = !faxes.isEmpty() && (shared || files.size() == faxes.size());
    for (qsizetype n = 0; complete && n < faxes.size(); ++n)
        complete = !fileOf(n).fileID.isEmpty();
    // One transaction for the whole send: a program ended half-way stores
    // none of its rows, so no recipient gets the fax without the others.
    ZTSQLiteDatabase &database = ZTDAO::DAO().database();
    const bool ownTransaction = complete && !database.isInTransaction();
    if (ownTransaction && !database.beginTransaction())
        complete = false;
    QList<ZTFaxModelPtr> stored;
    for (qsizetype n = 0; complete && n < faxes.size(); ++n) {
        const WrittenFile file = fileOf(n);
        faxes[n]->setFileID(file.fileID);
        faxes[n]->setTotalPage(file.pageCount);
        faxes[n]->setDataBuffer(file.data);
        complete = faxes[n]->insert();
        if (complete)
            stored.append(faxes[n]);
    }
    if (complete && (!ownTransaction || database.commit()))
        return true;
    QSet<QString> keptFileIDs;
    if (ownTransaction && database.rollback()) {
        for (const ZTFaxModelPtr &fax : std::as_const(stored))
            fax->setDBID(0);
    } else {
        if (ownTransaction)
            ZTLogWithInfo(QStringLiteral("A failed send was not rolled back: %1").arg(database.lastErrorMessage()),
                          ZT_LOG_POSITION);
        keptFileIDs = removeStoredRows(stored);
    }
    QList<WrittenFile> unused;
    for (const WrittenFile &file : files) {
        if (!keptFileIDs.contains(file.fileID))
            unused.append(file);
    }
    removeWrittenFiles(unused);
    return false;
}

void ZTComposeSending::removeWrittenFiles(const QList<WrittenFile> &files)
{
    for (const WrittenFile &file : files)
        if (!file.fileID.isEmpty())
            ZTFaxModel::removeOutboxFaxFile(file.fileID);
}

void ZTComposeSending::queueFaxes(const QList<ZTFaxModelPtr> &faxes, const QVariant &displayObject)
{
    const ZTFaxManagerInterfacePtr manager = ZTDAO::DAO().faxManager();
    for (const ZTFaxModelPtr &fax : faxes) {
        if (manager)
            manager->addSendFaxTask(fax);
        ZTObject::postNotificationName(kZTOutboxFaxInsertNotificaion, QVariant::fromValue(fax));
    }
    ZTObject::postNotificationName(QStringLiteral("kZTDisplayOutboxNotification"), displayObject);
}
