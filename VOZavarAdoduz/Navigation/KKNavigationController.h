#pragma once

#include "Base/KKPage.h"
#include "Navigation/KKNavigationNotificationObject.h"

#include <QEasingCurve>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <optional>

class QParallelAnimationGroup;
class QWheelEvent;
class KKNavigationBar;

// A page that holds a stack of pages and shows the top one, its bar along the
// top edge over it. A push slides the new page in from the right while the
// old one moves a fraction of the width to the left; a pop does the reverse.
// Every page but the root gets a back button that pops, and a two-finger
// horizontal swipe drags the top page away. Observers learn of every pop from
// KKNavigationControllerWillPopViewControllerNotification and
// KKNavigationControllerDidPopViewControllerNotification.
//
// Pages on the stack are the controller's child widgets. A popped page that
// nobody has taken (given a parent) once the did-pop notification has been
// posted is deleted at the next pass of the event loop.
class KKNavigationController : public KKPage
{
    Q_OBJECT
public:
    using BarMaker = std::function<KKNavigationBar *()>;
    using Clock = std::function<double()>; // seconds

    // The root is put on the stack when the controller is built (KKMake).
    explicit KKNavigationController(KKPage *root = nullptr, BarMaker barMaker = {}, QWidget *parent = nullptr);
    ~KKNavigationController() override;

    // Bars for pages that make none of their own; null means KKNavigationBar.
    void setNavigationBarMaker(BarMaker maker) { m_barMaker = std::move(maker); }
    template<class Bar>
    void setNavigationBarClass()
    {
        m_barMaker = [] { return KKMake<Bar>(); };
    }
    KKNavigationBar *makeChildNavigationBar() const;

    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    double disappearDistance() const { return m_disappearDistance; }
    void setDisappearDistance(double fraction) { m_disappearDistance = fraction; }
    double appearBeginOpacityWhenPush() const { return m_appearBeginOpacityWhenPush; }
    void setAppearBeginOpacityWhenPush(double opacity) { m_appearBeginOpacityWhenPush = opacity; }
    double disappearEndOpacityWhenPush() const { return m_disappearEndOpacityWhenPush; }
    void setDisappearEndOpacityWhenPush(double opacity) { m_disappearEndOpacityWhenPush = opacity; }
    double appearBeginOpacityWhenPop() const { return m_appearBeginOpacityWhenPop; }
    void setAppearBeginOpacityWhenPop(double opacity) { m_appearBeginOpacityWhenPop = opacity; }
    double disappearEndOpacityWhenPop() const { return m_disappearEndOpacityWhenPop; }
    void setDisappearEndOpacityWhenPop(double opacity) { m_disappearEndOpacityWhenPop = opacity; }
    QEasingCurve timingFunction() const { return m_timingFunction; }
    void setTimingFunction(const QEasingCurve &curve) { m_timingFunction = curve; }
    // From the start of an animated push or pop until its end.
    bool isAnimationPlaying() const { return m_animationsPlaying > 0; }

    QList<KKPage *> viewControllers() const;
    KKPage *rootViewController() const;
    KKPage *topViewController() const;
    // Replaces the whole stack by this page.
    void setRootViewController(KKPage *root);

    void pushViewController(KKPage *page, bool animated, std::function<void()> completion = {});
    // Null when fewer than two pages are on the stack; else the former top.
    KKPage *popViewControllerAnimated(bool animated);
    // The popped pages bottom to top (empty when the target is the top), or
    // nothing when fewer than two pages are on the stack or the target is not on it.
    std::optional<QList<KKPage *>> popToViewController(KKPage *page, bool animated);
    std::optional<QList<KKPage *>> popToRootViewControllerAnimated(bool animated);
    // Take pages off the stack without animation; removing the top pops it.
    void removeViewController(KKPage *page);
    void removeViewControllerWithClass(const QMetaObject &metaObject);
    template<class T>
    void removeViewControllerWithClass()
    {
        removeViewControllerWithClass(T::staticMetaObject);
    }

    QRect contentViewFrame() const { return rect(); }
    QRect frameForNavigationBar(KKNavigationBar *bar) const;
    void layoutNavigationBar(KKNavigationBar *bar);

    // The swipe back.
    bool isScrolling() const { return m_isScrolling; }
    QPointF scrollingOffset() const { return m_scrollingOffset; }
    // Places the top two pages for a drag of x pixels to the right.
    void updateSubviewsWithTopViewFrameX(double x);
    // Seconds on the clock the swipe measures its times with (tests drive it).
    void setClock(Clock clock) { m_clock = std::move(clock); }

public slots:
    void backButtonClicked();

protected:
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void addChildViewController(KKPage *page, bool isRoot);
    void detach(KKPage *page);
    void disposeLater(const QList<KKPage *> &pages);
    void layoutChildren();
    void finishRunningAnimation();
    static void finishAnimation(QParallelAnimationGroup *group);
    QParallelAnimationGroup *newAnimationGroup();
    void addMove(QParallelAnimationGroup *group, QWidget *widget, QPoint to);
    void addFade(QParallelAnimationGroup *group, QWidget *widget, double from, double to);
    int durationMilliseconds() const;
    void resetScrolling();
    double now() const;

    QPointer<KKPage> m_pendingRoot;
    QList<QPointer<KKPage>> m_stack;
    BarMaker m_barMaker;
    Clock m_clock;

    double m_animationDuration = 0.3;
    double m_disappearDistance = 0.3;
    double m_appearBeginOpacityWhenPush = 1.0;
    double m_disappearEndOpacityWhenPush = 1.0;
    double m_appearBeginOpacityWhenPop = 1.0;
    double m_disappearEndOpacityWhenPop = 1.0;
    QEasingCurve m_timingFunction{QEasingCurve::OutCubic};
    int m_animationsPlaying = 0;
    QPointer<QParallelAnimationGroup> m_runningGroup;
    // Pages a running pop slide brings back: a push slide that ends first
    // leaves them on screen.
    QList<QPointer<KKPage>> m_popTargets;

    bool m_isScrolling = false;
    QPointF m_scrollingOffset;
    double m_scrollingMayBeginTime = 0;
    double m_scrollingBeginTime = 0;
};
