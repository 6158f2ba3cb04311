/*
 * Tests the sections model behind the contacts list and the contact filter, each built directly
 * without a screen. MVContactsSections places each inserted contact under its letter section or
 * "#", refuses groups, null and a second object for a contact already listed, and drops a section
 * once its last contact is removed. MVContactsFilter decides which contacts and which phones match
 * a search keyword. layout() renders the sections the same way as the root screen test does.
 */
#include "Contacts/MVContactsSections.h"
#include "Contacts/MVContactsFilter.h"

#include "ZTContactsScreenFixture.h"

namespace {

class MVContactsSectionsTest : public ZTContactsScreenFixture
{
protected:
    static QStringList layout(const MVContactsSections &sections)
    {
        QStringList shown;
        for (const MVContactsSectionModel &section : sections.sections()) {
            QStringList names;
            for (const ZTContactsModelPtr &contact : section.contactsList)
                names.append(contact->displayName());
            shown.append(section.title + QLatin1Char(':') + names.join(QLatin1Char(',')));
        }
        return shown;
    }
};

TEST_F(MVContactsSectionsTest, SectionsRunFromAToZThenHashAndNewestOnTop)
{
    const struct
    {
        QStringList stored;
        QStringList expected;
    } cases[] = {
        {{QStringLiteral("Zoe"), QStringLiteral("anna"), QStringLiteral("7 Eleven")},
         {QStringLiteral("A:anna"), QStringLiteral("Z:Zoe"), QStringLiteral("#:7 Eleven")}},
        {{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")}, {QStringLiteral("B:B3,B2,B1")}},
        {{QStringLiteral("Mia"), QStringLiteral("Max")}, {QStringLiteral("M:Max,Mia")}},
        {{QString(), QStringLiteral("Émile")}, {QStringLiteral("#:Émile,")}},
    };
    for (const auto &c : cases) {
        MVContactsSections sections;
        for (const QString &name : c.stored) {
            auto contact = std::make_shared<ZTContactsModel>();
            contact->setFirstName(name);
            sections.insertContact(contact);
        }
        EXPECT_EQ(layout(sections), c.expected) << c.stored.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(MVContactsSectionsTest, GroupsAndRowsListedTwiceAreLeftOut)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("1")});
    const ZTContactsModelPtr team = storeGroup(QStringLiteral("Apples"), ann->phoneList());
    MVContactsSections sections;
    EXPECT_TRUE(sections.insertContact(ann));
    // A group is never listed.
    EXPECT_FALSE(sections.insertContact(team));
    // Another object for the same row is the same contact.
    ZTContactsModelPtr sameRow = ann->copy();
    EXPECT_FALSE(sections.insertContact(sameRow));
    // A null pointer is refused, not inserted.
    EXPECT_FALSE(sections.insertContact(nullptr));
    EXPECT_EQ(layout(sections), QStringList{QStringLiteral("A:Ann")});
}

TEST_F(MVContactsSectionsTest, RemovingTheLastContactOfASectionDropsTheSection)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"));
    const ZTContactsModelPtr bob = store(QStringLiteral("Bob"));
    MVContactsSections sections;
    sections.insertContact(ann);
    // The returned place tells where the contact went: Bob opened a new section at index 1, after
    // A.
    const auto bobPlace = sections.insertContact(bob);
    ASSERT_TRUE(bobPlace);
    EXPECT_TRUE(bobPlace->sectionCreated);
    EXPECT_EQ(bobPlace->section, 1);
    EXPECT_TRUE(sections.removeContact(ann->copy())); // by row
    EXPECT_EQ(layout(sections), QStringList{QStringLiteral("B:Bob")});
    // Ann is already gone, so a second removal finds nothing.
    EXPECT_FALSE(sections.removeContact(ann));
    // Out-of-range section or row indexes give null instead of failing.
    EXPECT_EQ(sections.contactAt(0, 5), nullptr);
    EXPECT_EQ(sections.contactAt(3, 0), nullptr);
}

TEST_F(MVContactsSectionsTest, AContactTakenOutOrClearedCanBeListedAgainOnce)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"));
    MVContactsSections sections;
    ASSERT_TRUE(sections.insertContact(ann));
    // Taken out by another object of its row: the contact itself comes back.
    ASSERT_TRUE(sections.removeContact(ann->copy()));
    EXPECT_FALSE(sections.containsContact(ann));
    EXPECT_TRUE(sections.insertContact(ann));
    // Once Ann is listed again, a copy of her row is refused as a duplicate.
    EXPECT_FALSE(sections.insertContact(ann->copy()));
    // A rebuild starts from nothing listed.
    sections.clear();
    EXPECT_FALSE(sections.containsContact(ann));
    EXPECT_TRUE(sections.insertContact(ann->copy()));
    EXPECT_TRUE(sections.containsContact(ann));
    EXPECT_EQ(layout(sections), QStringList{QStringLiteral("A:Ann")});
}

TEST_F(MVContactsSectionsTest, FilterMatchesCompanyNameRemarksNumbersAndCustomLabels)
{
    auto abc = std::make_shared<ZTContactsModel>();
    abc->setCompanyName(QStringLiteral("ABC Ltd"));
    auto gabi = std::make_shared<ZTContactsModel>();
    gabi->setFirstName(QStringLiteral("Gabi"));
    auto remark = std::make_shared<ZTContactsModel>();
    remark->setRemarks(QStringLiteral("the lab"));
    auto tagged = std::make_shared<ZTContactsModel>();
    // phone() is given a label here; this contact matches "ab" only through "Lab fax".
    tagged->phoneList().append(phone(QStringLiteral("1"), QStringLiteral("Lab fax")));
    auto abel = std::make_shared<ZTContactsModel>();
    abel->setLastName(QStringLiteral("Abel"));
    auto builtInTag = std::make_shared<ZTContactsModel>();
    builtInTag->phoneList().append(phone(QStringLiteral("2"))); // the fax label is not searched
    auto numbered = std::make_shared<ZTContactsModel>();
    numbered->phoneList().append(phone(QStringLiteral("+1 555 010")));

    const struct
    {
        ZTContactsModelPtr contact;
        QString keyword;
        bool matches;
    } cases[] = {
        {abc, QStringLiteral("ab"), true},       {gabi, QStringLiteral("AB"), true},
        {remark, QStringLiteral("ab"), true},    {tagged, QStringLiteral("ab"), true},
        {abel, QStringLiteral("ab"), false},     {builtInTag, QStringLiteral("fax"), false},
        {numbered, QStringLiteral("555"), true}, {numbered, QString(), false},
        {abc, QStringLiteral("xyz"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MVContactsFilter::contactMatches(*c.contact, c.keyword), c.matches) << c.keyword.toStdString();
}

TEST_F(MVContactsSectionsTest, MatchingPhonesListEveryNumberOfAMatchingContactAndRepeatGroupMembers)
{
    const ZTContactsModelPtr acme =
        store(QStringLiteral("Acme 55|Ann"), {QStringLiteral("100"), QStringLiteral("200")});
    const ZTContactsModelPtr bob = store(QStringLiteral("Bob"), {QStringLiteral("5501"), QStringLiteral("300")});
    storeGroup(QStringLiteral("Team 55"), {bob->phoneList().at(0)});
    // Acme matches by its company "Acme 55", so both of its numbers are listed. Bob matches only
    // through 5501, so 300 is left out. The group "Team 55" matches by name and lists 5501 a
    // second time.
    EXPECT_EQ(
        numbers(MVContactsFilter::matchingPhones(ZTContactsModel::contactsList(), QStringLiteral("55"))),
        (QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("5501"), QStringLiteral("5501")}));
    // An empty keyword yields no phones at all.
    EXPECT_TRUE(MVContactsFilter::matchingPhones(ZTContactsModel::contactsList(), QString()).isEmpty());
}

} // namespace
