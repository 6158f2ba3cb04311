#pragma once

#include "Model/Device/ZTDeviceModel.h"
#include "Table/KKSimpleTableViewCell.h"

class QLabel;
class QMenu;

// One server of the device list: picture with its connection badge, name,
// ID and address, the account on the server and, while not connected, the
// reason. Its context menu asks to delete the server.
class MVDeviceListCell : public KKSimpleTableViewCell
{
    Q_OBJECT
public:
    explicit MVDeviceListCell(QWidget *parent = nullptr);

    static constexpr int kConnectedHeight = 90;
    static constexpr int kDisconnectedHeight = 105;
    static int heightForDevice(const ZTDeviceModelPtr &device);

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);
    // "name(type)" or the name alone.
    static QString userText(const ZTDeviceModel &device);
    // The badge image of a connection status.
    static QString statusImageName(quint64 status);

    // The row's context menu, made anew each time (the caller owns it).
    QMenu *makeMenu(QWidget *parent);
    // Posts the delete request for the row's server.
    void askDelete();

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *IDLabel() const { return m_IDLabel; }
    QLabel *IPLabel() const { return m_IPLabel; }
    QLabel *userLabel() const { return m_userLabel; }
    QLabel *errorLabel() const { return m_errorLabel; }
    // The whole reason (the label may show it shortened).
    QString errorText() const { return m_errorText; }
    QLabel *statusImageView() const { return m_statusImageView; }
    QString statusImage() const { return m_statusImage; }

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void layoutParts();
    static QLabel *badge(const QString &text, QWidget *parent);

    ZTDeviceModelPtr m_device;
    QLabel *m_deviceImageView = nullptr;
    QLabel *m_statusImageView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_IDTitleLabel = nullptr;
    QLabel *m_IDLabel = nullptr;
    QLabel *m_IPTitleLabel = nullptr;
    QLabel *m_IPLabel = nullptr;
    QLabel *m_userIconView = nullptr;
    QLabel *m_userLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLabel *m_goForwardImageView = nullptr;
    QString m_statusImage;
    QString m_errorText;
};
