/*
 * Holds the loaded address book and keeps it in step with the database. Loading refills the DAO's
 * contacts list, contacts map and phone map from stored rows and then links groups to their member
 * numbers. insert, updateWithPhones and remove write every row under one savepoint, and they
 * change the loaded collections and post notices only after the database took all rows; on failure
 * the objects get back their former IDs and owners. Imported contacts are stored in short batches
 * on the main thread, with their per-contact notices held back by importDepth. Profile photos are
 * files named by a number in the user's photo folder.
 */
#include "Model/Contacts/ZTContactsModel.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsNumberIndex.h"
#include "Model/User/ZTUserModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Column names shared by the contacts, numbers and membership tables, used in conditions and in
// finding a column by name.
const QString kDBID = QStringLiteral("DBID");
const QString kUID = QStringLiteral("UID");
const QString kContactsID = QStringLiteral("contactsID");
const QString kGroupID = QStringLiteral("groupID");
const QString kPhoneID = QStringLiteral("phoneID");

// More than this many names or numbers in a detail line end it with "...".
constexpr qsizetype kDetailItemCount = 11;

// A savepoint around one change of the address book: inside a caller's
// transaction it nests, otherwise it is the transaction. Rolled back unless
// released.
class ContactsSavepoint
{
public:
    // m_open records whether SAVEPOINT succeeded. If it failed, release and rollback do nothing,
    // and callers see isOpen false and write nothing.
    explicit ContactsSavepoint(ZTSQLiteDatabase &database)
        : m_database(database)
        , m_open(database.executeUpdate(QStringLiteral("SAVEPOINT contacts_change;")))
    {
    }
    // A savepoint still open when this goes out of scope is rolled back, so any early return
    // leaves no half-written change.
    ~ContactsSavepoint() { rollback(); }
    ContactsSavepoint(const ContactsSavepoint &) = delete;
    ContactsSavepoint &operator=(const ContactsSavepoint &) = delete;

    bool isOpen() const { return m_open; }
    // A failed RELEASE would leave the savepoint on the stack, so it is rolled back instead.
    // Either way m_open ends false.
    bool release()
    {
        if (!m_open)
            return false;
        if (!m_database.executeUpdate(QStringLiteral("RELEASE contacts_change;"))) {
            rollback();
            return false;
        }
        m_open = false;
        return true;
    }
    void rollback()
    {
        if (!m_open)
            return;
        // Cleared before the statements run, so the destructor never rolls back a second time.
        m_open = false;
        // ROLLBACK TO undoes the changes but keeps the savepoint. The RELEASE that follows removes
        // it, which also ends the transaction when this savepoint began it.
        m_database.executeUpdate(QStringLiteral("ROLLBACK TO contacts_change;"));
        m_database.executeUpdate(QStringLiteral("RELEASE contacts_change;"));
    }

private:
    ZTSQLiteDatabase &m_database;
    bool m_open;
};

// Above zero while an import stores its contacts: their notices wait for its end.
int importDepth = 0;

// Only the added and updated notices are held back while an import runs; a removal notice always
// goes out. Nothing queues the held notices: finishImport posts one reload and one update in their
// place.
void postContact(const QString &name, const ZTContactsModelPtr &contact)
{
    if (importDepth > 0 && (name == kZTAddedContactsNotification || name == kZTUpdatedContactsNotification))
        return;
    ZTObject::postNotificationName(name, QVariant::fromValue(contact));
}

void postPhone(const QString &name, const ZTContactsPhoneModelPtr &phone)
{
    ZTObject::postNotificationName(name, QVariant::fromValue(phone));
}

// Matches the same object, or another object for the same stored row, because a list may hold a
// copy. A number with DBID 0 matches only itself, so two unsaved numbers are never mixed up.
void removeByDBID(QList<ZTContactsPhoneModelPtr> &list, const ZTContactsPhoneModel *phone)
{
    list.removeIf([phone](const ZTContactsPhoneModelPtr &listed) {
        return listed.get() == phone || (phone->DBID() != 0 && listed->DBID() == phone->DBID());
    });
}

// Conditions for rows whose column equals value and that belong to account UID, so a delete never
// reaches another account's rows.
ZTDBConditionList ownedRows(const QString &column, qint64 value, qint64 UID)
{
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, column, ZTDBCondition::MatchingEqual, value);
    ZTArray::addCondition(conditions, kUID, ZTDBCondition::MatchingEqual, UID);
    return conditions;
}

// Sorted, so that notices about several groups come in a stable order.
QList<qint64> sortedIDs(const QSet<qint64> &IDs)
{
    QList<qint64> sorted(IDs.cbegin(), IDs.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

// The derived fields start as the name rules give them for no name (see
// the members), without running the rules for every contact a load makes.
ZTContactsModel::ZTContactsModel() = default;

const ZTDBTableSchema &ZTContactsModel::schema()
{
    using C = ZTDBColumn;
    using M = ZTContactsModel;
    // A non-null empty text, the default of every text column.
    const QString empty = QLatin1String("");
    static const ZTDBTableSchema schema =
        ZTDBSchemaBuilder<M>(QStringLiteral("Contacts"))
            .column(QStringLiteral("type"), C::DataTypeInteger, &M::type, &M::setType, 0)
            .column(QStringLiteral("profilePicID"), C::DataTypeInteger, &M::profilePicID, &M::setProfilePicID, 0)
            .column(QStringLiteral("lastName"), C::DataTypeText, &M::lastName, &M::setLastName, empty)
            .column(QStringLiteral("firstName"), C::DataTypeText, &M::firstName, &M::setFirstName, empty)
            .column(QStringLiteral("companyName"), C::DataTypeText, &M::companyName, &M::setCompanyName, empty)
            .column(QStringLiteral("displayName"), C::DataTypeText, &M::displayName, &M::setDisplayName, empty)
            .column(QStringLiteral("remarks"), C::DataTypeText, &M::remarks, &M::setRemarks, empty)
            .column(QStringLiteral("isStarred"), C::DataTypeInteger, &M::isStarred, &M::setIsStarred, 0)
            .build();
    return schema;
}

// The collections live in the DAO. These return references, so callers change the loaded address
// book itself.
QList<ZTContactsModelPtr> &ZTContactsModel::contactsList()
{
    return ZTDAO::DAO().contactsList();
}

QMap<qint64, ZTContactsModelPtr> &ZTContactsModel::contactsMap()
{
    return ZTDAO::DAO().contactsMap();
}

QList<ZTContactsModelPtr> ZTContactsModel::getFromTheDatabase()
{
    ZTDAO &dao = ZTDAO::DAO();
    // The lookup's index holds every number of the book being replaced: let
    // them go with it, not at some later lookup (after a sign-out there may
    // be none).
    ZTContactsNumberIndex::clear();
    // Nobody logged in: an empty address book, never every account's rows.
    const QList<ZTContactsModelPtr> contacts = dao.user() ? loadStoredContacts() : QList<ZTContactsModelPtr>();
    // The loaded list is replaced wholesale and both maps are rebuilt from it, so a contact that
    // no longer has a row leaves every collection.
    dao.contactsList() = contacts;
    QMap<qint64, ZTContactsModelPtr> &contactsMap = dao.contactsMap();
    QMap<qint64, ZTContactsPhoneModelPtr> &phoneMap = dao.phoneMap();
    contactsMap.clear();
    phoneMap.clear();
    // Rows come in DBID order, mostly: inserting at the end then costs no search.
    for (const ZTContactsModelPtr &contact : contacts) {
        contactsMap.insert(contactsMap.cend(), contact->DBID(), contact);
        // A group's phoneList holds other contacts' numbers, so they reach phoneMap only through
        // their owners. A group reused from memory by loadStoredContacts loses its old member list
        // here as well.
        if (contact->isGroup()) {
            contact->phoneList().clear(); // rebuilt from the memberships below
            continue;
        }
        for (const ZTContactsPhoneModelPtr &phone : contact->phoneList())
            phoneMap.insert(phoneMap.cend(), phone->DBID(), phone);
    }
    // With nobody signed in there are no memberships to read, and every group list stays empty.
    if (!dao.user())
        return contacts;
    for (const ZTContactsClassifiedModelPtr &membership : ZTContactsClassifiedModel::getFromTheDatabase()) {
        const ZTContactsModelPtr group = contactsMap.value(membership->groupID());
        const ZTContactsPhoneModelPtr phone = phoneMap.value(membership->phoneID());
        // A membership whose group or number is not loaded is skipped, so a stale row cannot add a
        // member.
        if (!group || !phone)
            continue;
        // Both directions are kept in step: the group lists the number, and the number remembers
        // the group. remove and removePhoneFromLists rely on this to unlink it.
        group->phoneList().append(phone);
        phone->groupIDSet().insert(group->DBID());
    }
    return contacts;
}

namespace {

// Where a load's statement has each column, found once for all its rows
// instead of by name for every value of every row; -1 for a column it lacks.
QList<int> columnPositions(const ZTSQLiteResultSet &row, const ZTDBColumnList &columns)
{
    QList<int> positions;
    positions.reserve(columns.size());
    for (const ZTDBColumn &column : columns)
        positions.append(row.columnIndexForName(column.name));
    return positions;
}

} // namespace

// The stored columns of a row read by position; the derived names computed
// once (the setters would compute them once per name column), and, as a
// record filled column by column has it, the stored display name kept.
ZTContactsModelPtr ZTContactsModel::contactWithRow(const ZTSQLiteResultSet &row, const QList<int> &positions,
                                                   quint64 language, quint64 alikeLanguage)
{
    // One Field per schema column, worked out once for the whole process in the static below.
    // Other sends a column to the generic setter.
    enum Field { Other, ID, Owner, Type, Picture, LastName, FirstName, Company, Display, Remarks, Starred };
    const ZTDBColumnList &columns = schema().columns();
    // Filled on the first call only. It relies on schema() keeping the same columns in the same
    // order, which holds because schema is itself built once.
    static const QList<Field> fields = [&columns] {
        const QHash<QString, Field> known{{kDBID, ID},
                                          {kUID, Owner},
                                          {QStringLiteral("type"), Type},
                                          {QStringLiteral("profilePicID"), Picture},
                                          {QStringLiteral("lastName"), LastName},
                                          {QStringLiteral("firstName"), FirstName},
                                          {QStringLiteral("companyName"), Company},
                                          {QStringLiteral("displayName"), Display},
                                          {QStringLiteral("remarks"), Remarks},
                                          {QStringLiteral("isStarred"), Starred}};
        QList<Field> list;
        for (const ZTDBColumn &column : columns)
            list.append(known.value(column.name, Other));
        return list;
    }();
    auto contact = std::make_shared<ZTContactsModel>();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int at = positions.at(i);
        switch (fields.at(i)) {
        case ID: contact->setDBID(row.longLongIntForColumnIndex(at)); break;
        case Owner: contact->setUID(row.longLongIntForColumnIndex(at)); break;
        case Type: contact->m_type = quint64(row.longLongIntForColumnIndex(at)); break;
        case Picture: contact->m_profilePicID = quint64(row.longLongIntForColumnIndex(at)); break;
        case LastName: contact->m_lastName = row.stringForColumnIndex(at); break;
        case FirstName: contact->m_firstName = row.stringForColumnIndex(at); break;
        case Company: contact->m_companyName = row.stringForColumnIndex(at); break;
        case Display: contact->m_displayName = row.stringForColumnIndex(at); break;
        case Remarks: contact->m_remarks = row.stringForColumnIndex(at); break;
        // Any non-zero stored value counts as starred.
        case Starred: contact->m_isStarred = row.longLongIntForColumnIndex(at) != 0; break;
        case Other: contact->setValueForColumns({columns.at(i)}, row); break; // a column this reader does not know yet
        }
    }
    // The row's display name is taken out of the member and handed to updateDerivedNames as the
    // stored name to keep.
    const QString stored = std::move(contact->m_displayName);
    contact->updateDerivedNames(language, alikeLanguage, &stored);
    return contact;
}

QList<ZTContactsModelPtr> ZTContactsModel::loadStoredContacts()
{
    ZTDAO &dao = ZTDAO::DAO();
    const QMap<qint64, ZTContactsModelPtr> &loaded = dao.contactsMap();
    // Every new contact's names derived in the languages of this moment.
    const ZTHelper &helper = ZTHelper::helper();
    const quint64 language = helper.currentLanguage();
    const quint64 alikeLanguage = helper.alikeLanguage();
    QList<ZTContactsModelPtr> contacts;
    // The new objects by DBID, their numbers still to come: rows come in
    // DBID order, so this is mostly sorted as it is filled.
    std::vector<std::pair<qint64, ZTContactsModel *>> made;
    auto rows = dao.selectAllFromTable(databaseTableName(), getFromTheDatabaseCondition());
    QList<int> positions;
    int IDAt = -1;
    while (rows && rows->next()) {
        // Positions are resolved from the first row only. An empty result never enters the loop
        // and leaves them unresolved.
        if (positions.isEmpty()) {
            positions = columnPositions(*rows, schema().columns());
            IDAt = rows->columnIndexForName(kDBID);
        }
        const qint64 ID = rows->longLongIntForColumnIndex(IDAt);
        // A contact already loaded keeps its object, so screens holding it stay valid, and it
        // keeps the numbers it already has. Only a DBID missing from the map gets a new object,
        // and only new objects have their numbers read below. When the map is empty, the lookup is
        // skipped.
        ZTContactsModelPtr contact = loaded.isEmpty() ? nullptr : loaded.value(ID);
        if (!contact) {
            contact = contactWithRow(*rows, positions, language, alikeLanguage);
            made.emplace_back(ID, contact.get());
        }
        contacts.append(std::move(contact));
    }
    // Frees the contacts' statement before the numbers are queried.
    rows.reset();
    // When every row matched a loaded contact, their numbers are already in memory and the numbers
    // query is skipped.
    if (made.empty())
        return contacts;
    const auto byID = [](const std::pair<qint64, ZTContactsModel *> &a, const std::pair<qint64, ZTContactsModel *> &b) {
        return a.first < b.first;
    };
    // Sorted only when needed: lower_bound below needs made in DBID order.
    if (!std::is_sorted(made.cbegin(), made.cend(), byID))
        std::stable_sort(made.begin(), made.end(), byID);
    // Every number in one statement, handed to its owner in row order (the
    // order a contact's numbers were stored in): a statement per contact
    // made a sign-in with 10,000 contacts take seconds.
    auto numbers = dao.selectColumns({}, ZTContactsPhoneModel::databaseTableName(), currentUserCondition(), {kDBID},
                                     false, 0);
    positions.clear();
    int ownerAt = -1;
    // A contact's numbers mostly follow each other: the last owner is tried first.
    auto owner = made.cend();
    while (numbers && numbers->next()) {
        if (positions.isEmpty()) {
            positions = columnPositions(*numbers, ZTContactsPhoneModel::schema().columns());
            ownerAt = numbers->columnIndexForName(kContactsID);
        }
        const qint64 ownerID = numbers->longLongIntForColumnIndex(ownerAt);
        if (owner == made.cend() || owner->first != ownerID) {
            owner = std::lower_bound(made.cbegin(), made.cend(), ownerID,
                                     [](const std::pair<qint64, ZTContactsModel *> &entry, qint64 ID) {
                                         return entry.first < ID;
                                     });
            // lower_bound returns the first entry not below ownerID, which may belong to another
            // contact. Example: with made holding 3, 7 and 9, and numbers owned by 7, 7, 8 and 9:
            // the first 7 is found by search and the second reuses it. 8 lands on 9 and is
            // dropped, and 9 is found by a new search.
            if (owner != made.cend() && owner->first != ownerID)
                owner = made.cend();
        }
        // Numbers of contacts reused from memory, or of contacts without a row, are skipped.
        // Reused contacts already carry their numbers.
        if (owner != made.cend())
            owner->second->phoneList().append(ZTContactsPhoneModel::phoneWithRow(*numbers, positions));
    }
    return contacts;
}

// Turns one row into a contact. It is the loaded object when its DBID is in the map. Otherwise it
// is a new object whose numbers are read by their own query; it is added to the map but not to
// contactsList.
ZTContactsModelPtr ZTContactsModel::objectWithResultSet(const ZTSQLiteResultSet &row)
{
    if (ZTContactsModelPtr loaded = ZTDAO::DAO().contactsMap().value(row.longLongIntForColumn(kDBID)))
        return loaded;
    ZTContactsModelPtr contact = ZTDBRecord::objectWithResultSet(row);
    contact->setPhoneList(getPhoneListWithContactsID(contact->DBID()));
    ZTDAO::DAO().contactsMap().insert(contact->DBID(), contact);
    return contact;
}

// The numbers of one contact for the current account, in DBID order. Each gets contactsID set to
// the asked owner.
QList<ZTContactsPhoneModelPtr> ZTContactsModel::getPhoneListWithContactsID(qint64 contactsID)
{
    ZTDBConditionList conditions = currentUserCondition();
    ZTArray::addCondition(conditions, kContactsID, ZTDBCondition::MatchingEqual, contactsID);
    QList<ZTContactsPhoneModelPtr> phones;
    auto rows = ZTDAO::DAO().selectColumns({}, ZTContactsPhoneModel::databaseTableName(), conditions, {kDBID}, false, 0);
    while (rows && rows->next()) {
        ZTContactsPhoneModelPtr phone = ZTContactsPhoneModel::objectWithResultSet(*rows);
        phone->setContactsID(contactsID);
        phones.append(phone);
    }
    return phones;
}

// Every contact owning a number whose text ends with the given one, found through the in-memory
// index. A number whose owner is not loaded is skipped, and a contact with two matching numbers
// appears twice.
QList<ZTContactsModelPtr> ZTContactsModel::getContactsWithPhoneNumber(const QString &number)
{
    QList<ZTContactsModelPtr> contacts;
    const QMap<qint64, ZTContactsModelPtr> &owners = ZTDAO::DAO().contactsMap();
    // In memory: the text is compared as it is, no character is a wildcard.
    for (const ZTContactsPhoneModelPtr &phone : ZTContactsNumberIndex::phonesEndingWith(number)) {
        if (ZTContactsModelPtr owner = owners.value(phone->contactsID()))
            contacts.append(owner);
    }
    return contacts;
}

// An empty number gives empty text at once, without asking the index.
QString ZTContactsModel::getNamesWithPhoneNumber(const QString &number)
{
    if (number.isEmpty())
        return QLatin1String("");
    QStringList names;
    // One entry per matching number, in the index's order, joined by commas without blanks.
    for (const ZTContactsPhoneModelPtr &phone : ZTContactsNumberIndex::phonesEndingWith(number))
        names.append(phone->getDisplayName());
    return names.join(QLatin1Char(','));
}

// Builds a new single contact that is not yet stored. Only firstName, companyName and remarks are
// taken, plus one number object for each imported number.
ZTContactsModelPtr ZTContactsModel::contactWithImportedContact(const ZTImportedContact &imported)
{
    auto contact = std::make_shared<ZTContactsModel>();
    contact->setType(TypeSingle);
    contact->setFirstName(imported.firstName);
    contact->setCompanyName(imported.companyName);
    contact->setRemarks(imported.remarks);
    for (const ZTImportedContact::Phone &number : imported.phones) {
        auto phone = std::make_shared<ZTContactsPhoneModel>();
        phone->setNumber(number.number);
        // A number without a label of its own shows as a plain fax number.
        phone->setIsCustomTag(!number.tagName.isEmpty());
        phone->setTagName(number.tagName);
        contact->phoneList().append(phone);
    }
    return contact;
}

namespace {

// How long one batch of an import may hold the main thread, and how many
// contacts it takes at most (a slow disk makes the clock a poor guide).
constexpr qint64 kImportBatchMilliseconds = 15;
constexpr qsizetype kImportBatchContacts = 500;

// The state of one import, shared by its batches through a shared_ptr that each timer lambda keeps
// alive. next is the index of the first contact not yet tried; stored holds the contacts inserted
// and committed.
struct ContactsImportRun
{
    QList<ZTImportedContact> contacts;
    qsizetype next = 0;
    QList<ZTContactsModelPtr> stored;
    // context is a QPointer, so a destroyed context reads null and the run stops. user is weak, so
    // lock() gives null once that account is gone, which compares unequal to any signed-in user.
    QPointer<QObject> context;
    std::weak_ptr<ZTUserModel> user;
    ZTContactsModel::ImportCompletion completion;
};

// A batch whose transaction could not be committed: its contacts leave the
// collections again and count as not stored.
void forgetUnstored(const QList<ZTContactsModelPtr> &contacts)
{
    if (contacts.isEmpty())
        return;
    ZTDAO &dao = ZTDAO::DAO();
    QSet<const ZTContactsModel *> gone;
    for (const ZTContactsModelPtr &contact : contacts) {
        gone.insert(contact.get());
        // The rows went with the rolled-back transaction. So the objects leave the map and the
        // list and lose their DBIDs, and each number, already announced as added, is now announced
        // as removed.
        dao.contactsMap().remove(contact->DBID());
        for (const ZTContactsPhoneModelPtr &phone : contact->phoneList()) {
            dao.phoneMap().remove(phone->DBID());
            postPhone(kZTRemovePhoneNotification, phone);
            phone->setDBID(0);
        }
        contact->setDBID(0);
    }
    // One pass over the list with a set of pointers, instead of one search per contact.
    dao.contactsList().removeIf([&gone](const ZTContactsModelPtr &listed) { return gone.contains(listed.get()); });
}

// The two notices stand in for the per-contact ones held back during the batches. The failed count
// is every contact not stored: refused inserts, rolled-back batches and, when the run stopped
// early, contacts never tried. Example: 1,200 contacts of which 1,150 were stored give completion
// 1,150 contacts and 50.
void finishImport(const std::shared_ptr<ContactsImportRun> &run)
{
    if (!run->stored.isEmpty()) {
        ZTObject::postNotificationName(kZTReloadedContactsNotification);
        ZTObject::postNotificationName(kZTUpdatedContactsNotification);
    }
    // exchange clears completion before calling it, so it runs at most once. With the context gone
    // nothing is called, but the notices still go out.
    if (run->context && run->completion)
        std::exchange(run->completion, nullptr)(run->stored, run->contacts.size() - run->stored.size());
}

void storeImportBatch(const std::shared_ptr<ContactsImportRun> &run)
{
    ZTDAO &dao = ZTDAO::DAO();
    // Never into the address book of an account that signed in meanwhile.
    if (!run->context || !dao.user() || dao.user() != run->user.lock()) {
        finishImport(run);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    ZTSQLiteDatabase &database = dao.database();
    // Inside a caller's transaction each contact's savepoint nests in it.
    const bool ownTransaction = !database.isInTransaction() && database.beginTransaction();
    QList<ZTContactsModelPtr> batch;
    // The batch is capped at 500 contacts, and the clock may end it sooner. Example: 1,200
    // contacts give at most 500, 500 and 200.
    const qsizetype end = std::min(run->contacts.size(), run->next + kImportBatchContacts);
    // The contacts' own notices wait for the one reload at the end.
    ++importDepth;
    // A do-while stores at least one contact per batch even when the clock has already passed 15
    // ms, so the import always moves on.
    do {
        ZTContactsModelPtr contact = ZTContactsModel::contactWithImportedContact(run->contacts.at(run->next++));
        // A refused contact is skipped, not retried; insert has already put its object back as it
        // was.
        if (contact->insert())
            batch.append(contact);
    } while (run->next < end && clock.elapsed() < kImportBatchMilliseconds);
    // The decrement comes right after the loop, since nothing between it and the increment
    // returns; a leftover count would silence later notices.
    --importDepth;
    // Only a transaction begun here is committed. Inside a caller's transaction, the batch is kept
    // or lost with that transaction.
    if (ownTransaction && !database.commit()) {
        database.rollback();
        forgetUnstored(batch);
        batch.clear();
    }
    run->stored += batch;
    if (run->next >= run->contacts.size()) {
        finishImport(run);
        return;
    }
    // The event loop turns before the next batch: the screens stay live.
    QTimer::singleShot(0, QCoreApplication::instance(), [run] { storeImportBatch(run); });
}

} // namespace

// run->user is taken now, so the batches store only into the account signed in when the import
// began. With no contacts, completion gets an empty list and 0 at once, inside this call, and no
// notice is posted.
void ZTContactsModel::insertImportedContacts(const QList<ZTImportedContact> &contacts, QObject *context,
                                             ImportCompletion completion)
{
    auto run = std::make_shared<ContactsImportRun>();
    run->contacts = contacts;
    run->context = context;
    run->user = ZTDAO::DAO().user();
    run->completion = std::move(completion);
    if (contacts.isEmpty())
        finishImport(run);
    else
        storeImportBatch(run);
}

// The importer calls nothing once context is gone. guard carries the same object into the batches,
// which stop when it turns null later.
void ZTContactsModel::importFile(const QString &path, QObject *context, ImportCompletion completion,
                                 ZTContactsImporter::Failure failure)
{
    QPointer<QObject> guard(context);
    ZTContactsImporter::importFile(
        path, ZTHelper::helper().alikeLanguage(), context,
        [guard, completion = std::move(completion)](const QList<ZTImportedContact> &contacts) {
            insertImportedContacts(contacts, guard, completion);
        },
        std::move(failure));
}

// Returns false for an object already stored, that is, one with a non-zero DBID. A single contact
// has each number given its ID and inserted. A group has a membership row written for each member,
// and each member must already be a stored number.
bool ZTContactsModel::insert()
{
    if (DBID() != 0)
        return false;
    ZTDAO &dao = ZTDAO::DAO();
    ContactsSavepoint savepoint(dao.database());
    QList<std::pair<ZTContactsPhoneModelPtr, qint64>> numbered; // numbers given a row, and their former owner
    bool stored = savepoint.isOpen() && ZTDBRecord::insert();
    for (qsizetype i = 0; stored && i < m_phoneList.size(); ++i) {
        const ZTContactsPhoneModelPtr &phone = m_phoneList.at(i);
        if (isGroup()) {
            // A member must be a stored number.
            stored = phone->DBID() > 0 &&
                     ZTContactsClassifiedModel(DBID(), phone->DBID(), phone->contactsID()).insert();
        } else {
            // The former owner is saved before being overwritten, so a failed save hands the
            // number back unchanged.
            numbered.append({phone, phone->contactsID()});
            phone->setContactsID(DBID());
            stored = phone->insert();
        }
    }
    // A failed release counts as a failed insert.
    if (stored)
        stored = savepoint.release();
    // On failure, each number inserted so far loses its DBID and regains its owner, and the
    // contact goes back to DBID 0, so the same objects can be saved again. Group members are not
    // touched: only membership rows were written for them.
    if (!stored) {
        savepoint.rollback();
        for (const auto &[phone, contactsID] : numbered) {
            phone->setDBID(0);
            phone->setContactsID(contactsID);
        }
        setDBID(0);
        return false;
    }
    // Only now do the collections and the notices see the contact.
    insertIntoCollections();
    return true;
}

void ZTContactsModel::insertIntoCollections()
{
    ZTDAO &dao = ZTDAO::DAO();
    const ZTContactsModelPtr self = sharedSelf();
    dao.contactsList().append(self);
    dao.contactsMap().insert(DBID(), self);
    for (const ZTContactsPhoneModelPtr &phone : m_phoneList) {
        // The rows now match the objects, so no number keeps an editing status.
        phone->setStatus(ZTContactsPhoneModel::StatusNone);
        if (isGroup()) {
            phone->groupIDSet().insert(DBID());
            continue; // a member is a number of another contact, not a new one
        }
        dao.phoneMap().insert(phone->DBID(), phone);
        postPhone(kZTAddedPhoneNotification, phone);
    }
    // During an import postContact holds back both contact notices; the number notices above are
    // not held back.
    postContact(kZTAddedContactsNotification, self);
    postContact(kZTUpdatedContactsNotification, self);
}

bool ZTContactsModel::updateWithPhones(const QList<ZTContactsPhoneModelPtr> &phones)
{
    ZTDAO &dao = ZTDAO::DAO();
    const ZTContactsModelPtr self = sharedSelf();
    // phones is the editor's list, with a status on each entry. For a group, Added and Removed
    // entries change memberships and the others are ignored. For a contact, a Removed stored
    // number is deleted, other stored numbers are rewritten, and numbers without a DBID are
    // inserted.
    if (isGroup()) {
        // As for a contact's numbers: every membership row under one
        // savepoint, and the loaded group changes only once all went in, so a
        // refused row fails the save instead of showing members the store lacks.
        struct Membership
        {
            ZTContactsPhoneModelPtr member;
            bool added;
        };
        QList<Membership> changes;
        ContactsSavepoint savepoint(dao.database());
        bool written = savepoint.isOpen() && updateWithColumns(saveColumnNames());
        for (qsizetype i = 0; written && i < phones.size(); ++i) {
            const ZTContactsPhoneModelPtr &phone = phones.at(i);
            // An unsaved number cannot be a member.
            if (phone->DBID() == 0)
                continue;
            // The stored number object, which carries the memberships.
            const ZTContactsPhoneModelPtr member = dao.phoneMap().value(phone->DBID(), phone);
            ZTContactsClassifiedModel row(DBID(), member->DBID(), member->contactsID());
            if (phone->status() == ZTContactsPhoneModel::StatusAdded) {
                if (row.alreadyExisted())
                    continue; // already a member
                written = row.insert();
                changes.append({member, true});
            } else if (phone->status() == ZTContactsPhoneModel::StatusRemoved) {
                // A number that is no member any more needs no row removed.
                if (row.alreadyExisted())
                    written = row.remove();
                changes.append({member, false});
            }
        }
        if (written)
            written = savepoint.release();
        if (!written) {
            savepoint.rollback();
            return false;
        }
        for (const Membership &change : std::as_const(changes)) {
            if (change.added) {
                // Prepended, so the latest additions come first in the group's list.
                m_phoneList.prepend(change.member);
                change.member->groupIDSet().insert(DBID());
            } else {
                removeByDBID(m_phoneList, change.member.get());
                change.member->groupIDSet().remove(DBID());
            }
        }
        for (const ZTContactsPhoneModelPtr &phone : std::as_const(m_phoneList))
            phone->setStatus(ZTContactsPhoneModel::StatusNone);
        postContact(kZTUpdatedContactsNotification, self);
        return true;
    }

    // Every row goes in under one savepoint before anything loaded changes: a
    // number the database refuses fails the whole save, which the editor
    // then reports, instead of a save that shows numbers the store lacks.
    struct Edited
    {
        ZTContactsPhoneModelPtr entry;
        QString number;
        bool isCustomTag;
        QString tagName;
    };
    QList<Edited> edited;
    QList<std::pair<ZTContactsPhoneModelPtr, qint64>> inserted; // new numbers and their former owner
    QList<ZTContactsPhoneModelPtr> removed;
    ContactsSavepoint savepoint(dao.database());
    bool written = savepoint.isOpen() && updateWithColumns(saveColumnNames());
    for (qsizetype i = 0; written && i < phones.size(); ++i) {
        const ZTContactsPhoneModelPtr &phone = phones.at(i);
        // The stored object, taken from phoneMap when it is there, has its own row and its
        // membership rows deleted. It leaves the lists only after the savepoint is released.
        if (phone->DBID() > 0 && phone->status() == ZTContactsPhoneModel::StatusRemoved) {
            const ZTContactsPhoneModelPtr stored = dao.phoneMap().value(phone->DBID(), phone);
            written = deletePhoneRows(*stored);
            removed.append(stored);
        } else if (phone->DBID() > 0) {
            // The object already in this contact's list is changed in place, so every holder of it
            // sees the edit. Its old values are kept for a rollback.
            const auto listed = std::find_if(m_phoneList.cbegin(), m_phoneList.cend(),
                                             [&phone](const auto &entry) { return entry->DBID() == phone->DBID(); });
            const ZTContactsPhoneModelPtr entry = listed != m_phoneList.cend() ? *listed : phone;
            edited.append({entry, entry->number(), entry->isCustomTag(), entry->tagName()});
            entry->setNumber(phone->number());
            entry->setIsCustomTag(phone->isCustomTag());
            entry->setTagName(phone->tagName());
            written = entry->updateWithColumns(entry->saveColumnNames());
        } else {
            // A number without a DBID is inserted under this contact, and its former owner is kept
            // for a rollback.
            inserted.append({phone, phone->contactsID()});
            phone->setContactsID(DBID());
            written = phone->insert();
        }
    }
    if (written)
        written = savepoint.release();
    if (!written) {
        savepoint.rollback();
        // Edits are undone newest first, so an entry edited twice ends up with the values it had
        // before the first edit.
        for (auto change = edited.crbegin(); change != edited.crend(); ++change) {
            change->entry->setNumber(change->number);
            change->entry->setIsCustomTag(change->isCustomTag);
            change->entry->setTagName(change->tagName);
        }
        for (const auto &[phone, contactsID] : std::as_const(inserted)) {
            phone->setDBID(0);
            phone->setContactsID(contactsID);
        }
        return false;
    }
    // Removed numbers leave this contact's list and every group's list first, and then the map
    // below.
    for (const ZTContactsPhoneModelPtr &phone : std::as_const(removed))
        removePhoneFromLists(phone);
    for (const auto &[phone, contactsID] : std::as_const(inserted)) {
        // Announced and listed as added, whatever status it came with.
        phone->setStatus(ZTContactsPhoneModel::StatusAdded);
        m_phoneList.prepend(phone);
    }
    for (const ZTContactsPhoneModelPtr &phone : std::as_const(removed)) {
        dao.phoneMap().remove(phone->DBID());
        postPhone(kZTRemovePhoneNotification, phone);
    }
    // Every number still listed is announced. Newly inserted ones go into phoneMap and are
    // announced as added; all others are announced as updated, including those that were not
    // edited.
    for (const ZTContactsPhoneModelPtr &phone : std::as_const(m_phoneList)) {
        if (phone->status() == ZTContactsPhoneModel::StatusAdded) {
            dao.phoneMap().insert(phone->DBID(), phone);
            postPhone(kZTAddedPhoneNotification, phone);
        } else {
            postPhone(kZTUpdatedPhoneNotification, phone);
        }
        phone->setStatus(ZTContactsPhoneModel::StatusNone);
    }
    postContact(kZTUpdatedContactsNotification, self);
    return true;
}

// Deletes the number's row and its membership rows for this account. A failed first delete skips
// the second, and the caller's savepoint undoes the rest.
bool ZTContactsModel::deletePhoneRows(const ZTContactsPhoneModel &phone)
{
    ZTDAO &dao = ZTDAO::DAO();
    return dao.deleteFromTable(ZTContactsPhoneModel::databaseTableName(), phone.conditionsWithID()) &&
           dao.deleteFromTable(ZTContactsClassifiedModel::databaseTableName(), ownedRows(kPhoneID, phone.DBID(), UID()));
}

// Changes lists only; phoneMap and the notices are left to the caller.
void ZTContactsModel::removePhoneFromLists(const ZTContactsPhoneModelPtr &phone)
{
    ZTDAO &dao = ZTDAO::DAO();
    removeByDBID(m_phoneList, phone.get());
    for (qint64 groupID : sortedIDs(phone->groupIDSet())) {
        if (const ZTContactsModelPtr group = dao.contactsMap().value(groupID))
            removeByDBID(group->phoneList(), phone.get());
    }
}

// A group takes its membership rows with it. A contact takes its numbers, and those numbers'
// memberships in any group, matched by contactsID. On any failure the savepoint's destructor
// undoes what was already deleted.
bool ZTContactsModel::deleteRows()
{
    ZTDAO &dao = ZTDAO::DAO();
    ContactsSavepoint savepoint(dao.database());
    bool deleted = savepoint.isOpen() && dao.deleteFromTable(databaseTableName(), conditionsWithID());
    if (deleted && isGroup()) {
        deleted = dao.deleteFromTable(ZTContactsClassifiedModel::databaseTableName(), ownedRows(kGroupID, DBID(), UID()));
    } else if (deleted) {
        deleted = dao.deleteFromTable(ZTContactsClassifiedModel::databaseTableName(),
                                      ownedRows(kContactsID, DBID(), UID())) &&
                  dao.deleteFromTable(ZTContactsPhoneModel::databaseTableName(), ownedRows(kContactsID, DBID(), UID()));
    }
    return deleted && savepoint.release();
}

// Rows first, collections after: a failed delete leaves everything loaded as it was.
bool ZTContactsModel::remove()
{
    if (DBID() == 0 || !deleteRows())
        return false;
    ZTDAO &dao = ZTDAO::DAO();
    const ZTContactsModelPtr self = sharedSelf();
    if (isGroup()) {
        // A group's members stay with their owners. Each owner is announced as updated, since its
        // number lost a group.
        for (const ZTContactsPhoneModelPtr &phone : std::as_const(m_phoneList)) {
            phone->groupIDSet().remove(DBID());
            if (const ZTContactsModelPtr owner = phone->parentContact())
                postContact(kZTUpdatedContactsNotification, owner);
        }
    } else {
        // Each number leaves phoneMap and every group that held it, in ascending group ID order,
        // and each such group is announced as updated.
        for (const ZTContactsPhoneModelPtr &phone : std::as_const(m_phoneList)) {
            dao.phoneMap().remove(phone->DBID());
            postPhone(kZTRemovePhoneNotification, phone);
            for (qint64 groupID : sortedIDs(phone->groupIDSet())) {
                const ZTContactsModelPtr group = dao.contactsMap().value(groupID);
                if (!group)
                    continue;
                removeByDBID(group->phoneList(), phone.get());
                postContact(kZTUpdatedContactsNotification, group);
            }
        }
    }
    const qint64 removedID = DBID();
    // Matched by pointer or by DBID, so another object for the same row leaves the list too.
    dao.contactsList().removeIf([this, removedID](const ZTContactsModelPtr &listed) {
        return listed.get() == this || listed->DBID() == removedID;
    });
    dao.contactsMap().remove(removedID);
    postContact(kZTRemovedContactsNotification, self);
    // DBID 0 marks the object unsaved again, so insert would store it anew.
    setDBID(0);
    return true;
}

QString ZTContactsModel::getDetailString() const
{
    return isGroup() ? getMembersNameString() : getPhoneNumberListString();
}

// One name per distinct owner, in the order their first number appears. An owner no longer loaded
// is skipped but still counts toward the limit. Example: 12 distinct owners give 11 names, then
// "...".
QString ZTContactsModel::getMembersNameString() const
{
    const QMap<qint64, ZTContactsModelPtr> &contacts = ZTDAO::DAO().contactsMap();
    QList<qint64> owners;
    for (const ZTContactsPhoneModelPtr &phone : m_phoneList) {
        if (!owners.contains(phone->contactsID()))
            owners.append(phone->contactsID());
    }
    QStringList names;
    for (qsizetype i = 0; i < owners.size(); ++i) {
        if (i == kDetailItemCount)
            return names.join(QLatin1Char(',')) + QStringLiteral("...");
        if (const ZTContactsModelPtr owner = contacts.value(owners.at(i)))
            names.append(owner->displayName());
    }
    return names.join(QLatin1Char(','));
}

QString ZTContactsModel::getPhoneNumberListString() const
{
    QStringList numbers;
    // The limit counts places in the list, empty numbers included. Example: with an empty number
    // first and 12 numbers after it, 10 numbers show before "...".
    for (qsizetype i = 0; i < m_phoneList.size(); ++i) {
        const QString number = m_phoneList.at(i)->number();
        if (number.isEmpty())
            continue;
        if (i >= kDetailItemCount)
            return numbers.join(QLatin1Char(',')) + QStringLiteral("...");
        numbers.append(number);
    }
    return numbers.join(QLatin1Char(','));
}

// The non-empty numbers in list order, without the detail text's limit.
QStringList ZTContactsModel::effectiveNumberList() const
{
    QStringList numbers;
    for (const ZTContactsPhoneModelPtr &phone : m_phoneList) {
        if (!phone->number().isEmpty())
            numbers.append(phone->number());
    }
    return numbers;
}

ZTContactsModelPtr ZTContactsModel::copy() const
{
    // Every column travels, the type too: a group's copy saved as a single
    // contact would turn the stored group into one.
    const ZTContactsModelPtr contact = copyColumns();
    // The copy belongs to the logged-in account, as a new contact does.
    contact->setUID(ZTDAO::DAO().userID());
    // Derived fields are taken as they are, not computed again.
    contact->m_fullName = m_fullName;
    contact->m_indexTitle = m_indexTitle;
    contact->m_indexValue = m_indexValue;
    contact->m_PPText = m_PPText;
    contact->m_PPBGColor = m_PPBGColor;
    // The copy gets a list of its own, filled with each number's copy().
    for (const ZTContactsPhoneModelPtr &phone : m_phoneList)
        contact->m_phoneList.append(phone->copy());
    return contact;
}

// Null when nobody is signed in or the user has no photo folder. The file name is the number in
// decimal.
QString ZTContactsModel::profilePhotoFilePath(quint64 number) const
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    const QString folder = user ? user->getProfilePhotoDirectoryPath() : QString();
    return folder.isNull() ? QString() : folder + QLatin1Char('/') + QString::number(number);
}

// Kept after the first successful read. A missing or unreadable file is tried again on every call.
ZTImage ZTContactsModel::profilePhoto()
{
    if (m_profilePhoto)
        return *m_profilePhoto;
    if (m_profilePicID == 0)
        return ZTImage();
    QFile file(profilePhotoFilePath(m_profilePicID));
    if (!file.open(QIODevice::ReadOnly))
        return ZTImage();
    const ZTImage image = ZTImage::imageWithData(file.readAll());
    if (!image.isNull())
        m_profilePhoto = image;
    return image;
}

// A null image deletes the file and clears the ID. Otherwise the picture overwrites the existing
// file, or goes to a fresh path when there is none.
bool ZTContactsModel::setProfilePhoto(const ZTImage &image)
{
    if (image.isNull()) {
        m_profilePhoto.reset();
        if (m_profilePicID != 0)
            ZTRemoveFile(profilePhotoFilePath(m_profilePicID));
        m_profilePicID = 0;
        return true;
    }
    m_profilePhoto = image;
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    const QString path = m_profilePicID != 0 ? profilePhotoFilePath(m_profilePicID)
                         : user               ? user->getAvailableProfilePhotoFilePath()
                                              : QString();
    const QByteArray data = ZTImagePNGData(image);
    if (path.isNull() || data.isEmpty() || !ZTWriteToFile(data, path)) {
        ZTLogWithInfo(QStringLiteral("Write profile photo data failed"), ZT_LOG_POSITION);
        return false;
    }
    // The file name is the number; toULongLong gives 0 for a name that is not a number.
    m_profilePicID = QFileInfo(path).fileName().toULongLong();
    return true;
}

// Writes a new picture to a fresh file, points the contact at it, then runs save. If save is empty
// or fails, the new file is deleted and the old ID and cached photo come back. On success the old
// file is deleted unless it has the same ID. A null image removes the picture: the ID becomes 0,
// and the old file goes only after a successful save.
bool ZTContactsModel::saveWithProfilePhoto(const ZTImage &image, const std::function<bool()> &save)
{
    const quint64 oldID = m_profilePicID;
    const std::optional<ZTImage> oldPhoto = m_profilePhoto;
    quint64 newID = 0;
    if (!image.isNull()) {
        // Never the stored picture's file: it must survive a refused save.
        const ZTUserModelPtr user = ZTDAO::DAO().user();
        const QString path = user ? user->getAvailableProfilePhotoFilePath() : QString();
        const QByteArray data = ZTImagePNGData(image);
        if (path.isNull() || data.isEmpty() || !ZTWriteToFile(data, path)) {
            ZTLogWithInfo(QStringLiteral("Write profile photo data failed"), ZT_LOG_POSITION);
            return false;
        }
        newID = QFileInfo(path).fileName().toULongLong();
    }
    m_profilePicID = newID;
    if (image.isNull())
        m_profilePhoto.reset();
    else
        m_profilePhoto = image;
    if (!save || !save()) {
        if (newID != 0)
            ZTRemoveFile(profilePhotoFilePath(newID));
        m_profilePicID = oldID;
        m_profilePhoto = oldPhoto;
        return false;
    }
    if (oldID != 0 && oldID != newID)
        ZTRemoveFile(profilePhotoFilePath(oldID));
    return true;
}
