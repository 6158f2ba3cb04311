#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QStringList>
#include <functional>

class KKSimpleTableView;
class MVCancelButton;
class MVConfirmButton;

// The content of the send-device picker: the account's servers, several of
// which the user selects; OK hands them back in list order. The selection
// follows the servers themselves (by ID) when the list changes while open.
class MVDevicePickerViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    // 1 with the chosen servers; 0 with none (cancelled).
    using CompletionHandler = std::function<void(int result, const QList<ZTDeviceModelPtr> &devices)>;

    explicit MVDevicePickerViewController(QWidget *parent = nullptr);

    static constexpr int kWidth = 300;
    // 300 x (100 + 50 per server, five at most).
    static QSize contentSizeForCount(qsizetype count);

    CompletionHandler completionHandler;
    // Asked to size the sheet after a reload.
    std::function<void(QSize)> contentSizeChanged;
    // Asked to end the sheet (after OK or Cancel).
    std::function<void()> closeSheet;

    const QList<ZTDeviceModelPtr> &devices() const { return m_devices; }
    void reloadData();
    void selectionDidChange();
    void confirmButtonClick();
    void cancelButtonClick();
    // The servers of the selected rows, in row order.
    QList<ZTDeviceModelPtr> selectedDevices() const;

    KKSimpleTableView *tableView() const { return m_tableView; }
    MVCancelButton *cancelButton() const { return m_cancelButton; }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override { reloadData(); }
    void resizeEvent(QResizeEvent *event) override;

private:
    void finish(int result, const QList<ZTDeviceModelPtr> &devices);

    QList<ZTDeviceModelPtr> m_devices;
    QStringList m_selectedIDs;
    bool m_reloading = false;
    KKSimpleTableView *m_tableView = nullptr;
    MVCancelButton *m_cancelButton = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
};
