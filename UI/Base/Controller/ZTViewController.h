#pragma once

#include "Base/KKPage.h"

#include <QPointer>
#include <functional>

class ZTAlertView;

// The base page of the older screens: the older hooks (setUpUI,
// setUpObserveNotifications, setUpLocalizableStrings, setUpAppearance with
// its light and dark halves) over the one build cycle, and the logout hooks.
class ZTViewController : public KKPage
{
    Q_OBJECT
public:
    explicit ZTViewController(QWidget *parent = nullptr);

    bool isViewDidAppear() const { return m_viewDidAppear; }

    // The wait overlay over the page ("tips_please_wait"); a second start
    // replaces the first. With a block, its Cancel (after the time-out) runs it.
    void startWait() { startWaitWithCancel({}); }
    void startWaitWithCancel(std::function<void()> cancelBlock);
    // Ends the wait at once; nothing without one.
    void stopWait();
    // Ends the wait with the success mark, which goes 1.5 s later.
    void stopWaitWithSucces();
    ZTAlertView *waitAlert() const;

protected:
    // The one cycle dispatches to the older hooks.
    void initSubviews() override { setUpUI(); }
    void initCallbacks() override;
    void updateLocalizableStrings() override { setUpLocalizableStrings(); }
    void updateAppearance() override;
    void viewDidAppear() override { m_viewDidAppear = true; }
    void viewDidDisappear() override { m_viewDidAppear = false; }

    virtual void setUpUI() {}
    virtual void setUpObserveNotifications() {}
    virtual void setUpLocalizableStrings() {}
    virtual void setUpAppearanceLightMode() {}
    virtual void setUpAppearanceDarkMode() {}
    virtual void userWillLogoutNotification() {}
    virtual void userDidLogoutNotification() {}

private:
    bool m_viewDidAppear = false;
    QPointer<ZTAlertView> m_alert;
};
