/*
 * Tests for the server filter: the drop-down's size rule, the status icon chosen for each server
 * state, picking rows in the drop-down, the toggle control's title and press feedback, and the add
 * button. MVFaxServerFilterTest adds a second selected server, "Back office", to the fixture's
 * fake device manager, so the drop-down has an all-servers row and two server rows. The tests read
 * the manager's fields (selectedAll, selectedDevices, selectAllCount) to see what each choice did.
 * Notifications are counted through observers that are tied to a local QObject.
 */
#include "MVFaxListsTestSupport.h"

#include "Base/Button/MVThemeButton.h"
#include "FaxList/MVFaxDeviceToggleCell.h"
#include "FaxList/MVFaxDeviceToggleContol.h"
#include "FaxList/MVFaxDeviceToggleViewController.h"

#include <QSignalSpy>

namespace {

// The expected heights are 50 × (servers + 1) up to six servers (0 → 50, 6 → 350), then a fixed
// 325 from seven on. The panel is 300 wide and its height is the table plus 15 + 36 + 20, so six
// servers give 421.
TEST(MVFaxDeviceToggleSizeTest, TheTableGrowsToSixServersThenScrolls)
{
    struct Case
    {
        int servers;
        // Expected table height in pixels for that many servers.
        int table;
    } const cases[] = {{0, 50}, {1, 100}, {6, 350}, {7, 325}, {20, 325}};
    for (const Case &c : cases) {
        EXPECT_EQ(MVFaxDeviceToggleViewController::tableHeightForDeviceCount(c.servers), c.table) << c.servers;
        EXPECT_EQ(MVFaxDeviceToggleViewController::panelSizeForDeviceCount(c.servers),
                  QSize(300, 15 + c.table + 36 + 20));
    }
}

TEST(MVFaxDeviceToggleStatusTest, OneServersIconByItsStatus)
{
    // Statuses 0 and 1 have no icon, so the name is empty.
    EXPECT_EQ(MVFaxDeviceToggleContol::statusImageNameForDevice(0), "");
    EXPECT_EQ(MVFaxDeviceToggleContol::statusImageNameForDevice(1), "");
    EXPECT_EQ(MVFaxDeviceToggleContol::statusImageNameForDevice(2), "fax_local_login");
    EXPECT_EQ(MVFaxDeviceToggleContol::statusImageNameForDevice(3), "fax_remote_login");
    EXPECT_EQ(MVFaxDeviceToggleContol::statusImageNameForDevice(9), "fax_connect_failure");
}

// Gives the drop-down two servers. The fixture's own device comes first and "Back office" second,
// so with the all-servers row at 0, "Back office" is row 2.
class MVFaxServerFilterTest : public MVFaxListsFixture
{
protected:
    void SetUp() override
    {
        MVFaxListsFixture::SetUp();
        other = std::make_shared<ZTDeviceModel>();
        other->setHexID(QStringLiteral("00B1B2C3"));
        other->setName(QStringLiteral("Back office"));
        other->setIsSelected(true);
        // It goes into both the ordered list and the map keyed by hex ID, so a lookup through
        // either one finds it.
        devices->list << other;
        devices->devices.insert(other->hexID(), other);
    }
    ZTDeviceModelPtr other;
};

TEST_F(MVFaxServerFilterTest, ChoosingTheCurrentRowDoesNothingAnotherSelectsItSynchronisesAndCloses)
{
    auto *dropDown = make<MVFaxDeviceToggleViewController>(700);
    dropDown->resize(700, 700);
    // Two entries, one for each server.
    ASSERT_EQ(dropDown->deviceList().size(), 2);
    dropDown->show();
    settle();
    EXPECT_TRUE(dropDown->isOpen());
    // The panel sits 60 pixels down. For two servers its size is 300 × (15 + 150 + 36 + 20) = 300
    // × 221.
    EXPECT_EQ(dropDown->containerView()->geometry(), QRect(QPoint(0, 60), MVFaxDeviceToggleViewController::panelSizeForDeviceCount(2)));
    // All servers are selected: row 0 is checked.
    EXPECT_EQ(dropDown->tableView()->selectedRow(), 0);
    // Opening the drop-down on the all-servers choice must not select all again.
    EXPECT_EQ(devices->selectAllCount, 0);

    int syncs = 0;
    // The observer is registered against this local object, which goes out of scope when the test
    // ends.
    QObject guard;
    ZTObject::observeNotification(&guard, kZTFaxManagerWillSyncInboxFaxsNotification,
                                  [&](const ZTNotification &) { ++syncs; });
    // Choosing the row that is already in effect keeps the panel open and starts no
    // synchronisation.
    dropDown->didSelectRow(0);
    EXPECT_TRUE(dropDown->isOpen());
    EXPECT_EQ(syncs, 0);
    // The drop-down's own automatic pass at load ends first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager->isSynchronizing(); }, 20000));

    // Records the count before the choice, so the check holds whatever the load pass left
    // selected.
    const qsizetype before = devices->selectedDevices.size();
    // Row 2 is "Back office". Choosing it drops the all-servers state, appends the server to the
    // selection and starts exactly one inbox synchronisation.
    dropDown->didSelectRow(2);
    EXPECT_FALSE(devices->selectedAll);
    ASSERT_EQ(devices->selectedDevices.size(), before + 1);
    EXPECT_EQ(devices->selectedDevices.last(), other);
    EXPECT_EQ(syncs, 1);
    // The panel closes only once pending events are processed, so the open state is checked after
    // settling.
    settle();
    EXPECT_FALSE(dropDown->isOpen());
}

// Pressing dims both the title and the arrow to kPressedAlpha. Any release restores them to 1.0,
// but only a release inside the control counts as a click.
TEST_F(MVFaxServerFilterTest, TheControlNamesTheChoiceAndRestoresItsOpacityOnEveryRelease)
{
    auto *control = new MVFaxDeviceToggleContol;
    control->build();
    control->resize(220, 36);
    control->show();
    settle();
    EXPECT_EQ(control->titleLabel()->text(), ZTLocalizedString("text_all_devices"));
    EXPECT_EQ(control->selectedDevice(), nullptr);

    QSignalSpy clicks(control, &MVFaxDeviceToggleContol::clicked);
    // (10, 18) lies inside the 220 × 36 control.
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(10, 18));
    EXPECT_DOUBLE_EQ(control->titleAlpha(), MVFaxDeviceToggleContol::kPressedAlpha);
    EXPECT_DOUBLE_EQ(control->arrowAlpha(), MVFaxDeviceToggleContol::kPressedAlpha);
    // Released outside: no click, yet both are whole again.
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(400, 18));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_DOUBLE_EQ(control->titleAlpha(), 1.0);
    EXPECT_DOUBLE_EQ(control->arrowAlpha(), 1.0);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, 18));
    EXPECT_EQ(clicks.count(), 1);

    // One server chosen: its name and status.
    devices->selectedAll = false;
    // With selectedAll off and the fixture's device deselected, only "Back office" (selected in
    // SetUp) is left. The title and icon follow it.
    device->setIsSelected(false);
    // Status 2 maps to "fax_local_login", as the status test above shows.
    other->setStatus(2);
    ZTObject::postNotificationName(kZTDeviceManagerSelectionStatusChangedNotification);
    EXPECT_EQ(control->titleLabel()->text(), "Back office");
    EXPECT_EQ(control->selectedDevice(), other);
    EXPECT_EQ(control->statusImageName(), "fax_local_login");

    // No server at all.
    devices->list.clear();
    // With an empty server list, the title asks the user to add a server.
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_EQ(control->titleLabel()->text(), ZTLocalizedString("text_please_add_a_device"));
    delete control;
}

// The add button posts one request for the add-server window and closes the drop-down.
TEST_F(MVFaxServerFilterTest, TheAddButtonAsksForTheAddServerWindowAndCloses)
{
    auto *dropDown = make<MVFaxDeviceToggleViewController>(700);
    dropDown->show();
    settle();
    int asks = 0;
    QObject guard;
    ZTObject::observeNotification(&guard, kZTShowAddDeviceWindowNotification, [&](const ZTNotification &) { ++asks; });
    dropDown->addButton()->click();
    settle();
    EXPECT_EQ(asks, 1);
    EXPECT_FALSE(dropDown->isOpen());
}

} // namespace
