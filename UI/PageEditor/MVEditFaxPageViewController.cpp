#include "PageEditor/MVEditFaxPageViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTSavePanel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Navigation/KKNavigationController.h"
#include "PageEditor/MVEditFaxPageSegmentIcons.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageEditorGeometry.h"
#include "PageEditor/ZTFaxPageEditorLayers.h"
#include "PageEditor/ZTFaxPageGraffitiView.h"
#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPagePictureFile.h"
#include "PageEditor/ZTFaxPageScrollView.h"
#include "PageEditor/ZTFaxPageTextView.h"
#include "PageEditor/ZTFontManager.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStyle>
#include <QSlider>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QUndoStack>
#include <cmath>

namespace Geometry = ZTFaxPageEditorGeometry;

namespace {

const QStringList kEditFaxPageSegmentImages{QStringLiteral("Adjust"), QStringLiteral("Resize"), QStringLiteral("Pen"),
                                            QStringLiteral("Text"), QStringLiteral("Seal")};
// Fixed texts: the tools' names as the title bar shows them.
const QStringList kSegmentToolTips{QStringLiteral("Adjust Darkness"), QStringLiteral("Adjust Size"),
                                   QStringLiteral("Draw"), QStringLiteral("Text"), QStringLiteral("Seal")};
constexpr int kEditFaxPageToolbarHeight = 50;
constexpr int kSidebarWidth = 150;

// One finished stroke as an undo step: undo takes it back, redo restores it
// (the stroke is already on the page when the step is registered).
class ZTDrawUndoCommand : public QUndoCommand
{
public:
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

QToolButton *makeBorderlessButton(const QString &image, QWidget *parent)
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

} // namespace

MVEditFaxPageViewController::MVEditFaxPageViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

MVEditFaxPageViewController::~MVEditFaxPageViewController()
{
    if (m_doneOperation)
        m_doneOperation->cancel();
    m_session.cancelWork();
    // Element views report to the editor while they go; they go first.
    m_session.forgetViews();
    if (m_scrollView)
        m_scrollView->setDocumentItem(nullptr);
}

// --- Delegate

void MVEditFaxPageViewController::setDelegate(MVEditFaxPageViewControllerDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = !m_delegateObject.isNull();
}

MVEditFaxPageViewControllerDelegate *MVEditFaxPageViewController::delegate() const
{
    if (m_delegateIsObject && m_delegateObject.isNull())
        return nullptr;
    return m_delegate;
}

// --- Building

void MVEditFaxPageViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    initToolbarAndConstraintsWithParentView(this, kEditFaxPageToolbarHeight);
    toolbarTitleLabel()->hide();
    m_undoManager = new QUndoStack(this);

    m_buttonsContainerView = new QWidget(toolbar());
    m_goBackButton = new MVToolbarButton(m_buttonsContainerView);
    m_goBackButton->setImage(QIcon(QStringLiteral(":/images/base_go_forward.svg")), QSize(20, 20));
    m_zoomOutButton = makeBorderlessButton(QStringLiteral("send_fax_edit_zoom_out"), m_buttonsContainerView);
    m_zoomSlider = MVEditFaxPageToolbarStyle::makeSlider(int(kMinMagnification * kZoomSliderScale),
                                                        int(kMaxMagnification * kZoomSliderScale),
                                                        m_buttonsContainerView);
    m_zoomSlider->setFixedWidth(64);
    m_zoomSlider->setValue(kZoomSliderScale);
    m_zoomInButton = makeBorderlessButton(QStringLiteral("send_fax_edit_zoom_in"), m_buttonsContainerView);
    m_segmentedControl = KKMake<ZTSegmentedControl>(m_buttonsContainerView);
    m_segmentedControl->setImages(MVEditFaxPageSegmentIcons::normalIcons(kEditFaxPageSegmentImages),
                                  MVEditFaxPageSegmentIcons::selectedIcons(kEditFaxPageSegmentImages),
                                  ZTSegmentedControl::SelectOne, QColor::fromRgb(ZTColor::kAccent));
    m_segmentedControl->setFixedSize(260, 24);
    m_segmentedControl->setSelectedSegment(m_editType);
    m_undoButton = makeBorderlessButton(QStringLiteral("base_undo"), m_buttonsContainerView);
    m_doneButton = new MVThemeButton(m_buttonsContainerView);
    QFont doneFont = m_doneButton->font();
    doneFont.setPixelSize(11);
    m_doneButton->setFont(doneFont);
    m_doneButton->setFixedHeight(20);

    m_bodyView = new QWidget(this);
    m_scrollView = new ZTFaxPageScrollView(m_bodyView);
    m_scrollView->setMinMagnification(kMinMagnification);
    m_scrollView->setMaxMagnification(kMaxMagnification);
    m_sidebarSeparatorView = new QWidget(m_bodyView);
    m_sidebarSeparatorView->setAutoFillBackground(true);
    m_sidebarContainerView = new QWidget(m_bodyView);

    m_actionMaskView = new ZTFaxPageMaskView(m_scrollView->viewport());
    m_actionMaskView->setScrollView(m_scrollView);
    m_actionMaskView->setDelegate(this);
    m_actionMaskView->setGeometry(m_scrollView->viewport()->rect());

    m_adjustDarknessToolbar = KKMake<MVEditFaxPageAdjustDarknessToolbar>(this, m_sidebarContainerView);
    m_adjustSizeToolbar = KKMake<MVEditFaxPageAdjustSizeToolbar>(this, m_sidebarContainerView);
    m_drawToolbar = KKMake<MVEditFaxPageDrawToolbar>(this, m_sidebarContainerView);
    m_textToolbar = KKMake<MVEditFaxPageTextToolbar>(this, m_sidebarContainerView);
    m_sealToolbar = KKMake<MVEditFaxPageSealToolbar>(this, m_sidebarContainerView);
    m_sidebarToolbars = {m_adjustDarknessToolbar, m_adjustSizeToolbar, m_drawToolbar, m_textToolbar, m_sealToolbar};
    for (int i = 0; i < m_sidebarToolbars.size(); ++i)
        m_sidebarToolbars.at(i)->setVisible(i == m_editType);
    m_undoButton->setVisible(m_editType == Draw);
    m_actionMaskView->setVisible(m_editType != Darkness && m_editType != Draw);
}

void MVEditFaxPageViewController::initConstraints()
{
    MVBaseViewController::initConstraints();
    auto *bar = new QHBoxLayout(m_buttonsContainerView);
    bar->setContentsMargins(0, 0, 20, 0);
    bar->setSpacing(0);
    bar->addWidget(m_goBackButton, 0, Qt::AlignVCenter);
    bar->addSpacing(10);
    bar->addStretch(1);
    bar->addWidget(m_zoomOutButton, 0, Qt::AlignVCenter);
    bar->addSpacing(5);
    bar->addWidget(m_zoomSlider, 0, Qt::AlignVCenter);
    bar->addSpacing(5);
    bar->addWidget(m_zoomInButton, 0, Qt::AlignVCenter);
    bar->addSpacing(20);
    bar->addWidget(m_segmentedControl, 0, Qt::AlignVCenter);
    bar->addSpacing(20);
    // The undo button keeps its place while hidden, so the group stays put.
    auto *undoSlot = new QWidget(m_buttonsContainerView);
    undoSlot->setFixedSize(m_undoButton->size());
    m_undoButton->setParent(undoSlot);
    bar->addWidget(undoSlot, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    bar->addSpacing(20);
    bar->addWidget(m_doneButton, 0, Qt::AlignVCenter);

    auto *sidebar = new QHBoxLayout(m_sidebarContainerView);
    sidebar->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QVBoxLayout;
    sidebar->addLayout(stack);
    for (QWidget *toolbarView : std::as_const(m_sidebarToolbars))
        stack->addWidget(toolbarView);
    layoutBody();
}

void MVEditFaxPageViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_goBackButton, &QAbstractButton::clicked, this, [this] { goBackButtonClick(); });
    connect(m_zoomOutButton, &QAbstractButton::clicked, this, [this] { zoomOutButtonClick(); });
    connect(m_zoomInButton, &QAbstractButton::clicked, this, [this] { zoomInButtonClick(); });
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this] { zoomSliderValueChanged(); });
    connect(m_segmentedControl, &ZTSegmentedControl::actionTriggered, this, [this] { segmentedControlClick(); });
    connect(m_undoButton, &QAbstractButton::clicked, this, [this] { undoButtonClick(); });
    connect(m_doneButton, &QAbstractButton::clicked, this, [this] { doneButtonClick(); });
    m_scrollView->didScroll = [this] { scrollViewDidScroll(); };
    m_scrollView->didEndLiveMagnify = [this] { scrollViewDidEndLiveMagnify(); };

    auto *undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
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
    for (int i = 0; i < kSegmentToolTips.size(); ++i) {
        if (auto *item = m_segmentedControl->itemAtIndex(i))
            item->setToolTip(kSegmentToolTips.at(i));
    }
    m_zoomOutButton->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_out")));
    m_zoomInButton->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_in")));
    m_undoButton->setToolTip(ZTLocalizedString(QStringLiteral("action_undo")));
}

void MVEditFaxPageViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const bool light = KKIsLightAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(light ? 0xF7F7F7 : 0x111111));
    setPalette(palette);
    setAutoFillBackground(true);
    QPalette separator = m_sidebarSeparatorView->palette();
    separator.setColor(QPalette::Window, QColor::fromRgb(light ? 0xE0E0E0 : 0x1D1D1D));
    m_sidebarSeparatorView->setPalette(separator);
    for (int i = 0; i < kEditFaxPageSegmentImages.size(); ++i)
        m_segmentedControl->setImage(MVEditFaxPageSegmentIcons::normalIcon(kEditFaxPageSegmentImages.at(i)),
                                     MVEditFaxPageSegmentIcons::selectedIcon(kEditFaxPageSegmentImages.at(i)), i);
    if (light)
        m_segmentedControl->setUpLightModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    else
        m_segmentedControl->setUpDarkModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    m_segmentedControl->setTintColor(QColor::fromRgb(ZTColor::kAccent));
}

void MVEditFaxPageViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutBody();
}

void MVEditFaxPageViewController::layoutBody()
{
    if (!m_bodyView)
        return;
    m_buttonsContainerView->setGeometry(12, 0, std::max(0, width() - 12), kEditFaxPageToolbarHeight);
    m_bodyView->setGeometry(0, kEditFaxPageToolbarHeight, width(), std::max(0, height() - kEditFaxPageToolbarHeight));
    const int bodyWidth = m_bodyView->width();
    const int bodyHeight = m_bodyView->height();
    const int sidebarLeft = std::max(0, bodyWidth - kSidebarWidth);
    m_sidebarContainerView->setGeometry(sidebarLeft, 0, kSidebarWidth, bodyHeight);
    m_sidebarSeparatorView->setGeometry(sidebarLeft - 1, 0, 1, bodyHeight);
    m_scrollView->setGeometry(0, 0, std::max(0, sidebarLeft - 1), bodyHeight);
    m_actionMaskView->setGeometry(m_scrollView->viewport()->rect());
    // A page handed in before the editor had a size is loaded now, and one
    // loaded before the editor was shown is fitted to its real width.
    if (m_session.page() && !m_documentView && m_scrollView->width() > 0) {
        reloadData();
        setEditType(m_editType);
    } else if (m_fitPending && m_scrollView->isVisible()) {
        fitToWidth();
    }
}

void MVEditFaxPageViewController::showEvent(QShowEvent *event)
{
    MVBaseViewController::showEvent(event);
    if (m_fitPending)
        fitToWidth();
}

// --- Appearing

void MVEditFaxPageViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    if (!m_session.page() && m_faxPage)
        setEditingFaxPage(m_faxPage->copy());
}

void MVEditFaxPageViewController::viewDidDisappear()
{
    MVBaseViewController::viewDidDisappear();
    m_undoManager->clear();
}

// --- The working copy

void MVEditFaxPageViewController::setEditingFaxPage(const ZTFaxPagePtr &page)
{
    m_session.setPage(page);
    m_adjustDarknessToolbar->setEditingFaxPage(page);
    m_adjustSizeToolbar->setEditingFaxPage(page);
    m_session.forgetViews();
    m_actionMaskView->setFocusedView(nullptr);
    m_scrollView->setDocumentItem(nullptr);
    m_documentView = nullptr;
    m_containerView = nullptr;
    m_graffitiView = nullptr;
    m_markupContainerView = nullptr;
    m_drawingGraffitiView = nullptr;
    if (m_scrollView->width() > 0)
        reloadData();
    setEditType(Darkness);
    setFocusedView(nullptr);
}

void MVEditFaxPageViewController::reloadData()
{
    if (!m_session.page())
        return;
    m_session.forgetViews();
    m_actionMaskView->setFocusedView(nullptr);
    m_scrollView->setDocumentItem(nullptr);
    m_scrollView->setMagnification(1.0);

    const ZTFaxPageEditorLayers layers = ZTFaxPageEditorLayers::build(*m_session.page(), this, this,
                                                                      m_session.contentViews(), m_session.markupViews());
    m_documentView = layers.document;
    m_documentView->mouseDown = [this](QGraphicsSceneMouseEvent *) { return documentMouseDown(); };
    m_containerView = layers.content;
    m_graffitiView = layers.graffiti;
    m_markupContainerView = layers.markup;
    m_drawingGraffitiView = layers.pen;
    const quint64 tool = ZTFaxContent::getGraffitiLastUsedType();
    const double width = ZTFaxContent::getGraffitiLineWidthForType(tool);
    m_drawingGraffitiView->setGraffitiType(tool);
    m_drawingGraffitiView->setLineWidth(width);
    m_drawToolbar->selectItemAtIndex(int(tool));
    {
        const QSignalBlocker blocker(m_drawToolbar->brushSizeSlider());
        m_drawToolbar->brushSizeSlider()->setValue(int(std::lround(width)));
    }

    m_scrollView->setDocumentItem(m_documentView);
    fitToWidth();
}

void MVEditFaxPageViewController::fitToWidth()
{
    if (!m_documentView)
        return;
    m_fitPending = !m_scrollView->isVisible();
    const QSizeF document = m_documentView->boundingRect().size();
    double viewWidth = m_scrollView->width();
    // A document taller than the view at that scale needs the vertical
    // scroller, which takes its width from the view.
    if (viewWidth > 0 && document.width() > 0 &&
        document.height() * viewWidth / document.width() > m_scrollView->height()) {
        viewWidth -= m_scrollView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollView);
    }
    const double fitted = Geometry::fitMagnification(viewWidth, document.width(), m_scrollView->minMagnification(),
                                                     m_scrollView->maxMagnification(), m_scrollView->magnification());
    m_scrollView->setMagnification(fitted);
    const QSignalBlocker blocker(m_zoomSlider);
    m_zoomSlider->setValue(int(std::lround(m_scrollView->magnification() * kZoomSliderScale)));
}

void MVEditFaxPageViewController::reloadFaxPageContentViewList()
{
    for (ZTFaxPageContentViewProtocol *view : std::as_const(m_session.contentViews()))
        view->setContent(view->content());
}

// --- Tools

void MVEditFaxPageViewController::setEditType(int type)
{
    if (type < 0 || type >= kEditTypeCount)
        return;
    const int previous = m_editType;
    m_editType = type;
    if (m_segmentedControl->selectedSegment() != type)
        m_segmentedControl->setSelectedSegment(type);

    // Undo history is cut back at every change of tool.
    m_undoManager->clear();
    updateUndoButton();

    if (type != previous && focusedView() && !m_session.keepsFocus(type == Text, type == Seal))
        cancelFocusedView();
    if (type == Size && previous != Size)
        enterResize();
    else if (previous == Size && type != Size)
        exitResize();

    for (int i = 0; i < m_sidebarToolbars.size(); ++i)
        m_sidebarToolbars.at(i)->setVisible(i == type);
    if (type == Darkness && previous != Darkness)
        m_adjustDarknessToolbar->redraw();
    m_scrollView->setAllowsMouseDragDocView(type != Size && type != Draw);
    if (m_drawingGraffitiView)
        m_drawingGraffitiView->setVisible(type == Draw);
    m_undoButton->setVisible(type == Draw);
    m_actionMaskView->setVisible(type != Darkness && type != Draw);
}

void MVEditFaxPageViewController::segmentedControlClick()
{
    setEditType(m_segmentedControl->selectedSegment());
}

void MVEditFaxPageViewController::enterResize()
{
    m_actionMaskView->setResizing(true);
    m_session.setMarkupFocusDisabled(true);
    if (auto *first = firstImageView())
        first->setIsFocused(true);
    else if (!m_session.markupViews().isEmpty())
        m_session.markupViews().first()->setIsFocused(true);
    m_actionMaskView->setDisabledTransferMouseEvent(true);
    m_adjustSizeToolbar->reloadDataAndSelectItemAtIndex(0);
}

void MVEditFaxPageViewController::exitResize()
{
    m_actionMaskView->setResizing(false);
    cancelFocusedView();
    m_actionMaskView->setDisabledTransferMouseEvent(false);
    m_session.setMarkupFocusDisabled(false);
    m_session.clearTextMasks();
}

ZTFaxPageContentViewProtocol *MVEditFaxPageViewController::firstImageView() const
{
    return m_session.firstImageView();
}

// --- Focus

ZTFaxPageContentViewProtocol *MVEditFaxPageViewController::focusedView() const
{
    return m_session.focusedView();
}

ZTFaxPageTextView *MVEditFaxPageViewController::focusedTextView() const
{
    return m_session.focusedTextView();
}

void MVEditFaxPageViewController::setFocusedView(ZTFaxPageContentViewProtocol *view)
{
    m_session.focus(view);
    m_actionMaskView->setGeometry(m_scrollView->viewport()->rect());
    m_actionMaskView->setFocusedView(focusedView());
    m_actionMaskView->updateFocusFrame();
}

void MVEditFaxPageViewController::cancelFocusedView()
{
    m_session.dropFocus();
    setFocusedView(nullptr);
}

void MVEditFaxPageViewController::faxPageContentViewEnterFoucus(ZTFaxPageContentViewProtocol *view)
{
    setFocusedView(view);
    if (m_editType != Size) {
        int target = Seal;
        if (dynamic_cast<ZTFaxPageTextView *>(view)) {
            updateTextAttributesFromFocusedTextView();
            target = Text;
        }
        if (m_editType != target) {
            m_segmentedControl->setSelectedSegment(target);
            setEditType(target);
        }
    }
    faxPageContentViewUpdatedStatus(view);
    m_actionMaskView->updateFocusFrame();
}

void MVEditFaxPageViewController::faxPageContentViewUpdatedStatus(ZTFaxPageContentViewProtocol *view)
{
    auto *text = dynamic_cast<ZTFaxPageTextView *>(view);
    m_actionMaskView->setHandlesHidden(text && text->isEditable());
}

void MVEditFaxPageViewController::faxPageContentViewFrameChanged(ZTFaxPageContentViewProtocol *)
{
    m_actionMaskView->updateFocusFrame();
}

void MVEditFaxPageViewController::faxPageContentViewShouldRemove(ZTFaxPageContentViewProtocol *view)
{
    removeFaxPageContentView(view);
}

bool MVEditFaxPageViewController::documentMouseDown()
{
    if (m_editType != Size)
        cancelFocusedView();
    return false;
}

// --- Removing and placing elements

void MVEditFaxPageViewController::removeFaxPageContentView(ZTFaxPageContentViewProtocol *view)
{
    if (m_session.removeView(view))
        m_actionMaskView->setFocusedView(nullptr);
}

void MVEditFaxPageViewController::faxPageMaskViewRemoveFocusedView(ZTFaxPageMaskView *,
                                                                   ZTFaxPageContentViewProtocol *view)
{
    if (!view)
        return;
    m_session.releaseFocus(view);
    removeFaxPageContentView(view);
    setFocusedView(nullptr);
    if (m_editType == Size) {
        m_adjustSizeToolbar->reloadDataAndSelectItemAtIndex(0);
        if (auto *first = firstImageView())
            first->setIsFocused(true);
    }
}

void MVEditFaxPageViewController::faxPageMaskViewMouseUp(ZTFaxPageMaskView *)
{
    updateTextAttributesFromFocusedTextView();
}

void MVEditFaxPageViewController::centerFaxPageContentView(ZTFaxPageContentViewProtocol *view)
{
    if (!view || !m_documentView)
        return;
    const QPointF centre = m_scrollView->viewportTransform().inverted().map(m_actionMaskView->centerPoint());
    const QPointF inDocument = m_documentView->mapFromScene(centre);
    view->setFrame(Geometry::frameCenteredAt(view->frame(), inDocument));
    m_actionMaskView->updateFocusFrame();
}

// --- Zoom and scrolling

void MVEditFaxPageViewController::zoomOutButtonClick()
{
    m_scrollView->zoomOut();
}

void MVEditFaxPageViewController::zoomInButtonClick()
{
    m_scrollView->zoomIn();
}

void MVEditFaxPageViewController::zoomSliderValueChanged()
{
    m_scrollView->setMagnification(double(m_zoomSlider->value()) / kZoomSliderScale);
    m_actionMaskView->updateFocusFrame();
}

void MVEditFaxPageViewController::scrollViewDidScroll()
{
    if (m_actionMaskView)
        m_actionMaskView->updateFocusFrame();
}

void MVEditFaxPageViewController::scrollViewDidEndLiveMagnify()
{
    const QSignalBlocker blocker(m_zoomSlider);
    m_zoomSlider->setValue(int(std::lround(m_scrollView->magnification() * kZoomSliderScale)));
    m_actionMaskView->updateFocusFrame();
}

// --- Darkness

void MVEditFaxPageViewController::editFaxPageAdjustDarknessToolbarDidSelectBinaryType(
    MVEditFaxPageAdjustDarknessToolbar *, int)
{
    reloadFaxPageContentViewList();
}

void MVEditFaxPageViewController::editFaxPageAdjustDarknessToolbarDidChangeContrastValue(
    MVEditFaxPageAdjustDarknessToolbar *, double)
{
    reloadFaxPageContentViewList();
}

void MVEditFaxPageViewController::editFaxPageAdjustDarknessToolbarApplyAdjustToAllPages(
    MVEditFaxPageAdjustDarknessToolbar *, const ZTFaxPagePtr &)
{
    auto *receiver = delegate();
    if (!receiver || receiver->allFaxPagesWithViewController(this).size() < 2)
        return;
    QPointer<MVEditFaxPageViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("text_apply_to_all_pages"), [self](bool confirmed) {
        if (!confirmed || !self)
            return;
        if (auto *target = self->delegate())
            target->editFaxPageViewControllerApplyAdjustToAllPages(self, self->m_session.page());
    });
}

// --- Size

void MVEditFaxPageViewController::editFaxPageAdjustSizeToolbarDidSelectFaxContent(MVEditFaxPageAdjustSizeToolbar *,
                                                                                 const ZTFaxContentPtr &content)
{
    if (!content)
        return;
    for (ZTFaxPageContentViewProtocol *view : std::as_const(m_session.contentViews())) {
        if (view->content() == content) {
            view->setIsFocused(true);
            break;
        }
    }
    for (ZTFaxPageContentViewProtocol *view : std::as_const(m_session.markupViews())) {
        if (view->content() == content) {
            view->setIsFocused(true);
            break;
        }
    }
}

void MVEditFaxPageViewController::editFaxPageAdjustSizeToolbarDidClickInsertImageButton(
    MVEditFaxPageAdjustSizeToolbar *)
{
    QPointer<MVEditFaxPageViewController> self(this);
    choosePictureFile([self](const QUrl &url) {
        if (self)
            self->insertImageFromFile(url);
    });
}

void MVEditFaxPageViewController::choosePictureFile(std::function<void(const QUrl &)> chosen)
{
    ZTFaxPagePictureFile::choose(window(), std::move(chosen));
}

void MVEditFaxPageViewController::insertImageFromFile(const QUrl &url)
{
    const std::optional<QByteArray> picture = ZTFaxPagePictureFile::read(url);
    if (!picture || !m_session.page())
        return;
    MVProgressHUD::showHUDAddedTo(this, true);
    QPointer<MVEditFaxPageViewController> self(this);
    m_session.insertPicture(
        *picture, this, [self]() -> QGraphicsItem * { return self ? self->m_containerView : nullptr; },
        [self](ZTFaxPageContentViewProtocol *view) {
            if (!self)
                return;
            MVProgressHUD::hideHUDForView(self, false);
            if (!view)
                return;
            self->centerFaxPageContentView(view);
            self->m_adjustSizeToolbar->reloadDataAndSelectItemAtIndex(int(self->m_session.page()->contents().size()) - 1);
        });
}

// --- Drawing

void MVEditFaxPageViewController::addStroke(const ZTFaxContentPtr &stroke)
{
    if (!m_session.addStroke(stroke))
        return;
    refreshGraffiti();
    m_undoManager->push(new ZTDrawUndoCommand(this));
    updateUndoButton();
}

void MVEditFaxPageViewController::refreshGraffiti()
{
    if (m_graffitiView && m_session.page())
        m_graffitiView->setContents(m_session.page()->graffiti());
}

void MVEditFaxPageViewController::updateUndoButton()
{
    m_undoButton->setEnabled(m_session.page() && m_session.page()->allowUndo());
}

void MVEditFaxPageViewController::faxPageDrawGraffitoViewNewRubber(ZTFaxPageDrawGraffitoView *,
                                                                   const ZTFaxContentPtr &stroke)
{
    addStroke(stroke);
}

void MVEditFaxPageViewController::faxPageDrawGraffitoViewUpdatedRubber(ZTFaxPageDrawGraffitoView *,
                                                                       const ZTFaxContentPtr &)
{
    refreshGraffiti();
}

void MVEditFaxPageViewController::faxPageDrawGraffitoViewCreatedGraffito(ZTFaxPageDrawGraffitoView *,
                                                                         const ZTFaxContentPtr &stroke)
{
    addStroke(stroke);
}

void MVEditFaxPageViewController::undoDraw()
{
    if (!m_session.page())
        return;
    m_session.page()->undoGraffiti();
    refreshGraffiti();
    updateUndoButton();
}

void MVEditFaxPageViewController::redoDraw()
{
    if (!m_session.page())
        return;
    m_session.page()->redoGraffiti();
    refreshGraffiti();
    updateUndoButton();
}

void MVEditFaxPageViewController::undoButtonClick()
{
    if (m_undoManager->canUndo()) {
        m_undoManager->undo();
        return;
    }
    if (m_session.page() && m_session.page()->allowUndo()) {
        m_session.page()->undoGraffiti();
        refreshGraffiti();
        updateUndoButton();
    }
}

void MVEditFaxPageViewController::editFaxPageDrawToolbarDidChangeType(MVEditFaxPageDrawToolbar *, int type)
{
    if (m_drawingGraffitiView)
        m_drawingGraffitiView->setGraffitiType(quint64(type));
    ZTFaxContent::saveGraffitiLastUsedType(quint64(type));
}

void MVEditFaxPageViewController::editFaxPageDrawToolbarDidChangeBrushSize(MVEditFaxPageDrawToolbar *, double size)
{
    if (!m_drawingGraffitiView)
        return;
    m_drawingGraffitiView->setLineWidth(size);
    ZTFaxContent::saveGraffitiLineWidth(size, m_drawingGraffitiView->graffitiType());
}

// --- Text

void MVEditFaxPageViewController::editFaxPageTextToolbarAddTextWithAttributes(MVEditFaxPageTextToolbar *,
                                                                              const ZTTextAttributes &attributes)
{
    addText(attributes);
}

void MVEditFaxPageViewController::addText(const ZTTextAttributes &attributes)
{
    if (auto *view = m_session.addText(attributes, this, m_markupContainerView))
        centerFaxPageContentView(view);
}

void MVEditFaxPageViewController::editFaxPageTextToolbarDidUpdateAttributes(MVEditFaxPageTextToolbar *,
                                                                            const ZTTextAttributes &attributes)
{
    if (m_session.applyTextAttributes(attributes))
        m_actionMaskView->updateFocusFrame();
}

void MVEditFaxPageViewController::updateTextAttributesFromFocusedTextView()
{
    if (m_session.takeTextAttributes())
        m_textToolbar->updateAttributes();
}

// --- Seals

void MVEditFaxPageViewController::editFaxPageSealToolbarClickAddItem(MVEditFaxPageSealToolbar *)
{
    QPointer<MVEditFaxPageViewController> self(this);
    choosePictureFile([self](const QUrl &url) {
        if (self)
            ZTSealModel::sealWithImageFileURL(url);
    });
}

void MVEditFaxPageViewController::editFaxPageSealToolbarDropFiles(MVEditFaxPageSealToolbar *, const QList<QUrl> &files)
{
    if (!files.isEmpty())
        ZTSealModel::sealWithImageFileURL(files.first());
}

void MVEditFaxPageViewController::editFaxPageSealToolbarSelectedSeal(MVEditFaxPageSealToolbar *,
                                                                     const ZTSealModelPtr &seal)
{
    addSeal(seal);
}

void MVEditFaxPageViewController::addSeal(const ZTSealModelPtr &seal)
{
    if (auto *view = m_session.addSeal(seal, this, m_markupContainerView))
        centerFaxPageContentView(view);
}

// --- Leaving

void MVEditFaxPageViewController::goBackButtonClick()
{
    // While "done" renders, the editor leaves through "done" only.
    if (m_doneOperation)
        return;
    if (auto *navigation = navigationController(); navigation && navigation->topViewController() == this)
        navigation->popViewControllerAnimated(true);
    emit didLeave();
}

void MVEditFaxPageViewController::doneButtonClick()
{
    if (!m_faxPage || !m_session.page() || m_doneOperation)
        return;
    MVProgressHUD::showHUDAddedTo(this, true);
    cancelFocusedView();
    m_faxPage->apply(*m_session.page());
    QPointer<MVEditFaxPageViewController> self(this);
    m_doneOperation = m_faxPage->binary([self] {
        if (!self)
            return;
        self->m_doneOperation.reset();
        if (auto *receiver = self->delegate())
            receiver->editFaxPageViewControllerDidChangeFaxPage(self, self->m_faxPage);
        MVProgressHUD::hideHUDForView(self, false);
        emit self->didFinishEditing();
        if (auto *navigation = self->navigationController(); navigation && navigation->topViewController() == self)
            navigation->popViewControllerAnimated(true);
        emit self->didLeave();
    });
}
