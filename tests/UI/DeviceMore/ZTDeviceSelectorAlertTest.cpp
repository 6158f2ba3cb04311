/*
 * Tests the server selector alert: the rules for which server is recommended and how tall the box
 * grows, and then the live alert shown over a window. The live tests use a list of two servers, an
 * added offline one first and the fixture's device second, and collect every answer the alert
 * reports. The last test checks that a cell's detail line shows its text literally and never as
 * markup.
 */
#include "Device/ZTDeviceSelectorAlert.h"

#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Device/ZTDeviceSelectorAlertCell.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "UI/Device/ZTDevicePageFixture.h"

#include "support/Widgets/ZTShownAsTyped.h"

#include <QApplication>

#include <QListWidget>
#include <QTest>

namespace {

// Each case traces the rule: {1, 2} gives 1, the tie {2, 2} gives the first index 0, all zeros and
// the empty list give -1 because a score must be above zero, and {0, 1, 3, 3} gives 2, the first
// of the tied top scores.
TEST(ZTDeviceSelectorAlertRulesTest, TheFirstServerWithTheHighestScoreAboveZeroIsRecommended)
{
    const struct
    {
        QList<qint64> scores;
        int best;
    } cases[] = {{{1, 2}, 1}, {{2, 2}, 0}, {{0, 0}, -1}, {{}, -1}, {{0, 1, 3, 3}, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(ZTDeviceSelectorAlert::bestDeviceIndex(c.scores), c.best) << c.scores.size();
}

// A one-word title keeps the 45 base height; a 150-character title must wrap and grow. The rows
// add 55 each and stop at six, so 7 rows add 330 (6 × 55), 2 rows add 110, and no rows leave only
// the title's height.
TEST(ZTDeviceSelectorAlertRulesTest, TheBoxGrowsWithItsTitleAndUpToSixRows)
{
    QFont font;
    font.setPointSize(15);
    font.setBold(true);
    EXPECT_EQ(ZTDeviceSelectorAlert::titleHeight(QStringLiteral("Send"), font), 45);
    const int wrapped = ZTDeviceSelectorAlert::titleHeight(QString(30, QLatin1Char(' ')).replace(QLatin1String(" "), QLatin1String("word ")), font);
    EXPECT_GT(wrapped, 45);
    EXPECT_EQ(ZTDeviceSelectorAlert::boxHeight(45, 7), 45 + 330);
    EXPECT_EQ(ZTDeviceSelectorAlert::boxHeight(45, 2), 45 + 110);
    EXPECT_EQ(ZTDeviceSelectorAlert::boxHeight(60, 0), 60);
}

class ZTDeviceSelectorAlertTest : public ZTDevicePageFixture
{
protected:
    // The offline device is prepended, so it is row 0 and the fixture's device is row 1. It has a
    // name and permission but no status, so only the fixture's device can get a score and a detail
    // line.
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        admin.information = {{QStringLiteral("LINE_STAT"), QStringLiteral("LINE1:IDLE")}};
        admin.faxSettings[QStringLiteral("1")] = {{QStringLiteral("LOCAL_CODE"), QStringLiteral("555")},
                                                  {QStringLiteral("SEND_PRIORITY"), QStringLiteral("5")}};
        offline->setHexID(QStringLiteral("0000BEEF"));
        offline->setName(QStringLiteral("Warehouse"));
        offline->setUserPermission(15);
        devices->devices.insert(ZTDeviceModel::keyWithID(offline->hexID()), offline);
        devices->list.prepend(offline);
        window.resize(700, 500);
        window.show();
    }
    // The deferred delete needs the short wait so that the alert is gone before the fixture tears
    // down its server and device list.
    void TearDown() override
    {
        if (alert)
            alert->deleteLater();
        QTest::qWait(20);
        ZTDevicePageFixture::TearDown();
    }
    // Every callback is recorded as a (chosen, device) pair, so the tests can check how many
    // answers were given and with what.
    void open()
    {
        alert = ZTDeviceSelectorAlert::showAtWindow(&window, {QStringLiteral("5550100"), QString()},
                                                    [this](bool chosen, const ZTDeviceModelPtr &d) {
                                                        answers << std::make_pair(chosen, d);
                                                    });
    }
    ZTDeviceSelectorAlertCell *cell(int row) const
    {
        return qobject_cast<ZTDeviceSelectorAlertCell *>(alert->tableView()->itemWidget(alert->tableView()->item(row)));
    }

    ZTDeviceModelPtr offline = std::make_shared<ZTDeviceModel>();
    QWidget window;
    // A guarded pointer, so an alert that deletes itself on dismissal leaves null here instead of
    // a dangling pointer.
    QPointer<ZTDeviceSelectorAlert> alert;
    QList<std::pair<bool, ZTDeviceModelPtr>> answers;
};

TEST_F(ZTDeviceSelectorAlertTest, TheMarkFollowsTheServersAnswers)
{
    open();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->deviceList().size(), 2);
    // The scores come from the servers asynchronously, so the mark can only be checked once the
    // wait sees index 1.
    ASSERT_TRUE(ZTWaitUntil([&] { return alert->bestDeviceIndex() == 1; }));
    ASSERT_TRUE(cell(1));
    EXPECT_TRUE(cell(1)->isBest());
    EXPECT_TRUE(cell(1)->textLabel()->text().contains(ZTLocalizedString(QStringLiteral("text_recommend"))));
    EXPECT_FALSE(cell(0)->isBest());
    EXPECT_FALSE(cell(1)->detailTextLabel()->text().isEmpty());
    EXPECT_TRUE(cell(0)->detailTextLabel()->text().isEmpty());
    EXPECT_EQ(cell(1)->deviceName(), device->name());

    // The recommended server leaves the list: no mark is left.
    devices->list.removeAll(device);
    // The list-update notification rebuilds the rows at once; the checks right after the post rely
    // on that. With the best server gone, the index falls back to -1.
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_EQ(alert->bestDeviceIndex(), -1);
    EXPECT_EQ(alert->tableView()->count(), 1);
}

// Clicking the offline row reports it as chosen, and the alert stays open rather than dismissing.
TEST_F(ZTDeviceSelectorAlertTest, ARowReportsItsServerAndTheAlertStays)
{
    open();
    const QRect row = alert->tableView()->visualItemRect(alert->tableView()->item(0));
    QTest::mouseClick(alert->tableView()->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers.first().first);
    EXPECT_EQ(answers.first().second, offline);
    EXPECT_FALSE(alert->isDismissing());
}

// Both ways out report (false, null) exactly once. The second cancel after dismissal must not add
// another answer, so the count stays at 1.
TEST_F(ZTDeviceSelectorAlertTest, CancelAndAClickOutsideTheBoxReportNoneOnce)
{
    const struct
    {
        const char *what;
        bool outside;
    } cases[] = {{"close button", false}, {"dimmed area", true}};
    for (const auto &c : cases) {
        answers.clear();
        open();
        if (c.outside)
            QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
        ASSERT_EQ(answers.size(), 1) << c.what;
        EXPECT_FALSE(answers.first().first);
        EXPECT_FALSE(answers.first().second);
        EXPECT_TRUE(!alert || alert->isDismissing()) << c.what;
        alert->cancelButtonClicked();
        EXPECT_EQ(answers.size(), 1) << c.what;
        if (alert)
            alert->deleteLater();
    }
}

// With no servers the table collapses to zero height and the title keeps at least the base height.
// Cancel still reports "not chosen".
TEST_F(ZTDeviceSelectorAlertTest, WithoutServersOnlyTheTitleShows)
{
    devices->list.clear();
    open();
    EXPECT_EQ(alert->tableView()->height(), 0);
    EXPECT_GE(alert->titleLabel()->height(), 45);
    alert->cancelButtonClicked();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_FALSE(answers.first().first);
}

// Each hostile text must come back unchanged from the label and be drawn as typed, not parsed as
// markup.
TEST(ZTDeviceSelectorAlertCellTest, TheLineStateRowIsShownAsTypedNeverAsMarkup)
{
    for (const QString &text : ZTHostileLabelTexts()) {
        ZTDeviceSelectorAlertCell cell;
        cell.resize(420, 60);
        cell.setDeviceName(QStringLiteral("Front Office"));
        cell.setDetailText(text);
        cell.show();
        QApplication::processEvents();
        EXPECT_EQ(cell.detailTextLabel()->text(), text);
        EXPECT_TRUE(ZTShownAsTyped(cell.detailTextLabel())) << text.toStdString();
    }
}

} // namespace
