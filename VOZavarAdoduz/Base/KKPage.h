#pragma once

#include "Base/KKTemplateView.h"

#include <QPointer>
#include <QString>

class KKNavigationBar;
class KKNavigationController;

// A page: the view-controller notion of both screen generations. The page is
// its own widget; containers (a window's page stack, a navigation controller,
// a split view) tell it when it comes and goes.
class KKPage : public KKTemplateView
{
    Q_OBJECT
public:
    explicit KKPage(QWidget *parent = nullptr);
    ~KKPage() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // Called by containers around showing and hiding the page.
    void notifyWillAppear() { viewWillAppear(); }
    void notifyDidAppear() { viewDidAppear(); }
    void notifyWillDisappear() { viewWillDisappear(); }
    void notifyDidDisappear() { viewDidDisappear(); }

    // The navigation controller whose stack holds this page, or null.
    KKNavigationController *navigationController() const;

    // A page that wants a bar over its top edge answers true. Its bar is made
    // on first use by makeNavigationBar(), or, when that gives none, by the
    // navigation controller's bar maker, or else it is a plain KKNavigationBar.
    // The page owns its bar; the bar lives beside the page in its container.
    virtual bool hasNavigationBar() const { return false; }
    KKNavigationBar *navigationBar();
    void setNavigationBar(KKNavigationBar *bar);
    // Called once the bar is in place on a navigation stack.
    virtual void navigationBarDidLoad() {}

signals:
    void titleChanged(const QString &title);

protected:
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    // The page's own bar class; null leaves the choice to the navigation controller.
    virtual KKNavigationBar *makeNavigationBar() { return nullptr; }

private:
    QString m_title;
    QPointer<KKNavigationBar> m_navigationBar;
};
