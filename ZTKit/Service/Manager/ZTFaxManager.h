#pragma once

#include "Database/ZTDBCondition.h"
#include "Foundation/ZTIndexPath.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Service/Manager/ZTFaxManagerSessions.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ZTTimer;
class ZTDeviceManagerInterface;

// Fax list notifications; the object is the list type as a number.
inline const QString kZTFaxsWillLoadMoreNotification = QStringLiteral("kZTFaxsWillLoadMoreNotification");
inline const QString kZTFaxsDidLoadMoreNotification = QStringLiteral("kZTFaxsDidLoadMoreNotification");
inline const QString kZTFaxsDidNoMoreNotification = QStringLiteral("kZTFaxsDidNoMoreNotification");
inline const QString kZTFaxsDidRemoveAllNotification = QStringLiteral("kZTFaxsDidRemoveAllNotification");
// One per fax of a loaded page, with the fax (ZTFaxModelPtr): the insert
// notifications of ZTFaxListNotifications.h and ZTFaxSessionNotifications.h.

// An upload starts; the object is the fax (ZTFaxModelPtr): the outbox screens redraw its row.
inline const QString kZTOutboxFaxReloadNotificaion = QStringLiteral("kZTOutboxFaxReloadNotificaion");

// Inbox synchronisation; the object is the manager (ZTFaxManager *) or the
// device (ZTDeviceModelPtr) for the two device notifications.
inline const QString kZTFaxManagerWillSyncInboxFaxsNotification =
    QStringLiteral("kZTFaxManagerWillSyncInboxFaxsNotification");
inline const QString kZTFaxManagerDeviceWillSyncInboxFaxsNotification =
    QStringLiteral("kZTFaxManagerDeviceWillSyncInboxFaxsNotification");
inline const QString kZTFaxManagerBeginSyncInboxFaxsNotification =
    QStringLiteral("kZTFaxManagerBeginSyncInboxFaxsNotification");
inline const QString kZTFaxManagerLiveSyncInboxFaxsNotification =
    QStringLiteral("kZTFaxManagerLiveSyncInboxFaxsNotification");
inline const QString kZTFaxManagerDeviceDidSyncInboxFaxsNotification =
    QStringLiteral("kZTFaxManagerDeviceDidSyncInboxFaxsNotification");
inline const QString kZTFaxManagerSyncInboxFaxsCompletedNotification =
    QStringLiteral("kZTFaxManagerSyncInboxFaxsCompletedNotification");

// The fax engine of the logged-in account's session: one instance per session,
// held by ZTDAO (see ZTFaxManager::manager()).
//
// It keeps one ZTFaxModel object per stored fax (`faxMap`, with hold counts),
// the inbox, outbox (sending and finished sections), favourites and recycle
// bin lists that the list screens fill page by page through the insert
// notifications, and a one-second heartbeat that synchronises the inbox of
// every server, one after the other, at most every 30 seconds (measured on a
// monotonic clock from the end of the last run).
//
// Life: make it, hand it to ZTDAO::setFaxManager, start() after the device
// manager started; close() at logout (it cancels the running sessions), then
// drop it. A closed manager is not started again. Main thread only.
class ZTFaxManager : public QObject, public ZTFaxManagerInterface
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // List types; usable as a bit mask.
    enum ListType : quint64 {
        ListInbox = 1,
        ListOutbox = 2,
        ListDeleted = 4,
        ListFavorite = 8,
        ListAll = 15,
    };

    static constexpr std::chrono::seconds kSyncInterval{30};
    static constexpr int kPageSize = 20;

    // Tests give their own sessions and clock.
    explicit ZTFaxManager(ZTFaxManagerSessions sessions = ZTFaxManagerSessions::defaults(),
                          Clock clock = &std::chrono::steady_clock::now, QObject *parent = nullptr);
    ~ZTFaxManager() override;

    // The running session's manager; null when there is none or it is closed.
    static ZTFaxManager *manager();

    // Life.
    void start() override;
    void close() override;
    bool isClose() const { return m_isClose; }
    // One heartbeat step (the timer calls it every second).
    void timeout();

    // Inbox synchronisation.
    void synchronize(int type) override;
    bool isSynchronizing() const { return m_isSynchronizing; }
    int syncType() const { return m_syncType; }
    ZTDeviceModelPtr syncingDevice() const { return m_syncingDevice; }
    qint64 remaining() const { return m_remaining; }
    double syncProgress() const { return m_syncProgress; }
    ZTFaxModelPtr lastSyncFax() const { return m_lastSyncFax; }
    bool allSyncFailed() const { return m_allSyncFailed; }
    // Wall-clock end of the last run, seconds since 1970; 0 before the first.
    double lastSyncTime() const { return m_lastSyncTime; }
    qint64 newInboxFaxCount() const { return m_newInboxFaxCount; }
    void setNewInboxFaxCount(qint64 count) { m_newInboxFaxCount = count; }
    // A synchronisation stored a new received fax: counted until the inbox is reloaded.
    void addNewInboxFax(const ZTFaxModelPtr &fax) override { Q_UNUSED(fax); ++m_newInboxFaxCount; }

    // Identity map: one object per stored fax while the session runs; the
    // holds are taken and given back through holdFax / releaseFax.
    ZTFaxMap &faxMap() override { return m_faxMap; }
    // Drops every fax whose hold count is below 1.
    void cleanupFaxMap();

    // Lists, newest first.
    const QList<ZTFaxModelPtr> &inboxFaxList() const override { return m_inboxFaxList; }
    const QList<ZTFaxModelPtr> &outboxFaxSendingList() const { return m_outboxFaxSendingList; }
    const QList<ZTFaxModelPtr> &outboxFaxFinishedList() const { return m_outboxFaxFinishedList; }
    const QList<ZTFaxModelPtr> &favoriteFaxList() const { return m_favoriteFaxList; }
    const QList<ZTFaxModelPtr> &deletedFaxList() const { return m_deletedFaxList; }

    using ZTFaxManagerInterface::insertFax;
    // Puts the fax into that list where its order puts it (taking one hold)
    // and answers its place; none when the list refuses it or holds it already.
    std::optional<ZTIndexPath> insertFax(const ZTFaxModelPtr &fax, quint64 listType);
    // Takes the fax out (its hold stays) and answers the place it had.
    std::optional<ZTIndexPath> removeFax(const ZTFaxModelPtr &fax, quint64 listType);
    std::optional<ZTIndexPath> indexWithFax(const ZTFaxModelPtr &fax, quint64 listType) const;
    static bool containsFax(const ZTFaxModelPtr &fax, const QList<ZTFaxModelPtr> &list);

    // Reads and announces the next page of a list.
    void loadMoreFaxToList(quint64 listType);
    // Empties the lists of the mask (releasing their holds) and loads their first pages.
    void reloadFaxs(quint64 mask);
    void reloadAllFaxs() { reloadFaxs(ListAll); }
    void reloadInboxFaxs() { reloadFaxs(ListInbox); }

    // Whether a list notification's object names that list type.
    static bool listTypeObject(const QVariant &object, quint64 listType);
    // The localised title of a list type; null for any other value.
    static QString stringFromListType(quint64 listType);
    // The unread received faxes of the selected servers.
    qint64 unreadInboxFaxCount() const;

    // Forgets a server: its queued and running transfers, its faxes in the
    // lists and its rows. Nothing for an empty ID.
    void removeFaxsFormDatabaseWithDeviceID(const QString &deviceID) override;

    // Download queue: one file at a time, the latest request first. Each
    // queued fax has one hold of the queue's. A failed download counts as an
    // attempt (failedCount); a fax is refused after kMaxDownloadAttempts.
    static constexpr qint64 kMaxDownloadAttempts = 4;
    // Queues the fax's file at the front; false when it is refused (automatic
    // export of received faxes, file here or downloading, too many attempts).
    bool downloadFileWithFax(const ZTFaxModelPtr &fax) override;
    // Queues a file again after failed attempts (the count starts over);
    // false when it is refused all the same (automatic export, file here or
    // downloading, manager closed).
    bool redownloadFileWithFax(const ZTFaxModelPtr &fax) override;
    // Starts the download of the first queued fax unless one runs.
    void excuteDownloadFile();
    const QList<ZTFaxModelPtr> &downloadFileQueue() const { return m_downloadFileQueue; }
    bool isFileDownloading() const { return m_fileDownloading; }
    // The fax whose download session runs; null when none runs.
    ZTFaxModelPtr downloadingFax() const { return m_downloadingFax; }

    // Send queue: first in, first out, one upload at a time. Only an outbox
    // fax that needs sending is queued (false for any other, or once closed).
    bool addSendFaxTask(const ZTFaxModelPtr &fax) override;
    bool removeSendFaxTask(const ZTFaxModelPtr &fax);
    void cancelSendingFax(const ZTFaxModelPtr &fax) override;
    // Starts the upload of the first queued fax unless one runs.
    void excuteSendFaxTask();
    // Queues the account's unsent outbox faxes (run by start()).
    void loadNeedSendFaxs();
    const QList<ZTFaxModelPtr> &faxSendingQueue() const { return m_faxSendingQueue; }
    bool isFaxSending() const { return m_faxSending; }
    // The fax whose upload session runs; null when none runs.
    ZTFaxModelPtr sendingFax() const { return m_sendingFax; }

    // Status polling: the inbox faxes on screen are polled once in the next step.
    void setInboxFaxVisibleList(const QList<ZTFaxModelPtr> &faxes) { m_inboxFaxVisibleList = faxes; }
    const QList<ZTFaxModelPtr> &inboxFaxVisibleList() const { return m_inboxFaxVisibleList; }
    // One polling step: the outbox sending section and the visible inbox faxes.
    void synchronizeFaxStatus();

    // Inbox deletion on the servers, one server after another; the deleted
    // faxes go to the recycle bin. One deletion at a time: a new one while
    // one runs is refused (false, no callback).
    using DeleteProgress = std::function<void(qint64 done, qint64 total)>;
    using DeleteCompleted =
        std::function<void(const QList<ZTFaxModelPtr> &deleted, const QList<ZTFaxModelPtr> &failed)>;
    bool deleteInboxFaxes(const QList<ZTFaxModelPtr> &faxes, DeleteProgress progress, DeleteCompleted completed);
    // Stops the running deletion; no callback follows. Deleted faxes stay deleted.
    void cancelDeleteInboxFaxes();
    bool isDeletingInboxFaxes() const { return m_deletion != nullptr; }

private:
    // The running inbox deletion: the faxes of each server by task ID, the
    // servers still to do, and the results of those done.
    struct InboxDeletion
    {
        QList<ZTFaxModelPtr> faxes;
        QHash<QString, QHash<qint64, ZTFaxModelPtr>> faxesByDevice;
        QHash<QString, QList<qint64>> taskIDsByDevice;
        QStringList deviceList;
        QList<ZTFaxModelPtr> successful;
        QList<ZTFaxModelPtr> failed;
        DeleteProgress progress;
        DeleteCompleted completed;
        ZTFaxManagerSessions::Cancel cancelSession;
    };
    using Page = QList<ZTFaxModelPtr>;
    // Where the last page read from the database ended: the next page starts
    // after it (in the list's order, on its index) instead of counting rows
    // from the top. Kept only for the account and server filter it was read
    // with.
    struct PageEnd
    {
        qint64 key = 0;
        qint64 DBID = 0;
        qint64 UID = 0;
        QString deviceHexID;
    };

    static ZTDeviceManagerInterface *deviceManager();
    static QList<ZTDeviceModelPtr> selectedDevices();

    void excuteSynchronize();
    void scheduleNextSynchronizeStep();
    void finishSynchronize();
    void cancelSynchronizeSession();

    // The other heartbeat steps: the download and send queues.
    void stepDownloadQueue();
    void stepSendQueue();
    void downloadEnded(const ZTFaxModelPtr &fax, bool failed);
    void leaveQueuedDownloadsToExport();
    void sendEnded(const ZTFaxModelPtr &fax);
    void cancelDownloadSession();
    void cancelSendSession();
    void clearQueues();
    void deleteNextDeviceFaxList();
    void clearDeleteInboxFaxesSession();

    // Where the download and send queues take the faxes the lists offer them.
    void offerToDownloadQueue(const ZTFaxModelPtr &fax);
    void offerToSendQueue(const ZTFaxModelPtr &fax);

    std::optional<ZTIndexPath> insertInboxFax(const ZTFaxModelPtr &fax);
    std::optional<ZTIndexPath> insertOutboxFax(const ZTFaxModelPtr &fax);
    std::optional<ZTIndexPath> insertDeletedFax(const ZTFaxModelPtr &fax);
    std::optional<ZTIndexPath> insertFavoriteFax(const ZTFaxModelPtr &fax);
    void releaseAndClear(QList<ZTFaxModelPtr> &list);
    // The list (and section) of that type that holds the fax, and its place there.
    struct Place
    {
        QList<ZTFaxModelPtr> *list;
        ZTIndexPath path;
    };
    std::optional<Place> placeOfFax(const ZTFaxModelPtr &fax, quint64 listType);

    // Reads rows of "Fax" newest first through the identity map; a failed query is an empty page.
    Page readPage(const ZTDBConditionList &where, const QStringList &order, qint64 limit) const;
    Page getMoreInboxFaxWithUID(qint64 UID, const ZTDeviceModelPtr &device) const;
    Page getMoreDeletedFaxWithUID(qint64 UID, const ZTDeviceModelPtr &device) const;
    // The rows of `where` in `keyColumn`, DBID order (newest first) that
    // follow those already in `list`: after `end` when it was read with the
    // same filter, else the list's length plus a page from the top.
    Page readNextPage(ZTDBConditionList where, const QString &keyColumn, const QList<ZTFaxModelPtr> &list,
                      const std::optional<PageEnd> &end, qint64 UID, const ZTDeviceModelPtr &device) const;
    Page getMoreFavoriteFaxWithUID(qint64 UID) const;
    Page getMoreOutboxFaxWithUID(qint64 UID, const ZTDeviceModelPtr &device) const;
    Page faxListWithLastID(qint64 lastID, const ZTDeviceModelPtr &device, qint64 UID, bool isSending,
                           qint64 limitCount) const;

    ZTFaxManagerSessions m_sessions;
    Clock m_clock;
    std::shared_ptr<ZTTimer> m_timer;
    bool m_isClose = false;

    bool m_isSynchronizing = false;
    int m_syncType = SynchronizeAutomatically;
    ZTDeviceModelPtr m_syncingDevice;
    qint64 m_remaining = 0;
    double m_syncProgress = 0;
    ZTFaxModelPtr m_lastSyncFax;
    bool m_allSyncFailed = false;
    double m_lastSyncTime = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastSyncEnded;
    qint64 m_newInboxFaxCount = 0;
    ZTFaxManagerSessions::Cancel m_cancelSyncSession;
    quint64 m_syncSessionGeneration = 0;

    QList<ZTFaxModelPtr> m_downloadFileQueue;
    bool m_fileDownloading = false;
    ZTFaxModelPtr m_downloadingFax;
    ZTFaxManagerSessions::Cancel m_cancelDownloadSession;
    quint64 m_downloadGeneration = 0;

    QList<ZTFaxModelPtr> m_faxSendingQueue;
    QHash<qint64, ZTFaxModelPtr> m_faxSendingMap;
    bool m_faxSending = false;
    ZTFaxModelPtr m_sendingFax;
    ZTFaxManagerSessions::Cancel m_cancelSendSession;
    quint64 m_sendGeneration = 0;

    QList<ZTFaxModelPtr> m_inboxFaxVisibleList;

    std::unique_ptr<InboxDeletion> m_deletion;
    quint64 m_deletionGeneration = 0;

    ZTFaxMap m_faxMap;
    QList<ZTFaxModelPtr> m_inboxFaxList;
    QList<ZTFaxModelPtr> m_outboxFaxSendingList;
    QList<ZTFaxModelPtr> m_outboxFaxFinishedList;
    QList<ZTFaxModelPtr> m_favoriteFaxList;
    QList<ZTFaxModelPtr> m_deletedFaxList;
    std::optional<PageEnd> m_inboxPageEnd;
    std::optional<PageEnd> m_deletedPageEnd;
};
