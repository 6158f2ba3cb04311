/*
 * Tests ZTNotificationCenter with a recording backend, and the badge label of ZTDockTile. The
 * fixture attaches the recorder, sets display-anyway on and auto-remove off, and observes
 * kZTClickedNotification. For each click it keeps the posted user info and the recorder's
 * removeAllCount at that moment. Clicks are simulated with activate on the recorder, which routes
 * them back through the center. TearDown cancels the observer and detaches the backend, so the
 * shared center keeps nothing from the test.
 */
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTDockTile.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Foundation/ZTRecordingBadgeBackend.h"
#include "Foundation/ZTRecordingNotificationBackend.h"

#include <gtest/gtest.h>
#include <QList>

namespace {

class ZTNotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_backend = std::make_shared<ZTRecordingNotificationBackend>();
        center().setBackend(m_backend);
        center().setIsDisplayAnyway(true);
        // With auto-remove off, delivered notices stay listed after a click unless a test turns it
        // back on.
        center().setIsAutoRemove(false);
        ZTObject::observeNotification(&m_token, kZTClickedNotification, [this](const ZTNotification &n) {
            m_clicks << n.object.toMap();
            // Recording the removal count when the click is posted shows whether the list was
            // cleared before or after the post.
            m_removalsAtClick << m_backend->removeAllCount();
        });
    }
    void TearDown() override
    {
        ZTObject::cancelObserveNotifications(&m_token);
        center().setBackend(nullptr);
    }
    static ZTNotificationCenter &center() { return ZTNotificationCenter::center(); }

    std::shared_ptr<ZTRecordingNotificationBackend> m_backend;
    QList<QVariantMap> m_clicks;
    QList<int> m_removalsAtClick;
    int m_token = 0;
};

TEST_F(ZTNotificationCenterTest, EveryWayOfReachingItGivesTheSameObject)
{
    EXPECT_EQ(&ZTNotificationCenter::singleton(), &ZTNotificationCenter::center());
}

TEST_F(ZTNotificationCenterTest, ActionButtonOnlyWithATitle)
{
    const QVariantMap info{{kZTNoticeTypeKey, kZTNoticeTypeNewFax}, {kZTNoticeIDKey, 42}};
    // A null action title must give a notice with a null actionButtonTitle.
    ZTNotificationCenter::notifyWithTitle("New fax", "From 555", info, QString(), "Close");
    ZTNotificationCenter::notifyWithTitle("Sent", "To 555", info, "Show", "Close");

    const auto notices = m_backend->deliveredNotices();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[0].actionButtonTitle.isNull());
    EXPECT_EQ(notices[1].actionButtonTitle, "Show");
    EXPECT_EQ(notices[0].userInfo, info);
    EXPECT_EQ(notices[0].subtitle, "From 555");
}

TEST_F(ZTNotificationCenterTest, OnlyClicksOnContentsOrActionPostTheUserInfo)
{
    const struct
    {
        ZTNoticeActivationType type;
        bool posts;
    } cases[] = {
        {ZTNoticeActivationType::None, false},
        {ZTNoticeActivationType::ContentsClicked, true},
        {ZTNoticeActivationType::ActionButtonClicked, true},
        {ZTNoticeActivationType::Replied, false},
        {ZTNoticeActivationType::AdditionalActionClicked, false},
    };
    const QVariantMap info{{kZTNoticeTypeKey, kZTNoticeTypeSendFaxFailed}, {kZTNoticeIDKey, 7}};
    ZTNotificationCenter::notifyWithTitle("Failed", "", info, "Retry", "Close");
    for (const auto &c : cases) {
        m_clicks.clear();
        // Index 0 is the only notice delivered in this test.
        m_backend->activate(0, c.type);
        EXPECT_EQ(m_clicks.size(), c.posts ? 1 : 0) << int(c.type);
        if (c.posts && !m_clicks.isEmpty()) {
            EXPECT_EQ(m_clicks.first(), info);
        }
    }
    EXPECT_EQ(m_backend->removeAllCount(), 0) << "without auto-remove the notices stay listed";
}

TEST_F(ZTNotificationCenterTest, AutoRemoveClearsTheListAfterTheClickIsPosted)
{
    center().setIsAutoRemove(true);
    ZTObject::postUserNotifyWithTitle("New faxes", "3 new faxes");
    ASSERT_EQ(m_backend->deliveredNotices().size(), 1);
    EXPECT_EQ(m_backend->deliveredNotices().first().informativeText, "3 new faxes");

    m_backend->activate(0, ZTNoticeActivationType::ContentsClicked);
    // At the click the observer saw no removals yet, so auto-remove clears the list only after the
    // click is posted.
    EXPECT_EQ(m_removalsAtClick, QList<int>{0});
    EXPECT_EQ(m_backend->removeAllCount(), 1);
    EXPECT_TRUE(m_backend->deliveredNotices().isEmpty());
}

TEST_F(ZTNotificationCenterTest, NoticesWithoutABackendAreDropped)
{
    // The recorder stays alive in m_backend but is no longer attached, so notices and removals
    // never reach it.
    center().setBackend(nullptr);
    ZTNotificationCenter::notifyWithTitle("t", "s", {}, QString(), QString());
    ZTNotificationCenter::removeAllDeliveredNotifications();
    EXPECT_TRUE(m_backend->deliveredNotices().isEmpty());
    // Activating the detached recorder must post no click.
    m_backend->activate(0, ZTNoticeActivationType::ContentsClicked);
    EXPECT_TRUE(m_clicks.isEmpty());
}

TEST(ZTDockTileTest, BadgeNumbersBecomeLabels)
{
    const struct
    {
        qint64 number;
        const char *label;
    } cases[] = {{0, ""}, {-5, ""}, {1, "1"}, {999, "999"}, {1000, "999+"}, {1234567, "999+"}};

    auto backend = std::make_shared<ZTRecordingBadgeBackend>();
    ZTDockTile::shared().setBackend(backend);
    for (const auto &c : cases) {
        ZTObject::setUpDocTileBadgeNumber(c.number);
        EXPECT_EQ(backend->lastLabel(), QString::fromLatin1(c.label)) << c.number;
        EXPECT_EQ(ZTDockTile::shared().badgeLabel(), QString::fromLatin1(c.label));
    }
    ZTObject::setUpDocTileBadgeLabel("new");
    EXPECT_EQ(backend->lastLabel(), "new");
    ZTObject::setUpDocTileBadgeLabel("");
    // The label and backend are reset so that the shared dock tile carries no state into other
    // tests.
    ZTDockTile::shared().setBackend(nullptr);
}

TEST(ZTDockTileTest, ALateBackendShowsTheCurrentBadge)
{
    ZTDockTile::shared().setBackend(nullptr);
    // The badge is set while no backend is attached.
    ZTObject::setUpDocTileBadgeNumber(12);
    auto backend = std::make_shared<ZTRecordingBadgeBackend>();
    ZTDockTile::shared().setBackend(backend);
    // Attaching the backend pushes the current label once, so exactly "12" is recorded.
    EXPECT_EQ(backend->labels(), QStringList{"12"});
    ZTObject::setUpDocTileBadgeLabel("");
    ZTDockTile::shared().setBackend(nullptr);
}

} // namespace
