/*
 * Tests the page strip of the older compose window. Files are converted into pages through its
 * progress overlay, and the guide and add tile are checked. Also covered: password prompts for
 * encrypted PDFs, cancelling a batch, and drag reordering under the cover page rules. The rest
 * concerns the cover check box, adjusting every page at once, stopping a darkness batch part way,
 * saving and loading a draft, and opening the right editor. Waits poll the controller's progress
 * view and busy state, because conversion and rendering finish asynchronously.
 */
#include "ZTOlderComposeFixture.h"

#include "Base/Alert/ZTEditTextPanel.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Guide/ZTGuideView.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTLabel.h"
#include "Compose/Older/ZTFaxPageAddItem.h"
#include "Compose/Older/ZTFaxPageCollectionView.h"
#include "Compose/Older/ZTFaxPageItem.h"
#include "Model/Draft/ZTFaxDraft.h"
#include <QGraphicsView> // before the editor, which holds a view by pointer

#include "PageEditor/ZTFaxPageViewCtrl.h"

#include "UI/Compose/ZTComposeTestFiles.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstring>

namespace {

class ZTOlderPagesTest : public ZTOlderComposeTest
{
protected:
    // Converts the files and waits for the batch to end.
    bool convert(const QStringList &paths, qsizetype expectedPages)
    {
        // Each path becomes a file URL, as a dropped file would arrive.
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        vc->convertFiles(urls);
        // Gives the batch up to 30 seconds. It counts as finished only when the overlay is gone
        // and the page count has reached the expected number.
        return ZTWaitUntil([&] { return !vc->progressView() && vc->faxPages().size() == expectedPages; }, 30000);
    }
    // Null for the trailing add tile, which is not a page item.
    ZTFaxPageItem *itemAt(int index) const { return qobject_cast<ZTFaxPageItem *>(vc->pageView()->itemAtIndex(index)); }

    // A fresh temporary folder for each test's generated files.
    QTemporaryDir folder;
};

TEST_F(ZTOlderPagesTest, AnEmptyListShowsTheAddTileAndTheGuide)
{
    ASSERT_EQ(vc->pageView()->items().size(), 1);
    EXPECT_TRUE(qobject_cast<ZTFaxPageAddItem *>(vc->pageView()->itemAtIndex(0)));
    EXPECT_TRUE(vc->guideView()->isVisible());
    // With no pages the guide points at the add tile, the only item left.
    EXPECT_EQ(vc->guideView()->targetView(), vc->pageView()->itemAtIndex(0));
}

TEST_F(ZTOlderPagesTest, DocumentsOfEveryKindBecomePagesInTheirOrder)
{
    const QString pdf = ZTComposeTestFiles::writePDF(folder.path(), QStringLiteral("order.pdf"), 2);
    const QString picture = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("scan.PNG"));
    const QString text = ZTComposeTestFiles::writeText(folder.path(), QStringLiteral("note.txt"), "Hello\nfax\n");
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("gone.pdf"));
    const QString other = ZTComposeTestFiles::writeText(folder.path(), QStringLiteral("sheet.xyz"), "1,2");
    // The missing file and the unknown extension give no pages. The two-page PDF, the picture and
    // the text give 2 + 1 + 1 = 4, in the order the files were given. The upper-case extension is
    // still taken as a picture.
    ASSERT_TRUE(convert({pdf, missing, picture, other, text}, 4));
    EXPECT_FALSE(vc->guideView()->isVisible());
    EXPECT_FALSE(vc->isBusy());
    // Four page items plus the add tile.
    ASSERT_EQ(vc->pageView()->items().size(), 5);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(itemAt(i));
        EXPECT_EQ(itemAt(i)->faxPage(), vc->faxPages()[i]);
        EXPECT_FALSE(vc->faxPages()[i]->imageData().isEmpty());
        EXPECT_FALSE(itemAt(i)->thumbImageView()->pixmap().isNull());
    }
    // The picture is a page of its own, after the PDF's two.
    EXPECT_GT(vc->faxPages()[2]->size().width(), 0);
}

TEST_F(ZTOlderPagesTest, FilesGivingNoPagesLeaveTheGuide)
{
    const QString other = ZTComposeTestFiles::writeText(folder.path(), QStringLiteral("sheet.xyz"), "1,2");
    vc->convertFiles({QUrl::fromLocalFile(other)});
    ASSERT_TRUE(ZTWaitUntil([&] { return !vc->progressView(); }, 10000));
    EXPECT_TRUE(vc->faxPages().isEmpty());
    EXPECT_TRUE(vc->guideView()->isVisible());
}

TEST_F(ZTOlderPagesTest, AnEncryptedPDFAsksForItsPasswordAndCanBeSkipped)
{
    const QString locked = ZTComposeTestFiles::writeEncryptedPDF(folder.path(), QStringLiteral("locked.pdf"), 1,
                                                                 QStringLiteral("s3cret"));
    // The encrypted file could not be produced on this machine, so the test is skipped.
    if (locked.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString first = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("a.png"));
    const QString third = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("c.png"));
    vc->convertFiles({QUrl::fromLocalFile(first), QUrl::fromLocalFile(locked), QUrl::fromLocalFile(third)});
    ZTEditTextPanel *panel = nullptr;
    ASSERT_TRUE(ZTWaitUntil([&] { return (panel = qobject_cast<ZTEditTextPanel *>(ZTAlertCenter::shared().top())); },
                            20000));
    EXPECT_EQ(panel->titleLabel()->text(), QStringLiteral("locked.pdf"));
    panel->editTextField()->setText(QStringLiteral("wrong"));
    // A wrong password leaves the panel on top, asking again.
    panel->okButtonClicked();
    EXPECT_EQ(ZTAlertCenter::shared().top(), panel) << "a wrong password keeps the panel";
    // Cancelling skips only the locked file, so the two pictures still give two pages.
    panel->cancelButtonClicked(); // skip
    ASSERT_TRUE(ZTWaitUntil([&] { return !vc->progressView(); }, 20000));
    EXPECT_EQ(vc->faxPages().size(), 2);

    vc->convertFiles({QUrl::fromLocalFile(locked)});
    ASSERT_TRUE(ZTWaitUntil([&] { return (panel = qobject_cast<ZTEditTextPanel *>(ZTAlertCenter::shared().top())); },
                            20000));
    panel->editTextField()->setText(QStringLiteral("s3cret"));
    panel->okButtonClicked();
    // With the right password the locked file's one page joins the two already there.
    ASSERT_TRUE(ZTWaitUntil([&] { return !vc->progressView() && vc->faxPages().size() == 3; }, 20000));
}

TEST_F(ZTOlderPagesTest, CancellingTheOverlayStopsTheBatch)
{
    const QString pdf = ZTComposeTestFiles::writePDF(folder.path(), QStringLiteral("long.pdf"), 12);
    const QString picture = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("after.png"));
    vc->convertFiles({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(picture)});
    // The overlay already exists when the conversion call returns, so it can be cancelled at once.
    ASSERT_TRUE(vc->progressView());
    ZTClickButton(vc->progressView()->cancelButton());
    QTest::qWait(300);
    // The whole batch is dropped: neither the PDF's pages nor the picture after it are kept.
    EXPECT_TRUE(vc->faxPages().isEmpty());
    EXPECT_FALSE(vc->isBusy());
}

TEST_F(ZTOlderPagesTest, ReorderingFollowsTheCoverRules)
{
    struct Case
    {
        const char *name;
        bool cover;
        qsizetype from, to;
        bool accepted;
        // Indices are positions in the starting list of three, whose add tile sits at index 3.
        // "move forward" takes page 0 to index 2, giving {1, 2, 0}. Dropping on the add tile at 3
        // gives the same result, and 4 is out of range.
        QList<int> order; // the pages by their first order
    } cases[] = {
        {"move forward", false, 0, 2, true, {1, 2, 0}},
        {"move back", false, 2, 0, true, {2, 0, 1}},
        {"onto the add tile", false, 0, 3, true, {1, 2, 0}},
        {"onto itself", false, 1, 1, false, {0, 1, 2}},
        {"the add tile", false, 3, 0, false, {0, 1, 2}},
        {"beyond", false, 0, 4, false, {0, 1, 2}},
        {"before the cover", true, 2, 0, false, {0, 1, 2}},
        {"the cover itself", true, 0, 2, false, {0, 1, 2}},
        {"after the cover", true, 2, 1, true, {0, 2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<ZTFaxPagePtr> pages{c.cover ? ZTFaxPage::faxCover() : blankPage(), blankPage(), blankPage()};
        // The list is emptied directly and refilled, so each case starts from the same three
        // pages.
        vc->faxPages().clear();
        vc->insertFaxPages(pages, 0);
        // Only the three pages can be dragged, and a cover in first place cannot.
        EXPECT_EQ(vc->canDragItemAtIndex(c.from), c.from < 3 && !(c.cover && c.from == 0));
        EXPECT_EQ(vc->acceptDrop(c.from, c.to), c.accepted);
        QList<ZTFaxPagePtr> expected;
        for (int i : c.order)
            expected << pages[i];
        EXPECT_EQ(vc->faxPages(), expected);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(itemAt(i)->faxPage(), expected[i]) << "the collection shows the list's order";
    }
}

TEST_F(ZTOlderPagesTest, APageDraggedFromAnotherWindowMovesNothingHere)
{
    addPages(3);
    const QList<ZTFaxPagePtr> before = vc->faxPages();
    // Another compose window's collection puts its own index on its drags.
    QMimeData foreign;
    // The payload is an index into another collection, so this window must not act on it.
    foreign.setData(ZTFaxPageCollectionView::kPasteboardType, "2");
    QDragEnterEvent enter(QPoint(15, 15), Qt::MoveAction, &foreign, Qt::LeftButton, {});
    QDropEvent drop(QPointF(15, 15), Qt::MoveAction, &foreign, Qt::LeftButton, {});
    // A drag enter event is also a drop event, so both can be sent and checked in one loop.
    for (QDropEvent *event : {static_cast<QDropEvent *>(&enter), &drop}) {
        QCoreApplication::sendEvent(vc->pageView()->documentView(), event);
        EXPECT_FALSE(event->isAccepted()) << event->type();
    }
    QTest::qWait(0);
    EXPECT_EQ(vc->faxPages(), before);
}

TEST_F(ZTOlderPagesTest, TheCoverCheckBoxFollowsTheCoverPage)
{
    addPages(1);
    QCheckBox *check = vc->coverPageButton();
    check->click(); // on: the cover editor opens
    ASSERT_TRUE(ZTAlertCenter::shared().top());
    // Answering the cover editor with false cancels it, so the box turns back off and no cover is
    // added.
    ZTAlertCenter::shared().answerTop(false);
    EXPECT_FALSE(check->isChecked()) << "cancelled editor";
    EXPECT_FALSE(vc->hasFaxCover());

    check->click();
    ZTAlertCenter::shared().answerTop(true);
    // The cover is added asynchronously once the editor is accepted.
    ASSERT_TRUE(ZTWaitUntil([&] { return vc->hasFaxCover(); }, 5000));
    EXPECT_TRUE(check->isChecked());
    const ZTFaxPagePtr cover = vc->faxPages().first();
    // The added cover stays remembered as the last cover.
    EXPECT_EQ(cover, vc->lastFaxCover());

    check->click(); // off removes it
    EXPECT_FALSE(vc->hasFaxCover());
    // Unchecking removes the cover and leaves the one ordinary page.
    EXPECT_EQ(vc->faxPages().size(), 1);
    check->click();
    ZTAlertCenter::shared().answerTop(true);
    ASSERT_TRUE(ZTWaitUntil([&] { return vc->hasFaxCover(); }, 5000));
    EXPECT_EQ(vc->faxPages().first(), cover) << "the same cover with its entries comes back";

    // Deleting the cover from its item's menu switches the box off.
    std::unique_ptr<QMenu> menu(itemAt(0)->makeMoreMenu());
    menu->findChild<QAction *>(QStringLiteral("deleteItem"))->trigger();
    EXPECT_FALSE(vc->hasFaxCover());
    EXPECT_FALSE(check->isChecked());
}

TEST_F(ZTOlderPagesTest, AdjustingAllPagesNeedsTwoPages)
{
    addPages(1);
    vc->faxPages().first()->setBinaryType(ZTBinaryType::TextPriority);
    ZTFaxPagePtr model = blankPage();
    model->setBinaryType(ZTBinaryType::PhotoPriority);
    // With a single page nothing is adjusted: no progress overlay and no change of type.
    vc->applyAdjustToAllPages(model);
    EXPECT_FALSE(vc->progressView());
    EXPECT_EQ(vc->faxPages().first()->binaryType(), ZTBinaryType::TextPriority);

    addPages(2);
    // With three pages a batch runs, and every page takes the model's type.
    vc->applyAdjustToAllPages(model);
    ASSERT_TRUE(ZTWaitUntil([&] { return !vc->progressView(); }, 20000));
    for (const ZTFaxPagePtr &page : vc->faxPages())
        EXPECT_EQ(page->binaryType(), ZTBinaryType::PhotoPriority);
}

TEST_F(ZTOlderPagesTest, StoppingDarknessForAllPagesHoldsTheWindowUntilThePageInHandIsDone)
{
    // Pages of a gray picture, whose thumbnails change with the darkness.
    QImage gray(400, 300, QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y)
        std::memset(gray.scanLine(y), y * 255 / gray.height(), size_t(gray.width()));
    QList<ZTFaxPagePtr> pictures;
    for (int i = 0; i < 24; ++i) {
        ZTFaxPagePtr picture = ZTFaxPage::create();
        ZTFaxContentPtr content = ZTFaxContent::contentWithResource(ZTImage(gray), false, true);
        content->setFrame(QRectF(0, 0, 1728, 1296));
        content->resize(QSizeF(1728, 1296));
        picture->addContent(content);
        picture->syncThreadBinary();
        pictures << picture;
    }
    vc->insertFaxPages(pictures, 0);
    const QList<ZTFaxPagePtr> pages = vc->faxPages();
    QList<QImage> shownBefore;
    for (int i = 0; i < pages.size(); ++i)
        shownBefore << itemAt(i)->thumbImageView()->pixmap().toImage();
    ZTFaxPagePtr model = pages[0]->copy();
    model->setBinaryType(ZTBinaryType::InkSaving);
    model->resetContrastValue(0.9, ZTBinaryType::InkSaving);
    QWidget *host = window->view();
    vc->applyAdjustToAllPages(model);
    ASSERT_TRUE(vc->progressView());
    // Waits until the progress reads at least 1 and then stops, so the batch ends before the last
    // of the 24 pages.
    ASSERT_TRUE(ZTWaitUntil([&] { return vc->progressView() && vc->progressView()->currentValue() >= 1; }, 20000));
    vc->progressView()->stop();
    // The page in hand is still rendering: the window stays covered until it
    // is done, so the page editor's Done cannot render it at the same time.
    EXPECT_TRUE(MVProgressHUD::HUDForView(host));
    ASSERT_TRUE(ZTWaitUntil([&] { return !MVProgressHUD::HUDForView(host); }, 20000));
    // Lets the pool's render tasks and the queued thumbnail updates finish before the strip is
    // read.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    EXPECT_FALSE(vc->progressView());
    qsizetype changed = 0;
    for (int i = 0; i < pages.size(); ++i) {
        // Only the pages the batch reached have the new type.
        if (pages[i]->binaryType() != ZTBinaryType::InkSaving)
            continue;
        ++changed;
        // The strip shows the page as it is now, not as it was.
        const qsizetype index = vc->faxPages().indexOf(pages[i]);
        EXPECT_NE(itemAt(int(index))->thumbImageView()->pixmap().toImage(), shownBefore[i]) << i;
    }
    EXPECT_GE(changed, 1);
    // At least one page changed and fewer than all 24, which proves the stop took effect.
    EXPECT_LT(changed, pages.size()) << "stopped before the last page";
}

TEST_F(ZTOlderPagesTest, ADraftComesBackWholeAndReplacesTheScreen)
{
    addPages(2);
    setRows({"111", "222"});
    vc->testSaveTheDraft();
    // Saving runs in the background, so the test waits for the overlay and the busy state to
    // clear.
    ASSERT_TRUE(ZTWaitUntil([&] { return !vc->progressView() && !vc->isBusy(); }, 20000));
    ASSERT_TRUE(ZTFaxDraft::hasDraft());

    vc->faxPages().clear();
    setRows({"999"});
    // The screen is changed before loading, so the test can tell that the draft replaces it rather
    // than merging with it.
    vc->testLoadDraft();
    ASSERT_TRUE(ZTWaitUntil([&] { return !vc->progressView() && !vc->isBusy(); }, 20000));
    // Two pages and the two saved rows come back, and the single changed row is gone.
    EXPECT_EQ(vc->faxPages().size(), 2);
    ASSERT_EQ(vc->recipientList().size(), 2);
    EXPECT_EQ(vc->recipientList()[1]->fax(), QStringLiteral("222"));
    EXPECT_FALSE(vc->guideView()->isVisible());
    EXPECT_FALSE(vc->coverPageButton()->isChecked());
}

} // namespace

namespace {

TEST_F(ZTOlderPagesTest, EditingAPageOpensTheEditorOfItsKind)
{
    // A cover page followed by an ordinary page.
    vc->insertFaxPages({ZTFaxPage::faxCover(), blankPage()}, 0);
    // The cover page: the cover editor sheet.
    vc->editFaxPageAtIndex(0);
    ASSERT_TRUE(ZTAlertCenter::shared().top());
    ZTAlertCenter::shared().answerTop(false);
    // An index past the end opens nothing, so the window still holds only the compose screen.
    vc->editFaxPageAtIndex(5); // no such page
    EXPECT_EQ(window->viewControllers().size(), 1);

    // Another page: the page editor over the compose screen, on a copy.
    std::unique_ptr<QMenu> menu(itemAt(1)->makeMoreMenu());
    menu->findChild<QAction *>(QStringLiteral("editItem"))->trigger();
    auto *editor = qobject_cast<ZTFaxPageViewCtrl *>(window->topViewController());
    ASSERT_TRUE(editor);
    // The editor keeps the strip's page as its original and edits a different page object.
    EXPECT_EQ(editor->originalFaxPage(), vc->faxPages()[1]);
    EXPECT_NE(editor->faxPage(), vc->faxPages()[1]);
    EXPECT_EQ(editor->delegate(), static_cast<ZTFaxPageViewCtrlDelegate *>(vc));
    // Through its delegate role the compose controller hands the editor every page, here two.
    EXPECT_EQ(static_cast<ZTFaxPageViewCtrlDelegate *>(vc)->allFaxPagesWithFaxPageViewCtrl(editor).size(), 2);
    editor->done();
    // Done removes the editor, leaving the compose screen alone on the window with both pages in
    // place.
    EXPECT_TRUE(ZTWaitUntil([&] { return window->viewControllers().size() == 1; }, 3000));
    EXPECT_EQ(vc->faxPages().size(), 2);
}

} // namespace
