/*
 * Exercises the default notification center through ZTObject's static observe, post and cancel
 * calls. Delivery is synchronous and follows the order observers registered. It can be narrowed by
 * an object filter, and it skips observers that are cancelled, added or destroyed while a post is
 * running. Each test observes under the address of the fixture's m_token, and TearDown cancels
 * that address, so no closure that captures a finished test's locals stays registered.
 */
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <gtest/gtest.h>
#include <QObject>
#include <QStringList>
#include <memory>

namespace {

const QString kFirst = QStringLiteral("testFirstNotification");
const QString kSecond = QStringLiteral("testSecondNotification");

class ZTDefaultNotificationCenterTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Removes every name observed under m_token; without this, lambdas holding references to
        // the ended test's stack variables would still be called by later posts.
        ZTObject::cancelObserveNotifications(&m_token);
    }
    int m_token = 0;
};

TEST_F(ZTDefaultNotificationCenterTest, DeliversSynchronouslyInObservationOrder)
{
    QStringList calls;
    // Only the address of this int matters: it is a second observer key, cancelled by hand at the
    // end of the test.
    int other = 0;
    ZTObject::observeNotification(&m_token, kFirst, [&](const ZTNotification &n) { calls << "a:" + n.object.toString(); });
    ZTObject::observeNotification(&other, kFirst, [&](const ZTNotification &n) { calls << "b:" + n.object.toString(); });

    ZTObject::postNotificationName(kFirst, QStringLiteral("x"));
    calls << "after";
    // A second post shows the registration order holds on every post, not just the first.
    ZTObject::postNotificationName(kFirst, QStringLiteral("y"));

    EXPECT_EQ(calls, (QStringList{"a:x", "b:x", "after", "a:y", "b:y"}));
    ZTObject::cancelObserveNotifications(&other);
}

TEST_F(ZTDefaultNotificationCenterTest, CancellingOneNameKeepsTheOthers)
{
    int first = 0, second = 0;
    ZTObject::observeNotification(&m_token, kFirst, [&](const ZTNotification &) { ++first; });
    ZTObject::observeNotification(&m_token, kSecond, [&](const ZTNotification &) { ++second; });

    ZTObject::cancelObserveNotification(&m_token, kFirst);
    ZTObject::postNotificationName(kFirst);
    ZTObject::postNotificationName(kSecond);

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ZTDefaultNotificationCenterTest, ObjectFilterLimitsDelivery)
{
    int filtered = 0;
    // With the filter QVariant(7), only a post whose object is 7 is delivered: the post with 8 and
    // the post with no object are both skipped, so the count ends at 1.
    ZTObject::observeNotification(&m_token, kFirst, [&](const ZTNotification &) { ++filtered; }, QVariant(7));

    ZTObject::postNotificationName(kFirst, QVariant(8));
    ZTObject::postNotificationName(kFirst, QVariant(7));
    ZTObject::postNotificationName(kFirst);

    EXPECT_EQ(filtered, 1);
}

TEST_F(ZTDefaultNotificationCenterTest, DestroyedQObjectIsNeverCalled)
{
    int calls = 0;
    auto *observer = new QObject;
    ZTObject::observeNotification(observer, kFirst, [&](const ZTNotification &) { ++calls; });
    // Deleting the QObject must also drop its registration; observerCount checks that it is gone,
    // not merely skipped.
    delete observer;

    ZTObject::postNotificationName(kFirst);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ZTDefaultNotificationCenter::defaultCenter().observerCount(kFirst), 0);
}

TEST_F(ZTDefaultNotificationCenterTest, ObserverDestroyedDuringAPostIsSkipped)
{
    auto *victim = new QObject;
    bool victimCalled = false;
    // The first observer deletes the victim in the middle of the post; the victim was registered
    // second, so it would otherwise be called later in that same post.
    ZTObject::observeNotification(&m_token, kFirst, [&](const ZTNotification &) { delete victim; });
    ZTObject::observeNotification(victim, kFirst, [&](const ZTNotification &) { victimCalled = true; });

    ZTObject::postNotificationName(kFirst);
    EXPECT_FALSE(victimCalled);
}

TEST_F(ZTDefaultNotificationCenterTest, ObserverMayCancelItselfAndAddOthersWhilePosting)
{
    int self = 0, added = 0, other = 0;
    ZTObject::observeNotification(&m_token, kFirst, [&](const ZTNotification &) {
        ++self;
        // Cancelling itself and adding another observer from inside its own callback must not
        // break the running post.
        ZTObject::cancelObserveNotification(&m_token, kFirst);
        ZTObject::observeNotification(&other, kFirst, [&](const ZTNotification &) { ++added; });
    });

    ZTObject::postNotificationName(kFirst);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 0); // added during the post: first called on the next one
    ZTObject::postNotificationName(kFirst);
    // The count stays at 1 because the cancellation made during the first post holds.
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 1);
    ZTObject::cancelObserveNotifications(&other);
}

} // namespace
