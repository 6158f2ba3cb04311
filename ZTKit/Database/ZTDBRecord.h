#pragma once

#include "Database/ZTDAO.h"
#include "Database/ZTDBModel.h"
#include "Database/ZTSQLiteResultSet.h"

#include <QList>
#include <memory>

// The class side of a record class. `Derived` must declare
//
//   static const ZTDBTableSchema &schema();
//
// and may hide any of the class hooks below with a static function of the
// same name (static dispatch: the operations here always call Derived's):
// databaseTableName, databaseColumns, defaultInsertColumns,
// defaultSaveColumns, getFromTheDatabaseCondition, objectWithResultSet,
// willUpdateTableWithOldColumns, didUpdateTableWithOldColumns,
// updateIfOldColumnsMoreThanNewColumns.
//
//   class ZTNoteModel : public ZTDBRecord<ZTNoteModel> { ... };
//   using ZTNoteModelPtr = std::shared_ptr<ZTNoteModel>;
//   ZTDAO::registerTableSetUp("Note", &ZTNoteModel::initTable);
template <class Derived>
class ZTDBRecord : public ZTDBModel
{
public:
    using Ptr = std::shared_ptr<Derived>;

    // Class hooks and their base answers.
    static QString databaseTableName() { return Derived::schema().tableName(); }
    static ZTDBColumnList databaseColumns() { return Derived::schema().columns(); }
    // Every declared column but "DBID".
    static QStringList defaultInsertColumns()
    {
        QStringList names = Derived::schema().columnNames();
        names.removeAll(QStringLiteral("DBID"));
        return names;
    }
    static QStringList defaultSaveColumns()
    {
        QStringList names = Derived::defaultInsertColumns();
        names.removeAll(QStringLiteral("DBID"));
        return names;
    }
    // The rows `getFromTheDatabase` reads: the logged-in account's.
    static ZTDBConditionList getFromTheDatabaseCondition() { return currentUserCondition(); }
    // A new record filled from the current row.
    static Ptr objectWithResultSet(const ZTSQLiteResultSet &row)
    {
        Ptr record = std::make_shared<Derived>();
        record->setValueForColumns(Derived::databaseColumns(), row);
        return record;
    }
    static bool willUpdateTableWithOldColumns(const ZTDBColumnList &, const ZTDBColumnList &) { return true; }
    static bool didUpdateTableWithOldColumns(const ZTDBColumnList &, const ZTDBColumnList &) { return true; }
    static bool updateIfOldColumnsMoreThanNewColumns() { return false; }

    // A new record with this one's value in every declared column
    // (ZTDBModel::copyColumnsTo); the class copies its other members.
    Ptr copyColumns() const
    {
        Ptr record = std::make_shared<Derived>();
        copyColumnsTo(*record);
        return record;
    }

    // Rows to records.
    static QList<Ptr> getFromTheDatabase() { return getFromTheDatabaseWithTable(Derived::databaseTableName()); }
    static QList<Ptr> getFromTheDatabaseWithTable(const QString &table)
    {
        QList<Ptr> records;
        auto rows = ZTDAO::DAO().selectAllFromTable(table, Derived::getFromTheDatabaseCondition());
        while (rows && rows->next()) {
            if (Ptr record = Derived::objectWithResultSet(*rows))
                records.append(std::move(record));
        }
        return records;
    }
    // Null for 0 and when no row has that DBID.
    static Ptr getFromTheDatabaseByID(qint64 DBID)
    {
        if (DBID == 0)
            return nullptr;
        const ZTDBConditionList conditions{
            ZTDBCondition::conditionWithColumn(QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, DBID)};
        auto rows = ZTDAO::DAO().selectColumns({}, Derived::databaseTableName(), conditions, {}, false, 1);
        return rows && rows->next() ? Derived::objectWithResultSet(*rows) : nullptr;
    }
    // The declared type of a column; 0 when there is none.
    static quint64 dataTypeForColumn(const QString &name)
    {
        const ZTDBProperty *property = Derived::schema().property(name);
        return property ? property->column.type : quint64(ZTDBColumn::DataTypeNone);
    }

    // Creates or migrates the table; a ZTDAO table set-up.
    static bool initTable(ZTDAO &dao) { return initTableWithName(dao, Derived::databaseTableName()); }
    static bool initTableWithName(ZTDAO &dao, const QString &table)
    {
        MigrationHooks hooks;
        hooks.willUpdate = &Derived::willUpdateTableWithOldColumns;
        hooks.didUpdate = &Derived::didUpdateTableWithOldColumns;
        hooks.updateIfOldColumnsMoreThanNewColumns = Derived::updateIfOldColumnsMoreThanNewColumns();
        return ZTDBModel::initTableWithName(dao, table, Derived::databaseColumns(), hooks);
    }

    const ZTDBTableSchema &tableSchema() const final { return Derived::schema(); }
    QStringList insertColumnNames() const final { return Derived::defaultInsertColumns(); }
    QStringList saveColumnNames() const final { return Derived::defaultSaveColumns(); }

    // This record as the shared pointer that holds it; null for a record not
    // made with std::make_shared.
    Ptr sharedSelf() { return std::static_pointer_cast<Derived>(weak_from_this().lock()); }

protected:
    using ZTDBModel::ZTDBModel;
};
