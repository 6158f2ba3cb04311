// Overlays that stop the mouse hold the keyboard too: no key, Tab or
// shortcut reaches a control they cover while they are shown, and the
// keyboard is back once they go.
#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "HUD/KKProgressHUD.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A shown, activated window whose page holds a line edit, an Apply button and a Ctrl+S shortcut.
// Each of these counts whatever reaches it, so a test can prove that nothing under an overlay took
// input.
struct CoveredPage
{
    CoveredPage()
    {
        window = std::make_unique<QWidget>();
        window->resize(640, 420);
        page = new QWidget(window.get());
        page->setGeometry(0, 0, 640, 420);
        field = new QLineEdit(page);
        field->setGeometry(20, 20, 200, 28);
        apply = new QPushButton(QStringLiteral("Apply"), page);
        apply->setGeometry(20, 60, 100, 30);
        // The lambdas capture this, so each CoveredPage is built in place and never moved; a move
        // would leave the counters being bumped on the old object.
        QObject::connect(apply, &QPushButton::clicked, [this] { ++clicks; });
        // A QShortcut's default context is the whole window, so this shortcut fires wherever focus
        // is in the window. That makes it the check that an overlay also stops shortcuts.
        auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), page);
        QObject::connect(save, &QShortcut::activated, [this] { ++shortcuts; });
        window->show();
        window->activateWindow();
    }
    // True only when focus sits on one of the two page controls. No focus at all, or focus inside
    // the overlay, counts as not covered.
    bool focusIsCovered() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus == apply || focus == field;
    }

    std::unique_ptr<QWidget> window;
    QWidget *page = nullptr;
    QLineEdit *field = nullptr;
    QPushButton *apply = nullptr;
    int clicks = 0;
    int shortcuts = 0;
};

// Pairs a way to raise an overlay with a way to close it; name only labels failures.
struct Cover
{
    const char *name;
    // Shows the overlay over the page (or its window); returns it.
    std::function<QWidget *(CoveredPage &)> show;
    // Receives the widget that show returned and casts it back to its concrete type, so each show
    // and dismiss pair must agree on that type.
    std::function<void(QWidget *)> dismiss;
};

// The ask panel covers the whole window, while the others cover the page. The last entry starts as
// a text HUD, which leaves keys alone (see the test further down), and becomes a wait, which must
// then block like the rest.
const Cover kCovers[] = {
    {"wait overlay", [](CoveredPage &p) -> QWidget * { return ZTAlertView::animateAtView(p.page); },
     [](QWidget *overlay) { static_cast<ZTAlertView *>(overlay)->dismiss(); }},
    {"ask panel",
     [](CoveredPage &p) -> QWidget * {
         return ZTAskAlert::presentPanel(p.window.get(), QStringLiteral("tips_unknown_error"), [](bool) {});
     },
     [](QWidget *overlay) { static_cast<ZTAskAlert *>(overlay)->dismissOverlay(false); }},
    {"progress HUD", [](CoveredPage &p) -> QWidget * { return KKProgressHUD::showHUDAddedTo(p.page, false); },
     [](QWidget *overlay) { static_cast<KKProgressHUD *>(overlay)->hideAnimated(false); }},
    {"message HUD turned into a wait",
     [](CoveredPage &p) -> QWidget * {
         KKProgressHUD *hud = KKProgressHUD::showTextHUDAddedTo(p.page, QStringLiteral("Sent"));
         hud->setMode(KKProgressHUDModeIndeterminate);
         return hud;
     },
     [](QWidget *overlay) { static_cast<KKProgressHUD *>(overlay)->hideAnimated(false); }},
};

TEST(ZTOverlayKeyboardTest, NoKeyReachesACoveredControlAndTheKeyboardReturnsAfterwards)
{
    // A fresh page for each cover, so counts and focus never carry over from one overlay to the
    // next.
    for (const Cover &cover : kCovers) {
        CoveredPage p;
        // Key clicks only behave like real typing in the active window, so the test stops here if
        // activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.window.get())) << cover.name;
        // Focus starts on Apply, so the overlay itself must move it off the covered controls.
        p.apply->setFocus();
        // QPointer turns to null if the overlay is deleted, so the ASSERT also catches an overlay
        // that deletes itself at once.
        QPointer<QWidget> overlay = cover.show(p);
        ASSERT_TRUE(overlay) << cover.name;
        QApplication::processEvents();
        EXPECT_FALSE(p.focusIsCovered()) << cover.name;

        // Tab walks, Space presses: nothing under the overlay takes either.
        for (int i = 0; i < 6; ++i) {
            // The Tab goes to whatever holds focus, falling back to the window when nothing does.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : p.window.get();
            QTest::keyClick(target, Qt::Key_Tab);
            EXPECT_FALSE(p.focusIsCovered()) << cover.name << " after Tab " << i;
        }
        // Space and A are aimed at the covered controls themselves rather than through focus. The
        // expected zero counts therefore mean input is stopped even when it is sent straight to
        // them.
        QTest::keyClick(p.apply, Qt::Key_Space);
        QTest::keyClick(p.field, Qt::Key_A);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p.window.get(), Qt::Key_S,
                        Qt::ControlModifier);
        EXPECT_EQ(p.clicks, 0) << cover.name;
        EXPECT_EQ(p.field->text(), QString()) << cover.name;
        EXPECT_EQ(p.shortcuts, 0) << cover.name;
        EXPECT_FALSE(p.focusIsCovered()) << cover.name;

        cover.dismiss(overlay);
        // Lets the dismissal run its queued work before keys are tried again.
        QTest::qWait(10);
        // Focus is put back by hand, because the overlay took it away. Each key must then work
        // exactly once.
        p.apply->setFocus();
        QTest::keyClick(p.apply, Qt::Key_Space);
        QTest::keyClick(p.field, Qt::Key_A);
        QTest::keyClick(p.apply, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(p.clicks, 1) << cover.name;
        EXPECT_EQ(p.field->text(), QStringLiteral("a")) << cover.name;
        EXPECT_EQ(p.shortcuts, 1) << cover.name;
    }
}

// A message ("the code has been sent") hides by itself: the user types the
// code on at once.
TEST(ZTOverlayKeyboardTest, AMessageHUDLeavesTheKeysToThePage)
{
    CoveredPage p;
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.window.get()));
    QPointer<KKProgressHUD> hud = KKProgressHUD::showTextHUDAddedTo(p.page, QStringLiteral("Sent"));
    ASSERT_TRUE(hud);
    QApplication::processEvents();
    QTest::keyClick(p.field, Qt::Key_A);
    QTest::keyClick(p.apply, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(p.field->text(), QStringLiteral("a"));
    EXPECT_EQ(p.shortcuts, 1);
    hud->hideAnimated(false);
}

// The wait blocks typing until stopAnimationWithTitle turns it into a message. No events are
// processed in between, so that switch must free the keys at once.
TEST(ZTOverlayKeyboardTest, AWaitThatEndsInAMessageLeavesTheKeysToThePage)
{
    CoveredPage p;
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.window.get()));
    QPointer<ZTAlertView> wait = ZTAlertView::animateAtView(p.page);
    ASSERT_TRUE(wait);
    QApplication::processEvents();
    QTest::keyClick(p.field, Qt::Key_A);
    EXPECT_EQ(p.field->text(), QString());
    wait->stopAnimationWithTitle(QStringLiteral("Sent"), true);
    QTest::keyClick(p.field, Qt::Key_A);
    EXPECT_EQ(p.field->text(), QStringLiteral("a"));
    wait->dismiss();
}

// The alert is shown while the wait still covers the page. Six Tabs must keep focus inside the
// alert and reach at least one of its buttons.
TEST(ZTOverlayKeyboardTest, AnAlertOverAWaitKeepsItsOwnKeys)
{
    CoveredPage p;
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.window.get()));
    ZTAlertView *wait = ZTAlertView::animateAtView(p.page);
    bool answered = false;
    bool answer = false;
    ZTAskAlert *ask = ZTAskAlert::presentPanel(p.window.get(), QStringLiteral("tips_unknown_error"),
                                               [&](bool yes) { answered = true; answer = yes; });
    ASSERT_TRUE(wait && ask);
    QApplication::processEvents();
    // Tab stays inside the alert's box and reaches its buttons.
    bool reachedAButton = false;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p.window.get(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && (focus == ask || ask->isAncestorOf(focus))) << i;
        reachedAButton = reachedAButton || qobject_cast<QAbstractButton *>(focus);
    }
    EXPECT_TRUE(reachedAButton);
    EXPECT_EQ(p.clicks, 0);
    // Only Tabs were sent, so no button was pressed and the answer callback must not have run.
    EXPECT_FALSE(answered);
    wait->dismiss();
    ask->dismissOverlay(false);
}

} // namespace
