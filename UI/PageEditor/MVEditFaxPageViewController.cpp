/*
 * Builds and runs the fax page editor screen. The title bar holds back, zoom, tool switch, undo
 * and done, and the body holds the page's scroll view and a fixed-width sidebar with five tool
 * panels. The canvas owns the page area, the current tool and the working copy, and this
 * controller creates views through it and forwards the panels' delegate calls to it. The canvas
 * reports back through the hook functions set in initCallbacks, and finished strokes are recorded
 * on a QUndoStack. initConstraints and initCallbacks use widgets made in initSubviews, so
 * initSubviews must run first.
 */
#include "PageEditor/MVEditFaxPageViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Navigation/KKNavigationController.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageScrollView.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QUndoStack>
#include <cmath>

// The tool switch shows the canvas's tools in their order.
static_assert(int(MVEditFaxPageViewController::Darkness) == ZTFaxPageEditorCanvas::DarknessTool
              && int(MVEditFaxPageViewController::Size) == ZTFaxPageEditorCanvas::SizeTool
              && int(MVEditFaxPageViewController::Draw) == ZTFaxPageEditorCanvas::DrawTool
              && int(MVEditFaxPageViewController::Text) == ZTFaxPageEditorCanvas::TextTool
              && int(MVEditFaxPageViewController::Seal) == ZTFaxPageEditorCanvas::SealTool);

namespace {

// Fixed texts: the tools' names as the title bar shows them.
const QStringList kSegmentToolTips{QStringLiteral("Adjust Darkness"), QStringLiteral("Adjust Size"),
                                   QStringLiteral("Draw"), QStringLiteral("Text"), QStringLiteral("Seal")};
// Used both as the title bar's height and as the body's top offset in layoutBody, so the two
// cannot drift apart.
constexpr int kEditFaxPageToolbarHeight = 50;
// The body's rightmost 150 pixels are the sidebar; the scroll view gets what is left minus a
// 1-pixel separator.
constexpr int kSidebarWidth = 150;

// One finished stroke as an undo step: undo takes it back, redo restores it
// (the stroke is already on the page when the step is registered).
class ZTDrawUndoCommand : public QUndoCommand
{
public:
    // The editor is held through a QPointer, so a command that outlives the editor does nothing on
    // undo or redo.
    explicit ZTDrawUndoCommand(MVEditFaxPageViewController *editor)
        : m_editor(editor)
    {
    }
    void undo() override
    {
        if (m_editor)
            m_editor->undoDraw();
    }
    void redo() override
    {
        // QUndoStack::push calls redo() at once; that first call is skipped because the stroke is
        // already on the page, and only later redos call redoDraw.
        if (m_first) {
            m_first = false;
            return;
        }
        if (m_editor)
            m_editor->redoDraw();
    }

private:
    QPointer<MVEditFaxPageViewController> m_editor;
    bool m_first = true;
};

} // namespace

// The canvas exists from construction, so accessors such as editType() and editingFaxPage() work
// before initSubviews runs.
MVEditFaxPageViewController::MVEditFaxPageViewController(QWidget *parent)
    : MVBaseViewController(parent),
      m_canvas(std::make_unique<ZTFaxPageEditorCanvas>(this))
{
}

// The canvas goes first, while the views it empties are still there.
MVEditFaxPageViewController::~MVEditFaxPageViewController() = default;

// --- Building

void MVEditFaxPageViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    initToolbarAndConstraintsWithParentView(this, kEditFaxPageToolbarHeight);
    toolbarTitleLabel()->hide();
    // Parented to the editor, so Qt deletes the stack together with it.
    m_undoManager = new QUndoStack(this);

    m_buttonsContainerView = new QWidget(toolbar());
    m_goBackButton = new MVToolbarButton(m_buttonsContainerView);
    m_goBackButton->setImage(QIcon(QStringLiteral(":/images/base_go_forward.svg")), QSize(20, 20));
    // The canvas creates the zoom controls and the tool switch as children of the button
    // container; the controller reaches them later only through the canvas's accessors.
    m_canvas->makeZoomControls(m_buttonsContainerView);
    m_canvas->zoomSlider()->setFixedWidth(64);
    m_canvas->makeToolSwitch(m_buttonsContainerView)->setFixedSize(260, 24);
    m_undoButton = ZTFaxPageEditorCanvas::makeTitleButton(QStringLiteral("base_undo"), m_buttonsContainerView);
    m_doneButton = new MVThemeButton(m_buttonsContainerView);
    QFont doneFont = m_doneButton->font();
    doneFont.setPixelSize(11);
    m_doneButton->setFont(doneFont);
    m_doneButton->setFixedHeight(20);

    m_bodyView = new QWidget(this);
    m_canvas->makeScrollView(m_bodyView);
    m_sidebarSeparatorView = new QWidget(m_bodyView);
    m_sidebarSeparatorView->setAutoFillBackground(true);
    m_sidebarContainerView = new QWidget(m_bodyView);

    // The five panels are made and handed to the canvas in EditType order; sidebarToolbars()
    // returns this list, so the sidebar stacks them in the same order.
    m_adjustDarknessToolbar = KKMake<MVEditFaxPageAdjustDarknessToolbar>(this, m_sidebarContainerView);
    m_adjustSizeToolbar = KKMake<MVEditFaxPageAdjustSizeToolbar>(this, m_sidebarContainerView);
    m_drawToolbar = KKMake<MVEditFaxPageDrawToolbar>(this, m_sidebarContainerView);
    m_textToolbar = KKMake<MVEditFaxPageTextToolbar>(this, m_sidebarContainerView);
    m_sealToolbar = KKMake<MVEditFaxPageSealToolbar>(this, m_sidebarContainerView);
    m_canvas->setToolbars({m_adjustDarknessToolbar, m_adjustSizeToolbar, m_drawToolbar, m_textToolbar, m_sealToolbar});
    // The starting visibility follows the same rules as setEditType: undo only for Draw, and the
    // mask for Size, Text and Seal.
    m_undoButton->setVisible(editType() == Draw);
    actionMaskView()->setVisible(editType() != Darkness && editType() != Draw);
}

void MVEditFaxPageViewController::initConstraints()
{
    MVBaseViewController::initConstraints();
    // The two equal stretches centre the zoom, tool switch and undo group between the back button
    // on the left and done on the right.
    auto *bar = new QHBoxLayout(m_buttonsContainerView);
    bar->setContentsMargins(0, 0, 20, 0);
    bar->setSpacing(0);
    bar->addWidget(m_goBackButton, 0, Qt::AlignVCenter);
    bar->addSpacing(10);
    bar->addStretch(1);
    bar->addWidget(m_canvas->zoomOutButton(), 0, Qt::AlignVCenter);
    bar->addSpacing(5);
    bar->addWidget(m_canvas->zoomSlider(), 0, Qt::AlignVCenter);
    bar->addSpacing(5);
    bar->addWidget(m_canvas->zoomInButton(), 0, Qt::AlignVCenter);
    bar->addSpacing(20);
    bar->addWidget(segmentedControl(), 0, Qt::AlignVCenter);
    bar->addSpacing(20);
    // The undo button keeps its place while hidden, so the group stays put.
    auto *undoSlot = new QWidget(m_buttonsContainerView);
    undoSlot->setFixedSize(m_undoButton->size());
    // With the button moved into a fixed-size slot, hiding it leaves the slot's space in the
    // layout.
    m_undoButton->setParent(undoSlot);
    bar->addWidget(undoSlot, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    bar->addSpacing(20);
    bar->addWidget(m_doneButton, 0, Qt::AlignVCenter);

    auto *sidebar = new QHBoxLayout(m_sidebarContainerView);
    sidebar->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QVBoxLayout;
    sidebar->addLayout(stack);
    for (QWidget *toolbarView : sidebarToolbars())
        stack->addWidget(toolbarView);
    // The top-level pieces are placed by hand rather than by a layout on the editor, so they need
    // one placement here once the layouts exist.
    layoutBody();
}

void MVEditFaxPageViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_goBackButton, &QAbstractButton::clicked, this, [this] { goBackButtonClick(); });
    connect(segmentedControl(), &ZTSegmentedControl::actionTriggered, this, [this] { segmentedControlClick(); });
    connect(m_undoButton, &QAbstractButton::clicked, this, [this] { undoButtonClick(); });
    connect(m_doneButton, &QAbstractButton::clicked, this, [this] { doneButtonClick(); });

    ZTFaxPageEditorCanvas::Hooks &hooks = m_canvas->hooks;
    // Tool changes started by the canvas go through setEditType, so they clear the undo history
    // and update button and mask visibility just as a click on the switch does.
    hooks.switchTool = [this](int tool) { setEditType(tool); };
    hooks.textStyleTaken = [this] { m_textToolbar->updateAttributes(); };
    hooks.layersChanged = [this](int selected) { m_adjustSizeToolbar->reloadDataAndSelectItemAtIndex(selected); };
    // Each finished stroke pushes one command; the push's own redo call is skipped by the command,
    // and the undo button is then re-evaluated.
    hooks.strokeAdded = [this] {
        m_undoManager->push(new ZTDrawUndoCommand(this));
        updateUndoButton();
    };
    hooks.penRestored = [this](int penType, double width) {
        m_drawToolbar->selectItemAtIndex(penType);
        // The blocker keeps the slider from emitting valueChanged while it shows the restored
        // width, which is rounded to the nearest integer (2.5 becomes 3).
        const QSignalBlocker blocker(m_drawToolbar->brushSizeSlider());
        m_drawToolbar->brushSizeSlider()->setValue(int(std::lround(width)));
    };
    hooks.busy = [this](bool busy) {
        // The HUD appears with animation and is removed without it.
        if (busy)
            MVProgressHUD::showHUDAddedTo(this, true);
        else
            MVProgressHUD::hideHUDForView(this, false);
    };

    auto *undo = new QShortcut(QKeySequence::Undo, this);
    // WidgetWithChildrenShortcut limits the shortcuts to when focus is inside the editor.
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    // Keyboard undo and redo act on the stack only, whereas the undo button falls back to undoing
    // on the page when the stack is empty.
    connect(undo, &QShortcut::activated, m_undoManager, &QUndoStack::undo);
    auto *redo = new QShortcut(QKeySequence::Redo, this);
    redo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(redo, &QShortcut::activated, m_undoManager, &QUndoStack::redo);
}

void MVEditFaxPageViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    m_doneButton->setText(ZTLocalizedString(QStringLiteral("action_done")));
    m_goBackButton->setToolTip(ZTLocalizedString(QStringLiteral("action_back")));
    // The tooltip index matches the segment index, and segments that itemAtIndex does not return
    // are skipped.
    for (int i = 0; i < kSegmentToolTips.size(); ++i) {
        if (auto *item = segmentedControl()->itemAtIndex(i))
            item->setToolTip(kSegmentToolTips.at(i));
    }
    m_canvas->zoomOutButton()->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_out")));
    m_canvas->zoomInButton()->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_in")));
    m_undoButton->setToolTip(ZTLocalizedString(QStringLiteral("action_undo")));
}

void MVEditFaxPageViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const bool light = KKIsLightAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(light ? 0xF7F7F7 : 0x111111));
    setPalette(palette);
    // Without auto-fill, the Window colour set above would not be painted behind the editor.
    setAutoFillBackground(true);
    QPalette separator = m_sidebarSeparatorView->palette();
    separator.setColor(QPalette::Window, QColor::fromRgb(light ? 0xE0E0E0 : 0x1D1D1D));
    m_sidebarSeparatorView->setPalette(separator);
    // The tool images are refreshed so they follow the new appearance.
    m_canvas->refreshToolImages();
    ZTSegmentedControl *tools = segmentedControl();
    if (light)
        tools->setUpLightModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    else
        tools->setUpDarkModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    // The tint is set again after either mode's setup, so both modes end with the same accent
    // tint.
    tools->setTintColor(QColor::fromRgb(ZTColor::kAccent));
}

void MVEditFaxPageViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutBody();
}

void MVEditFaxPageViewController::layoutBody()
{
    // A resize can arrive before initSubviews. m_bodyView is created after the button container,
    // so once it exists all the views used below exist too.
    if (!m_bodyView)
        return;
    m_buttonsContainerView->setGeometry(12, 0, std::max(0, width() - 12), kEditFaxPageToolbarHeight);
    m_bodyView->setGeometry(0, kEditFaxPageToolbarHeight, width(), std::max(0, height() - kEditFaxPageToolbarHeight));
    const int bodyWidth = m_bodyView->width();
    const int bodyHeight = m_bodyView->height();
    // For an 800-pixel-wide editor, the sidebar starts at 650, the separator sits at 649 and the
    // scroll view spans 0 to 648. Below 150 pixels, the sidebar starts at 0 and the scroll view's
    // width clamps to 0.
    const int sidebarLeft = std::max(0, bodyWidth - kSidebarWidth);
    m_sidebarContainerView->setGeometry(sidebarLeft, 0, kSidebarWidth, bodyHeight);
    m_sidebarSeparatorView->setGeometry(sidebarLeft - 1, 0, 1, bodyHeight);
    scrollView()->setGeometry(0, 0, std::max(0, sidebarLeft - 1), bodyHeight);
    // A page handed in before the editor had a size is laid out with its tool.
    if (m_canvas->viewResized())
        setEditType(editType());
}

void MVEditFaxPageViewController::showEvent(QShowEvent *event)
{
    MVBaseViewController::showEvent(event);
    // The canvas is told after the base class has handled the show event.
    m_canvas->viewShown();
}

// --- Appearing

void MVEditFaxPageViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    // The working copy is made once, on the first appearance that has a page to copy. Editing a
    // copy is what lets "back" leave the caller's page unchanged.
    if (!editingFaxPage() && m_faxPage)
        setEditingFaxPage(m_faxPage->copy());
}

void MVEditFaxPageViewController::viewDidDisappear()
{
    MVBaseViewController::viewDidDisappear();
    // The stroke history does not survive leaving the screen.
    m_undoManager->clear();
}

// --- The working copy

void MVEditFaxPageViewController::setEditingFaxPage(const ZTFaxPagePtr &page)
{
    // The session takes the page first, so editingFaxPage() returns it for every later step here.
    m_canvas->session().setPage(page);
    m_adjustDarknessToolbar->setEditingFaxPage(page);
    m_adjustSizeToolbar->setEditingFaxPage(page);
    m_canvas->clearDocument();
    // A zero-width scroll view means the editor has not been laid out yet; the document is then
    // built through the resize path in layoutBody.
    if (scrollView()->width() > 0)
        reloadData();
    // Every new working copy starts on the Darkness tool with nothing focused.
    setEditType(Darkness);
    m_canvas->setFocusedView(nullptr);
}

void MVEditFaxPageViewController::reloadData()
{
    // Without a working copy, nothing is rebuilt.
    if (editingFaxPage())
        m_canvas->reloadDocument();
}

// --- Tools

void MVEditFaxPageViewController::setEditType(int type)
{
    // switchTool returns the tool that was active before; a negative value ends the call with the
    // history, buttons and mask untouched.
    const int previous = m_canvas->switchTool(type);
    if (previous < 0)
        return;
    // Undo history is cut back at every change of tool.
    m_undoManager->clear();
    updateUndoButton();
    // The darkness panel redraws only when the user enters that tool from another one, not when
    // Darkness is chosen again.
    if (type == Darkness && previous != Darkness)
        m_adjustDarknessToolbar->redraw();
    m_undoButton->setVisible(type == Draw);
    actionMaskView()->setVisible(type != Darkness && type != Draw);
}

void MVEditFaxPageViewController::segmentedControlClick()
{
    // The segment index is used directly as the tool, which works because the enum and the
    // canvas's tools share their numbers.
    setEditType(segmentedControl()->selectedSegment());
}

// --- Darkness

void MVEditFaxPageViewController::editFaxPageAdjustDarknessToolbarDidSelectBinaryType(
    MVEditFaxPageAdjustDarknessToolbar *, int)
{
    // Both darkness changes rebuild the content views from the working copy.
    m_canvas->reloadContentViews();
}

void MVEditFaxPageViewController::editFaxPageAdjustDarknessToolbarDidChangeContrastValue(
    MVEditFaxPageAdjustDarknessToolbar *, double)
{
    m_canvas->reloadContentViews();
}

void MVEditFaxPageViewController::editFaxPageAdjustDarknessToolbarApplyAdjustToAllPages(
    MVEditFaxPageAdjustDarknessToolbar *, const ZTFaxPagePtr &)
{
    // Without a delegate, there are no pages to count and no one to tell, so nothing is offered.
    auto *receiver = delegate();
    if (!receiver)
        return;
    m_canvas->askToApplyToAllPages(receiver->allFaxPagesWithViewController(this).size(), [this] {
        // The delegate is looked up again when the user confirms, since it may be gone by then.
        if (auto *target = delegate())
            target->editFaxPageViewControllerApplyAdjustToAllPages(this, editingFaxPage());
    });
}

// --- Size

void MVEditFaxPageViewController::editFaxPageAdjustSizeToolbarDidSelectFaxContent(MVEditFaxPageAdjustSizeToolbar *,
                                                                                 const ZTFaxContentPtr &content)
{
    m_canvas->focusContent(content);
}

void MVEditFaxPageViewController::editFaxPageAdjustSizeToolbarDidClickInsertImageButton(
    MVEditFaxPageAdjustSizeToolbar *)
{
    m_canvas->chooseImageToInsert();
}

// --- Drawing

void MVEditFaxPageViewController::updateUndoButton()
{
    // The button is enabled only while a working copy exists and says it can undo.
    m_undoButton->setEnabled(editingFaxPage() && editingFaxPage()->allowUndo());
}

void MVEditFaxPageViewController::undoDraw()
{
    if (!editingFaxPage())
        return;
    // The graffiti layer is refreshed after the page changes, and the button is updated because
    // allowUndo may now differ.
    editingFaxPage()->undoGraffiti();
    m_canvas->refreshGraffiti();
    updateUndoButton();
}

void MVEditFaxPageViewController::redoDraw()
{
    if (!editingFaxPage())
        return;
    editingFaxPage()->redoGraffiti();
    m_canvas->refreshGraffiti();
    updateUndoButton();
}

void MVEditFaxPageViewController::undoButtonClick()
{
    // After a tool change has cleared the stack, the button still undoes strokes held by the page.
    // For example, draw two strokes, switch tools and come back: the stack is empty, but undoDraw
    // runs while allowUndo is true.
    if (m_undoManager->canUndo()) {
        m_undoManager->undo();
        return;
    }
    if (editingFaxPage() && editingFaxPage()->allowUndo())
        undoDraw();
}

void MVEditFaxPageViewController::editFaxPageDrawToolbarDidChangeType(MVEditFaxPageDrawToolbar *, int type)
{
    // The chosen type is saved as the last used one even when no drawing view exists.
    if (auto *pen = drawingGraffitiView())
        pen->setGraffitiType(quint64(type));
    ZTFaxContent::saveGraffitiLastUsedType(quint64(type));
}

void MVEditFaxPageViewController::editFaxPageDrawToolbarDidChangeBrushSize(MVEditFaxPageDrawToolbar *, double size)
{
    auto *pen = drawingGraffitiView();
    // With no drawing view, the width is neither applied nor saved; when it is saved, it is stored
    // per graffiti type.
    if (!pen)
        return;
    pen->setLineWidth(size);
    ZTFaxContent::saveGraffitiLineWidth(size, pen->graffitiType());
}

// --- Text

void MVEditFaxPageViewController::editFaxPageTextToolbarAddTextWithAttributes(MVEditFaxPageTextToolbar *,
                                                                              const ZTTextAttributes &attributes)
{
    addText(attributes);
}

void MVEditFaxPageViewController::editFaxPageTextToolbarDidUpdateAttributes(MVEditFaxPageTextToolbar *,
                                                                            const ZTTextAttributes &attributes)
{
    m_canvas->applyTextStyle(attributes);
}

// --- Seals

void MVEditFaxPageViewController::editFaxPageSealToolbarClickAddItem(MVEditFaxPageSealToolbar *)
{
    m_canvas->chooseSealPicture();
}

void MVEditFaxPageViewController::editFaxPageSealToolbarDropFiles(MVEditFaxPageSealToolbar *, const QList<QUrl> &files)
{
    // This is a static call, so it does not touch this editor's canvas or working copy.
    ZTFaxPageEditorCanvas::addSealFromFiles(files);
}

void MVEditFaxPageViewController::editFaxPageSealToolbarSelectedSeal(MVEditFaxPageSealToolbar *,
                                                                     const ZTSealModelPtr &seal)
{
    addSeal(seal);
}

// --- Leaving

void MVEditFaxPageViewController::goBackButtonClick()
{
    // While "done" renders, the editor leaves through "done" only.
    if (m_canvas->isApplying())
        return;
    // The editor pops itself only when it is the navigation's top view, but didLeave is emitted
    // either way.
    if (auto *navigation = navigationController(); navigation && navigation->topViewController() == this)
        navigation->popViewControllerAnimated(true);
    emit didLeave();
}

void MVEditFaxPageViewController::doneButtonClick()
{
    // The callback runs after the canvas has applied the working copy to the caller's page. It
    // then reports to the delegate, emits didFinishEditing, pops the editor and emits didLeave
    // last.
    m_canvas->applyTo(m_faxPage, [this] {
        if (auto *receiver = delegate())
            receiver->editFaxPageViewControllerDidChangeFaxPage(this, m_faxPage);
        emit didFinishEditing();
        if (auto *navigation = navigationController(); navigation && navigation->topViewController() == this)
            navigation->popViewControllerAnimated(true);
        emit didLeave();
    });
}
