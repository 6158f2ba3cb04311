/*
 * Wraps a QAbstractScrollArea, a ZTClipView by default, and adds to Qt's scrolling an offset that
 * can run past the scroll range, elastic pulls, animated scrolls, pull controls and delegate
 * callbacks. The vertical scroll bar holds the in-range part of the offset and m_edge holds any
 * overshoot. layoutArea shifts the whole area by -m_edge, so the overshoot shows as a gap where
 * the header or footer sits. Wheel, drag, animated and direct scrolls all pass through
 * applyOffset, which writes both parts, lays out and reports through contentViewBoundsChanged.
 * Callbacks go first to the delegate's blocks and then, if the view still exists, to the view's
 * own hooks.
 */
#include "Base/Scroll/ZTScrollView.h"

#include "Animation/KKAnimations.h"
#include "Base/Alert/ZTAlertClock.h"
#include "Base/Scroll/ZTClipView.h"
#include "Base/Scroll/ZTRefreshControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

namespace {

// What one notch of a plain mouse wheel scrolls per line.
constexpr double kWheelLineHeight = 20.0;

// Used wherever a scrollable length can be zero, as when the document is exactly as tall as the
// visible area.
double safeDivide(double a, double b, double fallback)
{
    return b == 0 ? fallback : a / b;
}

} // namespace

ZTScrollView::ZTScrollView(QWidget *parent)
    : ZTScrollView(new ZTClipView, parent)
{
}

ZTScrollView::ZTScrollView(QAbstractScrollArea *area, QWidget *parent)
    : KKTemplateView(parent)
    , m_area(area)
{
    // The area becomes a child filling this view, and its events are filtered so that wheel and
    // gesture input comes here.
    setUpArea();
}

ZTScrollView::~ZTScrollView()
{
    // The pending delays hold this view as their context; nothing else to stop.
    if (m_offsetAnimation)
        m_offsetAnimation->stop();
}

void ZTScrollView::setUpArea()
{
    m_area->setParent(this);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setGeometry(rect());
    m_area->installEventFilter(this);
    // Both the area and its viewport are filtered, since wheel and gesture events can reach
    // either.
    m_area->viewport()->installEventFilter(this);

    QScrollBar *vertical = m_area->verticalScrollBar();
    connect(vertical, &QScrollBar::valueChanged, this, [this, vertical] {
        // m_applying marks values written by applyOffset itself, which has already set m_edge and
        // laid out; only outside changes pass this point.
        if (m_applying)
            return;
        // Scrolled by the scroller, the keys or the list itself: inside the range.
        m_edge = 0;
        layoutArea();
        contentViewBoundsChanged();
        // Edge arrival is checked here only while the slider is held.
        if (vertical->isSliderDown())
            viewDidLiveScroll();
    });
    connect(vertical, &QScrollBar::sliderPressed, this, &ZTScrollView::beginLiveScroll);
    connect(vertical, &QScrollBar::sliderReleased, this, &ZTScrollView::endLiveScroll);
    // A new range can move the bar value or the document's end, so both controls are re-placed.
    connect(vertical, &QScrollBar::rangeChanged, this, [this] {
        setUpRefreshHeaderFrame();
        setUpRefreshFooterFrame();
    });
    connect(m_area->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_applying)
            contentViewBoundsChanged();
    });
}

QScrollBar *ZTScrollView::bar() const
{
    return m_area->verticalScrollBar();
}

ZTClipView *ZTScrollView::clipView() const
{
    // Null when a different kind of area was given; the document, centring and document-height
    // calls then take their fallbacks.
    return qobject_cast<ZTClipView *>(m_area);
}

QWidget *ZTScrollView::documentView() const
{
    if (ZTClipView *clip = clipView())
        return clip->widget();
    // Without a clip view the viewport stands in as the document.
    return m_area->viewport();
}

void ZTScrollView::setDocumentView(QWidget *document)
{
    ZTClipView *clip = clipView();
    // Only a clip view can hold a document; otherwise this does nothing.
    if (!clip)
        return;
    clip->setWidget(document);
    // The document is filtered so that its resizes re-place the footer.
    if (document)
        document->installEventFilter(this);
    setUpRefreshFooterFrame();
}

void ZTScrollView::setDelegate(QObject *context, ZTScrollViewDelegate delegate)
{
    m_delegate = std::move(delegate);
    m_delegateContext = context;
    // delegate() returns null once m_delegateContext reads as null; a delegate set with a null
    // context is never dropped this way.
    m_delegateGuarded = context != nullptr;
}

const ZTScrollViewDelegate *ZTScrollView::delegate() const
{
    return m_delegateGuarded && !m_delegateContext ? nullptr : &m_delegate;
}

void ZTScrollView::setAllowsMouseDragDocView(bool allows)
{
    m_allowsMouseDragDocView = allows;
    // Turning dragging off mid-drag ends the drag at once.
    if (!allows)
        m_mouseDragging = false;
}

bool ZTScrollView::isCenterAlignment() const
{
    ZTClipView *clip = clipView();
    return clip && clip->isAlignmentCenter();
}

void ZTScrollView::setCenterAlignment(bool center)
{
    if (ZTClipView *clip = clipView())
        clip->setIsAlignmentCenter(center);
}

// --- pull controls -------------------------------------------------------------------

void ZTScrollView::setRefreshHeader(ZTRefreshControl *header)
{
    // Setting the same header again does nothing; an old header is hidden and deleted later, and a
    // new one is reparented and starts hidden until a pull shows it.
    if (m_refreshHeader == header)
        return;
    if (m_refreshHeader) {
        m_refreshHeader->hide();
        m_refreshHeader->deleteLater();
    }
    m_refreshHeader = header;
    if (header) {
        header->setParent(this);
        setUpRefreshHeaderFrame();
        header->hide();
    }
}

void ZTScrollView::setRefreshFooter(ZTRefreshControl *footer)
{
    if (m_refreshFooter == footer)
        return;
    if (m_refreshFooter) {
        m_refreshFooter->hide();
        m_refreshFooter->deleteLater();
    }
    m_refreshFooter = footer;
    if (footer) {
        footer->setParent(this);
        setUpRefreshFooterFrame();
        footer->hide();
    }
}

void ZTScrollView::setUpRefreshHeaderFrame()
{
    if (!m_refreshHeader)
        return;
    // Just above the document's top, wherever the document stands.
    const double height = m_refreshHeader->height();
    // With the area at 0, the bar at 0 and a height of 40, the header sits at -40, just out of
    // sight; an overshoot of 40 (m_edge -40) moves the area to 40 and the header to 0.
    const double top = m_area->y() - bar()->value() - height;
    m_refreshHeader->setGeometry(0, static_cast<int>(std::lround(top)), width(), static_cast<int>(std::lround(height)));
    m_refreshHeader->raise();
}

void ZTScrollView::setUpRefreshFooterFrame()
{
    if (!m_refreshFooter)
        return;
    // Just below the document's end.
    const double top = m_area->y() + documentHeight() - bar()->value();
    m_refreshFooter->setGeometry(0, static_cast<int>(std::lround(top)), static_cast<int>(visibleWidth()),
                                 static_cast<int>(std::lround(m_refreshFooter->height())));
    m_refreshFooter->raise();
}

// --- geometry --------------------------------------------------------------------------

QPointF ZTScrollView::contentOffset() const
{
    QPointF origin(m_area->horizontalScrollBar()->value(), bar()->value());
    // A clip view's origin can be negative for a centred small document; the overshoot m_edge is
    // added on top of either origin.
    if (ZTClipView *clip = clipView())
        origin = clip->boundsOrigin();
    return {origin.x(), origin.y() + m_edge};
}

void ZTScrollView::setContentOffset(const QPointF &offset)
{
    // A direct set stops any running animation, so its next frame cannot overwrite the new offset.
    if (m_offsetAnimation)
        m_offsetAnimation->stop();
    applyOffset(offset.x(), offset.y());
}

double ZTScrollView::documentHeight() const
{
    if (ZTClipView *clip = clipView())
        return clip->widget() ? clip->widget()->height() : 0;
    // Without a clip view the height is inferred as the range plus one page.
    return bar()->maximum() + visibleHeight();
}

double ZTScrollView::visibleHeight() const
{
    return m_area->viewport()->height();
}

double ZTScrollView::visibleWidth() const
{
    return m_area->viewport()->width();
}

double ZTScrollView::minimumOffsetY() const
{
    // Insets widen the allowed range: a top inset of 40 allows offsets down to -40.
    return -m_contentInsets.top();
}

double ZTScrollView::maximumOffsetY() const
{
    // The maximum never falls below the minimum: a document 300 tall in a view 400 tall with no
    // insets rests at max(0, -100) = 0.
    return std::max(minimumOffsetY(), documentHeight() - visibleHeight() + m_contentInsets.bottom());
}

void ZTScrollView::setContentInsets(const QMarginsF &insets, bool animated)
{
    m_contentInsets = insets;
    if (m_liveScrolling)
        return; // the gesture's end settles the offset
    const double y = contentOffset().y();
    // The current offset moves only if the new insets leave it outside the range, and then to the
    // nearest end.
    const double rest = std::clamp(y, minimumOffsetY(), maximumOffsetY());
    if (rest == y)
        return;
    if (animated)
        animateOffsetTo({contentOffset().x(), rest}, KKAnimations::duration(300));
    else
        setContentOffset({contentOffset().x(), rest});
}

bool ZTScrollView::isScrollingToTop() const
{
    // Measured against 0, the document's top, not against the top inset.
    return contentOffset().y() <= 0;
}

bool ZTScrollView::isScrollingToBottom() const
{
    return contentOffset().y() >= documentHeight() - visibleHeight();
}

void ZTScrollView::applyOffset(double x, double y)
{
    QScrollBar *vertical = bar();
    const double low = vertical->minimum();
    const double high = vertical->maximum();
    int real = 0;
    // An offset outside the bar's range pins the bar to the nearer end and keeps the rest in
    // m_edge: with a range of 0..500, y -30 gives bar 0 and m_edge -30, and y 520 gives bar 500
    // and m_edge 20.
    if (y < low || y > high) {
        real = static_cast<int>(y < low ? low : high);
        m_edge = y - real;
    } else {
        real = static_cast<int>(std::lround(y));
        m_edge = 0;
    }
    // Bracketing the writes keeps the bars' valueChanged handlers from resetting m_edge or
    // reporting a second time.
    m_applying = true;
    m_area->horizontalScrollBar()->setValue(static_cast<int>(std::lround(x)));
    vertical->setValue(real);
    m_applying = false;
    layoutArea();
    contentViewBoundsChanged();
}

void ZTScrollView::layoutArea()
{
    // Shifting the area by -m_edge makes the overshoot visible: m_edge -30 moves the area 30
    // pixels down.
    m_area->setGeometry(0, static_cast<int>(std::lround(-m_edge)), width(), height());
    setUpRefreshHeaderFrame();
    setUpRefreshFooterFrame();
}

void ZTScrollView::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutArea();
}

// --- events ------------------------------------------------------------------------------

bool ZTScrollView::report(std::function<void(ZTScrollView *)> ZTScrollViewDelegate::*block)
{
    // Returns false only when the block destroyed the view; a missing delegate or block returns
    // true, so callers go on to their own hooks.
    const ZTScrollViewDelegate *d = delegate();
    if (!d || !(d->*block))
        return true;
    // Called through a copy: a block that sets another delegate replaces the
    // stored one while it runs.
    const std::function<void(ZTScrollView *)> copy = d->*block;
    const QPointer<ZTScrollView> guard(this);
    copy(this);
    return !guard.isNull();
}

void ZTScrollView::contentViewBoundsChanged()
{
    // With observing off, neither the delegate nor the pull controls hear of scrolls.
    if (!m_observing)
        return;
    const QPointer<ZTScrollView> guard(this);
    // The delegate's didScroll may destroy the view, in which case nothing further runs.
    if (!report(&ZTScrollViewDelegate::didScroll))
        return;
    const double y = contentOffset().y();
    if (ZTRefreshControl *header = m_refreshHeader; header && !header->isRefreshing()) {
        // The pull is measured from the resting top: with no top inset, y -25 pulls the header 25,
        // and below -40 a header of height 40 begins refreshing.
        const double offset = y + m_contentInsets.top();
        if (offset <= 0)
            header->setPullingOffset(std::abs(offset));
        if (offset < -header->height())
            header->beginRefreshing();
    }
    // beginRefreshing runs the header's block, which may destroy this view.
    if (!guard)
        return;
    if (ZTRefreshControl *footer = m_refreshFooter; footer && !footer->isRefreshing()) {
        // The pull is measured past the bottom rest: a document 1000 tall, a view 400 tall, no
        // inset and y 650 give 50, which is beyond a footer height of 40, so loading begins.
        const double offset = y - (documentHeight() - visibleHeight()) - m_contentInsets.bottom();
        if (offset >= 0)
            footer->setPullingOffset(offset);
        if (offset > footer->height())
            footer->beginRefreshing();
    }
}

void ZTScrollView::viewDidLiveScroll()
{
    if (!m_observing)
        return;
    const double y = contentOffset().y();
    // Above the top or past the end counts as arriving at that edge; anywhere between re-arms both
    // flags, so the next arrival reports again.
    if (y < 0) {
        viewDidScrollToTop();
    } else if (y > documentHeight() - visibleHeight()) {
        viewDidScrollToBottom();
    } else {
        m_didScrollToTop = false;
        m_didScrollToBottom = false;
    }
}

void ZTScrollView::viewDidScrollToTop()
{
    // The flag lets each arrival report once until the offset comes back inside.
    if (m_didScrollToTop)
        return;
    m_didScrollToTop = true;
    if (report(&ZTScrollViewDelegate::didScrollToTop))
        didScrollToTop();
}

void ZTScrollView::viewDidScrollToBottom()
{
    if (m_didScrollToBottom)
        return;
    m_didScrollToBottom = true;
    if (report(&ZTScrollViewDelegate::didScrollToBottom))
        didScrollToBottom();
}

void ZTScrollView::beginLiveScroll()
{
    if (m_liveScrolling)
        return;
    m_liveScrolling = true;
    // A user scroll stops a running animation so that the two do not fight.
    if (m_offsetAnimation)
        m_offsetAnimation->stop();
    if (!m_observing)
        return;
    if (report(&ZTScrollViewDelegate::willStartLiveScroll))
        willStartLiveScroll();
}

void ZTScrollView::liveScrollBy(double dy)
{
    // A wheel or drag step opens a live scroll if none is open.
    if (!m_liveScrolling)
        beginLiveScroll();
    const double low = minimumOffsetY();
    const double high = maximumOffsetY();
    double y = contentOffset().y() + dy;
    if (m_verticalElasticity) {
        // A pull beyond an edge goes at most a third of the view (at least 80).
        const double slack = std::max(80.0, visibleHeight() / 3.0);
        // A view 600 tall gives a slack of 200, so from y 0 with a minimum of 0 a large upward
        // step stops at -200. Taking min and max with the current offset keeps a step from
        // snapping an offset that is already out of range back inward.
        y = std::clamp(y, std::min(low, contentOffset().y()) - slack, std::max(high, contentOffset().y()) + slack);
    } else {
        // Without elasticity the step stops at the range set by the insets.
        y = std::clamp(y, low, high);
    }
    applyOffset(contentOffset().x(), y);
    viewDidLiveScroll();
}

void ZTScrollView::endLiveScroll()
{
    if (!m_liveScrolling)
        return;
    m_liveScrolling = false;
    if (m_observing) {
        // A block that destroys the view ends everything here; otherwise the view's hook, the
        // delayed end event and the spring back follow in that order.
        if (!report(&ZTScrollViewDelegate::didEndLiveScroll))
            return;
        didEndLiveScroll();
        scheduleEndScrollEvent();
    }
    // The spring back runs even when observing is off.
    springBack();
}

void ZTScrollView::scheduleEndScrollEvent()
{
    // One event after the last end: a later end moves the time on.
    const quint64 generation = ++m_endScrollGeneration;
    m_endScrollEventPending = true;
    // Each call bumps the generation and voids earlier timers: two ends 100 ms apart with an
    // interval of 0.5 seconds fire one event, 0.5 seconds after the second; a negative interval
    // counts as 0.
    const int ms = static_cast<int>(std::lround(std::max(0.0, m_endScrollEventTimeInterval) * 1000));
    ZTAlertClock::singleShot(ms, this, [this, generation] {
        if (generation == m_endScrollGeneration && m_endScrollEventPending)
            endScrollEventTimeout();
    });
}

void ZTScrollView::endScrollEventTimeout()
{
    m_endScrollEventPending = false;
    if (report(&ZTScrollViewDelegate::didEndScrollEvent))
        endScrollEvent();
}

void ZTScrollView::springBack()
{
    const QPointF offset = contentOffset();
    // The offset animates back only if the gesture left it outside the resting range.
    const double rest = std::clamp(offset.y(), minimumOffsetY(), maximumOffsetY());
    if (rest != offset.y())
        animateOffsetTo({offset.x(), rest}, KKAnimations::duration(200));
}

void ZTScrollView::animateOffsetTo(const QPointF &target, int milliseconds)
{
    if (m_offsetAnimation)
        m_offsetAnimation->stop();
    // A non-positive duration jumps straight to the target.
    if (milliseconds <= 0) {
        applyOffset(target.x(), target.y());
        return;
    }
    // One animation object is kept and reused; each frame goes through applyOffset, so overshoot,
    // pull controls and reports behave as in a live scroll.
    if (!m_offsetAnimation) {
        m_offsetAnimation = new QVariantAnimation(this);
        m_offsetAnimation->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_offsetAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            const QPointF point = value.toPointF();
            applyOffset(point.x(), point.y());
        });
    }
    // The animation starts from the current offset, including any overshoot.
    m_offsetAnimation->setStartValue(contentOffset());
    m_offsetAnimation->setEndValue(target);
    m_offsetAnimation->setDuration(milliseconds);
    m_offsetAnimation->start();
}

// --- animated scrolling --------------------------------------------------------------------

void ZTScrollView::scrollToTop()
{
    if (!documentView())
        return;
    // m_scrollerValue holds the target as a fraction of the scrollable length, from 0 at the top
    // to 1 at the bottom.
    m_scrollerValue = 0;
    animateOffsetTo({0, -m_contentInsets.top()}, KKAnimations::duration(300));
}

void ZTScrollView::scrollToBottom()
{
    if (!documentView())
        return;
    m_scrollerValue = 1;
    animateOffsetTo({0, documentHeight() - visibleHeight() + m_contentInsets.bottom()}, KKAnimations::duration(300));
}

void ZTScrollView::scrollPoint(const QPointF &point, bool animate)
{
    if (!documentView())
        return;
    // Targets at 0 or above become 1, so the point (0, -50) scrolls to y 1.
    const double y = point.y() <= 0 ? 1 : point.y();
    // With y 300, a document 1000 tall and a view 400 tall the fraction is 0.5; equal heights give
    // 0.
    m_scrollerValue = safeDivide(y, documentHeight() - visibleHeight(), 0);
    animateOffsetTo({point.x(), y}, animate ? KKAnimations::duration(300) : 0);
}

void ZTScrollView::scrollUp(double distance)
{
    if (!documentView())
        return;
    double y = contentOffset().y() - distance;
    if (y <= 0)
        y = 1;
    m_scrollerValue = safeDivide(y, documentHeight() - visibleHeight(), 0);
    animateOffsetTo({0, y}, KKAnimations::duration(300));
}

void ZTScrollView::scrollLow(double distance)
{
    if (!documentView())
        return;
    const double end = documentHeight() - visibleHeight();
    double y = contentOffset().y() + distance;
    // The step stops one pixel short of the end: with an end of 600, a step reaching 650 lands on
    // 599.
    if (y >= end)
        y = end - 1;
    m_scrollerValue = safeDivide(y, end, 0);
    animateOffsetTo({0, y}, KKAnimations::duration(300));
}

void ZTScrollView::adjustVerticalScroller()
{
    const double divisor = documentHeight() - visibleHeight();
    // With equal heights the divisor is 1, so the value becomes the raw offset.
    m_scrollerValue = contentOffset().y() / (divisor == 0 ? 1 : divisor);
}

// --- magnification -----------------------------------------------------------------------------

void ZTScrollView::setMagnification(double magnification)
{
    // The value is clamped to the configured bounds, and an unchanged value sends no notification.
    const double m = std::clamp(magnification, m_minMagnification, m_maxMagnification);
    if (m == m_magnification)
        return;
    m_magnification = m;
    magnificationDidChange(m);
}

void ZTScrollView::beginLiveMagnify()
{
    if (m_observing)
        report(&ZTScrollViewDelegate::willStartLiveMagnify);
}

void ZTScrollView::endLiveMagnify()
{
    if (m_observing)
        report(&ZTScrollViewDelegate::didEndLiveMagnify);
}

void ZTScrollView::zoomIn()
{
    if (m_magnification == m_maxMagnification)
        return;
    // Zooming steps by the minimum magnification: with a minimum of 0.5 and a maximum of 3, 1.0
    // goes to 1.5 and 2.8 stops at 3.
    animateMagnification(std::min(m_magnification + m_minMagnification, m_maxMagnification));
}

void ZTScrollView::zoomOut()
{
    if (m_magnification == m_minMagnification)
        return;
    animateMagnification(std::max(m_magnification - m_minMagnification, m_minMagnification));
}

void ZTScrollView::animateMagnification(double target)
{
    // The whole animation counts as one live magnify, begun now and ended when it finishes; each
    // animation deletes itself when stopped.
    beginLiveMagnify();
    const int ms = KKAnimations::duration(300);
    if (ms <= 0) {
        setMagnification(target);
        endLiveMagnify();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_magnification);
    animation->setEndValue(target);
    animation->setDuration(ms);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setMagnification(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, &ZTScrollView::endLiveMagnify);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZTScrollView::adjustsContentBounds()
{
    if (ZTClipView *clip = clipView())
        clip->adjustsContentBounds();
    // The document's bounds may have changed, so the footer is re-placed.
    setUpRefreshFooterFrame();
}

// --- pointer ---------------------------------------------------------------------------------------

void ZTScrollView::armWheelIdle()
{
    // Every wheel event pushes the idle deadline back; once kWheelIdleInterval passes with no
    // newer event, an open live scroll ends unless the slider is held.
    const quint64 generation = ++m_wheelGeneration;
    ZTAlertClock::singleShot(static_cast<int>(kWheelIdleInterval * 1000), this, [this, generation] {
        if (generation == m_wheelGeneration && m_liveScrolling && !bar()->isSliderDown())
            endLiveScroll();
    });
}

void ZTScrollView::handleWheel(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        // With scrolling off, the wheel goes to the ancestors instead.
        forwardWheel(event);
        return;
    }
    event->accept();
    double dx = 0;
    double dy = 0;
    // Pixel deltas are used as given. Otherwise an angle delta of 120 per notch is scaled by the
    // lines per notch times 20, so with 3 lines a notch of -120 gives dy 60.
    if (!event->pixelDelta().isNull()) {
        dx = -event->pixelDelta().x();
        dy = -event->pixelDelta().y();
    } else {
        const double line = QApplication::wheelScrollLines() * kWheelLineHeight;
        dx = -event->angleDelta().x() / 120.0 * line;
        dy = -event->angleDelta().y() / 120.0 * line;
    }
    switch (event->phase()) {
    case Qt::ScrollBegin:
        beginLiveScroll();
        break;
    case Qt::ScrollEnd:
        // The end phase does not end the scroll; only the idle timer does, so momentum events that
        // follow keep it live.
        armWheelIdle(); // momentum may follow
        return;
    default:
        break;
    }
    if (dx != 0) {
        QScrollBar *horizontal = m_area->horizontalScrollBar();
        // Horizontal steps go straight to the bar, without elasticity, and its valueChanged
        // reports them.
        horizontal->setValue(horizontal->value() + static_cast<int>(std::lround(dx)));
    }
    if (dy != 0)
        liveScrollBy(dy);
    armWheelIdle();
}

void ZTScrollView::forwardWheel(QWheelEvent *event)
{
    // On to the views around, nearest first, until one takes it.
    event->accept();
    const QPointF global = event->globalPosition();
    for (QWidget *view = parentWidget(); view; view = view->parentWidget()) {
        QWheelEvent forwarded(view->mapFromGlobal(global), global, event->pixelDelta(), event->angleDelta(),
                              event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                              event->source());
        // The flag is cleared first, so acceptance means the ancestor really took the event.
        forwarded.ignore();
        // The copy goes to each ancestor in turn until one accepts it or a window has had its
        // turn.
        QCoreApplication::sendEvent(view, &forwarded);
        if (forwarded.isAccepted())
            return;
        if (view->isWindow())
            return;
    }
}

bool ZTScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area || watched == m_area->viewport()) {
        switch (event->type()) {
        case QEvent::Wheel:
            handleWheel(static_cast<QWheelEvent *>(event));
            // The wheel event is consumed here and never reaches the area's own scrolling.
            return true;
        case QEvent::NativeGesture: {
            auto *gesture = static_cast<QNativeGestureEvent *>(event);
            if (gesture->gestureType() == Qt::BeginNativeGesture) {
                beginLiveMagnify();
            } else if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                // The value is a relative change: 0.1 at magnification 2 gives 2.2 before
                // clamping.
                setMagnification(m_magnification * (1.0 + gesture->value()));
            } else if (gesture->gestureType() == Qt::EndNativeGesture) {
                endLiveMagnify();
            }
            return true;
        }
        default:
            break;
        }
    } else if (event->type() == QEvent::Resize && watched == documentView()) {
        // A resize of the document moves its end, so the footer follows.
        setUpRefreshFooterFrame();
    }
    return KKTemplateView::eventFilter(watched, event);
}

void ZTScrollView::wheelEvent(QWheelEvent *event)
{
    // Wheel events reaching the view itself, outside the area, go on to its parent.
    event->ignore();
}

bool ZTScrollView::handleMouse(QMouseEvent *event)
{
    const auto *d = delegate();
    std::function<bool(ZTScrollView *, QMouseEvent *)> ask;
    const bool right = event->button() == Qt::RightButton;
    if (d) {
        // Press and release pick the left or right block; a block returning false replaces the
        // default handling, while a missing delegate or block keeps it.
        if (event->type() == QEvent::MouseButtonPress)
            ask = right ? d->rightMouseDown : d->mouseDown;
        else if (event->type() == QEvent::MouseButtonRelease)
            ask = right ? d->rightMouseUp : d->mouseUp;
    }
    return ask ? ask(this, event) : true;
}

void ZTScrollView::mousePressEvent(QMouseEvent *event)
{
    const bool runOwn = handleMouse(event);
    if (runOwn)
        KKTemplateView::mousePressEvent(event);
    else
        event->accept();
    // A left-button drag starts whatever the delegate answered.
    if (event->button() == Qt::LeftButton && m_allowsMouseDragDocView) {
        m_mouseDownedPoint = event->globalPosition();
        m_mouseDragging = true;
        setFocus(Qt::MouseFocusReason);
        event->accept(); // the moves that follow come here
    }
}

void ZTScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(m_allowsMouseDragDocView && m_mouseDragging)) {
        KKTemplateView::mouseMoveEvent(event);
        return;
    }
    QPointF delta = event->globalPosition() - m_mouseDownedPoint;
    m_mouseDownedPoint = event->globalPosition();
    // Deltas are divided by the magnification so the document keeps pace with the pointer at any
    // zoom: at 2, a 10-pixel move scrolls 5.
    delta = {safeDivide(delta.x(), m_magnification, delta.x()), safeDivide(delta.y(), m_magnification, delta.y())};
    // The document follows the hand.
    const QPointF offset = contentOffset() - delta;
    // A drag stays between 0 and the bottom rest, ignoring insets and elasticity.
    const double y = std::clamp(offset.y(), 0.0, std::max(0.0, documentHeight() - visibleHeight()));
    setContentOffset({offset.x(), y});
    event->accept();
}

void ZTScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool runOwn = handleMouse(event);
    if (runOwn)
        KKTemplateView::mouseReleaseEvent(event);
    else
        event->accept();
    // Only the left button's release ends a drag.
    if (event->button() == Qt::LeftButton && m_allowsMouseDragDocView)
        m_mouseDragging = false;
}
