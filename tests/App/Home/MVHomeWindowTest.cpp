/*
 * Tests the home window controller over a fixture that provides an active device and a server with
 * a fax queue. Each test gets a freshly built and shown window, and TearDown deletes it before the
 * fixture's own teardown. Requests reach the window as notifications posted through ZTObject, and
 * the windows it opens in response are recorded by ZTShellScreens rather than shown. The checks
 * cover sidebar exclusivity, the close button, the status marks for reply and forward,
 * drag-and-drop routing by the first file's extension, and a nickname written in markup shown
 * literally in a tool tip.
 */
#include "../Shell/ZTShellDoubles.h"
#include "Database/ZTDAO.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Fax/ZTFaxFiles.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/FaxServer/ZTFaxTestActiveDeviceFixture.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/ZTShownToolTip.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QTest>
#include "Base/Button/MVRadioButton.h"
#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

namespace {

// The home window over a server with a fax queue (for the reply and forward
// marks), with every other area's window recorded.
class MVHomeWindowTest : public ZTFaxTestActiveDeviceFixture
{
protected:
    void SetUp() override
    {
        // The fixture goes first: the window is built over the device and server that the fixture
        // sets up.
        ZTFaxTestActiveDeviceFixture::SetUp();
        home = KKMake<MVHomeWindowController>();
        home->showWindow();
        // The root view controller is cached for the helpers and tests; it is only valid while
        // home is alive.
        root = home->rootViewController();
    }
    void TearDown() override
    {
        // home is a QPointer, so if the window is already gone this deletes null and does nothing.
        // It is deleted before the fixture tears down the device and server it was built over.
        delete home.data();
        ZTFaxTestActiveDeviceFixture::TearDown();
    }

    ZTFaxModelPtr receivedFax(quint32 taskID, quint64 type = ZTFaxModel::TypeInbox)
    {
        // The task is registered on the server first, so the status that reply or forward writes
        // back has a task to land on; the reply test reads it back through outbox.find(41).
        serverTask(taskID);
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setType(type);
        fax->setTaskID(taskID);
        fax->setDeviceHexID(deviceID());
        // The caller ID and the phone number differ on purpose: the reply test asserts that the
        // compose window is addressed to the caller ID, not to the fax's phone number.
        fax->setCallerID(QStringLiteral("+86 755 1234"));
        fax->setPhoneNumber(QStringLiteral("0755 9876"));
        return fax;
    }

    QList<int> checkedButtons() const
    {
        QList<int> checked;
        // Collects the index of every checked sidebar button, so an exclusive group gives exactly
        // one entry, for example {2} after clicking the third button.
        for (int i = 0; i < root->sidebarButtons().size(); ++i) {
            if (root->sidebarButtons().at(i)->isChecked())
                checked << i;
        }
        return checked;
    }

    // The recording double: named(class) lists the windows asked for under that class name, each
    // with the type, fax, phones and file paths it was given.
    ZTShellScreens screens;
    QPointer<MVHomeWindowController> home;
    MVHomeRootViewController *root = nullptr;
};

} // namespace

TEST_F(MVHomeWindowTest, OpensOnTheFaxPageWithExclusiveSidebarButtons)
{
    // The sizes are the content's: the menu bar comes on top of them.
    EXPECT_EQ(home->view()->size(), QSize(900, 590));
    // Window sizes are the content size plus menuBarHeight(), for example 590 + menuBarHeight() in
    // height; only the width shrinks in the minimum, to 800.
    EXPECT_EQ(home->size(), QSize(900, 590 + home->menuBarHeight()));
    EXPECT_EQ(home->minimumSize(), QSize(800, 590 + home->menuBarHeight()));
    EXPECT_EQ(AppDelegate::sharedAppDelegate()->mainWindowController(), home.data());
    EXPECT_EQ(root->currentPage(), 0u);
    EXPECT_EQ(checkedButtons(), QList<int>({0}));

    QTest::mouseClick(root->sidebarButtons().at(2), Qt::LeftButton);
    EXPECT_EQ(checkedButtons(), QList<int>({2}));
    EXPECT_TRUE(root->page(2)->isVisible());
    EXPECT_FALSE(root->page(0)->isVisible());

    // Asking for page type 5 leaves both the current page and the checked button at 2, while type
    // 4 moves the check to button 4.
    root->showPageWithType(5);
    EXPECT_EQ(root->currentPage(), 2u);
    EXPECT_EQ(checkedButtons(), QList<int>({2}));
    root->showPageWithType(4);
    EXPECT_EQ(checkedButtons(), QList<int>({4}));
}

TEST_F(MVHomeWindowTest, TheCloseButtonKeepsTheWindow)
{
    home->close();
    // Events are drained so that a deferred delete would run and null the QPointer before the
    // assertion.
    ZTDrainEvents();
    ASSERT_FALSE(home.isNull());
    // Offscreen there is no tray: the window is minimised, never destroyed.
    EXPECT_TRUE(home->isMinimized() || !home->isVisible());
}

TEST_F(MVHomeWindowTest, ReplyAddressesTheCallerAndMarksTheFaxReplied)
{
    const ZTFaxModelPtr fax = receivedFax(41);
    // Reply opens a type-2 compose window for the fax, whose one phone is the caller ID.
    ZTObject::postNotificationName(QStringLiteral("kZTReplyFaxNotification"), QVariant::fromValue(fax));

    const auto compose = screens.named("MVSendFaxWindowController");
    ASSERT_EQ(compose.size(), 1);
    EXPECT_EQ(compose.first()->type, 2u);
    EXPECT_EQ(compose.first()->fax, fax);
    ASSERT_EQ(compose.first()->phones.size(), 1);
    EXPECT_EQ(compose.first()->phones.first()->number(), QStringLiteral("+86 755 1234"));
    // The status reaches 13 asynchronously, so the test polls for up to 5000 ms before checking
    // that the server's task 41 holds the same status.
    EXPECT_TRUE(ZTWaitUntil([&] { return fax->status() == 13; }, 5000));
    EXPECT_EQ(outbox.find(41)->status, 13u);
}

TEST_F(MVHomeWindowTest, ForwardMarksTheFaxAndNullObjectsDoNothing)
{
    const ZTFaxModelPtr fax = receivedFax(42);
    // Its pages are here to forward (see ZTFaxForwardingTest for a fax without them).
    fax->setFileID(QStringLiteral("0001A2B3"));
    // Writes the sample TIFF under the fax's file path so that the forward has pages; the ASSERT
    // stops the test if writing fails.
    ASSERT_TRUE(ZTFaxFiles::writeFiles(ZTFaxTestInbox::sampleTIFF(), fax->noExtensionFaxFilePath()));
    ZTObject::postNotificationName(QStringLiteral("kZTForwardFaxNotification"), QVariant::fromValue(fax));
    const auto compose = screens.named("MVSendFaxWindowController");
    ASSERT_EQ(compose.size(), 1);
    // Forward opens a type-1 compose window with no phones, and the fax status goes to 14.
    EXPECT_EQ(compose.first()->type, 1u);
    EXPECT_TRUE(compose.first()->phones.isEmpty());
    EXPECT_TRUE(ZTWaitUntil([&] { return fax->status() == 14; }, 5000));

    // Posted with no object, none of the three requests opens a window, so the count stays at the
    // one forward window.
    for (const char *name : {"kZTReplyFaxNotification", "kZTForwardFaxNotification", "MVSendFaxToPhoneNotification"})
        ZTObject::postNotificationName(QString::fromLatin1(name));
    EXPECT_EQ(screens.named("MVSendFaxWindowController").size(), 1);

    auto phone = std::make_shared<ZTContactsPhoneModel>();
    phone->setNumber(QStringLiteral("800"));
    ZTObject::postNotificationName(QStringLiteral("MVSendFaxToPhoneNotification"), QVariant::fromValue(phone));
    // With a phone as its object, the send-to-phone request opens a second compose window of type
    // 0, addressed to that phone.
    ASSERT_EQ(screens.named("MVSendFaxWindowController").size(), 2);
    EXPECT_EQ(screens.named("MVSendFaxWindowController").last()->type, 0u);
    EXPECT_EQ(screens.named("MVSendFaxWindowController").last()->phones.first(), phone);
}

TEST_F(MVHomeWindowTest, TheAddDeviceWindowIsReusedAndTheUpgradeSheetIsForLocalAccountsOnly)
{
    ZTObject::postNotificationName(QStringLiteral("kZTShowAddDeviceWindowNotification"));
    ZTObject::postNotificationName(QStringLiteral("kZTShowAddDeviceWindowNotification"));
    // Two add-device requests leave one recorded window: the second request reuses the window from
    // the first.
    EXPECT_EQ(screens.named("MVAddDeviceWindowController").size(), 1);

    int sheets = 0;
    // The upgrade panel's presenter is replaced by a counter, so presenting the sheet only
    // increments sheets.
    AppScreens::setSheetPresenter(QStringLiteral("MVUpgradeAccountPanel"), [&](QWidget *) { ++sheets; });
    // The cloud account is stored and the request posted first, then the same is done for the
    // local account.
    for (const quint64 type : {ZTUserModel::TypeCloud, ZTUserModel::TypeLocal}) {
        auto user = ZTUserModel::newUser();
        user->setType(type);
        dao().setUser(user);
        ZTObject::postNotificationName(QStringLiteral("MVUserInfoWindowControllerUpgradeAccountNotification"));
    }
    // Only one of the two posts presents the sheet; the test's name ties it to the local account.
    EXPECT_EQ(sheets, 1);
}

// Files dragged over any page reach the window's one drop target, which
// shows its overlay with the drop's title and hands the files on.
TEST_F(MVHomeWindowTest, FilesDraggedOverAPageReachTheWindowsDropTarget)
{
    MVDraggingView *target = root->draggingView();
    ASSERT_NE(target, nullptr);
    QWidget *page = root->page(MVHomeRootViewController::FaxPage);
    // The target is an ancestor of both the page and the sidebar and covers the whole root rect,
    // so a drag over any part of the content can reach it.
    ASSERT_TRUE(target->isAncestorOf(page));
    ASSERT_TRUE(target->isAncestorOf(root->sidebar()));
    EXPECT_EQ(target->geometry(), root->rect());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/people.vcf"))});
    const QPoint at(page->width() / 2, page->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event is sent to the page, not to the target; accepting it depends on the event reaching
    // the ancestor drop target.
    QApplication::sendEvent(page, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(target->isShowingOverlay());
    // For a .vcf file, the overlay offers a contacts import and shows an image.
    EXPECT_EQ(target->titleLabel()->text(), QStringLiteral("Release to import the contacts"));
    EXPECT_FALSE(target->imageView()->pixmap().isNull());

    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop at the same point hides the overlay and, being a contacts file, switches to the
    // contacts page.
    QApplication::sendEvent(page, &drop);
    EXPECT_FALSE(target->isShowingOverlay());
    EXPECT_EQ(root->currentPage(), unsigned(MVHomeRootViewController::ContactsPage));

    // Anything but files is refused and shows nothing.
    QMimeData text;
    // Plain text with no URLs is refused: the enter event is left unaccepted and no overlay
    // appears.
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(target->isShowingOverlay());
}

TEST_F(MVHomeWindowTest, DroppedFilesGoByTheFirstExtension)
{
    struct Case
    {
        QStringList files;
        bool contacts;
    };
    // Only the first file's extension counts, and it is compared ignoring case: book.CSV followed
    // by a pdf is an import, scan.pdf followed by a csv is not, and a file with no extension goes
    // to a fax.
    const Case cases[] = {
        {{"/tmp/book.CSV", "/tmp/scan.pdf"}, true},
        {{"/tmp/people.vcf"}, true},
        {{"/tmp/scan.pdf", "/tmp/book.csv"}, false},
        {{"/tmp/README"}, false},
    };
    int composeWindows = 0;
    for (const Case &c : cases) {
        // The streamed file list labels which case failed.
        EXPECT_EQ(MVHomeRootViewController::isContactsImport(c.files), c.contacts) << c.files.join(',').toStdString();
        root->dropFiles(c.files);
        if (c.contacts) {
            EXPECT_EQ(root->currentPage(), unsigned(MVHomeRootViewController::ContactsPage));
        } else {
            ++composeWindows;
            ASSERT_EQ(screens.named("MVSendFaxWindowController").size(), composeWindows);
            // Each non-contacts drop opens one more compose window that carries the whole list in
            // its order, not only the first file.
            EXPECT_EQ(screens.named("MVSendFaxWindowController").last()->filePaths, c.files);
        }
    }
}

TEST_F(MVHomeWindowTest, TheAccountButtonsToolTipShowsAMarkupNicknameAsWritten)
{
    // The nickname holds an image tag, an ampersand and bold tags; the tool tip must show these
    // characters as written, not render them.
    const QString nickname = QStringLiteral("<img src=\"file:///tmp/secret.png\">Ann & <b>Bo</b>");
    const ZTUserModelPtr before = dao().user();
    auto user = ZTUserModel::newUser();
    user->setType(ZTUserModel::TypeCloud);
    user->setName(nickname);
    dao().setUser(user);
    root->updateUserInfo();
    // ZTShownToolTip turns the tool tip into its shown text, which must equal the raw nickname.
    EXPECT_EQ(ZTShownToolTip(root->profilePhotoButton()->toolTip()), nickname);
    // Puts the earlier user back so the fixture's account is unchanged for teardown.
    dao().setUser(before);
}
