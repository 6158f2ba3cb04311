#pragma once

#include "Base/KKTemplateView.h"
#include "Base/Scroll/ZTRefreshControl.h"
#include "Base/Scroll/ZTScrollViewDelegate.h"

#include <QMarginsF>
#include <QPointF>
#include <QPointer>

class QAbstractScrollArea;
class QScrollBar;
class QVariantAnimation;
class ZTClipView;

// The scroll view of the older screens. It turns scrolling into one delegate
// protocol (live scroll start and end, every scroll, one debounced end of
// scrolling, reaching the top and the bottom, magnification, clicks), pans
// its document by mouse drag when asked, scrolls with short animations and
// hosts two pull controls: a header above the document that refreshes when
// pulled down far enough and a footer below it that loads more when pulled up
// past the end.
//
// The scrolling itself is done by an inner scroll area: a ZTClipView holding
// a document widget, or a list engine handed in by a subclass (ZTTableView).
// Coordinates follow the older screens: `contentOffset().y()` is the top of
// the visible area in document coordinates. Beyond the inner area's range it
// runs below 0 (pulled down past the top) or past the end: the view then
// moves the inner area itself and shows the pull controls in the gap. A live
// scroll that leaves such a gap springs back when it ends, to the content
// insets a running refresh holds open.
class ZTScrollView : public KKTemplateView
{
    Q_OBJECT
public:
    explicit ZTScrollView(QWidget *parent = nullptr);
    ~ZTScrollView() override;

    QAbstractScrollArea *scrollArea() const { return m_area; }
    // The clip view of a plain scroll view (null when a subclass scrolls).
    ZTClipView *clipView() const;
    QWidget *documentView() const;
    // Takes ownership; a plain scroll view only.
    void setDocumentView(QWidget *document);

    void setDelegate(QObject *context, ZTScrollViewDelegate delegate);
    const ZTScrollViewDelegate *delegate() const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool allowsMouseDragDocView() const { return m_allowsMouseDragDocView; }
    void setAllowsMouseDragDocView(bool allows);
    bool isMouseDragging() const { return m_mouseDragging; }
    // Pulls beyond the edges are allowed (on by default).
    bool verticalElasticity() const { return m_verticalElasticity; }
    void setVerticalElasticity(bool allowed) { m_verticalElasticity = allowed; }

    double endScrollEventTimeInterval() const { return m_endScrollEventTimeInterval; }
    void setEndScrollEventTimeInterval(double seconds) { m_endScrollEventTimeInterval = seconds; }
    bool isEndScrollEventPending() const { return m_endScrollEventPending; }

    bool isCenterAlignment() const;
    void setCenterAlignment(bool center);
    // Re-places the document after it changed (re-centres it, moves the footer).
    void adjustsContentBounds();
    // For owners that watch the document: the footer follows its end.
    void documentViewFrameChanged() { setUpRefreshFooterFrame(); }

    // --- pull controls (owned) ------------------------------------------------
    ZTRefreshControl *refreshHeader() const { return m_refreshHeader; }
    ZTRefreshControl *refreshFooter() const { return m_refreshFooter; }
    void setRefreshHeader(ZTRefreshControl *header);
    void setRefreshFooter(ZTRefreshControl *footer);
    void setUpRefreshHeaderFrame();
    void setUpRefreshFooterFrame();

    // --- geometry ------------------------------------------------------------------
    QPointF contentOffset() const;
    // Moves the visible area (a programmatic change: no live-scroll events).
    void setContentOffset(const QPointF &offset);
    virtual double documentHeight() const;
    double visibleHeight() const; // the height of the visible area
    double visibleWidth() const;
    QMarginsF contentInsets() const { return m_contentInsets; }
    void setContentInsets(const QMarginsF &insets, bool animated = false);
    bool isScrollingToTop() const;
    bool isScrollingToBottom() const;
    // The resting range of the offset's y: the insets held open included.
    double minimumOffsetY() const;
    double maximumOffsetY() const;

    // --- animated scrolling (0.3 s, at once with animations off) ------------------
    void scrollToTop();
    void scrollToBottom();
    void scrollPoint(const QPointF &point) { scrollPoint(point, true); }
    void scrollPoint(const QPointF &point, bool animate);
    void scrollUp(double distance);
    void scrollLow(double distance);
    void adjustVerticalScroller();
    double verticalScrollerValue() const { return m_scrollerValue; }

    // --- magnification -------------------------------------------------------------
    double magnification() const { return m_magnification; }
    void setMagnification(double magnification);
    double minMagnification() const { return m_minMagnification; }
    double maxMagnification() const { return m_maxMagnification; }
    void setMinMagnification(double m) { m_minMagnification = m; }
    void setMaxMagnification(double m) { m_maxMagnification = m; }
    // One step of the minimum magnification, animated (0.3 s).
    void zoomIn();
    void zoomOut();

    // --- live scrolling, as the pointer devices drive it ---------------------------
    // A live scroll is a gesture: wheel events in a row, a scroller drag.
    bool isLiveScrolling() const { return m_liveScrolling; }
    void beginLiveScroll();
    // Moves the offset by dy as the user does (pulls past the edges allowed).
    void liveScrollBy(double dy);
    void endLiveScroll();
    void beginLiveMagnify();
    void endLiveMagnify();

    // The notification observers of the older screens: off, no event reaches
    // the delegate and the pull controls follow nothing.
    bool isObservingNotifications() const { return m_observing; }
    void observeNotification() { m_observing = true; }
    void cancelObserveNotification() { m_observing = false; }

    // Wheel events end a live scroll after this long without one (seconds).
    static constexpr double kWheelIdleInterval = 0.15;

protected:
    // For subclasses that scroll with an area of their own (taken as a child).
    ZTScrollView(QAbstractScrollArea *area, QWidget *parent);

    // Hooks, each right after the delegate call of the same event.
    virtual void willStartLiveScroll() {}
    virtual void didEndLiveScroll() {}
    virtual void endScrollEvent() {}
    virtual void didScrollToTop() {}
    virtual void didScrollToBottom() {}
    // The magnification changed; the document follows it here.
    virtual void magnificationDidChange(double) {}

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Runs one delegate block, if set; false when the call destroyed the view.
    bool report(std::function<void(ZTScrollView *)> ZTScrollViewDelegate::*block);
    void setUpArea();
    QScrollBar *bar() const;
    void applyOffset(double x, double y);
    void layoutArea();
    void contentViewBoundsChanged();
    void viewDidLiveScroll();
    void viewDidScrollToTop();
    void viewDidScrollToBottom();
    void scheduleEndScrollEvent();
    void endScrollEventTimeout();
    void springBack();
    void animateMagnification(double target);
    void animateOffsetTo(const QPointF &target, int milliseconds);
    void handleWheel(class QWheelEvent *event);
    void armWheelIdle();
    void forwardWheel(QWheelEvent *event);
    bool handleMouse(QMouseEvent *event);

    QAbstractScrollArea *m_area = nullptr;
    ZTScrollViewDelegate m_delegate;
    QPointer<QObject> m_delegateContext;
    bool m_delegateGuarded = false;

    bool m_scrollEnabled = true;
    bool m_allowsMouseDragDocView = false;
    bool m_mouseDragging = false;
    QPointF m_mouseDownedPoint;
    bool m_verticalElasticity = true;
    bool m_observing = true;
    bool m_didScrollToTop = false;
    bool m_didScrollToBottom = false;
    double m_endScrollEventTimeInterval = 0.3;
    bool m_endScrollEventPending = false;
    quint64 m_endScrollGeneration = 0;
    bool m_liveScrolling = false;
    quint64 m_wheelGeneration = 0;

    QPointer<ZTRefreshControl> m_refreshHeader;
    QPointer<ZTRefreshControl> m_refreshFooter;

    double m_edge = 0; // the offset beyond the inner area's range
    bool m_applying = false;
    QMarginsF m_contentInsets;
    double m_scrollerValue = 0;
    QVariantAnimation *m_offsetAnimation = nullptr;

    double m_magnification = 1.0;
    double m_minMagnification = 0.25;
    double m_maxMagnification = 4.0;
};
