#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Device/MVDeviceManageViewController.h"
#include "Device/MVDeviceManageViewControllerDelegate.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QHash>
#include <QPointer>
#include <functional>

class KKNavigationController;
class MVDeviceListViewController;
class QLabel;
class ZTDevicePagesAtWork;
class ZTDeviceVoiceWC;

// The device page of the home window: on the left a stack with the server
// list and, once a server is chosen, its management menu; on the right the
// settings page of the chosen menu row (made once per tag while the menu
// stays and handed the server on every showing). A page still at work when
// its menu closes finishes out of sight, and opening its server again shows
// that page. The window itself renames, deletes, changes the server account
// and monitors lines; deleting a server ends its pages.
class MVDeviceRootViewController : public MVBaseViewController, public MVDeviceManageViewControllerDelegate
{
    Q_OBJECT
public:
    explicit MVDeviceRootViewController(QWidget *parent = nullptr);

    static constexpr int kColumnWidth = 320;

    void deviceManageViewControllerDidSelectTag(MVDeviceManageViewController *menu, unsigned tag) override;
    void deviceManageViewControllerWillClose(MVDeviceManageViewController *menu) override;

    void selectDevice(const ZTDeviceModelPtr &device);
    void showRightViewControllerWithTag(unsigned tag);
    void removeCurrentRightViewController();
    void changeDeviceName();
    void changeDeviceAccount();
    void askDeleteDevice(const ZTDeviceModelPtr &device);
    // Opens the server's voice monitor window, or brings it forward.
    void monitorVoiceWithDevice(const ZTDeviceModelPtr &device);
    ZTDeviceVoiceWC *voiceWindowForDevice(const ZTDeviceModelPtr &device) const;

    KKNavigationController *navController() const { return m_navController; }
    MVDeviceListViewController *deviceListViewController() const { return m_deviceListViewController; }
    MVDeviceManageViewController *deviceManageViewController() const { return m_deviceManageViewController; }
    ZTDeviceBaseViewController *rightViewController() const { return m_rightViewController; }
    QWidget *rightContainerView() const { return m_rightContainerView; }
    QLabel *logoIconView() const { return m_logoIconView; }
    int cachedPageCount() const { return int(m_rightViewControllerMap.size()); }
    ZTDevicePagesAtWork *pagesAtWork() const { return m_pagesAtWork; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRight();

    KKNavigationController *m_navController = nullptr;
    MVDeviceListViewController *m_deviceListViewController = nullptr;
    QPointer<MVDeviceManageViewController> m_deviceManageViewController;
    QWidget *m_verticalSeparatorView = nullptr;
    QWidget *m_rightContainerView = nullptr;
    QLabel *m_logoIconView = nullptr;
    QPointer<ZTDeviceBaseViewController> m_rightViewController;
    QHash<unsigned, QPointer<ZTDeviceBaseViewController>> m_rightViewControllerMap;
    ZTDevicePagesAtWork *m_pagesAtWork = nullptr;
    // Voice monitor windows by server ID; a closed window drops out by itself.
    QHash<QString, QPointer<ZTDeviceVoiceWC>> m_voiceWindows;
};
