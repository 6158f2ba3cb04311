/*
 * Drives the fax compose window through its send, close, quit, preview and edit paths on a
 * database of its own, and checks what ends up in the Fax table, in the outbox folder, in the
 * posted notifications and on the alert stack. The fixture opens one window per test, fills it
 * with addPages and sends with sendTo, which waits on the faxesQueued signal. TearDown answers
 * every open alert before it closes the window, so no question outlives a test.
 * ZTPostedNotifications records chosen notifications in the order they are posted. The last tests
 * call ZTComposeSending's writeOutboxFaxes and storeOutboxFaxes directly, using triggers or
 * clashing DBIDs to force failures, and count outbox files on disk.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/Window/ZTWindowController.h"
#include "Compose/MVFaxPagePreviewController.h"
#include "Compose/MVSendFaxPageView.h"
#include "Compose/MVSendFaxRootViewController.h"
#include "Compose/MVSendFaxViewController.h"
#include "Compose/MVSendFaxWindowController.h"
#include "Compose/MVTokenField.h"
#include "Compose/ZTComposeSending.h"
#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "Model/User/ZTUserModel.h"
#include "Navigation/KKNavigationController.h"
#include "PageEditor/MVEditFaxPageViewController.h"
#include "Service/Manager/ZTFaxManager.h"

#include "ZTComposeLoopbackFixture.h"
#include "ZTComposeTestFiles.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTLogTail.h"
#include "support/ZTTestWait.h"

#include <QComboBox>
#include <QDirIterator>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Tables each test database creates, each paired with its init function; the loopback fixture
// returns the same list so both suites work on the same schema.
const QList<ZTDAO::TableSetUpEntry> kTables{{QStringLiteral("User"), &ZTUserModel::initTable},
                                            {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                                            {QStringLiteral("Device"), &ZTDeviceModel::initTable}};

// Notifications the compose page posts, in order.
class ZTPostedNotifications
{
public:
    // The handler appends the name and the object together, so posted[i] and objects[i] always
    // come from the same posting. Only postings made after construction are seen, which is why
    // tests create the recorder just before the step they check.
    ZTPostedNotifications()
    {
        for (const QString &name : {QStringLiteral("kZTOutboxFaxInsertNotificaion"),
                                    QStringLiteral("kZTDisplayOutboxNotification"),
                                    QStringLiteral("kZTShowAddDeviceWindowNotification")})
            ZTObject::observeNotification(&m_context, name,
                                          [this](const ZTNotification &n) { posted << n.name; objects << n.object; });
    }
    // Kept in step with objects: same length, same order.
    QStringList posted;
    QVariantList objects;

private:
    // Context object given to each observeNotification call; as a member it lives exactly as long
    // as the recorder.
    QObject m_context;
};

// A compose window on a database of its own with the session's in-memory managers.
class MVSendFaxViewControllerTest : public ::testing::Test
{
protected:
    // Each ASSERT here ends the test before its body runs. The order matters: the database must be
    // ready before the account sets up its folders, and the window is shown before its page
    // controller is fetched.
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        account.user->initUserDirectorys();
        window = KKMake<MVSendFaxWindowController>();
        window->show();
        page = window->sendFaxViewController();
        ASSERT_TRUE(page);
    }
    // answerTop returns true while it answered something, so the loop answers false until the
    // stack is empty and no leftover question can hold up the close. window is a QPointer, so a
    // window a test already closed is skipped. qWait(0) runs pending events so the close finishes
    // before the account and database members are destroyed.
    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        if (window)
            window->closeController();
        QTest::qWait(0);
    }

    // Unsaved device model whose hex ID and name are both id and whose user name is account; the
    // send test expects a fax's deviceHexID and sender to come from these two values.
    static ZTDeviceModelPtr device(const QString &id, const QString &account)
    {
        auto d = std::make_shared<ZTDeviceModel>();
        d->setHexID(id);
        d->setName(id);
        d->setUserName(account);
        return d;
    }
    // Each blank page has its binary rendered before it is inserted. The batch goes in at index 0,
    // so it lands in front of pages already there; a count of 0 inserts an empty list.
    void addPages(int count)
    {
        QList<ZTFaxPagePtr> pages;
        for (int i = 0; i < count; ++i) {
            ZTFaxPagePtr blank = ZTFaxPage::create();
            blank->syncThreadBinary();
            pages << blank;
        }
        page->faxPageView()->insertFaxPages(pages, 0);
    }
    // The spy exists before the send starts, so an emission made during createFaxsWithDevices is
    // not missed. After 20 s with no emission the result is an empty list, which the callers' size
    // assertions report. The queued list is the first argument of the first emission.
    QList<ZTFaxModelPtr> sendTo(const QList<ZTDeviceModelPtr> &devices)
    {
        QSignalSpy queued(page, &MVSendFaxViewController::faxesQueued);
        page->createFaxsWithDevices(devices);
        if (!queued.wait(20000))
            return {};
        return queued.first().first().value<QList<ZTFaxModelPtr>>();
    }

    // Declared before account, which is built from it; member order decides construction order.
    ZTTestDAO db{kTables};
    ZTLoggedInAccount account{db};
    // Temporary directory for files a test writes; it is removed along with the fixture.
    QTemporaryDir folder;
    // Becomes null once the window object is deleted, which is how tests see a close complete.
    QPointer<MVSendFaxWindowController> window;
    // Belongs to window and is stale once the window is gone; tests that open a new window
    // reassign it.
    MVSendFaxViewController *page = nullptr;
};

TEST_F(MVSendFaxViewControllerTest, ServersAreDealtToTheRecipientsInTurn)
{
    addPages(2);
    // Three recipients: Anna at 111, a bare 222 with no name, and Bo at 333.
    page->tokenField()->setText(QStringLiteral("Anna<111>,222,(id:4)Bo<333>"));
    // Text left in the line edit has no number; the expected count of three shows it does not
    // become a fax.
    page->tokenField()->lineEdit()->setText(QStringLiteral("no number"));
    // Created here so only this send's notifications are recorded.
    ZTPostedNotifications notes;
    const QList<ZTFaxModelPtr> faxes = sendTo({device("A1", "alice"), device("B2", "bob")});
    ASSERT_EQ(faxes.size(), 3);
    const struct
    {
        const char *number, *receiver, *server, *sender;
    } expected[] = {{"111", "Anna", "A1", "alice"}, {"222", "", "B2", "bob"}, {"333", "Bo", "A1", "alice"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(faxes[i]->phoneNumber(), QString::fromLatin1(expected[i].number));
        EXPECT_EQ(faxes[i]->receiver(), QString::fromLatin1(expected[i].receiver));
        EXPECT_EQ(faxes[i]->deviceHexID(), QString::fromLatin1(expected[i].server));
        EXPECT_EQ(faxes[i]->sender(), QString::fromLatin1(expected[i].sender));
        EXPECT_GT(faxes[i]->DBID(), 0) << "stored before it is queued";
        EXPECT_EQ(faxes[i]->totalPage(), 2);
    }
    // Without a cover page the three rows share one file.
    EXPECT_EQ(faxes[0]->fileID(), faxes[2]->fileID());
    // The middle fax reads the same kind of file, and it holds both pages.
    EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(faxes[1]->getFileData()), 2);
    // The in-memory fax manager got the same faxes, in the same order.
    EXPECT_EQ(account.faxes->queuedFaxes, faxes);
    // One insert notice per fax, then a single display-outbox notice whose object is A1.
    EXPECT_EQ(notes.posted, (QStringList{"kZTOutboxFaxInsertNotificaion", "kZTOutboxFaxInsertNotificaion",
                                         "kZTOutboxFaxInsertNotificaion", "kZTDisplayOutboxNotification"}));
    EXPECT_EQ(notes.objects.last().toString(), QStringLiteral("A1"));
    EXPECT_TRUE(ZTWaitUntil([&] { return window.isNull(); }, 2000)) << "the window closes without asking";
}

TEST_F(MVSendFaxViewControllerTest, EachRecipientGetsItsOwnCoverPage)
{
    addPages(1);
    ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    page->faxPageView()->insertFaxPages({cover}, 0);
    page->tokenField()->setText(QStringLiteral("Anna<111>,Bo<222>"));
    const QList<ZTFaxModelPtr> faxes = sendTo({device("A1", "alice")});
    ASSERT_EQ(faxes.size(), 2);
    // Unlike the shared file in the previous test, a cover page gives each recipient a file of its
    // own.
    EXPECT_NE(faxes[0]->fileID(), faxes[1]->fileID());
    const QByteArray first = faxes[0]->getFileData();
    const QByteArray second = faxes[1]->getFileData();
    EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(first), 2);
    EXPECT_NE(first, second) << "the cover shows each recipient's own name and number";
}

TEST_F(MVSendFaxViewControllerTest, ASendRendersCoversOfItsOwnAndLeavesTheWindowsPagesAlone)
{
    addPages(1);
    ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    cover->syncThreadBinary();
    page->faxPageView()->insertFaxPages({cover}, 0);
    // Rendered before the send, so this is the picture the window shows.
    const QByteArray shown = cover->imageData();
    page->tokenField()->setText(QStringLiteral("Anna<111>,Bo<222>"));
    const QList<ZTFaxModelPtr> faxes = sendTo({device("A1", "alice")});
    ASSERT_EQ(faxes.size(), 2);
    // The window may render its cover again at any time on the main thread:
    // the worker drew each recipient's cover on a copy of it.
    EXPECT_EQ(cover->imageData(), shown);
    EXPECT_NE(faxes[0]->getFileData(), faxes[1]->getFileData());
}

TEST_F(MVSendFaxViewControllerTest, AWindowClosedMidSendStaysUntilTheSendIsStored)
{
    // Closed by the user, or asked to close by a sign-out or Quit.
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked to close" : "closed");
        // The first pass ends with the window gone, so the second pass opens a new one and points
        // page at it.
        if (!window) {
            window = KKMake<MVSendFaxWindowController>();
            window->show();
            page = window->sendFaxViewController();
        }
        addPages(1);
        page->tokenField()->setText(QStringLiteral("111,222"));
        // Counted before the send so the later check sees exactly the two new rows, for 111 and
        // 222.
        const quint64 rowsBefore = ZTDAO::DAO().countWithTable(QStringLiteral("Fax"), {});
        QSignalSpy queued(page, &MVSendFaxViewController::faxesQueued);
        page->createFaxsWithDevices({device("A1", "alice")});
        // The send is still running when createFaxsWithDevices returns; the close below happens
        // while it is in flight.
        ASSERT_TRUE(page->isSending());
        // Stays empty until askToClose calls back; being empty right after the request shows the
        // window has not answered yet.
        std::optional<bool> answer;
        if (asked)
            window->askToClose([&](bool mayClose) { answer = mayClose; });
        else
            window->close();
        EXPECT_EQ(ZTAlertCenter::shared().count(), 0) << "nothing is lost, so nothing is asked";
        EXPECT_FALSE(window.isNull());
        EXPECT_FALSE(answer.has_value()) << "the window goes only once the send is stored";
        ASSERT_TRUE(ZTWaitUntil([&] { return window.isNull(); }, 20000));
        EXPECT_EQ(queued.count(), 1);
        EXPECT_EQ(ZTDAO::DAO().countWithTable(QStringLiteral("Fax"), {}), rowsBefore + 2);
        if (asked)
            EXPECT_EQ(answer, std::optional<bool>(true));
    }
}

// The close button and a Quit both wait behind a send whose rows the store
// refuses: the window's question then answers them both, so the Quit goes on
// when the user leaves, and hears it was stopped when the user stays (a new
// Quit asks again).
TEST_F(MVSendFaxViewControllerTest, AQuitHeldBehindAFailedSendFollowsTheAnswerToTheWindowsQuestion)
{
    ZTSQLiteDatabase &database = ZTDAO::DAO().database();
    // Every insert into Fax now aborts, so the send's rows are refused and sendFailed is emitted.
    ASSERT_TRUE(database.executeUpdate(
        QStringLiteral("CREATE TRIGGER refuseFaxes BEFORE INSERT ON Fax BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    int quits = 0;
    // Counts quits instead of leaving the application; the lambda holds a reference to the local
    // quits, so the function is cleared again at the end.
    ZTWindowController::setQuitFunction([&] { ++quits; });
    const auto question = ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor"));
    // qWait(0) runs queued events, then posting DeferredDelete actually deletes a window that
    // called deleteLater, so the QPointer checks below see the result.
    const auto drain = [] {
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "the user leaves" : "the user stays");
        quits = 0;
        // Drops the page from the previous pass so each pass sends exactly one page.
        page->faxPageView()->setFaxPages({});
        addPages(1);
        page->tokenField()->setText(QStringLiteral("111"));
        QSignalSpy failed(page, &MVSendFaxViewController::sendFailed);
        page->createFaxsWithDevices({device("A1", "alice")});
        ASSERT_TRUE(page->isSending());
        window->close();
        // Asked while the close is already waiting on the send; the assertion below expects
        // neither request to show an alert yet.
        ZTWindowController::requestQuit();
        EXPECT_EQ(ZTAlertCenter::shared().count(), 0) << "both wait for the send";
        ASSERT_TRUE(failed.wait(20000));
        ASSERT_EQ(ZTAlertCenter::shared().topText(), question);
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(!leave)); // yes: keep editing
        drain();
        EXPECT_EQ(quits, leave ? 1 : 0);
        // Leaving deletes the window; staying keeps it open.
        EXPECT_EQ(window.isNull(), leave);
        if (leave)
            break;
        // The stopped Quit is over: the next one asks again, and no second
        // question opens while the first is up.
        ZTWindowController::requestQuit();
        EXPECT_EQ(ZTAlertCenter::shared().topText(), question);
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
        drain();
        EXPECT_EQ(quits, 0);
        // Clears anything still open so the next pass starts with an empty stack.
        while (ZTAlertCenter::shared().answerTop(true)) {
        }
    }
    ZTWindowController::setQuitFunction({});
}

TEST_F(MVSendFaxViewControllerTest, NothingIsStoredWithoutANumberOrAPage)
{
    // Each case holds recipient text, a page count and the localized key of the alert expected for
    // it.
    struct Case
    {
        const char *recipients;
        int pages;
        const char *message;
    } cases[] = {{"", 1, "tips_failed_create_fax"},
                 {"Anna,Bo", 1, "tips_failed_create_fax"},
                 {"123", 0, "tips_no_page_to_send"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.recipients);
        // Resets the pages for each case; with a page count of 0 nothing is added, which is what
        // the third case needs.
        page->faxPageView()->setFaxPages({});
        addPages(c.pages);
        page->tokenField()->setText(QString::fromLatin1(c.recipients));
        page->createFaxsWithDevices({device("A1", "alice")});
        EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QString::fromLatin1(c.message)));
        // No progress overlay is expected over the page, so each refusal happens before one is
        // shown.
        EXPECT_FALSE(MVProgressHUD::HUDForView(page));
        // Dismisses the alert so the next case reads its own message at the top.
        ZTAlertCenter::shared().answerTop(true);
    }
    EXPECT_TRUE(account.faxes->queuedFaxes.isEmpty());
}

TEST_F(MVSendFaxViewControllerTest, WithoutServersTheUserIsOfferedToAddOne)
{
    ZTPostedNotifications notes;
    // The account has no device rows, so there is no server to send through.
    page->sendButtonClick();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_no_device_to_send_faxes")));
    ZTAlertCenter::shared().answerTop(true);
    // Only answering yes posts the request to show the add-device window, and the compose window
    // stays open.
    EXPECT_EQ(notes.posted, QStringList{"kZTShowAddDeviceWindowNotification"});
    EXPECT_FALSE(window.isNull());
}

TEST_F(MVSendFaxViewControllerTest, ClosingAsksOnlyWhenThereIsSomethingToLose)
{
    page->tokenField()->setText(QStringLiteral("123"));
    // A recipient counts as something to lose, so the close waits on a question instead of going
    // through.
    window->close();
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor")));
    ZTAlertCenter::shared().answerTop(true); // keep editing
    QTest::qWait(0);
    ASSERT_FALSE(window.isNull());
    // The kept token shows that choosing to keep editing leaves the recipients alone.
    EXPECT_EQ(page->tokenField()->tokens().size(), 1);
    window->close();
    // Answering false to the same question lets the window close.
    ZTAlertCenter::shared().answerTop(false); // close
    EXPECT_TRUE(ZTWaitUntil([&] { return window.isNull(); }, 2000));

    // A new window with no content, used to check its size limits and that its close does not ask.
    window = KKMake<MVSendFaxWindowController>();
    window->show();
    EXPECT_GE(window->width(), MVSendFaxWindowController::kMinWidth);
    EXPECT_EQ(window->minimumSize(), QSize(670, 400));
    window->close();
    EXPECT_TRUE(ZTWaitUntil([&] { return window.isNull(); }, 2000)) << "an empty window closes at once";
}

TEST_F(MVSendFaxViewControllerTest, TheCoverItemIsTickedWhileThereIsACoverPage)
{
    // The first action of the more menu is the cover page item.
    std::unique_ptr<QMenu> menu(page->makeMoreMenu());
    EXPECT_TRUE(menu->actions().first()->isEnabled());
    page->faxPageView()->insertFaxPages({ZTFaxPage::faxCover()}, 0);
    // Rebuilt so the menu reflects the page list after the cover was inserted; the unique_ptr
    // deletes the old menu.
    menu.reset(page->makeMoreMenu());
    EXPECT_FALSE(menu->actions().first()->isEnabled());
    EXPECT_TRUE(menu->actions().first()->isChecked());
}

TEST_F(MVSendFaxViewControllerTest, SendOptionsChangedOnThePageGoIntoEveryFax)
{
    addPages(1);
    // Options are read from the page, changed, and written back as a whole before the send.
    ZTFaxSendOptions options = page->faxOption()->sendOptions();
    options.priority = 4;
    options.totalDial = 7;
    page->faxOption()->setSendOptions(options);
    page->tokenField()->setText(QStringLiteral("555"));
    const QList<ZTFaxModelPtr> faxes = sendTo({device("A1", "alice")});
    ASSERT_EQ(faxes.size(), 1);
    EXPECT_EQ(faxes[0]->sendOptions().priority, 4);
    EXPECT_EQ(faxes[0]->sendOptions().totalDial, 7);
}

TEST_F(MVSendFaxViewControllerTest, TheCoverPreviewFollowsTheChosenRecipient)
{
    addPages(1);
    const ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    page->faxPageView()->insertFaxPages({cover}, 0);
    page->tokenField()->setText(QStringLiteral("Anna<111>,Bo<222>"));
    // Index 1 is the blank page behind the cover, yet the test expects the recipient choice to
    // appear because a cover is among the pages.
    page->previewFaxPage(page->faxPageView()->faxPages()[1]);
    MVFaxPagePreviewController *preview = page->previewController();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->recipientButton()->isVisibleTo(preview));
    EXPECT_EQ(preview->selectedRecipient()->name(), QStringLiteral("Anna"));
    // The cover as drawn for Anna, compared after the choice switches to Bo.
    const QByteArray forAnna = cover->imageData();
    preview->recipientButton()->setCurrentIndex(1);
    // The change handler is called directly after setting the index, so the test does not depend
    // on the combo box signal.
    preview->recipientButtonValueChanged();
    EXPECT_EQ(preview->selectedRecipient()->fax(), QStringLiteral("222"));
    // Choosing another recipient redraws the window's own cover page.
    EXPECT_NE(cover->imageData(), forAnna);

    // Without a cover page there is no choice and no recipient.
    preview->goBackButtonClick();
    page->faxPageView()->removeFaxPage(cover);
    page->previewFaxPage(page->faxPageView()->faxPages()[0]);
    ASSERT_TRUE(page->previewController());
    EXPECT_FALSE(page->previewController()->selectedRecipient());
    EXPECT_FALSE(page->previewController()->recipientButton()->isVisibleTo(page->previewController()));
}

TEST_F(MVSendFaxViewControllerTest, AReplyBringsTheSenderAndTheFaxPages)
{
    const QString picture = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("sent.png"));
    ZTFaxPagePtr one = ZTFaxPage::create();
    one->syncThreadBinary();
    // Two identical blank pages packed into one TIFF, stored as an outbox fax for Cy at 777.
    const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImageDatas({one->imageData(), one->imageData()});
    ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("777"), QStringLiteral("Cy"), nullptr);
    ASSERT_TRUE(fax->saveOutboxFaxWithFileData(tiff));
    auto phone = std::make_shared<ZTContactsPhoneModel>();
    phone->setNumber(QStringLiteral("777"));
    phone->setTempContactsName(QStringLiteral("Cy"));
    window->setSendFaxType(2, fax, {picture}, {phone});
    ASSERT_EQ(page->tokenField()->tokens().size(), 1);
    EXPECT_EQ(page->tokenField()->tokens()[0]->recipient, QStringLiteral("Cy"));
    // The fax's two TIFF pages and the one picture make three pages; they load asynchronously,
    // hence the wait.
    EXPECT_TRUE(ZTWaitUntil([&] { return page->faxPageView()->faxPages().size() == 3; }, 20000))
        << page->faxPageView()->faxPages().size();
    EXPECT_TRUE(page->hasContent());
}

// The whole road against the loopback fax server: a real document, the real
// fax manager, the upload.
class MVSendFaxLoopbackTest : public ZTComposeLoopbackFixture
{
protected:
    // Same tables as the window tests above.
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override { return kTables; }
};

TEST_F(MVSendFaxLoopbackTest, ADroppedDocumentIsSentToEachRecipient)
{
    QPointer<MVSendFaxWindowController> window = KKMake<MVSendFaxWindowController>();
    window->show();
    MVSendFaxViewController *page = window->sendFaxViewController();
    // One dropped document and no recipients.
    window->setSendFaxType(0, nullptr, {droppedDocument()}, {});
    // The document turns into two pages; the progress view going away marks the end of the
    // conversion.
    ASSERT_TRUE(ZTWaitUntil([&] { return page->faxPageView()->faxPages().size() == 2 && !page->progressView(); },
                            20000));
    // Typed key by key, the way a user would, into the token field's line edit.
    QTest::keyClicks(page->tokenField()->lineEdit(), QStringLiteral("Bob<5550101>,5550202"));
    QSignalSpy queued(page, &MVSendFaxViewController::faxesQueued);
    page->sendButtonClick(); // one server: no choice to make
    QList<ZTFaxModelPtr> faxes;
    // The helper asserts inside; wrapping it stops this test at the first failure there.
    ASSERT_NO_FATAL_FAILURE(expectUploadedForBoth(queued, window, faxes));
    // A task ID above zero is expected once the upload to the loopback server has happened.
    EXPECT_GT(faxes[0]->taskID(), 0);
}

} // namespace

namespace {

TEST_F(MVSendFaxViewControllerTest, EditingOpensTheEditorOfThePageKind)
{
    addPages(2);
    const ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    // The cover goes first, so the pages are cover, blank, blank.
    page->faxPageView()->insertFaxPages({cover}, 0);
    KKNavigationController *navigation = page->navigationController();
    ASSERT_TRUE(navigation);
    page->editFaxPage(page->faxPageView()->faxPages()[1]);
    auto *editor = qobject_cast<MVEditFaxPageViewController *>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->faxPage(), page->faxPageView()->faxPages()[1]);
    // Reached through the delegate interface; the editor is expected to see all three pages, cover
    // included.
    EXPECT_EQ(static_cast<MVEditFaxPageViewControllerDelegate *>(page)->allFaxPagesWithViewController(editor).size(), 3);
    // Pops without animation so the next check sees the compose page on top right away.
    navigation->popViewControllerAnimated(false);

    page->editFaxPage(cover);
    // The cover page is not pushed into the page editor; it gets an alert titled with the cover
    // page text.
    EXPECT_EQ(navigation->topViewController(), page) << "the cover page has its own sheet";
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("text_cover_page")));
}

TEST_F(MVSendFaxViewControllerTest, OnePagesDarknessGoesToEveryPage)
{
    addPages(5);
    const QList<ZTFaxPagePtr> pages = page->faxPageView()->faxPages();
    // A copy, so changing it does not touch the page in the window before the apply.
    ZTFaxPagePtr model = pages[2]->copy();
    model->setBinaryType(ZTBinaryType::InkSaving);
    model->resetContrastValue(0.3, ZTBinaryType::InkSaving);
    page->applyAdjustToAllPages(model);
    ASSERT_TRUE(page->progressView());
    // One progress step per page: five pages give a maximum of 5.
    EXPECT_EQ(page->progressView()->maxValue(), 5.0);
    ASSERT_TRUE(ZTWaitUntil([&] { return !page->progressView(); }, 20000));
    for (const ZTFaxPagePtr &p : pages) {
        EXPECT_EQ(p->binaryType(), ZTBinaryType::InkSaving);
        EXPECT_DOUBLE_EQ(p->contrastValue(), 0.3);
    }
    // A single page has nothing to apply to.
    page->faxPageView()->setFaxPages({pages[0]});
    page->applyAdjustToAllPages(model);
    EXPECT_FALSE(page->progressView());
}

TEST_F(MVSendFaxViewControllerTest, StoppingDarknessForAllPagesLeavesTheRestAndOnlyItsOwnOverlay)
{
    // Twenty-four pages, so the stop comes long before the last page is reached.
    addPages(24);
    const QList<ZTFaxPagePtr> pages = page->faxPageView()->faxPages();
    ZTFaxPagePtr model = pages[0]->copy();
    model->setBinaryType(ZTBinaryType::InkSaving);
    model->resetContrastValue(0.3, ZTBinaryType::InkSaving);
    // The overlay covers the window's view rather than the page controller itself.
    QWidget *host = ZTWindowController::controllerOf(page)->view();
    page->applyAdjustToAllPages(model);
    ASSERT_TRUE(page->progressView());
    page->progressView()->stop();
    // The page in hand is still rendering: the window stays covered until it is done.
    EXPECT_TRUE(MVProgressHUD::HUDForView(host));
    // A file conversion that puts up its own overlay meanwhile keeps it.
    static_cast<MVSendFaxPageViewDelegate *>(page)->sendFaxPageViewBeginConvertFiles(page->faxPageView(), {});
    const QPointer<ZTProgressAlertView> conversion = page->progressView();
    ASSERT_TRUE(conversion);
    ASSERT_TRUE(ZTWaitUntil([&] { return !MVProgressHUD::HUDForView(host); }, 20000));
    // Lets the pool workers finish and queued main-thread work run, so a late dismissal would have
    // happened by the checks below.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    EXPECT_EQ(page->progressView(), conversion.data());
    EXPECT_TRUE(conversion && !conversion->isDismissing());
    const auto changed = std::count_if(pages.cbegin(), pages.cend(),
                                       [](const ZTFaxPagePtr &p) { return p->binaryType() == ZTBinaryType::InkSaving; });
    EXPECT_LE(changed, 1) << "stopped before the next page";
    // The last page is expected to keep TextPriority, so pages after the stop are left untouched.
    EXPECT_EQ(pages.last()->binaryType(), ZTBinaryType::TextPriority);
}

// Files under the outbox folder, counted from disk.
int outboxFileCount()
{
    // Counts every file in every subfolder; tests compare before and after, so files from earlier
    // passes do not affect the result.
    int count = 0;
    QDirIterator files(ZTFileHelper::sendFaxFilesDirectoryPath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

TEST_F(MVSendFaxViewControllerTest, ASendWhoseRowIsRefusedStoresNothingAndLeavesNoFiles)
{
    // One file shared by both faxes, or a cover page and a file each.
    for (const bool cover : {false, true}) {
        SCOPED_TRACE(cover ? "file per recipient" : "one shared file");
        page->faxPageView()->setFaxPages({});
        addPages(1);
        if (cover)
            page->faxPageView()->insertFaxPages({ZTFaxPage::faxCover()}, 0);
        // A row already stored under the second fax's DBID refuses its insert.
        const ZTFaxModelPtr blocker = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("999"), QString(), nullptr);
        // Blocker rows pile up over the passes; the counts below are taken after this insert so it
        // is not part of what is compared.
        ASSERT_TRUE(blocker->insert());
        const quint64 rowsBefore = ZTDAO::DAO().countWithTable(QStringLiteral("Fax"), {});
        const int filesBefore = outboxFileCount();
        const QList<ZTFaxModelPtr> faxes{ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("111"), QString(), nullptr),
                                         ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("222"), QString(), nullptr)};
        faxes[1]->setDBID(blocker->DBID());
        bool finished = false;
        bool allWritten = true;
        ZTComposeSending::writeOutboxFaxes(faxes, {{}, {}}, page->faxPageView()->faxPages(), nullptr,
                                           [&](bool all, const QList<ZTFaxModelPtr> &) {
                                               finished = true;
                                               // Records whether every fax was written; false is
                                               // expected because the second row clashes.
                                               allWritten = all;
                                           });
        ASSERT_TRUE(ZTWaitUntil([&] { return finished; }, 20000));
        EXPECT_FALSE(allWritten);
        EXPECT_EQ(ZTDAO::DAO().countWithTable(QStringLiteral("Fax"), {}), rowsBefore)
            << "a row left behind would go out at the next start, and again on a retry";
        // The files written for the send must be removed along with the rows.
        EXPECT_EQ(outboxFileCount(), filesBefore);
    }
}

// A file written for the send, as the send worker writes it.
ZTComposeSending::WrittenFile writtenOutboxFile()
{
    ZTComposeSending::WrittenFile file;
    // A one-page sample TIFF saved under a new outbox file ID. EXPECT_TRUE here records a failure
    // but does not stop the calling test.
    file.data = ZTFaxTestInbox::sampleTIFF(1);
    file.pageCount = 1;
    file.fileID = ZTFaxModel::newOutboxFaxFileID();
    EXPECT_TRUE(ZTFaxModel::saveOutboxFaxFileData(file.data, file.fileID, nullptr));
    return file;
}

TEST_F(MVSendFaxViewControllerTest, ARowOfAFailedSendThatCannotBeTakenOutAgainIsReportedAndKeepsItsFile)
{
    // Inside a caller's own transaction the rows go one by one; here the
    // database refuses to delete them.
    ZTSQLiteDatabase &database = ZTDAO::DAO().database();
    ASSERT_TRUE(database.executeUpdate(
        QStringLiteral("CREATE TRIGGER keepFaxes BEFORE DELETE ON Fax BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    // One file for both faxes, or a file each: the second fax's row is
    // refused, so only the first one is stored, and kept.
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "one shared file" : "a file each");
        const ZTFaxModelPtr blocker = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("999"), QString(), nullptr);
        ASSERT_TRUE(blocker->insert());
        const QList<ZTFaxModelPtr> faxes{
            ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("111"), QString(), nullptr),
            ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("222"), QString(), nullptr)};
        faxes[1]->setDBID(blocker->DBID());
        // One file serves both faxes when shared; otherwise each fax gets its own file.
        QList<ZTComposeSending::WrittenFile> files{writtenOutboxFile()};
        if (!shared)
            files.append(writtenOutboxFile());
        // Captures log text from here on, which the message check reads.
        ZTLogTail log;
        // Opened here so storeOutboxFaxes runs inside a caller's transaction; the commit
        // afterwards keeps the first row, which the delete trigger will not let be removed.
        ASSERT_TRUE(database.beginTransaction());
        EXPECT_FALSE(ZTComposeSending::storeOutboxFaxes(faxes, files));
        database.commit();
        EXPECT_GT(faxes[0]->DBID(), 0) << "the row the database kept keeps its ID";
        // The output stream prints the captured log if the message is missing.
        EXPECT_TRUE(log.newText().contains(QStringLiteral("could not be removed"))) << log.newText().toStdString();
        // The kept row would go out at the next start: its file is there for it.
        EXPECT_EQ(faxes[0]->fileID(), files[0].fileID);
        EXPECT_TRUE(faxes[0]->fileExists());
        EXPECT_EQ(faxes[0]->getFileData(), files[0].data);
        if (!shared) {
            // Written for the second fax, whose row was refused, so no stored row refers to it.
            const QString unused = ZTFileHelper::outboxFaxFilePathWithFileID(files[1].fileID);
            EXPECT_FALSE(QFile::exists(unused + QStringLiteral(".fax"))) << "no row names it";
            EXPECT_FALSE(QFile::exists(unused + QStringLiteral(".thum")));
        }
    }
}

TEST_F(MVSendFaxViewControllerTest, ASendGivenUpAfterItsFilesWereWrittenLeavesNoFiles)
{
    addPages(1);
    page->faxPageView()->insertFaxPages({ZTFaxPage::faxCover()}, 0);
    const int filesBefore = outboxFileCount();
    const QList<ZTFaxModelPtr> faxes{ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("111"), QString(), nullptr),
                                     ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("222"), QString(), nullptr)};
    // Shared with the worker; once it is set to false, the send stops before its rows are
    // inserted.
    auto keepGoing = std::make_shared<std::atomic<bool>>(true);
    bool called = false;
    ZTComposeSending::writeOutboxFaxes(faxes, {{}, {}}, page->faxPageView()->faxPages(), keepGoing,
                                       [&](bool, const QList<ZTFaxModelPtr> &) { called = true; });
    // The files are written; the window goes before the rows go in.
    QThreadPool::globalInstance()->waitForDone();
    keepGoing->store(false);
    // Lets the main-thread continuation run, which should remove the files and skip the callback.
    QTest::qWait(50);
    EXPECT_FALSE(called);
    EXPECT_EQ(outboxFileCount(), filesBefore);
    // Nothing in this test inserts a row, so the Fax table is expected to stay empty.
    EXPECT_EQ(ZTDAO::DAO().countWithTable(QStringLiteral("Fax"), {}), 0u);
}

} // namespace
