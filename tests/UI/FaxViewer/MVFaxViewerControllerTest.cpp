/*
 * Exercises MVFaxViewerController through ZTStoredFaxViewerFixture, which supplies the viewer, the
 * fax, the served files, the recorded server commands and the outbox. Each test first picks what
 * is served under kServerPath, either directly or through showDownloaded. It then asks the viewer
 * to show the fax and waits with QTest::qWaitFor, or on a QSignalSpy, because downloading,
 * printing and saving finish later on the event loop. Between them the tests check status widgets,
 * static versus dynamic paging, toolbar layout by type, printing through a private temporary PDF,
 * saving, deletion, notifications and reader names. ZTAlertCenter is a shared singleton, so each
 * test answers the alerts it raises.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/MVFaxViewerWindowController.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "FaxViewer/ZTImageViewer.h"

#include "ZTStoredFaxViewerFixture.h"
#include "support/Widgets/ZTReaderWalk.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Computed once when the file loads; every test serves its TIFF under this path.
const QString kServerPath = storedFaxServerPath();

class MVFaxViewerControllerTest : public ZTStoredFaxViewerFixture<MVFaxViewerController>
{
protected:
    // The same 700×600 size is used again when the abandoned-print test rebuilds a viewer it
    // deleted.
    MVFaxViewerControllerTest()
        : ZTStoredFaxViewerFixture({700, 600})
    {
    }

    // The text the alert centre shows now, then that alert answered.
    QString takeAlertText()
    {
        // Read before answering, since answering takes the alert off the top. It also leaves no
        // alert open for a later check.
        const QString text = ZTAlertCenter::shared().topText();
        ZTAlertCenter::shared().answerTop(true);
        return text;
    }
};

TEST_F(MVFaxViewerControllerTest, DownloadShowsProgressFromZeroThenThePages)
{
    files.setFile(kServerPath, viewerTestTIFF(3));
    QList<int> progress;
    // Every value the bar passes through is recorded. By the time the pages appear the bar is
    // hidden again, so only this list shows that progress was reported.
    QObject::connect(viewer->progressIndicator(), &QProgressBar::valueChanged, [&](int v) { progress.append(v); });
    QSignalSpy shown(viewer, &MVFaxViewerController::pagesShown);
    viewer->viewFax(fax, 0, 0);
    // These hold straight after viewFax returns: the status area is already up at 0 with an empty
    // label, before any data arrives.
    EXPECT_TRUE(viewer->statusContainerView()->isVisible());
    EXPECT_TRUE(viewer->progressIndicator()->isVisible());
    EXPECT_EQ(viewer->progressIndicator()->value(), 0);
    EXPECT_EQ(viewer->progressLabel()->text(), "");
    EXPECT_TRUE(viewer->errorButton()->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }, 10000));
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_TRUE(viewer->statusContainerView()->isHidden());
    ASSERT_TRUE(viewer->imageViewer());
    // Three pages is below the six at which the viewer switches to dynamic loading.
    EXPECT_FALSE(viewer->isDynamicLoading());
    EXPECT_EQ(viewer->imageViewer()->imageViewFrames().size(), 3);
    EXPECT_EQ(viewer->leftLabel()->text(), "Office");
    EXPECT_EQ(viewer->exportFileName().isEmpty(), false);
}

TEST_F(MVFaxViewerControllerTest, AFailedDownloadShowsTheErrorButtonAndRetryWorks)
{
    files.setFile(kServerPath, QByteArray()); // FILE_LEN 0: the download fails
    viewer->viewFax(fax, 0, 0);
    // The failure arrives asynchronously, so the test polls until the error button shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->errorButton()->isVisible(); }, 10000));
    EXPECT_TRUE(viewer->progressIndicator()->isHidden());
    EXPECT_TRUE(viewer->progressLabel()->isHidden());
    // It says what happened and what to do, not only a picture.
    EXPECT_TRUE(viewer->errorLabel()->isVisible());
    EXPECT_EQ(viewer->errorLabel()->text(), ZTLocalizedString(QStringLiteral("tips_fax_download_failed")));

    // The server now has a good file, so clicking the error button retries the download and this
    // time succeeds. Progress shows again at once and the error text hides.
    files.setFile(kServerPath, viewerTestTIFF(2));
    QSignalSpy shown(viewer, &MVFaxViewerController::pagesShown);
    QTest::mouseClick(viewer->errorButton(), Qt::LeftButton);
    EXPECT_TRUE(viewer->progressIndicator()->isVisible());
    EXPECT_TRUE(viewer->errorLabel()->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }, 10000));
    EXPECT_EQ(viewer->imageViewer()->imageViewFrames().size(), 2);
}

TEST_F(MVFaxViewerControllerTest, FivePagesAreStaticSixAreDynamic)
{
    // Five pages are all held as images, while six switch both the controller and its image viewer
    // to dynamic loading. The dynamic case is counted with imageCount() rather than images().
    ASSERT_TRUE(showDownloaded(5));
    EXPECT_FALSE(viewer->isDynamicLoading());
    EXPECT_EQ(viewer->imageViewer()->images().size(), 5);

    ASSERT_TRUE(showDownloaded(6));
    EXPECT_TRUE(viewer->isDynamicLoading());
    EXPECT_TRUE(viewer->imageViewer()->isDynamicLoading());
    EXPECT_EQ(viewer->imageViewer()->imageCount(), 6);
}

TEST_F(MVFaxViewerControllerTest, TypesChooseTheToolbarButtons)
{
    // Each row gives a type and windowed flag, then whether the Favorite, Delete and Windowed
    // buttons show. For example, type 2 windowed shows only Delete and also hides the close
    // button.
    const struct
    {
        unsigned type;
        bool windowed, favourite, remove, window;
    } cases[] = {
        {0, false, true, true, true},
        {1, false, false, false, true},
        {2, true, false, true, false},
        {3, false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        viewer->setType(c.type);
        viewer->setWindowed(c.windowed);
        EXPECT_EQ(viewer->toolbarButton(MVFaxViewerController::Favorite)->isVisible(), c.favourite);
        EXPECT_EQ(viewer->toolbarButton(MVFaxViewerController::Delete)->isVisible(), c.remove);
        EXPECT_EQ(viewer->toolbarButton(MVFaxViewerController::Windowed)->isVisible(), c.window);
        EXPECT_EQ(viewer->closeButton()->isVisible(), !c.windowed);
        // Whatever buttons a type hides, the first toolbar button keeps its x of 20.
        EXPECT_EQ(viewer->toolbarButton(0)->x(), 20);
    }
}

TEST_F(MVFaxViewerControllerTest, TheTransmissionReportIsTheOnlyPage)
{
    // With these arguments the three served pages come out as one 1728×2200 image. The page index
    // label hides because there is nothing to page through.
    ASSERT_TRUE(showDownloaded(3, 3));
    ASSERT_EQ(viewer->imageViewer()->images().size(), 1);
    EXPECT_EQ(viewer->imageViewer()->images().first().size(), QSize(1728, 2200));
    EXPECT_TRUE(viewer->imageViewer()->indexLabel()->isHidden());
}

TEST_F(MVFaxViewerControllerTest, PrintingGoesThroughATemporaryPDFThatIsRemoved)
{
    // Three and seven pages fall on either side of the five-page static limit, so printing is
    // checked in both loading modes.
    for (int pages : {3, 7}) {
        SCOPED_TRACE(pages);
        // The status is reset to unread each round, so marking as printed is seen afresh.
        fax->setStatus(ZTFaxModel::StatusUnread);
        ASSERT_TRUE(showDownloaded(pages));
        ZTPDFPrint print;
        startPrint(print);
        const QString temporary = viewer->printTemporaryPath();
        ASSERT_FALSE(temporary.isEmpty());
        // Masking out the group and other read/write bits must leave 0, so only the owner can read
        // or write the temporary PDF.
        EXPECT_EQ(QFileInfo(temporary).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
        ASSERT_TRUE(viewer->progressAlert()) << "the progress overlay covers the viewer while the PDF is made";
        // The overlay counts in percent, with a maximum of 100.
        EXPECT_EQ(viewer->progressAlert()->maxValue(), 100);
        // result stays -1 until the print callback runs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return print.result != -1; }, 20000));
        EXPECT_EQ(print.result, 1);
        // On completion the overlay is gone, the temporary file is deleted and the viewer no
        // longer reports its path.
        EXPECT_FALSE(viewer->progressAlert());
        EXPECT_FALSE(QFileInfo::exists(temporary));
        EXPECT_TRUE(viewer->printTemporaryPath().isEmpty());
        QPdfDocument printed;
        ASSERT_EQ(printed.load(print.path()), QPdfDocument::Error::None);
        EXPECT_EQ(printed.pageCount(), pages);
        // A received fax printed from the lists is marked printed, on the server and here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fax->status() == ZTFaxModel::StatusPrinted; }, 10000));
        // The key 12 is this fax's id; the server received the text "printed" for it.
        EXPECT_EQ(commands.statusTexts.value(12), QStringLiteral("printed"));
        EXPECT_EQ(outbox.find(12)->status, quint32(ZTFaxModel::StatusPrinted));
        // Cleared so the next round proves the command is sent again.
        commands.statusTexts.clear();
    }
}

TEST_F(MVFaxViewerControllerTest, StoppingThePrintOverlayEndsTheJobUnmarked)
{
    fax->setStatus(ZTFaxModel::StatusUnread);
    ASSERT_TRUE(showDownloaded(7));
    ZTPDFPrint print;
    startPrint(print);
    const QString temporary = viewer->printTemporaryPath();
    ASSERT_TRUE(viewer->progressAlert());
    // Stopping during PDF creation ends the job synchronously, so result is already 0 on the next
    // line.
    viewer->progressAlert()->stop();
    EXPECT_EQ(print.result, 0);
    EXPECT_FALSE(viewer->progressAlert());
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_TRUE(viewer->printTemporaryPath().isEmpty());
    // This gives any late status update time to arrive; none must, since the job was stopped.
    QTest::qWait(300);
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusUnread);
    EXPECT_FALSE(commands.statusTexts.contains(12));
    EXPECT_FALSE(QFileInfo::exists(print.path()));
}

// Whether the viewer's print has its PDF and is sending pages to the printer.
bool waitForPrintingPages(MVFaxViewerController *viewer)
{
    // Waits up to 20 s for the overlay title to change to the printing text, the stage after the
    // PDF is made. It returns false if that never happens.
    const QString printing = ZTLocalizedString(QStringLiteral("tips_printing"));
    return QTest::qWaitFor(
        [&] { return viewer->progressAlert() && viewer->progressAlert()->titleLabel()->text() == printing; }, 20000);
}

TEST_F(MVFaxViewerControllerTest, PagesArePrintedOffTheMainThreadUnderAStoppableOverlay)
{
    fax->setStatus(ZTFaxModel::StatusUnread);
    ASSERT_TRUE(showDownloaded(7));
    // High resolution makes each page slow enough to catch the overlay in its printing stage.
    ZTPDFPrint print(QPrinter::HighResolution); // pages that take a while
    startPrint(print);
    // The window keeps answering while the pages go out, the overlay counting them.
    ASSERT_TRUE(waitForPrintingPages(viewer));
    viewer->progressAlert()->stop();
    EXPECT_FALSE(viewer->progressAlert());
    // The printer is handed back once the worker let go of it, never before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return print.result != -1; }, 20000));
    EXPECT_EQ(print.result, 0);
    QTest::qWait(200);
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusUnread);
}

TEST_F(MVFaxViewerControllerTest, APrintAbandonedWithItsViewerStillHandsThePrinterBack)
{
    // Round one deletes the viewer while the PDF is being made, round two while pages print. In
    // both the callback must still report 0 and the temporary file must go.
    for (const bool whilePrinting : {false, true}) {
        SCOPED_TRACE(whilePrinting ? "while printing" : "while making the PDF");
        // The previous round deleted the viewer, so a new one is built and shown at the fixture's
        // size.
        if (!viewer) {
            viewer = KKMake<MVFaxViewerController>();
            viewer->resize(700, 600);
            viewer->show();
        }
        ASSERT_TRUE(showDownloaded(7));
        ZTPDFPrint print(QPrinter::HighResolution);
        startPrint(print);
        const QString temporary = viewer->printTemporaryPath();
        if (whilePrinting)
            ASSERT_TRUE(waitForPrintingPages(viewer));
        delete viewer;
        viewer = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return print.result != -1; }, 20000));
        EXPECT_EQ(print.result, 0);
        EXPECT_FALSE(QFileInfo::exists(temporary));
    }
}

TEST_F(MVFaxViewerControllerTest, PrintingElsewhereOrFailingDoesNotMarkTheFax)
{
    // With these arguments the print succeeds, yet the fax must stay unread.
    ASSERT_TRUE(showDownloaded(2, 1));
    fax->setStatus(ZTFaxModel::StatusUnread);
    ZTPDFPrint print;
    startPrint(print);
    ASSERT_TRUE(QTest::qWaitFor([&] { return print.result != -1; }, 20000));
    EXPECT_EQ(print.result, 1);
    QTest::qWait(200);
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusUnread);

    // A printer that cannot open its output fails, leaves no temporary file and says so.
    QPrinter broken;
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(print.out.filePath("missing/folder/printed.pdf"));
    // Type 0 is set so that the broken output, not the type, is what must keep the fax unmarked.
    viewer->setType(0);
    // The same ZTPDFPrint is reused, so its result is reset before the second job.
    print.result = -1;
    viewer->printToPrinter(&broken, [&](bool ok) { print.result = ok; });
    const QString temporary = viewer->printTemporaryPath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return print.result != -1; }, 20000));
    EXPECT_EQ(print.result, 0);
    EXPECT_FALSE(QFileInfo::exists(temporary));
    // Answers and removes the alert, leaving the alert centre empty for later tests.
    EXPECT_EQ(takeAlertText(), ZTLocalizedString("tips_unknown_error"));
    QTest::qWait(200);
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusUnread);
    EXPECT_FALSE(commands.statusTexts.contains(12));
}

TEST_F(MVFaxViewerControllerTest, SaveAsWritesAPDFOfEveryPageOrReportsFailure)
{
    // Two and six pages cover both the static and the dynamic loading modes.
    for (int pages : {2, 6}) {
        SCOPED_TRACE(pages);
        ASSERT_TRUE(showDownloaded(pages));
        QTemporaryDir out;
        int result = -1;
        viewer->saveAsFaxAtPath(out.filePath("fax.pdf"), [&](bool ok) { result = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 20000));
        EXPECT_EQ(result, 1);
        // On success a HUD is left on the viewer.
        EXPECT_TRUE(MVProgressHUD::HUDForView(viewer)) << "the success HUD";
        QPdfDocument saved;
        ASSERT_EQ(saved.load(out.filePath("fax.pdf")), QPdfDocument::Error::None);
        EXPECT_EQ(saved.pageCount(), pages);

        result = -1;
        // The folder does not exist, so the save fails, calls back with false and raises the
        // failure alert.
        viewer->saveAsFaxAtPath(out.filePath("missing/fax.pdf"), [&](bool ok) { result = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 20000));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(takeAlertText(), ZTLocalizedString("text_status_failed"));
    }
}

TEST_F(MVFaxViewerControllerTest, FreeClearsTheFaxAndLeavesTheErrorState)
{
    ASSERT_TRUE(showDownloaded(2));
    // After free() the label is empty and the error button shows, because there is no fax left to
    // display.
    viewer->free();
    EXPECT_EQ(viewer->fax(), nullptr);
    EXPECT_EQ(viewer->leftLabel()->text(), "");
    EXPECT_TRUE(viewer->errorButton()->isVisible());
}

} // namespace

namespace {

TEST_F(MVFaxViewerControllerTest, HistoryDeleteAsksOnASheetThenDeletesOrShowsTheServerError)
{
    ASSERT_TRUE(showDownloaded(2, 2));
    const QString question = ZTLocalizedString("tips_are_you_sure_to_delete_this_fax");

    // Cancel: nothing reaches the server.
    viewer->toolbarButton(MVFaxViewerController::Delete)->click();
    // Clicking Delete first raises the confirmation question in the alert centre.
    ASSERT_EQ(ZTAlertCenter::shared().topText(), question);
    ZTAlertCenter::shared().answerTop(false);
    QTest::qWait(200);
    // After a cancel the fax with id 12 is still in the outbox.
    EXPECT_TRUE(outbox.find(12));

    // OK: a HUD while the server deletes the fax for good.
    viewer->toolbarButton(MVFaxViewerController::Delete)->click();
    ASSERT_EQ(ZTAlertCenter::shared().topText(), question);
    ZTAlertCenter::shared().answerTop(true);
    // The HUD appears synchronously when the deletion is confirmed, before the server answers.
    EXPECT_TRUE(MVProgressHUD::HUDForView(viewer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outbox.find(12); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !MVProgressHUD::HUDForView(viewer); }, 10000));
    // A successful deletion leaves no alert behind.
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);

    // A server that cannot be reached: the session's error text is shown as it stands.
    device->setLocalPortBase(9); // nothing listens there
    viewer->toolbarButton(MVFaxViewerController::Delete)->click();
    ZTAlertCenter::shared().answerTop(true);
    // The failure comes back asynchronously as an alert, and its text is not the confirmation
    // question. No HUD remains.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ZTAlertCenter::shared().count() > 0; }, 10000));
    EXPECT_FALSE(ZTAlertCenter::shared().topText().isEmpty());
    EXPECT_NE(ZTAlertCenter::shared().topText(), question);
    EXPECT_FALSE(MVProgressHUD::HUDForView(viewer));
}

// name labels the test instance, type is passed to viewFax, and closes is whether the window
// should close after a permanent deletion.
struct HistoryWindowCase
{
    const char *name;
    unsigned type;
    bool closes;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const HistoryWindowCase &c, std::ostream *os) { *os << c.name; }

class MVFaxViewerWindowDeleteTest : public MVFaxViewerControllerTest,
                                    public ::testing::WithParamInterface<HistoryWindowCase>
{
};

// The server deleting the fax for good closes a history fax's window; other
// viewers of that fax stay (their lists take the fax away themselves).
TEST_P(MVFaxViewerWindowDeleteTest, APermanentDeletionClosesOnlyAHistoryWindow)
{
    const HistoryWindowCase &c = GetParam();
    files.setFile(kServerPath, viewerTestTIFF(2));
    auto *window = KKMake<MVFaxViewerWindowController>();
    QPointer<MVFaxViewerWindowController> alive(window);
    window->showWindow();
    window->viewFax(fax, 0, c.type);
    ZTObject::postNotificationName(kZTFaxDeletedPermanentlyNotification, QVariant::fromValue(fax));
    // Delivers the posted notification before the window's state is read.
    QCoreApplication::processEvents();
    // A window counts as closed whether it was deleted (the QPointer is null) or only hidden.
    const bool closed = !alive || alive->isHidden();
    EXPECT_EQ(closed, c.closes);
    // A window that is still alive is deleted here so it does not outlast the test.
    if (alive)
        delete alive.data();
}

const HistoryWindowCase kHistoryWindowCases[] = {
    {"HistoryFax", 2, true},
    {"ListFax", 0, false},
};

// Instances are named after each case's name field, giving Types/…/HistoryFax and Types/…/ListFax.
INSTANTIATE_TEST_SUITE_P(Types, MVFaxViewerWindowDeleteTest, ::testing::ValuesIn(kHistoryWindowCases),
                         [](const ::testing::TestParamInfo<HistoryWindowCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(MVFaxViewerControllerTest, AnotherFaxsDeletionLeavesTheHistoryWindowOpen)
{
    files.setFile(kServerPath, viewerTestTIFF(2));
    auto *window = KKMake<MVFaxViewerWindowController>();
    QPointer<MVFaxViewerWindowController> alive(window);
    window->showWindow();
    window->viewFax(fax, 0, 2);
    // The notification carries a different fax object, so the history window showing fax stays
    // open.
    ZTObject::postNotificationName(kZTFaxDeletedPermanentlyNotification, QVariant::fromValue(ZTFaxModel::inboxFax()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(alive->isVisible());
    delete alive.data();
}

TEST_F(MVFaxViewerControllerTest, AContactChangeRefillsTheInformationBar)
{
    ASSERT_TRUE(showDownloaded(2, 2));
    EXPECT_EQ(viewer->leftLabel()->text(), QStringLiteral("Office"));
    // What the bar shows changed behind it; a contacts notice makes it read again.
    const std::pair<QString, QString> notices[] = {{kZTUpdatedContactsNotification, QStringLiteral("Front office")},
                                                   {kZTRemovedContactsNotification, QStringLiteral("Back office")}};
    for (const auto &[notice, name] : notices) {
        SCOPED_TRACE(notice.toStdString());
        // Changing the receiver alone does not update the bar; only the contacts notification that
        // follows makes the label read it again.
        fax->setReceiver(name);
        ZTObject::postNotificationName(notice);
        QCoreApplication::processEvents();
        EXPECT_EQ(viewer->leftLabel()->text(), name);
    }
}

} // namespace

TEST_F(MVFaxViewerControllerTest, AReaderCanNameEveryControlOfTheViewer)
{
    ASSERT_TRUE(showDownloaded(2));
    // Returns a description of each control a screen reader could not name, under the root name
    // "viewer". They are joined into the failure message.
    const QStringList found = ZTReaderWalk::unnamedControls(QStringLiteral("viewer"), viewer);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    // The own-window button is named in the user's language, not by a built-in word.
    const QString windowed = ZTLocalizedString("action_open_in_window");
    bool named = false;
    // The check passes if any descendant widget has the localized "open in window" text as its
    // tooltip.
    for (QWidget *widget : viewer->findChildren<QWidget *>())
        named = named || widget->toolTip() == windowed;
    EXPECT_TRUE(named);
}
