/*
 * These tests drive KKNavigationController through pushes, pops, removals, resizes and root
 * replacement using KKBarPage pages. They check which pages are hidden, where they sit, which
 * appearance events they log and which pop notifications are posted. Each test starts from a fresh
 * 400 by 300 controller showing one root page, and TearDown turns animations off again after tests
 * that enable them. PopRecorder gathers the will-pop and did-pop notifications through ZTObject
 * observers. Each notification carries one object naming the controller and the popped pages.
 * Animated cases poll with QTRY macros because the slide advances only as the event loop runs.
 */
#include "Animation/KKAnimations.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "KKNavigationTestPages.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationBarBackButton.h"
#include "Navigation/KKNavigationController.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// Records the pop notifications of one controller.
struct PopRecorder
{
    // Both observers are registered with this token as their owner.
    QObject token;
    // The notification objects are kept in posting order, so a test can compare pointers to see
    // that will and did share one object.
    QList<KKNavigationNotificationObjectPtr> willPop;
    QList<KKNavigationNotificationObjectPtr> didPop;

    PopRecorder()
    {
        ZTObject::observeNotification(&token, KKNavigationControllerWillPopViewControllerNotification,
                                      [this](const ZTNotification &n) {
                                          willPop << n.object.value<KKNavigationNotificationObjectPtr>();
                                      });
        ZTObject::observeNotification(&token, KKNavigationControllerDidPopViewControllerNotification,
                                      [this](const ZTNotification &n) {
                                          didPop << n.object.value<KKNavigationNotificationObjectPtr>();
                                      });
    }
};

class KKNavigationControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // root is held in a QPointer so that tests can see when the controller deletes it.
        root = KKMake<KKBarPage>();
        navigation.reset(KKMake<KKNavigationController>(root));
        navigation->resize(400, 300);
        navigation->show();
    }
    // KKAnimations::setEnabled is a static switch, so turning it off here keeps a test that
    // enabled animations from affecting the next test.
    void TearDown() override { KKAnimations::setEnabled(false); }

    // The page is pushed unanimated by default, so the push has finished when this returns.
    KKBarPage *pushed(bool animated = false)
    {
        auto *page = KKMake<KKBarPage>();
        navigation->pushViewController(page, animated);
        return page;
    }

    QPointer<KKBarPage> root;
    std::unique_ptr<KKNavigationController> navigation;
};

} // namespace

TEST_F(KKNavigationControllerTest, RootBarHasNoBackButtonAndLaterBarsPop)
{
    ASSERT_EQ(navigation->rootViewController(), root);
    EXPECT_EQ(root->navigationController(), navigation.get());
    KKNavigationBar *rootBar = root->navigationBar();
    ASSERT_NE(rootBar, nullptr);
    // The root bar shows neither a back button nor a separator.
    EXPECT_TRUE(rootBar->backButton()->isHidden());
    EXPECT_TRUE(rootBar->separator()->isHidden());
    // barLoads counts how often the page built its bar, and the root's bar was built once.
    EXPECT_EQ(root->barLoads, 1);
    EXPECT_EQ(rootBar->geometry(), QRect(0, 0, 400, 0)); // title-strip bar: no strip here

    KKBarPage *second = pushed();
    second->navigationBar()->setBarPosition(KKNavigationBarLayout::Standalone);
    // After the position change, the bar is laid out again explicitly, which gives it the
    // standalone height of 37.
    navigation->layoutNavigationBar(second->navigationBar());
    EXPECT_EQ(second->navigationBar()->geometry(), QRect(0, 0, 400, 37));
    EXPECT_FALSE(second->navigationBar()->backButton()->isHidden());
    EXPECT_EQ(second->geometry(), QRect(0, 0, 400, 300)); // the bar lies over the page
    // Clicking the back button pops the second page, after which the root alone remains and is
    // shown.
    QTest::mouseClick(second->navigationBar()->backButton(), Qt::LeftButton);
    EXPECT_EQ(navigation->viewControllers(), QList<KKPage *>({root.data()}));
    EXPECT_FALSE(root->isHidden());
}

TEST_F(KKNavigationControllerTest, PushWithoutAnimationHidesTheFormerTopAndCompletesAtOnce)
{
    bool completed = false;
    auto *page = KKMake<KKBarPage>();
    // Without animation, the completion runs before pushViewController returns.
    navigation->pushViewController(page, false, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(root->isHidden());
    EXPECT_TRUE(root->navigationBar()->isHidden());
    EXPECT_EQ(root->geometry(), QRect(0, 0, 400, 300)); // nothing moved
    EXPECT_EQ(navigation->topViewController(), page);
    // Each page logs its appearance calls, and on both sides the will-call comes before the
    // did-call.
    EXPECT_EQ(root->events, QStringList({"willDisappear", "didDisappear"}));
    EXPECT_EQ(page->events, QStringList({"willAppear", "didAppear"}));
}

TEST_F(KKNavigationControllerTest, AnimatedPushPlaysForItsDurationAndParksTheFormerTop)
{
    KKAnimations::setEnabled(true);
    int completions = 0;
    auto *page = KKMake<KKBarPage>();
    navigation->pushViewController(page, true, [&] { ++completions; });
    // The top page changes at the start of the slide, not at its end.
    EXPECT_TRUE(navigation->isAnimationPlaying());
    EXPECT_EQ(navigation->topViewController(), page); // the top at once
    QTest::qWait(150);
    EXPECT_TRUE(navigation->isAnimationPlaying());
    EXPECT_EQ(completions, 0);
    // The former top stays visible while the new page slides over it.
    EXPECT_FALSE(root->isHidden());
    // It slides: seen between its ends while still playing. A loaded machine
    // may not have drawn a frame by now, so this waits for the first one.
    QTRY_VERIFY_WITH_TIMEOUT(page->x() < 400 || !navigation->isAnimationPlaying(), 2000);
    EXPECT_TRUE(navigation->isAnimationPlaying());
    EXPECT_GT(page->x(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(!navigation->isAnimationPlaying(), 2000);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(root->isHidden());
    EXPECT_EQ(root->x(), -120); // 30 % of the width to the left
    EXPECT_EQ(page->geometry(), QRect(0, 0, 400, 300));
}

TEST_F(KKNavigationControllerTest, AnimatedPopPostsWillAtOnceAndDidAfterTheSlideWithOneObject)
{
    KKBarPage *top = pushed();
    PopRecorder recorder;
    bool playingAtDidPop = true;
    QObject token;
    ZTObject::observeNotification(&token, KKNavigationControllerDidPopViewControllerNotification,
                                  [&](const ZTNotification &) { playingAtDidPop = navigation->isAnimationPlaying(); });
    KKAnimations::setEnabled(true);
    // The pop returns the removed page at once, before the slide runs.
    QPointer<KKPage> former = navigation->popViewControllerAnimated(true);
    EXPECT_EQ(former, top);
    ASSERT_EQ(recorder.willPop.size(), 1);
    EXPECT_TRUE(recorder.didPop.isEmpty());
    EXPECT_TRUE(navigation->isAnimationPlaying());
    EXPECT_EQ(recorder.willPop[0]->navigationController(), navigation.get());
    // The notification object names the controller and lists the single popped page.
    EXPECT_EQ(recorder.willPop[0]->childViewControllers(), QList<KKPage *>({top}));
    EXPECT_EQ(navigation->viewControllers().size(), 2); // a child until the end
    EXPECT_FALSE(root->isHidden());

    QTRY_COMPARE_WITH_TIMEOUT(recorder.didPop.size(), 1, 2000);
    EXPECT_EQ(recorder.didPop[0], recorder.willPop[0]); // the same object
    // Did-pop arrives only after the slide has stopped.
    EXPECT_FALSE(playingAtDidPop);
    EXPECT_FALSE(navigation->isAnimationPlaying());
    EXPECT_EQ(navigation->viewControllers(), QList<KKPage *>({root.data()}));
    EXPECT_EQ(root->geometry(), QRect(0, 0, 400, 300));
    QTRY_VERIFY_WITH_TIMEOUT(former.isNull(), 1000); // nobody took it: deleted
}

TEST_F(KKNavigationControllerTest, InvalidPopsReturnNothingAndPostNothing)
{
    PopRecorder recorder;
    // With only the root on the stack, there is nothing to pop.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
    auto stranger = std::unique_ptr<KKBarPage>(KKMake<KKBarPage>());
    pushed();
    // A page that is not on the stack gives no value, rather than an empty list.
    EXPECT_FALSE(navigation->popToViewController(stranger.get(), false).has_value());
    EXPECT_TRUE(recorder.willPop.isEmpty());
    EXPECT_TRUE(recorder.didPop.isEmpty());
}

TEST_F(KKNavigationControllerTest, PopToRootReturnsTheUpperPagesInOrderAndAnAdoptedPageLives)
{
    KKBarPage *second = pushed();
    KKBarPage *third = pushed();
    PopRecorder recorder;
    QWidget keeper;
    QObject token;
    // An owner that wants a popped page back takes it during the did-pop.
    ZTObject::observeNotification(&token, KKNavigationControllerDidPopViewControllerNotification,
                                  [&](const ZTNotification &n) {
                                      auto object = n.object.value<KKNavigationNotificationObjectPtr>();
                                      // No settings page is among the popped ones here, so only
                                      // the bar page lookup finds a page. It finds second, the
                                      // first popped page, and reparents it to keeper.
                                      if (KKSettingsPage *p = object->childViewControllerWithClass<KKSettingsPage>())
                                          p->setParent(&keeper);
                                      if (auto *p = object->childViewControllerWithClass<KKBarPage>())
                                          p->setParent(&keeper);
                                  });
    // This call pops both second and third without animation.
    const auto popped = navigation->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(popped.has_value());
    EXPECT_EQ(*popped, QList<KKPage *>({second, third}));
    ASSERT_EQ(recorder.didPop.size(), 1);
    // One did-pop covers both pages, listed from the bottom up.
    EXPECT_EQ(recorder.didPop[0]->childViewControllers(), QList<KKPage *>({second, third}));
    QPointer<KKBarPage> kept = second;
    QPointer<KKBarPage> dropped = third;
    // Popped pages that nobody takes are deleted later, so events are processed before checking
    // which pages survived.
    QTest::qWait(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(kept.isNull());
    EXPECT_TRUE(dropped.isNull());
    EXPECT_FALSE(navigation->popToViewController(root, false).has_value()); // one page left
}

TEST_F(KKNavigationControllerTest, PopToTheTopReturnsAnEmptyListAndStillPosts)
{
    pushed();
    PopRecorder recorder;
    // Popping to the page already on top removes nothing but still posts each notification once.
    // By contrast, popping with only one page on the stack gives no value at all.
    const auto popped = navigation->popToViewController(navigation->topViewController(), false);
    ASSERT_TRUE(popped.has_value());
    EXPECT_TRUE(popped->isEmpty());
    EXPECT_EQ(recorder.willPop.size(), 1);
    EXPECT_EQ(recorder.didPop.size(), 1);
}

TEST_F(KKNavigationControllerTest, RemovingTheTopByClassShowsTheMiddleWithoutAnimation)
{
    // Animations are on, yet removal by class does not animate.
    KKAnimations::setEnabled(true);
    KKBarPage *middle = pushed(false);
    auto *settings = KKMake<KKSettingsPage>();
    navigation->pushViewController(settings, false);
    ASSERT_TRUE(middle->isHidden());
    PopRecorder recorder;

    navigation->removeViewControllerWithClass<KKSettingsPage>();
    EXPECT_FALSE(navigation->isAnimationPlaying());
    EXPECT_EQ(navigation->viewControllers(), QList<KKPage *>({root.data(), middle}));
    EXPECT_FALSE(middle->isHidden());
    EXPECT_FALSE(middle->navigationBar()->isHidden());
    EXPECT_EQ(middle->geometry(), QRect(0, 0, 400, 300));
    ASSERT_EQ(recorder.willPop.size(), 1);
    ASSERT_EQ(recorder.didPop.size(), 1);
    // The did-pop object from this removal lists no popped pages.
    EXPECT_TRUE(recorder.didPop[0]->childViewControllers().isEmpty());
}

TEST_F(KKNavigationControllerTest, RemovingTheTopOfTwoByClassShowsTheRoot)
{
    auto *settings = KKMake<KKSettingsPage>();
    navigation->pushViewController(settings, false);
    // Removing the only page above the root brings the root back with its bar shown.
    navigation->removeViewControllerWithClass<KKSettingsPage>();
    EXPECT_EQ(navigation->viewControllers(), QList<KKPage *>({root.data()}));
    EXPECT_FALSE(root->isHidden());
    EXPECT_FALSE(root->navigationBar()->isHidden());
}

TEST_F(KKNavigationControllerTest, RemovingAMiddlePageIsSilentAndStrangersAreIgnored)
{
    KKBarPage *middle = pushed();
    KKBarPage *top = pushed();
    PopRecorder recorder;
    auto stranger = std::unique_ptr<KKBarPage>(KKMake<KKBarPage>());
    // Removing a page that is not on the stack is ignored.
    navigation->removeViewController(stranger.get());
    // Removing a page below the top posts nothing and leaves the top in place.
    navigation->removeViewController(middle);
    EXPECT_EQ(navigation->viewControllers(), QList<KKPage *>({root.data(), top}));
    EXPECT_TRUE(recorder.willPop.isEmpty());
    navigation->removeViewController(top); // the top: a pop
    EXPECT_EQ(recorder.didPop.size(), 1);
    EXPECT_FALSE(root->isHidden());
}

TEST_F(KKNavigationControllerTest, ResizingLaysOutEveryPageAndBarHiddenOnesToo)
{
    KKBarPage *top = pushed();
    // Resizing reaches the hidden root and its bar, not only the top page.
    navigation->resize(520, 360);
    EXPECT_EQ(root->geometry(), QRect(0, 0, 520, 360));
    EXPECT_EQ(top->geometry(), QRect(0, 0, 520, 360));
    EXPECT_EQ(root->navigationBar()->width(), 520);
}

TEST_F(KKNavigationControllerTest, SettingARootRemovesEveryFormerPageAndBar)
{
    pushed();
    pushed();
    // This watches the old root's bar to see that it is deleted along with its page.
    QPointer<KKNavigationBar> rootBar = root->navigationBar();
    auto *fresh = KKMake<KKBarPage>();
    navigation->setRootViewController(fresh);
    EXPECT_EQ(navigation->viewControllers(), QList<KKPage *>({fresh}));
    // The replaced pages are deleted later, so events are processed before the checks.
    QTest::qWait(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(root.isNull());
    EXPECT_TRUE(rootBar.isNull()); // the page takes its bar along
    // The new root is alone on the stack, so its bar shows no back button.
    EXPECT_TRUE(fresh->navigationBar()->backButton()->isHidden());
}

TEST_F(KKNavigationControllerTest, BackDuringAPushSlideLeavesTheFormerPageOnScreen)
{
    KKAnimations::setEnabled(true);
    // Back pressed at several points of the slide (milliseconds after the push).
    for (const int after : {0, 60, 200}) {
        auto *page = KKMake<KKBarPage>();
        navigation->pushViewController(page, true);
        QTest::qWait(after);
        navigation->popViewControllerAnimated(true);
        // The test waits for the slide to stop and then 400 ms more, so any late step of either
        // animation has run before the checks.
        QTRY_VERIFY_WITH_TIMEOUT(!navigation->isAnimationPlaying(), 2000);
        QTest::qWait(400);
        EXPECT_EQ(navigation->topViewController(), root.data()) << after;
        EXPECT_FALSE(root->isHidden()) << after;
        // isVisible also requires every ancestor to be shown, so this checks that the root is
        // really on screen and not merely unhidden.
        EXPECT_TRUE(root->isVisible()) << after;
        EXPECT_EQ(root->geometry(), QRect(0, 0, 400, 300)) << after;
    }
}
