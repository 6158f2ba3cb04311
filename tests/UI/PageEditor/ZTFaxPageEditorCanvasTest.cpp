// The canvas on a bare host: what it tells the editor it serves, and when.
#include "ZTPageEditorTestSupport.h"

#include "Base/Button/ZTSegmentedControl.h"
#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageEditorCanvas.h"
#include "PageEditor/ZTFontManager.h"
#include "support/ZTTestWait.h"

#include <QSlider>

namespace ZTFaxPageEditorCanvasTestSupport {

// A host with a tool switch and five tool bars, recording every hook.
class CanvasFixture : public testing::Test
{
protected:
    // Builds the canvas the way an editor would: zoom controls, a scroll view below a 40-pixel
    // band, the tool switch and one bar per tool. Only then does it install the hooks and hand in
    // the page, so the pen restore that happens when the page loads at viewResized is recorded in
    // pens.
    void SetUp() override
    {
        // Clears the remembered pen choices and the darkness lock, so the pen assertions see the
        // defaults and no earlier test's choice.
        resetPageEditorDefaults();
        host.resize(900, 700);
        canvas = std::make_unique<ZTFaxPageEditorCanvas>(&host);
        canvas->makeZoomControls(&host);
        canvas->makeScrollView(&host)->setGeometry(0, 40, 900, 660);
        selector = canvas->makeToolSwitch(&host);
        // One plain widget per tool, kToolCount in all. The switching test checks that only the
        // chosen index is visible.
        for (int i = 0; i < ZTFaxPageEditorCanvas::kToolCount; ++i)
            toolbars.append(new QWidget(&host));
        canvas->setToolbars(toolbars);
        ZTFaxPageEditorCanvas::Hooks &hooks = canvas->hooks;
        // The hook records each requested tool and then carries the switch out, so an element that
        // asks for its tool really makes it current.
        hooks.switchTool = [this](int tool) {
            asked.append(tool);
            canvas->switchTool(tool);
        };
        // Each rebuild of the layer strip is recorded with its selected index.
        hooks.layersChanged = [this](int selected) { rebuilt.append(selected); };
        hooks.strokeAdded = [this] { ++strokes; };
        // Records each pen restore as a (type, width) pair.
        hooks.penRestored = [this](int penType, double width) { pens.append({penType, width}); };
        hooks.focusChanged = [this] { ++focusChanges; };
        host.show();
        // The page is set before the first size pass; viewResized then loads it.
        canvas->session().setPage(pageEditorTestPage());
        canvas->viewResized();
    }
    void TearDown() override
    {
        canvas.reset();
        resetPageEditorDefaults();
    }
    ZTSealModelPtr seal() const { return std::make_shared<ZTSealModel>(pageEditorTestSealImage()); }

    QWidget host;
    std::unique_ptr<ZTFaxPageEditorCanvas> canvas;
    ZTSegmentedControl *selector = nullptr;
    QList<QWidget *> toolbars;
    // Tools asked for through the switchTool hook, in call order.
    QList<int> asked;
    QList<int> rebuilt;
    QList<QPair<int, double>> pens;
    int strokes = 0;
    int focusChanges = 0;
};

} // namespace ZTFaxPageEditorCanvasTestSupport

using ZTFaxPageEditorCanvasTest = ZTFaxPageEditorCanvasTestSupport::CanvasFixture;

// With defaults cleared, the single pen restore uses the last-used graffiti type and the pen
// view's current line width.
TEST_F(ZTFaxPageEditorCanvasTest, APageHandedInBeforeTheSizeIsLoadedWithTheLastPen)
{
    ASSERT_NE(canvas->layers().document, nullptr);
    ASSERT_EQ(pens.size(), 1);
    EXPECT_EQ(quint64(pens.first().first), ZTFaxContent::getGraffitiLastUsedType());
    EXPECT_EQ(canvas->layers().pen->lineWidth(), pens.first().second);
    // Loaded once: a second size change only fits again.
    EXPECT_FALSE(canvas->viewResized());
    // The second size pass reports no load (false) and adds no pen restore.
    EXPECT_EQ(pens.size(), 1);
}

TEST_F(ZTFaxPageEditorCanvasTest, SwitchingShowsOneToolBarAndAnswersThePreviousTool)
{
    // The canvas starts in the darkness tool, and switchTool answers with the tool it left.
    EXPECT_EQ(canvas->switchTool(ZTFaxPageEditorCanvas::DrawTool), ZTFaxPageEditorCanvas::DarknessTool);
    EXPECT_EQ(selector->selectedSegment(), ZTFaxPageEditorCanvas::DrawTool);
    for (int i = 0; i < toolbars.size(); ++i)
        EXPECT_EQ(toolbars.at(i)->isVisible(), i == ZTFaxPageEditorCanvas::DrawTool) << i;
    EXPECT_TRUE(canvas->layers().pen->isVisible());
    // In the draw tool the scroll view no longer moves the document on a mouse drag, so presses
    // reach the pen.
    EXPECT_FALSE(canvas->scrollView()->allowsMouseDragDocView());

    // Out of range: nothing changes.
    EXPECT_EQ(canvas->switchTool(ZTFaxPageEditorCanvas::kToolCount), -1);
    // An invalid index answers -1 and leaves the draw tool current.
    EXPECT_EQ(canvas->switchTool(-1), -1);
    EXPECT_EQ(canvas->tool(), ZTFaxPageEditorCanvas::DrawTool);
}

TEST_F(ZTFaxPageEditorCanvasTest, ElementsAskForTheirToolOutsideTheSizeTool)
{
    // Adding a seal or a text asks for its own tool through the hook, once each, in order.
    canvas->addSeal(seal());
    EXPECT_EQ(asked, QList<int>{ZTFaxPageEditorCanvas::SealTool});
    canvas->addText(ZTFontManager::manager().defaultAttributes());
    EXPECT_EQ(asked, (QList<int>{ZTFaxPageEditorCanvas::SealTool, ZTFaxPageEditorCanvas::TextTool}));

    // Entering the size tool focuses the first picture and rebuilds the strip
    // at its first item; the picture asks for no tool there.
    asked.clear();
    canvas->switchTool(ZTFaxPageEditorCanvas::SizeTool);
    EXPECT_EQ(canvas->focusedView(), canvas->session().contentViews().first());
    EXPECT_EQ(rebuilt, QList<int>{0});
    // Focusing the seal's markup while in the size tool asks for no tool, and the size tool stays
    // current.
    canvas->focusContent(canvas->session().markupViews().first()->content());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(canvas->tool(), ZTFaxPageEditorCanvas::SizeTool);
}

TEST_F(ZTFaxPageEditorCanvasTest, RemovingInTheSizeToolFocusesTheFirstPictureAndRebuildsTheStrip)
{
    canvas->addSeal(seal());
    canvas->switchTool(ZTFaxPageEditorCanvas::SizeTool);
    canvas->focusContent(canvas->session().markupViews().first()->content());
    rebuilt.clear();
    focusChanges = 0;

    // Removing the focused seal empties the markup. Focus falls back to the first content view,
    // and the strip is rebuilt at item 0.
    canvas->removeFocusedView();
    EXPECT_TRUE(canvas->page()->markup().isEmpty());
    EXPECT_EQ(canvas->focusedView(), canvas->session().contentViews().first());
    EXPECT_EQ(rebuilt, QList<int>{0});
    // Only at least one focus change is required, not an exact count.
    EXPECT_GT(focusChanges, 0);

    // Nothing focused: nothing to remove, nothing rebuilt.
    canvas->cancelFocusedView();
    rebuilt.clear();
    // With nothing focused, the removal does nothing: no rebuild, and the single content stays.
    canvas->removeFocusedView();
    EXPECT_TRUE(rebuilt.isEmpty());
    EXPECT_EQ(canvas->page()->contents().size(), 1);
}

TEST_F(ZTFaxPageEditorCanvasTest, APressOnThePageDropsTheFocusExceptInTheSizeTool)
{
    canvas->addSeal(seal());
    ASSERT_NE(canvas->focusedView(), nullptr);
    // The newly added seal is focused. A press on the page answers false and clears the focus.
    EXPECT_FALSE(canvas->documentMouseDown());
    EXPECT_EQ(canvas->focusedView(), nullptr);

    canvas->switchTool(ZTFaxPageEditorCanvas::SizeTool);
    ASSERT_NE(canvas->focusedView(), nullptr);
    // In the size tool the first picture is focused, and a press keeps that focus.
    canvas->documentMouseDown();
    EXPECT_NE(canvas->focusedView(), nullptr);
}

TEST_F(ZTFaxPageEditorCanvasTest, AFinishedStrokeGoesOnThePageAndIsReportedOnce)
{
    canvas->switchTool(ZTFaxPageEditorCanvas::DrawTool);
    ZTFaxPageDrawGraffitoView *pen = canvas->layers().pen;
    // A begin, continue and end sequence commits exactly one graffito to the page and fires
    // strokeAdded once.
    pen->beginStroke(QPointF(100, 100));
    pen->continueStroke(QPointF(150, 150));
    pen->endStroke(QPointF(200, 200));
    EXPECT_EQ(canvas->page()->graffiti().size(), 1);
    EXPECT_EQ(strokes, 1);
}

TEST_F(ZTFaxPageEditorCanvasTest, ApplyingRendersTheCallersPageOnceAtATime)
{
    const ZTFaxPagePtr original = pageEditorTestPage();
    bool rendered = false;
    // A null page is refused at once.
    EXPECT_FALSE(canvas->applyTo(nullptr, [] {}));
    ASSERT_TRUE(canvas->applyTo(original, [&] { rendered = true; }));
    EXPECT_TRUE(canvas->isApplying());
    // While one apply is running, another request for the same page is refused.
    EXPECT_FALSE(canvas->applyTo(original, [] {}));
    // Polls until the render callback has run, with 20000 as the limit. After that the canvas is
    // no longer applying.
    EXPECT_TRUE(ZTWaitUntil([&] { return rendered; }, 20000));
    EXPECT_FALSE(canvas->isApplying());
}
