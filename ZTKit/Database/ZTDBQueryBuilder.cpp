/*
 * Builds the SQL text and bound values for each statement the database access object runs,
 * answering nullopt instead of text whenever a check fails. Table and column names are spliced
 * into the text, so each one first passes validName, which logs and refuses anything
 * ZTSQLiteDatabase::isValidIdentifier rejects. Values only ever appear as "?" markers, with their
 * QVariant appended in marker order. Statements with a WHERE part also pass complete, and
 * withWhere renders the terms; appendToUpdateSQL does the same for SET assignments.
 */
#include "Database/ZTDBQueryBuilder.h"

#include "Database/ZTSQLiteDatabase.h"
#include "Database/ZTSQLiteStatement.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcQueryBuilder, "merova.database")

namespace {

using Query = ZTDBQueryBuilder::Query;

bool validName(const QString &name)
{
    if (ZTSQLiteDatabase::isValidIdentifier(name))
        return true;
    qCWarning(lcQueryBuilder) << "statement refused: not a plain identifier:" << name;
    return false;
}

bool validNames(const QStringList &names)
{
    // An empty list passes; std::all_of stops and logs at the first bad name.
    return std::all_of(names.cbegin(), names.cend(), validName);
}

bool validTarget(const QString &table, const ZTDBConditionList &conditions, const QStringList &columns = {})
{
    // The table, every condition column including those inside groups, and any extra columns are
    // checked together.
    return validNames(QStringList{table} + ZTArray::conditionColumns(conditions) + columns);
}

// No statement may lose a term on the way: a read would answer rows it was
// meant to leave out, a change would touch them.
bool complete(const ZTDBConditionList &conditions)
{
    if (ZTArray::conditionsAreComplete(conditions))
        return true;
    qCWarning(lcQueryBuilder) << "statement refused: a condition has no value";
    return false;
}

Query withWhere(QString sql, const ZTDBConditionList &conditions)
{
    Query query;
    // With hasWhere true, a non-empty list adds " WHERE " before the terms; an empty list leaves
    // sql as given, so the statement covers every row.
    ZTArray::appendConditionToSQL(conditions, sql, query.values, true);
    query.sql = sql;
    return query;
}

} // namespace

std::optional<Query> ZTDBQueryBuilder::createTable(const QString &table, const ZTDBColumnList &columns)
{
    QStringList names;
    for (const ZTDBColumn &column : columns)
        names << column.name;
    // An empty column list yields nothing, since CREATE TABLE needs at least one column.
    if (columns.isEmpty() || !validNames(QStringList{table} + names))
        return std::nullopt;
    return Query{QStringLiteral("CREATE TABLE IF NOT EXISTS %1(%2);").arg(table, ZTArray::getColumnString(columns)), {}};
}

std::optional<Query> ZTDBQueryBuilder::tableAlreadyExisted(const QString &table)
{
    if (table.isEmpty())
        return std::nullopt;
    // The name goes in as a bound value rather than into the text, so only an empty name is
    // refused here.
    return Query{QStringLiteral("SELECT COUNT(*) FROM sqlite_master where type='table' and name=?;"), {table}};
}

std::optional<Query> ZTDBQueryBuilder::renameTable(const QString &table, const QString &newName)
{
    if (!validNames({table, newName}))
        return std::nullopt;
    return Query{QStringLiteral("ALTER TABLE %1 RENAME TO %2;").arg(table, newName), {}};
}

std::optional<Query> ZTDBQueryBuilder::importColumns(const QStringList &columns, const QString &fromTable,
                                                     const QString &toTable)
{
    if (columns.isEmpty() || !validNames(QStringList{fromTable, toTable} + columns))
        return std::nullopt;
    const QString names = columns.join(QLatin1Char(','));
    return Query{QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4;").arg(toTable, names, names, fromTable), {}};
}

std::optional<Query> ZTDBQueryBuilder::dropTable(const QString &table)
{
    if (!validNames({table}))
        return std::nullopt;
    return Query{QStringLiteral("DROP TABLE %1;").arg(table), {}};
}

std::optional<Query> ZTDBQueryBuilder::tableInfo(const QString &table)
{
    if (!validNames({table}))
        return std::nullopt;
    return Query{QStringLiteral("PRAGMA table_info([%1]);").arg(table), {}};
}

std::optional<Query> ZTDBQueryBuilder::exists(const QString &table, const ZTDBConditionList &conditions)
{
    if (!validTarget(table, conditions) || !complete(conditions))
        return std::nullopt;
    Query query = withWhere(QStringLiteral("SELECT COUNT(*) FROM %1 ").arg(table), conditions);
    query.sql += QLatin1Char(';');
    return query;
}

std::optional<Query> ZTDBQueryBuilder::select(const QStringList &columns, const QString &table,
                                              const ZTDBConditionList &conditions, const QStringList &orderByColumns,
                                              bool isDesc, bool pageQuery, qint64 pageIndex, qint64 limitCount)
{
    if (table.isNull() || !validTarget(table, conditions, columns + orderByColumns) || !complete(conditions))
        return std::nullopt;
    const QString columnText = columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1Char(','));
    Query query = withWhere(QStringLiteral("SELECT %1 FROM %2").arg(columnText, table), conditions);
    if (!orderByColumns.isEmpty()) {
        query.sql += QStringLiteral(" ORDER BY ");
        // Example: order columns date, DBID with isDesc give " ORDER BY date DESC ,DBID DESC ".
        const QString direction = isDesc ? QStringLiteral(" DESC ") : QStringLiteral(" ASC ");
        for (qsizetype i = 0; i < orderByColumns.size(); ++i) {
            if (i > 0)
                query.sql += QLatin1Char(',');
            query.sql += orderByColumns.at(i) + direction;
        }
    }
    // Example: paged with pageIndex 20 and limit 10 gives " LIMIT 20,10"; not paged with limit 5
    // gives " LIMIT 5"; a limit of 0 adds no LIMIT either way.
    if (pageQuery && limitCount >= 1)
        query.sql += QStringLiteral(" LIMIT %1,%2").arg(pageIndex).arg(limitCount);
    else if (limitCount > 0)
        query.sql += QStringLiteral(" LIMIT %1").arg(limitCount);
    query.sql += QLatin1Char(';');
    return query;
}

QString ZTDBQueryBuilder::column(const QString &column, quint64 function)
{
    static const char *const wrappers[] = {nullptr, "MAX", "MIN", "AVG", "SUM", "UPPER", "LOWER", "LENGTH"};
    // COUNT(*) is answered first, so the null entry at index 0 of wrappers is never read.
    if (function == FunctionCount)
        return QStringLiteral("COUNT(*)");
    if (column.isNull())
        return QString(QLatin1String(""));
    // Codes 1 to 7 index wrappers, e.g. ("size", 4) gives "SUM(size)"; a code above 7, such as
    // ("size", 9), gives "size".
    if (function <= FunctionLength)
        return QStringLiteral("%1(%2)").arg(QLatin1String(wrappers[function]), column);
    return column;
}

std::optional<Query> ZTDBQueryBuilder::selectColumn(const QString &columnName, quint64 function, const QString &table,
                                                    const ZTDBConditionList &conditions)
{
    // COUNT(*) and a null column put no name into the text, so there is nothing to check.
    const QStringList named = (function == FunctionCount || columnName.isNull()) ? QStringList() : QStringList{columnName};
    if (table.isNull() || !validTarget(table, conditions, named) || !complete(conditions))
        return std::nullopt;
    Query query = withWhere(QStringLiteral("SELECT %1 FROM %2").arg(column(columnName, function), table), conditions);
    query.sql += QLatin1Char(';');
    return query;
}

std::optional<Query> ZTDBQueryBuilder::insert(const QVariantMap &values, const QString &table)
{
    // The empty check also keeps the marker string below at a length of at least 1.
    if (values.isEmpty() || !validName(table))
        return std::nullopt;
    // A record of some forty columns is inserted per received fax: the text
    // is written in one go.
    Query query;
    query.values.reserve(values.size());
    QString names;
    names.reserve(values.size() * 16);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // One bad key drops the whole statement.
        if (!validName(it.key()))
            return std::nullopt;
        if (!names.isEmpty())
            names += QLatin1Char(',');
        names += it.key();
        query.values.append(it.value());
    }
    // Example: 3 values start as ",,,,," of length 5; indices 0, 2 and 4 become "?", giving
    // "?,?,?".
    QString markers(2 * values.size() - 1, QLatin1Char(','));
    for (qsizetype i = 0; i < markers.size(); i += 2)
        markers[i] = QLatin1Char('?');
    // Names and values come from the same pass over the map, so the nth marker binds the nth
    // column.
    query.sql = QLatin1String("INSERT INTO ") + table + QLatin1Char('(') + names + QLatin1String(") VALUES(") + markers
        + QLatin1String(");");
    return query;
}

std::optional<Query> ZTDBQueryBuilder::update(const QVariantMap &values, const QString &table,
                                              const ZTDBConditionList &conditions)
{
    // The SET keys are validated along with the table and the condition columns.
    if (values.isEmpty() || !validTarget(table, conditions, values.keys()) || !complete(conditions))
        return std::nullopt;
    Query query;
    query.sql = QStringLiteral("UPDATE %1 SET ").arg(table);
    ZTDictionary::appendToUpdateSQL(values, query.sql, query.values);
    // The SET values are appended before the WHERE values, matching the order of the markers in
    // the text.
    ZTArray::appendConditionToSQL(conditions, query.sql, query.values, true);
    query.sql += QLatin1Char(';');
    return query;
}

std::optional<Query> ZTDBQueryBuilder::deleteFrom(const QString &table, const ZTDBConditionList &conditions)
{
    if (!validTarget(table, conditions) || !complete(conditions))
        return std::nullopt;
    // An empty condition list deletes every row of the table.
    Query query = withWhere(QStringLiteral("DELETE FROM %1").arg(table), conditions);
    query.sql += QLatin1Char(';');
    return query;
}

namespace ZTDictionary {

void appendToUpdateSQL(const QVariantMap &map, QString &sql, QVariantList &values)
{
    QStringList assignments;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // A value that cannot be bound is written as the literal null with nothing appended, so
        // values stays one per marker.
        if (ZTSQLiteStatement::isBindableValue(it.value())) {
            assignments << it.key() + QStringLiteral(" = ?");
            values.append(it.value());
        } else {
            assignments << it.key() + QStringLiteral(" = null");
        }
    }
    sql += assignments.join(QLatin1Char(','));
}

} // namespace ZTDictionary
