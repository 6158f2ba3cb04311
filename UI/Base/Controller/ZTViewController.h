#pragma once

#include "Base/KKPage.h"

// The base page of the older screens: the older hooks (setUpUI,
// setUpObserveNotifications, setUpLocalizableStrings, setUpAppearance with
// its light and dark halves) over the one build cycle, and the logout hooks.
class ZTViewController : public KKPage
{
    Q_OBJECT
public:
    explicit ZTViewController(QWidget *parent = nullptr);

    bool isViewDidAppear() const { return m_viewDidAppear; }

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
};
