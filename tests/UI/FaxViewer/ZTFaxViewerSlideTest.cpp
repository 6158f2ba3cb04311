/*
 * Tests of ZTFaxViewerSlide moving a 400 by 300 pane across a view of the same size. With
 * animations off a slide ends and reports synchronously. With animations on, a slide started
 * during another takes over, and only its callback runs. The destructor turns animations off
 * again, so a case that turns them on cannot leave them on for the next.
 */
#include "Animation/KKAnimations.h"
#include "FaxViewer/ZTFaxViewerSlide.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A pane in a view, as the viewer panels slide their splitter.
class ZTFaxViewerSlideTest : public testing::Test
{
protected:
    ZTFaxViewerSlideTest()
    {
        view.resize(400, 300);
        pane->resize(400, 300);
        view.show();
    }
    ~ZTFaxViewerSlideTest() override { KKAnimations::setEnabled(false); }

    QWidget view;
    QWidget *pane = new QWidget(&view);
    ZTFaxViewerSlide *slide = new ZTFaxViewerSlide(pane, &view);
};

} // namespace

TEST_F(ZTFaxViewerSlideTest, WithAnimationsOffThePaneMovesAndReportsAtOnce)
{
    int done = 0;
    // The pane is asked to slide from x 400 to x 0. With animations off it lands and reports
    // before slide returns.
    slide->slide(400, 0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pane->x(), 0);
    EXPECT_FALSE(slide->isRunning());
}

TEST_F(ZTFaxViewerSlideTest, ASlideStartedMeanwhileTakesOverAndOnlyItReports)
{
    KKAnimations::setEnabled(true);
    int in = 0, out = 0;
    slide->slide(400, 0, [&] { ++in; });
    EXPECT_TRUE(slide->isRunning());
    // The pane is put at the start position at once, before any frame of the animation.
    EXPECT_EQ(pane->x(), 400) << "it starts from where it was asked to";
    QTest::qWait(50);
    // The second slide starts from wherever the pane is and goes back to 400, cancelling the first
    // slide's report.
    slide->slide(pane->x(), 400, [&] { ++out; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return out > 0; }, 5000));
    // The extra wait would let a late report of the first slide arrive and be counted.
    QTest::qWait(50);
    EXPECT_EQ(in, 0);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(pane->x(), 400);
    EXPECT_FALSE(slide->isRunning());
}
