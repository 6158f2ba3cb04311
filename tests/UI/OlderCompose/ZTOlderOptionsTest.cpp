/*
 * Tests the older compose window's send options popover, opened from its settings button. The
 * fixture's helpers find the popover as the application's active popup and its options form as the
 * popover's content. closePopover drives each of the five ways a popover can end. The tests cover
 * where the popover is placed and that OK writes into the window's own fax record while every
 * dismissal leaves it alone. They also check that the settings button is unmarked afterwards and
 * that the completion is called at most once, and never on a close made by the program.
 */
#include "ZTOlderComposeFixture.h"

#include "Base/Selector/ZTPopover.h"
#include "Base/ZTBubbleButton.h"
#include "Compose/ZTSendFaxOptionViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>

namespace {

// The send options popover of the older compose window, opened from its
// settings button and closed in each way the user or the program can.
class ZTOlderOptionsTest : public ZTOlderComposeTest
{
protected:
    // Null when no popup is open or the open popup is not a ZTPopover.
    ZTPopover *openedPopover() const { return qobject_cast<ZTPopover *>(QApplication::activePopupWidget()); }
    ZTSendFaxOptionViewController *openedOptions() const
    {
        ZTPopover *popover = openedPopover();
        return popover ? qobject_cast<ZTSendFaxOptionViewController *>(popover->contentViewController()) : nullptr;
    }
    // A zero wait and then an event pass, so that deferred closes and deletions finish before
    // anything is checked.
    static void settle()
    {
        QTest::qWait(0);
        QApplication::processEvents();
    }
};

enum class Close { OK, Cancel, ClickElsewhere, Escape, ByProgram };

void closePopover(Close how, ZTSendFaxOptionViewController *options)
{
    ZTPopover *popover = options->popover();
    switch (how) {
    case Close::OK:
        QTest::mouseClick(options->okButton(), Qt::LeftButton);
        break;
    case Close::Cancel:
        QTest::mouseClick(options->cancelButton(), Qt::LeftButton);
        break;
    case Close::ClickElsewhere:
        // A negative local point lies outside the popover, so this click lands elsewhere.
        QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(-30, -30));
        break;
    case Close::Escape:
        QTest::keyClick(popover, Qt::Key_Escape);
        break;
    case Close::ByProgram:
        // Closes from code, not through any user action.
        popover->performClose();
        break;
    }
}

TEST_F(ZTOlderOptionsTest, TheSettingsButtonOpensThePopoverOnTheWindowsRecord)
{
    ZTClickButton(vc->settingButton());
    ZTSendFaxOptionViewController *options = openedOptions();
    ASSERT_TRUE(options) << "a popover with the options form";
    EXPECT_TRUE(vc->settingButton()->isSelected());
    // The form holds the window's record itself, not a copy, so OK can write straight into it.
    EXPECT_EQ(options->option(), vc->faxOption()) << "the window's own record, edited in place";
    ZTPopover *popover = openedPopover();
    EXPECT_EQ(popover->contentSize(), QSize(460, 375));
    EXPECT_EQ(options->size(), QSize(460, 375));
    // Under the button (kept on the screen), not over it.
    const QRect button(vc->settingButton()->mapToGlobal(QPoint(0, 0)), vc->settingButton()->size());
    EXPECT_GT(popover->y(), button.bottom());
    // The expected origin comes from the same placement function, fed the button's global
    // rectangle, the bottom edge and the screen's available area.
    EXPECT_EQ(popover->pos(), ZTPopover::originFor(button, popover->size(), ZTPopover::BottomEdge,
                                                   vc->settingButton()->screen()->availableGeometry()));
    EXPECT_EQ(popover->parentWidget(), vc->window());
    // Closed here so that no popup is left open when the test ends.
    popover->performClose();
}

TEST_F(ZTOlderOptionsTest, OKWritesIntoTheRecordAndUnmarksTheButton)
{
    const ZTFaxModelPtr record = vc->faxOption();
    ZTClickButton(vc->settingButton());
    QPointer<ZTSendFaxOptionViewController> options = openedOptions();
    ASSERT_TRUE(options);
    options->priorityButton()->setCurrentIndex(3);
    options->qualityButton()->setCurrentIndex(1);
    options->disableServerHeaderButton()->setChecked(true);
    closePopover(Close::OK, options);
    settle();
    EXPECT_EQ(vc->faxOption(), record);
    // The combo boxes are zero-based while the stored values are not. Priority index 3 is stored
    // as 4 and quality index 1 as 2.
    EXPECT_EQ(record->sendOptions().priority, 4);
    EXPECT_EQ(record->sendOptions().quality, 2u);
    EXPECT_TRUE(record->sendOptions().disableServerHeader);
    EXPECT_FALSE(vc->settingButton()->isSelected());
    EXPECT_FALSE(openedPopover());
    // The QPointer turns null once the form is deleted along with its popover.
    EXPECT_TRUE(options.isNull()) << "the form goes with its popover";
}

TEST_F(ZTOlderOptionsTest, DismissingLeavesTheRecordUntouchedAndUnmarksTheButton)
{
    for (Close how : {Close::Cancel, Close::ClickElsewhere, Close::Escape}) {
        // The trace shows the enum's number: 1 is Cancel, 2 is ClickElsewhere and 3 is Escape.
        SCOPED_TRACE(int(how));
        const ZTFaxSendOptions before = vc->faxOption()->sendOptions();
        ZTClickButton(vc->settingButton());
        ZTSendFaxOptionViewController *options = openedOptions();
        ASSERT_TRUE(options);
        ASSERT_TRUE(vc->settingButton()->isSelected());
        // Several options are changed before dismissing, so that any leak into the record would
        // show in the comparison below.
        options->priorityButton()->setCurrentIndex(0);
        options->dateTimePlanButton()->setChecked(true);
        options->setAsDefaultButton()->setChecked(true);
        closePopover(how, options);
        settle();
        EXPECT_EQ(vc->faxOption()->sendOptions(), before);
        EXPECT_FALSE(vc->settingButton()->isSelected());
        EXPECT_FALSE(openedPopover());
    }
}

TEST_F(ZTOlderOptionsTest, TheCompletionHearsOnceAndNeverFromAProgramClose)
{
    struct Case
    {
        Close how;
        int calls;
        bool ok;
    };
    const Case cases[] = {{Close::OK, 1, true},
                          {Close::Cancel, 1, false},
                          {Close::ClickElsewhere, 1, false},
                          {Close::Escape, 1, false},
                          {Close::ByProgram, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.how));
        int calls = 0;
        bool ok = false;
        // Opens the popover directly, with a completion that counts its calls and keeps the last
        // result.
        QPointer<ZTSendFaxOptionViewController> options = ZTSendFaxOptionViewController::popupInView(
            vc->settingButton(), vc->faxOption(), [&](bool result) {
                ++calls;
                ok = result;
            });
        ASSERT_EQ(openedOptions(), options.data());
        QPointer<ZTPopover> popover = options->popover();
        closePopover(c.how, options);
        settle();
        // A second dismissal of whatever is left must not answer again.
        if (popover)
            popover->close();
        settle();
        // A program close gives zero calls, so ok keeps its starting false.
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ok, c.ok);
        EXPECT_TRUE(popover.isNull());
        EXPECT_TRUE(options.isNull());
    }
}

} // namespace
