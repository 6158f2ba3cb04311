/*
 * Drives the add-device window end to end against the fixture's loopback server. Discovery lists a
 * found server, the verify panel logs in with an account and a password, and the assign page adds
 * a server by a typed address. Each test makes and shows a fresh window in SetUp after the fixture
 * has started, and deletes it before the fixture's own teardown. Results are read from widgets,
 * from the manager's discovery state, from the number of requests the server saw, and from what
 * the session stored. Replies arrive asynchronously, so the tests wait through ZTWaitUntil rather
 * than checking at once.
 */
#include "Device/Add/MVAddDeviceWindowController.h"
#include "../OlderDevice/ZTOlderDeviceFixture.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Button/MVButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Device/Add/MVAssignDeviceViewController.h"
#include "Device/Add/MVFindDeviceCell.h"
#include "Device/Add/MVFindDeviceViewController.h"
#include "Device/Add/MVVerifyDevicePanel.h"
#include "Device/MVDeviceNotifications.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "HUD/KKProgressHUD.h"
#include "Table/KKSimpleTableView.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Made on use: the digest needs the crypto tables built first.
#define kDigest ZTString::ztMD5(QStringLiteral("secret"))

// The add-device window shown over the device screens' loopback server and
// fresh account.
class MVAddDeviceWindowControllerTest : public ZTOlderDeviceFixture
{
protected:
    void SetUp() override
    {
        ZTOlderDeviceFixture::SetUp();
        // The fixture is started before the window is made and shown, because showing the window
        // turns discovery on, as the first test checks.
        start();
        window = KKMake<MVAddDeviceWindowController>();
        window->showWindow();
        find = window->findDeviceViewController();
        assign = window->assingDeviceViewController();
    }
    void TearDown() override
    {
        // The window is deleted first, in the reverse order of SetUp, so nothing of it outlives
        // what the fixture tears down.
        delete window;
        ZTOlderDeviceFixture::TearDown();
    }

    MVFindDeviceCell *cellAt(int row)
    {
        // Returns null while the row has no cell yet, or when the cell is not an MVFindDeviceCell.
        // The wait conditions use that null as "not listed yet".
        return qobject_cast<MVFindDeviceCell *>(find->tableView()->cellAtRow(row));
    }
    // Counts every request the loopback server has received, so a difference taken before and
    // after an action shows whether a login went out.
    int loginsSeen() const { return int(server.requests().size()); }

    MVAddDeviceWindowController *window = nullptr;
    MVFindDeviceViewController *find = nullptr;
    MVAssignDeviceViewController *assign = nullptr;
};

// Follows one found server from its listing, through a refused login, then a correct one confirmed
// by Return, to its row showing as added and discovery turning off.
TEST_F(MVAddDeviceWindowControllerTest, AFoundServerIsAddedThroughTheAccountPanel)
{
    EXPECT_TRUE(manager->findDeviceEnabled()) << "discovery runs while the window shows";
    const ZTDeviceModelPtr found = serverAnswers();
    ASSERT_TRUE(found);
    ASSERT_TRUE(ZTWaitUntil([&] { return cellAt(0) != nullptr; }));
    MVFindDeviceCell *cell = cellAt(0);
    EXPECT_EQ(cell->IDLabel()->text(), serverID);
    EXPECT_EQ(cell->IPLabel()->text(), kHost);
    EXPECT_FALSE(cell->addButton()->isHidden());
    EXPECT_TRUE(cell->addedLabel()->isHidden());

    QTest::mouseClick(cell->addButton(), Qt::LeftButton);
    ASSERT_TRUE(find->verifyPanel());
    MVVerifyDeviceViewController *panel = find->verifyPanel()->verifyDeviceViewController();
    // The confirm button stays disabled until both the account field and the password field hold
    // text.
    EXPECT_FALSE(panel->confirmButton()->isEnabled());
    type(panel->accountTextField(), QStringLiteral("admin"));
    type(panel->passwordTextField(), QStringLiteral("wrong"));
    ASSERT_TRUE(panel->confirmButton()->isEnabled());
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    // A refused login shows up as text in the panel's error label. After it the panel stays open,
    // grows taller than its base height to fit the message, and the button stops loading.
    ASSERT_TRUE(ZTWaitUntil([&] { return !panel->errorMessageLabel()->text().isEmpty(); }));
    EXPECT_TRUE(find->verifyPanel()) << "a failure keeps the panel open";
    EXPECT_GT(find->verifyPanel()->height(), MVVerifyDeviceViewController::kHeight);
    EXPECT_FALSE(panel->confirmButton()->isLoading());
    EXPECT_FALSE(found->isAdded());

    // Editing removes the failure text; the right password adds the server.
    type(panel->passwordTextField(), QStringLiteral("secret"));
    EXPECT_TRUE(panel->errorMessageLabel()->text().isEmpty());
    // Pressing Return in the password field confirms just as the button does.
    QTest::keyClick(panel->passwordTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(ZTWaitUntil([&] { return !find->verifyPanel(); }));
    EXPECT_TRUE(found->isAdded());
    // The stored value must equal the MD5 digest that kDigest builds, not the typed text.
    EXPECT_EQ(session.stored(serverID, "userPassword").toString(), kDigest) << "only the digest is stored";
    ASSERT_TRUE(ZTWaitUntil([&] { return cellAt(0) && !cellAt(0)->addedLabel()->isHidden(); }));
    // A progress HUD over the find page is expected once the add has gone through.
    EXPECT_TRUE(KKProgressHUD::HUDForView(find));
    ASSERT_NO_FATAL_FAILURE(expectInboxShownAndHidden(window));
    EXPECT_FALSE(manager->findDeviceEnabled());
}

// With no server answering, the find page reaches kNothingFound, and the fixture helper checks
// that the help view replaces the table.
TEST_F(MVAddDeviceWindowControllerTest, NothingFoundShowsHelpAndRefreshBringsTheListBack)
{
    expectNothingFoundShowsHelp(MVFindDeviceViewController::kNothingFound, find->noDeviceContainerView(),
                                find->tableView());
    EXPECT_TRUE(find->searchingContainerView()->isHidden()) << "no 'looking for servers' over 'none found'";

    // The help's button switches to the assign page like the segment does.
    QTest::mouseClick(find->useAssignButton(), Qt::LeftButton);
    // The help's button selects segment 1. That hides the find page, shows the assign page and
    // hides the refresh button.
    EXPECT_EQ(window->segmentedControl()->selectedSegment(), 1);
    EXPECT_TRUE(find->isHidden());
    EXPECT_FALSE(assign->isHidden());
    EXPECT_TRUE(window->refreshButton()->isHidden());
    window->segmentedControl()->setSelectedSegment(0);
    // Going back is driven by calling actionTriggered after setting the segment, the way a click
    // on the control reaches the window.
    window->segmentedControl()->actionTriggered(window->segmentedControl());
    EXPECT_FALSE(find->isHidden());
    EXPECT_FALSE(window->refreshButton()->isHidden());

    // Refresh empties the found list at once and moves the status away from kNothingFound. The
    // table and the searching view then show again in place of the help.
    QTest::mouseClick(window->refreshButton(), Qt::LeftButton);
    EXPECT_TRUE(manager->foundDevicesList().isEmpty());
    ASSERT_TRUE(ZTWaitUntil([&] { return manager->findDeviceStatus() != MVFindDeviceViewController::kNothingFound; }));
    EXPECT_TRUE(find->noDeviceContainerView()->isHidden());
    EXPECT_FALSE(find->tableView()->isHidden());
    EXPECT_FALSE(find->searchingContainerView()->isHidden());
    // An answer that comes after the refresh still lands in the table as its first row.
    serverAnswers();
    ASSERT_TRUE(ZTWaitUntil([&] { return cellAt(0) != nullptr; }));
}

// After a stranger floods discovery, refresh leaves the table empty. A real server that answers
// afterwards still appears as the first row, with its own ID.
TEST_F(MVAddDeviceWindowControllerTest, RefreshAfterAFloodStillListsANewServer)
{
    ASSERT_NO_FATAL_FAILURE(strangerFloodsDiscovery());
    QTest::mouseClick(window->refreshButton(), Qt::LeftButton);
    EXPECT_FALSE(cellAt(0));
    ASSERT_TRUE(serverAnswers());
    ASSERT_TRUE(ZTWaitUntil([&] { return cellAt(0) != nullptr; }));
    EXPECT_EQ(cellAt(0)->IDLabel()->text(), serverID);
}

// close() hides the window without leaving it in a closing state, drops the found list and stops
// discovery. Showing the window again restarts discovery.
TEST_F(MVAddDeviceWindowControllerTest, TheCloseButtonHidesAndStopsDiscovery)
{
    serverAnswers();
    window->close();
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(window->isClosing());
    EXPECT_TRUE(manager->foundDevicesList().isEmpty());
    EXPECT_FALSE(manager->findDeviceEnabled());
    window->showWindow();
    EXPECT_TRUE(manager->findDeviceEnabled());
}

// The assign page must refuse a login with an empty server ID and send nothing. It then accepts
// host:port and adds the server. A second add of the same server is reported as already added.
TEST_F(MVAddDeviceWindowControllerTest, AssignRefusesAnEmptyIDAndAddsByAddressOnce)
{
    QTest::mouseClick(window->segmentedControl()->itemAtIndex(1), Qt::LeftButton);
    ASSERT_FALSE(assign->isHidden());
    EXPECT_FALSE(assign->confirmButton()->isEnabled());
    type(assign->accountTextField(), QStringLiteral("admin"));
    type(assign->passwordTextField(), QStringLiteral("secret"));
    ASSERT_TRUE(assign->confirmButton()->isEnabled());
    // Requests are counted before the click, so the later comparison proves that the refusal sent
    // nothing to the server.
    const int before = loginsSeen();
    QTest::mouseClick(assign->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTWaitUntil([] { return ZTAlertCenter::shared().count() > 0; }));
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_device_permission_verify_failed")));
    ZTAlertCenter::shared().answerTop(true);
    // A short pause gives any stray request time to arrive before the count is compared.
    QTest::qWait(50);
    EXPECT_EQ(loginsSeen(), before) << "nothing sent";

    // The address is the loopback host followed by a colon and the server's service port base, in
    // the form a user would type it.
    const QString address = QStringLiteral("%1:%2").arg(kHost).arg(server.servicePortBase());
    type(assign->idTextField(), address);
    QTest::keyClick(assign->idTextField()->textField(), Qt::Key_Return);
    // Success shows up as the manager's device map gaining the server's ID.
    ASSERT_TRUE(ZTWaitUntil([&] { return manager->devicesMap().contains(serverID); }));
    EXPECT_GT(loginsSeen(), before);
    EXPECT_EQ(assign->idTextField()->text(), address);
    // After a successful add the typed address stays in the ID field, but the password field is
    // cleared.
    EXPECT_TRUE(assign->passwordTextField()->text().isEmpty()) << "no password stays in the form";
    EXPECT_EQ(session.stored(serverID, "userPassword").toString(), kDigest);
    ASSERT_NO_FATAL_FAILURE(expectInboxShownAndHidden(window));

    window->showWindow();
    type(assign->passwordTextField(), QStringLiteral("secret"));
    // Calling confirmButtonClick directly repeats the add with the same address and password. It
    // must bring up the already-added alert, and the button must leave its loading state.
    assign->confirmButtonClick();
    ASSERT_TRUE(ZTWaitUntil([] { return ZTAlertCenter::shared().count() > 0; }));
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_this_device_has_been_added")));
    EXPECT_FALSE(assign->confirmButton()->isLoading());
}

// infoFromText upper-cases a plain ID but leaves IPv4 addresses, host:port, host names and IPv6
// addresses, with or without a zone or brackets, exactly as typed. A zone suffix keeps its case
// too.
TEST(MVAssignDeviceInfoTest, OnlyAServerIDIsUpperCased)
{
    const struct
    {
        const char *typed;
        const char *sent;
    } cases[] = {
        {"00a1b2c3", "00A1B2C3"},
        {"192.168.1.20", "192.168.1.20"},
        {"192.168.1.20:3001", "192.168.1.20:3001"},
        {"fax.example.org", "fax.example.org"},
        {"fe80::1%eth0", "fe80::1%eth0"},
        {"[fe80::a%En0]:3001", "[fe80::a%En0]:3001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MVAssignDeviceViewController::infoFromText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.sent));
}

} // namespace
