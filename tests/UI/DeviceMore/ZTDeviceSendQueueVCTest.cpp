/*
 * Tests the send-queue page of a device: reading the server's outbox into a table, the periodic
 * tick that polls it, stopping a selected fax, opening a fax on double click, and the table's
 * columns, tooltips and style. The fixture swaps the page's fax opener for a hook that records
 * each fax it would open. Its helpers queue faxes on the test outbox and then wait for the page to
 * read exactly that many rows. The column-plan test at the end checks the width rule on its own,
 * without a page.
 */
#include "Device/ZTDeviceSendQueueVC.h"

#include "Base/Table/ZTElidingHeaderView.h"
#include "Device/ZTDeviceFaxTableModel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"
#include "support/ZTContrastRatio.h"
#include "support/ZTShownToolTip.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

class ZTDeviceSendQueueVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        // The opener is a static hook that captures this fixture. TearDown resets it so that no
        // later test appends to a destroyed fixture's list.
        ZTDeviceSendQueueVC::setFaxOpener([this](QWidget *, const ZTFaxModelPtr &fax) { opened << fax; });
        page = KKMake<ZTDeviceSendQueueVC>();
        page->resize(900, 500);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ZTDeviceSendQueueVC::setFaxOpener({});
        ZTDevicePageFixture::TearDown();
    }
    // Every queued fax is dialled 1 of 3, so the alreadyDial column reads "1/3". The status
    // defaults to 5 unless a test needs another.
    void queue(quint32 taskID, const QString &number, quint32 status = 5)
    {
        ZTFaxTestOutbox::Fax fax = ZTFaxTestOutbox::sentFax(taskID, number);
        fax.status = status;
        fax.receiver = QStringLiteral("Receiver %1").arg(taskID);
        fax.alreadyDial = 1;
        fax.totalDial = 3;
        outbox.add(fax);
    }
    // Setting the device starts a read. The wait ends only when no wait is pending and the row
    // count matches, so a stale earlier count cannot end it.
    bool showRead(int rows)
    {
        page->setDevice(device);
        return ZTWaitUntil([&] { return page->waitCount() == 0 && page->faxList().size() == rows; });
    }
    // Column 1 is used so that the point falls inside a column that is on show.
    QPoint rowCenter(int row) const
    {
        return page->tableView()->visualRect(page->tableModel()->index(row, 1)).center();
    }

    QList<ZTFaxModelPtr> opened;
    ZTDeviceSendQueueVC *page = nullptr;
};

TEST_F(ZTDeviceSendQueueVCTest, AnEmptyQueueGivesAnEmptyTableWithoutError)
{
    ASSERT_TRUE(showRead(0));
    // The short wait gives a late error alert time to appear before the check that none did.
    QTest::qWait(30);
    EXPECT_EQ(page->tableModel()->rowCount(), 0);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
}

TEST_F(ZTDeviceSendQueueVCTest, ListsTheQueueInTheServersOrderWithItsColumns)
{
    queue(41, QStringLiteral("5550141"));
    queue(42, QStringLiteral("5550142"));
    ASSERT_TRUE(showRead(2));
    const ZTDeviceFaxTableModel *model = page->tableModel();
    // The rows keep the server's order (task 41, then 42). An unknown column identifier and a row
    // past the end (5 of 2) both give empty text.
    EXPECT_EQ(model->text(0, QStringLiteral("taskID")), QStringLiteral("41"));
    EXPECT_EQ(model->text(1, QStringLiteral("phoneNumber")), QStringLiteral("5550142"));
    EXPECT_EQ(model->text(0, QStringLiteral("receiver")), QStringLiteral("Receiver 41"));
    EXPECT_EQ(model->text(0, QStringLiteral("alreadyDial")), QStringLiteral("1/3"));
    EXPECT_EQ(model->text(0, QStringLiteral("deviceHexID")).size(), 8);
    EXPECT_TRUE(model->text(0, QStringLiteral("nothing")).isEmpty());
    EXPECT_TRUE(model->text(5, QStringLiteral("taskID")).isEmpty());
    // Columns never get narrower than their minimum, the send time not below 150
    // (every column on show, the identifiers chosen from the header's menu).
    QHeaderView *header = page->tableView()->horizontalHeader();
    // Every column is set to Shown first, so none is hidden. Each section is then shrunk to 10 px,
    // and the header must clamp it back to that column's minimum width.
    for (int column = 0; column < model->columnCount(); ++column)
        page->tableModel()->setColumnChoice(column, ZTDeviceFaxTableModel::Choice::Shown);
    for (int column = 0; column < model->columnCount(); ++column) {
        header->resizeSection(column, 10);
        EXPECT_GE(header->sectionSize(column), model->columns().at(column).minimumWidth);
    }
    EXPECT_EQ(model->columns().at(8).identifier, QStringLiteral("dateTime"));
    EXPECT_EQ(model->columns().at(8).minimumWidth, 150);
}

TEST_F(ZTDeviceSendQueueVCTest, AFailedRefreshStopsTheTickUntilRetry)
{
    queue(41, QStringLiteral("5550141"));
    ASSERT_TRUE(showRead(1));
    // Status 2 with an address, plus the appear notice, makes the page both shown and connected,
    // the two conditions the tick needs before it reads.
    device->setStatus(2, QStringLiteral("127.0.0.1"));
    page->notifyDidAppear();
    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::Close);
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(page->isStopped());
    // Answering the error alert with false declines the retry. The page stays stopped and keeps
    // the rows it already had.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    EXPECT_EQ(page->faxList().size(), 1);   // the rows stay

    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::None);
    const int reads = countOf(QStringLiteral("GET_SEND_FAX_STATUS"));
    // While stopped, a tick sends no read even though the fault is cleared. The request count
    // stays unchanged after the wait.
    page->timeout();
    QTest::qWait(60);
    EXPECT_EQ(countOf(QStringLiteral("GET_SEND_FAX_STATUS")), reads);
    // Refresh still reads, but only Retry restarts the tick.
    queue(43, QStringLiteral("5550143"));
    // A manual refresh still reads the new third fax and brings the list to two, yet the page
    // stays stopped.
    page->refresh();
    ASSERT_TRUE(ZTWaitUntil([&] { return page->faxList().size() == 2; }));
    EXPECT_TRUE(page->isStopped());

    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::Close);
    page->refresh();
    ASSERT_TRUE(waitForAlert());
    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::None);
    // Answering the same kind of failure with true (Retry) restarts the tick. After that, a single
    // timeout sends a new status request.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return !page->isStopped() && page->waitCount() == 0; }));
    const int before = countOf(QStringLiteral("GET_SEND_FAX_STATUS"));
    page->timeout();
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("GET_SEND_FAX_STATUS")) > before; }));
}

TEST_F(ZTDeviceSendQueueVCTest, TheTickReadsSilentlyOnlyWhileShownAndConnected)
{
    ASSERT_TRUE(showRead(0));
    const int reads = countOf(QStringLiteral("GET_SEND_FAX_STATUS"));
    // The first tick comes before the page has appeared. The second comes after status 5 with no
    // address, which the page does not count as connected. Neither may send a request.
    page->timeout();                                      // not shown
    device->setStatus(5, QString());
    page->notifyDidAppear();
    page->timeout();                                      // not connected
    QTest::qWait(60);
    EXPECT_EQ(countOf(QStringLiteral("GET_SEND_FAX_STATUS")), reads);
    device->setStatus(2, QStringLiteral("127.0.0.1"));
    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::MalformedReply);
    page->timeout();
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("GET_SEND_FAX_STATUS")) > reads; }));
    // The long wait gives a failed silent read time to raise an alert or stop the tick. The checks
    // after it expect neither.
    QTest::qWait(200);
    // A silent read that fails says nothing and keeps the tick going.
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_FALSE(page->isStopped());
    EXPECT_EQ(page->waitCount(), 0);
}

TEST_F(ZTDeviceSendQueueVCTest, StopSendingStopsTheSelectedFaxOnTheServer)
{
    queue(41, QStringLiteral("5550141"), 6);
    queue(42, QStringLiteral("5550142"), 5);
    ASSERT_TRUE(showRead(2));
    // With no row selected, stopping sends no pause request at all.
    page->pauseSend();   // nothing selected
    QTest::qWait(50);
    EXPECT_EQ(countOf(QStringLiteral("SEND_FAX_PAUSE")), 0);
    page->tableView()->selectRow(1);
    QTest::mouseClick(page->pauseSendButton(), Qt::LeftButton);
    // Only task 42, the selected row, changes to 7 on the server. Task 41 keeps its 6, and the
    // page's own copy of row 1 follows the server.
    ASSERT_TRUE(ZTWaitUntil([&] { return outbox.find(42)->status == 7; }));
    EXPECT_EQ(outbox.find(41)->status, 6u);
    EXPECT_EQ(page->faxList().at(1)->status(), 7);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
}

TEST_F(ZTDeviceSendQueueVCTest, ViewAndStopAreEnabledOnlyWhileAFaxIsChosen)
{
    // Checks that View and Stop are always enabled together and that Refresh is enabled in every
    // state; it returns whether a fax is chosen.
    const auto enabled = [&] {
        EXPECT_EQ(page->viewButton()->isEnabled(), page->pauseSendButton()->isEnabled());
        EXPECT_TRUE(page->refreshButton()->isEnabled());
        return page->viewButton()->isEnabled();
    };
    EXPECT_FALSE(enabled()) << "nothing read yet";
    queue(41, QStringLiteral("5550141"));
    queue(42, QStringLiteral("5550142"));
    ASSERT_TRUE(showRead(2));
    EXPECT_FALSE(enabled()) << "rows, none chosen";
    QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {}, rowCenter(1));
    EXPECT_TRUE(enabled());
    // A refresh keeps the chosen fax chosen, and its buttons with it.
    page->refresh();
    // The selected fax 42 is still in the queue, so the selection survives the refresh.
    ASSERT_TRUE(ZTWaitUntil([&] { return page->waitCount() == 0; }));
    EXPECT_TRUE(enabled());
    // The chosen fax left the queue: nothing is chosen any more.
    outbox.remove(42);
    // Fax 42 was removed before this refresh. Its row is gone, so the selection is cleared and
    // both buttons turn off.
    page->refresh();
    ASSERT_TRUE(ZTWaitUntil([&] { return page->waitCount() == 0 && page->faxList().size() == 1; }));
    EXPECT_FALSE(enabled());
    page->tableView()->selectRow(0);
    EXPECT_TRUE(enabled());
    page->tableView()->clearSelection();
    EXPECT_FALSE(enabled());
}

TEST_F(ZTDeviceSendQueueVCTest, StoppingAFaxTheServerNoLongerHasSaysOnWhichServerWithItsMessage)
{
    queue(41, QStringLiteral("5550141"), 6);
    ASSERT_TRUE(showRead(1));
    outbox.remove(41);
    page->tableView()->selectRow(0);
    page->pauseSend();
    ASSERT_TRUE(waitForAlert());
    // Shown over whichever server is open by then, so it says which one it was.
    const QString failure = ZTLocalizedStringWithArguments(QStringLiteral("tips_sending_not_stopped_on"),
                                                           {device->name()});
    // The fax was deleted from the outbox before the stop, so the server refuses the stop. The
    // alert's text must start with the localized line that names this server, then a blank line,
    // then the server's own message.
    ASSERT_FALSE(device->name().isEmpty());
    EXPECT_TRUE(alertText().startsWith(failure + QStringLiteral("\n\n"))) << alertText().toStdString();
    EXPECT_GT(alertText().size(), failure.size() + 2) << "the server's own message follows";
}

TEST_F(ZTDeviceSendQueueVCTest, DoubleClickingARowOpensItsFax)
{
    queue(41, QStringLiteral("5550141"));
    ASSERT_TRUE(showRead(1));
    QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {}, rowCenter(0));
    // Double-clicking row 0 opens its fax, task 41, once. Clicks 200 px further down miss the only
    // row, and row 3 does not exist, so neither opens anything.
    QTest::mouseDClick(page->tableView()->viewport(), Qt::LeftButton, {}, rowCenter(0));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->taskID(), 41);
    QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {}, rowCenter(0) + QPoint(0, 200));
    QTest::mouseDClick(page->tableView()->viewport(), Qt::LeftButton, {}, rowCenter(0) + QPoint(0, 200));
    page->viewContentWithRow(3);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ZTDeviceSendQueueVCTest, TheTickWaitsForItsLastPollBeforeAskingAgain)
{
    ASSERT_TRUE(showRead(0));
    device->setStatus(2, QStringLiteral("127.0.0.1"));
    page->notifyDidAppear();
    // A server that does not answer: ticks while the poll hangs ask nothing.
    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::Silence);
    // The server never answers the status request. The first tick sends one read, the next three
    // ticks find that poll still pending and send nothing. Exactly one new connection is made.
    const int reads = countOf(QStringLiteral("GET_SEND_FAX_STATUS"));
    const int connections = server.connectionCount();
    page->timeout();
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("GET_SEND_FAX_STATUS")) == reads + 1; }));
    for (int tick = 0; tick < 3; ++tick) {
        page->timeout();
        QTest::qWait(30);
    }
    EXPECT_TRUE(page->isPolling());
    EXPECT_EQ(countOf(QStringLiteral("GET_SEND_FAX_STATUS")), reads + 1);
    EXPECT_EQ(server.connectionCount(), connections + 1);
}

} // namespace

// The remarks, receiver and sender hold markup from the server. The display role must return each
// unchanged, and its tooltip must show as the same plain text.
TEST_F(ZTDeviceSendQueueVCTest, MarkupFromTheServerReadsAsPlainTextInTheCellsToolTips)
{
    ZTFaxTestOutbox::Fax fax = ZTFaxTestOutbox::sentFax(51, QStringLiteral("5550151"));
    fax.remarks = QStringLiteral("<img src=\"file:///etc/merova-probe.png\"> see <b>me</b>");
    fax.receiver = QStringLiteral("<i>Front</i> desk &amp; co");
    fax.sender = QStringLiteral("<a href=\"file:///\">Sales</a>");
    outbox.add(fax);
    ASSERT_TRUE(showRead(1));
    const ZTDeviceFaxTableModel *model = page->tableModel();
    const struct
    {
        const char *column;
        QString text;
    } cases[] = {{"remarks", fax.remarks}, {"receiver", fax.receiver}, {"sender", fax.sender}};
    for (const auto &c : cases) {
        int column = 0;
        // Finds each column by its identifier. The ASSERT stops the case if no column has it.
        while (column < model->columnCount() && model->columns().at(column).identifier != QLatin1String(c.column))
            ++column;
        ASSERT_LT(column, model->columnCount()) << c.column;
        const QString tip = model->data(model->index(0, column), Qt::ToolTipRole).toString();
        EXPECT_EQ(ZTShownToolTip(tip), c.text) << c.column;
        EXPECT_EQ(model->data(model->index(0, column), Qt::DisplayRole).toString(), c.text) << c.column;
    }
}

TEST_F(ZTDeviceSendQueueVCTest, ColumnTitlesReadWholeInANarrowTableAndInTheirToolTips)
{
    // A narrow width forces the header to fit the titles. Every visible section must still show
    // its whole title, and each tooltip must repeat it.
    page->resize(520, 500);
    ASSERT_TRUE(showRead(0));
    auto *header = qobject_cast<ZTElidingHeaderView *>(page->tableView()->horizontalHeader());
    ASSERT_TRUE(header);
    const ZTDeviceFaxTableModel *model = page->tableModel();
    int shown = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), title);
        if (header->isSectionHidden(column))
            continue;
        ++shown;
        EXPECT_EQ(header->displayedText(column), title) << column;
    }
    EXPECT_GE(shown, 7) << "every column a user reads shows";
}

// On a light and a dark card, each check box and radio button must have at least one pixel in the
// first 20 px of its middle row with contrast 3.0 or more against the card.
TEST(ZTDeviceFaxTableStyle, CheckBoxesAndRadioButtonsStandOutOnTheirCards)
{
    const struct
    {
        bool light;
        QColor card;
    } cases[] = {{true, QColor(0xFF, 0xFF, 0xFF)}, {false, QColor(0x2A, 0x2A, 0x2A)}};
    for (const auto &c : cases) {
        QWidget card;
        card.setAutoFillBackground(true);
        QPalette ground = card.palette();
        ground.setColor(QPalette::Window, c.card);
        card.setPalette(ground);
        card.resize(200, 60);
        auto *check = new QCheckBox(QStringLiteral("Sent"), &card);
        auto *radio = new QRadioButton(QStringLiteral("Assigned by DHCP"), &card);
        check->move(0, 0);
        radio->move(0, 30);
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(check), static_cast<QAbstractButton *>(radio)})
            button->adjustSize();
        const QImage image = card.grab().toImage();
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(check), static_cast<QAbstractButton *>(radio)}) {
            const int middle = button->geometry().center().y();
            // Starts at 1 so that a row with no contrasting pixel stays below the 3.0 threshold.
            double best = 1;
            for (int x = 0; x < 20; ++x)
                best = std::max(best, ZTContrastRatio(image.pixelColor(x, middle), c.card));
            EXPECT_GE(best, 3.0) << c.light << " " << button->text().toStdString();
        }
    }
}

TEST(ZTDeviceFaxTableColumns, ReadColumnsKeepTheirWidthIdentifiersTakeWhatRoomIsLeftAndChoicesWin)
{
    using Choice = ZTDeviceFaxColumnPlan::Choice;
    // Each Need holds a width, whether the column is an identifier, and an optional choice. The
    // four defaults add up to 80 + 50 + 120 + 150 = 400.
    const ZTDeviceFaxColumnPlan::Need id{80, true}, task{50, true}, number{120}, time{150};
    const ZTDeviceFaxColumnPlan::Need shownID{80, true, Choice::Shown}, hiddenNumber{120, false, Choice::Hidden};
    const struct
    {
        const char *label;
        QList<ZTDeviceFaxColumnPlan::Need> needs;
        int room;
        QList<int> expected;
    } cases[] = {
        {"room for all, the rest to the last", {id, task, number, time}, 500, {80, 50, 120, 250}},
        {"exactly", {id, task, number, time}, 400, {80, 50, 120, 150}},
        {"the identifiers give way first", {id, task, number, time}, 330, {0, 50, 120, 160}},
        {"narrow: read columns keep their width", {id, task, number, time}, 200, {0, 0, 120, 150}},
        {"an identifier chosen shows, scrolling", {shownID, task, number, time}, 200, {80, 0, 120, 150}},
        {"a column hidden by choice", {id, task, hiddenNumber, time}, 400, {80, 50, 0, 270}},
        {"not laid out yet", {id, task, number, time}, 0, {80, 50, 120, 150}},
    };
    // With 500 px the 100 left over go to the last column (250). At 330, id is dropped, leaving
    // 320, and the spare 10 go to the last column (160). At 200, both identifiers are dropped and
    // the read columns keep their 270 in total. A Shown id stays at 80 even at 200. A Hidden
    // column gets 0 and its share goes to the last column (400 − 280 = 120 extra, so 270). A room
    // of 0 keeps the natural widths.
    for (const auto &c : cases)
        EXPECT_EQ(ZTDeviceFaxColumnPlan::widths(c.needs, c.room), c.expected) << c.label;
}
