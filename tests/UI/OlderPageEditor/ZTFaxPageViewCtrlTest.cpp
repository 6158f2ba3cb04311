/*
 * Tests the older page editor against a stand-alone compose window. The fixture resets editor
 * defaults and the font manager, builds the editor over a test page with OlderComposeDouble as
 * delegate, and reports it appeared. The editor works on a copy of the page: done applies the copy
 * to the original, renders it and tells the delegate once, while goBack leaves the original
 * untouched. Other tests switch tools, move focus between picture, text and seal elements, lock
 * binarisation and darkness in user defaults, resize, draw and undo, set text attributes, manage
 * stored seals through a test database and account, and click mapped page points.
 */
#include "UI/PageEditor/ZTPageEditorTestSupport.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Button/ZTStepper.h"
#include "Base/Window/ZTWindowController.h"
#include "Model/User/ZTUserModel.h"
#include "PageEditor/Older/ZTFaxPageAdjustToolbar.h"
#include "PageEditor/Older/ZTFaxPageGraffitiToolbar.h"
#include "PageEditor/Older/ZTFaxPageResizeToolbar.h"
#include "PageEditor/Older/ZTFaxPageSealToolbar.h"
#include "PageEditor/Older/ZTFaxPageTextToolbar.h"
#include "PageEditor/ZTEditorCollectionView.h"
#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageGraffitiView.h"
#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPageMaskView.h"
#include "PageEditor/ZTFaxPageTextView.h"
#include "PageEditor/ZTFaxPageViewCtrl.h"
#include "PageEditor/ZTFontManager.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <QLineEdit>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>

namespace {

// The older compose window as the editor sees it: counts what it hears and
// lists the fax's pages.
class OlderComposeDouble : public QObject, public ZTFaxPageViewCtrlDelegate
{
public:
    // Counts change notices and records whether the page already had image data when told, so a
    // test can tell that rendering finished before the delegate heard.
    void faxPageViewCtrlFaxPageChanged(ZTFaxPageViewCtrl *, const ZTFaxPagePtr &page) override
    {
        ++changedCount;
        changedPage = page;
        changedPageWasRendered = !page->imageData().isEmpty();
    }
    // Counts requests to carry the adjust settings to the other pages, keeping the last page sent.
    void faxPageViewCtrlSyncFaxPageAdjust(ZTFaxPageViewCtrl *, const ZTFaxPagePtr &page) override
    {
        ++syncCount;
        syncedPage = page;
    }
    // Hands back whatever pages the test set, which decides how many pages the lock sees.
    QList<ZTFaxPagePtr> allFaxPagesWithFaxPageViewCtrl(ZTFaxPageViewCtrl *) override { return pages; }

    int changedCount = 0;
    ZTFaxPagePtr changedPage;
    bool changedPageWasRendered = false;
    int syncCount = 0;
    ZTFaxPagePtr syncedPage;
    QList<ZTFaxPagePtr> pages;
};

// A seal built from the test image and never saved, for placing on the page without touching
// stored seals.
ZTSealModelPtr unsavedSeal()
{
    return std::make_shared<ZTSealModel>(pageEditorTestSealImage());
}

class ZTFaxPageViewCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The lock test shows new test pages take the locked binary type from user defaults, so
        // defaults are reset before this test's page is built.
        resetPageEditorDefaults();
        ZTFontManager::manager().reset();
        page = pageEditorTestPage();
        ASSERT_TRUE(page);
        editor = KKMake<ZTFaxPageViewCtrl>();
        editor->resize(1000, 760);
        editor->show();
        // The original page is set before the delegate, so the delegate hears nothing while the
        // page loads.
        editor->setOriginalFaxPage(page);
        editor->setDelegate(&compose);
        editor->notifyDidAppear();
        // Lets queued work from loading and appearing run before the test starts.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The editor is deleted first, then the automatic alert answer is cleared and defaults
        // reset so the next test starts clean.
        delete editor;
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        resetPageEditorDefaults();
        ZTFontManager::manager().reset();
    }

    // The editor's working copy, not the page passed in.
    ZTFaxPagePtr copy() const { return editor->faxPage(); }
    // Draws one stroke through the midpoint of the two points, using the same begin, continue and
    // end steps as a drag.
    void stroke(QPointF from, QPointF to)
    {
        ZTFaxPageDrawGraffitoView *drawing = editor->graffitiFGView();
        drawing->beginStroke(from);
        drawing->continueStroke((from + to) / 2);
        drawing->endStroke(to);
    }
    void waitForThumbnails()
    {
        // Thumbnails are drawn in the background; tests that read them wait for that to end.
        ZTWaitUntil([this] { return !editor->isRedrawingThumbnails(); });
    }

    OlderComposeDouble compose;
    ZTFaxPagePtr page;
    ZTFaxPageViewCtrl *editor = nullptr;
};

} // namespace

// --- Opening and leaving

TEST_F(ZTFaxPageViewCtrlTest, OpensOnACopyInPagePixelsFittedToTheWidth)
{
    ASSERT_TRUE(copy());
    // The copy is another object with its own first content item, while originalFaxPage still
    // returns the page passed in.
    EXPECT_NE(copy(), page);
    EXPECT_EQ(editor->originalFaxPage(), page);
    EXPECT_NE(copy()->contents().first(), page->contents().first());
    // The document is sized in page pixels, 1768 by 2240, and the editor opens on the adjust tool.
    EXPECT_EQ(editor->documentView()->boundingRect(), QRectF(0, 0, 1768, 2240));
    EXPECT_EQ(editor->editType(), ZTFaxPageViewCtrl::Adjust);
    EXPECT_EQ(editor->faxPageContentViewList().size(), 1);
    // Fitted to the width: 1768 times the magnification must land between two pixels under and
    // half a pixel over the viewport width.
    const double shown = 1768 * editor->contentScrollView()->magnification();
    EXPECT_LE(shown, editor->contentScrollView()->viewport()->width() + 0.5);
    EXPECT_GE(shown, editor->contentScrollView()->viewport()->width() - 2);
    // The zoom slider shows the magnification as a rounded percentage, so 0.5 reads 50.
    EXPECT_EQ(editor->zoomSlider()->value(), qRound(editor->contentScrollView()->magnification() * 100));
    // Nothing has focus yet, so there is nothing to remove.
    EXPECT_FALSE(editor->removeButton()->isEnabled());
}

TEST_F(ZTFaxPageViewCtrlTest, DoneAppliesTheCopyRendersThePageAndTellsTheDelegateOnce)
{
    auto *window = KKMake<ZTWindowController>();
    auto *root = KKMake<KKPage>();
    window->setRootViewController(root);
    // The editor is unparented before being pushed, so the window controller can take it and pop
    // it on done.
    editor->setParent(nullptr);
    window->pushViewController(editor, false);
    editor->setEditType(ZTFaxPageViewCtrl::Graffiti);
    stroke(QPointF(100, 100), QPointF(400, 300));
    ASSERT_EQ(copy()->graffiti().size(), 1);
    EXPECT_TRUE(page->graffiti().isEmpty());
    QSignalSpy left(editor, &ZTFaxPageViewCtrl::didLeave);
    QSignalSpy finished(editor, &ZTFaxPageViewCtrl::didFinishEditing);

    editor->done();
    // Done finishes asynchronously, so the test waits for didFinishEditing before checking.
    ASSERT_TRUE(ZTWaitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(compose.changedCount, 1);
    // The delegate hears once, with the original page already rendered and now carrying the stroke
    // drawn on the copy.
    EXPECT_EQ(compose.changedPage, page);
    EXPECT_TRUE(compose.changedPageWasRendered);
    EXPECT_EQ(page->graffiti().size(), 1);
    EXPECT_EQ(left.count(), 1);
    // Leaving pops the editor and brings the root page back to the top.
    EXPECT_EQ(window->topViewController(), root);
    editor = nullptr; // the window's now
    window->closeController();
    QCoreApplication::processEvents();
}

TEST_F(ZTFaxPageViewCtrlTest, DoneWithoutEditsStillRendersAndTellsTheDelegate)
{
    QSignalSpy finished(editor, &ZTFaxPageViewCtrl::didFinishEditing);
    // Even with no edits, done renders the page and tells the delegate once.
    editor->done();
    ASSERT_TRUE(ZTWaitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(compose.changedCount, 1);
    EXPECT_FALSE(page->imageData().isEmpty());
}

TEST_F(ZTFaxPageViewCtrlTest, BackLeavesTheCallersPageAsItWasAndTellsNothing)
{
    editor->setEditType(ZTFaxPageViewCtrl::Graffiti);
    stroke(QPointF(100, 100), QPointF(400, 300));
    // Graffiti, a binary type, a text and a seal are applied to the copy, and none may reach the
    // original.
    editor->selectBinaryType(2);
    editor->textAddButtonClicked();
    editor->addSeal(unsavedSeal());
    QSignalSpy left(editor, &ZTFaxPageViewCtrl::didLeave);

    // Back sends didLeave once, never calls the delegate and leaves graffiti, markup and binary
    // type as they were.
    editor->goBack();
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(compose.changedCount, 0);
    EXPECT_TRUE(page->graffiti().isEmpty());
    EXPECT_TRUE(page->markup().isEmpty());
    EXPECT_EQ(int(page->binaryType()), 0);
}

TEST_F(ZTFaxPageViewCtrlTest, AGoneDelegateIsNotTold)
{
    auto *gone = new OlderComposeDouble;
    editor->setDelegate(gone);
    // Once the double is deleted, delegate() reads null and done still finishes without calling
    // it.
    delete gone;
    EXPECT_EQ(editor->delegate(), nullptr);
    QSignalSpy finished(editor, &ZTFaxPageViewCtrl::didFinishEditing);
    editor->done();
    EXPECT_TRUE(ZTWaitUntil([&] { return finished.count() == 1; }));
}

// --- Tool switching

TEST_F(ZTFaxPageViewCtrlTest, EachToolShowsItsBarAndItsMouseHandling)
{
    struct Case
    {
        int tool;
        bool drawingShown;
        bool panning;
    };
    // Only graffiti shows the drawing layer; resize and graffiti turn off drag panning while the
    // other tools allow it.
    const Case cases[] = {{ZTFaxPageViewCtrl::Resize, false, false},
                          {ZTFaxPageViewCtrl::Graffiti, true, false},
                          {ZTFaxPageViewCtrl::Text, false, true},
                          {ZTFaxPageViewCtrl::Seal, false, true},
                          {ZTFaxPageViewCtrl::Adjust, false, true}};
    for (const Case &c : cases) {
        editor->seletor()->setSelectedSegment(c.tool);
        editor->editPanelDidChange();
        EXPECT_EQ(editor->editType(), c.tool);
        // The toolbars are indexed by tool value, so exactly the bar at the chosen tool's index is
        // visible.
        for (int i = 0; i < editor->toolbars().size(); ++i)
            EXPECT_EQ(editor->toolbars().at(i)->isVisible(), i == c.tool) << c.tool << " bar " << i;
        EXPECT_EQ(editor->graffitiFGView()->isVisible(), c.drawingShown) << c.tool;
        EXPECT_EQ(editor->contentScrollView()->allowsMouseDragDocView(), c.panning) << c.tool;
    }
}

TEST_F(ZTFaxPageViewCtrlTest, SwitchingToolsKeepsOnlyAFocusThatBelongsToTheNewTool)
{
    editor->setEditType(ZTFaxPageViewCtrl::Text);
    editor->textAddButtonClicked();
    ASSERT_NE(dynamic_cast<ZTFaxPageTextView *>(editor->focusedView()), nullptr);
    // Choosing the text tool again keeps the focused text.
    editor->setEditType(ZTFaxPageViewCtrl::Text);
    EXPECT_NE(editor->focusedView(), nullptr);
    // Switching to seals drops the text's focus, which also disables the remove button.
    editor->setEditType(ZTFaxPageViewCtrl::Seal);
    EXPECT_EQ(editor->focusedView(), nullptr);
    EXPECT_FALSE(editor->removeButton()->isEnabled());

    editor->addSeal(unsavedSeal());
    ASSERT_NE(editor->focusedView(), nullptr);
    EXPECT_TRUE(editor->removeButton()->isEnabled());
    // A focused seal is dropped on switching to graffiti, since it does not belong to that tool.
    editor->setEditType(ZTFaxPageViewCtrl::Graffiti);
    EXPECT_EQ(editor->focusedView(), nullptr);
}

TEST_F(ZTFaxPageViewCtrlTest, FocusingAnElementSwitchesToItsTool)
{
    editor->addSeal(unsavedSeal());
    // Adding a seal focuses it, which moves both the edit type and the selector to the seal tool.
    EXPECT_EQ(editor->editType(), ZTFaxPageViewCtrl::Seal);
    EXPECT_EQ(editor->seletor()->selectedSegment(), ZTFaxPageViewCtrl::Seal);
    editor->setEditType(ZTFaxPageViewCtrl::Adjust);
    // Adding a text from the adjust tool moves the editor to the text tool.
    editor->textAddButtonClicked();
    EXPECT_EQ(editor->editType(), ZTFaxPageViewCtrl::Text);
    // A page picture takes no focus.
    EXPECT_TRUE(editor->faxPageContentViewList().first()->disabledFocused());
}

TEST_F(ZTFaxPageViewCtrlTest, TheRemoveButtonTakesTheFocusedElementOffThePage)
{
    editor->addSeal(unsavedSeal());
    ASSERT_EQ(copy()->markup().size(), 1);
    // Removing the focused seal takes it off the copy's markup and the view list, and leaves no
    // focus.
    editor->removeButton()->click();
    EXPECT_TRUE(copy()->markup().isEmpty());
    EXPECT_TRUE(editor->faxPageMarkupViewList().isEmpty());
    EXPECT_EQ(editor->focusedView(), nullptr);
    EXPECT_FALSE(editor->removeButton()->isEnabled());
}

// --- Darkness and binarisation

TEST_F(ZTFaxPageViewCtrlTest, ABinaryTypeAndItsDarknessChangeOnlyTheCopy)
{
    // The binary type thumbnails are drawn in the background, so the test waits before counting
    // them.
    waitForThumbnails();
    ZTEditorCollectionView *thumbs = editor->adjustToolbar()->adjustThumbView();
    ASSERT_EQ(thumbs->count(), 3);
    EXPECT_EQ(thumbs->selectedIndex(), 0);
    // Clicking the second thumbnail sets binary type 1 on the copy only and selects that
    // thumbnail.
    thumbs->clickItem(1);
    EXPECT_EQ(int(copy()->binaryType()), 1);
    EXPECT_EQ(int(page->binaryType()), 0);
    EXPECT_EQ(thumbs->selectedIndex(), 1);

    // The slider counts in thousandths: 800 sets darkness 0.8 for type 1 on the copy only, and the
    // thumbnail selection stays.
    editor->adjustToolbar()->adjustContrastSlider()->setValue(800);
    EXPECT_NEAR(copy()->contrastValueWithBinaryType(ZTBinaryType(1)), 0.8, 1e-9);
    EXPECT_NE(page->contrastValueWithBinaryType(ZTBinaryType(1)), 0.8);
    EXPECT_EQ(thumbs->selectedIndex(), 1);
}

TEST_F(ZTFaxPageViewCtrlTest, TheLockIsCarriedToNewPagesAndReleasedByAnotherChoice)
{
    waitForThumbnails();
    editor->selectBinaryType(1);
    editor->adjustToolbar()->adjustContrastSlider()->setValue(700);
    // The lock writes the on flag, the binary type and the darkness into user defaults.
    editor->adjustToolbar()->adjustLockButton()->click();
    EXPECT_TRUE(ZTUserDefaults::value(kZTIsLockAdjust).toBool());
    EXPECT_EQ(ZTUserDefaults::value(kZTLockBinaryzationType).toInt(), 1);
    EXPECT_NEAR(ZTUserDefaults::value(kZTLockDarknessValue).toDouble(), 0.7, 1e-9);

    // A page made after locking takes binary type 1 and darkness 0.7 from those defaults.
    const ZTFaxPagePtr next = pageEditorTestPage();
    ASSERT_TRUE(next);
    EXPECT_EQ(int(next->binaryType()), 1);
    EXPECT_NEAR(next->contrastValue(), 0.7, 1e-9);

    // Another choice of darkness lets the lock go.
    editor->adjustToolbar()->adjustContrastSlider()->setValue(500);
    EXPECT_FALSE(ZTUserDefaults::value(kZTIsLockAdjust).toBool());
    EXPECT_FALSE(editor->adjustToolbar()->adjustLockButton()->isChecked());
    editor->adjustToolbar()->adjustLockButton()->click();
    ASSERT_TRUE(ZTUserDefaults::value(kZTIsLockAdjust).toBool());
    // The lock is turned back on, and choosing another binary type releases it again; new pages
    // then return to type 0.
    editor->selectBinaryType(2);
    EXPECT_FALSE(ZTUserDefaults::value(kZTIsLockAdjust).toBool());
    EXPECT_EQ(int(pageEditorTestPage()->binaryType()), 0);
}

TEST_F(ZTFaxPageViewCtrlTest, TheLockOffersToApplyToAllPagesOnlyForSeveralPages)
{
    // Every alert is answered yes without showing.
    ZTAlertCenter::shared().setAutomaticAnswer(true);
    compose.pages = {page};
    // With one page the lock turns on without asking to sync.
    editor->adjustToolbar()->adjustLockButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(compose.syncCount, 0);
    EXPECT_TRUE(ZTUserDefaults::value(kZTIsLockAdjust).toBool());

    editor->adjustToolbar()->adjustLockButton()->click(); // off
    EXPECT_FALSE(ZTUserDefaults::value(kZTIsLockAdjust).toBool());
    EXPECT_EQ(compose.syncCount, 0);

    // With two pages locking asks, and the yes answer syncs once with the working copy.
    compose.pages = {page, pageEditorTestPage()};
    editor->adjustToolbar()->adjustLockButton()->click();
    ASSERT_TRUE(ZTWaitUntil([&] { return compose.syncCount == 1; }));
    EXPECT_EQ(compose.syncedPage, copy());

    ZTAlertCenter::shared().setAutomaticAnswer(false);
    // With no as the answer, the first click turns the lock off and the second turns it on again;
    // declining leaves the sync count at one.
    editor->adjustToolbar()->adjustLockButton()->click();
    editor->adjustToolbar()->adjustLockButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(compose.syncCount, 1);
}

// --- Size

TEST_F(ZTFaxPageViewCtrlTest, TheSizeToolFocusesThePictureAndResizesItAboutItsCentre)
{
    editor->setEditType(ZTFaxPageViewCtrl::Resize);
    ZTFaxPageContentViewProtocol *picture = editor->faxPageContentViewList().first();
    // The resize tool focuses the page picture, lets its width run from 50 to 1728 and marks the
    // picture's layer in the selector.
    ASSERT_EQ(editor->focusedView(), picture);
    QSlider *slider = editor->resizeToolbar()->resizeSlider();
    EXPECT_EQ(slider->minimum(), 50);
    EXPECT_EQ(slider->maximum(), 1728);
    EXPECT_EQ(slider->value(), int(picture->frame().width()));
    EXPECT_EQ(editor->resizeToolbar()->resizeSelector()->selectedIndex(), 0);

    // Centre and height-to-width ratio are kept from before the resize to compare after.
    const QPointF centre = picture->frame().center();
    const double ratio = picture->frame().height() / picture->frame().width();
    // Setting width 800 scales the height by the same ratio, rounded up, and keeps the centre;
    // with a ratio of 1.25 the height would be 1000.
    slider->setValue(800);
    EXPECT_DOUBLE_EQ(picture->frame().width(), 800);
    EXPECT_NEAR(picture->frame().height(), std::ceil(800 * ratio), 1.0);
    EXPECT_NEAR(picture->frame().center().x(), centre.x(), 0.5);
    EXPECT_NEAR(picture->frame().center().y(), centre.y(), 1.0);
    EXPECT_DOUBLE_EQ(copy()->contents().first()->frame().width(), 800);
    // The new width is in the copy's first content; the original keeps its own.
    EXPECT_NE(page->contents().first()->frame().width(), 800);
}

TEST_F(ZTFaxPageViewCtrlTest, ATextInTheSizeToolGetsTheFontSizeRange)
{
    editor->textAddButtonClicked();
    // The new text is unfocused so that switching to the resize tool focuses the picture first.
    editor->cancelFocusedView();
    editor->setEditType(ZTFaxPageViewCtrl::Resize);
    ZTEditorCollectionView *layers = editor->resizeToolbar()->resizeSelector();
    ASSERT_EQ(layers->count(), 2);
    // The selector lists the picture and the text; choosing item 1 focuses the text.
    layers->clickItem(1);
    ASSERT_NE(dynamic_cast<ZTFaxPageTextView *>(editor->focusedView()), nullptr);
    QSlider *slider = editor->resizeToolbar()->resizeSlider();
    // For a text the slider is a font size from 10 to 250, and 120 on it sets the text's size.
    EXPECT_EQ(slider->minimum(), 10);
    EXPECT_EQ(slider->maximum(), 250);
    slider->setValue(120);
    EXPECT_NEAR(dynamic_cast<ZTFaxPageTextView *>(editor->focusedView())->fontSize(), 120, 0.5);
}

TEST_F(ZTFaxPageViewCtrlTest, RemovingInTheSizeToolFocusesTheFirstPictureAgain)
{
    editor->addSeal(unsavedSeal());
    editor->setEditType(ZTFaxPageViewCtrl::Resize);
    // Item 1 is the seal, so removing it leaves only the picture in the selector.
    editor->resizeToolbar()->resizeSelector()->clickItem(1);
    ASSERT_NE(editor->focusedView(), editor->faxPageContentViewList().first());
    editor->removeButtonClicked();
    EXPECT_TRUE(copy()->markup().isEmpty());
    EXPECT_EQ(editor->resizeToolbar()->resizeSelector()->count(), 1);
    EXPECT_EQ(editor->resizeToolbar()->resizeSelector()->selectedIndex(), 0);
    // After the removal the picture is focused again and its layer selected.
    EXPECT_EQ(editor->focusedView(), editor->faxPageContentViewList().first());
}

TEST_F(ZTFaxPageViewCtrlTest, InsertingAMissingFileAddsNothing)
{
    editor->setEditType(ZTFaxPageViewCtrl::Resize);
    // The file does not exist, so the copy keeps its single picture.
    editor->insertImageFromFile(QUrl::fromLocalFile(QStringLiteral("/nonexistent/picture.png")));
    QCoreApplication::processEvents();
    EXPECT_EQ(copy()->contents().size(), 1);
}

// --- Drawing and undo

TEST_F(ZTFaxPageViewCtrlTest, StrokesCanBeUndoneAndRedoneOnTheCopy)
{
    editor->setEditType(ZTFaxPageViewCtrl::Graffiti);
    ZTSegmentedControl *actions = editor->graffitiToolbar()->graffitiActionControl();
    // Segment 0 is undo and segment 1 redo; both start disabled.
    EXPECT_FALSE(actions->itemAtIndex(0)->isEnabled());
    EXPECT_FALSE(actions->itemAtIndex(1)->isEnabled());

    stroke(QPointF(100, 100), QPointF(500, 200));
    stroke(QPointF(100, 300), QPointF(500, 400));
    ASSERT_EQ(copy()->graffiti().size(), 2);
    EXPECT_EQ(editor->graffitiBGView()->contents().size(), 2);
    EXPECT_TRUE(actions->itemAtIndex(0)->isEnabled());
    EXPECT_FALSE(actions->itemAtIndex(1)->isEnabled());

    // Undo takes the last stroke off the copy and the drawn layer and enables redo.
    editor->graffitiActionControlClicked(0);
    EXPECT_EQ(copy()->graffiti().size(), 1);
    EXPECT_EQ(editor->graffitiBGView()->contents().size(), 1);
    EXPECT_TRUE(actions->itemAtIndex(1)->isEnabled());
    // Redo puts it back and leaves nothing more to redo.
    editor->graffitiActionControlClicked(1);
    EXPECT_EQ(copy()->graffiti().size(), 2);
    EXPECT_FALSE(actions->itemAtIndex(1)->isEnabled());

    // A new stroke after an undo leaves nothing to redo.
    editor->graffitiActionControlClicked(0);
    stroke(QPointF(600, 600), QPointF(700, 700));
    EXPECT_EQ(copy()->graffiti().size(), 2);
    EXPECT_FALSE(actions->itemAtIndex(1)->isEnabled());
    // None of these strokes reach the original page.
    EXPECT_TRUE(page->graffiti().isEmpty());
}

TEST_F(ZTFaxPageViewCtrlTest, TheToolAndWidthAreRememberedAndTheEraserShowsLive)
{
    editor->setEditType(ZTFaxPageViewCtrl::Graffiti);
    // Tool 4 is remembered as the last used tool, and the width is stored for that tool.
    editor->graffitiToolbar()->graffitiTypeSelector()->clickItem(4);
    EXPECT_EQ(editor->graffitiFGView()->graffitiType(), 4u);
    EXPECT_EQ(ZTFaxContent::getGraffitiLastUsedType(), 4u);
    editor->graffitiToolbar()->graffitiSizeSlider()->setValue(30);
    EXPECT_DOUBLE_EQ(ZTFaxContent::getGraffitiLineWidthForType(4), 30);
    EXPECT_DOUBLE_EQ(editor->graffitiFGView()->lineWidth(), 30);

    ZTFaxPageDrawGraffitoView *drawing = editor->graffitiFGView();
    // The stroke shows in the background layer as soon as it begins, and gains points with each
    // move before it ends.
    drawing->beginStroke(QPointF(100, 100));
    ASSERT_EQ(editor->graffitiBGView()->contents().size(), 1);
    const int pointsBefore = int(editor->graffitiBGView()->contents().first()->points().size());
    drawing->continueStroke(QPointF(200, 150));
    drawing->continueStroke(QPointF(300, 200));
    EXPECT_GT(editor->graffitiBGView()->contents().first()->points().size(), pointsBefore);
    drawing->endStroke(QPointF(300, 200));

    // A new page load takes the remembered tool and width.
    auto *other = KKMake<ZTFaxPageViewCtrl>();
    other->resize(800, 600);
    other->setOriginalFaxPage(pageEditorTestPage());
    EXPECT_EQ(other->graffitiFGView()->graffitiType(), 4u);
    EXPECT_EQ(other->graffitiToolbar()->graffitiSizeSlider()->value(), 30);
    EXPECT_EQ(other->graffitiToolbar()->graffitiTypeSelector()->selectedIndex(), 4);
    delete other;
}

// --- Text

TEST_F(ZTFaxPageViewCtrlTest, AddedTextTakesTheToolBarsAttributes)
{
    editor->setEditType(ZTFaxPageViewCtrl::Text);
    ZTFaxPageTextToolbar *bar = editor->textToolbar();
    bar->textFontSizeStepper()->setValue(90);
    // One step up from 90 puts 91 in the size field.
    bar->textFontSizeStepper()->stepBy(1);
    EXPECT_EQ(bar->textFontSizeTextField()->text(), QStringLiteral("91"));
    bar->textFontTraitSelector()->setSelected(true, 0);
    // Bold is segment 0 of the trait selector; the handler passes the choice to new texts.
    editor->textFontTraitSelectorClicked();
    editor->textAddButtonClicked();
    ASSERT_EQ(copy()->markup().size(), 1);
    auto *text = dynamic_cast<ZTFaxPageTextView *>(editor->focusedView());
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->fontSize(), 91, 0.5);
    // charFormat reads the character before the cursor, so the cursor is moved past the first
    // character to read its format.
    QTextCursor first(text->document());
    first.movePosition(QTextCursor::NextCharacter);
    EXPECT_TRUE(first.charFormat().font().bold());
    EXPECT_TRUE(page->markup().isEmpty());
}

TEST_F(ZTFaxPageViewCtrlTest, FocusingAPlainTextAfterABoldOneDeselectsBold)
{
    editor->setEditType(ZTFaxPageViewCtrl::Text);
    ZTSegmentedControl *traits = editor->textToolbar()->textFontTraitSelector();
    traits->setSelected(true, 0);
    editor->textFontTraitSelectorClicked();
    editor->textAddButtonClicked();
    ZTFaxPageContentViewProtocol *bold = editor->focusedView();
    editor->cancelFocusedView();
    traits->setSelected(false, 0);
    editor->textFontTraitSelectorClicked();
    editor->textAddButtonClicked();
    ZTFaxPageContentViewProtocol *plain = editor->focusedView();
    ASSERT_NE(bold, plain);

    editor->cancelFocusedView();
    // Focusing a text sets the trait selector from that text: bold for the first, not bold for the
    // second.
    bold->setIsFocused(true);
    EXPECT_TRUE(traits->isSelectedForSegment(0));
    editor->cancelFocusedView();
    plain->setIsFocused(true);
    EXPECT_FALSE(traits->isSelectedForSegment(0));
}

TEST_F(ZTFaxPageViewCtrlTest, TheAlignmentPickerFollowsTheFontManager)
{
    struct Case
    {
        int segment;
        int alignment;
    };
    // Segments 0, 1 and 2 stand for left, center and right alignment in the font manager.
    const Case cases[] = {{1, ZTTextAttributes::Center}, {2, ZTTextAttributes::Right}, {0, ZTTextAttributes::Left}};
    for (const Case &c : cases) {
        editor->textToolbar()->textAlignmentSelector()->setSelectedSegment(c.segment);
        editor->textAlignmentSelectorClicked();
        EXPECT_EQ(ZTFontManager::manager().textAlignment(), c.alignment);
        // The selector is reset to 0 before reloading, so a match proves initTextAttributes read
        // the font manager.
        editor->textToolbar()->textAlignmentSelector()->setSelectedSegment(0);
        editor->initTextAttributes();
        EXPECT_EQ(editor->textToolbar()->textAlignmentSelector()->selectedSegment(), c.segment);
    }
}

// --- Seals

TEST(ZTFaxPageViewCtrlSealTest, ASealGoesOnThePageTwiceAndItsMenuDeletesOnlyTheFile)
{
    resetPageEditorDefaults();
    // Stored seals need the User table and a logged-in account; one seal is saved before the
    // editor is built.
    ZTTestDAO db({{QStringLiteral("User"), &ZTUserModel::initTable}});
    ZTLoggedInAccount account(db, 7, ZTLoggedInAccount::NoManagers);
    ZTSealModel(pageEditorTestSealImage()).saveWithSeal();
    ASSERT_EQ(ZTSealModel::seals().size(), 1);

    auto *editor = KKMake<ZTFaxPageViewCtrl>();
    editor->resize(1000, 760);
    editor->show();
    editor->setOriginalFaxPage(pageEditorTestPage());
    editor->setEditType(ZTFaxPageViewCtrl::Seal);
    ZTEditorCollectionView *strip = editor->sealToolbar()->sealSelector();
    // The strip shows the saved seal plus a second item.
    ASSERT_EQ(strip->count(), 2);

    strip->clickItem(0);
    // Each click on the seal places another copy, and the strip selection returns to -1.
    strip->clickItem(0);
    EXPECT_EQ(editor->faxPage()->markup().size(), 2);
    EXPECT_EQ(strip->selectedIndex(), -1);
    // The second item gets no menu.
    EXPECT_EQ(editor->sealMoreMenuForItem(1), nullptr);

    // Opening the menu for a seal also selects that seal's item.
    QMenu *menu = editor->sealMoreMenuForItem(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(editor->selectedItemIndex(), 0);
    ASSERT_EQ(menu->actions().size(), 1);
    // The single action deletes the stored seal file; the strip shrinks to one item but both
    // placed seals stay on the page.
    menu->actions().first()->trigger();
    delete menu;
    ASSERT_TRUE(ZTWaitUntil([&] { return strip->count() == 1; }));
    EXPECT_TRUE(ZTSealModel::seals().isEmpty());
    EXPECT_EQ(editor->faxPage()->markup().size(), 2);
    delete editor;
}

TEST(ZTFaxPageViewCtrlSealTest, AFileThatIsNoPictureMakesNoSeal)
{
    ZTTestDAO db({{QStringLiteral("User"), &ZTUserModel::initTable}});
    ZTLoggedInAccount account(db, 7, ZTLoggedInAccount::NoManagers);
    auto *editor = KKMake<ZTFaxPageViewCtrl>();
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("not a picture");
    file.flush();
    // A file that is not a picture saves no seal, and the strip keeps only its one item.
    editor->addSealFromFiles({QUrl::fromLocalFile(file.fileName())});
    QCoreApplication::processEvents();
    EXPECT_TRUE(ZTSealModel::seals().isEmpty());
    EXPECT_EQ(editor->sealToolbar()->sealSelector()->count(), 1);
    delete editor;
}

TEST(ZTFaxPageViewCtrlSealTest, TheMenuDeletesItsOwnSealAfterTheStripChanged)
{
    resetPageEditorDefaults();
    ZTTestDAO db({{QStringLiteral("User"), &ZTUserModel::initTable}});
    ZTLoggedInAccount account(db, 7, ZTLoggedInAccount::NoManagers);
    ZTSealModel first(pageEditorTestSealImage());
    ASSERT_TRUE(first.saveWithSeal());
    auto *editor = KKMake<ZTFaxPageViewCtrl>();
    ASSERT_EQ(editor->sealList().size(), 1);
    const QString kept = editor->sealList().first()->imagePath();
    // The menu is opened for the first seal before another one is saved.
    QMenu *menu = editor->sealMoreMenuForItem(0);
    ASSERT_NE(menu, nullptr);
    // Another seal arrives while the menu is open (files are named by the
    // millisecond).
    QTest::qWait(3);
    ZTSealModel(pageEditorTestSealImage()).saveWithSeal();
    // The editor's seal list updates on its own, so the test waits until it holds both seals.
    ZTWaitUntil([&] { return editor->sealList().size() == 2; });
    ASSERT_EQ(editor->sealList().size(), 2);
    // The menu deletes the seal it was opened for, so the seal left is the new one and not the
    // kept path.
    menu->actions().first()->trigger();
    delete menu;
    ZTWaitUntil([&] { return editor->sealList().size() == 1; });
    ASSERT_EQ(ZTSealModel::seals().size(), 1);
    EXPECT_NE(ZTSealModel::seals().first()->imagePath(), kept);
    delete editor;
}

// --- Clicks on the page

TEST_F(ZTFaxPageViewCtrlTest, ClicksFocusSealsAndTextsButNotPicturesAndSwitchTools)
{
    editor->addSeal(unsavedSeal());
    editor->textAddButtonClicked();
    editor->cancelFocusedView();
    ZTFaxPageContentViewProtocol *seal = editor->faxPageMarkupViewList().at(0);
    ZTFaxPageContentViewProtocol *text = editor->faxPageMarkupViewList().at(1);
    // The seal and text are moved to known page spots apart from each other.
    seal->setFrame(QRectF(900, 200, 160, 160));
    text->setFrame(QRectF(300, 420, text->frame().width(), text->frame().height()));
    // The adjust tool is chosen and the view scrolled to the top, so the clicks start from that
    // tool at a known offset.
    editor->setEditType(ZTFaxPageViewCtrl::Adjust);
    editor->contentScrollView()->verticalScrollBar()->setValue(0);
    QWidget *viewport = editor->contentScrollView()->viewport();
    // Maps the page point, moved by (20, 20), into the viewport, then presses and releases on the
    // child widget under it, or the viewport when there is none.
    auto click = [&](QPointF pagePoint) {
        const QPoint p = editor->contentScrollView()->mapFromScene(pagePoint + QPointF(20, 20));
        QWidget *target = viewport->childAt(p) ? viewport->childAt(p) : viewport;
        const QPoint local = target->mapFrom(viewport, p);
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        QTest::mouseRelease(target, Qt::LeftButton, {}, local);
    };

    // The page picture takes no focus.
    click(QPointF(150, 150));
    EXPECT_EQ(editor->focusedView(), nullptr);
    // A click on the seal focuses it, switches tool and selector to seals and enables removal.
    click(seal->frame().center());
    EXPECT_EQ(editor->focusedView(), seal);
    EXPECT_EQ(editor->editType(), ZTFaxPageViewCtrl::Seal);
    EXPECT_EQ(editor->seletor()->selectedSegment(), ZTFaxPageViewCtrl::Seal);
    EXPECT_TRUE(editor->removeButton()->isEnabled());
    // A click on the text focuses it and switches to the text tool.
    click(text->frame().center());
    EXPECT_EQ(editor->focusedView(), text);
    EXPECT_EQ(editor->editType(), ZTFaxPageViewCtrl::Text);
    // A click on the page away from every element drops the focus.
    click(QPointF(1500, 1000));
    EXPECT_EQ(editor->focusedView(), nullptr);
    EXPECT_FALSE(editor->removeButton()->isEnabled());
}
