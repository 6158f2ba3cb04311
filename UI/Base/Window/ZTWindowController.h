#pragma once

#include "Base/KKPage.h"
#include "Base/KKTemplateView.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

inline const QString kZTWindowControllerWillCloseNotification =
    QStringLiteral("kZTWindowControllerWillCloseNotification");
// Posted by every window controller's window as it closes, with the window
// controller (a QObject *) as object: the registries that keep windows alive
// let go of it.
inline const QString kZTWindowWillCloseNotification = QStringLiteral("NSWindowWillCloseNotification");

// The base of every window of both screen generations: the window and its
// controller are one top-level widget. It runs the build cycle of
// KKTemplateView (plus the older light/dark pair on the older appearance
// notification), keeps a stack of pages inside the window with an animated
// push and pop, and keeps the child windows opened through it alive until
// they close.
class QMenuBar;

class ZTWindowController : public KKTemplateView
{
    Q_OBJECT
public:
    explicit ZTWindowController(QWidget *parent = nullptr);
    ~ZTWindowController() override;

    // --- Page stack (index 0 is the root)
    const QList<KKPage *> &viewControllers() const { return m_viewControllers; }
    KKPage *rootViewController() const { return m_viewControllers.value(0); }
    KKPage *topViewController() const { return m_viewControllers.isEmpty() ? nullptr : m_viewControllers.last(); }
    // The area the pages fill: the whole window below any title area.
    QWidget *view() const { return m_contentView; }
    // A main window's menu bar, across the top above the pages (null: none).
    // The window grows by its height, so the pages keep their content size.
    void setMenuBar(QMenuBar *menuBar);
    QMenuBar *menuBar() const;
    // The height the menu bar takes at the top of the window (0 without one).
    int menuBarHeight() const;

    // 0: pushed pages enter from the right; 1: along the vertical axis.
    unsigned pushDirection() const { return m_pushDirection; }
    void setPushDirection(unsigned direction) { m_pushDirection = direction; }
    // Seconds; 0 until the window is built, then 0.3.
    double animationDuration() const { return m_animationDuration; }

    void setRootViewController(KKPage *page);
    void pushViewController(KKPage *page, bool animated);
    QList<KKPage *> popToViewController(KKPage *page, bool animated);
    KKPage *popViewControllerAnimated(bool animated);
    QList<KKPage *> popToRootViewControllerAnimated(bool animated);
    QRect popFrame() const;

    // --- Child windows, kept until their windows close
    template <class T, class... Args>
    T *newWindowWithControllerClass(bool immediatelyShow = true, Args &&...args)
    {
        T *controller = KKMake<T>(std::forward<Args>(args)...);
        adoptSubWindowController(controller, immediatelyShow);
        return controller;
    }
    void adoptSubWindowController(ZTWindowController *controller, bool immediatelyShow);
    // A shown window of class T beside the one that holds widget: a child of
    // that window's controller, or a free window that deletes itself when
    // closed where no controller holds widget.
    template <class T>
    static T *openWindowBeside(const QWidget *widget)
    {
        if (ZTWindowController *owner = controllerOf(widget))
            return owner->newWindowWithControllerClass<T>(true);
        T *controller = KKMake<T>();
        controller->setAttribute(Qt::WA_DeleteOnClose);
        controller->showWindow();
        return controller;
    }
    QList<ZTWindowController *> subWindowControllers() const;

    // --- Window handling
    void showWindow();
    // Orders the window out without closing it.
    void hidden();
    // Stops observing, lets the children go, posts
    // "kZTWindowControllerWillCloseNotification", then closes the window for
    // real (its refusal in windowShouldClose is not asked) and releases itself.
    void closeController();
    // Why a window is asked to go: its questions name what would stop the
    // work (closing, quitting, signing out).
    enum class CloseReason { Close, Quit, SignOut };
    // Asks what the close button would ask before work is lost, and answers
    // once: true when the window may go. A window with nothing to lose
    // answers at once.
    virtual void askToClose(std::function<void(bool mayClose)> answer, CloseReason reason = CloseReason::Close)
    {
        Q_UNUSED(reason);
        answer(true);
    }
    // Asks every window not yet closing in turn (a hidden main window too:
    // its work runs on out of sight), stopping at the first that must stay;
    // once all agreed, the work question has the last word; `done` hears
    // whether all may go.
    static void askOpenWindowsToClose(CloseReason reason, std::function<void(bool allMayClose)> done);
    // One question over all work running at the moment every window has
    // agreed (server pages of any window, work of the core): asked last, so
    // no window answers "nothing at work" while another's question is still
    // open and work begins meanwhile. Answers whether all may go; none
    // installed, all may.
    using WorkQuestion = std::function<void(CloseReason reason, std::function<void(bool mayGo)> answer)>;
    static void setWorkQuestion(WorkQuestion question);
    // Quit from any window or the tray: once the open windows agreed, every
    // window closes (the main window too, which otherwise only hides or
    // minimises) and the application quits.
    static void requestQuit();
    // What quitting runs after the windows closed; tests install their own.
    static void setQuitFunction(std::function<void()> quit);
    // Whether the window is closing or closed (a registry must not take it then).
    bool isClosing() const { return m_closing; }
    // Content size, optionally as the minimum and maximum too, optionally centred.
    void setWindowContentSize(const QSize &size, bool limitMinSize, bool limitMaxSize, bool center);
    // The smallest content size the window can be made (the menu bar comes on top).
    void setContentMinimumSize(const QSize &size);
    void centerWindow();

    // The window controller whose window holds `widget`, or null.
    static ZTWindowController *controllerOf(const QWidget *widget);

signals:
    void windowWillClose(ZTWindowController *controller);

protected:
    void initCallbacks() override;
    void didBuild() override;

    // The older pair, run on "kZTAppearanceDidChangeNotification".
    virtual void setUpLocalizableStrings() { updateLocalizableStrings(); }
    void setUpAppearance();
    virtual void setUpAppearanceLightMode() {}
    virtual void setUpAppearanceDarkMode() {}

    // The close button asks this first; NO keeps the window (the home window hides instead).
    virtual bool windowShouldClose() { return true; }
    // Sets every stacked page to the bounds of view().
    virtual void layoutPages();

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void subWindowClosed(QObject *window);
    void finishPop(KKPage *top);

    QWidget *m_contentView = nullptr;
    QPointer<QMenuBar> m_menuBar;
    QList<KKPage *> m_viewControllers;
    QList<QPointer<ZTWindowController>> m_subWindowControllers;
    unsigned m_pushDirection = 0;
    double m_animationDuration = 0;
    bool m_closing = false;
};

// The window controller of a page's window (the older ZTWinCtrl), or null.
ZTWindowController *ZTWinCtrl(const QWidget *page);
// Closes the window holding `page`: through its window controller, or for any
// other window by closing it, so the registries holding it let go.
void ZTCloseViewWindow(QWidget *page);
