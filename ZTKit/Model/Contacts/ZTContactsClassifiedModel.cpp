#include "Model/Contacts/ZTContactsClassifiedModel.h"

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
    static const ZTDBTableSchema schema =
        ZTDBSchemaBuilder<M>(QStringLiteral("Classified"))
            .column(QStringLiteral("groupID"), C::DataTypeInteger, &M::groupID, &M::setGroupID)
            .column(QStringLiteral("phoneID"), C::DataTypeInteger, &M::phoneID, &M::setPhoneID)
            .column(QStringLiteral("contactsID"), C::DataTypeInteger, &M::contactsID, &M::setContactsID)
            .build();
    return schema;
}

ZTDBConditionList ZTContactsClassifiedModel::equalConditions() const
{
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, QStringLiteral("groupID"), ZTDBCondition::MatchingEqual, m_groupID);
    ZTArray::addCondition(conditions, QStringLiteral("phoneID"), ZTDBCondition::MatchingEqual, m_phoneID);
    ZTArray::addCondition(conditions, QStringLiteral("UID"), ZTDBCondition::MatchingEqual, UID());
    return conditions;
}

bool ZTContactsClassifiedModel::remove()
{
    ZTDAO &dao = ZTDAO::DAO();
    return dao.deleteFromTable(databaseTableName(), equalConditions()) && dao.database().changes() > 0;
}
