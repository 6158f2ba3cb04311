/*
 * Tests the search list that drops down under a compose area: search() fills phoneList() from the
 * stored address book, resizes the list to its results and shows or hides it, and clicking a row
 * hands that phone to the didSelectPhone callback. SetUp places the controller inside a plain
 * parent widget and records every phone handed on in chosen, so tests can count the handoffs.
 */
#include "Contacts/MVContactsSearchCell.h"
#include "Contacts/MVContactsSearchViewController.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Table/KKSimpleTableView.h"
#include "ZTContactsScreenFixture.h"

#include <QLabel>
#include <QTest>

namespace {

class MVContactsSearchTest : public ZTContactsScreenFixture
{
protected:
    void SetUp() override
    {
        ZTContactsScreenFixture::SetUp();
        compose = new QWidget;
        compose->resize(500, 500);
        // The parent widget owns the search controller, so deleting compose in TearDown removes
        // both.
        search = KKMake<MVContactsSearchViewController>(compose);
        // Starts with zero height; search() sets the height from the number of results.
        search->setGeometry(0, 40, 400, 0);
        search->didSelectPhone = [this](MVContactsSearchViewController *, const ZTContactsPhoneModelPtr &phone) {
            chosen.append(phone);
        };
        compose->show();
    }
    void TearDown() override
    {
        delete compose;
        ZTContactsScreenFixture::TearDown();
    }

    QWidget *compose = nullptr;
    MVContactsSearchViewController *search = nullptr;
    QList<ZTContactsPhoneModelPtr> chosen;
};

TEST_F(MVContactsSearchTest, HeightFollowsTheResultsUpToSixRows)
{
    const struct
    {
        qsizetype count;
        int height;
    } cases[] = {{1, 60}, {3, 160}, {6, 310}, {8, 310}, {0, 10}};
    for (const auto &c : cases)
        EXPECT_EQ(MVContactsSearchViewController::heightForResultCount(c.count), c.height) << c.count;
}

TEST_F(MVContactsSearchTest, ShowsMatchingNumbersInAddressBookOrderAndHidesOnNoMatch)
{
    store(QStringLiteral("Ann"), {QStringLiteral("5501"), QStringLiteral("123")});
    store(QStringLiteral("Bob 55"), {QStringLiteral("777"), QStringLiteral("888")});
    // Ann matches only through her number 5501, so only that number is listed. "Bob 55" matches by
    // name, so both of his numbers are. The list follows the order of the address book.
    search->search(QStringLiteral("55"));
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(numbers(search->phoneList()),
              (QStringList{QStringLiteral("5501"), QStringLiteral("777"), QStringLiteral("888")}));
    // Three results give 10 + 3 * 50 = 160.
    EXPECT_EQ(search->height(), 160);
    search->search(QStringLiteral("nothing"));
    EXPECT_FALSE(search->isVisible());
    search->search(QString());
    EXPECT_FALSE(search->isVisible());
}

TEST_F(MVContactsSearchTest, GroupMembersRowsShowTheMembersOwnName)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("101")});
    // The group holds Ann's phone; searching by the group's name lists that phone.
    storeGroup(QStringLiteral("Sales"), {ann->phoneList()});
    search->search(QStringLiteral("sales"));
    ASSERT_EQ(search->phoneList().size(), 1);
    auto *cell = qobject_cast<MVContactsSearchCell *>(search->tableView()->cellAtRow(0));
    ASSERT_TRUE(cell);
    // The row shows the member's own name and profile text, not the group's.
    EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("Ann"));
    EXPECT_EQ(cell->numberLabel()->text(), QStringLiteral("101"));
    EXPECT_EQ(cell->profilePhotoButton()->title(), ann->PPText());
}

TEST_F(MVContactsSearchTest, AClickHandsTheNumberOnOnceAndHidesTheList)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("101"), QStringLiteral("102")});
    search->search(QStringLiteral("10"));
    auto *cell = qobject_cast<MVContactsSearchCell *>(search->tableView()->cellAtRow(1));
    ASSERT_TRUE(cell);
    // Clicks the second of Ann's two matching numbers.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(100, 25));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0), cell->phone());
    EXPECT_TRUE(ann->phoneList().contains(chosen.at(0)));
    EXPECT_FALSE(search->isVisible());
    // The click empties the results and hides the list but keeps the keyword, and no row is left
    // selected.
    EXPECT_TRUE(search->phoneList().isEmpty());
    EXPECT_EQ(search->searchKeyword(), QStringLiteral("10"));
    EXPECT_EQ(search->tableView()->numberOfSelectedRows(), 0);
}

TEST_F(MVContactsSearchTest, RetypingAKeywordAfterClearingItShowsTheListAgain)
{
    store(QStringLiteral("Ann"), {QStringLiteral("5501")});
    search->search(QStringLiteral("55"));
    ASSERT_TRUE(search->isVisible());
    // An empty but non-null keyword also hides the list, and the same keyword typed again shows it
    // again.
    search->search(QString(QLatin1String("")));
    EXPECT_FALSE(search->isVisible());
    search->search(QStringLiteral("55"));
    EXPECT_TRUE(search->isVisible());
    search->endSearch();
    EXPECT_FALSE(search->isVisible());
    // endSearch() resets the keyword to a null string, not just an empty one.
    EXPECT_TRUE(search->searchKeyword().isNull());
    search->search(QString()); // none after none: nothing happens
    EXPECT_FALSE(search->isVisible());
}

} // namespace
