// The user's roads through the real windows, from the first start on.
#include "ZTUserRoadFixture.h"

#include "Home/MVHomeWindowController.h"
#include "Imaging/ZTTIFFImage.h"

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
    office.addReceivedFaxes(3, 2);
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
    office.addReceivedFaxes(3, 2);
    startProgram();
    ASSERT_NO_FATAL_FAILURE(createLocalAccountAndSignIn());
    ASSERT_NO_FATAL_FAILURE(addTheOfficeServer(false));
    ASSERT_NO_FATAL_FAILURE(expectInboxRowWithThumbnails(QStringLiteral("Sender 2"), 2));
    ASSERT_TRUE(ZTWidgetFinder::click(ZTWidgetFinder::named(QStringLiteral("Sender 2"))));
    ASSERT_NO_FATAL_FAILURE(expectViewerShowsPages(2));
    ZT_ROAD_CLICK(QStringLiteral("Reply"));
    ZT_ROAD_WAIT_FOR(QStringLiteral("Send"), kScreenWait);
    QWidget *compose = ZTWidgetFinder::named(QStringLiteral("Send"))->window();
    // The compose window addresses the fax's sender and holds its pages.
    EXPECT_EQ(recipientsShown(compose), QStringList{QStringLiteral("Sender 2")});
    ASSERT_NO_FATAL_FAILURE(waitForComposePages(compose, 2));
    ZT_ROAD_CLICK(QStringLiteral("Send"));
    ASSERT_NO_FATAL_FAILURE(expectOutboxGoesFromSendingToSent());

    // The server got the fax item and both pages, addressed to the sender.
    ASSERT_EQ(office.outbox.uploads().size(), 1);
    const ZTFaxTestOutbox::Upload upload = office.outbox.uploads().first();
    EXPECT_TRUE(upload.complete);
    EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(upload.file), 2);
    ASSERT_EQ(office.outbox.faxes().size(), 1);
    EXPECT_EQ(office.outbox.faxes().first().phoneNumber, QStringLiteral("5550111"));
    // The replied fax's remark on the server is the English word, not a key.
    QStringList remarks;
    for (const ZTFaxTestServerRequest &request : office.server.requests(QStringLiteral("MODIFY_FAX")))
        remarks << request.value(QStringLiteral("REMARK"));
    ASSERT_FALSE(remarks.isEmpty()) << "the server heard of no reply";
    for (const QString &remark : remarks) {
        EXPECT_TRUE(remark.contains(QStringLiteral("Replied"))) << remark.toStdString();
        EXPECT_FALSE(remark.contains(QStringLiteral("text_"))) << remark.toStdString();
    }
    expectNoRawKeysShown();
}

} // namespace
