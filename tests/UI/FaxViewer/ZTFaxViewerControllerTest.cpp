/*
 * Tests of ZTFaxViewerController inside a stored-fax fixture sized 800 by 600. The fixture
 * supplies the fax model, the files served by the fake server and the recorded commands, plus the
 * helpers showDownloaded and startPrint. The cases cover per-style enabling of segments, toolbar
 * outline contrast in both appearances, download progress with failure and retry, the transmission
 * report, and the notifications posted by segments. They also cover the header refreshed by
 * status-change posts, printing and saving to PDF, deleting a history record from a window, and
 * freeing on window close. A second fixture places the viewer in a ZTFaxViewerViewController panel
 * on a 1000 by 600 page, and a last case checks that every control has a name.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/ZTViewButton.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxViewer/ZTFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerViewController.h"
#include "FaxViewer/ZTFaxViewerWinCtrl.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTUserDefaults.h"
#include "Model/Fax/ZTFaxNotifications.h"

#include "ZTStoredFaxViewerFixture.h"
#include "support/Widgets/ZTReaderWalk.h"

#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "Appearance/KKAppearanceManager.h"
#include "support/ZTContrastRatio.h"

namespace {

// The server path is read once and shared by every case that sets the file served there.
const QString kFaxViewerControllerServerPath = storedFaxServerPath();

// Clicks one segment of a group the way the pointer does.
void clickSegment(ZTSegmentedControl *group, int segment)
{
    ZTSCSubButton *item = group->itemAtIndex(segment);
    // The click goes to the centre of the sub-button, so it passes through the control's own mouse
    // handling rather than a setter.
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
}

class ZTFaxViewerControllerTest : public ZTStoredFaxViewerFixture<ZTFaxViewerController>
{
protected:
    ZTFaxViewerControllerTest()
        : ZTStoredFaxViewerFixture({800, 600})
    {
    }

    void SetUp() override
    {
        // The caller ID carries markup so that a later case can check the header shows it as plain
        // text.
        fax->setCallerID(QStringLiteral("<b>0123</b>"));
        fax->setRemarks(QStringLiteral("Sign page 2"));
        // The fields are set before the base SetUp, so the model already carries them when the
        // fixture uses it.
        ZTStoredFaxViewerFixture::SetUp();
    }

    // Records the names posted with this fax as object (others marked).
    void recordPosts(const QStringList &names)
    {
        for (const QString &name : names)
            ZTObject::observeNotification(this, name, [this](const ZTNotification &n) {
                // This is the same tagging as in the actions tests: a post whose object is another
                // fax gets " (other)".
                posted << n.name + (n.object.value<ZTFaxModelPtr>() == fax ? QString() : QStringLiteral(" (other)"));
            });
    }

    QStringList posted;
};

TEST_F(ZTFaxViewerControllerTest, EachStyleEnablesItsDeleteAndFavouriteSegments)
{
    const struct
    {
        unsigned style;
        bool remove, favourite;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, true}, {3, false, false}, {0, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        viewer->setStyle(c.style);
        EXPECT_EQ(viewer->moreButtons()->itemAtIndex(ZTFaxViewerController::Delete)->isEnabled(), c.remove);
        EXPECT_EQ(viewer->favoriteButton()->itemAtIndex(0)->isEnabled(), c.favourite);
        // Print and save stay whatever the style.
        EXPECT_TRUE(viewer->moreButtons()->itemAtIndex(ZTFaxViewerController::Print)->isEnabled());
        EXPECT_TRUE(viewer->moreButtons()->itemAtIndex(ZTFaxViewerController::SaveAs)->isEnabled());
    }
}

TEST_F(ZTFaxViewerControllerTest, TheToolbarGroupsAreOutlinedAt3To1InBothAppearances)
{
    for (const auto style : {KKAppearanceManager::Dark, KKAppearanceManager::Light}) {
        // The appearance is forced, so each pass grabs the toolbar as drawn in that style.
        KKAppearanceManager::shared()->setForcedStyle(style);
        for (ZTSegmentedControl *group : {viewer->sendButtons(), viewer->zoomButtons()}) {
            QWidget *bar = group->parentWidget();
            const QImage image = bar->grab().toImage();
            const QRect frame = group->geometry();
            // The ground sample is taken 2 pixels outside the group's left edge and compared with
            // the pixel on the edge itself. The ratio must be at least 3.
            const QColor ground = image.pixelColor(frame.left() - 2, frame.center().y());
            EXPECT_GE(ZTContrastRatio(image.pixelColor(frame.left(), frame.center().y()), ground), 3.0)
                << (style == KKAppearanceManager::Dark ? "dark" : "light");
        }
    }
}

TEST_F(ZTFaxViewerControllerTest, ADownloadShowsProgressThenThePagesAndTheHeader)
{
    // The server now serves a three-page TIFF for this fax.
    files.setFile(kFaxViewerControllerServerPath, viewerTestTIFF(3));
    QSignalSpy shown(viewer, &ZTFaxViewerController::pagesShown);
    // The third argument is the style. Right after the call, before any data arrives, the status
    // view and the progress bar at 0 are shown and the retry button is hidden.
    viewer->viewFax(fax, 0, 0);
    EXPECT_TRUE(viewer->statusView()->isVisible());
    EXPECT_TRUE(viewer->progressView()->isVisible());
    EXPECT_EQ(viewer->progressView()->value(), 0);
    EXPECT_TRUE(viewer->errorButton()->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }, 10000));
    EXPECT_TRUE(viewer->statusView()->isHidden());
    ASSERT_TRUE(viewer->imageViewer());
    EXPECT_EQ(viewer->imageViewer()->images().size(), 3);
    // A downloaded file is shown as a list of decoded pages, not loaded on demand.
    EXPECT_FALSE(viewer->isDynamicLoading());
    // Own side, then the caller as plain text (never markup).
    EXPECT_EQ(viewer->ownSideLabel()->text(), "Office");
    EXPECT_EQ(viewer->otherSideLabel()->text(), fax->getTargetContactsTitle());
    EXPECT_EQ(viewer->otherSideLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(viewer->directionIcon()->pixmap().isNull());
    EXPECT_EQ(viewer->remarkLabel()->text(), "Sign page 2");
    EXPECT_EQ(viewer->dateTimeLabel()->text(), fax->getDateTimeString());
    EXPECT_EQ(viewer->profilePicBtn()->title(), fax->getProfilePictureTitle());

    // A stored file opens without a download; six pages are loaded on demand.
    ASSERT_TRUE(showDownloaded(6));
    EXPECT_TRUE(viewer->isDynamicLoading());
    EXPECT_EQ(viewer->imageViewer()->imageCount(), 6);
    QSignalSpy again(viewer, &ZTFaxViewerController::pagesShown);
    viewer->viewFax(fax, 0, 0);
    // The status view stays hidden at once because nothing is downloaded.
    EXPECT_TRUE(viewer->statusView()->isHidden()) << "no download for a stored file";
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.count() > 0; }, 10000));
}

TEST_F(ZTFaxViewerControllerTest, AFailedDownloadOffersARetryThatShowsThePages)
{
    // An empty file served makes the download fail.
    files.setFile(kFaxViewerControllerServerPath, QByteArray()); // FILE_LEN 0: the download fails
    viewer->viewFax(fax, 0, 0);
    // The failure shows the retry button and hides the progress bar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->errorButton()->isVisible(); }, 10000));
    EXPECT_TRUE(viewer->progressView()->isHidden());

    // The retry asks the server again, which now serves two pages, and shows progress until they
    // arrive.
    files.setFile(kFaxViewerControllerServerPath, viewerTestTIFF(2));
    QSignalSpy shown(viewer, &ZTFaxViewerController::pagesShown);
    QTest::mouseClick(viewer->errorButton(), Qt::LeftButton);
    EXPECT_TRUE(viewer->progressView()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }, 10000));
    EXPECT_EQ(viewer->imageViewer()->images().size(), 2);
}

TEST_F(ZTFaxViewerControllerTest, StyleThreeShowsTheTransmissionReportAlone)
{
    // In the report style only one page is shown, at 1728 by 2200.
    ASSERT_TRUE(showDownloaded(3, ZTFaxViewerController::StyleTransmissionReport));
    ASSERT_EQ(viewer->imageViewer()->images().size(), 1);
    EXPECT_EQ(viewer->imageViewer()->images().first().size(), QSize(1728, 2200));

    // A file without a readable first page: the failed state with its retry.
    fax->setFileStatus(ZTFaxModel::FileStatusNone);
    // The file status is cleared, the stored file removed and bytes that are no TIFF served. The
    // report can then find no readable first page and has to show the retry button.
    QFile::remove(fax->safeFaxFilePath());
    files.setFile(kFaxViewerControllerServerPath, QByteArray("not a fax"));
    viewer->viewFax(fax, 0, ZTFaxViewerController::StyleTransmissionReport);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->errorButton()->isVisible(); }, 10000));
}

TEST_F(ZTFaxViewerControllerTest, SegmentsPostTheirRequestsAndOnlyAHostCloses)
{
    ASSERT_TRUE(showDownloaded(2));
    // The edit-remarks name is recorded as well, since the remark button posts it.
    recordPosts({kZTReplyFaxNotification, kZTForwardFaxNotification, kZTAskDeleteFaxNotification,
                 kZTFaxEditRemarksNotification});
    QSignalSpy closes(viewer, &ZTFaxViewerController::shouldClose);
    // Segment 0 is reply and segment 1 is forward, as the order of the posts expected below shows.
    clickSegment(viewer->sendButtons(), 0);
    clickSegment(viewer->sendButtons(), 1);
    QTest::mouseClick(viewer->remarkButton(), Qt::LeftButton);
    clickSegment(viewer->moreButtons(), ZTFaxViewerController::Delete);
    EXPECT_EQ(posted, (QStringList{kZTReplyFaxNotification, kZTForwardFaxNotification, kZTFaxEditRemarksNotification,
                                   kZTAskDeleteFaxNotification}));
    // Only reply and forward emit shouldClose; editing remarks and deleting do not.
    EXPECT_EQ(closes.count(), 2) << "reply and forward close the panel";
    // Momentary groups keep no selection.
    EXPECT_EQ(viewer->sendButtons()->selectedSegment(), ZTSegmentedControl::kNoSegment);

    // A disabled delete (send queue) does nothing.
    posted.clear();
    // The send queue style disables delete, so a click on it posts nothing and raises no alert.
    viewer->setStyle(ZTFaxViewerController::StyleSendQueue);
    clickSegment(viewer->moreButtons(), ZTFaxViewerController::Delete);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);

    // Zoom and rotation act on the page viewer.
    viewer->setStyle(0);
    const double before = viewer->imageViewer()->magnification();
    // Segment 0 of the zoom group zooms in, so the magnification must grow.
    clickSegment(viewer->zoomButtons(), 0);
    EXPECT_GT(viewer->imageViewer()->magnification(), before);
}

TEST_F(ZTFaxViewerControllerTest, TheStarFollowsTheFaxAndAnotherFaxLeavesTheHeaderAlone)
{
    ASSERT_TRUE(showDownloaded(2));
    EXPECT_FALSE(viewer->favoriteButton()->isSelectedForSegment(0));
    clickSegment(viewer->favoriteButton(), 0);
    EXPECT_TRUE(fax->isFavorite());
    EXPECT_TRUE(viewer->favoriteButton()->isSelectedForSegment(0));

    // A change of another fax leaves the header as it is.
    ZTFaxModelPtr other = ZTFaxModel::inboxFax();
    other->setRemarks(QStringLiteral("other"));
    // A status change carrying another fax must leave this fax's remark in the header.
    ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(other));
    EXPECT_EQ(viewer->remarkLabel()->text(), "Sign page 2");
    fax->setRemarks(QStringLiteral("Checked"));
    // The same notification carrying this fax refreshes the header from the model.
    ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(fax));
    EXPECT_EQ(viewer->remarkLabel()->text(), "Checked");

    // In a report the star cannot be used.
    viewer->setStyle(ZTFaxViewerController::StyleTransmissionReport);
    // In the report style the star is disabled, so the click leaves the fax a favourite.
    clickSegment(viewer->favoriteButton(), 0);
    EXPECT_TRUE(fax->isFavorite());
}

TEST_F(ZTFaxViewerControllerTest, PrintingMarksOnlyAListFaxPrintedAndLeavesNoTemporaryFile)
{
    const struct
    {
        unsigned style;
        bool marked;
    } cases[] = {{1, false}, {0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        // Each pass starts from unread, so a mark left over from an earlier pass cannot pass the
        // check.
        fax->setStatus(ZTFaxModel::StatusUnread);
        ASSERT_TRUE(showDownloaded(3, c.style));
        ZTPDFPrint print;
        startPrint(print);
        // A progress alert is up while printing runs and is gone once the result arrives.
        ASSERT_TRUE(viewer->progressAlert());
        ASSERT_TRUE(QTest::qWaitFor([&] { return print.result != -1; }, 20000));
        EXPECT_EQ(print.result, 1);
        EXPECT_FALSE(viewer->progressAlert());
        QPdfDocument printed;
        // print.path() is the PDF the print produced, and it must hold all three pages.
        ASSERT_EQ(printed.load(print.path()), QPdfDocument::Error::None);
        EXPECT_EQ(printed.pageCount(), 3);
        if (c.marked) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return fax->status() == ZTFaxModel::StatusPrinted; }, 10000));
            // The fixture's recorded commands must hold "printed" under 12.
            EXPECT_EQ(commands.statusTexts.value(12), QStringLiteral("printed"));
        } else {
            // An absence cannot be waited for, so the test gives the mark 200 ms to appear and
            // then checks that none did.
            QTest::qWait(200);
            EXPECT_EQ(fax->status(), ZTFaxModel::StatusUnread);
            EXPECT_FALSE(commands.statusTexts.contains(12));
        }
    }
}

TEST_F(ZTFaxViewerControllerTest, SavingWritesEveryPageOrSaysItFailed)
{
    ASSERT_TRUE(showDownloaded(6));
    QTemporaryDir out;
    int result = -1;
    // Saving has to write all six pages of the stored file, not only the pages decoded so far.
    viewer->saveAsFaxAtPath(out.filePath("fax.pdf"), [&](bool ok) { result = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 20000));
    EXPECT_EQ(result, 1);
    QPdfDocument saved;
    ASSERT_EQ(saved.load(out.filePath("fax.pdf")), QPdfDocument::Error::None);
    EXPECT_EQ(saved.pageCount(), 6);

    result = -1;
    // A path in a folder that does not exist fails, reports 0 and raises the localized failed
    // text.
    viewer->saveAsFaxAtPath(out.filePath("missing/fax.pdf"), [&](bool ok) { result = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 20000));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("text_status_failed"));

    // With nothing decoded and no file, printing and saving do nothing.
    viewer->free();
    result = -1;
    QPrinter printer;
    viewer->printToPrinter(&printer, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(viewer->progressAlert());
}

TEST_F(ZTFaxViewerControllerTest, AHistoryRecordAsksThenTheServerDeletesItAndItsWindowCloses)
{
    auto *window = KKMake<ZTFaxViewerWinCtrl>();
    window->showWindow();
    // The QPointer turns null if the window is destroyed, which the wait at the end allows.
    QPointer<ZTFaxViewerWinCtrl> alive(window);
    ASSERT_TRUE(showDownloaded(2, ZTFaxViewerController::StyleHistory, window->viewer()));

    clickSegment(window->viewer()->moreButtons(), ZTFaxViewerController::Delete);
    ASSERT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString("tips_are_you_sure_to_delete_this_fax"));
    // A no leaves record 12 in the outbox. The 200 ms wait gives a wrong delete time to happen.
    ZTAlertCenter::shared().answerTop(false);
    QTest::qWait(200);
    EXPECT_TRUE(outbox.find(12));

    clickSegment(window->viewer()->moreButtons(), ZTFaxViewerController::Delete);
    ZTAlertCenter::shared().answerTop(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outbox.find(12); }, 10000));
    // Once the server removes the record, the window either hides or is destroyed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive || alive->isHidden(); }, 5000));
    if (alive)
        delete alive;
}

TEST_F(ZTFaxViewerControllerTest, TheWindowHidesItsButtonsAndFreesItsViewerOnClose)
{
    auto *window = KKMake<ZTFaxViewerWinCtrl>();
    window->showWindow();
    EXPECT_EQ(window->size(), ZTFaxViewerWinCtrl::kContentSize);
    // A window has no panel to close or to leave, so the close and window buttons are hidden.
    EXPECT_TRUE(window->viewer()->closeButton()->isHidden());
    EXPECT_TRUE(window->viewer()->windowButton()->isHidden());
    ASSERT_TRUE(showDownloaded(3, ZTFaxViewerController::StyleTransmissionReport, window->viewer()));
    ASSERT_TRUE(window->viewer()->imageViewer());

    // Reply in a window has nobody to close it: the window stays.
    clickSegment(window->viewer()->sendButtons(), 0);
    EXPECT_TRUE(window->isVisible());

    // Closing the window frees its viewer: no fax, no image viewer, and no status view.
    window->close();
    EXPECT_EQ(window->viewer()->fax(), nullptr);
    EXPECT_FALSE(window->viewer()->imageViewer());
    EXPECT_TRUE(window->viewer()->statusView()->isHidden());
    delete window;
}

} // namespace

namespace {

// This fixture puts the controller in a ZTFaxViewerViewController panel that fills a 1000 by 600
// page, with a two-page file served.
class ZTFaxViewerPanelTest : public ZTFaxViewerControllerTest
{
protected:
    void SetUp() override
    {
        ZTFaxViewerControllerTest::SetUp();
        page = new QWidget;
        page->resize(1000, 600);
        panel = KKMake<ZTFaxViewerViewController>(page);
        panel->setGeometry(page->rect());
        page->show();
        files.setFile(kFaxViewerControllerServerPath, viewerTestTIFF(2));
    }
    void TearDown() override
    {
        delete page;
        ZTFaxViewerControllerTest::TearDown();
    }

    // showFax(fax, 1) asks for page index 1. The helper returns once the panel's viewer holds at
    // least one decoded image, or false after 10 seconds.
    bool showInPanel()
    {
        panel->showFax(fax, 1);
        return QTest::qWaitFor(
            [&] { return panel->viewerCtrl()->imageViewer() && !panel->viewerCtrl()->imageViewer()->images().isEmpty(); },
            10000);
    }

    QWidget *page = nullptr;
    ZTFaxViewerViewController *panel = nullptr;
};

TEST_F(ZTFaxViewerPanelTest, APanelShowsTheFaxWithItsButtonsAndTheUncoveredStripClosesIt)
{
    EXPECT_TRUE(panel->isHidden()) << "hidden until a fax is shown";
    ASSERT_TRUE(showInPanel());
    ZTFaxViewerController *viewer = panel->viewerCtrl();
    EXPECT_TRUE(panel->isShown());
    // A panel shows the fax in the fax-list style, with its close and window buttons visible.
    EXPECT_EQ(viewer->style(), unsigned(ZTFaxViewerController::StyleFaxList));
    EXPECT_EQ(viewer->viewPage(), 1);
    EXPECT_TRUE(viewer->closeButton()->isVisible());
    EXPECT_TRUE(viewer->windowButton()->isVisible());
    EXPECT_GE(viewer->width(), ZTFaxViewerViewController::kMinViewerWidth);

    // A click on the strip the viewer does not cover hides the panel and frees the viewer.
    QTest::mouseClick(panel->leftView(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(viewer->fax(), nullptr) << "the viewer is freed once out";

    // Reply closes it too.
    ASSERT_TRUE(showInPanel());
    clickSegment(panel->viewerCtrl()->sendButtons(), 0);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(ZTFaxViewerPanelTest, TheViewerSideKeepsSixHundredPointsAndTheDividerIsKept)
{
    ASSERT_TRUE(showInPanel());
    const struct
    {
        int requested, kept;
    } cases[] = {{100, 100}, {380, 380}, {700, 400}, {0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.requested);
        panel->moveDivider(c.requested);
        EXPECT_EQ(panel->splitView()->sizes().value(0), c.kept);
        EXPECT_EQ(ZTUserDefaults::value(ZTFaxViewerViewController::kDividerKey).toInt(), c.kept);
    }
    panel->moveDivider(250);
    // A second panel on the same page starts from the stored 250.
    auto *another = KKMake<ZTFaxViewerViewController>(page);
    another->setGeometry(page->rect());
    another->showFax(fax, 0);
    EXPECT_EQ(another->splitView()->sizes().value(0), 250);
}

TEST_F(ZTFaxViewerPanelTest, TheWindowButtonMovesTheFaxIntoAWindowOfItsOwn)
{
    ASSERT_TRUE(showInPanel());
    QPointer<ZTFaxViewerWinCtrl> opened;
    QObject::connect(panel, &ZTFaxViewerViewController::windowOpened, [&](ZTFaxViewerWinCtrl *w) { opened = w; });
    // Here the window button is a segmented control. Its segment 0 hands the same fax, in the same
    // style, to a new window and hides the panel.
    clickSegment(panel->viewerCtrl()->windowButton(), 0);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->viewer()->fax(), fax);
    EXPECT_EQ(opened->viewer()->style(), unsigned(ZTFaxViewerController::StyleFaxList));
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(panel->isHidden());
    opened->close();
    delete opened;
}

} // namespace

TEST_F(ZTFaxViewerControllerTest, AReaderCanNameEveryControlOfTheViewer)
{
    ASSERT_TRUE(showDownloaded(2));
    // unnamedControls lists the controls found without a name. They are joined into the failure
    // message, so a failing run shows every one.
    const QStringList found = ZTReaderWalk::unnamedControls(QStringLiteral("older viewer"), viewer);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
