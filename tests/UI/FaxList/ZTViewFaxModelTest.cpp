/*
 * Checks how viewFax and view react to the kind of fax being viewed, against the list fixture's
 * database. Viewing an unread received fax marks it read and stores only its status column. It
 * also lowers the device's unread count and posts the status-changed, unread-count and show
 * notifications, in that order. The other faxes tested post only the show notification. The
 * fixture records each of the three notification names it hears, in order, and keeps the view
 * model carried by the show notification so tests can check its fax, page and list.
 */
#include "FaxList/ZTViewFaxModel.h"

#include "MVFaxListTestSupport.h"

namespace {

class ZTViewFaxModelTest : public MVFaxListFixture
{
protected:
    void SetUp() override
    {
        MVFaxListFixture::SetUp();
        for (const QString &name : {kZTFaxStatusChangedNotificaion, kZTInboxFaxUnreadCountUpdatedNotification,
                                    kZTFaxShowNotification}) {
            // Each pass captures its own name by value on the shared observer, so heard shows
            // which of the three notifications arrived and in what order.
            ZTObject::observeNotification(&observer, name, [this, name](const ZTNotification &n) {
                heard << name;
                if (name == kZTFaxShowNotification)
                    shown = n.object.value<ZTViewFaxModelPtr>();
            });
        }
    }
    // The status column as stored, and whether the remarks stayed unsaved.
    qint32 storedStatus(const ZTFaxModelPtr &fax)
    {
        auto row = db.dao().database().executeQuery(QStringLiteral("SELECT status FROM Fax WHERE DBID = ?"),
                                                    {fax->DBID()});
        // Returns -1 when the query fails or no row has that DBID.
        return row && row->next() ? row->intForColumnIndex(0) : -1;
    }
    QString storedRemarks(const ZTFaxModelPtr &fax)
    {
        auto row = db.dao().database().executeQuery(QStringLiteral("SELECT remarks FROM Fax WHERE DBID = ?"),
                                                    {fax->DBID()});
        // Falls back to "?" so the emptiness check on the saved remarks fails if the row is
        // missing.
        return row && row->next() ? row->stringForColumn(QStringLiteral("remarks")) : QStringLiteral("?");
    }

    QObject observer;
    QStringList heard;
    ZTViewFaxModelPtr shown;
};

TEST_F(ZTViewFaxModelTest, ViewingAnUnreadReceivedFaxMarksItReadAndLowersTheCount)
{
    ZTFaxModelPtr fax = storeFax(3, ZTFaxModel::StatusUnread);
    fax->setRemarks(QStringLiteral("not saved"));
    device->setUnreadInboxFaxCount(3);
    // Page index 2 and the inbox list must come back unchanged on the model posted for showing.
    ZTViewFaxModel::viewFax(fax, ZTFaxManager::ListInbox, 2);
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusRead);
    EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusRead);
    EXPECT_TRUE(storedRemarks(fax).isEmpty()); // only the status column is saved
    EXPECT_EQ(device->unreadInboxFaxCount(), 2u);
    EXPECT_EQ(heard, (QStringList{kZTFaxStatusChangedNotificaion, kZTInboxFaxUnreadCountUpdatedNotification,
                                  kZTFaxShowNotification}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->fax(), fax);
    EXPECT_EQ(shown->pageIndex(), 2);
    EXPECT_EQ(shown->listType(), ZTFaxManager::ListInbox);
}

TEST_F(ZTViewFaxModelTest, AnUnreadCountOfZeroStaysZero)
{
    ZTFaxModelPtr fax = storeFax(3, ZTFaxModel::StatusUnread);
    device->setUnreadInboxFaxCount(0);
    ZTViewFaxModel::viewFax(fax, ZTFaxManager::ListInbox, 0);
    EXPECT_EQ(device->unreadInboxFaxCount(), 0u);
    // loweredCount(0) stays at 0 rather than going below zero, while loweredCount(1) drops to 0 as
    // usual.
    EXPECT_EQ(ZTViewFaxModel::loweredCount(0), 0u);
    EXPECT_EQ(ZTViewFaxModel::loweredCount(1), 0u);
}

TEST_F(ZTViewFaxModelTest, OtherFaxesOnlyAnnounceTheView)
{
    const struct
    {
        quint64 type;
        qint32 status;
    } cases[] = {{ZTFaxModel::TypeInbox, ZTFaxModel::StatusRead},
                 {ZTFaxModel::TypeInbox, ZTFaxModel::StatusNone},
                 {ZTFaxModel::TypeInbox, ZTFaxModel::StatusReplied},
                 {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusUnread}};
    // Pre-incremented, so the four cases store faxes with distinct tasks 11 to 14.
    qint64 taskID = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        heard.clear();
        ZTFaxModelPtr fax = storeFax(++taskID, c.status);
        // The type is changed after storing, so the outbox case keeps an unread status but is not
        // treated as an unread received fax.
        fax->setType(c.type);
        device->setUnreadInboxFaxCount(5);
        ZTViewFaxModel::viewFax(fax, ZTFaxManager::ListFavorite, 0);
        EXPECT_EQ(fax->status(), c.status);
        EXPECT_EQ(device->unreadInboxFaxCount(), 5u);
        EXPECT_EQ(heard, QStringList{kZTFaxShowNotification});
    }
}

TEST_F(ZTViewFaxModelTest, AFaxOfAServerNoLongerListedIsStillMarkedRead)
{
    ZTFaxModelPtr fax = storeFax(3, ZTFaxModel::StatusUnread);
    // The hex ID matches no listed device, yet view still marks the fax read and posts it for
    // showing.
    fax->setDeviceHexID(QStringLiteral("FFFF0000"));
    ZTViewFaxModel request(fax, ZTFaxManager::ListInbox, 0);
    request.view();
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusRead);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->fax(), fax);
}

} // namespace
