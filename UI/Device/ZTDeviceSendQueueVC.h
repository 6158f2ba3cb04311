#pragma once

#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Fax/ZTFaxModel.h"

class QAbstractButton;
class QLabel;
class QTableView;
class ZTDeviceFaxTableModel;

// The send queue page: the faxes waiting in the server's send queue, one row
// each, read on every hand-over and by Refresh (and by the tick of a host
// that ticks). The selected fax can be stopped or opened. An explicit read
// that fails suspends the automatic refresh until the user retries. View and
// Stop are enabled only while a fax is chosen.
class ZTDeviceSendQueueVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceSendQueueVC(QWidget *parent = nullptr);

    // The fax viewer the page opens (tests replace it).
    using FaxOpener = std::function<void(QWidget *page, const ZTFaxModelPtr &fax)>;
    static void setFaxOpener(FaxOpener opener);

    void setDevice(const ZTDeviceModelPtr &device) override;
    void timeout() override;
    void refresh() { reloadData(true); }
    void reloadData(bool explicitly);
    void pauseSend();
    void viewContent();
    void viewContentWithRow(int row);

    const QList<ZTFaxModelPtr> &faxList() const;
    bool isStopped() const { return m_stop; }
    // A once-a-second poll is under way.
    bool isPolling() const { return m_isPolling; }

    QTableView *tableView() const { return m_tableView; }
    ZTDeviceFaxTableModel *tableModel() const { return m_model; }
    QAbstractButton *pauseSendButton() const { return m_pauseSendButton; }
    QAbstractButton *viewButton() const { return m_viewButton; }
    QAbstractButton *refreshButton() const { return m_refreshButton; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    int selectedRow() const;
    void updateRowButtons();

    QWidget *m_form = nullptr;
    QLabel *m_titleLabel = nullptr;
    ZTDeviceFaxTableModel *m_model = nullptr;
    QTableView *m_tableView = nullptr;
    QAbstractButton *m_pauseSendButton = nullptr;
    QAbstractButton *m_viewButton = nullptr;
    QAbstractButton *m_refreshButton = nullptr;
    bool m_stop = false;
    bool m_isPolling = false;
};
