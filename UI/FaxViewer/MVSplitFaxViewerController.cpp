/*
 * Slides a fax viewer in from the right over a page, beside a narrow left pane in a QSplitter, and
 * slides it out again. adjustSplitView keeps the left pane between kMinLeftWidth and
 * kMaxLeftWidth. keepDivider stores that width in user defaults after each drag or move, and
 * initConstraints restores it. A click in the left pane, the viewer's close button, or opening the
 * fax in a window each hide the viewer, which frees its fax once the slide ends.
 */
#include "FaxViewer/MVSplitFaxViewerController.h"

#include "Base/MVRelayMouseDownEventView.h"
#include "Base/Window/ZTWindowController.h"
#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/MVFaxViewerWindowController.h"
#include "FaxViewer/ZTFaxViewerSlide.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTUserDefaults.h"

#include <QEvent>
#include <QSplitter>

MVSplitFaxViewerController::MVSplitFaxViewerController(QWidget *parent) : MVBaseViewController(parent) {}

void MVSplitFaxViewerController::initSubviews()
{
    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->show();
    m_splitView = new QSplitter(Qt::Horizontal, this);
    m_slide = new ZTFaxViewerSlide(m_splitView, this);
    m_splitView->setHandleWidth(1);
    m_splitView->setChildrenCollapsible(false);
    m_leftView = KKMake<MVRelayMouseDownEventView>();
    // Only a starting size; initConstraints sets the real split from the stored width.
    m_leftView->resize(290, 800);
    // The filter reports every resize of the left pane through leftWidthChanged.
    m_leftView->installEventFilter(this);
    m_viewer = KKMake<MVFaxViewerController>();
    m_splitView->addWidget(m_leftView);
    m_splitView->addWidget(m_viewer);
    // Only the viewer grows or shrinks with the controller; the left pane keeps its width.
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
}

void MVSplitFaxViewerController::initConstraints()
{
    disabledUserInteractionView()->setGeometry(rect());
    m_splitView->setGeometry(rect());
    // Defaults to 285 and is clamped, so a stored 500 gives 285 and a stored 40 gives 80.
    const int left = clampedLeftWidth(ZTUserDefaults::value(kDividerKey, kMaxLeftWidth).toInt());
    // Keeps adjustSplitView from reacting while the sizes are being set.
    m_adjusting = true;
    m_splitView->setSizes({left, qMax(0, width() - left)});
    m_adjusting = false;
}

void MVSplitFaxViewerController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    if (!m_splitView)
        return;
    disabledUserInteractionView()->setGeometry(rect());
    // While a slide runs, only the size changes, so the splitter's current x, which the slide is
    // moving, is kept.
    if (!m_slide->isRunning())
        m_splitView->setGeometry(rect());
    else
        m_splitView->resize(size());
    adjustSplitView();
}

int MVSplitFaxViewerController::leftWidth() const
{
    return m_leftView ? m_leftView->width() : 0;
}

bool MVSplitFaxViewerController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_leftView && event->type() == QEvent::Resize)
        emit leftWidthChanged(m_leftView->width());
    return MVBaseViewController::eventFilter(watched, event);
}

void MVSplitFaxViewerController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] {
        adjustSplitView();
        keepDivider();
    });
    m_leftView->setMouseDownEventCallback([this](QMouseEvent *event) {
        // Without a callback, every click in the left pane hides the viewer.
        if (!m_shouldHide || m_shouldHide(event))
            hide();
    });
    connect(m_viewer, &MVFaxViewerController::didClickCloseButton, this, [this] { hide(); });
    connect(m_viewer, &MVFaxViewerController::didClickWindowedButton, this, [this] { openWindow(); });
}

void MVSplitFaxViewerController::viewWillAppear()
{
    adjustSplitView();
}

void MVSplitFaxViewerController::adjustSplitView()
{
    // Returns while sizes are being set here, so setSizes does not feed back into itself.
    if (m_adjusting || !m_splitView)
        return;
    QList<int> sizes = m_splitView->sizes();
    if (sizes.size() < 2)
        return;
    // Example: sizes {40, 760} give left = 80, and the split becomes {80, 720}.
    const int left = clampedLeftWidth(sizes[0]);
    if (left == sizes[0])
        return;
    m_adjusting = true;
    const int total = sizes[0] + sizes[1];
    m_splitView->setSizes({left, qMax(0, total - left)});
    m_adjusting = false;
}

void MVSplitFaxViewerController::moveDivider(int position)
{
    const QList<int> sizes = m_splitView->sizes();
    // The two panes' total is kept; adjustSplitView then clamps the position to the pane's limits.
    const int total = sizes.value(0) + sizes.value(1);
    m_splitView->setSizes({position, qMax(0, total - position)});
    adjustSplitView();
    keepDivider();
}

void MVSplitFaxViewerController::keepDivider()
{
    const QList<int> sizes = m_splitView->sizes();
    // A left pane of zero width, as before layout, is not stored.
    if (sizes.size() < 2 || sizes[0] <= 0)
        return;
    ZTUserDefaults::setValue(kDividerKey, clampedLeftWidth(sizes[0]));
}

void MVSplitFaxViewerController::showFax(const ZTFaxModelPtr &fax, int page)
{
    // Animates only when the viewer is hidden; a viewer already showing switches fax in place.
    showFax(fax, page, isHidden());
}

void MVSplitFaxViewerController::showFax(const ZTFaxModelPtr &fax, int page, bool animation)
{
    emit willShow();
    // The split viewer always shows faxes with type 0.
    m_viewer->viewFax(fax, page, 0);
    setVisible(true);
    raise();
    if (m_viewer->imageViewer())
        m_viewer->imageViewer()->setAllowsMouseDragDocView(true);
    if (animation)
        m_slide->slide(width(), 0, [this] { emit didShow(); });
    else
        m_splitView->move(0, 0);
}

void MVSplitFaxViewerController::hide()
{
    emit willHide();
    // Slides from the current x out to the right edge. Afterwards the viewer is hidden, its
    // position is reset for the next showing, and its fax is freed.
    m_slide->slide(m_splitView->x(), width(), [this] {
        setVisible(false);
        m_splitView->move(0, 0);
        m_viewer->free();
        emit didHide();
    });
}

void MVSplitFaxViewerController::openWindow()
{
    // The fax is read before hide, because hide frees it. The window opens it at page 0 with type
    // 0.
    const ZTFaxModelPtr fax = m_viewer->fax();
    MVFaxViewerWindowController *window = ZTWindowController::openWindowBeside<MVFaxViewerWindowController>(this);
    window->viewFax(fax, 0, 0);
    emit windowOpened(window);
    hide();
}
