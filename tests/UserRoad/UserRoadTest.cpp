// The user's roads through the real windows, from the first start on.
#include "ZTUserRoadFixture.h"

#include "Home/MVHomeWindowController.h"
#include "Imaging/ZTTIFFImage.h"
#include "UI/Compose/ZTComposeTestFiles.h"
#include <QLineEdit>
#include <QTemporaryDir>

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
    ASSERT_NO_FATAL_FAILURE(waitForComposePages(compose, 2));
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
    // Each address book through the add menu and the program's file dialog.
    ASSERT_NO_FATAL_FAILURE(importAddressBook(QStringLiteral("address-book-3.0.vcf"), 3));
    ASSERT_NO_FATAL_FAILURE(importAddressBook(QStringLiteral("web-address-book.csv"), 2));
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

namespace {

TEST_F(UserRoad, AServerPageWritesTheLinesCompanyAndManagesUsers)
{
    addReceivedFaxes(1, 1);
    office->admin.faxSettings.insert(QStringLiteral("1"), {{QStringLiteral("COMPANY"), QStringLiteral("Front Desk")},
                                                           {QStringLiteral("SUPPORT_SPEED"), QStringLiteral("13")}});
    office->admin.users.append({QStringLiteral("admin"), {{QStringLiteral("EXT_NUM"), QStringLiteral("801")},
                                                          {QStringLiteral("PERMISSION"), QStringLiteral("15")}}});
    startProgram();
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn());
    ASSERT_NO_FATAL_FAILURE(addTheOfficeServer(false));
    ZT_ROAD_CLICK(QStringLiteral("Fax servers"));
    // The server's row opens its pages.
    ZT_ROAD_WAIT_FOR(m_serverID, kScreenWait);
    ASSERT_TRUE(ZTWidgetFinder::click(ZTWidgetFinder::named(m_serverID)->parentWidget()));
    ZT_ROAD_WAIT_FOR(QStringLiteral("Fax Line Settings"), kScreenWait);
    ZT_ROAD_CLICK(QStringLiteral("Fax Line Settings"));

    // The line's settings come from the server; a new company name is applied.
    ZT_ROAD_WAIT_FOR(QStringLiteral("Company"), kNetworkWait);
    ASSERT_TRUE(ZTWaitUntil([] { return ZTWidgetFinder::textOf(QStringLiteral("Company")) == QStringLiteral("Front Desk"); },
                            kNetworkWait))
        << ZTWidgetFinder::describe().toStdString();
    ZT_ROAD_TYPE(QStringLiteral("Company"), QStringLiteral("Harbour Office"));
    ZT_ROAD_CLICK(QStringLiteral("Apply"));
    ASSERT_TRUE(ZTWaitUntil(
        [&] {
            return office->admin.faxSettings.value(QStringLiteral("1")).value(QStringLiteral("COMPANY")) ==
                   QStringLiteral("Harbour Office");
        },
        kNetworkWait))
        << "the server holds " << office->admin.faxSettings.value(QStringLiteral("1")).value(QStringLiteral("COMPANY")).toStdString();

    // A user added on the users page, then deleted after its question.
    ZT_ROAD_CLICK(QStringLiteral("User Accounts"));
    ZT_ROAD_WAIT_FOR(QStringLiteral("Add User"), kNetworkWait);
    // The page reads the server's users first, under its busy sign.
    ASSERT_TRUE(ZTWaitUntil([] { return !busySignShown(); }, kNetworkWait)) << ZTWidgetFinder::describe().toStdString();
    ZT_ROAD_CLICK(QStringLiteral("Add User"));
    ZT_ROAD_TYPE(QStringLiteral("User name"), QStringLiteral("ines"));
    ZT_ROAD_TYPE(QStringLiteral("Extension"), QStringLiteral("805"));
    ZT_ROAD_TYPE(QStringLiteral("Password"), QStringLiteral("pw-805"));
    ZT_ROAD_CLICK(QStringLiteral("OK"));
    ASSERT_TRUE(ZTWaitUntil([&] { return office->admin.user(QStringLiteral("ines")) != nullptr; }, kNetworkWait))
        << ZTWidgetFinder::describe().toStdString();
    ASSERT_TRUE(ZTWaitUntil([] { return !busySignShown() && ZTWidgetFinder::clickListRow(QStringLiteral("ines")); }, kNetworkWait))
        << ZTWidgetFinder::describe().toStdString();
    ZT_ROAD_CLICK(QStringLiteral("Delete User"));
    const QString question = QStringLiteral("Delete the user “ines” from the fax server? This cannot be undone.");
    ZT_ROAD_WAIT_FOR(question, kScreenWait);
    ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("Delete User"), ZTWidgetFinder::named(question)->window()))
        << ZTWidgetFinder::describe().toStdString();
    EXPECT_TRUE(ZTWaitUntil([&] { return office->admin.user(QStringLiteral("ines")) == nullptr; }, kNetworkWait))
        << ZTWidgetFinder::describe().toStdString();
    expectNoRawKeysShown();
}

} // namespace

namespace {

TEST_F(UserRoad, ANewFaxOfADocumentAndAPictureWithAStampedPageGoesToANumberAndAContact)
{
    addReceivedFaxes(1, 1);
    QTemporaryDir files;
    const QString letter = ZTComposeTestFiles::writePDF(files.path(), QStringLiteral("letter.pdf"), 2);
    const QString picture = ZTComposeTestFiles::writePicture(files.path(), QStringLiteral("site-plan.png"));
    ASSERT_FALSE(picture.isNull());
    startProgram();
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn());
    ASSERT_NO_FATAL_FAILURE(addTheOfficeServer(false));
    ASSERT_NO_FATAL_FAILURE(importAddressBook(QStringLiteral("web-address-book.csv"), 2));

    ZT_ROAD_CLICK(QStringLiteral("Send a fax"));
    ZT_ROAD_WAIT_FOR(QStringLiteral("Add recipients from contacts"), kScreenWait);
    QWidget *compose = ZTWidgetFinder::named(QStringLiteral("Add recipients from contacts"))->window();
    auto *to = compose->findChild<MVTokenField *>();
    ASSERT_NE(to, nullptr);
    // A typed number, then a contact found as its name is typed.
    to->lineEdit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(to->lineEdit(), QStringLiteral("5550199,"));
    QTest::keyClicks(to->lineEdit(), QStringLiteral("Alan"));
    const QString number = QStringLiteral("+44 161 555 0104");
    ZT_ROAD_WAIT_FOR(number, kScreenWait);
    ASSERT_TRUE(ZTWidgetFinder::click(ZTWidgetFinder::named(number)));
    EXPECT_TRUE(ZTWaitUntil([&] { return recipientsShown(compose).size() == 2; }, kScreenWait))
        << recipientsShown(compose).join(QLatin1Char('|')).toStdString();

    // The document and the picture through the add tile and the file dialog.
    for (const QString &file : {letter, picture}) {
        const QList<QWidget *> tiles = ZTWidgetFinder::allMatching(
            [](QWidget *widget) { return widget->inherits("ZTDraggingView") && widget->parentWidget()->inherits("MVSendFaxPageAddCell"); },
            compose);
        ASSERT_FALSE(tiles.isEmpty()) << ZTWidgetFinder::describe(compose).toStdString();
        ASSERT_TRUE(ZTWidgetFinder::click(tiles.first()));
        ASSERT_TRUE(ZTWaitUntil([&] { return ZTWidgetFinder::chooseFile(file); }, kScreenWait))
            << "no file dialog; shown:\n"
            << ZTWidgetFinder::describe().toStdString();
        drain();
    }
    ASSERT_NO_FATAL_FAILURE(waitForComposePages(compose, 3));

    // The first page previewed and edited: a stamp and a text on it.
    const QString stampPicture = writeStampPicture(files.path());
    ASSERT_FALSE(stampPicture.isNull());
    ASSERT_NO_FATAL_FAILURE(stampAndTextTheFirstPage(compose, stampPicture, QStringLiteral("Approved")));
    auto *composing = compose->findChild<MVSendFaxViewController *>();
    ASSERT_NE(composing, nullptr);
    const ZTFaxPagePtr edited = composing->faxPageView()->faxPages().value(0);
    ASSERT_TRUE(edited);
    // Where the user left them on the page.
    QRectF stampFrame, textFrame;
    QString typed;
    for (const ZTFaxContentPtr &content : edited->markup()) {
        if (content->contentType() == ZTFaxContent::Stamp)
            stampFrame = content->frame();
        if (content->contentType() == ZTFaxContent::Text) {
            textFrame = content->frame();
            typed = content->text().toPlainText();
        }
    }
    ASSERT_FALSE(stampFrame.isEmpty()) << "no stamp on the edited page";
    ASSERT_FALSE(textFrame.isEmpty()) << "no text on the edited page";
    EXPECT_EQ(typed, QStringLiteral("Approved"));
    ASSERT_FALSE(stampFrame.intersects(textFrame)) << "the stamp was not moved off the text";
    ASSERT_NO_FATAL_FAILURE(waitForComposePages(compose, 3));
    ZT_ROAD_CLICK(QStringLiteral("Send"));

    // One fax a recipient, each with the three pages, both sent.
    const auto uploaded = [&] {
        const QList<ZTFaxTestOutbox::Upload> uploads = office->outbox.uploads();
        return uploads.size() == 2 && office->outbox.faxes().size() == 2 &&
               std::all_of(uploads.cbegin(), uploads.cend(), [](const ZTFaxTestOutbox::Upload &u) { return u.complete; });
    };
    ASSERT_TRUE(ZTWaitUntil(uploaded, kNetworkWait)) << office->outbox.uploads().size() << " uploads";
    for (const ZTFaxTestOutbox::Upload &upload : office->outbox.uploads()) {
        EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(upload.file), 3);
        EXPECT_NO_FATAL_FAILURE(expectStampAndTextOnFaxPage(upload.file, stampFrame, textFrame));
    }
    QStringList numbers;
    for (const ZTFaxTestOutbox::Fax &fax : office->outbox.faxes())
        numbers << fax.phoneNumber;
    numbers.sort();
    // The server dials the digits.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("441615550104"), QStringLiteral("5550199")}));
    ZT_ROAD_CLICK(QStringLiteral("Fax"));
    ZT_ROAD_WAIT_FOR(QStringLiteral("Outbox"), kScreenWait);
    ZT_ROAD_CLICK(QStringLiteral("Outbox"));
    EXPECT_TRUE(ZTWaitUntil([] { return ZTWidgetFinder::allNamed(QStringLiteral("Fax sent")).size() == 2; }, kNetworkWait))
        << ZTWidgetFinder::describe().toStdString();
    expectNoRawKeysShown();
}

} // namespace
