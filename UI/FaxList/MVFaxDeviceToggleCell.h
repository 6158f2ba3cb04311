#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Model/Device/ZTDeviceModel.h"

class MVBadgeLabel;
class MVImageView;
class MVProgressIndicator;
class QLabel;

// One row of the server filter's drop-down: the connection icon (or a
// spinner while connecting), the server's name and its unread count; the
// all-servers row (no server) shows the all-servers icon and no count.
class MVFaxDeviceToggleCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVFaxDeviceToggleCell(QWidget *parent = nullptr);

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);

    void updateStatusViews();
    void updateNameLabel();
    void updateBadgeLabel();

    QString statusImageName() const { return m_statusImageName; }
    QLabel *nameLabel() const { return m_nameLabel; }
    MVBadgeLabel *badgeLabel() const { return m_badgeLabel; }
    MVProgressIndicator *progressIndicator() const { return m_progressIndicator; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    ZTDeviceModelPtr m_device;
    MVImageView *m_statusImageView = nullptr;
    MVProgressIndicator *m_progressIndicator = nullptr;
    QLabel *m_nameLabel = nullptr;
    MVBadgeLabel *m_badgeLabel = nullptr;
    QString m_statusImageName;
};
