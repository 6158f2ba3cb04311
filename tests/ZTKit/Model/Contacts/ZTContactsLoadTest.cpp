// The address book a sign-in loads: what it reads from the store, how many
// statements that takes, and the index the numbers are found by.

#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <atomic>

namespace {

QList<ZTDAO::TableSetUpEntry> loadTestTables()
{
    return {{QStringLiteral("User"), &ZTUserModel::initTable},
            {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
            {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
            {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}};
}

// Counts the statements SQLite starts on connections opened while it lives
// (every run of a statement, a kept prepared one included), only between
// `start` and `stop`.
class LoadStatementCount
{
public:
    LoadStatementCount() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection)); }
    ~LoadStatementCount() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&traceConnection)); }
    LoadStatementCount(const LoadStatementCount &) = delete;
    LoadStatementCount &operator=(const LoadStatementCount &) = delete;

    void start()
    {
        counted() = 0;
        counting() = true;
    }
    int stop()
    {
        counting() = false;
        return counted();
    }

private:
    static std::atomic<int> &counted()
    {
        static std::atomic<int> count{0};
        return count;
    }
    static std::atomic<bool> &counting()
    {
        static std::atomic<bool> on{false};
        return on;
    }
    static int traced(unsigned, void *, void *, void *)
    {
        if (counting())
            ++counted();
        return 0;
    }
    static int traceConnection(sqlite3 *connection, const char **, const void *)
    {
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &traced, nullptr);
        return SQLITE_OK;
    }
};

struct LoadStoredContact
{
    QString name;
    QStringList numbers; // "number/tag", in the order they were stored
};

// `count` contacts of the account, written row by row with their numbers
// interleaved across contacts (a number added to an older contact later
// has a higher row ID than a newer contact's): contact i has i % 4 numbers,
// and another account's contacts and numbers lie between them. Every
// second number of the first contacts also belongs to one group, stored last.
QList<LoadStoredContact> storeLoadAddressBook(ZTDAO &dao, qint64 UID, int count)
{
    ZTSQLiteDatabase &database = dao.database();
    const QString contactSQL = QStringLiteral(
        "INSERT INTO Contacts (UID, type, profilePicID, lastName, firstName, companyName, displayName, remarks, "
        "isStarred) VALUES (?, ?, 0, '', ?, '', '', '', 0);");
    const QString phoneSQL =
        QStringLiteral("INSERT INTO Phone (UID, contactsID, number, isCustomTag, tagName) VALUES (?, ?, ?, ?, ?);");
    QList<LoadStoredContact> stored;
    QList<qint64> IDs;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Contact %1").arg(i);
        EXPECT_TRUE(database.executeUpdate(contactSQL, {UID, 0, name}));
        IDs.append(database.lastInsertRowId());
        stored.append({name, {}});
        EXPECT_TRUE(database.executeUpdate(contactSQL, {UID + 1, 0, QStringLiteral("Stranger %1").arg(i)}));
        EXPECT_TRUE(database.executeUpdate(phoneSQL, {UID + 1, database.lastInsertRowId(), "999", 0, ""}));
    }
    QList<qint64> members;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < count; ++i) {
            if (round >= i % 4)
                continue;
            const QString number = QStringLiteral("0755%1%2").arg(i).arg(round);
            const QString tag = round == 1 ? QStringLiteral("Office") : QString();
            EXPECT_TRUE(database.executeUpdate(phoneSQL, {UID, IDs.at(i), number, tag.isEmpty() ? 0 : 1,
                                                          tag.isEmpty() ? QString(QLatin1String("")) : tag}));
            if (round == 0 && i < 8)
                members.append(database.lastInsertRowId());
            stored[i].numbers.append(number + QLatin1Char('/') + tag);
        }
    }
    EXPECT_TRUE(database.executeUpdate(contactSQL, {UID, 1, QStringLiteral("Group")}));
    const qint64 groupID = database.lastInsertRowId();
    for (qint64 member : members) {
        EXPECT_TRUE(database.executeUpdate(
            QStringLiteral("INSERT INTO Classified (UID, groupID, phoneID, contactsID) "
                           "VALUES (?, ?, ?, (SELECT contactsID FROM Phone WHERE DBID = ?));"),
            {UID, groupID, member, member}));
    }
    return stored;
}

} // namespace

// One statement per contact made a sign-in with 10,000 contacts take
// seconds: the load reads a fixed number of statements, and what it builds is
// what the store holds, in the order it holds it.
TEST(ZTContactsLoadTest, TheAddressBookLoadsInAFixedNumberOfStatementsAsItWasStored)
{
    QList<int> statements;
    for (int count : {5, 60}) {
        SCOPED_TRACE(count);
        LoadStatementCount counter;
        ZTTestDAO db(loadTestTables());
        ASSERT_TRUE(db.isReady());
        ZTLoggedInAccount account(db, 7, ZTLoggedInAccount::NoManagers);
        const QList<LoadStoredContact> stored = storeLoadAddressBook(db.dao(), 7, count);

        counter.start();
        const QList<ZTContactsModelPtr> loaded = ZTContactsModel::getFromTheDatabase();
        statements.append(counter.stop());

        ZTDAO &dao = db.dao();
        ASSERT_EQ(loaded.size(), count + 1);
        EXPECT_EQ(dao.contactsList(), loaded);
        qsizetype numbers = 0;
        for (int i = 0; i < count; ++i) {
            const ZTContactsModelPtr &contact = loaded.at(i);
            EXPECT_EQ(contact->firstName(), stored.at(i).name);
            QStringList found;
            for (const ZTContactsPhoneModelPtr &phone : contact->phoneList()) {
                found.append(phone->number() + QLatin1Char('/') + (phone->isCustomTag() ? phone->tagName() : ""));
                EXPECT_EQ(phone->contactsID(), contact->DBID());
                EXPECT_EQ(dao.phoneMap().value(phone->DBID()), phone) << "one object per number";
            }
            EXPECT_EQ(found, stored.at(i).numbers) << qPrintable(stored.at(i).name);
            EXPECT_EQ(dao.contactsMap().value(contact->DBID()), contact) << "one object per contact";
            numbers += found.size();
        }
        EXPECT_EQ(dao.phoneMap().size(), numbers) << "only this account's numbers";

        const ZTContactsModelPtr group = loaded.last();
        ASSERT_TRUE(group->isGroup());
        QStringList members;
        for (const ZTContactsPhoneModelPtr &member : group->phoneList()) {
            members.append(member->number());
            EXPECT_EQ(dao.phoneMap().value(member->DBID()), member) << "a member is its owner's number";
            EXPECT_TRUE(member->groupIDSet().contains(group->DBID()));
        }
        QStringList expectedMembers;
        for (int i = 1; i < std::min(count, 8); ++i) {
            if (i % 4 != 0)
                expectedMembers.append(QStringLiteral("0755%1%2").arg(i).arg(0));
        }
        EXPECT_EQ(members, expectedMembers);
    }
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements.at(0), statements.at(1)) << "as many statements for 60 contacts as for 5";
    EXPECT_LE(statements.at(1), 3);
}

// A store written before the indexes existed gets them at its next start,
// and keeps its rows: numbers are found by their owner, memberships by their
// group, number and owner.
TEST(ZTContactsLoadTest, AnOlderStoreGetsTheAddressBookIndexesAtItsSetUp)
{
    ZTTestDAO db({{QStringLiteral("User"), &ZTUserModel::initTable},
                  {QStringLiteral("Contacts"), &ZTDBRecord<ZTContactsModel>::initTable},
                  {QStringLiteral("Phone"), &ZTDBRecord<ZTContactsPhoneModel>::initTable},
                  {QStringLiteral("Classified"), &ZTDBRecord<ZTContactsClassifiedModel>::initTable}});
    ASSERT_TRUE(db.isReady());
    ASSERT_TRUE(db.dao().database().executeUpdate(
        QStringLiteral("INSERT INTO Phone (UID, contactsID, number) VALUES (7, 3, '0755');")));
    const auto indexesLeadingWith = [&db](const char *table, const char *column) {
        auto rows = db.dao().database().executeQuery(
            QStringLiteral("SELECT COUNT(*) FROM sqlite_master AS i, pragma_index_info(i.name) AS c "
                           "WHERE i.type = 'index' AND i.tbl_name = ? AND c.seqno = 0 AND c.name = ?;"),
            {QString::fromLatin1(table), QString::fromLatin1(column)});
        return rows && rows->next() ? rows->longLongIntForColumnIndex(0) : -1;
    };
    const struct
    {
        const char *table;
        const char *column;
    } cases[] = {{"Phone", "contactsID"}, {"Classified", "groupID"}, {"Classified", "phoneID"},
                 {"Classified", "contactsID"}};
    for (const auto &c : cases)
        ASSERT_EQ(indexesLeadingWith(c.table, c.column), 0) << c.table << " " << c.column << ": an older store";

    ASSERT_TRUE(db.restart(loadTestTables()));
    for (const auto &c : cases)
        EXPECT_EQ(indexesLeadingWith(c.table, c.column), 1) << c.table << " " << c.column;
    EXPECT_EQ(db.dao().countWithTable(QStringLiteral("Phone"), {}), 1u);
}
