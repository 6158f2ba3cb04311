#pragma once

#include "Model/Device/ZTDeviceModel.h"
#include "Table/KKSimpleTableViewCell.h"

class QLabel;
class MVThemeButton;

// A server found on the LAN: its name, an "ID" and an "IP" tag with the
// server ID and local address, and Add (or "added" once it is added). Add
// posts kZTAddFindDeviceNotification with the row's server.
class MVFindDeviceCell : public KKSimpleTableViewCell
{
    Q_OBJECT
public:
    explicit MVFindDeviceCell(QWidget *parent = nullptr);

    static constexpr int kHeight = 70;

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);
    void updateData();
    void addButtonClick();

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *IDLabel() const { return m_IDLabel; }
    QLabel *IPLabel() const { return m_IPLabel; }
    MVThemeButton *addButton() const { return m_addButton; }
    QLabel *addedLabel() const { return m_addedLabel; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    ZTDeviceModelPtr m_device;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_IDTitleLabel = nullptr;
    QLabel *m_IDLabel = nullptr;
    QLabel *m_IPTitleLabel = nullptr;
    QLabel *m_IPLabel = nullptr;
    MVThemeButton *m_addButton = nullptr;
    QLabel *m_addedLabel = nullptr;
};
