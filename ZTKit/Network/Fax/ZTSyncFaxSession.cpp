/*
 * Pulls new inbox faxes from a server, one task at a time. After login, GET_NEW_FAX asks for faxes
 * after the device's inboxFaxMaxTaskID, and the reply gives a count plus the next fax's fields.
 * GET_SEND_FAX_STATUS then checks whether a fax item exists; its bytes update the model, and
 * saveFax stores the fax and advances the max task ID in one transaction. When automatic export is
 * on, inserted faxes may then be downloaded and exported. Each path ends in
 * synchronousFaxIfNeeded, which asks for the next fax until the count runs out. m_inboxFax is the
 * fax shared by all these steps.
 */
#include "Network/Fax/ZTSyncFaxSession.h"

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Expand/Data/ZTData.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"
#include "Expand/Text/ZTXMLMap.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/PDF/ZTFaxExporter.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "Model/Fax/ZTDeviceFaxItem.h"
#include "Model/Fax/ZTFaxFiles.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Network/Fax/ZTFaxFileDownload.h"
#include "Network/Files/ZTFileTransfer.h"

#include <QPointer>

namespace {

QString tagValue(const QString &reply, const char *tag)
{
    // Shortens the key lookups: each tag name is read from the reply as Latin-1.
    return ZTString::valueForKey(reply, QLatin1String(tag));
}

} // namespace

ZTSyncFaxSession *ZTSyncFaxSession::synchronizeDevice(const ZTDeviceModelPtr &device, ConnectedBlock connected,
                                                      FaxProgressBlock progress, SuccessBlock success, FailureBlock failure)
{
    // A device without a hex ID is rejected like a missing device. No session exists, so the
    // failure callback is called directly.
    if (!device || device->hexID().isEmpty()) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    auto *session = sessionWithDeviceID<ZTSyncFaxSession>(device->hexID());
    session->m_deviceRecord = device;
    session->m_connected = std::move(connected);
    session->m_progress = std::move(progress);
    // Export settings are read once per synchronisation, so changes made during a run apply only
    // to the next one.
    session->m_config = ZTReceivedFaxExport::current();
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->loginDevice(device, kCommandPort);
    return session;
}

ZTSyncFaxSession *ZTSyncFaxSession::synchronizeDevice(const ZTDeviceModelPtr &device, FaxProgressBlock progress,
                                                      SuccessBlock success, FailureBlock failure)
{
    // The same synchronisation, without a connected callback.
    return synchronizeDevice(device, nullptr, std::move(progress), std::move(success), std::move(failure));
}

void ZTSyncFaxSession::loginDeviceSuccessWithStatus(int)
{
    // A download cut off by the lost connection is not resumed: it failed.
    dropInterruptedDownload();
    // The connected callback runs each time this is reached, before the first request.
    if (m_connected)
        m_connected();
    synchronousFax();
}

void ZTSyncFaxSession::socketDidReadData(const QByteArray &data, long tag)
{
    // The base class sees every read first. Tags not listed here are ignored.
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    switch (tag) {
    case kNewFaxTag:
        receivedFaxInfoData(data);
        break;
    case kFaxStatusTag:
        getSendFaxStatusWithData(data);
        break;
    case kFaxItemTag:
        getSendFaxItemData(data);
        break;
    case ZTFaxFileDownload::kFileLengthTag:
        getFileLengthWithData(data);
        break;
    case ZTFaxFileDownload::kFileDataTag:
        receivedFileData(data);
        break;
    default:
        break;
    }
}

void ZTSyncFaxSession::deviceDidDisconnectWithReason(int status)
{
    // A download cut off by the disconnect is marked failed before the base class handles the
    // disconnect.
    dropInterruptedDownload();
    ZTDeviceLoginSession::deviceDidDisconnectWithReason(status);
}

void ZTSyncFaxSession::dropInterruptedDownload()
{
    // Only a fax that is mid-download is touched: its partial data and length are cleared and it
    // is marked DownloadFailed.
    if (!m_inboxFax || m_inboxFax->fileStatus() != ZTFaxModel::FileStatusDownloading)
        return;
    m_inboxFax->setDataBuffer(QByteArray());
    m_inboxFax->setFileLength(0);
    m_inboxFax->setFileStatus(ZTFaxModel::FileStatusDownloadFailed);
}

void ZTSyncFaxSession::synchronousFax()
{
    // A new login restarts from the fax being asked for.
    m_faxItemDataBuffer.clear();
    ZTXMLMap body;
    body.setString(kSinceDateTime, QStringLiteral("DATETIME"));
    // Asks for tasks above the device's max task ID. saveFax raises that ID after each fax, so
    // each request gets the next fax.
    body.setIntegerValue(m_deviceRecord->inboxFaxMaxTaskID(), QStringLiteral("TASK"));
    body.setString(m_deviceRecord->userName(), QStringLiteral("USER"));
    writeString(QStringLiteral("<ACTION>GET_NEW_FAX</ACTION>") + body.string(), kNewFaxTag);
    readDataWithTag(kNewFaxTag);
}

void ZTSyncFaxSession::receivedFaxInfoData(const QByteArray &data)
{
    const QByteArray bytes = checkStringData(data, kNewFaxTag);
    // An empty result means there is no usable reply to act on, so nothing is sent.
    if (bytes.isEmpty())
        return;
    const QString reply = ZTData::utf16LittleEndianString(bytes);
    const qint64 count = tagValue(reply, "COUNT").trimmed().toLongLong();
    // A feedback other than OK, or a count below 1, means there is nothing new, and the
    // synchronisation ends successfully.
    if (tagValue(reply, "FEEDBACK") != QLatin1String("OK") || count < 1) {
        performSuccessBlock();
        close();
        return;
    }
    // A fax at or below the task asked for would be asked for again and again.
    const qint64 taskID = tagValue(reply, "TASK").trimmed().toLongLong();
    // A task at or below the stored max would never advance the task ID, so the run fails instead
    // of looping.
    if (taskID <= m_deviceRecord->inboxFaxMaxTaskID()) {
        ZTLog(QStringLiteral("Server %1 offered task %2 again; synchronisation stopped").arg(deviceID()).arg(taskID));
        performFailureBlock(ZTSessionStatus::CommandFailed);
        close();
        return;
    }
    // m_remainingCount is refreshed from each reply, while m_estimatedTotalCount keeps the first
    // count for progress. Example: a first COUNT of 5 gives a total of 5; after one save, 4
    // remain, and the next reply's COUNT of 4 sets 4 again.
    m_remainingCount = count;
    if (m_estimatedTotalCount == 0)
        m_estimatedTotalCount = count;
    m_inboxFax = inboxFaxWithString(reply);
    // Without an owning account the fax could not be stored.
    if (!m_inboxFax || m_inboxFax->UID() <= 0) {
        performFailureBlock(ZTSessionStatus::CommandFailed);
        close();
        return;
    }
    downloadFaxItem();
}

ZTFaxModelPtr ZTSyncFaxSession::inboxFaxWithString(const QString &reply) const
{
    const QString serverID = tagValue(reply, "SVRID");
    // A mismatched SVRID is only logged. The fax is always tied to this session's deviceID.
    if (serverID.compare(deviceID(), Qt::CaseInsensitive) != 0)
        ZTLog(QStringLiteral("Server %1 named a fax's server %2; its own ID is used").arg(ZTLogHelper::quotedText(deviceID()), ZTLogHelper::quotedText(serverID.left(32))));
    const QString taskText = tagValue(reply, "TASK").trimmed();
    // A fax already stored under this task is reused with its row, so saveFax updates it instead
    // of inserting a second one.
    if (ZTFaxModelPtr stored = ZTFaxModel::queryFaxWithTaskID(taskText, deviceID()))
        return stored;

    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    const QString callerID = tagValue(reply, "CID");
    // A missing CID or SENDER is stored as an empty string rather than null.
    fax->setCallerID(callerID.isNull() ? QStringLiteral("") : callerID);
    fax->setTaskID(taskText.toLongLong());
    const QString sender = tagValue(reply, "SENDER");
    fax->setSender(sender.isNull() ? QStringLiteral("") : sender);
    fax->setReceiver(tagValue(reply, "RECEIVER"));
    fax->setDeviceHexID(deviceID());
    fax->setLineNumber(tagValue(reply, "LINE"));
    const QString time = tagValue(reply, "TIME");
    // A time before the epoch is clamped to 0 before the cast to an unsigned value.
    if (!time.isEmpty())
        fax->setDateTime(quint64(std::max(0.0, ZTTimeIntervalFromGMTString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
    fax->setRemarks(tagValue(reply, "REMARK"));
    const QString file = tagValue(reply, "FILE");
    // An unusable FILE value gives a null file ID and a log entry. applyFaxItem can later fill the
    // ID in from the item.
    const QString fileID = ZTFaxFiles::checkedFileID(file);
    if (fileID.isNull() && !file.isEmpty())
        ZTLog(QStringLiteral("Server %1 named a fax file %2; the item's file ID is used").arg(ZTLogHelper::quotedText(deviceID()), ZTLogHelper::quotedText(file.left(64))));
    fax->setFileID(fileID);
    fax->setFileName(ZTFaxModel::fileNameFromFileID(fileID));
    const QString status = tagValue(reply, "STATUS_ID");
    // STATUS_ID overrides the status only when present.
    if (!status.isEmpty())
        fax->setStatus(qint32(status.trimmed().toLongLong()));
    fax->checkFileStatus();
    return fax;
}

void ZTSyncFaxSession::downloadFaxItem()
{
    // Asks whether the server has an item for just this task.
    writeString(QStringLiteral("<ACTION>GET_SEND_FAX_STATUS</ACTION><TASK_ID_LIST>%1</TASK_ID_LIST>").arg(m_inboxFax->taskID()),
                kFaxStatusTag);
    readDataWithTag(kFaxStatusTag);
}

void ZTSyncFaxSession::getSendFaxStatusWithData(const QByteArray &data)
{
    const QByteArray bytes = checkStringData(data, kFaxStatusTag);
    if (bytes.isEmpty())
        return;
    const QString reply = ZTData::utf16LittleEndianString(bytes);
    // An OK reply with a positive AMOUNT means item bytes follow, so a return asks for them.
    // Otherwise the fax is saved without an item. A file that is already downloaded is first read
    // back so its TIFF pages can be counted.
    if (tagValue(reply, "FEEDBACK") == QLatin1String("OK") && tagValue(reply, "AMOUNT").trimmed().toLongLong() > 0) {
        sendReturnWithTag(kFaxItemTag);
        return;
    }
    if (m_inboxFax->fileStatus() == ZTFaxModel::FileStatusDownloaded) {
        m_inboxFax->setDataBuffer(m_inboxFax->getFileData());
        m_inboxFax->setTotalPage(ZTTIFFImage::pageCountWithTIFFData(m_inboxFax->dataBuffer()));
    }
    saveFax();
}

void ZTSyncFaxSession::getSendFaxItemData(const QByteArray &data)
{
    m_faxItemDataBuffer.append(data);
    // Reads keep being asked for until a whole item of kSize bytes has arrived. Bytes beyond it
    // are discarded by the clear.
    if (m_faxItemDataBuffer.size() < ZTDeviceFaxItem::kSize) {
        sendReturnWithTag(kFaxItemTag);
        return;
    }
    const QByteArray item = m_faxItemDataBuffer.left(ZTDeviceFaxItem::kSize);
    m_faxItemDataBuffer.clear();
    applyFaxItem(item);
    saveFax();
}

void ZTSyncFaxSession::applyFaxItem(const QByteArray &data)
{
    const std::optional<ZTDeviceFaxItem> item = ZTDeviceFaxItem::fromData(data);
    // Data that does not parse leaves the fax as it was, and it is still saved.
    if (!item)
        return;
    ZTFaxModel &fax = *m_inboxFax;
    fax.setFileName(item->fileName);
    // A server never turns a stored fax back to no status or unread.
    const bool keepsStatus = fax.DBID() > 0 && (item->status == ZTFaxModel::StatusNone || item->status == ZTFaxModel::StatusUnread);
    if (!keepsStatus)
        fax.setStatus(qint32(item->status));
    fax.setTotalPage(item->totalPage);
    fax.setTaskGroup(item->taskGroup);
    fax.setIsPublic(item->isPublic());
    fax.setSpendTime(item->spendTime);
    fax.setLineNumber(item->lineNumberText());
    // Remarks are replaced only by non-empty item remarks, and the file ID from the reply wins
    // over the item's.
    if (!item->remarks.isEmpty())
        fax.setRemarks(item->remarks);
    if (fax.fileID().isEmpty())
        fax.setFileID(item->fileIDText());
}

void ZTSyncFaxSession::saveFax()
{
    const ZTFaxModelPtr fax = m_inboxFax;
    // The row and the advanced task are written together: one commit per fax.
    ZTSQLiteDatabase &database = ZTDAO::DAO().database();
    // The session begins its own transaction only when none is open. Inside an outer transaction,
    // commit and rollback are left to the caller.
    const bool ownTransaction = !database.isInTransaction() && database.beginTransaction();
    // New rows are inserted. If that insert fails, the code falls back to save, and only when save
    // also fails does the fax fail.
    const bool inserted = fax->DBID() <= 0 && fax->insert();
    if (!inserted && !fax->save()) {
        if (ownTransaction)
            database.rollback();
        // The task is not passed while its fax is not stored, so the next
        // synchronisation asks for it again.
        ZTLog(QStringLiteral("Fax %1 of server %2 could not be stored").arg(fax->taskID()).arg(deviceID()));
        performFailureBlock(ZTSessionStatus::CommandFailed);
        close();
        return;
    }
    // The max task ID is written in the same transaction as the fax row. A failed device update is
    // only logged.
    m_deviceRecord->setInboxFaxMaxTaskID(fax->taskID());
    if (!m_deviceRecord->updateWithColumns({QStringLiteral("inboxFaxMaxTaskID")}))
        ZTLog(QStringLiteral("The synchronised task of server %1 was not stored").arg(deviceID()));
    // A failed commit undoes both the fax row and the task.
    if (ownTransaction && !database.commit()) {
        database.rollback();
        ZTLog(QStringLiteral("Fax %1 of server %2 could not be stored").arg(fax->taskID()).arg(deviceID()));
        performFailureBlock(ZTSessionStatus::CommandFailed);
        close();
        return;
    }
    // Only newly inserted faxes go to the manager and raise the unread count. Updated faxes change
    // neither.
    if (inserted) {
        if (const ZTFaxManagerInterfacePtr manager = ZTDAO::DAO().faxManager())
            manager->addNewInboxFax(fax);
        if (!fax->isRead())
            m_deviceRecord->setUnreadInboxFaxCount(m_deviceRecord->unreadInboxFaxCount() + 1);
        ZTObject::postNotificationName(kZTInboxFaxUnreadCountUpdatedNotification);
    }

    // The count drops once per stored fax, and progress reports the first total, what is left, and
    // the fax itself.
    --m_remainingCount;
    if (m_progress)
        m_progress(m_estimatedTotalCount, m_remainingCount, fax);
    // The progress callback may have closed the session, so nothing more is started.
    if (isClosing())
        return;

    // Only new, undeleted faxes are exported. A file on disk is exported at once; otherwise it is
    // downloaded first.
    if (m_config.exportReceivedFax && inserted && !fax->isDeleted()) {
        if (fax->fileExists())
            exportFaxFile();
        else
            downloadFaxFile();
        return;
    }
    // The fax's data buffer is emptied before moving on to the next fax.
    fax->setDataBuffer(QByteArray());
    synchronousFaxIfNeeded();
}

void ZTSyncFaxSession::synchronousFaxIfNeeded()
{
    if (isClosing())
        return;
    // Worked example: a COUNT of 1 leaves 0 after the save, so the run ends with success.
    if (m_remainingCount < 1) {
        performSuccessBlock();
        close();
        return;
    }
    synchronousFax();
}

void ZTSyncFaxSession::downloadFaxFile()
{
    const QString path = m_inboxFax->filePathInTheDevice();
    // Without a path on the server there is nothing to download, so the file is skipped and the
    // synchronisation goes on.
    if (path.isEmpty()) {
        skipFaxFile();
        return;
    }
    writeString(ZTFaxFileDownload::downFileCommand(path), ZTFaxFileDownload::kFileLengthTag);
    readDataWithTag(ZTFaxFileDownload::kFileLengthTag);
}

void ZTSyncFaxSession::getFileLengthWithData(const QByteArray &data)
{
    const QByteArray reply = checkStringData(data, ZTFaxFileDownload::kFileLengthTag);
    if (reply.isEmpty())
        return;
    // A reply without a usable length skips the file rather than failing the synchronisation.
    const std::optional<qint64> length = ZTFaxFileDownload::announcedLength(reply);
    if (!length) {
        skipFaxFile();
        return;
    }
    ZTFaxFileDownload::begin(*m_inboxFax, *length);
    sendReturnWithTag(ZTFaxFileDownload::kFileDataTag);
}

void ZTSyncFaxSession::receivedFileData(const QByteArray &data)
{
    switch (ZTFaxFileDownload::appendBlock(*m_inboxFax, data)) {
    // NeedMore asks for the next block and posts the fax, so views can show download progress.
    case ZTFaxFileDownload::BlockResult::NeedMore:
        sendReturnWithTag(ZTFaxFileDownload::kFileDataTag);
        ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(m_inboxFax));
        break;
    case ZTFaxFileDownload::BlockResult::TooLong:
        // An overlong download is dropped like an interrupted one.
        skipFaxFile();
        break;
    case ZTFaxFileDownload::BlockResult::Complete: {
        // The save callback may come later. QPointer and isClosing stop it from touching a session
        // that is gone or closing.
        QPointer<ZTSyncFaxSession> self(this);
        m_inboxFax->saveFile([self](bool saved) {
            if (!self || self->isClosing())
                return;
            if (saved)
                self->exportFaxFile();
            else
                self->skipFaxFile();
        });
        break;
    }
    }
}

void ZTSyncFaxSession::skipFaxFile()
{
    // The file is given up without failing the run: any partial download is marked failed, and the
    // next fax is asked for.
    dropInterruptedDownload();
    m_inboxFax->setDataBuffer(QByteArray());
    synchronousFaxIfNeeded();
}

void ZTSyncFaxSession::exportFaxFile()
{
    // Without an export path rule or a path, the fax is not exported and the synchronisation goes
    // on.
    const QString path = m_config.exportPathForFax ? m_config.exportPathForFax(m_inboxFax) : QString();
    if (path.isEmpty()) {
        synchronousFaxIfNeeded();
        return;
    }
    // A file that was already on disk is loaded here, because only a fresh download fills the
    // buffer.
    if (m_inboxFax->dataBuffer().isEmpty())
        m_inboxFax->setDataBuffer(m_inboxFax->getFileData());
    const QByteArray tiff = m_inboxFax->dataBuffer();
    // The TIFF bytes go to the exporter, and the fax's buffer is emptied.
    m_inboxFax->setDataBuffer(QByteArray());
    QPointer<ZTSyncFaxSession> self(this);
    auto finished = [self](bool exported) {
        if (!self)
            return;
        // The exporter is released when it finishes. A failed export is only logged, and the
        // synchronisation always continues.
        self->m_export.reset();
        if (!exported)
            ZTLog(QStringLiteral("Automatic export of fax %1 failed").arg(self->m_inboxFax->taskID()));
        self->synchronousFaxIfNeeded();
    };
    // m_export keeps the running export for as long as it runs. PDF or TIFF follows the settings,
    // and TIFF is used for anything that is not PDF.
    m_export = m_config.fileType == ZTReceivedFaxExport::PDF ? ZTFaxExporter::exportPDF(path, tiff, nullptr, finished)
                                                            : ZTFaxExporter::exportTIFF(path, tiff, nullptr, finished);
}

void ZTSyncFaxSession::sendReturnWithTag(long tag)
{
    // The return message acknowledges the last read and asks for the next piece under the same
    // tag.
    writeData(ZTFileTransfer::returnMessage(), tag);
    readDataWithTag(tag);
}

ZTReceivedFaxExport ZTReceivedFaxExport::current()
{
    ZTReceivedFaxExport config;
    const ZTAutomaticExportConfigurePtr settings = ZTAutomaticExportConfigure::sharedConfigured();
    // Without stored settings, the defaults of a fresh ZTReceivedFaxExport are used.
    if (!settings)
        return config;
    config.exportReceivedFax = settings->exportReceivedFax();
    config.fileType = settings->fileTypeForReceived() == ZTAutomaticExportConfigure::FileTypePDF ? PDF : TIFF;
    // The lambda holds the settings pointer, keeping them alive for the whole run. A null fax
    // gives an empty path.
    config.exportPathForFax = [settings](const ZTFaxModelPtr &fax) { return fax ? settings->exportPathForFax(*fax) : QString(); };
    return config;
}
