/*
 * Stores one fax number of a contact as a row of the Phone table and derives the name and label
 * shown for it. The schema ties four stored columns to their accessors; initTable adds an index by
 * owner once the base table is ready; phoneWithRow turns each row of a load into a number by
 * column position. setNumber reports every change of a number's text to ZTDAO. Names come from the
 * owner found in ZTDAO's contactsMap through contactsID, unless a temporary name is set.
 */
#include "Model/Contacts/ZTContactsPhoneModel.h"

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QHash>
#include <QSet>
#include <utility>

ZTContactsPhoneModel::ZTContactsPhoneModel() = default;

// The set keeps a label shared by several numbers once; a number without a custom label is skipped
// even when its tagName holds text.
QStringList ZTContactsPhoneModel::getAllTags()
{
    QSet<QString> tags;
    for (const ZTContactsPhoneModelPtr &phone : std::as_const(ZTDAO::DAO()).phoneMap()) {
        if (phone->isCustomTag())
            tags.insert(phone->tagName());
    }
    return QStringList(tags.cbegin(), tags.cend());
}

const ZTDBTableSchema &ZTContactsPhoneModel::schema()
{
    using C = ZTDBColumn;
    using P = ZTContactsPhoneModel;
    // Built on the first call and shared by every later one.
    static const ZTDBTableSchema schema =
        ZTDBSchemaBuilder<P>(QStringLiteral("Phone"))
            .column(QStringLiteral("contactsID"), C::DataTypeInteger, &P::contactsID, &P::setContactsID, 0)
            .column(QStringLiteral("number"), C::DataTypeText, &P::number, &P::setNumber, QString(""))
            .column(QStringLiteral("isCustomTag"), C::DataTypeInteger, &P::isCustomTag, &P::setIsCustomTag, 0)
            .column(QStringLiteral("tagName"), C::DataTypeText, &P::tagName, &P::setTagName, QString(""))
            .build();
    return schema;
}

// Returns false when the base table fails, without trying the index; IF NOT EXISTS lets a repeated
// call pass.
bool ZTContactsPhoneModel::initTable(ZTDAO &dao)
{
    // A contact's numbers are found by their owner (a contact read back, saved
    // or removed); without the index each of those reads the whole table.
    return ZTDBRecord::initTable(dao) &&
           dao.database().executeUpdate(QStringLiteral("CREATE INDEX IF NOT EXISTS Phone_contacts ON Phone (contactsID);"));
}

ZTContactsPhoneModelPtr ZTContactsPhoneModel::phoneWithRow(const ZTSQLiteResultSet &row, const QList<int> &positions)
{
    enum Field { Other, ID, Owner, Contact, Number, IsCustomTag, TagName };
    const ZTDBColumnList &columns = schema().columns();
    // Each schema column's field is worked out once, by name, on the first call; later rows only
    // switch on this list, so `positions` needs one entry per schema column, in schema order.
    static const QList<Field> fields = [&columns] {
        const QHash<QString, Field> known{{QStringLiteral("DBID"), ID},
                                          {QStringLiteral("UID"), Owner},
                                          {QStringLiteral("contactsID"), Contact},
                                          {QStringLiteral("number"), Number},
                                          {QStringLiteral("isCustomTag"), IsCustomTag},
                                          {QStringLiteral("tagName"), TagName}};
        QList<Field> list;
        for (const ZTDBColumn &column : columns)
            list.append(known.value(column.name, Other));
        return list;
    }();
    auto phone = std::make_shared<ZTContactsPhoneModel>();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int at = positions.at(i);
        switch (fields.at(i)) {
        case ID: phone->setDBID(row.longLongIntForColumnIndex(at)); break;
        case Owner: phone->setUID(row.longLongIntForColumnIndex(at)); break;
        // Stored fields are set directly, not through setNumber, so a load does not report a
        // change for every row it reads.
        case Contact: phone->m_contactsID = row.longLongIntForColumnIndex(at); break;
        case Number: phone->m_number = row.stringForColumnIndex(at); break;
        case IsCustomTag: phone->m_isCustomTag = row.longLongIntForColumnIndex(at) != 0; break;
        case TagName: phone->m_tagName = row.stringForColumnIndex(at); break;
        case Other: phone->setValueForColumns({columns.at(i)}, row); break; // a column this reader does not know yet
        }
    }
    return phone;
}

void ZTContactsPhoneModel::setNumber(const QString &number)
{
    m_number = number;
    ZTDAO::notePhonesChanged();
}

ZTContactsPhoneModelPtr ZTContactsPhoneModel::copy() const
{
    // The status is the one in-memory field carried over to the copy.
    const ZTContactsPhoneModelPtr phone = copyColumns();
    phone->m_status = m_status;
    return phone;
}

QString ZTContactsPhoneModel::getContactsName() const
{
    // A non-empty temporary name wins; a contactsID of 0, or one missing from contactsMap, gives
    // an empty text.
    if (!m_tempContactsName.isEmpty())
        return m_tempContactsName;
    const ZTContactsModelPtr owner = parentContact();
    return owner ? owner->displayName() : QString(QLatin1String(""));
}

QString ZTContactsPhoneModel::getTag() const
{
    // A null custom label, or a null localised text, comes back as an empty text.
    const QString tag = m_isCustomTag ? m_tagName : ZTLocalizedString(QStringLiteral("desc_fax"));
    return tag.isNull() ? QString(QLatin1String("")) : tag;
}

QString ZTContactsPhoneModel::getDisplayName() const
{
    const QString name = getContactsName();
    // No space before the bracket: 'Ann Lee' with label 'Home' gives 'Ann Lee(Home)'.
    if (m_isCustomTag)
        return QStringLiteral("%1(%2)").arg(name, m_tagName);
    return name;
}

ZTContactsModelPtr ZTContactsPhoneModel::parentContact() const
{
    // 0 means no owner and is never looked up; an ID missing from contactsMap gives null too.
    if (m_contactsID == 0)
        return nullptr;
    return ZTDAO::DAO().contactsMap().value(m_contactsID);
}
