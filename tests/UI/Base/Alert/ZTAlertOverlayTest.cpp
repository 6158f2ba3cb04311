// The window-level and view-level overlays: their geometry, their answers
// (each handler once), the dimmed-area click, the refusal shake and the alert
// centre that lets tests answer them.
#include "Base/Alert/ZTAlert.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTAskAlertLayout.h"
#include "Base/Alert/ZTAskAlertView.h"
#include "Base/Alert/ZTEditTextPanel.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/MVProgressBar.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/Alert/ZTSelectorAlert.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

struct Answers
{
    // Records each answer in call order. The handler captures this, so an Answers object must
    // outlive any alert holding its handler; each test keeps it on the stack past settle.
    QList<bool> values;
    std::function<void(bool)> handler()
    {
        return [this](bool yes) { values.append(yes); };
    }
};

void settle()
{
    // Several rounds give chains of posted work time to finish.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        // processEvents does not run deleteLater deletions, so they are sent explicitly here; this
        // is what lets the QPointers in the tests turn null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void clickAt(QWidget *widget, QPoint point)
{
    // Clicks with no modifiers at a point local to the widget.
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
}

class AlertWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a shown 640 by 480 window for its overlays to attach to.
        window = std::make_unique<QWidget>();
        window->resize(640, 480);
        window->show();
    }
    void TearDown() override
    {
        // Resets the automatic answer so that one test's setting cannot answer a later test's
        // alerts.
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        // Destroying the window also destroys any overlay left on it, and settle then flushes
        // their deferred deletes.
        window.reset();
        settle();
    }
    std::unique_ptr<QWidget> window;
};

} // namespace

// The box geometry: height from text and button row; OK and Cancel swap sides
// between the window panel and the in-view question.
TEST(ZTAskAlertLayoutTest, BoxAndButtonsFollowTheRules)
{
    struct Case
    {
        const char *name;
        // The text height handed to the layout. The rectangles below are in box coordinates, and
        // -1 for separatorX means no separator.
        int text;
        bool cancel;
        bool ok;
        bool okFirst;
        QRect box, cancelRect, okRect;
        int sepX;
    };
    // Worked example: the box is 280 wide, so x = (600 - 280) / 2 = 160. Its height is 50 plus the
    // text, plus 40 for a button row. With text 20 and buttons that is 110, so y = (400 - 110) / 2
    // = 145. Each button is half the width, 140, and the row starts at 110 - 40 = 70.
    const QSize overlay(600, 400);
    const Case cases[] = {
        {"both, panel", 20, true, true, false, QRect(160, 145, 280, 110), QRect(0, 70, 140, 40), QRect(140, 70, 140, 40),
         140},
        {"both, in view", 20, true, true, true, QRect(160, 145, 280, 110), QRect(140, 70, 140, 40), QRect(0, 70, 140, 40),
         140},
        {"OK only spans", 0, false, true, false, QRect(160, 155, 280, 90), QRect(), QRect(0, 50, 280, 40), -1},
        {"Cancel only spans", 0, true, false, true, QRect(160, 155, 280, 90), QRect(0, 50, 280, 40), QRect(), -1},
        {"no buttons, no row", 0, false, false, false, QRect(160, 175, 280, 50), QRect(), QRect(), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTAskAlertLayout layout = ZTAskAlertLayout::compute(overlay, c.text, c.cancel, c.ok, c.okFirst);
        EXPECT_EQ(layout.box, c.box);
        EXPECT_EQ(layout.cancel, c.cancelRect);
        EXPECT_EQ(layout.ok, c.okRect);
        EXPECT_EQ(layout.separatorX, c.sepX);
        // separatorY is the top of the button row, 40 above the box's bottom, or -1 when there is
        // no row.
        EXPECT_EQ(layout.separatorY, (c.cancel || c.ok) ? c.box.height() - 40 : -1);
    }
}

TEST_F(AlertWindowTest, PanelDimsTheWindowAndAnswersEachButtonOnce)
{
    for (bool pressOK : {true, false}) {
        SCOPED_TRACE(pressOK ? "OK" : "Cancel");
        Answers answers;
        QPointer<ZTAskAlert> alert = ZTAskAlert::presentPanel(window.get(), QStringLiteral("tips_please_wait"),
                                                              answers.handler());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->geometry(), window->rect());
        EXPECT_EQ(alert->box()->width(), 280);
        EXPECT_EQ(alert->titleLabel()->text(), ZTLocalizedString(QStringLiteral("tips_please_wait")));
        EXPECT_EQ(alert->okButton()->getTitle(), QStringLiteral("OK"));
        // Cancel left, OK right on the window panel.
        EXPECT_LT(alert->cancelButton()->x(), alert->okButton()->x());
        EXPECT_EQ(ZTAlertCenter::shared().top(), alert.data());
        ZTButton *button = pressOK ? alert->okButton() : alert->cancelButton();
        clickAt(button, button->rect().center());
        // The click has already answered. Any further calls must not reach the handler again, so
        // the list holds only the pressed button.
        if (alert) { // a second answer is too late
            alert->okButtonClicked();
            alert->cancelButtonClicked();
        }
        settle();
        EXPECT_EQ(answers.values, QList<bool>{pressOK});
        EXPECT_FALSE(alert);
        // A closed panel must also have left the alert centre.
        EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    }
}

TEST_F(AlertWindowTest, PanelWithoutButtonsClosesWithNoOnTheDimmedAreaOnly)
{
    Answers answers;
    // The two false flags drop both buttons. The box height, text plus 50, matches the no-row
    // layout case.
    QPointer<ZTAskAlert> alert = ZTAskAlert::presentPanel(window.get(), QStringLiteral("tips_please_wait"), {}, {}, {},
                                                          {}, {}, false, false, answers.handler());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->box()->height(), ZTAskAlertLayout::textHeight(alert->titleLabel()->text(),
                                                                   alert->titleLabel()->font()) + 50);
    // Inside the box nothing happens.
    clickAt(alert->box(), alert->box()->rect().center());
    settle();
    EXPECT_TRUE(answers.values.isEmpty());
    EXPECT_TRUE(alert);
    // The point (5, 5) lies in the dimmed area outside the centred box, and a click there answers
    // no.
    clickAt(alert, QPoint(5, 5));
    settle();
    EXPECT_EQ(answers.values, QList<bool>{false});
    EXPECT_FALSE(alert);
}

TEST_F(AlertWindowTest, PanelFollowsTheWindowsSize)
{
    QPointer<ZTAskAlert> alert = ZTAskAlert::presentPanel(window.get(), QStringLiteral("tips_please_wait"), {});
    window->resize(800, 600);
    settle();
    EXPECT_EQ(alert->geometry(), window->rect());
    // The box is recentred in the wider window: (800 - 280) / 2 = 260.
    EXPECT_EQ(alert->box()->x(), (800 - 280) / 2);
    // Dismissed without animation so that nothing runs after the test's window is gone.
    alert->dismissWithAnimation(false);
}

TEST_F(AlertWindowTest, InViewQuestionPutsOKLeftAndBlocksTheView)
{
    auto *host = new QWidget(window.get());
    host->setGeometry(0, 0, 640, 480);
    host->show();
    Answers answers;
    QPointer<ZTAskAlertView> alert = ZTAskAlertView::presentToView(host, QStringLiteral("tips_please_wait"),
                                                                   answers.handler());
    ASSERT_TRUE(alert);
    EXPECT_LT(alert->okButton()->x(), alert->cancelButton()->x());
    // 140 is half of the 280-wide box, so the two buttons split the row.
    EXPECT_EQ(alert->okButton()->width(), 140);
    // The overlay lies over everything in the view, so it takes the clicks.
    EXPECT_EQ(host->childAt(5, 5), alert.data());
    clickAt(alert->okButton(), alert->okButton()->rect().center());
    settle();
    EXPECT_EQ(answers.values, QList<bool>{true});
    EXPECT_FALSE(alert);
}

TEST_F(AlertWindowTest, SheetIsWindowModalAndAnswersOnceThroughTheCentre)
{
    struct Case
    {
        const char *name;
        bool answer;
        QList<bool> expected;
    };
    for (const Case &c : {Case{"OK", true, {true}}, Case{"Cancel", false, {false}}}) {
        SCOPED_TRACE(c.name);
        Answers answers;
        QPointer<ZTAlert> alert = ZTAskAlert::presentToWindow(window.get(), QStringLiteral("tips_please_wait"),
                                                              answers.handler());
        ASSERT_TRUE(alert);
        EXPECT_TRUE(alert->isVisible());
        // Window-modal blocks input only to the parent window, not to the whole application.
        EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
        EXPECT_EQ(alert->text(), ZTLocalizedString(QStringLiteral("tips_please_wait")));
        EXPECT_EQ(alert->okButton()->text(), QStringLiteral("OK"));
        EXPECT_EQ(alert->cancelButton()->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(ZTAlertCenter::shared().topText(), alert->text());
        // The centre answers the top alert. The opposite answer sent directly afterwards must be
        // ignored, so only c.answer is recorded.
        EXPECT_TRUE(ZTAlertCenter::shared().answerTop(c.answer));
        alert->answer(!c.answer);
        settle();
        EXPECT_EQ(answers.values, c.expected);
        EXPECT_FALSE(alert);
    }
}

TEST_F(AlertWindowTest, SheetTitleKeyWinsAndRetryAnswersYes)
{
    Answers answers;
    QPointer<ZTAlert> error = ZTAskAlert::presentToWindowWithError(window.get(), QStringLiteral("No route"),
                                                                   answers.handler());
    EXPECT_EQ(error->text(), QStringLiteral("No route"));
    // An error sheet shows the given text as it is and titles its OK button Retry. Clicking Retry
    // answers yes.
    EXPECT_EQ(error->okButton()->text(), QStringLiteral("Retry"));
    error->okButton()->click();
    settle();
    EXPECT_EQ(answers.values, QList<bool>{true});

    // Given both a key and ready text, the sheet shows the key's localised text.
    QPointer<ZTAlert> both = ZTAskAlert::presentSheet(window.get(), QStringLiteral("tips_please_wait"),
                                                      QStringLiteral("ready text"), {}, {}, false, true, {});
    EXPECT_EQ(both->text(), ZTLocalizedString(QStringLiteral("tips_please_wait")));
    both->answer(true);
    settle();
    EXPECT_FALSE(both);
}

TEST_F(AlertWindowTest, AutomaticAnswerRepliesAsTheAlertShows)
{
    // With an automatic answer set, each alert is answered yes as it shows and leaves the centre,
    // for both the panel and the sheet.
    ZTAlertCenter::shared().setAutomaticAnswer(true);
    Answers answers;
    ZTAskAlert::presentPanel(window.get(), QStringLiteral("tips_please_wait"), answers.handler());
    ZTAskAlert::presentToWindow(window.get(), QStringLiteral("tips_please_wait"), answers.handler());
    settle();
    EXPECT_EQ(answers.values, (QList<bool>{true, true}));
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
}

TEST_F(AlertWindowTest, EditTextPanelRefusalShakesAndKeepsIt)
{
    QList<QString> seen;
    bool allow = false;
    QPointer<ZTEditTextPanel> panel = ZTEditTextPanel::showAtWindow(
        window.get(), QStringLiteral("tips_please_wait"), QStringLiteral("draft"), true,
        [&](bool ok, const QString &text) {
            seen.append(ok ? text : QStringLiteral("<cancel>"));
            // The handler's return value decides whether the panel closes. Returning false keeps
            // it open and shakes it.
            return allow;
        });
    ASSERT_TRUE(panel);
    EXPECT_TRUE(qobject_cast<ZTSecureTextField *>(panel->editTextField()));
    EXPECT_EQ(panel->editTextField()->textField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(panel->box()->width(), 300);
    // Return submits the draft and Cancel is offered too. Both are refused, so both are recorded
    // and the panel shakes twice.
    QTest::keyClick(panel->editTextField()->textField(), Qt::Key_Return);
    panel->cancelButtonClicked();
    settle();
    EXPECT_EQ(seen, (QList<QString>{QStringLiteral("draft"), QStringLiteral("<cancel>")}));
    EXPECT_EQ(panel->shakeCount(), 2);
    EXPECT_TRUE(panel);
    allow = true;
    panel->editTextField()->setText(QStringLiteral("final"));
    panel->okButtonClicked();
    settle();
    EXPECT_EQ(seen.last(), QStringLiteral("final"));
    EXPECT_FALSE(panel);
}

TEST(ZTEditTextPanelLayoutTest, TallerTitleGrowsTheBox)
{
    // The title area is the title height plus 20: 0 gives 20, and 36 gives 56. The other terms
    // stay fixed, so a zero-height title gives 118.
    EXPECT_EQ(ZTEditTextPanel::boxHeight(0), 38 + 20 + 20 + 40);
    EXPECT_EQ(ZTEditTextPanel::boxHeight(36), 38 + 56 + 20 + 40);
}

TEST_F(AlertWindowTest, SelectorSingleAndMultipleChoice)
{
    struct Call
    {
        bool ok;
        QStringList titles;
        QString last;
        int index;
    };
    QList<Call> calls;
    bool allowClose = false;
    // Records each call and tells the selector whether it may close.
    auto handler = [&](bool ok, const QList<ZTSAAction> &selected, const QString &last, int index) {
        QStringList titles;
        for (const ZTSAAction &action : selected)
            titles.append(action.title);
        calls.append({ok, titles, last, index});
        return allowClose;
    };
    const QStringList titles{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")};

    // Single choice, index out of range: nothing chosen, OK disabled.
    QPointer<ZTSelectorAlert> single = ZTSelectorAlert::showAtWindow(window.get(), QStringLiteral("action_distribute"),
                                                                     titles, 7, handler);
    EXPECT_EQ(single->box()->size(), QSize(300, 400));
    EXPECT_FALSE(single->okButton()->isEnabled());
    single->selectRow(1);
    // In single choice, selecting the chosen row again keeps it chosen rather than toggling it
    // off.
    single->selectRow(1); // stays chosen
    EXPECT_TRUE(single->okButton()->isEnabled());
    single->selectRow(2);
    single->okButtonClicked();
    settle();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].titles, QStringList{QStringLiteral("Cy")});
    EXPECT_TRUE(single) << "a handler answering NO keeps it open";
    single->cancelButtonClicked();
    settle();
    EXPECT_FALSE(single);
    // Cancel reports not-ok with index -1 and closes the selector even though the handler returns
    // false.
    EXPECT_FALSE(calls.last().ok);
    EXPECT_EQ(calls.last().index, -1);

    // Multiple choice: all chosen ones in order; the last one named.
    calls.clear();
    allowClose = true;
    QPointer<ZTSelectorAlert> multiple = ZTSelectorAlert::showAtWindow(window.get(), QString(), true, {}, handler);
    // Loading disables Cancel and shows the spinner until the titles are set.
    multiple->setIsLoading(true);
    EXPECT_FALSE(multiple->cancelButton()->isEnabled());
    EXPECT_TRUE(multiple->loadingView()->isVisible());
    multiple->setActionTitles(titles);
    multiple->setIsLoading(false);
    EXPECT_FALSE(multiple->okButton()->isEnabled());
    multiple->selectRow(2);
    multiple->selectRow(0);
    multiple->selectRow(1);
    // The second selection of row 1 toggles it off, and the click on row 1 below toggles it back
    // on, so all three rows end up chosen.
    multiple->selectRow(1);
    QListWidget *list = multiple->tableView();
    clickAt(list->viewport(), list->visualItemRect(list->item(1)).center());
    multiple->okButtonClicked();
    settle();
    ASSERT_EQ(calls.size(), 1);
    // Titles are reported in row order. last and index name row 2 even though row 1 was chosen
    // most recently.
    EXPECT_EQ(calls[0].titles, titles);
    EXPECT_EQ(calls[0].last, QStringLiteral("Cy"));
    EXPECT_EQ(calls[0].index, 2);
    // allowClose is now true, so OK closes the selector.
    EXPECT_FALSE(multiple);
}

TEST(ZTProgressAlertViewLayoutTest, PartsOfTheThreeHundredByEightyBox)
{
    const ZTProgressAlertView::Frames frames = ZTProgressAlertView::subviewFrames(300, 80);
    // The title starts 15 in and stops at 270, leaving room for the 30-wide stop button. The bar
    // takes 300 - 2 * 15 = 270.
    EXPECT_EQ(frames.title, QRect(15, 0, 255, 30));
    EXPECT_EQ(frames.bar, QRect(15, 46, 270, 18));
    EXPECT_EQ(frames.stop, QRect(270, 0, 30, 30));
}

TEST_F(AlertWindowTest, ProgressOverlayShowsItsValueAndStopCancelsOnce)
{
    int cancels = 0;
    QPointer<ZTProgressAlertView> alert =
        ZTProgressAlertView::presentToView(window.get(), QString(), 50, [&] { ++cancels; });
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->geometry(), window->rect());
    EXPECT_EQ(alert->contentView()->size(), QSize(300, 80));
    EXPECT_EQ(alert->contentView()->geometry().center(), window->rect().center());
    EXPECT_EQ(alert->titleLabel()->text(), ZTLocalizedString("tips_please_wait")) << "no key: the wait text";
    EXPECT_EQ(alert->maxValue(), 50);
    EXPECT_EQ(alert->currentValue(), 0);
    alert->setCurrentValue(25);
    // 25 of 50 fills about half the bar; 1.5 pixels allows for rounding.
    EXPECT_NEAR(alert->progressBar()->fillRect().width(), alert->progressBar()->width() / 2.0, 1.5);
    EXPECT_EQ(ZTAlertCenter::shared().top(), alert.data());

    QTest::mouseClick(alert->cancelButton(), Qt::LeftButton, {}, alert->cancelButton()->rect().center());
    // The click has already cancelled, so the count stays at 1 and the overlay is gone after
    // settle.
    alert->stop(); // a second stop is nothing
    settle();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(alert);
}
