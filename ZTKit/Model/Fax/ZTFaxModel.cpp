/*
 * Maps a fax to a row of the "Fax" table and gives it its behaviour: the column schema, the
 * indexes and a one-time migration from an older layout, conversion from and to the server's fax
 * item, lookups by task and by server, and the texts, icons and colours the lists show. When a fax
 * manager exists, rows read from the database go through it, so one DBID yields the one shared
 * object it holds. Server updates are applied through updateValue and written with
 * saveUpdatedColumns. Removing a row also removes the fax's unused local files, and remove() then
 * posts the deleted-list notification.
 */
#include "Model/Fax/ZTFaxModel.h"

#include "Expand/Color/ZTColor.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTDeviceFaxItem.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/User/ZTUserModel.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace {

// Column names shared by the queries, conditions and migration SQL below; "DBID", "UID", "isRead"
// and "imageID" are used by name even though the schema lists none of them.
const QString kFaxModelTable = QStringLiteral("Fax");
const QString kDBID = QStringLiteral("DBID");
const QString kUID = QStringLiteral("UID");
const QString kType = QStringLiteral("type");
const QString kTaskID = QStringLiteral("taskID");
const QString kDeviceHexID = QStringLiteral("deviceHexID");
const QString kStatus = QStringLiteral("status");
const QString kFileName = QStringLiteral("fileName");
const QString kFileID = QStringLiteral("fileID");
const QString kTotalPage = QStringLiteral("totalPage");
const QString kIsRead = QStringLiteral("isRead");
const QString kImageID = QStringLiteral("imageID");

// The localisation keys of a status's list title and detail line, and the name of its icon.
struct StatusEntry
{
    const char *title;
    const char *detail;
    const char *icon;
};

// Indexed by status.
constexpr std::array<StatusEntry, ZTFaxModel::kStatusCount> kStatusTable{{
    {"text_unknown", "text_unsubmitted_fax", "ic_no_commit"},
    {"text_status_failed", "text_failed", "ic_send_fax_failed"},
    {"text_status_success", "text_success", "ic_send_fax_success"},
    {"text_unsubmitted_fax", "text_unsubmitted_fax", "ic_no_commit"},
    {"text_submitting", "text_submitting", "ic_commiting"},
    {"text_waiting", "text_waiting", "ic_send_fax_queue"},
    {"text_sending_fax", "text_sending_fax", "ic_sending_fax"},
    {"text_stopped", "text_stopped", "ic_stoped"},
    {"text_status_plan", "text_success", "ic_send_fax_success"},
    {"text_status_manual", "text_success", "ic_send_fax_success"},
    {"text_status_unreview", "text_success", "ic_send_fax_success"},
    {"text_status_unread", "text_success", "ic_send_fax_success"},
    {"text_status_readed", "text_success", "ic_send_fax_success"},
    {"text_replied", "text_success", "ic_send_fax_success"},
    {"text_forwarded", "text_success", "ic_send_fax_success"},
    {"text_printed", "text_success", "ic_send_fax_success"},
}};
// Indexed by priority value, 0 to 4; getPriorityString returns null outside that range.
constexpr std::array<const char *, 5> kPriorityKeys{"text_unknown", "text_low", "text_default", "text_high",
                                                   "text_critical"};
// Indexed by quality minus one, as getQualityString reads it.
constexpr std::array<const char *, 2> kQualityKeys{"text_normal", "text_fine"};

bool isKnownStatus(qint64 status)
{
    // Guards every kStatusTable lookup, since the table is indexed directly by status and has
    // exactly kStatusCount entries.
    return status >= 0 && status < ZTFaxModel::kStatusCount;
}

QStringList localized(const auto &keys)
{
    // The titles come out in the order of the keys, so a title's index is the same as its key's
    // index in the table.
    QStringList titles;
    for (const char *key : keys)
        titles << ZTLocalizedString(QString::fromLatin1(key));
    return titles;
}

QString withPercent(const QString &text, double percent)
{
    // Clamps to 0 to 100 and prints without decimals: a percent of 60.0 gives "<text> | 60%", and
    // 130 gives "<text> | 100%".
    return QStringLiteral("%1 | %2%").arg(text).arg(std::clamp(percent, 0.0, 100.0), 0, 'f', 0);
}

qint64 currentUserID()
{
    // Gives 0 when no user is signed in; the callers below treat 0 as no account and return early.
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    return user ? user->DBID() : 0;
}

quint64 nowInSeconds()
{
    return quint64(QDateTime::currentSecsSinceEpoch());
}

// A stored timestamp as an instant of the item; none for 0 and earlier.
QDateTime instantOrNone(qint64 seconds)
{
    return seconds > 0 ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC) : QDateTime();
}

// The GMT time of day of a window end; none (midnight in the item) for 0 and earlier.
QTime timeOfDayOrNone(qint64 seconds)
{
    return seconds > 0 ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).time() : QTime();
}

} // namespace

const ZTDBTableSchema &ZTFaxModel::schema()
{
    using C = ZTDBColumn;
    using F = ZTFaxModel;
    // Built once on the first call. Each column pairs a stored name and type with the getter and
    // setter used to read and write it; deviceHexID is listed here even though defaultSaveColumns
    // leaves it out.
    static const ZTDBTableSchema schema =
        ZTDBSchemaBuilder<F>(kFaxModelTable)
            .column(kType, C::DataTypeInteger, &F::type, &F::setType)
            .column(kTaskID, C::DataTypeInteger, &F::taskID, &F::setTaskID)
            .column(QStringLiteral("sender"), C::DataTypeText, &F::sender, &F::setSender)
            .column(QStringLiteral("receiver"), C::DataTypeText, &F::receiver, &F::setReceiver)
            .column(QStringLiteral("dateTime"), C::DataTypeInteger, &F::dateTime, &F::setDateTime)
            .column(kFileName, C::DataTypeText, &F::fileName, &F::setFileName)
            .column(kFileID, C::DataTypeText, &F::fileID, &F::setFileID)
            .column(kDeviceHexID, C::DataTypeText, &F::deviceHexID, &F::setDeviceHexID)
            .column(QStringLiteral("lineNumber"), C::DataTypeText, &F::lineNumber, &F::setLineNumber)
            .column(QStringLiteral("isFavorite"), C::DataTypeInteger, &F::isFavorite, &F::setIsFavorite)
            .column(QStringLiteral("favoriteTime"), C::DataTypeReal, &F::favoriteTime, &F::setFavoriteTime)
            .column(QStringLiteral("favoriteGroup"), C::DataTypeText, &F::favoriteGroup, &F::setFavoriteGroup)
            .column(QStringLiteral("isDeleted"), C::DataTypeInteger, &F::isDeleted, &F::setIsDeleted)
            .column(QStringLiteral("deleteTime"), C::DataTypeInteger, &F::deleteTime, &F::setDeleteTime)
            .column(QStringLiteral("callerID"), C::DataTypeText, &F::callerID, &F::setCallerID)
            .column(QStringLiteral("remarks"), C::DataTypeText, &F::remarks, &F::setRemarks)
            .column(QStringLiteral("isPublic"), C::DataTypeInteger, &F::isPublic, &F::setIsPublic)
            .column(QStringLiteral("phoneNumber"), C::DataTypeText, &F::phoneNumber, &F::setPhoneNumber)
            .column(kStatus, C::DataTypeInteger, &F::status, &F::setStatus)
            .column(QStringLiteral("priority"), C::DataTypeInteger, &F::priority, &F::setPriority)
            .column(QStringLiteral("sendedPage"), C::DataTypeInteger, &F::sendedPage, &F::setSendedPage)
            .column(QStringLiteral("totalDial"), C::DataTypeInteger, &F::totalDial, &F::setTotalDial)
            .column(QStringLiteral("alreadyDial"), C::DataTypeInteger, &F::alreadyDial, &F::setAlreadyDial)
            .column(QStringLiteral("dateTimePlan"), C::DataTypeInteger, &F::dateTimePlan, &F::setDateTimePlan)
            .column(QStringLiteral("issue"), C::DataTypeText, &F::issue, &F::setIssue)
            .column(QStringLiteral("reviewer"), C::DataTypeText, &F::reviewer, &F::setReviewer)
            .column(QStringLiteral("sendingPercentage"), C::DataTypeInteger, &F::sendingPercentage,
                    &F::setSendingPercentage)
            .column(QStringLiteral("sendingState"), C::DataTypeInteger, &F::sendingState, &F::setSendingState)
            .column(QStringLiteral("sendingBaudrate"), C::DataTypeInteger, &F::sendingBaudrate, &F::setSendingBaudrate)
            .column(QStringLiteral("dateTimeStop"), C::DataTypeInteger, &F::dateTimeStop, &F::setDateTimeStop)
            .column(QStringLiteral("timeLimitStart"), C::DataTypeInteger, &F::timeLimitStart, &F::setTimeLimitStart)
            .column(QStringLiteral("timeLimitEnd"), C::DataTypeInteger, &F::timeLimitEnd, &F::setTimeLimitEnd)
            .column(QStringLiteral("dialRetryTime"), C::DataTypeInteger, &F::dialRetryTime, &F::setDialRetryTime)
            .column(QStringLiteral("quality"), C::DataTypeInteger, &F::quality, &F::setQuality)
            .column(QStringLiteral("spendTime"), C::DataTypeInteger, &F::spendTime, &F::setSpendTime)
            .column(QStringLiteral("disableServerHeader"), C::DataTypeInteger, &F::disableServerHeader,
                    &F::setDisableServerHeader)
            .column(QStringLiteral("taskGroup"), C::DataTypeInteger, &F::taskGroup, &F::setTaskGroup)
            .column(QStringLiteral("disableDialPrefix"), C::DataTypeInteger, &F::disableDialPrefix,
                    &F::setDisableDialPrefix)
            .column(kTotalPage, C::DataTypeInteger, &F::totalPage, &F::setTotalPage)
            .build();
    return schema;
}

namespace {

// The lookups and list pages read a few rows of a table that grows to
// hundreds of thousands: a received fax by its natural key (on every stored
// fax of a synchronisation), and each list newest first.
bool createFaxIndexes(ZTDAO &dao)
{
    // IF NOT EXISTS lets these run on every start; each index begins with UID, matching the
    // per-account conditions of the lookups.
    static const char *const statements[] = {
        "CREATE INDEX IF NOT EXISTS Fax_task ON Fax (UID, taskID, type);",
        "CREATE INDEX IF NOT EXISTS Fax_list ON Fax (UID, type, isDeleted, dateTime, DBID);",
        "CREATE INDEX IF NOT EXISTS Fax_device_list ON Fax (UID, type, isDeleted, deviceHexID, dateTime, DBID);",
        "CREATE INDEX IF NOT EXISTS Fax_deleted ON Fax (UID, isDeleted, deleteTime, DBID);",
        "CREATE INDEX IF NOT EXISTS Fax_favorite ON Fax (UID, isFavorite, favoriteTime);",
    };
    for (const char *statement : statements) {
        // The first failing statement stops the loop and fails table set-up.
        if (!dao.database().executeUpdate(QString::fromLatin1(statement)))
            return false;
    }
    return true;
}

} // namespace

void ZTFaxModel::registerWithDAO()
{
    // The DAO calls initTable when it sets up this table.
    ZTDAO::registerTableSetUp(kFaxModelTable, &ZTFaxModel::initTable);
}

bool ZTFaxModel::initTable(ZTDAO &dao)
{
    MigrationHooks hooks;
    // Passes the old and new column lists to the data migration before the table is rebuilt.
    hooks.willUpdate = [&dao](const ZTDBColumnList &oldColumns, const ZTDBColumnList &newColumns) {
        return willUpdateTableWithOldColumns(dao, oldColumns, newColumns);
    };
    hooks.updateIfOldColumnsMoreThanNewColumns = updateIfOldColumnsMoreThanNewColumns();
    // Order matters: the table and its migration come first, then indexes on the final columns,
    // and the file layout upgrade runs only once the table is ready; any failure returns before
    // the files are touched.
    if (!ZTDBModel::initTableWithName(dao, databaseTableName(), databaseColumns(), hooks))
        return false;
    if (!createFaxIndexes(dao))
        return false;
    upgradeToSecurityFaxFileIfNeeded();
    return true;
}

// The older layout kept a read flag beside the status and the file name of a
// sent fax in a separate "FaxImage" table; both move into the fax row before
// the table is rebuilt. A step that fails is logged and the rebuild goes on.
bool ZTFaxModel::willUpdateTableWithOldColumns(ZTDAO &dao, const ZTDBColumnList &oldColumns,
                                               const ZTDBColumnList &newColumns)
{
    // Runs only for the older layout, with isRead and imageID before and totalPage after; any
    // other column change passes through untouched.
    if (!ZTArray::containsDBColumnWithName(oldColumns, kIsRead) ||
        !ZTArray::containsDBColumnWithName(oldColumns, kImageID) ||
        !ZTArray::containsDBColumnWithName(newColumns, kTotalPage))
        return true;
    ZTSQLiteDatabase &database = dao.database();
    const auto logFailure = [&database](const QString &step) {
        ZTLogWithInfo(QStringLiteral("Fax table migration: %1 failed: %2").arg(step, database.lastErrorMessage()),
                      ZT_LOG_POSITION);
    };
    // Whether the old table already had fileID decides which column receives the names and which
    // SELECT is valid below.
    const bool hadFileID = ZTArray::containsDBColumnWithName(oldColumns, kFileID);

    // A fax marked read that still had no status becomes StatusRead, so the read flag survives the
    // loss of the isRead column.
    if (!database.executeUpdate(QStringLiteral("UPDATE Fax SET status=? WHERE isRead=? AND status=?;"),
                                {qint64(StatusRead), qint64(1), qint64(StatusNone)}))
        logFailure(QStringLiteral("read flags"));

    // Names of sent faxes go to fileID when the old table had that column, otherwise to fileName.
    const QString imageColumn = hadFileID ? kFileID : kFileName;
    if (dao.tableAlreadyExisted(QStringLiteral("FaxImage"))) {
        auto images = database.executeQuery(
            QStringLiteral("SELECT FaxImage.fileName,Fax.DBID FROM Fax INNER JOIN FaxImage ON Fax.imageID = "
                           "FaxImage.DBID AND Fax.type = 2;"));
        if (!images)
            logFailure(QStringLiteral("image names"));
        while (images && images->next()) {
            const QString sql = QStringLiteral("UPDATE Fax SET %1=? WHERE DBID=?;").arg(imageColumn);
            if (!database.executeUpdate(sql, {images->stringForColumn(kFileName), images->longLongIntForColumn(kDBID)}))
                logFailure(QStringLiteral("image name"));
        }
    }

    const QString inboxColumns = hadFileID ? QStringLiteral("DBID,fileName,fileID") : QStringLiteral("DBID,fileName");
    auto inbox = database.executeQuery(QStringLiteral("SELECT %1 FROM Fax WHERE type=?;").arg(inboxColumns),
                                       {qint64(TypeInbox)});
    if (!inbox)
        logFailure(QStringLiteral("inbox names"));
    while (inbox && inbox->next()) {
        const QString storedName = inbox->stringForColumn(kFileName);
        const QString storedID = hadFileID ? inbox->stringForColumn(kFileID) : QString();
        // Rows that already have both a name and an ID are kept; the others get both derived from
        // whichever one they have.
        if (!storedName.isEmpty() && !storedID.isEmpty())
            continue;
        // Example: the name "\SDMEM\FaxFiles\1a\2b.tif" with no ID gives the ID "1a2b", and the
        // name is then rebuilt from that ID; with both empty the ID stays empty and a null name is
        // written.
        const QString fileID = storedID.isEmpty() ? fileIDFromFileName(storedName) : storedID;
        const QString name = fileNameFromFileID(fileID);
        const qint64 DBID = inbox->longLongIntForColumn(kDBID);
        const bool updated =
            hadFileID ? database.executeUpdate(QStringLiteral("UPDATE Fax SET fileName=?, fileID=? WHERE DBID=?;"),
                                               {name, fileID, DBID})
                      : database.executeUpdate(QStringLiteral("UPDATE Fax SET fileName=? WHERE DBID=?;"), {name, DBID});
        if (!updated)
            logFailure(QStringLiteral("inbox name"));
    }
    // Always true: each failed step has been logged, and the rebuild is not held back by it.
    return true;
}

QStringList ZTFaxModel::defaultSaveColumns()
{
    QStringList names = ZTDBRecord<ZTFaxModel>::defaultSaveColumns();
    // With deviceHexID left out of the default list, a save that uses the defaults does not write
    // the row's stored server ID.
    names.removeAll(kDeviceHexID);
    return names;
}

ZTFaxModelPtr ZTFaxModel::objectWithResultSet(const ZTSQLiteResultSet &row)
{
    ZTFaxManagerInterfacePtr manager = ZTDAO::DAO().faxManager();
    if (manager) {
        // A row that is already loaded returns the manager's object, whose in-memory state takes
        // precedence over the row just read.
        if (ZTFaxModelPtr held = manager->faxWithDBID(row.longLongIntForColumn(kDBID)))
            return held;
    }
    ZTFaxModelPtr fax = ZTDBRecord<ZTFaxModel>::objectWithResultSet(row);
    // checkFileStatus runs only for a newly built object, before the manager shares it.
    fax->checkFileStatus();
    if (manager)
        manager->insertFax(fax);
    return fax;
}

ZTFaxModelPtr ZTFaxModel::inboxFax()
{
    auto fax = std::make_shared<ZTFaxModel>();
    fax->setType(TypeInbox);
    return fax;
}

ZTFaxModelPtr ZTFaxModel::outboxFaxWithFaxNumber(const QString &faxNumber, const QString &recipient,
                                                 const ZTFaxModelPtr &option)
{
    auto fax = std::make_shared<ZTFaxModel>();
    fax->setType(TypeOutbox);
    fax->setPhoneNumber(faxNumber);
    fax->setReceiver(recipient);
    // Stamped with the current time in seconds; an option fax, when given, supplies only its send
    // options through setOption.
    fax->setDateTime(nowInSeconds());
    if (option)
        fax->setOption(*option);
    return fax;
}

ZTFaxModelPtr ZTFaxModel::initWithFaxItem(const QByteArray &item)
{
    const std::optional<ZTDeviceFaxItem> parsed = ZTDeviceFaxItem::fromData(item);
    // Null when the data does not parse as a fax item.
    return parsed ? initWithFaxItem(*parsed) : nullptr;
}

ZTFaxModelPtr ZTFaxModel::initWithFaxItem(const ZTDeviceFaxItem &item)
{
    auto fax = std::make_shared<ZTFaxModel>();
    fax->setType(item.type());
    fax->setTaskID(item.taskID);
    fax->setSendingPercentage(item.sendingPercentage);
    fax->setSendingBaudrate(item.sendingBaudrate);
    fax->setAlreadyDial(item.alreadyDial);
    fax->setTotalDial(item.totalDial);
    fax->setSendingState(item.sendingState);
    fax->setSendedPage(item.sendedPage);
    fax->setTotalPage(item.totalPage);
    fax->setTaskGroup(item.taskGroup);
    fax->setStatus(qint32(item.status));
    fax->setPriority(qint32(item.priority));
    fax->setQuality(item.quality);
    fax->setSpendTime(item.spendTime);
    fax->setIsPublic(item.isPublic());
    fax->setLineNumber(item.lineNumberText());
    fax->setIssue(item.issue);
    fax->setFileName(item.fileName);
    fax->setSender(item.sender);
    fax->setReceiver(item.receiver);
    fax->setCallerID(item.callerID);
    fax->setPhoneNumber(item.phoneNumber);
    fax->setRemarks(item.remarks);
    fax->setFileID(item.fileIDText());
    fax->setDeviceHexID(item.deviceHexID());
    // Item times before 1970 (an unset record) read as no time.
    fax->setDateTime(quint64(std::max<qint64>(item.timestamp(), 0)));
    fax->setDateString(item.dateString());
    return fax;
}

quint64 ZTFaxModel::typeWithFaxItemData(const QByteArray &item)
{
    const std::optional<ZTDeviceFaxItem> parsed = ZTDeviceFaxItem::fromData(item);
    // Gives 0 when the data does not parse.
    return parsed ? quint64(parsed->type()) : 0;
}

qint64 ZTFaxModel::getTaskIDFromData(const QByteArray &item)
{
    const std::optional<ZTDeviceFaxItem> parsed = ZTDeviceFaxItem::fromData(item);
    // Gives 0 when the data does not parse.
    return parsed ? qint64(parsed->taskID) : 0;
}

bool ZTFaxModel::updateWithData(const QByteArray &item)
{
    const std::optional<ZTDeviceFaxItem> parsed = ZTDeviceFaxItem::fromData(item);
    return parsed && updateWithData(*parsed);
}

bool ZTFaxModel::updateWithData(const ZTDeviceFaxItem &item)
{
    // Only a stored fax (DBID not 0) is updated, since the changes are saved straight back to its
    // row.
    if (DBID() == 0)
        return false;
    // Sending progress is taken only for faxes this client sends.
    if (m_type == TypeOutbox) {
        updateValue(qint64(item.sendingPercentage), QStringLiteral("sendingPercentage"));
        updateValue(qint64(item.alreadyDial), QStringLiteral("alreadyDial"));
        updateValue(qint64(item.sendingState), QStringLiteral("sendingState"));
        updateValue(qint64(item.sendedPage), QStringLiteral("sendedPage"));
        updateValue(qint64(item.sendingBaudrate), QStringLiteral("sendingBaudrate"));
        updateValue(qint64(item.spendTime), QStringLiteral("spendTime"));
    }
    updateValue(qint64(item.totalPage), kTotalPage);
    updateValue(item.lineNumberText(), QStringLiteral("lineNumber"));
    // A server never turns a fax back to no status or to unread: the user's
    // reading is the client's to keep.
    if (item.status != quint32(StatusNone) && item.status != quint32(StatusUnread))
        updateValue(qint64(qint32(item.status)), kStatus);
    // The server's issue text is taken only while the fax's status is failed.
    if (m_status == StatusFailed)
        updateValue(item.issue, QStringLiteral("issue"));
    // The name and file ID are filled in once and never overwritten; an outbox fax never takes its
    // file ID from the server.
    if (m_fileName.isEmpty())
        updateValue(item.fileName, kFileName);
    if (m_fileID.isEmpty() && m_type != TypeOutbox)
        updateValue(item.fileIDText(), kFileID);
    updateValue(item.remarks, QStringLiteral("remarks"));
    // A received fax keeps the time it arrived with.
    if (m_type != TypeInbox)
        updateValue(qint64(std::max<qint64>(item.timestamp(), 0)), QStringLiteral("dateTime"));
    // Returns false when no updateValue call recorded a column, and nothing is then written.
    if (updatedColumns().isEmpty())
        return false;
    return saveUpdatedColumns();
}

QByteArray ZTFaxModel::faxItemData()
{
    ZTDeviceFaxItem item;
    item.status = quint32(m_status);
    item.totalPage = quint32(m_totalPage);
    item.priority = quint32(m_priority);
    item.quality = m_quality;
    item.disableServerHeader = m_disableServerHeader;
    item.disableDialPrefix = m_disableDialPrefix;
    item.spendTime = quint32(m_spendTime);
    item.dateTimePlan = instantOrNone(m_dateTimePlan);
    item.dateTimeStop = instantOrNone(m_dateTimeStop);
    // The sending window is set only when either end is stored: for example, a start of 0 and an
    // end of 3600 give a null start and 01:00 GMT as the end.
    if (m_timeLimitStart != 0 || m_timeLimitEnd != 0) {
        item.timeLimitStart = timeOfDayOrNone(m_timeLimitStart);
        item.timeLimitEnd = timeOfDayOrNone(m_timeLimitEnd);
    }
    // A fax with no time gets the present one, and the model keeps it too, so the item and the
    // model agree.
    if (m_dateTime == 0)
        m_dateTime = nowInSeconds();
    item.dateTime = instantOrNone(qint64(m_dateTime));
    item.dialRetryTime = quint32(m_dialRetryTime);
    item.totalDial = quint32(m_totalDial);
    item.phoneNumber = m_phoneNumber;
    item.receiver = m_receiver;
    item.sender = m_sender;
    return item.faxItemData();
}

ZTFaxModelPtr ZTFaxModel::queryFaxWithTaskID(const QString &taskID, const QString &deviceID)
{
    const qint64 userID = currentUserID();
    bool isNumber = false;
    // The task ID is trimmed and must parse completely: " 42 " gives 42, while "4a" makes the
    // method return null.
    const qint64 task = taskID.trimmed().toLongLong(&isNumber);
    if (userID == 0 || !isNumber)
        return nullptr;
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, kTaskID, ZTDBCondition::MatchingEqual, task);
    // The server ID is matched exactly here, unlike in equalConditions, which ignores case.
    ZTArray::addCondition(conditions, kDeviceHexID, ZTDBCondition::MatchingEqual, deviceID);
    ZTArray::addCondition(conditions, kUID, ZTDBCondition::MatchingEqual, userID);
    auto rows = ZTDAO::DAO().selectColumns({}, kFaxModelTable, conditions, {}, false, 1);
    return rows && rows->next() ? objectWithResultSet(*rows) : nullptr;
}

qint64 ZTFaxModel::unreadInboxFaxCountWithDeviceID(const QString &deviceID)
{
    const qint64 userID = currentUserID();
    if (userID == 0)
        return 0;
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, kUID, ZTDBCondition::MatchingEqual, userID);
    ZTArray::addCondition(conditions, kType, ZTDBCondition::MatchingEqual, qint64(TypeInbox));
    ZTArray::addCondition(conditions, kDeviceHexID, ZTDBCondition::MatchingEqual, deviceID);
    // Unread is read from the stored status StatusUnread, not from a separate flag.
    ZTArray::addCondition(conditions, kStatus, ZTDBCondition::MatchingEqual, qint64(StatusUnread));
    return qint64(ZTDAO::DAO().countWithTable(kFaxModelTable, conditions));
}

bool ZTFaxModel::cleanupFaxWithDeviceID(const QString &deviceID)
{
    const qint64 userID = currentUserID();
    // Without an account nothing is deleted, and true is returned.
    if (userID == 0)
        return true;
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, kUID, ZTDBCondition::MatchingEqual, userID);
    ZTArray::addCondition(conditions, kDeviceHexID, ZTDBCondition::MatchingEqual, deviceID);
    QList<ZTFaxModelPtr> faxes;
    auto rows = ZTDAO::DAO().selectAllFromTable(kFaxModelTable, conditions);
    while (rows && rows->next())
        faxes << ZTDBRecord<ZTFaxModel>::objectWithResultSet(*rows);
    // The result set is released before any row is removed, so no delete runs while the query is
    // still open.
    rows.reset();
    for (const ZTFaxModelPtr &fax : std::as_const(faxes))
        fax->removeFromDatabase();
    return true;
}

QStringList ZTFaxModel::statusTitles()
{
    QStringList titles;
    for (const StatusEntry &entry : kStatusTable)
        titles << ZTLocalizedString(QString::fromLatin1(entry.title));
    return titles;
}

QStringList ZTFaxModel::priorityTitles()
{
    return localized(kPriorityKeys);
}

QStringList ZTFaxModel::qualityTitles()
{
    return localized(kQualityKeys);
}

QString ZTFaxModel::stringFromFaxStatus(qint64 status)
{
    // An unknown status shows the StatusNone title, unlike getStatusString, which returns null for
    // it.
    return ZTLocalizedString(QString::fromLatin1(kStatusTable[isKnownStatus(status) ? status : StatusNone].title));
}

QString ZTFaxModel::getStatusString() const
{
    return isKnownStatus(m_status) ? stringFromFaxStatus(m_status) : QString();
}

QString ZTFaxModel::getStatusDetailText() const
{
    if (m_status == StatusSubmitting) {
        const QString text = ZTLocalizedString(QStringLiteral("text_submitting"));
        const qint64 sent = sentFileLength();
        const qint64 total = totalFileLength();
        // Example: 512 of 2048 bytes sent gives "<text> | 25%"; when either length is 0, only the
        // text is shown.
        return sent != 0 && total != 0 ? withPercent(text, double(sent) / double(total) * 100.0) : text;
    }
    if (m_status == StatusSending)
        return getSendingStateDetailText();
    // Unknown statuses fall back to the success detail.
    const char *key = isKnownStatus(m_status) ? kStatusTable[m_status].detail : "text_success";
    return ZTLocalizedString(QString::fromLatin1(key));
}

QString ZTFaxModel::getSendingStateDetailText() const
{
    const QString text = ZTLocalizedString(QStringLiteral("text_sending_fax"));
    // Without a page count, or with no page under way, only the text is shown.
    if (m_totalPage == 0 || m_sendedPage == 0)
        return text;
    // Pages already sent count in full, the current one by its own percentage.
    const float total = float(m_totalPage);
    // Example: with 4 pages and page 3 at 40%, the result is 40/4 + 2/4 × 100 = 10 + 50 = 60%.
    const float percent = float(m_sendingPercentage) / total + float(m_sendedPage - 1) / total * 100.0f;
    return withPercent(text, double(percent));
}

QString ZTFaxModel::getStatusImageName() const
{
    // An unknown status shows the success icon.
    return QString::fromLatin1(isKnownStatus(m_status) ? kStatusTable[m_status].icon : "ic_send_fax_success");
}

QString ZTFaxModel::getPriorityString() const
{
    if (m_priority < 0 || m_priority >= qint32(kPriorityKeys.size()))
        return QString();
    return ZTLocalizedString(QString::fromLatin1(kPriorityKeys[m_priority]));
}

quint32 ZTFaxModel::getPriorityColorHexValue() const
{
    // Low and unknown priorities share the grey; each value is a 24-bit colour without alpha.
    switch (m_priority) {
    case PriorityDefault:
        return 0x6DB4FF;
    case PriorityHigh:
        return 0xFF9057;
    case PriorityCritical:
        return 0xFB403E;
    default:
        return 0xC3C5CB;
    }
}

QString ZTFaxModel::getQualityString() const
{
    // Only the two known qualities have a title; any other value gives an empty, non-null string.
    if (m_quality == QualityNormal || m_quality == QualityFine)
        return ZTLocalizedString(QString::fromLatin1(kQualityKeys[m_quality - 1]));
    return QStringLiteral("");
}

QString ZTFaxModel::getDialAttemptString() const
{
    // Example: 2 of 3 dial attempts gives "2/3".
    return QStringLiteral("%1/%2").arg(m_alreadyDial).arg(m_totalDial);
}

QString ZTFaxModel::getDirectionString() const
{
    // Every type other than inbox reads as sent.
    return ZTLocalizedString(m_type == TypeInbox ? QStringLiteral("text_receive") : QStringLiteral("action_send"));
}

QString ZTFaxModel::getDateTimeString() const
{
    return getDateTimeStringWithFormat(ZTShortDateTimeFormat());
}

QString ZTFaxModel::getDateTimeStringWithFormat(const QString &format) const
{
    const ZTDateFormatter *formatter = ZTDateFormatterWithFormat(format);
    // Null when no formatter exists for the format.
    return formatter ? formatter->stringFromDate(date()) : QString();
}

void ZTFaxModel::setDateTimeWithGMTDateTimeString(const QString &text)
{
    // Negative intervals are clamped to 0, which date() then shows as the epoch.
    m_dateTime = quint64(std::max<qint64>(qint64(ZTTimeIntervalFromGMTDateTimeString(text)), 0));
}

QDateTime ZTFaxModel::date() const
{
    // Gives local time from the stored seconds.
    return QDateTime::fromSecsSinceEpoch(qint64(m_dateTime));
}

std::shared_ptr<ZTDeviceModel> ZTFaxModel::device() const
{
    ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    // Null without a manager or a server ID; otherwise the device map's entry, which is null for a
    // server not in the map.
    if (!manager || m_deviceHexID.isEmpty())
        return nullptr;
    return manager->devicesMap().value(ZTDeviceModel::keyWithID(m_deviceHexID));
}

QString ZTFaxModel::getFaxNumber() const
{
    // The other party: the caller ID for a received fax, the dialled number for any other.
    return m_type == TypeInbox ? m_callerID : m_phoneNumber;
}

QList<std::shared_ptr<ZTContactsModel>> ZTFaxModel::getContacts() const
{
    return ZTContactsModel::getContactsWithPhoneNumber(getFaxNumber());
}

QString ZTFaxModel::getContactsNames() const
{
    const QString names = ZTContactsModel::getNamesWithPhoneNumber(getFaxNumber());
    if (!names.isEmpty())
        return names;
    // Falls back to the stored sender or receiver name when no contact matches the number.
    return m_type == TypeInbox ? m_sender : m_receiver;
}

QString ZTFaxModel::getTargetContactsTitle() const
{
    const QString number = getFaxNumber();
    const QString names = getContactsNames();
    // A party known by name alone is shown by its name, not with a
    // placeholder number glued to it.
    if (number.isEmpty())
        return names.isEmpty() ? ZTLocalizedString(QStringLiteral("text_unknown")) : names;
    // Example: the names "Sales" and the number "5551234" give "Sales<5551234>"; with no names,
    // the number alone is shown.
    return names.isEmpty() ? number : QStringLiteral("%1<%2>").arg(names, number);
}

QString ZTFaxModel::getProfilePictureTitle() const
{
    const QList<ZTContactsModelPtr> contacts = getContacts();
    // A matching contact's own text takes precedence over the stored name.
    if (!contacts.isEmpty())
        return contacts.first()->PPText();
    const QString name = m_type == TypeInbox ? m_sender : m_receiver;
    // Otherwise the stored name, shortened by the helper to length 2; null when there is no name.
    return name.isEmpty() ? QString() : ZTString::getShortStringWithLength(name, 2);
}

std::optional<QColor> ZTFaxModel::getProfilePictureColor() const
{
    // The background colour follows the title the picture shows.
    return ZTColor::PPBGColorWithText(getProfilePictureTitle());
}

bool ZTFaxModel::needSend() const
{
    // A send is due only for an outbox fax that has no server task yet, is not already in the
    // sending queue, and is neither finished nor stopped.
    return m_type == TypeOutbox && m_taskID == 0 && !m_inTheSendingQueue && !isFinished() &&
           m_status != StatusStopped;
}

bool ZTFaxModel::needSyncStatus() const
{
    // A server task that has neither finished nor stopped still has a status to fetch.
    return m_taskID > 0 && !isFinished() && m_status != StatusStopped;
}

bool ZTFaxModel::allowRetrySend() const
{
    // A retry is offered only for faxes that never went out, failed, or were stopped.
    return m_status == StatusNone || m_status == StatusFailed || m_status == StatusStopped;
}

bool ZTFaxModel::allowPauseSend() const
{
    return !isFinished() && m_status != StatusStopped;
}

bool ZTFaxModel::allowDelete() const
{
    // A received fax can always be deleted; a sent one cannot while it is sending.
    return m_type == TypeInbox || m_status != StatusSending;
}

bool ZTFaxModel::allowDistribute() const
{
    const std::shared_ptr<ZTDeviceModel> server = device();
    // Needs the server to be known locally, its user to be an administrator there, and a server
    // task.
    return server && server->isAdministratorUesr() && m_taskID > 0;
}

// A received fax is known by its account, server, task ID and type; the
// server ID is compared ignoring case, as the servers and older rows differ
// in its case.
ZTDBConditionList ZTFaxModel::equalConditions() const
{
    // A sent fax has no natural key and gives no conditions.
    if (m_type == TypeOutbox)
        return {};
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, kUID, ZTDBCondition::MatchingEqual, UID());
    // A null server ID is compared as "", so the condition binds text rather than null.
    ZTArray::addCondition(conditions, kDeviceHexID, ZTDBCondition::MatchingEqualIgnoringCase,
                          m_deviceHexID.isNull() ? QStringLiteral("") : m_deviceHexID);
    ZTArray::addCondition(conditions, kTaskID, ZTDBCondition::MatchingEqual, m_taskID);
    ZTArray::addCondition(conditions, kType, ZTDBCondition::MatchingEqual, qint64(m_type));
    return conditions;
}

bool ZTFaxModel::removeFromDatabase()
{
    // Files are touched only after the row is gone; a failed delete leaves both the row and the
    // files.
    if (!ZTDBModel::remove())
        return false;
    removeLocalFilesIfUnused();
    return true;
}

bool ZTFaxModel::remove()
{
    if (!removeFromDatabase())
        return false;
    // The notification carries this fax's shared pointer, so the list screens can find its row.
    ZTObject::postNotificationName(kZTDeletedFaxRemoveNotification, QVariant::fromValue(sharedSelf()));
    return true;
}

void ZTFaxModel::setOption(const ZTFaxModel &option)
{
    // Only the send options are copied; the identity, numbers and status stay this fax's own.
    setSendOptions(option.sendOptions());
}
