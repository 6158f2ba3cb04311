/*
 * Runs the page editing area both editors share: it makes the scroll view with its overlay, the
 * zoom controls and the tool switch, builds the document's layers from the editing session's page,
 * and keeps magnification, focus and the current tool in step. makeScrollView must run before the
 * document, tool and focus methods, which use the scroll view and overlay without null checks.
 * Element views, the overlay and the pen report back through the delegate methods, which lead into
 * setFocusedView, removeView and addStroke. The editor learns of changes only through the optional
 * hooks. Background callbacks guard the canvas with QPointer, so a canvas destroyed meanwhile is
 * skipped.
 */
#include "PageEditor/ZTFaxPageEditorCanvas.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/KKTemplateView.h"
#include "Base/ZTColorFunctions.h"
#include "Model/Seal/ZTSealModel.h"
#include "PageEditor/MVEditFaxPageSegmentIcons.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageEditorGeometry.h"
#include "PageEditor/ZTFaxPageGraffitiView.h"
#include "PageEditor/ZTFaxPagePictureFile.h"
#include "PageEditor/ZTFaxPageScrollView.h"
#include "PageEditor/ZTFaxPageTextView.h"

#include <QIcon>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace {

// The tool switch's pictures, in the tools' order.
const QStringList kToolImages{QStringLiteral("Adjust"), QStringLiteral("Resize"), QStringLiteral("Pen"),
                              QStringLiteral("Text"), QStringLiteral("Seal")};

} // namespace

// The resource path is built from `image`, e.g. "send_fax_edit_zoom_in" gives
// :/images/send_fax_edit_zoom_in.svg; NoFocus keeps keyboard focus where it was when the button is
// clicked.
QToolButton *ZTFaxPageEditorCanvas::makeTitleButton(const QString &image, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(image)));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(26, 26);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

ZTFaxPageEditorCanvas::ZTFaxPageEditorCanvas(QWidget *editor)
    : m_editor(editor)
{
}

// Teardown order matters: a rendering still running is cancelled and the session's work stopped
// before anything else goes.
ZTFaxPageEditorCanvas::~ZTFaxPageEditorCanvas()
{
    if (m_doneOperation)
        m_doneOperation->cancel();
    m_session.cancelWork();
    // The editor is going: nothing is shown any more.
    hooks = {};
    // Element views report here while they go; they go first.
    m_session.forgetViews();
    // The overlay would otherwise keep calling into this object as its delegate.
    if (m_maskView)
        m_maskView->setDelegate(nullptr);
    if (m_scrollView) {
        m_scrollView->setDocumentItem(nullptr);
        // The views outlive the canvas a little (the editor deletes them).
        m_scrollView->didScroll = nullptr;
        m_scrollView->didEndLiveMagnify = nullptr;
    }
}

// --- Making the views

ZTFaxPageScrollView *ZTFaxPageEditorCanvas::makeScrollView(QWidget *parent)
{
    // Every later method that dereferences m_scrollView or m_maskView without a check depends on
    // this having run.
    m_scrollView = new ZTFaxPageScrollView(parent);
    m_scrollView->setMinMagnification(kMinMagnification);
    m_scrollView->setMaxMagnification(kMaxMagnification);
    // Scrolling moves the focused element on screen, so the overlay's frame is redrawn to follow
    // it.
    m_scrollView->didScroll = [this] { updateFocusFrame(); };
    // After a live magnify the slider is written back to the new magnification, then the frame
    // follows.
    m_scrollView->didEndLiveMagnify = [this] {
        showMagnification();
        updateFocusFrame();
    };
    // The overlay is a child of the viewport sized to cover it; viewResized and setFocusedView
    // reset its geometry to the viewport's rect.
    m_maskView = new ZTFaxPageMaskView(m_scrollView->viewport());
    m_maskView->setScrollView(m_scrollView);
    m_maskView->setDelegate(this);
    m_maskView->setGeometry(m_scrollView->viewport()->rect());
    return m_scrollView;
}

void ZTFaxPageEditorCanvas::makeZoomControls(QWidget *parent)
{
    m_zoomOutButton = makeTitleButton(QStringLiteral("send_fax_edit_zoom_out"), parent);
    // The slider works in magnification times kZoomSliderScale: 0.25..2.0 becomes 25..200, and 100
    // stands for 1.0.
    m_zoomSlider = MVEditFaxPageToolbarStyle::makeSlider(int(kMinMagnification * kZoomSliderScale),
                                                         int(kMaxMagnification * kZoomSliderScale), parent);
    m_zoomSlider->setValue(kZoomSliderScale);
    m_zoomInButton = makeTitleButton(QStringLiteral("send_fax_edit_zoom_in"), parent);
    connect(m_zoomOutButton, &QAbstractButton::clicked, this, [this] { zoomOut(); });
    connect(m_zoomInButton, &QAbstractButton::clicked, this, [this] { zoomIn(); });
    // A value of 150 sets magnification 1.5; showMagnification blocks this signal when it writes
    // the slider, so the two never feed each other.
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this] {
        m_scrollView->setMagnification(double(m_zoomSlider->value()) / kZoomSliderScale);
        updateFocusFrame();
    });
}

ZTSegmentedControl *ZTFaxPageEditorCanvas::makeToolSwitch(QWidget *parent)
{
    m_toolSwitch = KKMake<ZTSegmentedControl>(parent);
    m_toolSwitch->setImages(MVEditFaxPageSegmentIcons::normalIcons(kToolImages),
                            MVEditFaxPageSegmentIcons::selectedIcons(kToolImages), ZTSegmentedControl::SelectOne,
                            QColor::fromRgb(ZTColor::kAccent));
    // Selects whichever tool was recorded before the switch existed, e.g. through setCurrentTool.
    m_toolSwitch->setSelectedSegment(m_tool);
    return m_toolSwitch;
}

void ZTFaxPageEditorCanvas::refreshToolImages()
{
    // Index i is both the position in kToolImages and the segment number, so that list's order
    // must follow the Tool enum.
    for (int i = 0; i < kToolImages.size(); ++i)
        m_toolSwitch->setImage(MVEditFaxPageSegmentIcons::normalIcon(kToolImages.at(i)),
                               MVEditFaxPageSegmentIcons::selectedIcon(kToolImages.at(i)), i);
}

void ZTFaxPageEditorCanvas::setToolbars(const QList<QWidget *> &toolbars)
{
    m_toolbars = toolbars;
    // Toolbar i belongs to tool i; with fewer toolbars than tools, a tool past the end shows none.
    for (int i = 0; i < m_toolbars.size(); ++i)
        m_toolbars.at(i)->setVisible(i == m_tool);
}

void ZTFaxPageEditorCanvas::zoomIn()
{
    m_scrollView->zoomIn();
}

void ZTFaxPageEditorCanvas::zoomOut()
{
    m_scrollView->zoomOut();
}

// Does nothing before makeZoomControls has made the slider.
void ZTFaxPageEditorCanvas::showMagnification()
{
    if (!m_zoomSlider)
        return;
    const QSignalBlocker blocker(m_zoomSlider);
    // Rounded, not truncated: magnification 0.999 gives 100 rather than 99, and 0.333 gives 33.
    m_zoomSlider->setValue(int(std::lround(m_scrollView->magnification() * kZoomSliderScale)));
}

// --- The document

void ZTFaxPageEditorCanvas::clearDocument()
{
    // The session forgets its views, the overlay lets go of its focused view and the scroll view
    // drops the document item; emptying m_layers makes later null checks on its members see no
    // document.
    m_session.forgetViews();
    m_maskView->setFocusedView(nullptr);
    m_scrollView->setDocumentItem(nullptr);
    m_layers = {};
    // The editor is told even when nothing was focused.
    if (hooks.focusChanged)
        hooks.focusChanged();
}

void ZTFaxPageEditorCanvas::reloadDocument()
{
    clearDocument();
    // Each load starts again from 1.0 before fitToWidth picks the final magnification; with no
    // page the view stays empty.
    m_scrollView->setMagnification(1.0);
    if (!m_session.page())
        return;
    m_layers =
        ZTFaxPageEditorLayers::build(*m_session.page(), this, this, m_session.contentViews(), m_session.markupViews());
    // A press on bare document space goes to documentMouseDown; its false answer leaves the event
    // unconsumed.
    m_layers.document->mouseDown = [this](QGraphicsSceneMouseEvent *) { return documentMouseDown(); };
    // Same rule as switchTool: the pen layer shows only under the draw tool.
    m_layers.pen->setVisible(m_tool == DrawTool);
    // The pen restarts with the last used graffiti type and that type's width, and penRestored
    // lets the editor's controls show the same pair.
    const quint64 penType = ZTFaxContent::getGraffitiLastUsedType();
    const double width = ZTFaxContent::getGraffitiLineWidthForType(penType);
    m_layers.pen->setGraffitiType(penType);
    m_layers.pen->setLineWidth(width);
    if (hooks.penRestored)
        hooks.penRestored(int(penType), width);
    m_scrollView->setDocumentItem(m_layers.document);
    fitToWidth();
}

void ZTFaxPageEditorCanvas::fitToWidth()
{
    if (!m_layers.document)
        return;
    // A hidden view is still fitted now but marked pending, so viewShown or viewResized fits again
    // once it is visible.
    m_fitPending = !m_scrollView->isVisible();
    const QSizeF document = m_layers.document->boundingRect().size();
    double viewWidth = m_scrollView->width();
    // A document taller than the view at that scale needs the vertical
    // scroller, which takes its width from the view.
    if (viewWidth > 0 && document.width() > 0
        && document.height() * viewWidth / document.width() > m_scrollView->height()) {
        viewWidth -= m_scrollView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollView);
    }
    // With a view width of 400 and a document width of 1600 this gives 0.25; a width of 0 or less
    // keeps the current magnification.
    m_scrollView->setMagnification(
        ZTFaxPageEditorGeometry::fitMagnification(viewWidth, document.width(), m_scrollView->minMagnification(),
                                                  m_scrollView->maxMagnification(), m_scrollView->magnification()));
    showMagnification();
}

bool ZTFaxPageEditorCanvas::viewResized()
{
    // The overlay must keep covering the viewport at every size.
    m_maskView->setGeometry(m_scrollView->viewport()->rect());
    // A page that is set but has no layers yet is loaded once the view has a width; true tells the
    // caller this call did the load.
    if (m_session.page() && !m_layers.document && m_scrollView->width() > 0) {
        reloadDocument();
        return true;
    }
    if (m_fitPending && m_scrollView->isVisible())
        fitToWidth();
    return false;
}

void ZTFaxPageEditorCanvas::viewShown()
{
    if (m_fitPending)
        fitToWidth();
}

void ZTFaxPageEditorCanvas::reloadContentViews()
{
    // Setting each view's own content back on it makes the view render again, e.g. after the
    // darkness changed.
    for (ZTFaxPageContentViewProtocol *view : std::as_const(m_session.contentViews()))
        view->setContent(view->content());
}

// --- Tools

int ZTFaxPageEditorCanvas::switchTool(int tool)
{
    // Out-of-range tools leave every state untouched.
    if (tool < 0 || tool >= kToolCount)
        return -1;
    const int previous = m_tool;
    m_tool = tool;
    // The switch is touched only when it shows another segment, so a change that came from the
    // switch itself is not echoed back to it.
    if (m_toolSwitch && m_toolSwitch->selectedSegment() != tool)
        m_toolSwitch->setSelectedSegment(tool);
    // The focus survives a real tool change only when the session says the focused element fits
    // the new tool, given as the text and seal flags; choosing the same tool again never drops it.
    if (tool != previous && focusedView() && !m_session.keepsFocus(tool == TextTool, tool == SealTool))
        cancelFocusedView();
    // Size mode starts or ends only on a real transition into or out of SizeTool, so repeating the
    // same tool does nothing here.
    if (tool == SizeTool && previous != SizeTool)
        enterSizeTool();
    else if (previous == SizeTool && tool != SizeTool)
        exitSizeTool();
    for (int i = 0; i < m_toolbars.size(); ++i)
        m_toolbars.at(i)->setVisible(i == tool);
    // Dragging the document with the mouse is off under the size and draw tools, where drags
    // belong to the overlay and the pen.
    m_scrollView->setAllowsMouseDragDocView(tool != SizeTool && tool != DrawTool);
    if (m_layers.pen)
        m_layers.pen->setVisible(tool == DrawTool);
    return previous;
}

// Something is focused on entry so the overlay has a frame to resize: the first image view if any,
// otherwise the first markup view; the editor's layer strip restarts with item 0.
void ZTFaxPageEditorCanvas::enterSizeTool()
{
    m_maskView->setResizing(true);
    m_session.setMarkupFocusDisabled(true);
    if (auto *first = m_session.firstImageView())
        first->setIsFocused(true);
    else if (!m_session.markupViews().isEmpty())
        m_session.markupViews().first()->setIsFocused(true);
    m_maskView->setDisabledTransferMouseEvent(true);
    if (hooks.layersChanged)
        hooks.layersChanged(0);
}

// Undoes enterSizeTool; the focus is dropped while mouse forwarding is still off, before markup
// focus is allowed again.
void ZTFaxPageEditorCanvas::exitSizeTool()
{
    m_maskView->setResizing(false);
    cancelFocusedView();
    m_maskView->setDisabledTransferMouseEvent(false);
    m_session.setMarkupFocusDisabled(false);
    // A text resized here renders its black-and-white look again.
    m_session.clearTextMasks();
}

// --- Focus

void ZTFaxPageEditorCanvas::setFocusedView(ZTFaxPageContentViewProtocol *view)
{
    // The session is updated first because the overlay is then handed focusedView(), which reads
    // it back from the session; a null view clears the frame.
    m_session.focus(view);
    if (hooks.focusChanged)
        hooks.focusChanged();
    m_maskView->setGeometry(m_scrollView->viewport()->rect());
    m_maskView->setFocusedView(focusedView());
    m_maskView->updateFocusFrame();
}

void ZTFaxPageEditorCanvas::cancelFocusedView()
{
    // The session gives up its focused element before the null focus is announced and handed to
    // the overlay.
    m_session.dropFocus();
    setFocusedView(nullptr);
}

void ZTFaxPageEditorCanvas::focusContent(const ZTFaxContentPtr &content)
{
    // Content with no view on the page changes nothing.
    if (auto *view = m_session.viewForContent(content))
        view->setIsFocused(true);
}

void ZTFaxPageEditorCanvas::updateFocusFrame()
{
    if (m_maskView)
        m_maskView->updateFocusFrame();
}

bool ZTFaxPageEditorCanvas::documentMouseDown()
{
    // Under the size tool a press on bare page keeps the focus, so the overlay still has an
    // element to resize.
    if (m_tool != SizeTool)
        cancelFocusedView();
    return false;
}

void ZTFaxPageEditorCanvas::takeTextStyle()
{
    // The editor hears only when the session actually took attributes from a focused text.
    if (m_session.takeTextAttributes() && hooks.textStyleTaken)
        hooks.textStyleTaken();
}

void ZTFaxPageEditorCanvas::applyTextStyle(const ZTTextAttributes &attributes)
{
    // The frame is redrawn only when the style reached a text, whose size may change with it.
    if (m_session.applyTextAttributes(attributes))
        updateFocusFrame();
}

void ZTFaxPageEditorCanvas::faxPageContentViewEnterFoucus(ZTFaxPageContentViewProtocol *view)
{
    // Focus is set before any tool switch, so switchTool then sees a focused view and keeps it
    // because the element fits the tool it asks for; under the size tool the tool stays as it is.
    setFocusedView(view);
    if (m_tool != SizeTool) {
        // A text goes with the text tool, a picture (a seal) with the seal tool.
        int target = SealTool;
        if (dynamic_cast<ZTFaxPageTextView *>(view)) {
            takeTextStyle();
            target = TextTool;
        }
        if (m_tool != target && hooks.switchTool)
            hooks.switchTool(target);
    }
    // Handles are then shown or hidden for the new view's editing state.
    faxPageContentViewUpdatedStatus(view);
    updateFocusFrame();
}

void ZTFaxPageEditorCanvas::faxPageContentViewUpdatedStatus(ZTFaxPageContentViewProtocol *view)
{
    // The handles make way while a text is being typed into.
    auto *text = dynamic_cast<ZTFaxPageTextView *>(view);
    // Only an editable text hides them; any other view, or null, shows them.
    m_maskView->setHandlesHidden(text && text->isEditable());
}

void ZTFaxPageEditorCanvas::faxPageContentViewFrameChanged(ZTFaxPageContentViewProtocol *)
{
    updateFocusFrame();
}

void ZTFaxPageEditorCanvas::faxPageContentViewShouldRemove(ZTFaxPageContentViewProtocol *view)
{
    removeView(view);
}

void ZTFaxPageEditorCanvas::removeView(ZTFaxPageContentViewProtocol *view)
{
    // A view the session does not hold leaves the overlay and the editor untouched.
    if (!m_session.removeView(view))
        return;
    m_maskView->setFocusedView(nullptr);
    if (hooks.focusChanged)
        hooks.focusChanged();
}

// A null view, e.g. the delete action with nothing focused, does nothing.
void ZTFaxPageEditorCanvas::faxPageMaskViewRemoveFocusedView(ZTFaxPageMaskView *, ZTFaxPageContentViewProtocol *view)
{
    if (!view)
        return;
    // The view is released from focus before it is removed, and the focus is cleared after.
    m_session.releaseFocus(view);
    removeView(view);
    setFocusedView(nullptr);
    if (m_tool != SizeTool)
        return;
    // Under the size tool the first image view is focused again so resizing can carry on, and the
    // strip reselects item 0.
    if (auto *first = m_session.firstImageView())
        first->setIsFocused(true);
    if (hooks.layersChanged)
        hooks.layersChanged(0);
}

void ZTFaxPageEditorCanvas::faxPageMaskViewMouseUp(ZTFaxPageMaskView *)
{
    if (hooks.gestureEnded)
        hooks.gestureEnded();
    // After each overlay gesture the shared text style is read again from the focused text, which
    // the gesture may have resized.
    takeTextStyle();
}

void ZTFaxPageEditorCanvas::centerView(ZTFaxPageContentViewProtocol *view)
{
    if (!view || !m_layers.document)
        return;
    // The overlay's centre point is mapped from viewport to scene with the inverted viewport
    // transform, then into the document item's coordinates.
    const QPointF centre = m_scrollView->viewportTransform().inverted().map(m_maskView->centerPoint());
    const QPointF inDocument = m_layers.document->mapFromScene(centre);
    // The frame keeps its size and is only moved so its centre lands on that point.
    view->setFrame(ZTFaxPageEditorGeometry::frameCenteredAt(view->frame(), inDocument));
    updateFocusFrame();
}

// --- Adding to the page

void ZTFaxPageEditorCanvas::addText(const ZTTextAttributes &attributes)
{
    // A null view from the session is passed on and ignored by centerView.
    centerView(m_session.addText(attributes, this, m_layers.markup));
}

void ZTFaxPageEditorCanvas::addSeal(const ZTSealModelPtr &seal)
{
    centerView(m_session.addSeal(seal, this, m_layers.markup));
}

void ZTFaxPageEditorCanvas::choosePictureFile(std::function<void(const QUrl &)> chosen)
{
    ZTFaxPagePictureFile::choose(m_editor->window(), std::move(chosen));
}

void ZTFaxPageEditorCanvas::chooseImageToInsert()
{
    // The QPointer lets the callback see a canvas destroyed while the file sheet was open.
    QPointer<ZTFaxPageEditorCanvas> self(this);
    choosePictureFile([self](const QUrl &url) {
        if (self)
            self->insertImageFromFile(url);
    });
}

void ZTFaxPageEditorCanvas::chooseSealPicture()
{
    QPointer<ZTFaxPageEditorCanvas> self(this);
    choosePictureFile([self](const QUrl &url) {
        if (self)
            addSealFromFiles({url});
    });
}

void ZTFaxPageEditorCanvas::addSealFromFiles(const QList<QUrl> &files)
{
    // Only the first URL is used; an empty list does nothing.
    if (!files.isEmpty())
        ZTSealModel::sealWithImageFileURL(files.first());
}

void ZTFaxPageEditorCanvas::insertImageFromFile(const QUrl &url)
{
    const std::optional<QByteArray> picture = ZTFaxPagePictureFile::read(url);
    // A file that holds no picture, or no loaded page, stops here before busy is raised.
    if (!picture || !m_session.page())
        return;
    if (hooks.busy)
        hooks.busy(true);
    QPointer<ZTFaxPageEditorCanvas> self(this);
    m_session.insertPicture(
        *picture, this, [self]() -> QGraphicsItem * { return self ? self->m_layers.content : nullptr; },
        [self](ZTFaxPageContentViewProtocol *view) {
            if (!self)
                return;
            // Busy ends before the view is checked, so a failed picture still clears it.
            if (self->hooks.busy)
                self->hooks.busy(false);
            if (!view)
                return;
            self->centerView(view);
            if (self->hooks.layersChanged)
                self->hooks.layersChanged(int(self->m_session.page()->contents().size()) - 1);
        });
}

void ZTFaxPageEditorCanvas::addStroke(const ZTFaxContentPtr &stroke)
{
    // A stroke the session turns down redraws nothing and the editor is not told.
    if (!m_session.addStroke(stroke))
        return;
    refreshGraffiti();
    if (hooks.strokeAdded)
        hooks.strokeAdded();
}

void ZTFaxPageEditorCanvas::refreshGraffiti()
{
    // The graffiti layer is given the page's whole stroke list each time, not only the change.
    if (m_layers.graffiti && m_session.page())
        m_layers.graffiti->setContents(m_session.page()->graffiti());
}

void ZTFaxPageEditorCanvas::faxPageDrawGraffitoViewNewRubber(ZTFaxPageDrawGraffitoView *, const ZTFaxContentPtr &stroke)
{
    addStroke(stroke);
}

void ZTFaxPageEditorCanvas::faxPageDrawGraffitoViewUpdatedRubber(ZTFaxPageDrawGraffitoView *, const ZTFaxContentPtr &)
{
    // An updated stroke is not added again; the layer is only given the list anew.
    refreshGraffiti();
}

void ZTFaxPageEditorCanvas::faxPageDrawGraffitoViewCreatedGraffito(ZTFaxPageDrawGraffitoView *,
                                                                   const ZTFaxContentPtr &stroke)
{
    addStroke(stroke);
}

// --- Leaving

void ZTFaxPageEditorCanvas::askToApplyToAllPages(qsizetype pageCount, std::function<void()> apply)
{
    // With one page, or none, there is nothing to ask and `apply` never runs.
    if (pageCount < 2)
        return;
    QPointer<ZTFaxPageEditorCanvas> self(this);
    ZTAskAlert::presentToWindow(m_editor->window(), QStringLiteral("text_apply_to_all_pages"),
                                [self, apply = std::move(apply)](bool confirmed) {
                                    // `apply` runs only on a yes and only while the canvas still
                                    // exists.
                                    if (confirmed && self)
                                        apply();
                                });
}

bool ZTFaxPageEditorCanvas::applyTo(const ZTFaxPagePtr &original, std::function<void()> rendered)
{
    // m_doneOperation doubles as the lock: a second applyTo is turned down until the running
    // rendering's callback resets it.
    if (!original || !m_session.page() || m_doneOperation)
        return false;
    if (hooks.busy)
        hooks.busy(true);
    // The focus is dropped before the working copy is copied into `original`.
    cancelFocusedView();
    original->apply(*m_session.page());
    QPointer<ZTFaxPageEditorCanvas> self(this);
    m_doneOperation = original->binary([self, rendered = std::move(rendered)] {
        if (!self)
            return;
        // Reset before `rendered` runs, so `rendered` may start another applyTo.
        self->m_doneOperation.reset();
        if (self->hooks.busy)
            self->hooks.busy(false);
        rendered();
    });
    return true;
}
