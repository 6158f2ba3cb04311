/*
 * Manages one top-level window: a content view that holds a stack of pages, a menu bar that may
 * sit above it, the windows opened as its children, and the way it closes. Pushes fade the old top
 * page out while the new one slides in; pops remove the pages from the stack at once and slide the
 * top page away before it is deleted. Closing goes through closeController or closeEvent, which
 * close the child windows first, post notifications so parents drop the window, and delete it
 * later. Quitting asks every open window in turn, then runs the registered work question, and
 * closes all windows only if every answer allows it.
 */
#include "Base/Window/ZTWindowController.h"

#include "Animation/KKAnimations.h"
#include "Base/ZTAppearance.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QScreen>

namespace {

// Fades `view` between two opacities; `done` runs at the end (at once when
// animations are off). The effect goes when the fade ends, so text renders
// sharply again.
void fade(QWidget *view, double from, double to, int milliseconds, std::function<void()> done)
{
    // A duration of 0 or less skips the effect entirely, so an opacity set by an earlier fade is
    // left as it is.
    if (milliseconds <= 0) {
        if (done)
            done();
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(from);
    view->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", view);
    animation->setDuration(milliseconds);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // Connected in the view's context, so the cleanup never runs after the view has been
    // destroyed.
    QObject::connect(animation, &QPropertyAnimation::finished, view, [view, done] {
        view->setGraphicsEffect(nullptr);
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void slide(QWidget *view, QPoint from, QPoint to, int milliseconds, QObject *guard, std::function<void()> done)
{
    if (milliseconds <= 0) {
        view->move(to);
        if (done)
            done();
        return;
    }
    // Moves the view to the start point at once so it does not show at its final position for a
    // frame.
    view->move(from);
    auto *animation = new QPropertyAnimation(view, "pos", view);
    animation->setDuration(milliseconds);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // The completion runs only while the guard object lives, so a window deleted during the slide
    // is never called back.
    QPointer<QObject> alive(guard);
    QObject::connect(animation, &QPropertyAnimation::finished, view, [alive, done] {
        if (alive && done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

ZTWindowController::ZTWindowController(QWidget *parent)
    : KKTemplateView(parent)
{
    // Built as its own top-level window.
    setWindowFlag(Qt::Window);
    // Deletion on close is off because closeEvent schedules the deletion itself, after posting its
    // notifications.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("ZTWindowContentView"));
    // Quit is reachable from every window, whatever else is on screen.
    auto *quit = new QAction(this);
    quit->setShortcut(QKeySequence::Quit);
    quit->setShortcutContext(Qt::WindowShortcut);
    // Queued, so the quit flow starts after the shortcut's key event has been handled.
    connect(quit, &QAction::triggered, this, [] { requestQuit(); }, Qt::QueuedConnection);
    addAction(quit);
}

ZTWindowController::~ZTWindowController()
{
    // Observers are removed before the children go, so no notification reaches this half-destroyed
    // object.
    ZTObject::cancelObserveNotifications(this);
    // Children nothing else holds go with their parent window.
    for (const QPointer<ZTWindowController> &child : std::as_const(m_subWindowControllers)) {
        if (child)
            child->deleteLater();
    }
}

void ZTWindowController::initCallbacks()
{
    ZTObject::observeNotification(this, kZTAppearanceDidChangeNotification,
                                  [this](const ZTNotification &) { setUpAppearance(); });
    ZTObject::observeNotification(this, kZTWindowWillCloseNotification,
                                  [this](const ZTNotification &notification) {
                                      // A child window closing by either path leaves this window's
                                      // child list.
                                      subWindowClosed(notification.object.value<QObject *>());
                                  });
    ZTObject::observeNotification(this, kZTWindowControllerWillCloseNotification,
                                  [this](const ZTNotification &notification) {
                                      subWindowClosed(notification.object.value<QObject *>());
                                  });
}

void ZTWindowController::didBuild()
{
    // The duration is in seconds; push and pop turn it into milliseconds.
    m_animationDuration = 0.3;
    layoutPages();
}

void ZTWindowController::setUpAppearance()
{
    // Any mode other than 0 selects the dark setup.
    if (ZTAppearance::appearance()->mode() != 0)
        setUpAppearanceDarkMode();
    else
        setUpAppearanceLightMode();
}

// --- Page stack

void ZTWindowController::setRootViewController(KKPage *page)
{
    // A root is accepted only while the stack is empty; later calls are ignored.
    if (!page || !m_viewControllers.isEmpty())
        return;
    m_viewControllers.append(page);
    page->setParent(m_contentView);
    layoutPages();
    page->show();
}

QRect ZTWindowController::popFrame() const
{
    const QSize size = m_contentView->size();
    // Widgets are flipped (origin top left): the vertical direction enters from below.
    if (m_pushDirection == 1)
        return QRect(QPoint(0, size.height()), size);
    return QRect(QPoint(size.width(), 0), size);
}

void ZTWindowController::pushViewController(KKPage *page, bool animated)
{
    if (!page)
        return;
    // The page that was on top fades out and is hidden when the fade ends; it stays in the stack.
    KKPage *previous = topViewController();
    m_viewControllers.append(page);
    page->setParent(m_contentView);
    layoutPages();
    page->notifyWillAppear();
    page->show();
    page->raise();
    // 0 when not animated, which makes both fade and slide finish at once.
    const int milliseconds = animated ? KKAnimations::duration(int(m_animationDuration * 1000)) : 0;
    if (previous) {
        QPointer<KKPage> fading(previous);
        fade(previous, 1.0, 0.0, milliseconds, [fading] {
            if (fading)
                fading->hide();
        });
    }
    QPointer<KKPage> entering(page);
    slide(page, popFrame().topLeft(), QPoint(0, 0), milliseconds, this, [this, entering] {
        // The page is laid out again at the end, in case the window was resized during the slide.
        if (entering)
            entering->setGeometry(m_contentView->rect());
        if (entering)
            entering->notifyDidAppear();
    });
}

QList<KKPage *> ZTWindowController::popToViewController(KKPage *page, bool animated)
{
    const qsizetype index = m_viewControllers.indexOf(page);
    // Index 0 (the root) and a page not in the stack both return an empty list without doing
    // anything.
    if (index <= 0)
        return {};
    const QList<KKPage *> removed = m_viewControllers.mid(index);
    KKPage *top = removed.last();
    // The stack loses the pages at once, so a second pop during the slide
    // pops the page below rather than this one again. Pages under the top
    // go now; the top stays the window's child while it slides, so a window
    // closed meanwhile takes it along.
    m_viewControllers.remove(index, removed.size());
    for (KKPage *entry : removed) {
        if (entry != top) {
            entry->hide();
            entry->deleteLater();
        }
    }
    // index is at least 1 here, so a page is always left below the removed ones.
    KKPage *below = m_viewControllers.at(index - 1);
    below->show();
    below->notifyWillAppear();
    const int milliseconds = animated ? KKAnimations::duration(int(m_animationDuration * 1000)) : 0;
    // Restores the opacity of the page the push faded out.
    fade(below, 0.0, 1.0, milliseconds, {});
    if (milliseconds <= 0) {
        // Without animation, the top page leaves and the page below is told it appeared before
        // this returns.
        finishPop(top);
        below->notifyDidAppear();
        return removed;
    }
    QPointer<KKPage> belowGuard(below);
    QPointer<KKPage> topGuard(top);
    slide(top, top->pos(), popFrame().topLeft(), milliseconds, this, [this, topGuard, belowGuard] {
        if (topGuard)
            finishPop(topGuard);
        // Still the top once the slide ends (no other pop came meanwhile).
        if (belowGuard && topViewController() == belowGuard)
            belowGuard->notifyDidAppear();
    });
    return removed;
}

void ZTWindowController::finishPop(KKPage *top)
{
    // The disappearance callbacks come only when the top page actually leaves the screen, not when
    // it leaves the stack.
    top->notifyWillDisappear();
    top->hide();
    top->notifyDidDisappear();
    // Pages leave with their window stack; nobody else holds them.
    top->deleteLater();
}

KKPage *ZTWindowController::popViewControllerAnimated(bool animated)
{
    const QList<KKPage *> removed = popToViewController(topViewController(), animated);
    // Returns the page that was on top, or null when only the root was there. The page is already
    // queued for deletion.
    return removed.value(0);
}

QList<KKPage *> ZTWindowController::popToRootViewControllerAnimated(bool animated)
{
    if (m_viewControllers.size() < 2)
        return {};
    // Popping down to the second page removes everything above the root.
    return popToViewController(m_viewControllers.at(1), animated);
}

void ZTWindowController::setMenuBar(QMenuBar *menuBar)
{
    if (m_menuBar == menuBar)
        return;
    const QSize content = m_contentView->size();
    // The former bar is deleted at once.
    delete m_menuBar.data();
    m_menuBar = menuBar;
    if (menuBar) {
        menuBar->setParent(this);
        menuBar->show();
    }
    // The pages keep the size they had; the window takes the bar on top.
    if (isVisible() || testAttribute(Qt::WA_Resized))
        resize(content.width(), content.height() + menuBarHeight());
    layoutPages();
}

QMenuBar *ZTWindowController::menuBar() const
{
    return m_menuBar;
}

int ZTWindowController::menuBarHeight() const
{
    // A bar shown in the system's own menu takes no room in the window.
    if (!m_menuBar || m_menuBar->isNativeMenuBar())
        return 0;
    return m_menuBar->sizeHint().height();
}

void ZTWindowController::layoutPages()
{
    const int barHeight = menuBarHeight();
    if (barHeight > 0) {
        m_menuBar->setGeometry(0, 0, width(), barHeight);
        m_menuBar->raise();
    }
    // The content view starts below the bar, and every page fills it.
    m_contentView->setGeometry(rect().adjusted(0, barHeight, 0, 0));
    for (KKPage *page : std::as_const(m_viewControllers))
        page->setGeometry(m_contentView->rect());
}

void ZTWindowController::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutPages();
}

// --- Child windows

void ZTWindowController::adoptSubWindowController(ZTWindowController *controller, bool immediatelyShow)
{
    if (!controller)
        return;
    // Held through QPointer, so a child deleted elsewhere turns null rather than dangling.
    m_subWindowControllers.append(controller);
    if (immediatelyShow)
        controller->showWindow();
}

QList<ZTWindowController *> ZTWindowController::subWindowControllers() const
{
    QList<ZTWindowController *> children;
    for (const QPointer<ZTWindowController> &child : m_subWindowControllers) {
        if (child)
            children.append(child);
    }
    return children;
}

void ZTWindowController::subWindowClosed(QObject *window)
{
    for (qsizetype i = 0; i < m_subWindowControllers.size(); ++i) {
        // Only the first matching entry is removed.
        if (m_subWindowControllers.at(i) == window) {
            m_subWindowControllers.removeAt(i);
            return;
        }
    }
}

// --- Window handling

void ZTWindowController::showWindow()
{
    show();
    raise();
    activateWindow();
}

void ZTWindowController::hidden()
{
    hide();
}

void ZTWindowController::closeController()
{
    // The flag makes a second call do nothing, and it lets closeEvent accept without asking again.
    if (m_closing)
        return;
    m_closing = true;
    ZTObject::cancelObserveNotifications(this);
    // The list is copied and cleared first, so children closing in the loop find nothing left to
    // remove.
    const auto children = m_subWindowControllers;
    m_subWindowControllers.clear();
    for (const QPointer<ZTWindowController> &child : children) {
        if (child)
            child->closeController();
    }
    ZTObject::postNotificationName(kZTWindowControllerWillCloseNotification,
                                   QVariant::fromValue<QObject *>(this));
    // close() leads to closeEvent, which sees the flag, accepts, posts the window-close
    // notification and deletes the window later.
    close();
}

namespace {

// These statics are shared by every window controller in the process.
std::function<void()> &quitFunction()
{
    static std::function<void()> quit;
    return quit;
}

ZTWindowController::WorkQuestion &workQuestion()
{
    static ZTWindowController::WorkQuestion question;
    return question;
}

bool &quitting()
{
    static bool flag = false;
    return flag;
}

// Windows already closing are not asked.
QList<QPointer<ZTWindowController>> openWindowControllers()
{
    QList<QPointer<ZTWindowController>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *controller = qobject_cast<ZTWindowController *>(widget);
        if (controller && !controller->isClosing())
            windows << controller;
    }
    return windows;
}

void askInTurn(QList<QPointer<ZTWindowController>> windows, ZTWindowController::CloseReason reason,
               std::function<void(bool)> done)
{
    // Windows destroyed while an earlier one was asking are skipped.
    while (!windows.isEmpty() && !windows.first())
        windows.removeFirst();
    if (windows.isEmpty()) {
        done(true);
        return;
    }
    const QPointer<ZTWindowController> window = windows.takeFirst();
    // Windows answer one after another through their callback, so a window may ask the user before
    // answering. The first refusal stops the chain and reports false.
    window->askToClose(
        [windows, reason, done](bool mayClose) {
            if (mayClose)
                askInTurn(windows, reason, done);
            else
                done(false);
        },
        reason);
}

} // namespace

void ZTWindowController::askOpenWindowsToClose(CloseReason reason, std::function<void(bool allMayClose)> done)
{
    // An empty callback is replaced, so it can always be called.
    if (!done)
        done = [](bool) {};
    askInTurn(openWindowControllers(), reason, [reason, done](bool allMayClose) {
        // The work is read only now: whatever began while a window asked counts.
        if (allMayClose && workQuestion())
            workQuestion()(reason, done);
        else
            done(allMayClose);
    });
}

void ZTWindowController::setWorkQuestion(WorkQuestion question)
{
    workQuestion() = std::move(question);
}

void ZTWindowController::requestQuit()
{
    // While one quit is in progress, further requests are dropped. A refusal clears the flag, so
    // quitting can be asked again.
    if (quitting())
        return;
    quitting() = true;
    askOpenWindowsToClose(CloseReason::Quit, [](bool allMayClose) {
        if (!allMayClose) {
            quitting() = false;
            return;
        }
        // Windows still open after the answers are closed together with their children before the
        // quit runs.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *controller = qobject_cast<ZTWindowController *>(widget); controller && !controller->isClosing())
                controller->closeController();
        if (quitFunction())
            quitFunction()();
        else
            QCoreApplication::quit();
        quitting() = false;
    });
}

void ZTWindowController::setQuitFunction(std::function<void()> quit)
{
    quitFunction() = std::move(quit);
}

void ZTWindowController::closeEvent(QCloseEvent *event)
{
    // A close started by closeController skips the question; any other close may be refused.
    if (!m_closing && !windowShouldClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    emit windowWillClose(this);
    ZTObject::postNotificationName(kZTWindowWillCloseNotification, QVariant::fromValue<QObject *>(this));
    // The deletion is scheduled here because deletion on close is turned off.
    deleteLater();
}

void ZTWindowController::setWindowContentSize(const QSize &size, bool limitMinSize, bool limitMaxSize, bool center)
{
    // The size given is for the pages; the window adds the bar's height.
    const QSize window = size + QSize(0, menuBarHeight());
    resize(window);
    if (limitMinSize)
        setMinimumSize(window);
    if (limitMaxSize)
        setMaximumSize(window);
    if (center)
        centerWindow();
}

void ZTWindowController::setContentMinimumSize(const QSize &size)
{
    setMinimumSize(size + QSize(0, menuBarHeight()));
}

void ZTWindowController::centerWindow()
{
    // A window not yet on a screen is centred on the primary screen, and with no screen at all it
    // stays where it is.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

ZTWindowController *ZTWindowController::controllerOf(const QWidget *widget)
{
    // Starts with the widget itself, so a window controller passed in returns itself.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *controller = qobject_cast<ZTWindowController *>(const_cast<QWidget *>(w)))
            return controller;
    }
    return nullptr;
}

ZTWindowController *ZTWinCtrl(const QWidget *page)
{
    return ZTWindowController::controllerOf(page);
}

void ZTCloseViewWindow(QWidget *page)
{
    if (!page)
        return;
    // A page inside a window controller closes that controller, and with it its child windows.
    if (ZTWindowController *controller = ZTWinCtrl(page)) {
        controller->closeController();
        return;
    }
    // Any other window is closed as well, so what the registries let go of
    // does not stay on screen.
    if (QWidget *window = page->window())
        window->close();
}
