/*
 * Tests the page stack a view controller stack keeps on a plain host widget. forView gives one
 * stack per host, pages fill the host and follow its resizes, pushes hide the page below, and pops
 * return the pages they remove. Animations are switched on only in tests that need them and off
 * again in TearDown. The last test pauses the slide group and steps its time by hand to check the
 * easing curve.
 */
#include "Animation/KKAnimations.h"
#include "KKNavigationTestPages.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKViewControllerStack.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QParallelAnimationGroup>
#include <cmath>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

class KKViewControllerStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        host->show();
        stack = KKViewControllerStack::forView(host.get());
        root = KKMake<KKBarPage>();
        stack->setRootViewController(root);
    }
    // The animation switch is global, so leaving it on would make later tests run real slides.
    void TearDown() override { KKAnimations::setEnabled(false); }

    // Defaults to no animation, so geometry and visibility are final as soon as this returns.
    KKBarPage *push(bool animated = false)
    {
        auto *page = KKMake<KKBarPage>();
        stack->pushViewController(page, animated);
        return page;
    }

    // Spins the event loop, so queued work such as deleting a replaced root can finish before the
    // test checks it.
    static void settle()
    {
        QTest::qWait(1);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> host;
    KKViewControllerStack *stack = nullptr;
    // A guarded pointer, so tests can tell when the stack has destroyed the root.
    QPointer<KKBarPage> root;
};

} // namespace

TEST_F(KKViewControllerStackTest, OneStackPerHostAndPagesFillIt)
{
    EXPECT_EQ(KKViewControllerStack::forView(host.get()), stack);
    EXPECT_EQ(stack->rootViewController(), root);
    EXPECT_EQ(KKViewControllerStack::navigationView(root), host.get());
    EXPECT_EQ(root->geometry(), QRect(0, 0, 400, 300));
    host->resize(500, 320);
    EXPECT_EQ(root->geometry(), QRect(0, 0, 500, 320));
    EXPECT_EQ(root->navigationBar()->width(), 500);
}

// Popping the last remaining page is refused and returns nullptr.
TEST_F(KKViewControllerStackTest, PushHidesAndPopShowsWithoutMovingAnything)
{
    KKBarPage *second = push();
    EXPECT_TRUE(root->isHidden());
    EXPECT_TRUE(root->navigationBar()->isHidden());
    EXPECT_EQ(root->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(stack->popViewControllerAnimated(false), second);
    EXPECT_FALSE(root->isHidden());
    EXPECT_FALSE(root->navigationBar()->isHidden());
    EXPECT_EQ(stack->popViewControllerAnimated(false), nullptr); // one left
}

// The popped list runs from just above the root to the top. The stack's list changes at once, but
// the pages stay children of the host until the slide ends, and all three must be destroyed within
// two seconds.
TEST_F(KKViewControllerStackTest, PopToRootReturnsTheUpperPagesAndRemovesThemAfterTheSlide)
{
    QPointer<KKBarPage> a = push();
    QPointer<KKBarPage> b = push();
    QPointer<KKBarPage> c = push();
    KKAnimations::setEnabled(true);
    const auto popped = stack->popToRootViewControllerAnimated(true);
    ASSERT_TRUE(popped.has_value());
    EXPECT_EQ(*popped, QList<KKPage *>({a.data(), b.data(), c.data()}));
    EXPECT_EQ(stack->viewControllers(), QList<KKPage *>({root.data()}));
    EXPECT_EQ(c->parentWidget(), host.get()); // still sliding out
    QTRY_VERIFY_WITH_TIMEOUT(a.isNull() && b.isNull() && c.isNull(), 2000);
    EXPECT_EQ(root->geometry(), QRect(0, 0, 400, 300));
}

// A page never pushed gives no result at all, while popping to the current top succeeds with an
// empty list. stranger is held by a unique_ptr because the stack never takes it.
TEST_F(KKViewControllerStackTest, InvalidPopsAndNewRoots)
{
    push();
    auto stranger = std::unique_ptr<KKBarPage>(KKMake<KKBarPage>());
    EXPECT_FALSE(stack->popToViewController(stranger.get(), false).has_value());
    const auto toTop = stack->popToViewController(stack->topViewController(), false);
    ASSERT_TRUE(toTop.has_value());
    EXPECT_TRUE(toTop->isEmpty());

    auto *fresh = KKMake<KKBarPage>();
    // Replacing the root clears the whole stack; after settling, the old root is gone and the host
    // holds exactly one page.
    stack->setRootViewController(fresh);
    settle();
    EXPECT_TRUE(root.isNull());
    EXPECT_EQ(stack->viewControllers(), QList<KKPage *>({fresh}));
    int pagesInHost = 0;
    for (QObject *child : host->children())
        pagesInHost += qobject_cast<KKPage *>(child) ? 1 : 0;
    EXPECT_EQ(pagesInHost, 1);
}

// A push slide eases out along the move key frames: fast at first, slow at
// the end, where a linear slide would be half way at half time.
TEST_F(KKViewControllerStackTest, APushSlidesInEasingOut)
{
    // The group is paused so setCurrentTime alone drives it. At t 0.5, eased is the square root of
    // 0.75, about 0.866, so the expected x is 400 minus 346 or about 54, while a linear slide
    // would be at 200. The tolerance is 2 % of the width, 8 px.
    KKAnimations::setEnabled(true);
    KKBarPage *page = push(true);
    auto *group = stack->findChild<QParallelAnimationGroup *>();
    ASSERT_NE(group, nullptr);
    group->pause();
    const int w = host->width();
    for (const double t : {0.25, 0.5, 0.75}) {
        group->setCurrentTime(int(t * KKViewControllerStack::kAnimationMilliseconds));
        const double eased = std::sqrt((2 - t) * t);
        const double expected = w - w * eased;
        EXPECT_NEAR(page->x(), expected, 0.02 * w) << "at " << t;
        EXPECT_LT(page->x(), w - w * t - 0.1 * w) << "ahead of a linear slide at " << t;
    }
    group->setCurrentTime(group->totalDuration());
    EXPECT_EQ(page->x(), 0);
}
