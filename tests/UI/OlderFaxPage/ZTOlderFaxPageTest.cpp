/*
 * Tests for the older fax page and its server filter, run over the fixture's fax manager, database
 * and device list. Each test builds widgets through make, stores faxes with the fixture helpers,
 * drives the page by its segment selector, posted notifications or direct calls, then checks row
 * counts, visibility, viewer state and delivered notices. SetUp points the notification center at
 * a recording backend so a test can count the notices it caused, and TearDown detaches it before
 * the fixture goes. The fixture's clock field feeds the page actions' guard, so tests step it
 * forward by hand to get past the repeat guard on viewer requests. ZTDeviceSelectorTest adds a
 * helper that registers extra servers in both the device list and the id map.
 */
#include "ZTOlderFaxTestSupport.h"

#include "Base/Button/ZTBadgeLabel.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/MVProgressIndicator.h"
#include "Base/Empty/ZTEmptyView.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/ZTViewButton.h"
#include "Device/ZTDeviceSelector.h"
#include "Device/ZTDeviceSelectorCell.h"
#include "Device/ZTDeviceSelectorVC.h"
#include "FaxPage/ZTFavoriteViewCtrl.h"
#include "FaxPage/ZTFaxViewController.h"
#include "FaxViewer/ZTFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerViewController.h"

#include "Foundation/ZTNotificationCenter.h"
#include "Foundation/ZTRecordingNotificationBackend.h"
#include "Model/Device/ZTDeviceNotifications.h"

#include <QTest>
#include <QToolButton>

class ZTOlderFaxPageTest : public ZTOlderFaxFixture
{
protected:
    void SetUp() override
    {
        // The fixture is set up first, so the backend is installed over a ready manager and
        // database.
        ZTOlderFaxFixture::SetUp();
        notices = std::make_shared<ZTRecordingNotificationBackend>();
        // Every notice is routed to the recording backend; tests compare deliveredNotices().size()
        // before and after a post.
        ZTNotificationCenter::center().setBackend(notices);
        ZTNotificationCenter::center().setIsDisplayAnyway(true);
    }
    void TearDown() override
    {
        // The backend and display flag are cleared before the fixture tears down, so no later test
        // delivers into this test's backend.
        ZTNotificationCenter::center().setBackend(nullptr);
        ZTNotificationCenter::center().setIsDisplayAnyway(false);
        ZTOlderFaxFixture::TearDown();
    }

    // Builds the page at 1000x640 and calls settle() before handing it back, as makeBox does after
    // reloading, so the boxes hold their rows when a test counts them.
    ZTFaxViewController *makePage()
    {
        auto *page = make<ZTFaxViewController>();
        page->resize(1000, 640);
        // The lambda reads mainWindow on each call, so a test can flip the field after the page
        // exists and the page sees the new value.
        page->setIsMainWindow([this] { return mainWindow; });
        settle();
        return page;
    }

    // True only when the viewer is shown, has a controller, and that controller holds a fax equal
    // to the given one; a null controller short-circuits before fax() is called.
    static bool viewerShows(ZTFaxViewerViewController *viewer, const ZTFaxModelPtr &fax)
    {
        return viewer->isShown() && viewer->viewerCtrl() && viewer->viewerCtrl()->fax() == fax;
    }

    // Starts true so a page counts as the main window unless a test says otherwise.
    bool mainWindow = true;
    std::shared_ptr<ZTRecordingNotificationBackend> notices;
};

TEST_F(ZTOlderFaxPageTest, TheBoxesFillFromTheListsAndTheSwitchShowsOneWithItsButton)
{
    // Two inbox faxes, one sent outbox fax and one deleted fax, so each box has a distinct row
    // count.
    storeFaxes(2);
    storeOutboxFax(10, ZTFaxModel::StatusSent);
    storeDeletedFax(20);
    auto *page = makePage();
    EXPECT_EQ(rows(page->inboxView()), 2);
    // The sent outbox fax is counted in section 1 of the outbox table, not section 0.
    EXPECT_EQ(rows(page->outboxView(), 1), 1);
    EXPECT_EQ(rows(page->deletedView()), 1);
    const struct
    {
        int segment;
        bool refresh, clear;
    } cases[] = {{2, false, true}, {1, false, false}, {0, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.segment);
        page->faxViewSelector()->setSelectedSegment(c.segment);
        // The change handler is called directly after setting the segment; the test relies on it
        // to switch the shown box.
        page->segmentedControlValueChanged();
        EXPECT_EQ(page->visual(), unsigned(c.segment));
        // Exactly one of the three boxes is visible, the one whose index equals the chosen
        // segment.
        for (unsigned visual = 0; visual < 3; ++visual)
            EXPECT_EQ(page->boxAt(visual)->isVisible(), visual == unsigned(c.segment)) << visual;
        EXPECT_EQ(page->refreshButton()->isVisible(), c.refresh);
        EXPECT_EQ(page->clearButton()->isVisible(), c.clear);
    }
    // The boxes fill the area under the top bar.
    EXPECT_EQ(page->inboxView()->width(), page->width());
    // QRect::bottom() is top plus height minus one, so y greater than it means the box background
    // starts at or below the bar's last row, with no overlap.
    EXPECT_GT(page->faxBoxBGView()->y(), page->topBarView()->geometry().bottom());
}

TEST_F(ZTOlderFaxPageTest, WithoutServersOnlyTheNoServerStateAndTheFilterShow)
{
    auto *page = makePage();
    // The outbox is chosen first so that, once a server returns, the refresh button must stay
    // hidden until the inbox is shown.
    page->faxViewSelector()->setSelectedSegment(1);
    page->segmentedControlValueChanged();
    // Emptying the device list and posting the list update puts the page in its no-server state.
    devices->list.clear();
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_FALSE(page->noDeviceView()->isHidden());
    EXPECT_TRUE(page->faxViewSelector()->isHidden());
    EXPECT_TRUE(page->faxBoxBGView()->isHidden());
    EXPECT_TRUE(page->refreshButton()->isHidden());
    EXPECT_TRUE(page->clearButton()->isHidden());
    EXPECT_FALSE(page->deviceSelector()->isHidden());
    // With no servers the filter asks for a device instead of naming one.
    EXPECT_EQ(page->deviceSelector()->deviceNameLabel()->text(), ZTLocalizedString("text_please_add_a_device"));

    // Putting the fixture device back and posting again hides the no-server view and brings the
    // boxes back.
    devices->list << device;
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_TRUE(page->noDeviceView()->isHidden());
    EXPECT_FALSE(page->faxBoxBGView()->isHidden());
    // The outbox is still the shown box: no refresh button.
    EXPECT_TRUE(page->refreshButton()->isHidden());
    // Only the inbox carries the refresh button, so showing it makes the button appear.
    page->displayInbox();
    EXPECT_FALSE(page->refreshButton()->isHidden());
}

TEST_F(ZTOlderFaxPageTest, AChosenFaxOpensInTheViewerOnceAndFavouritesBelongToTheirPage)
{
    const ZTFaxModelPtr sent = storeOutboxFax(1, ZTFaxModel::StatusSent);
    // The favourite flag is written to the database through updateWithColumns so the favourites
    // page lists the fax when it loads.
    sent->setIsFavorite(true);
    sent->updateWithColumns({QStringLiteral("isFavorite")});
    auto *page = makePage();
    auto *favourites = make<ZTFavoriteViewCtrl>();
    settle();
    ASSERT_EQ(rows(favourites->favoriteView()), 1);

    // An outbox request for page 0 opens in the fax page's viewer; the favourites viewer stays
    // closed because it ignores requests for other lists.
    ZTViewFaxModel::viewFax(sent, ZTFaxManager::ListOutbox, 0);
    EXPECT_TRUE(viewerShows(page->faxViewer(), sent));
    EXPECT_FALSE(favourites->faxViewer()->isShown());
    // Hiding the viewer and settling leave it closed, so the next check shows whether a new
    // request reopens it.
    page->faxViewer()->hidden();
    settle();
    // A second request within the guard is dropped; later ones open again.
    clock += 0.1;
    ZTViewFaxModel::viewFax(sent, ZTFaxManager::ListOutbox, 0);
    EXPECT_FALSE(page->faxViewer()->isShown());
    // The favourites page takes its own requests (the guard is shared by the pages).
    clock += 1;
    // The row choice is made through the table delegate, as a click on the favourites row would
    // do.
    favourites->favoriteView()->tableView()->tableDelegate()->didSelectRowAtIndexPath(
        favourites->favoriteView()->tableView(), KKIndexPathForRow(0, 0));
    const ZTFaxModelPtr listed = favourites->favoriteView()->faxAtIndexPath(KKIndexPathForRow(0, 0));
    EXPECT_TRUE(viewerShows(favourites->faxViewer(), listed));
    EXPECT_FALSE(page->faxViewer()->isShown());
    // Another full second clears the guard again, so the outbox request opens the page's viewer
    // while the favourites viewer keeps its own fax.
    clock += 1;
    ZTViewFaxModel::viewFax(sent, ZTFaxManager::ListOutbox, 0);
    EXPECT_TRUE(viewerShows(page->faxViewer(), sent));
    // The favourites page ignores the other lists' requests.
    EXPECT_TRUE(viewerShows(favourites->faxViewer(), listed));
}

TEST_F(ZTOlderFaxPageTest, TheRowsRequestsAreCarriedOutOverThePage)
{
    storeFax(1);
    auto *page = makePage();
    const ZTFaxModelPtr fax = page->inboxView()->faxAtIndexPath(KKIndexPathForRow(0, 0));
    ASSERT_TRUE(fax);
    // Restore: only a fax in the recycle bin moves.
    ZTFaxStateChanges::deleteWithPermanently(fax, false);
    settle();
    ASSERT_EQ(rows(page->deletedView()), 1);
    // Restore arrives as a notification carrying the fax; the page moves it back from the bin to
    // the inbox.
    ZTObject::postNotificationName(kZTRestoreFaxNotification, QVariant::fromValue(fax));
    settle();
    EXPECT_FALSE(fax->isDeleted());
    EXPECT_EQ(rows(page->inboxView()), 1);
    EXPECT_EQ(rows(page->deletedView()), 0);

    // Multiple selection from the inbox row's menu.
    auto *cell = qobject_cast<ZTInboxCell *>(page->inboxView()->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    // The test owns the menu the cell hands back and frees it at the end of scope.
    std::unique_ptr<QMenu> menu(cell->menu());
    trigger(menu.get(), QStringLiteral("action_multiple_selection"));
    EXPECT_TRUE(page->inboxView()->isSelecting());
    EXPECT_TRUE(fax->selected());
    EXPECT_FALSE(page->outboxView()->isSelecting());
    // Selection is cancelled so the delete question below runs outside selection mode.
    page->inboxView()->cancelSelecting();

    // Remarks and delete ask over the page's window.
    ZTObject::postNotificationName(kZTAskDeleteFaxNotification, QVariant::fromValue(fax));
    // The alert comes up asynchronously, so the test waits up to five seconds for it before
    // reading its text.
    ASSERT_TRUE(QTest::qWaitFor([] { return ZTAlertCenter::shared().count() > 0; }, 5000));
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("tips_are_you_sure_to_delete_this_fax"));
    // Answering no leaves the fax undeleted.
    ZTAlertCenter::shared().answerTop(false);
    EXPECT_FALSE(fax->isDeleted());

    // The clear button asks the recycle bin.
    page->faxViewSelector()->setSelectedSegment(2);
    page->segmentedControlValueChanged();
    page->clearButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return ZTAlertCenter::shared().count() > 0; }, 5000));
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("ask_delete_these_faxes"));
    ZTAlertCenter::shared().answerTop(false);
}

TEST_F(ZTOlderFaxPageTest, NoticesAreSkippedForTheListShownInTheMainWindow)
{
    const ZTFaxModelPtr received = storeFax(1);
    const ZTFaxModelPtr sent = storeOutboxFax(2, ZTFaxModel::StatusSent);
    const ZTFaxModelPtr queued = storeOutboxFax(3, ZTFaxModel::StatusWaiting);
    auto *page = makePage();
    const struct
    {
        unsigned visual;
        bool main;
        ZTFaxModelPtr fax;
        bool noticed;
    } cases[] = {
        {ZTFaxViewController::Inbox, true, received, false}, {ZTFaxViewController::Outbox, true, received, true},
        {ZTFaxViewController::Inbox, false, received, true},  {ZTFaxViewController::Outbox, true, sent, false},
        {ZTFaxViewController::Deleted, true, sent, true},     {ZTFaxViewController::Deleted, true, queued, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fax->taskID());
        // The backend keeps every notice, so each case measures only the growth caused by its own
        // post.
        const auto before = notices->deliveredNotices().size();
        page->setVisual(c.visual);
        // Set after setVisual and before the post, so the page's main-window query sees this
        // case's value.
        mainWindow = c.main;
        ZTObject::postNotificationName(kZTShowFaxNotificationAlert, QVariant::fromValue(c.fax));
        EXPECT_EQ(notices->deliveredNotices().size() - before, c.noticed ? 1 : 0);
    }
    // A clicked notice of a sent fax shows the outbox even from the bin.
    page->faxViewSelector()->setSelectedSegment(2);
    page->setVisual(ZTFaxViewController::Deleted);
    // A clicked send_fax_failed notice with the fax's DBID switches to the outbox and moves the
    // selector to segment 1, even from the bin.
    page->clickedFaxNotification({{QStringLiteral("type"), QStringLiteral("send_fax_failed")},
                                  {QStringLiteral("id"), sent->DBID()}});
    EXPECT_EQ(page->visual(), unsigned(ZTFaxViewController::Outbox));
    EXPECT_EQ(page->faxViewSelector()->selectedSegment(), 1);
    // A notice of another type leaves the shown box as it is.
    page->clickedFaxNotification({{QStringLiteral("type"), QStringLiteral("other")}});
    EXPECT_EQ(page->visual(), unsigned(ZTFaxViewController::Outbox));
}

// ---- the server filter ----------------------------------------------------------------------------

class ZTDeviceSelectorTest : public ZTOlderFaxPageTest
{
protected:
    // Adds a server to both the device list and the devices map keyed by its hex id, and returns
    // it so a test can change its status or selection later.
    ZTDeviceModelPtr addServer(const QString &id, const QString &name, quint64 status)
    {
        ZTDeviceModelPtr second = std::make_shared<ZTDeviceModel>();
        second->setHexID(id);
        second->setName(name);
        second->setStatus(status);
        devices->list << second;
        devices->devices.insert(id, second);
        return second;
    }
};

TEST_F(ZTDeviceSelectorTest, TheTextAndStateFollowTheSelection)
{
    // The fixture device is given status 2 before the selector is built.
    device->setStatus(2);
    auto *selector = make<ZTDeviceSelector>();
    // With every server selected the label shows the all-devices text, and the selector keeps its
    // fixed height.
    EXPECT_EQ(selector->deviceNameLabel()->text(), ZTLocalizedString("text_all_devices"));
    EXPECT_EQ(selector->height(), ZTDeviceSelector::kHeight);

    // One server still without a login result spins; going offline shows the mark.
    const ZTDeviceModelPtr second = addServer(QStringLiteral("00B1B2C3"), QStringLiteral("Back office"), 1);
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_TRUE(selector->statusImageName().isEmpty());
    EXPECT_FALSE(selector->loadingView()->isHidden());
    // Status 7 with an all-status notice swaps the spinner for the failure icon.
    second->setStatus(7);
    ZTObject::postNotificationName(kZTDeviceManagerAllStatusChangedNotification);
    EXPECT_EQ(selector->statusImageName(), QStringLiteral("fax_connect_failure"));
    EXPECT_TRUE(selector->loadingView()->isHidden());

    // One server chosen: its name and state; another server's change leaves it alone.
    devices->selectedAll = false;
    device->setIsSelected(true);
    second->setIsSelected(false);
    ZTObject::postNotificationName(kZTDeviceManagerSelectionStatusChangedNotification);
    EXPECT_EQ(selector->deviceNameLabel()->text(), QStringLiteral("Front desk"));
    EXPECT_EQ(selector->statusImageName(), QStringLiteral("fax_local_login"));
    device->setName(QStringLiteral("Renamed"));
    // An update for the other server leaves the label alone even though the shown device was
    // renamed; only an update naming the selected device reloads it.
    ZTObject::postNotificationName(kZTDeviceUpdatedNotification, QVariant::fromValue(second));
    EXPECT_EQ(selector->deviceNameLabel()->text(), QStringLiteral("Front desk"));
    ZTObject::postNotificationName(kZTDeviceUpdatedNotification, QVariant::fromValue(device));
    EXPECT_EQ(selector->deviceNameLabel()->text(), QStringLiteral("Renamed"));

    // A long name is cut at 300 points with the state icon 5 points after it.
    device->setName(QString(200, QLatin1Char('W')));
    selector->reloadData();
    EXPECT_EQ(selector->deviceNameLabel()->width(), ZTDeviceSelector::kMaxNameWidth);
    // QRect::right() is x plus width minus one, so adding 1 gives the label's end edge and 5 is
    // the gap before the icon; with the label at x 10 and width 300, right() is 309 and the icon
    // sits at 315.
    EXPECT_EQ(selector->statusImageView()->x(), selector->deviceNameLabel()->geometry().right() + 1 + 5);
}

TEST_F(ZTDeviceSelectorTest, AClickOpensTheListOrAsksForAServer)
{
    auto *selector = make<ZTDeviceSelector>();
    // The observers are tied to guard, so they end with the test.
    QObject guard;
    int addRequests = 0;
    ZTObject::observeNotification(&guard, QStringLiteral("kZTShowAddDeviceWindowNotification"),
                                  [&](const ZTNotification &) { ++addRequests; });
    int syncs = 0;
    ZTObject::observeNotification(&guard, kZTFaxManagerWillSyncInboxFaxsNotification,
                                  [&](const ZTNotification &) { ++syncs; });
    // With one server a click opens the list popup rather than asking to add a server.
    QTest::mouseClick(selector, Qt::LeftButton);
    ZTDeviceSelectorVC *list = selector->seletorVC();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(addRequests, 0);
    // The popup is sized for one row and the table holds one row in section 0.
    EXPECT_EQ(list->size(), ZTDeviceSelectorVC::contentSizeForCount(1));
    EXPECT_EQ(list->tableView()->rowMap().rowCount(0), 1);

    // Choosing the server selects it and closes the list.
    const ZTDeviceModelPtr second = addServer(QStringLiteral("00B1B2C3"), QStringLiteral("Back office"), 3);
    // The list is reloaded by hand after the second server is added, so row 1 exists to be chosen.
    list->updatedDeviceList();
    list->tableView()->tableDelegate()->didSelectRowAtIndexPath(list->tableView(), KKIndexPathForRow(1, 0));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(devices->selectedAll);
    ZTObject::postNotificationName(kZTDeviceManagerSelectionStatusChangedNotification); // as the manager does
    // After the selection notice the label names the chosen server.
    EXPECT_EQ(selector->deviceNameLabel()->text(), QStringLiteral("Back office"));
    QTest::mouseClick(selector, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    // Reopened, the popup is sized for two rows and the chosen row is marked with its status icon.
    EXPECT_EQ(list->size(), ZTDeviceSelectorVC::contentSizeForCount(2));
    auto *row = qobject_cast<ZTDeviceSelectorCell *>(list->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(1, 0)));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isMarked());
    EXPECT_EQ(row->statusImageName(), QStringLiteral("fax_remote_login"));

    // No servers: a click asks for the add-server window instead.
    list->closePopup();
    devices->list.clear();
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    QTest::mouseClick(selector, Qt::LeftButton);
    // With no servers the click posts one add-device request instead of opening the list.
    EXPECT_EQ(addRequests, 1);
    Q_UNUSED(syncs);
}

TEST_F(ZTDeviceSelectorTest, ThePopupGrowsWithTheServersUpToFiveRows)
{
    const struct
    {
        int count, height;
    } cases[] = {{0, 40}, {1, 120}, {5, 280}, {6, 300}, {9, 300}};
    for (const auto &c : cases)
        EXPECT_EQ(ZTDeviceSelectorVC::contentSizeForCount(c.count), QSize(280, c.height)) << c.count;
}

TEST_F(ZTDeviceSelectorTest, ARowBadgeShowsTheUnreadCount)
{
    auto *cell = KKMake<ZTDeviceSelectorCell>();
    // KKMake returns a raw pointer; the unique_ptr frees the cell at the end of the test.
    std::unique_ptr<ZTDeviceSelectorCell> owner(cell);
    cell->resize(280, 40);
    // A zero unread count hides the badge.
    device->setUnreadInboxFaxCount(0);
    cell->setDevice(device);
    EXPECT_TRUE(cell->badgeLabel()->isHidden());
    // After the unread-count notification the badge shows 1200 as its number, so large counts are
    // shown whole.
    device->setUnreadInboxFaxCount(1200);
    ZTObject::postNotificationName(kZTInboxFaxUnreadCountUpdatedNotification);
    EXPECT_FALSE(cell->badgeLabel()->isHidden());
    EXPECT_EQ(cell->badgeLabel()->number(), 1200);
}
