/*
 * Wraps one sqlite3_stmt with move-only ownership. prepare parses a single statement, or takes an
 * idle one of the same text from a ZTSQLiteStatementCache, and then binds the values by the kind
 * valueKind picks. step maps SQLite's result codes to Row, Done or Error. finalize, called by the
 * destructor and by move assignment, hands the handle back to the cache if that cache still
 * exists, and otherwise finalises it.
 */
#include "Database/ZTSQLiteStatement.h"

#include "Database/ZTSQLiteStatementCache.h"

#include <sqlite3.h>

#include <utility>

namespace {

QString lastError(sqlite3 *connection)
{
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

} // namespace

ZTSQLiteStatement::ValueKind ZTSQLiteStatement::valueKind(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ValueKind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return ValueKind::Real;
    case QMetaType::QString:
        // A null QString binds as NULL, but an empty non-null one binds as empty text: QString()
        // gives Null, while QStringLiteral("") gives Text.
        return value.toString().isNull() ? ValueKind::Null : ValueKind::Text;
    case QMetaType::QByteArray:
        return value.toByteArray().isNull() ? ValueKind::Null : ValueKind::Blob;
    default:
        return ValueKind::Null;
    }
}

// The source is left with a null handle, so its destructor's finalize does nothing and the handle
// is released only once.
ZTSQLiteStatement::ZTSQLiteStatement(ZTSQLiteStatement &&other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr))
    , m_cache(std::move(other.m_cache))
    , m_sql(std::move(other.m_sql))
{
}

ZTSQLiteStatement &ZTSQLiteStatement::operator=(ZTSQLiteStatement &&other) noexcept
{
    if (this != &other) {
        // The handle this object already holds is released or given back before it is overwritten.
        finalize();
        m_statement = std::exchange(other.m_statement, nullptr);
        m_cache = std::move(other.m_cache);
        m_sql = std::move(other.m_sql);
    }
    return *this;
}

ZTSQLiteStatement::~ZTSQLiteStatement()
{
    finalize();
}

ZTSQLiteStatement ZTSQLiteStatement::prepare(sqlite3 *connection, const QString &sql, const QVariantList &values,
                                             QString *error, const std::shared_ptr<ZTSQLiteStatementCache> &cache)
{
    if (!connection) {
        if (error)
            *error = QStringLiteral("the database is not open");
        return {};
    }
    // A kept statement skips parsing. If binding it fails, the local statement's destructor gives
    // the handle back to the cache on return.
    if (sqlite3_stmt *kept = cache ? cache->take(sql) : nullptr) {
        ZTSQLiteStatement statement(kept);
        statement.m_cache = cache;
        statement.m_sql = sql;
        if (!statement.bind(values, error))
            return {};
        return statement;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *handle = nullptr;
    const char *tail = nullptr;
    // A text holding only whitespace or a comment prepares with SQLITE_OK but a null handle, so a
    // null handle is refused too.
    if (sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &handle, &tail) != SQLITE_OK || !handle) {
        if (error)
            *error = lastError(connection);
        sqlite3_finalize(handle);
        return {};
    }
    // From here the destructor owns the handle, so each early return below releases it.
    ZTSQLiteStatement statement(handle);
    // One text, one statement: whatever follows the first ";" is refused.
    if (!QByteArray(tail).trimmed().isEmpty()) {
        // For example, "SELECT 1;  " leaves only spaces and passes, while "SELECT 1; SELECT 2" is
        // refused here.
        if (error)
            *error = QStringLiteral("more than one statement in one text");
        return {};
    }
    // The cache is attached only after the one-statement check, so a refused text is finalised and
    // never kept.
    if (cache) {
        statement.m_cache = cache;
        statement.m_sql = sql;
    }
    if (!statement.bind(values, error))
        return {};
    return statement;
}

bool ZTSQLiteStatement::bind(const QVariantList &values, QString *error)
{
    // SQLite counts the markers. A text with "?, ?" needs exactly two values; passing three gives
    // "3 values for 2 markers".
    const int markers = sqlite3_bind_parameter_count(m_statement);
    if (markers != values.size()) {
        if (error)
            *error = QStringLiteral("%1 values for %2 markers").arg(values.size()).arg(markers);
        return false;
    }
    for (int i = 0; i < markers; ++i) {
        const QVariant &value = values.at(i);
        const int index = i + 1;
        int result = SQLITE_OK;
        switch (valueKind(value)) {
        case ValueKind::Null:
            result = sqlite3_bind_null(m_statement, index);
            break;
        case ValueKind::Integer:
            result = sqlite3_bind_int64(m_statement, index, value.toLongLong());
            break;
        case ValueKind::Real:
            result = sqlite3_bind_double(m_statement, index, value.toDouble());
            break;
        case ValueKind::Text: {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8, like
            // data in the blob case, dies at the end of its case.
            result = sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case ValueKind::Blob: {
            const QByteArray data = value.toByteArray();
            result = sqlite3_bind_blob64(m_statement, index, data.constData(), sqlite3_uint64(data.size()),
                                         SQLITE_TRANSIENT);
            break;
        }
        }
        // The first failing value stops binding, and prepare then discards the whole statement.
        if (result != SQLITE_OK) {
            if (error)
                *error = lastError(sqlite3_db_handle(m_statement));
            return false;
        }
    }
    return true;
}

ZTSQLiteStatement::Step ZTSQLiteStatement::step()
{
    if (!m_statement)
        return Step::Error;
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        return Step::Error;
    }
}

void ZTSQLiteStatement::finalize()
{
    // The handle is cleared first, so a second call, or the destructor after an explicit call,
    // returns at once.
    sqlite3_stmt *statement = std::exchange(m_statement, nullptr);
    if (!statement)
        return;
    // The cache is held weakly. If it is gone, lock() yields null and the handle is finalised here
    // instead; m_cache is emptied either way.
    if (const std::shared_ptr<ZTSQLiteStatementCache> cache = std::exchange(m_cache, {}).lock())
        cache->giveBack(m_sql, statement);
    else
        sqlite3_finalize(statement);
}
