/*
 * Applies a fax's state changes in one common order: check the fax and its type, change the model,
 * save only the touched columns when the fax has a row (DBID not 0), roll the model back if that
 * save fails, then post the notices the lists react to. Changes the server must accept first go
 * through the modify-status, send-command and delete sessions. Their callbacks hold the fax weakly
 * and change the fax only in the success path. The anonymous helpers keep the table and column
 * names, and wrap completion, failure and posting.
 */
#include "Network/Fax/ZTFaxStateChanges.h"

#include "Database/ZTDAO.h"
#include "Database/ZTDBCondition.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Network/Fax/ZTDeleteFaxSession.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Fax/ZTFaxSessionSupport.h"
#include "Network/Fax/ZTModifyStatusSession.h"
#include "Network/Fax/ZTSendFaxCommandSession.h"

#include <QDateTime>

namespace {

// Names of the "Fax" table and its columns, shared by the direct DAO updates and by the column
// lists given to updateWithColumns, so both address the same columns.
const QString kFaxStateChangesTable = QStringLiteral("Fax");
const QString kFaxStateChangesStatus = QStringLiteral("status");
const QString kRemarks = QStringLiteral("remarks");
const QString kIsDeleted = QStringLiteral("isDeleted");
const QString kDeleteTime = QStringLiteral("deleteTime");
const QString kIsFavorite = QStringLiteral("isFavorite");

using Completion = ZTFaxStateChanges::Completion;

void post(const QString &name, const ZTFaxModelPtr &fax)
{
    ZTFaxSession::postWithFax(name, fax);
}

// The completion is called only when one was given; the default message is a null QString, which
// is what every success passes.
void complete(const Completion &completion, bool success, const QString &message = QString())
{
    if (completion)
        completion(success, message);
}

// The text of CommandFailed, used for every refusal and every failed local save in this file.
QString commandFailedMessage()
{
    return ZTDeviceModel::stringFromStatus(ZTSessionStatus::CommandFailed);
}

qint64 faxStateChangesNowInSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

ZTFaxManagerInterface *faxManager()
{
    return ZTDAO::DAO().faxManager().get();
}

// A session failure for the fax's completion, while the fax lives.
ZTDeviceSession::FailureBlock failureFor(const std::weak_ptr<ZTFaxModel> &weakFax, const Completion &completion)
{
    // The completion is captured by value and the fax weakly, so a server answer that arrives
    // after the fax is gone calls nothing. The status code is dropped and only the message is
    // passed on.
    return [weakFax, completion](int, const QString &message) {
        if (weakFax.lock())
            complete(completion, false, message);
    };
}

// A null and an empty group differ here, unlike with QString's operator==. Example: a null group
// and "" compare equal with ==, but their isNull differs, so this returns false and the change is
// made.
bool sameGroup(const QString &a, const QString &b)
{
    return a.isNull() == b.isNull() && a == b;
}

} // namespace

void ZTFaxStateChanges::markAllAsRead()
{
    ZTDAO &dao = ZTDAO::DAO();
    const ZTUserModelPtr user = dao.user();
    if (!user)
        return;
    // The update is limited to this account's inbox rows that are still unread, so rows in any
    // other status keep it.
    ZTDBConditionList where;
    ZTArray::addCondition(where, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, user->DBID());
    ZTArray::addCondition(where, QStringLiteral("type"), ZTDBCondition::MatchingEqual, qint64(ZTFaxModel::TypeInbox));
    ZTArray::addCondition(where, kFaxStateChangesStatus, ZTDBCondition::MatchingEqual,
                          qint64(ZTFaxModel::StatusUnread));
    // One bulk update covers all rows; when it fails, nothing in memory changes and no notice is
    // posted.
    if (!dao.updateValuesMap({{kFaxStateChangesStatus, qint64(ZTFaxModel::StatusRead)}}, kFaxStateChangesTable, where))
        return;

    // Models already loaded are not touched by the table update, so the inbox list is changed
    // separately; a missing manager gives an empty list.
    const QList<ZTFaxModelPtr> inbox = faxManager() ? faxManager()->inboxFaxList() : QList<ZTFaxModelPtr>();
    for (const ZTFaxModelPtr &fax : inbox) {
        if (!fax->isRead())
            fax->setStatus(ZTFaxModel::StatusRead);
    }
    // Every inbox fax gets a status notice, including those that were already read.
    for (const ZTFaxModelPtr &fax : inbox)
        post(kZTFaxStatusChangedNotificaion, fax);
    // The count drops to zero on every server of the manager, not only on those with unread faxes;
    // one unread-count notice then follows.
    if (const ZTDeviceManagerInterfacePtr devices = dao.deviceManager()) {
        for (const ZTDeviceModelPtr &device : std::as_const(devices->devicesList()))
            device->setUnreadInboxFaxCount(0);
    }
    ZTObject::postNotificationName(kZTInboxFaxUnreadCountUpdatedNotification);
}

void ZTFaxStateChanges::modifyReadStatus(const ZTFaxModelPtr &fax, bool read, Completion completion)
{
    // A missing fax, a non-inbox fax or an unchanged read state counts as success, so callers need
    // no checks of their own.
    if (!fax || fax->type() != ZTFaxModel::TypeInbox || fax->isRead() == read) {
        complete(completion, true);
        return;
    }
    // The previous status restores the model when the save fails; a fax without a row is changed
    // in memory only.
    const qint32 previous = fax->status();
    const qint32 status = read ? ZTFaxModel::StatusRead : ZTFaxModel::StatusUnread;
    fax->setStatus(status);
    if (fax->DBID() != 0 && !fax->updateWithColumns({kFaxStateChangesStatus})) {
        fax->setStatus(previous);
        complete(completion, false, commandFailedMessage());
        return;
    }
    // The local change is posted before the server is asked; a server success then sets and saves
    // the same status again in the four-argument modifyStatus.
    post(kZTFaxStatusChangedNotificaion, fax);
    modifyStatus(fax, status, std::move(completion));
}

void ZTFaxStateChanges::modifyStatus(const ZTFaxModelPtr &fax, qint32 status, Completion completion)
{
    if (!fax || fax->type() != ZTFaxModel::TypeInbox)
        return;
    // A null remark becomes empty, so there is a base to append to. Example: remarks "ok", status
    // replied and user name U give "ok U " followed by the localized text_replied.
    QString remarks = fax->remarks().isNull() ? QStringLiteral("") : fax->remarks();
    // Only replied and printed add text; any other status leaves the key null and the remarks
    // unchanged. A missing device gives an empty user name, which leaves two spaces.
    const QString key = status == ZTFaxModel::StatusReplied   ? QStringLiteral("text_replied")
                        : status == ZTFaxModel::StatusPrinted ? QStringLiteral("text_printed")
                                                              : QString();
    if (!key.isNull()) {
        const ZTDeviceModelPtr device = fax->device();
        remarks += QStringLiteral(" %1 %2").arg(device ? device->userName() : QString(), ZTLocalizedString(key));
    }
    modifyStatus(fax, status, remarks, std::move(completion));
}

void ZTFaxStateChanges::modifyRemarks(const ZTFaxModelPtr &fax, const QString &remarks, Completion completion)
{
    if (!fax)
        return;
    // The current status is sent, so only the remarks change, except that an unread inbox fax is
    // moved to read.
    qint32 status = fax->status();
    // Writing remarks on an unread fax means it was read.
    if (fax->type() == ZTFaxModel::TypeInbox && !fax->isRead())
        status = ZTFaxModel::StatusRead;
    modifyStatus(fax, status, remarks, std::move(completion));
}

void ZTFaxStateChanges::modifyStatus(const ZTFaxModelPtr &fax, qint32 status, const QString &remarks,
                                     Completion completion)
{
    if (!fax)
        return;
    // An outbox fax's own status is sent and written back on success, so only its remarks can
    // change.
    if (fax->type() == ZTFaxModel::TypeOutbox)
        status = fax->status();
    const std::weak_ptr<ZTFaxModel> weakFax = fax;
    // Nothing changes locally until the server agrees; status and remarks are captured by value
    // for the later answer.
    ZTModifyStatusSession::modifyFaxWithTaskID(
        fax->taskID(), fax->deviceHexID(), status, remarks,
        [weakFax, status, remarks, completion] {
            const ZTFaxModelPtr fax = weakFax.lock();
            if (!fax)
                return;
            // The previous values restore the model when the row cannot be saved, so memory and
            // table stay the same.
            const qint32 previousStatus = fax->status();
            const QString previousRemarks = fax->remarks();
            fax->setStatus(status);
            fax->setRemarks(remarks);
            if (fax->DBID() != 0 && !fax->updateWithColumns({kFaxStateChangesStatus, kRemarks})) {
                fax->setStatus(previousStatus);
                fax->setRemarks(previousRemarks);
                complete(completion, false, commandFailedMessage());
                return;
            }
            post(kZTFaxStatusChangedNotificaion, fax);
            complete(completion, true);
        },
        failureFor(weakFax, completion));
}

void ZTFaxStateChanges::replyed(const ZTFaxModelPtr &fax)
{
    modifyStatus(fax, ZTFaxModel::StatusReplied, Completion());
}

void ZTFaxStateChanges::printed(const ZTFaxModelPtr &fax)
{
    modifyStatus(fax, ZTFaxModel::StatusPrinted, Completion());
}

void ZTFaxStateChanges::modifyFavoriteStatus(const ZTFaxModelPtr &fax, bool isFavorite)
{
    modifyFavoriteStatus(fax, isFavorite, QString());
}

void ZTFaxStateChanges::modifyFavoriteStatus(const ZTFaxModelPtr &fax, bool isFavorite, const QString &group)
{
    // Nothing is done when both the flag and the group already match.
    if (!fax || (fax->isFavorite() == isFavorite && sameGroup(fax->favoriteGroup(), group)))
        return;
    const bool wasFavorite = fax->isFavorite();
    const QString previousGroup = fax->favoriteGroup();
    // All four previous values are kept so that one failed save undoes every field set below.
    const double previousTime = fax->favoriteTime();
    const qint32 previousStatus = fax->status();
    fax->setIsFavorite(isFavorite);
    fax->setFavoriteGroup(isFavorite ? group : QString());
    // The favourite time is now in whole seconds, stored as a double; removing a favourite zeroes
    // the time and clears the group.
    fax->setFavoriteTime(isFavorite ? double(faxStateChangesNowInSeconds()) : 0);
    QStringList columns = {kIsFavorite, QStringLiteral("favoriteGroup"), QStringLiteral("favoriteTime")};
    // Keeping a fax means it was read (the server is not told).
    if (isFavorite && !fax->isRead()) {
        fax->setStatus(ZTFaxModel::StatusRead);
        columns << kFaxStateChangesStatus;
    }
    // A fax without a row is changed in memory only; a failed save returns after the rollback,
    // without any notice.
    if (fax->DBID() != 0 && !fax->updateWithColumns(columns)) {
        fax->setIsFavorite(wasFavorite);
        fax->setFavoriteGroup(previousGroup);
        fax->setFavoriteTime(previousTime);
        fax->setStatus(previousStatus);
        return;
    }
    post(kZTFaxStatusChangedNotificaion, fax);
    // The status notice redraws the fax; the second notice moves it into or out of the favourite
    // lists.
    post(isFavorite ? kZTFavoriteFaxInsertNotificaion : kZTFavoriteFaxRemoveNotification, fax);
}

void ZTFaxStateChanges::retrySend(const ZTFaxModelPtr &fax, Completion completion)
{
    // A fax that cannot be retried is reported as success, not as an error.
    if (!fax || fax->type() != ZTFaxModel::TypeOutbox || !fax->allowRetrySend()) {
        complete(completion, true);
        return;
    }
    // Any send under way for this fax in the fax manager is cancelled before either retry path.
    if (ZTFaxManagerInterface *manager = faxManager())
        manager->cancelSendingFax(fax);
    // Task ID 0 means the server never accepted the fax, so it is uploaded again instead of being
    // resent by the server.
    if (fax->taskID() == 0) {
        const bool queued = retryUpload(fax);
        complete(completion, queued, queued ? QString() : commandFailedMessage());
        return;
    }
    // A fax with a task but no server record cannot reach its server, so the text of
    // ConnectionFailed is reported.
    if (!fax->device()) {
        complete(completion, false, ZTDeviceModel::stringFromStatus(ZTSessionStatus::ConnectionFailed));
        return;
    }
    const std::weak_ptr<ZTFaxModel> weakFax = fax;
    ZTSendFaxCommandSession::retrySendFax(
        fax,
        [weakFax, completion] {
            if (weakFax.lock())
                complete(completion, true);
        },
        failureFor(weakFax, completion));
}

bool ZTFaxStateChanges::retryUpload(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return false;
    // The status becomes NotSubmitted and the date becomes now; the save result is not checked, so
    // the retry goes ahead either way.
    fax->setStatus(ZTFaxModel::StatusNotSubmitted);
    fax->setDateTime(quint64(faxStateChangesNowInSeconds()));
    fax->updateWithColumns({kFaxStateChangesStatus, QStringLiteral("dateTime")});
    // Queued before the lists hear of it: a list that inserts a fax still to
    // be sent queues it too, and the retry's own request would then find it
    // queued and report a failure.
    ZTFaxManagerInterface *manager = faxManager();
    // A missing manager counts as not queued; the notices are posted in both cases.
    const bool queued = manager && manager->addSendFaxTask(fax);
    // Removing and then inserting lets each outbox list place the fax again under its new date.
    post(kZTOutboxFaxRemoveNotification, fax);
    post(kZTOutboxFaxInsertNotificaion, fax);
    return queued;
}

void ZTFaxStateChanges::pauseSend(const ZTFaxModelPtr &fax, Completion completion)
{
    if (!fax || fax->type() != ZTFaxModel::TypeOutbox || !fax->allowPauseSend()) {
        complete(completion, true);
        return;
    }
    if (ZTFaxManagerInterface *manager = faxManager())
        manager->cancelSendingFax(fax);
    // Shared by both paths: marks the fax Stopped, saves the status and posts it; the save result
    // is not checked.
    const auto stop = [](const ZTFaxModelPtr &stopped) {
        stopped->setStatus(ZTFaxModel::StatusStopped);
        stopped->updateWithColumns({kFaxStateChangesStatus});
        post(kZTFaxStatusChangedNotificaion, stopped);
    };
    // Without a server task there is nothing to stop on the server, so the fax is stopped at once.
    if (fax->taskID() == 0) {
        stop(fax);
        complete(completion, true);
        return;
    }
    const std::weak_ptr<ZTFaxModel> weakFax = fax;
    ZTSendFaxCommandSession::pauseSendFax(
        fax,
        [weakFax, completion, stop] {
            if (const ZTFaxModelPtr paused = weakFax.lock()) {
                stop(paused);
                complete(completion, true);
            }
        },
        failureFor(weakFax, completion));
}

void ZTFaxStateChanges::deleteFromDevice(const ZTFaxModelPtr &fax, Completion completion)
{
    // Refusals report failure with the CommandFailed text; a fax that is still uploading or
    // sending is refused here before any other step.
    if (!fax || !fax->allowDelete() || isBeingSent(*fax)) {
        complete(completion, false, commandFailedMessage());
        return;
    }
    // Only a non-outbox fax with a server task, not yet in the recycle bin, is deleted on the
    // server first (not permanently); it goes to the recycle bin once the server agrees.
    if (fax->taskID() != 0 && fax->type() != ZTFaxModel::TypeOutbox && !fax->isDeleted()) {
        const std::weak_ptr<ZTFaxModel> weakFax = fax;
        ZTDeleteFaxSession::deleteFaxWithTaskID(
            fax->taskID(), fax->deviceHexID(), false,
            [weakFax, completion] {
                if (const ZTFaxModelPtr deleted = weakFax.lock())
                    complete(completion, deleteWithPermanently(deleted, false));
            },
            failureFor(weakFax, completion));
        return;
    }
    // Handled locally at once: isDeleted chooses removal for good over the recycle bin, and the
    // result of that step is the success passed on.
    complete(completion, deleteWithPermanently(fax, fax->isDeleted()));
}

bool ZTFaxStateChanges::deleteWithPermanently(const ZTFaxModelPtr &fax, bool permanently)
{
    // A fax without a row has nothing to delete, which counts as success.
    if (!fax || fax->DBID() == 0)
        return true;
    return permanently ? fax->remove() : markAsDeleted(fax);
}

void ZTFaxStateChanges::deleteFromHistory(const ZTFaxModelPtr &fax, Completion completion)
{
    if (!fax)
        return;
    // Posted before the request; if the fax still exists when the server answers, a deleted,
    // not-allowed or failed notice follows.
    post(kZTFaxWillDeletePermanentlyNotification, fax);
    const std::weak_ptr<ZTFaxModel> weakFax = fax;
    ZTDeleteFaxSession::deleteFaxWithTaskID(
        fax->taskID(), fax->deviceHexID(), true,
        [weakFax, completion] {
            if (const ZTFaxModelPtr deleted = weakFax.lock()) {
                post(kZTFaxDeletedPermanentlyNotification, deleted);
                complete(completion, true);
            }
        },
        [weakFax, completion](int status, const QString &message) {
            const ZTFaxModelPtr fax = weakFax.lock();
            if (!fax)
                return;
            // FaxNotRemoved gets its own notice, separate from other failures; in both cases the
            // server's message goes to the completion.
            post(status == ZTSessionStatus::FaxNotRemoved ? kZTFaxNotAllowDeletePermanentlyNotification
                                                          : kZTFaxDeletePermanentlyFailedNotification,
                 fax);
            complete(completion, false, message);
        });
}

bool ZTFaxStateChanges::markAsDeleted(const ZTFaxModelPtr &fax)
{
    if (!fax || fax->DBID() == 0)
        return true;
    // A fax on its way stays in the outbox until the server has finished with it.
    if (isBeingSent(*fax))
        return false;
    // Read before the update, because isFavorite is cleared below and this value decides the
    // favourite notice.
    const bool wasFavorite = fax->isFavorite();
    const quint64 deleteTime = quint64(faxStateChangesNowInSeconds());
    // All three columns are written in one update and the model changes only after it succeeds, so
    // a failure leaves both as they were.
    const QVariantMap values = {{kIsDeleted, 1}, {kDeleteTime, qint64(deleteTime)}, {kIsFavorite, 0}};
    if (!ZTDAO::DAO().updateValuesMap(values, kFaxStateChangesTable, fax->conditionsWithID()))
        return false;
    fax->setIsDeleted(true);
    fax->setDeleteTime(deleteTime);
    fax->setIsFavorite(false);
    // The fax leaves its inbox or outbox list, then the favourites if it was one, and then joins
    // the deleted list.
    post(fax->type() == ZTFaxModel::TypeInbox ? kZTInboxFaxRemoveNotification : kZTOutboxFaxRemoveNotification, fax);
    if (wasFavorite)
        post(kZTFavoriteFaxRemoveNotification, fax);
    post(kZTDeletedFaxInsertNotificaion, fax);
    return true;
}

bool ZTFaxStateChanges::restore(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return false;
    // Only isDeleted and deleteTime are reset; isFavorite stays 0, so a restored fax does not
    // return to the favourites.
    const QVariantMap values = {{kIsDeleted, 0}, {kDeleteTime, 0}};
    if (!ZTDAO::DAO().updateValuesMap(values, kFaxStateChangesTable, fax->conditionsWithID()))
        return false;
    fax->setIsDeleted(false);
    fax->setDeleteTime(0);
    post(kZTDeletedFaxRemoveNotification, fax);
    post(fax->type() == ZTFaxModel::TypeInbox ? kZTInboxFaxInsertNotificaion : kZTOutboxFaxInsertNotificaion, fax);
    return true;
}

bool ZTFaxStateChanges::isBeingSent(const ZTFaxModel &fax)
{
    // Submitting and Sending both count, so an outbox fax that is still uploading is treated like
    // one being sent.
    return fax.type() == ZTFaxModel::TypeOutbox &&
           (fax.status() == ZTFaxModel::StatusSending || fax.status() == ZTFaxModel::StatusSubmitting);
}
