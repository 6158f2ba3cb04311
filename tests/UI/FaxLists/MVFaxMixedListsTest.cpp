/*
 * Tests the favourites and recycle-bin lists and the MVFaxMixedListCell rules their rows follow.
 * The cells take their type icon, status mark, page marks, parties and arrow from a fax's type,
 * status and file status. The bin pages in twenties, restores faxes to the inbox, deletes and
 * empties, and the favourites list has row heights and a menu. Cell tests build bare cells around
 * unsaved faxes from faxOf; list tests use the fixture's make and store helpers and compare whole
 * menus through menuTitles.
 */
#include "MVFaxListsTestSupport.h"

#include "FaxList/MVFaxDeletedCell.h"
#include "FaxList/MVFaxFavoriteCell.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"

#include <QAbstractButton>
#include <QMenu>
#include <QScrollBar>

namespace {

// Lists action texts in order with each separator as "-", so a menu's whole layout compares as one
// list.
QStringList menuTitles(QMenu *menu)
{
    QStringList titles;
    for (QAction *action : menu->actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

// Builds an unsaved fax whose file status defaults to downloaded, the state in which a received
// fax shows its page count instead of the red cross.
ZTFaxModelPtr faxOf(quint64 type, qint32 status, quint64 fileStatus = ZTFaxModel::FileStatusDownloaded)
{
    auto fax = std::make_shared<ZTFaxModel>();
    fax->setType(type);
    fax->setStatus(status);
    fax->setFileStatus(fileStatus);
    return fax;
}

struct IconCase
{
    quint64 type;
    qint32 status;
    const char *typeIcon;
    const char *mark;
};

TEST(MVFaxMixedListCellTest, TypeIconAndStatusMarkFollowTheFaxTypeAndStatus)
{
    // Received faxes use the read icon when Read or Replied and the unread icon when None or
    // Unread. Sent faxes get their own marks for Failed, Waiting, Sending and Stopped; every other
    // status listed, including 3 and Printed, shows fax_mark_sent.
    const IconCase cases[] = {
        {ZTFaxModel::TypeInbox, ZTFaxModel::StatusRead, "fax_type_received_read", ""},
        {ZTFaxModel::TypeInbox, ZTFaxModel::StatusReplied, "fax_type_received_read", ""},
        {ZTFaxModel::TypeInbox, ZTFaxModel::StatusNone, "fax_type_received_unread", ""},
        {ZTFaxModel::TypeInbox, ZTFaxModel::StatusUnread, "fax_type_received_unread", ""},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusFailed, "fax_type_sent", "fax_mark_failed"},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusSent, "fax_type_sent", "fax_mark_sent"},
        {ZTFaxModel::TypeOutbox, 3, "fax_type_sent", "fax_mark_sent"},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusSubmitting, "fax_type_sent", "fax_mark_sent"},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusWaiting, "fax_type_sent", "fax_mark_queued"},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusSending, "fax_type_sent", "fax_mark_sending"},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusStopped, "fax_type_sent", "fax_mark_stopped"},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusNone, "fax_type_sent", "fax_mark_sent"},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::StatusPrinted, "fax_type_sent", "fax_mark_sent"},
    };
    for (const IconCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " status " << c.status);
        const ZTFaxModelPtr fax = faxOf(c.type, c.status);
        EXPECT_EQ(MVFaxMixedListCell::typeIconName(*fax), QLatin1String(c.typeIcon));
        EXPECT_EQ(MVFaxMixedListCell::statusMarkName(*fax), QLatin1String(c.mark));

        // The favourite row shows the mark; the recycle-bin row never does.
        auto *favourite = KKMake<MVFaxFavoriteCell>();
        favourite->setFax(fax);
        EXPECT_EQ(favourite->typeIconNameShown(), QLatin1String(c.typeIcon));
        EXPECT_EQ(favourite->statusMarkNameShown(), QLatin1String(c.mark));
        auto *deleted = KKMake<MVFaxDeletedCell>();
        deleted->setFax(fax);
        EXPECT_EQ(deleted->typeIconNameShown(), QLatin1String(c.typeIcon));
        EXPECT_TRUE(deleted->statusMarkNameShown().isEmpty());
        EXPECT_TRUE(deleted->statusIconView()->isHidden());
        delete favourite;
        delete deleted;
    }
}

// The cross replaces the page count only for a received fax whose file is absent or failed. The
// label still holds "9" and the page icon stays fax_multi_page; ten pages switch the icon to
// fax_multi_page_many.
TEST(MVFaxMixedListCellTest, PageCountGivesWayToARedCrossOnlyForAReceivedFaxNotHere)
{
    struct Case
    {
        quint64 type;
        quint64 fileStatus;
        bool error;
    } const cases[] = {
        {ZTFaxModel::TypeInbox, ZTFaxModel::FileStatusNone, true},
        {ZTFaxModel::TypeInbox, ZTFaxModel::FileStatusDownloadFailed, true},
        {ZTFaxModel::TypeInbox, ZTFaxModel::FileStatusDownloaded, false},
        {ZTFaxModel::TypeOutbox, ZTFaxModel::FileStatusNone, false},
    };
    for (const Case &c : cases) {
        const ZTFaxModelPtr fax = faxOf(c.type, ZTFaxModel::StatusRead, c.fileStatus);
        fax->setTotalPage(9);
        auto *cell = KKMake<MVFaxFavoriteCell>();
        cell->setFax(fax);
        EXPECT_EQ(cell->pageErrorLabel()->isHidden(), !c.error);
        EXPECT_EQ(cell->pageCountLabel()->isHidden(), c.error);
        EXPECT_EQ(cell->pageCountLabel()->text(), "9");
        EXPECT_EQ(cell->pageIconNameShown(), "fax_multi_page");
        delete cell;
    }
    const ZTFaxModelPtr many = faxOf(ZTFaxModel::TypeOutbox, ZTFaxModel::StatusSent);
    many->setTotalPage(10);
    EXPECT_EQ(MVFaxMixedListCell::pageIconName(*many), "fax_multi_page_many");
}

TEST(MVFaxMixedListCellTest, PartiesAndArrowFollowTheDirection)
{
    // The left label shows the receiver of a received fax and the sender of a sent one, and the
    // arrow flips with the direction.
    auto *cell = KKMake<MVFaxDeletedCell>();
    ZTFaxModelPtr in = faxOf(ZTFaxModel::TypeInbox, ZTFaxModel::StatusRead);
    in->setReceiver(QStringLiteral("<b>me</b>"));
    in->setSender(QStringLiteral("them"));
    cell->setFax(in);
    EXPECT_EQ(cell->leftLabel()->text(), "<b>me</b>");
    // Plain text keeps "<b>me</b>" as literal characters instead of bold.
    EXPECT_EQ(cell->leftLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(cell->arrowNameShown(), "fax_receive_from");
    ZTFaxModelPtr out = faxOf(ZTFaxModel::TypeOutbox, ZTFaxModel::StatusSent);
    out->setSender(QStringLiteral("admin"));
    cell->setFax(out);
    EXPECT_EQ(cell->leftLabel()->text(), "admin");
    EXPECT_EQ(cell->arrowNameShown(), "fax_send_to");
    delete cell;
}

using MVFaxMixedListsTest = MVFaxListsFixture;

// Deletion time grows with the task, so task 45 is first. Pages of 20 give 20, 40 and then 45
// rows; the footer stays Idle until the last page and then says there is no more data.
TEST_F(MVFaxMixedListsTest, ARecycleBinOf45PagesTwentyTwentyFiveThenSaysNoMore)
{
    storeDeletedFaxes(45);
    auto *bin = make<MVFaxDeletedViewController>(400);
    KKSimpleTableView *table = bin->tableView();
    ASSERT_EQ(table->numberOfRows(), 20);
    EXPECT_EQ(bin->footerView()->status(), MVFaxFooterView::Idle);
    // Latest deletion first.
    EXPECT_EQ(bin->faxAtRow(0)->taskID(), 45);

    scrollToBottom(table->tableView());
    ASSERT_EQ(table->numberOfRows(), 40);
    EXPECT_EQ(bin->footerView()->status(), MVFaxFooterView::Idle);
    scrollToBottom(table->tableView());
    ASSERT_EQ(table->numberOfRows(), 45);
    EXPECT_EQ(bin->footerView()->status(), MVFaxFooterView::NoMoreData);
    EXPECT_EQ(bin->footerView()->statusLabel()->text(), ZTLocalizedString("text_no_more_data"));
    // No further requests once everything is in.
    scrollToBottom(table->tableView());
    EXPECT_EQ(table->numberOfRows(), 45);
}

TEST_F(MVFaxMixedListsTest, RestoringMovesFaxesToTheInboxAndTheLastOneLeavesTheEmptyView)
{
    // Two deleted faxes and an empty inbox; both lists are built so each count can be checked
    // after a restore.
    storeDeletedFaxes(2);
    auto *inbox = make<MVFaxInboxViewController>();
    auto *bin = make<MVFaxDeletedViewController>();
    ASSERT_EQ(bin->tableView()->numberOfRows(), 2);
    ASSERT_EQ(inbox->numberOfRows(), 0);

    // From the row's menu.
    auto *cell = qobject_cast<MVFaxDeletedCell *>(bin->tableView()->cellAtRow(0));
    ASSERT_TRUE(cell);
    std::unique_ptr<QMenu> menu(cell->menu());
    ASSERT_TRUE(menu);
    // The bin's menu: restore, multi-select, a separator, then permanent delete.
    EXPECT_EQ(menuTitles(menu.get()),
              (QStringList{ZTLocalizedString("action_restore"), ZTLocalizedString("action_multiple_selection"), "-",
                           ZTLocalizedString("action_delete_permanent")}));
    const ZTFaxModelPtr first = cell->fax();
    // Restores the fax of row 0, moving it from the bin to the inbox.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(bin->tableView()->numberOfRows(), 1);
    EXPECT_EQ(inbox->numberOfRows(), 1);
    EXPECT_FALSE(first->isDeleted());
    // Restoring a fax no longer in the bin does nothing.
    cell->setFax(first);
    cell->restore();
    EXPECT_EQ(inbox->numberOfRows(), 1);

    // The multi-select toolbar's restore button with the last one.
    bin->setMultipleSelecting(true);
    bin->tableView()->selectRow(0);
    // Restoring the last fax with the toolbar leaves the bin empty, showing empty view 1 with
    // multi-select off, and the inbox at 2.
    bin->selectingToolbar()->restoreButton()->click();
    settle();
    EXPECT_EQ(bin->tableView()->numberOfRows(), 0);
    EXPECT_EQ(inbox->numberOfRows(), 2);
    EXPECT_EQ(bin->emptyViewType(), 1u);
    EXPECT_FALSE(bin->isMultipleSelecting());
}

TEST_F(MVFaxMixedListsTest, DeletingTheLastSelectedFaxesReloadsTheBinFromTheDatabase)
{
    storeDeletedFaxes(25);
    auto *bin = make<MVFaxDeletedViewController>(400);
    const int listed = bin->tableView()->numberOfRows();
    ASSERT_EQ(listed, 20);
    bin->setMultipleSelecting(true);
    bin->tableView()->selectAll();
    // Accepts the confirmation without answerTop; TearDown turns the automatic answer off again.
    ZTAlertCenter::shared().setAutomaticAnswer(true);
    bin->selectingToolbar()->deleteButton()->click();
    settle();
    // What was listed is gone for good; what was not paged in yet is listed now.
    EXPECT_EQ(bin->tableView()->numberOfRows(), 25 - listed);
    EXPECT_EQ(int(ZTFaxModel::getFromTheDatabase().size()), 25 - listed);
}

// With 30 in the bin and 20 listed, declining changes nothing. Accepting deletes the 20 listed and
// turns multi-select off, after which the 10 older faxes are listed, newest being task 10. A third
// clearing empties the bin and shows empty view 1.
TEST_F(MVFaxMixedListsTest, EmptyingTheBinLeavesMultiSelectAndThenListsWhatWasNotPagedIn)
{
    storeDeletedFaxes(30);
    auto *bin = make<MVFaxDeletedViewController>(400);
    ASSERT_EQ(bin->tableView()->numberOfRows(), 20);
    bin->setMultipleSelecting(true);

    // Declined: nothing happens.
    bin->clearDeletedFaxes();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    EXPECT_EQ(bin->tableView()->numberOfRows(), 20);
    EXPECT_TRUE(bin->isMultipleSelecting());

    bin->clearDeletedFaxes();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("ask_delete_these_faxes"));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    settle();
    EXPECT_FALSE(bin->isMultipleSelecting());
    // The 20 listed ones are deleted; the 10 older ones appear instead of a blank list.
    EXPECT_EQ(bin->tableView()->numberOfRows(), 10);
    EXPECT_EQ(bin->faxAtRow(0)->taskID(), 10);

    bin->clearDeletedFaxes();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    settle();
    EXPECT_EQ(bin->tableView()->numberOfRows(), 0);
    EXPECT_EQ(bin->emptyViewType(), 1u);
}

TEST_F(MVFaxMixedListsTest, FavouritesListEveryFavouriteAndGrowWithRemarks)
{
    // A read fax without a file is made a favourite through the state-change helper before the
    // list is built.
    ZTFaxStateChanges::modifyFavoriteStatus(storeFax(1, ZTFaxModel::StatusRead, ZTFaxModel::FileStatusNone), true);
    auto *favourites = make<MVFaxFavoriteViewController>();
    ASSERT_EQ(favourites->tableView()->numberOfRows(), 1);
    const ZTFaxModelPtr fax = favourites->faxAtRow(0);
    EXPECT_EQ(favourites->heightOfRow(0), 60);
    fax->setRemarks(QStringLiteral("call back"));
    ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(fax));
    settle();
    // Remarks add 15 to the row height after the status notification, in both the controller's
    // height and the table's row rectangle.
    EXPECT_EQ(favourites->heightOfRow(0), 75);
    EXPECT_EQ(favourites->tableView()->rectOfRow(0).height(), 75);

    auto *cell = qobject_cast<MVFaxFavoriteCell *>(favourites->tableView()->cellAtRow(0));
    ASSERT_TRUE(cell);
    std::unique_ptr<QMenu> menu(cell->menu());
    ASSERT_TRUE(menu);
    // No distribute without the right to; no separator, no multi-select.
    EXPECT_EQ(menuTitles(menu.get()),
              (QStringList{ZTLocalizedString("action_reply"), ZTLocalizedString("action_forwarding"),
                           ZTLocalizedString("text_remove_favourites"), ZTLocalizedString("action_edit_remarks"),
                           ZTLocalizedString("action_delete")}));
    // Position 2 is the remove-from-favourites item, which empties the list.
    menu->actions().at(2)->trigger();
    settle();
    EXPECT_EQ(favourites->tableView()->numberOfRows(), 0);

    // No menu while multi-selecting.
    favourites->setMultipleSelecting(true);
    // While multi-selecting, the favourite cell gives no menu at all.
    cell->setFax(fax);
    EXPECT_EQ(cell->menu(), nullptr);
}

} // namespace
