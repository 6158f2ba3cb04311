/*
 * Keeps a stack of pages, each of which may carry a bar made by the bar maker, and moves between
 * them by push, pop and horizontal trackpad drags. Pages and bars become the controller's
 * children. The stack holds QPointers, so a deleted page drops out of viewControllers(). Each
 * slide is one parallel animation group, and starting a new one first finishes the running one. A
 * timer of the animation's length then hides, notifies and disposes. m_animationsPlaying and
 * m_isScrolling stop resizeEvent from relaying out pages that a slide or drag is placing. Removed
 * pages lose their parent and are deleted on a later event-loop turn, but only if they are still
 * parentless then.
 */
#include "Navigation/KKNavigationController.h"

#include "Animation/KKAnimations.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationBarBackButton.h"
#include "Navigation/KKViewOpacity.h"

#include <QDateTime>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace {

// Swipe constants: how far or how fast a drag must go to pop, and when a
// scroll counts as a horizontal drag at all.
constexpr double kPopDistanceFraction = 0.45;
// A flick is a drag that lasts under 0.3 s and covers more than 60 px; it pops even when it is
// short of the distance threshold.
constexpr double kFlickSeconds = 0.3;
constexpr double kFlickDistance = 60;
constexpr double kVerticalSlack = 5;
constexpr double kVerticalRatio = 0.2;
// A drag starts as soon as x passes 30 px, or once more than 1 s has passed since the touch and x
// is at least 5 px.
constexpr double kImmediateStart = 30;
constexpr double kSlowStart = 5;
constexpr double kSlowStartSeconds = 1.0;

// A null page gives a null bar, so callers can pass topViewController() without checking it.
KKNavigationBar *barOf(KKPage *page)
{
    return page ? page->navigationBar() : nullptr;
}

} // namespace

// The root is only stored here. It joins the stack in didBuild, once the controller itself is
// built.
KKNavigationController::KKNavigationController(KKPage *root, BarMaker barMaker, QWidget *parent)
    : KKPage(parent)
    , m_pendingRoot(root)
    , m_barMaker(std::move(barMaker))
{
    // Registering the type lets the shared notification object travel inside the QVariant that
    // notifications carry.
    qRegisterMetaType<KKNavigationNotificationObjectPtr>();
}

KKNavigationController::~KKNavigationController()
{
    // The group was started with DeleteWhenStopped, so stopping it also frees it instead of
    // leaving it animating widgets.
    if (m_runningGroup)
        m_runningGroup->stop();
}

void KKNavigationController::didBuild()
{
    KKPage::didBuild();
    // The pending root is cleared after use, so a second didBuild does not add it again.
    if (m_pendingRoot)
        setRootViewController(m_pendingRoot);
    m_pendingRoot = nullptr;
}

KKNavigationBar *KKNavigationController::makeChildNavigationBar() const
{
    // With no bar maker set, pages get no bar.
    return m_barMaker ? m_barMaker() : nullptr;
}

QList<KKPage *> KKNavigationController::viewControllers() const
{
    QList<KKPage *> pages;
    // Pointers emptied by deletion are skipped, so callers only ever see live pages.
    for (const QPointer<KKPage> &page : m_stack) {
        if (page)
            pages.append(page.data());
    }
    return pages;
}

KKPage *KKNavigationController::rootViewController() const
{
    return viewControllers().value(0);
}

KKPage *KKNavigationController::topViewController() const
{
    const QList<KKPage *> pages = viewControllers();
    return pages.isEmpty() ? nullptr : pages.last();
}

QRect KKNavigationController::frameForNavigationBar(KKNavigationBar *bar) const
{
    if (!bar)
        return {};
    // Every bar sits at the controller's top-left corner and takes the size it asks for at the
    // controller's width.
    return QRect(QPoint(0, 0), bar->intrinsicContentSizeForWidth(width()));
}

void KKNavigationController::layoutNavigationBar(KKNavigationBar *bar)
{
    if (bar)
        bar->setGeometry(frameForNavigationBar(bar));
}

int KKNavigationController::durationMilliseconds() const
{
    // Seconds become milliseconds, rounded: 0.35 becomes 350.
    return int(std::lround(m_animationDuration * 1000));
}

double KKNavigationController::now() const
{
    // m_clock replaces the time source when set. Otherwise the wall clock gives seconds with
    // millisecond resolution.
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch() / 1000.0;
}

void KKNavigationController::detach(KKPage *page)
{
    if (!page)
        return;
    // The bar is detached along with its page, so neither stays drawn in the controller once the
    // page leaves the stack.
    if (KKNavigationBar *bar = barOf(page)) {
        bar->hide();
        bar->setParent(nullptr);
    }
    page->hide();
    page->setParent(nullptr);
    m_stack.removeAll(page);
}

void KKNavigationController::disposeLater(const QList<KKPage *> &pages)
{
    for (KKPage *page : pages) {
        QPointer<KKPage> guarded(page);
        // The timer uses the guard as its context, so it is dropped if the page dies first. A page
        // that was given a parent in the meantime is spared.
        QTimer::singleShot(0, guarded, [guarded] {
            if (guarded && !guarded->parent())
                delete guarded.data();
        });
    }
}

void KKNavigationController::setRootViewController(KKPage *root)
{
    // The running slide is finished first, so its end timer finds the final positions rather than
    // a half-moved stack.
    finishRunningAnimation();
    const QList<KKPage *> former = viewControllers();
    // The new root is not detached, so it keeps its parent. disposeLater's parent check therefore
    // spares it even though it is in former.
    for (KKPage *page : former) {
        if (page != root)
            detach(page);
    }
    m_stack.clear();
    disposeLater(former);
    if (root)
        addChildViewController(root, true);
}

void KKNavigationController::addChildViewController(KKPage *page, bool isRoot)
{
    // removeAll before append means a page that is already stacked moves to the top without a
    // duplicate entry.
    if (page->parentWidget() != this)
        page->setParent(this);
    m_stack.removeAll(page);
    m_stack.append(page);
    if (!page->isBuilt())
        page->build();

    // A bar is asked for only now, so the page can reach its navigation controller.
    if (KKNavigationBar *bar = barOf(page)) {
        // The root shows neither a back button nor a separator.
        if (isRoot) {
            bar->backButton()->hide();
            bar->separator()->hide();
        } else {
            // Disconnecting first keeps a page that is added again from popping twice on one
            // click.
            disconnect(bar->backButton(), nullptr, this, nullptr);
            connect(bar->backButton(), &QAbstractButton::clicked, this, &KKNavigationController::backButtonClicked);
        }
        if (bar->parentWidget() != this)
            bar->setParent(this);
        layoutNavigationBar(bar);
        page->navigationBarDidLoad();
    }

    // The page is raised and then its bar, so the bar draws over its page and both draw over the
    // former top.
    page->setGeometry(contentViewFrame());
    KKViewOpacity::setOpacity(page, 1.0);
    page->show();
    page->raise();
    if (KKNavigationBar *bar = barOf(page)) {
        KKViewOpacity::setOpacity(bar, 1.0);
        bar->show();
        bar->raise(); // over its page
    }
}

void KKNavigationController::finishRunningAnimation()
{
    // A new slide starts from where the former one was going.
    finishAnimation(m_runningGroup);
}

void KKNavigationController::finishAnimation(QParallelAnimationGroup *group)
{
    if (group) {
        // Jumping to the end puts every widget at its final position and opacity before the group
        // stops.
        group->setCurrentTime(group->totalDuration());
        group->stop();
    }
}

QParallelAnimationGroup *KKNavigationController::newAnimationGroup()
{
    finishRunningAnimation();
    // Finishing the former group first means only one running group is tracked at a time.
    auto *group = new QParallelAnimationGroup(this);
    m_runningGroup = group;
    return group;
}

void KKNavigationController::addMove(QParallelAnimationGroup *group, QWidget *widget, QPoint to)
{
    if (!widget)
        return;
    auto *animation = new QPropertyAnimation(widget, "pos");
    animation->setDuration(durationMilliseconds());
    // Each move starts from where the widget currently stands, which may be partway through an
    // earlier slide or drag.
    animation->setStartValue(widget->pos());
    animation->setEndValue(to);
    animation->setEasingCurve(m_timingFunction);
    group->addAnimation(animation);
}

void KKNavigationController::addFade(QParallelAnimationGroup *group, QWidget *widget, double from, double to)
{
    if (!widget)
        return;
    // When the two opacities are equal, the opacity is set straight away and no animation is
    // added.
    if (from == to) {
        KKViewOpacity::setOpacity(widget, to);
        return;
    }
    QPropertyAnimation *animation = KKViewOpacity::animation(widget, from, to, durationMilliseconds());
    animation->setEasingCurve(m_timingFunction);
    group->addAnimation(animation);
}

void KKNavigationController::pushViewController(KKPage *page, bool animated, std::function<void()> completion)
{
    // A null page, the controller itself and the page already on top are all ignored.
    if (!page || page == this)
        return;
    QPointer<KKPage> oldPage = topViewController();
    if (oldPage == page)
        return;
    // The old page and its bar are read before the new page is added, while the former top is
    // still last in the stack.
    QPointer<KKNavigationBar> oldBar = barOf(oldPage);
    addChildViewController(page, false);
    KKNavigationBar *newBar = barOf(page);

    if (oldPage)
        oldPage->notifyWillDisappear();
    page->notifyWillAppear();

    // Pages slide only if the caller asks for it, animations are enabled globally and the duration
    // is positive. Otherwise the switch happens at once.
    const bool slide = animated && KKAnimations::enabled() && m_animationDuration > 0;
    if (!slide) {
        if (oldPage)
            oldPage->hide();
        if (oldBar)
            oldBar->hide();
        if (oldPage)
            oldPage->notifyDidDisappear();
        page->notifyDidAppear();
        if (completion)
            completion();
        return;
    }

    ++m_animationsPlaying;
    const int w = width();
    const QRect cf = contentViewFrame();
    const QRect nb = frameForNavigationBar(newBar);
    const QRect ob = frameForNavigationBar(oldBar);
    // The former top parks to the left by a fraction of the width: 400 px wide with a distance of
    // 0.3 gives -120.
    const int parked = int(std::lround(-w * m_disappearDistance));

    // Translating by w - x puts the new page's left edge exactly at the controller's right edge,
    // whatever the content frame's x.
    page->setGeometry(cf.translated(w - cf.x(), 0));
    if (newBar)
        newBar->setGeometry(nb.translated(w - nb.x(), 0));
    if (oldPage)
        oldPage->setGeometry(cf);
    if (oldBar)
        oldBar->setGeometry(ob);

    QParallelAnimationGroup *group = newAnimationGroup();
    addMove(group, page, cf.topLeft());
    addMove(group, newBar, nb.topLeft());
    addFade(group, page, m_appearBeginOpacityWhenPush, 1.0);
    addFade(group, newBar, m_appearBeginOpacityWhenPush, 1.0);
    addMove(group, oldPage, QPoint(parked, cf.y()));
    addMove(group, oldBar, QPoint(parked, ob.y()));
    addFade(group, oldPage, 1.0, m_disappearEndOpacityWhenPush);
    addFade(group, oldBar, 1.0, m_disappearEndOpacityWhenPush);
    group->start(QAbstractAnimation::DeleteWhenStopped);

    // The end is a timer of the animation's length, not the animation's own end.
    QPointer<KKPage> newPage = page;
    // Using the controller as the timer's context drops the callback if the controller goes first.
    // The pages and the group are held as QPointers, so deleted ones read as null.
    QTimer::singleShot(durationMilliseconds(), this,
                       [this, oldPage, oldBar, newPage, completion, group = QPointer<QParallelAnimationGroup>(group)] {
        // A busy event loop may run this before the slide's last frame: the
        // pages stand where they end before anyone hears of the end.
        finishAnimation(group);
        // A pop during the slide may have made the former page the top again:
        // then it stays on screen.
        const bool stillLeft = oldPage && oldPage != topViewController() && !m_popTargets.contains(oldPage);
        if (stillLeft)
            oldPage->hide();
        if (oldBar && stillLeft)
            oldBar->hide();
        // The count drops before the notifications, so handlers already see the slide as over.
        --m_animationsPlaying;
        if (stillLeft)
            oldPage->notifyDidDisappear();
        if (newPage)
            newPage->notifyDidAppear();
        if (completion)
            completion();
    });
}

KKPage *KKNavigationController::popViewControllerAnimated(bool animated)
{
    const QList<KKPage *> pages = viewControllers();
    // With fewer than two pages there is nothing beneath the top to go back to.
    if (pages.size() < 2)
        return nullptr;
    // The pop targets the page second from the top. popToViewController returns the popped pages
    // in stack order, so with one page popped its first is the former top.
    const std::optional<QList<KKPage *>> popped = popToViewController(pages[pages.size() - 2], animated);
    return popped && !popped->isEmpty() ? popped->first() : nullptr;
}

std::optional<QList<KKPage *>> KKNavigationController::popToRootViewControllerAnimated(bool animated)
{
    return popToViewController(rootViewController(), animated);
}

std::optional<QList<KKPage *>> KKNavigationController::popToViewController(KKPage *target, bool animated)
{
    const QList<KKPage *> pages = viewControllers();
    const qsizetype index = pages.indexOf(target);
    // Returns nullopt when the target is not stacked or the stack has one page. A target that is
    // already the top gives an empty list instead.
    if (pages.size() < 2 || index < 0)
        return std::nullopt;

    const QList<KKPage *> popped = pages.mid(index + 1);
    // Only the topmost popped page and its bar slide out. Pages between it and the target are
    // detached without animating.
    QPointer<KKPage> leaving = popped.isEmpty() ? nullptr : popped.last();
    QPointer<KKNavigationBar> leavingBar = barOf(leaving);
    KKNavigationBar *targetBar = barOf(target);
    // The target is shown before anything is notified, so it is visible beneath the page that
    // slides away.
    target->show();
    if (targetBar)
        targetBar->show();

    // The will-pop and did-pop notifications share this one object and its list of popped pages.
    auto object = std::make_shared<const KKNavigationNotificationObject>(this, popped);
    ZTObject::postNotificationName(KKNavigationControllerWillPopViewControllerNotification,
                                   QVariant::fromValue(KKNavigationNotificationObjectPtr(object)));
    if (leaving)
        leaving->notifyWillDisappear();
    target->notifyWillAppear();

    // The pages are guarded, so any that are deleted during the slide are skipped instead of being
    // detached.
    QList<QPointer<KKPage>> guardedPopped;
    for (KKPage *page : popped)
        guardedPopped.append(page);
    // Takes the popped pages off, then (after `ended`) tells everyone.
    auto cleanUp = [this, guardedPopped, object, leaving, target = QPointer<KKPage>(target)](
                       const std::function<void()> &ended) {
        QList<KKPage *> removed;
        for (const QPointer<KKPage> &page : guardedPopped) {
            if (page) {
                detach(page);
                removed.append(page);
            }
        }
        // In the animated path, ended lowers the animation count before the did-disappear and
        // did-appear calls.
        if (ended)
            ended();
        if (leaving)
            leaving->notifyDidDisappear();
        if (target)
            target->notifyDidAppear();
        ZTObject::postNotificationName(KKNavigationControllerDidPopViewControllerNotification,
                                       QVariant::fromValue(KKNavigationNotificationObjectPtr(object)));
        // Disposal happens on a later turn and only for pages still parentless then, so a handler
        // may take a popped page and keep it.
        disposeLater(removed);
    };

    const bool slide = animated && KKAnimations::enabled() && m_animationDuration > 0;
    if (!slide) {
        target->setGeometry(contentViewFrame());
        KKViewOpacity::setOpacity(target, 1.0);
        if (targetBar) {
            layoutNavigationBar(targetBar);
            KKViewOpacity::setOpacity(targetBar, 1.0);
        }
        cleanUp({});
        return popped;
    }

    ++m_animationsPlaying;
    const int w = width();
    const QRect cf = contentViewFrame();
    const QRect tb = frameForNavigationBar(targetBar);
    const int parked = int(std::lround(-w * m_disappearDistance));
    // The target starts at the same parked offset a push leaves pages at, so the pop reverses the
    // push's motion.
    target->setGeometry(cf.translated(parked - cf.x(), 0));
    if (targetBar)
        targetBar->setGeometry(tb.translated(parked - tb.x(), 0));

    // Registering the target keeps a push that is still ending from hiding it.
    m_popTargets.append(QPointer<KKPage>(target));
    QParallelAnimationGroup *group = newAnimationGroup();
    if (leaving)
        addMove(group, leaving, QPoint(w, leaving->y()));
    if (leavingBar)
        addMove(group, leavingBar, QPoint(w, leavingBar->y()));
    // The leaving page fades from its current opacity, which an interrupted slide may have left
    // below 1.
    if (leaving)
        addFade(group, leaving, KKViewOpacity::opacity(leaving), m_disappearEndOpacityWhenPop);
    if (leavingBar)
        addFade(group, leavingBar, KKViewOpacity::opacity(leavingBar), m_disappearEndOpacityWhenPop);
    addMove(group, target, cf.topLeft());
    addMove(group, targetBar, tb.topLeft());
    addFade(group, target, m_appearBeginOpacityWhenPop, 1.0);
    addFade(group, targetBar, m_appearBeginOpacityWhenPop, 1.0);
    group->start(QAbstractAnimation::DeleteWhenStopped);

    QTimer::singleShot(durationMilliseconds(), this,
                       [this, cleanUp, target = QPointer<KKPage>(target), group = QPointer<QParallelAnimationGroup>(group)] {
        finishAnimation(group);
        // The target leaves m_popTargets before cleanup runs, so later pushes treat it normally.
        m_popTargets.removeOne(target);
        cleanUp([this] { --m_animationsPlaying; });
    });
    return popped;
}

void KKNavigationController::removeViewController(KKPage *page)
{
    if (!page)
        return;
    // Removing the top goes through a pop without animation, so the page beneath is shown, laid
    // out and notified.
    if (page == topViewController()) {
        popViewControllerAnimated(false);
        return;
    }
    // A page that is not in the stack is left alone.
    if (!m_stack.contains(page))
        return;
    detach(page);
    disposeLater({page});
}

void KKNavigationController::removeViewControllerWithClass(const QMetaObject &metaObject)
{
    QList<KKPage *> removed;
    for (KKPage *page : viewControllers()) {
        // inherits also matches subclasses. Each match, the top included, is detached with no
        // appear or disappear calls.
        if (page->metaObject()->inherits(&metaObject)) {
            detach(page);
            removed.append(page);
        }
    }
    disposeLater(removed);
    KKPage *top = topViewController();
    // There is nothing more to do if the stack is empty or the remaining top is already visible.
    if (!top || !top->isHidden())
        return;
    if (viewControllers().size() >= 2) {
        // Popping to the top itself pops nothing, but it shows the page, lays out the page and its
        // bar, and sends the appear calls and pop notifications.
        popToViewController(top, false);
        return;
    }
    // A lone page left hidden would leave the controller blank: show it.
    top->setGeometry(contentViewFrame());
    KKViewOpacity::setOpacity(top, 1.0);
    top->show();
    if (KKNavigationBar *bar = barOf(top)) {
        layoutNavigationBar(bar);
        KKViewOpacity::setOpacity(bar, 1.0);
        bar->show();
    }
}

void KKNavigationController::backButtonClicked()
{
    popViewControllerAnimated(true);
}

void KKNavigationController::layoutChildren()
{
    for (KKPage *page : viewControllers()) {
        // Every stacked page takes the content frame, and every bar takes its frame at the new
        // width.
        page->setGeometry(contentViewFrame());
        layoutNavigationBar(barOf(page));
    }
}

void KKNavigationController::resizeEvent(QResizeEvent *event)
{
    KKPage::resizeEvent(event);
    // Slides and drags place the pages themselves.
    if (!isAnimationPlaying() && !m_isScrolling)
        layoutChildren();
}

void KKNavigationController::resetScrolling()
{
    // Clearing the times, the offset and the flag makes the next ScrollBegin start a fresh
    // gesture.
    m_scrollingMayBeginTime = 0;
    m_scrollingBeginTime = 0;
    m_scrollingOffset = QPointF();
    m_isScrolling = false;
}

void KKNavigationController::wheelEvent(QWheelEvent *event)
{
    KKPage::wheelEvent(event);
    if (viewControllers().size() < 2)
        return;
    // A 400 px controller needs a drag of 180 px to pop without a flick.
    const double threshold = kPopDistanceFraction * width();
    // Pixel deltas are preferred. Without them, the angle delta divided by 8 is used as pixels.
    const QPointF delta = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta())
                                                        : QPointF(event->angleDelta()) / 8.0;
    switch (event->phase()) {
    case Qt::ScrollBegin:
        // Qt reports the touch and the start of movement as one phase.
        m_scrollingMayBeginTime = now();
        m_scrollingBeginTime = m_scrollingMayBeginTime;
        m_isScrolling = false;
        m_scrollingOffset = QPointF();
        break;
    case Qt::ScrollUpdate: {
        m_scrollingOffset += delta;
        const QPointF offset = m_scrollingOffset;
        if (!m_isScrolling) {
            // An offset of (40, 3) starts a drag, since 3 is within the slack and 40 > 30. An
            // offset of (20, 6) counts as vertical, since 6 > 5 and 6 > 4. Once a drag has started
            // it is never checked again before the end.
            const bool vertical =
                std::abs(offset.y()) > kVerticalSlack && std::abs(offset.y()) > kVerticalRatio * offset.x();
            const bool farEnough =
                offset.x() > kImmediateStart
                || (now() - m_scrollingMayBeginTime > kSlowStartSeconds && offset.x() >= kSlowStart);
            m_isScrolling = !vertical && offset.x() > 0 && farEnough;
        }
        if (m_isScrolling) {
            // The top page follows the accumulated x, which updateSubviewsWithTopViewFrameX clamps
            // to the controller's width.
            updateSubviewsWithTopViewFrameX(offset.x());
            event->accept();
        }
        break;
    }
    case Qt::ScrollEnd: {
        m_scrollingOffset += delta;
        if (m_isScrolling) {
            const double x = m_scrollingOffset.x();
            // For example, 80 px in 0.2 s is a flick and pops, even though it is short of a 180 px
            // threshold.
            const bool flick = now() - m_scrollingBeginTime < kFlickSeconds && x > kFlickDistance;
            // Reset first: the pop's slide must own the pages, not the drag.
            resetScrolling();
            if (flick || x > threshold)
                popViewControllerAnimated(true);
            else
                updateSubviewsWithTopViewFrameX(0);
            event->accept();
        }
        // The second reset also covers gestures that ended without ever becoming a drag.
        resetScrolling();
        break;
    }
    default:
        // Momentum and wheels without phases are not drags.
        break;
    }
}

void KKNavigationController::updateSubviewsWithTopViewFrameX(double x)
{
    const QRect cf = contentViewFrame();
    // A content frame of zero width leaves nothing to place.
    if (cf.width() == 0)
        return;
    // x is kept between 0 and the width, so the top page never moves left of its resting place.
    x = std::max(0.0, std::min(x, double(width())));
    const QList<KKPage *> pages = viewControllers();
    if (pages.isEmpty())
        return;
    const int ix = int(std::lround(x));
    KKPage *top = pages.last();
    top->setGeometry(cf.translated(ix, 0));
    if (KKNavigationBar *bar = barOf(top))
        bar->setGeometry(frameForNavigationBar(bar).translated(ix, 0));
    if (pages.size() < 2)
        return;
    KKPage *below = pages[pages.size() - 2];
    // The page beneath moves from -distance x width at x = 0 to its resting place at x = width.
    // With 0.3, a width of 400 and x = 200, it sits at -60.
    below->setGeometry(cf.translated(int(std::lround(m_disappearDistance * (x - cf.width()))), 0));
    KKNavigationBar *belowBar = barOf(below);
    if (belowBar) {
        const QRect frame = frameForNavigationBar(belowBar);
        // The bar beneath uses its own width and starts from left edge 0, rather than from its
        // frame's x.
        belowBar->setGeometry(
            QRect(int(std::lround(m_disappearDistance * (x - frame.width()))), frame.y(), frame.width(), frame.height()));
    }
    for (QWidget *widget : {static_cast<QWidget *>(below), static_cast<QWidget *>(belowBar)}) {
        if (!widget)
            continue;
        // The page beneath is shown as soon as the drag uncovers it. It is hidden and set to zero
        // opacity again when the drag returns to 0.
        if (x > 0 && widget->isHidden()) {
            KKViewOpacity::setOpacity(widget, 1.0);
            widget->show();
        } else if (x <= 0 && !widget->isHidden()) {
            widget->hide();
            KKViewOpacity::setOpacity(widget, 0.0);
        }
    }
    // The dragged page stays over the one it uncovers.
    below->stackUnder(top);
    if (belowBar)
        belowBar->stackUnder(top);
}
