/*
 * Implements the older page editor controller. It builds a title strip (back, remove, zoom
 * controls, tool switch, done) and an accessory area with one toolbar per tool. The page area,
 * zoom, tool switching and the working copy are left to a ZTFaxPageEditorCanvas, which reports
 * back through the hooks wired in initCallbacks. initConstraints lays out widgets that setUpUI
 * created, and layoutViews places everything by fixed heights on each resize. setOriginalFaxPage
 * gives the canvas a deep copy of the caller's page. done applies that copy to the caller's page
 * through the canvas before telling the delegate and popping; goBack pops without applying.
 */
#include "PageEditor/ZTFaxPageViewCtrl.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTColorFunctions.h"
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
#include "PageEditor/ZTEditorCollectionView.h"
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

// The tool switch shows the canvas's tools in their order.
static_assert(int(ZTFaxPageViewCtrl::Adjust) == ZTFaxPageEditorCanvas::DarknessTool
              && int(ZTFaxPageViewCtrl::Resize) == ZTFaxPageEditorCanvas::SizeTool
              && int(ZTFaxPageViewCtrl::Graffiti) == ZTFaxPageEditorCanvas::DrawTool
              && int(ZTFaxPageViewCtrl::Text) == ZTFaxPageEditorCanvas::TextTool
              && int(ZTFaxPageViewCtrl::Seal) == ZTFaxPageEditorCanvas::SealTool);

namespace {

// One tooltip key for each tool segment, in EditType order. A segment with no item is skipped.
const QStringList kSegmentToolTipKeys{QStringLiteral("text_tool_darkness"), QStringLiteral("text_tool_size"),
                                      QStringLiteral("text_tool_drawing"), QStringLiteral("text_tool_text"),
                                      QStringLiteral("text_tool_seal")};

QPushButton *makePushButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    // No focus, so a click on these buttons leaves keyboard focus where it was, for example in a
    // text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

ZTFaxPageViewCtrl::ZTFaxPageViewCtrl(QWidget *parent)
    : ZTViewController(parent),
      m_canvas(std::make_unique<ZTFaxPageEditorCanvas>(this))
{
}

ZTFaxPageViewCtrl::~ZTFaxPageViewCtrl()
{
    if (m_thumbnailOperation)
        m_thumbnailOperation->cancel();
    // The canvas goes next, while the views it empties are still there.
}

// --- Building

void ZTFaxPageViewCtrl::setUpUI()
{
    m_topView = new QWidget(this);
    // Fills with its palette so the veil colour set in updateTopViewColors paints over the window
    // ground.
    m_topView->setAutoFillBackground(true);
    m_titleStrip = new QWidget(m_topView);
    m_goBackButton = makePushButton(m_titleStrip);
    m_goBackButton->setIconSize(QSize(18, 18));
    m_goBackButton->setFixedWidth(40);
    m_removeButton = makePushButton(m_titleStrip);
    m_removeButton->setIcon(QIcon(QStringLiteral(":/images/base_remove.svg")));
    m_removeButton->setIconSize(QSize(16, 16));
    m_removeButton->setFixedWidth(40);
    // Stays disabled until a content view is focused; the focusChanged hook keeps it in step.
    m_removeButton->setEnabled(false);
    m_canvas->makeZoomControls(m_titleStrip);
    // With tracking on, the slider emits on each move during a drag, so the zoom follows the
    // thumb.
    zoomSlider()->setTracking(true);
    zoomSlider()->setFixedWidth(110);
    m_canvas->makeToolSwitch(m_titleStrip)->setFixedSize(220, 26);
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
    // Listed in EditType order, matching the tool switch.
    m_canvas->setToolbars({m_adjustToolbar, m_resizeToolbar, m_graffitiToolbar, m_textToolbar, m_sealToolbar});

    // The scroll view is a child of the controller itself, not of the top view; layoutViews places
    // it below the top area.
    m_canvas->makeScrollView(this)->setFrameShape(QFrame::NoFrame);

    setUpToolControls();
    contentScrollView()->setAllowsMouseDragDocView(true);
}

void ZTFaxPageViewCtrl::initConstraints()
{
    ZTViewController::initConstraints();
    // Back and remove sit at the left and done at the right. The zoom group and the tool switch
    // sit between two stretches of equal factor.
    auto *bar = new QHBoxLayout(m_titleStrip);
    bar->setContentsMargins(12, 0, 16, 0);
    bar->setSpacing(0);
    bar->addWidget(m_goBackButton, 0, Qt::AlignVCenter);
    bar->addSpacing(8);
    bar->addWidget(m_removeButton, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    bar->addWidget(m_canvas->zoomOutButton(), 0, Qt::AlignVCenter);
    bar->addSpacing(4);
    bar->addWidget(zoomSlider(), 0, Qt::AlignVCenter);
    bar->addSpacing(4);
    bar->addWidget(m_canvas->zoomInButton(), 0, Qt::AlignVCenter);
    bar->addSpacing(24);
    bar->addWidget(seletor(), 0, Qt::AlignVCenter);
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
    connect(seletor(), &ZTSegmentedControl::actionTriggered, this, [this] { editPanelDidChange(); });

    ZTFaxPageEditorCanvas::Hooks &hooks = m_canvas->hooks;
    // Each hook maps a canvas event onto this editor's own controls.
    hooks.busy = [this](bool busy) { busy ? startWait() : stopWait(); };
    // Keeps the remove button enabled exactly while a view is focused.
    hooks.focusChanged = [this] { m_removeButton->setEnabled(focusedView() != nullptr); };
    hooks.strokeAdded = [this] { updateGraffitiActionControl(); };
    hooks.textStyleTaken = [this] { initTextAttributes(); };
    hooks.gestureEnded = [this] { updateResizeSlider(); };
    hooks.switchTool = [this](int tool) { setEditType(tool); };
    hooks.layersChanged = [this](int selected) {
        reloadResizeSelectorAndSelectItemAtIndex(selected);
        updateResizeSlider();
    };
    // The width is rounded (3.5 becomes 4). The blocker stops a restored value from firing
    // valueChanged and coming back as a user change.
    hooks.penRestored = [this](int penType, double width) {
        m_graffitiToolbar->graffitiTypeSelector()->selectItem(penType);
        QSlider *slider = m_graffitiToolbar->graffitiSizeSlider();
        const QSignalBlocker blocker(slider);
        slider->setValue(int(std::lround(width)));
    };
}

void ZTFaxPageViewCtrl::didBuild()
{
    ZTViewController::didBuild();
    // Font titles and text attributes are filled in before editPanelDidChange selects the tool
    // shown by the switch.
    setUpTextFontButtonTitles();
    initTextAttributes();
    editPanelDidChange();
}

void ZTFaxPageViewCtrl::setUpLocalizableStrings()
{
    m_doneButton->setText(ZTLocalizedString(QStringLiteral("action_done")));
    m_goBackButton->setToolTip(ZTLocalizedString(QStringLiteral("action_back")));
    m_removeButton->setToolTip(ZTLocalizedString(QStringLiteral("action_delete")));
    m_canvas->zoomOutButton()->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_out")));
    m_canvas->zoomInButton()->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_in")));
    for (int i = 0; i < kSegmentToolTipKeys.size(); ++i) {
        if (auto *item = seletor()->itemAtIndex(i))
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
    // Tool images are redrawn for the new appearance, and the accent tint is set in both modes.
    m_canvas->refreshToolImages();
    if (light)
        seletor()->setUpLightModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    else
        seletor()->setUpDarkModeStyle();
    seletor()->setTintColor(QColor::fromRgb(ZTColor::kAccent));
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
    m_canvas->viewShown();
}

void ZTFaxPageViewCtrl::layoutViews()
{
    // Resizes can arrive before setUpUI has made the widgets.
    if (!m_topView)
        return;
    // The top area is 44 + 118 = 162 high, and the separator sits in its last row, at y 161. The
    // scroll view fills the rest, clamped at 0: a 600-high editor gives 438.
    const int top = kTopViewHeight + kAccessoryToolbarHeight;
    m_topView->setGeometry(0, 0, width(), top);
    m_titleStrip->setGeometry(0, 0, width(), kTopViewHeight);
    m_accessoryToolbar->setGeometry(0, kTopViewHeight, width(), kAccessoryToolbarHeight);
    m_separatorView->setGeometry(0, top - 1, width(), 1);
    for (QWidget *toolbar : toolbars())
        toolbar->setGeometry(m_accessoryToolbar->rect());
    contentScrollView()->setGeometry(0, top, width(), std::max(0, height() - top));
    // The canvas is told after the scroll view has its new size.
    m_canvas->viewResized();
}

// --- Installing and loading the page

void ZTFaxPageViewCtrl::setOriginalFaxPage(const ZTFaxPagePtr &page)
{
    m_originalFaxPage = page;
    // The canvas gets a deep copy, so tools never touch the caller's page until done. A null page
    // gives a null working page.
    m_canvas->session().setPage(page ? page->copy() : nullptr);
    m_canvas->clearDocument();
    reloadAdjustThumbView();
    if (faxPage())
        m_adjustToolbar->setContrastValue(faxPage()->contrastValue());
    {
        // Blocked so loading the saved lock state does not count as a click.
        const QSignalBlocker blocker(m_adjustToolbar->adjustLockButton());
        m_adjustToolbar->adjustLockButton()->setChecked(ZTUserDefaults::value(kZTIsLockAdjust).toBool());
    }
    updateGraffitiActionControl();
    m_canvas->reloadDocument();
    // A new page starts with the tool in use laid out again.
    const int tool = editType();
    // Moving the canvas to Adjust first makes setEditType see a real switch back to the tool in
    // use. With Text, for example, the canvas goes to Adjust and then Text is laid out again. With
    // Adjust, the thumbnails reloaded above are not reloaded again.
    m_canvas->setCurrentTool(Adjust);
    setEditType(tool);
}

void ZTFaxPageViewCtrl::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    // Rotations are applied again once the views are shown, with content views and markup views
    // together.
    for (ZTFaxPageContentViewProtocol *view : faxPageContentViewList() + faxPageMarkupViewList())
        view->adjustRotation();
}

// --- Tools

void ZTFaxPageViewCtrl::editPanelDidChange()
{
    // The segment index is used as the tool number directly, which the static_assert above keeps
    // valid.
    setEditType(seletor()->selectedSegment());
}

void ZTFaxPageViewCtrl::setEditType(int type)
{
    const int previous = m_canvas->switchTool(type);
    // Thumbnails are reloaded only on a move onto Adjust from another tool: Text to Adjust
    // reloads, Adjust to Adjust does not. A negative previous value skips the reload.
    if (previous >= 0 && type == Adjust && previous != Adjust)
        reloadAdjustThumbView();
}

void ZTFaxPageViewCtrl::mousePressEvent(QMouseEvent *event)
{
    // A press on the editor's own ground (not on a control) ends any text
    // editing and drops the focus.
    if (editType() != Resize)
        cancelFocusedView();
    // Only a widget inside this editor loses focus.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    event->accept();
}

// --- Leaving

void ZTFaxPageViewCtrl::popSelf()
{
    // The editor pops only when it is the top controller. didLeave is emitted in every case.
    if (auto *window = ZTWinCtrl(this); window && window->topViewController() == this)
        window->popViewControllerAnimated(true);
    emit didLeave();
}

void ZTFaxPageViewCtrl::goBack()
{
    // While "done" renders, the editor leaves through "done" only.
    if (m_canvas->isApplying())
        return;
    cancelFocusedView();
    popSelf();
}

void ZTFaxPageViewCtrl::done()
{
    // The callback runs once the canvas has applied and rendered the caller's page. The delegate
    // may be null, and it is told before didFinishEditing; popSelf then emits didLeave last.
    m_canvas->applyTo(m_originalFaxPage, [this] {
        if (auto *receiver = delegate())
            receiver->faxPageViewCtrlFaxPageChanged(this, m_originalFaxPage);
        emit didFinishEditing();
        popSelf();
    });
}
