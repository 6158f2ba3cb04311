/*
 * Tests for the device picker sheet. The fixture fills the device list with four servers, opens
 * the picker as a sheet on a plain window, and records every answer the sheet's callback gives.
 * The tests click rows in the picker's table and then press OK or Cancel. They also post
 * list-update and device-info notifications. They check whether OK is enabled, how many answers
 * arrive, the order of the chosen servers, the sheet's height and a row's status dot.
 */
#include "Device/MVDevicePickerPanel.h"
#include "Device/MVDevicePickerViewCell.h"

#include "Base/Button/MVConfirmButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Table/KKSimpleTableView.h"
#include "ZTDevicePageFixture.h"

#include <QTest>

namespace {

// The fixture owns the window that hosts the sheet. The sheet's callback writes into the three
// answer fields below, so each test can count the answers and inspect the last one.
class MVDevicePickerTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        // The list is cleared first so that the table holds exactly the four servers added next,
        // in this order, as rows 0 to 3.
        devices->list.clear();
        for (const char *id : {"00000001", "00000002", "00000003", "00000004"})
            addDevice(QString::fromLatin1(id));
        window = new QWidget;
        window->resize(800, 600);
        window->show();
        // Every call of the callback is counted. The tests expect exactly one answer after OK or
        // Cancel, and none after an OK pressed while disabled.
        panel = MVDevicePickerPanel::beginSheetModalForWindow(window, [this](int result, const QList<ZTDeviceModelPtr> &chosen) {
            ++answers;
            lastResult = result;
            lastDevices = chosen;
        });
        picker = panel->pickerViewController();
    }
    void TearDown() override
    {
        delete window;
        ZTDevicePageFixture::TearDown();
    }

    // Stores the record twice: by hex ID in the lookup map and at the end of the ordered list that
    // the table shows. Its name is "Server " plus the ID's last character, so "00000003" becomes
    // "Server 3".
    ZTDeviceModelPtr addDevice(const QString &id)
    {
        auto made = std::make_shared<ZTDeviceModel>();
        made->setHexID(id);
        made->setName(QStringLiteral("Server ") + id.right(1));
        devices->devices.insert(id, made);
        devices->list << made;
        return made;
    }
    void clickRow(int row)
    {
        QWidget *cell = picker->tableView()->cellAtRow(row);
        ASSERT_TRUE(cell) << row;
        // The click lands at (100, 25) inside the row's cell. A second click on the same row
        // deselects it, as the disabled-OK test relies on.
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(100, 25));
    }

    QWidget *window = nullptr;
    // A QPointer, so that a test can wait for it to turn null once the sheet has deleted itself
    // after answering.
    QPointer<MVDevicePickerPanel> panel;
    MVDevicePickerViewController *picker = nullptr;
    int answers = 0;
    // Starts at -1 so that a sheet that never answered can be told apart from Cancel, which
    // answers 0.
    int lastResult = -1;
    QList<ZTDeviceModelPtr> lastDevices;
};

TEST_F(MVDevicePickerTest, RowsChosenInAnyOrderComeBackInListOrder)
{
    EXPECT_FALSE(picker->confirmButton()->isEnabled());
    clickRow(2);
    clickRow(0);
    EXPECT_TRUE(picker->confirmButton()->isEnabled());
    picker->confirmButtonClick();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(lastResult, 1);
    // Rows were clicked in the order 2 then 0, but the answer follows the list's order: row 0's
    // server comes before row 2's.
    EXPECT_EQ(lastDevices, (QList<ZTDeviceModelPtr>{devices->list.at(0), devices->list.at(2)}));
    EXPECT_TRUE(ZTWaitUntil([&] { return !panel; }));
}

TEST_F(MVDevicePickerTest, CancelAnswersOnceWithNothing)
{
    clickRow(1);
    picker->cancelButtonClick();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(lastResult, 0);
    EXPECT_TRUE(lastDevices.isEmpty());
}

TEST_F(MVDevicePickerTest, ADisabledOKDoesNothing)
{
    clickRow(1);
    clickRow(1); // deselects again
    EXPECT_FALSE(picker->confirmButton()->isEnabled());
    picker->confirmButtonClick();
    EXPECT_EQ(answers, 0);
}

TEST_F(MVDevicePickerTest, AListChangeResizesTheSheetAndKeepsTheChosenServers)
{
    EXPECT_EQ(panel->size(), QSize(300, 300));
    clickRow(1);
    const ZTDeviceModelPtr chosen = devices->list.at(1);
    // After row 0 is removed, the chosen server sits at row 0. The selection must follow the
    // record, not the row index it had.
    devices->list.removeAt(0); // the chosen server moves up a row
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    // With three rows the sheet is 250 high, and with four it is 300. The next test shows that six
    // rows stop at 350.
    EXPECT_EQ(panel->size(), QSize(300, 250));
    picker->confirmButtonClick();
    EXPECT_EQ(lastDevices, QList<ZTDeviceModelPtr>{chosen});
}

TEST_F(MVDevicePickerTest, FiveOrMoreServersKeepTheSheetAt350AndAGoneChoiceLeavesTheSelection)
{
    addDevice(QStringLiteral("00000005"));
    addDevice(QStringLiteral("00000006"));
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_EQ(panel->size(), QSize(300, 350));
    clickRow(3);
    // This removes the chosen server itself. After the update nothing is selected, so OK turns
    // off.
    devices->list.removeAt(3);
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_FALSE(picker->confirmButton()->isEnabled());
}

TEST_F(MVDevicePickerTest, TheDotFollowsOnlyItsOwnRecord)
{
    auto *cell = qobject_cast<MVDevicePickerViewCell *>(picker->tableView()->cellAtRow(0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->currentDotColor(), MVDevicePickerViewCell::dotColor(0));
    const ZTDeviceModelPtr own = devices->list.at(0);
    own->setStatus(2, QStringLiteral("127.0.0.1"));
    // The twin has the same hex ID but is a different object. Posting it leaves the dot alone, so
    // the cell reacts only to its own record object. An equal ID is not enough.
    auto twin = std::make_shared<ZTDeviceModel>();
    twin->setHexID(own->hexID());
    ZTObject::postNotificationName(kZTDeviceInfoUpdatedNotification, QVariant::fromValue(twin));
    EXPECT_EQ(cell->currentDotColor(), MVDevicePickerViewCell::dotColor(0));
    ZTObject::postNotificationName(kZTDeviceInfoUpdatedNotification, QVariant::fromValue(own));
    EXPECT_EQ(cell->currentDotColor(), MVDevicePickerViewCell::dotColor(2));
}

} // namespace
