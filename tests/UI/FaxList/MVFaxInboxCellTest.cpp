/*
 * Tests MVFaxInboxCell, the row that shows one received fax, on top of the shared
 * MVFaxListFixture, whose storeFax stores a fax model under a given number. Each test binds a fax
 * with setFax and checks what the cell derives from it: labels, status marks, the download box,
 * thumbnails and the context menu. Other tests post notifications through ZTObject to see which
 * ones the cell reacts to. SetUp makes and shows the cell at 900 by kRowHeight, and TearDown
 * deletes it before the fixture's own tear-down.
 */
#include "MVFaxListTestSupport.h"

#include "Base/MVImageView.h"
#include "Base/MVProgressIndicator.h"
#include "Base/Thumbnails/ZTThumbnailsView.h"
#include "Convenience/KKLabel.h"
#include "Expand/Language/ZTHelper.h"
#include "Model/Setting/ZTDeviceUserModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QLabel>
#include <QMenu>

namespace {

class MVFaxInboxCellTest : public MVFaxListFixture
{
protected:
    // The cell is shown so that isVisible on its children gives their real layout state.
    void SetUp() override
    {
        MVFaxListFixture::SetUp();
        cell = KKMake<MVFaxInboxCell>();
        cell->resize(900, MVFaxInboxCell::kRowHeight);
        cell->show();
    }
    void TearDown() override
    {
        delete cell;
        MVFaxListFixture::TearDown();
    }
    // Lists a menu's actions by object name, with "-" for each separator, so two menus can be
    // compared as string lists. The object names are the translation keys, as the menu test's
    // title check shows.
    static QStringList menuKeys(QMenu *menu)
    {
        QStringList keys;
        for (QAction *action : menu->actions())
            keys << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return keys;
    }

    MVFaxInboxCell *cell = nullptr;
    // Each ++serial gives the next case a fresh fax, from 101 on.
    qint64 serial = 100;
};

// A favourite mark comes first and takes the place of the unread mark. StatusNone counts as
// unread, and StatusRead alone shows no mark. The first mark goes to statusIconView1 and the
// second to statusIconView2.
TEST_F(MVFaxInboxCellTest, StatusMarks)
{
    const struct
    {
        bool favourite;
        qint32 status;
        QStringList marks;
    } cases[] = {
        {true, ZTFaxModel::StatusReplied, {"fax_status_favorite", "fax_status_replied"}},
        {false, ZTFaxModel::StatusUnread, {"fax_status_unread"}},
        {false, ZTFaxModel::StatusNone, {"fax_status_unread"}},
        {true, ZTFaxModel::StatusUnread, {"fax_status_favorite"}},
        {false, ZTFaxModel::StatusRead, {}},
        {false, ZTFaxModel::StatusForwarded, {"fax_status_forwarded"}},
        {false, ZTFaxModel::StatusPrinted, {"fax_status_printed"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        ZTFaxModelPtr fax = storeFax(++serial, c.status);
        fax->setIsFavorite(c.favourite);
        cell->setFax(fax);
        EXPECT_EQ(cell->statusIconNames(), c.marks);
        // isVisibleTo(cell) checks each icon's own visibility relative to the cell, whatever the
        // state of the cell's ancestors.
        EXPECT_EQ(cell->statusIconView1()->isVisibleTo(cell), c.marks.size() >= 1);
        EXPECT_EQ(cell->statusIconView2()->isVisibleTo(cell), c.marks.size() >= 2);
    }
}

// File status 0 waits with a spinner, 1 downloads, and 2 and 4 fail with the error icon. A
// percentage shows only once some bytes are in; it is received over total, capped at 100. For
// example, 450 of 1000 gives 45%, and 5000 of 1000 gives 100%.
TEST_F(MVFaxInboxCellTest, TheDownloadBoxFollowsTheFileState)
{
    const struct
    {
        quint64 fileStatus;
        qint64 received;
        qint64 total;
        MVFaxInboxCell::DownloadState state;
        bool spinner, progress, error;
        QString text;
    } cases[] = {
        {0, 0, 0, MVFaxInboxCell::DownloadState::Waiting, true, false, false, ""},
        {1, 0, 1000, MVFaxInboxCell::DownloadState::Downloading, true, false, false, ""},
        {1, 450, 1000, MVFaxInboxCell::DownloadState::Downloading, true, true, false, "45%"},
        {1, 5000, 1000, MVFaxInboxCell::DownloadState::Downloading, true, true, false, "100%"},
        {2, 0, 0, MVFaxInboxCell::DownloadState::Failed, false, false, true, ""},
        {4, 0, 0, MVFaxInboxCell::DownloadState::Failed, false, false, true, ""},
    };
    for (const auto &c : cases) {
        // A trace of 10450 reads as file status 1 with 450 bytes received.
        SCOPED_TRACE(int(c.fileStatus) * 10000 + int(c.received));
        ZTFaxModelPtr fax = storeFax(++serial);
        fax->setFileStatus(c.fileStatus);
        // The received count is the length of the data buffer, and the total is the file length.
        fax->setDataBuffer(QByteArray(c.received, 'x'));
        fax->setFileLength(c.total);
        cell->setFax(fax);
        EXPECT_EQ(cell->downloadState(), c.state);
        // Without thumbnails the download box is always shown in place of the thumbnail view.
        EXPECT_TRUE(cell->downloadContainerView()->isVisible());
        EXPECT_FALSE(cell->thumbnailsView()->isVisible());
        EXPECT_EQ(cell->progressIndicator()->isVisible(), c.spinner);
        EXPECT_EQ(cell->progressLabel()->isVisible(), c.progress);
        EXPECT_EQ(cell->errorIconView()->isVisible(), c.error);
        if (c.progress) {
            EXPECT_EQ(cell->progressLabel()->text(), c.text);
        }
        if (c.error) {
            EXPECT_EQ(cell->errorIconName(), "base_icon_error_regular");
        }
    }
}

// The cell re-reads its fax only when a download notification carries that same fax. Changing the
// model alone leaves the box at Waiting until then.
TEST_F(MVFaxInboxCellTest, DownloadNotificationsOfItsOwnFaxMoveTheBox)
{
    ZTFaxModelPtr fax = storeFax(3);
    ZTFaxModelPtr twin = storeFax(4);
    cell->setFax(fax);
    fax->setFileStatus(ZTFaxModel::FileStatusDownloading);
    fax->setFileLength(200);
    fax->setDataBuffer(QByteArray(50, 'x'));
    // Another fax's news changes nothing here.
    ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(twin));
    EXPECT_EQ(cell->downloadState(), MVFaxInboxCell::DownloadState::Waiting);
    ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(fax));
    EXPECT_EQ(cell->downloadState(), MVFaxInboxCell::DownloadState::Downloading);
    // 50 of 200 bytes gives 25%.
    EXPECT_EQ(cell->progressLabel()->text(), "25%");
    fax->setFileStatus(ZTFaxModel::FileStatusDownloadFailed);
    ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(fax));
    EXPECT_EQ(cell->downloadState(), MVFaxInboxCell::DownloadState::Failed);
}

// Thumbnail deliveries are matched to the bound fax by DBID. Two cached pages put the cell in the
// Thumbnails state and hide the download box.
TEST_F(MVFaxInboxCellTest, ThumbnailsShowForTheRowsFaxOnlyAndNoneIsAPictureError)
{
    ZTFaxModelPtr first = storeFax(1, ZTFaxModel::StatusRead, ZTFaxModel::FileStatusDownloaded);
    ZTFaxModelPtr second = storeFax(2, ZTFaxModel::StatusRead, ZTFaxModel::FileStatusDownloaded);
    QImage page(85, 110, QImage::Format_RGB32);
    page.fill(Qt::white);
    first->setThumbnailCaches(QList<ZTImage>{ZTImage(page), ZTImage(page)});
    cell->setFax(first);
    EXPECT_EQ(cell->downloadState(), MVFaxInboxCell::DownloadState::Thumbnails);
    EXPECT_EQ(cell->thumbnails().size(), 2);
    EXPECT_EQ(cell->thumbnailsView()->images().size(), 2);
    EXPECT_TRUE(cell->thumbnailsView()->isVisible());
    EXPECT_FALSE(cell->downloadContainerView()->isVisible());

    // The row is reused for the second fax; the first fax's late pages are dropped.
    cell->setFax(second);
    // Three pages for the first fax arrive after the row was re-bound to the second, and they must
    // be ignored.
    cell->thumbnailsDelivered(first->DBID(), {page, page, page});
    EXPECT_TRUE(cell->thumbnails().isEmpty());
    EXPECT_TRUE(cell->thumbnailsView()->images().isEmpty());
    EXPECT_NE(cell->downloadState(), MVFaxInboxCell::DownloadState::Thumbnails);
    // Its own delivery without pages is a picture error.
    cell->thumbnailsDelivered(second->DBID(), {});
    EXPECT_EQ(cell->downloadState(), MVFaxInboxCell::DownloadState::PictureError);
    EXPECT_EQ(cell->errorIconName(), "base_icon_picture_error");
}

// Server texts that contain markup must show literally, so every label uses plain text. The device
// label is the device name, with its %1 left unfilled, followed by the server ID in brackets.
TEST_F(MVFaxInboxCellTest, ServerTextsArePlainInLabelsAndToolTips)
{
    ZTFaxModelPtr fax = storeFax(5);
    const QString markup = QStringLiteral("<b>Acme</b> & <img src=x>");
    fax->setSender(markup);
    fax->setReceiver(markup);
    fax->setCallerID(markup);
    fax->setRemarks(markup);
    device->setName(QStringLiteral("<i>%1 desk</i>"));
    cell->setFax(fax);
    for (QLabel *label : {cell->senderLabel(), cell->receiverLabel(), cell->calleridLabel(), cell->remarkLabel(),
                          cell->deviceLabel(), cell->contactsLabel(), cell->dateTimeLabel()})
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(cell->senderLabel()->text(), markup);
    EXPECT_EQ(cell->deviceLabel()->text(), QStringLiteral("<i>%1 desk</i>(") + serverID() + ")");
    // A tool tip shows the text as written, never as markup.
    for (QLabel *label : {cell->senderLabel(), cell->remarkLabel()}) {
        // The tool tip carries the HTML-escaped text, so it shows as written even if the tip is
        // rendered as rich text.
        EXPECT_TRUE(label->toolTip().contains(markup.toHtmlEscaped()));
        EXPECT_FALSE(label->toolTip().contains(QStringLiteral("<b>")));
    }
}

// A null or empty remark hides both the label and its icon. Any other text, even one space, shows
// them, so the test is for emptiness, not for blank text.
TEST_F(MVFaxInboxCellTest, AnEmptyRemarkHidesTextAndIconASpaceShowsThem)
{
    ZTFaxModelPtr fax = storeFax(5);
    for (const auto &[remark, shown] : {std::pair{QString(), false}, {QString(""), false}, {QString(" "), true},
                                        {QString("Call back"), true}}) {
        fax->setRemarks(remark);
        cell->setFax(fax);
        EXPECT_EQ(cell->remarkLabel()->isVisible(), shown);
        EXPECT_EQ(cell->remarkIconView()->isVisible(), shown);
    }
}

// The cell matches notifications by object identity, not by equal contents. A copy with the same
// fields is ignored, and only the cell's own pointer makes it re-read the status it already holds.
TEST_F(MVFaxInboxCellTest, AStatusChangeOfAnotherObjectLeavesTheRowAlone)
{
    ZTFaxModelPtr fax = storeFax(5, ZTFaxModel::StatusUnread);
    cell->setFax(fax);
    // The copy has the same values but is a different shared object.
    auto lookalike = std::make_shared<ZTFaxModel>(*fax);
    lookalike->setStatus(ZTFaxModel::StatusReplied);
    fax->setStatus(ZTFaxModel::StatusReplied);
    ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(lookalike));
    EXPECT_EQ(cell->statusIconNames(), QStringList{"fax_status_unread"});
    ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(fax));
    EXPECT_EQ(cell->statusIconNames(), QStringList{"fax_status_replied"});
}

// An unread fax offers mark as read, and a read one offers mark as unread. A favourite offers
// remove favourites, and an existing remark turns add remarks into edit remarks. An administering
// user also gets distribute. In both menus delete comes last, after a separator.
TEST_F(MVFaxInboxCellTest, TheMenuItemsFollowTheFax)
{
    ZTFaxModelPtr fax = storeFax(9, ZTFaxModel::StatusUnread);
    cell->setFax(fax);
    // The test takes ownership of each menu that menu() returns, and reset deletes the previous
    // one.
    std::unique_ptr<QMenu> menu(cell->menu());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuKeys(menu.get()),
              (QStringList{"action_reply", "action_forwarding", "action_mark_as_read", "text_all_read",
                           "text_add_favourites", "action_add_remarks", "action_multiple_selection", "-",
                           "action_delete"}));

    fax->setStatus(ZTFaxModel::StatusRead);
    fax->setIsFavorite(true);
    fax->setRemarks(QStringLiteral("Signed"));
    device->setUserPermission(ZTDeviceUserModel::Administer);
    menu.reset(cell->menu());
    EXPECT_EQ(menuKeys(menu.get()),
              (QStringList{"action_reply", "action_forwarding", "action_mark_as_unread", "text_all_read",
                           "text_remove_favourites", "action_distribute", "action_edit_remarks",
                           "action_multiple_selection", "-", "action_delete"}));
    // Titles are the translations.
    EXPECT_EQ(menu->actions().first()->text(), ZTLocalizedString(QStringLiteral("action_reply")));
}

// Each action posts its request with the fax as the object. The observers keep only notifications
// about this fax, and these must arrive in menu order. The add remarks action posts the edit
// remarks request.
TEST_F(MVFaxInboxCellTest, MenuItemsPostTheirRequestWithTheFax)
{
    ZTFaxModelPtr fax = storeFax(9);
    device->setUserPermission(ZTDeviceUserModel::Administer);
    cell->setFax(fax);
    const QStringList requests = {kZTReplyFaxNotification, kZTForwardFaxNotification, kZTFaxDistributeNotification,
                                  kZTFaxEditRemarksNotification, kZTAskDeleteFaxNotification};
    QStringList heard;
    QObject observer;
    for (const QString &name : requests) {
        // `name` is captured by value so each handler records its own notification.
        ZTObject::observeNotification(&observer, name, [&, name](const ZTNotification &n) {
            if (n.object.value<ZTFaxModelPtr>() == fax)
                heard << name;
        });
    }
    std::unique_ptr<QMenu> menu(cell->menu());
    for (QAction *action : menu->actions()) {
        if (QStringList{"action_reply", "action_forwarding", "action_distribute", "action_add_remarks", "action_delete"}
                .contains(action->objectName()))
            action->trigger();
    }
    EXPECT_EQ(heard, requests);
}

// The cell is outside any list, so entering multi-selection has no effect and the cell still
// offers a menu.
TEST_F(MVFaxInboxCellTest, AWithoutListRowIsNeverMultiSelecting)
{
    ZTFaxModelPtr fax = storeFax(9);
    cell->setFax(fax);
    EXPECT_FALSE(cell->isMultipleSelecting());
    cell->enterMultipleSelection(); // nobody to tell: nothing happens
    std::unique_ptr<QMenu> menu(cell->menu());
    EXPECT_TRUE(menu);
}

// A deleted cell must take its observers with it. After the delete, these four notifications reach
// only the live cell, which still holds its fax.
TEST_F(MVFaxInboxCellTest, ADestroyedRowHearsNoMoreNotifications)
{
    ZTFaxModelPtr fax = storeFax(9);
    auto *doomed = KKMake<MVFaxInboxCell>();
    doomed->setFax(fax);
    delete doomed;
    // A row's observers went with it: these reach only the live row.
    cell->setFax(fax);
    for (const QString &name : {kZTFaxStatusChangedNotificaion, kZTFaxDownloadFileNotification,
                                kZTUpdatedContactsNotification, kZTLanguageChangeNotification})
        ZTObject::postNotificationName(name, QVariant::fromValue(fax));
    EXPECT_EQ(cell->fax(), fax);
}

// The actions change the model itself as well as the row. A read favourite then shows only the
// favourite mark.
TEST_F(MVFaxInboxCellTest, TheMenuActionsChangeTheFax)
{
    ZTFaxModelPtr fax = storeFax(9, ZTFaxModel::StatusUnread);
    cell->setFax(fax);
    std::unique_ptr<QMenu> menu(cell->menu());
    for (QAction *action : menu->actions()) {
        if (action->objectName() == "action_mark_as_read" || action->objectName() == "text_add_favourites")
            action->trigger();
    }
    EXPECT_TRUE(fax->isRead());
    EXPECT_TRUE(fax->isFavorite());
    EXPECT_EQ(cell->statusIconNames(), QStringList{"fax_status_favorite"});
}

// A menu keeps the fax it was opened for. After the row is re-bound, the menu's delete still asks
// about the first fax, while the row keeps showing the second.
TEST_F(MVFaxInboxCellTest, AMenuActsOnTheFaxItOpenedForAfterTheRowShowsAnother)
{
    ZTFaxModelPtr offered = storeFax(9);
    ZTFaxModelPtr other = storeFax(10);
    cell->setFax(offered);
    ASSERT_TRUE(cell->popUpMenu(cell->mapToGlobal(QPoint(10, 10))));
    QPointer<QMenu> menu = cell->openedMenu();
    ASSERT_TRUE(menu);
    // A reload while the menu is open re-binds the row.
    cell->setFax(other);
    QList<ZTFaxModelPtr> asked;
    QObject observer;
    ZTObject::observeNotification(&observer, kZTAskDeleteFaxNotification,
                                  [&](const ZTNotification &n) { asked << n.object.value<ZTFaxModelPtr>(); });
    for (QAction *action : menu->actions())
        if (action->objectName() == "action_delete")
            action->trigger();
    EXPECT_EQ(asked, QList<ZTFaxModelPtr>{offered});
    EXPECT_EQ(cell->fax(), other) << "the row still shows what the reload gave it";
    menu->close();
}

} // namespace


// At 270 points wide, no label may reach past the cell's right edge. Long sender and receiver
// names must be cut, with the text KKLabel displays ending in an ellipsis (U+2026) instead of the
// full name.
TEST_F(MVFaxInboxCellTest, ARowNarrowerThanItsTextColumnEndsItsLinesWithAnEllipsis)
{
    ZTFaxModelPtr fax = storeFax(5);
    fax->setSender(QStringLiteral("Northwind Supplies International"));
    fax->setReceiver(QStringLiteral("Front office of the harbour"));
    cell->setFax(fax);
    // The width the list has beside the viewer, less its scroll bar.
    cell->resize(270, MVFaxInboxCell::kRowHeight);
    for (QLabel *label : {cell->contactsLabel(), cell->calleridLabel(), cell->senderLabel(), cell->receiverLabel(),
                          cell->deviceLabel(), cell->dateTimeLabel()})
        EXPECT_LE(label->geometry().right(), cell->width() - 1) << label->text().toStdString();
    for (QLabel *label : {cell->senderLabel(), cell->receiverLabel()}) {
        auto *eliding = qobject_cast<KKLabel *>(label);
        ASSERT_TRUE(eliding);
        EXPECT_TRUE(eliding->displayedText().endsWith(QChar(0x2026))) << eliding->displayedText().toStdString();
    }
}
