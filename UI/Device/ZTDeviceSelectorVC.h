#pragma once

#include "Base/Controller/ZTPopupViewController.h"
#include "Model/Device/ZTDeviceModel.h"

class ZTLabel;
class ZTImageView;
class ZTTableView;
class ZTViewButton;

// The server filter's list, in a popup under the control: "all servers" at
// the top, each server with its state and unread count, "add a server" at
// the bottom. Choosing changes the device manager's selection and closes
// the list. Every opening and every choice starts an automatic inbox
// synchronisation.
class ZTDeviceSelectorVC : public ZTPopupViewController
{
    Q_OBJECT
public:
    static constexpr int kWidth = 280;
    static constexpr int kRowHeight = 40;

    explicit ZTDeviceSelectorVC(QWidget *parent = nullptr);

    void popupInView(QWidget *view);
    void updatedDeviceList();
    void selectAllDevices();
    void selectDevice(const ZTDeviceModelPtr &device);
    void addDevice();

    // The popup's size for n servers.
    static QSize contentSizeForCount(qsizetype count);
    QSize contentSize() const override { return contentSizeForCount(m_deviceList.size()); }

    QList<ZTDeviceModelPtr> deviceList() const { return m_deviceList; }
    ZTTableView *tableView() const { return m_tableView; }
    ZTViewButton *allDevicesButton() const { return m_allDevicesButton; }
    ZTViewButton *addDeviceButton() const { return m_addDeviceButton; }
    ZTLabel *allDevicesLabel() const { return m_allDevicesLabel; }

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpAllDevicesButtonAppearance();
    void layoutParts();

    QList<ZTDeviceModelPtr> m_deviceList;
    bool m_dark = false;
    ZTViewButton *m_allDevicesButton = nullptr;
    ZTViewButton *m_addDeviceButton = nullptr;
    ZTImageView *m_allDevicesImageView = nullptr;
    ZTImageView *m_addDeviceImageView = nullptr;
    ZTLabel *m_allDevicesLabel = nullptr;
    ZTLabel *m_addDeviceLabel = nullptr;
    QWidget *m_contentView = nullptr;
    ZTTableView *m_tableView = nullptr;
};
