#pragma once

#include "Database/ZTDBRecord.h"
#include "Imaging/ZTImage.h"
#include "Model/Fax/ZTFaxSendOptions.h"
#include "Model/Manager/ZTFaxManagerInterface.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ZTContactsModel;
class ZTDeviceFaxItem;
class ZTDeviceModel;

// Posted with the fax (a ZTFaxModelPtr) when its row was removed through `remove`.
inline const QString kZTDeletedFaxRemoveNotification = QStringLiteral("kZTDeletedFaxRemoveNotification");

// One fax: a row of the table "Fax" for every fax the account keeps, received
// (inbox) or sent and to be sent (outbox), and a plain object for faxes that
// are only listed (send queue, fax history).
//
// Stored faxes are shared: every load through the table goes through the fax
// manager's identity map (ZTFaxManagerInterface::faxMap), so one row is one
// object while the map holds it. Main thread only.
class ZTFaxModel : public ZTDBRecord<ZTFaxModel>
{
public:
    enum Type : quint64 { TypeInbox = 1, TypeOutbox = 2 };
    // The statuses a fax goes through, shared by the server and every screen.
    enum Status : qint32 {
        StatusNone = 0,
        StatusFailed = 1,
        StatusSent = 2,
        StatusNotSubmitted = 3,
        StatusSubmitting = 4,
        StatusWaiting = 5,
        StatusSending = 6,
        StatusStopped = 7,
        StatusPlanned = 8,
        StatusManual = 9,
        StatusNotReviewed = 10,
        StatusUnread = 11,
        StatusRead = 12,
        StatusReplied = 13,
        StatusForwarded = 14,
        StatusPrinted = 15,
    };
    static constexpr qint32 kStatusCount = 16;
    enum Priority : qint32 { PriorityUnknown = 0, PriorityLow = 1, PriorityDefault = 2, PriorityHigh = 3, PriorityCritical = 4 };
    enum Quality : quint32 { QualityNormal = 1, QualityFine = 2 };
    // State of the local copy of the server's file (memory only).
    enum FileStatus : quint64 { FileStatusNone = 0, FileStatusDownloading = 1, FileStatusDownloadFailed = 2, FileStatusDownloaded = 3 };

    ZTFaxModel() = default;

    // Table.
    static const ZTDBTableSchema &schema();
    static void registerWithDAO();
    // Creates or migrates "Fax", then brings local files of an older layout up to date.
    static bool initTable(ZTDAO &dao);
    // Carries an older table's read flags and file names over (see the .cpp).
    static bool willUpdateTableWithOldColumns(ZTDAO &dao, const ZTDBColumnList &oldColumns,
                                              const ZTDBColumnList &newColumns);
    // The base save columns without "deviceHexID": a saved fax never changes its server.
    static QStringList defaultSaveColumns();
    // The instance the identity map holds for the row's DBID; otherwise a new
    // one, its file state checked, entered into the map (with no hold).
    static ZTFaxModelPtr objectWithResultSet(const ZTSQLiteResultSet &row);

    // Construction.
    static ZTFaxModelPtr inboxFax();
    // An outbox fax to that number and recipient, timed now, with the send
    // options of `option` (none copied when it is null).
    static ZTFaxModelPtr outboxFaxWithFaxNumber(const QString &faxNumber, const QString &recipient,
                                                const ZTFaxModelPtr &option);
    // A new, unsaved fax filled from a device fax item; null when the data is
    // shorter than an item.
    static ZTFaxModelPtr initWithFaxItem(const QByteArray &item);
    static ZTFaxModelPtr initWithFaxItem(const ZTDeviceFaxItem &item);

    // The device fax item.
    // 1 (inbox) or 2 (outbox) by the item's caller ID, public flag and fax
    // number; 0 when the data is shorter than an item.
    static quint64 typeWithFaxItemData(const QByteArray &item);
    // The server's task ID in the item; 0 when the data is shorter than an item.
    static qint64 getTaskIDFromData(const QByteArray &item);
    // Applies a newer item of this fax's server and saves the changed
    // columns. A server never turns a fax back to status 0 or unread. True
    // when at least one column changed and was saved; false for a fax without
    // a row and for data shorter than an item.
    bool updateWithData(const QByteArray &item);
    bool updateWithData(const ZTDeviceFaxItem &item);
    // The item to upload in front of this outbox fax's file; null when the fax
    // number is empty or longer than its slot. A fax without a time is timed
    // now first (in memory only).
    QByteArray faxItemData();

    // Lookups over the logged-in account's rows.
    // Null when none, when the task ID is not a number, or without an account.
    static ZTFaxModelPtr queryFaxWithTaskID(const QString &taskID, const QString &deviceID);
    static qint64 unreadInboxFaxCountWithDeviceID(const QString &deviceID);
    // Removes every row (and local file) of that server; true.
    static bool cleanupFaxWithDeviceID(const QString &deviceID);

    // Texts of the statuses, priorities and qualities (localised on every call).
    static QStringList statusTitles();
    static QStringList priorityTitles();
    static QStringList qualityTitles();
    // The title of the status; out of 0..15 the title of 0.
    static QString stringFromFaxStatus(qint64 status);
    // Null out of 0..15.
    QString getStatusString() const;
    QString getStatusDetailText() const;
    QString getSendingStateDetailText() const;
    QString getStatusImageName() const;
    // Null out of 0..4.
    QString getPriorityString() const;
    // 24-bit RGB.
    quint32 getPriorityColorHexValue() const;
    // "" for anything but 1 and 2.
    QString getQualityString() const;
    QString getDialAttemptString() const;
    QString getDirectionString() const;
    QString getDateTimeString() const;
    QString getDateTimeStringWithFormat(const QString &format) const;
    // dateTime := the GMT text "yyyy-MM-dd HH:mm:ss" (0 when it does not parse).
    void setDateTimeWithGMTDateTimeString(const QString &text);
    QDateTime date() const;

    // The server record among the account's active servers; null otherwise.
    std::shared_ptr<ZTDeviceModel> device() const;
    // The caller of a received fax, the dialled number of a sent one.
    QString getFaxNumber() const;
    QList<std::shared_ptr<ZTContactsModel>> getContacts() const;
    // The matching contacts' names, else the sender (inbox) or receiver.
    QString getContactsNames() const;
    // "names<number>", the number alone without names; "text_unknown" stands for no number.
    QString getTargetContactsTitle() const;
    // The initials shown for the fax; null when there is nothing to show.
    QString getProfilePictureTitle() const;
    std::optional<QColor> getProfilePictureColor() const;

    // Questions the lists and queues ask.
    bool isRead() const { return m_status != StatusNone && m_status != StatusUnread; }
    bool isFinished() const { return m_status == StatusFailed || m_status == StatusSent; }
    bool needSend() const;
    bool needSyncStatus() const;
    bool allowRetrySend() const;
    bool allowPauseSend() const;
    bool allowDelete() const;
    bool allowDistribute() const;

    // Row.
    // The natural key of a fax that is not an outbox fax: account, server,
    // task ID and type. Outbox faxes are found by DBID.
    ZTDBConditionList equalConditions() const override;
    // Removes the row, then the local files no other row uses; false only when
    // the row could not be removed (the files then stay).
    bool removeFromDatabase();
    // removeFromDatabase, then kZTDeletedFaxRemoveNotification with the fax.
    bool remove() override;

    // Send options: copies the ten options and setAsDefaultOption.
    void setOption(const ZTFaxModel &option);

    // Local files: what the record itself needs of them.
    // Brings fileStatus (and a missing page count) up to date with the files.
    void checkFileStatus();
    // Removes the local files when no row of any account uses them any more.
    void removeLocalFilesIfUnused();
    // Converts the files of the older, unencrypted layout.
    static void upgradeToSecurityFaxFileIfNeeded();
    // Legacy server file names and the file IDs inside them.
    static QString fileNameFromFileID(const QString &fileID);
    static QString fileIDFromFileName(const QString &fileName);
    // Upload and download sizes.
    qint64 totalFileLength() const;
    qint64 sentFileLength() const { return m_fileLength; }
    qint64 receivedFileLength() const { return m_dataBuffer.size(); }

    // Local files (layout in ZTFaxFiles): "<base>.fax" the encrypted TIFF,
    // "<base>.thum" the page thumbnails. Paths are null when the server or
    // file ID could leave the fax folders.
    QString noExtensionFaxFilePath() const;
    QString safeFaxFilePath() const;
    QString thumbnailsFilePath() const;
    bool fileExists() const;
    // The TIFF: the fax file decrypted, else the earlier unencrypted file;
    // null when neither is there or the fax file does not decrypt.
    QByteArray getFileData() const;
    // Writes dataBuffer as the fax's files on the shared queue (an outbox fax
    // gets a new file ID and its page count once written). Back on the main
    // thread: fileDownloadCompleted when both files were written, fileStatus
    // 2 for an inbox fax when they were not; then the completion with whether
    // they were. An empty buffer completes at once; a fax released meanwhile
    // calls nothing. The row is not saved.
    void saveFile(std::function<void(bool saved)> completion);
    // Writes the files of a new outbox fax and inserts its row; false (and
    // no row) when the fax is not an outbox fax, the data is empty or a file
    // could not be written.
    bool saveOutboxFaxWithFileData(const QByteArray &data);
    // One file for several outbox faxes (one per recipient): no row is
    // inserted when the file could not be written; true when every row was.
    static bool saveOutboxFaxs(const QList<ZTFaxModelPtr> &faxes, const QByteArray &data);
    static bool saveOutboxFaxFileData(const QByteArray &data, const QString &fileID, QList<QByteArray> *thumbnails);
    static QString newOutboxFaxFileID();
    // Removes a written outbox file that no row was stored for.
    static void removeOutboxFaxFile(const QString &fileID);
    // An inbox fax's file is here: fileStatus 3 and kZTFaxDownloadFileNotification
    // for it and for every other held copy of the same server's task.
    void fileDownloadCompleted();
    // Asks the fax manager to fetch the file again (failed attempts forgiven).
    // When it is queued the fax shows as downloading
    // (kZTInboxFaxReloadNotificaion with the fax) and the answer is true; a
    // refused request leaves the fax as it was.
    bool redownloadFaxFile();
    // Calls back with the fax ID and the page thumbnails, loaded once on the
    // shared queue (a JPEG that does not decode shows kBrokenThumbnailImageName).
    using ThumbnailsBlock = std::function<void(qint64 faxID, const QList<ZTImage> &thumbnails)>;
    static inline const QString kBrokenThumbnailImageName = QStringLiteral("图裂");
    void useThumbnailsWithFaxID(qint64 faxID, ThumbnailsBlock block);
    QList<ZTImage> thumbnails() const { return {}; }
    // Download progress 0..100.
    int getProgressPercent() const;
    QString getProgressString() const;
    // Server-side names of a received fax.
    QString adjustedInboxFileID() const;
    QString filePathInTheDevice() const;

    // Send options and the account's defaults ("FaxOption.json").
    ZTFaxSendOptions sendOptions() const;
    void setSendOptions(const ZTFaxSendOptions &options);
    // A fax holding the account's default options.
    static ZTFaxModelPtr defaultOption();
    ZTFaxModelPtr copyOption() const;
    // Makes these options the account's default (setAsDefaultOption) or
    // drops the default; false when the file could not be changed.
    bool saveOption() const;
    static void encryptFaxsWithFolder(const QString &folder);

    // Stored columns.
    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    qint64 taskID() const { return m_taskID; }
    void setTaskID(qint64 taskID) { m_taskID = taskID; }
    QString sender() const { return m_sender; }
    void setSender(const QString &sender) { m_sender = sender; }
    QString receiver() const { return m_receiver; }
    void setReceiver(const QString &receiver) { m_receiver = receiver; }
    quint64 dateTime() const { return m_dateTime; }
    void setDateTime(quint64 dateTime) { m_dateTime = dateTime; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileID() const { return m_fileID; }
    void setFileID(const QString &fileID) { m_fileID = fileID; }
    QString deviceHexID() const { return m_deviceHexID; }
    void setDeviceHexID(const QString &deviceHexID) { m_deviceHexID = deviceHexID; }
    QString lineNumber() const { return m_lineNumber; }
    void setLineNumber(const QString &lineNumber) { m_lineNumber = lineNumber; }
    bool isFavorite() const { return m_isFavorite; }
    void setIsFavorite(bool isFavorite) { m_isFavorite = isFavorite; }
    double favoriteTime() const { return m_favoriteTime; }
    void setFavoriteTime(double favoriteTime) { m_favoriteTime = favoriteTime; }
    QString favoriteGroup() const { return m_favoriteGroup; }
    void setFavoriteGroup(const QString &favoriteGroup) { m_favoriteGroup = favoriteGroup; }
    bool isDeleted() const { return m_isDeleted; }
    void setIsDeleted(bool isDeleted) { m_isDeleted = isDeleted; }
    quint64 deleteTime() const { return m_deleteTime; }
    void setDeleteTime(quint64 deleteTime) { m_deleteTime = deleteTime; }
    QString callerID() const { return m_callerID; }
    void setCallerID(const QString &callerID) { m_callerID = callerID; }
    QString remarks() const { return m_remarks; }
    void setRemarks(const QString &remarks) { m_remarks = remarks; }
    bool isPublic() const { return m_isPublic; }
    void setIsPublic(bool isPublic) { m_isPublic = isPublic; }
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &phoneNumber) { m_phoneNumber = phoneNumber; }
    qint32 status() const { return m_status; }
    void setStatus(qint32 status) { m_status = status; }
    qint32 priority() const { return m_priority; }
    void setPriority(qint32 priority) { m_priority = priority; }
    qint64 sendedPage() const { return m_sendedPage; }
    void setSendedPage(qint64 sendedPage) { m_sendedPage = sendedPage; }
    qint64 totalDial() const { return m_totalDial; }
    void setTotalDial(qint64 totalDial) { m_totalDial = totalDial; }
    qint64 alreadyDial() const { return m_alreadyDial; }
    void setAlreadyDial(qint64 alreadyDial) { m_alreadyDial = alreadyDial; }
    qint64 dateTimePlan() const { return m_dateTimePlan; }
    void setDateTimePlan(qint64 dateTimePlan) { m_dateTimePlan = dateTimePlan; }
    QString issue() const { return m_issue; }
    void setIssue(const QString &issue) { m_issue = issue; }
    QString reviewer() const { return m_reviewer; }
    void setReviewer(const QString &reviewer) { m_reviewer = reviewer; }
    qint64 sendingPercentage() const { return m_sendingPercentage; }
    void setSendingPercentage(qint64 sendingPercentage) { m_sendingPercentage = sendingPercentage; }
    qint32 sendingState() const { return m_sendingState; }
    void setSendingState(qint32 sendingState) { m_sendingState = sendingState; }
    qint64 sendingBaudrate() const { return m_sendingBaudrate; }
    void setSendingBaudrate(qint64 sendingBaudrate) { m_sendingBaudrate = sendingBaudrate; }
    qint64 dateTimeStop() const { return m_dateTimeStop; }
    void setDateTimeStop(qint64 dateTimeStop) { m_dateTimeStop = dateTimeStop; }
    qint64 timeLimitStart() const { return m_timeLimitStart; }
    void setTimeLimitStart(qint64 timeLimitStart) { m_timeLimitStart = timeLimitStart; }
    qint64 timeLimitEnd() const { return m_timeLimitEnd; }
    void setTimeLimitEnd(qint64 timeLimitEnd) { m_timeLimitEnd = timeLimitEnd; }
    qint64 dialRetryTime() const { return m_dialRetryTime; }
    void setDialRetryTime(qint64 dialRetryTime) { m_dialRetryTime = dialRetryTime; }
    quint32 quality() const { return m_quality; }
    void setQuality(quint32 quality) { m_quality = quality; }
    quint64 spendTime() const { return m_spendTime; }
    void setSpendTime(quint64 spendTime) { m_spendTime = spendTime; }
    bool disableServerHeader() const { return m_disableServerHeader; }
    void setDisableServerHeader(bool disable) { m_disableServerHeader = disable; }
    qint64 taskGroup() const { return m_taskGroup; }
    void setTaskGroup(qint64 taskGroup) { m_taskGroup = taskGroup; }
    bool disableDialPrefix() const { return m_disableDialPrefix; }
    void setDisableDialPrefix(bool disable) { m_disableDialPrefix = disable; }
    qint64 totalPage() const { return m_totalPage; }
    void setTotalPage(qint64 totalPage) { m_totalPage = totalPage; }

    // Memory only.
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isShowMoreContent() const { return m_isShowMoreContent; }
    void setIsShowMoreContent(bool show) { m_isShowMoreContent = show; }
    bool isShowMoreImage() const { return m_isShowMoreImage; }
    void setIsShowMoreImage(bool show) { m_isShowMoreImage = show; }
    double cellHeight() const { return m_cellHeight; }
    void setCellHeight(double height) { m_cellHeight = height; }
    // Page thumbnails once loaded; nullopt until then.
    const std::optional<QList<ZTImage>> &thumbnailCaches() const { return m_thumbnailCaches; }
    void setThumbnailCaches(std::optional<QList<ZTImage>> thumbnails) { m_thumbnailCaches = std::move(thumbnails); }
    // The TIFF being downloaded or uploaded.
    const QByteArray &dataBuffer() const { return m_dataBuffer; }
    QByteArray &dataBuffer() { return m_dataBuffer; }
    void setDataBuffer(const QByteArray &data) { m_dataBuffer = data; }
    // The server's file size while downloading; bytes sent while uploading.
    qint64 fileLength() const { return m_fileLength; }
    void setFileLength(qint64 length) { m_fileLength = length; }
    quint64 fileStatus() const { return m_fileStatus; }
    void setFileStatus(quint64 status) { m_fileStatus = status; }
    qint64 failedCount() const { return m_failedCount; }
    void setFailedCount(qint64 count) { m_failedCount = count; }
    // Holds taken by the fax manager's lists, queues and sessions.
    qint64 faxRetainCount() const { return m_faxRetainCount; }
    void setFaxRetainCount(qint64 count) { m_faxRetainCount = count; }
    // When the server's status was last applied, seconds since 1970.
    double lastSyncStatusTime() const { return m_lastSyncStatusTime; }
    void setLastSyncStatusTime(double time) { m_lastSyncStatusTime = time; }
    bool inTheSendingQueue() const { return m_inTheSendingQueue; }
    void setInTheSendingQueue(bool queued) { m_inTheSendingQueue = queued; }
    bool setAsDefaultOption() const { return m_setAsDefaultOption; }
    void setSetAsDefaultOption(bool isDefault) { m_setAsDefaultOption = isDefault; }
    // Local calendar date "yyyy-MM-dd" of a fax built from a device fax item.
    QString dateString() const { return m_dateString; }
    void setDateString(const QString &date) { m_dateString = date; }

private:
    quint64 m_type = 0;
    qint64 m_taskID = 0;
    QString m_sender;
    QString m_receiver;
    quint64 m_dateTime = 0;
    QString m_fileName;
    QString m_fileID;
    QString m_deviceHexID;
    QString m_lineNumber;
    bool m_isFavorite = false;
    double m_favoriteTime = 0;
    QString m_favoriteGroup;
    bool m_isDeleted = false;
    quint64 m_deleteTime = 0;
    QString m_callerID;
    QString m_remarks;
    bool m_isPublic = false;
    QString m_phoneNumber;
    qint32 m_status = StatusNone;
    qint32 m_priority = 0;
    qint64 m_sendedPage = 0;
    qint64 m_totalDial = 0;
    qint64 m_alreadyDial = 0;
    qint64 m_dateTimePlan = 0;
    QString m_issue;
    QString m_reviewer;
    qint64 m_sendingPercentage = 0;
    qint32 m_sendingState = 0;
    qint64 m_sendingBaudrate = 0;
    qint64 m_dateTimeStop = 0;
    qint64 m_timeLimitStart = 0;
    qint64 m_timeLimitEnd = 0;
    qint64 m_dialRetryTime = 0;
    quint32 m_quality = 0;
    quint64 m_spendTime = 0;
    bool m_disableServerHeader = false;
    qint64 m_taskGroup = 0;
    bool m_disableDialPrefix = false;
    qint64 m_totalPage = 0;

    bool m_selected = false;
    bool m_isShowMoreContent = false;
    bool m_isShowMoreImage = false;
    double m_cellHeight = 0;
    std::optional<QList<ZTImage>> m_thumbnailCaches;
    QByteArray m_dataBuffer;
    qint64 m_fileLength = 0;
    quint64 m_fileStatus = FileStatusNone;
    qint64 m_failedCount = 0;
    qint64 m_faxRetainCount = 0;
    double m_lastSyncStatusTime = 0;
    bool m_inTheSendingQueue = false;
    bool m_setAsDefaultOption = false;
    QString m_dateString;
};

using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;
