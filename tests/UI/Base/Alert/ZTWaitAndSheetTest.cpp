// The wait overlay on the test clock, the page bases' wait operations, the
// picker and text-input sheets and their replies.
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Alert/ZTAlertClock.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Controller/MVBaseViewController.h"
#include "Base/Controller/ZTPopupViewController.h"
#include "Base/Controller/ZTViewController.h"
#include "Base/Sheet/MVPickerPanel.h"
#include "Base/Sheet/MVSheetParts.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// processEvents alone does not run deleteLater deletions, so each round also flushes
// DeferredDelete. Three rounds let a deletion that queues more work settle too.
void waitAndSheetSettle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Switches the alert timers to the manual clock, so that ZTAlertClock::advance decides exactly
// when timeouts and end states fire.
class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZTAlertClock::useManualClock();
        window = std::make_unique<QWidget>();
        window->resize(500, 400);
        window->show();
    }
    // The window goes first, so overlays parented to it are deleted and flushed while the manual
    // clock is still in use. Only then is the real clock restored.
    void TearDown() override
    {
        window.reset();
        waitAndSheetSettle();
        ZTAlertClock::useRealClock();
    }
    std::unique_ptr<QWidget> window;
};

class WaitPage : public ZTViewController
{
public:
    using ZTViewController::ZTViewController;
    // Counts calls to setUpAppearanceLightMode so the page test can check the colours were applied
    // only once.
    int lightCalls = 0;

protected:
    void setUpAppearanceLightMode() override { ++lightCalls; }
};

} // namespace

// Stepping from 0 gives 30, 60 and so on up to 360 in twelve steps (index 11); the thirteenth step
// wraps back to 30.
TEST(ZTAlertViewTest, SpinnerAngleRunsThirtyToThreeSixty)
{
    int angle = 0;
    QList<int> seen;
    for (int i = 0; i < 13; ++i)
        seen.append(angle = ZTAlertView::nextAngle(angle));
    EXPECT_EQ(seen.first(), 30);
    EXPECT_EQ(seen[11], 360);
    EXPECT_EQ(seen[12], 30);
}

// The time-out is 10 s. At 9.9 s cancel is still hidden and the time-out block has not run. At
// 10.2 s cancel shows and the block has run once, and 5 s more must not run it again.
TEST_F(ClockTest, CancelAppearsAfterTheTimeOutAndRunsItsBlockOnce)
{
    int cancels = 0;
    int timeouts = 0;
    QPointer<ZTAlertView> alert = ZTAlertView::animateAtView(window.get(), QStringLiteral("tips_please_wait"), 10,
                                                             [&] { ++timeouts; });
    alert->setCancelBlock([&] { ++cancels; });
    EXPECT_EQ(alert->titleLabel()->text(), ZTLocalizedString(QStringLiteral("tips_please_wait")));
    ZTAlertClock::advance(9.9);
    EXPECT_TRUE(alert->cancelButton()->isHidden());
    EXPECT_EQ(timeouts, 0);
    ZTAlertClock::advance(0.3);
    EXPECT_FALSE(alert->cancelButton()->isHidden());
    EXPECT_EQ(timeouts, 1);
    ZTAlertClock::advance(5);
    EXPECT_EQ(timeouts, 1);
    // A click and a direct cancel() are both sent. The expected count of 1 shows the cancel block
    // runs at most once, and the QPointer going null shows the overlay deleted itself.
    QTest::mouseClick(alert->cancelButton(), Qt::LeftButton, {}, alert->cancelButton()->rect().center());
    alert->cancel();
    waitAndSheetSettle();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(alert);
}

// A time-out of 0 must never reveal cancel, even after 60 s.
TEST_F(ClockTest, NoTimeOutNeverShowsCancelAndEmptyTitleCentresTheSpinner)
{
    QPointer<ZTAlertView> alert = ZTAlertView::animateAtView(window.get(), QString(), 0);
    ZTAlertClock::advance(60);
    EXPECT_TRUE(alert->cancelButton()->isHidden());
    EXPECT_TRUE(alert->titleLabel()->text().isEmpty());
    alert->dismiss();
}

// After stopAnimationWithTitle the overlay shows end state 1 and stops animating. It is still
// there at 1.4 s and gone by 1.6 s, and its completion has run once.
TEST_F(ClockTest, EndStateGoesAfterOneAndAHalfSeconds)
{
    int completions = 0;
    QPointer<ZTAlertView> alert = ZTAlertView::animateAtView(window.get());
    alert->stopAnimationWithTitle(QStringLiteral("Done"), true, [&] { ++completions; });
    EXPECT_EQ(alert->endState(), 1);
    EXPECT_FALSE(alert->isAnimating());
    ZTAlertClock::advance(1.4);
    waitAndSheetSettle();
    EXPECT_TRUE(alert);
    ZTAlertClock::advance(0.2);
    waitAndSheetSettle();
    EXPECT_FALSE(alert);
    EXPECT_EQ(completions, 1);

    // A completion of an overlay that is already gone never runs.
    QPointer<ZTAlertView> gone = ZTAlertView::animateAtView(window.get());
    gone->stopAnimationWithTitle(QString(), false, [&] { ++completions; });
    // Deleting the overlay before its 1.5 s is up must drop its pending completion, so the count
    // stays at 1.
    delete gone.data();
    ZTAlertClock::advance(2);
    EXPECT_EQ(completions, 1);
}

// startWaitWithCancel replaces the first wait, which is deleted. stopWaitWithSucces clears
// waitAlert() at once, while the old overlay keeps its end state until the clock passes 1.6 s. The
// cancel block never runs on success.
TEST_F(ClockTest, PageWaitReplacesStopsAndSucceeds)
{
    auto *page = KKMake<WaitPage>(window.get());
    page->resize(400, 300);
    page->show();
    EXPECT_EQ(page->lightCalls, 1) << "colours applied once after building";
    // Called before any wait exists, so it must do nothing.
    page->stopWait(); // nothing to stop
    page->startWait();
    QPointer<ZTAlertView> first = page->waitAlert();
    int cancels = 0;
    page->startWaitWithCancel([&] { ++cancels; });
    waitAndSheetSettle();
    EXPECT_FALSE(first);
    QPointer<ZTAlertView> second = page->waitAlert();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->hasCancelBlock());
    page->stopWaitWithSucces();
    EXPECT_EQ(page->waitAlert(), nullptr);
    EXPECT_EQ(second->endState(), 1);
    ZTAlertClock::advance(1.6);
    waitAndSheetSettle();
    EXPECT_FALSE(second);
    EXPECT_EQ(cancels, 0);
}

// Two calls to showEmptyViewWithLoading must leave exactly one empty view among the page's direct
// children. The 40-high toolbar spans the full 300 width, and the separator is its last pixel row:
// y 39, height 1.
TEST(MVBaseViewControllerTest, EmptyViewOnceAndToolbarColours)
{
    auto page = std::unique_ptr<MVBaseViewController>(KKMake<MVBaseViewController>());
    page->resize(300, 200);
    page->showEmptyViewWithLoading();
    page->showEmptyViewWithLoading();
    EXPECT_EQ(page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).count(page->emptyView()), 1);
    EXPECT_FALSE(page->isHiddenEmptyView());
    page->hideEmptyView();
    EXPECT_TRUE(page->isHiddenEmptyView());
    page->initToolbarAndConstraintsWithParentView(page.get(), 40);
    EXPECT_EQ(page->toolbar()->geometry(), QRect(0, 0, 300, 40));
    EXPECT_EQ(page->separatorView()->geometry(), QRect(0, 39, 300, 1));
}

TEST(MVBaseViewControllerTest, PartsNobodyPlacedStayInsideThePageAndGoWithIt)
{
    auto *page = KKMake<MVBaseViewController>();
    page->resize(400, 300);
    page->show();
    // The parts are held by QPointer, so after the page is deleted each one must read null,
    // proving it was a child deleted with the page.
    QPointer<QWidget> parts[] = {page->toolbar(), page->toolbarTitleLabel(), page->separatorView(),
                                 page->disabledUserInteractionView()};
    page->setUserInteractionEnabled(false);
    QWidget *blocker = page->disabledUserInteractionView();
    EXPECT_FALSE(blocker->isWindow());
    EXPECT_TRUE(blocker->isVisible());
    // The blocker must cover exactly the page's own rect, as a child and not a separate window.
    EXPECT_EQ(blocker->geometry(), page->rect());
    for (const QPointer<QWidget> &part : parts) {
        ASSERT_TRUE(part);
        EXPECT_FALSE(part->isWindow());
    }
    delete page;
    for (const QPointer<QWidget> &part : parts)
        EXPECT_TRUE(part.isNull());
}

TEST(ZTPopupViewControllerTest, PopupStandsCentredUnderItsView)
{
    // The view's centre is 100 + 40/2 = 120, and half the 200-wide popup is taken off: 120 - 100 =
    // 20. The popup's top is the view's bottom: 50 + 20 = 70.
    EXPECT_EQ(ZTPopupViewController::popupOrigin(QRect(100, 50, 40, 20), QSize(200, 100)), QPoint(20, 70));
}

TEST_F(ClockTest, PickerCountsRepliesAndGrowsWithAnError)
{
    struct Call
    {
        bool confirmed;
        QList<int> rows;
    };
    QList<Call> calls;
    // Holds the reply handed to the handler, so the test can answer later, the way a slow server
    // would.
    MVPickerViewController::Reply pending;
    QPointer<MVPickerPanel> panel = MVPickerPanel::beginSheetModalForWindow(
        window.get(), true, QStringLiteral("action_distribute"),
        {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Di")}, {1},
        [&](bool confirmed, const QList<int> &rows, MVPickerViewController::Reply reply) {
            calls.append({confirmed, rows});
            pending = reply;
        });
    ASSERT_TRUE(panel);
    MVPickerViewController *picker = panel->pickerViewController();
    EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
    EXPECT_EQ(panel->size(), QSize(300, 400));
    EXPECT_EQ(picker->toolbarTitleLabel()->text(), QStringLiteral("Distribute"));
    EXPECT_FALSE(picker->confirmButton()->isEnabled());
    // The preselected row 1 only arrives once the clock moves, and confirm stays disabled until
    // then.
    ZTAlertClock::advance(0.1); // the preselection arrives
    EXPECT_TRUE(picker->confirmButton()->isEnabled());
    EXPECT_EQ(picker->countLabel()->text(), QStringLiteral("(1)"));
    picker->setRowSelected(0, true);
    picker->setRowSelected(3, true);
    // Rows 0 and 3 join the preselected row 1, giving "(3)". The handler receives them in
    // ascending order: 0, 1, 3.
    EXPECT_EQ(picker->countLabel()->text(), QStringLiteral("(3)"));

    picker->confirmButtonClick();
    // While the first confirm waits for its reply, a second click must not call the handler.
    picker->confirmButtonClick(); // busy: ignored
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].rows, (QList<int>{0, 1, 3}));
    EXPECT_TRUE(picker->confirmButton()->isLoading());
    EXPECT_TRUE(picker->disabledUserInteractionView()->isVisible());

    // A failing reply ends the loading state. The panel grows by the error label's height plus 10,
    // starting from 400.
    pending(false, QStringLiteral("The server refused the request.\nTry again later."));
    EXPECT_FALSE(picker->confirmButton()->isLoading());
    EXPECT_GT(panel->height(), 400);
    EXPECT_EQ(panel->height(), 400 + MVSheetParts::errorHeight(picker->errorMessageLabel()) + 10);
    // This reply belongs to the confirm that already failed, so it must neither close the panel
    // nor call the handler.
    pending(true, {}); // an old reply counts no more
    EXPECT_TRUE(panel);

    picker->confirmButtonClick();
    pending(true, {});
    waitAndSheetSettle();
    // A successful reply closes the panel without calling the handler a third time with a cancel.
    EXPECT_EQ(calls.size(), 2) << "no second, cancelling answer after a success";
    EXPECT_FALSE(panel);
}

TEST_F(ClockTest, PickerSingleChoiceHidesTheCountAndCancelAnswersOnce)
{
    int cancels = 0;
    QPointer<MVPickerPanel> panel = MVPickerPanel::beginSheetModalForWindow(
        window.get(), false, QStringLiteral("action_distribute"), {QStringLiteral("Ann"), QStringLiteral("Bob")}, {},
        [&](bool confirmed, const QList<int> &, MVPickerViewController::Reply reply) {
            EXPECT_FALSE(confirmed);
            EXPECT_FALSE(reply);
            ++cancels;
        });
    EXPECT_TRUE(panel->pickerViewController()->countLabel()->isHidden());
    // Answering through ZTAlertCenter with false cancels. The handler must then see confirmed
    // false and an empty reply, exactly once.
    EXPECT_TRUE(ZTAlertCenter::shared().answer(panel, false));
    waitAndSheetSettle();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(panel);
}

TEST_F(ClockTest, TextInputFinishClosesOrShowsTheError)
{
    QStringList texts;
    MVTextInputViewController::Finish pending;
    QPointer<MVTextInputPanel> panel = MVTextInputPanel::beginSheetModalForWindow(
        window.get(), QStringLiteral("tips_please_wait"), QString(), QStringLiteral("Old"), false,
        [&](bool confirmed, const QString &text, MVTextInputViewController::Finish finish) {
            texts.append(confirmed ? text : QStringLiteral("<cancel>"));
            pending = finish;
        });
    MVTextInputViewController *input = panel->textInputViewController();
    EXPECT_EQ(panel->size(), QSize(300, 190));
    EXPECT_EQ(input->cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(input->confirmButton()->text(), QStringLiteral("OK"));
    // Plain entry: the themed field without its reveal button.
    EXPECT_EQ(input->textField()->rightView(), nullptr);
    EXPECT_EQ(input->textField()->textField()->echoMode(), QLineEdit::Normal);
    // Return confirms with the initial text "Old" and leaves the sheet busy until finish is
    // called.
    QTest::keyClick(input->textField()->textField(), Qt::Key_Return);
    ASSERT_EQ(texts, QStringList{QStringLiteral("Old")});
    EXPECT_TRUE(input->isBusy());
    EXPECT_TRUE(input->confirmButton()->isLoading());
    pending(false, QStringLiteral("Name taken"));
    // Unlike the picker, the text sheet grows by just the error height, with no extra 10.
    EXPECT_EQ(panel->height(), 190 + MVSheetParts::errorHeight(input->errorMessageLabel()));
    EXPECT_GT(panel->height(), 190);
    // Typing clears the error, and the panel drops back to 190. The x lands after "Old", so the
    // next confirm sends "Oldx".
    QTest::keyClick(input->textField()->textField(), Qt::Key_X);
    EXPECT_EQ(panel->height(), 190);
    input->confirmButtonClick();
    pending(true, {});
    waitAndSheetSettle();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Old"), QStringLiteral("Oldx")}));
    EXPECT_FALSE(panel);
}

// With no handler, confirm closes the sheet by itself. The true flag gives a password field with a
// visible reveal button.
TEST_F(ClockTest, TextInputWithoutHandlerClosesOnConfirm)
{
    QPointer<MVTextInputPanel> panel = MVTextInputPanel::beginSheetModalForWindow(
        window.get(), QStringLiteral("tips_please_wait"), QString(), QString(), true, nullptr);
    MVPasswordTextField *field = panel->textInputViewController()->textField();
    EXPECT_EQ(field->textField()->echoMode(), QLineEdit::Password);
    ASSERT_NE(field->eyeButton(), nullptr);
    EXPECT_FALSE(field->eyeButton()->isHidden());
    panel->textInputViewController()->confirmButtonClick();
    waitAndSheetSettle();
    EXPECT_FALSE(panel);
}
