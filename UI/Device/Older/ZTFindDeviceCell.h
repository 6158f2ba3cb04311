#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QRect>

class ZTButton;
class QLabel;
class ZTLabel;

// One server found on the local network in the older add-device window: its
// name, ID and local address behind "ID" / "IP" captions, and an Add button
// (posting kZTAddFindDeviceNotification with the server) that reads "Added"
// and is disabled once the server is the user's.
class ZTFindDeviceCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ZTFindDeviceCell");
    static constexpr double kHeight = 70.0;

    explicit ZTFindDeviceCell(QWidget *parent = nullptr);

    // Frames in a content view of `size` for a button `buttonWidth` wide:
    // button, name, ID caption, ID, IP caption, IP.
    static QList<QRect> layoutFrames(QSize size, int buttonWidth);

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);
    void reloadData();
    void addButtonClicked();

    ZTLabel *nameLabel() const { return m_nameLabel; }
    ZTLabel *IDLabel() const { return m_IDLabel; }
    ZTLabel *IPLabel() const { return m_IPLabel; }
    ZTButton *addButton() const { return m_addButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;

private:
    void setupAddButtonStatus();
    void applyColours(bool dark);

    ZTDeviceModelPtr m_device;
    ZTLabel *m_nameLabel = nullptr;
    QLabel *m_IDTitleLabel = nullptr;
    ZTLabel *m_IDLabel = nullptr;
    QLabel *m_IPTitleLabel = nullptr;
    ZTLabel *m_IPLabel = nullptr;
    ZTButton *m_addButton = nullptr;
};
