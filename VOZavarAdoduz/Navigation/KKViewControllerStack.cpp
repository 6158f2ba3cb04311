/*
 * Keeps a stack of pages for a host widget as a child object of that host, and moves pages on and
 * off it with slide animations. forView finds or makes the one stack of a host. place puts a page
 * and its bar over the host, and cleanUp unparents popped pages and, one event-loop pass later,
 * deletes those nobody has given a parent. Pushes and pops change m_pages at once and only then
 * animate the widgets, so the stack already reads as its new state while a slide still plays. An
 * event filter on the host keeps the pages and bars sized to it.
 */
#include "Navigation/KKViewControllerStack.h"

#include "Animation/KKAnimations.h"
#include "Animation/KKViewAnimation.h"
#include "Base/KKPage.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKViewOpacity.h"

#include <QEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace {

// The object name by which forView tells a host's stack apart from the host's other children.
const char *const kStackName = "KKViewControllerStack";

// Slides ease out along the key frames of the kit's move animations.
QPropertyAnimation *move(QWidget *widget, QPoint from, QPoint to)
{
    return KKViewAnimation::keyFramedMove(widget, from, to, KKViewControllerStack::kAnimationMilliseconds);
}

} // namespace

// As a child of the host, the stack is deleted with it; the event filter lets it follow the host's
// resizes.
KKViewControllerStack::KKViewControllerStack(QWidget *host)
    : QObject(host)
{
    setObjectName(QLatin1String(kStackName));
    host->installEventFilter(this);
}

KKViewControllerStack *KKViewControllerStack::forView(QWidget *host)
{
    if (!host)
        return nullptr;
    // Only direct children are searched, so a stack on a nested widget is not taken for this
    // host's stack.
    if (auto *stack = host->findChild<KKViewControllerStack *>(QLatin1String(kStackName), Qt::FindDirectChildrenOnly))
        return stack;
    return new KKViewControllerStack(host);
}

QWidget *KKViewControllerStack::navigationView(const KKPage *page)
{
    return page ? page->parentWidget() : nullptr;
}

QWidget *KKViewControllerStack::host() const
{
    // The constructor takes the host as parent, so this cast holds.
    return static_cast<QWidget *>(parent());
}

QList<KKPage *> KKViewControllerStack::viewControllers() const
{
    QList<KKPage *> pages;
    // Entries are guarded, so pages deleted while on the stack drop out of every answer built from
    // this list.
    for (const QPointer<KKPage> &page : m_pages) {
        if (page)
            pages.append(page.data());
    }
    return pages;
}

void KKViewControllerStack::setViewControllers(const QList<KKPage *> &pages)
{
    // Only the list changes: no page is placed, shown, hidden or cleaned up.
    m_pages.clear();
    for (KKPage *page : pages)
        m_pages.append(page);
}

KKPage *KKViewControllerStack::rootViewController() const
{
    // value(0) gives null on an empty stack.
    return viewControllers().value(0);
}

KKPage *KKViewControllerStack::topViewController() const
{
    const QList<KKPage *> pages = viewControllers();
    return pages.isEmpty() ? nullptr : pages.last();
}

void KKViewControllerStack::place(KKPage *page)
{
    // Builds a page at most once, then makes it fill the host at full opacity and raises it. Its
    // bar, if any, goes to the host's top edge at the height it asks for at the host's width, and
    // is raised after the page so it stays above it.
    QWidget *view = host();
    page->setParent(view);
    if (!page->isBuilt())
        page->build();
    page->setGeometry(view->rect());
    KKViewOpacity::setOpacity(page, 1.0);
    page->show();
    page->raise();
    if (KKNavigationBar *bar = page->navigationBar()) {
        bar->setParent(view);
        bar->setGeometry(QRect(QPoint(0, 0), bar->intrinsicContentSizeForWidth(view->width())));
        KKViewOpacity::setOpacity(bar, 1.0);
        bar->show();
        bar->raise();
    }
}

void KKViewControllerStack::cleanUp(const QList<QPointer<KKPage>> &popped)
{
    // Pages deleted in the meantime are skipped.
    for (const QPointer<KKPage> &page : popped) {
        if (!page)
            continue;
        if (KKNavigationBar *bar = page->navigationBar()) {
            bar->hide();
            bar->setParent(nullptr);
        }
        page->hide();
        page->setParent(nullptr);
        // The page is the timer's context, so a page deleted before then cancels the call. A page
        // that got a parent in the meantime, for instance by being pushed again, is kept.
        QTimer::singleShot(0, page.data(), [guarded = page] {
            if (guarded && !guarded->parent())
                delete guarded.data();
        });
    }
}

void KKViewControllerStack::setRootViewController(KKPage *root)
{
    // A root that is already on the stack is kept rather than cleaned up.
    QList<QPointer<KKPage>> former;
    for (KKPage *page : viewControllers()) {
        if (page != root)
            former.append(page);
    }
    cleanUp(former);
    m_pages.clear();
    // A null root leaves the stack empty.
    if (!root)
        return;
    m_pages.append(root);
    place(root);
}

void KKViewControllerStack::pushViewController(KKPage *page, bool animated)
{
    // A page that is already lower on the stack is taken out of its place and becomes the top.
    if (!page || page == topViewController())
        return;
    QPointer<KKPage> oldPage = topViewController();
    QPointer<KKNavigationBar> oldBar = oldPage ? oldPage->navigationBar() : nullptr;
    m_pages.removeAll(page);
    m_pages.append(page);
    // place leaves the page at its resting position, which the slide below then uses as its end
    // point.
    place(page);
    KKNavigationBar *newBar = page->navigationBar();

    // Without animation the old page and its bar are only hidden; they stay parented for a later
    // pop.
    if (!animated || !KKAnimations::enabled()) {
        if (oldPage)
            oldPage->hide();
        if (oldBar)
            oldBar->hide();
        return;
    }
    const int w = host()->width();
    // Where leaving widgets park: for a host 800 pixels wide, lround(-0.3 × 800) = -240.
    const int parked = int(std::lround(-kParkedFraction * w));
    auto *group = new QParallelAnimationGroup(this);
    group->addAnimation(move(page, QPoint(w, page->y()), page->pos()));
    if (newBar)
        group->addAnimation(move(newBar, QPoint(w, newBar->y()), newBar->pos()));
    for (QWidget *leaving : {static_cast<QWidget *>(oldPage.data()), static_cast<QWidget *>(oldBar.data())}) {
        if (!leaving)
            continue;
        group->addAnimation(move(leaving, leaving->pos(), QPoint(parked, leaving->y())));
        group->addAnimation(KKViewOpacity::animation(leaving, 1.0, 0.0, kAnimationMilliseconds));
    }
    // Once off screen, the old page and bar are hidden and their opacity is set back to 1, so a
    // later pop shows them unfaded. The QPointers skip any that were deleted in the meantime.
    connect(group, &QAbstractAnimation::finished, this, [oldPage, oldBar] {
        for (QWidget *leaving : {static_cast<QWidget *>(oldPage.data()), static_cast<QWidget *>(oldBar.data())}) {
            if (leaving) {
                leaving->hide();
                KKViewOpacity::setOpacity(leaving, 1.0);
            }
        }
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

KKPage *KKViewControllerStack::popViewControllerAnimated(bool animated)
{
    // Pops exactly one page, the former top, by popping to the page just beneath it.
    const QList<KKPage *> pages = viewControllers();
    if (pages.size() < 2)
        return nullptr;
    const auto popped = popToViewController(pages[pages.size() - 2], animated);
    return popped && !popped->isEmpty() ? popped->first() : nullptr;
}

std::optional<QList<KKPage *>> KKViewControllerStack::popToRootViewControllerAnimated(bool animated)
{
    return popToViewController(rootViewController(), animated);
}

std::optional<QList<KKPage *>> KKViewControllerStack::popToViewController(KKPage *target, bool animated)
{
    const QList<KKPage *> pages = viewControllers();
    // A null target, or one not on the stack, gives index -1 and no pop.
    const qsizetype index = pages.indexOf(target);
    if (pages.size() < 2 || index < 0)
        return std::nullopt;
    // Everything above the target, bottom to top; this is empty when the target is the top.
    const QList<KKPage *> popped = pages.mid(index + 1);
    QList<QPointer<KKPage>> guarded;
    for (KKPage *page : popped) {
        guarded.append(page);
        m_pages.removeAll(page);
    }
    // The target and its bar are shown before any slide, since a push may have hidden them.
    KKNavigationBar *targetBar = target->navigationBar();
    target->show();
    if (targetBar)
        targetBar->show();

    if (!animated || !KKAnimations::enabled()) {
        cleanUp(guarded);
        return popped;
    }
    const int w = host()->width();
    auto *group = new QParallelAnimationGroup(this);
    // Only the top popped page and its bar are animated; the others go straight to clean-up when
    // the group ends.
    if (!popped.isEmpty()) {
        KKPage *leaving = popped.last();
        group->addAnimation(move(leaving, leaving->pos(), QPoint(w, leaving->y())));
        if (KKNavigationBar *leavingBar = leaving->navigationBar())
            group->addAnimation(move(leavingBar, leavingBar->pos(), QPoint(w, leavingBar->y())));
    }
    for (QWidget *arriving : {static_cast<QWidget *>(target), static_cast<QWidget *>(targetBar)}) {
        if (!arriving)
            continue;
        // The arriving widget starts parked 30% of its own width to the left and fades in from 0.
        const int parked = int(std::lround(-kParkedFraction * arriving->width()));
        group->addAnimation(move(arriving, QPoint(parked, arriving->y()), QPoint(0, arriving->y())));
        group->addAnimation(KKViewOpacity::animation(arriving, 0.0, 1.0, kAnimationMilliseconds));
    }
    // Clean-up waits for the slide to end, so the leaving page stays on screen while it moves; the
    // popped list is returned before then.
    connect(group, &QAbstractAnimation::finished, this, [this, guarded] { cleanUp(guarded); });
    group->start(QAbstractAnimation::DeleteWhenStopped);
    return popped;
}

bool KKViewControllerStack::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the host itself are handled.
    if (watched == parent() && event->type() == QEvent::Resize) {
        // Pages fill the host and bars keep its width, as they follow its size.
        QWidget *view = host();
        for (KKPage *page : viewControllers()) {
            // Popped pages, which are already unparented, are skipped.
            if (page->parentWidget() != view)
                continue;
            page->resize(view->size());
            if (KKNavigationBar *bar = page->navigationBar())
                bar->resize(view->width(), bar->height());
        }
    }
    // The event is never consumed, so the host still gets its resize.
    return QObject::eventFilter(watched, event);
}
