#pragma once

#include "Base/KKTemplateView.h"

#include <QString>

// A page: the view-controller notion of both screen generations. The page is
// its own widget; containers (a window's page stack, a navigation controller,
// a split view) tell it when it comes and goes.
class KKPage : public KKTemplateView
{
    Q_OBJECT
public:
    explicit KKPage(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // Called by containers around showing and hiding the page.
    void notifyWillAppear() { viewWillAppear(); }
    void notifyDidAppear() { viewDidAppear(); }
    void notifyWillDisappear() { viewWillDisappear(); }
    void notifyDidDisappear() { viewDidDisappear(); }

signals:
    void titleChanged(const QString &title);

protected:
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

private:
    QString m_title;
};
