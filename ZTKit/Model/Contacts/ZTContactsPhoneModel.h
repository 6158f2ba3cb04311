#pragma once

#include "Database/ZTDBRecord.h"

#include <QSet>
#include <QString>
#include <memory>

class ZTContactsModel;
using ZTContactsModelPtr = std::shared_ptr<ZTContactsModel>;
class ZTContactsPhoneModel;
using ZTContactsPhoneModelPtr = std::shared_ptr<ZTContactsPhoneModel>;

// One fax number of a contact: a row of "Phone". A number is shared: the
// owner's `phoneList`, the `phoneList` of every group it belongs to and
// ZTDAO's `phoneMap` hold the same object.
class ZTContactsPhoneModel : public ZTDBRecord<ZTContactsPhoneModel>
{
public:
    // The pending edit of a number, set by the edit screens and cleared by
    // the save.
    enum Status : quint64 { StatusNone = 0, StatusAdded = 1, StatusChanged = 2, StatusRemoved = 3 };

    ZTContactsPhoneModel();

    static const ZTDBTableSchema &schema();
    // Creates or migrates the table and its index of the numbers by owner
    // (on a store made before the index, too).
    static bool initTable(ZTDAO &dao);
    // A new number from a row of a load, its columns at `positions` (in the
    // order of the schema's columns): read by position, not by name.
    static ZTContactsPhoneModelPtr phoneWithRow(const ZTSQLiteResultSet &row, const QList<int> &positions);
    // The distinct custom labels of the loaded numbers (ZTDAO's `phoneMap`),
    // in no fixed order.
    static QStringList getAllTags();

    // A new number with the stored fields and the status; no group
    // memberships, no temporary name.
    ZTContactsPhoneModelPtr copy() const;

    // The temporary name when set, else the owner's display name.
    QString getContactsName() const;
    // The custom label, or the localised fax label.
    QString getTag() const;
    // "name(label)" for a custom label, else the name.
    QString getDisplayName() const;
    // The owner from ZTDAO's `contactsMap`; null without one.
    ZTContactsModelPtr parentContact() const;

    ZTDBConditionList equalConditions() const override { return conditionsWithID(); }

    // Stored columns.
    qint64 contactsID() const { return m_contactsID; }
    void setContactsID(qint64 contactsID) { m_contactsID = contactsID; }
    QString number() const { return m_number; }
    // Tells the DAO: the lookup by ending follows a number edited in place.
    void setNumber(const QString &number);
    bool isCustomTag() const { return m_isCustomTag; }
    void setIsCustomTag(bool isCustomTag) { m_isCustomTag = isCustomTag; }
    QString tagName() const { return m_tagName; }
    void setTagName(const QString &tagName) { m_tagName = tagName; }

    // Held in memory only.
    quint64 status() const { return m_status; }
    void setStatus(quint64 status) { m_status = status; }
    QSet<qint64> &groupIDSet() { return m_groupIDSet; }
    const QSet<qint64> &groupIDSet() const { return m_groupIDSet; }
    QString tempContactsName() const { return m_tempContactsName; }
    void setTempContactsName(const QString &name) { m_tempContactsName = name; }

private:
    qint64 m_contactsID = 0;
    QString m_number;
    bool m_isCustomTag = false;
    QString m_tagName;

    quint64 m_status = StatusNone;
    QSet<qint64> m_groupIDSet;
    QString m_tempContactsName;
};
