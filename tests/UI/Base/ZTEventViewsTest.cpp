/*
 * Drives the base event views with synthetic mouse, enter, leave and wheel events. For each view
 * it checks what reaches its delegate or callback and whether the event goes on to the parent
 * widget. Propagation is read from CountingParent, which counts the presses a child left
 * unaccepted. Delegates carry an owner QObject beside their handlers, and a delegate whose owner
 * is destroyed is no longer called. The forced appearance style is global, so its test puts Light
 * back at the end.
 */
#include "Base/MVDisabledUserInteractionView.h"
#include "Base/MVRelayMouseDownEventView.h"
#include "Base/ZTAppearance.h"
#include "Base/MVImageView.h"
#include "Base/ZTDisabledUIView.h"
#include "Base/ZTDisenableUIImageView.h"
#include "Base/ZTTransferResponseImageView.h"
#include "Base/ZTDrawingView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTObserveButton.h"
#include "Base/ZTObserveView.h"
#include "Base/ZTSeparatorView.h"
#include "Base/ZTTrackingView.h"
#include "Base/ZTViewButton.h"
#include "Appearance/KKAppearanceManager.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {

// Counts the mouse presses that reach it. A press that the child view accepts never arrives here.
class CountingParent : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        // Accepting keeps the press from travelling further up past this parent.
        event->accept();
    }
};

void sendEnter(QWidget *view, QPoint at)
{
    // The same point serves as the local and scene position, and only the global one is mapped.
    QEnterEvent event(at, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &event);
}

// Whether the view kept the wheel event (an ignored one goes on to the parent).
bool sendWheel(QWidget *view, QPoint at)
{
    // One notch of vertical scrolling (an angle delta of 120) with no buttons or modifiers.
    QWheelEvent event(at, view->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
    return event.isAccepted();
}

} // namespace

TEST(ZTEventViewsTest, ObserveViewConsumesOnlyWhenTheDelegateSaysSo)
{
    // Both delegate answers are tried, and the delegate is asked once either way. True must keep
    // the press from the parent, and false must let it through.
    for (const bool consume : {false, true}) {
        SCOPED_TRACE(consume);
        CountingParent parent;
        parent.resize(100, 100);
        auto *view = new ZTObserveView(&parent);
        view->setGeometry(0, 0, 50, 50);
        QObject owner;
        int seen = 0;
        ZTObserveViewDelegate delegate;
        delegate.owner = &owner;
        delegate.mouseDown = [&](QWidget *from, QEvent *) {
            EXPECT_EQ(from, view);
            ++seen;
            return consume;
        };
        view->setDelegate(delegate);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(parent.presses, consume ? 0 : 1);
    }
}

TEST(ZTEventViewsTest, ObserveButtonVetoesWithANo)
{
    ZTObserveButton button;
    button.resize(80, 30);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10)); // no delegate: a plain button
    EXPECT_EQ(clicks.count(), 1);
    QObject owner;
    ZTObserveViewDelegate delegate;
    delegate.owner = &owner;
    // For the button, a false answer vetoes the press, so no clicked signal is sent and the button
    // is not left pressed.
    delegate.mouseDown = [](QWidget *, QEvent *) { return false; };
    button.setDelegate(delegate);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button.isDown());
}

TEST(ZTEventViewsTest, TrackingViewReleasesAndAlternatingEntries)
{
    QWidget parent;
    parent.resize(200, 200);
    auto *view = new ZTTrackingView(&parent);
    view->setGeometry(0, 0, 100, 100);
    parent.show();
    QObject owner;
    QStringList reports;
    ZTTrackingViewDelegate delegate;
    delegate.owner = &owner;
    delegate.mouseUpInside = [&](ZTTrackingView *, QEvent *) { reports << "upInside"; };
    delegate.mouseEntered = [&](ZTTrackingView *, QEvent *) { reports << "entered"; };
    delegate.mouseExited = [&](ZTTrackingView *, QEvent *) { reports << "exited"; };
    view->setDelegate(delegate);

    // A press inside that is released outside reports nothing. Only the full click inside reports
    // upInside, and only once.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(150, 10)); // outside: dropped
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(reports, QStringList({"upInside"}));

    reports.clear();
    // Entries and exits are reported only when the inside state changes, so the repeated enter and
    // the repeated leave each count once.
    sendEnter(view, QPoint(5, 5));
    sendEnter(view, QPoint(6, 6)); // a second entry without an exit reports nothing
    EXPECT_TRUE(view->isMouseInside());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    QApplication::sendEvent(view, &leave);
    sendWheel(view, QPoint(20, 20)); // content scrolled under a resting pointer
    // The wheel event that follows the leave is what produces the final entered.
    EXPECT_EQ(reports, QStringList({"entered", "exited", "entered"}));

    // With both release handlers only the plain one runs.
    reports.clear();
    delegate.mouseUp = [&](ZTTrackingView *, QEvent *) { reports << "up"; };
    // The delegate is set again after mouseUp is added, so that the view uses the added handler.
    view->setDelegate(delegate);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(reports, QStringList({"up"}));
}

TEST(ZTEventViewsTest, DisabledViewsLetClicksThroughOrSwallowThem)
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new QPushButton(QStringLiteral("Send"), &window);
    button->setGeometry(0, 0, 100, 40);
    auto *cover = new ZTDisabledUIView(&window);
    cover->setGeometry(0, 0, 200, 100);
    window.show();
    // The disabled cover lies above the button, yet childAt still finds the button, so the cover
    // does not take hits.
    EXPECT_EQ(window.childAt(50, 20), button);

    QObject target;
    int actions = 0;
    auto *busy = new MVDisabledUserInteractionView(&window);
    busy->setGeometry(0, 0, 200, 100);
    busy->show();
    busy->setTarget(&target);
    // A click with a target but no action must do nothing.
    QTest::mouseClick(busy, Qt::LeftButton, {}, QPoint(50, 50)); // a target but no action
    busy->setAction([&](MVDisabledUserInteractionView *) { ++actions; });
    QTest::mousePress(busy, Qt::LeftButton, {}, QPoint(50, 50));
    // Releasing outside cancels the click. Only a full click inside runs the action.
    QTest::mouseRelease(busy, Qt::LeftButton, {}, QPoint(250, 50)); // released outside
    EXPECT_EQ(actions, 0);
    QTest::mouseClick(busy, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(actions, 1);
    // Unlike ZTDisabledUIView, this view does take hits, so clicks on it stop here.
    EXPECT_EQ(window.childAt(50, 20), busy);
}

TEST(ZTEventViewsTest, ViewButtonSendsOnPressAndLetsScrollingThrough)
{
    CountingParent parent;
    parent.resize(100, 100);
    auto *button = KKMake<ZTViewButton>(&parent);
    button->setGeometry(0, 0, 60, 60);
    QObject target;
    qint64 flag = 0;
    button->addTarget(&target, [&](ZTViewButton *sender) { flag = sender->flag(); }, 7);
    // The action runs on the press itself, before any release, and receives the sender with the
    // flag 7 given at registration. The press is kept from the parent.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(parent.presses, 0);
    // The wheel event is left unaccepted, so scrolling reaches whatever is behind the button.
    EXPECT_FALSE(sendWheel(button, QPoint(10, 10)));
}

TEST(ZTEventViewsTest, RelayViewReportsPressesAndPassesThemOn)
{
    CountingParent parent;
    parent.resize(100, 100);
    auto *view = new MVRelayMouseDownEventView(&parent);
    view->setGeometry(0, 0, 60, 60);
    int relayed = 0;
    view->setMouseDownEventCallback([&](QMouseEvent *event) {
        EXPECT_EQ(event->position().toPoint(), QPoint(10, 10));
        ++relayed;
    });
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(relayed, 1);
    // Reporting does not consume the press: the parent still receives it.
    EXPECT_EQ(parent.presses, 1);
}

TEST(ZTEventViewsTest, DrawingViewAsksALiveDelegate)
{
    ZTDrawingView view;
    view.resize(40, 40);
    int draws = 0;
    {
        QObject owner;
        view.setDelegate({&owner, [&](QPainter &painter, const QRectF &bounds) {
                              ++draws;
                              painter.fillRect(bounds, Qt::blue);
                          }});
        EXPECT_EQ(view.grab().toImage().pixelColor(20, 20).rgb(), qRgb(0, 0, 255));
    }
    // The owner has been destroyed, so this repaint must not call the draw function and draws
    // stays at 1.
    view.grab();
    EXPECT_EQ(draws, 1);
}

TEST(ZTEventViewsTest, SeparatorFollowsTheAppearance)
{
    auto *manager = KKAppearanceManager::shared();
    manager->setForcedStyle(KKAppearanceManager::Light);
    ZTSeparatorView separator;
    // The colour is read again after each style change from the same separator, so it follows the
    // current style: black at about 20 percent opacity in Light, white in Dark.
    EXPECT_EQ(separator.lineColor().rgb(), qRgb(0, 0, 0));
    EXPECT_NEAR(separator.lineColor().alphaF(), 0.2, 1e-2);
    manager->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(separator.lineColor().rgb(), qRgb(255, 255, 255));
    manager->setForcedStyle(KKAppearanceManager::Light);
}

TEST(ZTEventViewsTest, LabelTruncatesAtTheTailAndDrawsClearWithoutABackground)
{
    ZTLabel label(QStringLiteral("A rather long fax subject line"));
    label.setBackgroundColor(QColor());
    EXPECT_EQ(label.backgroundColor().alpha(), 0);
    // At 60 pixels the text no longer fits and ends in a horizontal ellipsis. At 1000 pixels it
    // comes back unchanged.
    EXPECT_TRUE(label.displayedText(60).endsWith(QChar(0x2026)));
    EXPECT_EQ(label.displayedText(1000), label.text());
    label.resize(60, 20);
    // A pixel near the top right corner stays transparent, so no background is filled.
    EXPECT_EQ(label.grab().toImage().pixelColor(58, 1).alpha(), 0);
}

TEST(ZTEventViewsTest, ImageViewsShowShippedPicturesAndTakeNoDrops)
{
    auto *view = ZTImageView::imageViewWithImageNamed<MVImageView>(QStringLiteral("BackButtonGray"));
    // The factory returns a view with no parent, so the unique_ptr owns and deletes it.
    std::unique_ptr<MVImageView> owner(view);
    EXPECT_EQ(view->image().deviceIndependentSize().toSize(), QSize(22, 22));
    EXPECT_FALSE(view->acceptDrops());
    // An unknown name gives a null image rather than failing.
    EXPECT_TRUE(ZTImageView::imageNamed(QStringLiteral("no-such-picture")).isNull());

    CountingParent parent;
    parent.resize(100, 100);
    auto *passing = new ZTTransferResponseImageView(&parent);
    passing->setGeometry(0, 0, 50, 50);
    auto *stopping = new ZTDisenableUIImageView(&parent);
    stopping->setGeometry(50, 50, 50, 50);
    // The transfer view passes its press to the parent. The other image view keeps its press, so
    // the count stays at 1.
    QTest::mousePress(passing, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(parent.presses, 1);
    QTest::mousePress(stopping, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(parent.presses, 1);
}
