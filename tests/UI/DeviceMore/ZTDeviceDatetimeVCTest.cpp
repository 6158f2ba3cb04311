/*
 * Drives ZTDeviceDatetimeVC against the fixture's test server, whose admin.clock map holds the
 * device clock. The page reads that clock with GET_TIME_SETTING and writes it with
 * SET_TIME_SETTING. setDevice starts the read; once it lands, setting() holds a value and the date
 * picker, zone list and FSK sync box follow it. Apply sends the values as read plus the chosen
 * zone. A timer tick re-reads only when auto refresh is on, the device is connected and the page
 * is shown, and only one read is outstanding at a time. Failed reads and writes show an alert in
 * ZTAlertCenter, where answering yes retries.
 */
#include "Device/ZTDeviceDatetimeVC.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QTest>

namespace {

class ZTDeviceDatetimeVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        // The -480 zone and its name come from the model's own table, so the read maps to a real
        // row of the zone list.
        admin.clock = {{QStringLiteral("YEAR"), QStringLiteral("2026")},  {QStringLiteral("MONTH"), QStringLiteral("3")},
                       {QStringLiteral("DAY"), QStringLiteral("14")},     {QStringLiteral("HOUR"), QStringLiteral("9")},
                       {QStringLiteral("MINUTE"), QStringLiteral("30")},  {QStringLiteral("SECOND"), QStringLiteral("5")},
                       {QStringLiteral("FSK_SYNC"), QStringLiteral("true")},
                       {QStringLiteral("FSK_TIME_ZONE"), QStringLiteral("-480")},
                       {QStringLiteral("FSK_TIME_ZONE_NAME"), ZTDeviceDatetimeModel::timeZoneValueWithIndex(
                                                                  ZTDeviceDatetimeModel::indexWithTimeZoneInterval(QStringLiteral("-480")))}};
        // Each test gets a fresh page, and TearDown deletes it before the fixture tears down.
        page = KKMake<ZTDeviceDatetimeVC>();
        page->resize(700, 500);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ZTDevicePageFixture::TearDown();
    }
    bool showRead()
    {
        page->setDevice(device);
        // The read is done when setting() holds a value; showRead returns false if the wait runs
        // out first.
        return ZTWaitUntil([&] { return page->setting().has_value(); });
    }
    bool applyAndWait()
    {
        // Counting requests before the click lets the wait tell this apply's request apart from
        // earlier ones.
        const int before = countOf(QStringLiteral("SET_TIME_SETTING"));
        QTest::mouseClick(page->applyButton(), Qt::LeftButton);
        return ZTWaitUntil([&] { return countOf(QStringLiteral("SET_TIME_SETTING")) > before; });
    }

    ZTDeviceDatetimeVC *page = nullptr;
};

TEST_F(ZTDeviceDatetimeVCTest, ShowsTheClockZoneAndSynchronisation)
{
    ASSERT_TRUE(showRead());
    // The picker shows the device clock converted to local time.
    EXPECT_EQ(page->datePicker()->dateTime(), page->setting()->currentDateTime().toLocalTime());
    EXPECT_EQ(page->timeZonePopUpButton()->count(), ZTDeviceDatetimeModel::kTimeZoneCount);
    EXPECT_EQ(page->timeZonePopUpButton()->currentIndex(), page->setting()->timeZoneIndex());
    EXPECT_GE(page->timeZonePopUpButton()->currentIndex(), 0);
    EXPECT_TRUE(page->syncFSKCheckButton()->isChecked());
}

TEST_F(ZTDeviceDatetimeVCTest, AnotherZoneKeepsTheClockFieldsAsRead)
{
    ASSERT_TRUE(showRead());
    // Moving five rows on, wrapped to the list size, picks a zone other than the one read.
    const int other = (page->timeZonePopUpButton()->currentIndex() + 5) % int(ZTDeviceDatetimeModel::kTimeZoneCount);
    page->timeZonePopUpButton()->setCurrentIndex(other);
    ASSERT_TRUE(applyAndWait());
    const std::pair<const char *, int> read[] = {{"YEAR", 2026}, {"MONTH", 3},   {"DAY", 14},
                                                 {"HOUR", 9},     {"MINUTE", 30}, {"SECOND", 5}};
    // The clock fields sent back are the ones that were read, not the time when Apply was pressed.
    for (const auto &[tag, value] : read)
        EXPECT_EQ(admin.clock.value(QString::fromLatin1(tag)).toInt(), value) << tag;
    EXPECT_EQ(admin.clock.value(QStringLiteral("FSK_TIME_ZONE")), ZTDeviceDatetimeModel::timeZoneIntervalStringWithIndex(other));
    EXPECT_EQ(admin.clock.value(QStringLiteral("FSK_TIME_ZONE_NAME")), ZTDeviceDatetimeModel::timeZoneValueWithIndex(other));
    EXPECT_EQ(admin.clock.value(QStringLiteral("FSK_SYNC")).toUpper(), QStringLiteral("TRUE"));
}

TEST_F(ZTDeviceDatetimeVCTest, TheTickRefreshesOnlyWhenAskedConnectedAndShown)
{
    ASSERT_TRUE(showRead());
    const int reads = countOf(QStringLiteral("GET_TIME_SETTING"));
    // The tick also checks the connection and whether the page is shown, so both are set up here,
    // leaving auto refresh as the only thing switched off.
    device->setStatus(2, QStringLiteral("127.0.0.1"));
    page->notifyDidAppear();
    page->timeout();   // auto refresh off
    QTest::qWait(50);
    EXPECT_EQ(countOf(QStringLiteral("GET_TIME_SETTING")), reads);

    // The click lands six pixels in from the left at mid-height, so it toggles the box the way a
    // user would.
    QTest::mouseClick(page->autoRefreshCheckButton(), Qt::LeftButton, {}, QPoint(6, page->autoRefreshCheckButton()->height() / 2));
    ASSERT_TRUE(page->isAutoRefresh());
    // The server's minute changes so the next read can be told apart from the first.
    admin.clock.insert(QStringLiteral("MINUTE"), QStringLiteral("31"));
    page->timeout();
    ASSERT_TRUE(ZTWaitUntil([&] { return page->setting()->MINUTE() == QStringLiteral("31"); }));
    EXPECT_EQ(page->datePicker()->dateTime(), page->setting()->currentDateTime().toLocalTime());

    // Editing the date stops the refresh so the edit is kept.
    page->datePicker()->setFocus();
    QTest::keyClick(page->datePicker(), Qt::Key_Up);
    // An edit in the date picker turns auto refresh off and unchecks its box.
    EXPECT_FALSE(page->isAutoRefresh());
    EXPECT_FALSE(page->autoRefreshCheckButton()->isChecked());
    const int before = countOf(QStringLiteral("GET_TIME_SETTING"));
    page->timeout();
    QTest::qWait(50);
    EXPECT_EQ(countOf(QStringLiteral("GET_TIME_SETTING")), before);

    // Not connected or not on screen: no read either.
    page->autoRefreshCheckButton()->setChecked(true);
    // setChecked emits no clicked signal, so the handler is called directly to turn auto refresh
    // back on.
    page->autoRefreshCheckButtonClicked();
    device->setStatus(5, QString());
    page->timeout();
    device->setStatus(2, QStringLiteral("127.0.0.1"));
    page->notifyDidDisappear();
    page->timeout();
    QTest::qWait(50);
    // Neither the tick while disconnected nor the tick after the page disappeared sent a read.
    EXPECT_EQ(countOf(QStringLiteral("GET_TIME_SETTING")), before);
}

TEST_F(ZTDeviceDatetimeVCTest, ARefusedApplyOffersRetryThatSendsAgain)
{
    ASSERT_TRUE(showRead());
    // From here on, every apply is answered with an error reply.
    server.setHandler(QStringLiteral("SET_TIME_SETTING"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
        c.reply(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Clock locked</ERROR>"));
    });
    ASSERT_TRUE(applyAndWait());
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // Answering yes sends the write again; the retry fails the same way, so a second alert
    // follows.
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("SET_TIME_SETTING")) == 2; }));
    ASSERT_TRUE(waitForAlert());
}

TEST_F(ZTDeviceDatetimeVCTest, ADroppedReadShowsTheErrorAndKeepsApplyOff)
{
    server.setFault(QStringLiteral("GET_TIME_SETTING"), ZTFaxTestServer::Fault::CloseMidReply);
    page->setDevice(device);
    ASSERT_TRUE(waitForAlert());
    // With no clock read there is nothing to apply, so the button stays off.
    EXPECT_FALSE(page->applyButton()->isEnabled());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    // Calling the handler directly bypasses the disabled button and still sends nothing.
    page->applyButtonClicked();
    QTest::qWait(30);
    EXPECT_EQ(countOf(QStringLiteral("SET_TIME_SETTING")), 0);
}

TEST_F(ZTDeviceDatetimeVCTest, AZoneTheTableDoesNotHoldIsKeptOnApply)
{
    admin.clock.insert(QStringLiteral("FSK_TIME_ZONE"), QStringLiteral("-7"));
    admin.clock.insert(QStringLiteral("FSK_TIME_ZONE_NAME"), QStringLiteral("Station Time"));
    ASSERT_TRUE(showRead());
    // A zone that is not in the table leaves the list with no row selected.
    EXPECT_EQ(page->timeZonePopUpButton()->currentIndex(), -1);
    ASSERT_TRUE(applyAndWait());
    QTest::qWait(20);
    // Applying with no zone chosen sends the zone and its name back unchanged, as they were read.
    EXPECT_EQ(admin.clock.value(QStringLiteral("FSK_TIME_ZONE")), QStringLiteral("-7"));
    EXPECT_EQ(admin.clock.value(QStringLiteral("FSK_TIME_ZONE_NAME")), QStringLiteral("Station Time"));
}

TEST_F(ZTDeviceDatetimeVCTest, TheClockTickWaitsForItsLastReadBeforeAskingAgain)
{
    ASSERT_TRUE(showRead());
    device->setStatus(2, QStringLiteral("127.0.0.1"));
    page->notifyDidAppear();
    page->autoRefreshCheckButton()->setChecked(true);
    page->autoRefreshCheckButtonClicked();
    // Silence leaves the next read unanswered, so it stays in flight.
    server.setFault(QStringLiteral("GET_TIME_SETTING"), ZTFaxTestServer::Fault::Silence);
    const int reads = countOf(QStringLiteral("GET_TIME_SETTING"));
    const int connections = server.connectionCount();
    page->timeout();
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("GET_TIME_SETTING")) == reads + 1; }));
    for (int tick = 0; tick < 3; ++tick) {
        page->timeout();
        QTest::qWait(30);
    }
    // While the first read is pending, later ticks neither send a request nor open another
    // connection.
    EXPECT_TRUE(page->isReloadingDatetime());
    EXPECT_EQ(countOf(QStringLiteral("GET_TIME_SETTING")), reads + 1);
    EXPECT_EQ(server.connectionCount(), connections + 1);
}

} // namespace
