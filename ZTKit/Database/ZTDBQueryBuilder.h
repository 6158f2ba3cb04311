#pragma once

#include "Database/ZTDBColumn.h"
#include "Database/ZTDBCondition.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The statement texts of the database access object, with the values to bind.
// Every table and column name must be a plain identifier (they come from the
// program's code, never from outside); a statement naming anything else is not
// built (nullopt), and neither is one that would do nothing, nor one with a
// condition term that lacks its value (dropping the term would widen it).
class ZTDBQueryBuilder
{
public:
    struct Query
    {
        QString sql;
        QVariantList values;
    };

    // Selected-expression codes: 0 COUNT(*), 1 MAX, 2 MIN, 3 AVG, 4 SUM,
    // 5 UPPER, 6 LOWER, 7 LENGTH; above 7 the column alone.
    enum Function : quint64 {
        FunctionCount = 0,
        FunctionMax,
        FunctionMin,
        FunctionAvg,
        FunctionSum,
        FunctionUpper,
        FunctionLower,
        FunctionLength,
    };

    static std::optional<Query> createTable(const QString &table, const ZTDBColumnList &columns);
    static std::optional<Query> tableAlreadyExisted(const QString &table);
    static std::optional<Query> renameTable(const QString &table, const QString &newName);
    // Nothing to build for an empty name list.
    static std::optional<Query> importColumns(const QStringList &columns, const QString &fromTable,
                                              const QString &toTable);
    static std::optional<Query> dropTable(const QString &table);
    static std::optional<Query> tableInfo(const QString &table);
    static std::optional<Query> exists(const QString &table, const ZTDBConditionList &conditions);

    // No columns select "*"; order columns all share one direction. Paged
    // with a limit of at least 1: "LIMIT <pageIndex>,<limit>" (the index is the
    // row offset); otherwise a positive limit gives "LIMIT <limit>".
    static std::optional<Query> select(const QStringList &columns, const QString &table,
                                       const ZTDBConditionList &conditions, const QStringList &orderByColumns,
                                       bool isDesc, bool pageQuery, qint64 pageIndex, qint64 limitCount);
    static std::optional<Query> selectColumn(const QString &column, quint64 function, const QString &table,
                                             const ZTDBConditionList &conditions);
    // The selected expression of a function code; empty for a null column
    // (except COUNT(*)).
    static QString column(const QString &column, quint64 function);

    // Nothing to build for an empty map.
    static std::optional<Query> insert(const QVariantMap &values, const QString &table);
    // An empty condition list covers every row; an incomplete one (a term
    // without its value) is refused, so a lost value never widens a change.
    static std::optional<Query> update(const QVariantMap &values, const QString &table,
                                       const ZTDBConditionList &conditions);
    static std::optional<Query> deleteFrom(const QString &table, const ZTDBConditionList &conditions);
};

namespace ZTDictionary {

// "name = ?," per bindable value (text, number, data) and "name = null," for
// anything else, in key order, without the final ",".
void appendToUpdateSQL(const QVariantMap &map, QString &sql, QVariantList &values);

} // namespace ZTDictionary
