/*
 * Turns a list of declared properties into a table schema with a name-to-position lookup, and
 * supplies the DBID and optional UID properties that every schema builder starts from.
 */
#include "Database/ZTDBTableSchema.h"

#include "Database/ZTDBModel.h"

ZTDBTableSchema::ZTDBTableSchema(const QString &tableName, const QList<ZTDBProperty> &properties)
    : m_tableName(tableName)
    , m_properties(properties)
{
    for (qsizetype i = 0; i < m_properties.size(); ++i) {
        m_columns.append(m_properties[i].column);
        // The hash holds positions in m_properties. A later property with a duplicate column name
        // replaces the earlier hash entry, while both stay in the column list.
        m_indexes.insert(m_properties[i].column.name, i);
    }
}

QList<ZTDBProperty> ZTDBTableSchema::baseProperties(BaseColumns base)
{
    QList<ZTDBProperty> properties{ZTDBProperty::make(ZTDBColumn::autoPrimaryKeyColumnWithName(QStringLiteral("DBID")),
                                                      &ZTDBModel::DBID, &ZTDBModel::setDBID)};
    if (base == WithUID)
        properties.append(ZTDBProperty::make(
            ZTDBColumn::columnWithName(QStringLiteral("UID"), ZTDBColumn::DataTypeInteger), &ZTDBModel::UID,
            &ZTDBModel::setUID));
    return properties;
}

const ZTDBProperty *ZTDBTableSchema::property(const QString &name) const
{
    const auto it = m_indexes.constFind(name);
    return it == m_indexes.cend() ? nullptr : &m_properties[*it];
}
