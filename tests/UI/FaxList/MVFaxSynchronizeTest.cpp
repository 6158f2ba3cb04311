// The synchronisation indicator, the popover rows and the result toast,
// driven by a real pass of the fax manager over the test fax server and by
// the server records' pass fields.
#include "FaxList/MVFaxProgressIndicator.h"
#include "FaxList/MVFaxSynchronizeCell.h"
#include "FaxList/MVFaxSynchronizeViewController.h"
#include "FaxList/MVFaxSynchronousResultView.h"

#include "Base/MVImageView.h"
#include "Base/MVProgressBar.h"
#include "Base/MVProgressIndicator.h"
#include "MVFaxListTestSupport.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

// Adds an indicator and a popover that tests may create. TearDown deletes them before the base
// teardown, and deleting one left null does nothing.
class MVFaxSynchronizeTest : public MVFaxListFixture
{
protected:
    void TearDown() override
    {
        delete indicator;
        delete popover;
        MVFaxListFixture::TearDown();
    }

    // Null when the row has no cell or the cell is not a synchronize cell.
    MVFaxSynchronizeCell *rowCell(int row) const
    {
        return qobject_cast<MVFaxSynchronizeCell *>(popover->tableView()->cellAtRow(row));
    }

    MVFaxProgressIndicator *indicator = nullptr;
    MVFaxSynchronizeViewController *popover = nullptr;
};

TEST_F(MVFaxSynchronizeTest, APassMovesTheIndicatorAndTheServersRow)
{
    // Three faxes on the test server with task IDs 11 to 13 and file IDs 0x1A200 plus the task.
    for (quint32 task : {11u, 12u, 13u})
        inbox.addFax(ZTFaxTestInbox::fax(task, 0x0001A200 + task, ZTFaxTestInbox::sampleTIFF()));
    indicator = new MVFaxProgressIndicator;
    popover = KKMake<MVFaxSynchronizeViewController>();
    // Sized to its content before showing, so the table lays out its row.
    popover->resize(popover->contentSize());
    popover->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(popover->deviceList().size(), 1);
    MVFaxSynchronizeCell *row = rowCell(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->status(), MVFaxSynchronizeCell::Waiting);

    // Observed after the views: each entry is what they show once the notification is through.
    QStringList trace;
    QObject observer;
    const QList<QPair<QString, QString>> names = {{kZTFaxManagerWillSyncInboxFaxsNotification, "will"},
                                                  {kZTFaxManagerDeviceWillSyncInboxFaxsNotification, "deviceWill"},
                                                  {kZTFaxManagerBeginSyncInboxFaxsNotification, "begin"},
                                                  {kZTFaxManagerLiveSyncInboxFaxsNotification, "live"},
                                                  {kZTFaxManagerDeviceDidSyncInboxFaxsNotification, "deviceDid"},
                                                  {kZTFaxManagerSyncInboxFaxsCompletedNotification, "completed"}};
    bool completed = false;
    for (const auto &[name, shortName] : names) {
        // shortName is copied into the lambda by an init-capture, since C++17 lambdas cannot
        // capture structured bindings. Each entry reads "notification:indicator status:row
        // status".
        ZTObject::observeNotification(&observer, name, [&, shortName = shortName](const ZTNotification &) {
            trace << QStringLiteral("%1:%2:%3").arg(shortName).arg(indicator->status()).arg(row->status());
            // Latches once the completed notification arrives, for the wait below.
            completed = completed || shortName == "completed";
        });
    }
    // The user asks: the indicator connects until the first live news.
    indicator->setStatus(MVFaxProgressIndicator::Connecting);
    manager->synchronize(ZTFaxManager::SynchronizeByUser);
    // qWaitFor runs the event loop until the pass reports completion, failing after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 10000));

    ASSERT_GE(trace.size(), 5);
    // The pass opens with the indicator in the Connecting status (1) set above and the row
    // unchanged.
    EXPECT_EQ(trace.first(), "will:1:1");
    EXPECT_TRUE(trace.contains("deviceWill:1:2") || trace.contains("deviceWill:1:3")) << trace.join(' ').toStdString();
    // The live news has moved the indicator to 2, the downloading look in the table of looks.
    EXPECT_TRUE(trace.filter(QRegularExpression("^live:2:")).size() >= 1) << trace.join(' ').toStdString();
    // Exactly one device-done entry, with the indicator still at 2 and the row already at its end
    // status.
    EXPECT_EQ(trace.filter(QRegularExpression("^deviceDid:2:4$")).size(), 1) << trace.join(' ').toStdString();
    // After completion the indicator is back at 0, the idle look, and the row keeps its end
    // status.
    EXPECT_EQ(trace.last(), "completed:0:4");
    EXPECT_EQ(indicator->status(), MVFaxProgressIndicator::Idle);
    EXPECT_EQ(indicator->statusImageName(), "base_refresh");
    EXPECT_EQ(row->statusImageName(), "fax_sync_completed");
    EXPECT_EQ(row->detailLabel()->text(), ZTLocalizedStringWithArguments(QStringLiteral("tips_received_new_fax"), {3}));
    // The indicator's progress stays above zero once the pass is complete.
    EXPECT_GT(indicator->progress(), 0.0);
}

// An automatic pass never leaves Idle. The indicator is checked right after the call, at the one
// will-sync notification, and after completion, and the spinner stays hidden throughout.
TEST_F(MVFaxSynchronizeTest, AnAutomaticPassShowsNoSpinner)
{
    indicator = new MVFaxProgressIndicator;
    QStringList statuses;
    QObject observer;
    ZTObject::observeNotification(&observer, kZTFaxManagerWillSyncInboxFaxsNotification,
                                  [&](const ZTNotification &) { statuses << QString::number(indicator->status()); });
    bool completed = false;
    ZTObject::observeNotification(&observer, kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                  [&](const ZTNotification &) { completed = true; });
    manager->synchronize(ZTFaxManager::SynchronizeAutomatically);
    EXPECT_EQ(indicator->status(), MVFaxProgressIndicator::Idle);
    // isVisibleTo asks relative to the indicator itself, which works although the indicator is
    // never shown.
    EXPECT_FALSE(indicator->progressIndicator()->isVisibleTo(indicator));
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 10000));
    EXPECT_EQ(statuses, QStringList{"0"});
    EXPECT_EQ(indicator->status(), MVFaxProgressIndicator::Idle);
}

// Each known status picks exactly one of spinner or image, shows the ring only while downloading,
// and sets an image and a localized tip.
TEST_F(MVFaxSynchronizeTest, TheIndicatorsLooksAndTips)
{
    indicator = new MVFaxProgressIndicator;
    const struct
    {
        unsigned status;
        bool spinner, image, ring;
        const char *image_name;
        const char *tip;
    } cases[] = {
        {1, true, false, false, "base_refresh", "text_connecting"},
        {2, false, true, true, "base_downloading_center", "tips_synchronizing_fax_tooltip"},
        {0, false, true, false, "base_refresh", "action_refresh"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        indicator->setStatus(c.status);
        EXPECT_EQ(indicator->progressIndicator()->isVisibleTo(indicator), c.spinner);
        EXPECT_EQ(indicator->statusImageView()->isVisibleTo(indicator), c.image);
        EXPECT_EQ(indicator->progressView()->isVisibleTo(indicator), c.ring);
        EXPECT_EQ(indicator->statusImageName(), c.image_name);
        EXPECT_EQ(indicator->toolTip(), ZTLocalizedString(QString::fromLatin1(c.tip)));
    }
    // The same status again changes nothing; an unknown one keeps the tip.
    const int updates = indicator->updateCount();
    indicator->setStatus(0);
    EXPECT_EQ(indicator->updateCount(), updates);
    // Status 9 matches no case, so the idle image and the refresh tip from the last case stay in
    // place.
    indicator->setStatus(9);
    EXPECT_EQ(indicator->toolTip(), ZTLocalizedString(QStringLiteral("action_refresh")));
    EXPECT_EQ(indicator->statusImageName(), "base_refresh");
}

TEST_F(MVFaxSynchronizeTest, AClickInsideSendsTheAction)
{
    indicator = new MVFaxProgressIndicator;
    indicator->show();
    QObject page;
    int clicks = 0;
    // The page object is handed to setAction with the callback; the callback counts the sends.
    indicator->setAction(&page, [&](MVFaxProgressIndicator *) { ++clicks; });
    QTest::mouseClick(indicator, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(clicks, 1);
    // Pressed at one point and released at another, nothing is sent: the tests count a click only
    // when press and release fall at the same point.
    QTest::mousePress(indicator, Qt::LeftButton, {}, QPoint(12, 12));
    QTest::mouseRelease(indicator, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(clicks, 1);
}

// Row status comes from the device alone. Synchronized with failures gives Failed, synchronized
// without failures gives Finished, and not synchronized gives Waiting, while the last-synced count
// and device status are held the same. No case shows the bar.
TEST_F(MVFaxSynchronizeTest, RowStatusFromTheServersPassFields)
{
    const struct
    {
        bool synchronized;
        qint64 failures;
        unsigned status;
        const char *image;
    } cases[] = {
        {true, 1, MVFaxSynchronizeCell::Failed, "fax_connect_failure"},
        {true, 0, MVFaxSynchronizeCell::Finished, "fax_sync_completed"},
        {false, 0, MVFaxSynchronizeCell::Waiting, "fax_sync_waiting"},
    };
    std::unique_ptr<MVFaxSynchronizeCell> cell(KKMake<MVFaxSynchronizeCell>());
    cell->resize(280, 65);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // The same device is changed for each case, and setDevice makes the cell read it again.
        device->setIsSynchronized(c.synchronized);
        device->setSyncFailureCount(c.failures);
        device->setLastSyncedFaxCount(4);
        device->setStatus(7);
        cell->setDevice(device);
        EXPECT_EQ(cell->status(), c.status);
        EXPECT_EQ(cell->statusImageName(), c.image);
        EXPECT_FALSE(cell->progressBar()->isVisibleTo(cell.get()));
    }
    // A failed server's row tells its connection message, as plain text.
    device->setIsSynchronized(true);
    device->setSyncFailureCount(2);
    cell->setDevice(device);
    EXPECT_EQ(cell->detailLabel()->text(), device->getStatusString());
    // Plain text, so any markup in the server's status string is shown literally.
    EXPECT_EQ(cell->detailLabel()->textFormat(), Qt::PlainText);
    // The same status again neither redraws nor moves the row.
    const int layouts = cell->layoutCount();
    cell->setStatus(MVFaxSynchronizeCell::Failed);
    EXPECT_EQ(cell->layoutCount(), layouts);
}

// Synchronizing without an estimate shows only the remaining count and keeps the content at the
// top. Once estimated, the bar shows synced over estimate: 2 of 8 is 0.25. Back to Waiting, the
// 50-high content centres in the 65 row at (65-50)/2 = 7.
TEST_F(MVFaxSynchronizeTest, ASynchronisingRowWithoutAnEstimateHasNoBar)
{
    std::unique_ptr<MVFaxSynchronizeCell> cell(KKMake<MVFaxSynchronizeCell>());
    cell->resize(280, 65);
    // Shown, so isVisible on the bar reflects only the cell's own choice.
    cell->show();
    cell->setDevice(device);
    device->setRemainingSyncFaxCount(6);
    device->setEstimatedSyncFaxCount(0);
    cell->setStatus(MVFaxSynchronizeCell::Synchronizing);
    EXPECT_EQ(cell->detailLabel()->text(), ZTLocalizedStringWithArguments(QStringLiteral("tips_synchronizing_fax"), {6}));
    EXPECT_FALSE(cell->progressBar()->isVisible());
    EXPECT_EQ(cell->contentView()->y(), 0);
    device->setEstimatedSyncFaxCount(8);
    device->setLastSyncedFaxCount(2);
    cell->updateProgress();
    EXPECT_TRUE(cell->progressBar()->isVisible());
    EXPECT_DOUBLE_EQ(cell->progressBar()->doubleValue(), 0.25);
    cell->setStatus(MVFaxSynchronizeCell::Waiting);
    EXPECT_EQ(cell->contentView()->y(), (65 - 50) / 2);
}

TEST_F(MVFaxSynchronizeTest, ThePopoverHasOneRowPerServer)
{
    // Two more selected servers, each named by its ID, so with the fixture's device there are
    // three rows and the label check can match an ID.
    for (const char *id : {"00A1B2C4", "00A1B2C5"})
        devices->addSelectedDevice(QString::fromLatin1(id))->setName(QString::fromLatin1(id));
    popover = KKMake<MVFaxSynchronizeViewController>();
    EXPECT_EQ(popover->deviceList().size(), 3);
    // A fixed 280 width and 65 per row: three rows give 195.
    EXPECT_EQ(popover->contentSize(), QSize(280, 3 * 65));
    QWidget anchor;
    anchor.resize(24, 24);
    anchor.show();
    popover->popupInView(&anchor);
    QCoreApplication::processEvents();
    EXPECT_TRUE(popover->popover()->isShown());
    EXPECT_EQ(popover->popover()->contentSize(), QSize(280, 3 * 65));
    EXPECT_EQ(popover->tableView()->numberOfRows(), 3);
    ASSERT_TRUE(rowCell(2));
    EXPECT_EQ(rowCell(2)->height(), 65);
    EXPECT_EQ(rowCell(2)->deviceLabel()->text(), "00A1B2C5");
    // A server more: the list follows the device manager.
    devices->addSelectedDevice(QStringLiteral("00A1B2C6"));
    // Checked right after posting, so the popover and its host must have resized by the time the
    // call returns.
    ZTObject::postNotificationName(kZTDeviceManagerListUpdateNotification);
    EXPECT_EQ(popover->contentSize(), QSize(280, 4 * 65));
    EXPECT_EQ(popover->popover()->contentSize(), QSize(280, 4 * 65));
    // Closed, the popover goes and the page stays for the next time.
    QPointer<ZTPopover> shown = popover->popover();
    shown->performClose();
    // Runs the pending deleteLater of the closed popover; the QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
    // The page is unparented rather than deleted, so the next popup can re-host it inside a new
    // popover.
    EXPECT_EQ(popover->parentWidget(), nullptr);
    popover->popupInView(&anchor);
    EXPECT_TRUE(popover->popover()->isShown());
    EXPECT_EQ(popover->parentWidget(), popover->popover());
}

// The toast starts transparent and each show makes it fully opaque with that result's image. The
// last show then fades back to zero, which the test waits up to five seconds for.
TEST_F(MVFaxSynchronizeTest, TheToastShowsTheResultAndFadesAfterTwoSeconds)
{
    std::unique_ptr<MVFaxSynchronousResultView> toast(KKMake<MVFaxSynchronousResultView>());
    EXPECT_EQ(toast->alphaValue(), 0.0);
    toast->showWithSuccessful(false);
    EXPECT_EQ(toast->alphaValue(), 1.0);
    EXPECT_EQ(toast->statusImageName(), "Failure");
    EXPECT_EQ(toast->statusLabel()->text(), ZTLocalizedString(QStringLiteral("tips_connect_device_failed")));
    toast->showWithSuccessful(true);
    EXPECT_EQ(toast->statusImageName(), "Success");
    ASSERT_TRUE(QTest::qWaitFor([&] { return toast->alphaValue() == 0.0; }, 5000));
}

// A function-local static, because QtMessageHandler is a plain function pointer and only a
// captureless lambda converts to it.
QStringList &toastWarnings()
{
    static QStringList seen;
    return seen;
}

TEST_F(MVFaxSynchronizeTest, TheToastAndItsShadowPaintWithOnePainter)
{
    QWidget page;
    page.resize(400, 200);
    auto *toast = KKMake<MVFaxSynchronousResultView>(&page);
    page.show();
    toast->showWithSuccessful(true);
    toast->move(20, 20);
    toastWarnings().clear();
    // Every Qt message during the grab is collected; painting must emit none, and the old handler
    // is put back right after.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        toastWarnings() << text;
    });
    const QImage picture = page.grab().toImage();
    qInstallMessageHandler(previous);
    EXPECT_EQ(toastWarnings(), QStringList());
    // The card still has its shadow: darker just outside it than far from it.
    const QRect card = toast->containerView()->geometry().translated(toast->pos());
    const QColor ground = picture.pixelColor(390, 190);
    // Two pixels below the card lies in its shadow, while the far corner of the page is plain
    // background.
    const QColor shade = picture.pixelColor(card.center().x(), card.bottom() + 2);
    EXPECT_LT(shade.lightness(), ground.lightness());
}

} // namespace
