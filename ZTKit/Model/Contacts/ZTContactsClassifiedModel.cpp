/*
 * Maps a group membership onto the "Classified" table. schema binds three integer columns to the
 * getters and setters, and is built once on first use. initTable adds lookup indexes after the
 * record base has created the table. equalConditions picks the row that remove deletes.
 */
#include "Model/Contacts/ZTContactsClassifiedModel.h"

#include "Database/ZTSQLiteDatabase.h"

ZTContactsClassifiedModel::ZTContactsClassifiedModel() = default;

ZTContactsClassifiedModel::ZTContactsClassifiedModel(qint64 groupID, qint64 phoneID, qint64 contactsID)
    : m_groupID(groupID)
    , m_phoneID(phoneID)
    , m_contactsID(contactsID)
{
}

const ZTDBTableSchema &ZTContactsClassifiedModel::schema()
{
    using C = ZTDBColumn;
    using M = ZTContactsClassifiedModel;
    // A function-local static is built once, on the first call; C++ makes that first
    // initialisation thread-safe.
    static const ZTDBTableSchema schema =
        ZTDBSchemaBuilder<M>(QStringLiteral("Classified"))
            .column(QStringLiteral("groupID"), C::DataTypeInteger, &M::groupID, &M::setGroupID)
            .column(QStringLiteral("phoneID"), C::DataTypeInteger, &M::phoneID, &M::setPhoneID)
            .column(QStringLiteral("contactsID"), C::DataTypeInteger, &M::contactsID, &M::setContactsID)
            .build();
    return schema;
}

bool ZTContactsClassifiedModel::initTable(ZTDAO &dao)
{
    // A group's save asks for each member whether it is one already, and a
    // removed number or contact takes its memberships along: one lookup per
    // row, each of which read the whole table without these.
    static const char *const statements[] = {
        "CREATE INDEX IF NOT EXISTS Classified_group ON Classified (groupID, phoneID);",
        "CREATE INDEX IF NOT EXISTS Classified_phone ON Classified (phoneID);",
        "CREATE INDEX IF NOT EXISTS Classified_contacts ON Classified (contactsID);",
    };
    // The indexes need the table, so the base creation runs first. IF NOT EXISTS makes rerunning
    // harmless. A failing statement stops the loop, and indexes made before it stay.
    if (!ZTDBRecord::initTable(dao))
        return false;
    for (const char *statement : statements) {
        if (!dao.database().executeUpdate(QString::fromLatin1(statement)))
            return false;
    }
    return true;
}

ZTDBConditionList ZTContactsClassifiedModel::equalConditions() const
{
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, QStringLiteral("groupID"), ZTDBCondition::MatchingEqual, m_groupID);
    ZTArray::addCondition(conditions, QStringLiteral("phoneID"), ZTDBCondition::MatchingEqual, m_phoneID);
    // contactsID is not among the conditions, so rows that differ only in the owner match the same
    // conditions.
    ZTArray::addCondition(conditions, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, UID());
    return conditions;
}

bool ZTContactsClassifiedModel::remove()
{
    ZTDAO &dao = ZTDAO::DAO();
    // changes() counts the rows touched by the last statement, so a delete that matched nothing
    // answers false even though it ran.
    return dao.deleteFromTable(databaseTableName(), equalConditions()) && dao.database().changes() > 0;
}
