#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Device/Add/ZTFoundDevices.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QPointer>

class QLabel;
class KKSimpleTableView;
class MVButton;
class MVProgressIndicator;
class MVVerifyDevicePanel;

// The find page of the add-device window: the servers LAN discovery has
// found (the device manager's list, read on every use), each with Add. Add
// asks for the server account in the account panel, tests it by logging in,
// stores the server, shows the success notice and hides the window. When
// discovery reports that nothing answered, a help panel takes the table's
// place and offers adding by ID or address.
class MVFindDeviceViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    explicit MVFindDeviceViewController(QWidget *parent = nullptr);

    static constexpr int kStripHeight = 35;
    // The status of discovery that means "nothing answered".
    static constexpr quint64 kNothingFound = ZTFoundDevices::kNothingFound;

    QList<ZTDeviceModelPtr> foundDeviceList() const;
    void updateSubviews();
    void reloadData();
    void addFindDevice(const QVariant &object);

    KKSimpleTableView *tableView() const { return m_tableView; }
    QWidget *noDeviceContainerView() const { return m_noDeviceContainerView; }
    QWidget *searchingContainerView() const { return m_searchingContainerView; }
    MVButton *useAssignButton() const { return m_useAssignButton; }
    QLabel *searchingLabel() const { return m_searchingLabel; }
    // The account panel now open, if any.
    MVVerifyDevicePanel *verifyPanel() const;

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initNoDevicePanel();
    void layoutNoDevicePanel();
    void finishAdding();

    QWidget *m_searchingContainerView = nullptr;
    MVProgressIndicator *m_progressIndicator = nullptr;
    QLabel *m_searchingLabel = nullptr;
    KKSimpleTableView *m_tableView = nullptr;
    QWidget *m_noDeviceContainerView = nullptr;
    QLabel *m_warnIconView = nullptr;
    QLabel *m_noDeviceFoundLabel = nullptr;
    QLabel *m_powerOnTheDeviceLabel = nullptr;
    QLabel *m_connectToNetworkLabel = nullptr;
    QLabel *m_powerIconView = nullptr;
    QLabel *m_lanIconView = nullptr;
    QLabel *m_lineIconView = nullptr;
    QLabel *m_powerLabel = nullptr;
    QLabel *m_lanLabel = nullptr;
    QLabel *m_lineLabel = nullptr;
    QLabel *m_notInTheSameLANLabel = nullptr;
    MVButton *m_useAssignButton = nullptr;
    QPointer<MVVerifyDevicePanel> m_panel;
};
