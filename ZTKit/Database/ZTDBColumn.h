#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One column of a table: as a record class declares it, or as SQLite
// describes an existing table.
class ZTDBColumn
{
public:
    // Type codes; any other code is written "NONE".
    enum DataType : quint64 {
        DataTypeNone = 0,
        DataTypeInteger = 1,
        DataTypeText = 2,
        DataTypeReal = 3,
        DataTypeBlob = 4,
    };

    // One declared column, with the flags given.
    static ZTDBColumn columnWithName(const QString &name, quint64 type, const QVariant &defaultValue = {},
                                     bool isPrimaryKey = false, bool isAutoIncrement = false, bool isNotNull = false,
                                     bool isUnique = false);
    // A column whose default follows its type: 0.0 for REAL, "" for TEXT, 0 for
    // INTEGER, none otherwise.
    static ZTDBColumn defaultValueColumnWithName(const QString &name, quint64 type);
    // A primary key that grows by itself.
    static ZTDBColumn autoPrimaryKeyColumnWithName(const QString &name, quint64 type = DataTypeInteger);

    static QString stringFromDataType(quint64 type);
    // The four type texts, matched exactly (case counts); anything else is 0.
    static quint64 dataTypeFromString(const QString &text);

    QString dataTypeString() const { return stringFromDataType(type); }
    // "name TYPE[ PRIMARY KEY][ AUTOINCREMENT][ UNIQUE][ NOT NULL][ DEFAULT ...]";
    // empty for a column without a name.
    QString getColumnString() const;

    bool isPrimaryKey = false;
    bool isAutoIncrement = false;
    bool isNotNull = false;
    bool isUnique = false;
    quint64 type = DataTypeNone;
    QString name;
    QVariant defaultValue; // text or number; invalid for none
    qint64 index = 0;      // position in an existing table
};

using ZTDBColumnList = QList<ZTDBColumn>;

// Column-list helpers used by the record classes' declarations.
namespace ZTArray {

QString getColumnString(const ZTDBColumnList &columns);
QStringList columnNames(const ZTDBColumnList &columns);
bool containsDBColumnWithName(const ZTDBColumnList &columns, const QString &name);
bool containsDBColumnWithName(const QStringList &names, const QString &name);

void addDBColumnName(ZTDBColumnList &columns, const QString &name, quint64 type, const QVariant &defaultValue,
                     bool isPrimaryKey, bool isAutoIncrement, bool isNotNull, bool isUnique);
void addDBColumnName(ZTDBColumnList &columns, const QString &name, quint64 type, const QVariant &defaultValue);
void addDBColumnName(ZTDBColumnList &columns, const QString &name, quint64 type);
// A primary key that grows by itself when the flag is set. (Named apart so a
// literal default such as 0 can never pick it.)
void addDBColumnNameWithAutoPrimaryKey(ZTDBColumnList &columns, const QString &name, quint64 type,
                                       bool isAutoPrimaryKey);
// The default follows the type: 0.0 for REAL, "" for TEXT, 0 for INTEGER.
void addDBDefaultValueColumnName(ZTDBColumnList &columns, const QString &name, quint64 type);

} // namespace ZTArray
