/*
 * Tests the older fax list pages: the inbox, outbox, recycle-bin and favourites boxes built over
 * the fax manager's lists, their row cells, clicks and multi-select, and the inbox's sync button.
 * Each test stores faxes through fixture helpers, builds a box or a bare cell, then drives it
 * through notifications posted on the shared notification center, direct method calls or simulated
 * clicks, and checks rows, flags and posted notices. Confirmation sheets go through ZTAlertCenter,
 * answered either automatically or one at a time with answerTop. Where a test listens for notices,
 * a local QObject is the observer and the handler records what arrives.
 */
#include "ZTOlderFaxTestSupport.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/Scroll/ZTRefreshControl.h"
#include "Base/Thumbnails/ZTThumbnailsView.h"
#include "FaxList/MVFaxOutboxCell.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Button/KKImageTitleButton.h"
#include "FaxList/ZTFaxDirectionView.h"
#include "FaxList/ZTInboxLoadButton.h"

#include <QAccessible>
#include <QTest>

// ---- boxes over the manager's lists ----------------------------------------------------------

using ZTOlderFaxBoxTest = ZTOlderFaxFixture;

TEST_F(ZTOlderFaxBoxTest, EachBoxShowsItsListAndItsEmptyState)
{
    // Three inbox faxes and one outbox fax per send state; the outbox puts the sending one in
    // section 0 and the sent and failed ones in section 1, which the row counts below check.
    storeFaxes(3);
    storeOutboxFax(10, ZTFaxModel::StatusSending);
    storeOutboxFax(11, ZTFaxModel::StatusSent);
    storeOutboxFax(12, ZTFaxModel::StatusFailed);
    auto *inbox = makeBox<ZTInboxView>();
    auto *outbox = makeBox<ZTOutboxView>();
    auto *bin = makeBox<ZTDeletedView>();
    auto *favourites = makeBox<ZTFavoriteView>();

    // The boxes are built after the faxes are stored, and their first load already holds them.
    EXPECT_EQ(rows(inbox), 3);
    EXPECT_TRUE(inbox->hasContent());
    // Sending first, finished second, each under its own header.
    EXPECT_EQ(rows(outbox, 0), 1);
    EXPECT_EQ(rows(outbox, 1), 2);
    // headerRow(0) being 0 means the sending section's header is the table's very first row.
    EXPECT_EQ(outbox->tableView()->rowMap().headerRow(0), 0);
    EXPECT_EQ(outbox->sendingHeaderCell()->textLabel()->text(), ZTLocalizedString("tips_underway"));
    // Task 10 is the only sending fax, so it alone fills row 0 of section 0.
    EXPECT_EQ(outbox->faxFromIndexPath(KKIndexPathForRow(0, 0))->taskID(), 10);
    // Section 1 holds two rows, so row 5 is past its end; the lookup gives null instead of
    // failing.
    EXPECT_EQ(outbox->faxFromIndexPath(KKIndexPathForRow(5, 1)), nullptr);
    // Both boxes are cast to their common base so they fit one initializer list.
    for (ZTFaxBoxView *empty : {static_cast<ZTFaxBoxView *>(bin), static_cast<ZTFaxBoxView *>(favourites)}) {
        EXPECT_FALSE(empty->hasContent());
        EXPECT_TRUE(empty->tableView()->isHidden());
        EXPECT_FALSE(empty->emptyLabel()->text().isEmpty());
    }

    // A fax moving to the recycle bin and one becoming a favourite move rows.
    const ZTFaxModelPtr first = inbox->faxAtIndexPath(KKIndexPathForRow(0, 0));
    // Favouriting keeps the fax in the inbox and adds it to favourites; deleting without the
    // permanent flag moves the second fax to the bin, so the inbox goes from 3 to 2 while bin and
    // favourites go from 0 to 1.
    ZTFaxStateChanges::modifyFavoriteStatus(first, true);
    ZTFaxStateChanges::deleteWithPermanently(inbox->faxAtIndexPath(KKIndexPathForRow(1, 0)), false);
    // The counts are checked after settle, so the moves need not land within the calls above.
    settle();
    EXPECT_EQ(rows(inbox), 2);
    EXPECT_EQ(rows(bin), 1);
    EXPECT_TRUE(bin->hasContent());
    EXPECT_EQ(rows(favourites), 1);
    // Pointer equality: the favourites row holds the same model object as the inbox row.
    EXPECT_EQ(favourites->faxAtIndexPath(KKIndexPathForRow(0, 0)), first);
}

TEST_F(ZTOlderFaxBoxTest, ForeignNoticesChangeNothingAndNoMorePagesHoldTheFooterUntilTheListChanges)
{
    storeFaxes(2);
    auto *inbox = makeBox<ZTInboxView>();
    ASSERT_EQ(rows(inbox), 2);

    // A fax of a server that is not chosen, and one already listed.
    ZTFaxModelPtr stranger = ZTFaxModel::inboxFax();
    // This hex ID belongs to no stored server, so its insert notice is dropped.
    stranger->setDeviceHexID(QStringLiteral("00FFFFFF"));
    stranger->setTaskID(99);
    ZTObject::postNotificationName(kZTInboxFaxInsertNotificaion, QVariant::fromValue(stranger));
    // Posting a fax the inbox already shows must not add a second row.
    ZTObject::postNotificationName(kZTInboxFaxInsertNotificaion,
                                   QVariant::fromValue(inbox->faxAtIndexPath(KKIndexPathForRow(0, 0))));
    // Reloading a fax the inbox never listed changes nothing either; the count stays 2.
    ZTObject::postNotificationName(kZTInboxFaxReloadNotificaion, QVariant::fromValue(stranger));
    EXPECT_EQ(rows(inbox), 2);

    // A short first page is the last: the footer rests until the list changes.
    EXPECT_TRUE(inbox->loadMoreFooter()->isDisable());
    // faxDidLoaded re-enables the footer, giving the no-more notices below something to turn off.
    inbox->faxDidLoaded();
    EXPECT_FALSE(inbox->loadMoreFooter()->isDisable());
    // Another list's paging notices, or no number at all, are not the inbox's.
    for (const QVariant &object : {QVariant(quint64(ZTFaxManager::ListOutbox)), QVariant(QStringLiteral("x"))})
        ZTObject::postNotificationName(kZTFaxsDidNoMoreNotification, object);
    EXPECT_FALSE(inbox->loadMoreFooter()->isDisable());
    // Only the inbox's own list number disables the footer.
    ZTObject::postNotificationName(kZTFaxsDidNoMoreNotification, QVariant(quint64(ZTFaxManager::ListInbox)));
    EXPECT_TRUE(inbox->loadMoreFooter()->isDisable());
    // The next arrival brings the footer back.
    ZTObject::postNotificationName(kZTInboxFaxInsertNotificaion, QVariant::fromValue(storeFax(3)));
    settle();
    EXPECT_FALSE(inbox->loadMoreFooter()->isDisable());
}

TEST_F(ZTOlderFaxBoxTest, EmptyingTheListShowsTheEmptyStateAndTheNextPageComesWithoutAnimation)
{
    storeFaxes(2);
    auto *inbox = makeBox<ZTInboxView>();
    EXPECT_TRUE(inbox->firstLoaded());
    // Removing all of the inbox list clears firstLoaded, which the next page then uses to come in
    // without animation.
    ZTObject::postNotificationName(kZTFaxsDidRemoveAllNotification, QVariant(quint64(ZTFaxManager::ListInbox)));
    EXPECT_FALSE(inbox->firstLoaded());
    // The manager itself empties and reloads the list.
    manager->reloadInboxFaxs();
    settle();
    EXPECT_EQ(rows(inbox), 2);
    EXPECT_TRUE(inbox->firstLoaded());
}

TEST_F(ZTOlderFaxBoxTest, RowHeightsFollowTheRemarks)
{
    storeOutboxFax(1, ZTFaxModel::StatusSent);
    storeDeletedFax(2);
    auto *outbox = makeBox<ZTOutboxView>();
    auto *bin = makeBox<ZTDeletedView>();
    // A sent fax is finished, so it sits at row 0 of section 1.
    const ZTFaxModelPtr sent = outbox->faxFromIndexPath(KKIndexPathForRow(0, 1));
    ASSERT_TRUE(sent);
    // Heights are asked of the table's delegate with the table itself, as the table would ask
    // them.
    const auto height = [](ZTFaxBoxView *box, const KKIndexPath &path) {
        return box->tableView()->tableDelegate()->heightForRowAtIndexPath(box->tableView(), path);
    };
    EXPECT_EQ(height(outbox, KKIndexPathForRow(0, 1)), ZTOutboxCell::kHeight);
    EXPECT_EQ(height(bin, KKIndexPathForRow(0, 0)), ZTDeletedCell::kHeight);
    // Setting remarks alone does not change the row; the posted status notice makes the outbox
    // reread it.
    sent->setRemarks(QStringLiteral("call back"));
    ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(sent));
    EXPECT_EQ(height(outbox, KKIndexPathForRow(0, 1)), ZTOutboxCell::kHeightWithRemarks);
    // With remarks set, heightFor returns its third argument, the favourite cell's with-remarks
    // height, which the test expects to be 80.
    EXPECT_EQ(ZTFaxRecordCell::heightFor(sent.get(), ZTFavoriteCell::kHeight, ZTFavoriteCell::kHeightWithRemarks),
              80);
}

// ---- clicks and multi-select ----------------------------------------------------------------------

TEST_F(ZTOlderFaxBoxTest, AClickOpensTheFaxOrTogglesItWhileSelecting)
{
    storeOutboxFax(1, ZTFaxModel::StatusSent);
    auto *outbox = makeBox<ZTOutboxView>();
    const ZTFaxModelPtr sent = outbox->faxFromIndexPath(KKIndexPathForRow(0, 1));
    ASSERT_TRUE(sent);
    // requests collects one string per open request; a plain click on the sent row gives exactly
    // one entry carrying the fax's DBID.
    ViewRequests requests;
    const auto click = [&](const KKIndexPath &path) {
        outbox->tableView()->tableDelegate()->didSelectRowAtIndexPath(outbox->tableView(), path);
    };
    click(KKIndexPathForRow(0, 1));
    EXPECT_EQ(requests.seen, QStringList{QStringLiteral("2:%1:0").arg(sent->DBID())});

    // The row's menu puts the box into multi-select mode through the page's notice.
    QObject page;
    // The outbox is switched into selecting by this handler; the cell's menu action only posts the
    // notice.
    ZTObject::observeNotification(&page, kZTOutboxMultipleSelectionNotification,
                                  [&](const ZTNotification &) { outbox->setSelecting(true); });
    auto *cell = qobject_cast<ZTOutboxCell *>(outbox->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(0, 1)));
    ASSERT_TRUE(cell);
    // The test owns the returned menu, so the unique_ptr deletes it at scope end.
    std::unique_ptr<QMenu> menu(cell->menu());
    trigger(menu.get(), QStringLiteral("action_multiple_selection"));
    EXPECT_TRUE(outbox->isSelecting());
    // Entering the mode from a row's menu also ticks that row.
    EXPECT_TRUE(sent->selected());
    EXPECT_FALSE(outbox->toolbar()->isHidden());
    // While selecting, clicks toggle the tick instead of opening; requests stays at its single
    // entry.
    click(KKIndexPathForRow(0, 1));
    EXPECT_FALSE(sent->selected());
    click(KKIndexPathForRow(0, 1));
    EXPECT_TRUE(sent->selected());
    EXPECT_EQ(requests.seen.size(), 1);
    // No menu while selecting; leaving the mode clears the flags.
    EXPECT_EQ(cell->menu(), nullptr);
    // cancelSelecting also clears the selected flags of the models.
    outbox->cancelSelecting();
    EXPECT_FALSE(sent->selected());
}

TEST_F(ZTOlderFaxBoxTest, LeavingMultiSelectUnticksRowsScrolledOffScreenToo)
{
    // Forty faxes push the last one below the visible rows, which the loop below asserts before
    // relying on it.
    storeFaxes(40);
    auto *inbox = makeBox<ZTInboxView>();
    const QList<ZTFaxModelPtr> listed = inbox->faxList();
    ASSERT_GE(listed.size(), 20);
    const ZTFaxModelPtr offScreen = listed.last();
    for (QWidget *cell : inbox->tableView()->visibleCells()) {
        auto *row = qobject_cast<ZTInboxCell *>(cell);
        ASSERT_TRUE(row && row->fax() != offScreen) << "the last fax is off screen";
    }
    inbox->setSelecting(true);
    // The tick is set on the model directly, since no cell shows it.
    offScreen->setSelected(true); // ticked, then scrolled away from
    // Leaving the mode has to walk the whole list, not only the visible cells, to clear this tick.
    inbox->cancelSelecting();
    for (const ZTFaxModelPtr &fax : listed)
        EXPECT_FALSE(fax->selected()) << fax->taskID();
}

TEST_F(ZTOlderFaxBoxTest, MultiSelectActionsOfTheOutboxAndTheRecycleBin)
{
    storeOutboxFax(1, ZTFaxModel::StatusSent);
    storeOutboxFax(2, ZTFaxModel::StatusFailed);
    auto *outbox = makeBox<ZTOutboxView>();
    auto *bin = makeBox<ZTDeletedView>();
    // The sent fax (task 1) comes before the failed one (task 2) in the finished section.
    const ZTFaxModelPtr other = outbox->faxFromIndexPath(KKIndexPathForRow(0, 1));
    const ZTFaxModelPtr done = outbox->faxFromIndexPath(KKIndexPathForRow(1, 1));
    ASSERT_TRUE(done && other);
    outbox->setSelecting(true);
    done->setSelected(true);
    // The delete button asks for confirmation first; the automatic answer accepts that sheet
    // without waiting.
    ZTAlertCenter::shared().setAutomaticAnswer(true);
    // The delete button is cast to QAbstractButton so it can be clicked.
    static_cast<QAbstractButton *>(outbox->deleteButton())->click();
    // Deletion finishes later, so the test waits up to 5000 ms for the flag.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done->isDeleted(); }, 5000));
    settle();
    // After deleting, the outbox leaves selecting mode, its finished section drops to one row and
    // the bin gains it.
    EXPECT_FALSE(outbox->isSelecting());
    EXPECT_EQ(rows(outbox, 1), 1);
    EXPECT_EQ(rows(bin), 1);

    // Restore brings it back; deleting for good removes it from the database.
    bin->setSelecting(true);
    done->setSelected(true);
    // Restoring clears the deleted flag: the fax goes back to the outbox and the bin is empty
    // again.
    bin->restoreButton()->click();
    settle();
    EXPECT_FALSE(done->isDeleted());
    EXPECT_EQ(rows(outbox, 1), 2);
    EXPECT_FALSE(bin->hasContent());

    // other first goes to the bin without the permanent flag, then is deleted from the bin through
    // multi-select.
    ZTFaxStateChanges::deleteWithPermanently(other, false);
    settle();
    bin->setSelecting(true);
    other->setSelected(true);
    bin->deleteSelectedFaxs();
    settle();
    EXPECT_EQ(rows(bin), 0);
    // The database is read afresh, so the check does not depend on the in-memory lists.
    const QList<ZTFaxModelPtr> stored = ZTFaxModel::getFromTheDatabase();
    EXPECT_TRUE(std::none_of(stored.cbegin(), stored.cend(),
                             [&](const ZTFaxModelPtr &f) { return f->DBID() == other->DBID(); }));
}

TEST_F(ZTOlderFaxBoxTest, ClearingTheRecycleBinAsksFirstThenEmptiesIt)
{
    storeDeletedFaxes(3);
    auto *bin = makeBox<ZTDeletedView>();
    ASSERT_EQ(rows(bin), 3);
    // The clear notice does not empty the bin at once; it raises a sheet with the
    // ask_delete_these_faxes text.
    ZTObject::postNotificationName(kZTClearDeletedFaxesNotification);
    ASSERT_TRUE(QTest::qWaitFor([] { return ZTAlertCenter::shared().count() > 0; }, 5000));
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("ask_delete_these_faxes"));
    // Answering no leaves all three rows.
    ZTAlertCenter::shared().answerTop(false);
    EXPECT_EQ(rows(bin), 3);
    ZTObject::postNotificationName(kZTClearDeletedFaxesNotification);
    ASSERT_TRUE(QTest::qWaitFor([] { return ZTAlertCenter::shared().count() > 0; }, 5000));
    // Answering yes to a second request empties the bin once settled.
    ZTAlertCenter::shared().answerTop(true);
    settle();
    EXPECT_EQ(rows(bin), 0);
    EXPECT_FALSE(bin->hasContent());
}

TEST_F(ZTOlderFaxBoxTest, AFinishedSendPostsOneNotice)
{
    const ZTFaxModelPtr fax = storeOutboxFax(1, ZTFaxModel::StatusSending);
    auto *outbox = makeBox<ZTOutboxView>();
    QStringList notices;
    QObject guard;
    // Each notice is recorded as the status number of the fax it carries.
    ZTObject::observeNotification(&guard, kZTShowFaxNotificationAlert, [&](const ZTNotification &n) {
        notices << QString::number(n.object.value<ZTFaxModelPtr>()->status());
    });
    // Sending and stopped post nothing; failed and sent post one notice each.
    const struct
    {
        qint32 status;
        int notices;
    } cases[] = {{ZTFaxModel::StatusSending, 0}, {ZTFaxModel::StatusStopped, 0}, {ZTFaxModel::StatusFailed, 1},
                 {ZTFaxModel::StatusSent, 1}};
    for (const auto &c : cases) {
        notices.clear();
        // Task ID 20 plus the status gives each case its own stored fax.
        outbox->faxSendResultChanged(storeOutboxFax(20 + c.status, c.status));
        EXPECT_EQ(notices.size(), c.notices) << c.status;
    }
    // A received fax, or one without a row, never.
    notices.clear();
    // A stored received fax goes through the same call and must post nothing.
    outbox->faxSendResultChanged(storeFax(5));
    ZTFaxModelPtr unsaved = ZTFaxModel::inboxFax();
    unsaved->setType(ZTFaxModel::TypeOutbox);
    unsaved->setStatus(ZTFaxModel::StatusSent);
    outbox->faxSendResultChanged(unsaved);
    EXPECT_TRUE(notices.isEmpty());
    // fax is stored only for its effect on the database; Q_UNUSED silences the unused-variable
    // warning.
    Q_UNUSED(fax);
}

// ---- the inbox box -----------------------------------------------------------------------------

using ZTOlderInboxTest = ZTOlderFaxFixture;

TEST_F(ZTOlderInboxTest, AnAutomaticPassKeepsTheListAndTheButtonUntilClicked)
{
    storeFaxes(3);
    auto *inbox = makeBox<ZTInboxView>();
    ASSERT_EQ(manager->syncType(), 1); // the manager's type until told otherwise
    // The new-fax count starts at 0, and didSync compares the count at its end with this one.
    manager->setNewInboxFaxCount(0);
    // willSyncInboxFaxs sets the in-sync flag that refresh checks.
    inbox->willSyncInboxFaxs();
    EXPECT_TRUE(inbox->isInSync());
    // A pull while synchronising only ends the spinner.
    QObject guard;
    int starts = 0;
    ZTObject::observeNotification(&guard, kZTFaxManagerWillSyncInboxFaxsNotification,
                                  [&](const ZTNotification &) { ++starts; });
    // refresh during a sync posts no will-sync notice, so starts stays 0.
    inbox->refresh();
    EXPECT_EQ(starts, 0);

    // A fourth fax is stored and the count raised to 1 before didSync, so the end count differs
    // from the start: one notice, but the list keeps its 3 rows and the button offers the new one.
    storeFax(4);
    manager->setNewInboxFaxCount(1);
    QStringList notices;
    ZTObject::observeNotification(&guard, kZTShowFaxNotificationAlert,
                                  [&](const ZTNotification &) { notices << QStringLiteral("notice"); });
    inbox->didSyncInboxFaxs();
    settle();
    EXPECT_FALSE(inbox->isInSync());
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(rows(inbox), 3);
    EXPECT_TRUE(inbox->isVisibleLoadButton());
    EXPECT_FALSE(inbox->loadButton()->isHidden());
    EXPECT_EQ(inbox->loadButton()->newFaxCount(), 1);
    // The button's right edge is the inbox's last pixel column, so it sits flush right.
    EXPECT_EQ(inbox->loadButton()->geometry().right(), inbox->width() - 1);

    // The click loads the list to 4 rows, hides the button and resets the manager's count to 0.
    inbox->loadButton()->click();
    settle();
    EXPECT_EQ(rows(inbox), 4);
    EXPECT_FALSE(inbox->isVisibleLoadButton());
    EXPECT_TRUE(inbox->loadButton()->isHidden());
    EXPECT_EQ(manager->newInboxFaxCount(), 0);

    // The same count at the end as at the start: no notice.
    notices.clear();
    // Count 0 at both start and end gives no notice.
    inbox->willSyncInboxFaxs();
    inbox->didSyncInboxFaxs();
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(ZTOlderInboxTest, AButtonShownWithACountGoesAfterAWhileAndZeroNeverShows)
{
    auto *inbox = makeBox<ZTInboxView>();
    // The hide delay is a class-wide setting, shortened here and set back to 5000 at the end so
    // other inboxes are not affected.
    ZTInboxView::setLoadButtonHideDelayMs(50);
    // A count of 0 keeps the button hidden.
    inbox->showLoadButtonWithNewFaxCount(0);
    EXPECT_TRUE(inbox->loadButton()->isHidden());
    inbox->showLoadButtonWithNewFaxCount(3);
    EXPECT_FALSE(inbox->loadButton()->isHidden());
    EXPECT_EQ(inbox->loadButton()->getTitle(), ZTLocalizedStringWithArguments(QStringLiteral("text_new_faxes"), {3}));
    // After the 50 ms delay the button hides and its count resets to 0; the wait allows 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return inbox->loadButton()->isHidden(); }, 2000));
    EXPECT_EQ(inbox->loadButton()->newFaxCount(), 0);
    ZTInboxView::setLoadButtonHideDelayMs(5000);
}

TEST_F(ZTOlderInboxTest, VisibleRowsAreQueuedForDownloadBottomFirst)
{
    storeFaxes(2);
    auto *inbox = makeBox<ZTInboxView>();
    // Ending a scroll records the visible rows and queues their files for download.
    inbox->scrollViewDidEndScrollEvent();
    const QList<ZTFaxModelPtr> visible = manager->inboxFaxVisibleList();
    ASSERT_EQ(visible.size(), 2);
    // The first visible entry is row 1, the bottom row, so the lower fax is queued first.
    EXPECT_EQ(visible.first(), inbox->faxAtIndexPath(KKIndexPathForRow(1, 0)));
    EXPECT_EQ(manager->downloadFileQueue().size(), 2);
}

TEST_F(ZTOlderInboxTest, OfflineQuestionNamesEachServerOnce)
{
    ZTFaxModelPtr a = storeFax(1);
    ZTFaxModelPtr b = storeFax(2);
    // Both faxes belong to the same server, so its name appears once; an empty list gives an empty
    // string.
    EXPECT_EQ(ZTInboxView::deviceNamesOf({a, b}), QStringLiteral("Front desk"));
    EXPECT_EQ(ZTInboxView::deviceNamesOf({}), QString());
}

TEST_F(ZTOlderInboxTest, DeletingWithNothingSelectedOnlyLeavesTheMode)
{
    storeFaxes(1);
    auto *inbox = makeBox<ZTInboxView>();
    inbox->setSelecting(true);
    // Nothing is ticked, so delete just leaves the mode, with no progress sheet and no alert.
    inbox->deleteSelectedFaxs();
    EXPECT_FALSE(inbox->isSelecting());
    EXPECT_EQ(inbox->progressSheet(), nullptr);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
}

// ---- rows --------------------------------------------------------------------------------------

using ZTOlderFaxCellTest = ZTOlderFaxFixture;

TEST_F(ZTOlderFaxCellTest, InboxMarksFollowFavouriteReadAndHandledStates)
{
    // The favourite mark comes first; an unread favourite shows only the favourite mark, and a
    // read fax that is not a favourite shows none.
    const struct
    {
        bool favourite;
        qint32 status;
        QStringList names;
    } cases[] = {
        {true, ZTFaxModel::StatusUnread, {QStringLiteral("fax_status_favorite")}},
        {false, ZTFaxModel::StatusUnread, {QStringLiteral("fax_status_unread")}},
        {false, ZTFaxModel::StatusPrinted, {QStringLiteral("fax_status_printed")}},
        {true, ZTFaxModel::StatusReplied, {QStringLiteral("fax_status_favorite"), QStringLiteral("fax_status_replied")}},
        {false, ZTFaxModel::StatusRead, {}},
    };
    for (const auto &c : cases) {
        // A plain unstored model is enough, since statusImageNames only reads its flags.
        ZTFaxModel fax;
        fax.setIsFavorite(c.favourite);
        fax.setStatus(c.status);
        EXPECT_EQ(ZTInboxCell::statusImageNames(fax), c.names) << c.status;
    }
}

TEST_F(ZTOlderFaxCellTest, AClickOnTheStripOpensThePageUnderThePointer)
{
    // The strip starts at x 290. 200 in with three pages opens page 2, 95 in with two pages opens
    // page 1; 300 in, 10 in and a click before the strip all give page 0.
    const struct
    {
        double x;
        int count, page;
    } cases[] = {{290 + 200, 3, 2}, {290 + 300, 3, 0}, {290 + 10, 3, 0}, {100, 3, 0}, {290 + 95, 2, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(ZTInboxCell::pageIndexForClick(c.x, 290, c.count), c.page) << c.x;
}

TEST_F(ZTOlderFaxCellTest, InboxRowShowsUnknownPartiesTheMenuAndAsksForTheFileAgain)
{
    const ZTFaxModelPtr fax = storeFax(1, ZTFaxModel::StatusUnread);
    // With an empty sender, both sides of the sender label show text_unknown.
    fax->setSender(QString());
    auto *cell = KKMake<ZTInboxCell>();
    // The cell is made without a parent, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<ZTInboxCell> owner(cell);
    cell->resize(700, ZTInboxCell::kHeight);
    cell->show();
    cell->setFax(fax);
    EXPECT_EQ(cell->senderLabel()->left(), ZTLocalizedString("text_unknown"));
    EXPECT_EQ(cell->senderLabel()->right(), ZTLocalizedString("text_unknown"));
    // The device label joins the stored server's name with the fixture's serverID in parentheses.
    EXPECT_EQ(cell->deviceLabel()->text(), QStringLiteral("Front desk(%1)").arg(serverID()));
    EXPECT_EQ(cell->downloadState(), ZTInboxCell::DownloadState::NoDownload);

    // No task ID at the server's administrator: no distribute item.
    std::unique_ptr<QMenu> menu(cell->menu());
    EXPECT_EQ(menuKeys(menu.get()),
              (QStringList{"action_reply", "action_forwarding", "action_mark_as_read", "text_all_read",
                           "text_add_favourites", "action_add_remarks", "action_multiple_selection", "action_delete"}));
    // Reading and favouriting change the model; the row's marks then show only the favourite, as
    // in the statusImageNames cases.
    trigger(menu.get(), QStringLiteral("action_mark_as_read"));
    EXPECT_TRUE(fax->isRead());
    trigger(menu.get(), QStringLiteral("text_add_favourites"));
    EXPECT_TRUE(fax->isFavorite());
    EXPECT_EQ(cell->statusNames(), QStringList{QStringLiteral("fax_status_favorite")});

    // A failed download shows its mark; a click asks for the file again.
    fax->setFileStatus(ZTFaxModel::FileStatusDownloadFailed);
    // setupDowloadFileStatus rereads the model's file status into the row.
    cell->setupDowloadFileStatus();
    EXPECT_EQ(cell->downloadState(), ZTInboxCell::DownloadState::Failed);
    EXPECT_FALSE(cell->errorView()->isHidden());
    // The click at (400, 60) lands on the error mark and starts the download again.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(400, 60));
    EXPECT_EQ(fax->fileStatus(), ZTFaxModel::FileStatusDownloading);

    // With page images, a click opens the page under the pointer.
    ViewRequests requests;
    fax->setFileStatus(ZTFaxModel::FileStatusDownloaded);
    // Three white 85 by 110 images stand for the fax's pages.
    QImage page(85, 110, QImage::Format_RGB32);
    page.fill(Qt::white);
    cell->setThums({page, page, page});
    EXPECT_FALSE(cell->thumbnailsView()->isHidden());
    // The strip starts where the row's text column ends, which widens with the row.
    const int strip = cell->thumbnailsView()->mapTo(cell, QPoint(0, 0)).x();
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(strip + 200, 60));
    EXPECT_EQ(requests.seen, QStringList{QStringLiteral("1:%1:2").arg(fax->DBID())});
}

TEST_F(ZTOlderFaxCellTest, ScreenReadersGetTheRowsTextsAsPlainText)
{
    // Texts from a fax machine and from the user that look like markup.
    const ZTFaxModelPtr fax = storeFax(1, ZTFaxModel::StatusUnread);
    fax->setSender(QStringLiteral("<b>Northwind</b> & Co"));
    fax->setReceiver(QStringLiteral("Reception"));
    fax->setRemarks(QStringLiteral("call <i>back</i>"));
    auto *cell = KKMake<ZTInboxCell>();
    std::unique_ptr<ZTInboxCell> owner(cell);
    cell->resize(700, ZTInboxCell::kHeight);
    cell->show();
    cell->setFax(fax);

    // Sender and receiver are joined with an arrow; name and description keep the tags and
    // ampersand as literal text.
    const QString route = QStringLiteral("<b>Northwind</b> & Co \u2192 Reception");
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(cell->senderLabel());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name), route);
    EXPECT_EQ(line->text(QAccessible::Description), route);
    QAccessibleInterface *remark = QAccessible::queryAccessibleInterface(cell->remarkLabel());
    ASSERT_NE(remark, nullptr);
    EXPECT_EQ(remark->text(QAccessible::Description), QStringLiteral("call <i>back</i>"));
    // The tool tips still show the texts as they stand.
    EXPECT_TRUE(cell->senderLabel()->toolTip().contains(QStringLiteral("&lt;b&gt;Northwind")));
}

TEST_F(ZTOlderFaxCellTest, ARowNarrowerThanItsTextColumnKeepsItsLinesInside)
{
    const ZTFaxModelPtr fax = storeFax(1, ZTFaxModel::StatusUnread);
    fax->setRemarks(QStringLiteral("Please sign page 2 and return it to the front office"));
    auto *cell = KKMake<ZTInboxCell>();
    std::unique_ptr<ZTInboxCell> owner(cell);
    // The width the boxes have beside the viewer, less the scroll bar.
    cell->resize(270, ZTInboxCell::kHeight);
    cell->show();
    cell->setFax(fax);
    // The content view's last pixel column; each label must end at or before it.
    const int right = cell->contentView()->width() - 1;
    for (QWidget *line : std::initializer_list<QWidget *>{cell->contactsLabel(), cell->callerIDLabel(),
                                                         cell->senderLabel(), cell->deviceLabel(), cell->remarkLabel()})
        EXPECT_LE(line->geometry().right(), right) << line->metaObject()->className();
    // The remark drawn at its label's width ends with an ellipsis, so it was cut to fit.
    const QString shown = cell->remarkLabel()->displayedText(cell->remarkLabel()->width());
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
}

TEST_F(ZTOlderFaxCellTest, OutboxMenuEnablesWhatTheSendStateAllows)
{
    const ZTFaxModelPtr sending = storeOutboxFax(1, ZTFaxModel::StatusSending);
    // Twelve pages show as 12 with the many-pages image; priority 2 shows no priority image.
    sending->setTotalPage(12);
    sending->setPriority(2);
    auto *cell = KKMake<ZTOutboxCell>();
    std::unique_ptr<ZTOutboxCell> owner(cell);
    cell->resize(600, ZTOutboxCell::kHeight);
    cell->setFax(sending);
    EXPECT_EQ(cell->pageLabel()->text(), QStringLiteral("12"));
    EXPECT_EQ(cell->pageImageName(), QStringLiteral("fax_multi_page_many"));
    EXPECT_TRUE(cell->priorityImageName().isEmpty());
    EXPECT_EQ(cell->statusImageName(), QStringLiteral("ic_sending_fax"));
    std::unique_ptr<QMenu> menu(cell->menu());
    // The menu has ten entries; a sending fax can be stopped but not retried or deleted.
    EXPECT_EQ(menuKeys(menu.get()).size(), 10);
    const QStringList enabled = menuKeys(menu.get(), true);
    EXPECT_TRUE(enabled.contains(QStringLiteral("action_stop_sending")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("action_retry")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("action_delete")));

    QObject guard;
    QStringList posted;
    for (const QString &name : {kZTFaxTransmissionReportNotification, kZTMonitorDeviceNotification})
        ZTObject::observeNotification(&guard, name, [&](const ZTNotification &n) { posted << n.name; });
    // The report and listen actions each post their notice, in the order triggered.
    trigger(menu.get(), QStringLiteral("action_transmission_report"));
    trigger(menu.get(), QStringLiteral("text_listen"));
    EXPECT_EQ(posted, (QStringList{kZTFaxTransmissionReportNotification, kZTMonitorDeviceNotification}));

    // Nine pages give the plain multi-page image instead of the many-pages one.
    const ZTFaxModelPtr nine = storeOutboxFax(2, ZTFaxModel::StatusSent);
    nine->setTotalPage(9);
    cell->setFax(nine);
    EXPECT_EQ(cell->pageImageName(), QStringLiteral("fax_multi_page"));
}

TEST_F(ZTOlderFaxCellTest, FavouriteAndRecycleBinRows)
{
    // An outbox fax with StatusNone as a favourite shows the sent mark and the sent type image.
    const ZTFaxModelPtr sent = storeOutboxFax(1, ZTFaxModel::StatusNone);
    sent->setIsFavorite(true);
    auto *favourite = KKMake<ZTFavoriteCell>();
    std::unique_ptr<ZTFavoriteCell> owner(favourite);
    favourite->resize(600, ZTFavoriteCell::kHeight);
    favourite->setFax(sent);
    EXPECT_EQ(favourite->statusImageName(), QStringLiteral("fax_mark_sent"));
    EXPECT_EQ(favourite->typeImageName(), QStringLiteral("fax_type_sent"));
    const ZTFaxModelPtr received = storeFax(2, ZTFaxModel::StatusUnread);
    // A received unread fax has no status mark, so its image view is hidden.
    favourite->setFax(received);
    EXPECT_TRUE(favourite->statusImageName().isEmpty());
    EXPECT_TRUE(favourite->statusImageView()->isHidden());
    EXPECT_EQ(favourite->typeImageName(), QStringLiteral("fax_type_received_unread"));
    std::unique_ptr<QMenu> menu(favourite->menu());
    EXPECT_EQ(menuKeys(menu.get()), (QStringList{"action_reply", "action_forwarding", "text_remove_favourites",
                                                 "action_add_remarks", "action_delete"}));

    // The recycle-bin row keeps its picture when the state changes.
    auto *deleted = KKMake<ZTDeletedCell>();
    std::unique_ptr<ZTDeletedCell> deletedOwner(deleted);
    deleted->resize(600, ZTDeletedCell::kHeight);
    deleted->setFax(received);
    // The status turns to read and the notice is posted, yet the bin row keeps its unread picture.
    received->setStatus(ZTFaxModel::StatusRead);
    ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(received));
    EXPECT_EQ(deleted->typeImageName(), QStringLiteral("fax_type_received_unread"));
    std::unique_ptr<QMenu> binMenu(deleted->menu());
    EXPECT_EQ(menuKeys(binMenu.get()),
              (QStringList{"action_delete_permanent", "action_restore", "action_multiple_selection"}));
    // The direction label's right side is the fax's target contacts title.
    EXPECT_EQ(deleted->directionLabel()->right(), received->getTargetContactsTitle());
}
