/*
 * Exercises the outbox and inbox lists and their rows against the shared list fixture, covering
 * outbox cells' menus and marks, the outbox's two sections as faxes change status, paging,
 * multi-select deletion, the inbox's synchronisation button and toast, a deletion spanning two
 * test fax servers and the delete progress sheet. List tests build controllers through make, which
 * sizes, builds, shows and settles them and deletes them at teardown. Status changes are driven by
 * posting the notifications changeOutboxStatus sends, and the results are checked after settle.
 * Index paths here read {row, section}: section 0 holds faxes still in progress, section 1
 * finished ones.
 */
#include "MVFaxListsTestSupport.h"

#include "FaxList/MVFaxDeleteProgressSheet.h"
#include "FaxList/MVFaxInboxViewController.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"
#include "FaxList/MVFaxOutboxCell.h"
#include "FaxList/MVFaxSynchronousResultView.h"
#include "FaxList/ZTInboxLoadButton.h"
#include "Outline/KKPrivateOutlineView.h"
#include "Outline/KKSimpleOutlineView.h"
#include "support/FaxServer/ZTFaxTestFaxCommands.h"
#include "support/FaxServer/ZTFaxTestOutbox.h"

#include <QAbstractButton>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

// ---- outbox cell ---------------------------------------------------------------------

struct MenuCase
{
    // One outbox status and whether the stop-sending, retry and delete items of its menu should be
    // enabled.
    qint32 status;
    bool stop;
    bool retry;
    bool remove;
};

TEST(MVFaxOutboxCellTest, MenuItemsAreEnabledByTheFaxState)
{
    // From this table, stop is enabled for Sending, Waiting, None, Submitting and status 3. Retry
    // is enabled for Failed, Stopped and None. Delete is enabled for every status except Sending.
    const MenuCase cases[] = {
        {ZTFaxModel::StatusFailed, false, true, true},     {ZTFaxModel::StatusSent, false, false, true},
        {ZTFaxModel::StatusSending, true, false, false},   {ZTFaxModel::StatusStopped, false, true, true},
        {ZTFaxModel::StatusWaiting, true, false, true},    {ZTFaxModel::StatusNone, true, true, true},
        {ZTFaxModel::StatusSubmitting, true, false, true}, {3, true, false, true},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status);
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setType(ZTFaxModel::TypeOutbox);
        fax->setStatus(c.status);
        auto *cell = KKMake<MVFaxOutboxCell>();
        cell->setFax(fax);
        // The test owns the menu and resets it before deleting the cell, so the menu never
        // outlives the cell it came from.
        std::unique_ptr<QMenu> menu(cell->menu());
        ASSERT_TRUE(menu);
        const QList<QAction *> items = menu->actions();
        // Positions used below: 0 stop, 2 retry, 5 distribute, 9 separator, 10 delete.
        ASSERT_EQ(items.size(), 11); // ten items and the separator
        EXPECT_EQ(items.at(0)->text(), ZTLocalizedString("action_stop_sending"));
        EXPECT_EQ(items.at(0)->isEnabled(), c.stop);
        EXPECT_EQ(items.at(2)->text(), ZTLocalizedString("action_retry"));
        EXPECT_EQ(items.at(2)->isEnabled(), c.retry);
        // Distribute is always there, disabled without the right.
        EXPECT_EQ(items.at(5)->text(), ZTLocalizedString("action_distribute"));
        EXPECT_FALSE(items.at(5)->isEnabled());
        EXPECT_TRUE(items.at(9)->isSeparator());
        EXPECT_EQ(items.at(10)->text(), ZTLocalizedString("action_delete"));
        EXPECT_EQ(items.at(10)->isEnabled(), c.remove);
        // The six other items are enabled for every status in the table.
        for (int i : {1, 3, 4, 6, 7, 8})
            EXPECT_TRUE(items.at(i)->isEnabled()) << i;
        menu.reset();
        delete cell;
    }
}

TEST(MVFaxOutboxCellTest, PageAndPriorityMarks)
{
    // Nine pages give fax_multi_page and ten give fax_multi_page_many. Default and unknown
    // priorities show no priority icon, and the page label always shows the plain count.
    struct Case
    {
        qint64 pages;
        qint32 priority;
        const char *pageIcon;
        const char *priorityIcon;
    } const cases[] = {
        {9, ZTFaxModel::PriorityDefault, "fax_multi_page", ""},
        {10, ZTFaxModel::PriorityCritical, "fax_multi_page_many", "fax_priority_critical"},
        {1, ZTFaxModel::PriorityLow, "fax_multi_page", "fax_priority_low"},
        {1, ZTFaxModel::PriorityHigh, "fax_multi_page", "fax_priority_high"},
        {1, ZTFaxModel::PriorityUnknown, "fax_multi_page", ""},
    };
    for (const Case &c : cases) {
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setType(ZTFaxModel::TypeOutbox);
        fax->setTotalPage(c.pages);
        fax->setPriority(c.priority);
        auto *cell = KKMake<MVFaxOutboxCell>();
        cell->setFax(fax);
        EXPECT_EQ(cell->pageIconName(), QLatin1String(c.pageIcon));
        EXPECT_EQ(cell->priorityIconNameShown(), QLatin1String(c.priorityIcon));
        EXPECT_EQ(cell->pageCountLabel()->text(), QString::number(c.pages));
        delete cell;
    }
}

// ---- outbox list -----------------------------------------------------------------------

using MVFaxOutboxListTest = MVFaxListsFixture;

TEST_F(MVFaxOutboxListTest, AFailingFaxMovesToTheFinishedSectionWithOneNoticeRequest)
{
    // The Sent fax is listed in the finished section and the Sending fax in the in-progress
    // section.
    storeOutboxFax(1, ZTFaxModel::StatusSent);
    storeOutboxFax(2, ZTFaxModel::StatusSending);
    auto *outbox = make<MVFaxOutboxViewController>();
    KKSimpleOutlineView *outline = outbox->outlineView();
    ASSERT_EQ(outline->numberOfRowsInSection(0), 1);
    ASSERT_EQ(outline->numberOfRowsInSection(1), 1);
    const ZTFaxModelPtr sending = outbox->faxWithIndexPath({0, 0});
    ASSERT_TRUE(sending);
    EXPECT_EQ(sending->taskID(), 2);
    EXPECT_TRUE(outbox->isHiddenEmptyView());

    int notices = 0;
    QObject guard;
    // Counts requests to show the fax alert; each one must carry the fax that failed.
    ZTObject::observeNotification(&guard, QStringLiteral("kZTShowFaxNotificationAlert"), [&](const ZTNotification &n) {
        ++notices;
        EXPECT_EQ(n.object.value<ZTFaxModelPtr>(), sending);
    });
    // Posts status changed, remove and insert, and, because the status is Failed, the send-result
    // notification as well.
    changeOutboxStatus(sending, ZTFaxModel::StatusFailed);
    settle();
    EXPECT_EQ(outline->numberOfRowsInSection(0), 0);
    ASSERT_EQ(outline->numberOfRowsInSection(1), 2);
    // Task 2 is dated 60 seconds after task 1 by storeOutboxFax, so it sits at row 0 of the
    // finished section above task 1.
    EXPECT_EQ(outbox->faxWithIndexPath({0, 1}), sending); // newest first
    EXPECT_EQ(notices, 1);

    // Another status of a finished fax, or an inbox fax, asks for nothing.
    outbox->faxSendResultChanged(storeFax(9));
    EXPECT_EQ(notices, 1);

    // Remarks grow the row on the status notification.
    sending->setRemarks(QStringLiteral("retry tomorrow"));
    ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(sending));
    // With remarks the row is 75 high; the other finished row, without remarks, stays at 60.
    EXPECT_EQ(outbox->heightOfRowAtIndexPath({0, 1}), 75);
    EXPECT_EQ(outbox->heightOfRowAtIndexPath({1, 1}), 60);
}

TEST_F(MVFaxOutboxListTest, AReloadedOutboxShowsBothSectionsOpen)
{
    storeOutboxFax(1, ZTFaxModel::StatusSending);
    storeOutboxFax(2, ZTFaxModel::StatusSent);
    auto *outbox = make<MVFaxOutboxViewController>(400);
    KKSimpleOutlineView *outline = outbox->outlineView();
    // The manager empties the list and loads it again.
    manager->reloadFaxs(ZTFaxManager::ListOutbox);
    settle();
    ASSERT_EQ(outline->numberOfRowsInSection(0), 1);
    ASSERT_EQ(outline->numberOfRowsInSection(1), 1);
    // After the reload, both sections are expanded again and cells are on screen.
    EXPECT_TRUE(outline->isSectionExpanded(0));
    EXPECT_TRUE(outline->isSectionExpanded(1));
    EXPECT_FALSE(outline->visibleCells().isEmpty());
}

TEST_F(MVFaxOutboxListTest, TheOutboxPagesAtTheBottomLikeTheOtherLists)
{
    // The 45 inserts share one transaction.
    ASSERT_TRUE(db.dao().database().beginTransaction());
    for (int i = 1; i <= 45; ++i)
        storeOutboxFax(i, ZTFaxModel::StatusSent);
    ASSERT_TRUE(db.dao().database().commit());
    auto *outbox = make<MVFaxOutboxViewController>(400);
    KKSimpleOutlineView *outline = outbox->outlineView();
    // Rows arrive in pages of 20. Two scrolls to the bottom reach 40 and then 45, after which the
    // footer reports no more data.
    ASSERT_EQ(outline->numberOfRowsInSection(1), 20);
    // scrollToBottom moves back to offset 1 after the page loads, so the next scroll to the bottom
    // counts as a new arrival.
    scrollToBottom(outline->outlineView());
    EXPECT_EQ(outline->numberOfRowsInSection(1), 40);
    scrollToBottom(outline->outlineView());
    EXPECT_EQ(outline->numberOfRowsInSection(1), 45);
    EXPECT_EQ(outbox->footerView()->status(), MVFaxFooterView::NoMoreData);
}

TEST_F(MVFaxOutboxListTest, MultiSelectDeleteSkipsAFaxBeingSentAndSaysSo)
{
    storeOutboxFax(1, ZTFaxModel::StatusSent);
    storeOutboxFax(2, ZTFaxModel::StatusFailed);
    storeOutboxFax(3, ZTFaxModel::StatusSending);
    auto *outbox = make<MVFaxOutboxViewController>();
    const ZTFaxModelPtr sending = outbox->faxWithIndexPath({0, 0});
    // Row 1 of the finished section is task 1, because the failed task 2 is newer and comes first.
    const ZTFaxModelPtr done = outbox->faxWithIndexPath({1, 1});
    ASSERT_TRUE(sending && done);
    EXPECT_EQ(done->taskID(), 1);
    // The recycle bin list is built before deleting, so its rows can be counted afterwards.
    auto *bin = make<MVFaxDeletedViewController>();
    outbox->setMultipleSelecting(true);
    EXPECT_TRUE(outbox->isMultipleSelecting());
    outbox->outlineView()->selectAll();
    ASSERT_EQ(outbox->selectedFaxs().size(), 3);
    // Of three selected faxes, the sending one stays in section 0. The two finished ones leave the
    // outbox and appear as the bin's two rows, and an alert says a sending fax was not deleted.
    EXPECT_EQ(outbox->deleteSelectedFaxs(), 1);
    settle();
    EXPECT_FALSE(outbox->isMultipleSelecting());
    EXPECT_EQ(outbox->outlineView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(outbox->outlineView()->numberOfRowsInSection(1), 0);
    EXPECT_FALSE(sending->isDeleted());
    EXPECT_TRUE(done->isDeleted());
    EXPECT_EQ(bin->tableView()->numberOfRows(), 2);
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("tips_sending_fax_not_deleted"));
}

TEST_F(MVFaxOutboxListTest, TheMenuOpensAlsoWhileMultiSelectingAndKeepsTheSelection)
{
    storeOutboxFax(1, ZTFaxModel::StatusSent);
    storeOutboxFax(2, ZTFaxModel::StatusSent);
    auto *outbox = make<MVFaxOutboxViewController>();
    outbox->setMultipleSelecting(true);
    // Selects row 0 of the finished section, then works with the menu of row 1.
    outbox->outlineView()->selectRowAtIndexPath({0, 1});
    auto *cell = qobject_cast<MVFaxOutboxCell *>(outbox->outlineView()->cellForRowAtIndexPath({1, 1}));
    ASSERT_TRUE(cell);
    std::unique_ptr<QMenu> menu(cell->menu());
    ASSERT_TRUE(menu);
    // The open and close hooks are called directly without showing the menu, and afterwards the
    // selection must still hold just one fax.
    outbox->faxCellMenuWillOpen(cell, menu.get(), cell->fax());
    outbox->faxCellMenuDidClose(cell, menu.get(), cell->fax());
    EXPECT_EQ(outbox->selectedFaxs().size(), 1);
}

// ---- inbox list --------------------------------------------------------------------------

using MVFaxInboxListTest = MVFaxListsFixture;

TEST_F(MVFaxInboxListTest, RefreshIsRefusedWhileSynchronisingAndTheButtonFollowsTheCount)
{
    storeFaxes(3);
    auto *inbox = make<MVFaxInboxViewController>();
    ASSERT_EQ(inbox->numberOfRows(), 3);

    manager->setNewInboxFaxCount(0);
    // Puts the list into its synchronising state, in which refresh must post no will-sync request.
    inbox->willSyncInboxFaxs();
    EXPECT_TRUE(inbox->synchronizing());
    int requests = 0;
    QObject guard;
    ZTObject::observeNotification(&guard, kZTFaxManagerWillSyncInboxFaxsNotification,
                                  [&](const ZTNotification &) { ++requests; });
    inbox->refresh();
    EXPECT_EQ(requests, 0);

    // An automatic pass (the manager's type until told otherwise) that found
    // one fax: announced once; not pushed into the list being read; the
    // button shows 1 and stays.
    ASSERT_EQ(manager->syncType(), 1);
    storeFax(4);
    manager->setNewInboxFaxCount(1);
    int single = 0;
    ZTObject::observeNotification(&guard, QStringLiteral("kZTReceivedSingleFaxNotification"),
                                  [&](const ZTNotification &) { ++single; });
    // Completing with one new fax posts the single-fax notice once and leaves the three rows
    // alone. The load button then shows a count of 1.
    inbox->syncInboxFaxsCompleted();
    settle();
    EXPECT_FALSE(inbox->synchronizing());
    EXPECT_EQ(single, 1);
    EXPECT_EQ(inbox->numberOfRows(), 3);
    EXPECT_FALSE(inbox->loadNewFaxButton()->isHidden());
    EXPECT_EQ(inbox->loadNewFaxButton()->newFaxCount(), 1);

    // Multi-select holds reloads back; the button's click reloads.
    storeFax(5);
    manager->setNewInboxFaxCount(2);
    inbox->setMultipleSelecting(true);
    // With multi-select on, a reload keeps the 3 rows; the button's click later brings in both new
    // faxes (5 rows), hides the button and resets the manager's new-fax count to 0.
    inbox->reloadFaxs();
    EXPECT_EQ(inbox->numberOfRows(), 3);
    inbox->setMultipleSelecting(false);
    inbox->loadNewFaxButton()->click();
    settle();
    EXPECT_EQ(inbox->numberOfRows(), 5);
    EXPECT_TRUE(inbox->loadNewFaxButton()->isHidden());
    EXPECT_EQ(manager->newInboxFaxCount(), 0);
}

TEST_F(MVFaxInboxListTest, ClicksWhereTheSynchronisationToastLiesReachTheList)
{
    storeFaxes(3);
    auto *inbox = make<MVFaxInboxViewController>(600);
    MVFaxSynchronousResultView *toast = inbox->syncResultView();
    ASSERT_TRUE(toast);
    toast->showWithSuccessful(true);
    QWidget *parent = toast->parentWidget();
    const QPoint centre = toast->geometry().center();
    // True when the widget under the toast's centre is the toast or one of its children. Both
    // checks expect false, so clicks pass through to the list whether the toast is showing or has
    // faded to zero opacity within 5 seconds.
    const auto covered = [&] {
        QWidget *hit = parent->childAt(centre);
        return hit && (hit == toast || toast->isAncestorOf(hit));
    };
    EXPECT_FALSE(covered()) << "while it shows";
    ASSERT_TRUE(QTest::qWaitFor([&] { return toast->alphaValue() == 0.0; }, 5000));
    EXPECT_FALSE(covered()) << "once it faded";
}

// Adds a second test server and device, with its own name and ID, beside the fixture's server; it
// closes the connection on DELETE_FAX.
class MVFaxInboxDeletionTest : public MVFaxListsFixture
{
protected:
    void SetUp() override
    {
        MVFaxListsFixture::SetUp();
        // A second server that drops the line when asked to delete.
        second.setFault(QStringLiteral("DELETE_FAX"), ZTFaxTestServer::Fault::Close);
        second.setGreetingValue(QStringLiteral("SERVER_ID"), QStringLiteral("00B1B2C3"));
        second.setGreetingValue(QStringLiteral("SERVER_NAME"), QStringLiteral("Back office"));
        // Listens on the loopback address; the device below is pointed at the same address and at
        // the server's port base.
        ASSERT_TRUE(second.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        second.addAccount({QStringLiteral("admin"), digest});
        secondDevice = ZTDeviceModel::deviceWithProductID(QStringLiteral("00B1B2C3"));
        ASSERT_TRUE(ZTDeviceModel::saveNewDevice(secondDevice, QStringLiteral("admin"), digest));
        secondDevice->setLocalIPv4Address(QStringLiteral("127.0.0.1"));
        secondDevice->setLocalPortBase(second.servicePortBase());
        secondDevice->setName(QStringLiteral("Back office"));
        secondDevice->setIsSelected(true);
        // The device is added both to the list and to the map keyed by its hex ID, next to the
        // fixture's device.
        devices->list << secondDevice;
        devices->devices.insert(secondDevice->hexID(), secondDevice);
    }

    // Stores a read received fax on the given device, dated taskID minutes after a fixed base, so
    // higher tasks are newer.
    ZTFaxModelPtr storeFaxOn(const ZTDeviceModelPtr &on, qint64 taskID)
    {
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setTaskID(taskID);
        fax->setDeviceHexID(on->hexID());
        fax->setSender(QStringLiteral("Sender %1").arg(taskID));
        fax->setStatus(ZTFaxModel::StatusRead);
        fax->setDateTime(1765500000 + quint64(taskID) * 60);
        EXPECT_TRUE(fax->insert());
        return fax;
    }

    // second is declared before secondTasks and secondCommands because members are built in
    // declaration order and those two are built from it.
    ZTFaxTestOutbox firstTasks{server};
    ZTFaxTestFaxCommands firstCommands{server, firstTasks};
    ZTFaxTestServer second;
    ZTFaxTestOutbox secondTasks{second};
    ZTFaxTestFaxCommands secondCommands{second, secondTasks};
    ZTDeviceModelPtr secondDevice;
};

TEST_F(MVFaxInboxDeletionTest, FiveFaxesOfWhichTwoFailOnOneServerEndAtFiveOfFiveAndAskOnce)
{
    // Tasks 1 to 3 are known to the first server and stored on its device; tasks 4 and 5 belong to
    // the failing second server.
    for (quint32 task : {1u, 2u, 3u})
        firstTasks.add({.taskID = task, .status = 12});
    for (qint64 task : {1, 2, 3})
        storeFaxOn(device, task);
    storeFaxOn(secondDevice, 4);
    storeFaxOn(secondDevice, 5);
    auto *inbox = make<MVFaxInboxViewController>(900);
    ASSERT_EQ(inbox->numberOfRows(), 5);

    inbox->setMultipleSelecting(true);
    inbox->tableView()->selectAll();
    // Selecting all five and pressing delete first asks for confirmation; once confirmed, the
    // progress sheet starts at 0 of 5.
    inbox->selectingToolbar()->deleteButton()->click();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("tips_delete_selected_fax"));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    QPointer<MVFaxDeleteProgressSheet> sheet = inbox->deleteProgressSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->informativeText(), ZTLocalizedStringWithArguments(QStringLiteral("deleting_faxes"), {0, 5}));
    QStringList texts;
    QObject guard;
    QString lastProgress;
    // Keeps the sheet's text after each progress step; the QPointer check keeps the last text if
    // the sheet is already destroyed.
    QObject::connect(sheet->progressBar(), &QProgressBar::valueChanged, &guard,
                     [&] { lastProgress = sheet ? sheet->informativeText() : lastProgress; });
    QObject::connect(&ZTAlertCenter::shared(), &ZTAlertCenter::alertShown, &guard,
                     [&](QObject *alert) { texts << ZTAlertCenter::shared().textOf(alert); });
    const QString question = ZTLocalizedStringWithArguments(QStringLiteral("ask_offline_delete_these_faxes"),
                                                            {QStringLiteral("Back office")});
    // Waits up to 10 seconds for the question naming the offline server, and on failure prints the
    // top alert and the last progress text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ZTAlertCenter::shared().topText() == question; }, 10000))
        << ZTAlertCenter::shared().topText().toStdString() << " / " << lastProgress.toStdString();
    EXPECT_EQ(texts.count(question), 1);
    // The sheet ended at 5 of 5 without cancelling: the first server's faxes are gone.
    EXPECT_EQ(lastProgress, ZTLocalizedStringWithArguments(QStringLiteral("deleting_faxes"), {5, 5}));
    EXPECT_TRUE(sheet.isNull() || sheet->isHidden());
    // Task 1 is either gone from the first server's list or recorded as recycled there.
    EXPECT_TRUE(firstTasks.find(1) == nullptr || firstCommands.recycled.contains(1));
    // The two faxes of the second server are still listed.
    EXPECT_EQ(inbox->numberOfRows(), 2);

    // Agreeing to delete them anyway removes the last two rows.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    settle();
    EXPECT_EQ(inbox->numberOfRows(), 0);
}

TEST(MVFaxDeleteProgressSheetTest, EveryWayOutButTheEndStopsTheDeletion)
{
    // Each way of leaving the sheet and the number of cancel callbacks it should cause. Escape,
    // the close button and Cancel each call back once, while end calls back never.
    struct Case
    {
        const char *name;
        std::function<void(MVFaxDeleteProgressSheet *)> leave;
        int cancels;
    } cases[] = {
        {"Escape", [](MVFaxDeleteProgressSheet *sheet) { QTest::keyClick(sheet, Qt::Key_Escape); }, 1},
        {"the close button", [](MVFaxDeleteProgressSheet *sheet) { sheet->close(); }, 1},
        {"Cancel", [](MVFaxDeleteProgressSheet *sheet) { sheet->cancelButton()->click(); }, 1},
        {"the deletion's end", [](MVFaxDeleteProgressSheet *sheet) { sheet->end(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(400, 300);
        window.show();
        int cancels = 0;
        // A sheet for 5 faxes whose cancel callback only counts its calls.
        QPointer<MVFaxDeleteProgressSheet> sheet = new MVFaxDeleteProgressSheet(&window, 5, [&] { ++cancels; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        c.leave(sheet);
        // Lets pending events run so any deferred closing happens before the checks.
        QTest::qWait(0);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_TRUE(sheet.isNull() || sheet->isHidden());
        // A sheet still alive is cancelled again, and the count must not change.
        if (sheet)
            sheet->cancel(); // ended already: no second call
        EXPECT_EQ(cancels, c.cancels);
    }
}

} // namespace
