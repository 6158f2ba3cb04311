/*
 * Keeps the manager's in-memory fax lists and reads them from the Fax table one page at a time.
 * The inbox, outbox (a sending and a finished section), recycle bin and favorites are each ordered
 * newest first. insertFax puts a fax where its list key places it, with one hold per entry, and
 * can offer it to the download or send queue. placeOfFax finds a fax's row and section, and
 * removeFax and indexWithFax build on it. reloadFaxs releases and clears the chosen lists, posts a
 * remove-all notification for each, and loads their first page again through loadMoreFaxToList.
 * Each load posts one insert notification per row, then did-load-more, and no-more when the page
 * is short.
 */
#include "Service/Manager/ZTFaxManager.h"

#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <algorithm>
#include <limits>

namespace {

const QString kFaxTable = QStringLiteral("Fax");

// The list type is wrapped as a quint64, an integer type that listTypeObject accepts.
QVariant listTypeObjectFor(quint64 listType)
{
    return QVariant::fromValue<quint64>(listType);
}

// The place of a fax in a list ordered newest first by `key`: before the
// first entry with a smaller key, after those with an equal one.
template<class Key>
qsizetype insertionIndex(const QList<ZTFaxModelPtr> &list, const ZTFaxModelPtr &fax, Key key)
{
    // The scan is linear. Example: keys [9, 7, 7, 4] and a new key of 7 stop at the 4 and return
    // 3, so the fax goes after both 7s. An empty list gives 0.
    const auto value = key(*fax);
    const auto found =
        std::find_if(list.cbegin(), list.cend(), [&](const ZTFaxModelPtr &entry) { return key(*entry) < value; });
    return found - list.cbegin();
}

// Puts the fax where its key places it, with the list's hold; none when the
// list holds it already.
template<class Key>
std::optional<qsizetype> insertHeld(ZTFaxManagerInterface &manager, QList<ZTFaxModelPtr> &list,
                                    const ZTFaxModelPtr &fax, Key key)
{
    // A fax already present keeps its place and takes no second hold.
    if (list.contains(fax))
        return std::nullopt;
    const qsizetype index = insertionIndex(list, fax, key);
    // Each list entry owns one hold. releaseAndClear gives it back when the list is cleared.
    manager.holdFax(fax);
    list.insert(index, fax);
    return index;
}

// The keys are the receive time for the inbox, the row ID for the outbox, the delete time for the
// recycle bin and the favorite time for favorites.
quint64 inboxKey(const ZTFaxModel &fax)
{
    return fax.dateTime();
}
qint64 outboxKey(const ZTFaxModel &fax)
{
    return fax.DBID();
}
quint64 deletedKey(const ZTFaxModel &fax)
{
    return fax.deleteTime();
}
double favoriteKey(const ZTFaxModel &fax)
{
    return fax.favoriteTime();
}

// The list of the inbox, outbox and recycle bin takes a fax only of an
// active, selected server.
bool ofSelectedDevice(const ZTFaxModel &fax)
{
    // A fax with no device model is never accepted.
    const ZTDeviceModelPtr device = fax.device();
    return device && device->isSelected();
}

void addDeviceCondition(ZTDBConditionList &where, const ZTDeviceModelPtr &device)
{
    // A null device adds no condition, so the query covers every server of the user.
    if (device)
        ZTArray::addCondition(where, QStringLiteral("deviceHexID"), ZTDBCondition::MatchingEqual, device->hexID());
}

} // namespace

std::optional<ZTIndexPath> ZTFaxManager::insertFax(const ZTFaxModelPtr &fax, quint64 listType)
{
    if (!fax)
        return std::nullopt;
    // Each case matches one list type. A combined mask or an unknown value falls to the default
    // and inserts nothing.
    switch (listType) {
    case ListInbox:
        return insertInboxFax(fax);
    case ListOutbox:
        return insertOutboxFax(fax);
    case ListDeleted:
        return insertDeletedFax(fax);
    case ListFavorite:
        return insertFavoriteFax(fax);
    default:
        return std::nullopt;
    }
}

std::optional<ZTIndexPath> ZTFaxManager::insertInboxFax(const ZTFaxModelPtr &fax)
{
    if (!ofSelectedDevice(*fax))
        return std::nullopt;
    const std::optional<qsizetype> index = insertHeld(*this, m_inboxFaxList, fax, inboxKey);
    // Only a newly inserted fax without a downloaded file is offered, and downloadFileWithFax can
    // still refuse it.
    if (index && fax->fileStatus() != ZTFaxModel::FileStatusDownloaded)
        offerToDownloadQueue(fax);
    return index ? std::optional(ZTIndexPath::indexPathForRow(*index, 0)) : std::nullopt;
}

std::optional<ZTIndexPath> ZTFaxManager::insertOutboxFax(const ZTFaxModelPtr &fax)
{
    if (!ofSelectedDevice(*fax))
        return std::nullopt;
    // Finished faxes go to section 1, all others to section 0.
    const bool finished = fax->isFinished();
    const std::optional<qsizetype> index =
        insertHeld(*this, finished ? m_outboxFaxFinishedList : m_outboxFaxSendingList, fax, outboxKey);
    // Only a newly inserted fax that still needs sending is offered to the send queue.
    if (index && fax->needSend())
        offerToSendQueue(fax);
    return index ? std::optional(ZTIndexPath::indexPathForRow(*index, finished ? 1 : 0)) : std::nullopt;
}

std::optional<ZTIndexPath> ZTFaxManager::insertDeletedFax(const ZTFaxModelPtr &fax)
{
    if (!ofSelectedDevice(*fax))
        return std::nullopt;
    const std::optional<qsizetype> index = insertHeld(*this, m_deletedFaxList, fax, deletedKey);
    return index ? std::optional(ZTIndexPath::indexPathForRow(*index, 0)) : std::nullopt;
}

std::optional<ZTIndexPath> ZTFaxManager::insertFavoriteFax(const ZTFaxModelPtr &fax)
{
    // Favorites skip the selected-server check that the other lists make.
    const std::optional<qsizetype> index = insertHeld(*this, m_favoriteFaxList, fax, favoriteKey);
    return index ? std::optional(ZTIndexPath::indexPathForRow(*index, 0)) : std::nullopt;
}

std::optional<ZTFaxManager::Place> ZTFaxManager::placeOfFax(const ZTFaxModelPtr &fax, quint64 listType)
{
    if (!fax)
        return std::nullopt;
    // Each entry pairs a list with the section number its rows report.
    QList<std::pair<QList<ZTFaxModelPtr> *, qint64>> sections;
    switch (listType) {
    case ListInbox:
        sections = {{&m_inboxFaxList, 0}};
        break;
    case ListOutbox:
        sections = {{&m_outboxFaxSendingList, 0}, {&m_outboxFaxFinishedList, 1}};
        break;
    case ListDeleted:
        sections = {{&m_deletedFaxList, 0}};
        break;
    case ListFavorite:
        sections = {{&m_favoriteFaxList, 0}};
        break;
    default:
        return std::nullopt;
    }
    // The outbox searches the sending section before the finished one, and the first match wins.
    for (const auto &[list, section] : std::as_const(sections)) {
        const qsizetype row = list->indexOf(fax);
        if (row >= 0)
            return Place{list, ZTIndexPath::indexPathForRow(row, section)};
    }
    return std::nullopt;
}

std::optional<ZTIndexPath> ZTFaxManager::removeFax(const ZTFaxModelPtr &fax, quint64 listType)
{
    const std::optional<Place> place = placeOfFax(fax, listType);
    if (!place)
        return std::nullopt;
    // The path is taken before the removal, so it names the row the fax held.
    place->list->removeAt(place->path.row);
    return place->path;
}

std::optional<ZTIndexPath> ZTFaxManager::indexWithFax(const ZTFaxModelPtr &fax, quint64 listType) const
{
    // placeOfFax is non-const only because it returns a mutable list pointer. Here it is only
    // read.
    const std::optional<Place> place = const_cast<ZTFaxManager *>(this)->placeOfFax(fax, listType);
    return place ? std::optional<ZTIndexPath>(place->path) : std::nullopt;
}

bool ZTFaxManager::containsFax(const ZTFaxModelPtr &fax, const QList<ZTFaxModelPtr> &list)
{
    // A null fax is never reported as contained.
    return fax && list.contains(fax);
}

void ZTFaxManager::cleanupFaxMap()
{
    // The keys are copied because entries are removed while looping.
    const QList<qint64> keys = m_faxMap.keys();
    for (qint64 key : keys) {
        const ZTFaxModelPtr fax = m_faxMap.value(key);
        // An entry goes when its fax is null or has fewer than one hold left.
        if (!fax || fax->faxRetainCount() < 1)
            m_faxMap.remove(key);
    }
}

void ZTFaxManager::releaseAndClear(QList<ZTFaxModelPtr> &list)
{
    for (const ZTFaxModelPtr &fax : std::as_const(list))
        releaseFax(fax);
    list.clear();
}

void ZTFaxManager::reloadFaxs(quint64 mask)
{
    // Each list type is one bit of the mask. The inbox also resets its new-fax count, last synced
    // fax and page end.
    if (mask & ListInbox) {
        m_newInboxFaxCount = 0;
        m_lastSyncFax.reset();
        releaseAndClear(m_inboxFaxList);
        m_inboxPageEnd.reset();
        ZTObject::postNotificationName(kZTFaxsDidRemoveAllNotification, listTypeObjectFor(ListInbox));
    }
    if (mask & ListOutbox) {
        releaseAndClear(m_outboxFaxSendingList);
        releaseAndClear(m_outboxFaxFinishedList);
        ZTObject::postNotificationName(kZTFaxsDidRemoveAllNotification, listTypeObjectFor(ListOutbox));
    }
    if (mask & ListFavorite) {
        releaseAndClear(m_favoriteFaxList);
        ZTObject::postNotificationName(kZTFaxsDidRemoveAllNotification, listTypeObjectFor(ListFavorite));
    }
    if (mask & ListDeleted) {
        releaseAndClear(m_deletedFaxList);
        m_deletedPageEnd.reset();
        ZTObject::postNotificationName(kZTFaxsDidRemoveAllNotification, listTypeObjectFor(ListDeleted));
    }
    // All chosen lists are cleared before any is reloaded. Loading runs in a fixed order: inbox,
    // outbox, favorites, recycle bin.
    for (quint64 type : {ListInbox, ListOutbox, ListFavorite, ListDeleted}) {
        if (mask & type)
            loadMoreFaxToList(type);
    }
    // Faxes the cleared lists no longer hold leave the map once the reload is done.
    cleanupFaxMap();
}

void ZTFaxManager::loadMoreFaxToList(quint64 listType)
{
    // A zero type posts nothing at all.
    if (listType == 0)
        return;
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    // Without a user, UID 0 is queried.
    const qint64 UID = user ? user->DBID() : 0;
    const QVariant typeObject = listTypeObjectFor(listType);
    ZTObject::postNotificationName(kZTFaxsWillLoadMoreNotification, typeObject);

    const QList<ZTDeviceModelPtr> selected = selectedDevices();
    // With no selected server, nothing is read and both the did-load-more and no-more
    // notifications follow. Favorites are not filtered by server and still load.
    if (listType != ListFavorite && selected.isEmpty()) {
        ZTObject::postNotificationName(kZTFaxsDidLoadMoreNotification, typeObject);
        ZTObject::postNotificationName(kZTFaxsDidNoMoreNotification, typeObject);
        return;
    }
    ZTDeviceManagerInterface *devices = deviceManager();
    // When the manager does not report all servers as selected, the query is limited to the first
    // selected server. Otherwise it covers every server.
    const ZTDeviceModelPtr filter = devices && !devices->isSelectedAll() && !selected.isEmpty() ? selected.first()
                                                                                               : nullptr;

    Page page;
    qsizetype expected = kPageSize;
    QString insertNotification;
    // A page read from a remembered end holds only new rows; one read from
    // the top holds the list again first.
    const auto expectedAfter = [&](const QList<ZTFaxModelPtr> &list, const std::optional<PageEnd> &end) {
        // This is the test readNextPage uses to choose its mode. From the top, a 40-row list
        // expects 40 + kPageSize rows, because readPage returns those 40 again before the new
        // ones.
        const bool fromEnd = !list.isEmpty() && end && end->UID == UID &&
                             end->deviceHexID == (filter ? filter->hexID() : QString());
        return fromEnd ? qsizetype(kPageSize) : list.size() + kPageSize;
    };
    const auto endOf = [&](const Page &rows, qint64 key) {
        // The end records the page's last row and the UID and server filter it was read under. A
        // later read continues from it only when both still match.
        return PageEnd{key, rows.last()->DBID(), UID, filter ? filter->hexID() : QString()};
    };
    switch (listType) {
    case ListInbox:
        expected = expectedAfter(m_inboxFaxList, m_inboxPageEnd);
        page = getMoreInboxFaxWithUID(UID, filter);
        if (!page.isEmpty())
            m_inboxPageEnd = endOf(page, qint64(page.last()->dateTime()));
        insertNotification = kZTInboxFaxInsertNotificaion;
        break;
    case ListOutbox:
        // The outbox always expects one full page.
        page = getMoreOutboxFaxWithUID(UID, filter);
        insertNotification = kZTOutboxFaxInsertNotificaion;
        break;
    case ListDeleted:
        expected = expectedAfter(m_deletedFaxList, m_deletedPageEnd);
        page = getMoreDeletedFaxWithUID(UID, filter);
        if (!page.isEmpty())
            m_deletedPageEnd = endOf(page, qint64(page.last()->deleteTime()));
        insertNotification = kZTDeletedFaxInsertNotificaion;
        break;
    case ListFavorite:
        page = getMoreFavoriteFaxWithUID(UID);
        insertNotification = kZTFavoriteFaxInsertNotificaion;
        break;
    default:
        return;
    }
    // Each row gets its own insert notification, in the order the page holds them.
    for (const ZTFaxModelPtr &fax : std::as_const(page))
        ZTObject::postNotificationName(insertNotification, QVariant::fromValue(fax));
    ZTObject::postNotificationName(kZTFaxsDidLoadMoreNotification, typeObject);
    // A short page ends the paging. Rows that objectWithResultSet turns down also shorten it.
    if (page.size() < expected)
        ZTObject::postNotificationName(kZTFaxsDidNoMoreNotification, typeObject);
}

ZTFaxManager::Page ZTFaxManager::readPage(const ZTDBConditionList &where, const QStringList &order,
                                          qint64 limit) const
{
    Page page;
    std::unique_ptr<ZTSQLiteResultSet> rows =
        ZTDAO::DAO().selectColumns(QStringList(), kFaxTable, where, order, true, limit);
    // A failed query gives an empty page.
    if (!rows)
        return page;
    while (rows->next()) {
        if (ZTFaxModelPtr fax = ZTFaxModel::objectWithResultSet(*rows))
            page << fax;
    }
    rows->close();
    return page;
}

ZTFaxManager::Page ZTFaxManager::getMoreInboxFaxWithUID(qint64 UID, const ZTDeviceModelPtr &device) const
{
    ZTDBConditionList where;
    ZTArray::addCondition(where, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, UID);
    ZTArray::addCondition(where, QStringLiteral("type"), ZTDBCondition::MatchingEqual, 1);
    ZTArray::addCondition(where, QStringLiteral("isDeleted"), ZTDBCondition::MatchingEqual, 0);
    // Inbox rows are those with this UID, type 1 and isDeleted 0, ordered by dateTime then DBID.
    return readNextPage(where, QStringLiteral("dateTime"), m_inboxFaxList, m_inboxPageEnd, UID, device);
}

ZTFaxManager::Page ZTFaxManager::getMoreDeletedFaxWithUID(qint64 UID, const ZTDeviceModelPtr &device) const
{
    ZTDBConditionList where;
    ZTArray::addCondition(where, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, UID);
    ZTArray::addCondition(where, QStringLiteral("isDeleted"), ZTDBCondition::MatchingEqual, 1);
    return readNextPage(where, QStringLiteral("deleteTime"), m_deletedFaxList, m_deletedPageEnd, UID, device);
}

ZTFaxManager::Page ZTFaxManager::readNextPage(ZTDBConditionList where, const QString &keyColumn,
                                              const QList<ZTFaxModelPtr> &list, const std::optional<PageEnd> &end,
                                              qint64 UID, const ZTDeviceModelPtr &device) const
{
    addDeviceCondition(where, device);
    const QStringList order{keyColumn, QStringLiteral("DBID")};
    const QString deviceHexID = device ? device->hexID() : QString();
    // The read starts from the top when the list is empty, no end is stored, or the UID or server
    // filter changed.
    if (list.isEmpty() || !end || end->UID != UID || end->deviceHexID != deviceHexID) {
        // From the top: rows that arrived since the last page shift nothing out.
        return readPage(where, order, list.size() + kPageSize);
    }
    // (key, DBID) < (end.key, end.DBID), written so the key's range bounds
    // the index walk and the tie on the key is settled by DBID.
    ZTArray::addCondition(where, keyColumn, ZTDBCondition::MatchingLessOrEqual, end->key);
    // Example: with the end at (100, 55), the row (100, 54) passes on DBID, (99, 80) passes on
    // key, and (100, 56) is left out.
    ZTDBConditionList after;
    ZTArray::addCondition(after, keyColumn, ZTDBCondition::MatchingLess, end->key);
    ZTArray::addCondition(after, QStringLiteral("DBID"), ZTDBCondition::MatchingLess, end->DBID,
                          ZTDBCondition::OptionOr);
    // The OR group joins the other conditions with AND, so the rows must satisfy both.
    ZTArray::addSubConditions(where, after, ZTDBCondition::OptionAnd);
    return readPage(where, order, kPageSize);
}

ZTFaxManager::Page ZTFaxManager::getMoreFavoriteFaxWithUID(qint64 UID) const
{
    ZTDBConditionList where;
    ZTArray::addCondition(where, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, UID);
    ZTArray::addCondition(where, QStringLiteral("isFavorite"), ZTDBCondition::MatchingEqual, 1);
    // An empty list reads from the top. Otherwise only rows favorited before the last one held are
    // read.
    if (!m_favoriteFaxList.isEmpty())
        ZTArray::addCondition(where, QStringLiteral("favoriteTime"), ZTDBCondition::MatchingLess,
                              m_favoriteFaxList.last()->favoriteTime());
    return readPage(where, {QStringLiteral("favoriteTime")}, kPageSize);
}

ZTFaxManager::Page ZTFaxManager::getMoreOutboxFaxWithUID(qint64 UID, const ZTDeviceModelPtr &device) const
{
    // The maximum stands for "no last row", so DBID < max admits every row.
    constexpr qint64 kNoLastID = std::numeric_limits<qint64>::max();
    const qint64 lastSending = m_outboxFaxSendingList.isEmpty() ? kNoLastID : m_outboxFaxSendingList.last()->DBID();
    Page page = faxListWithLastID(lastSending, device, UID, true, kPageSize);
    // The finished section fills what the sending section leaves. Example: k sending rows bring
    // kPageSize - k finished ones.
    if (page.size() < kPageSize) {
        const qint64 lastFinished =
            m_outboxFaxFinishedList.isEmpty() ? kNoLastID : m_outboxFaxFinishedList.last()->DBID();
        page << faxListWithLastID(lastFinished, device, UID, false, kPageSize - page.size());
    }
    return page;
}

ZTFaxManager::Page ZTFaxManager::faxListWithLastID(qint64 lastID, const ZTDeviceModelPtr &device, qint64 UID,
                                                   bool isSending, qint64 limitCount) const
{
    ZTDBConditionList where;
    ZTArray::addCondition(where, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, UID);
    ZTArray::addCondition(where, QStringLiteral("type"), ZTDBCondition::MatchingEqual, 2);
    ZTArray::addCondition(where, QStringLiteral("isDeleted"), ZTDBCondition::MatchingEqual, 0);
    ZTArray::addCondition(where, QStringLiteral("DBID"), ZTDBCondition::MatchingLess, lastID);
    ZTDBConditionList status;
    // The sending section takes rows whose status is neither 2 nor 1. The finished section takes
    // rows with status 2 or 1, so the two never overlap.
    if (isSending) {
        ZTArray::addCondition(status, QStringLiteral("status"), ZTDBCondition::MatchingNotEqual, 2);
        ZTArray::addCondition(status, QStringLiteral("status"), ZTDBCondition::MatchingNotEqual, 1);
    } else {
        ZTArray::addCondition(status, QStringLiteral("status"), ZTDBCondition::MatchingEqual, 2);
        ZTArray::addCondition(status, QStringLiteral("status"), ZTDBCondition::MatchingEqual, 1,
                              ZTDBCondition::OptionOr);
    }
    ZTArray::addSubConditions(where, status, ZTDBCondition::OptionAnd);
    addDeviceCondition(where, device);
    return readPage(where, {QStringLiteral("DBID")}, limitCount);
}

bool ZTFaxManager::listTypeObject(const QVariant &object, quint64 listType)
{
    // Only integer-typed variants can match. A string or floating-point variant gives false even
    // when its value equals listType.
    switch (object.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return object.toULongLong() == listType;
    default:
        return false;
    }
}

QString ZTFaxManager::stringFromListType(quint64 listType)
{
    switch (listType) {
    case ListInbox:
        return ZTLocalizedString(QStringLiteral("text_inbox"));
    case ListOutbox:
        return ZTLocalizedString(QStringLiteral("text_outbox"));
    case ListDeleted:
        return ZTLocalizedString(QStringLiteral("text_deletebox"));
    case ListFavorite:
        return ZTLocalizedString(QStringLiteral("text_favorites"));
    // An unknown type gives an empty string.
    default:
        return QString();
    }
}

qint64 ZTFaxManager::unreadInboxFaxCount() const
{
    qint64 count = 0;
    // Only selected servers count. Without a device manager the count is 0.
    if (ZTDeviceManagerInterface *devices = deviceManager()) {
        for (const ZTDeviceModelPtr &device : std::as_const(devices->devicesList())) {
            if (device->isSelected())
                count += qint64(device->unreadInboxFaxCount());
        }
    }
    return count;
}

QList<ZTDeviceModelPtr> ZTFaxManager::selectedDevices()
{
    ZTDeviceManagerInterface *devices = deviceManager();
    if (!devices)
        return {};
    // A ZTDeviceManager supplies its own selection. Any other implementation is filtered here by
    // isSelected.
    if (auto *manager = dynamic_cast<ZTDeviceManager *>(devices))
        return manager->getSelectedDeviceList();
    const QList<ZTDeviceModelPtr> &list = devices->devicesList();
    QList<ZTDeviceModelPtr> selected;
    std::copy_if(list.cbegin(), list.cend(), std::back_inserter(selected),
                 [](const ZTDeviceModelPtr &device) { return device->isSelected(); });
    // The selection is never empty while servers exist.
    return selected.isEmpty() ? list : selected;
}
