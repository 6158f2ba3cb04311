#pragma once

#include "Database/ZTDBColumn.h"
#include "Database/ZTDBCondition.h"
#include "Database/ZTDBTableSchema.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class ZTDAO;
class ZTSQLiteDatabase;
class ZTSQLiteResultSet;

class ZTDBModel;
using ZTDBModelPtr = std::shared_ptr<ZTDBModel>;

// The base of every record kept in SQLite. A record class derives from
// ZTDBRecord<Class> (which supplies the class side: loading rows, setting up
// the table) and declares its table once in `static const ZTDBTableSchema
// &schema()`. Records are shared (std::shared_ptr) and used on the main thread.
//
// Values are read and written by column name through the schema's accessors.
// "DBID" is the row id (0 until inserted); "UID" the DBID of the owning
// account, filled at creation from the logged-in account unless the class
// asks otherwise.
//
// Every operation answers false / null / empty when its statement fails;
// nothing is thrown. Records reach the database through ZTDAO::DAO().
class ZTDBModel : public std::enable_shared_from_this<ZTDBModel>
{
public:
    virtual ~ZTDBModel();

    qint64 DBID() const { return m_DBID; }
    void setDBID(qint64 DBID) { m_DBID = DBID; }
    virtual qint64 UID() const { return m_UID; }
    void setUID(qint64 UID) { m_UID = UID; }

    // The class's declaration, reached from a record.
    virtual const ZTDBTableSchema &tableSchema() const = 0;
    QString databaseTableName() const { return tableSchema().tableName(); }
    // The columns an insert writes, and those `save` writes to a stored row.
    virtual QStringList insertColumnNames() const = 0;
    virtual QStringList saveColumnNames() const = 0;

    // By column name: nil for a name the class does not declare (or declares
    // without accessors); false when nothing was set.
    QVariant valueForColumn(const QString &name) const;
    bool setValueForColumn(const QVariant &value, const QString &name);
    // Fills the record from the current row, column by column by declared
    // type; a value that does not fit its property leaves that one unchanged.
    void setValueForColumns(const ZTDBColumnList &columns, const ZTSQLiteResultSet &row);
    // Gives `other`, a record of the same class, this record's value in
    // every declared column (DBID and UID too) through the columns'
    // accessors, so that a column added to the class is copied without more
    // code. Members that are not columns are the class's to copy.
    void copyColumnsTo(ZTDBModel &other) const;

    // Updates the stored row (the save columns) or inserts a new one.
    bool save();
    bool saveWithColumns(const QStringList &columns);
    // False when the record already exists. Writes every insert column that
    // is not nil; takes the new row id on success.
    virtual bool insert();
    // Writes the given columns (nil as NULL) to the row of this DBID; false
    // without a DBID.
    virtual bool updateWithColumns(const QStringList &columns);
    // Deletes the row of this DBID; false without one, when the delete fails
    // and when there was no such row.
    virtual bool remove();
    // By `equalConditions` when the class gives any, else by a DBID.
    virtual bool alreadyExisted();
    // DBID = this DBID; empty without a DBID.
    ZTDBConditionList conditionsWithID() const;
    // Terms that find this record's row in place of its DBID; none by default.
    virtual ZTDBConditionList equalConditions() const { return {}; }

    // Changed-column tracking: sets the value and records the column when it
    // differs from the current one (numbers compare by value, so 1 and 1.0
    // are equal). `saveUpdatedColumns` writes the recorded columns and
    // forgets them only when the write succeeded.
    bool updateValue(const QVariant &value, const QString &column);
    bool saveUpdatedColumns();
    QStringList updatedColumns() const;

    static ZTSQLiteDatabase &database();

    // Class-side building blocks used by ZTDBRecord.

    // UID = the logged-in account's DBID; empty (the whole table) when nobody
    // is logged in.
    static ZTDBConditionList currentUserCondition();

    struct MigrationHooks
    {
        std::function<bool(const ZTDBColumnList &oldColumns, const ZTDBColumnList &newColumns)> willUpdate;
        std::function<bool(const ZTDBColumnList &oldColumns, const ZTDBColumnList &newColumns)> didUpdate;
        // Whether a column the class no longer declares is dropped.
        bool updateIfOldColumnsMoreThanNewColumns = false;
    };
    // Creates the table, or brings an existing one up to the declared
    // columns: when a declared column is missing (names compared), inside one
    // transaction the table is renamed to "temp_<table>" (a leftover of that
    // name is dropped first), created anew, the kept columns are copied and
    // the old table dropped. Any failing step rolls back, so the old table
    // stays whole.
    static bool initTableWithName(ZTDAO &dao, const QString &table, const ZTDBColumnList &columns,
                                  const MigrationHooks &hooks);
    static bool updateTableColumnsIfNeeded(ZTDAO &dao, const QString &table, const ZTDBColumnList &columns,
                                           const MigrationHooks &hooks);

protected:
    // With `initUserIdentifier`, UID := the logged-in account's DBID.
    explicit ZTDBModel(bool initUserIdentifier = true);
    ZTDBModel(const ZTDBModel &) = default;
    ZTDBModel &operator=(const ZTDBModel &) = default;

    // Called for a declared column of type NONE when a row is read.
    virtual void setValueWithResultSet(const ZTSQLiteResultSet &row, const ZTDBColumn &column);

private:
    qint64 m_DBID = 0;
    qint64 m_UID = 0;
    QSet<QString> m_updatedColumns;
};
