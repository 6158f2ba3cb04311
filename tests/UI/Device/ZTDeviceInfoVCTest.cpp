/*
 * Drives the device information page against the loopback test fax server, whose administration
 * state is filled with six figures before each test. Each test points the page at a device record
 * and waits for the GET_SVR_INFO read to land in the value labels. It then checks the texts, the
 * italic "not reported" rendering, the retry sheet after a refused read and the periodic tick. The
 * tick reads only while the device is connected and the page is on screen, and a tick that arrives
 * during a read is dropped. Read counts come from the fixture's log of received actions, so each
 * test can tell how many reads the page sent.
 */
#include "Device/ZTDeviceInfoVC.h"

#include "Appearance/KKAppearanceManager.h"
#include "ZTDevicePageFixture.h"

#include "support/Widgets/ZTShownAsTyped.h"

#include <QLabel>
#include <QTest>

namespace {

// Each test gets a fresh page, shown at a fixed size with no device set; its value labels stay
// empty until setDevice is called, as the not-reported test checks.
class ZTDeviceInfoVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        // These keys fill value rows 0 to 4 and the line row 6 in the first test; the software
        // version shown in row 5 is not inserted here.
        admin.information.insert(QStringLiteral("HWVER"), QStringLiteral("HW-3.1"));
        admin.information.insert(QStringLiteral("BIOSVER"), QStringLiteral("BIOS 1.07"));
        admin.information.insert(QStringLiteral("MDM_VER"), QStringLiteral("CX93001"));
        admin.information.insert(QStringLiteral("OSVER"), QStringLiteral("OS 5.2"));
        admin.information.insert(QStringLiteral("BUILD_TIME"), QStringLiteral("2024-05-01 10:00"));
        // Two lines in one reply; the page turns each LINEn:STATE word into "Line n:State"
        // followed by three spaces.
        admin.information.insert(QStringLiteral("LINE_STAT"), QStringLiteral("LINE1:IDLE LINE2:SENDING"));
        page = KKMake<ZTDeviceInfoVC>();
        page->resize(660, 560);
        page->show();
    }
    void TearDown() override
    {
        // The page is deleted before the base TearDown runs.
        delete page;
        ZTDevicePageFixture::TearDown();
    }

    // QList::at requires row to lie within the page's value labels; row 0 is the hardware version.
    QString value(int row) const { return page->valueLabels().at(row)->text(); }
    // Waits for row 0 to have text and for no read to be running, so later checks see a finished
    // refresh.
    bool waitForValues() { return ZTWaitUntil([&] { return !value(0).isEmpty() && !page->isRefreshing(); }); }

    // GET_SVR_INFO refused until `refuse` is cleared, else the admin state.
    void refuseInformation(const bool *refuse)
    {
        // The flag is read through the pointer on every request, so a test can flip it between
        // reads; the bool must stay alive while the server can still call this handler. The OK
        // reply carries only a software version and one line state, which is why retried reads
        // show "2.4.1" in row 5.
        server.setHandler(QStringLiteral("GET_SVR_INFO"), [this, refuse](ZTFaxTestServerConnection &c,
                                                                          const ZTFaxTestServerRequest &) {
            if (*refuse)
                return c.reply(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Busy updating</ERROR>"));
            c.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><SWVER>2.4.1</SWVER><LINE_STAT>LINE1:IDLE</LINE_STAT>"));
        });
    }

    ZTDeviceInfoVC *page = nullptr;
};

TEST_F(ZTDeviceInfoVCTest, ShowsTheServersVersionTextsAndLineStates)
{
    page->setDevice(device);
    ASSERT_TRUE(waitForValues());
    EXPECT_EQ(value(0), QStringLiteral("HW-3.1"));
    EXPECT_EQ(value(1), QStringLiteral("BIOS 1.07"));
    EXPECT_EQ(value(2), QStringLiteral("CX93001"));
    EXPECT_EQ(value(3), QStringLiteral("OS 5.2"));
    EXPECT_EQ(value(4), QStringLiteral("2024-05-01 10:00"));
    EXPECT_EQ(value(5), QStringLiteral("2.4.1"));
    // Both states appear in reply order, each followed by three spaces, the last one included.
    EXPECT_EQ(value(6), QStringLiteral("Line 1:Idle   Line 2:Sending   "));
    EXPECT_EQ(page->titleLabels().at(0)->text(), QStringLiteral("Hardware version:"));
    // One setDevice sends exactly one read, and no wait HUD remains once it has finished.
    EXPECT_EQ(countOf(QStringLiteral("GET_SVR_INFO")), 1);
    EXPECT_TRUE(page->waitHUDs().isEmpty());
}

TEST_F(ZTDeviceInfoVCTest, NoLineStatusReadsNotReportedAndUnknownWordsReadDisconnected)
{
    admin.information.remove(QStringLiteral("LINE_STAT"));
    page->setDevice(device);
    ASSERT_TRUE(waitForValues());
    // With no LINE_STAT the line row falls back to the not-reported text.
    EXPECT_EQ(value(6), ZTDeviceInfoVC::notReportedText());

    admin.information.insert(QStringLiteral("LINE_STAT"), QStringLiteral("LINE1:WHATEVER"));
    // An unknown state word maps to Disconnected, not to the raw word and not to the not-reported
    // text.
    page->refresh();
    ASSERT_TRUE(ZTWaitUntil([&] { return value(6) != ZTDeviceInfoVC::notReportedText(); }));
    EXPECT_EQ(value(6), QStringLiteral("Line 1:Disconnected   "));
}

TEST_F(ZTDeviceInfoVCTest, AServerThatSendsNoFiguresShowsNotReportedRatherThanBlanks)
{
    server.setHandler(QStringLiteral("GET_SVR_INFO"),
                      [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
                          // An OK reply with no figures at all.
                          c.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK>"));
                      });
    // Before the read nothing is claimed either way.
    for (int row = 0; row < ZTDeviceInfoVC::kRowCount; ++row)
        EXPECT_EQ(value(row), QString()) << row;
    page->setDevice(device);
    ASSERT_TRUE(waitForValues());
    const QString missing = ZTDeviceInfoVC::notReportedText();
    // Every row falls back to this text in italics, so a missing figure can't be mistaken for an
    // empty one.
    EXPECT_EQ(missing, QStringLiteral("Not reported by the server"));
    for (int row = 0; row < ZTDeviceInfoVC::kRowCount; ++row) {
        EXPECT_EQ(value(row), missing) << row;
        EXPECT_TRUE(page->valueLabels().at(row)->font().italic()) << row;
    }
    // Reported values read as themselves again.
    server.setHandler(QStringLiteral("GET_SVR_INFO"),
                      [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
                          // Only HWVER and SPACE_ALL come back now.
                          c.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><HWVER>HW-3.1</HWVER>"
                                                 "<SPACE_ALL>8GB</SPACE_ALL>"));
                      });
    page->refresh();
    ASSERT_TRUE(ZTWaitUntil([&] { return value(0) == QStringLiteral("HW-3.1"); }));
    // A reported value drops the italic font again.
    EXPECT_FALSE(page->valueLabels().at(0)->font().italic());
    // Row 8 joins two figures; with only the total reported, the missing part is filled in, giving
    // "Total: 8GB, available: Not reported by the server".
    EXPECT_EQ(value(8), QStringLiteral("Total: 8GB, available: %1").arg(missing));
    EXPECT_EQ(value(1), missing);
}

TEST_F(ZTDeviceInfoVCTest, ARefusedReadShowsTheErrorSheetAndRetryReadsAgain)
{
    bool refuse = true;
    refuseInformation(&refuse);
    page->setDevice(device);
    ASSERT_TRUE(waitForAlert());
    EXPECT_FALSE(alertText().isEmpty());
    // After a refused read the page is stopped, holds no HUD and leaves the values empty while the
    // sheet waits.
    EXPECT_TRUE(page->isStopped());
    EXPECT_TRUE(page->waitHUDs().isEmpty());
    EXPECT_TRUE(value(5).isEmpty());

    refuse = false;
    // The flag is cleared first, so the read that answering true sends succeeds.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return !value(5).isEmpty(); }));
    EXPECT_EQ(value(5), QStringLiteral("2.4.1"));
    EXPECT_FALSE(page->isStopped());
    // One refused read plus the retry.
    EXPECT_EQ(countOf(QStringLiteral("GET_SVR_INFO")), 2);
}

TEST_F(ZTDeviceInfoVCTest, AfterCancelTheTickHoldsUntilRetry)
{
    bool refuse = true;
    refuseInformation(&refuse);
    // Status 2 is the connected state the tick needs, as the tick test below shows.
    device->setStatus(2);
    page->notifyDidAppear();
    page->setDevice(device);
    ASSERT_TRUE(waitForAlert());
    // Answering false cancels the sheet and leaves the page stopped.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    const int reads = countOf(QStringLiteral("GET_SVR_INFO"));
    // A tick while stopped must send no read; the 100 ms wait gives any request time to reach the
    // server.
    page->timeout();
    QTest::qWait(100);
    EXPECT_EQ(countOf(QStringLiteral("GET_SVR_INFO")), reads);
    EXPECT_FALSE(page->isRefreshing());
}

TEST_F(ZTDeviceInfoVCTest, TheTickReadsSilentlyOnlyAConnectedServerOnScreen)
{
    page->setDevice(device);
    ASSERT_TRUE(waitForValues());

    page->notifyDidAppear();
    // The device has not been set to status 2 yet, so the tick skips.
    page->timeout(); // not connected
    EXPECT_FALSE(page->isRefreshing());

    device->setStatus(2);
    page->notifyDidDisappear();
    page->timeout(); // not on screen
    EXPECT_FALSE(page->isRefreshing());

    page->notifyDidAppear();
    // Connected and on screen, the tick starts a read without a wait HUD.
    page->timeout();
    EXPECT_TRUE(page->isRefreshing());
    EXPECT_TRUE(page->waitHUDs().isEmpty()); // silent
    page->timeout();                          // dropped while one runs
    ASSERT_TRUE(ZTWaitUntil([&] { return !page->isRefreshing(); }));
    // One read from setDevice plus one from the tick; the second tick added none.
    EXPECT_EQ(countOf(QStringLiteral("GET_SVR_INFO")), 2);
}

TEST_F(ZTDeviceInfoVCTest, ASilentReadThatFailsReportsNothing)
{
    page->setDevice(device);
    ASSERT_TRUE(waitForValues());
    bool refuse = true;
    // The handler is swapped after the first read, so only the tick's read is refused.
    refuseInformation(&refuse);
    device->setStatus(2);
    page->notifyDidAppear();
    page->timeout();
    ASSERT_TRUE(ZTWaitUntil([&] { return !page->isRefreshing(); }));
    // Gives a late alert time to appear before checking that none did.
    QTest::qWait(50);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_FALSE(page->isStopped());
    // A silent failure neither stops the page nor clears what the last read showed.
    EXPECT_EQ(value(0), QStringLiteral("HW-3.1")); // the values stay
}

TEST_F(ZTDeviceInfoVCTest, AnotherServerClearsTheValuesAndDropsTheFormerReply)
{
    page->setDevice(device);
    ASSERT_TRUE(waitForValues());
    auto other = std::make_shared<ZTDeviceModel>();
    other->setHexID(QStringLiteral("0000BEEF"));
    other->setLocalIPv4Address(QStringLiteral("127.0.0.1"));
    // Loopback port base 1 has no test server behind it, so only setDevice's own clearing can
    // empty the row.
    other->setLocalPortBase(1); // nothing answers there
    page->setDevice(other);
    // Checked straight after setDevice without waiting: the former server's values are cleared
    // synchronously.
    EXPECT_TRUE(value(0).isEmpty());
}

// The wait HUD of the base page, on the information page.
TEST_F(ZTDeviceInfoVCTest, WaitsArePairedAndOneHUDShowsHoweverManyRun)
{
    EXPECT_TRUE(page->waitHUDs().isEmpty());
    // With no wait running, stopWait leaves the count at zero and shows no HUD.
    page->stopWait(); // nothing to stop
    EXPECT_TRUE(page->waitHUDs().isEmpty());

    page->startWait();
    page->startWait();
    page->stopWait();
    // Two starts and one stop leave one wait open and still a single HUD.
    EXPECT_EQ(page->waitHUDs().size(), 1);
    EXPECT_EQ(page->waitCount(), 1);
    page->stopWait();
    // The HUD disappears only after the event loop has run.
    QTest::qWait(10);
    EXPECT_TRUE(page->waitHUDs().isEmpty());

    // A success HUD shows even when no wait was started.
    page->stopWaitWithSucces(); // also without a wait
    EXPECT_EQ(page->waitHUDs().size(), 1);
}

TEST_F(ZTDeviceInfoVCTest, TheBackgroundFollowsTheAppearance)
{
    auto *appearance = KKAppearanceManager::shared();
    appearance->setForcedStyle(KKAppearanceManager::Dark);
    // Forcing a style recolours the window background at once: 0x222222 for dark, white for light.
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor(0x22, 0x22, 0x22));
    appearance->setForcedStyle(KKAppearanceManager::Light);
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
    // Clearing the forced style keeps the shared manager from carrying it into later tests.
    appearance->setForcedStyle(std::nullopt);
}

TEST_F(ZTDeviceInfoVCTest, ServerTextsAreShownAsTypedNeverAsMarkup)
{
    // The server sends its texts unescaped, so label texts arrive with their markup characters
    // intact.
    admin.repliesUnescaped = true;
    page->setDevice(device);
    ASSERT_TRUE(waitForValues());
    for (const QString &text : ZTHostileLabelTexts()) {
        admin.information.insert(QStringLiteral("HWVER"), text);
        admin.information.insert(QStringLiteral("OSVER"), text);
        page->refresh();
        // Rows 0 and 3 show HWVER and OSVER; exact equality shows the text was taken over
        // unchanged.
        ASSERT_TRUE(ZTWaitUntil([&] { return value(0) == text && !page->isRefreshing(); })) << text.toStdString();
        EXPECT_TRUE(ZTShownAsTyped(page->valueLabels().at(0))) << text.toStdString();
        EXPECT_TRUE(ZTShownAsTyped(page->valueLabels().at(3))) << text.toStdString();
    }
}

} // namespace
