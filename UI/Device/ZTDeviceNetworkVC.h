#pragma once

#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Setting/ZTNetworkSettingModel.h"

#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;
class ZTDeviceBoxView;
class ZTTextField;

// The network page: address by DHCP or by hand (three addresses, mask, router
// and name server), the MAC address and the Internet state. The settings are
// read on every hand-over; address fields keep only digits and dots while the
// user types and are normalised when editing ends; Apply sends them back and,
// for a fixed address, succeeds only once the server answers at it. Apply
// works only on settings that were read.
class ZTDeviceNetworkVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceNetworkVC(QWidget *parent = nullptr);

    // "0.0.0.0" for an empty text, else the text.
    static QString nonullIP(const QString &text);
    // Four dot-separated parts of digits, each empty part 0 and each part of
    // 256 or more 255; parts after the fourth dropped.
    static QString formatIP(const QString &text);
    // The text without anything but digits and dots.
    static QString filteredIP(const QString &text);

    void setDevice(const ZTDeviceModelPtr &device) override;
    void reloadData();
    void setSetting(const ZTNetworkSettingModel &setting);
    const std::optional<ZTNetworkSettingModel> &setting() const { return m_setting; }
    void applyButtonClicked();
    void setUpIPConfigure();

    // Main IP, IP 2, IP 3, subnet mask, gateway, DNS.
    const QList<ZTTextField *> &textFields() const { return m_textFields; }
    QRadioButton *manuallyButton() const { return m_manuallyButton; }
    QRadioButton *dhcpButton() const { return m_dhcpButton; }
    QCheckBox *verifyButton() const { return m_verifyButton; }
    QAbstractButton *applyButton() const { return m_applyButton; }
    QLabel *macAddressLabel() const { return m_macAddressLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    const QList<QLabel *> &titleLabels() const { return m_titleLabels; }
    ZTDeviceBoxView *box() const { return m_box; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    void style(bool light);
    void clearForm();
    ZTNetworkSettingModel settingFromFields() const;

    std::optional<ZTNetworkSettingModel> m_setting;
    QWidget *m_form = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QList<QLabel *> m_titleLabels;
    QLabel *m_macAddressLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QRadioButton *m_manuallyButton = nullptr;
    QRadioButton *m_dhcpButton = nullptr;
    QList<ZTTextField *> m_textFields;
    QCheckBox *m_verifyButton = nullptr;
    QAbstractButton *m_applyButton = nullptr;
};
