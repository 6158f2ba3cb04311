/*
 * Carries a record's values between its schema properties and SQL, and turns each persistence call
 * into a column-value map plus DBID terms handed to the shared ZTDAO::DAO(). updateValue gathers
 * changed column names in m_updatedColumns, and only a successful saveUpdatedColumns clears them.
 * Table set-up creates a missing table or rebuilds an existing one inside a transaction. Every
 * failing step of the rebuild goes through failMigration, which rolls it back.
 */
#include "Database/ZTDBModel.h"

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Database/ZTSQLiteResultSet.h"
#include "Expand/Log/ZTLogHelper.h"

#include <algorithm>

namespace {

const QString kDBIDColumn = QStringLiteral("DBID");

// Rolls the migration back and reports why.
bool failMigration(ZTDAO &dao, const QString &table, const QString &step)
{
    // The database's last error is read for the log before the rollback runs.
    ZTLogWithInfo(QStringLiteral("UPDATE TABLE %1 FAILED AT %2:%3")
                      .arg(table, step, dao.database().lastErrorMessage()),
                  ZT_LOG_POSITION);
    dao.database().rollback();
    // Always false, so each migration step can return this call directly.
    return false;
}

} // namespace

ZTDBModel::ZTDBModel(bool initUserIdentifier)
{
    if (!initUserIdentifier)
        return;
    // A user ID of 0 leaves UID at 0, as does initUserIdentifier false.
    if (const qint64 userID = ZTDAO::DAO().userID(); userID != 0)
        m_UID = userID;
}

ZTDBModel::~ZTDBModel() = default;

QVariant ZTDBModel::valueForColumn(const QString &name) const
{
    const ZTDBProperty *property = tableSchema().property(name);
    return property && property->get ? property->get(*this) : QVariant();
}

bool ZTDBModel::setValueForColumn(const QVariant &value, const QString &name)
{
    const ZTDBProperty *property = tableSchema().property(name);
    // False for an unknown name, for a property without a setter, or for a setter that rejects the
    // value.
    return property && property->set && property->set(*this, value);
}

void ZTDBModel::copyColumnsTo(ZTDBModel &other) const
{
    // Only properties with both a getter and a setter are copied; other's setters receive values
    // read through this record's schema.
    for (const ZTDBProperty &property : tableSchema().properties()) {
        if (property.get && property.set)
            property.set(other, property.get(*this));
    }
}

void ZTDBModel::setValueForColumns(const ZTDBColumnList &columns, const ZTSQLiteResultSet &row)
{
    for (const ZTDBColumn &column : columns) {
        QVariant value;
        switch (column.type) {
        case ZTDBColumn::DataTypeInteger:
            value = row.longLongIntForColumn(column.name);
            break;
        case ZTDBColumn::DataTypeText:
            value = row.stringForColumn(column.name);
            break;
        case ZTDBColumn::DataTypeReal:
            value = row.doubleForColumn(column.name);
            break;
        case ZTDBColumn::DataTypeBlob:
            value = row.dataForColumn(column.name);
            break;
        // Any other declared type is left to setValueWithResultSet, and continue skips the generic
        // setter for it.
        default:
            setValueWithResultSet(row, column);
            continue;
        }
        setValueForColumn(value, column.name);
    }
}

void ZTDBModel::setValueWithResultSet(const ZTSQLiteResultSet &, const ZTDBColumn &)
{
}

bool ZTDBModel::save()
{
    return saveWithColumns(saveColumnNames());
}

bool ZTDBModel::saveWithColumns(const QStringList &columns)
{
    // alreadyExisted queries the table when the class gives equalConditions; otherwise it only
    // checks for a DBID.
    return alreadyExisted() ? updateWithColumns(columns) : insert();
}

bool ZTDBModel::insert()
{
    if (alreadyExisted())
        return false;
    QVariantMap values;
    for (const QString &name : insertColumnNames()) {
        const QVariant value = valueForColumn(name);
        // A nil value is left out of the map, so that column is not named in the INSERT.
        if (!ZTDBValue::isNil(value))
            values.insert(name, value);
    }
    ZTDAO &dao = ZTDAO::DAO();
    if (!dao.insertValuesMap(values, databaseTableName()))
        return false;
    const std::optional<qint64> rowID = dao.lastInsertRowID();
    // m_DBID changes only when both the insert and the row-id lookup succeed.
    if (!rowID)
        return false;
    m_DBID = *rowID;
    return true;
}

bool ZTDBModel::updateWithColumns(const QStringList &columns)
{
    const ZTDBConditionList conditions = conditionsWithID();
    // No DBID means no condition, and an empty list would make the update cover every row.
    if (conditions.isEmpty())
        return false;
    QVariantMap values;
    for (const QString &name : columns)
        values.insert(name, valueForColumn(name)); // nil is written as NULL
    return ZTDAO::DAO().updateValuesMap(values, databaseTableName(), conditions);
}

bool ZTDBModel::remove()
{
    const ZTDBConditionList conditions = conditionsWithID();
    if (conditions.isEmpty())
        return false;
    ZTDAO &dao = ZTDAO::DAO();
    // changes() > 0 turns a delete that matched no row into false.
    return dao.deleteFromTable(databaseTableName(), conditions) && dao.database().changes() > 0;
}

bool ZTDBModel::alreadyExisted()
{
    const ZTDBConditionList conditions = equalConditions();
    // With equalConditions the row is found by them alone, even when a DBID is already set.
    if (!conditions.isEmpty())
        return ZTDAO::DAO().existsAtTable(databaseTableName(), conditions);
    return m_DBID != 0;
}

ZTDBConditionList ZTDBModel::conditionsWithID() const
{
    if (m_DBID == 0)
        return {};
    return {ZTDBCondition::conditionWithColumn(kDBIDColumn, ZTDBCondition::MatchingEqual, m_DBID)};
}

bool ZTDBModel::updateValue(const QVariant &value, const QString &column)
{
    // An equal value is neither set nor recorded, so an unchanged column is not written again.
    if (ZTDBValue::isEqual(valueForColumn(column), value))
        return false;
    if (!setValueForColumn(value, column))
        return false;
    m_updatedColumns.insert(column);
    return true;
}

bool ZTDBModel::saveUpdatedColumns()
{
    if (m_DBID == 0 || m_updatedColumns.isEmpty())
        return false;
    if (!updateWithColumns(updatedColumns()))
        return false;
    // Cleared only after a successful write, so a failed save can be retried with the same
    // columns.
    m_updatedColumns.clear();
    return true;
}

QStringList ZTDBModel::updatedColumns() const
{
    QStringList names(m_updatedColumns.cbegin(), m_updatedColumns.cend());
    // QSet iteration order is not fixed; sorting makes the column list repeatable.
    names.sort();
    return names;
}

ZTSQLiteDatabase &ZTDBModel::database()
{
    return ZTDAO::DAO().database();
}

ZTDBConditionList ZTDBModel::currentUserCondition()
{
    const qint64 userID = ZTDAO::DAO().userID();
    if (userID == 0)
        return {};
    return {ZTDBCondition::conditionWithColumn(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, userID)};
}

bool ZTDBModel::initTableWithName(ZTDAO &dao, const QString &table, const ZTDBColumnList &columns,
                                  const MigrationHooks &hooks)
{
    if (table.isEmpty())
        return false;
    if (!dao.tableAlreadyExisted(table))
        return dao.createTable(table, columns);
    return updateTableColumnsIfNeeded(dao, table, columns, hooks);
}

bool ZTDBModel::updateTableColumnsIfNeeded(ZTDAO &dao, const QString &table, const ZTDBColumnList &columns,
                                           const MigrationHooks &hooks)
{
    const ZTDBColumnList oldColumns = dao.columnsFromTable(table);
    bool changed = false;
    QStringList keptColumns;
    // Only names are compared. Example: old DBID, UID, title against declared DBID, UID, title,
    // body: body is missing, so changed is true, and DBID, UID, title are kept for the copy.
    for (const ZTDBColumn &column : columns) {
        if (ZTArray::containsDBColumnWithName(oldColumns, column.name))
            keptColumns << column.name;
        else
            changed = true;
    }
    // Extra old columns alone trigger a rebuild only when the class asks for it. With the flag
    // false, old DBID, UID, title, extra against declared DBID, UID, title leaves the table as it
    // is.
    if (oldColumns.size() != columns.size())
        changed = changed || hooks.updateIfOldColumnsMoreThanNewColumns;
    if (!changed)
        return true;

    ZTSQLiteDatabase &database = dao.database();
    if (!database.beginTransaction())
        return failMigration(dao, table, QStringLiteral("BEGIN"));
    if (hooks.willUpdate)
        hooks.willUpdate(oldColumns, columns);
    const QString tempTable = QStringLiteral("temp_") + table;
    // A leftover of an interrupted run would make the rename fail.
    if (dao.tableAlreadyExisted(tempTable) && !dao.dropTable(tempTable))
        return failMigration(dao, table, QStringLiteral("DROP LEFTOVER"));
    if (!dao.table(table, tempTable))
        return failMigration(dao, table, QStringLiteral("RENAME"));
    if (!dao.createTable(table, columns))
        return failMigration(dao, table, QStringLiteral("CREATE"));
    // No kept column means nothing to copy, and the builder refuses an empty column list.
    if (!keptColumns.isEmpty() && !dao.importColumns(keptColumns, tempTable, table))
        return failMigration(dao, table, QStringLiteral("COPY"));
    if (hooks.didUpdate)
        hooks.didUpdate(oldColumns, columns);
    dao.dropTable(tempTable);
    if (!database.commit())
        return failMigration(dao, table, QStringLiteral("COMMIT"));
    return true;
}
