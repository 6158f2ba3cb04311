/*
 * Hosts one fax viewer in a horizontal splitter laid over this whole view: a transparent clickable
 * strip on the left and a shadowed panel holding the viewer on the right. showFax replaces the
 * viewer, show slides the splitter in from the right edge, and hidden slides it back out before
 * hiding the view and freeing the viewer. m_hiding marks a slide-out in progress, so a show during
 * it cancels the hide. The strip's width is read from and written to user defaults under
 * kDividerKey, clamped so the panel keeps kMinViewerWidth. m_adjusting is set around programmatic
 * setSizes calls, during which keepDivider returns at once.
 */
#include "FaxViewer/ZTFaxViewerViewController.h"

#include "Base/Window/ZTWindowController.h"
#include "Base/ZTView.h"
#include "Base/ZTViewButton.h"
#include "FaxViewer/ZTFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerSlide.h"
#include "FaxViewer/ZTFaxViewerWinCtrl.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTUserDefaults.h"

#include <QGraphicsDropShadowEffect>
#include <QSplitter>
#include <QVBoxLayout>

ZTFaxViewerViewController::ZTFaxViewerViewController(QWidget *parent) : ZTViewController(parent) {}

ZTFaxViewerViewController::~ZTFaxViewerViewController()
{
    // Hosts must free the viewer before dropping it, so the destructor does it here.
    if (m_viewerCtrl)
        m_viewerCtrl->free();
}

void ZTFaxViewerViewController::setUpUI()
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_splitView = new QSplitter(Qt::Horizontal, this);
    m_slide = new ZTFaxViewerSlide(m_splitView, this);
    m_splitView->setHandleWidth(1);
    m_splitView->setChildrenCollapsible(false);
    m_leftView = new ZTViewButton;
    m_leftView->setBackgroundColor(Qt::transparent);
    m_leftView->addTarget(this, [this](ZTViewButton *) { hidden(); }, 0);
    m_bgView = new ZTView;
    auto *shadow = new QGraphicsDropShadowEffect(m_bgView);
    shadow->setColor(QColor(0, 0, 0, 128));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(10); // a 5-point blur radius on each side
    m_bgView->setGraphicsEffect(shadow);
    m_contentView = new QWidget(m_bgView);
    auto *panel = new QVBoxLayout(m_bgView);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(m_contentView);
    auto *content = new QVBoxLayout(m_contentView);
    content->setContentsMargins(0, 0, 0, 0);
    m_splitView->addWidget(m_leftView);
    m_splitView->addWidget(m_bgView);
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    // Zero minimums let the strip shrink to nothing when the view is kMinViewerWidth wide or
    // narrower.
    m_splitView->setMinimumWidth(0);
    m_leftView->setMinimumWidth(0);
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] { keepDivider(); });
    // Starts hidden, so the first show counts as wasHidden and slides in.
    QWidget::hide();
}

void ZTFaxViewerViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutPanel();
}

void ZTFaxViewerViewController::layoutPanel()
{
    if (!m_splitView)
        return;
    // During a slide only the size is updated, so a resize does not snap the splitter's x back to
    // 0 mid-animation.
    if (!m_slide->isRunning())
        m_splitView->setGeometry(rect());
    else
        m_splitView->resize(size());
    // Example: the default 285 in a 1000-wide view stays 285 (limit 400). In an 800-wide view it
    // becomes 200, and below 600 wide it is 0.
    const int left = qBound(0, ZTUserDefaults::value(kDividerKey, 285).toInt(), maxLeftWidth(width()));
    m_adjusting = true;
    m_splitView->setSizes({left, qMax(0, width() - left)});
    m_adjusting = false;
}

void ZTFaxViewerViewController::keepDivider()
{
    if (m_adjusting)
        return;
    const QList<int> sizes = m_splitView->sizes();
    if (sizes.size() < 2)
        return;
    // A drag that squeezes the viewer is pushed back. With a width of 1000 and a drag to 450, 400
    // is stored and the sizes are reset to 400 and the rest.
    const int left = qBound(0, sizes[0], maxLeftWidth(width()));
    ZTUserDefaults::setValue(kDividerKey, left);
    if (left != sizes[0]) {
        m_adjusting = true;
        m_splitView->setSizes({left, qMax(0, sizes[0] + sizes[1] - left)});
        m_adjusting = false;
    }
}

void ZTFaxViewerViewController::moveDivider(int position)
{
    const QList<int> sizes = m_splitView->sizes();
    // sizes.value returns 0 for a missing entry instead of failing. keepDivider then clamps and
    // stores the requested position.
    m_splitView->setSizes({position, qMax(0, sizes.value(0) + sizes.value(1) - position)});
    keepDivider();
}

void ZTFaxViewerViewController::showFax(const ZTFaxModelPtr &fax, int page)
{
    // The former viewer is freed at once but deleted on a later event-loop pass rather than
    // immediately.
    if (m_viewerCtrl) {
        m_viewerCtrl->free();
        m_viewerCtrl->deleteLater();
    }
    m_viewerCtrl = KKMake<ZTFaxViewerController>(m_contentView);
    m_contentView->layout()->addWidget(m_viewerCtrl);
    m_viewerCtrl->show();
    connect(m_viewerCtrl, &ZTFaxViewerController::shouldClose, this, [this] { hidden(); });
    connect(m_viewerCtrl, &ZTFaxViewerController::shouldWindow, this, [this] { faxViewerControllerShouldWindow(); });
    m_viewerCtrl->setWindowButtonHidden(false);
    m_viewerCtrl->setCloseButtonHidden(false);
    // Shown and laid out first, so the pages are fitted to the viewer's real width.
    show();
    m_contentView->layout()->activate();
    m_viewerCtrl->viewFax(fax, page, ZTFaxViewerController::StyleFaxList);
}

void ZTFaxViewerViewController::show()
{
    m_hiding = false;
    // Turns page dragging back on, after hidden turned it off.
    if (m_viewerCtrl && m_viewerCtrl->imageViewer())
        m_viewerCtrl->imageViewer()->setAllowsMouseDragDocView(true);
    const bool wasHidden = isHidden();
    QWidget::show();
    raise();
    layoutPanel();
    // From fully hidden the panel slides in from the right edge. If a slide-out is running, a new
    // slide from the current x takes over, and the slide-out's completion never runs.
    if (wasHidden)
        m_slide->slide(width(), 0, [] {});
    else if (m_slide->isRunning())
        m_slide->slide(m_splitView->x(), 0, [] {}); // it was sliding out
}

void ZTFaxViewerViewController::hidden()
{
    // Repeated calls during a slide-out are ignored.
    if (isHidden() || m_hiding)
        return;
    m_hiding = true;
    if (m_viewerCtrl && m_viewerCtrl->imageViewer())
        m_viewerCtrl->imageViewer()->setAllowsMouseDragDocView(false);
    // Slides from wherever the splitter is now, so hiding during a slide-in turns it around from
    // that point.
    m_slide->slide(m_splitView->x(), width(), [this] {
        if (!m_hiding)
            return; // shown again meanwhile
        m_hiding = false;
        QWidget::hide();
        m_splitView->move(0, 0);
        if (m_viewerCtrl)
            m_viewerCtrl->free();
        emit didHide();
    });
}

void ZTFaxViewerViewController::faxViewerControllerShouldWindow()
{
    // The fax is taken before hidden() is called. hidden's completion frees the viewer, and it
    // runs at once when animations are off.
    const ZTFaxModelPtr fax = m_viewerCtrl ? m_viewerCtrl->fax() : nullptr;
    ZTFaxViewerWinCtrl *window = ZTWindowController::openWindowBeside<ZTFaxViewerWinCtrl>(this);
    // The window always opens at the first page in the fax-list style, whatever page this viewer
    // showed.
    window->viewFax(fax, 0, ZTFaxViewerController::StyleFaxList);
    emit windowOpened(window);
    hidden();
}
