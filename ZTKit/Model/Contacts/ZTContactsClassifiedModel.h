#pragma once

#include "Database/ZTDBRecord.h"

#include <memory>

class ZTContactsClassifiedModel;
using ZTContactsClassifiedModelPtr = std::shared_ptr<ZTContactsClassifiedModel>;

// One membership of a number in a group: a row of "Classified".
// `contactsID` is the owner of the member number.
class ZTContactsClassifiedModel : public ZTDBRecord<ZTContactsClassifiedModel>
{
public:
    ZTContactsClassifiedModel();
    ZTContactsClassifiedModel(qint64 groupID, qint64 phoneID, qint64 contactsID);

    static const ZTDBTableSchema &schema();
    // Creates or migrates the table and its indexes of the memberships by
    // group and by number (on a store made before them, too).
    static bool initTable(ZTDAO &dao);

    // The row of the same group and number.
    ZTDBConditionList equalConditions() const override;
    // Deletes the logged-in account's rows of this group and number.
    bool remove() override;

    qint64 groupID() const { return m_groupID; }
    void setGroupID(qint64 groupID) { m_groupID = groupID; }
    qint64 phoneID() const { return m_phoneID; }
    void setPhoneID(qint64 phoneID) { m_phoneID = phoneID; }
    qint64 contactsID() const { return m_contactsID; }
    void setContactsID(qint64 contactsID) { m_contactsID = contactsID; }

private:
    qint64 m_groupID = 0;
    qint64 m_phoneID = 0;
    qint64 m_contactsID = 0;
};
