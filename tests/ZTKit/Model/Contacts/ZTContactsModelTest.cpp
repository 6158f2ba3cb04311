/*
 * Tests the contacts model against a fresh test store. The areas covered are derived names and
 * index letters per language, insert, update and remove with their notices and table rows, lookup
 * by number ending, loading from rows, and vCard and batched imports. Before each test the fixture
 * sets English, registers an owner user and signs it in. Afterwards it drops the account and
 * restores automatic language. NoticeLog records the notification stream so tests can compare the
 * exact order of notices. Import tests run asynchronously and wait on a flag set by the completion
 * callback.
 */
#include "Model/Contacts/ZTContactsModel.h"

#include "Database/ZTSQLiteDatabase.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsSectionModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace {

// Language codes passed to ZTHelper::setUserLanguage; kAuto is the setting TearDown restores after
// every test.
constexpr quint64 kAuto = 0;
constexpr quint64 kContactsModelEnglish = 1;
constexpr quint64 kContactsModelSimplifiedChinese = 2;

// The four tables the fixture's store and the second store in the lookup test create, each paired
// with the function that builds it. Classified rows tie a number's owner to a group, as the
// removal tests count them by contactsID.
QList<ZTDAO::TableSetUpEntry> contactTables()
{
    return {{QStringLiteral("User"), &ZTUserModel::initTable},
            {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
            {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
            {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}};
}

// Every contacts and numbers notice, in order, as "name:display or number".
class NoticeLog
{
public:
    // Subscribes to the three contact notices and the three phone notices. Notices posted before
    // the log exists are not recorded, so tests construct it just before the step they check.
    NoticeLog()
    {
        for (const QString &name : {kZTAddedContactsNotification, kZTUpdatedContactsNotification,
                                    kZTRemovedContactsNotification}) {
            // A notice without a contact speaks for all of them (an import).
            ZTObject::observeNotification(this, name, [this, name](const ZTNotification &n) {
                // A contact notice with no contact object is logged as "*"; an import posts one
                // such updated notice instead of one per contact.
                const ZTContactsModelPtr contact = n.object.value<ZTContactsModelPtr>();
                entries.append(name + QLatin1Char(':') + (contact ? contact->displayName() : QStringLiteral("*")));
            });
        }
        for (const QString &name : {kZTAddedPhoneNotification, kZTUpdatedPhoneNotification,
                                    kZTRemovePhoneNotification}) {
            ZTObject::observeNotification(this, name, [this, name](const ZTNotification &n) {
                // Phone notices are logged with the number text, e.g.
                // "kZTAddedPhoneNotification:02088".
                entries.append(name + QLatin1Char(':') + n.object.value<ZTContactsPhoneModelPtr>()->number());
            });
        }
    }
    // The observers capture this, so they are cancelled before the log goes away.
    ~NoticeLog() { ZTObject::cancelObserveNotifications(this); }

    // Each entry is the notice name followed by ':' and the display name, the number or "*", in
    // the order the notices arrived.
    QStringList entries;
};

class ZTContactsModelTest : public ::testing::Test
{
protected:
    // The language is set before any contact is built, because derived names and index letters
    // depend on it at the time they are asked for.
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isReady());
        ZTHelper::setUserLanguage(kContactsModelEnglish);
        auto user = ZTUserModel::newUser();
        user->setName(QStringLiteral("owner"));
        ASSERT_TRUE(user->localReigster());
        // The account lives in an optional so TearDown can sign it out before the store member is
        // destroyed.
        m_account.emplace(m_db, user, ZTLoggedInAccount::NoManagers);
    }
    void TearDown() override
    {
        // The account is reset before the language so nothing signed in outlives the test, and the
        // language goes back to automatic for the next test.
        m_account.reset();
        ZTHelper::setUserLanguage(kAuto);
    }

    // Builds an unsaved number. A null tag means no custom tag, so phone("111") is untagged, while
    // any non-null tag, even an empty one, marks the number as custom.
    static ZTContactsPhoneModelPtr phone(const QString &number, const QString &tag = QString())
    {
        auto phone = std::make_shared<ZTContactsPhoneModel>();
        phone->setNumber(number);
        phone->setIsCustomTag(!tag.isNull());
        phone->setTagName(tag);
        return phone;
    }

    // Builds an unsaved person with only a first name and one untagged number per entry, in the
    // given order.
    static ZTContactsModelPtr person(const QString &firstName, const QStringList &numbers)
    {
        auto contact = std::make_shared<ZTContactsModel>();
        contact->setFirstName(firstName);
        for (const QString &number : numbers)
            contact->phoneList().append(phone(number));
        return contact;
    }

    // Builds an unsaved group whose members are the given number objects themselves. Group
    // membership is therefore shared with the owners' numbers rather than copied, which the load
    // test checks by pointer.
    static ZTContactsModelPtr group(const QString &name, const QList<ZTContactsPhoneModelPtr> &members)
    {
        auto contact = std::make_shared<ZTContactsModel>();
        contact->setType(ZTContactsModel::TypeGroup);
        contact->setGroupName(name);
        contact->setPhoneList(members);
        return contact;
    }

    // Counts the rows of a table whose columns equal every given value; an empty map counts the
    // whole table.
    quint64 rows(const QString &table, const QVariantMap &where = {})
    {
        return m_db.dao().countWithTable(table, ZTDictionary::convertToConditions(where));
    }

    // Keeps list order and duplicates, so comparisons also check the order and how many times an
    // owner is returned.
    static QStringList names(const QList<ZTContactsModelPtr> &contacts)
    {
        QStringList list;
        for (const ZTContactsModelPtr &contact : contacts)
            list.append(contact->displayName());
        return list;
    }

    // The store is built with the fixture and must report ready before SetUp goes on.
    ZTTestDAO m_db{contactTables()};
    std::optional<ZTLoggedInAccount> m_account;
};

TEST_F(ZTContactsModelTest, DerivedNamesFollowTheLanguage)
{
    const struct
    {
        quint64 language;
        QString last, first, company;
        QString fullName, displayName, initials;
    } cases[] = {
        {kContactsModelEnglish, "Li", "Lei", "", "Li Lei", "Li Lei", "LL"},
        {kContactsModelSimplifiedChinese, "Li", "Lei", "", "LeiLi", "LeiLi", "Li"},
        {kAuto, "Li", "Lei", "", "LeiLi", "LeiLi", "Le"},
        {kContactsModelSimplifiedChinese, "", "Lei", "", "Lei", "Lei", "ei"},
        {kContactsModelEnglish, "Li", "Lei", "Acme", "Li Lei", "Acme (Li Lei)", "Ac"},
        {kContactsModelEnglish, "", "", "Acme", "", "Acme", "Ac"},
        {kContactsModelEnglish, "", "John Smith", "", "John Smith", "John Smith", "JS"},
        {kContactsModelEnglish, "", "J Smith", "", "J Smith", "J Smith", "S"},
        {kContactsModelEnglish, "", "Madonna", "", "Madonna", "Madonna", "Ma"},
        {kContactsModelEnglish, "", "", "", "", "", ""},
        {kContactsModelSimplifiedChinese, "", "欧阳娜娜", "", "欧阳娜娜", "欧阳娜娜", "娜娜"},
        {kContactsModelSimplifiedChinese, "", "", "广东省深圳市腾讯科技", "", "广东省深圳市腾讯科技", "深圳"},
        {kContactsModelSimplifiedChinese, "", "", "深圳市腾讯", "", "深圳市腾讯", "腾讯"},
        {kContactsModelSimplifiedChinese, "", "", "A 省份", "", "A 省份", "A "},
    };
    // Each case switches language first. In English "Li"/"Lei" composes "Li Lei" with initials
    // "LL", while Simplified Chinese puts the first name before the last, giving "LeiLi". A
    // company wraps the name, e.g. "Acme (Li Lei)".
    for (const auto &c : cases) {
        ZTHelper::setUserLanguage(c.language);
        ZTContactsModel contact;
        contact.setLastName(c.last);
        contact.setFirstName(c.first);
        contact.setCompanyName(c.company);
        // First, last and company names run together only to identify the failing case in the
        // message.
        const QString label = c.first + c.last + c.company;
        EXPECT_EQ(contact.fullName(), c.fullName) << qPrintable(label);
        EXPECT_EQ(contact.displayName(), c.displayName) << qPrintable(label);
        EXPECT_EQ(contact.PPText(), c.initials) << qPrintable(label);
        // The picture colour is valid exactly when there is a display name; the all-empty case
        // expects an invalid colour.
        EXPECT_EQ(contact.PPBGColor().isValid(), !c.displayName.isEmpty()) << qPrintable(label);
    }
}

TEST_F(ZTContactsModelTest, IndexLettersAndSections)
{
    const struct
    {
        quint64 language;
        QString name, title;
    } cases[] = {
        {kContactsModelEnglish, "alice", "A"},
        {kContactsModelEnglish, "Zoe", "Z"},
        {kContactsModelEnglish, "1st Bank", "#"},
        {kContactsModelEnglish, "Émile", "#"},
        {kContactsModelEnglish, "", "#"},
        {kContactsModelEnglish, "张三", "#"},
        {kContactsModelSimplifiedChinese, "bob", "B"},
        {kContactsModelSimplifiedChinese, "Émile", "#"},
    };
    // The index title is the uppercased first letter for plain Latin letters and "#" otherwise.
    // Digits, accented letters, an empty name and, in English, a Chinese name all give "#".
    for (const auto &c : cases) {
        ZTHelper::setUserLanguage(c.language);
        ZTContactsModel contact;
        contact.setFirstName(c.name);
        EXPECT_EQ(contact.indexTitle(), c.title) << qPrintable(c.name);
        // The index value is the letter's offset from 'A', so "Zoe" gives 'Z' - 'A' = 25, and "#"
        // gives 26.
        EXPECT_EQ(contact.indexValue(), c.title == "#" ? 26 : c.title.at(0).unicode() - 'A') << qPrintable(c.name);
    }
    ZTHelper::setUserLanguage(kContactsModelEnglish);
    // Section indexes are the contact index value plus two: 0 is the starred section, 1 is groups,
    // 2 to 27 are A to Z, and 28 is "#".
    ZTContactsSectionModel section;
    const struct
    {
        qint64 index;
        QString title;
    } sections[] = {{0, "☆"}, {1, "Groups"}, {2, "A"}, {27, "Z"}, {28, "#"}};
    for (const auto &s : sections) {
        section.setIndex(s.index);
        EXPECT_EQ(section.title(), s.title) << s.index;
    }
}

// The index letter of a Chinese name is the first letter of its Mandarin
// reading, as ICU's own command-line transliteration gives it.
TEST_F(ZTContactsModelTest, ChineseNamesIndexUnderTheirRomanisation)
{
    const QStringList names{"张三", "李雷", "欧阳娜娜", "王小明", "周杰", "阿里", "鄂尔多斯", "曾国藩", "吕布"};
    QProcess uconv;
    // The transform runs Han-to-Latin and then Latin-to-ASCII, so each line comes back as an
    // unaccented reading.
    uconv.start(QStringLiteral("uconv"), {"-f", "utf-8", "-t", "utf-8", "-x", "Han-Latin; Latin-ASCII"});
    // Without the tool there is nothing to compare against, so the test is skipped rather than
    // failed.
    if (!uconv.waitForStarted(5000))
        GTEST_SKIP() << "uconv is not installed";
    // One name per line with a closing newline. Closing the write channel ends the tool's input so
    // that it finishes.
    uconv.write(names.join(QLatin1Char('\n')).toUtf8() + '\n');
    uconv.closeWriteChannel();
    ASSERT_TRUE(uconv.waitForFinished(10000));
    // The closing newline leaves an extra empty item after splitting, which is why the size check
    // below is at least and not equal.
    const QStringList readings = QString::fromUtf8(uconv.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(readings.size(), names.size());

    ZTHelper::setUserLanguage(kContactsModelSimplifiedChinese);
    for (qsizetype i = 0; i < names.size(); ++i) {
        ZTContactsModel contact;
        contact.setFirstName(names[i]);
        // Trimming removes surrounding whitespace or a carriage return before the first letter is
        // taken and uppercased.
        EXPECT_EQ(contact.indexTitle(), readings[i].trimmed().left(1).toUpper()) << qPrintable(names[i]);
    }
}

TEST_F(ZTContactsModelTest, InsertStoresTheContactItsNumbersAndAnnouncesThem)
{
    NoticeLog log;
    const ZTContactsModelPtr lei = person("Lei", {"02088", "13900"});
    ASSERT_TRUE(lei->insert());

    // The phone notices come first, in list order, then the added notice and an updated notice for
    // the contact.
    EXPECT_EQ(log.entries, QStringList({"kZTAddedPhoneNotification:02088", "kZTAddedPhoneNotification:13900",
                                        "kZTAddedContactsNotification:Lei", "kZTUpdatedContactsNotification:Lei"}));
    EXPECT_EQ(rows("Contacts"), 1u);
    // Both number rows carry the DBID the contact received, which links them to their owner.
    EXPECT_EQ(rows("Phone", {{"contactsID", lei->DBID()}}), 2u);
    // The map is keyed by DBID and holds the very object that was inserted.
    EXPECT_EQ(ZTContactsModel::contactsMap().value(lei->DBID()), lei);
    EXPECT_EQ(m_db.dao().phoneMap().size(), 2);
    // A contact that already has a DBID is refused, so a second insert writes nothing.
    EXPECT_FALSE(lei->insert()) << "a stored contact is not stored twice";
}

TEST_F(ZTContactsModelTest, InsertThatCannotWriteRollsBackAndPostsNothing)
{
    // With the Phone table gone, writing the numbers fails after the contact row has been
    // attempted, so the whole insert must be undone.
    ASSERT_TRUE(m_db.dao().dropTable("Phone"));
    NoticeLog log;
    const ZTContactsModelPtr lei = person("Lei", {"02088"});

    EXPECT_FALSE(lei->insert());
    EXPECT_EQ(rows("Contacts"), 0u);
    // A failed insert leaves the ids at 0 on the contact and its number. It leaves nothing in the
    // caches, posts no notice and leaves no transaction open.
    EXPECT_EQ(lei->DBID(), 0);
    EXPECT_EQ(lei->phoneList().first()->contactsID(), 0);
    EXPECT_TRUE(ZTContactsModel::contactsList().isEmpty());
    EXPECT_TRUE(ZTContactsModel::contactsMap().isEmpty());
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_FALSE(m_db.dao().database().isInTransaction());
}

TEST_F(ZTContactsModelTest, LookupByNumberSuffixIsAPlainComparison)
{
    // '%' and '_' are wildcard characters in SQL LIKE; the cases show the lookup treats them as
    // literal text.
    const ZTContactsModelPtr lei = person("Lei", {"020-88", "138"});
    const ZTContactsModelPtr wildcard = person("Wildcard", {"5%_1"});
    ASSERT_TRUE(lei->insert());
    ASSERT_TRUE(wildcard->insert());

    const struct
    {
        QString query;
        QStringList owners;
    } cases[] = {
        {"8", {"Lei", "Lei"}}, // once per matching number
        {"020-88", {"Lei"}},
        {"86020-88", {}}, // a longer text is not a suffix
        {"%_1", {"Wildcard"}},
        {"%", {}},
        {"_1", {"Wildcard"}},
        {"", {}},
    };
    // "8" ends both "020-88" and "138", so Lei is returned twice. A lone "%" ends no number, and
    // an empty query matches nothing.
    for (const auto &c : cases)
        EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber(c.query)), c.owners) << qPrintable(c.query);
    // Once a number carries a custom tag, its owner's name is followed by the tag in parentheses;
    // names are joined by commas in number order.
    lei->phoneList().first()->setIsCustomTag(true);
    lei->phoneList().first()->setTagName("Office");
    EXPECT_EQ(ZTContactsModel::getNamesWithPhoneNumber("8"), "Lei(Office),Lei");
    EXPECT_EQ(ZTContactsModel::getNamesWithPhoneNumber(""), "");
}

// Declared here and defined further down, so the lookup test above its definition can use it.
QList<ZTImportedContact> importedCards(int count);

// The lookup's rule, as a scan of every loaded number in `phoneMap` order
// answers it: the owner of each number ending with the text.
QList<ZTContactsModelPtr> ownersByScan(const QString &text)
{
    QList<ZTContactsModelPtr> owners;
    if (text.isEmpty())
        return owners;
    // Reads phoneMap through a const view, so the scan cannot change the map it checks.
    for (const ZTContactsPhoneModelPtr &phone : std::as_const(ZTDAO::DAO()).phoneMap()) {
        // The comparison is case-sensitive, so "ext.1234" and "EXT.1234" are different numbers.
        if (!phone->number().endsWith(text, Qt::CaseSensitive))
            continue;
        // A number whose contactsID is not a loaded contact contributes no owner.
        if (ZTContactsModelPtr owner = ZTDAO::DAO().contactsMap().value(phone->contactsID()))
            owners.append(owner);
    }
    return owners;
}

// Reference answer for the names lookup: each matching number's display name, which includes any
// tag, joined by commas. An empty text gives an empty string.
QString namesByScan(const QString &text)
{
    QStringList names;
    for (const ZTContactsPhoneModelPtr &phone : std::as_const(ZTDAO::DAO()).phoneMap()) {
        if (!text.isEmpty() && phone->number().endsWith(text, Qt::CaseSensitive))
            names.append(phone->getDisplayName());
    }
    return names.join(QLatin1Char(','));
}

TEST_F(ZTContactsModelTest, LookupByEndingAnswersWhatAScanOfEveryNumberAnswers)
{
    // Short numbers, one number the start of another, country codes written
    // several ways, the same number in two contacts, letters and marks.
    const QList<QPair<QString, QStringList>> book{
        {"Ann", {"5551234", "1", "34"}},
        {"Bob", {"+15551234", "0015551234", "", "12"}},
        {"Cai", {"5551234", "+86 755 8888 1234", "86-755-88881234"}},
        {"Dee", {"555123", "1234", "ext.1234", "EXT.1234"}},
        {"Eve", {"0755 8888 1234", "4", "x"}},
    };
    // Inserted in book order, so Ann is the first entry of contactsList.
    for (const auto &[name, numbers] : book)
        ASSERT_TRUE(person(name, numbers)->insert());
    // The group takes Ann's first number, "5551234". The expected answers below never list the
    // group, so membership does not make a group an owner.
    ASSERT_TRUE(group("Sales", {ZTContactsModel::contactsList().first()->phoneList().first()})->insert());
    // Only Ann has the number "1", so she alone gets the Desk tag.
    for (const ZTContactsPhoneModelPtr &phone : std::as_const(m_db.dao()).phoneMap()) {
        if (phone->number() == "1") {
            phone->setIsCustomTag(true);
            phone->setTagName("Desk");
        }
    }

    // Every ending of every stored number, and texts that end none.
    QStringList queries{"", "9", "X", "ext.1234 ", "15551234 ", "00015551234", "+15551234x", "5551234\n"};
    // Every suffix of every number is queried; "+15551234" yields "+15551234", "15551234" and so
    // on down to "4". The empty number contributes none.
    for (const ZTContactsPhoneModelPtr &phone : std::as_const(m_db.dao()).phoneMap()) {
        for (qsizetype from = 0; from < phone->number().size(); ++from)
            queries.append(phone->number().mid(from));
    }
    for (const QString &query : std::as_const(queries)) {
        // Both answers must match the scan exactly, including order and repeats.
        EXPECT_EQ(ZTContactsModel::getContactsWithPhoneNumber(query), ownersByScan(query)) << qPrintable(query);
        EXPECT_EQ(ZTContactsModel::getNamesWithPhoneNumber(query), namesByScan(query)) << qPrintable(query);
    }
    // Ann's "5551234", Bob's "+15551234" and "0015551234", and Cai's "5551234" match. Dee's
    // "555123" is one digit short.
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("5551234")), QStringList({"Ann", "Bob", "Bob", "Cai"}));
    // Eleven numbers end in "34": two of Ann's, two of Bob's, all three of Cai's, three of Dee's
    // and one of Eve's.
    EXPECT_EQ(ZTContactsModel::getNamesWithPhoneNumber("34"), "Ann,Ann,Bob,Bob,Cai,Cai,Cai,Dee,Dee,Dee,Eve");
    // No other number ends in "1", so the tagged one is the only answer.
    EXPECT_EQ(ZTContactsModel::getNamesWithPhoneNumber("1"), "Ann(Desk)");
}

TEST_F(ZTContactsModelTest, LookupByEndingFollowsEveryChangeOfTheAddressBook)
{
    const ZTContactsModelPtr lei = person("Lei", {"5551234", "020-88"});
    // Built now but inserted later, so the lookup can be checked before and after it exists.
    const ZTContactsModelPtr wang = person("Wang", {"664321"}); // inserted below
    ASSERT_TRUE(lei->insert());
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("1234")), QStringList{"Lei"});

    // The older edit cell sets the stored number's text in place.
    lei->phoneList().first()->setNumber("5554321");
    EXPECT_TRUE(ZTContactsModel::getContactsWithPhoneNumber("1234").isEmpty()) << "an edit in place";
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("4321")), QStringList{"Lei"});

    // After the insert, Wang's "664321" joins Lei's edited number under "4321".
    ASSERT_TRUE(wang->insert());
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("4321")), QStringList({"Lei", "Wang"})) << "an insert";

    // The edit goes through a copy saved with updateWithPhones, replacing the stored number rather
    // than changing it in place.
    const ZTContactsPhoneModelPtr changed = wang->phoneList().first()->copy();
    changed->setNumber("661234");
    ASSERT_TRUE(wang->updateWithPhones({changed}));
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("4321")), QStringList{"Lei"}) << "a saved edit";
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("1234")), QStringList{"Wang"});

    // Removing Lei takes away both his numbers. "4" then ends only Wang's "661234", and "88" ends
    // nothing.
    ASSERT_TRUE(lei->remove());
    EXPECT_TRUE(ZTContactsModel::getContactsWithPhoneNumber("4321").isEmpty()) << "a removal";
    EXPECT_EQ(ZTContactsModel::getNamesWithPhoneNumber("4"), "Wang") << "a removal";
    EXPECT_TRUE(ZTContactsModel::getContactsWithPhoneNumber("88").isEmpty());

    bool done = false;
    QObject context;
    // The three cards are Name0 to Name2 with numbers 1000 to 1002. The callback only sets the
    // flag the wait polls.
    ZTContactsModel::insertImportedContacts(importedCards(3), &context,
                                            [&](const QList<ZTContactsModelPtr> &, qsizetype) { done = true; });
    ASSERT_TRUE(ZTWaitUntil([&] { return done; }));
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("1002")), QStringList{"Name2"}) << "an import";

    // Another account signs in: its address book replaces this one's.
    auto other = ZTUserModel::newUser();
    other->setName(QStringLiteral("other"));
    ASSERT_TRUE(other->localReigster());
    // Changing the user and then reloading replaces the loaded address book with that user's
    // contacts.
    m_db.dao().setUser(other);
    ZTContactsModel::getFromTheDatabase();
    EXPECT_TRUE(ZTContactsModel::getContactsWithPhoneNumber("1234").isEmpty()) << "an account switch";
    EXPECT_EQ(ZTContactsModel::getNamesWithPhoneNumber("1234"), "") << "an account switch";
    // A contact added under the other account is the only answer, so lookups follow the account
    // now loaded.
    ASSERT_TRUE(person("Zhou", {"771234"})->insert());
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("1234")), QStringList{"Zhou"});

    // Back to the first account, then nobody signed in.
    m_db.dao().setUser(m_account->user);
    ZTContactsModel::getFromTheDatabase();
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("1234")), QStringList{"Wang"});
    // With no user the load is empty, so lookups answer nothing; the first account is then
    // restored for the rest of the test.
    m_db.dao().setUser(nullptr);
    ZTContactsModel::getFromTheDatabase();
    EXPECT_TRUE(ZTContactsModel::getContactsWithPhoneNumber("1234").isEmpty()) << "signed out";
    m_db.dao().setUser(m_account->user);
    ZTContactsModel::getFromTheDatabase();

    // Another store put in use answers its own numbers.
    {
        // Creating a second store makes it the one in use, as the empty lookup shows; it is
        // destroyed at the end of the block.
        ZTTestDAO second(contactTables());
        ASSERT_TRUE(second.isReady());
        EXPECT_TRUE(ZTContactsModel::getContactsWithPhoneNumber("1234").isEmpty()) << "another store";
    }
    // The first store has to be put back explicitly before its numbers answer again.
    ZTDAO::useInstance(&m_db.dao());
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("1234")), QStringList{"Wang"}) << "the first store again";
}

TEST_F(ZTContactsModelTest, RemovingAMemberOfTwoGroupsCleansUpAndAnnouncesInOrder)
{
    const ZTContactsModelPtr lei = person("Lei", {"02088"});
    ASSERT_TRUE(lei->insert());
    const ZTContactsPhoneModelPtr number = lei->phoneList().first();
    const ZTContactsModelPtr sales = group("Sales", {number});
    const ZTContactsModelPtr staff = group("Staff", {number});
    ASSERT_TRUE(sales->insert());
    ASSERT_TRUE(staff->insert());
    // The shared number records the ids of both groups it belongs to.
    EXPECT_EQ(number->groupIDSet(), QSet<qint64>({sales->DBID(), staff->DBID()}));
    EXPECT_EQ(rows("Classified", {{"contactsID", lei->DBID()}}), 2u);
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("088")), QStringList{"Lei"});

    NoticeLog log;
    ASSERT_TRUE(lei->remove());

    // The number's removal is announced first, then each group's update in insert order, and last
    // the contact's removal.
    EXPECT_EQ(log.entries, QStringList({"kZTRemovePhoneNotification:02088", "kZTUpdatedContactsNotification:Sales",
                                        "kZTUpdatedContactsNotification:Staff", "kZTRemovedContactsNotification:Lei"}));
    EXPECT_EQ(rows("Classified"), 0u);
    EXPECT_EQ(rows("Phone"), 0u);
    // The two remaining rows are the groups, which stay even when they have no members.
    EXPECT_EQ(rows("Contacts"), 2u);
    EXPECT_TRUE(sales->phoneList().isEmpty());
    EXPECT_TRUE(staff->phoneList().isEmpty());
    EXPECT_TRUE(ZTContactsModel::getContactsWithPhoneNumber("088").isEmpty());
    // The removed contact's DBID is reset to 0 and it leaves contactsList.
    EXPECT_EQ(lei->DBID(), 0);
    EXPECT_EQ(names(ZTContactsModel::contactsList()), QStringList({"Sales", "Staff"}));
}

TEST_F(ZTContactsModelTest, RemovingAGroupKeepsTheMembersNumbers)
{
    const ZTContactsModelPtr lei = person("Lei", {"02088"});
    ASSERT_TRUE(lei->insert());
    const ZTContactsModelPtr sales = group("Sales", lei->phoneList());
    ASSERT_TRUE(sales->insert());

    NoticeLog log;
    ASSERT_TRUE(sales->remove());
    // Removing a group announces an update of each member's owner before the group's removal. The
    // member numbers stay stored and lose the group's id.
    EXPECT_EQ(log.entries, QStringList({"kZTUpdatedContactsNotification:Lei", "kZTRemovedContactsNotification:Sales"}));
    EXPECT_EQ(rows("Classified"), 0u);
    EXPECT_EQ(rows("Phone"), 1u);
    EXPECT_TRUE(lei->phoneList().first()->groupIDSet().isEmpty());
}

TEST_F(ZTContactsModelTest, SavingReplacesRemovedAndAddedNumbers)
{
    const ZTContactsModelPtr lei = person("Lei", {"111", "222"});
    ASSERT_TRUE(lei->insert());
    const ZTContactsModelPtr sales = group("Sales", {lei->phoneList().first()});
    ASSERT_TRUE(sales->insert());

    // The edits are copies: the first number is marked removed, the second gets a new text, and a
    // new number is marked added.
    const ZTContactsPhoneModelPtr dropped = lei->phoneList().first()->copy();
    dropped->setStatus(ZTContactsPhoneModel::StatusRemoved);
    const ZTContactsPhoneModelPtr changed = lei->phoneList().last()->copy();
    changed->setNumber("2222");
    const ZTContactsPhoneModelPtr added = phone("333");
    added->setStatus(ZTContactsPhoneModel::StatusAdded);
    // A name change made on the contact itself is saved by the same update call.
    lei->setLastName("Li");
    NoticeLog log;
    ASSERT_TRUE(lei->updateWithPhones({dropped, changed, added}));

    // The added number is listed before the changed one.
    EXPECT_EQ(lei->effectiveNumberList(), QStringList({"333", "2222"}));
    EXPECT_TRUE(ZTContactsModel::getContactsWithPhoneNumber("111").isEmpty());
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("333")), QStringList{"Li Lei"});
    // Removing "111" also takes it out of the Sales group and deletes its Classified row.
    EXPECT_TRUE(sales->phoneList().isEmpty());
    EXPECT_EQ(rows("Phone"), 2u);
    EXPECT_EQ(rows("Phone", {{"number", "2222"}}), 1u);
    EXPECT_EQ(rows("Classified"), 0u);
    EXPECT_EQ(rows("Contacts", {{"lastName", "Li"}}), 1u);
    // The order is removal, addition, number update and then the contact's update, under the new
    // name "Li Lei".
    EXPECT_EQ(log.entries, QStringList({"kZTRemovePhoneNotification:111", "kZTAddedPhoneNotification:333",
                                        "kZTUpdatedPhoneNotification:2222", "kZTUpdatedContactsNotification:Li Lei"}));
}

TEST_F(ZTContactsModelTest, LoadingRebuildsTheAddressBookOncePerRow)
{
    const ZTContactsModelPtr lei = person("Lei", {"111"});
    const ZTContactsModelPtr wang = person("Wang", {"222"});
    ASSERT_TRUE(lei->insert());
    ASSERT_TRUE(wang->insert());
    ASSERT_TRUE(group("Sales", {lei->phoneList().first(), wang->phoneList().first()})->insert());

    // The caches are emptied so the load must rebuild every contact and number from the rows.
    m_db.dao().contactsList().clear();
    m_db.dao().contactsMap().clear();
    m_db.dao().phoneMap().clear();
    const QList<ZTContactsModelPtr> loaded = ZTContactsModel::getFromTheDatabase();
    ASSERT_EQ(names(loaded), QStringList({"Lei", "Wang", "Sales"}));
    const ZTContactsModelPtr sales = loaded.last();
    EXPECT_TRUE(sales->isGroup());
    // A group's detail is its members' owners joined by commas, while a person's detail is its
    // numbers.
    EXPECT_EQ(sales->getDetailString(), "Lei,Wang");
    EXPECT_EQ(loaded.first()->getDetailString(), "111");
    EXPECT_EQ(sales->phoneList().first(), loaded.first()->phoneList().first()) << "members are the owners' numbers";

    // Reloading without clearing returns the same objects and does not append the members a second
    // time.
    const QList<ZTContactsModelPtr> again = ZTContactsModel::getFromTheDatabase();
    EXPECT_EQ(again.last(), sales);
    EXPECT_EQ(sales->phoneList().size(), 2) << "a reload does not repeat the members";

    // With nobody signed in the load returns no contacts.
    m_db.dao().setUser(nullptr);
    EXPECT_TRUE(ZTContactsModel::getFromTheDatabase().isEmpty()) << "nobody logged in sees no one's contacts";
}

// A loaded row has the derived names a contact gets when its columns are
// set one by one (the stored display name replacing the composed one), in
// each language; the load takes its own shorter way to them.
TEST_F(ZTContactsModelTest, ALoadedContactHasTheNamesItsColumnsGiveOneByOne)
{
    const struct
    {
        QString last, first, company, display;
    } rows[] = {
        {"Li", "Lei", "Acme", "Acme (Li Lei)"},
        {"Li", "Lei", "Acme", "Acme (LeiLi)"},
        {"", "Lei", "Acme", "Someone else"},
        {"", "", "Acme", "Acme"},
        {"", "madonna", "", ""},
        {"", "émile", "", "émile"},
        {"", "ßtrand", "", "ßtrand"},
        {"", "张三", "广东省深圳市腾讯", "广东省深圳市腾讯 (张三)"},
        {"", "", "", ""},
        {"", "7 Seas", "", "7 Seas"},
    };
    ZTSQLiteDatabase &database = m_db.dao().database();
    for (const auto &row : rows) {
        // Rows are written with SQL, bypassing the model, so the stored display name can differ
        // from the composed one, e.g. "Someone else", or be empty for "madonna".
        ASSERT_TRUE(database.executeUpdate(
            QStringLiteral("INSERT INTO Contacts (UID, type, profilePicID, lastName, firstName, companyName, "
                           "displayName, remarks, isStarred) VALUES (?, 0, 0, ?, ?, ?, ?, '', 0);"),
            {m_account->user->DBID(), row.last, row.first, row.company, row.display}));
    }
    for (quint64 language : {kContactsModelEnglish, kContactsModelSimplifiedChinese, kAuto}) {
        ZTHelper::setUserLanguage(language);
        // The map is cleared because a reload otherwise reuses the objects already loaded, which
        // would not exercise the load's own derivation.
        m_db.dao().contactsMap().clear();
        const QList<ZTContactsModelPtr> loaded = ZTContactsModel::getFromTheDatabase();
        ASSERT_EQ(loaded.size(), qsizetype(std::size(rows)));
        for (qsizetype i = 0; i < loaded.size(); ++i) {
            // The reference sets the columns in the order a row holds them, with the display name
            // last so it replaces the composed one.
            ZTContactsModel byColumns;
            byColumns.setLastName(rows[i].last);
            byColumns.setFirstName(rows[i].first);
            byColumns.setCompanyName(rows[i].company);
            byColumns.setDisplayName(rows[i].display);
            const ZTContactsModel &contact = *loaded.at(i);
            const std::string label = QStringLiteral("%1/%2 in %3").arg(rows[i].first, rows[i].display).arg(language).toStdString();
            EXPECT_EQ(contact.displayName(), rows[i].display) << label;
            EXPECT_EQ(contact.fullName(), byColumns.fullName()) << label;
            EXPECT_EQ(contact.PPText(), byColumns.PPText()) << label;
            EXPECT_EQ(contact.PPBGColor(), byColumns.PPBGColor()) << label;
            EXPECT_EQ(contact.indexTitle(), byColumns.indexTitle()) << label;
            EXPECT_EQ(contact.indexValue(), byColumns.indexValue()) << label;
        }
    }
}

TEST_F(ZTContactsModelTest, DetailLinesStopAfterElevenEntries)
{
    QList<ZTContactsPhoneModelPtr> members;
    QStringList owners;
    const ZTContactsModelPtr many = std::make_shared<ZTContactsModel>();
    // Fourteen owners P0 to P13 are stored with numbers "0" to "13", and an unsaved contact
    // collects copies of the same numbers.
    for (int i = 0; i < 14; ++i) {
        const ZTContactsModelPtr owner = person(QStringLiteral("P%1").arg(i), {QString::number(i)});
        ASSERT_TRUE(owner->insert());
        members.append(owner->phoneList().first());
        owners.append(owner->displayName());
        many->phoneList().append(phone(QString::number(i)));
    }
    // Only the first eleven names are joined, P0 to P10, followed directly by "...".
    EXPECT_EQ(group("Big", members)->getMembersNameString(), owners.mid(0, 11).join(',') + "...");
    // The number list stops after "10" in the same way.
    EXPECT_EQ(many->getPhoneNumberListString(), "0,1,2,3,4,5,6,7,8,9,10...");
}

TEST_F(ZTContactsModelTest, ImportedVCardIsStoredWithItsNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("card.vcf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // N holds last;first, ORG has two parts, and there are three TEL lines: two typed and one
    // plain. The NOTE value itself contains a colon.
    file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;;;\r\nORG:Acme;Sales\r\n"
               "TEL;type=WORK:+86 20 1234\r\nTEL;type=CELL;type=VOICE:139%_00\r\nTEL:+1 555 0100\r\n"
               "NOTE:call 10:30\r\nEND:VCARD\r\n");
    file.close();

    NoticeLog log;
    bool done = false;
    QList<ZTContactsModelPtr> stored;
    QObject context;
    // The import runs asynchronously; both the success and the error callback set the flag, so a
    // failure ends the wait and is reported.
    ZTContactsModel::importFile(
        path, &context,
        [&](const QList<ZTContactsModelPtr> &contacts, qsizetype notStored) {
            stored = contacts;
            EXPECT_EQ(notStored, 0);
            done = true;
        },
        [&](ZTContactsImportError, const QString &message) {
            ADD_FAILURE() << qPrintable(message);
            done = true;
        });
    ASSERT_TRUE(ZTWaitUntil([&] { return done; }));

    ASSERT_EQ(stored.size(), 1);
    const ZTContactsModelPtr john = stored.first();
    // The ORG parts are joined with a space and put before the name in parentheses.
    EXPECT_EQ(john->displayName(), "Acme Sales (John Smith)");
    // The NOTE text after the property name is kept whole, including its own colon.
    EXPECT_EQ(john->remarks(), "call 10:30");
    EXPECT_EQ(rows("Contacts", {{"displayName", "Acme Sales (John Smith)"}}), 1u);
    EXPECT_EQ(rows("Phone", {{"contactsID", john->DBID()}, {"isCustomTag", 1}}), 2u);
    // Several types on one TEL line become one tag joined by commas, and the wildcard characters
    // are stored literally.
    EXPECT_EQ(rows("Phone", {{"number", "139%_00"}, {"tagName", "CELL,VOICE"}}), 1u);
    // A number without a type is a plain fax number, not one with an empty label.
    EXPECT_EQ(rows("Phone", {{"number", "+1 555 0100"}, {"isCustomTag", 0}}), 1u);
    EXPECT_EQ(names(ZTContactsModel::getContactsWithPhoneNumber("%_00")), QStringList{"Acme Sales (John Smith)"});
    // One notice for the whole import, none per contact.
    EXPECT_EQ(log.entries.last(), "kZTUpdatedContactsNotification:*");
    EXPECT_FALSE(log.entries.contains("kZTAddedContactsNotification:Acme Sales (John Smith)"));
    // getAllTags returns each distinct tag. It is sorted here because its order is not what the
    // test checks.
    QStringList tags = ZTContactsPhoneModel::getAllTags();
    tags.sort();
    EXPECT_EQ(tags, QStringList({"CELL,VOICE", "WORK"}));
}

// Imported cards as the parser gives them: "Name<i>", one number each.
QList<ZTImportedContact> importedCards(int count)
{
    QList<ZTImportedContact> cards;
    for (int i = 0; i < count; ++i) {
        ZTImportedContact card;
        card.firstName = QStringLiteral("Name%1").arg(i);
        card.phones.append({QString::number(1000 + i), QString()});
        cards.append(card);
    }
    return cards;
}

TEST_F(ZTContactsModelTest, ALargeImportLetsTheEventLoopTurnBetweenItsBatches)
{
    constexpr int kCards = 1600;
    NoticeLog log;
    // Each time the event loop turns while the import runs: how many of its
    // contacts the address book holds then.
    QList<qsizetype> seen;
    // A zero-interval timer fires on each turn of the event loop and records how many contacts are
    // loaded at that moment.
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] { seen.append(ZTContactsModel::contactsList().size()); });
    bool done = false;
    QList<ZTContactsModelPtr> stored;
    QObject context;
    turns.start();
    ZTContactsModel::insertImportedContacts(importedCards(kCards), &context,
                                            [&](const QList<ZTContactsModelPtr> &contacts, qsizetype notStored) {
                                                stored = contacts;
                                                EXPECT_EQ(notStored, 0);
                                                done = true;
                                            });
    // The wait allows up to a minute for 1600 cards.
    ASSERT_TRUE(ZTWaitUntil([&] { return done; }, 60000));
    turns.stop();
    EXPECT_EQ(stored.size(), kCards);
    EXPECT_EQ(rows("Contacts"), quint64(kCards));
    // A sample strictly between 0 and 1600 shows the loop turned while the import was partway
    // done.
    EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(), [](qsizetype count) { return count > 0 && count < kCards; }))
        << "the whole import held the event loop";
    // Still one notice for the whole import, none per contact.
    EXPECT_EQ(log.entries.count("kZTUpdatedContactsNotification:*"), 1);
    EXPECT_FALSE(log.entries.contains("kZTAddedContactsNotification:Name0"));
}

TEST_F(ZTContactsModelTest, AnImportStopsWhenAnotherAccountSignsIn)
{
    constexpr int kCards = 1600;
    bool done = false;
    qsizetype storedCount = -1;
    QObject context;
    // The callback checks that stored plus not-stored accounts for every card.
    ZTContactsModel::insertImportedContacts(importedCards(kCards), &context,
                                            [&](const QList<ZTContactsModelPtr> &contacts, qsizetype notStored) {
                                                storedCount = contacts.size();
                                                EXPECT_EQ(contacts.size() + notStored, kCards);
                                                done = true;
                                            });
    // The first batch went in; before the next one another account signs in.
    const quint64 first = rows("Contacts");
    ASSERT_GT(first, 0u);
    ASSERT_LT(first, quint64(kCards));
    auto other = ZTUserModel::newUser();
    other->setName(QStringLiteral("other"));
    ASSERT_TRUE(other->localReigster());
    // Switching user before the next batch makes the import stop and report only what it had
    // already stored.
    m_db.dao().setUser(other);
    ASSERT_TRUE(ZTWaitUntil([&] { return done; }, 60000));
    EXPECT_EQ(quint64(storedCount), first);
    EXPECT_EQ(rows("Contacts"), first) << "nothing reaches the other account's address book";
    // The first account is restored so TearDown signs out the user the test began with.
    m_db.dao().setUser(m_account->user);
}

} // namespace
