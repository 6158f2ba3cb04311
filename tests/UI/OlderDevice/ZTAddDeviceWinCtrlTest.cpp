/*
 * Tests the add-device window against the fixture's fake fax server: the discovery tab that lists
 * answering servers, the manual tab whose ID, account and password form verifies and adds a
 * server, the form's contrast in both appearances, and what closing keeps or empties. Every
 * fixture test gets a freshly made and shown window; tests drive it through its own slots or
 * simulated clicks and keys, and wait for the server's asynchronous answers with ZTWaitUntil. A
 * last test checks the find-device cell's layout frames as plain arithmetic, with no window.
 */
#include "Device/Older/ZTAddDeviceWinCtrl.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Table/ZTTableView.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "Device/Add/MVAddDeviceNotifications.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/Older/ZTFindDeviceCell.h"
#include "Device/ZTVerifyingDeviceView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "ZTOlderDeviceFixture.h"
#include "support/Widgets/ZTShownContrast.h"

#include <QLineEdit>

namespace {

// Each test builds one window after the fixture has started, so discovery is already running when
// the test body begins, as the first test expects.
class ZTAddDeviceWinCtrlTest : public ZTOlderDeviceFixture
{
protected:
    void SetUp() override
    {
        ZTOlderDeviceFixture::SetUp();
        start();
        window = KKMake<ZTAddDeviceWinCtrl>();
        window->showWindow();
    }
    void TearDown() override
    {
        // The window goes before the fixture's own teardown, while the manager and server it was
        // built against still exist.
        delete window;
        ZTOlderDeviceFixture::TearDown();
    }

    // Returns nullptr while the row has no cell yet, or if its cell is of another class; tests use
    // that null as "nothing listed".
    ZTFindDeviceCell *cellAt(int row)
    {
        return qobject_cast<ZTFindDeviceCell *>(
            window->findTableView()->cellForRowAtIndexPath(KKIndexPathForRow(row, 0)));
    }
    // Segment 0 is the discovery list and 1 the manual form. Setting the segment is followed by
    // selectorClicked so that the views switch as they would on a real click.
    void chooseTab(int segment)
    {
        window->typeSelector()->setSelectedSegment(segment);
        window->selectorClicked();
    }
    // Switches to the form tab first; the fields are typed in order, ID, then account, then
    // password.
    void fillForm(const QString &id, const QString &account, const QString &password)
    {
        chooseTab(1);
        type(window->deviceIDTextField(), id);
        type(window->deviceAccountTextField(), account);
        type(window->devicePwdTextField(), password);
    }
    // The ID field also takes "host:port". Built from the fixture host and the server's service
    // port base, it makes verification reach the fake server.
    QString address() const { return QStringLiteral("%1:%2").arg(kHost).arg(server.servicePortBase()); }

    ZTAddDeviceWinCtrl *window = nullptr;
};

TEST_F(ZTAddDeviceWinCtrlTest, AServerIsAddedByAddressEndToEnd)
{
    EXPECT_TRUE(manager->findDeviceEnabled()) << "discovery runs while the window shows";
    fillForm(address(), QStringLiteral("admin"), QStringLiteral("secret"));
    ASSERT_TRUE(window->assignVerifyingButton()->isEnabled());
    // Return in the password field starts verification the same way the Verify button does.
    QTest::keyClick(window->devicePwdTextField()->textField(), Qt::Key_Return);
    EXPECT_TRUE(window->waitAlert()) << "the wait overlay covers the window";
    // Exactly one entry is awaited: a second stored device would mean the request was sent twice.
    ASSERT_TRUE(ZTWaitUntil([&] { return manager->devicesList().size() == 1; }));
    const ZTDeviceModelPtr added = manager->devicesList().first();
    EXPECT_EQ(added->hexID().toUpper(), serverID.toUpper());
    EXPECT_EQ(session.stored(added->hexID(), QStringLiteral("userPassword")).toString(),
              ZTString::ztMD5(QStringLiteral("secret")))
        << "only the digest is stored";
    EXPECT_TRUE(window->devicePwdTextField()->text().isEmpty()) << "the form keeps no password";
    // Right after the add, the success mark is on screen and the inbox has not been shown yet; the
    // helper then checks that it is shown and hidden again.
    EXPECT_EQ(inboxShown, 0) << "the success mark shows first";
    ASSERT_NO_FATAL_FAILURE(expectInboxShownAndHidden(window));
    EXPECT_FALSE(window->isClosing()) << "the same window serves the next request";
    // A finished add stops discovery even though the window stays open.
    EXPECT_FALSE(manager->findDeviceEnabled());
}

TEST_F(ZTAddDeviceWinCtrlTest, AWrongPasswordIsRefusedAndTheFormKeepsItsTexts)
{
    fillForm(address(), QStringLiteral("admin"), QStringLiteral("wrong"));
    window->verifyingButtonClicked();
    // The refusal arrives as an alert carrying the text of status 9.
    ASSERT_TRUE(waitForAlertText(ZTDeviceModel::stringFromStatus(9)));
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_TRUE(manager->devicesList().isEmpty()) << "nothing stored";
    // Anything the answered alert queued for deletion is removed first, so the overlay check sees
    // the state after the alert.
    flushDeletes();
    EXPECT_FALSE(window->waitAlert());
    EXPECT_EQ(window->deviceIDTextField()->text(), address());
    EXPECT_EQ(window->devicePwdTextField()->text(), QStringLiteral("wrong"));
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(inboxShown, 0);
}

TEST_F(ZTAddDeviceWinCtrlTest, VerifyNeedsAllThreeFieldsAndTabCyclesThem)
{
    chooseTab(1);
    const struct
    {
        const char *id;
        const char *account;
        const char *password;
        bool enabled;
    } cases[] = {{"", "admin", "secret", false},
                 {"00A1B2C3", "", "secret", false},
                 {"00A1B2C3", "admin", "", false},
                 {"00A1B2C3", "admin", "secret", true}};
    for (const auto &c : cases) {
        window->deviceIDTextField()->setText(QString::fromLatin1(c.id));
        window->deviceAccountTextField()->setText(QString::fromLatin1(c.account));
        window->devicePwdTextField()->setText(QString::fromLatin1(c.password));
        // setText alone is not relied on to update the button, so the change handler is called by
        // hand after all three fields are set.
        window->textFieldDidChange(window->deviceIDTextField());
        EXPECT_EQ(window->assignVerifyingButton()->isEnabled(), c.enabled) << c.id << c.account << c.password;
    }
    // Return with a disabled button sends nothing.
    window->devicePwdTextField()->setText(QString());
    window->textFieldDidChange(window->devicePwdTextField());
    // The request count before Return; an unchanged count proves nothing was sent.
    const qsizetype before = server.requests().size();
    window->textFieldReturn();
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(server.requests().size(), before);
    // An empty field reaching Verify gets the permission message.
    window->verifyingButtonClicked();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(ZTAlertCenter::shared().topText(),
              ZTLocalizedString(QStringLiteral("tips_device_permission_verify_failed")));
    ZTAlertCenter::shared().answerTop(true);

    auto focused = [&](ZTTextField *field) { return window->focusWidget() == field->textField(); };
    ZTTextField *id = window->deviceIDTextField();
    ZTTextField *account = window->deviceAccountTextField();
    ZTTextField *password = window->devicePwdTextField();
    // True means the window handled the Tab itself. Focus then moves ID → account → password and
    // wraps back to ID.
    EXPECT_TRUE(window->textFieldShouldInsertTab(id));
    EXPECT_TRUE(focused(account));
    window->textFieldShouldInsertTab(account);
    EXPECT_TRUE(focused(password));
    window->textFieldShouldInsertTab(password);
    EXPECT_TRUE(focused(id));
}

TEST_F(ZTAddDeviceWinCtrlTest, TheFormsPlaceholdersAndFocusRingReadInBothAppearances)
{
    // The three fields' placeholders are their only labels: 4.5:1 on their
    // fill; the field being typed in shows a ring of 3:1 against the form.
    chooseTab(1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        // Lets queued appearance-change events reach the widgets before their colours are
        // measured.
        QTest::qWait(0);
        const char *appearance = style == KKAppearanceManager::Dark ? " in dark" : " in light";
        // The password field is a ZTSecureTextField; the cast gives the braced list a single
        // element type.
        for (ZTTextField *field : {window->deviceIDTextField(), window->deviceAccountTextField(),
                                   static_cast<ZTTextField *>(window->devicePwdTextField())}) {
            SCOPED_TRACE(field->placeholder().toStdString() + appearance);
            // The placeholder only shows while the field is empty, so a non-empty field would make
            // the contrast measurement meaningless.
            ASSERT_TRUE(field->text().isEmpty());
            field->textField()->setFocus(Qt::TabFocusReason);
            QTest::qWait(0);
            ASSERT_TRUE(field->isEditing());
            EXPECT_GE(ZTPlaceholderContrast(field->textField()), 4.5) << "the placeholder";
            EXPECT_GE(ZTEdgeContrast(field), 3.0) << "the ring";
        }
    }
    // Drops the forced style so later tests run in the default appearance.
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

TEST_F(ZTAddDeviceWinCtrlTest, TabsSwitchTheRefreshButtonAndTheFocus)
{
    EXPECT_FALSE(window->findView()->isHidden());
    EXPECT_TRUE(window->assignView()->isHidden());
    chooseTab(1);
    EXPECT_TRUE(window->findView()->isHidden());
    EXPECT_FALSE(window->assignView()->isHidden());
    EXPECT_TRUE(window->refreshButton()->isHidden());
    // Switching to the form puts the keyboard focus in the ID field; switching back takes it out.
    EXPECT_EQ(window->focusWidget(), window->deviceIDTextField()->textField());
    chooseTab(0);
    EXPECT_FALSE(window->findView()->isHidden());
    EXPECT_FALSE(window->refreshButton()->isHidden());
    EXPECT_NE(window->focusWidget(), window->deviceIDTextField()->textField());
}

TEST_F(ZTAddDeviceWinCtrlTest, AFoundServerIsAddedThroughTheAccountPrompt)
{
    const ZTDeviceModelPtr found = serverAnswers();
    ASSERT_TRUE(found);
    // Discovery answers asynchronously, so the row is awaited before its labels are read.
    ASSERT_TRUE(ZTWaitUntil([&] { return cellAt(0) != nullptr; }));
    ZTFindDeviceCell *cell = cellAt(0);
    EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("Front Desk"));
    EXPECT_EQ(cell->IDLabel()->text(), serverID);
    EXPECT_EQ(cell->IPLabel()->text(), kHost);
    EXPECT_TRUE(cell->addButton()->isEnabled());
    EXPECT_EQ(cell->addButton()->title(), ZTLocalizedString(QStringLiteral("action_add")));

    // Cancel leaves everything as it was.
    QTest::mouseClick(cell->addButton(), Qt::LeftButton);
    ASSERT_TRUE(window->accountPrompt());
    window->accountPrompt()->cancel();
    // Deferred deletions are flushed so the cancelled prompt is really gone when it is checked.
    flushDeletes();
    EXPECT_FALSE(window->accountPrompt());
    EXPECT_FALSE(found->isAdded());

    QTest::mouseClick(cellAt(0)->addButton(), Qt::LeftButton);
    ZTVerifyingDeviceView *prompt = window->accountPrompt();
    ASSERT_TRUE(prompt);
    type(prompt->accountTextField(), QStringLiteral("admin"));
    type(prompt->passwordTextField(), QStringLiteral("secret"));
    prompt->ok();
    ASSERT_TRUE(ZTWaitUntil([&] { return found->isAdded(); }));
    // Once the add succeeds, the row's button is disabled and retitled "added".
    ASSERT_TRUE(ZTWaitUntil([&] { return cellAt(0) && !cellAt(0)->addButton()->isEnabled(); }));
    EXPECT_EQ(cellAt(0)->addButton()->title(), ZTLocalizedString(QStringLiteral("action_added")));
    ASSERT_NO_FATAL_FAILURE(expectInboxShownAndHidden(window));

    // An added server's request is ignored.
    flushDeletes();
    // A repeated add request for an already added server opens no prompt.
    ZTObject::postNotificationName(kZTAddFindDeviceNotification, QVariant::fromValue(found));
    EXPECT_FALSE(window->accountPrompt());
}

TEST_F(ZTAddDeviceWinCtrlTest, NothingFoundShowsTheHelpPanelAndRefreshEmptiesTheList)
{
    expectNothingFoundShowsHelp(ZTAddDeviceWinCtrl::kNothingFound, window->noDeviceFoundView(), window->findTableView());
    // A status of 2 followed by a list-updated notice hides the help panel and shows the table
    // again.
    manager->setFindDeviceStatus(2);
    ZTObject::postNotificationName(kZTFindDevicesListUpdatedNotification);
    EXPECT_TRUE(window->noDeviceFoundView()->isHidden());
    EXPECT_FALSE(window->findTableView()->isHidden());

    QTest::mouseClick(window->refreshButton(), Qt::LeftButton);
    // Refresh empties the found list at once, before any server answers again.
    EXPECT_TRUE(manager->foundDevicesList().isEmpty());
    EXPECT_FALSE(cellAt(0));
    serverAnswers();
    ASSERT_TRUE(ZTWaitUntil([&] { return cellAt(0) != nullptr; }));
}

TEST_F(ZTAddDeviceWinCtrlTest, RefreshAfterAFloodStillListsANewServer)
{
    // After the flood, refresh must still clear the list, and a real server's answer must still
    // produce a row.
    ASSERT_NO_FATAL_FAILURE(strangerFloodsDiscovery());
    QTest::mouseClick(window->refreshButton(), Qt::LeftButton);
    EXPECT_FALSE(cellAt(0));
    ASSERT_TRUE(serverAnswers());
    ASSERT_TRUE(ZTWaitUntil([&] { return cellAt(0) != nullptr; }));
}

TEST_F(ZTAddDeviceWinCtrlTest, TheCloseButtonHidesEmptiesAndStopsDiscovery)
{
    serverAnswers();
    chooseTab(1);
    // close() only hides the window: it is not marked as closing, the found list is emptied and
    // discovery stops.
    window->close();
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(window->isClosing());
    EXPECT_TRUE(manager->foundDevicesList().isEmpty());
    EXPECT_FALSE(manager->findDeviceEnabled());
    window->showWindow();
    EXPECT_TRUE(manager->findDeviceEnabled());
    // The tab chosen before closing is restored when the window is shown again.
    EXPECT_EQ(window->typeSelector()->selectedSegment(), 1) << "the tab chosen last stays";
}

TEST(ZTFindDeviceCellLayout, TheButtonSitsRightAndTheTextsStopBeforeIt)
{
    // At 560×70 with a 60-wide button: the button sits at x 480 (560−20−60) and y 22 ((70−25)/2
    // rounded down). The name runs from 20 to 480 (width 460). The second line alternates labels
    // of width 25 and values, with gaps of 7 and 8, so the last value ends at 182+298 = 480, the
    // button's left edge.
    const QList<QRect> frames = ZTFindDeviceCell::layoutFrames(QSize(560, 70), 60);
    const QList<QRect> expected{{480, 22, 60, 25}, {20, 14, 460, 20}, {20, 39, 25, 18},
                                {52, 39, 90, 18},  {150, 39, 25, 18}, {182, 39, 298, 18}};
    EXPECT_EQ(frames, expected);
}

} // namespace
