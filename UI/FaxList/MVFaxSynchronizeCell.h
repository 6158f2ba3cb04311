#pragma once

#include "Model/Device/ZTDeviceModel.h"
#include "Base/Cell/MVTableViewCell.h"

class MVImageView;
class MVProgressBar;
class MVProgressIndicator;
class QLabel;

// One server's row in the synchronisation popover: its name and what it is
// doing in the running pass (waiting, connecting, synchronising with a
// progress bar, finished with its count, failed with its connection
// message). Every row hears every pass notification and judges its own
// server from the server record and the fax manager.
class MVFaxSynchronizeCell : public MVTableViewCell
{
    Q_OBJECT
public:
    enum Status : unsigned { None = 0, Waiting = 1, Connecting = 2, Synchronizing = 3, Finished = 4, Failed = 5 };
    static constexpr int kRowHeight = 65;
    static constexpr int kContentHeight = 50;

    explicit MVFaxSynchronizeCell(QWidget *parent = nullptr);

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);

    unsigned status() const { return m_status; }
    // Only a different value changes the row.
    void setStatus(unsigned status);
    // The status of a server in the running pass, from its record and the fax manager.
    static unsigned statusOfDevice(const ZTDeviceModel &device);
    void updateStatus();
    void updateProgress();

    QLabel *deviceLabel() const { return m_deviceLabel; }
    QLabel *detailLabel() const { return m_detailLabel; }
    MVImageView *statusImageView() const { return m_statusImageView; }
    QString statusImageName() const { return m_statusImageName; }
    MVProgressIndicator *progressIndicator() const { return m_progressIndicator; }
    MVProgressBar *progressBar() const { return m_progressBar; }
    QWidget *contentView() const { return m_contentView; }
    int layoutCount() const { return m_layoutCount; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateDetailText();
    void layoutViews();

    ZTDeviceModelPtr m_device;
    unsigned m_status = None;
    QWidget *m_contentView = nullptr;
    QLabel *m_deviceLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    MVImageView *m_statusImageView = nullptr;
    QString m_statusImageName;
    MVProgressIndicator *m_progressIndicator = nullptr;
    MVProgressBar *m_progressBar = nullptr;
    int m_layoutCount = 0;
};
