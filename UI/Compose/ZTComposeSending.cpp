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

// One fax's file, written in the background.
struct ZTWrittenFaxFile
{
    QString fileID;
    QByteArray data;
    int pageCount = 0;
};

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
                if (!going(keepGoing))
                    return;
                pages.first()->syncThreadBinaryWithRecipicent(covers.value(n), pageCount);
                files.append(writeFaxFile(pages));
            }
        } else {
            files.append(writeFaxFile(pages));
        }
        ZTMainQueue::async([keepGoing, faxes, files, written] {
            if (!going(keepGoing))
                return;
            bool allWritten = true;
            for (qsizetype n = 0; n < faxes.size(); ++n) {
                const ZTWrittenFaxFile &file = files.size() == 1 ? files.first() : files[n];
                if (file.fileID.isEmpty()) {
                    allWritten = false;
                    continue;
                }
                faxes[n]->setFileID(file.fileID);
                faxes[n]->setTotalPage(file.pageCount);
                faxes[n]->setDataBuffer(file.data);
                allWritten = faxes[n]->insert() && allWritten;
            }
            if (written)
                written(allWritten, faxes);
        });
    });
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
