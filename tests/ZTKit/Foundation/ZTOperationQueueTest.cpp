/*
 * Checks that ZTOperationQueue::executeBlock runs work on a thread other than the application's,
 * and that ZTMainQueue::async defers a block to the main thread and drops it when its context
 * object is deleted first. Both tests rely on ZTWaitUntil letting queued main-thread work run
 * while it waits.
 */
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>

namespace {

TEST(ZTOperationQueueTest, WorkRunsInTheBackgroundAndReportsOnTheMainThread)
{
    // This is atomic because the background block writes it while the test thread reads it;
    // reportedOn is only touched on the main thread.
    std::atomic<QThread *> workedOn{nullptr};
    QThread *reportedOn = nullptr;
    ZTOperationQueue::executeBlock([&] {
        workedOn = QThread::currentThread();
        ZTMainQueue::async([&] { reportedOn = QThread::currentThread(); });
    });
    ASSERT_TRUE(ZTWaitUntil([&] { return reportedOn != nullptr; }));
    EXPECT_NE(workedOn.load(), QCoreApplication::instance()->thread());
    EXPECT_EQ(reportedOn, QCoreApplication::instance()->thread());
}

TEST(ZTOperationQueueTest, MainQueueWorkRunsLaterAndNotForADestroyedContext)
{
    QStringList order;
    auto *gone = new QObject;
    QObject kept;
    ZTMainQueue::async(gone, [&] { order << "gone"; });
    ZTMainQueue::async(&kept, [&] { order << "kept"; });
    // "now" comes first, which shows that async never runs its block inline.
    order << "now";
    // The context is deleted before the event loop gets a turn, so its block must never run; if it
    // did, the list would reach two entries with "gone" and the comparison would fail.
    delete gone;
    ASSERT_TRUE(ZTWaitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (QStringList{"now", "kept"}));
    EXPECT_TRUE(ZTMainQueue::isMainThread());
}

} // namespace
