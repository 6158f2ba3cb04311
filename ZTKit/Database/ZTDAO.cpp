/*
 * ZTDAO owns one SQLite connection and runs the program's start-up on it. initialization() opens
 * the file and reports StatusOpened. It then hands the connection to a pool thread, which builds
 * the store-birth table and each registered table, the listed ones first. Control then queues back
 * to finishStartUp on the DAO's thread, which runs the registered loaders and reports StatusReady.
 * A generation counter makes a start-up that close() or a later initialization() has overtaken
 * stop before its loaders. The other methods build SQL through ZTDBQueryBuilder and answer false,
 * null or 0 when the builder gives no query.
 */
#include "Database/ZTDAO.h"

#include "Database/ZTDBQueryBuilder.h"
#include "Database/ZTStoreBirth.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

namespace {

// Tables whose set-ups run first, in this order; ordered() puts every other registered table after
// them.
const QStringList &startUpTableOrder()
{
    static const QStringList order{
        QStringLiteral("User"),     QStringLiteral("Fax"),   QStringLiteral("Device"),
        QStringLiteral("DeviceManager"), QStringLiteral("Contacts"), QStringLiteral("Phone"),
        QStringLiteral("Classified"),
    };
    return order;
}

// False while no application object exists, so updateStatus then queues every status change
// instead of applying it.
bool isMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// While this holds a DAO, DAO() returns it in place of the built-in one; the destructor clears it
// only if it still names the DAO being destroyed.
std::atomic<ZTDAO *> g_instanceInUse{nullptr};
// Bumped on every event that may change which phone numbers apply. A reader that saved the value
// can tell from a different one that its numbers may be stale. Relaxed order is enough because the
// counter guards no other data.
std::atomic<quint64> g_phoneRevision{0};

} // namespace

// Passing nullptr makes DAO() return the built-in instance again.
void ZTDAO::useInstance(ZTDAO *dao)
{
    g_instanceInUse.store(dao);
    notePhonesChanged(); // another DAO, other numbers
}

quint64 ZTDAO::phoneRevision()
{
    return g_phoneRevision.load(std::memory_order_relaxed);
}

void ZTDAO::notePhonesChanged()
{
    g_phoneRevision.fetch_add(1, std::memory_order_relaxed);
}

// The built-in instance is made on the first call and gets copies of the set-ups and loaders
// registered by then; later registrations never reach it.
ZTDAO &ZTDAO::DAO()
{
    if (ZTDAO *dao = g_instanceInUse.load())
        return *dao;
    // Never destroyed: the connection stays open for the life of the program.
    static ZTDAO *instance = [] {
        ZTFileHelper::helper();
        return new ZTDAO(ZTFileHelper::databasePath(), registeredTableSetUps(), registeredLoaders());
    }();
    // Not a once-flag: observers of the first status change read the status
    // through DAO() while the start-up is still running.
    static std::atomic<bool> started{false};
    // exchange lets one caller only run initialization(), and sets the flag first, so a DAO() call
    // made during initialization() returns the instance without starting again.
    if (!started.exchange(true))
        instance->initialization();
    return *instance;
}

ZTDAO &ZTDAO::singleton()
{
    return DAO();
}

QList<ZTDAO::TableSetUpEntry> &ZTDAO::registeredTableSetUps()
{
    static QList<TableSetUpEntry> setUps;
    return setUps;
}

QList<ZTDAO::StartUpLoader> &ZTDAO::registeredLoaders()
{
    static QList<StartUpLoader> loaders;
    return loaders;
}

// Registering a table name a second time replaces its set-up but keeps the entry's first position.
void ZTDAO::registerTableSetUp(const QString &tableName, TableSetUp setUp)
{
    auto &setUps = registeredTableSetUps();
    const auto same = [&](const TableSetUpEntry &entry) { return entry.tableName == tableName; };
    const auto it = std::find_if(setUps.begin(), setUps.end(), same);
    if (it != setUps.end())
        it->setUp = std::move(setUp);
    else
        setUps.append(TableSetUpEntry{tableName, std::move(setUp)});
}

void ZTDAO::registerStartUpLoader(StartUpLoader loader)
{
    registeredLoaders().append(std::move(loader));
}

// Listed tables rank by their place in startUpTableOrder; all others rank equal after them, and
// the stable sort keeps them in registration order. Example: Notes, Phone, User registered in that
// order run as User, Phone, Notes.
QList<ZTDAO::TableSetUpEntry> ZTDAO::ordered(QList<TableSetUpEntry> setUps)
{
    const auto rank = [](const TableSetUpEntry &entry) {
        const qsizetype index = startUpTableOrder().indexOf(entry.tableName);
        return index < 0 ? startUpTableOrder().size() : index;
    };
    std::stable_sort(setUps.begin(), setUps.end(),
                     [&](const TableSetUpEntry &a, const TableSetUpEntry &b) { return rank(a) < rank(b); });
    return setUps;
}

ZTDAO::ZTDAO(const QString &databasePath, QList<TableSetUpEntry> tableSetUps, QList<StartUpLoader> loaders,
             QObject *parent)
    : QObject(parent)
    , m_database(std::make_unique<ZTSQLiteDatabase>(databasePath))
    , m_tableSetUps(ordered(std::move(tableSetUps)))
    , m_loaders(std::move(loaders))
{
    // A new DAO may take the address of an ended one: what was built from
    // that one's numbers must not pass for this one's.
    notePhonesChanged();
    // Status changes are delivered on the main thread, through this object.
    if (!parent && QCoreApplication::instance() && thread() != QCoreApplication::instance()->thread())
        moveToThread(QCoreApplication::instance()->thread());
}

ZTDAO::~ZTDAO()
{
    ZTDAO *self = this;
    // Clears the installed instance only if it is this DAO; otherwise the current value is written
    // into self and left unused.
    g_instanceInUse.compare_exchange_strong(self, nullptr);
    notePhonesChanged();
    // The set-up worker captures this, so it must finish before any member is destroyed.
    waitForSetUp();
}

// A finishStartUp already queued can still run after this returns; its generation check is what
// stops it.
void ZTDAO::waitForSetUp()
{
    if (m_setUp.isValid())
        m_setUp.waitForFinished();
}

void ZTDAO::initialization()
{
    waitForSetUp();
    // Waiting first means no earlier worker still holds the connection. The new number makes any
    // finishStartUp still queued from an earlier start-up return early.
    const quint64 generation = ++m_generation;

    m_openFailure.clear();
    m_openError.clear();
    // A failed open does not stop start-up. The worker skips the table set-ups, but the loaders
    // still run and StatusReady still follows, carrying the failure text.
    const bool opened = m_database->open();
    // Kept for setDamagedStoreAside, which acts only when this says Damaged.
    m_openFailureKind = m_database->openFailure();
    if (!opened) {
        m_openError = m_database->lastErrorMessage();
        if (m_openError.isEmpty())
            m_openError = QStringLiteral("unknown error");
        // The logged text uses the raw message even when it is empty; only m_openError gets the
        // fallback.
        m_openFailure = QStringLiteral("OPEN DATABASE FAILED:%1\n%2").arg(m_database->lastErrorMessage(),
                                                                          m_database->databasePath());
        ZTLogWithInfo(m_openFailure, ZT_LOG_POSITION);
    }
    updateStatus(StatusOpened, m_openFailure);

    // From here until the main thread takes it back, the connection is the
    // set-up worker's alone.
    m_database->handOver();
    m_setUp = QtConcurrent::run(QThreadPool::globalInstance(),
                                [this, generation, opened] { runTableSetUps(generation, opened); });
}

// Runs on a pool thread. Each set-up that fails, or an entry with no set-up function, is logged
// and the rest still run, in the sorted order.
void ZTDAO::runTableSetUps(quint64 generation, bool opened)
{
    m_database->takeOver();
    if (opened) {
        if (!ZTStoreBirth::setUp(*this))
            ZTLogWithInfo(QStringLiteral("SET UP TABLE FAILED:%1\n%2").arg(ZTStoreBirth::kTableName,
                                                                           m_database->lastErrorMessage()),
                          ZT_LOG_POSITION);
        for (const TableSetUpEntry &entry : m_tableSetUps) {
            if (!entry.setUp || !entry.setUp(*this))
                ZTLogWithInfo(QStringLiteral("SET UP TABLE FAILED:%1\n%2").arg(entry.tableName,
                                                                               m_database->lastErrorMessage()),
                              ZT_LOG_POSITION);
        }
    }
    m_database->handOver();
    // Queued to this object, so the loaders run on the DAO's thread and only after the worker has
    // handed the connection back.
    QMetaObject::invokeMethod(this, [this, generation] { finishStartUp(generation); }, Qt::QueuedConnection);
}

void ZTDAO::finishStartUp(quint64 generation)
{
    // Example: close() during a set-up raises m_generation from 1 to 2, so the queued
    // finishStartUp(1) returns before any loader runs and without StatusReady.
    if (generation != m_generation) // a later start-up has begun meanwhile
        return;
    m_database->takeOver();
    for (const StartUpLoader &loader : m_loaders)
        loader(*this);
    updateStatus(StatusReady, m_openFailure);
}

void ZTDAO::updateStatus(quint64 status, const QString &description)
{
    // initialization() can run on any thread that first calls DAO(). The status and description
    // are then copied into a call queued to this object.
    if (!isMainThread()) {
        QMetaObject::invokeMethod(this, [this, status, description] { updateStatus(status, description); },
                                  Qt::QueuedConnection);
        return;
    }
    m_status = status;
    m_statusDescription = description;
    // Both fields are set before the notification is posted, so an observer that reads them
    // through DAO() sees the new values.
    ZTObject::postNotificationName(kZTDAOStatusDidChangeNotification);
}

// A function-local static, so one hook serves every DAO.
ZTDAO::SessionEnd &ZTDAO::sessionEnd()
{
    static SessionEnd end;
    return end;
}

void ZTDAO::setSessionEnd(SessionEnd end)
{
    sessionEnd() = std::move(end);
}

// The hook gets the user before the managers and the user are reset; with no hook set, they are
// only reset.
void ZTDAO::endSession()
{
    // The session layer logs the account out and closes the managers it
    // holds, those set without a session too (this layer cannot reach them).
    if (sessionEnd())
        sessionEnd()(m_user);
    m_deviceManager.reset();
    m_faxManager.reset();
    m_user.reset();
}

// Unlike closeForReplacement, this keeps the session and the in-memory users, contacts and phones.
void ZTDAO::close()
{
    waitForSetUp();
    // A start-up whose loaders are still queued finds nothing to load.
    ++m_generation;
    m_database->close();
}

// Ends the session and empties the in-memory caches, so nothing read from the old file outlives it
// into the store opened next.
void ZTDAO::closeForReplacement()
{
    waitForSetUp();
    endSession();
    m_userList.clear();
    m_contactsList.clear();
    m_contactsMap.clear();
    phoneMap().clear();
    m_database->close();
}

// Returns the folder the damaged files went to, or an empty string with *error set. When the store
// is not damaged, nothing is closed. On every other path initialization() runs again afterwards,
// on whatever file is then at the path.
QString ZTDAO::setDamagedStoreAside(QString *error)
{
    // An intact file that cannot be written or is in use keeps the user's
    // only copy of unsent faxes, drafts and contacts: never moved.
    if (m_openFailureKind != ZTSQLiteDatabase::OpenFailure::Damaged) {
        if (error)
            *error = QStringLiteral("the store is not damaged");
        return {};
    }
    closeForReplacement();

    const QFileInfo database(m_database->databasePath());
    const QDir folder = database.dir();
    // The name is the database file name plus ".damaged-" and a local time in yyyyMMdd-HHmmss
    // form. Two calls within one second collide, and ZTUniqueFilePath is then asked for another
    // name.
    QString aside = folder.filePath(database.fileName() + QStringLiteral(".damaged-")
                                    + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (QFileInfo::exists(aside))
        aside = ZTUniqueFilePath(aside);
    // The copy kept aside must be whole, so that moving it back gives every
    // unsent fax with its pages: with the file go its journals and every
    // folder that only its rows name. The account folders are named after
    // its row IDs, which a fresh store hands out again; the fax folders hold
    // its outbox and inbox files (and the older layout's, which a start
    // would convert into the fresh store's folders). Only the scratch folders
    // stay. The folders go first and the file last, so a move that fails
    // half-way leaves the file where it was, and everything goes back to it.
    QStringList names;
    for (const QString &path : {ZTFileHelper::usersDirectoryPath(), ZTFileHelper::sendFaxFilesDirectoryPath(),
                                ZTFileHelper::recvFaxFilesDirectoryPath(), ZTFileHelper::faxFilesDirectoryPath(),
                                ZTFileHelper::tempFaxFilesDirectoryPath()}) {
        const QFileInfo owned(path);
        // Only folders that sit directly beside the database file are moved; a folder kept
        // elsewhere stays.
        if (owned.dir() == folder)
            names.append(owned.fileName());
    }
    // The empty suffix is the database file itself, listed last, so it moves only after the
    // folders and journals.
    for (const char *journal : {"-journal", "-shm", "-wal", ""})
        names.append(database.fileName() + QLatin1String(journal));

    QString failure;
    QStringList moved;
    if (aside.isEmpty() || !ZTCreateDirectory(aside)) {
        failure = QStringLiteral("the folder %1 cannot be made").arg(aside);
    } else {
        for (const QString &name : std::as_const(names)) {
            // A name that does not exist is skipped and does not count as a failure.
            if (!QFileInfo::exists(folder.filePath(name)))
                continue;
            if (!QDir().rename(folder.filePath(name), QDir(aside).filePath(name))) {
                failure = QStringLiteral("%1 cannot be moved").arg(folder.filePath(name));
                break;
            }
            moved.append(name);
        }
    }
    if (!failure.isEmpty()) {
        // The items already moved are renamed back without checking the results. rmdir then
        // removes the aside folder only if it ended up empty.
        for (const QString &name : std::as_const(moved))
            QDir().rename(QDir(aside).filePath(name), folder.filePath(name));
        if (!aside.isEmpty())
            QDir().rmdir(aside);
        ZTLogWithInfo(QStringLiteral("SET DAMAGED DATABASE ASIDE FAILED:%1").arg(failure), ZT_LOG_POSITION);
        if (error)
            *error = failure;
        initialization();
        return {};
    }
    ZTLog(QStringLiteral("DAMAGED DATABASE SET ASIDE:%1").arg(aside));
    ZTFileHelper::helper().createZantroDirectory();
    initialization();
    return aside;
}

// Unlike setDamagedStoreAside, this does not look at the failure kind, and it keeps nothing aside.
void ZTDAO::cleanUpData()
{
    closeForReplacement();
    ZTFileHelper &files = ZTFileHelper::helper();
    files.deleteZantroDirectory();
    files.createZantroDirectory();
    initialization();
}

// This and the wrappers below return false, without touching the database, when the builder gives
// no query for its input.
bool ZTDAO::createTable(const QString &table, const ZTDBColumnList &columns)
{
    const auto query = ZTDBQueryBuilder::createTable(table, columns);
    return query && m_database->executeUpdate(query->sql, query->values);
}

bool ZTDAO::tableAlreadyExisted(const QString &table)
{
    const auto query = ZTDBQueryBuilder::tableAlreadyExisted(table);
    if (!query)
        return false;
    auto rows = m_database->executeQuery(query->sql, query->values);
    // The first column of the first row is read as a count; a missing result set or an empty one
    // gives false.
    return rows && rows->next() && rows->longLongIntForColumnIndex(0) > 0;
}

bool ZTDAO::table(const QString &oldName, const QString &newName)
{
    const auto query = ZTDBQueryBuilder::renameTable(oldName, newName);
    return query && m_database->executeUpdate(query->sql, query->values);
}

bool ZTDAO::importColumns(const QStringList &columns, const QString &fromTable, const QString &toTable)
{
    const auto query = ZTDBQueryBuilder::importColumns(columns, fromTable, toTable);
    return query && m_database->executeUpdate(query->sql, query->values);
}

bool ZTDAO::dropTable(const QString &table)
{
    const auto query = ZTDBQueryBuilder::dropTable(table);
    return query && m_database->executeUpdate(query->sql, query->values);
}

ZTDBColumnList ZTDAO::columnsFromTable(const QString &table)
{
    ZTDBColumnList columns;
    const auto query = ZTDBQueryBuilder::tableInfo(table);
    if (!query)
        return columns;
    auto rows = m_database->executeQuery(query->sql, query->values);
    while (rows && rows->next()) {
        ZTDBColumn column;
        // Each row is read by the names cid, name, type, notnull and pk, and the type text is
        // turned into a ZTDBColumn data type.
        column.index = rows->longLongIntForColumn(QStringLiteral("cid"));
        column.name = rows->stringForColumn(QStringLiteral("name"));
        column.type = ZTDBColumn::dataTypeFromString(rows->stringForColumn(QStringLiteral("type")));
        column.isNotNull = rows->boolForColumn(QStringLiteral("notnull"));
        column.isPrimaryKey = rows->boolForColumn(QStringLiteral("pk"));
        columns.append(column);
    }
    return columns;
}

std::optional<qint64> ZTDAO::lastInsertRowID()
{
    // The value belongs to this connection, so it means something only right after an insert made
    // through it.
    auto rows = m_database->executeQuery(QStringLiteral("SELECT LAST_INSERT_ROWID();"));
    if (!rows || !rows->next())
        return std::nullopt;
    return rows->longLongIntForColumnIndex(0);
}

bool ZTDAO::existsAtTable(const QString &table, const ZTDBConditionList &conditions)
{
    const auto query = ZTDBQueryBuilder::exists(table, conditions);
    if (!query)
        return false;
    auto rows = m_database->executeQuery(query->sql, query->values);
    return rows && rows->next() && rows->longLongIntForColumnIndex(0) > 0;
}

std::unique_ptr<ZTSQLiteResultSet> ZTDAO::selectColumns(const QStringList &columns, const QString &table,
                                                        const ZTDBConditionList &conditions,
                                                        const QStringList &orderByColumns, bool isDesc,
                                                        bool pageQuery, qint64 pageIndex, qint64 limitCount)
{
    const auto query =
        ZTDBQueryBuilder::select(columns, table, conditions, orderByColumns, isDesc, pageQuery, pageIndex, limitCount);
    return query ? m_database->executeQuery(query->sql, query->values) : nullptr;
}

std::unique_ptr<ZTSQLiteResultSet> ZTDAO::selectColumns(const QStringList &columns, const QString &table,
                                                        const ZTDBConditionList &conditions,
                                                        const QStringList &orderByColumns, bool isDesc,
                                                        qint64 limitMaxCount)
{
    // The same query without paging, with limitMaxCount passed as the limit.
    return selectColumns(columns, table, conditions, orderByColumns, isDesc, false, 0, limitMaxCount);
}

std::unique_ptr<ZTSQLiteResultSet> ZTDAO::selectColumns(const QStringList &columns, const QString &table,
                                                        const ZTDBConditionList &conditions)
{
    return selectColumns(columns, table, conditions, {}, false, 0);
}

std::unique_ptr<ZTSQLiteResultSet> ZTDAO::selectAllFromTable(const QString &table, const ZTDBConditionList &conditions)
{
    return selectColumns({}, table, conditions);
}

std::unique_ptr<ZTSQLiteResultSet> ZTDAO::selectColumn(const QString &column, quint64 function, const QString &table,
                                                       const ZTDBConditionList &conditions)
{
    const auto query = ZTDBQueryBuilder::selectColumn(column, function, table, conditions);
    return query ? m_database->executeQuery(query->sql, query->values) : nullptr;
}

quint64 ZTDAO::countWithTable(const QString &table, const ZTDBConditionList &conditions)
{
    auto rows = selectColumn(QString(), ZTDBQueryBuilder::FunctionCount, table, conditions);
    // 0 comes back both for an empty match and for a query that failed or was refused.
    return rows && rows->next() ? rows->unsignedLongLongIntForColumnIndex(0) : 0;
}

bool ZTDAO::insertValuesMap(const QVariantMap &values, const QString &table, QString *error)
{
    const auto query = ZTDBQueryBuilder::insert(values, table);
    if (!query) {
        if (error)
            *error = QStringLiteral("nothing to insert, or a name that is not a plain identifier");
        return false;
    }
    const bool inserted = m_database->executeUpdate(query->sql, query->values);
    // *error is written only on failure and is left as it was when the insert succeeds.
    if (!inserted && error)
        *error = m_database->lastErrorMessage();
    return inserted;
}

bool ZTDAO::updateValuesMap(const QVariantMap &values, const QString &table, const ZTDBConditionList &conditions)
{
    const auto query = ZTDBQueryBuilder::update(values, table, conditions);
    return query && m_database->executeUpdate(query->sql, query->values);
}

bool ZTDAO::updateValuesMap(const QVariantMap &values, const QString &table, const QVariantMap &conditionMap)
{
    return updateValuesMap(values, table, ZTDictionary::convertToConditions(conditionMap));
}

bool ZTDAO::deleteFromTable(const QString &table, const ZTDBConditionList &conditions)
{
    const auto query = ZTDBQueryBuilder::deleteFrom(table, conditions);
    return query && m_database->executeUpdate(query->sql, query->values);
}
