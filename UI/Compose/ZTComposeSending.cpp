#include "Compose/ZTComposeSending.h"

#include "Database/ZTDAO.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"

namespace {

using ZTWrittenFaxFile = ZTComposeSending::WrittenFile;

// Encodes the rendered pages as one fax TIFF and writes it as a new outbox
// file; an empty file ID when either failed. Runs off the main thread.
ZTWrittenFaxFile writeFaxFile(const QList<ZTFaxPagePtr> &pages)
{
    QList<QByteArray> images;
    for (const ZTFaxPagePtr &page : pages)
        images.append(page->imageData());
    ZTWrittenFaxFile file;
    file.data = ZTTIFFImage::TIFFRepresentationWithImageDatas(images);
    if (file.data.isEmpty())
        return file;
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

} // namespace

void ZTComposeSending::writeOutboxFaxes(const QList<ZTFaxModelPtr> &faxes, const QList<ZTFaxCoverRecipient> &covers,
                                        const QList<ZTFaxPagePtr> &pages,
                                        const std::shared_ptr<std::atomic<bool>> &keepGoing, Written written)
{
    const bool hasCover = !pages.isEmpty() && pages.first()->isFaxCover();
    const qint64 pageCount = pages.size();
    ZTOperationQueue::executeBlock([keepGoing, pages, hasCover, pageCount, covers, faxes, written] {
        if (!going(keepGoing))
            return;
        QList<ZTWrittenFaxFile> files;
        if (hasCover) {
            // Each recipient's own cover page, so a file each.
            for (qsizetype n = 0; n < faxes.size(); ++n) {
                if (!going(keepGoing)) {
                    removeWrittenFiles(files);
                    return;
                }
                pages.first()->syncThreadBinaryWithRecipicent(covers.value(n), pageCount);
                files.append(writeFaxFile(pages));
                // One failure fails the send: the rest need not be written.
                if (files.last().fileID.isEmpty())
                    break;
            }
        } else {
            files.append(writeFaxFile(pages));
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
    if (complete)
        return true;
    for (const ZTFaxModelPtr &fax : std::as_const(stored)) {
        fax->removeFromDatabase();
        fax->setDBID(0);
    }
    removeWrittenFiles(files);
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
