/*
 * Tests MVSendFaxPageView, the compose window's strip of page tiles. It covers the pure tile
 * layout and converting batches of files into fax pages in order, with begin, per-file and end
 * reports. It also covers cancelling, password prompts for encrypted PDFs, the rules for moving
 * pages by drag, inserting and removing pages, the cover editor, tile clicks and menus, and
 * thumbnail fitting. A recorder delegate logs the strip's reports, and the fixture hosts the strip
 * in a shown 500 x 400 widget and dismisses any alerts a test leaves open.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Drop/ZTDraggingView.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Compose/Cover/ZTFaxCoverPanel.h"
#include "Compose/MVSendFaxPageAddCell.h"
#include "Compose/MVSendFaxPageCell.h"
#include "Compose/MVSendFaxPageView.h"
#include "Compose/MVSendFaxPageViewDelegate.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Page/ZTFaxPage.h"

#include "ZTComposeTestFiles.h"
#include "support/ZTTestWait.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes down every report of the strip in order.
class ZTStripRecorder : public MVSendFaxPageViewDelegate
{
public:
    void sendFaxPageViewBeginConvertFiles(MVSendFaxPageView *, const QList<QUrl> &urls) override
    {
        calls << QStringLiteral("begin %1").arg(urls.size());
    }
    void sendFaxPageViewConvertingFile(MVSendFaxPageView *, const QUrl &url, double progress) override
    {
        // Progress arrives repeatedly for each file, so a file is logged only when the URL
        // changes, giving one line per file.
        if (url != m_lastFile)
            calls << QStringLiteral("file ") + url.fileName();
        m_lastFile = url;
        EXPECT_GE(progress, 0.0);
        EXPECT_LE(progress, 1.0);
    }
    void sendFaxPageViewDidEndConvertFiles(MVSendFaxPageView *, const QList<QUrl> &urls) override
    {
        calls << QStringLiteral("end %1").arg(urls.size());
    }
    void sendFaxPageViewRedrawFaxCover(MVSendFaxPageView *, const ZTFaxPagePtr &) override
    {
        calls << QStringLiteral("redraw cover");
    }
    QStringList calls;

private:
    QUrl m_lastFile;
};

class MVSendFaxPageViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(500, 400);
        strip = KKMake<MVSendFaxPageView>(&host);
        strip->setGeometry(0, 0, 500, 400);
        strip->setDelegate(&recorder);
        host.show();
    }
    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
    }

    // Tells whether the last report closed a batch; QList::last needs at least one recorded call.
    bool ended() const { return recorder.calls.last().startsWith(QStringLiteral("end")); }
    QUrl file(const QString &path) const { return QUrl::fromLocalFile(path); }

    template <class T>
    static T *openSheet()
    {
        // Only a visible sheet that has not ended counts, so a finished sheet still lingering as a
        // top-level widget is ignored.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *sheet = qobject_cast<T *>(widget); sheet && sheet->isVisible() && !sheet->isEnded())
                return sheet;
        return nullptr;
    }

    // The files written here are removed together with the temporary folder when the fixture ends.
    QTemporaryDir folder;
    ZTStripRecorder recorder;
    // host is declared after recorder, so it is destroyed first and takes the strip with it before
    // the delegate the strip reports to goes away.
    QWidget host;
    MVSendFaxPageView *strip = nullptr;
};

TEST(MVSendFaxPageViewLayoutTest, ItemsFillRowsLeftToRight)
{
    struct Case
    {
        qsizetype count;
        int width;
        QList<QPoint> origins;
        int height;
    } cases[] = {
        {1, 500, {{20, 15}}, 130},
        // 460 usable points hold four 80-point tiles with 10 between them.
        {5, 440, {{20, 15}, {110, 15}, {200, 15}, {290, 15}, {20, 125}}, 240},
        // A strip narrower than one tile still shows one per row.
        {2, 50, {{20, 15}, {20, 125}}, 240},
    };
    for (const Case &c : cases) {
        const QList<QRect> frames = MVSendFaxPageView::itemFrames(c.count, c.width);
        QList<QPoint> origins;
        for (const QRect &frame : frames) {
            origins << frame.topLeft();
            // Tiles are 80 x 100, start at (20, 15) and step 90 across and 110 down. Two rows
            // therefore need 15 + 100 + 10 + 100 + 15 = 240, and one row needs 130.
            EXPECT_EQ(frame.size(), QSize(80, 100));
        }
        EXPECT_EQ(origins, c.origins);
        EXPECT_EQ(MVSendFaxPageView::contentHeight(c.count, c.width), c.height);
    }
}

TEST_F(MVSendFaxPageViewTest, AnEmptyBatchBeginsAndEndsAtOnce)
{
    // An empty batch reports its begin and end right away, inside the call.
    strip->convertFiles({});
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("begin 0"), QStringLiteral("end 0")}));
}

TEST_F(MVSendFaxPageViewTest, FilesConvertOneAfterTheOtherInOrder)
{
    const QString picture = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("one.png"));
    const QString text = ZTComposeTestFiles::writeText(folder.path(), QStringLiteral("three.txt"), "Hello\nfax\n");
    QDir(folder.path()).mkdir(QStringLiteral("two"));
    const QString unknown = ZTComposeTestFiles::writeText(folder.path(), QStringLiteral("four.doc"), "not a fax");
    strip->convertFiles({file(picture), file(QDir(folder.path()).filePath(QStringLiteral("two"))), file(text),
                         file(unknown)});
    // Conversion finishes later, so the test polls for the end report for up to 20 seconds and
    // prints the log on failure.
    ASSERT_TRUE(ZTWaitUntil([&] { return ended(); }, 20000)) << recorder.calls.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("begin 4"), QStringLiteral("file one.png"),
                                           QStringLiteral("file two"), QStringLiteral("file three.txt"),
                                           QStringLiteral("file four.doc"), QStringLiteral("end 4")}));
    // Every file is reported in order, including the folder and the unknown .doc, but only the
    // picture and the text yield pages.
    ASSERT_EQ(strip->faxPages().size(), 2) << "one page of the picture, one of the text";
    EXPECT_FALSE(strip->isConverting());
    EXPECT_TRUE(strip->convertingFileUrls().isEmpty());
    ASSERT_TRUE(strip->cellAtIndex(1));
    EXPECT_EQ(strip->cellAtIndex(1)->faxPage(), strip->faxPages()[1]);
    // The add tile follows the last page.
    EXPECT_EQ(strip->addCell()->geometry().topLeft(), QPoint(200, 15));
}

TEST_F(MVSendFaxPageViewTest, CancellingStopsTheBatchWithoutAnEnd)
{
    const QString pdf = ZTComposeTestFiles::writePDF(folder.path(), QStringLiteral("long.pdf"), 6);
    const QString picture = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("after.png"));
    strip->convertFiles({file(pdf), file(picture)});
    // The six-page PDF keeps the batch busy long enough to cancel it while it runs.
    EXPECT_TRUE(strip->isConverting());
    strip->cancelAllTask();
    EXPECT_FALSE(strip->isConverting());
    // Waiting 300 ms gives any leftover work a chance to report; no end arrives and no page is
    // added.
    QTest::qWait(300);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(strip->faxPages().isEmpty());
}

TEST_F(MVSendFaxPageViewTest, AnEncryptedPDFAsksForItsPasswordUntilRightOrSkipped)
{
    const QString locked =
        ZTComposeTestFiles::writeEncryptedPDF(folder.path(), QStringLiteral("locked.pdf"), 2, QStringLiteral("s3cret"));
    // An empty path means the encrypted file could not be written, and the test is skipped.
    if (locked.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString picture = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("next.png"));
    strip->convertFiles({file(locked), file(picture)});
    MVTextInputPanel *sheet = nullptr;
    ASSERT_TRUE(ZTWaitUntil([&] { return (sheet = openSheet<MVTextInputPanel>()) != nullptr; }, 5000));
    MVTextInputViewController *input = sheet->textInputViewController();
    EXPECT_TRUE(input->titleLabel()->text().contains(QStringLiteral("locked.pdf")))
        << "with two files the title names the file";

    input->textField()->setText(QStringLiteral("wrong"));
    // A wrong password shows an error and keeps the sheet open, and no file progress is reported
    // while the batch waits.
    input->confirmButtonClick();
    EXPECT_FALSE(input->errorMessageLabel()->text().isEmpty());
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("begin 2")}) << "the batch waits";

    input->textField()->setText(QStringLiteral("s3cret"));
    input->confirmButtonClick();
    ASSERT_TRUE(ZTWaitUntil([&] { return ended(); }, 20000)) << recorder.calls.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("begin 2"), QStringLiteral("file locked.pdf"),
                                           QStringLiteral("file next.png"), QStringLiteral("end 2")}));
    // The PDF gives two pages and the picture one.
    EXPECT_EQ(strip->faxPages().size(), 3);

    // Skipping the only file of a batch ends it at once, without pages.
    recorder.calls.clear();
    strip->convertFiles({file(locked)});
    ASSERT_TRUE(ZTWaitUntil([&] { return (sheet = openSheet<MVTextInputPanel>()) != nullptr; }, 5000));
    // Cancelling the sheet skips the file.
    sheet->textInputViewController()->cancelButtonClick();
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("begin 1"), QStringLiteral("end 1")}));
    EXPECT_EQ(strip->faxPages().size(), 3);
}

TEST_F(MVSendFaxPageViewTest, DragsAndDropsFollowTheCoverAndAddTileRules)
{
    const ZTFaxPagePtr cover = ZTFaxPage::create();
    cover->setIsFaxCover(true);
    QList<ZTFaxPagePtr> pages{cover, ZTFaxPage::create(), ZTFaxPage::create(), ZTFaxPage::create()};
    struct Case
    {
        qsizetype from, to;
        bool accepted;
        QList<int> order; // indices into `pages` afterwards
    } cases[] = {
        {0, 2, false, {0, 1, 2, 3}}, // the cover stays first
        {2, 0, false, {0, 1, 2, 3}}, // nothing goes before it
        {4, 1, false, {0, 1, 2, 3}}, // the add tile is no page
        {2, 2, false, {0, 1, 2, 3}},
        {2, 5, false, {0, 1, 2, 3}},
        {1, 4, true, {0, 2, 3, 1}},  // on the add tile: to the end
        {3, 1, true, {0, 3, 1, 2}},  // a page moves to the place dropped on
    };
    // Index 0 is the cover and index 4 is the add tile after the three pages. A drop on the add
    // tile moves the page to the end, so 1 -> 4 gives 0, 2, 3, 1, and 3 -> 1 puts page 3 at index
    // 1, giving 0, 3, 1, 2. A move onto itself or past the add tile is refused.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Every case starts from the same list, so a refused case must leave it unchanged.
        strip->setFaxPages(pages);
        EXPECT_EQ(strip->acceptDrop(c.from, c.to), c.accepted);
        QList<ZTFaxPagePtr> expected;
        for (int i : c.order)
            expected << pages[i];
        EXPECT_EQ(strip->faxPages(), expected);
    }
}

TEST_F(MVSendFaxPageViewTest, APageDraggedFromAnotherStripMovesNothingHere)
{
    const QList<ZTFaxPagePtr> pages{ZTFaxPage::create(), ZTFaxPage::create(), ZTFaxPage::create()};
    strip->setFaxPages(pages);
    // What another compose window's strip puts on its drags: its own index.
    QMimeData mime;
    mime.setData(kMVSendFaxPageViewPasteboardType, QByteArray::number(2));
    QWidget *target = strip->collectionView();
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A drag of the strip's own type naming index 2, but not started in this strip, is refused at
    // enter and again at drop.
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_FALSE(drop.isAccepted());
    // Lets any queued work from the drop run before the pages are compared.
    QTest::qWait(0);
    EXPECT_EQ(strip->faxPages(), pages);
}

TEST_F(MVSendFaxPageViewTest, InsertionsReloadsAndRemovalsStayInRange)
{
    const ZTFaxPagePtr first = ZTFaxPage::create();
    const ZTFaxPagePtr second = ZTFaxPage::create();
    strip->insertFaxPages({first}, 0);
    // Index 99 is past the end, so the page is appended.
    strip->insertFaxPages({second}, 99);
    EXPECT_EQ(strip->faxPages(), (QList<ZTFaxPagePtr>{first, second}));
    strip->reloadThumbnailAtIndex(2); // the add tile is never reloaded this way
    strip->reloadThumbnailAtIndex(-1);
    // Removing a page that is not in the strip changes nothing.
    strip->removeFaxPage(ZTFaxPage::create());
    EXPECT_EQ(strip->faxPages().size(), 2);
    strip->removeFaxPage(first);
    EXPECT_EQ(strip->faxPages(), QList<ZTFaxPagePtr>{second});
    EXPECT_FALSE(strip->hasFaxCover());
}

TEST_F(MVSendFaxPageViewTest, TheCoverPageIsOfferedAgainAfterItWasRemoved)
{
    strip->addCoverPage();
    ZTFaxCoverPanel *sheet = openSheet<ZTFaxCoverPanel>();
    ASSERT_TRUE(sheet);
    // The editor works on the page that lastFaxCover returns, before that page is in the strip.
    const ZTFaxPagePtr cover = strip->lastFaxCover();
    ASSERT_TRUE(cover);
    EXPECT_EQ(sheet->viewController()->faxPage(), cover);
    sheet->viewController()->cancel();
    EXPECT_TRUE(strip->faxPages().isEmpty()) << "a cancelled editor adds nothing";

    strip->addCoverPage();
    sheet = openSheet<ZTFaxCoverPanel>();
    ASSERT_TRUE(sheet);
    sheet->viewController()->ok();
    // Confirming adds the cover later, so the test waits up to 10 seconds for it to appear first
    // in the list.
    ASSERT_TRUE(ZTWaitUntil([&] { return strip->hasFaxCover(); }, 10000));
    EXPECT_EQ(strip->faxPages().first(), cover);

    strip->addCoverPage(); // one cover page at most
    EXPECT_FALSE(openSheet<ZTFaxCoverPanel>());

    // Editing the cover reports it for redrawing.
    strip->editCoverPage(cover);
    sheet = openSheet<ZTFaxCoverPanel>();
    ASSERT_TRUE(sheet);
    sheet->viewController()->ok();
    ASSERT_TRUE(ZTWaitUntil([&] { return recorder.calls.contains(QStringLiteral("redraw cover")); }, 10000));

    strip->removeFaxPage(cover);
    strip->addCoverPage();
    sheet = openSheet<ZTFaxCoverPanel>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->viewController()->faxPage(), cover) << "the same page object as before";
}

TEST_F(MVSendFaxPageViewTest, TilesReportTheirClicksAndMenus)
{
    struct Clicks : MVSendFaxPageViewDelegate
    {
        void sendFaxPageCellPreview(MVSendFaxPageCell *, const ZTFaxPagePtr &) override { calls << "preview"; }
        void sendFaxPageCellEdit(MVSendFaxPageCell *, const ZTFaxPagePtr &) override { calls << "edit"; }
        void sendFaxPageCellRemove(MVSendFaxPageCell *, const ZTFaxPagePtr &) override { calls << "remove"; }
        void sendFaxPageAddCellDidClick(MVSendFaxPageAddCell *) override { calls << "add"; }
        QStringList calls;
    } clicks;
    // The local delegate replaces the recorder for this test and is swapped back at the end,
    // before it goes out of scope.
    strip->setDelegate(&clicks);
    strip->insertFaxPages({ZTFaxPage::create()}, 0);
    MVSendFaxPageCell *cell = strip->cellAtIndex(0);
    ASSERT_TRUE(cell);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(40, 50));
    // Pressing, dragging and releasing does not preview.
    cell->beginDrag = [](MVSendFaxPageCell *) { return false; };
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(40, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 90), cell->mapToGlobal(QPointF(70, 90)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &move);
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(70, 90));
    // Releasing outside the tile does not preview either.
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(200, 50));
    QMenu *menu = cell->makeMoreMenu();
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            action->trigger();
    QTest::mouseClick(strip->addCell()->dragView(), Qt::LeftButton, {}, QPoint(40, 50));
    // The first preview comes from the plain click, and the press-drag-release and the release
    // outside add none. The second preview, edit and remove therefore come from the menu's actions
    // in order, and add comes from the add tile.
    EXPECT_EQ(clicks.calls, (QStringList{"preview", "preview", "edit", "remove", "add"}));
    // The test deletes the menu it asked the cell to build.
    delete menu;
    strip->setDelegate(&recorder);
}

} // namespace

TEST_F(MVSendFaxPageViewTest, ATileFitsItsPageOnceAndAgainWhenThePageChanges)
{
    const QImage picture(ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("plan.png")));
    const ZTFaxPagePtr page = ZTFaxPageConverter::faxPageWithResource(ZTImage(picture));
    // The page is made straight from the image, without the strip, and must have a thumbnail for
    // the fitting checks to mean anything.
    ASSERT_TRUE(page && !page->thumbnail().isNull());
    auto *cell = KKMake<MVSendFaxPageCell>(&host);
    cell->setFaxPage(page);
    const auto *shown = cell->findChild<QLabel *>();
    ASSERT_NE(shown, nullptr);
    // Fitted to the tile before it shows...
    const QPixmap given = shown->pixmap();
    ASSERT_FALSE(given.isNull());
    EXPECT_TRUE(QRect(QPoint(), shown->size()).contains(QRect(QPoint(), given.size())));
    // Fitting keeps the aspect ratio: the pixmap fits inside the label and fills it along at least
    // one side.
    EXPECT_TRUE(given.width() == shown->width() || given.height() == shown->height());
    // ...and not again when it shows at that size or is given the page again.
    cell->show();
    cell->setFaxPage(page);
    // An unchanged cache key shows the pixmap was not rebuilt.
    EXPECT_EQ(shown->pixmap().cacheKey(), given.cacheKey());
    // A page rendered anew shows anew.
    page->syncThreadBinary();
    // After syncThreadBinary, setting the same page object again yields a new pixmap.
    cell->setFaxPage(page);
    EXPECT_NE(shown->pixmap().cacheKey(), given.cacheKey());
    // A tile of another size fits it again.
    cell->resize(MVSendFaxPageCell::kWidth * 2, MVSendFaxPageCell::kHeight * 2);
    // Doubling the tile's size refits the image into a wider pixmap.
    EXPECT_GT(shown->pixmap().width(), given.width());
    delete cell;
}
