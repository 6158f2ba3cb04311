/*
 * Turns column declarations into the SQL text of a CREATE TABLE column list and maps type codes to
 * and from their SQL names. Each column is built by columnWithName, directly or through the
 * defaulting and auto-key helpers. getColumnString then writes its name, type word, flags and
 * DEFAULT part. The ZTArray helpers append such columns to a list or read a list back as one
 * comma-joined column text or as plain names.
 */
#include "Database/ZTDBColumn.h"

#include "Database/ZTSQLiteStatement.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

// Writes a default number as SQL literal text. Doubles and floats use the shortest text that reads
// back to the same value, and bools become 1 or 0.
QString numberText(const QVariant &number)
{
    if (number.typeId() == QMetaType::Double || number.typeId() == QMetaType::Float)
        return QString::number(number.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (number.typeId() == QMetaType::Bool)
        return number.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return number.toString();
}

// Whether a default is written as a bare number depends on how the statement layer classes it, so
// a value it classes as neither integer nor real gets no DEFAULT part at all.
bool isNumber(const QVariant &value)
{
    const auto kind = ZTSQLiteStatement::valueKind(value);
    return kind == ZTSQLiteStatement::ValueKind::Integer || kind == ZTSQLiteStatement::ValueKind::Real;
}

} // namespace

ZTDBColumn ZTDBColumn::columnWithName(const QString &name, quint64 type, const QVariant &defaultValue,
                                      bool isPrimaryKey, bool isAutoIncrement, bool isNotNull, bool isUnique)
{
    ZTDBColumn column;
    column.name = name;
    column.type = type;
    column.defaultValue = defaultValue;
    column.isPrimaryKey = isPrimaryKey;
    column.isAutoIncrement = isAutoIncrement;
    column.isNotNull = isNotNull;
    column.isUnique = isUnique;
    return column;
}

// Codes other than REAL, TEXT and INTEGER leave the default invalid, so getColumnString writes no
// DEFAULT for them.
ZTDBColumn ZTDBColumn::defaultValueColumnWithName(const QString &name, quint64 type)
{
    QVariant defaultValue;
    if (type == DataTypeReal)
        defaultValue = 0.0;
    else if (type == DataTypeText)
        defaultValue = QString(QLatin1String(""));
    else if (type == DataTypeInteger)
        defaultValue = 0;
    return columnWithName(name, type, defaultValue);
}

ZTDBColumn ZTDBColumn::autoPrimaryKeyColumnWithName(const QString &name, quint64 type)
{
    return columnWithName(name, type, QVariant(), true, true);
}

// Codes outside the four known types, including DataTypeNone, come out as "NONE".
QString ZTDBColumn::stringFromDataType(quint64 type)
{
    switch (type) {
    case DataTypeInteger:
        return QStringLiteral("INTEGER");
    case DataTypeText:
        return QStringLiteral("TEXT");
    case DataTypeReal:
        return QStringLiteral("REAL");
    case DataTypeBlob:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("NONE");
    }
}

// Each known code is compared through stringFromDataType, so the two mappings cannot drift apart.
// "NONE", lower-case names and any other text all fall through to DataTypeNone.
quint64 ZTDBColumn::dataTypeFromString(const QString &text)
{
    for (quint64 type : {DataTypeInteger, DataTypeText, DataTypeReal, DataTypeBlob}) {
        if (text == stringFromDataType(type))
            return type;
    }
    return DataTypeNone;
}

// Flags are written in a fixed order regardless of how the column was declared.
QString ZTDBColumn::getColumnString() const
{
    if (name.isEmpty())
        return QString();
    QString text = name + QLatin1Char(' ') + dataTypeString();
    if (isPrimaryKey)
        text += QStringLiteral(" PRIMARY KEY");
    if (isAutoIncrement)
        text += QStringLiteral(" AUTOINCREMENT");
    if (isUnique)
        text += QStringLiteral(" UNIQUE");
    if (isNotNull)
        text += QStringLiteral(" NOT NULL");
    // Only a string default is quoted, with each single quote doubled: a TEXT column Note with
    // default O'Brien gives "Note TEXT DEFAULT 'O''Brien'". An invalid default writes nothing.
    if (defaultValue.typeId() == QMetaType::QString) {
        QString literal = defaultValue.toString();
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        text += QStringLiteral(" DEFAULT '%1'").arg(literal);
    } else if (isNumber(defaultValue)) {
        text += QStringLiteral(" DEFAULT ") + numberText(defaultValue);
    }
    return text;
}

namespace ZTArray {

// Joined with a bare comma in list order. A nameless column adds an empty entry, giving two commas
// in a row.
QString getColumnString(const ZTDBColumnList &columns)
{
    QStringList texts;
    for (const ZTDBColumn &column : columns)
        texts << column.getColumnString();
    return texts.join(QLatin1Char(','));
}

QStringList columnNames(const ZTDBColumnList &columns)
{
    QStringList names;
    for (const ZTDBColumn &column : columns)
        names << column.name;
    return names;
}

bool containsDBColumnWithName(const ZTDBColumnList &columns, const QString &name)
{
    return std::any_of(columns.cbegin(), columns.cend(), [&](const ZTDBColumn &c) { return c.name == name; });
}

bool containsDBColumnWithName(const QStringList &names, const QString &name)
{
    return names.contains(name);
}

void addDBColumnName(ZTDBColumnList &columns, const QString &name, quint64 type, const QVariant &defaultValue,
                     bool isPrimaryKey, bool isAutoIncrement, bool isNotNull, bool isUnique)
{
    columns.append(ZTDBColumn::columnWithName(name, type, defaultValue, isPrimaryKey, isAutoIncrement, isNotNull,
                                              isUnique));
}

void addDBColumnName(ZTDBColumnList &columns, const QString &name, quint64 type, const QVariant &defaultValue)
{
    columns.append(ZTDBColumn::columnWithName(name, type, defaultValue));
}

void addDBColumnName(ZTDBColumnList &columns, const QString &name, quint64 type)
{
    columns.append(ZTDBColumn::columnWithName(name, type));
}

void addDBColumnNameWithAutoPrimaryKey(ZTDBColumnList &columns, const QString &name, quint64 type,
                                       bool isAutoPrimaryKey)
{
    // The single flag sets both PRIMARY KEY and AUTOINCREMENT; a false flag leaves a plain column
    // with no default.
    columns.append(ZTDBColumn::columnWithName(name, type, QVariant(), isAutoPrimaryKey, isAutoPrimaryKey));
}

void addDBDefaultValueColumnName(ZTDBColumnList &columns, const QString &name, quint64 type)
{
    columns.append(ZTDBColumn::defaultValueColumnWithName(name, type));
}

} // namespace ZTArray
