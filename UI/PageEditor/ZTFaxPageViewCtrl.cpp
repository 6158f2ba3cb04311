#include "PageEditor/ZTFaxPageViewCtrl.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTColorFunctions.h"
#include "Base/Button/MVCheckBox.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTUserDefaults.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "PageEditor/MVEditFaxPageSegmentIcons.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/Older/ZTFaxPageAdjustToolbar.h"
#include "PageEditor/Older/ZTFaxPageGraffitiToolbar.h"
#include "PageEditor/Older/ZTFaxPageResizeToolbar.h"
#include "PageEditor/Older/ZTFaxPageSealToolbar.h"
#include "PageEditor/Older/ZTFaxPageTextToolbar.h"
#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageEditorGeometry.h"
#include "PageEditor/ZTFaxPageEditorLayers.h"
#include "PageEditor/ZTFaxPageGraffitiView.h"
#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPageScrollView.h"
#include "PageEditor/ZTFaxPageTextView.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace Geometry = ZTFaxPageEditorGeometry;

namespace {

const QStringList kFaxPageSegmentImages{QStringLiteral("Adjust"), QStringLiteral("Resize"), QStringLiteral("Pen"),
                                        QStringLiteral("Text"), QStringLiteral("Seal")};
const QStringList kSegmentToolTipKeys{QStringLiteral("text_tool_darkness"), QStringLiteral("text_tool_size"),
                                      QStringLiteral("text_tool_drawing"), QStringLiteral("text_tool_text"),
                                      QStringLiteral("text_tool_seal")};

QToolButton *makeZoomButton(const QString &image, QWidget *parent)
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

QPushButton *makePushButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

ZTFaxPageViewCtrl::ZTFaxPageViewCtrl(QWidget *parent)
    : ZTViewController(parent)
{
}

ZTFaxPageViewCtrl::~ZTFaxPageViewCtrl()
{
    if (m_doneOperation)
        m_doneOperation->cancel();
    m_session.cancelWork();
    if (m_thumbnailOperation)
        m_thumbnailOperation->cancel();
    // Element views report to the editor while they go; they go first.
    m_session.forgetViews();
    if (m_contentScrollView)
        m_contentScrollView->setDocumentItem(nullptr);
}

// --- Delegate

ZTFaxPageViewCtrlDelegate *ZTFaxPageViewCtrl::delegate() const
{
    if (m_delegateIsObject && m_delegateObject.isNull())
        return nullptr;
    return m_delegate;
}

void ZTFaxPageViewCtrl::setDelegate(ZTFaxPageViewCtrlDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = !m_delegateObject.isNull();
}

// --- Building

void ZTFaxPageViewCtrl::setUpUI()
{
    m_topView = new QWidget(this);
    m_topView->setAutoFillBackground(true);
    m_titleStrip = new QWidget(m_topView);
    m_goBackButton = makePushButton(m_titleStrip);
    m_goBackButton->setIconSize(QSize(18, 18));
    m_goBackButton->setFixedWidth(40);
    m_removeButton = makePushButton(m_titleStrip);
    m_removeButton->setIcon(QIcon(QStringLiteral(":/images/base_remove.svg")));
    m_removeButton->setIconSize(QSize(16, 16));
    m_removeButton->setFixedWidth(40);
    m_removeButton->setEnabled(false);
    m_zoomOutButton = makeZoomButton(QStringLiteral("send_fax_edit_zoom_out"), m_titleStrip);
    m_zoomSlider = MVEditFaxPageToolbarStyle::makeSlider(int(kMinMagnification * kZoomSliderScale),
                                                        int(kMaxMagnification * kZoomSliderScale), m_titleStrip);
    m_zoomSlider->setTracking(true);
    m_zoomSlider->setFixedWidth(110);
    m_zoomSlider->setValue(kZoomSliderScale);
    m_zoomInButton = makeZoomButton(QStringLiteral("send_fax_edit_zoom_in"), m_titleStrip);
    m_seletor = KKMake<ZTSegmentedControl>(m_titleStrip);
    m_seletor->setImages(MVEditFaxPageSegmentIcons::normalIcons(kFaxPageSegmentImages),
                         MVEditFaxPageSegmentIcons::selectedIcons(kFaxPageSegmentImages), ZTSegmentedControl::SelectOne,
                         QColor::fromRgb(ZTColor::kAccent));
    m_seletor->setFixedSize(220, 26);
    m_doneButton = makePushButton(m_titleStrip);
    m_doneButton->setMinimumWidth(72);

    m_separatorView = new QWidget(m_topView);
    m_separatorView->setAutoFillBackground(true);
    m_accessoryToolbar = new QWidget(m_topView);
    m_adjustToolbar = KKMake<ZTFaxPageAdjustToolbar>(m_accessoryToolbar);
    m_resizeToolbar = KKMake<ZTFaxPageResizeToolbar>(m_accessoryToolbar);
    m_graffitiToolbar = KKMake<ZTFaxPageGraffitiToolbar>(m_accessoryToolbar);
    m_textToolbar = KKMake<ZTFaxPageTextToolbar>(m_accessoryToolbar);
    m_sealToolbar = KKMake<ZTFaxPageSealToolbar>(m_accessoryToolbar);
    m_toolbars = {m_adjustToolbar, m_resizeToolbar, m_graffitiToolbar, m_textToolbar, m_sealToolbar};

    m_contentScrollView = new ZTFaxPageScrollView(this);
    m_contentScrollView->setMinMagnification(m_zoomSlider->minimum() / double(kZoomSliderScale));
    m_contentScrollView->setMaxMagnification(m_zoomSlider->maximum() / double(kZoomSliderScale));
    m_contentScrollView->setFrameShape(QFrame::NoFrame);

    m_maskView = new ZTFaxPageMaskView(m_contentScrollView->viewport());
    m_maskView->setScrollView(m_contentScrollView);
    m_maskView->setDelegate(this);
    m_maskView->setGeometry(m_contentScrollView->viewport()->rect());

    setUpToolControls();
    m_seletor->setSelectedSegment(Adjust);
    for (int i = 0; i < m_toolbars.size(); ++i)
        m_toolbars.at(i)->setVisible(i == m_editType);
    m_contentScrollView->setAllowsMouseDragDocView(true);
}

void ZTFaxPageViewCtrl::initConstraints()
{
    ZTViewController::initConstraints();
    auto *bar = new QHBoxLayout(m_titleStrip);
    bar->setContentsMargins(12, 0, 16, 0);
    bar->setSpacing(0);
    bar->addWidget(m_goBackButton, 0, Qt::AlignVCenter);
    bar->addSpacing(8);
    bar->addWidget(m_removeButton, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    bar->addWidget(m_zoomOutButton, 0, Qt::AlignVCenter);
    bar->addSpacing(4);
    bar->addWidget(m_zoomSlider, 0, Qt::AlignVCenter);
    bar->addSpacing(4);
    bar->addWidget(m_zoomInButton, 0, Qt::AlignVCenter);
    bar->addSpacing(24);
    bar->addWidget(m_seletor, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    bar->addWidget(m_doneButton, 0, Qt::AlignVCenter);
    layoutViews();
}

void ZTFaxPageViewCtrl::initCallbacks()
{
    ZTViewController::initCallbacks();
    connect(m_goBackButton, &QAbstractButton::clicked, this, [this] { goBack(); });
    connect(m_doneButton, &QAbstractButton::clicked, this, [this] { done(); });
    connect(m_removeButton, &QAbstractButton::clicked, this, [this] { removeButtonClicked(); });
    connect(m_zoomOutButton, &QAbstractButton::clicked, this, [this] { zoomOut(); });
    connect(m_zoomInButton, &QAbstractButton::clicked, this, [this] { zoomIn(); });
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this] { zoom(); });
    connect(m_seletor, &ZTSegmentedControl::actionTriggered, this, [this] { editPanelDidChange(); });
    m_contentScrollView->didScroll = [this] { scrollViewDidScroll(); };
    m_contentScrollView->didEndLiveMagnify = [this] { scrollViewDidEndLiveMagnify(); };
}

void ZTFaxPageViewCtrl::didBuild()
{
    ZTViewController::didBuild();
    setUpTextFontButtonTitles();
    initTextAttributes();
    editPanelDidChange();
}

void ZTFaxPageViewCtrl::setUpLocalizableStrings()
{
    m_doneButton->setText(ZTLocalizedString(QStringLiteral("action_done")));
    m_goBackButton->setToolTip(ZTLocalizedString(QStringLiteral("action_back")));
    m_removeButton->setToolTip(ZTLocalizedString(QStringLiteral("action_delete")));
    m_zoomOutButton->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_out")));
    m_zoomInButton->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_in")));
    for (int i = 0; i < kSegmentToolTipKeys.size(); ++i) {
        if (auto *item = m_seletor->itemAtIndex(i))
            item->setToolTip(ZTLocalizedString(kSegmentToolTipKeys.at(i)));
    }
    // The captions of the binarisation thumbnails are localised.
    reloadAdjustThumbView();
}

void ZTFaxPageViewCtrl::updateTopViewColors(bool light)
{
    // The title strip is a veil over the window's ground.
    const QColor window = QColor::fromRgb(light ? 0xECECEC : 0x262626);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, window);
    setPalette(palette);
    const QColor veil = light ? QColor::fromRgbF(1.0, 1.0, 1.0, 0.6) : QColor::fromRgbF(0.0, 0.0, 0.0, 0.3);
    QPalette top = m_topView->palette();
    top.setColor(QPalette::Window, veil);
    m_topView->setPalette(top);
    QPalette separator = m_separatorView->palette();
    separator.setColor(QPalette::Window, light ? QColor(0, 0, 0, 30) : QColor(255, 255, 255, 24));
    m_separatorView->setPalette(separator);
    for (int i = 0; i < kFaxPageSegmentImages.size(); ++i)
        m_seletor->setImage(MVEditFaxPageSegmentIcons::normalIcon(kFaxPageSegmentImages.at(i)),
                            MVEditFaxPageSegmentIcons::selectedIcon(kFaxPageSegmentImages.at(i)), i);
    if (light)
        m_seletor->setUpLightModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    else
        m_seletor->setUpDarkModeStyle();
    m_seletor->setTintColor(QColor::fromRgb(ZTColor::kAccent));
    m_goBackButton->setIcon(MVEditFaxPageSegmentIcons::normalIcon(QStringLiteral("BackButton")));
}

void ZTFaxPageViewCtrl::setUpAppearanceLightMode()
{
    updateTopViewColors(true);
}

void ZTFaxPageViewCtrl::setUpAppearanceDarkMode()
{
    updateTopViewColors(false);
}

// --- Layout

void ZTFaxPageViewCtrl::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutViews();
}

void ZTFaxPageViewCtrl::showEvent(QShowEvent *event)
{
    ZTViewController::showEvent(event);
    if (m_fitPending)
        fitToWidth();
}

void ZTFaxPageViewCtrl::layoutViews()
{
    if (!m_topView)
        return;
    const int top = kTopViewHeight + kAccessoryToolbarHeight;
    m_topView->setGeometry(0, 0, width(), top);
    m_titleStrip->setGeometry(0, 0, width(), kTopViewHeight);
    m_accessoryToolbar->setGeometry(0, kTopViewHeight, width(), kAccessoryToolbarHeight);
    m_separatorView->setGeometry(0, top - 1, width(), 1);
    for (QWidget *toolbar : std::as_const(m_toolbars))
        toolbar->setGeometry(m_accessoryToolbar->rect());
    m_contentScrollView->setGeometry(0, top, width(), std::max(0, height() - top));
    m_maskView->setGeometry(m_contentScrollView->viewport()->rect());
    // A page handed in before the editor had a size is loaded now, and one
    // loaded before the editor was shown is fitted to its real width.
    if (m_session.page() && !m_documentView && m_contentScrollView->width() > 0)
        reloadDocumentView();
    else if (m_fitPending && m_contentScrollView->isVisible())
        fitToWidth();
}

// --- Installing and loading the page

void ZTFaxPageViewCtrl::setOriginalFaxPage(const ZTFaxPagePtr &page)
{
    m_originalFaxPage = page;
    m_session.setPage(page ? page->copy() : nullptr);
    clearDocument();
    reloadAdjustThumbView();
    if (m_session.page())
        m_adjustToolbar->setContrastValue(m_session.page()->contrastValue());
    {
        const QSignalBlocker blocker(m_adjustToolbar->adjustLockButton());
        m_adjustToolbar->adjustLockButton()->setChecked(ZTUserDefaults::value(kZTIsLockAdjust).toBool());
    }
    updateGraffitiActionControl();
    reloadDocumentView();
    // A new page starts with the tool in use laid out again.
    const int tool = m_editType;
    m_editType = Adjust;
    setEditType(tool);
}

void ZTFaxPageViewCtrl::clearDocument()
{
    m_session.forgetViews();
    m_maskView->setFocusedView(nullptr);
    m_contentScrollView->setDocumentItem(nullptr);
    m_documentView = nullptr;
    m_contentView = nullptr;
    m_graffitiBGView = nullptr;
    m_markupView = nullptr;
    m_graffitiFGView = nullptr;
    m_removeButton->setEnabled(false);
}

void ZTFaxPageViewCtrl::reloadDocumentView()
{
    clearDocument();
    m_contentScrollView->setMagnification(1.0);
    if (!m_session.page())
        return;
    const ZTFaxPageEditorLayers layers =
        ZTFaxPageEditorLayers::build(*m_session.page(), this, this, m_session.contentViews(), m_session.markupViews());
    m_documentView = layers.document;
    m_documentView->mouseDown = [this](QGraphicsSceneMouseEvent *) { return documentMouseDown(); };
    m_contentView = layers.content;
    m_graffitiBGView = layers.graffiti;
    m_markupView = layers.markup;
    m_graffitiFGView = layers.pen;
    m_graffitiFGView->setVisible(m_editType == Graffiti);
    initGraffitiSetting();

    m_contentScrollView->setDocumentItem(m_documentView);
    fitToWidth();
}

void ZTFaxPageViewCtrl::fitToWidth()
{
    if (!m_documentView)
        return;
    m_fitPending = !m_contentScrollView->isVisible();
    const QSizeF document = m_documentView->boundingRect().size();
    double viewWidth = m_contentScrollView->width();
    // A document taller than the view at that scale needs the vertical
    // scroller, which takes its width from the view.
    if (viewWidth > 0 && document.width() > 0 &&
        document.height() * viewWidth / document.width() > m_contentScrollView->height()) {
        viewWidth -= m_contentScrollView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                               m_contentScrollView);
    }
    const double fitted =
        Geometry::fitMagnification(viewWidth, document.width(), m_contentScrollView->minMagnification(),
                                   m_contentScrollView->maxMagnification(), m_contentScrollView->magnification());
    m_contentScrollView->setMagnification(fitted);
    const QSignalBlocker blocker(m_zoomSlider);
    m_zoomSlider->setValue(int(std::lround(m_contentScrollView->magnification() * kZoomSliderScale)));
}

void ZTFaxPageViewCtrl::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    for (ZTFaxPageContentViewProtocol *view : std::as_const(m_session.contentViews()))
        view->adjustRotation();
    for (ZTFaxPageContentViewProtocol *view : std::as_const(m_session.markupViews()))
        view->adjustRotation();
}

void ZTFaxPageViewCtrl::reloadFaxPageContentViewList()
{
    for (ZTFaxPageContentViewProtocol *view : std::as_const(m_session.contentViews()))
        view->setContent(view->content());
}

void ZTFaxPageViewCtrl::updateMaskView()
{
    m_maskView->updateFocusFrame();
}

// --- Tools

void ZTFaxPageViewCtrl::editPanelDidChange()
{
    setEditType(m_seletor->selectedSegment());
}

void ZTFaxPageViewCtrl::setEditType(int type)
{
    if (type < 0 || type >= kEditTypeCount)
        return;
    const int previous = m_editType;
    if (m_seletor->selectedSegment() != type)
        m_seletor->setSelectedSegment(type);
    if (type != previous && focusedView() && !m_session.keepsFocus(type == Text, type == Seal))
        cancelFocusedView();
    m_editType = type;
    if (type == Resize && previous != Resize)
        enterResize();
    else if (previous == Resize && type != Resize)
        exitResize();
    for (int i = 0; i < m_toolbars.size(); ++i)
        m_toolbars.at(i)->setVisible(i == type);
    if (type == Adjust && previous != Adjust)
        reloadAdjustThumbView();
    m_contentScrollView->setAllowsMouseDragDocView(type != Resize && type != Graffiti);
    if (m_graffitiFGView)
        m_graffitiFGView->setVisible(type == Graffiti);
}

// --- Zoom and scrolling

void ZTFaxPageViewCtrl::zoomOut()
{
    m_contentScrollView->zoomOut();
}

void ZTFaxPageViewCtrl::zoomIn()
{
    m_contentScrollView->zoomIn();
}

void ZTFaxPageViewCtrl::zoom()
{
    m_contentScrollView->setMagnification(double(m_zoomSlider->value()) / kZoomSliderScale);
    m_maskView->updateFocusFrame();
}

void ZTFaxPageViewCtrl::scrollViewDidScroll()
{
    if (m_maskView)
        m_maskView->updateFocusFrame();
}

void ZTFaxPageViewCtrl::scrollViewDidEndLiveMagnify()
{
    const QSignalBlocker blocker(m_zoomSlider);
    m_zoomSlider->setValue(int(std::lround(m_contentScrollView->magnification() * kZoomSliderScale)));
    m_maskView->updateFocusFrame();
}

// --- Focus

ZTFaxPageContentViewProtocol *ZTFaxPageViewCtrl::focusedView() const
{
    return m_session.focusedView();
}

ZTFaxPageTextView *ZTFaxPageViewCtrl::focusedTextView() const
{
    return m_session.focusedTextView();
}

void ZTFaxPageViewCtrl::setFocusedView(ZTFaxPageContentViewProtocol *view)
{
    m_session.focus(view);
    m_removeButton->setEnabled(focusedView() != nullptr);
    m_maskView->setGeometry(m_contentScrollView->viewport()->rect());
    m_maskView->setFocusedView(focusedView());
    m_maskView->updateFocusFrame();
}

void ZTFaxPageViewCtrl::cancelFocusedView()
{
    m_session.dropFocus();
    setFocusedView(nullptr);
}

void ZTFaxPageViewCtrl::faxPageContentViewEnterFoucus(ZTFaxPageContentViewProtocol *view)
{
    setFocusedView(view);
    if (m_editType != Resize) {
        int target = -1;
        if (dynamic_cast<ZTFaxPageTextView *>(view)) {
            updateTextAttributesFromFocusedTextView();
            target = Text;
        } else if (dynamic_cast<ZTFaxPageImageView *>(view)) {
            target = Seal;
        }
        if (target >= 0 && m_editType != target) {
            m_seletor->setSelectedSegment(target);
            setEditType(target);
        }
    }
    faxPageContentViewUpdatedStatus(view);
    m_maskView->updateFocusFrame();
}

void ZTFaxPageViewCtrl::faxPageContentViewUpdatedStatus(ZTFaxPageContentViewProtocol *view)
{
    auto *text = dynamic_cast<ZTFaxPageTextView *>(view);
    m_maskView->setHandlesHidden(text && text->isEditable());
}

void ZTFaxPageViewCtrl::faxPageContentViewFrameChanged(ZTFaxPageContentViewProtocol *)
{
    m_maskView->updateFocusFrame();
}

void ZTFaxPageViewCtrl::faxPageContentViewShouldRemove(ZTFaxPageContentViewProtocol *view)
{
    removeFaxPageContentView(view);
}

bool ZTFaxPageViewCtrl::documentMouseDown()
{
    if (m_editType != Resize)
        cancelFocusedView();
    return false;
}

void ZTFaxPageViewCtrl::mousePressEvent(QMouseEvent *event)
{
    // A press on the editor's own ground (not on a control) ends any text
    // editing and drops the focus.
    if (m_editType != Resize)
        cancelFocusedView();
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    event->accept();
}

// --- Removing and placing elements

void ZTFaxPageViewCtrl::removeFaxPageContentView(ZTFaxPageContentViewProtocol *view)
{
    if (m_session.removeView(view)) {
        m_maskView->setFocusedView(nullptr);
        m_removeButton->setEnabled(false);
    }
}

void ZTFaxPageViewCtrl::removeButtonClicked()
{
    faxPageMaskViewRemoveFocusedView(m_maskView, focusedView());
}

void ZTFaxPageViewCtrl::faxPageMaskViewRemoveFocusedView(ZTFaxPageMaskView *, ZTFaxPageContentViewProtocol *view)
{
    if (!view)
        return;
    m_session.releaseFocus(view);
    removeFaxPageContentView(view);
    setFocusedView(nullptr);
    if (m_editType == Resize) {
        reloadResizeSelectorAndSelectItemAtIndex(0);
        if (auto *first = firstImageView())
            first->setIsFocused(true);
        updateResizeSlider();
    }
}

void ZTFaxPageViewCtrl::centerFaxPageContentView(ZTFaxPageContentViewProtocol *view)
{
    if (!view || !m_documentView)
        return;
    const QPointF centre =
        m_contentScrollView->viewportTransform().inverted().map(m_maskView->centerPoint());
    const QPointF inDocument = m_documentView->mapFromScene(centre);
    view->setFrame(Geometry::frameCenteredAt(view->frame(), inDocument));
    m_maskView->updateFocusFrame();
}

ZTFaxPageContentViewProtocol *ZTFaxPageViewCtrl::firstImageView() const
{
    return m_session.firstImageView();
}

ZTFaxPageContentViewProtocol *ZTFaxPageViewCtrl::viewForContent(const ZTFaxContentPtr &content) const
{
    return m_session.viewForContent(content);
}

// --- Leaving

void ZTFaxPageViewCtrl::popSelf()
{
    if (auto *window = ZTWinCtrl(this); window && window->topViewController() == this)
        window->popViewControllerAnimated(true);
    emit didLeave();
}

void ZTFaxPageViewCtrl::goBack()
{
    // While "done" renders, the editor leaves through "done" only.
    if (m_doneOperation)
        return;
    cancelFocusedView();
    popSelf();
}

void ZTFaxPageViewCtrl::done()
{
    if (!m_originalFaxPage || !m_session.page() || m_doneOperation)
        return;
    startWait();
    cancelFocusedView();
    m_originalFaxPage->apply(*m_session.page());
    QPointer<ZTFaxPageViewCtrl> self(this);
    m_doneOperation = m_originalFaxPage->binary([self] {
        if (!self)
            return;
        self->m_doneOperation.reset();
        if (auto *receiver = self->delegate())
            receiver->faxPageViewCtrlFaxPageChanged(self, self->m_originalFaxPage);
        self->stopWait();
        emit self->didFinishEditing();
        self->popSelf();
    });
}
