/*
 * Tests the trackpad back-swipe of a navigation controller by sending phased wheel events straight
 * to it, with an injected clock so each test sets the time between touch and move. A table of
 * first moves checks which ones start a drag. The other tests check where both pages sit during a
 * drag, whether lifting the fingers pops or springs back depending on speed and distance, and
 * which events are ignored.
 */
#include "KKNavigationTestPages.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationController.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWheelEvent>
#include <memory>

namespace {

// A controller 400 wide with two pages, scrolled by synthetic trackpad events
// on a clock the test moves.
class KKNavigationSwipeTest : public ::testing::Test
{
protected:
    // The root is pushed without animation, so the top page is already at x 0 and the root hidden
    // when each test starts. The clock lambda reads now through this, so a test moves time just by
    // adding to now.
    void SetUp() override
    {
        root = KKMake<KKBarPage>();
        navigation.reset(KKMake<KKNavigationController>(root));
        navigation->resize(400, 300);
        navigation->setClock([this] { return now; });
        navigation->show();
        top = KKMake<KKBarPage>();
        navigation->pushViewController(top, false);
    }

    // Both positions are the centre of the 400 by 300 controller. The delta goes in as the pixel
    // delta and is rounded by toPoint, so fractional offsets are lost. sendEvent delivers
    // synchronously, so a check right after a call sees its effect.
    void scroll(Qt::ScrollPhase phase, QPointF delta = {})
    {
        QWheelEvent event(QPointF(200, 150), QPointF(200, 150), delta.toPoint(), QPoint(), Qt::NoButton,
                          Qt::NoModifier, phase, false);
        QApplication::sendEvent(navigation.get(), &event);
    }

    double now = 1000;
    KKBarPage *root = nullptr;
    KKBarPage *top = nullptr;
    std::unique_ptr<KKNavigationController> navigation;
};

// offset is the delta of the first update, secondsAfterTouch the time between ScrollBegin and that
// update, and drags the expected outcome.
struct StartCase
{
    const char *name;
    QPointF offset;
    double secondsAfterTouch;
    bool drags;
};

class KKNavigationSwipeStartTest : public KKNavigationSwipeTest, public ::testing::WithParamInterface<StartCase>
{
};

} // namespace

// When a drag starts, the top page must move by the whole horizontal offset and the root must show
// beneath it; otherwise both stay as they were.
TEST_P(KKNavigationSwipeStartTest, OnlyAFarEnoughHorizontalScrollDrags)
{
    const StartCase &c = GetParam();
    scroll(Qt::ScrollBegin);
    now += c.secondsAfterTouch;
    scroll(Qt::ScrollUpdate, c.offset);
    EXPECT_EQ(navigation->isScrolling(), c.drags) << c.name;
    EXPECT_EQ(top->x(), c.drags ? int(c.offset.x()) : 0);
    EXPECT_EQ(root->isHidden(), !c.drags);
}

// The same 10 px across fails half a second after the touch but drags after 1.1 s, while 40 px
// drags at once. 20 px across with 10 down fails, but 60 across with 10 down drags. A leftward
// move never drags, even late.
INSTANTIATE_TEST_SUITE_P(Cases, KKNavigationSwipeStartTest,
                         ::testing::Values(StartCase{"vertical", {0, 40}, 0.1, false},
                                           StartCase{"mostly vertical", {20, 10}, 0.1, false},
                                           StartCase{"across with some vertical", {60, 10}, 0.1, true},
                                           StartCase{"40 across", {40, 0}, 0.1, true},
                                           StartCase{"10 across at once", {10, 0}, 0.5, false},
                                           StartCase{"10 across after a second", {10, 0}, 1.1, true},
                                           StartCase{"leftward", {-50, 0}, 2.0, false}),
                         [](const auto &info) {
                             // Test names may only hold letters, digits and underscores, so every
                             // other character is replaced, for example "40 across" becomes
                             // "40_across"; the cast keeps isalnum defined for negative chars.
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The root trails at 0.3 of the top page's offset from the right edge, reaching 0 when the top
// page is fully out. Moving back to 0 hides the root and its bar again.
TEST_F(KKNavigationSwipeTest, DragMovesBothPagesAndClampsAtTheEdges)
{
    scroll(Qt::ScrollBegin);
    scroll(Qt::ScrollUpdate, {100, 0});
    EXPECT_EQ(top->geometry(), QRect(100, 0, 400, 300));
    EXPECT_EQ(top->navigationBar()->x(), 100);
    EXPECT_EQ(root->x(), -90); // 0.3 * (100 - 400)
    EXPECT_FALSE(root->isHidden());
    EXPECT_FALSE(root->navigationBar()->isHidden());

    scroll(Qt::ScrollUpdate, {400, 0});
    EXPECT_EQ(top->x(), 400); // held at the right edge
    EXPECT_EQ(root->x(), 0);

    scroll(Qt::ScrollUpdate, {-600, 0}); // back past the start
    EXPECT_EQ(top->x(), 0);
    EXPECT_TRUE(root->isHidden());
    EXPECT_TRUE(root->navigationBar()->isHidden());
}

// 70 px in 0.1 s is fast enough to pop, although it is well short of the distance needed for a
// slow drag.
TEST_F(KKNavigationSwipeTest, AFastFlickPops)
{
    scroll(Qt::ScrollBegin);
    now += 0.1;
    scroll(Qt::ScrollUpdate, {70, 0});
    now += 0.1;
    scroll(Qt::ScrollEnd);
    EXPECT_EQ(navigation->viewControllers(), QList<KKPage *>({root}));
    EXPECT_FALSE(navigation->isScrolling());
    EXPECT_EQ(root->geometry(), QRect(0, 0, 400, 300));
}

// The same 70 px spread over 0.3 s and then 0.2 s is too slow, so the page returns to 0 and the
// offset is reset.
TEST_F(KKNavigationSwipeTest, ASlowShortDragSpringsBack)
{
    scroll(Qt::ScrollBegin);
    now += 0.3;
    scroll(Qt::ScrollUpdate, {70, 0});
    now += 0.2;
    scroll(Qt::ScrollEnd);
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(top->x(), 0);
    EXPECT_TRUE(root->isHidden());
    EXPECT_FALSE(navigation->isScrolling());
    EXPECT_EQ(navigation->scrollingOffset(), QPointF());
}

// Two seconds between steps would fail the speed rule, so only the distance makes this pop.
TEST_F(KKNavigationSwipeTest, ALongDragPopsWhateverTheTime)
{
    scroll(Qt::ScrollBegin);
    now += 2;
    scroll(Qt::ScrollUpdate, {200, 0}); // past 0.45 * 400 = 180
    now += 2;
    scroll(Qt::ScrollEnd);
    EXPECT_EQ(navigation->viewControllers(), QList<KKPage *>({root}));
}

// A wheel without phases is not a trackpad gesture. With only the root left there is nothing to
// pop, so a full gesture must not move it either.
TEST_F(KKNavigationSwipeTest, WheelsWithoutPhasesAndLoneRootsAreIgnored)
{
    scroll(Qt::NoScrollPhase, {120, 0});
    EXPECT_FALSE(navigation->isScrolling());
    EXPECT_EQ(top->x(), 0);

    navigation->popViewControllerAnimated(false);
    scroll(Qt::ScrollBegin);
    scroll(Qt::ScrollUpdate, {120, 0});
    EXPECT_FALSE(navigation->isScrolling());
    EXPECT_EQ(root->x(), 0);
}
