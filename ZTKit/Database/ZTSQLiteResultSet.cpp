/*
 * Wraps one prepared statement as a forward-only cursor. next() steps it and finalises it once
 * rows run out or a step fails. The typed getters read the current row by column index or by name,
 * and names map to indexes through a hash filled on the first name lookup. Every getter checks
 * that the cursor is on a row and the index is in range, and answers zero, null or empty
 * otherwise.
 */
#include "Database/ZTSQLiteResultSet.h"

#include <sqlite3.h>

ZTSQLiteResultSet::ZTSQLiteResultSet(ZTSQLiteStatement statement)
    : m_statement(std::move(statement))
{
}

void ZTSQLiteResultSet::readColumnNames() const
{
    m_columnsRead = true;
    const int count = columnCount();
    // Each column can take two keys, its lowercase form and its own spelling.
    m_columns.reserve(2 * count);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_statement.handle(), i));
        const QString folded = name.toLower();
        // The first column of a name ignoring case answers for every spelling.
        if (m_columns.contains(folded))
            continue;
        // For columns "Name" then "NAME", the first adds "name" and "Name" for 0. The second folds
        // to "name", which is taken, so a lookup of "NAME" misses the exact key and the folded
        // lookup answers 0.
        m_columns.insert(folded, i);
        m_columns.insert(name, i);
    }
}

bool ZTSQLiteResultSet::next()
{
    // After close() the statement is null, so every later call answers false.
    if (m_statement.isNull())
        return false;
    switch (m_statement.step()) {
    case ZTSQLiteStatement::Step::Row:
        m_onRow = true;
        return true;
    case ZTSQLiteStatement::Step::Done:
        break;
    case ZTSQLiteStatement::Step::Error:
        m_error = true;
        break;
    }
    // Finalising at Done or Error releases the statement at once. columnCount() then reads 0 and
    // every getter answers its default, while m_error keeps the failure.
    close();
    return false;
}

void ZTSQLiteResultSet::close()
{
    m_onRow = false;
    m_statement.finalize();
}

int ZTSQLiteResultSet::columnCount() const
{
    return m_statement.isNull() ? 0 : sqlite3_column_count(m_statement.handle());
}

QStringList ZTSQLiteResultSet::columnNames() const
{
    QStringList names;
    for (int i = 0; i < columnCount(); ++i)
        names << QString::fromUtf8(sqlite3_column_name(m_statement.handle(), i));
    return names;
}

int ZTSQLiteResultSet::columnIndexForName(const QString &name) const
{
    // Names are read only while the statement lives; if it was closed first, every name answers
    // -1.
    if (!m_columnsRead && !m_statement.isNull())
        readColumnNames();
    // Callers mostly ask by the stored spelling; other cases fold.
    const auto exact = m_columns.constFind(name);
    if (exact != m_columns.constEnd())
        return exact.value();
    return m_columns.value(name.toLower(), -1);
}

bool ZTSQLiteResultSet::hasColumn(int index) const
{
    // m_onRow is false before the first next() and after close(), so reading before stepping
    // yields defaults.
    return m_onRow && index >= 0 && index < columnCount();
}

int ZTSQLiteResultSet::intForColumn(const QString &name) const
{
    return intForColumnIndex(columnIndexForName(name));
}

qint64 ZTSQLiteResultSet::longLongIntForColumn(const QString &name) const
{
    return longLongIntForColumnIndex(columnIndexForName(name));
}

quint64 ZTSQLiteResultSet::unsignedLongLongIntForColumn(const QString &name) const
{
    return unsignedLongLongIntForColumnIndex(columnIndexForName(name));
}

bool ZTSQLiteResultSet::boolForColumn(const QString &name) const
{
    return intForColumn(name) != 0;
}

double ZTSQLiteResultSet::doubleForColumn(const QString &name) const
{
    const int index = columnIndexForName(name);
    return hasColumn(index) ? sqlite3_column_double(m_statement.handle(), index) : 0.0;
}

QString ZTSQLiteResultSet::stringForColumn(const QString &name) const
{
    return stringForColumnIndex(columnIndexForName(name));
}

QString ZTSQLiteResultSet::stringForColumnIndex(int index) const
{
    if (!hasColumn(index))
        return QString();
    // The text first: only without one does the type tell NULL from a value
    // SQLite could not convert (a call fewer for every text a load reads).
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement.handle(), index));
    if (!text)
        return sqlite3_column_type(m_statement.handle(), index) == SQLITE_NULL ? QString() : QString(QLatin1String(""));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement.handle(), index));
}

QByteArray ZTSQLiteResultSet::dataForColumn(const QString &name) const
{
    const int index = columnIndexForName(name);
    // NULL answers a null QByteArray, while a zero-length blob, for which SQLite gives no pointer,
    // answers an empty but non-null one.
    if (!hasColumn(index) || sqlite3_column_type(m_statement.handle(), index) == SQLITE_NULL)
        return QByteArray();
    const void *blob = sqlite3_column_blob(m_statement.handle(), index);
    const int bytes = sqlite3_column_bytes(m_statement.handle(), index);
    return blob ? QByteArray(static_cast<const char *>(blob), bytes) : QByteArray("");
}

bool ZTSQLiteResultSet::columnIsNull(const QString &name) const
{
    const int index = columnIndexForName(name);
    // An unknown name, or a read while not on a row, counts as NULL.
    return !hasColumn(index) || sqlite3_column_type(m_statement.handle(), index) == SQLITE_NULL;
}

int ZTSQLiteResultSet::intForColumnIndex(int index) const
{
    return hasColumn(index) ? sqlite3_column_int(m_statement.handle(), index) : 0;
}

qint64 ZTSQLiteResultSet::longLongIntForColumnIndex(int index) const
{
    return hasColumn(index) ? sqlite3_column_int64(m_statement.handle(), index) : 0;
}

quint64 ZTSQLiteResultSet::unsignedLongLongIntForColumnIndex(int index) const
{
    // This reinterprets the signed 64-bit value, so a stored -1 reads as 18446744073709551615.
    return quint64(longLongIntForColumnIndex(index));
}
