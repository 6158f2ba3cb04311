#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Model/Device/ZTDeviceModel.h"

class MVProgressIndicator;
class ZTBadgeLabel;
class ZTImageView;
class ZTLabel;

// One server in the server filter's list: state icon (or a spinner while
// it connects), name and unread count; its background marks the chosen one.
class ZTDeviceSelectorCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    explicit ZTDeviceSelectorCell(QWidget *parent = nullptr);

    ZTDeviceModelPtr device() const { return m_device.lock(); }
    void setDevice(const ZTDeviceModelPtr &device);
    void setUpDeviceName();
    void setUpStatusView();
    void setUpBadgeLabel();
    // Whether the row shows as chosen: its server is, and not all are.
    bool isMarked() const { return m_marked; }

    ZTLabel *deviceNameLabel() const { return m_deviceNameLabel; }
    ZTBadgeLabel *badgeLabel() const { return m_badgeLabel; }
    QString statusImageName() const { return m_statusImageName; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;

private:
    void paintRow();

    std::weak_ptr<ZTDeviceModel> m_device;
    bool m_marked = false;
    bool m_dark = false;
    ZTLabel *m_deviceNameLabel = nullptr;
    ZTImageView *m_statusImageView = nullptr;
    MVProgressIndicator *m_loadingView = nullptr;
    ZTBadgeLabel *m_badgeLabel = nullptr;
    QString m_statusImageName;
};
