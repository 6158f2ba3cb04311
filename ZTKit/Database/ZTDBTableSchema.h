#pragma once

#include "Database/ZTDBColumn.h"
#include "Database/ZTDBValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <type_traits>

class ZTDBModel;

// One declared column of a record class with the accessors that read and
// write its value on a record. A column without accessors reads as nil and
// ignores what is written to it.
struct ZTDBProperty
{
    using Getter = std::function<QVariant(const ZTDBModel &)>;
    // False, with the property unchanged, when the value does not fit it.
    using Setter = std::function<bool(ZTDBModel &, const QVariant &)>;

    ZTDBColumn column;
    Getter get;
    Setter set;

    // The accessors of a `T name() const` / `void setName(T)` pair of Model.
    template <class Model, class R, class A>
    static ZTDBProperty make(const ZTDBColumn &column, R (Model::*getter)() const, void (Model::*setter)(A))
    {
        using T = std::remove_cvref_t<R>;
        static_assert(std::is_same_v<T, std::remove_cvref_t<A>>, "getter and setter of one column share a type");
        ZTDBProperty property;
        property.column = column;
        property.get = [getter](const ZTDBModel &record) {
            return ZTDBValue::toVariant<T>((static_cast<const Model &>(record).*getter)());
        };
        property.set = [setter](ZTDBModel &record, const QVariant &value) {
            T typed{};
            if (!ZTDBValue::fromVariant(value, typed))
                return false;
            (static_cast<Model &>(record).*setter)(typed);
            return true;
        };
        return property;
    }
};

// What a record class declares once: its table and its columns in order,
// each with its accessors. Built with ZTDBSchemaBuilder.
class ZTDBTableSchema
{
public:
    // The columns every record starts from: "DBID" (INTEGER PRIMARY KEY
    // AUTOINCREMENT) and, unless left out, "UID" (INTEGER).
    enum BaseColumns { WithUID, WithoutUID };

    ZTDBTableSchema() = default;
    ZTDBTableSchema(const QString &tableName, const QList<ZTDBProperty> &properties);

    static QList<ZTDBProperty> baseProperties(BaseColumns base);

    QString tableName() const { return m_tableName; }
    const ZTDBColumnList &columns() const { return m_columns; }
    QStringList columnNames() const { return ZTArray::columnNames(m_columns); }
    const QList<ZTDBProperty> &properties() const { return m_properties; }
    // Null when the class declares no column of that name.
    const ZTDBProperty *property(const QString &name) const;

private:
    QString m_tableName;
    QList<ZTDBProperty> m_properties;
    ZTDBColumnList m_columns;
    QHash<QString, qsizetype> m_indexes;
};

// Declares a record class's table, e.g.
//
//   const ZTDBTableSchema &ZTNoteModel::schema()
//   {
//       static const ZTDBTableSchema schema = ZTDBSchemaBuilder<ZTNoteModel>(QStringLiteral("Note"))
//           .column(QStringLiteral("title"), ZTDBColumn::DataTypeText, &ZTNoteModel::title, &ZTNoteModel::setTitle)
//           .defaultValueColumn(QStringLiteral("pages"), ZTDBColumn::DataTypeInteger, &ZTNoteModel::pages,
//                               &ZTNoteModel::setPages)
//           .build();
//       return schema;
//   }
//
// which gives "DBID INTEGER PRIMARY KEY AUTOINCREMENT,UID INTEGER,title TEXT,pages INTEGER DEFAULT 0".
template <class Model>
class ZTDBSchemaBuilder
{
public:
    explicit ZTDBSchemaBuilder(const QString &tableName,
                               ZTDBTableSchema::BaseColumns base = ZTDBTableSchema::WithUID)
        : m_tableName(tableName)
        , m_properties(ZTDBTableSchema::baseProperties(base))
    {
    }

    // A column with every flag of the declaration.
    template <class R, class A>
    ZTDBSchemaBuilder &column(const ZTDBColumn &column, R (Model::*getter)() const, void (Model::*setter)(A))
    {
        m_properties.append(ZTDBProperty::make(column, getter, setter));
        return *this;
    }

    // A plain column, with a default value when one is given.
    template <class R, class A>
    ZTDBSchemaBuilder &column(const QString &name, quint64 type, R (Model::*getter)() const,
                              void (Model::*setter)(A), const QVariant &defaultValue = {})
    {
        return column(ZTDBColumn::columnWithName(name, type, defaultValue), getter, setter);
    }

    // A column whose default follows its type (0, "" or 0.0).
    template <class R, class A>
    ZTDBSchemaBuilder &defaultValueColumn(const QString &name, quint64 type, R (Model::*getter)() const,
                                          void (Model::*setter)(A))
    {
        return column(ZTDBColumn::defaultValueColumnWithName(name, type), getter, setter);
    }

    // A column with hand-written accessors (or none).
    ZTDBSchemaBuilder &property(const ZTDBProperty &property)
    {
        m_properties.append(property);
        return *this;
    }

    ZTDBTableSchema build() const { return ZTDBTableSchema(m_tableName, m_properties); }

private:
    QString m_tableName;
    QList<ZTDBProperty> m_properties;
};
