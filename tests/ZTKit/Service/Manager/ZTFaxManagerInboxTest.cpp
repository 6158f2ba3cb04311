/*
 * Tests ZTFaxManager synchronising the inbox with the fixture's test fax server. SetUp marks all
 * fixture devices as selected and hands the manager to the DAO. It answers each inbox-insert
 * announcement with insertFax, as the inbox screen does, and counts completed inbox
 * synchronisations. One test expects three server faxes to be stored and counted as new within one
 * run, then listed after a reload. The other closes the manager inside the begin-sync notification
 * and expects nothing stored and no completion.
 */
#include "Service/Manager/ZTFaxManager.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxModel.h"
#include "support/FaxServer/ZTFaxTestInboxFixture.h"

#include <gtest/gtest.h>
#include <QTest>

namespace {

// The manager against the test fax server: what the server received reaches
// the database and, after a reload, the inbox list, within one synchronisation.
class ZTFaxManagerInboxTest : public ZTFaxTestInboxFixture
{
protected:
    void SetUp() override
    {
        ZTFaxTestInboxFixture::SetUp();
        devices->selectedAll = true;
        db.dao().setFaxManager(manager);
        ZTObject::observeNotification(this, kZTInboxFaxInsertNotificaion, [this](const ZTNotification &n) {
            manager->insertFax(n.object.value<ZTFaxModelPtr>(), ZTFaxManager::ListInbox);
        });
        ZTObject::observeNotification(this, kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                      [this](const ZTNotification &) { ++completed; });
    }

    void TearDown() override
    {
        // Observation is cancelled before close, so no handler runs against a closed manager
        // during teardown.
        ZTObject::cancelObserveNotifications(this);
        manager->close();
        ZTFaxTestInboxFixture::TearDown();
    }

    std::shared_ptr<ZTFaxManager> manager = std::make_shared<ZTFaxManager>();
    int completed = 0;
};

TEST_F(ZTFaxManagerInboxTest, NewFaxesOnTheServerReachTheInboxWithinOneRun)
{
    for (quint32 task : {11u, 12u, 13u})
        inbox.addFax(ZTFaxTestInbox::fax(task, 0x0001A200 + task, ZTFaxTestInbox::sampleTIFF()));

    manager->start();
    // Waiting for exactly one completion means all three faxes must arrive within the first
    // synchronisation.
    ASSERT_TRUE(QTest::qWaitFor([this] { return completed == 1; }, 10000));
    EXPECT_FALSE(manager->allSyncFailed());
    EXPECT_EQ(device->syncFailureCount(), 0);
    EXPECT_EQ(manager->newInboxFaxCount(), 3);
    EXPECT_EQ(storedFaxes().size(), 3);

    // The reload lists the stored faxes and resets the new-fax count to 0.
    manager->reloadInboxFaxs();
    ASSERT_EQ(manager->inboxFaxList().size(), 3);
    EXPECT_EQ(manager->newInboxFaxCount(), 0);
    // Server IDs are upper-cased on both sides, so the case in which they were stored does not
    // matter.
    for (const ZTFaxModelPtr &fax : manager->inboxFaxList())
        EXPECT_EQ(fax->deviceHexID().toUpper(), serverID().toUpper());
}

TEST_F(ZTFaxManagerInboxTest, ClosingAfterTheLoginStoresNothing)
{
    inbox.addFax(ZTFaxTestInbox::fax(11, 0x0001A211, ZTFaxTestInbox::sampleTIFF()));
    bool loggedIn = false;
    ZTObject::observeNotification(this, kZTFaxManagerBeginSyncInboxFaxsNotification, [this, &loggedIn](const ZTNotification &) {
        loggedIn = true;
        manager->close(); // the account logs out while its inbox is being fetched
    });

    // A user-started synchronisation; the handler above closes the manager as soon as the
    // begin-sync notification arrives.
    manager->synchronize(ZTFaxManager::SynchronizeByUser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loggedIn; }, 10000));
    // Give the server time to answer a session that would still be running.
    QTest::qWait(300);
    // The wait above gives a fetch that is still running the chance to store the fax, so an empty
    // table shows that the close stopped it.
    EXPECT_TRUE(storedFaxes().isEmpty());
    EXPECT_EQ(completed, 0);
}

} // namespace
