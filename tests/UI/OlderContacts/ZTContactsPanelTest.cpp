/*
 * Tests the contacts picker sheet that opens over a plain window and reports its result through a
 * callback. SetUp and TearDown give each test a fresh 800 by 600 window. open() starts the sheet
 * and records each callback answer, so a test can check how many answers came, whether the answer
 * was OK and which phone records were returned. The tests then tick rows, numbers or the
 * select-all button and end the sheet with OK, Cancel or the alert centre.
 */
#include "Base/ZTButton.h"
#include "Contacts/Older/ZTContactsPanel.h"
#include "Contacts/Older/ZTContactsPhoneCell.h"
#include "ZTOlderContactsFixture.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace {

class ZTContactsPanelTest : public ZTOlderContactsFixture
{
protected:
    void SetUp() override
    {
        ZTOlderContactsFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->show();
    }
    void TearDown() override
    {
        // panel is a QPointer, so it is already null when the sheet has closed and destroyed
        // itself; the check keeps that sheet from being deleted a second time. The sheet goes
        // before the window it was opened over.
        if (panel)
            delete panel.data();
        window.reset();
        ZTOlderContactsFixture::TearDown();
    }

    void open(bool hiddenGroups = false)
    {
        // The callback counts every answer, so a test can prove the sheet answered exactly once,
        // and it keeps the last OK flag and phone list.
        panel = ZTContactsPanel::beginSheetModalForWindow(
            window.get(), hiddenGroups, [this](bool ok, const QList<ZTContactsPhoneModelPtr> &phones) {
                ++calls;
                answeredOK = ok;
                chosen = phones;
            });
        ASSERT_TRUE(panel);
    }

    ZTContactsListView *list() const { return panel->contactsListView(); }
    bool selectAllShown() const { return panel->selectAllButton()->isSelected(); }
    void click(ZTButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

    std::unique_ptr<QWidget> window;
    QPointer<ZTContactsPanel> panel;
    int calls = 0;
    bool answeredOK = false;
    QList<ZTContactsPhoneModelPtr> chosen;
};

TEST_F(ZTContactsPanelTest, OkWithNothingTickedAnswersYesWithNoNumbersAndCloses)
{
    store(QStringLiteral("Ann"), {QStringLiteral("1")});
    open();
    // The sheet opens at a fixed 400 by 500, and its list lets more than one number be ticked.
    EXPECT_EQ(panel->size(), QSize(400, 500));
    EXPECT_TRUE(list()->isMultiselect());
    click(panel->okButton());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(answeredOK);
    EXPECT_TRUE(chosen.isEmpty());
    // OK ends the sheet, and the sheet then destroys itself; the QPointer turns null once that has
    // happened.
    EXPECT_TRUE(ZTWaitUntil([&] { return !panel; })) << "the sheet closes and goes";
}

TEST_F(ZTContactsPanelTest, OkHandsBackTheAddressBooksOwnRecords)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("1")});
    store(QStringLiteral("Bea"), {QStringLiteral("2")});
    open();
    // This selects Ann through the list's selection method, not with a mouse click.
    list()->didSelectRowAtIndexPath(pathOf(list(), QStringLiteral("A"), QStringLiteral("Ann")));
    // The alert centre's "yes" is OK.
    EXPECT_EQ(ZTAlertCenter::shared().top(), panel.data());
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(chosen.size(), 1);
    // The answer must hold the very phone entry from Ann's stored list, not only one with the same
    // number.
    EXPECT_TRUE(chosen.first() == ann->phoneList().first());
}

TEST_F(ZTContactsPanelTest, CancelAfterTickingHandsNothing)
{
    store(QStringLiteral("Ann"), {QStringLiteral("1")});
    open();
    click(panel->selectAllButton());
    EXPECT_FALSE(list()->getSelectedPhoneList().isEmpty());
    click(panel->cancelButton());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answeredOK);
    EXPECT_TRUE(chosen.isEmpty());
    // A second answer after the sheet ended is not heard.
    if (panel)
        panel->okButtonClicked();
    EXPECT_EQ(calls, 1);
}

TEST_F(ZTContactsPanelTest, TheSelectAllButtonFollowsTheTicks)
{
    store(QStringLiteral("Ann"), {QStringLiteral("1")});
    store(QStringLiteral("Bea"), {QStringLiteral("2"), QStringLiteral("3")});
    open();
    const KKIndexPath ann = pathOf(list(), QStringLiteral("A"), QStringLiteral("Ann"));
    const KKIndexPath bea = pathOf(list(), QStringLiteral("B"), QStringLiteral("Bea"));

    // One by one: the row with one number, then each number of the other.
    clickRow(list(), ann);
    EXPECT_FALSE(selectAllShown());
    clickRow(list(), bea);
    // Bea has two numbers, so her cell carries two phone cells. Ann's one number plus Bea's two
    // make three in all, and the button turns on only while all three are ticked.
    auto *cell = qobject_cast<ZTContactsCell *>(list()->tableView()->cellForRowAtIndexPath(bea));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->phoneCells().size(), 2);
    QTest::mouseClick(cell->phoneCells().at(0), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_FALSE(selectAllShown());
    QTest::mouseClick(cell->phoneCells().at(1), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_TRUE(selectAllShown());
    QTest::mouseClick(cell->phoneCells().at(0), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_FALSE(selectAllShown());

    // Select all, then the button again clears every tick.
    click(panel->selectAllButton());
    EXPECT_TRUE(selectAllShown());
    // Select all ticks every number of every contact: 1 for Ann and 2 for Bea, so 3.
    EXPECT_EQ(list()->getSelectedPhoneList().size(), 3);
    click(panel->selectAllButton());
    EXPECT_FALSE(selectAllShown());
    EXPECT_TRUE(list()->getSelectedPhoneList().isEmpty());
}

TEST_F(ZTContactsPanelTest, HiddenGroupsLeaveTheGroupSectionOut)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("1")});
    storeGroup(QStringLiteral("Team"), {ann->phoneList().first()});
    // The sheet is opened twice, once with groups hidden and once with them shown. Each pass
    // cancels and waits until the sheet is destroyed, so the next open() starts a new sheet and
    // does not reuse the last one.
    for (const bool hidden : {true, false}) {
        open(hidden);
        EXPECT_EQ(panel->isHiddenGroups(), hidden);
        // The group appears in the list as a "Groups" section with Team as its row, and only when
        // groups are not hidden.
        EXPECT_EQ(listed(list()).contains(QStringLiteral("Groups:Team")), !hidden) << hidden;
        click(panel->cancelButton());
        ASSERT_TRUE(ZTWaitUntil([&] { return !panel; }));
    }
}

} // namespace
