#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Model/Device/ZTDeviceModel.h"

#include <functional>

class KKSimpleTableView;
class MVToolbarButton;

// The root of the device window's left column: a toolbar with the device
// heading and an add button over the account's servers, one row each.
// Clicking a row hands its server to the window. While the column is on
// screen, disconnected servers are sought on the local network.
class MVDeviceListViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    explicit MVDeviceListViewController(QWidget *parent = nullptr);

    std::function<void(const ZTDeviceModelPtr &)> selectedDeviceCallback;

    const QList<ZTDeviceModelPtr> &deviceList() const { return m_deviceList; }
    void updateDeviceList();
    void addButtonClick();

    KKSimpleTableView *tableView() const { return m_tableView; }
    MVToolbarButton *addButton() const { return m_addButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override { updateDeviceList(); }
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void deviceStatusChanged(const ZTDeviceModelPtr &device);
    void synchronizeDevicsFromCloud();

    KKSimpleTableView *m_tableView = nullptr;
    MVToolbarButton *m_addButton = nullptr;
    QList<ZTDeviceModelPtr> m_deviceList;
};
