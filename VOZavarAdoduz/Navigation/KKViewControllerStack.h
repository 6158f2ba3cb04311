#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class QWidget;
class KKPage;

// A lighter stack of pages than the navigation controller, living on any host
// widget: one root, pages pushed on top, only the top one shown, sliding in
// and out over 0.4 s. A page that wants a bar gets it along the host's top
// edge, moving with the page. As with the navigation controller, a popped page
// that nobody has given a parent again is deleted at the next pass of the
// event loop.
class KKViewControllerStack : public QObject
{
    Q_OBJECT
public:
    // The host's stack, made on first use; it goes with the host.
    static KKViewControllerStack *forView(QWidget *host);
    // The host of a page's view: its parent widget.
    static QWidget *navigationView(const KKPage *page);

    QWidget *host() const;
    QList<KKPage *> viewControllers() const;
    void setViewControllers(const QList<KKPage *> &pages);
    KKPage *rootViewController() const;
    KKPage *topViewController() const;

    void setRootViewController(KKPage *page);
    void pushViewController(KKPage *page, bool animated);
    KKPage *popViewControllerAnimated(bool animated);
    std::optional<QList<KKPage *>> popToRootViewControllerAnimated(bool animated);
    std::optional<QList<KKPage *>> popToViewController(KKPage *page, bool animated);

    static constexpr int kAnimationMilliseconds = 400;
    static constexpr double kParkedFraction = 0.3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KKViewControllerStack(QWidget *host);
    void place(KKPage *page);
    void cleanUp(const QList<QPointer<KKPage>> &popped);

    QList<QPointer<KKPage>> m_pages;
};
