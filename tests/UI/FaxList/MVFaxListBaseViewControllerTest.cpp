/*
 * Tests the fax list controller through the fixture's MVFaxTestList. makeList builds a list of a
 * given type, with a height where one is given, and rows counts the rows of its table. The tests
 * follow how a list loads a first page of twenty from the manager and changes rows only on
 * notifications for its own list type. They also cover paging at the bottom, reporting the end of
 * scrolling against the fixture's `clock`, and handing selection, multi-selection and row menus to
 * its owner. settle is called wherever queued work must finish before a check.
 */
#include "Base/ZTColorFunctions.h"
#include "MVFaxListTestSupport.h"

#include "Base/Button/MVThemeButton.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "List/KKRowListView.h"

#include <QMenu>
#include <QScrollBar>

namespace {

using MVFaxListBaseViewControllerTest = MVFaxListFixture;

// With 45 faxes stored, the first page holds 20 rows, newest first. Each row holds the manager's
// own model object, so later notifications can find it by identity.
TEST_F(MVFaxListBaseViewControllerTest, TheFirstPageIsTwentyAndThenOnlyTheManagersNotificationsChangeRows)
{
    storeFaxes(45);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox);
    ASSERT_EQ(rows(inbox), 20);
    EXPECT_EQ(inbox->footerView()->status(), MVFaxFooterView::Idle);
    EXPECT_TRUE(inbox->isHiddenEmptyView());
    // Newest first, rows are the manager's objects.
    EXPECT_EQ(inbox->faxAtRow(0)->taskID(), 45);
    EXPECT_EQ(inbox->faxAtRow(0), manager->inboxFaxList().first());

    // A new fax is announced: one row at its sorted place.
    ZTFaxModelPtr newest = storeFax(100);
    // Task 100 sorts newest, so its row goes in at row 0.
    ZTObject::postNotificationName(kZTInboxFaxInsertNotificaion, QVariant::fromValue(newest));
    ASSERT_EQ(rows(inbox), 21);
    EXPECT_EQ(inbox->faxAtRow(0), newest);
    // Announced again: it is there already, no row.
    ZTObject::postNotificationName(kZTInboxFaxInsertNotificaion, QVariant::fromValue(newest));
    EXPECT_EQ(rows(inbox), 21);

    // A reload redraws that row from the same object.
    newest->setSender(QStringLiteral("Changed sender"));
    ZTObject::postNotificationName(kZTInboxFaxReloadNotificaion, QVariant::fromValue(newest));
    // processEvents lets the reload's redraw reach the cell before its label is read.
    QCoreApplication::processEvents();
    auto *cell = qobject_cast<MVFaxInboxCell *>(inbox->tableView()->cellAtRow(0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->senderLabel()->text(), "Changed sender");

    // Removing takes exactly that row.
    ZTObject::postNotificationName(kZTInboxFaxRemoveNotification, QVariant::fromValue(newest));
    EXPECT_EQ(rows(inbox), 20);
    EXPECT_EQ(inbox->faxAtRow(0)->taskID(), 45);
}

// A list reacts only to its own list type. An insert for favourites adds a row there but not to
// the inbox. List-wide notifications that carry another type's number leave the inbox's rows and
// footer unchanged.
TEST_F(MVFaxListBaseViewControllerTest, AListIgnoresOtherTypesNotifications)
{
    storeFaxes(25);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox, 300);
    MVFaxTestList *favourites = makeList(ZTFaxManager::ListFavorite, 300);
    ASSERT_EQ(rows(inbox), 20);
    ASSERT_EQ(rows(favourites), 0);
    EXPECT_EQ(favourites->emptyViewType(), 1u);

    // Another list's single-row names change nothing here.
    ZTFaxModelPtr fax = storeFax(200);
    ZTObject::postNotificationName(kZTFavoriteFaxInsertNotificaion, QVariant::fromValue(fax));
    EXPECT_EQ(rows(inbox), 20);
    EXPECT_EQ(rows(favourites), 1);
    EXPECT_TRUE(favourites->isHiddenEmptyView());

    // List-wide names with another type's number are not ours.
    const struct
    {
        QString name;
    } others[] = {{kZTFaxsDidNoMoreNotification}, {kZTFaxsWillLoadMoreNotification},
                  {kZTFaxsDidRemoveAllNotification}, {kZTFaxsDidLoadMoreNotification}};
    // The footer is set to Loading first, so a wrongly handled notification would visibly change
    // it.
    inbox->footerView()->setStatus(MVFaxFooterView::Loading);
    for (const auto &other : others) {
        SCOPED_TRACE(other.name.toStdString());
        ZTObject::postNotificationName(other.name, QVariant::fromValue<quint64>(ZTFaxManager::ListFavorite));
        EXPECT_EQ(rows(inbox), 20);
        EXPECT_EQ(inbox->footerView()->status(), MVFaxFooterView::Loading);
    }
    // The same with ours acts.
    ZTObject::postNotificationName(kZTFaxsDidNoMoreNotification, QVariant::fromValue<quint64>(ZTFaxManager::ListInbox));
    EXPECT_EQ(inbox->footerView()->status(), MVFaxFooterView::NoMoreData);
}

TEST_F(MVFaxListBaseViewControllerTest, AShortFirstPageKeepsPagingUntilTheViewIsFull)
{
    storeFaxes(70);
    // 20 rows of 160 fill 3,200 points: a 5,000-point view needs a second page.
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox, 5000);
    settle();
    // settle lets the follow-up page load. 40 rows of 160 make 6,400 points, which fills the
    // 5,000-point view, so paging stops and the footer stays Idle.
    EXPECT_EQ(rows(inbox), 40);
    EXPECT_EQ(inbox->footerView()->status(), MVFaxFooterView::Idle);
}

TEST_F(MVFaxListBaseViewControllerTest, AShortFirstPageStopsWhenNothingMoreComes)
{
    storeFaxes(25);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox, 5000);
    settle();
    // Only 25 faxes exist, so after the second page nothing more comes and the footer shows
    // NoMoreData.
    EXPECT_EQ(rows(inbox), 25);
    EXPECT_EQ(inbox->footerView()->status(), MVFaxFooterView::NoMoreData);
}

// Reaching the bottom loads one page and sets bottoming, and leaving the bottom clears it, so the
// next arrival loads again. With 45 faxes, two pages give 40 rows and a third brings the last 5,
// after which the footer shows NoMoreData. Later arrivals are still counted but load nothing.
TEST_F(MVFaxListBaseViewControllerTest, TheBottomPagesOnceUntilLeftAndTheEndOfScrollingOnTheClock)
{
    storeFaxes(45);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox, 600);
    KKRowListView *view = inbox->listenScrollView();
    ASSERT_TRUE(view);
    ASSERT_EQ(rows(inbox), 20);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_EQ(inbox->bottoms, 1);
    EXPECT_EQ(rows(inbox), 40);
    EXPECT_TRUE(inbox->bottoming());

    // Scrolling on in the middle and back to the new bottom pages again.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    EXPECT_FALSE(inbox->bottoming());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_EQ(inbox->bottoms, 2);
    EXPECT_EQ(rows(inbox), 45);
    EXPECT_EQ(inbox->footerView()->status(), MVFaxFooterView::NoMoreData);
    // At the end, the bottom asks for nothing more.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_EQ(inbox->bottoms, 3);
    EXPECT_EQ(rows(inbox), 45);

    // The end of scrolling: once, between 0.3 and 0.6 s after the last step.
    inbox->timeout();
    EXPECT_EQ(inbox->scrollEnds, 0);
    // After 0.2 s there is no end yet. At 0.4 s the end is reported once, and a second later it is
    // not repeated.
    clock += 0.2;
    inbox->timeout();
    EXPECT_EQ(inbox->scrollEnds, 0);
    clock += 0.2;
    inbox->timeout();
    EXPECT_EQ(inbox->scrollEnds, 1);
    clock += 1;
    inbox->timeout();
    EXPECT_EQ(inbox->scrollEnds, 1);

    // The top is reported on arrival, once.
    view->verticalScrollBar()->setValue(0);
    // Two moves to the top still count as one arrival.
    view->verticalScrollBar()->setValue(0);
    EXPECT_EQ(inbox->tops, 1);
    EXPECT_TRUE(inbox->topping());
}

// A list that was never scrolled reports no end however much time passes. Its timer stays active
// until closeTimer stops it.
TEST_F(MVFaxListBaseViewControllerTest, AListThatIsNotScrolledNeverEndsAScroll)
{
    storeFaxes(5);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox);
    clock += 10;
    inbox->timeout();
    EXPECT_EQ(inbox->scrollEnds, 0);
    EXPECT_TRUE(inbox->isTimerActive());
    inbox->closeTimer();
    EXPECT_FALSE(inbox->isTimerActive());
}

// Selecting a fax whose file isn't downloaded fetches it again: the status becomes Downloading,
// one reload goes out, and the owner is told to deselect, with that fax, instead of showing it. A
// downloaded fax is shown, and selecting null deselects.
TEST_F(MVFaxListBaseViewControllerTest, ChoosingAFaxWithoutItsFileFetchesItAgainAndShowsNothing)
{
    ZTFaxModelPtr missing = storeFax(1);
    ZTFaxModelPtr here = storeFax(2);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox);
    MVFaxTestListOwner owner;
    inbox->setDelegate(&owner, &owner);
    here->setFileStatus(ZTFaxModel::FileStatusDownloaded);

    int reloads = 0;
    ZTObject::observeNotification(&owner, kZTInboxFaxReloadNotificaion, [&](const ZTNotification &) { ++reloads; });
    inbox->didSelectFax(missing);
    EXPECT_EQ(owner.events, QStringList{"deselect"});
    EXPECT_EQ(owner.faxes.value(0), missing);
    EXPECT_EQ(missing->fileStatus(), ZTFaxModel::FileStatusDownloading);
    EXPECT_EQ(reloads, 1);

    owner.events.clear();
    inbox->didSelectFax(here);
    EXPECT_EQ(owner.events, QStringList{"select"});
    owner.events.clear();
    inbox->didSelectFax(nullptr);
    EXPECT_EQ(owner.events, QStringList{"deselect"});
}

// A click forgives up to ZTFaxManager::kMaxDownloadAttempts failures and fetches again. With
// automatic export of received faxes on, the file is left to the export instead: the status stays
// None or DownloadFailed, and an alert explains why.
TEST_F(MVFaxListBaseViewControllerTest, AFaxWhoseDownloadIsRefusedIsNotShownAsDownloadingAndTheUserHearsWhy)
{
    const ZTAutomaticExportConfigurePtr exportSettings = ZTAutomaticExportConfigure::sharedConfigured();
    ASSERT_TRUE(exportSettings);
    struct Case
    {
        const char *name;
        qint64 failedCount;
        bool exporting;
        quint64 status;      // the fax's file status after the click
        const char *message; // the alert's key; empty for none
    } cases[] = {
        {"four failures are forgiven on a click", ZTFaxManager::kMaxDownloadAttempts, false,
         ZTFaxModel::FileStatusDownloading, ""},
        {"automatic export keeps the file away", 0, true, ZTFaxModel::FileStatusNone, "tips_fax_file_left_to_export"},
        {"a failed one stays failed while exporting", 1, true, ZTFaxModel::FileStatusDownloadFailed,
         "tips_fax_file_left_to_export"},
    };
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox);
    MVFaxTestListOwner owner;
    inbox->setDelegate(&owner, &owner);
    qint64 task = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fax that already failed starts as DownloadFailed, and a fresh one as None.
        const quint64 before = c.failedCount > 0 ? ZTFaxModel::FileStatusDownloadFailed : ZTFaxModel::FileStatusNone;
        ZTFaxModelPtr fax = storeFax(++task, ZTFaxModel::StatusRead, before);
        fax->setFailedCount(c.failedCount);
        exportSettings->setExportReceivedFax(c.exporting);
        inbox->didSelectFax(fax);
        // Export is switched off right after the click, so the next case starts without it.
        exportSettings->setExportReceivedFax(false);
        EXPECT_EQ(fax->fileStatus(), c.status);
        EXPECT_EQ(ZTAlertCenter::shared().topText(),
                  *c.message ? ZTLocalizedString(QString::fromLatin1(c.message)) : QString());
        // Answering every queued alert means the next case reads only its own alert.
        while (ZTAlertCenter::shared().answerTop(true)) {
        }
    }
}

// Entering multi-selection from row 3 makes the owner hear "show" once and selects that row.
// Selecting rows 1 and 3 then returns those two faxes in row order without showing a fax, and the
// row offers no menu. Done leaves the mode, the owner hears "hide", and the selection is cleared.
TEST_F(MVFaxListBaseViewControllerTest, MultiSelectFromARowAndTheDoneButton)
{
    storeFaxes(6);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox);
    MVFaxTestListOwner owner;
    inbox->setDelegate(&owner, &owner);
    EXPECT_EQ(inbox->selectingToolbar()->listType(), ZTFaxManager::ListInbox);
    EXPECT_TRUE(inbox->selectingToolbar()->isHidden());

    auto *cell = qobject_cast<MVFaxInboxCell *>(inbox->tableView()->cellAtRow(3));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isMultipleSelecting());
    cell->enterMultipleSelection();
    EXPECT_TRUE(inbox->isMultipleSelecting());
    EXPECT_TRUE(cell->isMultipleSelecting());
    EXPECT_EQ(owner.events, QStringList{"show"});
    EXPECT_EQ(inbox->tableView()->selectedRow(), 3);
    inbox->tableView()->selectRows({1, 3});
    QList<ZTFaxModelPtr> selected = inbox->selectedFaxs();
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[0], inbox->faxAtRow(1));
    EXPECT_EQ(selected[1], inbox->faxAtRow(3));
    // Selecting rows while multi-selecting shows no fax.
    EXPECT_EQ(owner.events, QStringList{"show"});
    // No menu in this mode.
    EXPECT_EQ(cell->menu(), nullptr);

    inbox->selectingToolbar()->doneButton()->click();
    EXPECT_FALSE(inbox->isMultipleSelecting());
    EXPECT_EQ(owner.events.value(1), "hide");
    EXPECT_TRUE(inbox->selectedFaxs().isEmpty());
}

// A row's menu selects row 2 only as a highlight and sends the owner no event. Once the menu hides
// and work settles, the list drops the menu and the selection returns to -1.
TEST_F(MVFaxListBaseViewControllerTest, ARowsMenuHighlightsItWithoutShowingTheFax)
{
    storeFaxes(4);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox);
    MVFaxTestListOwner owner;
    inbox->setDelegate(&owner, &owner);
    auto *cell = qobject_cast<MVFaxInboxCell *>(inbox->tableView()->cellAtRow(2));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->popUpMenu(QPoint(10, 10)));
    ASSERT_TRUE(inbox->openedCellMenu());
    EXPECT_EQ(inbox->tableView()->selectedRow(), 2);
    EXPECT_TRUE(owner.events.isEmpty());
    inbox->openedCellMenu()->hide();
    settle();
    EXPECT_EQ(inbox->openedCellMenu(), nullptr);
    EXPECT_EQ(inbox->tableView()->selectedRow(), -1);
}

TEST_F(MVFaxListBaseViewControllerTest, TheBaseListObservesNothing)
{
    storeFaxes(3);
    // A list of type 0 reacts to no insert, and the manager's inbox list stays empty.
    MVFaxTestList *none = makeList(0);
    ZTObject::postNotificationName(kZTInboxFaxInsertNotificaion, QVariant::fromValue(storeFax(50)));
    EXPECT_EQ(rows(none), 0);
    EXPECT_TRUE(manager->inboxFaxList().isEmpty());
}

TEST_F(MVFaxListBaseViewControllerTest, ARowsRemarkIsDrawnInItsOwnColourInTheTable)
{
    ZTFaxModelPtr fax = storeFax(1);
    // Solid block characters fill the label with the remark's colour, so its pixels can be
    // searched.
    fax->setRemarks(QStringLiteral("\u2588\u2588\u2588\u2588"));
    // The remark is saved before the list is built, so the list loads the fax with it.
    ASSERT_TRUE(fax->updateWithColumns({QStringLiteral("remarks")}));
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox);
    settle();
    auto *cell = qobject_cast<MVFaxInboxCell *>(inbox->tableView()->cellAtRow(0));
    ASSERT_TRUE(cell);
    // The table's viewport draws its children in its text role; the remark keeps its own colour.
    const QColor remark = ZTColor::remarkColor();
    const QImage image = cell->remarkLabel()->grab().toImage();
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y) {
        for (int x = 0; x < image.width() && !found; ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel within 12 of remarkColor in each channel counts as the remark's colour.
            found = qAbs(c.red() - remark.red()) < 12 && qAbs(c.green() - remark.green()) < 12
                    && qAbs(c.blue() - remark.blue()) < 12;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(MVFaxListBaseViewControllerTest, AListScrolledDownGoesAwayCleanly)
{
    storeFaxes(45);
    // This list is built by hand, without makeList.
    auto *list = new MVFaxTestList(ZTFaxManager::ListInbox);
    list->resize(900, 600);
    list->build();
    list->show();
    settle();
    KKRowListView *view = list->listenScrollView();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    settle();
    const int bottoms = list->bottoms;
    // Its table scrolls back to the top as it is taken down: no list hears it.
    delete list;
    // The list reached the bottom once before its deletion, which must not trigger any more
    // paging.
    EXPECT_EQ(bottoms, 1);
}

// A language change must rewrite the date and time of each visible row at once, with no other
// trigger.
TEST_F(MVFaxListBaseViewControllerTest, ALanguageChangeRefreshesTheTimeOfEveryVisibleRow)
{
    storeFaxes(3);
    MVFaxTestList *inbox = makeList(ZTFaxManager::ListInbox);
    settle();
    QList<MVFaxInboxCell *> cells;
    QStringList before;
    for (QWidget *widget : inbox->tableView()->visibleCells()) {
        auto *cell = qobject_cast<MVFaxInboxCell *>(widget);
        ASSERT_TRUE(cell);
        cells << cell;
        before << cell->dateTimeLabel()->text();
    }
    ASSERT_EQ(cells.size(), 3);
    ZTHelper::setUserLanguage(7); // Spanish
    QStringList after;
    for (MVFaxInboxCell *cell : cells)
        after << cell->dateTimeLabel()->text();
    // The language is set back to 0 so later tests start from it.
    ZTHelper::setUserLanguage(0);
    for (int i = 0; i < cells.size(); ++i)
        EXPECT_NE(after[i], before[i]) << after[i].toStdString();
}

} // namespace
