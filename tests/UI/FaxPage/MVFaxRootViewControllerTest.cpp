/*
 * Tests for the fax page. MVFaxRootViewControllerTest builds an MVFaxRootViewController over a
 * stored-fax fixture with a test server. A test-owned clock drives the half-second guards, a
 * recording backend captures desktop notices, and a switchable flag says whether the page's window
 * is in front. Tests drive the page through posted notifications and its MVFaxPageActions, and
 * they answer alerts by hand through ZTAlertCenter. MVFaxPageWithFaxManagerTest instead runs a
 * real ZTFaxManager whose sessions never finish, with two servers and four received faxes, so the
 * filter and the manager's announcements can be checked end to end. Some tests repeat checks on
 * the older ZTFaxViewController.
 */
#include "FaxList/MVFaxListBaseViewController.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/ZTViewFaxModel.h"
#include "FaxPage/MVFavoriteRootViewController.h"
#include "FaxPage/MVFaxPageActions.h"
#include "FaxPage/MVFaxRootViewController.h"
#include "FaxPage/ZTFaxViewController.h"
#include "FaxList/ZTFaxBoxView.h"
#include "FaxViewer/ZTFaxViewerViewController.h"
#include "Base/ZTViewButton.h"
#include "Appearance/KKAppearanceManager.h"
#include "support/ZTContrastRatio.h"
#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/MVSplitFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerWinCtrl.h"
#include "FaxViewer/ZTImageViewer.h"
#include "UI/FaxViewer/ZTFaxViewerTestPages.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Alert/ZTSelectorAlert.h"
#include "Base/ZTButton.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Sheet/MVPickerPanel.h"
#include "Base/Sheet/MVPickerViewController.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/Sheet/MVTextInputViewController.h"
#include "FaxList/MVFaxDeviceToggleContol.h"
#include "FaxList/MVFaxDeviceToggleViewController.h"
#include "FaxList/MVFaxProgressIndicator.h"
#include "Table/KKSimpleTableView.h"

#include "Base/KKTemplateView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Foundation/ZTRecordingNotificationBackend.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/User/ZTUserModel.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Service/Manager/ZTFaxManager.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/FaxServer/ZTFaxTestStoredFaxFixture.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds an inbox-created fax in memory, with the given type, status and DBID, without inserting
// it. It serves only as a notification payload.
ZTFaxModelPtr faxOf(quint64 type, qint32 status, qint64 DBID)
{
    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    fax->setType(type);
    fax->setStatus(status);
    fax->setDBID(DBID);
    return fax;
}

} // namespace

class MVFaxRootViewControllerTest : public ZTFaxTestStoredFaxFixture
{
protected:
    // The guards and clock are set before the page is built, so the page's actions use the test
    // clock from the start. Any automatic alert answer is cleared, so alerts stay open until a
    // test answers them.
    void SetUp() override
    {
        ZTFaxTestStoredFaxFixture::SetUp();
        MVFaxPageActions::resetGuards();
        // The lambda reads the member on each call, so tests move time by adding to clock.
        MVFaxPageActions::setClock([this] { return clock; });
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        notices = std::make_shared<ZTRecordingNotificationBackend>();
        ZTNotificationCenter::center().setBackend(notices);
        ZTNotificationCenter::center().setIsDisplayAnyway(true);
        page = KKMake<MVFaxRootViewController>();
        // The page asks the lambda each time, so tests switch between front and behind by setting
        // mainWindow.
        page->setIsMainWindow([this] { return mainWindow; });
        page->resize(1000, 700);
        page->show();
    }

    void TearDown() override
    {
        // The page is deleted before the alerts are drained and the shared centres are reset.
        delete page;
        // Answers each remaining alert with "no" until answerTop reports that none is left.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        ZTNotificationCenter::center().setBackend(nullptr);
        ZTNotificationCenter::center().setIsDisplayAnyway(false);
        // Restores the default clock, so later tests are not tied to this fixture's time.
        MVFaxPageActions::setClock({});
        ZTFaxTestStoredFaxFixture::TearDown();
    }

    // Waits up to five seconds for at least one alert to appear.
    bool waitForAlert() { return QTest::qWaitFor([] { return ZTAlertCenter::shared().count() > 0; }, 5000); }

    // Seconds as the guards see them. The tests step it by 0.2 to 1.
    double clock = 1000;
    bool mainWindow = true;
    std::shared_ptr<ZTRecordingNotificationBackend> notices;
    MVFaxRootViewController *page = nullptr;
};

// The empty state follows the server list: no servers hides the fax container and shows the
// add-server view. Restoring a server brings the lists back on the same box (Outbox) that was
// shown before.
TEST_F(MVFaxRootViewControllerTest, TheEmptyStateFollowsTheServerListAndKeepsTheShownList)
{
    EXPECT_FALSE(page->faxContainerView()->isHidden());
    EXPECT_TRUE(page->emptyDevicesContainerView()->isHidden());
    page->setDisplayType(MVFaxRootViewController::Outbox);

    devices->list.clear();
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_TRUE(page->faxContainerView()->isHidden());
    EXPECT_FALSE(page->emptyDevicesContainerView()->isHidden());

    QStringList asked;
    // The observer is cancelled right after the click, so the lambda never runs once the local
    // list is gone.
    ZTObject::observeNotification(this, QStringLiteral("kZTShowAddDeviceWindowNotification"),
                                  [&](const ZTNotification &n) { asked << n.name; });
    QTest::mouseClick(page->addDeviceButton(), Qt::LeftButton);
    EXPECT_EQ(asked.size(), 1);
    ZTObject::cancelObserveNotifications(this);

    devices->list << device;
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_FALSE(page->faxContainerView()->isHidden());
    EXPECT_TRUE(page->emptyDevicesContainerView()->isHidden());
    EXPECT_EQ(page->displayType(), MVFaxRootViewController::Outbox);
}

// For each segment, only its list is visible. The progress indicator shows on segment 0 alone, and
// the clear-deleted button on segment 2 alone.
TEST_F(MVFaxRootViewControllerTest, EachSegmentShowsItsListAndItsButtons)
{
    const struct
    {
        int segment;
        bool sync, clear;
    } cases[] = {{1, false, false}, {2, false, true}, {0, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.segment);
        page->segmentedControl()->setSelectedSegment(c.segment);
        // The segment is set first and then the click handler is called, as a user's click would
        // do.
        page->segmentedControlClick();
        EXPECT_EQ(page->displayType(), unsigned(c.segment));
        for (unsigned type = 0; type < 3; ++type)
            EXPECT_EQ(page->listAt(type)->isVisible(), type == unsigned(c.segment)) << type;
        EXPECT_EQ(page->displayedFaxViewController(), page->listAt(c.segment));
        EXPECT_EQ(page->progressIndicator()->isVisible(), c.sync);
        EXPECT_EQ(page->clearDeletedFaxButton()->isVisible(), c.clear);
    }
}

TEST_F(MVFaxRootViewControllerTest, LeavingAListInMultiSelectModeEndsTheModeAndShowsTheToolbar)
{
    page->setDisplayType(MVFaxRootViewController::Outbox);
    MVFaxListBaseViewController *outbox = page->listAt(MVFaxRootViewController::Outbox);
    outbox->setMultipleSelecting(true);
    // Entering multi-select hides the page toolbar.
    page->faxListBaseViewControllerShowMultipleSelectingToolbar(outbox);
    EXPECT_TRUE(page->toolbar()->isHidden());

    // Switching boxes ends the outbox's multi-select mode, shows the toolbar again and brings back
    // the inbox's progress indicator.
    page->setDisplayType(MVFaxRootViewController::Inbox);
    EXPECT_FALSE(outbox->isMultipleSelecting());
    EXPECT_FALSE(page->toolbar()->isHidden());
    EXPECT_TRUE(page->progressIndicator()->isVisible());
}

// A notice is shown only when the main window is not already showing the list it concerns. An
// empty payload means several new faxes ("new_fax", id 0). A received fax gives "new_fax" with its
// DBID. A sent or failed fax gives the matching send type. A fax still sending, or a payload that
// is not a fax, gives none. For example, "one new, outbox in front" posts DBID 4 while the outbox
// is shown, so the result is "new_fax" with id 4.
TEST_F(MVFaxRootViewControllerTest, DesktopNoticesOnlyForWhatTheMainWindowDoesNotShow)
{
    const ZTFaxModelPtr received = faxOf(ZTFaxModel::TypeInbox, ZTFaxModel::StatusUnread, 4);
    const ZTFaxModelPtr sent = faxOf(ZTFaxModel::TypeOutbox, ZTFaxModel::StatusSent, 5);
    const ZTFaxModelPtr failed = faxOf(ZTFaxModel::TypeOutbox, ZTFaxModel::StatusFailed, 6);
    const ZTFaxModelPtr sending = faxOf(ZTFaxModel::TypeOutbox, ZTFaxModel::StatusSending, 7);
    const struct
    {
        const char *name;
        QVariant object;
        unsigned shown;
        bool main;
        const char *type; // null: no notice
        qint64 id;
    } cases[] = {
        {"several new, inbox in front", QVariant(), 0, true, nullptr, 0},
        {"several new, outbox in front", QVariant(), 1, true, "new_fax", 0},
        {"several new, inbox behind", QVariant(), 0, false, "new_fax", 0},
        {"one new, inbox in front", QVariant::fromValue(received), 0, true, nullptr, 0},
        {"one new, outbox in front", QVariant::fromValue(received), 1, true, "new_fax", 4},
        {"sent, outbox in front", QVariant::fromValue(sent), 1, true, nullptr, 0},
        {"failed, outbox in front", QVariant::fromValue(failed), 1, true, nullptr, 0},
        {"sent, inbox in front", QVariant::fromValue(sent), 0, true, "send_fax_successfully", 5},
        {"failed, outbox behind", QVariant::fromValue(failed), 1, false, "send_fax_failed", 6},
        {"still sending", QVariant::fromValue(sending), 0, true, nullptr, 0},
        {"something else", QVariant(42), 0, false, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Notices add up across cases, so each case compares against the count before it.
        const qsizetype before = notices->deliveredNotices().size();
        page->setDisplayType(c.shown);
        mainWindow = c.main;
        ZTObject::postNotificationName(QStringLiteral("kZTShowFaxNotificationAlert"), c.object);
        const QList<ZTDesktopNotice> delivered = notices->deliveredNotices();
        if (!c.type) {
            EXPECT_EQ(delivered.size(), before);
            continue;
        }
        ASSERT_EQ(delivered.size(), before + 1);
        EXPECT_EQ(delivered.last().userInfo.value("type").toString(), QString::fromLatin1(c.type));
        EXPECT_EQ(delivered.last().userInfo.value("id").toLongLong(), c.id);
        // Each notice offers the "view now" action.
        EXPECT_EQ(delivered.last().actionButtonTitle, ZTLocalizedString("text_view_now"));
    }
}

TEST_F(MVFaxRootViewControllerTest, ClickingAFailedSendNoticeShowsTheOutbox)
{
    page->setDisplayType(MVFaxRootViewController::Inbox);
    // A clicked failed-send notice switches to the outbox and keeps the segmented control on
    // segment 1.
    ZTObject::postNotificationName(kZTClickedNotification,
                                   QVariantMap{{"type", "send_fax_failed"}, {"id", qint64(6)}});
    EXPECT_EQ(page->displayType(), unsigned(MVFaxRootViewController::Outbox));
    EXPECT_EQ(page->segmentedControl()->selectedSegment(), 1);

    ZTObject::postNotificationName(kZTClickedNotification, QVariantMap{{"type", "new_fax"}, {"id", qint64(4)}});
    EXPECT_EQ(page->displayType(), unsigned(MVFaxRootViewController::Inbox));

    // An unknown type leaves the shown box unchanged.
    ZTObject::postNotificationName(kZTClickedNotification, QVariantMap{{"type", "other"}});
    EXPECT_EQ(page->displayType(), unsigned(MVFaxRootViewController::Inbox));
}

TEST_F(MVFaxRootViewControllerTest, AClickedNoticeBringsBackAMinimisedWindow)
{
    // Even with the window not counted as in front, a click restores it from minimised.
    mainWindow = false; // a minimised window is not the one in front
    QWidget *window = page->window();
    window->show();
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    ZTObject::postNotificationName(kZTClickedNotification, QVariantMap{{"type", "new_fax"}, {"id", qint64(4)}});
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

// A request to show the outbox for a server ID always shows the outbox. It also selects that
// server, but only when not all servers are selected.
TEST_F(MVFaxRootViewControllerTest, ASendThroughAnotherServerSelectsItUnlessAllAreSelected)
{
    auto second = std::make_shared<ZTDeviceModel>();
    second->setHexID(QStringLiteral("00B0"));
    devices->list << second;

    devices->selectedAll = true;
    ZTObject::postNotificationName(QStringLiteral("kZTDisplayOutboxNotification"), QStringLiteral("00B0"));
    EXPECT_EQ(page->displayType(), unsigned(MVFaxRootViewController::Outbox));
    EXPECT_TRUE(devices->selectedDevices.isEmpty());

    page->setDisplayType(MVFaxRootViewController::Inbox);
    devices->selectedAll = false;
    ZTObject::postNotificationName(QStringLiteral("kZTDisplayOutboxNotification"), QStringLiteral("00B0"));
    EXPECT_EQ(page->displayType(), unsigned(MVFaxRootViewController::Outbox));
    ASSERT_EQ(devices->selectedDevices.size(), 1);
    EXPECT_EQ(devices->selectedDevices.first(), second);

    // No server with that ID: only the outbox is shown.
    ZTObject::postNotificationName(QStringLiteral("kZTDisplayOutboxNotification"), QStringLiteral("FFFF"));
    // An unknown ID leaves the earlier selection of one server as it was.
    EXPECT_EQ(devices->selectedDevices.size(), 1);
}

// The clock starts at 1000. The request at 1000.4 is dropped. The one at 1000.6 passes, because it
// is more than half a second after the last request shown, not the last one made. Requests for the
// inbox go only to the fax page's actions.
TEST_F(MVFaxRootViewControllerTest, ARepeatedViewRequestWithinHalfASecondIsDropped)
{
    auto *favourites = KKMake<MVFavoriteRootViewController>();
    QSignalSpy pageShown(page->actions(), &MVFaxPageActions::faxShown);
    QSignalSpy favouritesShown(favourites->actions(), &MVFaxPageActions::faxShown);
    const ZTFaxModelPtr first = storedInbox(1, ZTFaxModel::StatusRead);
    const ZTFaxModelPtr second = storedInbox(2, ZTFaxModel::StatusRead);

    ZTViewFaxModel::viewFax(first, ZTFaxManager::ListInbox, 0);
    clock += 0.4;
    ZTViewFaxModel::viewFax(second, ZTFaxManager::ListInbox, 0);
    ASSERT_EQ(pageShown.count(), 1);
    EXPECT_EQ(pageShown.at(0).at(0).value<ZTFaxModelPtr>(), first);
    clock += 0.2;
    ZTViewFaxModel::viewFax(second, ZTFaxManager::ListInbox, 1);
    ASSERT_EQ(pageShown.count(), 2);
    // The second signal argument carries the index passed to viewFax, here 1.
    EXPECT_EQ(pageShown.at(1).at(1).toInt(), 1);
    EXPECT_EQ(favouritesShown.count(), 0);

    // A favourites request is the favourites page's alone.
    clock += 1;
    // One second on, no guard applies, and a favourites request reaches only the favourites page.
    ZTViewFaxModel::viewFax(first, ZTFaxManager::ListFavorite, 0);
    EXPECT_EQ(pageShown.count(), 2);
    EXPECT_EQ(favouritesShown.count(), 1);
    delete favourites;
}

// Deleting asks for confirmation. After "yes", the server recycles task 12, the fax is marked
// deleted and the viewer showing it hides, with no alert left behind.
TEST_F(MVFaxRootViewControllerTest, DeletingOnTheServerClosesTheViewer)
{
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    // Makes task 12 known to the test server, so the server-side delete can succeed.
    serverTask(12);
    page->faxViewerController()->showFax(fax, 0, false);
    ZTObject::postNotificationName(kZTAskDeleteFaxNotification, QVariant::fromValue(fax));
    ASSERT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("tips_are_you_sure_to_delete_this_fax"));
    ZTAlertCenter::shared().answerTop(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fax->isDeleted(); }, 5000));
    EXPECT_TRUE(commands.recycled.contains(12));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->faxViewerController()->isHidden(); }, 2000));
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
}

TEST_F(MVFaxRootViewControllerTest, AnUnreachableServerLeadsToTheOfflineQuestion)
{
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    // With the server closed, deleting ends in the offline question. Answering "no" keeps the fax.
    server.close();
    page->actions()->deleteFax(fax);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return ZTAlertCenter::shared().topText() == ZTLocalizedString("IDS_DELETE_FAX_WHEN_OFFLINE_WARNING"); },
        8000));
    ZTAlertCenter::shared().answerTop(false);
    EXPECT_FALSE(fax->isDeleted());

    // Asking directly and answering "yes" marks the fax deleted in memory and in its stored row.
    page->actions()->askOfflineDeleteFax(fax);
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_TRUE(fax->isDeleted());
    EXPECT_EQ(storedRow(fax->DBID()).value("isDeleted"), "1");
}

// A fax still sending is refused with the session's command-failed message rather than the offline
// question. It stays undeleted, both in memory and in the database.
TEST_F(MVFaxRootViewControllerTest, AFaxBeingSentIsRefusedAndNeverReachesTheRecycleBin)
{
    const ZTFaxModelPtr fax = storedOutbox(20, ZTFaxModel::StatusSending);
    page->actions()->deleteFax(fax);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
    EXPECT_NE(ZTAlertCenter::shared().topText(), ZTLocalizedString("IDS_DELETE_FAX_WHEN_OFFLINE_WARNING"));
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_FALSE(fax->isDeleted());
    EXPECT_EQ(storedRow(fax->DBID()).value("isDeleted"), "0");
}

TEST_F(MVFaxRootViewControllerTest, ARemarkTheServerRefusesKeepsTheSheetWithTheReason)
{
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    server.close();
    // Opens the remarks sheet as a child of the page's window, where findChild looks for it.
    page->actions()->editFaxRemarks(fax);
    auto *panel = page->window()->findChild<MVTextInputPanel *>();
    ASSERT_TRUE(panel);
    MVTextInputViewController *input = panel->textInputViewController();
    EXPECT_EQ(input->titleLabel()->text(), ZTLocalizedString("action_add_remarks"));
    input->confirmButtonClick();
    // A failed save keeps the sheet open and shows the reason after the "failed to edit remarks:"
    // prefix. The fax's remarks stay empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !input->errorMessageLabel()->text().isEmpty(); }, 8000));
    EXPECT_TRUE(input->errorMessageLabel()->text().startsWith(ZTLocalizedString("tips_failed_edit_remarks") + ":"));
    EXPECT_TRUE(fax->remarks().isEmpty());
    input->cancelButtonClick();
}

// Names are returned in list order, whatever order the rows were given in. Out-of-range rows (5)
// are skipped and repeated rows appear once, so {5, 1, 1} yields only the name at row 1, and {2,
// 0} yields row 0's name then row 2's.
TEST(MVFaxPageActionsTest, DistributionNamesFollowTheRowOrder)
{
    const QStringList names{"admin", "bob", "carol"};
    const struct
    {
        QList<int> rows;
        QStringList chosen;
    } cases[] = {{{2, 0}, {"admin", "carol"}}, {{1}, {"bob"}}, {{5, 1, 1}, {"bob"}}, {{}, {}}};
    for (const auto &c : cases)
        EXPECT_EQ(MVFaxPageActions::chosenNames(names, c.rows), c.chosen);
}

// The picker lists the server's three users with none chosen. Choosing rows 2 then 0 sends the
// receivers in row order, and the picker then closes.
TEST_F(MVFaxRootViewControllerTest, DistributionSendsTheChosenServerUsersInRowOrder)
{
    ZTFaxTestServerAdmin admin{server};
    admin.users = {{"admin", {}}, {"bob", {}}, {"carol", {}}};
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    serverTask(12);
    ZTObject::postNotificationName(kZTFaxDistributeNotification, QVariant::fromValue(fax));
    // Guarded: the panel deletes itself once it closes.
    QPointer<MVPickerPanel> panel;
    // Polls for the picker, which appears only after the server's user list has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (panel = page->window()->findChild<MVPickerPanel *>()) != nullptr; }, 8000));
    MVPickerViewController *picker = panel->pickerViewController();
    ASSERT_EQ(picker->tableView()->count(), 3);
    EXPECT_EQ(picker->tableView()->item(1)->text(), "bob");
    EXPECT_TRUE(picker->selectedRows().isEmpty()) << "nothing chosen beforehand";
    picker->setRowSelected(2, true);
    picker->setRowSelected(0, true);
    picker->confirmButtonClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands.receivers.contains(12); }, 8000));
    EXPECT_EQ(commands.receivers.value(12), (QStringList{"admin", "carol"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel || !panel->isVisible(); }, 5000)) << "the picker closes";
}

// When the server refuses the distribution, the picker stays open with an error and no receivers
// are recorded. When the user list cannot be read at all, an alert appears instead of a picker.
TEST_F(MVFaxRootViewControllerTest, ARefusedDistributionKeepsThePickerAndAnUnreadUserListSaysWhy)
{
    ZTFaxTestServerAdmin admin{server};
    admin.users = {{"admin", {}}, {"bob", {}}};
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead); // the server knows no task 12
    page->actions()->distributeFax(fax);
    MVPickerPanel *panel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (panel = page->window()->findChild<MVPickerPanel *>()) != nullptr; }, 8000));
    MVPickerViewController *picker = panel->pickerViewController();
    picker->setRowSelected(1, true);
    // The server knows no task 12, so this confirm fails.
    picker->confirmButtonClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->errorMessageLabel()->text().isEmpty(); }, 8000));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(commands.receivers.contains(12));
    picker->cancelButtonClick();

    // The user list cannot be read: the session's message, and no picker.
    server.close();
    page->actions()->distributeFax(fax);
    ASSERT_TRUE(waitForAlert());
    EXPECT_FALSE(ZTAlertCenter::shared().topText().isEmpty());
}

// The older fax page hands a fax on through its own selector alert: opened
// loading, filled with the server's users, kept open while the server works.
TEST_F(MVFaxRootViewControllerTest, TheOlderPageDistributesThroughItsSelectorAlert)
{
    ZTFaxTestServerAdmin admin{server};
    admin.users = {{"admin", {}}, {"bob", {}}, {"carol", {}}};
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    serverTask(12);
    // The older page needs a parent window, which also becomes the parent that findChild searches
    // for the selector alert.
    QWidget window;
    window.resize(1000, 700);
    auto *older = KKMake<ZTFaxViewController>(&window);
    older->resize(1000, 700);
    window.show();

    older->distributeFax(fax);
    auto *alert = window.findChild<ZTSelectorAlert *>();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isLoading()) << "empty and loading while the users are read";
    // OK stays disabled while the alert is loading.
    EXPECT_FALSE(alert->okButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->tableView()->count() == 3; }, 8000));
    EXPECT_FALSE(alert->isLoading());
    EXPECT_FALSE(window.findChild<MVPickerPanel *>()) << "not the newer page's picker";
    alert->selectRow(1);
    alert->okButtonClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands.receivers.contains(12); }, 8000));
    EXPECT_EQ(commands.receivers.value(12), QStringList{"bob"});
    // Guarded, since the alert may delete itself once it closes.
    QPointer<ZTSelectorAlert> closing(alert);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !closing || !closing->isVisible(); }, 5000)) << "the alert closes";

    // The user list cannot be read: the alert goes and the reason is shown.
    server.close();
    older->distributeFax(fax);
    ASSERT_TRUE(waitForAlert());
    EXPECT_FALSE(ZTAlertCenter::shared().topText().isEmpty());
}

namespace {

// The device manager's side of a choice as the fax page relies on it: the
// choice is marked and announced.
class ZTAnnouncingDeviceManager : public ZTFakeDeviceManager
{
public:
    // The base class records the choice first, so observers of the notification see the new
    // selection.
    void selectAllDevice() override
    {
        ZTFakeDeviceManager::selectAllDevice();
        ZTObject::postNotificationName(kZTDeviceManagerSelectionStatusChangedNotification);
    }
    void selectDevice(const ZTDeviceModelPtr &device) override
    {
        ZTFakeDeviceManager::selectDevice(device);
        ZTObject::postNotificationName(kZTDeviceManagerSelectionStatusChangedNotification);
    }
};

// The fax page over the real fax manager and two servers with received faxes.
class MVFaxPageWithFaxManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The servers exist nowhere: every session is a double that never ends.
        ZTFaxManagerSessions sessions = ZTFaxManagerSessions::defaults();
        // Accepts any arguments and returns a Cancel with an empty action, so these sessions stay
        // pending and never report back.
        const auto never = [](auto &&...) { return ZTFaxManagerSessions::Cancel([] {}); };
        sessions.synchronizeDevice = never;
        sessions.downloadFile = never;
        sessions.sendFax = never;
        sessions.deleteFaxes = never;
        // Status synchronisation does nothing.
        sessions.synchronizeFaxStatus = [](const QList<ZTFaxModelPtr> &) {};
        faxes = std::make_shared<ZTFaxManager>(sessions);
        // The account is built with NoManagers, so the test wires its own managers into the DAO.
        db.dao().setDeviceManager(devices);
        db.dao().setFaxManager(faxes);
        // Both servers are added as selected, under the all-servers choice.
        devices->selectedAll = true;
        front = devices->addSelectedDevice(QStringLiteral("00A1"));
        front->setName(QStringLiteral("Front desk"));
        back = devices->addSelectedDevice(QStringLiteral("00B2"));
        back->setName(QStringLiteral("Back office"));
        // Even i go to "Front desk" and odd i to "Back office", with task IDs 100 to 103.
        for (int i = 0; i < 4; ++i)
            store(i % 2 ? back : front, 100 + i);
        // The page is built after the faxes are stored and is shown before the reload, so its
        // lists fill from the reload.
        page = KKMake<MVFaxRootViewController>();
        page->resize(1000, 700);
        page->show();
        faxes->reloadFaxs(ZTFaxManager::ListAll);
    }
    void TearDown() override
    {
        delete page;
        // The page is deleted before the manager closes.
        faxes->close();
    }

    void store(const ZTDeviceModelPtr &device, qint64 taskID)
    {
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        // UID 7 matches the logged-in account.
        fax->setUID(7);
        fax->setTaskID(taskID);
        fax->setDeviceHexID(device->hexID());
        // Dates fall as the task ID rises, matching the inbox row order 00A1, 00B2, 00A1, 00B2
        // that the tests expect.
        fax->setDateTime(1765530000 - taskID);
        ASSERT_TRUE(fax->insert());
    }

    // The server IDs of the inbox's rows, in order.
    QStringList inboxServers() const
    {
        QStringList ids;
        // Reads the inbox list as it is shown, so the order reflects the page's filter and
        // sorting.
        for (const ZTFaxModelPtr &fax : page->listAt(MVFaxRootViewController::Inbox)->faxList())
            ids << fax->deviceHexID();
        return ids;
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                  {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                  {QStringLiteral("Device"), &ZTDeviceModel::initTable}}};
    // Logs in account 7 over the test database without creating managers.
    ZTLoggedInAccount account{db, 7, ZTLoggedInAccount::NoManagers};
    std::shared_ptr<ZTAnnouncingDeviceManager> devices = std::make_shared<ZTAnnouncingDeviceManager>();
    std::shared_ptr<ZTFaxManager> faxes;
    ZTDeviceModelPtr front, back;
    MVFaxRootViewController *page = nullptr;
};

} // namespace

// The filter sits in the toolbar at x = 20, centred vertically and ending before the tabs. Each
// pass opens the drop-down over the whole page and picks a row. The drop-down closes, the title
// names the choice, and the inbox keeps only that server's faxes; row 0 restores all four.
TEST_F(MVFaxPageWithFaxManagerTest, TheFilterSitsLeftInTheToolbarAndChoosingAServerFiltersTheLists)
{
    MVFaxDeviceToggleContol *control = page->deviceToggleControl();
    ASSERT_TRUE(control->isVisible());
    EXPECT_EQ(control->parentWidget(), page->toolbar());
    EXPECT_EQ(control->x(), 20);
    EXPECT_EQ(control->y() + control->height() / 2, MVFaxRootViewController::kToolbarHeight / 2);
    EXPECT_LE(control->geometry().right(), page->segmentedControl()->x());
    EXPECT_EQ(control->titleLabel()->text(), ZTLocalizedString("text_all_devices"));
    EXPECT_EQ(inboxServers().size(), 4);

    const struct
    {
        int row;
        QString title;
        QStringList servers;
    } cases[] = {
        {2, "Back office", {"00B2", "00B2"}},
        {1, "Front desk", {"00A1", "00A1"}},
        {0, ZTLocalizedString("text_all_devices"), {"00A1", "00B2", "00A1", "00B2"}},
    };
    // The page opens on all servers, so the first checkmark is on row 0.
    int previous = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        QTest::mouseClick(control, Qt::LeftButton);
        MVFaxDeviceToggleViewController *dropDown = page->deviceToggleViewController();
        ASSERT_TRUE(dropDown->isOpen());
        EXPECT_EQ(dropDown->geometry(), page->rect()) << "the drop-down lies over the whole page";
        EXPECT_EQ(dropDown->tableView()->selectedRow(), previous) << "the checkmark is on the choice in effect";
        // Selecting through the table view, as a click would, closes the drop-down and applies the
        // filter at once.
        dropDown->tableView()->selectRow(c.row);
        EXPECT_FALSE(dropDown->isOpen());
        EXPECT_EQ(control->titleLabel()->text(), c.title);
        EXPECT_EQ(inboxServers(), c.servers);
        previous = c.row;
    }
}

TEST_F(MVFaxPageWithFaxManagerTest, WithoutAServerTheFilterAsksForOne)
{
    QStringList asked;
    ZTObject::observeNotification(page, kZTShowAddDeviceWindowNotification,
                                  [&](const ZTNotification &n) { asked << n.name; });
    devices->list.clear();
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    // With no servers, a click on the filter asks for the add-server window and does not open the
    // drop-down.
    page->faxDeviceToggleContolClick();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(page->deviceToggleViewController()->isOpen());
}

// Two report requests 0.3 seconds apart open one viewer window, in the transmission-report style
// with Delete disabled. The window loads the report image from the server's file store. Closing it
// clears its fax and destroys it.
TEST_F(MVFaxRootViewControllerTest, AReportRequestOpensOneOlderViewerWindowOnTheReport)
{
    ZTFaxTestFileStore files{server};
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    fax->setFileID(QStringLiteral("0001A2B3"));
    // The stored path is built from the file ID split into two-character parts.
    files.setFile(QStringLiteral("$STG_DIR$FAXFILES\\00\\01\\A2\\B3.tif"), viewerTestTIFF(2));

    ZTObject::postNotificationName(QStringLiteral("kZTFaxTransmissionReportNotification"), QVariant::fromValue(fax));
    clock += 0.3;
    ZTObject::postNotificationName(QStringLiteral("kZTFaxTransmissionReportNotification"), QVariant::fromValue(fax));
    ASSERT_EQ(page->actions()->reportWindows().size(), 1) << "a second request within half a second is dropped";
    // Guarded, since the window is destroyed after closing and the check at the end waits for the
    // pointer to go null.
    QPointer<ZTFaxViewerWinCtrl> report = page->actions()->reportWindows().first();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->viewer()->style(), unsigned(ZTFaxViewerController::StyleTransmissionReport));
    EXPECT_FALSE(report->viewer()->moreButtons()->itemAtIndex(ZTFaxViewerController::Delete)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return report->viewer()->imageViewer() && report->viewer()->imageViewer()->images().size() == 1; },
        10000));
    EXPECT_EQ(report->viewer()->imageViewer()->images().first().size(), QSize(1728, 2200));

    report->close();
    // Closing clears the viewer's fax at once, even before the window is destroyed.
    EXPECT_EQ(report->viewer()->fax(), nullptr) << "closing frees the viewer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !report; }, 2000));

    // The closed window leaves the list when the next report opens.
    clock += 1;
    ZTObject::postNotificationName(QStringLiteral("kZTFaxTransmissionReportNotification"), QVariant::fromValue(fax));
    // Still one entry: the dead window was dropped and the new one added.
    ASSERT_EQ(page->actions()->reportWindows().size(), 1);
    EXPECT_TRUE(page->actions()->reportWindows().first());
    page->actions()->reportWindows().first()->close();
}

// The real manager's announcements pass through the same rule. New faxes give a notice unless the
// inbox is in front, and a failed send gives one unless the outbox is in front.
TEST_F(MVFaxPageWithFaxManagerTest, TheListsAnnouncementsBecomeDesktopNoticesByWhatThePageShows)
{
    auto notices = std::make_shared<ZTRecordingNotificationBackend>();
    ZTNotificationCenter::center().setBackend(notices);
    ZTNotificationCenter::center().setIsDisplayAnyway(true);
    bool main = true;
    page->setIsMainWindow([&] { return main; });
    // A stored failed outbox fax on the front server, owned by account 7.
    ZTFaxModelPtr failed = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("5551234"), QStringLiteral("Bob"), nullptr);
    failed->setUID(7);
    failed->setDeviceHexID(front->hexID());
    failed->setStatus(ZTFaxModel::StatusFailed);
    ASSERT_TRUE(failed->insert());

    // The inbox announces what a synchronisation found; the outbox a send's end.
    const auto inboxFound = [&] {
        // The new-fax count is reset before the start notification and set to 2 before the
        // completed one, so each pass finds two new faxes.
        faxes->setNewInboxFaxCount(0);
        ZTObject::postNotificationName(kZTFaxManagerWillSyncInboxFaxsNotification, QVariant::fromValue(faxes.get()));
        faxes->setNewInboxFaxCount(2);
        ZTObject::postNotificationName(kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                       QVariant::fromValue(faxes.get()));
    };
    const auto sendFailed = [&] {
        ZTObject::postNotificationName(kZTFaxSendResultChangedNotificaion, QVariant::fromValue(failed));
    };
    const struct
    {
        const char *name;
        std::function<void()> announce;
        unsigned shown;
        bool main;
        const char *type; // null: no notice
    } cases[] = {
        {"new faxes, inbox in front", inboxFound, MVFaxRootViewController::Inbox, true, nullptr},
        {"new faxes, outbox in front", inboxFound, MVFaxRootViewController::Outbox, true, "new_fax"},
        {"new faxes, inbox behind", inboxFound, MVFaxRootViewController::Inbox, false, "new_fax"},
        {"failed send, outbox in front", sendFailed, MVFaxRootViewController::Outbox, true, nullptr},
        {"failed send, inbox in front", sendFailed, MVFaxRootViewController::Inbox, true, "send_fax_failed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page->setDisplayType(c.shown);
        main = c.main;
        const qsizetype before = notices->deliveredNotices().size();
        c.announce();
        const QList<ZTDesktopNotice> delivered = notices->deliveredNotices();
        if (!c.type) {
            EXPECT_EQ(delivered.size(), before);
            continue;
        }
        ASSERT_EQ(delivered.size(), before + 1);
        EXPECT_EQ(delivered.last().userInfo.value("type").toString(), QString::fromLatin1(c.type));
    }
    // This fixture does not reset the notice centre, so the test restores it itself.
    ZTNotificationCenter::center().setBackend(nullptr);
    ZTNotificationCenter::center().setIsDisplayAnyway(false);
}

// In both appearances, the tab outline and the pictures in the unchosen segments must reach a
// contrast ratio of at least 3 against their surroundings.
TEST_F(MVFaxRootViewControllerTest, TheBoxTabsReadInBothAppearances)
{
    for (const auto style : {KKAppearanceManager::Dark, KKAppearanceManager::Light}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        ZTSegmentedControl *tabs = page->segmentedControl();
        tabs->setSelectedSegment(0);
        QWidget *bar = tabs->parentWidget();
        const QImage image = bar->grab().toImage();
        const QRect frame = tabs->geometry();
        // The page's ground just left of the control.
        const QColor ground = image.pixelColor(frame.left() - 4, frame.center().y());
        const std::string what = style == KKAppearanceManager::Dark ? "dark" : "light";
        EXPECT_GE(ZTContrastRatio(image.pixelColor(frame.left(), frame.center().y()), ground), 3.0)
            << "the outline, " << what;
        // Sent and Deleted, not chosen: their pictures against the ground inside the segment.
        for (int segment : {1, 2}) {
            const QRect cell = tabs->itemAtIndex(segment)->geometry().translated(frame.topLeft());
            // The segment's own fill, sampled three pixels in from its corner.
            const QColor inside = image.pixelColor(cell.left() + 3, cell.top() + 3);
            // Starts at 1, the lowest possible ratio, and keeps the highest contrast found in the
            // segment. Two pixels are left out at each edge.
            double best = 1;
            for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
                for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
                    best = std::max(best, ZTContrastRatio(image.pixelColor(x, y), inside));
            EXPECT_GE(best, 3.0) << "segment " << segment << ", " << what;
        }
    }
}

// With the viewer shown, the list takes exactly the viewer's left width, no wider than
// kMaxLeftWidth. It follows the divider and returns to full width when the viewer hides.
TEST_F(MVFaxRootViewControllerTest, TheListNarrowsToTheSpaceBesideTheViewer)
{
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    MVSplitFaxViewerController *viewer = page->faxViewerController();
    MVFaxListBaseViewController *list = page->displayedFaxViewController();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->width(), page->width());
    viewer->showFax(fax, 0, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->width() < page->width(); }, 2000));
    EXPECT_EQ(list->width(), viewer->leftWidth());
    EXPECT_LE(list->width(), MVSplitFaxViewerController::kMaxLeftWidth);
    viewer->moveDivider(150);
    EXPECT_EQ(list->width(), 150);
    viewer->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->isHidden(); }, 2000));
    EXPECT_EQ(list->width(), page->width());
}

// The older page's inbox box does the same: it matches the viewer's left view, follows the divider
// to 200, and returns to full width when the viewer hides.
TEST_F(MVFaxRootViewControllerTest, TheOlderPagesBoxesNarrowToTheSpaceBesideTheViewer)
{
    const ZTFaxModelPtr fax = storedInbox(12, ZTFaxModel::StatusRead);
    QWidget window;
    window.resize(1000, 700);
    auto *older = KKMake<ZTFaxViewController>(&window);
    older->resize(1000, 700);
    window.show();
    ZTFaxBoxView *inbox = older->boxAt(ZTFaxViewController::Inbox);
    EXPECT_EQ(inbox->width(), older->width());
    older->faxViewer()->showFax(fax, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox->width() < older->width(); }, 2000));
    EXPECT_EQ(inbox->width(), older->faxViewer()->leftView()->width());
    older->faxViewer()->moveDivider(200);
    EXPECT_EQ(inbox->width(), 200);
    older->faxViewer()->hidden();
    ASSERT_TRUE(QTest::qWaitFor([&] { return older->faxViewer()->isHidden(); }, 2000));
    EXPECT_EQ(inbox->width(), older->width());
}
