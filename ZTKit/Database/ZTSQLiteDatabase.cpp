#include "Database/ZTSQLiteDatabase.h"

#include "Database/ZTSQLiteStatementCache.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDatabase, "merova.database")

namespace {

// Another process holding a lock (a second copy of the program, a backup tool)
// is waited for this long before a statement gives up.
constexpr int kBusyTimeoutMs = 2000;

// With a write-ahead log a commit is durable against a crash of the program
// without an fsync per row (NORMAL syncs at checkpoints), so a
// synchronisation storing thousands of faxes is not held up by the disk. A
// file system that cannot share memory keeps the rollback journal. Answers
// SQLite's result of the switch, which is the connection's first write.
int useWriteAheadLog(sqlite3 *connection)
{
    sqlite3_stmt *statement = nullptr;
    QByteArray journal;
    int result = sqlite3_prepare_v2(connection, "PRAGMA journal_mode=WAL;", -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            journal = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            result = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    if (journal.compare("wal", Qt::CaseInsensitive) == 0)
        sqlite3_exec(connection, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    else
        qCWarning(lcDatabase) << "the database keeps its rollback journal" << journal << result;
    return result;
}

// Reads the schema, which SQLite otherwise does only at the first statement:
// a damaged or foreign file, or one locked by another program, shows here.
int readSchema(sqlite3 *connection)
{
    sqlite3_stmt *statement = nullptr;
    int result = sqlite3_prepare_v2(connection, "SELECT COUNT(*) FROM sqlite_master;", -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW)
            result = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return result;
}

// Writes the schema's user version back unchanged, in a transaction of its
// own. A store already in write-ahead-log mode writes nothing when it opens,
// so a log or shared-memory file the user may not write (another user's)
// shows only at the first change; this is a change like any other, which
// reaches the journal, and leaves every row and setting as it was. (A change
// rolled back would prove nothing: it never leaves the page cache.)
int proveWritable(sqlite3 *connection, QString *message)
{
    int result = sqlite3_exec(connection, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        *message = QString::fromUtf8(sqlite3_errmsg(connection));
        return result;
    }
    sqlite3_stmt *statement = nullptr;
    int version = 0;
    result = sqlite3_prepare_v2(connection, "PRAGMA user_version;", -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            version = sqlite3_column_int(statement, 0);
            result = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    if (result == SQLITE_OK) {
        const QByteArray same = "PRAGMA user_version=" + QByteArray::number(version) + ';';
        result = sqlite3_exec(connection, same.constData(), nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK)
        result = sqlite3_exec(connection, "COMMIT;", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        // The reason is the failed step's, read before the roll-back.
        *message = QString::fromUtf8(sqlite3_errmsg(connection));
        if (!sqlite3_get_autocommit(connection))
            sqlite3_exec(connection, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    return result;
}

// CREATE, ALTER and DROP change what kept statements were prepared against.
bool changesSchema(const QString &sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const QLatin1String keyword : {QLatin1String("CREATE"), QLatin1String("ALTER"), QLatin1String("DROP")}) {
        if (text.startsWith(keyword, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

ZTSQLiteDatabase::ZTSQLiteDatabase(const QString &path)
    : m_path(path)
{
}

ZTSQLiteDatabase::~ZTSQLiteDatabase()
{
    close();
}

ZTSQLiteDatabase::OpenFailure ZTSQLiteDatabase::openFailureOf(int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return OpenFailure::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return OpenFailure::Damaged;
    case SQLITE_READONLY:
        return OpenFailure::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OpenFailure::InUse;
    default:
        return OpenFailure::CannotOpen;
    }
}

bool ZTSQLiteDatabase::open()
{
    close();
    m_openFailure = OpenFailure::None;
    {
        QMutexLocker lock(&m_ownerMutex);
        m_owner = QThread::currentThread();
    }
    if (m_path.isEmpty())
        return failOpen(OpenFailure::CannotOpen, QStringLiteral("no database path"));
    // Created here first so the file (and SQLite's journals, which copy its
    // mode) is the user's alone.
    if (!QFileInfo::exists(m_path)) {
        QFile file(m_path);
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    sqlite3 *connection = nullptr;
    // The connection is one thread's at a time (every statement checks its
    // owner), so SQLite's own lock around each call guards nothing and cost
    // a fifth of a large address book's load: none is taken.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &connection, flags, nullptr);
    if (result != SQLITE_OK) {
        const QString message = connection ? QString::fromUtf8(sqlite3_errmsg(connection))
                                           : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close_v2(connection);
        return failOpen(openFailureOf(result), message);
    }
    m_connection = connection;
    m_statements = std::make_shared<ZTSQLiteStatementCache>();
    sqlite3_busy_timeout(m_connection, kBusyTimeoutMs);
    sqlite3_extended_result_codes(m_connection, 1);

    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(m_connection, "main") == 1)
        return failOpen(OpenFailure::ReadOnly, QStringLiteral("the database file cannot be written"));
    if (const int read = readSchema(m_connection); read != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_connection));
        // The file itself opened, for writing: what cannot be opened now is
        // its write-ahead log or shared-memory file, which a folder that takes
        // no new file (or a stale one the user may not write) refuses.
        if ((read & 0xff) == SQLITE_CANTOPEN)
            return failOpen(OpenFailure::ReadOnly, message);
        return failOpen(openFailureOf(read), message);
    }
    // A file that reads but whose folder takes no journal fails only at its
    // first write, which is the switch of the journal.
    if (const int write = useWriteAheadLog(m_connection); write != SQLITE_OK) {
        switch (write & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return failOpen(OpenFailure::ReadOnly, QString::fromUtf8(sqlite3_errmsg(m_connection)));
        default:
            break;
        }
    }
    QString message;
    if (const int write = proveWritable(m_connection, &message); write != SQLITE_OK) {
        switch (write & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return failOpen(OpenFailure::ReadOnly, message);
        default:
            return failOpen(openFailureOf(write), message);
        }
    }
    return true;
}

bool ZTSQLiteDatabase::failOpen(OpenFailure failure, const QString &message)
{
    close();
    m_openFailure = failure;
    m_lastError = message;
    return false;
}

void ZTSQLiteDatabase::close()
{
    if (m_statements) {
        // Statements still out (open result sets) are finalised when done.
        m_statements->clear();
        m_statements.reset();
    }
    if (m_connection) {
        // Result sets still open keep the connection alive until they finish.
        sqlite3_close_v2(m_connection);
        m_connection = nullptr;
    }
}

void ZTSQLiteDatabase::handOver()
{
    QMutexLocker lock(&m_ownerMutex);
    if (m_owner == QThread::currentThread())
        m_owner = nullptr;
}

bool ZTSQLiteDatabase::takeOver()
{
    QMutexLocker lock(&m_ownerMutex);
    if (m_owner && m_owner != QThread::currentThread())
        return false;
    m_owner = QThread::currentThread();
    return true;
}

bool ZTSQLiteDatabase::isOwnedByCurrentThread() const
{
    QMutexLocker lock(&m_ownerMutex);
    return m_owner == QThread::currentThread();
}

bool ZTSQLiteDatabase::isValidIdentifier(const QString &name)
{
    // ASCII letters, digits and "_", not starting with a digit. Checked for
    // every name of every statement, so by hand rather than with a pattern.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
    });
}

bool ZTSQLiteDatabase::usable(const QString &sql)
{
    if (!m_connection) {
        fail(sql, QStringLiteral("the database is not open"));
        return false;
    }
    if (!isOwnedByCurrentThread()) {
        fail(sql, QStringLiteral("the database belongs to another thread"));
        return false;
    }
    return true;
}

void ZTSQLiteDatabase::fail(const QString &sql, const QString &message)
{
    m_lastError = message;
    // Statement texts carry markers, never values, so they are safe to show.
    qCWarning(lcDatabase).noquote() << message << "--" << sql;
}

bool ZTSQLiteDatabase::executeUpdate(const QString &sql, const QVariantList &values)
{
    if (!usable(sql))
        return false;
    QString error;
    ZTSQLiteStatement statement = ZTSQLiteStatement::prepare(m_connection, sql, values, &error, m_statements);
    if (statement.isNull()) {
        fail(sql, error);
        return false;
    }
    if (changesSchema(sql))
        m_statements->clear();
    for (;;) {
        switch (statement.step()) {
        case ZTSQLiteStatement::Step::Row:
            continue;
        case ZTSQLiteStatement::Step::Done:
            return true;
        case ZTSQLiteStatement::Step::Error:
            fail(sql, QString::fromUtf8(sqlite3_errmsg(m_connection)));
            return false;
        }
    }
}

std::unique_ptr<ZTSQLiteResultSet> ZTSQLiteDatabase::executeQuery(const QString &sql, const QVariantList &values)
{
    if (!usable(sql))
        return nullptr;
    QString error;
    ZTSQLiteStatement statement = ZTSQLiteStatement::prepare(m_connection, sql, values, &error, m_statements);
    if (statement.isNull()) {
        fail(sql, error);
        return nullptr;
    }
    return std::make_unique<ZTSQLiteResultSet>(std::move(statement));
}

bool ZTSQLiteDatabase::beginTransaction()
{
    return executeUpdate(QStringLiteral("BEGIN EXCLUSIVE TRANSACTION;"));
}

bool ZTSQLiteDatabase::commit()
{
    return executeUpdate(QStringLiteral("COMMIT TRANSACTION;"));
}

bool ZTSQLiteDatabase::rollback()
{
    return executeUpdate(QStringLiteral("ROLLBACK TRANSACTION;"));
}

bool ZTSQLiteDatabase::isInTransaction() const
{
    return m_connection && sqlite3_get_autocommit(m_connection) == 0;
}

qint64 ZTSQLiteDatabase::lastInsertRowId() const
{
    return m_connection ? sqlite3_last_insert_rowid(m_connection) : 0;
}

int ZTSQLiteDatabase::changes() const
{
    return m_connection ? sqlite3_changes(m_connection) : 0;
}

QString ZTSQLiteDatabase::lastErrorMessage() const
{
    return m_lastError;
}
