/*
 * Tests ZTTimer's lifetime and control. A scheduled repeating timer keeps itself and its handler
 * alive until close. stop pauses without invalidating, start fires at once, a one-shot becomes
 * invalid after firing, and a handler may close its own timer. Further cases schedule onto the
 * main thread from a worker thread, tie a timer to a QObject context whose deletion closes it, and
 * keep a member-function target alive through its shared_ptr until close.
 */
#include "Foundation/ZTTimer.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

TEST(ZTTimerTest, RepeatsUntilClosedAndKeepsItsHandlerAliveTillThen)
{
    // The handler captures token, so use_count shows whether the timer still holds that handler: 2
    // while it runs and 1 once it is closed.
    auto token = std::make_shared<int>(0);
    int fired = 0;
    std::weak_ptr<ZTTimer> weak;
    {
        auto timer = ZTTimer::scheduledTimerWithTimeInterval(
            0.005, [token, &fired](ZTTimer &) { ++fired; }, true);
        weak = timer;
    } // the caller let go; the running timer holds itself
    ASSERT_TRUE(ZTWaitUntil([&] { return fired >= 3; }));
    EXPECT_EQ(token.use_count(), 2);

    weak.lock()->close();
    const int firedBeforeClose = fired;
    // The predicate never holds, so this just waits out the timeout, giving a closed timer time to
    // show any further fire.
    ZTWaitUntil([] { return false; }, 30);
    EXPECT_EQ(fired, firedBeforeClose);
    EXPECT_EQ(token.use_count(), 1) << "closing lets go of the handler";
    EXPECT_TRUE(weak.expired());
}

TEST(ZTTimerTest, StopPausesAndStartFiresAtOnce)
{
    int fired = 0;
    // The interval is long, so the one fire expected below can only come from start.
    auto timer = ZTTimer::scheduledTimerWithTimeInterval(60, [&](ZTTimer &) { ++fired; }, true);
    timer->stop();
    EXPECT_TRUE(timer->isPaused());
    EXPECT_TRUE(timer->isValid());

    timer->start();
    ASSERT_TRUE(ZTWaitUntil([&] { return fired == 1; }));
    ZTWaitUntil([] { return false; }, 50);
    EXPECT_EQ(fired, 1) << "after the first shot it waits its interval again";
    timer->close();
    EXPECT_FALSE(timer->isValid());
}

TEST(ZTTimerTest, OneShotFiresOnceThenIsInvalid)
{
    int fired = 0;
    auto timer = ZTTimer::scheduledTimerWithTimeInterval(0.001, [&](ZTTimer &) { ++fired; }, false);
    ASSERT_TRUE(ZTWaitUntil([&] { return fired == 1; }));
    EXPECT_FALSE(timer->isValid());
    // Starting a one-shot that has already fired does not make it fire again.
    timer->start();
    ZTWaitUntil([] { return false; }, 20);
    EXPECT_EQ(fired, 1);
}

TEST(ZTTimerTest, HandlerMayCloseItsOwnTimer)
{
    int fired = 0;
    ZTTimer::scheduledTimerWithTimeInterval(
        0.001,
        [&](ZTTimer &timer) {
            ++fired;
            timer.close();
        },
        true);
    // This waits for a second fire that must not come.
    ZTWaitUntil([&] { return fired > 1; }, 50);
    EXPECT_EQ(fired, 1);
}

TEST(ZTTimerTest, BackgroundCodeCanScheduleOnTheMainThread)
{
    std::atomic<QThread *> firedOn{nullptr};
    std::shared_ptr<ZTTimer> timer;
    std::thread worker([&] {
        // The fourth argument sends firing to the main thread, even though the timer is created on
        // a thread that ends right after.
        timer = ZTTimer::scheduledTimerWithTimeInterval(
            0.001, [&](ZTTimer &) { firedOn = QThread::currentThread(); }, false, true);
    });
    worker.join();
    ASSERT_TRUE(ZTWaitUntil([&] { return firedOn.load() != nullptr; }));
    EXPECT_EQ(firedOn.load(), QCoreApplication::instance()->thread());
}

TEST(ZTTimerTest, DestroyedContextClosesTheTimer)
{
    int fired = 0;
    auto *context = new QObject;
    // The fifth argument is a context object; deleting it closes the timer at once, before any
    // fire.
    auto timer = ZTTimer::scheduledTimerWithTimeInterval(0.001, [&](ZTTimer &) { ++fired; }, true, false, context);
    delete context;
    EXPECT_FALSE(timer->isValid());
    ZTWaitUntil([] { return false; }, 20);
    EXPECT_EQ(fired, 0);
}

struct Poller
{
    int polls = 0;
    void poll(ZTTimer &) { ++polls; }
};

TEST(ZTTimerTest, MemberTargetIsRetainedUntilClosed)
{
    auto poller = std::make_shared<Poller>();
    std::weak_ptr<Poller> weak = poller;
    auto timer = ZTTimer::scheduledTimerWithTimeInterval(0.001, poller, &Poller::poll, true);
    // After the reset, the timer's reference is the only one left, so weak staying alive proves
    // the timer keeps the target.
    poller.reset();
    ASSERT_TRUE(ZTWaitUntil([&] { return !weak.expired() && weak.lock()->polls >= 2; }));
    timer->close();
    ZTWaitUntil([] { return false; }, 20);
    EXPECT_TRUE(weak.expired());
}

} // namespace
