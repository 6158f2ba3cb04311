#pragma once

#include "Model/Device/ZTDeviceModel.h"
#include "Table/KKSimpleTableViewCell.h"

class QLabel;

// A server of the send-device picker: name, ID, address and a dot for its
// line state (red not connected, yellow busy, green a line idle).
class MVDevicePickerViewCell : public KKSimpleTableViewCell
{
    Q_OBJECT
public:
    explicit MVDevicePickerViewCell(QWidget *parent = nullptr);

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);
    void updateStatus();
    // The dot's colour for a lines status (0, 1, 2).
    static QColor dotColor(quint64 linesStatus);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *idLabel() const { return m_idLabel; }
    QLabel *ipLabel() const { return m_ipLabel; }
    QWidget *dotView() const { return m_dotView; }
    QColor currentDotColor() const { return m_dotColor; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    ZTDeviceModelPtr m_device;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_idLabel = nullptr;
    QLabel *m_ipLabel = nullptr;
    QWidget *m_dotView = nullptr;
    QColor m_dotColor;
};
