/*
 * Tests ZTWindowController, a window that holds a stack of pages: setting the root, pushing and
 * popping, which pages stay visible, page and pop-frame geometry, closing parents with their child
 * windows, ZTCloseViewWindow, content size limits and ZTWinCtrl lookup. window() builds a shown
 * 600x400 controller, and threePages() fills it with a root and two pushed pages. drain() flushes
 * deferred deletions so that QPointer guards can show which pages and controllers are gone. Most
 * tests rely on animations being off, so pushes and pops take effect at once. The two tests that
 * enable KKAnimations switch them off again at their end.
 */
#include "Base/Window/ZTWindowController.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Animation/KKAnimations.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>
#include <tuple>

namespace {

// Counts viewWillAppear calls, so a test can check how many times the controller announced that a
// page will appear.
class WindowControllerPage : public KKPage
{
public:
    int willAppear = 0;

protected:
    void viewWillAppear() override { ++willAppear; }
};

// The popFrame expectations in PopFrameFollowsTheDirectionAndPagesFollowResizes depend on this
// 600x400 size.
std::unique_ptr<ZTWindowController> window()
{
    std::unique_ptr<ZTWindowController> controller(KKMake<ZTWindowController>());
    controller->resize(600, 400);
    controller->show();
    return controller;
}

// A root and two pages pushed over it, at once.
std::tuple<WindowControllerPage *, WindowControllerPage *, WindowControllerPage *>
threePages(ZTWindowController &controller)
{
    auto *root = KKMake<WindowControllerPage>(), *second = KKMake<WindowControllerPage>(),
         *third = KKMake<WindowControllerPage>();
    controller.setRootViewController(root);
    controller.pushViewController(second, false);
    controller.pushViewController(third, false);
    return {root, second, third};
}

// Popped pages and closed controllers are removed by deferred deletion. Sending the posted
// DeferredDelete events runs those deletions without an event loop, so guards read null
// afterwards.
void drain()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(ZTWindowControllerTest, StackAnswersAndVisibility)
{
    auto controller = window();
    auto *root = KKMake<WindowControllerPage>(), *second = KKMake<WindowControllerPage>(),
         *third = KKMake<WindowControllerPage>();
    controller->setRootViewController(root);
    controller->setRootViewController(second); // only an empty stack takes a root
    EXPECT_EQ(controller->viewControllers(), QList<KKPage *>({root}));
    // With only the root on the stack, popping returns nullptr and both pop-to calls return empty
    // lists, so the root is never removed.
    EXPECT_EQ(controller->popViewControllerAnimated(false), nullptr);
    EXPECT_TRUE(controller->popToViewController(root, false).isEmpty());
    EXPECT_TRUE(controller->popToRootViewControllerAnimated(false).isEmpty());

    controller->pushViewController(second, true); // animations are off in tests: at once
    controller->pushViewController(third, false);
    // A null page is ignored, which is why the stack holds 3 and not 4.
    controller->pushViewController(nullptr, false);
    EXPECT_EQ(controller->viewControllers().size(), 3);
    // Only the top page is shown, and it fills the controller's view.
    EXPECT_TRUE(root->isHidden());
    EXPECT_TRUE(second->isHidden());
    EXPECT_FALSE(third->isHidden());
    EXPECT_EQ(third->geometry(), controller->view()->rect());

    QPointer<KKPage> secondGuard(second), thirdGuard(third);
    // The removed pages come back from bottom to top, {second, third}, and the root is shown
    // again.
    const QList<KKPage *> removed = controller->popToRootViewControllerAnimated(true);
    EXPECT_EQ(removed, QList<KKPage *>({second, third}));
    EXPECT_EQ(controller->viewControllers(), QList<KKPage *>({root}));
    EXPECT_FALSE(root->isHidden());
    // The popped pages are only deleted once deferred deletions run.
    drain();
    EXPECT_TRUE(secondGuard.isNull());
    EXPECT_TRUE(thirdGuard.isNull());
}

TEST(ZTWindowControllerTest, PopFrameFollowsTheDirectionAndPagesFollowResizes)
{
    auto controller = window();
    // By default the pop frame lies one view-width to the right: x = 600 for the 600-wide window.
    // With direction 1 it lies one view-height below: y = 400.
    EXPECT_EQ(controller->popFrame(), QRect(600, 0, 600, 400));
    controller->setPushDirection(1);
    EXPECT_EQ(controller->popFrame(), QRect(0, 400, 600, 400));

    auto *root = KKMake<WindowControllerPage>(), *top = KKMake<WindowControllerPage>();
    controller->setRootViewController(root);
    controller->pushViewController(top, false);
    // After the resize to 700x500, every page gets the full new rect, hidden ones included.
    controller->resize(700, 500);
    for (KKPage *page : controller->viewControllers())
        EXPECT_EQ(page->geometry(), QRect(0, 0, 700, 500)) << "hidden pages too";
}

TEST(ZTWindowControllerTest, ClosingAParentReleasesItsChildren)
{
    auto *parent = KKMake<ZTWindowController>();
    // The child is registered in the parent's subWindowControllers, which the next assertion
    // checks.
    QPointer<ZTWindowController> child = parent->newWindowWithControllerClass<ZTWindowController>(false);
    QPointer<ZTWindowController> parentGuard(parent);
    ASSERT_EQ(parent->subWindowControllers().size(), 1);
    int closes = 0;
    // token is only the observer object; the lambda counts every will-close notification posted.
    QObject token;
    ZTObject::observeNotification(&token, kZTWindowControllerWillCloseNotification,
                                  [&](const ZTNotification &) { ++closes; });

    // Closing the parent also closes its child. That gives one notification for each, 2 in all,
    // and both controllers are deleted once drained.
    parent->closeController();
    drain();
    EXPECT_TRUE(parentGuard.isNull());
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(closes, 2);
}

TEST(ZTWindowControllerTest, CloseViewWindowClosesPlainWindowsToo)
{
    // Inside a window controller: the controller closes.
    auto *controller = KKMake<ZTWindowController>();
    QPointer<ZTWindowController> guard(controller);
    auto *page = KKMake<WindowControllerPage>();
    controller->setRootViewController(page);
    controller->show();
    // For a page inside a controller, the controller itself closes and is deleted after the drain.
    ZTCloseViewWindow(page);
    drain();
    EXPECT_TRUE(guard.isNull());

    // Inside any other window, the window closes as well instead of staying on screen.
    QWidget plain;
    auto *inner = new QWidget(&plain);
    plain.show();
    // plain lives on the stack, so only its visibility is checked and no drain is needed.
    ZTCloseViewWindow(inner);
    EXPECT_FALSE(plain.isVisible());
}

TEST(ZTWindowControllerTest, ContentSizeLimitsAndWinCtrlLookup)
{
    auto controller = window();
    // With these flags the window is resized, and both its minimum and maximum are pinned to
    // 500x300, so its size is fixed.
    controller->setWindowContentSize(QSize(500, 300), true, true, false);
    EXPECT_EQ(controller->size(), QSize(500, 300));
    EXPECT_EQ(controller->minimumSize(), QSize(500, 300));
    EXPECT_EQ(controller->maximumSize(), QSize(500, 300));
    auto *page = KKMake<WindowControllerPage>();
    controller->setRootViewController(page);
    // ZTWinCtrl finds the controller from a page in its stack and returns null for a widget
    // outside any controller.
    EXPECT_EQ(ZTWinCtrl(page), controller.get());
    QWidget loose;
    EXPECT_EQ(ZTWinCtrl(&loose), nullptr);
}

TEST(ZTWindowControllerTest, ASecondPopDuringTheSlidePopsThePageBelowNotTheSameAgain)
{
    // Turning animations on makes pops slide instead of happening at once. They are turned off
    // again at the end because the other tests depend on that.
    KKAnimations::setEnabled(true);
    auto controller = window();
    auto [root, second, third] = threePages(*controller);
    QPointer<KKPage> secondGuard(second), thirdGuard(third);
    const int appeared = second->willAppear;
    EXPECT_EQ(controller->popViewControllerAnimated(true), third);
    // The second pop comes while the first is still sliding, yet it removes second rather than
    // returning third again.
    EXPECT_EQ(controller->popViewControllerAnimated(true), second);
    EXPECT_EQ(controller->viewControllers(), QList<KKPage *>({root}));
    // The page below the first pop was told it would appear once, not twice.
    EXPECT_EQ(second->willAppear, appeared + 1);
    // The event loop runs for up to 2000 ms, so the slides can finish and the popped pages can be
    // deleted.
    QTRY_VERIFY_WITH_TIMEOUT(secondGuard.isNull() && thirdGuard.isNull(), 2000);
    EXPECT_FALSE(root->isHidden());
    KKAnimations::setEnabled(false);
}

TEST(ZTWindowControllerTest, AWindowClosedDuringAPopSlideLeavesNoHiddenWindowsBehind)
{
    KKAnimations::setEnabled(true);
    // The count of top-level widgets is taken first, so the end can show that no extra window was
    // left behind.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    auto controller = window();
    auto [root, second, third] = threePages(*controller);
    QPointer<KKPage> secondGuard(second), thirdGuard(third);
    controller->popToRootViewControllerAnimated(true);
    // The 50 ms wait makes sure the slide is under way before the controller is destroyed.
    QTest::qWait(50);
    controller.reset(); // the window goes mid-slide
    drain();
    // The wait lets anything still pending after the destruction run, and the second drain deletes
    // whatever that pending work queued.
    QTest::qWait(400);
    drain();
    EXPECT_TRUE(secondGuard.isNull());
    EXPECT_TRUE(thirdGuard.isNull());
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windowsBefore);
    KKAnimations::setEnabled(false);
}
