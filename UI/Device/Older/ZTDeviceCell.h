#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QRect>

class QAction;
class QMenu;
class ZTImageView;
class QLabel;
class ZTLabel;

// One server in the older device list: its picture with the connection
// badge (local, remote, offline), the name, the ID and address behind small
// outlined "ID" / "IP" captions, the login account with its role and, while
// the server is not connected, the reason in red on a line of its own (the
// page makes those rows taller). It follows the server's update and status
// notices by itself; its context menu asks to delete the server.
class ZTDeviceCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ZTDeviceCell");

    explicit ZTDeviceCell(QWidget *parent = nullptr);

    // The frames of the parts in a content view `width` wide, in the order
    // picture, badge, name, ID caption, ID, IP caption, IP, account icon,
    // account, error.
    static QList<QRect> layoutFrames(int width);
    // The badge picture of a connection status.
    static QString statusImageName(quint64 status);

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);
    void reloadData();
    void askDelete();

    ZTImageView *deviceImageView() const { return m_deviceImageView; }
    ZTImageView *statusImageView() const { return m_statusImageView; }
    QString statusImage() const { return m_statusImage; }
    ZTLabel *nameLabel() const { return m_nameLabel; }
    ZTLabel *IDLabel() const { return m_IDLabel; }
    ZTLabel *IPLabel() const { return m_IPLabel; }
    ZTLabel *userLabel() const { return m_userLabel; }
    ZTLabel *errorLabel() const { return m_errorLabel; }
    QMenu *menu() const { return m_menu; }
    QAction *deleteItem() const { return m_deleteItem; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyColours(bool dark);

    ZTDeviceModelPtr m_device;
    ZTImageView *m_deviceImageView = nullptr;
    ZTImageView *m_statusImageView = nullptr;
    QString m_statusImage;
    ZTLabel *m_nameLabel = nullptr;
    QLabel *m_IDTitleLabel = nullptr;
    ZTLabel *m_IDLabel = nullptr;
    QLabel *m_IPTitleLabel = nullptr;
    ZTLabel *m_IPLabel = nullptr;
    ZTImageView *m_userImageView = nullptr;
    ZTLabel *m_userLabel = nullptr;
    ZTLabel *m_errorLabel = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_deleteItem = nullptr;
};
