/*
 * Tests the device list over the fixture's device manager. The manager holds the fixture's device
 * plus a connected one added in SetUp, so the list has two rows. The first row shows a status
 * error and the second shows the connected device. The tests read row heights and cell labels, and
 * they post device notifications to drive updates. They also observe the notifications the list
 * posts for delete, for add, and for a click handed over through its callback.
 */
#include "Device/MVDeviceListCell.h"
#include "Device/MVDeviceListViewController.h"
#include "Device/MVDeviceNotifications.h"

#include "Base/Button/MVToolbarButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Table/KKSimpleTableView.h"
#include "ZTDevicePageFixture.h"
#include "support/ZTShownToolTip.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

class MVDeviceListViewControllerTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        connected->setHexID(QStringLiteral("0A0B0C0D"));
        connected->setName(QStringLiteral("Back Office"));
        connected->setLocalIPv4Address(QStringLiteral("192.168.1.20"));
        connected->setUserName(QStringLiteral("clerk"));
        connected->setUserPermission(12);
        // With this status and address the second row shows no error and the local login image.
        connected->setStatus(2, QStringLiteral("192.168.1.20"));
        // The device goes into both the map keyed by hex ID and the ordered list of the fixture's
        // manager.
        devices->devices.insert(connected->hexID(), connected);
        devices->list << connected;
        list = KKMake<MVDeviceListViewController>();
        list->resize(320, 600);
        list->show();
    }
    void TearDown() override
    {
        // The list is deleted before the fixture tears down its manager.
        delete list;
        ZTDevicePageFixture::TearDown();
    }

    MVDeviceListCell *cell(int row) { return qobject_cast<MVDeviceListCell *>(list->tableView()->cellAtRow(row)); }

    ZTDeviceModelPtr connected = std::make_shared<ZTDeviceModel>();
    MVDeviceListViewController *list = nullptr;
};

TEST_F(MVDeviceListViewControllerTest, AnOfflineRowIsTallerAndSaysWhy)
{
    ASSERT_EQ(list->deviceList().size(), 2);
    // A row with an error reason is 105 px high, and a row without one is 90 px.
    EXPECT_EQ(list->tableView()->rectOfRow(0).height(), 105);
    EXPECT_EQ(list->tableView()->rectOfRow(1).height(), 90);
    ASSERT_TRUE(cell(0) && cell(1));
    EXPECT_FALSE(cell(0)->errorLabel()->isHidden());
    EXPECT_EQ(cell(0)->errorText(), device->getStatusString());
    EXPECT_FALSE(cell(0)->errorLabel()->text().isEmpty());
    EXPECT_EQ(cell(0)->statusImage(), QStringLiteral("base_warning_fill"));
    EXPECT_TRUE(cell(1)->errorLabel()->isHidden());
    EXPECT_EQ(cell(1)->statusImage(), QStringLiteral("fax_local_login"));
    EXPECT_EQ(cell(1)->nameLabel()->text(), QStringLiteral("Back Office"));
    EXPECT_EQ(cell(1)->IDLabel()->text(), QStringLiteral("0A0B0C0D"));
}

TEST_F(MVDeviceListViewControllerTest, AReasonCutToTheRowIsReadWholeByScreenReaders)
{
    ASSERT_TRUE(cell(0));
    QLabel *reason = cell(0)->errorLabel();
    const QString whole = device->getStatusString();
    ASSERT_FALSE(whole.isEmpty());
    // However it is cut on screen, its tip and its reading are whole.
    cell(0)->resize(150, cell(0)->height());
    EXPECT_NE(reason->text(), whole) << "cut in a narrow row";
    EXPECT_EQ(reason->toolTip(), whole);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(reason);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), whole);
}

TEST_F(MVDeviceListViewControllerTest, ADisconnectionMakesTheRowTallAndShowsTheReason)
{
    // The list learns of the change only through the posted status notification.
    connected->setStatus(5, QString());
    ZTObject::postNotificationName(kZTDeviceStatusChangedNotification, QVariant::fromValue(connected));
    // Gives queued handling of the notification time to resize the row.
    QTest::qWait(10);
    EXPECT_EQ(list->tableView()->rectOfRow(1).height(), 105);
    ASSERT_TRUE(cell(1));
    EXPECT_FALSE(cell(1)->errorLabel()->isHidden());
}

TEST_F(MVDeviceListViewControllerTest, TheContextDeletePostsItsRequest)
{
    ZTDeviceModelPtr asked;
    int posts = 0;
    ZTObject::observeNotification(list, kZTDeviceDeleteNotification, [&](const ZTNotification &note) {
        ++posts;
        asked = note.object.value<ZTDeviceModelPtr>();
    });
    ASSERT_TRUE(cell(1));
    // Builds the row's context menu without showing it, and the test owns and frees it.
    std::unique_ptr<QMenu> menu(cell(1)->makeMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Delete"));
    menu->actions().first()->trigger();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(asked, connected);
}

TEST_F(MVDeviceListViewControllerTest, TheAccountShowsItsTypeOnlyWhenItHasOne)
{
    ASSERT_TRUE(cell(1));
    // With permission 12 the account type follows the name in brackets, and with permission 1
    // userText gives the bare name.
    EXPECT_EQ(cell(1)->userLabel()->text(), QStringLiteral("clerk(User)"));
    connected->setUserPermission(1);
    EXPECT_EQ(MVDeviceListCell::userText(*connected), QStringLiteral("clerk"));
}

TEST_F(MVDeviceListViewControllerTest, OnlyLongAddressesGetATip)
{
    ASSERT_TRUE(cell(1));
    // The IPv4 address fits the label, so no tip is set.
    EXPECT_TRUE(cell(1)->IPLabel()->toolTip().isEmpty());
    connected->setStatus(2, QStringLiteral("fd00::1234:5678:9abc"));
    // setDevice refreshes the cell with the new, longer address.
    cell(1)->setDevice(connected);
    EXPECT_EQ(ZTShownToolTip(cell(1)->IPLabel()->toolTip()), QStringLiteral("fd00::1234:5678:9abc"));
}

TEST_F(MVDeviceListViewControllerTest, AClickHandsTheServerOverAndLeavesNoSelection)
{
    ZTDeviceModelPtr chosen;
    list->selectedDeviceCallback = [&](const ZTDeviceModelPtr &d) { chosen = d; };
    ASSERT_TRUE(cell(1));
    QTest::mouseClick(cell(1), Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(chosen, connected);
    // The click is passed on through selectedDeviceCallback, and the row is not left selected.
    EXPECT_EQ(list->tableView()->numberOfSelectedRows(), 0);
}

TEST_F(MVDeviceListViewControllerTest, TheListFollowsTheManagerAndTheAddButtonAsksForTheWindow)
{
    int asked = 0;
    ZTObject::observeNotification(list, kZTShowAddDeviceWindowNotification, [&](const ZTNotification &) { ++asked; });
    // Clearing the manager's ordered list and posting its update notification empties the table.
    devices->list.clear();
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_EQ(list->tableView()->numberOfRows(), 0);
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
}

} // namespace
