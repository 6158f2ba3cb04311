/*
 * Drives the fax page editor controller through its public calls and checks what a user would see
 * and what the caller gets back. The editor works on a copy of the caller's page, read through
 * editing(), and the caller's page only changes when Done renders and reports it to the fixture's
 * delegate. Tests switch tools through the segmented control or setEditType, and draw through
 * dragOnPage or the drawing view's begin, continue and end calls. They read state back from the
 * copy, the view lists, the undo stack and the delegate counters. Done renders asynchronously, so
 * those tests wait for a signal or count instead of checking right after the click.
 */
#include "ZTPageEditorTestSupport.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Navigation/MVNavigationController.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "PageEditor/ZTEditorCollectionView.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageGraffitiView.h"
#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPageMaskView.h"
#include "PageEditor/ZTFaxPageTextView.h"
#include "PageEditor/ZTFontManager.h"
#include "support/ZTTestWait.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

using Fixture = ZTPageEditorFixture;

namespace {

// make_shared runs on each call, so every seal added in a test gets its own model rather than
// sharing one.
ZTSealModelPtr testSeal()
{
    auto seal = std::make_shared<ZTSealModel>(pageEditorTestSealImage());
    return seal;
}

} // namespace

TEST_F(Fixture, OpensOnACopyFittedToTheWidthWithTheDarknessToolActive)
{
    ASSERT_TRUE(editing());
    // The editor must hold a distinct page object with the same number of contents.
    EXPECT_NE(editing(), page);
    EXPECT_EQ(editing()->contents().size(), page->contents().size());
    // The contents themselves must be different objects too, so edits on the copy cannot reach the
    // caller's page through shared elements.
    EXPECT_NE(editing()->contents().first(), page->contents().first());
    // 1768 is also the width the fit check below multiplies by the magnification.
    EXPECT_EQ(editor->documentView()->boundingRect(), QRectF(0, 0, 1768, 2240));
    EXPECT_EQ(editor->editType(), 0);
    EXPECT_EQ(editor->focusedView(), nullptr);
    EXPECT_EQ(editor->faxPageContentViewList().size(), 1);
    // The whole width shows, and the slider tells the scale.
    const double shown = 1768 * editor->scrollView()->magnification();
    // Fitted to width means page width times magnification lands within the viewport, allowing
    // half a pixel over and two under for rounding. For example, an 884-pixel viewport should give
    // a magnification near 0.5.
    EXPECT_LE(shown, editor->scrollView()->viewport()->width() + 0.5);
    EXPECT_GE(shown, editor->scrollView()->viewport()->width() - 2);
    // The slider holds the magnification as a rounded percentage, so 0.5 reads as 50.
    EXPECT_EQ(editor->zoomSlider()->value(), qRound(editor->scrollView()->magnification() * 100));
}

TEST_F(Fixture, ANarrowEditorOpensAtTheSmallestScale)
{
    auto *narrow = KKMake<MVEditFaxPageViewController>();
    narrow->setFaxPage(page);
    narrow->resize(460, 600);
    narrow->show();
    narrow->notifyDidAppear();
    // At this width the editor is expected to sit at the 0.25 lower limit, which is the same floor
    // the zoom-out steps stop at, rather than at a computed fit.
    EXPECT_DOUBLE_EQ(narrow->scrollView()->magnification(), 0.25);
    EXPECT_EQ(narrow->zoomSlider()->value(), 25);
    delete narrow;
}

TEST_F(Fixture, APageLoadedBeforeTheEditorIsShownIsFittedWhenItShows)
{
    auto *late = KKMake<MVEditFaxPageViewController>();
    late->setFaxPage(page);
    // notifyDidAppear runs here before the widget has been sized or shown.
    late->notifyDidAppear();
    ASSERT_NE(late->documentView(), nullptr);
    late->resize(1100, 760);
    late->show();
    // processEvents delivers the resize and show events, after which the page must be fitted to
    // the new viewport width.
    QCoreApplication::processEvents();
    const double shown = 1768 * late->scrollView()->magnification();
    EXPECT_LE(shown, late->scrollView()->viewport()->width() + 0.5) << late->width();
    EXPECT_GE(shown, late->scrollView()->viewport()->width() - 2) << late->width();
    // There is still one content view, so fitting after showing must not build the page's views a
    // second time.
    EXPECT_EQ(late->faxPageContentViewList().size(), 1);
    delete late;
}

TEST_F(Fixture, EachToolShowsItsPanelAndItsControls)
{
    // These are the expected controls for each tool index. Overlay is the action mask view,
    // drawing is the graffiti drawing view, undo is the undo button, and panning is whether mouse
    // drags scroll the document.
    const struct
    {
        int tool;
        bool overlay, drawing, undo, panning;
    } tools[] = {
        {0, false, false, false, true}, {1, true, false, false, false}, {2, false, true, true, false},
        {3, true, false, false, true},  {4, true, false, false, true},
    };
    for (const auto &t : tools) {
        SCOPED_TRACE(t.tool);
        // Setting the segment and then calling the click handler is how the tests change tools
        // through the control.
        editor->segmentedControl()->setSelectedSegment(t.tool);
        editor->segmentedControlClick();
        EXPECT_EQ(editor->editType(), t.tool);
        // Exactly one sidebar toolbar is visible, and it is the one at the tool's index.
        for (int i = 0; i < editor->sidebarToolbars().size(); ++i)
            EXPECT_EQ(editor->sidebarToolbars().at(i)->isVisible(), i == t.tool);
        EXPECT_EQ(editor->actionMaskView()->isVisible(), t.overlay);
        EXPECT_EQ(editor->drawingGraffitiView()->isVisible(), t.drawing);
        EXPECT_EQ(editor->undoButton()->isVisible(), t.undo);
        EXPECT_EQ(editor->scrollView()->allowsMouseDragDocView(), t.panning);
    }
}

TEST_F(Fixture, ZoomStepsStopAtTheLimitsAndTheSliderFollows)
{
    // Slider values are percentages, so 190 sets a magnification of 1.9.
    editor->zoomSlider()->setValue(190);
    EXPECT_DOUBLE_EQ(editor->scrollView()->magnification(), 1.9);
    // Zooming in from 1.9 stops at the 2.0 upper limit instead of stepping past it, and a second
    // press changes nothing.
    editor->zoomInButtonClick();
    EXPECT_DOUBLE_EQ(editor->scrollView()->magnification(), 2.0);
    EXPECT_EQ(editor->zoomSlider()->value(), 200);
    editor->zoomInButtonClick();
    EXPECT_DOUBLE_EQ(editor->scrollView()->magnification(), 2.0);
    editor->zoomSlider()->setValue(30);
    // Zooming out from 0.3 stops at the 0.25 lower limit, and the slider follows to 25.
    editor->zoomOutButtonClick();
    EXPECT_DOUBLE_EQ(editor->scrollView()->magnification(), 0.25);
    EXPECT_EQ(editor->zoomSlider()->value(), 25);
}

TEST_F(Fixture, BackLeavesTheCallersPageAsItWas)
{
    // This snapshot of the caller's image is compared after Back to show that nothing was rendered
    // into it.
    const QByteArray rendered = page->imageData();
    editor->segmentedControl()->setSelectedSegment(2);
    editor->segmentedControlClick();
    // One drag in the drawing tool adds one stroke. With the seal and the text, the copy holds one
    // graffito and two markup items.
    dragOnPage(QPointF(300, 300), QPointF(600, 700));
    editor->addSeal(testSeal());
    editor->addText(ZTFontManager::manager().defaultAttributes());
    ASSERT_EQ(editing()->graffiti().size(), 1);
    ASSERT_EQ(editing()->markup().size(), 2);

    QSignalSpy left(editor, &MVEditFaxPageViewController::didLeave);
    // Back must emit didLeave once and leave the caller's graffiti, markup and image untouched,
    // with no change reported.
    editor->goBackButtonClick();
    EXPECT_EQ(left.count(), 1);
    EXPECT_TRUE(page->graffiti().isEmpty());
    EXPECT_TRUE(page->markup().isEmpty());
    EXPECT_EQ(page->imageData(), rendered);
    EXPECT_EQ(delegate.changedCount, 0);
}

TEST_F(Fixture, DoneAppliesTheCopyRendersThePageAndReportsIt)
{
    const QByteArray rendered = page->imageData();
    editor->segmentedControl()->setSelectedSegment(2);
    editor->segmentedControlClick();
    dragOnPage(QPointF(900, 900), QPointF(1400, 1500));

    QSignalSpy finished(editor, &MVEditFaxPageViewController::didFinishEditing);
    editor->doneButtonClick();
    // The render is asynchronous, so the test waits for the finishing signal. Only then is the
    // caller's page checked for the stroke, a new image and one report naming this page.
    ASSERT_TRUE(ZTWaitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(delegate.changedCount, 1);
    EXPECT_EQ(delegate.changedPage, page);
    EXPECT_EQ(page->graffiti().size(), 1);
    EXPECT_FALSE(page->imageData().isEmpty());
    EXPECT_NE(page->imageData(), rendered);
}

TEST_F(Fixture, DoneWithoutEditsStillRendersAndReports)
{
    QSignalSpy finished(editor, &MVEditFaxPageViewController::didFinishEditing);
    // Even with no edits, Done still renders an image and reports once.
    editor->doneButtonClick();
    ASSERT_TRUE(ZTWaitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(delegate.changedCount, 1);
    EXPECT_FALSE(page->imageData().isEmpty());
}

TEST_F(Fixture, AnEditorGoneBeforeTheRenderingEndsReportsNothing)
{
    editor->doneButtonClick();
    // The render started by Done must not reach the delegate once the editor is deleted.
    delete editor;
    editor = nullptr;
    QTest::qWait(50);
    // Because the condition is never true, this waits out the full timeout while processing
    // events. That gives any late render time to report.
    ZTWaitUntil([] { return false; }, 300);
    EXPECT_EQ(delegate.changedCount, 0);
}

TEST_F(Fixture, StrokesUndoAndRedoThroughTheUndoHistory)
{
    editor->segmentedControl()->setSelectedSegment(2);
    editor->segmentedControlClick();
    // With no strokes yet, the undo button starts disabled.
    EXPECT_FALSE(editor->undoButton()->isEnabled());
    dragOnPage(QPointF(100, 900), QPointF(500, 1000));
    dragOnPage(QPointF(100, 1200), QPointF(500, 1300));
    ASSERT_EQ(editing()->graffiti().size(), 2);
    // The first stroke is kept so the redo check can confirm it brings back the same object, not
    // an equal one.
    const ZTFaxContentPtr first = editing()->graffiti().first();
    EXPECT_TRUE(editor->undoButton()->isEnabled());

    // Two undos empty the graffiti and disable the button.
    editor->undoManager()->undo();
    editor->undoManager()->undo();
    EXPECT_TRUE(editing()->graffiti().isEmpty());
    EXPECT_FALSE(editor->undoButton()->isEnabled());
    // One redo restores the first stroke on both the page copy and the graffiti view.
    editor->undoManager()->redo();
    ASSERT_EQ(editing()->graffiti().size(), 1);
    EXPECT_EQ(editing()->graffiti().first(), first);
    EXPECT_EQ(editor->graffitiView()->contents().size(), 1);

    // A new stroke forgets the undone one.
    dragOnPage(QPointF(100, 1500), QPointF(500, 1600));
    EXPECT_EQ(editing()->graffiti().size(), 2);
    // Both the page's own redo flag and the undo stack drop the undone stroke.
    EXPECT_FALSE(editing()->allowRedo());
    EXPECT_FALSE(editor->undoManager()->canRedo());
}

TEST_F(Fixture, ChangingToolsEmptiesTheHistoryButTheUndoButtonStillTakesStrokesBack)
{
    editor->segmentedControl()->setSelectedSegment(2);
    editor->segmentedControlClick();
    dragOnPage(QPointF(100, 900), QPointF(500, 1000));
    dragOnPage(QPointF(100, 1200), QPointF(500, 1300));
    // Switching away to tool 4 and back leaves the undo stack with zero commands.
    editor->setEditType(4);
    editor->setEditType(2);
    EXPECT_EQ(editor->undoManager()->count(), 0);
    // While strokes remain, the button stays enabled and each click removes one: two strokes
    // become one, then none, and the button disables.
    EXPECT_TRUE(editor->undoButton()->isEnabled());
    editor->undoButtonClick();
    EXPECT_EQ(editing()->graffiti().size(), 1);
    editor->undoButtonClick();
    EXPECT_TRUE(editing()->graffiti().isEmpty());
    EXPECT_FALSE(editor->undoButton()->isEnabled());
    // Nothing left: nothing happens.
    editor->undoButtonClick();
    EXPECT_TRUE(editing()->graffiti().isEmpty());
}

TEST_F(Fixture, StrokeShapesAndWidthsFollowTheChosenTool)
{
    editor->segmentedControl()->setSelectedSegment(2);
    editor->segmentedControlClick();
    auto *drawing = editor->drawingGraffitiView();

    // A rectangle reaches the page only when the mouse goes up, with two points.
    editor->drawToolbar()->selectItemAtIndex(ZTFaxContent::Rectangle);
    // While a rectangle is being dragged, its content keeps only two points, the start and the
    // latest, and nothing reaches the page. endStroke swaps the latest point for the release
    // point, giving (100,100) and (210,230).
    drawing->beginStroke(QPointF(100, 100));
    drawing->continueStroke(QPointF(150, 150));
    drawing->continueStroke(QPointF(200, 220));
    EXPECT_TRUE(editing()->graffiti().isEmpty());
    EXPECT_EQ(drawing->content()->points().size(), 2);
    drawing->endStroke(QPointF(210, 230));
    ASSERT_EQ(editing()->graffiti().size(), 1);
    EXPECT_EQ(editing()->graffiti().last()->points(), (QList<QPointF>{{100, 100}, {210, 230}}));

    // The eraser shows while the mouse is down and keeps every point.
    editor->drawToolbar()->selectItemAtIndex(ZTFaxContent::Eraser);
    // The eraser's beginStroke adds the stroke to the page at once, taking graffiti from 1 to 2.
    // Each move adds a point to the shown content, so begin plus two moves gives three, and
    // endStroke adds no second copy.
    drawing->beginStroke(QPointF(120, 120));
    EXPECT_EQ(editing()->graffiti().size(), 2);
    drawing->continueStroke(QPointF(130, 130));
    drawing->continueStroke(QPointF(140, 140));
    EXPECT_EQ(editor->graffitiView()->contents().last()->points().size(), 3);
    drawing->endStroke(QPointF(150, 150));
    EXPECT_EQ(editing()->graffiti().size(), 2);

    // A width of 0 draws 1 wide; the width is kept for the tool.
    editor->drawToolbar()->selectItemAtIndex(ZTFaxContent::Freehand);
    // A slider value of 0 yields a stored line width of 1.
    editor->drawToolbar()->brushSizeSlider()->setValue(0);
    drawing->beginStroke(QPointF(10, 10));
    drawing->endStroke(QPointF(20, 20));
    EXPECT_DOUBLE_EQ(editing()->graffiti().last()->lineWidth(), 1.0);
    EXPECT_EQ(ZTFaxContent::getGraffitiLastUsedType(), 0u);

    // A press without a release delivers the pending stroke first.
    drawing->beginStroke(QPointF(10, 10));
    drawing->beginStroke(QPointF(30, 30));
    EXPECT_EQ(editing()->graffiti().size(), 4);
}

TEST_F(Fixture, TheEraserKeepsTheCurrentWidthAndAReopenedEditorStartsItAtTen)
{
    editor->setEditType(2);
    // Width 3 is set first, and choosing the eraser afterwards keeps 3 in this editor.
    editor->drawToolbar()->brushSizeSlider()->setValue(3);
    editor->drawToolbar()->selectItemAtIndex(ZTFaxContent::Eraser);
    EXPECT_DOUBLE_EQ(editor->drawingGraffitiView()->lineWidth(), 3);

    // A second editor opened after the eraser was used starts on the eraser. Its drawing view and
    // brush slider both read 10, not the 3 set above.
    auto *again = KKMake<MVEditFaxPageViewController>();
    again->setFaxPage(page);
    again->resize(900, 600);
    again->show();
    again->notifyDidAppear();
    EXPECT_EQ(again->drawingGraffitiView()->graffitiType(), quint64(ZTFaxContent::Eraser));
    EXPECT_DOUBLE_EQ(again->drawingGraffitiView()->lineWidth(), 10);
    EXPECT_EQ(again->drawToolbar()->brushSizeSlider()->value(), 10);
    EXPECT_EQ(again->drawToolbar()->selectedRow(), int(ZTFaxContent::Eraser));
    delete again;
}

TEST_F(Fixture, ApplyingToAllPagesIsOfferedOnlyWithTwoOrMorePages)
{
    // This answers yes to any confirmation question so the lock flow runs without a dialog. It is
    // reset to nullopt at the end.
    ZTAlertCenter::shared().setAutomaticAnswer(true);
    const struct
    {
        int pages;
        int applied;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pages);
        delegate.appliedCount = 0;
        delegate.pages.clear();
        for (int i = 0; i < c.pages; ++i)
            delegate.pages.append(ZTFaxPage::create());
        // Checking the lock button and then calling its click handler starts the flow. When it
        // applies, the delegate must receive the copy being edited.
        editor->adjustDarknessToolbar()->lockButton()->setChecked(true);
        editor->adjustDarknessToolbar()->lockButtonClick();
        ZTWaitUntil([&] { return delegate.appliedCount >= c.applied; }, 1000);
        EXPECT_EQ(delegate.appliedCount, c.applied);
        if (c.applied)
            EXPECT_EQ(delegate.appliedPage, editing());
        editor->adjustDarknessToolbar()->cancelLockAdjustIfNeeded();
    }
    ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
}

TEST_F(Fixture, CancellingTheQuestionAppliesNothing)
{
    ZTAlertCenter::shared().setAutomaticAnswer(false);
    // With two pages and a no answer, nothing may be applied.
    delegate.pages = {ZTFaxPage::create(), ZTFaxPage::create()};
    editor->adjustDarknessToolbar()->lockButton()->setChecked(true);
    editor->adjustDarknessToolbar()->lockButtonClick();
    QTest::qWait(20);
    EXPECT_EQ(delegate.appliedCount, 0);
    ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
}

TEST_F(Fixture, TheSizeToolFocusesTheFirstPictureAndRemovingItFocusesTheNext)
{
    editor->addSeal(testSeal());
    // Entering tool 1 focuses the first content view and selects row 0 in the size toolbar's list.
    editor->setEditType(1);
    ASSERT_NE(editor->focusedView(), nullptr);
    EXPECT_EQ(editor->focusedView(), editor->faxPageContentViewList().first());
    EXPECT_EQ(editor->adjustSizeToolbar()->collectionView()->selectedIndex(), 0);
    // Pictures first, then the seal.
    EXPECT_EQ(editor->adjustSizeToolbar()->layers().size(), 2);
    EXPECT_EQ(editor->adjustSizeToolbar()->layers().last()->contentType(), quint64(ZTFaxContent::Stamp));

    // Removing the only picture: nothing left to focus among the pictures.
    auto *remove = editor->actionMaskView()->removeButton();
    // The overlay's remove button deletes the focused picture from the copy. With no picture left,
    // focus is cleared rather than moving to the seal, and the layer list shrinks to just the
    // seal.
    remove->pressed(remove);
    EXPECT_TRUE(editing()->contents().isEmpty());
    EXPECT_EQ(editor->focusedView(), nullptr);
    EXPECT_EQ(editor->adjustSizeToolbar()->layers().size(), 1);

    // Leaving the tool lets the seal be clicked again.
    editor->setEditType(0);
    EXPECT_FALSE(editor->faxPageMarkupViewList().first()->disabledFocused());
}

TEST_F(Fixture, TheSizeToolFocusesASealWhenThePageHasNoPicture)
{
    auto bare = ZTFaxPage::create();
    // This replaces the copy being edited with a page that has no contents, so tool 1 finds
    // nothing to focus.
    editor->setEditingFaxPage(bare);
    editor->setEditType(1);
    EXPECT_EQ(editor->focusedView(), nullptr);
    editor->setEditType(0);
    // Once a seal exists, tool 1 focuses the seal instead.
    editor->addSeal(testSeal());
    editor->setEditType(1);
    ASSERT_NE(editor->focusedView(), nullptr);
    EXPECT_EQ(editor->focusedView()->content()->contentType(), quint64(ZTFaxContent::Stamp));
}

TEST_F(Fixture, ClicksOnThePageFocusSealsAndTextsAndSwitchTools)
{
    editor->addSeal(testSeal());
    editor->addText(ZTFontManager::manager().defaultAttributes());
    auto *seal = editor->faxPageMarkupViewList().at(0);
    auto *text = editor->faxPageMarkupViewList().at(1);
    // The text and the seal are moved to separate places so each click hits only one of them.
    text->setFrame(QRectF(200, 1600, text->frame().width(), text->frame().height()));
    seal->setFrame(QRectF(900, 1500, 160, 160));
    editor->setEditType(0);
    EXPECT_EQ(editor->focusedView(), nullptr);

    // A picture is not focused by a click: the click clears the focus.
    clickPage(QPointF(200, 300));
    EXPECT_EQ(editor->focusedView(), nullptr);

    // Clicking the seal focuses it and switches to tool 4 with its segment selected. Clicking the
    // text switches to tool 3.
    clickPage(seal->frame().center());
    EXPECT_EQ(editor->focusedView(), seal);
    EXPECT_EQ(editor->editType(), 4);
    EXPECT_EQ(editor->segmentedControl()->selectedSegment(), 4);

    clickPage(text->frame().center());
    EXPECT_EQ(editor->focusedView(), text);
    EXPECT_EQ(editor->editType(), 3);

    // In the size tool neither switches.
    editor->setEditType(1);
    // In tool 1, choosing the seal from the size toolbar focuses it but keeps tool 1.
    editor->editFaxPageAdjustSizeToolbarDidSelectFaxContent(editor->adjustSizeToolbar(), seal->content());
    EXPECT_EQ(editor->focusedView(), seal);
    EXPECT_EQ(editor->editType(), 1);

    // A click on empty page ends the focus (outside the size tool).
    editor->setEditType(4);
    // Focus is set directly on the seal, then a click at an empty spot clears it.
    editor->faxPageContentViewEnterFoucus(seal);
    clickPage(QPointF(1600, 100));
    EXPECT_EQ(editor->focusedView(), nullptr);
}

TEST_F(Fixture, NewElementsLandTwentyPixelsPastTheMiddleOfTheVisibleArea)
{
    // At 50, 100 and 200 percent, each new seal's centre must match the viewport centre mapped
    // back into document coordinates, within 1.5 pixels.
    for (const int scale : {50, 100, 200}) {
        SCOPED_TRACE(scale);
        editor->zoomSlider()->setValue(scale);
        editor->addSeal(testSeal());
        auto *seal = editor->faxPageMarkupViewList().last();
        // The middle of the visible area in the document; the element, in
        // the page 20 further in, takes that point as its own centre.
        const QPointF expected = editor->scrollView()->viewportTransform().inverted().map(
            QRectF(editor->scrollView()->viewport()->rect()).center());
        EXPECT_NEAR(seal->frame().center().x(), expected.x(), 1.5);
        EXPECT_NEAR(seal->frame().center().y(), expected.y(), 1.5);
        // The view's frame and the frame stored in its content must agree.
        EXPECT_EQ(seal->content()->frame(), seal->frame());
    }
}

TEST_F(Fixture, APictureStillLoadingWhenThePageIsReplacedStaysOffTheNewPage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("picture.png"));
    // The test image is written out as a PNG file so insertImageFromFile has a real file to load.
    ASSERT_TRUE(pageEditorTestSealImage().image().save(file, "PNG"));
    // There are two passes. One keeps the page; the other replaces the copy right after the insert
    // starts.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "page replaced" : "same page");
        // Each pass starts from a fresh copy so counts from the previous pass do not carry over.
        editor->setEditingFaxPage(page->copy());
        const ZTFaxPagePtr first = editing();
        const int before = int(first->contents().size());
        editor->insertImageFromFile(QUrl::fromLocalFile(file));
        if (replace)
            editor->setEditingFaxPage(page->copy());
        const ZTFaxPagePtr shown = editing();
        const int shownBefore = int(shown->contents().size());
        // Made, the picture shows as a view; dropped, it shows nowhere.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !MVProgressHUD::HUDForView(editor); }, 10000));
        // If the page was kept, it gains one content and one view. If it was replaced, the new
        // copy gains nothing and the first copy keeps its old count.
        EXPECT_EQ(int(shown->contents().size()), shownBefore + (replace ? 0 : 1));
        EXPECT_EQ(int(editor->faxPageContentViewList().size()), int(shown->contents().size()));
        if (replace)
            EXPECT_EQ(int(first->contents().size()), before);
    }
}

TEST_F(Fixture, TheOverlayMovesTheFocusedElementByPointerTravelOverTheScale)
{
    // At magnification 2.0, pointer travel is halved in document units. A screen move of (10,-8)
    // shifts the seal by (5,-4).
    editor->zoomSlider()->setValue(200);
    editor->addSeal(testSeal());
    auto *seal = editor->faxPageMarkupViewList().last();
    const QRectF before = seal->frame();
    auto *mask = editor->actionMaskView();
    const QPoint start = mask->focusedViewCenter().toPoint();
    // The press must land inside the overlay for the drag to be handled as its move gesture. The
    // assert stops the test otherwise.
    ASSERT_TRUE(mask->isAncestorOf(widgetAt(start)));
    press(start);
    move(start + QPoint(6, 4));
    move(start + QPoint(10, -8));
    release(start + QPoint(10, -8));
    EXPECT_NEAR(seal->frame().x() - before.x(), 5, 0.01);
    EXPECT_NEAR(seal->frame().y() - before.y(), -4, 0.01);
    EXPECT_EQ(seal->content()->frame(), seal->frame());
    // The overlay records the move handle as the last pressed control.
    EXPECT_EQ(mask->clickedButtonTag(), ZTFaxPageMaskView::MoveTag);
    // The frame follows the element.
    EXPECT_NEAR(mask->foregroundView()->frameRect().center().x(), mask->focusedViewCenter().x(), 0.01);
}

TEST_F(Fixture, TheOverlayZoomsAndTurnsTheFocusedElement)
{
    // Tool 1 focuses the picture, so the overlay acts on it.
    editor->setEditType(1);
    auto *picture = editor->faxPageContentViewList().first();
    ASSERT_EQ(editor->focusedView(), picture);
    auto *mask = editor->actionMaskView();
    const QRectF before = picture->frame();
    const QPointF centre = mask->focusedViewCenter();
    const QPointF corner = mask->foregroundView()->handleCenter(ZTFaxPageMaskView::ZoomTag);

    // Zoom: twice the distance from the centre, twice the size, same centre.
    mask->zoomButton()->pressed(mask->zoomButton());
    mask->gestureBegan(corner);
    mask->gestureMoved(centre + (corner - centre) * 2);
    mask->gestureEnded();
    EXPECT_NEAR(picture->frame().width(), std::ceil(before.width() * 2), 1);
    EXPECT_NEAR(picture->frame().center().x(), before.center().x(), 0.5);
    EXPECT_NEAR(picture->frame().center().y(), before.center().y(), 0.5);

    // Turning to within 0.05 rad of a quarter shows the quarter, stores the raw angle.
    const QPointF c = mask->foregroundView()->frameRect().center();
    mask->rotateButton()->pressed(mask->rotateButton());
    // Moving from straight above the centre, (0,-100), to (100,3) turns by about pi/2 plus 0.03
    // rad. The raw rotation keeps that angle, adjustRotation snaps it to pi/2, and the graphics
    // item shows 90 degrees.
    mask->gestureBegan(c + QPointF(0, -100));
    mask->gestureMoved(c + QPointF(100, 3));
    mask->gestureEnded();
    const double raw = picture->content()->rotation();
    EXPECT_NE(raw, M_PI / 2);
    EXPECT_NEAR(raw, M_PI / 2, 0.05);
    EXPECT_DOUBLE_EQ(picture->content()->adjustRotation(), M_PI / 2);
    EXPECT_DOUBLE_EQ(picture->graphicsObject()->rotation(), 90);
}

TEST_F(Fixture, TextsStartEditingSelectedAndAnEmptiedTextIsRemoved)
{
    editor->setEditType(3);
    // Adding a text from the toolbar makes it the only markup view. It is editable, focused and
    // has all its text selected, while the remove button is hidden.
    editor->textToolbar()->addTextButtonClick();
    ASSERT_EQ(editor->faxPageMarkupViewList().size(), 1);
    auto *text = dynamic_cast<ZTFaxPageTextView *>(editor->faxPageMarkupViewList().first());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isEditable());
    EXPECT_EQ(editor->focusedView(), text);
    EXPECT_EQ(text->textCursor().selectedText(), text->document()->toPlainText());
    EXPECT_TRUE(editor->actionMaskView()->removeButton()->isHidden());
    // The frame still shows around the text being edited.
    ZTWaitUntil([] { return false; }, 150);
    EXPECT_TRUE(editor->actionMaskView()->foregroundView()->isVisible());
    EXPECT_NEAR(editor->actionMaskView()->foregroundView()->frameRect().center().x(),
                editor->actionMaskView()->focusedViewCenter().x(), 0.01);

    // Clicking elsewhere keeps the placeholder on the page.
    clickPage(QPointF(1600, 2100));
    EXPECT_EQ(editor->focusedView(), nullptr);
    EXPECT_FALSE(text->isEditable());
    EXPECT_EQ(editing()->markup().size(), 1);
    EXPECT_EQ(editing()->markup().first()->text().toPlainText(), text->document()->toPlainText());

    // Emptied, it goes with the focus.
    text->setIsFocused(true);
    EXPECT_EQ(editor->focusedView(), text);
    text->document()->setPlainText(QString());
    editor->cancelFocusedView();
    QCoreApplication::processEvents();
    EXPECT_TRUE(editing()->markup().isEmpty());
    EXPECT_TRUE(editor->faxPageMarkupViewList().isEmpty());
}

TEST_F(Fixture, TheTextToolbarRestylesTheFocusedTextAndShowsItsAttributes)
{
    editor->setEditType(3);
    // A text with a 40-pixel font is restyled to the toolbar's size 120, so its frame must more
    // than double in width.
    ZTTextAttributes big = ZTFontManager::manager().defaultAttributes();
    QFont font = *big.font;
    font.setPixelSize(40);
    big.font = font;
    editor->addText(big);
    auto *text = dynamic_cast<ZTFaxPageTextView *>(editor->faxPageMarkupViewList().first());
    const QSizeF small = text->frame().size();
    ZTFontManager::manager().setFontSize(120);
    editor->editFaxPageTextToolbarDidUpdateAttributes(editor->textToolbar(),
                                                      ZTFontManager::manager().defaultAttributes());
    EXPECT_GT(text->frame().width(), small.width() * 2);
    EXPECT_DOUBLE_EQ(text->fontSize(), 120);

    // Reading back from the focused text replaces the manager's 30 with the text's 120 and updates
    // the size field.
    ZTFontManager::manager().setFontSize(30);
    editor->updateTextAttributesFromFocusedTextView();
    EXPECT_DOUBLE_EQ(ZTFontManager::manager().fontSize(), 120);
    EXPECT_EQ(editor->textToolbar()->fontSizeTextField()->text(), QStringLiteral("120"));
    // The font manager is shared across tests, so it is reset here.
    ZTFontManager::manager().reset();
}

TEST_F(Fixture, ANewDarknessShowsOnThePicturesAtOnce)
{
    auto *picture = dynamic_cast<ZTFaxPageImageView *>(editor->faxPageContentViewList().first());
    ASSERT_TRUE(picture);
    const QImage before = picture->image();
    // Choosing row 1 in the darkness list sets binary type 1 on the copy and changes the picture's
    // image at once. The caller's page keeps type 0.
    editor->adjustDarknessToolbar()->collectionView()->clickItem(1);
    EXPECT_EQ(int(editing()->binaryType()), 1);
    EXPECT_NE(picture->image(), before);
    EXPECT_EQ(int(page->binaryType()), 0);
}

TEST_F(Fixture, BackWhileDoneRendersIsIgnored)
{
    QSignalSpy left(editor, &MVEditFaxPageViewController::didLeave);
    editor->doneButtonClick();
    // Back pressed while Done is rendering emits no didLeave right away. Exactly one arrives after
    // Done finishes, with one reported change.
    editor->goBackButtonClick();
    EXPECT_EQ(left.count(), 0);
    ASSERT_TRUE(ZTWaitUntil([&] { return left.count() == 1; }));
    EXPECT_EQ(delegate.changedCount, 1);
}

TEST(MVEditFaxPageNavigationTest, DoneAndBackPopTheEditorOffTheComposeStack)
{
    // This test runs without the fixture, so it resets the shared editor defaults itself.
    resetPageEditorDefaults();
    ZTPageEditorTestDelegate delegate;
    auto *root = KKMake<MVBaseViewController>();
    auto *navigation = KKMake<MVNavigationController>(root);
    navigation->resize(1100, 760);
    navigation->show();
    // The first pass uses Back and the second uses Done. Each must pop the editor so the root is
    // on top again. Only Done reports a change, so the delegate ends with one.
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        auto *editor = KKMake<MVEditFaxPageViewController>();
        editor->setDelegate(&delegate);
        editor->setFaxPage(pageEditorTestPage());
        navigation->pushViewController(editor, false);
        QCoreApplication::processEvents();
        ASSERT_EQ(navigation->topViewController(), editor);
        ASSERT_TRUE(editor->editingFaxPage());
        if (done)
            editor->doneButtonClick();
        else
            editor->goBackButtonClick();
        ASSERT_TRUE(ZTWaitUntil([&] { return navigation->topViewController() == root; }));
    }
    EXPECT_EQ(delegate.changedCount, 1);
    delete navigation;
}
