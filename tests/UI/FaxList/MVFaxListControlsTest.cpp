// The multi-select toolbar and the new-faxes pill.
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/MVToolbarButton.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"
#include "FaxList/ZTInboxLoadButton.h"
#include "Service/Manager/ZTFaxManager.h"

#include <gtest/gtest.h>
#include <QMouseEvent>
#include <QTest>

namespace {

// Drives the static layoutFrames with fixed inputs: the bar size, each action button's preferred
// width and the done width. Traced from the first case: the widest width is 60, raised to 70, so
// the row is 70+5+70 = 145 wide and starts at (600-145)/2 = 227. The button y is (60-50)/2 = 5,
// and done sits at 600-20-50 = 530, y (60-26)/2 = 17.
TEST(MVFaxMultipleSelectingToolbarTest, LayoutCentresEquallyWideButtonsAndPinsDone)
{
    // Each case holds the inputs and the rects expected back; an empty width list must still place
    // the done button.
    const struct
    {
        QSize size;
        QList<int> widths;
        int done;
        QList<QRect> buttons;
        QRect doneRect;
    } cases[] = {
        // The widest decides, never below 70; 5 apart, centred both ways.
        {{600, 60}, {40, 60}, 50, {QRect(227, 5, 70, 50), QRect(302, 5, 70, 50)}, QRect(530, 17, 50, 26)},
        {{600, 60}, {90, 120}, 50, {QRect(177, 5, 120, 50), QRect(302, 5, 120, 50)}, QRect(530, 17, 50, 26)},
        // A single button alone in the middle.
        {{400, 70}, {30}, 60, {QRect(165, 10, 70, 50)}, QRect(320, 22, 60, 26)},
        {{400, 70}, {}, 60, {}, QRect(320, 22, 60, 26)},
    };
    for (const auto &c : cases) {
        const auto layout = MVFaxMultipleSelectingToolbar::layoutFrames(c.size, c.widths, c.done);
        EXPECT_EQ(layout.buttons, c.buttons);
        EXPECT_EQ(layout.done, c.doneRect);
        // The separator is always the bar's bottom pixel row across its full width, whatever the
        // buttons.
        EXPECT_EQ(layout.separator, QRect(0, c.size.height() - 1, c.size.width(), 1));
    }
}

// For each list type, checks which buttons the bar holds, which are visible, and which localized
// key titles delete. Only the deleted list swaps favourite for restore and uses the
// permanent-delete title; the favourite list keeps delete alone.
TEST(MVFaxMultipleSelectingToolbarTest, TheListTypeChoosesButtonsAndTheDeleteTitle)
{
    const struct
    {
        quint64 type;
        int count;
        bool favourite, restore;
        const char *deleteKey;
    } cases[] = {
        {ZTFaxManager::ListInbox, 2, true, false, "action_delete"},
        {ZTFaxManager::ListOutbox, 2, true, false, "action_delete"},
        {ZTFaxManager::ListDeleted, 2, false, true, "action_delete_permanent"},
        {ZTFaxManager::ListFavorite, 1, false, false, "action_delete"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // The unique_ptr deletes each bar at the end of its iteration, so the cases share no
        // widgets.
        std::unique_ptr<MVFaxMultipleSelectingToolbar> bar(KKMake<MVFaxMultipleSelectingToolbar>(c.type));
        bar->resize(600, 60);
        // Shown first because isVisible is only true for a widget whose ancestors are shown too.
        bar->show();
        ASSERT_EQ(bar->buttons().size(), c.count);
        EXPECT_EQ(bar->buttons().last(), bar->deleteButton());
        EXPECT_EQ(bar->buttons().contains(bar->favoriteButton()), c.favourite);
        EXPECT_EQ(bar->buttons().contains(bar->restoreButton()), c.restore);
        EXPECT_EQ(bar->favoriteButton()->isVisible(), c.favourite);
        EXPECT_EQ(bar->restoreButton()->isVisible(), c.restore);
        EXPECT_EQ(bar->deleteButton()->title(), ZTLocalizedString(QString::fromLatin1(c.deleteKey)));
        EXPECT_EQ(bar->doneButton()->text(), ZTLocalizedString(QStringLiteral("action_finish")));
        // Placed as the layout says, done at the right end.
        EXPECT_EQ(bar->doneButton()->geometry().right(), 600 - 20 - 1);
        EXPECT_GE(bar->deleteButton()->width(), MVFaxMultipleSelectingToolbar::kMinimumButtonWidth);
        // Every button takes delete's width, the equal-width rule that layoutFrames applies.
        for (MVToolbarButton *button : bar->buttons())
            EXPECT_EQ(button->width(), bar->deleteButton()->width());
    }
}

// A press the bar ignored would go on to its parent, so the catcher's count staying at zero shows
// the bar accepts presses on its own background.
TEST(MVFaxMultipleSelectingToolbarTest, ClicksOnTheEmptyBarStopThere)
{
    QWidget behind;
    behind.resize(600, 200);
    int pressed = 0;
    struct Catcher : QWidget
    {
        int *count;
        // Counts through a pointer into the test's local, so the count can be read after the
        // event.
        void mousePressEvent(QMouseEvent *) override { ++*count; }
    };
    auto *catcher = new Catcher;
    catcher->count = &pressed;
    // The parent chain behind → catcher → bar means deleting `behind` at scope exit also frees the
    // catcher and bar.
    catcher->setParent(&behind);
    catcher->resize(600, 200);
    auto *bar = KKMake<MVFaxMultipleSelectingToolbar>(ZTFaxManager::ListInbox);
    bar->setParent(catcher);
    bar->setGeometry(0, 0, 600, 60);
    behind.show();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_EQ(pressed, 0);
}

// The count re-titles the pill from the localized pattern and refits it. The width is the title's
// advance plus kTitlePadding, at the fixed kHeight. Setting zero only resets the count, leaving
// the last title and width in place.
TEST(ZTInboxLoadButtonTest, TheCountRetitlesAndRefitsZeroChangesNothing)
{
    ZTInboxLoadButton button;
    EXPECT_EQ(button.newFaxCount(), 0);
    button.setNewFaxCount(3);
    const QString three = button.getTitle();
    EXPECT_EQ(three, ZTLocalizedStringWithArguments(QStringLiteral("text_new_faxes"), {3}));
    EXPECT_TRUE(three.contains(QLatin1Char('3')));
    EXPECT_EQ(button.height(), ZTInboxLoadButton::kHeight);
    EXPECT_EQ(button.width(), button.fontMetrics().horizontalAdvance(three) + ZTInboxLoadButton::kTitlePadding);
    const int width3 = button.width();
    // Five digits give a longer title, so the refit width must grow past the three-fax width.
    button.setNewFaxCount(12345);
    EXPECT_GT(button.width(), width3);
    const QString many = button.getTitle();
    const int wide = button.width();
    // Zero must leave the old title and width, so the pill keeps its last look while the count
    // reads zero.
    button.setNewFaxCount(0);
    EXPECT_EQ(button.newFaxCount(), 0);
    EXPECT_EQ(button.getTitle(), many);
    EXPECT_EQ(button.width(), wide);
}

} // namespace
