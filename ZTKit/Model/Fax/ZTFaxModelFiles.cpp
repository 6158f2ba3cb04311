// The local side of a fax: its encrypted file and thumbnails, the server's
// names for it, the account's default send options, and the upgrade of the
// earlier unencrypted layout. The layout itself lives in ZTFaxFiles.
#include "Model/Fax/ZTFaxModel.h"

#include "Database/ZTDAO.h"
#include "Database/ZTDBCondition.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Fax/ZTFaxFiles.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Model/User/ZTUserModel.h"

namespace {

// Returns an empty path when no user session exists; ZTFaxSendOptions::defaultOption then gives
// the built-in values and saveOption returns false.
QString defaultOptionFilePath()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    return user ? user->getDefaultFaxOptionSettingFilePath() : QString();
}

} // namespace

QString ZTFaxModel::fileNameFromFileID(const QString &fileID)
{
    return ZTFaxFiles::fileNameFromFileID(fileID);
}

QString ZTFaxModel::fileIDFromFileName(const QString &fileName)
{
    return ZTFaxFiles::fileIDFromFileName(fileName);
}

qint64 ZTFaxModel::totalFileLength() const
{
    // An inbox fax takes its size from m_fileLength, so the size is known before every block has
    // arrived; other faxes hold their whole file in the buffer.
    return m_type == TypeInbox ? m_fileLength : m_dataBuffer.size();
}

QString ZTFaxModel::noExtensionFaxFilePath() const
{
    return ZTFaxFiles::noExtensionFaxFilePath(m_type, m_deviceHexID, m_fileID);
}

QString ZTFaxModel::safeFaxFilePath() const
{
    return ZTFaxFiles::safeFaxFilePath(noExtensionFaxFilePath());
}

QString ZTFaxModel::thumbnailsFilePath() const
{
    return ZTFaxFiles::thumbnailsFilePath(noExtensionFaxFilePath());
}

bool ZTFaxModel::fileExists() const
{
    const QString path = safeFaxFilePath();
    // An empty path counts as no file, so the file helper is never asked about one.
    return !path.isEmpty() && ZTFileExists(path);
}

QByteArray ZTFaxModel::getFileData() const
{
    return ZTFaxFiles::fileData(noExtensionFaxFilePath());
}

// For an inbox fax, first matches the status to the disk. A file found means Downloaded.
// Downloaded with its file gone falls back to None. Downloading or DownloadFailed stays when there
// is no file. An inbox fax without its file stops there. A page count of 0 means it is not yet
// known, so the TIFF is read once and the count is stored only when the fax already has a row
// (DBID > 0).
void ZTFaxModel::checkFileStatus()
{
    if (m_type == TypeInbox) {
        if (fileExists())
            m_fileStatus = FileStatusDownloaded;
        else if (m_fileStatus == FileStatusDownloaded)
            m_fileStatus = FileStatusNone;
        if (m_fileStatus != FileStatusDownloaded)
            return;
    }
    if (m_totalPage == 0) {
        const QByteArray data = getFileData();
        if (data.isEmpty())
            return;
        m_totalPage = ZTTIFFImage::pageCountWithTIFFData(data);
        if (DBID() > 0)
            updateWithColumns({QStringLiteral("totalPage")});
    }
}

void ZTFaxModel::saveFile(std::function<void(bool saved)> completion)
{
    // An empty buffer writes nothing but still reports success.
    if (m_dataBuffer.isEmpty()) {
        if (completion)
            completion(true);
        return;
    }
    const bool isOutbox = m_type == TypeOutbox;
    // An outbox fax gets a new file ID for each save. The model takes that ID only after the write
    // succeeds, so it never names a file that is not there.
    const QString fileID = isOutbox ? newOutboxFaxFileID() : m_fileID;
    const QString basePath = ZTFaxFiles::noExtensionFaxFilePath(m_type, m_deviceHexID, fileID);
    const QByteArray data = m_dataBuffer;
    // The queued work holds the fax weakly, so it does not keep a dropped fax alive. A fax dropped
    // before the write skips both the write and the callback.
    const std::weak_ptr<ZTFaxModel> weakFax = std::static_pointer_cast<ZTFaxModel>(sharedSelf());
    ZTOperationQueue::executeBlock([weakFax, data, basePath, fileID, isOutbox, completion = std::move(completion)]() mutable {
        // An outbox ID was claimed for this file alone: a file not written gives it up.
        const bool saved = !weakFax.expired() && ZTFaxFiles::writeFiles(data, basePath);
        if (!saved && isOutbox)
            ZTFaxFiles::removeFiles(basePath);
        if (weakFax.expired())
            return;
        // The pages are counted on the worker thread from the copy that was written. Only a saved
        // outbox fax needs the count; inbox faxes keep theirs.
        const int pageCount = isOutbox && saved ? ZTTIFFImage::pageCountWithTIFFData(data) : 0;
        ZTMainQueue::async([weakFax, saved, fileID, pageCount, isOutbox, completion = std::move(completion)] {
            const ZTFaxModelPtr fax = weakFax.lock();
            if (!fax)
                return;
            if (saved && isOutbox) {
                fax->setFileID(fileID);
                fax->setTotalPage(pageCount);
            }
            // fileDownloadCompleted acts only for inbox faxes. A failed outbox write leaves the
            // status alone, while a failed inbox write marks the download as failed.
            if (saved)
                fax->fileDownloadCompleted();
            else if (fax->type() == TypeInbox)
                fax->setFileStatus(FileStatusDownloadFailed);
            if (completion)
                completion(saved);
        });
    });
}

bool ZTFaxModel::saveOutboxFaxFileData(const QByteArray &data, const QString &fileID, QList<QByteArray> *thumbnails)
{
    const QString basePath = ZTFileHelper::outboxFaxFilePathWithFileID(fileID);
    // writeFiles fills `thumbnails` when the caller passes a list.
    if (ZTFaxFiles::writeFiles(data, basePath, thumbnails))
        return true;
    // The ID was claimed for this file: nothing of it stays behind.
    ZTFaxFiles::removeFiles(basePath);
    return false;
}

QString ZTFaxModel::newOutboxFaxFileID()
{
    return ZTFaxFiles::newOutboxFaxFileID();
}

void ZTFaxModel::removeOutboxFaxFile(const QString &fileID)
{
    const QString path = ZTFileHelper::outboxFaxFilePathWithFileID(fileID);
    // Nothing is removed for an empty ID or when no outbox path can be built.
    if (!fileID.isEmpty() && !path.isNull())
        ZTFaxFiles::removeFiles(path);
}

// Only an outbox fax with data is saved. The file ID, page count and buffer are set only after the
// files are on disk. The result is that of the row insert.
bool ZTFaxModel::saveOutboxFaxWithFileData(const QByteArray &data)
{
    if (m_type != TypeOutbox || data.isEmpty())
        return false;
    const QString fileID = newOutboxFaxFileID();
    QList<QByteArray> thumbnails;
    if (fileID.isEmpty() || !saveOutboxFaxFileData(data, fileID, &thumbnails))
        return false;
    m_totalPage = ZTTIFFImage::pageCountWithTIFFData(data);
    m_fileID = fileID;
    m_dataBuffer = data;
    return insert();
}

// One written file serves every fax in the list. The whole list is checked before anything is
// written, so a single null or non-outbox entry rejects all of them and writes nothing.
bool ZTFaxModel::saveOutboxFaxs(const QList<ZTFaxModelPtr> &faxes, const QByteArray &data)
{
    if (data.isEmpty() || faxes.isEmpty())
        return false;
    if (std::any_of(faxes.cbegin(), faxes.cend(), [](const ZTFaxModelPtr &fax) { return !fax || fax->type() != TypeOutbox; }))
        return false;
    const QString fileID = newOutboxFaxFileID();
    QList<QByteArray> thumbnails;
    // Rows without their file would be faxes that can never be sent.
    if (fileID.isEmpty() || !saveOutboxFaxFileData(data, fileID, &thumbnails))
        return false;
    const int pageCount = ZTTIFFImage::pageCountWithTIFFData(data);
    bool allInserted = true;
    for (const ZTFaxModelPtr &fax : faxes) {
        fax->setTotalPage(pageCount);
        fax->setFileID(fileID);
        fax->setDataBuffer(data);
        // insert() comes first in the expression, so every fax is still inserted after an earlier
        // one fails. The result is false if any insert failed.
        allInserted = fax->insert() && allInserted;
    }
    return allInserted;
}

// Only inbox faxes take part. After this fax is marked and announced, the other inbox records the
// manager holds with the same task ID and server are marked and announced too. Server IDs are
// compared ignoring case, for example "00a1" matches "00A1".
void ZTFaxModel::fileDownloadCompleted()
{
    if (m_type != TypeInbox)
        return;
    const ZTFaxModelPtr self = std::static_pointer_cast<ZTFaxModel>(sharedSelf());
    m_fileStatus = FileStatusDownloaded;
    ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(self));
    const ZTFaxManagerInterfacePtr manager = ZTDAO::DAO().faxManager();
    if (!manager)
        return;
    // The loop works on a copy of the records. Observers that change the map while a notification
    // is posted therefore do not disturb it.
    const QList<ZTFaxModelPtr> held = manager->faxMap().values();
    for (const ZTFaxModelPtr &other : held) {
        if (!other || other == self || other->type() != TypeInbox || other->taskID() != m_taskID
            || other->deviceHexID().compare(m_deviceHexID, Qt::CaseInsensitive) != 0)
            continue;
        other->setFileStatus(FileStatusDownloaded);
        ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(other));
    }
}

bool ZTFaxModel::redownloadFaxFile()
{
    const ZTFaxModelPtr self = std::static_pointer_cast<ZTFaxModel>(sharedSelf());
    const ZTFaxManagerInterfacePtr manager = ZTDAO::DAO().faxManager();
    // A refused request must not show a download that never comes, and a
    // download that ended within the request (it could not start) keeps the
    // end it told: only one still to come shows as coming.
    const quint64 before = m_fileStatus;
    // A download already running or finished is not asked for again, and nothing is posted.
    if (before == FileStatusDownloading || before == FileStatusDownloaded)
        return false;
    // Setting None before the call means any status the manager sets during the call shows up
    // afterwards as a value other than None.
    m_fileStatus = FileStatusNone;
    if (!manager || !manager->redownloadFileWithFax(self)) {
        m_fileStatus = before;
        return false;
    }
    if (m_fileStatus == FileStatusNone)
        m_fileStatus = FileStatusDownloading;
    ZTObject::postNotificationName(kZTInboxFaxReloadNotificaion, QVariant::fromValue(self));
    return true;
}

// Cached thumbnails answer at once on the caller's thread. Otherwise the thumbnail file is read
// and its JPEGs decoded on the worker thread. On the main thread they become ZTImages, are cached,
// and are handed to the block with the faxID that was passed in, so the caller can match the
// answer. The block is not called when the fax is gone.
void ZTFaxModel::useThumbnailsWithFaxID(qint64 faxID, ThumbnailsBlock block)
{
    if (m_thumbnailCaches) {
        if (block)
            block(faxID, *m_thumbnailCaches);
        return;
    }
    const QString path = thumbnailsFilePath();
    const std::weak_ptr<ZTFaxModel> weakFax = std::static_pointer_cast<ZTFaxModel>(sharedSelf());
    ZTOperationQueue::executeBlock([weakFax, path, faxID, block = std::move(block)]() mutable {
        if (weakFax.expired())
            return;
        QList<QImage> images;
        for (const QByteArray &jpeg : ZTTIFFImage::getThumbnailsDatasWithFile(path))
            images << QImage::fromData(jpeg, "JPEG");
        ZTMainQueue::async([weakFax, faxID, images, block = std::move(block)] {
            const ZTFaxModelPtr fax = weakFax.lock();
            if (!fax)
                return;
            QList<ZTImage> thumbnails;
            for (const QImage &image : images)
                thumbnails << (image.isNull() ? ZTImage::imageNamed(kBrokenThumbnailImageName) : ZTImage(image));
            fax->setThumbnailCaches(thumbnails);
            if (block)
                block(faxID, thumbnails);
        });
    });
}

// For example, 30,000 of 120,000 bytes gives 25. A length of zero or below gives 0 rather than a
// division by zero. The clamp turns a buffer larger than the stated length, such as 130,000 of
// 120,000 (108), into 100.
int ZTFaxModel::getProgressPercent() const
{
    if (m_fileStatus == FileStatusDownloaded)
        return 100;
    if (m_fileStatus != FileStatusDownloading || m_fileLength <= 0)
        return 0;
    const float percent = float(m_dataBuffer.size()) / float(m_fileLength) * 100.0f;
    return std::clamp(int(percent), 0, 100);
}

QString ZTFaxModel::getProgressString() const
{
    return QStringLiteral("%1%").arg(getProgressPercent());
}

QString ZTFaxModel::adjustedInboxFileID() const
{
    return ZTFaxFiles::adjustedInboxFileID(m_type, m_fileID, m_fileName);
}

QString ZTFaxModel::filePathInTheDevice() const
{
    return ZTFaxFiles::filePathInTheDevice(adjustedInboxFileID());
}

// The files stay while any stored row of the same type names the same file ID, ignoring case. For
// non-outbox types the row must also belong to the same server. If this fax's own row is still
// stored it counts as well, so the files stay.
void ZTFaxModel::removeLocalFilesIfUnused()
{
    if (!fileExists())
        return;
    ZTDBConditionList sameFile;
    ZTArray::addCondition(sameFile, QStringLiteral("fileID"), ZTDBCondition::MatchingEqualIgnoringCase, m_fileID);
    ZTArray::addCondition(sameFile, QStringLiteral("type"), ZTDBCondition::MatchingEqual, qint64(m_type));
    if (m_type != TypeOutbox)
        ZTArray::addCondition(sameFile, QStringLiteral("deviceHexID"), ZTDBCondition::MatchingEqualIgnoringCase,
                              m_deviceHexID.isNull() ? QStringLiteral("") : m_deviceHexID);
    if (ZTDAO::DAO().countWithTable(databaseTableName(), sameFile) > 0)
        return;
    ZTFaxFiles::removeFiles(noExtensionFaxFilePath());
}

void ZTFaxModel::upgradeToSecurityFaxFileIfNeeded()
{
    ZTFaxFiles::upgradeToSecurityFaxFileIfNeeded();
}

void ZTFaxModel::encryptFaxsWithFolder(const QString &folder)
{
    ZTFaxFiles::encryptFaxsWithFolder(folder);
}

// Carries the ten options plus setAsDefaultOption. A new option must be added here, in
// setSendOptions, and in the JSON conversion of ZTFaxSendOptions.
ZTFaxSendOptions ZTFaxModel::sendOptions() const
{
    ZTFaxSendOptions options;
    options.priority = m_priority;
    options.quality = m_quality;
    options.dateTimePlan = m_dateTimePlan;
    options.dateTimeStop = m_dateTimeStop;
    options.timeLimitStart = m_timeLimitStart;
    options.timeLimitEnd = m_timeLimitEnd;
    options.dialRetryTime = m_dialRetryTime;
    options.totalDial = m_totalDial;
    options.disableServerHeader = m_disableServerHeader;
    options.disableDialPrefix = m_disableDialPrefix;
    options.setAsDefaultOption = m_setAsDefaultOption;
    return options;
}

void ZTFaxModel::setSendOptions(const ZTFaxSendOptions &options)
{
    m_priority = options.priority;
    m_quality = options.quality;
    m_dateTimePlan = options.dateTimePlan;
    m_dateTimeStop = options.dateTimeStop;
    m_timeLimitStart = options.timeLimitStart;
    m_timeLimitEnd = options.timeLimitEnd;
    m_dialRetryTime = options.dialRetryTime;
    m_totalDial = options.totalDial;
    m_disableServerHeader = options.disableServerHeader;
    m_disableDialPrefix = options.disableDialPrefix;
    m_setAsDefaultOption = options.setAsDefaultOption;
}

// Returns a new fax that holds only send options: those of the user's file when it has them,
// otherwise the built-in values.
ZTFaxModelPtr ZTFaxModel::defaultOption()
{
    auto fax = std::make_shared<ZTFaxModel>();
    fax->setSendOptions(ZTFaxSendOptions::defaultOption(defaultOptionFilePath()));
    return fax;
}

ZTFaxModelPtr ZTFaxModel::copyOption() const
{
    auto fax = std::make_shared<ZTFaxModel>();
    fax->setSendOptions(sendOptions());
    return fax;
}

bool ZTFaxModel::saveOption() const
{
    // Writes the file when setAsDefaultOption is set and removes it otherwise. Returns false when
    // no user session gives a path.
    return sendOptions().saveOption(defaultOptionFilePath());
}
