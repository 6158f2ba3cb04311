/*
 * Exercises the scroll view on a manual clock, so timers fire only when a test advances time. The
 * fixture builds a 300 x 200 view over a document, registers a delegate that records each callback
 * as a string, and tests compare the recorded order. Live scrolls, wheel events and drags drive
 * start, end, top, bottom and a delayed end-of-scroll event; refresh header and footer open past
 * their 40 height and hold a gap until endRefreshing. Programmatic scrolls, zoom limits, centring
 * of narrow documents, click delegation and the table view's footer are covered too, along with
 * pure helpers for tile grids, spinner ticks and clip-view origins.
 */
#include "Base/Alert/ZTAlertClock.h"
#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Scroll/ZTAutoLayoutGrid.h"
#include "Base/Scroll/ZTAutoLayoutView.h"
#include "Base/Table/ZTTableView.h"
#include "Base/Scroll/ZTClipView.h"
#include "Base/Scroll/ZTRefreshControl.h"
#include "Base/Scroll/ZTRefreshSpinner.h"
#include "Base/Scroll/ZTScrollView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {

// A 300 x 200 scroll view over a 300 x `documentHeight` document, on the
// manual clock, recording its delegate's events.
struct ScrollFixture : ::testing::Test
{
    std::unique_ptr<ZTScrollView> view;
    QWidget *document = nullptr;
    QStringList events;
    // Passed with every delegate to setDelegate; each test reuses the same object.
    QObject context;

    // From here on, delayed work runs only inside ZTAlertClock::advance.
    void SetUp() override { ZTAlertClock::useManualClock(); }
    void TearDown() override
    {
        // Resets the view while the clock is still manual; as the last member, context would
        // otherwise be destroyed before view.
        view.reset();
        ZTAlertClock::useRealClock();
    }

    void make(int documentHeight = 1000, int documentWidth = 200)
    {
        // Replaces any earlier view, so a test can call make again.
        view.reset(KKMake<ZTScrollView>());
        view->resize(300, 200);
        document = new QWidget;
        document->resize(documentWidth, documentHeight);
        // With the defaults the 1000-tall document in a 200-tall view gives a vertical range of
        // 0..800.
        view->setDocumentView(document);
        ZTScrollViewDelegate d;
        d.willStartLiveScroll = [this](ZTScrollView *) { events << "start"; };
        d.didEndLiveScroll = [this](ZTScrollView *) { events << "end"; };
        d.didEndScrollEvent = [this](ZTScrollView *) { events << "endScrollEvent"; };
        d.didScrollToTop = [this](ZTScrollView *) { events << "top"; };
        d.didScrollToBottom = [this](ZTScrollView *) { events << "bottom"; };
        d.willStartLiveMagnify = [this](ZTScrollView *) { events << "magnifyStart"; };
        d.didEndLiveMagnify = [this](ZTScrollView *) { events << "magnifyEnd"; };
        view->setDelegate(&context, d);
        view->show();
        // Lets the show and first layout finish before the test scrolls.
        QApplication::processEvents();
    }

    // One live scroll: start, the moves, end.
    void liveScroll(std::initializer_list<double> moves)
    {
        view->beginLiveScroll();
        for (double dy : moves)
            view->liveScrollBy(dy);
        view->endLiveScroll();
    }

    // Cast to int so the counts compare directly with int literals.
    int count(const QString &event) const { return static_cast<int>(events.count(event)); }
};

TEST_F(ScrollFixture, OneEndOfScrollEventAfterTheLastLiveScrollEnds)
{
    make();
    liveScroll({50});
    // The end-of-scroll event comes 0.3 s after endLiveScroll: nothing at 0.29 s, one at 0.31 s.
    ZTAlertClock::advance(0.29);
    EXPECT_EQ(count("endScrollEvent"), 0);
    ZTAlertClock::advance(0.02);
    EXPECT_EQ(count("endScrollEvent"), 1);

    // Two scrolls ending 0.1 s apart: one event, 0.3 s after the second.
    events.clear();
    liveScroll({10});
    ZTAlertClock::advance(0.1);
    liveScroll({10});
    // The second end at t = 0.1 restarts the wait: at 0.35 s the first scroll's 0.3 s has passed
    // yet nothing fired; the event comes past 0.4 s.
    ZTAlertClock::advance(0.25);
    EXPECT_EQ(count("endScrollEvent"), 0);
    ZTAlertClock::advance(0.06);
    EXPECT_EQ(count("endScrollEvent"), 1);
    // Two more seconds bring no repeat.
    ZTAlertClock::advance(2);
    EXPECT_EQ(count("endScrollEvent"), 1);

    events.clear();
    // With a 1 s interval: nothing at 0.9 s, one event at 1.01 s.
    view->setEndScrollEventTimeInterval(1);
    liveScroll({10});
    ZTAlertClock::advance(0.9);
    EXPECT_EQ(count("endScrollEvent"), 0);
    ZTAlertClock::advance(0.11);
    EXPECT_EQ(count("endScrollEvent"), 1);
    EXPECT_EQ(events, (QStringList{"start", "end", "endScrollEvent"}));
}

TEST_F(ScrollFixture, TopEventOncePerPull)
{
    make();
    view->beginLiveScroll();
    // An offset of exactly 0 is the top itself, not past it, so no event.
    view->liveScrollBy(0); // y exactly 0
    EXPECT_EQ(count("top"), 0);
    // During a live scroll the offset may go above 0.
    view->liveScrollBy(-1);
    EXPECT_EQ(view->contentOffset().y(), -1);
    view->liveScrollBy(-5);
    // -1 then -6 is one pull, so one event.
    EXPECT_EQ(count("top"), 1);
    // +26 from -6 puts y at 20, back inside the range; the next -30 reaches -10 and counts as a
    // new pull.
    view->liveScrollBy(26); // inside the range again
    view->liveScrollBy(-30);
    EXPECT_EQ(count("top"), 2);
    view->endLiveScroll();
    // The pull springs back to the top.
    EXPECT_EQ(view->contentOffset().y(), 0);
}

TEST_F(ScrollFixture, BottomEventOncePerPull)
{
    make();
    view->setContentOffset({0, 790});
    view->beginLiveScroll();
    // 790 + 10 is 800, the end of the 0..800 range, so no event yet; 803 and 806 lie past it and
    // give one event together.
    view->liveScrollBy(10); // the end exactly
    EXPECT_EQ(count("bottom"), 0);
    view->liveScrollBy(3);
    view->liveScrollBy(3);
    EXPECT_EQ(count("bottom"), 1);
    view->endLiveScroll();
    // Ending the live scroll springs back to the range end.
    EXPECT_EQ(view->contentOffset().y(), 800);
}

TEST_F(ScrollFixture, ShortDocumentReportsTheBottomAtOnce)
{
    // A 100-tall document is shorter than the 200-tall view, so the bottom is reported without
    // moving and the top never is.
    make(100);
    liveScroll({0});
    EXPECT_EQ(count("bottom"), 1);
    EXPECT_EQ(count("top"), 0);
}

TEST_F(ScrollFixture, FooterBeginsPastItsHeightNotAtIt)
{
    make();
    int loads = 0;
    view->setRefreshFooter(ZTRefreshControl::refreshControlWithBlock([&] { ++loads; }));
    ZTRefreshControl *footer = view->refreshFooter();
    view->setContentOffset({0, 800});
    view->beginLiveScroll();
    // Pulling 40 past 800 equals the footer's 40 height: percent 1.0, visible, not yet refreshing.
    view->liveScrollBy(40);
    EXPECT_DOUBLE_EQ(footer->pullingPercent(), 1.0);
    EXPECT_FALSE(footer->isHidden());
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_EQ(footer->geometry().top(), 200 - 40); // right under the document's end
    EXPECT_EQ(footer->geometry().width(), view->visibleWidth());
    // One pixel beyond the height starts the refresh, runs the block once and adds a 40 bottom
    // inset.
    view->liveScrollBy(1);
    EXPECT_TRUE(footer->isRefreshing());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(view->contentInsets().bottom(), 40);
    EXPECT_TRUE(footer->loadingView()->isAnimating());
    view->endLiveScroll();
    // The gap stays open while loading.
    EXPECT_EQ(view->contentOffset().y(), 840);

    // Ending the refresh hides the footer, drops the inset and returns to 800.
    footer->endRefreshing();
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_TRUE(footer->isHidden());
    EXPECT_EQ(view->contentInsets().bottom(), 0);
    EXPECT_EQ(view->contentOffset().y(), 800);
}

TEST_F(ScrollFixture, HeaderBeginsPastItsHeightAndHoldsTheGap)
{
    make();
    int refreshes = 0;
    view->setRefreshHeader(ZTRefreshControl::refreshControlWithBlock([&] { ++refreshes; }));
    ZTRefreshControl *header = view->refreshHeader();
    view->beginLiveScroll();
    // -20 is half the 40 height, so percent and spinner value are 0.5; the header sits at y -20
    // and the scroll area moves down 20.
    view->liveScrollBy(-20);
    EXPECT_DOUBLE_EQ(header->pullingPercent(), 0.5);
    EXPECT_EQ(header->loadingView()->value(), 0.5);
    EXPECT_EQ(header->geometry(), QRect(0, 20 - 40, 300, 40));
    EXPECT_EQ(view->scrollArea()->y(), 20);
    // -40 equals the height and does not start a refresh; -41 does.
    view->liveScrollBy(-20);
    EXPECT_FALSE(header->isRefreshing());
    view->liveScrollBy(-1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(refreshes, 1);
    view->endLiveScroll();
    // The refresh holds the offset at -40 with the header fully shown at y 0.
    EXPECT_EQ(view->contentOffset().y(), -40);
    EXPECT_EQ(header->geometry(), QRect(0, 0, 300, 40));
    header->endRefreshing();
    EXPECT_EQ(view->contentOffset().y(), 0);
    EXPECT_TRUE(header->isHidden());
}

TEST_F(ScrollFixture, DisabledFooterIgnoresPullsAndDisablingEndsARefresh)
{
    make();
    view->setRefreshFooter(ZTRefreshControl::refreshControlWithBlock({}));
    ZTRefreshControl *footer = view->refreshFooter();
    // A disabled footer ignores a pull to 860: no refresh and a pulling offset of 0.
    footer->setDisable(true);
    view->setContentOffset({0, 800});
    liveScroll({60});
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_EQ(footer->pullingOffset(), 0);

    footer->setDisable(false);
    liveScroll({0, 45});
    ASSERT_TRUE(footer->isRefreshing());
    // Disabling during a refresh ends it, removes the 40 inset and hides the loading view.
    footer->setDisable(true);
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_EQ(view->contentInsets().bottom(), 0);
    EXPECT_TRUE(footer->loadingView()->isHidden());
}

TEST_F(ScrollFixture, AnimatedScrollsLandWhereTheyShould)
{
    make();
    view->setContentOffset({0, 100});
    // The animated scrolls asserted here stop 1 short of either end of 0..800: up from 100 lands
    // at 1 and down at 799.
    view->scrollUp(500);
    EXPECT_EQ(view->contentOffset().y(), 1);
    view->scrollLow(5000);
    EXPECT_EQ(view->contentOffset().y(), 799);
    view->scrollPoint({0, 0}, true);
    EXPECT_EQ(view->contentOffset().y(), 1);
    view->scrollToBottom();
    EXPECT_EQ(view->contentOffset().y(), 800);
    // At 800 the vertical scroller reads 1, the end of its range.
    EXPECT_EQ(view->verticalScrollerValue(), 1);
    view->scrollToTop();
    EXPECT_EQ(view->contentOffset().y(), 0);
    // scrollToTop lands at 0 and sets the scrolling-to-top flag.
    EXPECT_TRUE(view->isScrollingToTop());
    // Programmatic scrolls are no live scrolls.
    EXPECT_EQ(count("start"), 0);
    EXPECT_EQ(count("top"), 0);
}

TEST_F(ScrollFixture, ZoomStepsByTheMinimum)
{
    make();
    view->setMinMagnification(0.25);
    view->setMaxMagnification(4);
    // From 3.9, zoomIn is clamped at the maximum of 4 and sends one magnify start and end.
    view->setMagnification(3.9);
    view->zoomIn();
    EXPECT_DOUBLE_EQ(view->magnification(), 4);
    EXPECT_EQ(events, (QStringList{"magnifyStart", "magnifyEnd"}));
    view->zoomIn();
    // Already at 4, a second zoomIn sends no events.
    EXPECT_EQ(count("magnifyStart"), 1); // at the maximum nothing happens
    view->setMagnification(0.4);
    // From 0.4, zoomOut is clamped at the minimum of 0.25.
    view->zoomOut();
    EXPECT_DOUBLE_EQ(view->magnification(), 0.25);
}

TEST(ZTClipViewTest, CentresASmallDocument)
{
    // (500 - 301) / 2 is 99.5; the expected offset is -100.
    EXPECT_EQ(ZTCenteringOffset(500, 301), -100);
    // The 301 width fits in 500, so x is centred to -100; the 400 height exceeds 100, so y 7
    // stays. With centring off x stays 0.
    EXPECT_EQ(ZTClipView::constrainBoundsOrigin({0, 7}, {500, 100}, {301, 400}, true), QPointF(-100, 7));
    EXPECT_EQ(ZTClipView::constrainBoundsOrigin({0, 7}, {500, 100}, {301, 400}, false), QPointF(0, 7));

    auto view = std::unique_ptr<ZTScrollView>(KKMake<ZTScrollView>());
    view->resize(500, 300);
    auto *document = new QWidget;
    document->resize(301, 100);
    view->setDocumentView(document);
    view->setCenterAlignment(true);
    view->show();
    QApplication::processEvents();
    EXPECT_EQ(view->contentOffset().x(), -100);
    // The document's x is the negated content offset.
    EXPECT_EQ(document->x(), 100);
}

TEST_F(ScrollFixture, WheelEventsMakeOneLiveScroll)
{
    make();
    auto wheel = [&](int dy, Qt::ScrollPhase phase) {
        // Pixel delta is dy and angle delta 2 * dy, at (50, 50), sent to the viewport; three -30
        // deltas scroll down to 90.
        QWheelEvent event(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(0, dy), QPoint(0, dy * 2),
                          Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(view->scrollArea()->viewport(), &event);
    };
    wheel(-30, Qt::ScrollBegin);
    wheel(-30, Qt::ScrollUpdate);
    wheel(-30, Qt::ScrollUpdate);
    EXPECT_EQ(view->contentOffset().y(), 90);
    EXPECT_TRUE(view->isLiveScrolling());
    wheel(0, Qt::ScrollEnd);
    // The live scroll ends only after the wheel has been idle for kWheelIdleInterval; 0.3 s later
    // the end-of-scroll event follows.
    ZTAlertClock::advance(ZTScrollView::kWheelIdleInterval + 0.01);
    EXPECT_FALSE(view->isLiveScrolling());
    ZTAlertClock::advance(0.3);
    EXPECT_EQ(events, (QStringList{"start", "end", "endScrollEvent"}));

    // Scrolling turned off: the views around get the wheel.
    struct Around : QWidget
    {
        int wheels = 0;
        // Accepts and counts wheels passed up from the view.
        void wheelEvent(QWheelEvent *event) override
        {
            ++wheels;
            event->accept();
        }
    } around;
    view->setParent(&around);
    // With scrolling off, the offset stays 90 and the parent gets the wheel.
    view->setScrollEnabled(false);
    wheel(-30, Qt::NoScrollPhase);
    EXPECT_EQ(view->contentOffset().y(), 90);
    EXPECT_EQ(around.wheels, 1);
    // Detaches before the stack-local parent is destroyed, since a parent deletes its children and
    // the unique_ptr still owns the view.
    view->setParent(nullptr);

    // A plain mouse wheel: notches in a row are one live scroll.
    view->setScrollEnabled(true);
    events.clear();
    // Phase-less notches within the idle interval join one live scroll.
    wheel(-10, Qt::NoScrollPhase);
    wheel(-10, Qt::NoScrollPhase);
    ZTAlertClock::advance(ZTScrollView::kWheelIdleInterval + 0.01);
    EXPECT_EQ(events, (QStringList{"start", "end"}));
}

TEST_F(ScrollFixture, ClicksAskTheDelegateFirst)
{
    make();
    int downs = 0;
    int rightDowns = 0;
    // Copies the recording delegate so its callbacks stay, then adds the two mouse handlers.
    ZTScrollViewDelegate d = *view->delegate();
    d.mouseDown = [&](ZTScrollView *, QMouseEvent *) {
        ++downs;
        return false;
    };
    d.rightMouseDown = [&](ZTScrollView *, QMouseEvent *) {
        ++rightDowns;
        return true;
    };
    view->setDelegate(&context, d);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(250, 20));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(250, 20));
    QTest::mousePress(view.get(), Qt::RightButton, {}, QPoint(250, 20));
    QTest::mouseRelease(view.get(), Qt::RightButton, {}, QPoint(250, 20));
    // Each handler runs once per press, whether it returns false or true.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(rightDowns, 1);
}

TEST_F(ScrollFixture, NoObserversNoEvents)
{
    make();
    // With observing off, a -20 pull plus 1 s of time records nothing; after observeNotification
    // the same pull reports the top again.
    view->cancelObserveNotification();
    liveScroll({-20});
    ZTAlertClock::advance(1);
    EXPECT_TRUE(events.isEmpty());
    view->observeNotification();
    liveScroll({-20});
    EXPECT_EQ(count("top"), 1);
}

TEST_F(ScrollFixture, DragPanningFollowsTheHand)
{
    // The 600-wide document gives room to pan sideways. visibleHeight is used because a scroller
    // may take space, and the assert keeps y 350 inside the range.
    make(1000, 600);
    const double end = 1000 - view->visibleHeight();
    ASSERT_GT(end, 400);
    view->setAllowsMouseDragDocView(true);
    view->setContentOffset({100, 300});
    QWidget *target = view.get();
    const QPoint start(150, 100);
    QTest::mousePress(target, Qt::LeftButton, {}, start);
    EXPECT_TRUE(view->isMouseDragging());
    // Moving the hand by (-20, -50) with the button held shifts the offset the other way: (100,
    // 300) becomes (120, 350).
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(-20, -50)),
                     view->mapToGlobal(QPointF(start + QPoint(-20, -50))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    EXPECT_EQ(view->contentOffset(), QPointF(120, 350));
    QTest::mouseRelease(target, Qt::LeftButton, {}, start + QPoint(-20, -50));
    EXPECT_FALSE(view->isMouseDragging());
}

TEST(ZTAutoLayoutGridTest, TilesByWidth)
{
    struct Case
    {
        double width;
        int count;
        int columns, rows;
        QSizeF tile;
        double documentHeight;
    };
    const Case cases[] = {
        {500, 1, 1, 1, {350, 90}, 110},   // one 480 wide tile, capped
        {530, 3, 2, 2, {250, 90}, 210},   // two columns, three tiles in two rows
        {269, 2, 0, 0, {}, 0},            // narrower than one tile and two gaps
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const auto grid = ZTAutoLayoutGrid::layout(c.width, 300, 10, {250, 90}, {350, 90}, c.count);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.tile, c.tile);
        EXPECT_EQ(grid.documentHeight, c.documentHeight);
    }
    const auto grid = ZTAutoLayoutGrid::layout(530, 300, 10, {250, 90}, {350, 90}, 3);
    // The second tile starts at 10 + 250 + 10 = 270; the third wraps to the next row at 10 + 90 +
    // 10 = 110.
    EXPECT_EQ(grid.frames[1], QRectF(270, 10, 250, 90));
    EXPECT_EQ(grid.frames[2], QRectF(10, 110, 250, 90));
}

TEST(ZTAutoLayoutViewTest, LaysItsTilesOut)
{
    std::unique_ptr<ZTAutoLayoutView> view(KKMake<ZTAutoLayoutView>());
    view->setMinSize({250, 90});
    view->setMaxSize({350, 90});
    view->resize(530, 300);
    view->show();
    QList<QWidget *> tiles;
    for (int i = 0; i < 3; ++i) {
        tiles << new QWidget;
        view->addSubviewToDocumentView(tiles.last());
    }
    view->layoutTiles();
    // The 530 width gives the same grid as the helper case: third tile at (10, 110), height 210.
    EXPECT_EQ(tiles[2]->geometry(), QRect(10, 110, 250, 90));
    EXPECT_EQ(view->documentView()->height(), 210);
    view->removeSubviewFromDocumentView(tiles[2]);
    delete tiles[2];
    view->layoutTiles();
    // Two tiles fit in one row, so the height drops to 110.
    EXPECT_EQ(view->documentView()->height(), 110);
}

TEST(ZTTableViewScrollTest, TheTableSendsScrollEventsAndHostsAFooter)
{
    ZTAlertClock::useManualClock();
    std::unique_ptr<ZTTableView> table(KKMake<ZTTableView>(0));
    table->resize(300, 200);
    int rows = 3;
    ZTTableViewDataSource source;
    // Reads rows by reference, so changing it and calling reloadData changes the row count.
    source.numberOfRowsInSection = [&](ZTTableView *, int) { return rows; };
    source.cellForRowAtIndexPath = [](ZTTableView *t, const KKIndexPath &) -> QWidget * {
        return t->dequeueReusableCellWithIdentifier();
    };
    table->setDataSource(nullptr, source);
    QStringList events;
    ZTTableViewDelegate d;
    d.didScrollToBottom = [&](ZTScrollView *) { events << "bottom"; };
    d.didEndScrollEvent = [&](ZTScrollView *) { events << "endScrollEvent"; };
    d.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return 50.0; };
    table->setDelegate(nullptr, d);
    table->show();
    QApplication::processEvents();
    int loads = 0;
    table->setRefreshFooter(ZTRefreshControl::refreshControlWithBlock([&] { ++loads; }));
    // Right under the last of the three rows.
    EXPECT_EQ(table->refreshFooter()->geometry().top(), 150);
    rows = 40;
    table->reloadData();
    // 40 rows of 50 put the footer at 2000; 1800 is the bottom of that range in the 200-tall view.
    EXPECT_EQ(table->refreshFooter()->geometry().top(), 2000);
    table->setContentOffset({0, 1800});
    table->beginLiveScroll();
    // 41 past the bottom exceeds the 40 footer height, so it loads once and holds the offset at
    // 1840.
    table->liveScrollBy(41);
    table->endLiveScroll();
    // 0.31 s passes the 0.3 s end-of-scroll delay.
    ZTAlertClock::advance(0.31);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(events, (QStringList{"bottom", "endScrollEvent"}));
    EXPECT_EQ(table->contentOffset().y(), 1840);
    table.reset();
    ZTAlertClock::useRealClock();
}

TEST(ZTRefreshSpinnerTest, TicksLitByValue)
{
    // The spinner has 12 ticks: 0.5 lights 6, 0.01 still lights 1, and values of 1 and above light
    // all 12.
    EXPECT_EQ(ZTRefreshSpinner::litTicks(0), 0);
    EXPECT_EQ(ZTRefreshSpinner::litTicks(0.5), 6);
    EXPECT_EQ(ZTRefreshSpinner::litTicks(0.01), 1);
    EXPECT_EQ(ZTRefreshSpinner::litTicks(1), 12);
    EXPECT_EQ(ZTRefreshSpinner::litTicks(3), 12);
}

TEST(ZTRefreshControlTest, OutsideAScrollViewStillRunsItsBlock)
{
    int runs = 0;
    std::unique_ptr<ZTRefreshControl> control(ZTRefreshControl::refreshControlWithBlock([&] { ++runs; }));
    EXPECT_EQ(control->height(), 40);
    EXPECT_EQ(control->scrollView(), nullptr);
    control->beginRefreshing();
    // A second beginRefreshing while refreshing does not run the block again, even with no scroll
    // view.
    control->beginRefreshing();
    EXPECT_EQ(runs, 1);
    control->endRefreshing();
    EXPECT_FALSE(control->isRefreshing());
}

} // namespace

TEST_F(ScrollFixture, ABlockThatReplacesTheDelegateRunsToItsEnd)
{
    make();
    // Each block sets a new delegate, then reads what it captured: the
    // replaced block must still be whole while it runs.
    QStringList seen;
    auto replacing = [&](const QString &name) {
        // Captures its text through a shared_ptr and reads it after replacing the delegate, so the
        // result shows whether the running block stayed whole.
        return [this, &seen, name, words = std::make_shared<QStringList>(QStringList{name, QStringLiteral("ran")})](ZTScrollView *v) {
            v->setDelegate(&context, ZTScrollViewDelegate{});
            seen << words->join(QLatin1Char(' '));
        };
    };
    const struct
    {
        const char *name;
        // install puts the block into one delegate field; trigger makes the view call that field.
        std::function<void(ZTScrollViewDelegate &, std::function<void(ZTScrollView *)>)> install;
        std::function<void()> trigger;
    } cases[] = {
        {"didScroll", [](ZTScrollViewDelegate &d, auto block) { d.didScroll = block; },
         [this] { view->setContentOffset(QPointF(0, 40)); }},
        {"willStartLiveScroll", [](ZTScrollViewDelegate &d, auto block) { d.willStartLiveScroll = block; },
         [this] { view->beginLiveScroll(); view->endLiveScroll(); }},
        {"didEndLiveScroll", [](ZTScrollViewDelegate &d, auto block) { d.didEndLiveScroll = block; },
         [this] { view->beginLiveScroll(); view->endLiveScroll(); }},
        {"didScrollToTop", [](ZTScrollViewDelegate &d, auto block) { d.didScrollToTop = block; },
         [this] { view->setContentOffset(QPointF(0, 0)); liveScroll({-10}); }},
    };
    for (const auto &c : cases) {
        seen.clear();
        ZTScrollViewDelegate d;
        c.install(d, replacing(QString::fromLatin1(c.name)));
        view->setDelegate(&context, d);
        c.trigger();
        // Exactly one entry: the block ran once and its captured text was intact.
        EXPECT_EQ(seen, QStringList{QStringLiteral("%1 ran").arg(QString::fromLatin1(c.name))}) << c.name;
    }
}
