/*
 * Drives ZTContactsListView directly, with a Recorder delegate that logs contacts handed out in
 * single mode and counts selection changes. The tests cover the empty state, the section order,
 * and live updates when contacts are stored, edited or removed. They also cover single versus
 * multiselect clicks, expanding a contact that has several numbers, the double-click guard,
 * select-all while groups are hidden, and the pure geometry of a number row. open() rebuilds the
 * list on each call, and TearDown resets it before the base fixture's TearDown.
 */
#include "Base/Empty/ZTTableEmptyView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Contacts/Older/ZTContactsPhoneCell.h"
#include "ZTOlderContactsFixture.h"

#include <memory>

namespace {

// opened keeps, in order, every contact handed out in single mode. changes counts the
// selection-change callbacks.
class Recorder : public ZTContactsListViewDelegate
{
public:
    void contactsListViewSelectedContacts(ZTContactsListView *, const ZTContactsModelPtr &contacts) override
    {
        opened << contacts;
    }
    void contactsListViewSelectionDidChange(ZTContactsListView *) override { ++changes; }
    QList<ZTContactsModelPtr> opened;
    int changes = 0;
};

class ZTContactsListViewTest : public ZTOlderContactsFixture
{
protected:
    void TearDown() override
    {
        // The list is destroyed before the base TearDown runs. It would also go before recorder on
        // destruction, because list is declared after it.
        list.reset();
        ZTOlderContactsFixture::TearDown();
    }

    ZTContactsListView *open(bool multiselect = false)
    {
        // Each call replaces any previous list. Multiselect is switched on after the delegate is
        // set and before the list is shown.
        list.reset(KKMake<ZTContactsListView>());
        list->resize(360, 600);
        list->setDelegate(&recorder);
        if (multiselect)
            list->setIsMultiselect(true);
        list->show();
        return list.get();
    }

    Recorder recorder;
    std::unique_ptr<ZTContactsListView> list;
};

TEST_F(ZTContactsListViewTest, AnEmptyAddressBookShowsTheEmptyStateUntilTheFirstContact)
{
    open();
    // With no contacts the table hides while the empty label and image show. Storing one contact
    // switches the view over without reopening the list.
    EXPECT_FALSE(list->hasContent());
    EXPECT_FALSE(list->tableView()->isVisible());
    EXPECT_TRUE(list->emptyLabel()->isVisible());
    EXPECT_EQ(list->emptyLabel()->text(), QStringLiteral("No contacts yet"));
    EXPECT_FALSE(list->emptyImageView()->image().isNull());

    store(QStringLiteral("Ann"), {QStringLiteral("100")});
    EXPECT_TRUE(list->hasContent());
    EXPECT_TRUE(list->tableView()->isVisible());
    EXPECT_EQ(listed(list.get()), QStringList{QStringLiteral("A:Ann")});
}

TEST_F(ZTContactsListViewTest, SectionsFollowStarsGroupsLettersAndNewestFirst)
{
    const ZTContactsModelPtr ann = storeStarred(QStringLiteral("Anna"), {QStringLiteral("1")});
    const ZTContactsModelPtr abe = store(QStringLiteral("Abe"), {QStringLiteral("2")});
    store(QStringLiteral("9 Lives"), {QStringLiteral("3")});
    store(QStringLiteral("Zed"), {QStringLiteral("4")});
    storeGroup(QStringLiteral("Team"), {ann->phoneList().first(), abe->phoneList().first()});
    open();
    // Starred comes first, then Groups, then the letters, with names starting with a digit last
    // under "#". Anna is listed twice, as starred and under A.
    EXPECT_EQ(listed(list.get()), (QStringList{QStringLiteral("☆:Anna"), QStringLiteral("Groups:Team"),
                                               QStringLiteral("A:Abe,Anna"), QStringLiteral("Z:Zed"),
                                               QStringLiteral("#:9 Lives")}));

    // A contact stored later goes to the top of its section; a second
    // insertion of the same row is ignored.
    store(QStringLiteral("Amy"), {QStringLiteral("5")});
    // Amy, stored after opening, goes to the front of A. Re-inserting abe, who is already listed,
    // adds no second row.
    list->insertContacts(abe);
    EXPECT_EQ(listed(list.get()).at(2), QStringLiteral("A:Amy,Abe,Anna"));

    // The starred contact loses both rows; sections left empty go.
    ASSERT_TRUE(ann->remove());
    // Removing Anna drops both her starred row and her A row, and the emptied starred section
    // disappears.
    EXPECT_EQ(listed(list.get()), (QStringList{QStringLiteral("Groups:Team"), QStringLiteral("A:Amy,Abe"),
                                               QStringLiteral("Z:Zed"), QStringLiteral("#:9 Lives")}));
}

TEST_F(ZTContactsListViewTest, AnEditedContactMovesToItsNewSection)
{
    const ZTContactsModelPtr bob = store(QStringLiteral("Bob"), {QStringLiteral("1")});
    store(QStringLiteral("Cy"), {QStringLiteral("2")});
    open();
    // Renaming Bob to Carl and saving moves him out of B, which vanishes, and into C ahead of Cy.
    bob->setFirstName(QStringLiteral("Carl"));
    ASSERT_TRUE(bob->updateWithPhones({}));
    EXPECT_EQ(listed(list.get()), QStringList{QStringLiteral("C:Carl,Cy")});
}

TEST_F(ZTContactsListViewTest, SingleModeHandsEveryClickToTheHost)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("1"), QStringLiteral("2")});
    open();
    const KKIndexPath path = pathOf(list.get(), QStringLiteral("A"), QStringLiteral("Ann"));
    // Clicking the same row twice in single mode reports Ann twice and ticks no numbers. The cell
    // shows neither the check image nor the more image.
    clickRow(list.get(), path);
    clickRow(list.get(), path);
    EXPECT_EQ(recorder.opened, (QList<ZTContactsModelPtr>{ann, ann}));
    EXPECT_TRUE(list->getSelectedPhoneList().isEmpty());
    auto *cell = qobject_cast<ZTContactsCell *>(list->tableView()->cellForRowAtIndexPath(path));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->checkImageView()->isVisible());
    EXPECT_FALSE(cell->moreImageView()->isVisible());
    EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("Ann"));
}

TEST_F(ZTContactsListViewTest, MultiselectTicksOneNumberRowsAndExpandsSeveral)
{
    store(QStringLiteral("Bea"), {QStringLiteral("10")});
    const ZTContactsModelPtr cy = store(QStringLiteral("Cy"), {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22")});
    open(true);
    const KKIndexPath bea = pathOf(list.get(), QStringLiteral("B"), QStringLiteral("Bea"));
    const KKIndexPath cyPath = pathOf(list.get(), QStringLiteral("C"), QStringLiteral("Cy"));

    auto *beaCell = qobject_cast<ZTContactsCell *>(list->tableView()->cellForRowAtIndexPath(bea));
    ASSERT_TRUE(beaCell);
    // A contact with one number shows the check image, while a contact with three numbers shows
    // the more image instead.
    EXPECT_TRUE(beaCell->checkImageView()->isVisible());
    EXPECT_FALSE(beaCell->moreImageView()->isVisible());

    auto *cyCell = qobject_cast<ZTContactsCell *>(list->tableView()->cellForRowAtIndexPath(cyPath));
    ASSERT_TRUE(cyCell);
    EXPECT_FALSE(cyCell->checkImageView()->isVisible());
    EXPECT_TRUE(cyCell->moreImageView()->isVisible());

    // Clicking Cy expands it: the row height goes from 55 to 55 + 3*55 = 220, one 55-pixel strip
    // per number.
    clickRow(list.get(), cyPath);
    EXPECT_EQ(list->cellModelAtIndexPath(cyPath)->isShowMore, true);
    EXPECT_EQ(ZTContactsListView::rowHeight(*list->cellModelAtIndexPath(cyPath)), 55 + 3 * 55);
    // The cell is looked up again after the click and must be 220 high, with one phone cell per
    // number.
    cyCell = qobject_cast<ZTContactsCell *>(list->tableView()->cellForRowAtIndexPath(cyPath));
    ASSERT_TRUE(cyCell);
    EXPECT_EQ(cyCell->height(), 220);
    ASSERT_EQ(cyCell->phoneCells().size(), 3);
    EXPECT_EQ(cyCell->phoneCells().at(1)->numberLabel()->text(), QStringLiteral("21"));

    // Ticking a number through its row, with a real click.
    QTest::mouseClick(cyCell->phoneCells().at(1), Qt::LeftButton, {}, QPoint(100, 20));
    // A real click at (100, 20) in the second number row ticks "21". The selected entry is the
    // very object in cy's phone list.
    EXPECT_EQ(numbers(list->getSelectedPhoneList()), QStringList{QStringLiteral("21")});
    EXPECT_TRUE(list->getSelectedPhoneList().first() == cy->phoneList().at(1)) << "the address book's own record";
    EXPECT_EQ(list->cellModelAtIndexPath(cyPath)->isShowMore, true) << "a number click does not collapse the row";
    EXPECT_GE(recorder.changes, 2);
}

TEST_F(ZTContactsListViewTest, TwoClicksWithinTheGuardCountOnce)
{
    store(QStringLiteral("Bea"), {QStringLiteral("10")});
    open(true);
    const KKIndexPath bea = pathOf(list.get(), QStringLiteral("B"), QStringLiteral("Bea"));
    // The second select falls inside the guard, so the row is ticked once and changes is 1. After
    // isOpening clears, a third select unticks Bea.
    list->didSelectRowAtIndexPath(bea);
    list->didSelectRowAtIndexPath(bea);
    EXPECT_TRUE(list->cellModelAtIndexPath(bea)->isSelected);
    EXPECT_EQ(recorder.changes, 1);
    ASSERT_TRUE(ZTWaitUntil([&] { return !list->cellModelAtIndexPath(bea)->isOpening; }));
    list->didSelectRowAtIndexPath(bea);
    EXPECT_FALSE(list->cellModelAtIndexPath(bea)->isSelected);
}

TEST_F(ZTContactsListViewTest, SelectAllReturnsEveryShownNumberOnce)
{
    storeStarred(QStringLiteral("Anna"), {QStringLiteral("1")});
    store(QStringLiteral("Bea"), {QStringLiteral("2"), QStringLiteral("3")});
    open(true);
    EXPECT_FALSE(list->isSelectedAllPhoneNumber());
    list->selectAllPhoneNumber();
    EXPECT_TRUE(list->isSelectedAllPhoneNumber());
    // Anna is listed twice, yet her "1" appears once, followed by Bea's "2" and "3" in list order.
    EXPECT_EQ(numbers(list->getSelectedPhoneList()), (QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                                                  QStringLiteral("3")}));
    list->unselectAllPhoneNumber();
    EXPECT_FALSE(list->isSelectedAllPhoneNumber());
    EXPECT_TRUE(list->getSelectedPhoneList().isEmpty());
}

TEST_F(ZTContactsListViewTest, AContactWithSeveralNumbersNeverExpandedIsNotAllSelected)
{
    store(QStringLiteral("Ann"), {QStringLiteral("1")});
    store(QStringLiteral("Bea"), {QStringLiteral("2"), QStringLiteral("3")});
    open(true);
    // Ticking Ann alone is not select-all, because Bea's two numbers were never expanded or
    // ticked.
    list->didSelectRowAtIndexPath(pathOf(list.get(), QStringLiteral("A"), QStringLiteral("Ann")));
    EXPECT_FALSE(list->isSelectedAllPhoneNumber());
    EXPECT_EQ(numbers(list->getSelectedPhoneList()), QStringList{QStringLiteral("1")});
}

TEST_F(ZTContactsListViewTest, HiddenGroupsGiveNoNumbersButStillTakeSelectAll)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("1")});
    const ZTContactsModelPtr bea = store(QStringLiteral("Bea"), {QStringLiteral("2")});
    storeGroup(QStringLiteral("Team"), {ann->phoneList().first(), bea->phoneList().first()});
    open(true);
    list->hideGroups();
    // hideGroups takes the group section out of the listing. The group row still exists, so
    // ticking every shown row leaves it unticked and isSelectedAllPhoneNumber stays false.
    EXPECT_TRUE(list->isHiddenGroups());
    EXPECT_EQ(listed(list.get()), (QStringList{QStringLiteral("A:Ann"), QStringLiteral("B:Bea")}));

    // Ticking every shown row leaves the hidden group unticked.
    list->didSelectRowAtIndexPath(pathOf(list.get(), QStringLiteral("A"), QStringLiteral("Ann")));
    list->didSelectRowAtIndexPath(pathOf(list.get(), QStringLiteral("B"), QStringLiteral("Bea")));
    EXPECT_FALSE(list->isSelectedAllPhoneNumber());

    list->selectAllPhoneNumber();
    EXPECT_TRUE(list->isSelectedAllPhoneNumber());
    // selectAllPhoneNumber also ticks the hidden group, yet adds no numbers of its own: only "1"
    // and "2" appear.
    EXPECT_EQ(numbers(list->getSelectedPhoneList()), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(list->groupSection()->contactsList().first()->isSelected);

    // A group stored while groups are hidden gets no row.
    storeGroup(QStringLiteral("Late"), {ann->phoneList().first()});
    // A group stored while groups are hidden gets no row, so the section keeps one. Unhiding puts
    // Team first again.
    EXPECT_EQ(list->groupSection()->contactsList().size(), 1);

    list->unhideGroup();
    EXPECT_FALSE(list->isHiddenGroups());
    EXPECT_EQ(listed(list.get()).first(), QStringLiteral("Groups:Team"));
}

TEST_F(ZTContactsListViewTest, SwitchingModesCollapsesAndNewRowsTakeTheMode)
{
    store(QStringLiteral("Bea"), {QStringLiteral("2"), QStringLiteral("3")});
    open(true);
    const KKIndexPath bea = pathOf(list.get(), QStringLiteral("B"), QStringLiteral("Bea"));
    list->didSelectRowAtIndexPath(bea);
    EXPECT_TRUE(list->cellModelAtIndexPath(bea)->isShowMore);
    // Leaving multiselect collapses the expanded row and clears the selection. A contact stored
    // after switching back comes in with multiselect set and shows the check image.
    list->setIsMultiselect(false);
    EXPECT_FALSE(list->cellModelAtIndexPath(bea)->isShowMore);
    EXPECT_TRUE(list->getSelectedPhoneList().isEmpty());

    list->setIsMultiselect(true);
    store(QStringLiteral("Cy"), {QStringLiteral("4")});
    const KKIndexPath cy = pathOf(list.get(), QStringLiteral("C"), QStringLiteral("Cy"));
    EXPECT_TRUE(list->cellModelAtIndexPath(cy)->isMultiselect);
    auto *cell = qobject_cast<ZTContactsCell *>(list->tableView()->cellForRowAtIndexPath(cy));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->checkImageView()->isVisible());
}

TEST_F(ZTContactsListViewTest, NumberRowLayout)
{
    struct Case
    {
        int w;
        int h;
        QSize tag;
        QRect number;
        QRect check;
    };
    // The check sits 32 pixels in from the right edge and 15 from the top: x is 268 for width 300
    // and 28 for width 60. A 40-wide tag moves the number from x 50 to 80 and narrows it from 208
    // to 178. At width 60 the number's width is 0.
    const Case cases[] = {
        {300, 55, QSize(), QRect(50, 0, 208, 55), QRect(268, 15, 24, 24)},
        {300, 55, QSize(40, 18), QRect(80, 0, 178, 55), QRect(268, 15, 24, 24)},
        {60, 55, QSize(), QRect(50, 0, 0, 55), QRect(28, 15, 24, 24)},
    };
    for (const Case &c : cases) {
        const auto f = ZTContactsPhoneCell::frames(c.w, c.h, c.tag);
        EXPECT_EQ(f.number, c.number) << c.w;
        EXPECT_EQ(f.check, c.check) << c.w;
        // The tag sits at x 30 and is centred vertically with integer division. With height 55 and
        // a tag 18 tall, y = (55-18)/2 = 18.
        if (!c.tag.isEmpty())
            EXPECT_EQ(f.tag, QRect(30, (c.h - c.tag.height()) / 2, c.tag.width(), c.tag.height()));
    }
}

} // namespace
