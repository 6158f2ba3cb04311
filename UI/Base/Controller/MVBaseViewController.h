#pragma once

#include "Base/KKPage.h"

#include <QPointer>

class QLabel;

// The base page of the newer screens: the build cycle of KKTemplateView, an
// optional toolbar with a centred title and a separator, an empty-state view
// by type, a click-blocking view and the logout hooks.
class MVBaseViewController : public KKPage
{
    Q_OBJECT
public:
    explicit MVBaseViewController(QWidget *parent = nullptr);

    bool isViewDidAppear() const { return m_viewDidAppear; }

    QWidget *toolbar();
    QLabel *toolbarTitleLabel();
    QWidget *separatorView();

    // The empty-state view: type 0 hides it; any other type lays it over the page.
    void showEmptyViewWithType(unsigned type);
    void showEmptyViewWithLoading() { showEmptyViewWithType(4); }
    void hideEmptyView() { showEmptyViewWithType(0); }
    bool isHiddenEmptyView() const { return m_emptyViewType == 0; }
    unsigned emptyViewType() const { return m_emptyViewType; }
    QWidget *emptyView() const { return m_emptyView; }

    // The click blocker is shown while interaction is disabled; subclasses place it.
    QWidget *disabledUserInteractionView();
    void setUserInteractionEnabled(bool enabled);

    // Puts the toolbar (default height 60) across the top of `parent`.
    void initToolbarAndConstraintsWithParentView(QWidget *parent, int barHeight = 60);

protected:
    void initCallbacks() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void viewDidAppear() override { m_viewDidAppear = true; }
    void viewDidDisappear() override { m_viewDidAppear = false; }

    virtual void userWillLogoutNotification() {}
    virtual void userDidLogoutNotification() {}
    virtual void disabledUserInteractionViewClick() {}
    // Makes the empty-state view for a type; the screens' empty views plug in here.
    virtual QWidget *makeEmptyView();
    // Shows the contents of `type` in the empty view.
    virtual void configureEmptyView(QWidget *emptyView, unsigned type);

    void updateEmptyViewBackgroundColor();
    void updateToolbarAppearance();

private:
    void layoutToolbar();

    bool m_viewDidAppear = false;
    QWidget *m_toolbar = nullptr;
    QLabel *m_toolbarTitleLabel = nullptr;
    QWidget *m_separatorView = nullptr;
    QPointer<QWidget> m_toolbarParent;
    int m_barHeight = 0;
    QWidget *m_emptyView = nullptr;
    unsigned m_emptyViewType = 0;
    QWidget *m_disabledUserInteractionView = nullptr;
};
