/*
 * Tests the user notification centre against a recording backend, which keeps delivered notices
 * and can simulate clicks on them by index. An injected clock lets scheduled and repeating
 * requests be checked at chosen moments. The centre is the shared default instance, so TearDown
 * clears pending requests, the clock and the backend to keep tests apart. A click either calls the
 * handler given at delivery, which is then used up, or posts the alert-clicked notification with
 * the userInfo as its object. Button categories, removal and the next-date rule of date components
 * are covered too.
 */
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTRecordingNotificationBackend.h"
#include "Notification/KKUserNotificationCenter.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class KKUserNotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        center = KKUserNotificationCenter::defaultCenter();
        backend = std::make_shared<ZTRecordingNotificationBackend>();
        center->setBackend(backend);
        // The lambda reads now through this, so assigning now moves the centre's time.
        center->setClock([this] { return now; });
    }
    void TearDown() override
    {
        // Pending requests are removed while the backend is still set, before the clock and
        // backend are cleared.
        KKUserNotificationCenter::removePendingNotificationRequestsWithIdentifiers(center->pendingRequestIdentifiers());
        center->setClock({});
        center->setBackend(nullptr);
    }

    KKUserNotificationCenter *center = nullptr;
    std::shared_ptr<ZTRecordingNotificationBackend> backend;
    // A fixed local time of 8:15, so daily and hourly expectations are exact.
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(8, 15, 0), Qt::LocalTime);
};

// Counts both click routes, the handler passed at delivery and the posted notification, so each
// test can tell which one ran.
struct ClickRecorder
{
    int handlerCalls = 0;
    QVariantMap handlerUserInfo;
    int posts = 0;
    QVariant postedObject;
    QObject token;

    ClickRecorder()
    {
        ZTObject::observeNotification(&token, KKUserNotificationAlertClickedNotification,
                                      [this](const ZTNotification &note) {
                                          ++posts;
                                          postedObject = note.object;
                                      });
    }
    // The handler captures this, so the recorder must outlive every click that may call it; each
    // test keeps it as a local for its whole body.
    KKUserNotificationCenter::ClickHandler handler()
    {
        return [this](const QVariantMap &userInfo) {
            ++handlerCalls;
            handlerUserInfo = userInfo;
        };
    }
};

} // namespace

TEST_F(KKUserNotificationCenterTest, HandlerIsCalledOnceWithTheUserInfo)
{
    ClickRecorder clicks;
    const QVariantMap info{{"faxID", 42}};
    KKUserNotificationCenter::deliverNotificationWithTitle("New fax", "From <b>Office</b>", info, "Open",
                                                           QString(), clicks.handler());
    ASSERT_EQ(backend->deliveredNotices().size(), 1);
    const ZTDesktopNotice notice = backend->deliveredNotices().first();
    EXPECT_EQ(notice.title, "New fax");
    // Plain text: the back-end escapes it for the desktop's service.
    EXPECT_EQ(notice.informativeText, "From <b>Office</b>");
    EXPECT_EQ(notice.actionButtonTitle, "Open");

    // Index 0 is the first delivered notice. A contents click runs the handler and posts nothing.
    backend->activate(0, ZTNoticeActivationType::ContentsClicked);
    EXPECT_EQ(clicks.handlerCalls, 1);
    EXPECT_EQ(clicks.handlerUserInfo, info);
    EXPECT_EQ(clicks.posts, 0);

    // The handler was used up: a second click becomes the notification.
    backend->activate(0, ZTNoticeActivationType::ActionButtonClicked);
    EXPECT_EQ(clicks.handlerCalls, 1);
    EXPECT_EQ(clicks.posts, 1);
}

TEST_F(KKUserNotificationCenterTest, WithoutAHandlerTheNamedNotificationIsPosted)
{
    ClickRecorder clicks;
    const QVariantMap info{{"kind", "update"}};
    // No handler is given, so the click posts instead, and the notification's object carries the
    // userInfo map.
    KKUserNotificationCenter::deliverNotificationWithTitle("Update", "A new version", info, QString(), QString(), {});
    backend->activate(0, ZTNoticeActivationType::ContentsClicked);
    EXPECT_EQ(clicks.posts, 1);
    EXPECT_EQ(clicks.postedObject.toMap(), info);
}

TEST_F(KKUserNotificationCenterTest, DismissalDoesNothing)
{
    ClickRecorder clicks;
    KKUserNotification notification;
    notification.title = "Sent";
    notification.cancelButtonTitle = "Close";
    KKUserNotificationCenter::deliverNotification(notification, clicks.handler());
    // None, Replied and additional-action activations count as dismissals: they neither call the
    // handler nor post.
    for (ZTNoticeActivationType type : {ZTNoticeActivationType::None, ZTNoticeActivationType::Replied,
                                        ZTNoticeActivationType::AdditionalActionClicked})
        backend->activate(0, type);
    EXPECT_EQ(clicks.handlerCalls, 0);
    EXPECT_EQ(clicks.posts, 0);
    // The handler stays for a later click.
    backend->activate(0, ZTNoticeActivationType::ContentsClicked);
    EXPECT_EQ(clicks.handlerCalls, 1);
}

TEST_F(KKUserNotificationCenterTest, WithoutABackendNothingIsAuthorisedOrKept)
{
    // With no backend, delivery is refused and the handler is not stored under the identifier.
    center->setBackend(nullptr);
    ClickRecorder clicks;
    KKUserNotification notification;
    notification.identifier = "refused";
    KKUserNotificationCenter::deliverNotification(notification, clicks.handler());
    EXPECT_FALSE(center->isAuthorized());
    EXPECT_FALSE(center->hasHandlerForIdentifier("refused"));
}

TEST_F(KKUserNotificationCenterTest, CategoriesPerButtonPair)
{
    const int before = center->categoryRegistrationCount();
    // With no button titles no category is registered, and the lookup hands its callback a null
    // string.
    KKUserNotificationCenter::deliverNotificationWithTitle("Plain", "No buttons");
    EXPECT_EQ(center->categoryRegistrationCount(), before);

    QString seen;
    KKUserNotificationCenter::getNotificationCategoriesIdentifierWithActionButtonTitle(
        QString(), QString(), [&](const QString &identifier) { seen = identifier; });
    EXPECT_TRUE(seen.isNull());

    // The same pair of titles registers once, with an identifier built from both titles. A null
    // second title shows as "(null)", and the list then holds only the newer category.
    KKUserNotificationCenter::deliverNotificationWithTitle("A", "", {}, "Open", "Later", {});
    KKUserNotificationCenter::deliverNotificationWithTitle("B", "", {}, "Open", "Later", {});
    EXPECT_EQ(center->categoryRegistrationCount(), before + 1);
    ASSERT_EQ(center->notificationCategories().size(), 1);
    EXPECT_EQ(center->notificationCategories().first().identifier, "CategoriesIdentifier(Open)(Later)");

    KKUserNotificationCenter::deliverNotificationWithTitle("C", "", {}, "Open", QString(), {});
    ASSERT_EQ(center->notificationCategories().size(), 1);
    EXPECT_EQ(center->notificationCategories().first().identifier, "CategoriesIdentifier(Open)((null))");
}

TEST_F(KKUserNotificationCenterTest, ScheduledAtADateAndRepeating)
{
    KKUserNotification later;
    later.identifier = "later";
    later.title = "Reminder";
    // One hour after the fixed start, so it stays pending through the checks two minutes on and at
    // 9:00.
    later.deliveryDate = now.addSecs(3600);
    KKUserNotificationCenter::deliverNotification(later, {});

    KKUserNotification daily;
    daily.identifier = "daily";
    daily.title = "Daily report";
    daily.deliveryDate = now.addSecs(60); // ignored: the repeat wins
    KKDateComponents nine;
    nine.hour = 9;
    daily.deliveryRepeatInterval = nine;
    KKUserNotificationCenter::deliverNotification(daily, {});

    EXPECT_TRUE(backend->deliveredNotices().isEmpty());
    // Only the hour is set, so the next match is 9:00 the same morning, since the clock reads
    // 8:15.
    EXPECT_EQ(center->nextDeliveryDateOfRequest("daily"), QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));

    now = now.addSecs(120);
    center->deliverDueRequests();
    EXPECT_TRUE(backend->deliveredNotices().isEmpty());

    // At 9:00 the daily request is due. It is delivered and its next date moves to 9:00 the
    // following day.
    now = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0), Qt::LocalTime);
    center->deliverDueRequests();
    ASSERT_EQ(backend->deliveredNotices().size(), 1);
    EXPECT_EQ(backend->deliveredNotices().first().title, "Daily report");
    EXPECT_EQ(center->nextDeliveryDateOfRequest("daily"), QDateTime(QDate(2026, 3, 3), QTime(9, 0), Qt::LocalTime));

    // An hour later the one-off request is due. It is delivered and then no longer has a next
    // date, leaving only the daily request pending.
    now = now.addSecs(3600);
    center->deliverDueRequests();
    EXPECT_EQ(backend->deliveredNotices().size(), 2);
    EXPECT_FALSE(center->nextDeliveryDateOfRequest("later").has_value());

    KKUserNotificationCenter::removePendingNotificationRequestsWithIdentifiers({"daily"});
    EXPECT_TRUE(center->pendingRequestIdentifiers().isEmpty());
}

TEST_F(KKUserNotificationCenterTest, RemovalReachesTheBackendOnlyWithSomethingToRemove)
{
    KKUserNotificationCenter::deliverNotificationWithTitle("One", "");
    // An empty identifier list must not reach the backend, so its remove-all count stays 0.
    KKUserNotificationCenter::removeDeliveredNotificationsWithIdentifiers({});
    EXPECT_EQ(backend->removeAllCount(), 0);
    KKUserNotificationCenter::removeAllDeliveredNotifications();
    EXPECT_EQ(backend->removeAllCount(), 1);
    EXPECT_TRUE(backend->deliveredNotices().isEmpty());
}

TEST_F(KKUserNotificationCenterTest, RemoveAllWhenClickedClearsTheList)
{
    center->setRemoveAllWhenClicked(true);
    KKUserNotificationCenter::deliverNotificationWithTitle("One", "");
    KKUserNotificationCenter::deliverNotificationWithTitle("Two", "");
    // Clicking either notice clears the whole list once. The flag is reset afterwards because the
    // centre is shared.
    backend->activate(1, ZTNoticeActivationType::ContentsClicked);
    EXPECT_EQ(backend->removeAllCount(), 1);
    center->setRemoveAllWhenClicked(false);
}

TEST(KKDateComponentsTest, NextMatchingMoment)
{
    // The fields run year, month, day, hour, minute, second. Unset fields below the lowest set one
    // become zero; a set value already passed rolls the next larger unit over. For example, second
    // 10 is past at 8:15:30, so the next match is 8:16:10.
    const QDateTime after(QDate(2026, 3, 2), QTime(8, 15, 30), Qt::LocalTime);
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
    };
    struct Case
    {
        const char *name;
        KKDateComponents components;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {"every hour at :30", {{}, {}, {}, {}, 30, {}}, at(2026, 3, 2, 8, 30, 0)},
        {"every hour at :10 comes round", {{}, {}, {}, {}, 10, {}}, at(2026, 3, 2, 9, 10, 0)},
        {"daily at 8 comes round", {{}, {}, {}, 8, {}, {}}, at(2026, 3, 3, 8, 0, 0)},
        {"first of the month", {{}, {}, 1, {}, {}, {}}, at(2026, 4, 1, 0, 0, 0)},
        {"every minute at second 10", {{}, {}, {}, {}, {}, 10}, at(2026, 3, 2, 8, 16, 10)},
        {"29 February", {{}, 2, 29, 12, {}, {}}, at(2028, 2, 29, 12, 0, 0)},
        {"a year gone by", {2020, 1, 1, {}, {}, {}}, std::nullopt},
        {"31 February never", {{}, 2, 31, {}, {}, {}}, std::nullopt},
        {"nothing set", {}, std::nullopt},
        {"a whole date", KKDateComponents::fromDateTime(at(2027, 5, 6, 7, 8, 9)), at(2027, 5, 6, 7, 8, 9)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.components.nextDateAfter(after), c.expected) << c.name;
}
