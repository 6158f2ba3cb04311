// The user's roads through the real windows, from the first start on.
#include "ZTUserRoadFixture.h"

#include "Home/MVHomeWindowController.h"
#include "Imaging/ZTTIFFImage.h"
#include "Compose/Older/ZTFaxPageItem.h"

namespace {

class UserRoad : public ZTUserRoadFixture
{
};

TEST_F(UserRoad, FirstStartCreatesALocalAccountAndSignsInToAnEmptyHomeWindow)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn());
    EXPECT_TRUE(mainWindow<MVHomeWindowController>()->isVisible());
    // Nothing but the home window is left: the login window closed.
    for (const QPointer<ZTWindowController> &window : AppDelegate::sharedAppDelegate()->windowControllers())
        EXPECT_EQ(window, AppDelegate::sharedAppDelegate()->mainWindowController()) << window->metaObject()->className();
    ASSERT_NE(ZTDAO::DAO().user(), nullptr);
    EXPECT_EQ(ZTDAO::DAO().user()->name(), kUserName);
    // The empty fax page offers the first server.
    EXPECT_NE(ZTWidgetFinder::named(QStringLiteral("Add Fax Server")), nullptr) << ZTWidgetFinder::describe().toStdString();
    expectNoRawKeysShown();
}

TEST_F(UserRoad, AddingTheFoundServerFillsTheInboxWithItsFaxes)
{
    addReceivedFaxes(3, 2);
    startProgram();
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn());
    ASSERT_NO_FATAL_FAILURE(addTheOfficeServer(true));
    for (int i = 1; i <= 3; ++i)
        EXPECT_NO_FATAL_FAILURE(expectInboxRowWithThumbnails(QStringLiteral("Sender %1").arg(i), 2));
    expectNoRawKeysShown();
}

} // namespace

namespace {

TEST_F(UserRoad, AReplyFromTheViewerIsSentWithAnEnglishRemark)
{
    addReceivedFaxes(3, 2);
    startProgram();
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn());
    ASSERT_NO_FATAL_FAILURE(addTheOfficeServer(false));
    ASSERT_NO_FATAL_FAILURE(replyFromTheViewerAndSend(QStringLiteral("Sender 2"), 2));

    expectTheServerGotTheReply(QStringLiteral("5550111"), 2);
    expectNoRawKeysShown();
}

} // namespace

namespace {

// Road 7: the program quits and starts again. Each start is a process of its
// own on one home folder; this test holds the office both reach.
TEST_F(UserRoad, ASecondStartSignsInAutomaticallyToTheSameListsAndSendsNothingTwice)
{
    addReceivedFaxes(3, 2);
    ASSERT_TRUE(runProgramStart(QStringLiteral("FirstStartThatSendsAReply")));
    ASSERT_EQ(office->outbox.uploads().size(), 1);
    const qsizetype logins = office->server.requests(ZTFaxTestServer::kLoginStep).size();
    // The server answers no more questions for new faxes: whatever the second
    // start lists, it lists from its own store.
    office->server.setFault(QStringLiteral("GET_NEW_FAX"), ZTFaxTestServer::Fault::Silence);
    ASSERT_TRUE(runProgramStart(QStringLiteral("SecondStartShowsTheSameLists")));
    EXPECT_GT(office->server.requests(ZTFaxTestServer::kLoginStep).size(), logins)
        << "the second start never signed in to the server";
    EXPECT_EQ(office->outbox.uploads().size(), 1) << "the sent fax was sent again";
}

// The first start of the road above: signs in with the automatic login on,
// adds the server and sends a reply; the test ends as the program quits.
TEST_F(UserRoad, DISABLED_FirstStartThatSendsAReply)
{
    ASSERT_TRUE(isSecondStartRun()) << "started by ASecondStartSignsInAutomaticallyToTheSameListsAndSendsNothingTwice";
    startProgram();
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn(true));
    ASSERT_NO_FATAL_FAILURE(addTheOfficeServer(false));
    ASSERT_NO_FATAL_FAILURE(replyFromTheViewerAndSend(QStringLiteral("Sender 2"), 2));
}

// The second start: no login window, the home window with the same inbox and
// the sent fax in the outbox at once.
TEST_F(UserRoad, DISABLED_SecondStartShowsTheSameLists)
{
    ASSERT_TRUE(isSecondStartRun()) << "started by ASecondStartSignsInAutomaticallyToTheSameListsAndSendsNothingTwice";
    startProgram();
    ASSERT_TRUE(ZTWaitUntil([] { return mainWindow<MVHomeWindowController>() != nullptr; }, kScreenWait))
        << "no home window; shown:\n"
        << ZTWidgetFinder::describe().toStdString();
    EXPECT_EQ(ZTWidgetFinder::named(QStringLiteral("Sign In")), nullptr) << "the login window showed";
    for (int i = 1; i <= 3; ++i)
        EXPECT_NO_FATAL_FAILURE(expectInboxRowWithThumbnails(QStringLiteral("Sender %1").arg(i), 2));
    ZT_ROAD_CLICK(QStringLiteral("Outbox"));
    const auto sentRow = [] { return ZTWidgetFinder::named(QStringLiteral("Fax sent")) != nullptr; };
    EXPECT_TRUE(ZTWaitUntil(sentRow, kScreenWait)) << ZTWidgetFinder::describe().toStdString();
    EXPECT_NE(ZTWidgetFinder::named(QStringLiteral("Sender 2<5550111>")), nullptr) << ZTWidgetFinder::describe().toStdString();
    // The program runs a while against the server: the sent fax stays sent.
    ZTWaitUntil([] { return false; }, 3000);
    EXPECT_TRUE(sentRow());
}

} // namespace

namespace {

// Roads 1 to 3 again on the older screens the user chose at start.
TEST_F(UserRoad, OlderScreensFirstStartAddAServerAndReply)
{
    addReceivedFaxes(3, 2);
    startProgram({QStringLiteral("--older-screens")});
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn());
    ASSERT_NE(mainWindow<ZTKernelWinCtrl>(), nullptr);
    EXPECT_NE(ZTWidgetFinder::named(QStringLiteral("No fax server added yet")), nullptr);
    ASSERT_NO_FATAL_FAILURE(addTheOfficeServer(true, QStringLiteral("Add a Server")));
    for (int i = 1; i <= 3; ++i)
        EXPECT_NO_FATAL_FAILURE(expectInboxRowWithThumbnails(QStringLiteral("Sender %1").arg(i), 2));
    ASSERT_TRUE(ZTWidgetFinder::click(ZTWidgetFinder::named(QStringLiteral("Sender 2"))));
    ASSERT_NO_FATAL_FAILURE(expectViewerShowsPages(2));
    ZT_ROAD_CLICK(QStringLiteral("Reply"));
    // The older compose window addresses the sender's number and holds the pages.
    ZT_ROAD_WAIT_FOR(QStringLiteral("Fax number"), kScreenWait);
    EXPECT_EQ(ZTWidgetFinder::textOf(QStringLiteral("Fax number")), QStringLiteral("5550111"));
    QWidget *compose = ZTWidgetFinder::named(QStringLiteral("Fax number"))->window();
    const auto pagesShown = [compose] {
        int count = 0;
        for (ZTFaxPageItem *item : compose->findChildren<ZTFaxPageItem *>()) {
            const QList<QLabel *> pictures = item->findChildren<QLabel *>();
            if (item->isVisible() && !pictures.isEmpty() && !pictures.first()->pixmap().isNull())
                ++count;
        }
        return count;
    };
    ASSERT_TRUE(ZTWaitUntil([&] { return pagesShown() == 2; }, kNetworkWait)) << pagesShown() << " pages shown";
    ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("SEND"), compose)) << ZTWidgetFinder::describe(compose).toStdString();
    ASSERT_NO_FATAL_FAILURE(expectOutboxGoesFromSendingToSent());
    expectTheServerGotTheReply(QStringLiteral("5550111"), 2);
    expectNoRawKeysShown();
}

} // namespace

namespace {

TEST_F(UserRoad, ImportedContactsArePickedAsRecipients)
{
    addReceivedFaxes(1, 1);
    startProgram();
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn());
    ASSERT_NO_FATAL_FAILURE(addTheOfficeServer(false));
    ZT_ROAD_CLICK(QStringLiteral("Contacts"));
    ZT_ROAD_WAIT_FOR(QStringLiteral("New Contact"), kScreenWait);
    // Each address book through the add menu and the program's file dialog.
    for (const char *book : {"address-book-3.0.vcf", "web-address-book.csv"}) {
        ZT_ROAD_CLICK(QStringLiteral("New Contact"));
        ASSERT_TRUE(ZTWaitUntil([] { return ZTWidgetFinder::chooseMenuItem(QStringLiteral("Import from File…")); }, kScreenWait))
            << "no import in the add menu";
        ASSERT_TRUE(ZTWaitUntil(
            [&] { return ZTWidgetFinder::chooseFile(QStringLiteral(MEROVA_TEST_DATA_DIR "/Contacts/") + QLatin1String(book)); },
            kScreenWait))
            << "no file dialog; shown:\n"
            << ZTWidgetFinder::describe().toStdString();
        ZT_ROAD_WAIT_FOR(QStringLiteral("Contacts imported: %1").arg(book[0] == 'a' ? 3 : 2), kScreenWait);
        QWidget *message = ZTWidgetFinder::named(QStringLiteral("Contacts imported: %1").arg(book[0] == 'a' ? 3 : 2))->window();
        ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("OK"), message));
        drain();
    }
    // The list shows the people of both books.
    for (const char *name : {"Acme Fax Services", "Alan Turing"})
        EXPECT_NE(ZTWidgetFinder::named(QLatin1String(name)), nullptr) << name << ZTWidgetFinder::describe().toStdString();

    // A new fax picks one of them from the contacts.
    ZT_ROAD_CLICK(QStringLiteral("Send a fax"));
    ZT_ROAD_WAIT_FOR(QStringLiteral("Add recipients from contacts"), kScreenWait);
    ZT_ROAD_CLICK(QStringLiteral("Add recipients from contacts"));
    // The picker lists the people with their numbers: Alan Turing's is ticked.
    const QString number = QStringLiteral("+44 161 555 0104");
    ZT_ROAD_WAIT_FOR(number, kScreenWait);
    QWidget *compose = ZTWidgetFinder::named(QStringLiteral("Add recipients from contacts"))->window();
    QWidget *picker = ZTWidgetFinder::named(number)->parentWidget();
    ASSERT_TRUE(ZTWidgetFinder::click(picker));
    while (picker && !picker->inherits("MVContactsPickerViewController"))
        picker = picker->parentWidget();
    ASSERT_NE(picker, nullptr);
    // The confirm button counts the ticked numbers.
    ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("OK(1)"), picker)) << ZTWidgetFinder::describe(picker).toStdString();
    EXPECT_TRUE(ZTWaitUntil([&] { return recipientsShown(compose) == QStringList{QStringLiteral("Alan Turing")}; }, kScreenWait))
        << recipientsShown(compose).join(QLatin1Char('|')).toStdString();
    expectNoRawKeysShown();
}

} // namespace
