#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Base/Shell/MVShellInterfaces.h"
#include "Device/Older/ZTDeviceManagerVCDelegate.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QHash>
#include <QPointer>

class QTimer;
class ZTBubbleButton;
class ZTDeviceBaseViewController;
class ZTDeviceManagerViewController;
class ZTDevicePagesAtWork;
class ZTDeviceVoiceWC;
class ZTTableView;
class ZTView;

// The device page of the older main window. The left pane lists the user's
// servers under a bar with an add button; choosing one slides its management
// menu over the list, and the right pane shows the settings page of the
// menu's row (the same pages the home window shows). Pages are made once per
// opening of a server, kept by class while its menu stays, and ticked once a
// second while shown; a page still at work when the menu closes finishes out
// of sight and is shown again when its server is opened again. The page also changes the server account after a test
// login, deletes servers after a question and opens one voice monitor window
// per server.
class ZTDeviceViewController : public ZTViewController,
                               public ZTDeviceManagerVCDelegate,
                               public ZTDeviceMonitorTarget
{
    Q_OBJECT
public:
    static constexpr int kLeftWidth = 330;
    static constexpr double kConnectedRowHeight = 90.0;
    static constexpr double kDisconnectedRowHeight = 105.0;

    explicit ZTDeviceViewController(QWidget *parent = nullptr);
    ~ZTDeviceViewController() override;

    // The row height of a server (taller for the error line while offline).
    static double rowHeightForDevice(const ZTDeviceModelPtr &device);

    void updatedDeviceList();
    void synchronizeDevicsFromCloud();
    void openDeviceAtRow(int row);
    void addDevices();
    void askDeleteDevice(const ZTDeviceModelPtr &device);
    void deleteDevice(const ZTDeviceModelPtr &device);
    void changeDeviceUser();
    void changeDevice(const ZTDeviceModelPtr &device, const QString &account, const QString &passwordDigest);
    void monitorVoice();
    void monitorVoiceWithDevice(const ZTDeviceModelPtr &device, bool start) override;
    void notifyingTimeout();

    void deviceManagerViewControllerSelectedCell(ZTDeviceManagerViewController *menu, unsigned tag) override;
    void closeDeviceManagerViewController(ZTDeviceManagerViewController *menu) override;

    const QList<ZTDeviceModelPtr> &deviceList() const { return m_deviceList; }
    bool isOpenManagerVC() const { return m_isOpenManagerVC; }
    ZTView *leftView() const { return m_leftView; }
    ZTView *rightView() const { return m_rightView; }
    ZTTableView *deviceListView() const { return m_deviceListView; }
    ZTBubbleButton *addButton() const { return m_addButton; }
    ZTDeviceManagerViewController *managerVC() const { return m_managerVC; }
    ZTView *deviceEditBGView() const { return m_deviceEditBGView; }
    // The cached page of a class name, and the one now shown.
    ZTDeviceBaseViewController *pageNamed(const QString &className) const;
    ZTDeviceBaseViewController *visiblePage() const;
    int cachedPageCount() const { return int(m_vcMap.size()); }
    ZTDevicePagesAtWork *pagesAtWork() const { return m_pagesAtWork; }
    ZTDeviceVoiceWC *voiceWindowForDevice(const ZTDeviceModelPtr &device) const;
    QTimer *timer() const { return m_timer; }

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void userWillLogoutNotification() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showViewController(unsigned tag);
    void deviceStatusChanged(const ZTDeviceModelPtr &device);
    void windowControllWillClose(QObject *window);
    void applyColours(bool dark);
    void layoutPanes();
    void stopTimer();
    void leaveOpenServerPages();

    QList<ZTDeviceModelPtr> m_deviceList;
    bool m_isOpenManagerVC = false;
    ZTView *m_leftView = nullptr;
    ZTView *m_rightView = nullptr;
    ZTTableView *m_deviceListView = nullptr;
    ZTBubbleButton *m_addButton = nullptr;
    ZTDeviceManagerViewController *m_managerVC = nullptr;
    QPointer<ZTView> m_deviceEditBGView;
    QHash<QString, QPointer<ZTDeviceBaseViewController>> m_vcMap;
    ZTDevicePagesAtWork *m_pagesAtWork = nullptr;
    QHash<QString, QPointer<ZTDeviceVoiceWC>> m_voiceWCMap;
    QPointer<QTimer> m_timer;
    bool m_dark = false;
};
